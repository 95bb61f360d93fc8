// Plot and data files "SOL1" ... "SOL9": headers, the bearing-level history, the records of
// the selected bodies (element, cage segment, race) and the graphics snapshots of all bodies.
#include <cmath>
#include <string>

#include "input/setup.h"
#include "io/file_units.h"
#include "io/format.h"
#include "results/results.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/run_flags.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/units.h"

namespace {

// Unit-label table of the headers: the labels of length, force, velocity, acceleration,
// power, moment, volume rate and temperature left-aligned in 10 characters, two blank
// entries, and the printed length of each ("/" and the label; 0 for the blank entries).
struct LabelTable {
  std::string label[10];
  int length[10] = {};
};
// File-wide table shared by the header lines; build_label_table has to fill it before
// unit_label_line or control_line runs, which is why setupdatafiles calls that first.
LabelTable labels;

// Strips leading blanks from a unit name, pads it to 10 characters and counts the trimmed text
// plus one for the slash. A unit "in" becomes "in" and 8 blanks with length 3; an all-blank unit
// keeps length 1, the slash alone.
void build_label_table() {
  const std::string* src[8] = {&units.ulen,   &units.uforce, &units.uvel,     &units.uacc,
                               &units.upower, &units.umom,   &units.uvolrate, &units.utemp};
  for (int n = 0; n < 8; ++n) {
    const std::string& u = *src[n];
    // An all-blank name has no first character to cut at, and substr with npos would throw, so
    // that case is turned into an empty string.
    const std::size_t first = u.find_first_not_of(' ');
    const std::string moved = first == std::string::npos ? std::string() : u.substr(first);
    labels.label[n] = fmt::pad(moved, 10);
    labels.length[n] = int(fmt::trimr(labels.label[n]).size()) + 1;
  }
  for (int n = 8; n < 10; ++n) {
    labels.label[n] = fmt::x(10);
    labels.length[n] = 0;
  }
}

std::string title_line() {
  return fmt::x(2) + fmt::a(constants.iver, 12) + fmt::x(5) + fmt::pad(brggeom.runid, 36);
}

// Keeps a fixed pitch of 12 columns per entry: slash, 9 characters and 2 blanks for the eight
// units, 10 characters and 2 blanks for the two empty entries. With the 2 leading blanks the line
// is 122 columns wide.
std::string unit_label_line() {
  std::string line = fmt::x(2);
  for (int n = 0; n < 8; ++n) {
    line += '/';
    line += labels.label[n].substr(0, 9);
    line += fmt::x(2);
  }
  for (int n = 8; n < 10; ++n) line += fmt::a(labels.label[n], 10) + fmt::x(2);
  return line;
}

// Writes 20 integers of width 6 in a fixed order: seven counts and indicators, the ten label
// lengths, then three type values. The first, count, is the number of values in a record after its
// head line, and body is 0 for the bearing-level file.
std::string control_line(int count, int body) {
  const auto& g = brggeom;
  std::string line = fmt::x(2) + fmt::i(count, 6) + fmt::i(g.nre, 6) + fmt::i(g.npoc(1), 6) +
                     fmt::i(g.ncseg, 6) + fmt::i(body, 6) + fmt::i(g.kflngindr(1), 6) +
                     fmt::i(g.kflngindr(2), 6);
  for (int n = 0; n < 10; ++n) line += fmt::i(labels.length[n], 6);
  return line + fmt::i(g.kbrg, 6) + fmt::i(g.kpoctype, 6) + fmt::i(g.npocsur(1, 1), 6);
}

// A value list: lines of 2 blanks and up to 12 values, each scientific 11.3.
void write_values(int unit, const double* v, int n) {
  // With n = 25 the lines hold 12, 12 and 1 values; with n = 0 nothing is written. One string is
  // reused for all lines, reserved for a full line of 2 + 12 * 11 = 134 characters.
  std::string line;
  line.reserve(2 + 12 * 11);
  for (int k = 0; k < n; k += 12) {
    line.assign(2, ' ');
    for (int m = k; m < n && m < k + 12; ++m) fmt::append_es(line, v[m], 11, 3);
    fio::write(unit, line);
  }
}

// Reduces an angle by whole turns, keeping its sign.
double reduced(double angle) { return std::fmod(angle, constants.tpi); }

// Wear rates below 1e-32, negative ones included, are written as 0.
double floored(double v) { return v < 1.0e-32 ? 0.0 : v; }

// Values of the bearing-level record into v; returns their number.
int bearing_values(double* v) {
  // The order is the column order of the file. The groups give 4 + 6 + 4 + 5 + 4 = 23 values, and
  // setupdatafiles announces that 23 as a literal, so a value added here needs the same change
  // there.
  const auto& s = solutions;
  const auto& c = constants;
  int n = 0;
  v[n++] = s.powerloss * c.cqv;
  v[n++] = s.chrnfrac;
  v[n++] = s.brglifelp(1);
  v[n++] = s.brglifesm(1);
  // The race index runs fastest: component 1 of races 1 and 2, then component 2 of both, then
  // component 3.
  for (int m = 1; m <= 3; ++m)
    for (int r = 1; r <= 2; ++r) v[n++] = s.racemoment(m, r) * c.cmom;
  v[n++] = floored(s.rewrtt(1));
  v[n++] = floored(s.racewrt(1));
  v[n++] = floored(s.racewrt(2));
  v[n++] = floored(s.cagewrt(1));
  v[n++] = opcond.ctempin;
  v[n++] = opcond.ctempex;
  v[n++] = opcond.hsngt(2);
  v[n++] = opcond.shftt(1);
  v[n++] = opcond.hsngt(1);
  v[n++] = s.totavepowerloss * c.cqv;
  v[n++] = s.heatfluxcoolant * c.cqv;
  v[n++] = s.heatfluxrace(1) * c.cqv;
  v[n++] = s.heatfluxrace(2) * c.cqv;
  return n;
}

// Fills the record of rolling element i from its state block (x for positions and velocities, y
// for accelerations) and from the solution arrays. The length is 33 values, plus 12 with flanges
// and plus 3 without a cage, so it ranges from 33 to 48; the optional groups come last, so the
// first 33 columns keep their place.
int element_values(int i, double* v) {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& x = genvecs.x;
  const auto& y = genvecs.y;
  const int k = statevec::element(i);
  int n = 0;
  v[n++] = y(k + 6) * c.cangacc;
  v[n++] = y(k + 5) * c.cacc;
  v[n++] = y(k + 4) * c.cacc;
  v[n++] = x(k + 6) * c.cangvel;
  v[n++] = x(k + 5) * c.cvel;
  v[n++] = x(k + 4) * c.cvel;
  // Whole turns are dropped here, while the record head made by body_values carries the same angle
  // in revolutions with its turns kept.
  v[n++] = reduced(x(k + 3)) * c.cang;
  v[n++] = x(k + 2) * c.slen;
  v[n++] = x(k + 1) * c.slen;
  v[n++] = s.reaxis(1, i) * c.cang;
  v[n++] = s.reaxis(2, i) * c.cang;
  v[n++] = reduced(x(k + 7)) * c.cang;
  // The angular velocity is stored as a magnitude and two direction angles, hence the velocity
  // factor on the first entry and the angle factor on the other two.
  v[n++] = s.reangvels(1, i) * c.cangvel;
  v[n++] = s.reangvels(2, i) * c.cang;
  v[n++] = s.reangvels(3, i) * c.cang;
  v[n++] = s.conload(1, i) * c.sforce;
  v[n++] = s.conload(2, i) * c.sforce;
  v[n++] = s.conang(1, 1, i) * c.cang;
  // The inner-race contact angle is held about pi, so pi is taken off before conversion: a stored
  // angle of exactly pi is written as 0. The tolerance is applied after conversion, so it compares
  // in output units and suppresses rounding residue from the subtraction.
  const double inner = (s.conang(2, 1, i) - c.pi) * c.cang;
  v[n++] = std::fabs(inner) < c.tolr(1) ? 0.0 : inner;
  for (int r = 1; r <= 2; ++r) v[n++] = s.spintoroll(r, i);
  for (int r = 1; r <= 2; ++r) v[n++] = s.reracemaxslip(r, i) * c.cvel;
  // The load x sliding-speed integral behind the wear rate, in the power unit. Without a wear
  // coefficient the rate is 0 and says nothing of it: the averaging keeps the raw value.
  for (int r = 1; r <= 2; ++r)
    v[n++] = c.crewr != 0.0 ? s.rewr(r, i) * c.cqv / c.crewr : s.rewrraw(r, i) * c.cqv;
  for (int r = 1; r <= 2; ++r) v[n++] = s.filmthk(r, i) * s.filmmodfac(r, i);
  for (int r = 1; r <= 2; ++r) v[n++] = s.resv(r, i) * c.cqv;
  for (int r = 1; r <= 2; ++r) v[n++] = s.contempr(r, i);
  v[n++] = s.contemp(1, 1, i);
  v[n++] = s.contemp(1, 2, i);
  if (brggeom.kflnginds > 0) {
    // f takes the values 1 and 3, so the flanges are written as the pairs 1, 2 and 3, 4, with both
    // forces, both deflections and both flngsv values of a pair side by side.
    for (int f = 1; f <= 3; f += 2) {
      v[n++] = s.flngforce(f, i) * c.sforce;
      v[n++] = s.flngforce(f + 1, i) * c.sforce;
      v[n++] = s.flngdef(f, i) * c.slen;
      v[n++] = s.flngdef(f + 1, i) * c.slen;
      v[n++] = s.flngsv(f, i) * c.cqv;
      v[n++] = s.flngsv(f + 1, i) * c.cqv;
    }
  }
  if (brggeom.ncseg == 0) {
    v[n++] = s.rereint(i) * c.slen;
    v[n++] = s.rereload(i) * c.sforce;
    v[n++] = s.rerewrt(i);
  }
  return n;
}

// Angular, radial and axial acceleration of a cage segment or race (cylindrical components).
template <class Accs>
int accelerations(const Accs& accs, int b, double* v) {
  // The components are stored axial, radial, angular and written in reverse. The returned 3 lets
  // the caller advance its running index.
  const auto& c = constants;
  v[0] = accs(3, b) * c.cangacc;
  v[1] = accs(2, b) * c.cacc;
  v[2] = accs(1, b) * c.cacc;
  return 3;
}

// Mass centre (azimuth, radius, axial position), axis orientation, rotation about the bearing
// axis (block entry 7 from k, not reduced) and angular velocity of a cage segment or race.
template <class Pos, class Axis, class AngVels>
int attitude(const Pos& pos, const Axis& axis, const AngVels& w, int b, int k, double* v) {
  // Fills nine slots starting at v, so the caller passes v + n and adds the result to n. As for
  // the elements, the angular velocity is a magnitude followed by two angles.
  const auto& c = constants;
  v[0] = pos(3, b) * c.cang;
  v[1] = pos(2, b) * c.slen;
  v[2] = pos(1, b) * c.slen;
  v[3] = axis(1, b) * c.cang;
  v[4] = axis(2, b) * c.cang;
  v[5] = genvecs.x(k + 7) * c.cang;
  v[6] = w(1, b) * c.cangvel;
  v[7] = w(2, b) * c.cang;
  v[8] = w(3, b) * c.cang;
  return 9;
}

// Writes 24 fixed values and then a group for each pocket of segment cs. For kbrg 1 a pocket gives
// 4 values, so 10 pockets make 24 + 40 = 64; otherwise it gives 6 values per pair of surfaces.
int cage_values(int cs, double* v) {
  const auto& s = solutions;
  const auto& c = constants;
  const auto& g = brggeom;
  const int k = statevec::cage(cs);
  int n = 0;
  v[n++] = s.cagewhirlr(cs);
  v[n++] = s.cagevels(2, cs) * c.cvel;
  v[n++] = s.cagevels(1, cs) * c.cvel;
  for (int l = 1; l <= 2; ++l) {
    v[n++] = s.clandforce(1, l, cs) * c.sforce;
    v[n++] = s.clanddef(1, l, cs) * c.slen;
    v[n++] = s.clandconang(1, l, cs) * c.cang;
  }
  n += accelerations(s.cageaccs, cs, v + n);
  // The cage coordinates are scaled by the segment's own factor cagegsclss, not by the length unit
  // that race_values and gransolutions apply to theirs.
  for (int j = 1; j <= 3; ++j) v[n++] = genvecs.x(k + j) * g.cagegsclss(cs);
  n += attitude(s.cagepos, s.cageaxis, s.cageangvels, cs, k, v + n);
  for (int p = 1; p <= g.npoc(cs); ++p) {
    const int nsur = g.npocsur(p, cs);
    if (g.kbrg == 1) {
      // The surface with the smallest gap (the lowest one on a tie).
      int m = 1;
      for (int j = 2; j <= nsur; ++j)
        if (s.pocdef(j, p, cs) < s.pocdef(m, p, cs)) m = j;
      v[n++] = s.pocforce(m, p, cs) * c.sforce;
      v[n++] = s.pocdef(m, p, cs) * c.slen;
      v[n++] = s.pocconang(1, m, p, cs) * c.cang;
      v[n++] = s.pocconang(2, m, p, cs) * c.cang;
    } else {
      // Surfaces are taken in pairs (1, 2), (3, 4) and so on, each pair giving two forces, two
      // deflections and two contact locations. Integer division leaves out the last surface of an
      // odd count.
      for (int j = 1; j <= nsur / 2; ++j) {
        const int a = 2 * j - 1, b = 2 * j;
        v[n++] = s.pocforce(a, p, cs) * c.sforce;
        v[n++] = s.pocforce(b, p, cs) * c.sforce;
        v[n++] = s.pocdef(a, p, cs) * c.slen;
        v[n++] = s.pocdef(b, p, cs) * c.slen;
        // The pocket type decides whether the contact location is an angle or a length. Both
        // branches write two values, so the record length does not depend on it.
        if (g.kpoctype == -1) {
          v[n++] = s.pocconang(2, a, p, cs) * c.cang;
          v[n++] = s.pocconang(2, b, p, cs) * c.cang;
        } else {
          v[n++] = s.pocconpos(1, a, p, cs) * c.slen;
          v[n++] = s.pocconpos(1, b, p, cs) * c.slen;
        }
      }
    }
  }
  return n;
}

// Writes 24 values for race r: 15 for velocity, force, moment, acceleration and state-block
// position, then the 9 of attitude.
int race_values(int r, double* v) {
  const auto& s = solutions;
  const auto& c = constants;
  const int k = statevec::race(r);
  int n = 0;
  v[n++] = s.racevels(3, r) * c.cangvel;
  v[n++] = s.racevels(2, r) * c.cvel;
  v[n++] = s.racevels(1, r) * c.cvel;
  for (int j = 1; j <= 3; ++j) v[n++] = s.raceforce(j, r) * c.sforce;
  for (int j = 1; j <= 3; ++j) v[n++] = s.racemoment(j, r) * c.cmom;
  n += accelerations(s.raceaccs, r, v + n);
  for (int j = 1; j <= 3; ++j) v[n++] = genvecs.x(k + j) * c.slen;
  n += attitude(s.racepos, s.raceaxis, s.raceangvels, r, k, v + n);
  return n;
}

// Values of the record of body b into v, and the orbital angle of its record head; returns
// their number. The header's value count comes from the same assembly, so the two agree.
int body_values(int b, double* v, double& angle) {
  // Bodies are numbered elements first, then cage segments, then races. With 12 elements and 1
  // segment, 13 is the cage, 14 race 1 and 15 race 2. The head angle of an element is its own
  // orbital position in revolutions; cage segments and races take the common angp1.
  const int nre = brggeom.nre, ncseg = brggeom.ncseg;
  if (b <= nre) {
    angle = genvecs.x(statevec::element(b) + 3) / constants.tpi;
    return element_values(b, v);
  }
  angle = solutions.angp1;
  if (b <= nre + ncseg) return cage_values(b - nre, v);
  return race_values(b - nre - ncseg, v);
}

// Uses the same body numbering as body_values, so the two must change together. A single-segment
// cage is named without a number.
std::string body_line(int b) {
  const int nre = brggeom.nre, ncseg = brggeom.ncseg;
  if (b <= nre) return fmt::x(2) + "Rolling Element No. " + fmt::i(b, 2) + "$";
  if (b <= nre + ncseg) {
    if (ncseg == 1) return fmt::x(2) + "Cage $";
    return fmt::x(2) + "Cage Segment No. " + fmt::i(b - nre, 2) + "$";
  }
  return fmt::x(2) + (b == nre + ncseg + 1 ? "Outer Race $" : "Inner Race $");
}

// The head is 82 columns: 2 blanks, the step number and four scientific values of width 16. The
// angle is a parameter because it differs from file to file, while the rest is common to the step.
std::string record_head(double angle) {
  const auto& s = solutions;
  std::string line = fmt::x(2) + fmt::i(genvecs.istp, 16);
  for (double v : {s.racerot(kelto::krot), angle, s.cstp, s.ctime}) fmt::append_es(line, v, 16, 7);
  return line;
}

// Graphics-file parameters into v: the cage, roller and race dimensions a viewer draws the
// bearing from (lengths in the user's unit, angles in radians); returns their number.
int graphics_parameters(double* v) {
  // Writes 19 values, and 22 more when kvgrafpars is 41, so graphics_header has to set that option
  // before the call.
  const auto& g = brggeom;
  const double sl = constants.slen;
  int n = 0;
  v[n++] = g.cagerad(1, 1) * sl;
  v[n++] = g.cagerad(2, 1) * sl;
  v[n++] = g.cagecls(1, 1) * sl;
  v[n++] = g.cagecls(2, 1) * sl;
  v[n++] = g.cagewidth(1) * sl;
  v[n++] = g.cagegscls(1, 1) * sl;
  v[n++] = g.cagegscls(2, 1) * sl;
  // The radius is reduced by taper times length: a diameter of 10, a taper of 0.01 and a length of
  // 20 give 5 - 0.2 = 4.8 before scaling.
  v[n++] = (0.5 * g.redia(1) - g.retantaper(1) * g.relen(1)) * sl;
  v[n++] = g.pitchdia * sl;
  v[n++] = g.racerad(1, 1) * sl;
  v[n++] = g.racerad(2, 1) * sl;
  v[n++] = g.racerad(1, 2) * sl;
  v[n++] = g.racerad(2, 2) * sl;
  v[n++] = g.bpoccls(1, 1) * sl;
  // Four zeros keep their places in the list, so the element length that follows stays the 19th
  // value.
  for (int m = 0; m < 4; ++m) v[n++] = 0.0;
  v[n++] = g.relen(1) * sl;
  if (options.kvgrafpars == 41) {
    v[n++] = g.racetaper(1);
    v[n++] = g.racetaper(2);
    v[n++] = g.recorrad(1, 1) * sl;
    v[n++] = g.recorrad(2, 1) * sl;
    v[n++] = g.reendrad(1, 1) * sl;
    v[n++] = g.reendrad(2, 1) * sl;
    for (int f = 0; f < 4; ++f) v[n++] = g.flnght.data()[f] * sl;
    for (int f = 0; f < 4; ++f) v[n++] = g.flngang.data()[f];
    for (int f = 0; f < 8; ++f) v[n++] = g.flngorigin.data()[f] * sl;
  }
  return n;
}

void graphics_header() {
  const auto& g = brggeom;
  const int unit = devices.pfile(8);
  // Bearing kinds 2 and 4 get the long list with tapers, corner and end radii and flange geometry.
  // Both counts are announced in the header and have to match graphics_parameters and
  // gransolutions.
  options.kvgrafpars = g.kbrg == 2 || g.kbrg == 4 ? 41 : 19;
  // gransolutions writes 33 values per element, 12 for the cage and 8 for each of the two races,
  // so the fixed part is 12 + 16 = 28. Twelve elements give 396 + 28 = 424.
  options.kvgrafsols = 33 * g.nre + 28;
  fio::write(unit, title_line() + "  VGR");
  fio::write(unit, fmt::x(2) + fmt::i(g.kbrg, 6) + fmt::i(g.nre, 6) + fmt::i(options.kunit, 6) +
                       fmt::i(g.icageguide(1, 1), 6) + fmt::i(g.icageguide(2, 1), 6) +
                       fmt::i(g.kflngind(1, 1), 6) + fmt::i(g.kflngind(2, 1), 6) +
                       fmt::i(g.kflngind(1, 2), 6) + fmt::i(g.kflngind(2, 2), 6) +
                       fmt::i(options.kvgrafpars, 6) + fmt::i(options.kvgrafsols, 6));
  fio::write(unit, unit_label_line());
  double* v = solutions.alist.data();
  write_values(unit, v, graphics_parameters(v));
}

// Opens data file f anew; on failure fills the error record for the next error report.
bool open_data_file(int f) {
  // The name is trimmed for opening, while the message shows it padded. If not_regular returns a
  // description, a third message line carries it, and the line count passed to raiseerror goes
  // from 2 to 3 to match.
  const std::string name = fmt::trimr(devices.pltnames(f));
  const int ios = fio::open(devices.pfile(f), name, fio::Status::replace);
  if (ios == 0) return true;
  const std::string kind = fio::not_regular(name, ios);
  auto& e = raiseerror(errorcodes::kfopen, ios, 1, kind.empty() ? 2 : 3);
  e.imess(1) = "";
  e.imess(2) = fmt::x(5) + "File open error for file " + fmt::pad(devices.pltnames(f), 10);
  if (!kind.empty()) e.imess(3) = fmt::x(5) + "\"" + name + "\" " + kind + ".";
  return false;
}

}  // namespace

