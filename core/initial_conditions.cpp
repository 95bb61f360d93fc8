// Initial conditions: a restart reads the state from "FINAL" (continuing its step count, or
// from time 0); a fresh start guesses the loaded race position, solves the quasi-static
// equilibrium (balls first under race control, then under the requested model), builds the
// state vector from it and prepares a new "FINAL".
#include "core/initial_conditions.h"

#include <cmath>

#include "contact/race_contact.h"
#include "core/derivatives.h"
#include "core/kelto.h"
#include "core/restart_file.h"
#include "initial/quasi_static.h"
#include "initial/state_vector.h"
#include "initial/stiffness.h"
#include "input/materials.h"
#include "io/file_units.h"
#include "io/format.h"
#include "lubrication/traction_curves.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/setupa5.h"
#include "state/setupc2.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace kelto {
namespace {

constexpr double trialshift = 0.001;  // trial offset of element 1 for its secant stiffness

// Opens the restart file, or the file that receives the new one until it replaces the old at the
// end of the run; a failure is fatal through the error record.
bool open_restart(fio::Status status) {
  const int ios = fio::open(devices.final, devices.finname, status);
  if (ios == 0) return true;
  const std::string fin = fmt::trimr(devices.finname);
  const bool temp = status == fio::Status::replace_on_close;
  const std::string name = temp ? fio::temp_name(fin) : fin;
  const std::string kind = fio::not_regular(name, ios);
  const std::string why = !kind.empty() ? kind : temp ? "cannot be created" : "";
  // File names are 10-character texts, blank-padded, shown in a 12-character field (the name
  // of the temporary file whole when it is longer).
  auto& e = raiseerror(errorcodes::kfopen, ios, 1, 1 + !why.empty() + temp);
  e.imess(1) = "Cannot open file:   " + (name.size() < 10 ? fmt::pad(name, 10) : name);
  if (!why.empty()) e.imess(2) = "\"" + name + "\" " + why + ".";
  if (temp)
    e.imess(3) = "It receives the new restart file until it replaces \"" + fin +
                 "\" at the end of the run.";
  kela9();
  return false;
}

// State vector of the no-load configuration: element centres where the set-up placed them,
// the cage centred, races at their geometric positions spinning at their input speeds.
void noload_state() {
  auto& x = genvecs.x;
  for (int i = 1; i <= brggeom.nre; ++i) {
    const int k = statevec::element(i);
    for (int j = 1; j <= 3; ++j) x(k + j) = vecmats.regc(j, i);
  }
  for (int r = 1; r <= 2; ++r) {
    const int k = statevec::race(r);
    for (int j = 1; j <= 3; ++j) x(k + j) = vecmats.racegc(j, r) - brggeom.racegeocen(j, r);
    x(k + 10) = opcond.rpm(r);  // the set-up's scaling has made the speeds dimensionless
  }
}

// Outer-race contact of element 1 moved by t from its place: axially, or radially outward.
void trialcontact(bool axial, double t) {
  auto& v = vecmats;
  const double r = v.regc(2, 1), th = v.regc(3, 1);
  v.regci(1, 1) = v.regc(1, 1) + (axial ? t : 0.0);
  const double rr = r + (axial ? 0.0 : t);
  v.regci(2, 1) = -rr * std::sin(th);
  v.regci(3, 1) = rr * std::cos(th);
  // The state's frames leave out the element's base rotation, which the derivative routine
  // adds to the misalignment rotation only at its first call. A tilted roller (spherical,
  // tapered, spherical tapered) would meet its races and flange with its axis along the
  // bearing axis: a large end sphere would leave the flange face by the end radius times the
  // sine of the roller's cone angle. The trial contact takes the roller with its axis at its
  // base angle, as the equilibrium solver does.
  if (brggeom.kbrg > 1) {
    double p[9], q[9];
    m3::mul(v.remistran.at(1, 1, 1), brggeom.rebasetran.data(), p);
    m3::mul(v.rerottran.at(1, 1, 1), p, q);
    m3::transpose(q, v.retoiaz.at(1, 1, 1));
    m3::mul(q, v.inerttoiaz.at(1, 1, 1), v.inerttore.at(1, 1, 1));
  }
  revecs.ire = 1;
  kelc1::kelc1();
  if (errors.ierind != 0) kela9();
}

inline bool loaded() {
  const double q = solutions.conload(1, 1), d = solutions.condef(1, 1);
  return q > 0.0 && d > 0.0 && std::isfinite(q / d);
}

// Secant stiffness of element 1's outer contact at the trial offset. When the offset leaves
// the element clear of its race, the element is pushed further until it touches, and the
// Hertz law Q = K d^1.5 fitted there gives the secant stiffness at the element load f
// (0 when no contact is found).
double secantstiffness(bool axial, double f) {
  trialcontact(axial, trialshift);
  if (loaded()) return solutions.conload(1, 1) / solutions.condef(1, 1);
  double t = trialshift;
  for (int m = 0; m < 40; ++m) {
    t *= 2.0;
    trialcontact(axial, t);
    if (!loaded()) continue;
    const double q = solutions.conload(1, 1), d = solutions.condef(1, 1);
    if (!(f > 0.0)) return q / d;
    const double kh = q / std::pow(d, 1.5);
    return std::cbrt(kh * kh * f);
  }
  return 0.0;
}

// Guessed positions of the elements and the loaded race from the applied loads or the
// prescribed displacements. The solver keeps a held race direction where this guess leaves
// it, so a load along a held direction, which the solution does not carry, moves nothing: the
// race stays at its prescribed displacement there.
void positionguess() {
  auto& v = vecmats;
  const auto& o = opcond;
  const auto& kfs = options.kfs;
  const int kr = options.kraceeq;
  const double fy = kfs(2) == 0 ? o.appload(2) : 0.0, fz = kfs(3) == 0 ? o.appload(3) : 0.0;
  const double fr = std::sqrt(fy * fy + fz * fz);
  double uy = 0.0, uz = 1.0;
  if (fr != 0.0) {
    uy = fy / fr;
    uz = fz / fr;
  }
  double dx = 0.0, dr = 0.0, racex = 0.0, racer = 0.0;
  // A cylindrical bearing cannot solve its rollers' axial equilibrium: stop with the solver's
  // own message before an axial trial pushes a roller into its flange.
  if (brggeom.kbrg == 2 && kfs(1) == 0) kela4::stopcylindricalaxial();
  if (kfs(1) == 0) {
    const double f = o.appload(1) / brggeom.nre;
    const double k = secantstiffness(true, std::fabs(f));
    dx = trialshift + (k > 0.0 ? f / k : 0.0);
    racex = 2.0 * dx;
  } else if (kfs(2) == 0 || kfs(3) == 0) {
    const double k = secantstiffness(false, fr / 1.5);
    dr = k > 0.0 ? fr / (1.5 * k) : 0.0;
    racer = 2.0 * dr;
  } else {
    dx = 0.5 * o.appdisp(1);
    const double ey = o.appdisp(2) - (v.racegc(2, 2) - v.racegc(2, 1));
    const double ez = o.appdisp(3) - (v.racegc(3, 2) - v.racegc(3, 1));
    dr = 0.5 * std::sqrt(ey * ey + ez * ez);
  }
  v.racegc(1, kr) += racex;
  v.racegc(2, kr) += racer * uy;
  v.racegc(3, kr) += racer * uz;
  for (int i = 1; i <= setupa4.ib; ++i) {
    const double th = v.regc(3, i), st = std::sin(th), ct = std::cos(th);
    v.regc(1, i) += dx;
    v.regc(2, i) += dr * (-uy * st + uz * ct);
    v.regci(1, i) = v.regc(1, i);
    v.regci(2, i) = -v.regc(2, i) * st;
    v.regci(3, i) = v.regc(2, i) * ct;
  }
}

void solve() {
  kela4::kela4(0);
  if (errors.ierind != 0) kela9();
}

void searchwarning() {
  const std::string in = fmt::x(5);
  errors.nwarnings += 1;
  report("");
  report(in + "Diagnostic Warning from Kela5 ....");
  report(in + "Minimum Energy point in contact could not be found");
  report(in + "solution set to observed minimum within range of ");
  report(in + "angular velocity vector orientation.");
  report("");
}

// The quasi-static solution at the input loads and speeds. Balls: a first solution under race
// control, then one under the requested model.
void operatingpoint() {
  auto& a4 = setupa4;
  const bool ball = brggeom.kbrg == 1;
  const int model = a4.kangvel;
  if (ball) a4.kangvel = 1;
  solve();
  if (ball) {
    a4.kangvel = model;
    bool again = model != 1;
    if (model == 0 && tracprop.ktrac == 0) {
      kel::FArray<double, 5> curve;
      for (int m = 1; m <= 5; ++m) curve(m) = tracprop.reracecoeff(m, 1);
      const double slip = 1.0;
      // Without friction on the race curve no attitude generates less heat than another.
      if (keld3(slip, curve) == 0.0) {
        a4.kangvel = 1;
        again = false;
      }
    }
    if (again) {
      solve();
      if (setupa5.iwarn != 0) searchwarning();
    }
  }
}

// Race geometric centres of the state read: mass centre plus the offset in the race frame.
void racecentres() {
  auto& v = vecmats;
  const auto& x = genvecs.x;
  for (int r = 1; r <= 2; ++r) {
    const int k = statevec::race(r);
    double t[9], p[9], off[3];
    kelb2(x(k + 7), x(k + 8), x(k + 9), t);
    m3::mul(t, v.racemistran.at(1, 1, r), p);
    m3::mtv(p, brggeom.racegeocen.at(1, r), off);
    for (int c = 1; c <= 3; ++c) v.racegc(c, r) = x(k + c) + off[c - 1];
  }
}

void restart() {
  if (!open_restart(fio::Status::old)) return;
  const RestartExtras extras = read_restart_file();
  bound_restart_values(extras);
  if (options.kicopt > 0) {
    istrtstp = genvecs.istp;
  } else {
    genvecs.x(1) = 0.0;
    genvecs.istp = 0;
    istrtstp = 0;
    genvecs.currstp = genvecs.stpinit;
  }
  // The running averages of this run start here.
  strttime = genvecs.x(1);
  // The race motions imposed by a rotating load or a vibration continue from the race
  // positions of the state read, about the orbit centres of the run that wrote the file.
  racecentres();
  kela6::racemotion();
  if (extras.present) {
    for (int k = 1; k <= 2; ++k)
      for (int c = 1; c <= 3; ++c) opcond.statpos(c, k) = extras.centres(c, k);
    // The element frames of the state are taken relative to the tilts the quasi-static start
    // gave the elements (for a ball, the attitude of its spin axis): without them the same
    // Euler angles and rates would describe other axes and another spin.
    for (int i = 1; i <= brggeom.nre; ++i) {
      opcond.remis(1, i) = extras.tilts(1, i);
      opcond.remis(2, i) = extras.tilts(2, i);
      kelb2(0.0, opcond.remis(1, i), opcond.remis(2, i), vecmats.remistran.at(1, 1, i));
      // A line contact searches the ends of its loaded zone from those of the evaluation
      // before; the search from scratch would end elsewhere within its tolerance.
      for (int k = 1; k <= 2; ++k)
        for (int e = 1; e <= 2; ++e) solutions.conlmts(e, k, i) = extras.ends(e, k, i);
    }
    // The operating geometry of the run that wrote the file, at the race and cage spins it
    // was set for (a fresh start sets it at its first evaluation): the centrifugal growth of
    // races and cage, and with it the guide-land and pocket clearances.
    kelc2(extras.speeds(1), extras.speeds(2), extras.speeds(3));
    setupc2.kept = 1;
    // Steps in a row accepted at the smallest step above the tolerance: the run ends at the
    // fifth, counted across the restart.
    if (options.kicopt > 0) genvecs.kstpcnt = extras.truncsteps;
    // The step control goes on from the error of the last step: the step in line 1 already
    // follows from it, and the one after from it and the first error of this run.
    if (options.kicopt > 0) genvecs.errprev = extras.lasterr;
  }
  // The new restart file goes to its temporary from here, as after a fresh start: one that
  // cannot be created stops the run now, not after it.
  fio::close(devices.final);
  open_restart(fio::Status::replace_on_close);
}

// Step counters of a fresh start and the new restart file.
void finishstart() {
  genvecs.istp = 0;
  genvecs.currstp = genvecs.stpinit;
  // The previous restart file stays intact until the new one is complete.
  open_restart(fio::Status::replace_on_close);
}

}  // namespace

void initialconditions() {
  auto& a4 = setupa4;
  // The prescribed race unknowns hold for every later call of the equilibrium solver, which
  // the derivative routine makes after a restart too (placing unloaded rollers).
  for (int m = 1; m <= 5; ++m) a4.jf(m) = options.kfs(m);
  if (options.kicopt != 0) return restart();

  noload_state();
  if (hooks::quasistaticstart) {
    hooks::quasistaticstart();
    return finishstart();
  }
  kelb1::posandvels();
  a4.kfq = 0;
  a4.mde = 0;
  revecs.ire = 1;
  positionguess();
  operatingpoint();
  // The stiffness table starts from the operating point and leaves it as it was.
  if (options.kstif > 0) stiffness();
  kela6::kela6();
  finishstart();
}

}  // namespace kelto
