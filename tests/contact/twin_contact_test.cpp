// Symmetric twin elements in the derivative routine with real race contacts: a ball bearing
// under axial load computes element 1 and copies it to the others until a state differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "contact_fixture.h"
#include "flange_fixture.h"
#include "services/hooks.h"
#include "state/options.h"
#include "state/setupa4.h"
#include "state/setupb1.h"

namespace {

class TwinContacts : public kt::ContactTest {
 public:
  // Nine balls at the same axial offset, the inner race pushed axially: every ball carries
  // the same angular contact. Balls 2..9 are twins of ball 1 and, to tell a copy from a
  // computation, have a slightly different curvature that the twin test does not compare.
  void axialbearing() {
    ballbearing(9, 0.52);
    for (int i = 1; i <= 9; ++i) place(i, sh, rp, constants.tpi * (i - 1) / 9);
    genvecs.x(race(2) + 1) = 2.0 * sh;
    for (int i = 2; i <= 9; ++i) brggeom.recur(1, i) = brggeom.recur(2, i) = 1.01;
    setupa4.ib = 1;
    setupa4.sx(1) = 9.0;
    for (int i = 2; i <= 9; ++i) setupa4.njb(i) = 1;
    setupb1.initb1 = 1;  // the first-call set-up is not under test
    options.mode = 0;
  }
  static constexpr double sh = 1e-3;
};

TEST_F(TwinContacts, OneElementComputedOthersCopied) {
  axialbearing();
  kelb1::kelb1();
  const double q1 = solutions.conload(1, 1), q2 = solutions.conload(2, 1);
  ASSERT_GT(q1, 0.0);
  ASSERT_GT(q2, 0.0);
  for (int i = 2; i <= 9; ++i) {
    for (int k = 1; k <= 2; ++k) {
      EXPECT_EQ(solutions.conload(k, i), solutions.conload(k, 1)) << i;
      EXPECT_EQ(solutions.condef(k, i), solutions.condef(k, 1)) << i;
      EXPECT_EQ(solutions.conwidtha(k, i), solutions.conwidtha(k, 1)) << i;
      EXPECT_EQ(solutions.conang(k, 1, i), solutions.conang(k, 1, 1)) << i;
      EXPECT_EQ(solutions.cursum(k, i), solutions.cursum(k, 1)) << i;
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(vecmats.cbs(c, k, i), vecmats.cbs(c, k, 1)) << i;
    }
    EXPECT_EQ(setupa4.njb(i), 1);
  }
}

TEST_F(TwinContacts, CopyStopsForGoodOnceStatesDiffer) {
  axialbearing();
  kelb1::kelb1();
  // Ball 5 moves out by a relative 2e-6: the pairing ends in this evaluation; balls 2..4 are
  // still copied, balls 5..9 computed with their own curvature.
  place(5, sh, rp * (1 + 2e-6), constants.tpi * 4 / 9);
  kelb1::kelb1();
  EXPECT_EQ(setupa4.ib, 9);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(setupa4.njb(i), 0);
    EXPECT_EQ(setupa4.sx(i), 1.0);
  }
  EXPECT_EQ(solutions.conload(1, 2), solutions.conload(1, 1));
  EXPECT_EQ(solutions.conload(1, 4), solutions.conload(1, 1));
  EXPECT_NE(solutions.conload(1, 6), solutions.conload(1, 1));
  // Back to equal states: every ball stays computed.
  place(5, sh, rp, constants.tpi * 4 / 9);
  kelb1::kelb1();
  for (int i = 2; i <= 9; ++i) EXPECT_NE(solutions.conload(1, i), solutions.conload(1, 1)) << i;
  EXPECT_NEAR(solutions.conload(1, 2), solutions.conload(1, 9), 1e-9 * solutions.conload(1, 2));
}

}  // namespace

