// Echo of every input at the head of the report, in input units: the line builder, the
// order of the sections, the title block, the bearing geometry of each type and the flanges.
#include "results/input_echo.h"

#include "input/input_reader.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/tracprop.h"
#include "state/units.h"

namespace kela1::echo {

// Appends n blanks and returns the line itself, so that calls chain. A zero or negative n adds
// nothing; without the test a negative n would become a huge size_t and append would throw.
Line& Line::x(int n) {
  s_.append(std::size_t(n > 0 ? n : 0), ' ');
  return *this;
}
Line& Line::t(std::string_view text) {
  s_ += text;
  return *this;
}
Line& Line::a(const std::string& text, int len, int w) {
  // A text variable holds exactly len characters: padded, then right-aligned or cut in w.
  s_ += fmt::a(fmt::pad(text, len), w);
  return *this;
}
Line& Line::i(long long v, int w) {
  s_ += fmt::i(v, w);
  return *this;
}
Line& Line::iw(long long v, int w) {
  s_ += fmt::iw(v, w);
  return *this;
}
Line& Line::f(double v, int w, int d) {
  s_ += fmt::f(v, w, d);
  return *this;
}
// The echo blocks call this with the value alone, so the default width and precision set the
// number field of the whole report; changing them shifts every column.
Line& Line::es(double v, int w, int d) {
  s_ += fmt::es(v, w, d);
  return *this;
}
// Unlike x, there is no test on n: it must not be negative, as the conversion to size_t would make
// it huge.
Line& Line::rep(char c, int n) {
  s_.append(std::size_t(n), c);
  return *this;
}
// Writes the collected text as one record. The text is not cleared, so a second put on the same
// Line would repeat it; callers start a new Line for each record.
void Line::put() const { report(s_); }

// Builds one report line from its groups, left to right: blanks, label, unit if one is given, then
// the value in the form its kind asks for. A label_only group prints no value, so its 0 is only a
// placeholder. Nothing is aligned here: the columns hold only while the blanks, label, unit and
// value widths of each group add up to the same step.
void groups(std::initializer_list<Group> line) {
  Line l;
  for (const Group& g : line) {
    l.x(g.blanks).t(g.label);
    if (g.unit) l.t(*g.unit);
    if (g.kind == Group::real) l.es(g.value);
    // Counts travel in the same double field as the reals and are cast back here, which is exact
    // for whole numbers of this size. The field is 2 wide.
    if (g.kind == Group::integer) l.i((long long)g.value, 2);
  }
  l.put();
}

// Writes n empty records; none for n of zero or less.
void empty(int n) {
  for (int k = 0; k < n; ++k) report("");
}

// Prints the message lines indented by 5 between blank lines, then ends the run with code 1. The
// report is written first, since nothing after stop_run can be relied on to appear.
void stop_with(std::initializer_list<std::string> lines) {
  empty();
  for (const auto& s : lines) Line().x(5).t(s).put();
  empty(2);
  stop_run(1);
}

// Only 2 gives the inner race; any other k gives the outer. The names are static, so the returned
// reference stays valid after the call.
const std::string& racename(int k) {
  static const std::string names[2] = {"Outer Race", "Inner Race"};
  return names[k == 2 ? 1 : 0];
}
const char* const elename = "Rolling Element";

namespace {

// Indexed by kbrg - 1, so the order must match the cases in bearing_geometry. The longest name has
// 24 characters, exactly the field the title block gives it; a longer one would not fit.
const char* const brgname[5] = {"BALL", "CYLINDRICAL ROLLER", "SPHERICAL ROLLER", "TAPERED ROLLER",
                                "SPHERICAL TAPERED ROLLER"};

using G = Group;

// The two left columns describe the bearing as a whole, the two right ones the outer and inner
// race under their own headings. Stored values are printed as they stand, except the shim angles,
// which are scaled by cang.
void ball_block() {
  const Brggeom& g = brggeom;
  const std::string* L = &units.ulen;
  const std::string* A = &units.uang1;
  const double cang = constants.cang;
  // Columns start 32 characters apart. The count takes 16 for its label and 2 for its digits, so
  // 14 blanks follow instead of the usual 5; likewise OUTER RACE takes 10 and is followed by 22.
  groups({{5, "NO OF BALLS     ", nullptr, double(g.nre), G::integer},
          {14, "OUTER CUR FAC  ", nullptr, g.racecurfac(1)},
          {5, "OUTER RACE", nullptr, 0, G::label_only},
          {22, "INNER RACE", nullptr, 0, G::label_only}});
  groups({{5, "BALL DIA   ", L, g.bredia},
          {5, "INNER CUR FAC  ", nullptr, g.racecurfac(2)},
          {5, "SHRINK FIT ", L, opcond.racefit(1)},
          {5, "SHRINK FIT ", L, opcond.racefit(2)}});
  groups({{5, "PITCH DIA  ", L, g.pitchdia},
          {5, "BEARING OD ", L, g.brgod},
          {5, "WIDTH      ", L, g.racewidth(1)},
          {5, "WIDTH      ", L, g.racewidth(2)}});
  groups({{5, "CON ANGLE", A, g.freeconang},
          {5, "HOUSING OD ", L, g.hsngod},
          {5, "SHLDR DIA  ", L, g.shoulderdia(1)},
          {5, "SHLDR DIA  ", L, g.shoulderdia(2)}});
  // Each bearing type prints brgbore as the shaft outer diameter.
  groups({{5, "DIA PLAY   ", L, g.freeintcls},
          {5, "SHAFT OD   ", L, g.brgbore},
          {5, "SHIM THKNS ", L, g.shimthkns(1)},
          {5, "SHIM THKNS ", L, g.shimthkns(2)}});
  groups({{5, "END PLAY   ", L, g.freeendplay},
          {5, "SHAFT ID   ", L, g.shftid},
          {5, "SHIM ANG ", A, g.shimang(1) * cang},
          {5, "SHIM ANG ", A, g.shimang(2) * cang}});
  // The second index of racerad is the race, 1 outer and 2 inner, while the first differs between
  // the two. Exchanging the indices would print the inner radius as the outer one.
  groups({{5, "OUTER RMS  ", L, fatiguecons.rmsaspht(1)},
          {5, "INNER RMS  ", L, fatiguecons.rmsaspht(2)},
          {5, "GROOVE RAD ", L, g.racerad(2, 1)},
          {5, "GROOVE RAD ", L, g.racerad(1, 2)}});
}

void cylindrical_block() {
  const Brggeom& g = brggeom;
  const std::string* L = &units.ulen;
  groups({{5, "NO OF ROLLERS   ", nullptr, double(g.nre), G::integer},
          {14, "PITCH DIA  ", L, g.pitchdia},
          {5, "OUTER FIT  ", L, opcond.racefit(1)},
          {5, "SHAFT OD   ", L, g.brgbore}});
  groups({{5, "ROLLER DIA ", L, g.bredia},
          {5, "CROWN RAD  ", L, g.brecrn},
          {5, "INNER FIT  ", L, opcond.racefit(2)},
          {5, "SHAFT ID   ", L, g.shftid}});
  groups({{5, "ROLLER LEN ", L, g.brelen},
          {5, "COR RAD  I ", L, g.brecorrad(1)},
          {5, "DIA PLAY   ", L, g.freeintcls},
          {5, "BEARING OD ", L, g.brgod}});
  // The third column is empty on this line: 37 blanks are one column step of 32 plus the usual gap
  // of 5.
  groups({{5, "CEN LAND   ", L, g.brecenlen},
          {5, "COR RAD II ", L, g.brecorrad(2)},
          {37, "HOUSING OD ", L, g.hsngod}});
  groups({{5, "OUTER LEN1 ", L, g.racelandlmt(1)},
          {5, "INNER LEN1 ", L, g.racelandlmt(2)},
          {5, "OUTER CRN  ", L, g.racecrn(1)},
          {5, "OUTER WIDTH", L, g.racewidth(1)}});
  groups({{5, "OUTER LEN2 ", L, g.racecenlen(1)},
          {5, "INNER LEN2 ", L, g.racecenlen(2)},
          {5, "INNER CRN  ", L, g.racecrn(2)},
          {5, "INNER WIDTH", L, g.racewidth(2)}});
  groups({{5, "OUTER RMS  ", L, fatiguecons.rmsaspht(1)},
          {5, "INNER RMS  ", L, fatiguecons.rmsaspht(2)},
          {5, "OUTER RAD  ", L, g.racerad(2, 1)},
          {5, "INNER RAD  ", L, g.racerad(1, 2)}});
}

void spherical_block() {
  const Brggeom& g = brggeom;
  const std::string* L = &units.ulen;
  const std::string* A = &units.uang1;
  groups({{5, "NO OF ROLLERS   ", nullptr, double(g.nre), G::integer},
          {14, "OUTER CUR FAC  ", nullptr, g.racecurfac(1)},
          {5, "COR RAD  I ", L, g.brecorrad(1)},
          {5, "SHAFT OD   ", L, g.brgbore}});
  groups({{5, "ROLLER DIA ", L, g.bredia},
          {5, "INNER CUR FAC  ", nullptr, g.racecurfac(2)},
          {5, "COR RAD II ", L, g.brecorrad(2)},
          {5, "SHAFT ID   ", L, g.shftid}});
  groups({{5, "ROLLER LEN ", L, g.brelen},
          {5, "CON ANGLE", A, g.freeconang},
          {5, "OUTER FIT  ", L, opcond.racefit(1)},
          {5, "BEARING OD ", L, g.brgod}});
  groups({{5, "CROWN RAD  ", L, g.brecrn},
          {5, "DIA PLAY   ", L, g.freeintcls},
          {5, "INNER FIT  ", L, opcond.racefit(2)},
          {5, "HOUSING OD ", L, g.hsngod}});
  groups({{5, "PITCH DIA  ", L, g.pitchdia},
          {5, "END PLAY   ", L, g.freeendplay},
          {5, "WIDTH  I   ", L, g.racewidth(1)},
          {5, "WIDTH II   ", L, g.racewidth(2)}});
  // The no-load angle is a variable of the enclosing namespace, not a member of the geometry state
  // like its neighbours.
  groups({{5, "OUTER RMS  ", L, fatiguecons.rmsaspht(1)},
          {5, "INNER RMS  ", L, fatiguecons.rmsaspht(2)},
          {5, "NO LD ANG", A, kela1::conangnoload}});
}

// Race taper angles stand where the spherical block has curvature factors, and no contact angle or
// play is printed for this type.
void tapered_block() {
  const Brggeom& g = brggeom;
  const std::string* L = &units.ulen;
  const std::string* A = &units.uang1;
  groups({{5, "NO OF ROLLERS   ", nullptr, double(g.nre), G::integer},
          {14, "OUTER ANG", A, g.racetaper(1)},
          {5, "COR RAD  I ", L, g.brecorrad(1)},
          {5, "SHAFT OD   ", L, g.brgbore}});
  groups({{5, "ROLLER DIA ", L, g.bredia},
          {5, "INNER ANG", A, g.racetaper(2)},
          {5, "COR RAD II ", L, g.brecorrad(2)},
          {5, "SHAFT ID   ", L, g.shftid}});
  groups({{5, "ROLLER LEN ", L, g.brelen},
          {5, "END RAD  I ", L, g.breendrad(1)},
          {5, "OUTER FIT  ", L, opcond.racefit(1)},
          {5, "BEARING OD ", L, g.brgod}});
  groups({{5, "CEN LAND   ", L, g.brecenlen},
          {5, "END RAD II ", L, g.breendrad(2)},
          {5, "INNER FIT  ", L, opcond.racefit(2)},
          {5, "HOUSING OD ", L, g.hsngod}});
  groups({{5, "CROWN RAD  ", L, g.brecrn},
          {5, "OUTER LEN1 ", L, g.racelandlmt(1)},
          {5, "INNER LEN1 ", L, g.racelandlmt(2)},
          {5, "OUTER WIDTH", L, g.racewidth(1)}});
  groups({{5, "OUTER CRN  ", L, g.racecrn(1)},
          {5, "OUTER LEN2 ", L, g.racecenlen(1)},
          {5, "INNER LEN2 ", L, g.racecenlen(2)},
          {5, "INNER WIDTH", L, g.racewidth(2)}});
  groups({{5, "INNER CRN  ", L, g.racecrn(2)},
          {5, "PITCH DIA  ", L, g.pitchdia},
          {5, "OUTER RAD  ", L, g.racerad(2, 1)},
          {5, "INNER RAD  ", L, g.racerad(1, 2)}});
  groups({{5, "OUTER RMS  ", L, fatiguecons.rmsaspht(1)},
          {5, "INNER RMS  ", L, fatiguecons.rmsaspht(2)}});
}

// Combines the curvature factors of the spherical block with the end radii and race angles of the
// tapered one; pitch diameter, play and contact angle are not echoed.
void spherical_tapered_block() {
  const Brggeom& g = brggeom;
  const std::string* L = &units.ulen;
  const std::string* A = &units.uang1;
  groups({{5, "NO OF ROLLERS   ", nullptr, double(g.nre), G::integer},
          {14, "OUTER CUR FAC  ", nullptr, g.racecurfac(1)},
          {5, "COR RAD  I ", L, g.brecorrad(1)},
          {5, "SHAFT OD   ", L, g.brgbore}});
  groups({{5, "ROLLER DIA ", L, g.bredia},
          {5, "INNER CUR FAC  ", nullptr, g.racecurfac(2)},
          {5, "COR RAD II ", L, g.brecorrad(2)},
          {5, "SHAFT ID   ", L, g.shftid}});
  groups({{5, "ROLLER LEN ", L, g.brelen},
          {5, "END RAD  I ", L, g.breendrad(1)},
          {5, "OUTER FIT  ", L, opcond.racefit(1)},
          {5, "BEARING OD ", L, g.brgod}});
  groups({{5, "CROWN RAD  ", L, g.brecrn},
          {5, "END RAD II ", L, g.breendrad(2)},
          {5, "INNER FIT  ", L, opcond.racefit(2)},
          {5, "HOUSING OD ", L, g.hsngod}});
  groups({{5, "OUT CONE ", A, g.racetaper(1)},
          {5, "IN CONE  ", A, g.racetaper(2)},
          {37, "WIDTH  I   ", L, g.racewidth(1)}});
  groups({{5, "OUTER RMS  ", L, fatiguecons.rmsaspht(1)},
          {5, "INNER RMS  ", L, fatiguecons.rmsaspht(2)},
          {35, "WIDTH II   ", L, g.racewidth(2)}});
}

// Sums the flange indicators over both races and both sides. The caller only tests for a positive
// sum, so a negative indicator could cancel a real flange and drop the table.
int flange_count() {
  int n = 0;
  for (int f : brggeom.kflngind) n += f;
  return n;
}

}  // namespace

// Runs before the bearing type is checked, so it must cope with a bad kbrg itself: the name is
// then left blank and bearing_geometry reports the error.
void title_block() {
  const int kbrg = brggeom.kbrg;
  report(constants.ff);
  Line().x(50).t("KELTO").put();
  Line().x(50).rep('=', 5).put();
  Line().x(44).t("A Real Time Simulation of Rolling Bearing Performance").put();
  Line().x(58).t("Version ").a(constants.iver, 12, 12).put();
  empty(3);
  Line().x(5).rep('*', 126).put();
  Line().x(5).t("*").x(124).t("*").put();
  // The pieces add up to the 126 characters of the star rules: 2 + 4 + 15 + 24 + 7 + 15 + 2 + 7 +
  // 9 + 36 + 4 + 1. Widening one field means taking the same number from the blanks, or the right
  // border moves.
  Line()
      .x(5)
      .t("* ")
      .x(4)
      .t("Bearing Type = ")
      .a(kbrg >= 1 && kbrg <= 5 ? brgname[kbrg - 1] : "", 24, 24)
      .x(7)
      .t("Program Mode = ")
      .i(options.mode, 2)
      .x(7)
      .t("Run Id = ")
      .a(brggeom.runid, 36, 36)
      .x(4)
      .t("*")
      .put();
  Line().x(5).rep('*', 126).put();
  empty(2);
}

void bearing_geometry() {
  Line().x(5).t("BEARING GEOMETRY").put();
  Line().x(5).rep('-', 16).put();
  const int kbrg = brggeom.kbrg;
  // This test has to precede the switch, whose default branch would otherwise print an unknown
  // type as type 5.
  if (kbrg < 1 || kbrg > 5) {
    empty(2);
    Line().x(5).t("Execution terminating in PrintInput").put();
    Line().x(5).t("Invalid bearing type encountered:  kBrg = ").iw(kbrg, 2).put();
    empty(3);
    stop_run(1);
  }
  empty();
  switch (kbrg) {
    case 1:
      ball_block();
      break;
    case 2:
      cylindrical_block();
      break;
    case 3:
      spherical_block();
      break;
    case 4:
      tapered_block();
      break;
    default:
      spherical_tapered_block();
      break;
  }
}

void flange_table() {
  const Brggeom& g = brggeom;
  const Units& u = units;
  empty(2);
  Line()
      .x(22)
      .t("FLANGE CLS")
      .x(6)
      .t("FLANGE HT I")
      .x(3)
      .t("FLANGE HT II")
      .x(8)
      .t("LAYBACK I")
      .x(5)
      .t("LAYBACK II")
      .put();
  // Each gap counts from the end of the previous unit text, so the units sit under their headings
  // only while their strings keep their length.
  Line().x(28).t(u.ulen).x(13).t(u.ulen).x(11).t(u.ulen).x(11).t(u.uang1).x(9).t(u.uang1).put();
  for (int k = 1; k <= 2; ++k) {
    // A race with one flange still gets a full row, including the height and layback stored for
    // the missing side.
    if (g.kflngind(1, k) == 0 && g.kflngind(2, k) == 0) continue;
    Line()
        .x(5)
        .a(racename(k), 10, 10)
        .x(5)
        .es(g.flngcls(k))
        .x(5)
        .es(g.flnght(1, k))
        .x(3)
        .es(g.flnght(2, k))
        .x(5)
        .es(g.flngang(1, k))
        .x(3)
        .es(g.flngang(2, k))
        .put();
  }
}

}  // namespace kela1::echo

namespace kela1 {

// Sets the order of the report. An invalid bearing type stops the run in bearing_geometry, so only
// the title and the error message appear then. Sections without a condition are printed for every
// run; the others follow the option that makes their input meaningful.
void printinput() {
  using namespace echo;
  title_block();
  bearing_geometry();
  if (flange_count() > 0) flange_table();
  if (brggeom.ncseg > 0) cage_geometry();
  // Tests against 0 also let negative codes through, whereas the sections tested with > 0 treat a
  // negative code as off.
  if (options.kregeoimp != 0) element_variations();
  if (options.kracegeoimp(1) > 0 || options.kracegeoimp(2) > 0) race_variations();
  if (options.kcagepocimp != 0) cage_variations();
  material_properties();
  inertial_parameters();
  lubrication_parameters();
  if (options.kchrn != 0) churning_parameters();
  if (options.kpochydro > 0 || options.kgshydro > 0) cage_hydrodynamics();
  if (tracprop.ktrac > 0) lubricant_references();
  if (options.ktherm > 0) thermal_inputs();
  fatigue_life_parameters();
  operating_conditions();
}

}  // namespace kela1