namespace kela2 {

// Opens the files and writes their headers in the order 7, 8 if graphics are on, 9, then 1 to
// knumpltelem for the selected bodies. The first failed open ends the set-up with the error record
// filled; files opened before it stay open.
void setupdatafiles() {
  build_label_table();
  // The solution work list serves as scratch space here and in the two record writers. Its
  // contents last only until the next fill, so a list has to be written out before another is
  // assembled.
  double* v = solutions.alist.data();
  double angle = 0.0;

  if (!open_data_file(7)) return;
  const int sol7 = devices.pfile(7);
  fio::write(sol7, title_line());
  fio::write(sol7, fmt::x(2) + "Power Dissipation and Life$");
  // The 23 is the number of values bearing_values returns, and body 0 marks a file that belongs to
  // no single body.
  fio::write(sol7, control_line(23, 0));
  fio::write(sol7, unit_label_line());
  check_written(sol7);

  if (options.kvgraf != 0) {
    if (!open_data_file(8)) return;
    graphics_header();
    check_written(devices.pfile(8));
  }

  if (!open_data_file(9)) return;
  // The value -1 sets this set-up call apart from the calls in storesolutions, which pass the step
  // number.
  int hook = -1;
  kelx9(hook);

  for (int f = 1; f <= options.knumpltelem; ++f) {
    if (!open_data_file(f)) return;
    const int unit = devices.pfile(f);
    const int b = options.kpltelemind(f);
    fio::write(unit, title_line());
    fio::write(unit, body_line(b));
    // The record is assembled here just for its length; the values and the angle are discarded.
    // The optional groups therefore have to be settled before set-up, because a later change of
    // flange, cage or pocket counts would make the records disagree with this header.
    fio::write(unit, control_line(body_values(b, v, angle), b));
    fio::write(unit, unit_label_line());
    check_written(unit);
  }
}

}  // namespace kela2

