// Roller end/flange contacts of rollers set up from the sample inputs: the facing flange takes
// the load by the Hertz law and its linear continuation, an open gap never stops the run.
#include <cmath>

#include "axial_plane.h"
#include "flange_fixture.h"
#include "lubrication/traction_curves.h"
#include "state/matprop.h"
#include "state/options.h"
#include "state/setupc2.h"

namespace {

class FlangeContact : public kt::FlangeTest {};

// A cylindrical roller pushed axially against flange 2 of the outer race: the interference
// grows with the axial shift times the cosine of the layback angle, the load follows the
// Hertz law up to the limiting stiffness and the linear law beyond, the force on the roller
// is the load along the flange normal, and the opposite flange keeps its widening gap. The
// critical film thickness of the flange curve record counts as interference.
TEST_F(FlangeContact, AxialPushLoadsTheFacingFlange) {
  setup("cylindrical");
  const int k = 1, i = 1;
  const auto& c = constants.flngcons;
  ASSERT_EQ(contact(i), 0);
  const double gap0 = solutions.flngdef(kt::FlangeTest::fl(2, k), i);
  ASSERT_GT(gap0, 0.0);
  EXPECT_NEAR(solutions.flngdef(fl(1, k), i), gap0, 1e-12);  // centred roller: equal gaps
  EXPECT_EQ(solutions.flngforce(fl(1, k), i), 0.0);
  EXPECT_EQ(solutions.flngforce(fl(2, k), i), 0.0);
  const double phi = brggeom.flngang(2, k), cp = std::cos(phi), sp = std::sin(phi);
  const double dlim = c(5, 2, k), film = tracprop.reflngfilm;
  ASSERT_GT(film, 0.0);
  // Interferences of a quarter and nine tenths of the Hertz range, then of the linear range.
  for (const double d : {0.25 * dlim, 0.9 * dlim, 3.0 * dlim, 40.0 * dlim}) {
    const double dx = (gap0 - film + d) / cp;
    genvecs.x(el(i) + 1) = dx;
    ASSERT_EQ(contact(i), 0) << d;
    const double delta = -solutions.flngdef(fl(2, k), i) + film;
    EXPECT_NEAR(delta, d, 1e-9 * gap0) << d;
    EXPECT_NEAR(solutions.flngdef(fl(1, k), i), gap0 + dx * cp, 1e-9 * gap0) << d;
    EXPECT_EQ(solutions.flngforce(fl(1, k), i), 0.0) << d;
    const bool linear = d > dlim;
    const double q = linear ? c(4, 2, k) * d - c(6, 2, k) : c(1, 2, k) * std::pow(d, 1.5);
    const double qf = solutions.flngforce(fl(2, k), i);
    EXPECT_NEAR(qf, q, 1e-6 * q) << d;
    EXPECT_EQ(solutions.idflngcon(fl(2, k), i), linear ? 1 : 0) << d;
    EXPECT_EQ(revecs.idflngsol, 1);
    // The flange pushes the roller back along the flange normal; at rest there is no
    // traction, so the total force is the normal one, and the race takes the reaction.
    EXPECT_NEAR(revecs.bflngfor(1), -qf * cp, 1e-9 * qf) << d;
    EXPECT_NEAR(std::fabs(revecs.bflngfor(3)), qf * sp, 1e-9 * qf) << d;
    EXPECT_NEAR(revecs.bflngfor(2), 0.0, 1e-12 * qf) << d;
    for (int m = 1; m <= 3; ++m) {
      EXPECT_NEAR(revecs.reflngfor(m), revecs.bflngfor(m), 1e-12 * qf) << d;
      EXPECT_NEAR(revecs.raceflngfor(m, k), -revecs.reflngfor(m), 1e-12 * qf) << d;
    }
    EXPECT_EQ(solutions.flngslip(fl(2, k), i), 0.0);
  }
}

// A flange too low for the roller corner: while the gap is open the contact is simply
// unloaded and the run goes on; pressed into the flange the corner would bear on a missing
// surface, and the run stops with the out-of-bounds report.
TEST_F(FlangeContact, LowFlangeStopsOnlyALoadedContact) {
  setup("cylindrical", "FLANGES",
        "FLANGES   0.5  0.5  0.0  0.0  1.0E-5  1.0E-5  0.0  0.0  10.0E-6  0.0");
  const int k = 1, i = 1;
  struct Case {
    double dx;
    int status;
  };
  for (const Case cs : {Case{0.0, 0}, Case{-0.0005, 0}, Case{0.0005, 0}, Case{0.004, 1}}) {
    genvecs.x(el(i) + 1) = cs.dx;
    EXPECT_EQ(contact(i), cs.status) << cs.dx;
    if (cs.status == 0) {
      EXPECT_EQ(solutions.flngforce(fl(1, k), i), 0.0) << cs.dx;
      EXPECT_EQ(solutions.flngforce(fl(2, k), i), 0.0) << cs.dx;
      EXPECT_GT(solutions.flngdef(fl(2, k), i), 0.0) << cs.dx;
      EXPECT_EQ(errors.ierind, 0) << cs.dx;
    } else {
      EXPECT_EQ(errors.ierind, errorcodes::kflngconb) << cs.dx;
      EXPECT_EQ(flngdata.qf, 0.0) << cs.dx;
    }
    errors.ierind = 0;
  }
  fio::flush_all();
  const auto text = kt::read_file("PRINT.txt");
  EXPECT_NE(text.find("Flange contact out of bounds of available area"), std::string::npos) << text;
  EXPECT_NE(text.find("Roller # and flange indices:"), std::string::npos);
}

// A spinning roller end slides on the flange at the spin speed times the contact's distance
// from the roller axis (the race at rest rolls at half that); friction from the flange curve
// opposes the end's surface velocity, and the user traction law (default 0) gives none.
TEST_F(FlangeContact, SpinningEndSlidesOnTheFlange) {
  setup("cylindrical");
  const int k = 1, i = 1, f = fl(2, k);
  ASSERT_EQ(contact(i), 0);
  genvecs.x(el(i) + 1) = solutions.flngdef(f, i) + 1e-3;
  struct Case {
    double spin;
    int krftrac;
  };
  for (const Case cs : {Case{2.0, 0}, Case{-3.0, 0}, Case{2.0, 1}}) {
    genvecs.x(el(i) + 10) = cs.spin;  // rate of the first Euler angle: spin about the roller axis
    tracprop.krftrac = cs.krftrac;
    ASSERT_EQ(contact(i), 0);
    const double q = solutions.flngforce(f, i), s = solutions.flngslip(f, i);
    ASSERT_GT(q, 0.0);
    const double sp = std::fabs(cs.spin);
    EXPECT_NEAR(s, sp * solutions.flngreconpos(f, i), 1e-12 * sp);
    EXPECT_NEAR(solutions.flngentvel(f, i), s / 2.0, 1e-12 * sp);
    EXPECT_NEAR(solutions.raceflngwri(f, i), q * s, 1e-12 * q * sp);
    const double mu = cs.krftrac == 0 ? keld3(s, tracprop.reflngcoeff) : 0.0;
    if (cs.krftrac == 0) {
      ASSERT_GT(mu, 0.0);
    }
    EXPECT_NEAR(solutions.flngsv(f, i), q * s * mu, 1e-12 * q * sp);
    // The contact lies on the raceway side of the roller axis: a positive spin moves the
    // end surface there along -y of the azimuth frame, and friction pushes it along +y.
    const double ft = cs.spin > 0 ? mu * q : -mu * q;
    EXPECT_NEAR(revecs.reflngfor(2), ft, 1e-9 * q) << cs.spin << " " << cs.krftrac;
    EXPECT_NEAR(revecs.raceflngfor(2, k), -ft, 1e-9 * q);
    EXPECT_NEAR(revecs.bflngfor(2), 0.0, 1e-12 * q);  // the normal force has no share of it
  }
}

// A roller tilted so that its corner circle dips into the flange above the flange top: the
// contact moves to where the corner circle crosses the flange edge, flagged as an edge
// contact, at a height found by interpolation between the coarse search angles. Off the
// flange (open gap) the roller end carries nothing and needs no point on the flange face.
TEST_F(FlangeContact, CornerAboveTheFlangeTopGoesToTheEdge) {
  setup("cylindrical");
  const int k = 1, i = 1, f = fl(2, k);
  ASSERT_EQ(contact(i), 0);
  const double x0 = genvecs.x(el(i) + 1), push = solutions.flngdef(f, i) + 0.01;
  const double fht = brggeom.flnght(2, k);
  struct Case {
    double tilt;
    bool pressed;
    int edge;
  };
  for (const Case cs : {Case{0.01, true, 0}, Case{-0.01, true, 1}, Case{-0.01, false, 0}}) {
    genvecs.x(el(i) + 1) = cs.pressed ? push : x0;
    genvecs.x(el(i) + 8) = cs.tilt;
    ASSERT_EQ(contact(i), 0) << cs.tilt;
    EXPECT_EQ(flngdata.istat(2, k, i), cs.edge) << cs.tilt;
    EXPECT_EQ(solutions.flngforce(f, i) > 0.0, cs.pressed) << cs.tilt;
    EXPECT_EQ(solutions.flngdef(f, i) < 0.0, cs.pressed) << cs.tilt;
    EXPECT_EQ(errors.ierind, 0) << cs.tilt;
    if (!cs.pressed) continue;
    const double z = solutions.flngconposz(f, i);
    EXPECT_GT(z, 0.0);
    EXPECT_LE(z, fht);
    if (cs.edge == 1) {
      EXPECT_GT(z, 0.75 * fht) << "edge contact far below the flange top";
    } else {
      EXPECT_LT(z, 0.5 * fht);
    }
  }
}

// An out-of-round outer race (waviness of amplitude a, n lobes, phase c): the flange radius
// follows the raceway at the contact's azimuth psi, so the interference changes by the
// radial share of the flange normal times a sin(n psi + c); a zero amplitude changes nothing.
TEST_F(FlangeContact, FlangeFollowsAWavyRace) {
  setup("cylindrical");
  const int k = 1, i = 1, f = fl(2, k);
  ASSERT_EQ(contact(i), 0);
  genvecs.x(el(i) + 1) = solutions.flngdef(f, i) + 0.01;
  genvecs.x(el(i) + 3) = 0.4;  // element azimuth
  ASSERT_EQ(contact(i), 0);
  const double d0 = solutions.flngdef(f, i), q0 = solutions.flngforce(f, i);
  options.kracegeoimp(k) = 2;
  ASSERT_EQ(contact(i), 0);
  EXPECT_NEAR(solutions.flngdef(f, i), d0, 1e-13);
  EXPECT_NEAR(solutions.flngforce(f, i), q0, 1e-12 * q0);
  const double a = 2e-4, n = 7.0, c = 0.3;
  brggeom.rlradvar(1, k) = a;
  brggeom.rlradvar(2, k) = n;
  brggeom.rlradvar(3, k) = c;
  ASSERT_EQ(contact(i), 0);
  const double psi = std::atan2(-flngdata.fy, flngdata.fz);
  const double t13 = brggeom.traf(1, 3, 2, k);
  ASSERT_GT(std::fabs(t13), 1e-3);
  EXPECT_NEAR(solutions.flngdef(f, i) - d0, t13 * a * std::sin(n * psi + c),
              1e-3 * a * std::fabs(t13));
}

// In the derivative routine the flange force accelerates the roller: pushed into flange 2,
// its axial acceleration changes by the flange's axial force over its mass.
TEST_F(FlangeContact, DerivativeRoutineFeelsTheFlange) {
  // Race held axially, as the solver placing the unloaded rollers requires.
  setup("cylindrical", "REC3.3", "REC3.3    1  0  0  1  1  0  0  0  100  100  100  111  111  0");
  const int k = 1, i = 1, f = fl(2, k);
  ASSERT_EQ(contact(i), 0);
  // Squeezed between the raceways (inner race lifted under the roller), so that it counts as
  // loaded and moves freely.
  const double g1 = -solutions.condef(1, i), g2 = -solutions.condef(2, i), dq = 2e-4;
  genvecs.x(el(i) + 2) += g1 + dq;
  genvecs.x(race(2) + 3) += g1 + g2 + 2.0 * dq;
  const double x0 = genvecs.x(el(i) + 1), push = solutions.flngdef(f, i) + 2e-3;
  double acc[2], fx = 0.0;
  for (int n = 0; n < 2; ++n) {
    genvecs.x(el(i) + 1) = x0 + n * push;
    kelb1::kelb1();
    ASSERT_EQ(errors.ierind, 0);
    acc[n] = genvecs.y(el(i) + 4);
    if (n == 1) fx = setupb1.reflngfors(1, i);
    EXPECT_EQ(solutions.flngforce(f, i) > 0.0, n == 1);
    EXPECT_GT(solutions.conload(1, i), genvecs.qfac);
    EXPECT_GT(solutions.conload(2, i), genvecs.qfac);
  }
  ASSERT_LT(fx, 0.0);
  EXPECT_NEAR(acc[1] - acc[0], fx / brggeom.remass(i), 1e-9 * std::fabs(fx));
}

}  // namespace