namespace {

// A derivative evaluation of a radially loaded ball bearing: the balls of the load zone
// carry load on both races, the balls opposite to it none.
TEST_F(TwinContacts, RadialLoadZone) {
  ballbearing(9, 0.52);
  setupb1.initb1 = 1;
  const double u = 2e-3;
  for (int i = 1; i <= 9; ++i) {
    const double th = constants.tpi * (i - 1) / 9;
    place(i, 0.0, rp + 0.5 * u * std::cos(th), th);
  }
  genvecs.x(race(2) + 3) = u;  // inner race towards ball 1 (azimuth 0 lies along +z)
  kelb1::kelb1();
  for (int i = 1; i <= 9; ++i) {
    const double c = std::cos(constants.tpi * (i - 1) / 9);
    for (int k = 1; k <= 2; ++k) {
      if (c > 0.05) {
        EXPECT_GT(solutions.conload(k, i), 0.0) << i << " " << k;
        EXPECT_NEAR(solutions.condef(k, i), 0.5 * u * c, 2e-3 * u) << i << " " << k;
      } else {
        EXPECT_EQ(solutions.conload(k, i), 0.0) << i << " " << k;
      }
    }
  }
  EXPECT_GT(solutions.conload(1, 1), solutions.conload(1, 2));  // heaviest at the load line
}

}  // namespace

