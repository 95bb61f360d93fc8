// Default user routines: inactive at the inquiry, zero results, and the exact stop messages
// of an invalid material component code and an invalid traction contact code.
#include "services/user_routines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/stop.h"
#include "services/user_protocol.h"
#include "state/devices.h"
#include "state/subx.h"
#include "support/fixture.h"

namespace {

// The tests drive the user routines through two shared arrays: subx.icm holds the call mode of
// each routine and subx.jcm its activity, which the routine itself sets to zero when called with
// mode -1. The first fixture calls kelx0 to kelx7 directly. The second goes through the
// userroutines wrappers, which set the modes and print the headings. Printed text goes to the unit
// devices.output, which must be open before a call that reports and closed before its file is read
// back.
class UserRoutines : public kt::DirTest {
 protected:
  // Report lines written by f, which must stop the run with status 1.
  template <class F>
  std::vector<std::string> stop_lines(F f) {
    // Replacing the file on each call keeps the report of an earlier code out of the lines
    // compared. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(fio::open(devices.output, devices.outname, fio::Status::replace), 0);
    // Starts at a value no expected stop gives, so an f that returns normally fails the check for
    // 1 below.
    int status = -1;
    try {
      f();
    } catch (const RunStop& s) {
      status = s.status;
    }
    EXPECT_EQ(status, 1);
    fio::close(devices.output);
    return kt::read_lines(devices.outname);
  }
};

TEST_F(UserRoutines, InquiryLeavesEveryRoutineInactive) {
  // A nonzero fill, so that the zeros checked at the end can only come from the calls.
  subx.jcm.fill(7);
  subx.icm.fill(-1);
  double r = 1.0, r2 = 0.0, r3 = 0.0, pos[4] = {0, 0, 0, 0};
  int one = 1;
  kelx1();
  EXPECT_EQ(kelx2(r), 0.0);
  EXPECT_EQ(kelx3(one, r, r2, r3, pos), 0.0);
  EXPECT_EQ(kelx4(r), 0.0);
  EXPECT_EQ(kelx5(one, r, r2), 0.0);
  // A nonzero mark: the default kelx6 must leave its array argument untouched as well as return
  // zero.
  double term = 0.25;
  EXPECT_EQ(kelx6(one, &term, r), 0.0);
  EXPECT_EQ(term, 0.25);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(subx.jcm(k), 0) << k;
}

TEST_F(UserRoutines, RunModesLeaveActivityAlone) {
  for (int mode = 0; mode <= 3; ++mode) {
    subx.jcm.fill(2);
    subx.icm.fill(mode);
    double r = 0, pos[4] = {0, 0, 0, 0};
    int one = 1;
    kelx1();
    kelx2(r);
    kelx3(one, r, r, r, pos);
    kelx4(r);
    kelx5(one, r, r);
    kelx6(one, pos, r);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(subx.jcm(k), 2) << mode << " " << k;
  }
}

TEST_F(UserRoutines, MaterialDefaultNamesNoneWithZeroProperties) {
  for (int code = 1; code <= 6; ++code) {
    std::string name = "x";
    kel::FArray<double, 10> props;
    // Filled with 5 so that a property the routine failed to clear would show.
    props.fill(5.0);
    double temp = 300.0;
    kelx0(code, temp, name, props);
    // The name comes back blank-padded to 36 characters, 4 of text and 32 spaces, replacing the
    // old "x".
    EXPECT_EQ(name, "None" + std::string(32, ' '));
    for (double v : props) EXPECT_EQ(v, 0.0);
  }
}

TEST_F(UserRoutines, MaterialDefaultStopsOnInvalidComponentCode) {
  // The nearest codes on either side of the valid range 1 to 6.
  for (int code : {0, 7}) {
    const auto lines = stop_lines([code] {
      int c = code;
      double temp = 0;
      std::string name;
      kel::FArray<double, 10> props;
      kelx0(c, temp, name, props);
    });
    const std::vector<std::string> expect = {
        "",
        "",
        "     Execution terminating in Kelx0 due to",
        "     invalid element code, eleCode = " + std::string(code == 0 ? " 0" : " 7"),
        "",
        "",
        ""};
    EXPECT_EQ(lines, expect);
  }
}

TEST_F(UserRoutines, TractionDefaultIsZeroUpToCodeFourAndStopsAbove) {
  double s = 1, u = 2, p = 3, a = 4, b = 5, t = 6;
  // There is no lower bound: -1 and 0 are accepted like 1 to 4, and t keeps its value 6.
  for (int code : {-1, 0, 1, 2, 3, 4}) {
    int c = code;
    EXPECT_EQ(kelx7(c, s, u, p, a, b, t), 0.0);
    EXPECT_EQ(t, 6.0);
  }
  const auto lines = stop_lines([&] {
    int c = 5;
    kelx7(c, s, u, p, a, b, t);
  });
  const std::vector<std::string> expect = {"",
                                           "",
                                           "     Execution terminated in Kelx7 due",
                                           "     to invalid contact code, iCon =      5",
                                           "",
                                           "",
                                           ""};
  EXPECT_EQ(lines, expect);
}

}  // namespace

