// Forces of the rolling element/race contacts on the element and the races. Until the
// traction models are in place: the normal contact loads alone, without traction, acting at
// the contact centres (a line contact's load distribution along the roller comes with them).
#include "core/mat3.h"
#include "lubrication/lubrication.h"
#include "state/brggeom.h"
#include "state/revecs.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/vecmats.h"

void keld1(kel::FArray<double, 3>& bfor, kel::FArray<double, 3>& bmom,
           kel::FArray<double, 3, 2>& rfor, kel::FArray<double, 3, 2>& rmom) {
  const int i = revecs.ire;
  bfor.fill(0.0);
  bmom.fill(0.0);
  rfor.fill(0.0);
  rmom.fill(0.0);
  m3::copy(vecmats.inerttoiaz.at(1, 1, i), revecs.tia.data());
  for (int k = 1; k <= brggeom.nrace; ++k) {
    const double q = solutions.conload(k, i);
    if (!(q > 0.0)) continue;
    // The contact force on the element is -Q along the contact normal (axis 3 of the contact
    // frame); into the azimuth frame with the transpose of tacs. The race takes the opposite.
    const double* tac = vecmats.tacs.at(1, 1, k, i);
    const int race = k > 2 ? k - 2 : k;
    for (int c = 1; c <= 3; ++c) {
      const double f = -q * m3::el(tac, 3, c);
      bfor(c) += f;
      rfor(c, race) -= f;
    }
    // Moments about the element and race mass centres of the force (0, 0, -Q) at the contact
    // centre, whose arms cbs and crs are in the contact frame: arm x F = Q (-arm2, arm1, 0).
    const double* cb = vecmats.cbs.at(1, k, i);
    const double* cr = vecmats.crs.at(1, k, i);
    const double me[3] = {-q * cb[1], q * cb[0], 0.0};
    const double mr[3] = {-q * cr[1], q * cr[0], 0.0};
    double u[3];
    m3::mtv(tac, me, u);
    for (int c = 1; c <= 3; ++c) bmom(c) += u[c - 1];
    m3::mtv(tac, mr, u);
    for (int c = 1; c <= 3; ++c) rmom(c, race) -= u[c - 1];
  }
  for (int c = 1; c <= 3; ++c) {
    setupb1.bfors(c, i) = bfor(c);
    setupb1.bmoms(c, i) = bmom(c);
    for (int r = 1; r <= 2; ++r) {
      setupb1.rfors(c, r, i) = rfor(c, r);
      setupb1.rmoms(c, r, i) = rmom(c, r);
    }
  }
}