namespace {

// Tapered roller bearing with the large-end rib of the inner race alone (the rib that takes
// the thrust): the raceways of a thrust-loaded tapered bearing drive the roller along its
// axis towards its large end, whose spherical face then seats on the rib. The interference
// grows with the shift's component along the rib normal, the small end has no rib to touch,
// the contact lies on the rib face, and the rib pushes the roller back towards its small end.
class TaperedRib : public kt::FlangeTest {};

TEST_F(TaperedRib, LargeEndSeatsOnTheRib) {
  setup("tapered", "REC3.2", "REC3.2    1  4  17  1  0  0  0  0  0  0  1  0");
  const int i = 1, k = 2, j = 1;
  ASSERT_GT(brggeom.brerade(1), brggeom.brerade(2));    // end 1 is the large end
  ASSERT_LE(brggeom.reendrad(j, i), constants.crnlmt);  // with a spherical face
  const auto& c = constants.flngcons;
  const double film = tracprop.reflngfilm, fht = brggeom.flnght(j, k);
  // Reference: the set-up's position, where the roller seats half the rib clearance off the
  // rib; rib normal and roller axis in race coordinates (the roller lies at azimuth 0).
  ASSERT_EQ(contact(i), 0);
  EXPECT_EQ(solutions.flngforce(fl(j, k), i), 0.0);
  const double half = brggeom.flngcls(k) / 2.0;
  EXPECT_NEAR(solutions.flngdef(fl(j, k), i), half, 0.05 * half);
  const double d0 = -solutions.flngdef(fl(j, k), i) + film;
  double na = 0.0;  // rib normal . roller axis (the roller's large end points along -axis)
  for (int m = 1; m <= 3; ++m) na += flngdata.trafjk(1, m) * revecs.tbr(m, 1);
  ASSERT_LT(na, -0.9);
  const double x0 = genvecs.x(el(i) + 1), r0 = genvecs.x(el(i) + 2);
  const double sc = d0 / -na;  // shift towards the small end that just opens the gap
  // Loaded interferences in the Hertz range and in the linear range, then an open gap.
  for (const double d : {0.3 * c(5, j, k), 0.95 * c(5, j, k), 50.0 * c(5, j, k), -0.01}) {
    genvecs.x(el(i) + 1) = x0;
    genvecs.x(el(i) + 2) = r0;
    shift_along_axis(i, sc - d / -na);
    ASSERT_EQ(contact(i), 0) << d;
    EXPECT_EQ(solutions.flngforce(fl(2, k), i), 0.0);
    const double delta = -solutions.flngdef(fl(j, k), i) + film;
    EXPECT_NEAR(delta, d, 1e-9) << d;
    const double qf = solutions.flngforce(fl(j, k), i);
    if (d <= 0.0) {
      EXPECT_EQ(qf, 0.0);
      EXPECT_EQ(revecs.idflngsol, 0);
      continue;
    }
    const bool linear = d > c(5, j, k);
    const double q = linear ? c(4, j, k) * d - c(6, j, k) : c(1, j, k) * std::pow(d, 1.5);
    EXPECT_NEAR(qf, q, 1e-6 * q) << d;
    EXPECT_EQ(solutions.idflngcon(fl(j, k), i), linear ? 1 : 0) << d;
    const double z = solutions.flngconposz(fl(j, k), i);
    EXPECT_GT(z, 0.0);
    EXPECT_LE(z, fht);
    EXPECT_EQ(flngdata.istat(j, k, i), 0);
    // Component of the rib force on the roller along its axis: towards the small end, the
    // load times the cosine between rib normal and roller axis.
    double fa = 0.0;
    for (int m = 1; m <= 3; ++m) fa += revecs.bflngfor(m) * vecmats.retoiaz(m, 1, i);
    EXPECT_NEAR(fa, -qf * na, 1e-9 * qf) << d;
  }
}

// The approach of the rib contact and its size agree as in Hertz's solution: for an ellipse
// of semi-axes a >= b carrying Q, the approach is 3 Q K(e) / (2 pi a E*) with e^2 = 1 - b^2 /
// a^2, whatever the curvatures that shaped it. The approach is the interference of the rigid
// surfaces plus the critical film of the flange curve record, which stands between them: the
// printed "Geom Interaction" is the interference alone, so with the tapered sample's 1 um
// film a rib carrying 70 N shows about 1.3 um of 2.3 um.
TEST_F(TaperedRib, ApproachAndContactSizeAgreeAsInHertzTheory) {
  setup("tapered", "REC3.2", "REC3.2    1  4  17  1  0  0  0  0  0  0  1  0");
  const int i = 1, k = 2, j = 1, f = fl(j, k);
  const double film = tracprop.reflngfilm, len = constants.slen, force = constants.sforce;
  ASSERT_NEAR(film * len, 1.0e-6, 1e-12);
  const double estar = 1.0 / ((1.0 - matprop.repr * matprop.repr) / matprop.reem +
                              (1.0 - matprop.racepr(k) * matprop.racepr(k)) / matprop.raceem(k));
  ASSERT_EQ(contact(i), 0);
  const double d0 = -solutions.flngdef(f, i) + film;
  double na = 0.0;
  for (int m = 1; m <= 3; ++m) na += flngdata.trafjk(1, m) * revecs.tbr(m, 1);
  const double x0 = genvecs.x(el(i) + 1), r0 = genvecs.x(el(i) + 2);
  const double dlim = constants.flngcons(5, j, k);
  for (const double share : {0.05, 0.4, 0.9}) {
    const double d = share * dlim;
    genvecs.x(el(i) + 1) = x0;
    genvecs.x(el(i) + 2) = r0;
    shift_along_axis(i, (d0 - d) / -na);
    ASSERT_EQ(contact(i), 0) << share;
    const double q = solutions.flngforce(f, i) * force;
    ASSERT_GT(q, 0.0) << share;
    const double a = std::max(solutions.flngconwidtha(f, i), solutions.flngconwidthb(f, i)) * len;
    const double b = std::min(solutions.flngconwidtha(f, i), solutions.flngconwidthb(f, i)) * len;
    const double ke = std::comp_ellint_1(std::sqrt(1.0 - b * b / (a * a)));
    const double hertz = 3.0 * q * ke / (2.0 * M_PI * a * estar);
    const double interference = -solutions.flngdef(f, i) * len;
    EXPECT_NEAR(interference + film * len, hertz, 1e-4 * hertz) << share;
  }
}

}  // namespace

