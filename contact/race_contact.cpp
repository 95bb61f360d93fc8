// Rolling element/race contacts. Not yet in place: no contact, no load; the flange sums of
// the current element stay zero.
#include "contact/race_contact.h"

#include "state/revecs.h"

namespace kelc1 {

void kelc1() {
  revecs.reflngfor.fill(0.0);
  revecs.reflngmom.fill(0.0);
  revecs.raceflngfor.fill(0.0);
  revecs.raceflngmom.fill(0.0);
}

}  // namespace kelc1
