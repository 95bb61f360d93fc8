// A small bearing model filled directly into the records for the derivative-routine tests:
// identity frames, unit element masses, chosen inertias, and a fixed-step integrator.
#pragma once

#include <cmath>
#include <vector>

#include "core/derivatives.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupb1.h"
#include "state/vecmats.h"
#include "support/fixture.h"

namespace kt {

class DynamicsTest : public StateTest {
 protected:
  // nre elements, ncseg cage segments, two races, every frame the identity.
  void model(int kbrg, int nre, int ncseg) {
    hooks::kelc2 = [] {};  // the model has no ring geometry to expand
    // Nor contact geometry to solve: placed elements stay put, their misalignment rotation
    // rebuilt from their angles as the solver leaves it.
    hooks::kela4 = [](int ielem) {
      const int first = ielem == 0 ? 1 : ielem, last = ielem == 0 ? brggeom.nre : ielem;
      for (int i = first; i <= last; ++i)
        kelb2(0.0, opcond.remis(1, i), opcond.remis(2, i), vecmats.remistran.at(1, 1, i));
    };
    brggeom.kbrg = kbrg;
    brggeom.nre = nre;
    brggeom.ncseg = ncseg;
    brggeom.nrace = 2;
    genvecs.neqns = 1 + 12 * (nre + ncseg + 2);
    identity(brggeom.rebasetran.data());
    for (int i = 1; i <= parameters::maxRE; ++i) {
      identity(vecmats.remistran.at(1, 1, i));
      brggeom.remass(i) = 1.0;
      for (int c = 1; c <= 3; ++c) brggeom.remi(c, i) = 0.4;
    }
    for (int s = 1; s <= parameters::maxCS; ++s) {
      identity(brggeom.cagegeotoprin.at(1, 1, s));
      brggeom.cagemass(s) = 5.0;
      for (int c = 1; c <= 3; ++c) brggeom.cagemi(c, s) = 50.0 + c;
    }
    for (int k = 1; k <= parameters::maxRace; ++k) {
      identity(vecmats.racemistran.at(1, 1, k));
      identity(brggeom.racegeotoprin.at(1, 1, k));
      brggeom.racemass(k) = 20.0 + k;
      for (int c = 1; c <= 3; ++c) brggeom.racemi(c, k) = 300.0 + 10 * c + k;
    }
    // Every race motion integrated, nothing held.
    options.kfd.fill(0);
    options.kmd.fill(0);
    genvecs.currstp = 1e-3;
    genvecs.stpmin = 1e-8;
  }
  static void identity(double* a) { m3::identity(a); }
  // First state entry of body b (elements, then cage segments, then races).
  static int el(int i) { return 1 + 12 * (i - 1); }
  static int cage(int s) { return 1 + 12 * (brggeom.nre + s - 1); }
  static int race(int k) { return 1 + 12 * (brggeom.nre + brggeom.ncseg + k - 1); }

  // Element i at axial position xa, radius r, azimuth th with orbital rate thd.
  static void place(int i, double xa, double r, double th, double thd = 0.0) {
    const int k = el(i);
    genvecs.x(k + 1) = xa;
    genvecs.x(k + 2) = r;
    genvecs.x(k + 3) = th;
    genvecs.x(k + 6) = thd;
  }

  // Classical fourth-order Runge-Kutta steps of size h over the derivative routine.
  static void rk4(int steps, double h) {
    const int n = genvecs.neqns;
    std::vector<double> x0(n + 1), acc(n + 1);
    for (int s = 0; s < steps; ++s) {
      for (int e = 1; e <= n; ++e) x0[e] = genvecs.x(e);
      const double w[4] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
      const double c[4] = {0.0, 0.5, 0.5, 1.0};
      for (int e = 1; e <= n; ++e) acc[e] = 0.0;
      for (int stage = 0; stage < 4; ++stage) {
        kelb1::kelb1();
        for (int e = 1; e <= n; ++e) acc[e] += w[stage] * genvecs.y(e);
        if (stage < 3)
          for (int e = 1; e <= n; ++e) genvecs.x(e) = x0[e] + c[stage + 1] * h * genvecs.y(e);
      }
      for (int e = 1; e <= n; ++e) genvecs.x(e) = x0[e] + h * acc[e];
    }
  }
};

}  // namespace kt