namespace {

// The rib face ends at its height: a large-end contact exactly at the rib top is carried, one
// just above it stops the run with the out-of-bounds report; the same roller at its seated
// position off the rib (open gap) bears on nothing and the run goes on.
class RibBounds : public kt::FlangeTest {};

TEST_F(RibBounds, ContactAtTheRibTopIsTheLimit) {
  setup("tapered", "REC3.2", "REC3.2    1  4  17  1  0  0  0  0  0  0  1  0");
  const int i = 1, k = 2, j = 1, f = fl(j, k);
  struct Case {
    bool pressed;  // pushed along its axis into the rib, else left off the rib
    double top;    // rib height over the contact height
    int status;
  };
  const Case cases[] = {
      {true, 1.0, 0}, {false, 1.0, 0}, {true, 1.0 - 1e-9, 1}, {false, 1.0 - 1e-9, 0}};
  ASSERT_EQ(contact(i), 0);
  const double g0 = solutions.flngdef(f, i);
  ASSERT_GT(g0, 0.0);
  double na = 0.0;  // rib normal . roller axis
  for (int m = 1; m <= 3; ++m) na += flngdata.trafjk(1, m) * revecs.tbr(m, 1);
  const double x0 = genvecs.x(el(i) + 1), r0 = genvecs.x(el(i) + 2);
  for (const Case& cs : cases) {
    genvecs.x(el(i) + 1) = x0;
    genvecs.x(el(i) + 2) = r0;
    if (cs.pressed) shift_along_axis(i, 3.0 * g0 / na);
    brggeom.flnght(j, k) = 1.0;
    ASSERT_EQ(contact(i), 0);
    const double z = solutions.flngconposz(f, i);
    ASSERT_GT(z, 0.0);
    EXPECT_EQ(solutions.flngforce(f, i) > 0.0, cs.pressed);
    brggeom.flnght(j, k) = cs.top * z;
    EXPECT_EQ(contact(i), cs.status) << cs.pressed << " " << cs.top;
    EXPECT_EQ(errors.ierind, cs.status == 0 ? 0 : errorcodes::kflngconb);
    EXPECT_EQ(flngdata.qf > 0.0, cs.status == 0 && cs.pressed) << cs.pressed << " " << cs.top;
    errors.ierind = 0;
  }
}

}  // namespace

