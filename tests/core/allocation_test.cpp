// The derivative evaluation allocates nothing: a counting global allocator watches a run of
// evaluations over a full model (cage with pockets and lands, churning, orbit, variations)
// and over touching balls without cage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "core/derivatives.h"
#include "dynamics_fixture.h"
#include "lubrication/lubrication.h"
#include "state/constants.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/tracprop.h"

// Counting allocator: the code under test must allocate nothing once set up.
#include "bench/heap_count.h"

namespace {

class Allocation : public kt::DynamicsTest {};

TEST_F(Allocation, DerivativeEvaluationAllocatesNothing) {
  model(2, 10, 1);
  for (int i = 1; i <= 10; ++i) place(i, 0.0, 10.0, 0.6 * i, 0.2);
  brggeom.npoc(1) = 10;
  brggeom.kpoccontype = 11;  // rollers between flat guide surfaces
  for (int p = 1; p <= 10; ++p) {
    brggeom.ipocre(p, 1) = p;
    brggeom.npocsur(p, 1) = 2;
  }
  brggeom.ngl = 2;
  brggeom.icageguide(1, 1) = 1;
  brggeom.icageguide(2, 1) = 2;
  // Churning in the lubricant, evaluated again at every cage-segment call.
  options.kchrn = 1;
  options.kunit = 1;
  tracprop.ktrac = 1;
  setupf2.chrntemp = 320.0;
  setupf2.denratio = 1.0;
  setupf2.visratio = 1.0;
  options.krotframe = 1;
  opcond.brgangvel = 0.1;
  options.kvarspeed = 2;
  subx.jcm(1) = 1;
  kelb1::kelb1();
  const long before = allocations;
  for (int n = 0; n < 100; ++n) kelb1::kelb1();
  const long used = allocations - before;
  EXPECT_EQ(used, 0);
}

TEST_F(Allocation, TouchingBallsWithoutCageAllocateNothing) {
  model(1, 6, 0);
  for (int i = 1; i <= parameters::maxRE; ++i) brggeom.rerad(i) = 1.0;
  constants.qrere(1) = 500.0;
  constants.srere = 1e12;
  tracprop.rerecoeff = kel::FArray<double, 5>{{0.0, 50.0, 0.0, 1e-3, 0.1}};
  // Neighbours 0.01 inside each other on a pitch circle of radius 10, spinning.
  const double step = 2.0 * std::asin(1.99 / 20.0);
  for (int i = 1; i <= 6; ++i) {
    place(i, 0.0, 10.0, step * (i - 1), 0.2);
    genvecs.x(el(i) + 10) = 3.0 * i;
  }
  kelb1::kelb1();
  ASSERT_GT(solutions.rereload(1), 0.0);
  const long before = allocations;
  for (int n = 0; n < 100; ++n) kelb1::kelb1();
  EXPECT_EQ(allocations - before, 0);
}

// The lubricant evaluator runs inside the traction integrals: once loaded, no law allocates,
// nor does the film thickness that calls it.
TEST_F(Allocation, LubricantEvaluationAndFilmAllocateNothing) {
  for (int code = 1; code <= 20; ++code) {
    reset_state();
    options.kunit = 1;
    tracprop.ktrac = code;
    if (code == 9) {
      tracprop.reftv = 313.0;
      tracprop.refvis = 0.05;
    }
    tracprop.currtemp = 330.0;
    tracprop.currpres = 0.0;
    keld7();
    tracprop.kfilm = 2;
    tracprop.strparam = 0.5;
    const long before = allocations;
    for (int n = 0; n < 50; ++n) {
      tracprop.currtemp = 310.0 + n;
      tracprop.currpres = 2e7 * n;
      keld7();
      double h = 0, phi = 0;
      keld8(0.005, 1.5e9, 1.5e-3, 0.3e-3, 8.75e-12, 330.0, 10.0, 0.5, h, phi);
    }
    EXPECT_EQ(allocations - before, 0) << code;
  }
}

}  // namespace