namespace {

// Every per-element contact result of `solutions` and `vecmats` that the report, the data
// files or the lives read for an element: the slab of element i of each array (its last index).
template <class A>
std::pair<double*, std::size_t> slab(A& a, int i) {
  const std::size_t n = A::size() / parameters::maxRE;
  return {reinterpret_cast<double*>(a.data()) + n * std::size_t(i - 1), n};
}
std::vector<std::pair<const char*, std::pair<double*, std::size_t>>> results(int i) {
  auto& s = solutions;
  auto& v = vecmats;
#define KEL_FIELD(rec, f) \
  { #f, slab(rec.f, i) }
  return {KEL_FIELD(s, conload),       KEL_FIELD(s, condef),        KEL_FIELD(s, conwidtha),
          KEL_FIELD(s, conwidthb),     KEL_FIELD(s, conpress),      KEL_FIELD(s, conang),
          KEL_FIELD(s, cursum),        KEL_FIELD(s, astar),         KEL_FIELD(s, bstar),
          KEL_FIELD(s, acl),           KEL_FIELD(s, qcl),           KEL_FIELD(s, reconctrpos),
          KEL_FIELD(s, raceconctrpos), KEL_FIELD(s, radconposr),    KEL_FIELD(s, radiusx),
          KEL_FIELD(s, conlmts),       KEL_FIELD(s, condefdis),     KEL_FIELD(s, conloaddis),
          KEL_FIELD(s, conwidthdis),   KEL_FIELD(s, xcoord),        KEL_FIELD(s, conslipdis),
          KEL_FIELD(s, contracdis),    KEL_FIELD(v, xys),           KEL_FIELD(s, flngdef),
          KEL_FIELD(s, flngconwidtha), KEL_FIELD(s, flngconwidthb), KEL_FIELD(s, flngconposz),
          KEL_FIELD(s, flngreconpos),  KEL_FIELD(s, flngentvel),    KEL_FIELD(s, flngslip),
          KEL_FIELD(s, flngsv),        KEL_FIELD(s, raceflngwri),   KEL_FIELD(s, reendwr),
          KEL_FIELD(s, resv),          KEL_FIELD(s, rewr),          KEL_FIELD(s, repv),
          KEL_FIELD(s, repvx),         KEL_FIELD(s, spintoroll),    KEL_FIELD(s, rollvel),
          KEL_FIELD(s, filmthk),       KEL_FIELD(s, filmmodfac),    KEL_FIELD(s, reracemaxslip),
          KEL_FIELD(s, reracetrac),    KEL_FIELD(s, shearthinfac),  KEL_FIELD(s, contempr),
          KEL_FIELD(s, filmtemp),      KEL_FIELD(s, cenforce),      KEL_FIELD(s, gymoment),
          KEL_FIELD(v, tacs),          KEL_FIELD(v, cbs),           KEL_FIELD(v, crs)};
#undef KEL_FIELD
}

// The results of elements 2..nre after one evaluation, each field first set to a mark that
// only a computation or a copy overwrites.
using Snapshot = std::vector<std::vector<double>>;
Snapshot evaluate(int nre) {
  // The stored contact frame and loaded-zone ends also start the next computation: not marked.
  for (int i = 2; i <= nre; ++i)
    for (auto& f : results(i)) {
      const std::string name = f.first;
      if (name == "tacs" || name == "conlmts") continue;
      for (std::size_t n = 0; n < f.second.second; ++n) f.second.first[n] = -777.0;
    }
  kelb1::kelb1();
  Snapshot out;
  for (int i = 2; i <= nre; ++i)
    for (auto& f : results(i)) out.emplace_back(f.second.first, f.second.first + f.second.second);
  return out;
}

// Twins of element 1 under axial symmetry, or every element computed.
void pairing(int nre, bool twins, int mode) {
  setupa4.ib = twins ? 1 : nre;
  setupa4.sx.fill(1.0);
  if (twins) setupa4.sx(1) = nre;
  setupa4.njb.fill(0);
  if (twins)
    for (int i = 2; i <= nre; ++i) setupa4.njb(i) = 1;
  setupb1.initb1 = 1;
  options.mode = mode;
}

// Every result a computation wrote (not the mark) agrees between the copy and the computation.
void same_results(const Snapshot& copied, const Snapshot& direct, const std::string& what) {
  ASSERT_EQ(copied.size(), direct.size());
  const std::size_t per_element = results(2).size();
  for (std::size_t f = 0; f < copied.size(); ++f)
    for (std::size_t n = 0; n < copied[f].size(); ++n) {
      const double d = direct[f][n];
      if (d == -777.0) continue;  // not written by a computation either (an unused race slot)
      EXPECT_NEAR(copied[f][n], d, 1e-9 * std::max(1.0, std::fabs(d)))
          << what << ", element " << 2 + f / per_element << ", "
          << results(2)[f % per_element].first << " entry " << n;
    }
}

class TwinCopy : public kt::ContactTest {};

// A dependent element holds, field by field, what its own computation would give wherever that
// computation writes: nothing is left stale from an earlier evaluation (balls in angular contact
// under an axial push, and rollers pressed between both raceways, whose line contacts fill the
// slice distributions).
TEST_F(TwinCopy, EveryContactResultAsComputedDirectly) {
  for (int kind : {1, 2}) {
    Snapshot copied, direct;
    for (bool twins : {true, false}) {
      reset_state();
      const int nre = 9;
      if (kind == 1) {
        ballbearing(nre, 0.52);
        for (int i = 1; i <= nre; ++i) place(i, 1e-3, rp, constants.tpi * (i - 1) / nre);
        genvecs.x(race(2) + 1) = 2e-3;
      } else {
        rollerbearing(nre);
        brggeom.racerad(2, 1) = rp + 1.0 - 1e-3;
        brggeom.racerad(1, 2) = rp - 1.0 + 1e-3;
      }
      pairing(nre, twins, 0);
      (twins ? copied : direct) = evaluate(nre);
      ASSERT_GT(solutions.conload(1, 1), 0.0) << kind;
      ASSERT_GT(solutions.conload(2, 1), 0.0) << kind;
      EXPECT_EQ(setupa4.njb(nre), twins ? 1 : 0) << kind;
    }
    same_results(copied, direct, kind == 1 ? "balls" : "rollers");
  }
}

// The same for rollers pushed onto a flange: the flange results of a dependent roller (load,
// contact size and position, entrainment and sliding speed, load-law flag, end sums) are its
// partner's, as its own computation would give them. Every roller at the same state in its
// azimuth frame with the races centred, spinning so that the flange contact slides.
class TwinFlangeCopy : public kt::FlangeTest {};

TEST_F(TwinFlangeCopy, FlangeResultsAsComputedDirectly) {
  // The contacts alone: no quasi-static solution moves the rollers inside the evaluation.
  hooks::kela4 = [](int) {};
  Snapshot copied, direct;
  for (bool twins : {true, false}) {
    reset_state();
    setup("cylindrical");
    const int nre = brggeom.nre;
    auto& x = genvecs.x;
    for (int k = 1; k <= 2; ++k)
      for (int c = 1; c <= 12; ++c) x(race(k) + c) = 0.0;
    ASSERT_EQ(contact(1), 0);
    const double push = solutions.flngdef(fl(2, 1), 1) + 1e-3;
    for (int i = 2; i <= nre; ++i)
      for (int c = 1; c <= 12; ++c)
        if (c != 3) x(el(i) + c) = x(el(1) + c);  // same state, own azimuth
    for (int i = 1; i <= nre; ++i) {
      x(el(i) + 1) += push;
      x(el(i) + 10) = 2.0;  // spin about the roller axis
    }
    pairing(nre, twins, 2);
    (twins ? copied : direct) = evaluate(nre);
    errors.ierind = 0;
    ASSERT_GT(solutions.flngforce(fl(2, 1), 1), 0.0);
    ASSERT_GT(solutions.flngslip(fl(2, 1), 1), 0.0);
    EXPECT_EQ(setupa4.njb(nre), twins ? 1 : 0);
  }
  same_results(copied, direct, "rollers on a flange");
}

}  // namespace
