// Geometric and inertial imperfections of rolling elements and cage pockets: random deviations
// from RMS inputs, copies of the first element, pocket and segment records, or the user routine.
#include "input/input_reader.h"
#include "services/numerics.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/options.h"
#include "state/parameters.h"

namespace kela1 {

namespace {

constexpr int RE = parameters::maxRE;

// Deviates of the last draw, kept from one call to the next.
double zi[RE] = {};

// Draws nre deviates from list position k into zi.
void draw(int& k) { kelg8(k, brggeom.nre, zi); }

// Sets one quantity of pockets 1..nre of segment 1 to the deviates times the RMS value that
// pocket 1 held; at(p) is the quantity of pocket p.
template <class At>
void random_pockets(int& k, At at) {
  draw(k);
  const double rms = at(1);
  for (int p = 1; p <= brggeom.nre; ++p) at(p) = zi[p - 1] * rms;
}

// Pocket p of segment s receives the deviations of pocket q of segment t.
void copy_pocket(int p, int s, int q, int t) {
  Brggeom& g = brggeom;
  g.pocthknsvar(p, s) = g.pocthknsvar(q, t);
  for (int j = 1; j <= 2; ++j) {
    g.pocclsvar(j, p, s) = g.pocclsvar(j, q, t);
    g.poccenvar(j, p, s) = g.poccenvar(j, q, t);
  }
  for (int j = 1; j <= 3; ++j) g.pocangvar(j, p, s) = g.pocangvar(j, q, t);
}

void element_geometry(int& k) {
  Brggeom& g = brggeom;
  const int code = options.kregeoimp;
  if (code == 0 || code == 2) return;  // none, or explicit diameters as read
  if (code != 1) {
    int kind = 1;
    kelx8(kind);
    return;
  }
  kelg8(k, 0, nullptr);  // quantile table; the list position becomes 1
  draw(k);
  for (int i = 1; i <= RE; ++i) g.rediavar(i) = zi[i - 1] * g.rermsdiavar;
  if (g.kbrg != 2 && g.kbrg != 4) return;
  // Cylindrical and tapered rollers: length, central length and central-section offset,
  // each from the next position of the list.
  struct Quantity {
    kel::FArray<double, RE>& dev;
    double rms;
  };
  const Quantity more[] = {{g.relenvar, g.rermslenvar},
                           {g.recenlenvar, g.rermscenlenvar},
                           {g.recenlenoffset, g.rermsclenoffset}};
  for (const Quantity& q : more) {
    k += 1;
    draw(k);
    for (int i = 1; i <= RE; ++i) q.dev(i) = zi[i - 1] * q.rms;
  }
}

// Inertia of elements or cage segments by their option code: 2 gives bodies 2..n the mass,
// principal moments, mass-centre offset and frame angles of body 1; 3 or more is the user's.
template <class Mass, class Vectors>
void inertia(int code, int kind, int n, Mass& mass, Vectors& mi, Vectors& geocen, Vectors& frame) {
  if (code <= 1) return;  // nominal values, or the record of body 1 alone
  if (code >= 3) {
    kelx8(kind);
    return;
  }
  for (int b = 2; b <= n; ++b) {
    mass(b) = mass(1);
    for (int c = 1; c <= 3; ++c) {
      mi(c, b) = mi(c, 1);
      geocen(c, b) = geocen(c, 1);
      frame(c, b) = frame(c, 1);
    }
  }
}

void cage_pockets(int& k) {
  Brggeom& g = brggeom;
  const int code = options.kcagepocimp;
  if (code <= 1) return;  // none, or the record of pocket 1 alone
  if (code >= 4) {
    int kind = 3;
    kelx8(kind);
    return;
  }
  if (code == 2) {
    for (int p = 2; p <= g.nre; ++p) copy_pocket(p, 1, 1, 1);
    return;
  }
  // Random: the list restarts at its first position, so the thickness deviations follow the
  // pattern of the element diameter deviations.
  if (k == 0) kelg8(k, 0, nullptr);
  k = 1;
  random_pockets(k, [&](int p) -> double& { return g.pocthknsvar(p, 1); });
  for (int j = 1; j <= 2; ++j) {
    k += 1;
    random_pockets(k, [&](int p) -> double& { return g.pocclsvar(j, p, 1); });
    k += 1;
    random_pockets(k, [&](int p) -> double& { return g.poccenvar(j, p, 1); });
  }
  for (int j = 1; j <= 3; ++j) {
    k += 1;
    random_pockets(k, [&](int p) -> double& { return g.pocangvar(j, p, 1); });
  }
}

// Further cage segments are copies of segment 1: land radius variations and pocket deviations.
// Pocket 1 is copied too when every pocket carries the pattern (copied or random); a pocket
// record that stands alone describes one pocket of the bearing.
void cage_segments() {
  Brggeom& g = brggeom;
  const int first = (options.kcagepocimp == 2 || options.kcagepocimp == 3) ? 1 : 2;
  for (int s = 2; s <= g.ncseg; ++s) {
    for (int l = 1; l <= g.ngl; ++l)
      for (int c = 1; c <= 3; ++c) {
        g.racegsradvar(c, l, s) = g.racegsradvar(c, l, 1);
        g.cagegsradvar(c, l, s) = g.cagegsradvar(c, l, 1);
      }
    for (int p = first; p <= g.nre; ++p) copy_pocket(p, s, p, 1);
  }
}

}  // namespace

void geomimp() {
  Brggeom& g = brggeom;
  int k = 0;  // position in the deviate list; 0 until the quantile table is built
  element_geometry(k);
  inertia(options.kreip, 2, g.nre, g.remass, g.remi, g.regeocen, g.reframe);
  cage_pockets(k);
  if (g.ncseg >= 2) cage_segments();
  inertia(options.kcageip, 4, g.ncseg, g.cagemass, g.cagemi, g.cagegeocen, g.cageframe);
}

}  // namespace kela1
