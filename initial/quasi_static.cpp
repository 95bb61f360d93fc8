// Quasi-static equilibrium solver. Not yet in place: bodies stay where they are; the placed
// elements' misalignment rotations are rebuilt from their angles, as the solver leaves them.
#include "initial/quasi_static.h"

#include "core/transformations.h"
#include "state/brggeom.h"
#include "state/opcond.h"
#include "state/vecmats.h"

namespace kela4 {

void kela4(int ielem) {
  const int first = ielem == 0 ? 1 : ielem, last = ielem == 0 ? brggeom.nre : ielem;
  for (int i = first; i <= last; ++i)
    kelb2(0.0, opcond.remis(1, i), opcond.remis(2, i), vecmats.remistran.at(1, 1, i));
}

}  // namespace kela4
