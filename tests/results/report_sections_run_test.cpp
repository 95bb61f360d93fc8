// Report sections of whole runs: the ball example with every element printed, the roller
// sample with its slices and flanges, and a run with heat balances and their summary. The
// last report of a run shows the state the run ends with.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/kelto.h"
#include "input/input_support.h"
#include "io/format.h"
#include "lubrication/traction_curves.h"
#include "results_support.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/opcond.h"
#include "state/setupd1.h"
#include "state/solutions.h"
#include "state/tracprop.h"
#include "state/units.h"

namespace {

using Lines = std::vector<std::string>;

class SectionRuns : public kt::DirTest {
 protected:
  int run(const Lines& data) {
    const int status = kti::run_program(data, screen_);
    const Lines all = kt::read_lines("PRINT.txt");
    // The last report: from the page header of its first section on.
    long start = -1;
    for (long k = long(all.size()) - 1; k >= 0; --k) {
      if (all[k] == "     4. Time Step Summary") {
        for (long j = k; j >= 0; --j) {
          if (all[j] == "     4. Time Step Summary" && j != k) break;
          if (all[j] == "\f") start = j;
        }
        break;
      }
    }
    last_ = start >= 0 ? Lines(all.begin() + start, all.end()) : Lines{};
    // Values that are not numbers anywhere; fields that overflow in the sections of a report.
    bool sections = false;
    for (const auto& l : all) {
      sections = sections || l == "\f";
      if (l.find("NaN") != std::string::npos || l.find("Inf") != std::string::npos ||
          (sections && l.find(" ***********") != std::string::npos &&
           l.find_first_not_of(" *") != std::string::npos))  // a line of asterisks is a banner
        bad_.push_back(l);
    }
    return status;
  }
  long find(const std::string& text, long from = 0) const {
    for (std::size_t k = std::size_t(from); k < last_.size(); ++k)
      if (last_[k] == text) return long(k);
    return -1;
  }
  long starting(const std::string& text, long from = 0) const {
    for (std::size_t k = std::size_t(from); k < last_.size(); ++k)
      if (last_[k].rfind(text, 0) == 0) return long(k);
    return -1;
  }
  static std::string e(double v) { return fmt::es(v, 11, 3); }
  static double field(const std::string& row, int n, int lead) {
    return std::stod(row.substr(lead + 11 * (n - 1), 11));
  }
  static void report_every_element(Lines& data) {
    const auto k = kti::find(data, "REC1");
    std::string& r = data[k];
    // Sixth value of record 1: the report-detail option.
    std::istringstream in(r);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    t[6] = "1";
    r.clear();
    for (const auto& w : t) r += w + "  ";
  }
  std::string screen_;
  Lines last_, bad_;
};

// The 6205 of ball-curve.txt: section 1 lists all nine elements in every table, the detailed tables
// pick the first element with the largest inner-race load, the contact stress is the Hertz
// peak, the traction curves run from zero slip to their range, and the curve pass leaves the
// element's results as the dynamics made them. Sections 2 and 3 follow; no field overflows
// and no value is not a number.
TEST_F(SectionRuns, BallExampleSectionBySection) {
  Lines data = kti::sample("ball-curve");
  report_every_element(data);
  // A curve that keeps rising over the range of the traction curves.
  kti::set(data, "RERACE", "RERACE    0.0  0.5  0.0  0.1");
  ASSERT_EQ(run(data), 0) << screen_;
  EXPECT_TRUE(bad_.empty()) << bad_.front();
  const auto& s = solutions;
  const auto& c = constants;
  const int nre = brggeom.nre;
  ASSERT_EQ(nre, 9);

  const char* const order[] = {"     1. Rolling Element Parameters",
                               "     2. Race and Cage Parameters", "     3. Applied Parameters",
                               "     3a. Fatigue Life Modeling", "     4. Time Step Summary"};
  long at = 0;
  for (const char* title : order) {
    const long k = find(title, at);
    ASSERT_GT(k, at) << title;
    at = k;
  }

  // Nine rows of the element number and ten values in each contact table.
  const long c1 = starting("     RE ....Contact Angle....");
  ASSERT_GT(c1, 0);
  for (int i = 1; i <= nre; ++i) {
    const std::string& row = last_[c1 + 3 + i];
    ASSERT_EQ(row.size(), 117u) << row;
    EXPECT_EQ(std::stoi(row.substr(0, 7)), i);
  }

  int imax = 1;
  for (int i = 2; i <= nre; ++i)
    if (s.conload(2, i) > s.conload(2, imax)) imax = i;
  ASSERT_GT(s.conload(2, imax), 0.0);
  EXPECT_GE(find("     1a. Slip and Traction Distribution for Ball no." + fmt::i(imax, 3)), 0);

  // Hertz peak of the loaded inner contact of that element.
  const std::string& stress = last_[c1 + 3 + imax];
  const double q = s.conload(2, imax) * c.sforce, a = s.conwidtha(2, imax) * c.slen,
               b = s.conwidthb(2, imax) * c.slen;
  EXPECT_EQ(stress.substr(7 + 77, 11), e(3.0 * q / (2.0 * M_PI * a * b)));

  // Maximum slip of the element as printed before the curve pass and as the run left it.
  const long c4 = starting("     RE ..Max Slip Velocity..");
  ASSERT_GT(c4, 0);
  const std::string& slip = last_[c4 + 3 + imax];
  EXPECT_EQ(slip.substr(7, 22),
            e(s.reracemaxslip(1, imax) * c.cvel) + e(s.reracemaxslip(2, imax) * c.cvel));
  EXPECT_EQ(setupd1.itracout, 0);

  // The curves: 41 rows from zero to the range of the element's slide-to-roll ratios.
  ASSERT_EQ(s.kconload(1) + s.kconload(2), 0);
  const long t = find("     1b. Traction Curves for Rolling Element #" + fmt::i(imax, 2));
  ASSERT_GT(t, 0);
  double rho[2];
  for (int k = 1; k <= 2; ++k)
    rho[k - 1] = s.rollvel(k, imax) != 0.0 ? s.reracemaxslip(k, imax) / s.rollvel(k, imax) : 0.0;
  const double top = std::fmax(0.15, rho[0] > rho[1] ? 4.0 * rho[0] : 2.0 * rho[1]);
  for (int p = 0; p <= 40; ++p) {
    const std::string& row = last_[t + 7 + p];
    ASSERT_EQ(row.size(), 104u) << row;
    EXPECT_NEAR(field(row, 1, 5), top * p / 40.0, 5e-4 * top) << row;
    for (int k = 1; k <= 2; ++k) {
      // An unloaded contact has no curve; a loaded one has the coefficient of the race's curve
      // at the imposed slip, uniform over the contact.
      const std::string col = row.substr(5 + 11 * k, 11);
      if (s.conload(k, imax) > 0.0) {
        kel::FArray<double, 5> curve;
        for (int m = 1; m <= 5; ++m) curve(m) = tracprop.reracecoeff(m, k);
        const double slip = top * p / 40.0 * std::fabs(s.rollvel(k, imax));
        EXPECT_NEAR(std::fabs(std::stod(col)), keld3(slip, curve),
                    5e-4 * keld3(slip, curve) + 1e-12)
            << row;
      } else {
        EXPECT_EQ(col, std::string(11, ' ')) << row;
      }
    }
  }
  EXPECT_EQ(last_[t + 48], "\f");  // no flanges: section 2 follows

  // Sections 2 and 3 with the one-piece cage.
  EXPECT_GT(starting("   Cage ", find("     2. Race and Cage Parameters")), 0);
  EXPECT_GT(starting("           Cage   "), 0);
}

// The roller sample: the load along each roller in twelve slices, the outer-race flange
// tables with every roller and the wear of every roller end, four to a line.
TEST_F(SectionRuns, RollerSampleSectionBySection) {
  Lines data = kti::sample("cylindrical");
  report_every_element(data);
  // Every roller moves on its own: none is placed by the equilibrium of an unloaded roller.
  kti::set(data, "REC2", "REC2      1.0E-6  1.0E-9  1.0E-4  1.0  1.0E-5  -1.0");
  // The rollers' axial equilibrium against the flanges is solved with the inner race held axially.
  kti::set(data, "REC3.3", "REC3.3    1  0  0  1  1  0  0  0  100  100  100  111  111  0");
  ASSERT_EQ(run(data), 0) << screen_;
  EXPECT_TRUE(bad_.empty()) << bad_.front();
  const int nre = brggeom.nre;
  ASSERT_EQ(nre, 14);
  int imax = 1;
  for (int i = 2; i <= nre; ++i)
    if (solutions.conload(2, i) > solutions.conload(2, imax)) imax = i;
  const long a = find("     1a. Load Distribution Along Roller no." + fmt::i(imax, 3));
  ASSERT_GT(a, 0);
  EXPECT_EQ(last_[a + 4],
            "        ..................Outer Race Contact.................. "
            "..................Inner Race Contact..................");
  for (int j = 1; j <= 12; ++j) {
    const std::string& row = last_[a + 7 + j];
    ASSERT_EQ(row.size(), 117u) << row;
    EXPECT_EQ(std::stoi(row.substr(0, 7)), j);
  }
  EXPECT_EQ(last_[a + 20], "");
  // Loaded on both races from its equilibrium, the roller has its traction curves (41 slips),
  // then the flange tables.
  EXPECT_EQ(last_[a + 21], "");
  EXPECT_EQ(last_[a + 22].rfind("     1b. Traction Curves for Rolling Element #", 0), 0u)
      << last_[a + 22];
  EXPECT_EQ(last_[a + 22 + 49], "     1c. Race Flange Interaction");

  // Only the outer race has flanges: one table of each kind.
  const long f1 = starting(
      "     RE .......................................Roller/Outer Race Flange Interaction");
  ASSERT_GT(f1, 0);
  EXPECT_EQ(starting("     RE .......................................Roller/Inner Race"), -1);
  for (int i = 1; i <= nre; ++i) {
    const std::string& row = last_[f1 + 4 + i];
    ASSERT_EQ(row.size(), 7u + 110u + 12u) << row;
    EXPECT_EQ(std::stoi(row.substr(0, 7)), i);
  }
  const long f2 = starting(
      "     RE ..........................Roller/Outer Race Flange Interaction");
  ASSERT_GT(f2, f1);
  EXPECT_EQ(last_[f2 + 5 + nre - 1].size(), 7u + 88u);

  const long w = find("     1c. Roller End and Race Flange Wear Distribution");
  ASSERT_GT(w, f2);
  // 7 characters and two values for the first element of a line, 11 and two for the others.
  const std::size_t widths[] = {29 + 3 * 33, 29 + 3 * 33, 29 + 3 * 33, 29 + 33};
  for (int r = 0; r < 4; ++r) {
    const std::string& row = last_[w + 8 + r];
    EXPECT_EQ(row.size(), widths[r]) << row;
    EXPECT_EQ(std::stoi(row.substr(0, 7)), 1 + 4 * r);
  }
  EXPECT_EQ(last_[w + 16], "           Outer I   Outer II    Inner I   Inner II");
}

// A run with heat balances: its last report ends section 3 with the summary of the latest
// balance, its step window and values as the balance left them; with the thermal option on
// the fit footnote is not printed.
TEST_F(SectionRuns, ThermalRunReportsTheSummary) {
  Lines data = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt");
  // Six output steps, a heat balance after every one, section 3 only.
  kti::set(data, "REC1", "REC1      0  1  0  0  0  -1  5  1  0  1  1  6  1  5");
  kti::insert_after(data, "VARIATION", "REC2.4    2  0  1  0  0");
  kti::insert_after(
      data, "CAGE1",
      "THERMAL   323.0  1.0E-6  1.0E5  100.0  50.0  0.0  0.0\nCOOLANT   870.0  0.01  2000.0  0.13");
  ASSERT_EQ(run(data), 0) << screen_;
  EXPECT_TRUE(bad_.empty()) << bad_.front();
  const auto& s = solutions;
  const auto& c = constants;
  ASSERT_GT(s.itherstart, 0);
  const long t = find("     3b. Thermal Modeling Summary");
  ASSERT_GT(t, 0);
  EXPECT_EQ(last_[t + 3], "     Thermal Analysis Performed at Step #" + fmt::i(s.itherend, 5));
  EXPECT_EQ(last_[t + 4], "     Heat Generation Averaged from Step #" + fmt::i(s.itherstart, 5) +
                              "  to  Step #" + fmt::i(s.itherend, 5));
  auto g = [](double v) { return fmt::es(v, 12, 4); };
  EXPECT_EQ(last_[t + 6], "     Current Averaging Time                         (s) =" +
                              g(s.actavetime * c.stime) +
                              "     Base Temp                      (K) =" + g(opcond.basetemp));
  EXPECT_EQ(last_[t + 12], "     Total Bearing Heat Generation                  (W) =" +
                               g(s.totavepowerloss * c.cqv) +
                               "     Shaft ID Temp                  (K) =" + g(opcond.shftt(2)));
  EXPECT_GT(s.totavepowerloss, 0.0);
  EXPECT_EQ(last_[t + 15], "     4. Time Step Summary");
  ASSERT_GT(starting("      Ext IRace"), 0);
  EXPECT_EQ(last_[starting("      Ext IRace")].size(), 18u + 66u);
  // Only section 3 at this report detail.
  EXPECT_EQ(find("     1. Rolling Element Parameters"), -1);
  EXPECT_EQ(find("     2. Race and Cage Parameters"), -1);
}

}  // namespace