namespace {

// Both ribs of the inner or of the outer race of a tapered roller bearing, the small end flat
// with a corner or spherical: each rib stands on the raceway cone, and the seated roller clears
// each of them by half the rib clearance, its contact point on the rib face. Within 5% only: the
// sample runs at 313 K with a turning inner race, so raceways and roller have grown (the raceways
// by 4.6 and 6.0 um, about the half clearance of 5 um) and the no-load position no longer seats
// the roller on one apex of both cones (the gaps come out 0.99 to 1.04 of half the clearance).
// The exact check at rest and room temperature follows.
class TaperedRibs : public kt::FlangeTest {};

TEST_F(TaperedRibs, SeatedRollerClearsBothRibsByHalfTheClearance) {
  struct Case {
    const char* name;
    int k;
    const char* geom;
  };
  const char* sphere =
      "GEOM      7.5E-3  1.0E10  12.0E-3  12.0E-3  20.0E-3  20.0E-3  0.5E-3  0.5E-3  14.0  10.0";
  const Case cases[] = {
      {"inner race, flat small end", 2, ""},
      {"inner race, spherical small end", 2, sphere},
      {"outer race, flat small end", 1, ""},
      {"outer race, spherical small end", 1, sphere},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    reset_state();
    auto lines = kti::sample("tapered");
    if (*cs.geom) kti::set(lines, "GEOM", cs.geom);
    if (cs.k == 1) {
      kti::set(lines, "REC3.2", "REC3.2    1  4  17  1  0  0  0  0  1  1  0  0");
      kti::set(lines, "FLANGES",
               "FLANGES   7.0  7.0  0.0  0.0  2.0E-3  2.0E-3  0.0  0.0  10.0E-6  0.0");
    }
    kt::write_file("DATA.txt", kti::join(lines));
    setup_written();
    const int i = 1, k = cs.k;
    ASSERT_EQ(contact(i), 0);
    const double half = brggeom.flngcls(k) / 2.0;
    for (int j = 1; j <= 2; ++j) {
      const double x = brggeom.flngorigin(1, j, k);
      const double r0 = k == 1 ? brggeom.racerad(2, 1) : brggeom.racerad(1, 2);  // raceway radius
      const double raceway = r0 - brggeom.racetantaper(k) * x;
      EXPECT_NEAR(brggeom.flngorigin(2, j, k) + opcond.raceexp(k), raceway, 1e-12) << j;
      EXPECT_NEAR(solutions.flngdef(fl(j, k), i), half, 0.05 * half) << j;
      EXPECT_EQ(solutions.flngforce(fl(j, k), i), 0.0) << j;
      EXPECT_GT(solutions.flngconposz(fl(j, k), i), 0.0) << j;
      EXPECT_LE(solutions.flngconposz(fl(j, k), i), brggeom.flnght(j, k)) << j;
    }
  }
}

}  // namespace

