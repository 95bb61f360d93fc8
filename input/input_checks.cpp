// Input checks of the values read: cage clearances, unloaded free directions, ball groove
// conformity and clearance, roller central length and tapered-roller end and flange geometry.
#include <cmath>
#include <string>

#include "input/input_reader.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/units.h"

namespace kela1 {

namespace {

// One message line: indented by 5 unless empty.
void line(const std::string& text) { report(text.empty() ? text : fmt::x(5) + text); }

// The three real forms of the messages, each 12 wide: 0.5000E+00, 5.0000E-01, 5.00000E-01.
std::string fa(double v) { return fmt::e(v, 12, 4); }
std::string fb(double v) { return fmt::es(v, 12, 4); }
std::string fc(double v) { return fmt::es(v, 12, 5); }

[[noreturn]] void stop(std::initializer_list<std::string> lines) {
  for (const auto& l : lines) line(l);
  stop_run(1);
}

void cage_clearances() {
  const auto& g = brggeom;
  for (int s = 1; s <= g.ncseg; ++s) {
    if (g.bpoccls(1, s) <= 0.0)
      stop({"", "Execution terminating due to invalid cage pocket clearance on Input Data Rec 7.1",
            "The specified value of " + fb(g.bpoccls(1, s)) + " is not acceptable.",
            "Please make appropriate correction to input data.", "", ""});
    // Every land, guided or not: a land without guide race reads no clearance, keeps 0
    // and so stops here.
    for (int l = 1; l <= g.ngl; ++l)
      if (g.cagegscls(l, s) <= 0.0)
        stop({"",
              "Execution terminating due to invalid cage guide land clearance on Input Data Rec "
              "7.2.x",
              "The specified value of " + fb(g.cagegscls(l, s)) + " is not acceptable.",
              "Please make appropriate correction to input data.", "", ""});
  }
}

// Axial location of a roller cage on flat pocket guide surfaces. A surface whose normal has a
// component along the bearing axis pushes the cage that way whenever it carries a load: the
// faces that follow the taper of a tapered roller wedge the cage towards the small ends. The
// guide lands and the pocket faces parallel to the axis hold nothing along it, so a pocket
// whose loaded surfaces all push one way lets the cage walk along the rollers until they leave
// its faces. Nominal pocket 1 of segment 1, the frames as the cage set-up builds them.
void cage_axial_location() {
  const auto& g = brggeom;
  const auto& c = constants;
  if (g.kbrg < 2 || g.kpoctype < 0) return;
  const int n = g.kpoctype >= 1 ? 2 * g.kpoctype : 2;
  const double taper = (g.racetaper(1) - g.racetaper(2)) / 2.0 / c.cang;  // half roller cone angle
  const double cone = g.cageconeang(1) / c.cang;
  const double axis[3] = {std::cos(cone), 0.0, std::sin(cone)};  // bearing axis, pocket frame
  double tb[9];
  kelb2(0.0, 0.0, -taper, tb);
  const double tol = 1.0e-6;
  double lo = 0.0, hi = 0.0;
  int jlo = 0, jhi = 0;
  for (int j = 1; j <= n; ++j) {
    double base[9], bj[9], t[9], p[9];
    kelb2(j % 2 == 0 ? c.pi : 0.0, 0.0, 0.0, base);
    m3::mul(tb, base, bj);
    kelb2(g.bpocgsang(1, j, 1) / c.cang, g.bpocgsang(2, j, 1) / c.cang,
          g.bpocgsang(3, j, 1) / c.cang, t);
    m3::mul(t, bj, p);
    // Row 2: the surface normal, pointing out of the pocket, the direction of its push on the
    // cage. The first of equal values (a face and its mirror) names the face.
    const double a = m3::el(p, 2, 1) * axis[0] + m3::el(p, 2, 2) * axis[1] +
                     m3::el(p, 2, 3) * axis[2];
    if (jlo == 0 || a < lo - 1.0e-12) lo = a, jlo = j;
    if (jhi == 0 || a > hi + 1.0e-12) hi = a, jhi = j;
  }
  const bool forward = hi > tol && lo >= -tol, backward = lo < -tol && hi <= tol;
  if (!forward && !backward) return;
  const int j = forward ? jhi : jlo;
  const std::string face = g.kpoctype >= 1
                               ? "pocket guide-surface record " + std::to_string((j + 1) / 2) +
                                     (j % 2 == 0 ? " (its mirror face)" : "")
                               : "the generated pocket faces";
  stop({"",
        "Execution terminating due to a cage that nothing locates along the bearing axis on Input "
        "Data Rec 7.0",
        "kPocType = " + std::to_string(g.kpoctype) +
            ": every pocket guide surface pushes the cage the same way along the bearing",
        "axis (faces that follow tapered rollers wedge it towards their small ends), and no",
        "surface holds it back; guide lands hold a cage radially only.",
        "Axial share of the normal of " + face + " = " + fb(forward ? hi : lo),
        "Give a pair of faces that leans the other way, such as faces across the cage wall on",
        "the inner side of the roller, or a cylindrical pocket (kPocType = -1).", "", ""});
}

// A direction solved from its load with no load in it has no unique equilibrium.
void unloaded_directions() {
  const double load[5] = {opcond.appload(1), opcond.appload(2), opcond.appload(3),
                          opcond.appmoment(1), opcond.appmoment(2)};
  for (int k = 1; k <= 5; ++k) {
    if (options.kfs(k) != 0 || load[k - 1] != 0.0) continue;
    errors.nwarnings += 1;
    for (const char* l : {"", "WARNING", "-------", "Check constraints on input data Record 3.3",
                          "When the applied load or moment is zero on Record 9.1,",
                          "then the corresponding constraint flag on Record 3.3 is",
                          "generally set =1, unless an equilibrium solution is",
                          "required with zero force or moment.", ""})
      line(l);
    line("This warning is generated by constraint kFS" + fmt::i(k, 1) + " on Record 3.3.");
    for (const char* l :
         {"", "If an equilibrium solution cannot be obtained under zero",
          "load or moment then set the corresponding constraint to 1",
          "and rerun with prescribed displacement or misalignment", "on Record 9.1.", "", ""})
      line(l);
  }
}

// A unit label without the blanks that right-justify it.
std::string label(const std::string& u) {
  const std::size_t b = u.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : fmt::trimr(u.substr(b));
}

// A load or moment given along a direction that the quasi-static solution holds at its
// prescribed displacement or misalignment is not carried there: a warning on the report and
// the screen names it.
void loads_on_held_directions() {
  const double load[5] = {opcond.appload(1), opcond.appload(2), opcond.appload(3),
                          opcond.appmoment(1), opcond.appmoment(2)};
  for (int k = 1; k <= 5; ++k) {
    if (options.kfs(k) == 0 || load[k - 1] == 0.0) continue;
    errors.nwarnings += 1;
    const bool force = k <= 3;
    const std::string flag = "kFS" + fmt::i(k, 1), what = force ? "load" : "moment";
    const bool dynamic = carriedload(k);
    const std::string given = (force ? "appLoad(" + fmt::i(k, 1)
                                     : "appMoment(" + fmt::i(k - 3, 1)) +
                              ") = " + fb(load[k - 1]) + " " +
                              label(force ? units.uforce : units.umom) + " on Record 9.1" +
                              (force ? "" : " (second line)") + ", with " + flag + " = " +
                              fmt::i(options.kfs(k), 1) + " on Record 3.3.";
    for (const std::string& l :
         {std::string(), std::string("WARNING"), std::string("-------"),
          std::string("A ") + (force ? "load" : "moment") +
              " is given along a direction that the quasi-static solution holds:",
          given,
          std::string("The quasi-static solution holds that direction at its prescribed ") +
              (force ? "displacement" : "misalignment"),
          "(Record 9.1) and carries none of this " + what +
              (dynamic ? "; the time steps apply it from there"
                       : ", nor does the rest of the run."),
          (dynamic ? "to a race left free along it. " : "") + std::string("Set ") + flag +
              " = 0 to solve the direction from the " + what + ".",
          std::string()}) {
      line(l);
      fio::write(fio::screen, l.empty() ? l : fmt::x(5) + l);
    }
  }
}

void ball_geometry() {
  const auto& g = brggeom;
  const double f1 = g.racecurfac(1), f2 = g.racecurfac(2);
  if (f1 <= 0.5 || f2 <= 0.5)
    stop({"", "Execution terminating due invalid race curvature factor on Input Data Rec 5A",
          "Valid curvature factor must be greater than 0.50",
          "Specified Outer Race Cur Factor = " + fa(f1),
          "Specified Inner Race Cur Factor = " + fa(f2), "", ""});
  // Clearance above the groove-centre distance puts the free contact angle beyond 60 degrees.
  if (g.freeintcls / ((f1 + f2 - 1.0) * g.bredia) > 1.0) {
    const std::string len = " " + units.ulen;
    stop({"", "Execution terminating due to unrealistic bearing geometry on Input Data Rec 5A",
          "Ball Diameter         = " + fb(g.bredia) + len, "Outer Race Cur Factor = " + fb(f1),
          "Inner Race Cur Factor = " + fb(f2), "Free Int Clearance    = " + fb(g.freeintcls) + len,
          "Results in unrealistic Free Contact Angle...", "", ""});
  }
}

void cylindrical_geometry() {
  const auto& g = brggeom;
  if (g.brecenlen > g.brelen) {
    const std::string len = " " + units.ulen;
    stop({"", "Execution terminating due to invalid bearing geometry on Input Data Rec 5B.1",
          "Roller Length         = " + fb(g.brelen) + len,
          "Roller Central Length = " + fb(g.brecenlen) + len,
          "Central length cannot be greater than overall length.", "", ""});
  }
}

// Tapered rollers: the races' cones must close towards a common apex, the spherical large
// end must reach the flange that guides it, and the thrust must hold the rollers against
// their centrifugal forces and the radial load.
void tapered_geometry() {
  const auto& g = brggeom;
  const auto& c = constants;
  const double theta = (g.racetaper(1) - g.racetaper(2)) / 2.0;  // half roller cone angle (deg)
  if (theta <= 0.0)
    stop({"", "For tapered bearings outer race cone angle",
          "must be greater than inner race cone angle.", "",
          "Specified data: Outer race cone angle = " + fc(g.racetaper(1)) + " deg",
          "                Inner race cone angle = " + fc(g.racetaper(2)) + " deg", "", ""});

  const double tant = std::tan(theta / c.cang);
  const double rl = (g.bredia + g.brelen * tant) / 2.0;  // large-end radius
  const double apex = rl / tant;                         // large end to cone apex
  const double rend = g.breendrad(1);
  // The large end must be a sphere about a point between the roller and the apex; a flat
  // end (stored as 1.0e10) lies beyond the apex and stops here.
  const std::string len = " " + units.ulen;
  if (rend <= 0.0 || rend > apex)
    stop({"", "For tapered bearings roller end radius on the",
          "large end (negative roller x-axis) must be greater than ",
          "zero and less than the apex distance.", "", "Specified end radius   = " + fc(rend) + len,
          "Computed apex distance = " + fc(apex) + len, "", ""});

  const double amin = -theta, amax = std::asin(rl / rend) * c.cang - theta;
  auto flange = [&](double ang, const char* race) {
    if (ang < amin || ang > amax)
      stop({"", "For tapered bearings flange angle on negative",
            std::string("x-axis of ") + race + " race must be within computed bounds.", "",
            "Specified flange angle = " + fc(ang) + " deg",
            "Computed minimum value = " + fc(amin) + " deg",
            "Computed maximum value = " + fc(amax) + " deg", "", ""});
  };
  if (g.kflngind(1, 2) != 0)
    flange(g.flngang(1, 2), "inner");
  else if (g.kflngind(1, 1) != 0)
    flange(g.flngang(1, 1), "outer");
  else
    stop({"", "For tapered bearings a guide flange must",
          "exist on the negative axis of either inner or outer ",
          "race. Check the flange option variables kFlngInd on",
          "input data record 3.2. Either kFlngInd11 or KFlngInd12", "must be non zero. ", "", ""});

  if (options.kfs(1) != 0) return;
  // Centrifugal force of a roller orbiting on the pitch circle at the cage speed, the mean
  // of the race speeds (dimensionless: m r w^2 = sforce (r/slen) w^2 with the element mass
  // as mass scale), and the thrust it and the radial load wedge against the outer cone.
  const double omega = (opcond.rpm(1) + opcond.rpm(2)) / 2.0 * c.pi / 30.0 * c.stime;
  const double alpham = (g.racetaper(1) + g.racetaper(2)) / 2.0;
  const double tan1 = std::tan(g.racetaper(1) / c.cang);
  const double centrifugal = g.nre * c.sforce * tan1 * (apex - g.brelen / 2.0) *
                             std::sin(alpham / c.cang) / c.slen * omega * omega;
  const double radial = options.kfs(2) == 0 || options.kfs(3) == 0
                            ? std::sqrt(opcond.appload(2) * opcond.appload(2) +
                                        opcond.appload(3) * opcond.appload(3)) *
                                  tan1
                            : 0.0;
  const double required = centrifugal + radial;
  if (required > opcond.appload(1)) {
    const std::string force = " " + units.uforce;
    stop({"", "For tapered bearing the prescribed thrust",
          "load must be adequate to support the thrust generated by",
          "roller centrifugal forces and the applied radial load.", "",
          "Specified thrust load        = " + fc(opcond.appload(1)) + force,
          "Required minimum thrust load = " + fc(required) + force, "",
          "Increase the input thrust load above the required minimum.", "", ""});
  }
}

// What the defaults derived from the geometry records must describe: solid bodies, rolling
// elements that fit their pitch circle and a clearance they can run in. After the tests
// above, whose messages come first.
void derived_geometry() {
  const auto& g = brggeom;
  const std::string len = units.ulen;
  auto mass = [&](const std::string& body, double m, const std::string& from) {
    if (m > 0.0 && std::isfinite(m)) return;
    stop({"", "Execution terminating due to an impossible mass",
          "The nominal mass of the " + body + " =" + fb(m) + units.umass + " follows from " + from +
              ":",
          "no solid body has it. Please check these values of the input data file.", "", ""});
  };
  mass("rolling element", g.bremass, "its dimensions on the geometry record");
  if (g.ncseg > 0)
    mass("cage", g.bcagemass,
         "its diameters and width less its pockets (record 7.1; a pocket holds an element and its "
         "clearance)");
  // Neighbouring elements on the pitch circle are a chord apart; wider elements overlap.
  const double chord = g.nre >= 2 ? g.pitchdia * std::sin(constants.pi / g.nre) : g.bredia;
  if (!(g.bredia <= chord))
    stop({"", "Execution terminating due to rolling elements that do not fit their pitch circle",
          std::to_string(g.nre) + " rolling elements (nRE on record 3.2) of diameter" +
              fb(g.bredia) + len + " on the pitch diameter" + fb(g.pitchdia) + len + ":",
          "neighbouring centres are only" + fb(chord) + len +
              " apart. Please check the geometry record.",
          "", ""});
  // A diametral clearance of a quarter of a roller (given, or derived from the pitch
  // diameter of a spherical roller bearing) leaves the roller no raceway to run between: the
  // loosest standard clearances are about a hundredth of its diameter. A ball's clearance is
  // bounded by its groove conformity (test above).
  if ((g.kbrg == 2 || g.kbrg == 3) && !(std::fabs(g.freeintcls) < 0.25 * g.bredia))
    stop({"", "Execution terminating due to an impossible clearance on the geometry record",
          "Free internal clearance =" + fb(g.freeintcls) + len +
              ", roller diameter =" + fb(g.bredia) + len + ":",
          std::string(g.kbrg == 3 ? "a clearance (given, or from pitchDia when freeIntCls is 0) "
                                  : "a clearance ") +
              "of a quarter of the roller diameter or more leaves it no raceway.",
          "", ""});
}

}  // namespace

bool carriedload(int k) {
  if (options.kfs(k) == 0) return true;
  // Along a held direction the time steps of run mode 0 and 1 carry it when the constraint
  // record leaves either race free along that direction (x, y, z; the tilts about y and z);
  // mode 2 holds the races, and a quasi-static run takes no step.
  const int j = k <= 3 ? k : k - 2;
  const auto& held = k <= 3 ? options.kfd : options.kmd;
  return (options.mode == 0 || options.mode == 1) && (held(j) == 0 || held(3 + j) == 0);
}

void checkdata() {
  if (brggeom.ncseg > 0) {
    cage_clearances();
    cage_axial_location();
  }
  unloaded_directions();
  loads_on_held_directions();
  switch (brggeom.kbrg) {
    case 1:
      ball_geometry();
      break;
    case 2:
      cylindrical_geometry();
      break;
    case 4:
      tapered_geometry();
      break;
    default:
      break;  // spherical and spherical tapered rollers: nothing to test here
  }
  derived_geometry();
}

}  // namespace kela1
