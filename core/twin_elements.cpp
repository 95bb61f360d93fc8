// Symmetric twin elements: a dependent element whose state equals its partner's takes the
// partner's contact, traction and flange results; the first difference ends the symmetry.
// Only twins of element 1 under axial symmetry are used in the dynamic run.
#include <cmath>

#include "core/derivatives.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "state/brggeom.h"
#include "state/genvecs.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/vecmats.h"

namespace kelb1 {
namespace {

// The values of a pair differ when the difference is significant against the own value.
bool differs(double vi, double vj) { return kelg9(std::fabs(vj - vi), std::fabs(vi)); }

bool same_state(int i, int j) {
  const auto& v = vecmats;
  const auto& x = genvecs.x;
  const bool roller = brggeom.kbrg > 1;
  const int ki = statevec::element(i), kj = statevec::element(j);
  for (int c = 1; c <= 2; ++c) {
    if (differs(v.regc(c, i), v.regc(c, j))) return false;
    if (roller && differs(x(ki + 7 + c), x(kj + 7 + c))) return false;
  }
  for (int c = 1; c <= 3; ++c) {
    if (differs(v.revel(c, i), v.revel(c, j))) return false;
    if (differs(v.reangvel(c, i), v.reangvel(c, j))) return false;
  }
  return true;
}

// Symmetry off for the rest of the run: every element is independent again.
void symmetryoff() {
  setupa4.ib = brggeom.nre;
  setupa4.sx.fill(1.0);
  setupa4.njb.fill(0);
}

}  // namespace

void dynamictwins() {
  // Mirror twins, paired across the plane through element 1 and the axis, keep the pairing of
  // the quasi-static solution only. In a running bearing the pair orbits the same way round:
  // an element's contact forces are the mirror images of its partner's but its traction the
  // mirror images reversed, so a plain copy is not its own result, and the pair parts after
  // the first step anyway. Twins of element 1 under axial symmetry sit in the same
  // surroundings turned about the axis and take its results as they stand.
  for (int i = 1; i <= brggeom.nre; ++i)
    if (setupa4.njb(i) > 1) return symmetryoff();
}

bool twintest(int i) {
  const int j = setupa4.njb(i);
  if (j <= 0) return false;
  if (same_state(i, j)) {
    symsolutions(i, j);
    return true;
  }
  symmetryoff();
  return false;
}

void symsolutions(int i, int j) {
  auto& s = solutions;
  auto& v = vecmats;
  for (int k = 1; k <= parameters::maxRace; ++k) {
    // Race contact results.
    s.conload(k, i) = s.conload(k, j);
    s.condef(k, i) = s.condef(k, j);
    s.conwidtha(k, i) = s.conwidtha(k, j);
    s.conwidthb(k, i) = s.conwidthb(k, j);
    s.conang(k, 1, i) = s.conang(k, 1, j);
    s.conang(k, 2, i) = s.conang(k, 2, j);
    s.cursum(k, i) = s.cursum(k, j);
    s.qcl(k, i) = s.qcl(k, j);
    s.acl(k, i) = s.acl(k, j);
    s.conlmts(1, k, i) = s.conlmts(1, k, j);
    s.conlmts(2, k, i) = s.conlmts(2, k, j);
    // The rest of what the contact leaves for the report and the lives: peak pressure, Hertz
    // coefficients, effective radius, contact-centre positions and the slice distributions.
    s.conpress(k, i) = s.conpress(k, j);
    s.astar(k, i) = s.astar(k, j);
    s.bstar(k, i) = s.bstar(k, j);
    s.radiusx(k, i) = s.radiusx(k, j);
    s.reconctrpos(k, i) = s.reconctrpos(k, j);
    s.raceconctrpos(k, i) = s.raceconctrpos(k, j);
    s.radconposr(k, i) = s.radconposr(k, j);
    for (int n = 1; n <= parameters::maxGrid; ++n) {
      s.condefdis(n, k, i) = s.condefdis(n, k, j);
      s.conloaddis(n, k, i) = s.conloaddis(n, k, j);
      s.conwidthdis(n, k, i) = s.conwidthdis(n, k, j);
      s.xcoord(n, k, i) = s.xcoord(n, k, j);
      s.conslipdis(n, k, i) = s.conslipdis(n, k, j);
      s.contracdis(n, k, i) = s.contracdis(n, k, j);
    }
    s.npoints(k, i) = s.npoints(k, j);
    v.kns(k, i) = v.kns(k, j);
    v.xys(1, k, i) = v.xys(1, k, j);
    v.xys(2, k, i) = v.xys(2, k, j);
    m3::copy(v.tacs.at(1, 1, k, j), v.tacs.at(1, 1, k, i));
    for (int c = 1; c <= 3; ++c) {
      v.cbs(c, k, i) = v.cbs(c, k, j);
      v.crs(c, k, i) = v.crs(c, k, j);
    }
    // Traction results.
    s.resv(k, i) = s.resv(k, j);
    s.rewr(k, i) = s.rewr(k, j);
    s.repv(k, i) = s.repv(k, j);
    s.repvx(1, k, i) = s.repvx(1, k, j);
    s.repvx(2, k, i) = s.repvx(2, k, j);
    s.spintoroll(k, i) = s.spintoroll(k, j);
    s.rollvel(k, i) = s.rollvel(k, j);
    s.filmthk(k, i) = s.filmthk(k, j);
    s.filmmodfac(k, i) = s.filmmodfac(k, j);
    s.reracemaxslip(k, i) = s.reracemaxslip(k, j);
    s.reracetrac(k, i) = s.reracetrac(k, j);
    s.shearthinfac(k, i) = s.shearthinfac(k, j);
    s.contempr(k, i) = s.contempr(k, j);
    s.filmtemp(k, i) = s.filmtemp(k, j);
  }
  s.cenforce(i) = s.cenforce(j);
  s.gymoment(i) = s.gymoment(j);
  if (brggeom.kbrg > 1) {
    for (int f = 1; f <= parameters::maxFlng; ++f) {
      s.flngforce(f, i) = s.flngforce(f, j);
      s.flngdef(f, i) = s.flngdef(f, j);
      s.flngconwidtha(f, i) = s.flngconwidtha(f, j);
      s.flngconwidthb(f, i) = s.flngconwidthb(f, j);
      s.flngconposz(f, i) = s.flngconposz(f, j);
      s.flngsv(f, i) = s.flngsv(f, j);
      s.raceflngwri(f, i) = s.raceflngwri(f, j);
      s.flngreconpos(f, i) = s.flngreconpos(f, j);
      s.flngentvel(f, i) = s.flngentvel(f, j);
      s.flngslip(f, i) = s.flngslip(f, j);
      s.idflngcon(f, i) = s.idflngcon(f, j);
    }
  }
  // The race contact clears the roller-end sums of every element, balls included.
  s.reendwr(1, i) = s.reendwr(1, j);
  s.reendwr(2, i) = s.reendwr(2, j);
  m3::copy(v.inerttoiaz.at(1, 1, i), revecs.tia.data());
  for (int c = 1; c <= 3; ++c) {
    work.bfor(c) = setupb1.bfors(c, j);
    work.bmom(c) = setupb1.bmoms(c, j);
    for (int k = 1; k <= 2; ++k) {
      work.rfor(c, k) = setupb1.rfors(c, k, j);
      work.rmom(c, k) = setupb1.rmoms(c, k, j);
    }
  }
  if (brggeom.kflnginds != 0) {
    for (int c = 1; c <= 3; ++c) {
      revecs.reflngfor(c) = setupb1.reflngfors(c, j);
      revecs.reflngmom(c) = setupb1.reflngmoms(c, j);
      for (int k = 1; k <= 2; ++k) {
        revecs.raceflngfor(c, k) = setupb1.raceflngfors(c, k, j);
        revecs.raceflngmom(c, k) = setupb1.raceflngmoms(c, k, j);
      }
    }
  }
}

}  // namespace kelb1
