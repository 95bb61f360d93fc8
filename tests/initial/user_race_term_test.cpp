// A user race radius term (kelx6) on the outer raceway of the tapered sample: an unloaded
// roller put at its reference place stands on the raceway as the term shapes it under the
// roller, the term counted once.
#include <cmath>

#include "qs_fixture.h"
#include "services/user_routines.h"
#include "state/subx.h"

// The user race term of these tests (it replaces the default, as a user's own file does):
// inactive unless a test gives it an amplitude, then u0 + u2 cos(2 theta) (m) on the outer
// race at the azimuth theta.
namespace {
double term_u0 = 0.0, term_u2 = 0.0;
}

double kelx6(int& race, double*, double& angle) {
  const bool active = term_u0 != 0.0 || term_u2 != 0.0;
  if (subx.icm(6) < 0) {
    subx.jcm(6) = active ? 1 : 0;
    return 0.0;
  }
  if (!active || race != 1) return 0.0;
  return (term_u0 + term_u2 * std::cos(2.0 * angle)) / constants.slen;
}

namespace {

class UserRaceTerm : public ktq::QuasiStatic {
 protected:
  void TearDown() override {
    term_u0 = term_u2 = 0.0;
    ktq::QuasiStatic::TearDown();
  }
};

// The tapered sample at rest and 313 K with a user term on the cup: the cup under roller i has
// the radius of its raceway plus u(theta_i). A roller lifted off the cup lacks race load and is
// put at its reference place, which is roller 1's no-load place moved by the term's change
// from roller 1 to roller i: it touches the cup with zero approach and no load. (Seating it on
// its rib under a trace of load, which moves it from wherever it was placed, is left out here.)
// With the term of roller 1 kept in the reference and the roller's own term added again, the
// roller went into the cup by u(theta_1) radially: 5 um for a uniform 5 um term.
TEST_F(UserRaceTerm, UnloadedTaperedRollerTouchesTheCupUnderIt) {
  struct Case {
    const char* name;
    double u0, u2;  // m
  };
  const Case cases[] = {{"no user term", 0.0, 0.0},
                        {"uniform 5 um", 5.0e-6, 0.0},
                        {"4 um + 2 um cos 2 theta", 4.0e-6, 2.0e-6}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    term_u0 = cs.u0;
    term_u2 = cs.u2;
    setup("tapered", {{"TEMPS", "TEMPS     313.15  313.15  313.15  313.15  313.15  313.15"},
                      {"MOM9.1", "MOM9.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}});
    ASSERT_EQ(subx.jcm(6), cs.u0 != 0.0 ? 1 : 0);
    const double len = constants.slen;
    for (const int i : {1, 5, 9}) {
      vecmats.regc(2, i) -= 20.0e-6 / len;  // off the cup
      double g[3], jac[9];
      kela4::elementequations(i, g, jac);  // evaluated there as the solver does
      ASSERT_EQ(solutions.conload(1, i), 0.0) << i;
      const int ifl = setupa4.ifl;
      setupa4.ifl = 0;  // no rib to seat it on: the placement as made
      int flag = 0;
      kela4::unloadedelements(flag);
      setupa4.ifl = ifl;
      ASSERT_EQ(errors.ierind, 0);
      ASSERT_EQ(flag, 1) << i;
      EXPECT_NEAR(solutions.condef(1, i) * len, 0.0, 1.0e-8) << i;
      EXPECT_LT(solutions.conload(1, i) * constants.sforce, 0.01) << i;
    }
  }
}

}  // namespace
