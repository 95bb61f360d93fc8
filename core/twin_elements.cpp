// Symmetric twin elements: a dependent element whose state equals its partner's takes the
// partner's contact, traction and flange results; the first difference ends the symmetry.
#include <cmath>

#include "core/derivatives.h"
#include "core/mat3.h"
#include "state/brggeom.h"
#include "state/genvecs.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace kelb1 {
namespace {

// d significant against v: relative limit 1e-6, absolute 1e-10 when v is 0; d = 0 never is.
bool significant(double d, double v) {
  if (d == 0.0) return false;
  if (v == 0.0) return std::fabs(d) > 1.0e-10;
  return std::fabs(d / v) > 1.0e-6;
}

bool differs(double vi, double vj) { return significant(std::fabs(vj - vi), std::fabs(vi)); }

bool same_state(int i, int j) {
  const auto& v = vecmats;
  const auto& x = genvecs.x;
  const bool roller = brggeom.kbrg > 1;
  const int ki = 1 + 12 * (i - 1), kj = 1 + 12 * (j - 1);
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

}  // namespace

bool twintest(int i) {
  const int j = setupa4.njb(i);
  if (j <= 0) return false;
  if (same_state(i, j)) {
    symsolutions(i, j);
    return true;
  }
  // Symmetry off for the rest of the run: every element is independent again.
  setupa4.ib = brggeom.nre;
  setupa4.sx.fill(1.0);
  setupa4.njb.fill(0);
  return false;
}

void symsolutions(int i, int j) {
  auto& s = solutions;
  auto& v = vecmats;
  for (int k = 1; k <= parameters::maxRace; ++k) {
    s.conload(k, i) = s.conload(k, j);
    m3::copy(v.tacs.at(1, 1, k, j), v.tacs.at(1, 1, k, i));
    for (int c = 1; c <= 3; ++c) {
      v.cbs(c, k, i) = v.cbs(c, k, j);
      v.crs(c, k, i) = v.crs(c, k, j);
    }
  }
  s.cenforce(i) = s.cenforce(j);
  s.gymoment(i) = s.gymoment(j);
  if (brggeom.kbrg > 1)
    for (int f = 1; f <= parameters::maxFlng; ++f) s.flngforce(f, i) = s.flngforce(f, j);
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