namespace {

using kt::dir;
using kt::dot;
using kt::Pt;

// The tapered sample at rest and room temperature with both ribs on race k only (rib angles
// phi1, phi2 in degrees, height h in m, 10 um of rib clearance) and the geometry record geom
// when given, set up with the rollers at their no-load positions.
void setup_ribs(int k, const char* geom, double phi1, double phi2, double h) {
  reset_state();
  auto lines = kti::sample("tapered");
  if (*geom) kti::set(lines, "GEOM", geom);
  char rec[160];
  const double p1 = k == 1 ? phi1 : 0.0, p2 = k == 1 ? phi2 : 0.0;
  const double p3 = k == 2 ? phi1 : 0.0, p4 = k == 2 ? phi2 : 0.0;
  const double c = 10.0e-6;
  std::snprintf(rec, sizeof rec,
                "FLANGES   %.4E  %.4E  %.4E  %.4E  %.4E  %.4E  %.4E  %.4E  %.4E  %.4E", p1, p2, p3,
                p4, k == 1 ? h : 0.0, k == 1 ? h : 0.0, k == 2 ? h : 0.0, k == 2 ? h : 0.0,
                k == 1 ? c : 0.0, k == 2 ? c : 0.0);
  kti::set(lines, "FLANGES", rec);
  if (k == 1) kti::set(lines, "REC3.2", "REC3.2    1  4  17  1  0  0  0  0  1  1  0  0");
  kti::set(lines, "TEMPS", "TEMPS     293.15  293.15  293.15  293.15  293.15  293.15");
  kti::set(lines, "MOM9.1", "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0");
  kt::write_file("DATA.txt", kti::join(lines));
  kt::FlangeTest::setup_written();
}

// Ribs of a tapered roller bearing against the nominal roller seated on its raceways: the roller
// cone (mean radius r at mid-length, half angle beta) has its apex on the common apex of both
// raceway cones. A rib face leans back from the normal of its raceway by the rib angle, its top
// away from the roller; it touches the roller end (the end sphere through the edge of the end
// face, or the corner torus of a flat end; a crown lowers the edge) and is then moved half the
// rib clearance along the raceway away from the roller. The rib foot is built here in the axial
// plane from the nominal roller and the raceway radius the set-up started from. At rest and
// room temperature the no-load position seats the roller exactly, and the gap along the rib
// normal is half the clearance times the cosine of the rib angle; an end sphere stands back by
// the rest of the two-term cap depth with which the element geometry centres it.
TEST_F(TaperedRibs, RibFeetStandHalfTheClearanceOffTheSeatedRoller) {
  struct Case {
    const char* name;
    int k;
    const char*
        geom;  // geometry record, empty for the sample (spherical large end, flat small end)
    double phi1, phi2;  // rib angles, degrees
  };
  const char* sphere =
      "GEOM      7.5E-3  1.0E10  12.0E-3  12.0E-3  20.0E-3  12.0E-3  0.5E-3  0.5E-3  22.0  16.0";
  const char* crowned =
      "GEOM      7.5E-3  1.0  12.0E-3  6.0E-3  20.0E-3  1.0E10  0.5E-3  0.8E-3  14.0  10.0";
  const Case cases[] = {
      {"inner race, flat small end", 2, "", 7.0, 7.0},
      {"inner race, spherical ends, steep cone", 2, sphere, 8.0, 12.0},
      {"inner race, crowned roller", 2, crowned, 6.0, 9.0},
      {"outer race, flat small end", 1, "", 7.0, 7.0},
      {"outer race, spherical ends, steep cone", 1, sphere, 8.0, 12.0},
      {"outer race, crowned roller", 1, crowned, 6.0, 9.0},
      // The small end's rib turns its normal by the rib angle less beta from the roller axis:
      // up to alpha + beta (alpha, the half angle of the end cap) it bears on the end sphere.
      {"inner race, small-end rib laid back beyond alpha - beta", 2, sphere, 8.0, 15.0},
      {"outer race, small-end rib laid back beyond alpha - beta", 1, sphere, 8.0, 15.0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const int k = cs.k, i = 1;
    setup_ribs(k, cs.geom, cs.phi1, cs.phi2, 2.0e-3);
    ASSERT_EQ(opcond.raceexp(k), 0.0);
    ASSERT_EQ(contact(i), 0);

    const auto& g = brggeom;
    const double ak = g.racetaper(k), beta = (g.racetaper(1) - g.racetaper(2)) / 2.0;
    const double r = g.bredia / 2.0, len = g.brelen, cls = g.flngcls(k);
    const double rho0 = k == 1 ? setupc2.racerads(2) : setupc2.racerads(3);  // raceway at x = 0
    const Pt apex{rho0 / std::tan(ak), 0.0}, line = dir(ak);
    const Pt axis = dir((g.racetaper(1) + g.racetaper(2)) / 2.0);
    const Pt out = (k == 1 ? 1.0 : -1.0) *
                   Pt{axis.r, -axis.x};  // from the roller axis to raceway k
    double drop = 0.0;  // crown drop at the roller ends below the straight central section
    if (g.brecrn < constants.crnlmt) {
      auto dc = [&](double l) {
        const double q = l / (g.brecrn * std::cos(beta));
        return g.brecrn * q * q / 2.0 * (1.0 + q * q / 4.0);
      };
      drop = dc(len / 2.0) - dc(g.brecenlen / 2.0);
    }
    for (int j = 1; j <= 2; ++j) {
      const double s = constants.sig(j), phi = g.flngang(j, k);
      // Rib normal into the rib: the raceway line turned by the rib angle away from the roller.
      const Pt n = s * dir(ak + s * constants.sig(k) * phi);
      EXPECT_NEAR(g.traf(1, 1, j, k), n.x, 1e-14) << j;
      EXPECT_NEAR(g.traf(1, 2, j, k), 0.0, 1e-14) << j;
      EXPECT_NEAR(g.traf(1, 3, j, k), n.r, 1e-14) << j;
      // End face of end j at te from the apex along the roller axis, its edge radius re (the
      // raceway side of the edge stands the crown drop off the raceway).
      const double te = r / std::tan(beta) + s * len / 2.0,
                   re = te * std::tan(beta) - drop / std::cos(beta);
      Pt centre;
      double rad, standback = 0.0;
      if (g.breendrad(j) < constants.crnlmt) {
        rad = g.breendrad(j);
        const double deep = rad - std::sqrt(rad * rad - re * re), q = re / rad;
        centre = apex + (te - s * (rad - deep)) * axis;
        standback = (deep - rad * q * q / 2.0 * (1.0 + q * q / 4.0)) * std::fabs(dot(n, axis));
      } else {
        rad = g.brecorrad(j);
        centre = apex + (te - s * rad) * axis + (re - rad) * out;
      }
      // Rib face tangent to the end, its foot on the raceway line at t from the apex.
      const double t = (dot(n, centre - apex) + rad) / dot(n, line);
      const Pt foot = apex + (t + s * cls / 2.0) * line;
      EXPECT_NEAR(g.flngorigin(1, j, k), foot.x, 1e-12) << j;
      EXPECT_NEAR(g.flngorigin(2, j, k), foot.r, 1e-12) << j;
      // The seated roller's gap, seen by the contact routine.
      EXPECT_NEAR(solutions.flngdef(fl(j, k), i), cls / 2.0 * std::cos(phi) + standback, 1e-9 * cls)
          << j;
      EXPECT_EQ(solutions.flngforce(fl(j, k), i), 0.0) << j;
      EXPECT_GT(solutions.flngconposz(fl(j, k), i), 0.0) << j;
      EXPECT_LE(solutions.flngconposz(fl(j, k), i), g.flnght(j, k)) << j;
    }
  }
}

// Hertz's solution for two bodies of principal relative curvatures summing to sum (1/m) with
// difference function f, pressed by q (N) with combined modulus estar: semi-axes a >= b and
// approach, from the complete elliptic integrals (bisection on the axis ratio).
struct HertzEllipse {
  double a, b, approach;
};
HertzEllipse hertz_ellipse(double sum, double f, double q, double estar) {
  auto diff = [](double k) {  // curvature difference of an ellipse of axis ratio k = b/a
    if (k >= 1.0) return 0.0;
    const double e = std::sqrt(1.0 - k * k);
    const double kk = std::comp_ellint_1(e), ee = std::comp_ellint_2(e);
    return ((1.0 + k * k) * ee - 2.0 * k * k * kk) / ((1.0 - k * k) * ee);
  };
  double lo = 1e-6, hi = 1.0;
  for (int n = 0; n < 200; ++n) {
    const double mid = 0.5 * (lo + hi);
    (diff(mid) > f ? lo : hi) = mid;
  }
  const double k = 0.5 * (lo + hi), e = std::sqrt(1.0 - k * k);
  const double kk = k < 1.0 ? std::comp_ellint_1(e) : M_PI / 2.0;
  const double ee = k < 1.0 ? std::comp_ellint_2(e) : M_PI / 2.0;
  const double half = sum / 2.0;  // A + B
  const double b = std::cbrt(3.0 * q * k * ee / (2.0 * M_PI * half * estar));
  return {b / k, b, half * b * b * kk / ee};
}

// Presses roller i along its axis into flange j of race k to an approach of half the Hertz
// range and checks the load's approach and semi-axes against Hertz's solution for relative
// curvatures of sum and difference function diff (the contact as placed before pressing).
void expect_hertz_at_half_range(int i, int j, int k, double sum, double diff) {
  using F = kt::FlangeTest;
  const int f = F::fl(j, k);
  const double len = constants.slen, force = constants.sforce, film = tracprop.reflngfilm;
  const double estar = 1.0 / ((1.0 - matprop.repr * matprop.repr) / matprop.reem +
                              (1.0 - matprop.racepr(k) * matprop.racepr(k)) / matprop.raceem(k));
  double na = 0.0;  // flange normal . roller axis
  for (int m = 1; m <= 3; ++m) na += brggeom.traf(1, m, j, k) * revecs.tbr(m, 1);
  const double d0 = -solutions.flngdef(f, i) + film, d = 0.5 * constants.flngcons(5, j, k);
  F::shift_along_axis(i, (d - d0) / na);
  ASSERT_EQ(F::contact(i), 0);
  const double q = solutions.flngforce(f, i) * force;
  ASSERT_GT(q, 0.0);
  const double approach = (-solutions.flngdef(f, i) + film) * len;
  ASSERT_NEAR(approach, d * len, 1e-6 * d * len);
  const double a = std::max(solutions.flngconwidtha(f, i), solutions.flngconwidthb(f, i)) * len;
  const double b = std::min(solutions.flngconwidtha(f, i), solutions.flngconwidthb(f, i)) * len;
  const HertzEllipse hz = hertz_ellipse(sum, diff, q, estar);
  EXPECT_NEAR(approach, hz.approach, 3e-3 * hz.approach);
  EXPECT_NEAR(a, hz.a, 3e-3 * hz.a);
  EXPECT_NEAR(b, hz.b, 3e-3 * hz.b);
}

// A rib face is a cone about the bearing axis, straight up its height: in the hoop direction
// its normal curvature is the radial component of its normal towards the roller over the radius
// of the contact (Meusnier). On a tapered raceway that normal leans from the bearing axis by the
// raceway cone angle and the rib angle together, so the large-end rib of the inner race (cone
// 10 deg, rib 7 deg) is concave, -sin 3 deg / r, and the small-end rib convex, sin 17 deg / r.
// Against a spherical roller end (curvatures 1/R) the rib contact then carries a load with the
// approach and semi-axes of Hertz's solution for these curvatures. The normal comes from the
// axial-plane construction of the rib, the radius from the contact height that the contact
// routine finds for the seated roller. Taking the rib angle alone for the lean (-sin 7 deg /
// r, convex, at the sample's large end) gives a curvature sum 9 % too large and an approach 3 %
// too large.
TEST_F(TaperedRibs, RibContactFollowsHertzForTheCurvatureOfTheRibFace) {
  struct Case {
    const char* name;
    int k;
    const char* geom;   // geometry record, empty for the sample (flat small end)
    double phi1, phi2;  // rib angles, degrees
    double h;           // rib height, m
  };
  const char* sphere =
      "GEOM      7.5E-3  1.0E10  12.0E-3  12.0E-3  20.0E-3  12.0E-3  0.5E-3  0.5E-3  22.0  16.0";
  const Case cases[] = {
      {"sample: inner race, large end", 2, "", 7.0, 7.0, 2.0e-3},
      {"inner race, spherical ends, steep cone", 2, sphere, 8.0, 12.0, 2.0e-3},
      {"outer race, spherical ends, steep cone", 1, sphere, 8.0, 12.0, 2.0e-3},
      // Ribs nearly upright meet the end spheres higher up.
      {"outer race, spherical ends, ribs nearly upright", 1, sphere, 2.0, 4.0, 4.0e-3},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const int k = cs.k, i = 1;
    setup_ribs(k, cs.geom, cs.phi1, cs.phi2, cs.h);
    ASSERT_EQ(opcond.raceexp(k), 0.0);
    ASSERT_EQ(vecmats.regc(3, i), 0.0);  // the roller's axial plane is the race's x-z plane
    ASSERT_EQ(contact(i), 0);

    const auto& g = brggeom;
    const double len = constants.slen;
    const double x0 = genvecs.x(el(i) + 1), r0 = genvecs.x(el(i) + 2);
    int checked = 0;
    for (int j = 1; j <= 2; ++j) {
      if (g.breendrad(j) >= constants.crnlmt) continue;  // flat end: its corner torus
      SCOPED_TRACE(j);
      const int f = fl(j, k);
      const double s = constants.sig(j), phi = g.flngang(j, k), rend = g.breendrad(j) * len;
      // Rib normal into the rib; up the rib face, away from the raceway.
      const Pt n = s * dir(g.racetaper(k) + s * constants.sig(k) * phi);
      Pt up{n.r, -n.x};
      if (up.r * constants.sig(k) > 0.0) up = -1.0 * up;
      genvecs.x(el(i) + 1) = x0;
      genvecs.x(el(i) + 2) = r0;
      ASSERT_EQ(contact(i), 0);
      const double radius = (g.flngorigin(2, j, k) + solutions.flngconposz(f, i) * up.r) * len;
      const double rhof = -n.r / radius;  // convex positive
      const double sum = 2.0 / rend + rhof, diff = std::fabs(rhof) / sum;
      expect_hertz_at_half_range(i, j, k, sum, diff);
      ++checked;
    }
    EXPECT_EQ(checked, *cs.geom ? 2 : 1);
  }
}

// A tapered roller rolling without slip on the cone of a turning inner race, its large end
// pressed on the rib. In the frame that orbits with the roller (the cage speed wc) the cone
// turns at W = wi - wc and the roller spins about its axis through the common apex; rolling on
// the cone makes their relative angular velocity lie along the contact line, of magnitude
// W sin(alpha_m) / sin(beta) (alpha_m the cone angle of the roller axis, beta the roller's half
// angle). A point of the roller end at the distance d above that line slides on the rib at that
// rate times d, and, lying between the line and the roller axis, it falls behind the rib: the
// rib friction pushes the roller forward along its orbit and spins it up in the sense it rolls,
// with the moment mu Q h about its axis (h the contact's distance from the axis), while it holds
// the cone back. The friction power is the power the cone loses less the power the roller
// gains. Independent of the cage speed: the epicyclic one and a cage at rest.
TEST_F(TaperedRibs, RibFrictionOnARollingRollerPushesItAlongItsOrbit) {
  const int k = 2, j = 1, i = 1, f = fl(j, k);
  setup_ribs(k, "", 7.0, 7.0, 2.0e-3);
  ASSERT_EQ(vecmats.regc(3, i), 0.0);  // the roller's axial plane is the race's x-z plane
  ASSERT_EQ(contact(i), 0);
  const auto& g = brggeom;
  const double ai = g.racetaper(2), ao = g.racetaper(1), beta = (ao - ai) / 2.0, am = ai + beta;
  // Pressed along its axis into the large-end rib to half the Hertz range.
  double na = 0.0;
  for (int m = 1; m <= 3; ++m) na += g.traf(1, m, j, k) * revecs.tbr(m, 1);
  const double d0 = -solutions.flngdef(f, i) + tracprop.reflngfilm;
  shift_along_axis(i, (0.5 * constants.flngcons(5, j, k) - d0) / na);
  const double mu = keld3(1.0, tracprop.reflngcoeff);  // the sample's curve is flat
  ASSERT_GT(mu, 0.0);
  const double wi = 0.05;  // cone speed, dimensionless
  for (const double wc : {wi * std::sin(ai) / (std::sin(ai) + std::sin(ao)), 0.0}) {
    SCOPED_TRACE(wc);
    const double w = wi - wc, spin = -w * std::sin(ai) / std::sin(beta);  // axis 1: to small end
    genvecs.x(el(i) + 6) = wc;
    genvecs.x(el(i) + 10) = spin;
    genvecs.x(race(k) + 10) = wi;
    ASSERT_EQ(contact(i), 0);
    ASSERT_EQ(vecmats.raceangvel(1, k), wi);
    ASSERT_EQ(vecmats.reangvel(1, i), spin);
    const double q = solutions.flngforce(f, i);
    ASSERT_GT(q, 0.0);
    // The roller axis runs through the apex of the cone (on the bearing axis), towards the
    // small end; the contact point's height above the cone's contact line.
    const Pt c{vecmats.regci(1, i), vecmats.regci(3, i)};
    const Pt axis{vecmats.inerttore(1, 1, i), vecmats.inerttore(1, 3, i)};
    ASSERT_NEAR(axis.x, std::cos(am), 1e-12);
    ASSERT_NEAR(axis.r, -std::sin(am), 1e-12);
    const Pt apex = c + (c.r / std::sin(am)) * axis;
    ASSERT_NEAR(apex.r, 0.0, 1e-12);
    const Pt p{c.x + flngdata.fccbgi(1), c.r + flngdata.fccbgi(3)};
    ASSERT_NEAR(flngdata.fccbgi(2), 0.0, 1e-12);  // in the axial plane
    const double d = dot(p - apex, Pt{std::sin(ai), std::cos(ai)});
    ASSERT_GT(d, 0.0);
    ASSERT_LT(d, g.flnght(j, k));
    const double slip = w * std::sin(am) / std::sin(beta) * d;
    EXPECT_NEAR(solutions.flngslip(f, i), slip, 1e-9 * slip);
    EXPECT_NEAR(solutions.flngsv(f, i), mu * q * slip, 1e-9 * mu * q * slip);
    // Friction on the roller along the orbit (azimuth axis 2 is against it), none in the
    // axial plane; the rib takes the reaction.
    EXPECT_NEAR(revecs.reflngfor(2), -mu * q, 1e-9 * q);
    EXPECT_NEAR(revecs.bflngfor(2), 0.0, 1e-12 * q);
    EXPECT_NEAR(revecs.reflngfor(1), revecs.bflngfor(1), 1e-9 * q);
    EXPECT_NEAR(revecs.reflngfor(3), revecs.bflngfor(3), 1e-9 * q);
    EXPECT_NEAR(revecs.raceflngfor(2, k), mu * q, 1e-9 * q);
    // Its moment about the roller axis has the sign of the spin; about the bearing axis it
    // holds the cone back.
    double ma = 0.0;
    for (int m = 1; m <= 3; ++m) ma += revecs.reflngmom(m) * vecmats.retoiaz(m, 1, i);
    const double h = solutions.flngreconpos(f, i);
    EXPECT_NEAR(ma, mu * q * h * (spin > 0.0 ? 1.0 : -1.0), 1e-9 * mu * q * h);
    const double mrace = revecs.raceflngmom(1, k);
    EXPECT_LT(mrace * wi, 0.0);
    EXPECT_NEAR(-mrace * w - ma * spin, mu * q * slip, 1e-9 * mu * q * slip);
  }
}

// A flat roller end touches its flange with the corner torus between end face and body. In the
// roller's axial plane the corner curves by 1/rc; across that plane the circle of the contact
// point about the roller axis, of radius rcc + rc sin(gamma) (rcc the radius of the corner's
// centre circle, gamma the angle between the contact normal and the roller axis), curves the
// surface by sin(gamma) over that radius (Meusnier), and the flange face adds its own hoop
// curvature. Pressed to half its Hertz range the contact carries its load with the approach and
// semi-axes of Hertz's solution for these curvatures. Taking the roller body's circle 1/(rcc +
// rc) for the hoop (the curvature of a normal square to the roller axis) made the hoop
// curvature of the cylindrical sample's corner 200 /m where it is 1.9 /m: the curvature sum 10 %
// too large and the contact ellipse 0.22 wide to long where it is 0.013.
TEST_F(TaperedRibs, CornerContactFollowsHertzForTheCornerTorus) {
  struct Case {
    const char* name;
    const char* sample;  // cylindrical: the flange and REC3.2 records below; tapered: ribs
    int k, j;            // race and flange of the corner contact
    double phi;          // flange angle, degrees (both flanges of race k)
  };
  const Case cases[] = {
      {"cylindrical sample: outer race, flange 1, 0.5 deg", "cylindrical", 1, 1, 0.5},
      {"cylindrical: outer race, flange 2, 3 deg", "cylindrical", 1, 2, 3.0},
      {"cylindrical: inner race, flange 1, 1 deg", "cylindrical", 2, 1, 1.0},
      {"tapered sample: inner race, small end, 7 deg", "tapered", 2, 2, 7.0},
      {"tapered: outer race, small end, 6 deg", "tapered", 1, 2, 6.0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const int k = cs.k, j = cs.j, i = 1, f = fl(j, k);
    if (std::string(cs.sample) == "tapered") {
      setup_ribs(k, "", cs.phi, cs.phi, 2.0e-3);
    } else {
      reset_state();
      auto lines = kti::sample("cylindrical");
      char rec[160];
      const double p = cs.phi, h = 2.0e-3, c = 10.0e-6;
      std::snprintf(
          rec, sizeof rec, "FLANGES   %.4E  %.4E  %.4E  %.4E  %.4E  %.4E  %.4E  %.4E  %.4E  %.4E",
          k == 1 ? p : 0.0, k == 1 ? p : 0.0, k == 2 ? p : 0.0, k == 2 ? p : 0.0, k == 1 ? h : 0.0,
          k == 1 ? h : 0.0, k == 2 ? h : 0.0, k == 2 ? h : 0.0, k == 1 ? c : 0.0, k == 2 ? c : 0.0);
      kti::set(lines, "FLANGES", rec);
      if (k == 2) kti::set(lines, "REC3.2", "REC3.2    1  2  14  1  0  0  0  0  0  0  1  1");
      kti::set(lines, "TEMPS", "TEMPS     293.15  293.15  293.15  293.15  293.15  293.15");
      kti::set(lines, "MOM9.1", "MOM9.1    0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0");
      kt::write_file("DATA.txt", kti::join(lines));
      setup_written();
    }
    ASSERT_EQ(opcond.raceexp(k), 0.0);
    ASSERT_EQ(vecmats.regc(3, i), 0.0);  // the roller's axial plane is the race's x-z plane
    ASSERT_EQ(contact(i), 0);
    const auto& g = brggeom;
    ASSERT_GE(g.breendrad(j), constants.crnlmt);  // a flat end
    const double len = constants.slen;
    const double s = constants.sig(j), phi = g.flngang(j, k);
    // Flange normal into the flange, as its frame has it; up the face, away from the raceway.
    const Pt n = s * dir(g.racetaper(k) + s * constants.sig(k) * phi);
    ASSERT_NEAR(n.x, g.traf(1, 1, j, k), 1e-12);
    ASSERT_NEAR(n.r, g.traf(1, 3, j, k), 1e-12);
    Pt up{n.r, -n.x};
    if (up.r * constants.sig(k) > 0.0) up = -1.0 * up;
    // Corner of the nominal roller; the angle between the contact normal and its axis.
    const double rc = g.brecorrad(j) * len, rcc = (g.brerade(j) - g.brecorrad(j)) * len;
    const Pt ax{revecs.tbr(1, 1), revecs.tbr(3, 1)};
    const double sg = std::fabs(n.x * ax.r - n.r * ax.x);
    ASSERT_GT(sg, 0.0);
    const double hoop = sg / (rcc + rc * sg);
    const double z = solutions.flngconposz(f, i);
    const double radius = (g.flngorigin(2, j, k) + opcond.raceexp(k) + z * up.r) * len;
    const double rhof = -n.r / radius;  // convex positive
    const double sum = 1.0 / rc + hoop + rhof, diff = std::fabs(1.0 / rc - hoop - rhof) / sum;
    expect_hertz_at_half_range(i, j, k, sum, diff);
    EXPECT_EQ(flngdata.istat(j, k, i), 0);  // on the face, not at its edge
  }
}

// A flange face square to the roller axis meets a flat roller end along its height (the end
// face lies on the flange), and a convex rib square to the roller axis (the cone's small-end
// rib laid back by the roller's half angle) meets it along the rib's straight generator: no
// point contact in either. The set-up stops with a report naming the flange angle and its
// record. The same rib laid back by half a degree more carries a point contact on the corner.
TEST_F(TaperedRibs, FlatEndOnAFlangeSquareToItsAxisStops) {
  struct Case {
    const char* name;
    const char* sample;
    const char* flanges;
    const char* report;  // the line naming the flange angle; empty: the set-up runs
  };
  const Case cases[] = {
      {"cylindrical, square flanges on the outer race", "cylindrical",
       "FLANGES   0.0  0.0  0.0  0.0  2.0E-3  2.0E-3  0.0  0.0  10.0E-6  0.0",
       "flngAng(1) =  0.00000E+00 deg on the flange record (FLANGES)"},
      {"tapered, small-end rib of the cone at the half angle", "tapered",
       "FLANGES   0.0  0.0  7.0  2.0  0.0  0.0  2.0E-3  2.0E-3  0.0  10.0E-6",
       "flngAng(4) =  2.00000E+00 deg on the flange record (FLANGES)"},
      {"tapered, small-end rib half a degree past it", "tapered",
       "FLANGES   0.0  0.0  7.0  2.5  0.0  0.0  2.0E-3  2.0E-3  0.0  10.0E-6", ""},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const bool stops = *cs.report != '\0';
    reset_state();
    auto lines = kti::sample(cs.sample);
    kti::set(lines, "FLANGES", cs.flanges);
    kt::write_file("DATA.txt", kti::join(lines));
    const int status = setup_status();
    const auto text = kt::read_file("PRINT.txt");
    EXPECT_EQ(status, stops ? 1 : 0) << text;
    EXPECT_EQ(text.find("along a line, not at a point") != std::string::npos, stops) << text;
    if (stops) {
      EXPECT_NE(text.find(cs.report), std::string::npos) << text;
      EXPECT_NE(text.find("stands square to the flange face"), std::string::npos) << text;
      continue;
    }
    const double* fc = constants.flngcons.at(1, 2, 2);
    for (int m = 0; m < 6; ++m) EXPECT_TRUE(std::isfinite(fc[m]) && fc[m] > 0.0) << m;
  }
}

// A rib laid back so far that its normal passes the end cap of the spherical small end, alpha +
// beta from the roller axis, stops the set-up with the flange-angle report and that limit.
TEST_F(TaperedRibs, SmallEndRibBeyondTheEndCapStops) {
  auto lines = kti::sample("tapered");
  kti::set(
      lines, "GEOM",
      "GEOM      7.5E-3  1.0E10  12.0E-3  12.0E-3  20.0E-3  12.0E-3  0.5E-3  0.5E-3  22.0  16.0");
  kti::set(lines, "FLANGES",
           "FLANGES   0.0  0.0  8.0  20.0  0.0  0.0  2.0E-3  2.0E-3  0.0  10.0E-6");
  kt::write_file("DATA.txt", kti::join(lines));
  EXPECT_EQ(setup_status(), 1);
  EXPECT_EQ(errors.ierind, errorcodes::kflngang);
  const double beta = 3.0 * constants.pi / 180.0,
               alpha = std::asin(brggeom.brerade(2) / brggeom.breendrad(2));
  EXPECT_NEAR(errors.rarray(1), 20.0 * constants.pi / 180.0, 1e-14);
  EXPECT_NEAR(errors.rarray(2), -beta, 1e-14);
  EXPECT_NEAR(errors.rarray(3), alpha + beta, 1e-14);
  EXPECT_GT(errors.rarray(1), errors.rarray(3));
}

}  // namespace