namespace {

class UserProtocol : public kt::DirTest {
 protected:
  void SetUp() override {
    kt::DirTest::SetUp();
    // Opened for every test, since the wrappers print to this unit; ASSERT works here because
    // SetUp returns void.
    ASSERT_EQ(fio::open(devices.output, devices.outname, fio::Status::replace), 0);
  }
  std::vector<std::string> lines() {
    fio::close(devices.output);
    return kt::read_lines(devices.outname);
  }
};

TEST_F(UserProtocol, InquiryHeadingAndDefaultsInactive) {
  subx.jcm.fill(3);
  userroutines::inquiry();
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(subx.jcm(k), 0);
    EXPECT_EQ(subx.icm(k), -1);
  }
  // The rule is as long as the heading text, 36 characters here and 37 for the "Output" heading of
  // initialise.
  const std::vector<std::string> expect = {
      "", "", "   Input from optional user subroutines", "   " + std::string(36, '-'), "", ""};
  EXPECT_EQ(lines(), expect);
}

TEST_F(UserProtocol, InitialiseWithoutActiveRoutinesPrintsNothing) {
  userroutines::inquiry();
  // The inquiry has already printed its heading, so the file is reopened empty; what is read below
  // then comes from initialise alone.
  fio::close(devices.output);
  ASSERT_EQ(fio::open(devices.output, devices.outname, fio::Status::replace), 0);
  userroutines::initialise();
  // The mode becomes 1 for inactive routines too; only the heading depends on activity.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(subx.icm(k), 1);
  EXPECT_TRUE(lines().empty());
}

TEST_F(UserProtocol, InitialiseHeadingWhenARoutineIsActive) {
  // Set by hand without an inquiry, which would put it back to zero. One active routine of the six
  // is enough for the heading.
  subx.jcm(4) = 1;
  userroutines::initialise();
  EXPECT_EQ(subx.jcm(4), 1);  // initialise mode leaves the activity alone
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(subx.icm(k), 1);
  const std::vector<std::string> expect = {
      "", "", "     Output from optional user subroutines", "     " + std::string(37, '-'), "", ""};
  EXPECT_EQ(lines(), expect);
}

TEST_F(UserProtocol, PrintAndStoreRestoreTheCallMode) {
  // Modes 2 and 3 hold only during the wrapped call: icm(1) must be back at 1 after each.
  subx.icm(1) = 1;
  subx.jcm(1) = 2;
  userroutines::callkelx1(2);
  EXPECT_EQ(subx.icm(1), 1);
  userroutines::callkelx1(3);
  EXPECT_EQ(subx.icm(1), 1);
  EXPECT_EQ(subx.jcm(1), 2);
}

}  // namespace
