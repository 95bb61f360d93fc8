// Initial state of a fresh start: the race speeds of the state are the scaled input speeds,
// which the set-up has already made dimensionless.
#include <gtest/gtest.h>

#include "core/initial_conditions.h"
#include "io/file_units.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "support/fixture.h"

namespace {

class InitialConditions : public kt::DirTest {};

TEST_F(InitialConditions, FreshStartSpinsTheRacesAtTheirDimensionlessSpeeds) {
  brggeom.nre = 2;
  brggeom.ncseg = 1;
  genvecs.neqns = 1 + 12 * 5;
  genvecs.stpinit = 1.0e-3;
  options.kicopt = 0;
  constants.cangvel = 250.0;  // speeds below are already divided by it
  opcond.rpm(1) = 0.0;
  opcond.rpm(2) = 0.75;
  hooks::quasistaticstart = [] {};  // the no-load state of the set-up
  kelto::initialconditions();
  const int outer = 1 + 12 * 3, inner = 1 + 12 * 4;
  EXPECT_DOUBLE_EQ(genvecs.x(outer + 10), 0.0);
  EXPECT_DOUBLE_EQ(genvecs.x(inner + 10), 0.75);
  EXPECT_EQ(genvecs.istp, 0);
  EXPECT_DOUBLE_EQ(genvecs.currstp, 1.0e-3);
  EXPECT_TRUE(fio::is_open(devices.final));
}

}  // namespace
