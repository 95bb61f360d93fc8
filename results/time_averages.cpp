// Running time averages of the output quantities. Until they are in place: nothing is
// averaged and the instantaneous totals stay zero.
#include "results/results.h"
#include "state/solutions.h"

namespace kelto {

void timeaveraging(double& /*dt*/) {
  solutions.powerloss = 0.0;
  solutions.chrnfrac = 0.0;
}

}  // namespace kelto