namespace kelto {

// Appends one record to file 7 and one to each selected body's file, calling the user routines in
// between. An installed hook replaces the whole function. setupdatafiles must have opened the
// files first.
void storesolutions() {
  if (hooks::storesolutions) return hooks::storesolutions();
  double* v = solutions.alist.data();

  const int sol7 = devices.pfile(7);
  const int n7 = bearing_values(v);
  // reangp is read before the loop below updates it, so this head carries the angle left from
  // before this call. Moving the body loop ahead of this line would change the output.
  fio::write(sol7, record_head(reangp));
  write_values(sol7, v, n7);
  check_written(sol7);

  // The step number goes in as a local copy, so the callee cannot alter genvecs.istp through its
  // argument.
  int step = genvecs.istp;
  kelx9(step);
  if (subx.jcm(1) > 0) {
    // The mode in icm(1) is shared state: it is set to 3 for this one call and then put back, so
    // later users find the mode they had.
    const int mode = subx.icm(1);
    subx.icm(1) = 3;
    kelx1();
    subx.icm(1) = mode;
  }

  for (int f = 1; f <= options.knumpltelem; ++f) {
    const int unit = devices.pfile(f);
    double angle = 0.0;
    const int n = body_values(options.kpltelemind(f), v, angle);
    // After the loop reangp holds the angle of the last selected body; with no body selected it
    // keeps its earlier value.
    reangp = angle;
    fio::write(unit, record_head(angle));
    write_values(unit, v, n);
    check_written(unit);
  }
}

// Writes one snapshot of all elements, cage segment 1 and both races to file 8. Lengths, forces
// and slip speeds are in output units, angles stay in radians, and angular velocities are ratios
// to bangvel, which must therefore be non-zero. The function does not test kvgraf, although file 8
// is opened only when that is non-zero, so the caller has to.
void gransolutions() {
  if (hooks::gransolutions) return hooks::gransolutions();
  const auto& s = solutions;
  const auto& c = constants;
  const auto& g = brggeom;
  const auto& x = genvecs.x;
  const double sl = c.slen, sf = c.sforce, bv = s.bangvel;
  const bool ball = g.kbrg == 1;
  double* v = solutions.alist.data();
  int n = 0;

  for (int i = 1; i <= g.nre; ++i) {
    const int k = statevec::element(i);
    v[n++] = x(k + 1) * sl;
    v[n++] = x(k + 2) * sl;
    v[n++] = x(k + 3);
    for (int j = 7; j <= 9; ++j) v[n++] = x(k + j);
    v[n++] = x(k + 6) / bv;
    v[n++] = s.reangvels(1, i) * c.one10 / bv;
    v[n++] = s.reangvels(2, i);
    v[n++] = s.reangvels(3, i);
    v[n++] = s.conang(1, 1, i);
    v[n++] = s.conang(2, 1, i);
    for (int r = 1; r <= 2; ++r) v[n++] = s.conload(r, i) * sf;
    for (int r = 1; r <= 2; ++r) v[n++] = s.conwidtha(r, i) * sl;
    for (int r = 1; r <= 2; ++r) v[n++] = s.conwidthb(r, i) * sl;
    for (int r = 1; r <= 2; ++r) v[n++] = s.reracemaxslip(r, i) * c.cvel;
    for (int j = 1; j <= 3; ++j) v[n++] = s.rrepocps(j, i, 1) * sl;
    v[n++] = s.pocforce(1, i, 1) * sf;
    // A ball gives both contact angles of pocket surface 1, in radians; other elements give the
    // first contact coordinate of surfaces 1 and 2, as lengths. Both forms fill the same two
    // columns, so a reader has to know the bearing kind from the header. Pocket i of segment 1 is
    // taken as the pocket of element i.
    v[n++] = ball ? s.pocconang(1, 1, i, 1) : s.pocconpos(1, 1, i, 1) * sl;
    v[n++] = s.pocforce(2, i, 1) * sf;
    v[n++] = ball ? s.pocconang(2, 1, i, 1) : s.pocconpos(1, 2, i, 1) * sl;
    v[n++] = s.reaxis(1, i);
    v[n++] = s.reaxis(2, i);
    for (int f = 1; f <= 4; ++f) v[n++] = s.flngforce(f, i) * sf;
  }

  // Cage segment 1. A bearing without a cage has no such body: its group is written as
  // zeros, so every record holds the announced count and the race groups keep their place.
  if (g.ncseg > 0) {
    const int k = statevec::cage(1);
    for (int j = 1; j <= 3; ++j) v[n++] = x(k + j) * sl;
    for (int j = 7; j <= 9; ++j) v[n++] = x(k + j);
    v[n++] = s.cagevels(3, 1) / bv;
    v[n++] = s.cageangvels(1, 1) / bv;
    v[n++] = s.clandforce(1, 1, 1) * sf;
    v[n++] = s.clandconang(1, 1, 1);
    v[n++] = s.clandforce(1, 2, 1) * sf;
    v[n++] = s.clandconang(1, 2, 1);
  } else {
    // Twelve is the size of the group in the branch above: 3 positions, 3 angles, 2 speed ratios
    // and 4 land values. The two have to stay equal.
    for (int j = 1; j <= 12; ++j) v[n++] = 0.0;
  }

  for (int r = 1; r <= 2; ++r) {
    const int k = statevec::race(r);
    for (int j = 1; j <= 3; ++j) v[n++] = x(k + j) * sl;
    for (int j = 7; j <= 9; ++j) v[n++] = x(k + j);
    v[n++] = s.racevels(3, r) / bv;
    v[n++] = s.raceangvels(1, r) / bv;
  }

  const int unit = devices.pfile(8);
  // This head is shorter than that of record_head: step, race rotation and time, with no orbital
  // angle or step size.
  fio::write(unit, fmt::x(2) + fmt::i(genvecs.istp, 16) + fmt::es(s.racerot(krot), 16, 7) +
                       fmt::es(s.ctime, 16, 7));
  write_values(unit, v, n);
  check_written(unit);
}

// Closes the same set that setupdatafiles opens, so kvgraf and knumpltelem must not change in
// between; otherwise a file would stay open or a unit that was never opened would be closed.
void closedatafiles() {
  close_checked(devices.pfile(7));
  if (options.kvgraf != 0) close_checked(devices.pfile(8));
  close_checked(devices.pfile(9));
  for (int f = 1; f <= options.knumpltelem; ++f) close_checked(devices.pfile(f));
}

}  // namespace kelto
