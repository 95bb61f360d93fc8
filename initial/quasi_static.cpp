// Quasi-static equilibrium of the loaded race and the rolling elements: race passes of a
// Newton method on the five race unknowns, each pass solving every element by its own Newton loop.
#include "initial/quasi_static.h"

#include <cmath>
#include <string>

#include "contact/hertz.h"
#include "contact/race_contact.h"
#include "contact/surface_radii.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "services/transformations.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/loadder.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/tmparea.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace kela4 {
namespace {

constexpr int itr = 200;         // last race pass
constexpr int itb = 200;         // last element Newton step
constexpr int nct = 5;           // repeated race sign patterns before the race relaxation grows
constexpr int iskip = 10;        // element steps before the element relaxation may grow
constexpr int mct = 4;           // element relaxation count limit
constexpr double almt = 1.0e-4;  // largest tilt correction of one step (rad)
// The race step of the settled Jacobian is taken when the contact law q ~ d^xn is nearly linear
// over it: a deflection growing by s carries about (xn - 1) s / (2 d) more load than the
// tangent at d predicts (d here the largest of the pass), kept within this fraction.
constexpr double settledtrust = 1.0 / 16.0;

// The contact routines form the load derivatives while the solver asks for them, for the
// duration of its call; the run's own evaluations skip them.
struct DerivativeRequest {
  DerivativeRequest() { loadder.ider = 1; }
  ~DerivativeRequest() { loadder.ider = 0; }
  DerivativeRequest(const DerivativeRequest&) = delete;
  DerivativeRequest& operator=(const DerivativeRequest&) = delete;
};

// Working data of one call.
struct Work {
  double con[4];               // contact stiffness at the reference centrifugal load, per race slot
  int ibc[parameters::maxRE];  // element flags of the pass: 0 converged, i not converged
  double a[25];                // race Jacobian with the elements held, column by column
  double as[25];               // race Jacobian with the elements settled in their own equilibrium
  double ai[25];               // the current element's part of a
  double ge[10];  // its axial and radial equations by the race unknowns (2 x 5, by column)
  // Per element and loaded slot of the loaded race (the first and the split half), the change
  // of the contact deflection by each race unknown, the element held; slots stored per element.
  double dd[parameters::maxRE][2][5];
  int nslot[parameters::maxRE];
  double f[5];        // race residual; the race correction after the solve
  double p;           // race relaxation factor
  int rcount;         // race sign-repeat counter
  int nart;           // race passes that needed artificial stiffness
  double dmax[2];     // largest deflection of the pass at the outer and inner race
  double st, ct;      // sin, cos of the current element's azimuth
  double rref, fref;  // reference neighbour: radial position and centrifugal force
  double omega;       // orbital speed of the current element
  double wk;          // kinematic orbital speed of the races' speeds
  double b[3];        // mass centre of the current element, bearing frame
  double ea[9];       // element Jacobian (3 x 3)
  double eg[3];       // element residual, then its corrections
  int efix[3];        // fixed element equations
  double pe;          // element relaxation factor
  int ecount;         // element sign-repeat counter
};
Work w;
int npasses = 0;  // race passes of the last call

inline double sgn(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

// Element geometric centre in the bearing frame from its axial and radial position.
void placecentre(int i) {
  vecmats.regci(1, i) = vecmats.regc(1, i);
  vecmats.regci(2, i) = -vecmats.regc(2, i) * w.st;
  vecmats.regci(3, i) = vecmats.regc(2, i) * w.ct;
}

// Mass centre of element i in the bearing frame.
void masscentre(int i) {
  double off[3];
  m3::mtv(vecmats.inerttore.at(1, 1, i), brggeom.regeocen.at(1, i), off);
  for (int c = 0; c < 3; ++c) w.b[c] = vecmats.regci(c + 1, i) - off[c];
}

// Contacts of the current element with the races at its current place.
long ncontacts = 0;  // contact evaluations of the solver
void contacts(int i) {
  ++ncontacts;
  placecentre(i);
  revecs.ire = i;
  kelc1::kelc1();
}

// Race frames of slot k from its Euler rotation and the tilts (t2, t3) given as a matrix.
void raceframes(int k, const double* mis, const double* mis2, const double* mis3) {
  auto& v = vecmats;
  m3::mul(v.racerottran.at(1, 1, k), mis, v.inerttorace.at(1, 1, k));
  m3::mul(v.racerottran.at(1, 1, k), mis2, loadder.inerttorace2.at(1, 1, k));
  m3::mul(v.racerottran.at(1, 1, k), mis3, loadder.inerttorace3.at(1, 1, k));
}

// The second halves of split races follow races 1 and 2.
void copysplitraces() {
  if (brggeom.nrace < 3) return;
  auto& v = vecmats;
  for (int k = 3; k <= 4; ++k) {
    m3::copy(v.inerttorace.at(1, 1, k - 2), v.inerttorace.at(1, 1, k));
    m3::copy(loadder.inerttorace2.at(1, 1, k - 2), loadder.inerttorace2.at(1, 1, k));
    m3::copy(loadder.inerttorace3.at(1, 1, k - 2), loadder.inerttorace3.at(1, 1, k));
    for (int c = 1; c <= 3; ++c) v.racegc(c, k) = v.racegc(c, k - 2);
  }
}

// Race frames as seen from element i's azimuth frame, after any change of the race frames.
void raceazimuthframes(int i) {
  auto& v = vecmats;
  for (int k = 1; k <= brggeom.nrace; ++k)
    m3::mul_nt(v.inerttoiaz.at(1, 1, i), v.inerttorace.at(1, 1, k), v.racetoiaz.at(1, 1, k, i));
}

// Contact angles held by the solver from the contacts of element i just evaluated.
void anglesfromcontacts(int i) {
  if (setupa4.kvar == 1) return;
  for (int k = 1; k <= brggeom.nrace; ++k)
    for (int j = 1; j <= 2; ++j) {
      setupa4.ca(j, k) = std::cos(solutions.conang(k, j, i));
      setupa4.sa(j, k) = std::sin(solutions.conang(k, j, i));
    }
}

// Frames of the loaded race k from its current tilts.
void tiltedraceframes(int k) {
  double t[9], t2[9], t3[9];
  kelb2(0.0, opcond.appmis(1, k), opcond.appmis(2, k), t);
  const double* r = tmparea.rtmp.data();
  const double sn[3] = {r[0], r[1], r[2]}, cs[3] = {r[3], r[4], r[5]};
  kelb22(sn, cs, t2);
  kelb23(sn, cs, t3);
  raceframes(k, t, t2, t3);
}

// Race residual at the start of a pass: the applied and moving-frame loads.
void appliedraceloads() {
  w.f[0] = opcond.appload(1) + solutions.racemff(1, 2);
  w.f[1] = opcond.appload(2) + solutions.racemff(2, 2);
  w.f[2] = opcond.appload(3) + solutions.racemff(3, 2);
  w.f[3] = opcond.appmoment(1);
  w.f[4] = opcond.appmoment(2);
  for (double& e : w.a) e = 0.0;
  for (double& e : w.as) e = 0.0;
  for (int& e : w.nslot) e = 0;
}

// Element i evaluated where it stands, for the checks: Euler rotation, azimuth, frames and
// contacts, and the contact angles the solver holds.
void evaluateelement(int i) {
  auto& v = vecmats;
  auto& x = genvecs.x;
  const int b = statevec::element(i);
  kelb2(x(b + 7), x(b + 8), x(b + 9), v.rerottran.at(1, 1, i));
  w.st = std::sin(v.regc(3, i));
  w.ct = std::cos(v.regc(3, i));
  raceazimuthframes(i);
  retransformations(i);
  contacts(i);
  anglesfromcontacts(i);
}

// Vector RA from the raceway curvature centre of slot k to the element's profile curvature
// centre, element azimuth frame, with the element centre at g (bearing frame) and the race
// frame t; the raceway curvature centre in race coordinates is left in rc.
void curvaturevector(int k, const double* g, const double* t, double* ra, double* rc) {
  const auto& rv = revecs;
  const double e2 = rv.tras(3, 2, k), e3 = rv.tras(3, 3, k);
  rc[0] = brggeom.racecurcen(1, k);
  rc[1] = e2 * brggeom.racecurcen(2, k);
  rc[2] = e3 * brggeom.racecurcen(2, k);
  // The element's curvature-centre offset rides with the element.
  double off[3], tc[3], d[3];
  m3::mtv(vecmats.inerttorace.at(1, 1, k), rv.bcbgrs.at(1, k), off);
  m3::mtv(t, rc, tc);
  for (int c = 0; c < 3; ++c) d[c] = g[c] - vecmats.racegc(c + 1, k) + off[c] - tc[c];
  m3::mv(rv.tia.data(), d, ra);
}

// Derivatives of sin and cos of the contact angle along dra, the angle being atan2(ra1, ra3).
inline void anglediff(const double* ra, const double* dra, double& ds, double& dc) {
  const double r2 = ra[0] * ra[0] + ra[2] * ra[2];
  const double r3 = r2 * std::sqrt(r2);
  const double v = ra[0] * dra[2] - ra[2] * dra[0];
  ds = -ra[2] * v / r3;
  dc = ra[0] * v / r3;
}

// A point contact on a curved raceway (balls, spherical rollers): its normal passes through
// the raceway curvature centre and the element's profile curvature centre, so its load and
// contact-angle derivatives follow from the line between the two.
inline bool throughcentres(int k, int i) {
  return brggeom.kcontype(k, i) < 1 && std::fabs(brggeom.racecurrad(k)) < constants.crnlmt;
}

// Change of the load of point contact k of element i with the cosine of its contact angle at
// a fixed deflection: the angle sets the raceway curvature across the rolling direction, and
// with it the curvature sum and difference of the Hertz contact.
double hertzangle(int k, int i) {
  const auto& g = brggeom;
  const double q = solutions.conload(k, i);
  if (!(q > 0.0)) return 0.0;
  const double c = std::cos(solutions.conang(k, 1, i));
  const double rrc = g.racecurrad(k), rr = g.racecurcen(2, k);
  const double u = rr / c + rrc;
  const double c1 = -1.0 / rrc, c2 = -1.0 / u;
  const double rho1 = g.recur(1, i), rho2 = g.recur(2, i);
  const double sum = rho1 + rho2 + c2 + c1;
  const double f = (rho1 - rho2 + c2 - c1) / sum;
  if (!(f <= 0.9995)) return 0.0;  // nearly line contacts follow the line-contact law
  // The slope of the approach coefficient by a central difference of its table; the mean of
  // the two values is the coefficient itself to the square of the step.
  const double h = 1.0e-6;
  double as = 0.0, bs = 0.0, dp = 0.0, dm = 0.0;
  kelc4keep(f + h, as, bs, dp, 0);
  kelc4keep(f - h, as, bs, dm, 0);
  const double d0 = 0.5 * (dp + dm);
  const double dds = (dp - dm) / (2.0 * h);
  const double dc2 = -rr / (c * c * u * u);
  return q * (-1.5 * dds * (1.0 - f) / (sum * d0) - 0.5 / sum) * dc2;
}

void singularelement(int i, const double* a) {
  auto& e = raiseerror(errorcodes::ksingmat, 1, 1, 5);
  e.imess(1) = "Singular marix: Eq Eqns for Roll Element #" + fmt::i(i, 3);
  e.imess(2) = "Eqn constraints: " + fmt::i(w.efix[0], 3) + fmt::i(w.efix[1], 3) +
               fmt::i(w.efix[2], 3);
  for (int m = 1; m <= 3; ++m) {
    std::string l = "Eqn " + std::to_string(m) + " coefficients: ";
    for (int n = 1; n <= 3; ++n) l += fmt::es(a[(m - 1) + 3 * (n - 1)], 12, 4);
    l += fmt::es(setupa4.gx(m), 12, 4);
    e.imess(m + 2) = l;
  }
}

void singularrace(int code) {
  auto& e = raiseerror(errorcodes::ksingmat, code, 1, 2);
  e.imess(1) = "Singular matrix for race equilibirium";
  e.imess(2) = "Try solutions with prescribed displacements";
}

void cylindricalnote() {
  const std::string in = fmt::x(5);
  report("");
  report(in + "***********************");
  report(in + "Informative Note");
  report(in + "Moment equilibrium on rollers in cylindrical roller bearing");
  report(in + "cannot be carried out under guide flange forces.");
  report(in + "Flange interactions are, therefore, excluded from roller");
  report(in + "equilibrium equations.");
  report(in + "***********************");
  report("");
}

// Load-deflection constant of a point contact of element 1 at race k.
double pointconstant(int k) {
  const auto& g = brggeom;
  const double alpha = solutions.conang(k, 1, 1);
  const double d = g.racecurcen(2, k) / std::cos(alpha) + constants.sig(k) * g.racecurrad(k);
  const double rc = -1.0 / d, ra = -1.0 / g.racecurrad(k);
  const double s = g.recur(1, 1) + g.recur(2, 1) + rc + ra;
  const double f = (g.recur(1, 1) - g.recur(2, 1) + rc - ra) / s;
  double as = 0.0, bs = 0.0, ds = 0.0;
  kelc4keep(f, as, bs, ds, 0);
  const double xn = setupa4.xn;
  return s * std::pow(2.0 / (ds * s), xn) / (constants.qmrerace(k) * xn);
}

void firstcall() {
  auto& a = setupa4;
  const auto& g = brggeom;
  auto& v = vecmats;
  a.ftol = 1.0e-8;
  solutions.gridminenergy.fill(0.0);
  a.xn = 3.0 * 0.5;
  a.xn1 = 1.0 / a.xn;
  a.igym = 1;
  a.corrlmt = 0.1;
  a.kvar = 0;
  a.ca(1, 1) = std::cos(g.racetaper(1));
  a.sa(1, 1) = std::sin(g.racetaper(1));
  a.ca(1, 2) = std::cos(g.racetaper(2) + constants.pi);
  a.sa(1, 2) = std::sin(g.racetaper(2) + constants.pi);
  a.ca(2, 1) = a.ca(2, 2) = 1.0;
  a.sa(2, 1) = a.sa(2, 2) = 0.0;

  auto& mff = solutions.racemff;
  mff.fill(0.0);
  const auto& o = opcond;
  mff(3, 2) = (g.racemass(2) * o.brgloadfrac(2) - g.racemass(1) * o.brgloadfrac(1)) *
              o.brgorbitrad * o.brgangvel * o.brgangvel;
  mff(3, 1) = -mff(3, 2);

  a.ifl = 0;
  if (g.kbrg >= 4) {
    if (g.kflngind(1, 1) >= 1) {
      a.ifl = 1;
    } else if (g.kflngind(1, 2) >= 1) {
      a.ifl = 2;
    } else {
      auto& e = raiseerror(errorcodes::knoflng, 0, 1, 2);
      e.imess(1) = "Execution terminating in Kela4 during data ";
      e.imess(2) = "setup. No flange present for tapered bearing.";
    }
  }

  for (int k = 1; k <= 2; ++k) {
    kelb2(0.0, o.appmis(1, k), o.appmis(2, k), v.racemistran.at(1, 1, k));
    m3::copy(v.racemistran.at(1, 1, k), v.inerttorace.at(1, 1, k));
    const double* r = tmparea.rtmp.data();
    kelb22(r, r + 3, v.racemistran2.at(1, 1, k));
    kelb23(r, r + 3, v.racemistran3.at(1, 1, k));
  }
  a.imt = 1;
  const bool misaligned = o.appmis(1, 1) != 0.0 || o.appmis(2, 1) != 0.0 || o.appmis(1, 2) != 0.0 ||
                          o.appmis(2, 2) != 0.0;
  if ((g.kbrg == 2 || g.kbrg == 4) && g.kcontype(1, 1) == 1 && g.kcontype(2, 1) == 1 && misaligned)
    a.imt = 0;

  if (g.kbrg == 2) {
    if (a.jf(1) == 0) stopcylindricalaxial();
    if (a.imt == 0) cylindricalnote();
  }

  if ((g.kbrg == 2 || g.kbrg == 4) && g.recenlen(1) > 0.0) {
    a.kvar = 1;
    a.xn = 1.1111111;
    a.xn1 = 1.0 / 1.1111111;
    for (int k = 1; k <= 2; ++k)
      a.cons(k) = std::pow(std::pow(g.recenlen(1), 0.8) / constants.qrerace(1, k), 1.1111111);
  } else {
    if (g.kbrg == 2 || g.kbrg == 4) a.kvar = 1;
    for (int k = 1; k <= 2; ++k) a.cons(k) = pointconstant(k);
  }
  if (g.nrace == 4) {
    a.cons(3) = a.cons(1);
    a.cons(4) = a.cons(2);
  }
  a.inita4 = 1;
}

// Reference centrifugal load and the contact stiffness at it.
void referenceloads() {
  const auto& g = brggeom;
  const auto& v = vecmats;
  auto& a = setupa4;
  const double r1 = g.racerad(2, 1), r2 = g.racerad(1, 2);
  const double wk = (v.raceangvel(1, 1) * r1 + v.raceangvel(1, 2) * r2) / (r1 + r2);
  w.wk = wk;
  if (solutions.cenforce(1) <= 0.0) solutions.cenforce(1) = g.remass(1) * v.regc(2, 1) * wk * wk;
  a.cfri = solutions.cenforce(1);
  for (int k = 1; k <= 2; ++k) {
    const double q = k == 1 ? a.cfri : 0.5 * a.cfri;
    w.con[k - 1] = a.cfri > 0.0
                       ? a.xn * std::pow(a.cons(k), 1.0 / a.xn) * std::pow(q, (a.xn - 1.0) / a.xn)
                       : a.cons(k);
  }
  w.con[2] = w.con[0];
  w.con[3] = w.con[1];
}

// Artificial race stiffness of an equation without contact stiffness: the correction it
// gives moves the race by the largest deflection of the pass less half the deflection that
// carries the residual, so a race clear of every element is moved into contact in the
// direction of its load. The move is kept away from zero.
double artificialstiffness(double f, double dmax, double con) {
  const double af = std::fabs(f);
  double dref = con > 0.0 ? std::pow(af / con, setupa4.xn1) : 0.0;
  if (!(dref > 0.0) || !std::isfinite(dref)) dref = 1.0e-3;
  double move = dmax - 0.5 * dref;
  // No deflection found (no element evaluated) or a move too small to change the contacts:
  // close the distance by the reference deflection towards the load.
  if (!std::isfinite(move) || dmax < -1.0e9)
    move = -dref;
  else if (std::fabs(move) < 1.0e-3 * dref)
    move = -0.5 * dref;
  return f * f / (af * move);
}

}  // namespace

[[noreturn]] void stopcylindricalaxial() {
  const std::string in = fmt::x(5);
  // The cause and what to set go to the screen as well as to the report.
  const std::string lines[] = {
      "",
      in + "***********************",
      in + "Execution terminating in Kela4 ",
      in + "Axial equilibrium on rollers in cylincrical roller bearings",
      in + "under guide flange interactions, as requested with " + "displacement",
      in + "constraint kFS1=0 on input data " + "Record 3.3, cannot be presently",
      in + "modeled.",
      "",
      in + "Please " + "make the run under displacement constraint by setting",
      in + "kFS1=1 on input data Record 3.3.",
      in + "***********************",
      ""};
  for (const std::string& l : lines) report(l);
  for (const std::string& l : lines) fio::write(fio::screen, l);
  fio::write(fio::screen, in + "Execution terminated in Kela4");
  fio::write(fio::screen, in + "Please see informative message in PRINT.txt file");
  fio::write(fio::screen, "");
  fio::write(fio::screen, "");
  stop_run(1);
}

double racestiffness(double f, double dmax, double con) {
  return artificialstiffness(f, dmax, con);
}
int passes() { return npasses; }
long contactcalls() { return ncontacts; }

static void elementsystem();

void elementequations(int i, double* g, double* jac) {
  if (setupa4.inita4 == 0) firstcall();
  const DerivativeRequest derivatives;
  w.omega = vecmats.revel(3, i);
  evaluateelement(i);
  elementsystem();
  for (int m = 0; m < 3; ++m) g[m] = w.eg[m];
  for (int m = 0; m < 9; ++m) jac[m] = w.ea[m];
}

void elementstep(int i, double* c) {
  if (setupa4.inita4 == 0) firstcall();
  const DerivativeRequest derivatives;
  w.omega = vecmats.revel(3, i);
  evaluateelement(i);
  reeqns();
  for (int m = 0; m < 3; ++m) c[m] = w.eg[m];
}

void raceresidual(double* f, double* jac, double* settled) {
  auto& v = vecmats;
  auto& x = genvecs.x;
  if (setupa4.inita4 == 0) firstcall();
  referenceloads();
  const int kr = options.kraceeq;
  for (int k = 1; k <= 2; ++k) {
    const int b = statevec::race(k);
    kelb2(x(b + 7), x(b + 8), x(b + 9), v.racerottran.at(1, 1, k));
    raceframes(k, v.racemistran.at(1, 1, k), v.racemistran2.at(1, 1, k),
               v.racemistran3.at(1, 1, k));
  }
  tiltedraceframes(kr);
  copysplitraces();
  const DerivativeRequest derivatives;
  appliedraceloads();
  for (int i = 1; i <= setupa4.ib; ++i) {
    w.omega = v.revel(3, i);
    evaluateelement(i);
    masscentre(i);
    if (solutions.conload(kr, i) == 0.0) continue;
    buildraceeqns();
    if (settled) {
      elementsystem();
      settledracestiffness();
    }
  }
  for (int m = 0; m < 5; ++m) f[m] = w.f[m];
  for (int m = 0; m < 25; ++m) jac[m] = w.a[m];
  if (settled)
    for (int m = 0; m < 25; ++m) settled[m] = w.as[m];
}

void retransformations(int i) {
  auto& v = vecmats;
  double m0[9], p[9], rp[9], t[9];
  kelb2(0.0, opcond.remis(1, i), opcond.remis(2, i), m0);
  m3::copy(m0, v.remistran.at(1, 1, i));
  m3::mul(m0, brggeom.rebasetran.data(), p);
  m3::mul(v.rerottran.at(1, 1, i), p, rp);
  m3::transpose(rp, v.retoiaz.at(1, 1, i));
  m3::mul(rp, v.inerttoiaz.at(1, 1, i), v.inerttore.at(1, 1, i));
  if (setupa4.imt == 0) {
    double d[9];
    const double* r = tmparea.rtmp.data();
    const double s[3] = {r[0], r[1], r[2]}, c[3] = {r[3], r[4], r[5]};
    kelb22(s, c, d);
    m3::mul(v.rerottran.at(1, 1, i), d, t);
    m3::mul(t, brggeom.rebasetran.data(), p);
    m3::mul(p, v.inerttoiaz.at(1, 1, i), loadder.tib2.data());
    kelb23(s, c, d);
    m3::mul(v.rerottran.at(1, 1, i), d, t);
    m3::mul(t, brggeom.rebasetran.data(), p);
    m3::mul(p, v.inerttoiaz.at(1, 1, i), loadder.tib3.data());
  }
}

void buildraceeqns() {
  const auto& rv = revecs;
  const auto& v = vecmats;
  const auto& s = solutions;
  const auto& ld = loadder;
  const auto& a = setupa4;
  const int i = rv.ire;
  const int kr = options.kraceeq;
  const double wt = a.sx(i), wb = 2.0 - a.sx(i);
  double* f = w.f;
  for (double& e : w.ai) e = 0.0;
  for (double& e : w.ge) e = 0.0;
  auto A = [](int m, int n) -> double& { return w.ai[(m - 1) + 5 * (n - 1)]; };
  auto G = [](int m, int n) -> double& { return w.ge[(m - 1) + 2 * (n - 1)]; };
  for (int kk = kr; kk <= brggeom.nrace; kk += 2) {
    if (rv.krace(kk) == 0 || s.conload(kk, i) == 0.0) break;
    const double q = s.conload(kk, i), sa = a.sa(1, kk), ca = a.ca(1, kk);
    const double fa = q * sa, fr = q * ca;
    const double p1 = v.tacs(1, 1, kk, i) * v.crs(1, kk, i) + v.tacs(3, 1, kk, i) * v.crs(3, kk, i);
    const double p3 = v.tacs(1, 3, kk, i) * v.crs(1, kk, i) + v.tacs(3, 3, kk, i) * v.crs(3, kk, i);
    // The tilting moment of a line contact is that of its slice loads about the race centre
    // (the moment its derivatives are of); a point contact's load acts at its centre.
    double mom = fa * p3 - fr * p1;
    if (brggeom.kcontype(kk, i) >= 1) {
      mom = 0.0;
      for (int n = 1; n <= rv.ngrid; ++n)
        mom -= s.conloaddis(n, kk, i) * rv.crsl(1, n, kk) * rv.wgl(n) * s.conwidtha(kk, i);
    }

    // Derivatives by the five race unknowns. A contact through the curvature centres has
    // them from the line between the centres: the load from the stiffness along that line,
    // the angle from its direction, and the moment from the arm of the element's curvature
    // centre (any point of the line of action gives the same moment), which moves with the
    // race translations and not with the tilts. Other contacts take them from the contact.
    const bool geo = throughcentres(kk, i);
    const bool angles = geo && a.kvar == 0;
    double dq[5], dsn[5] = {0, 0, 0, 0, 0}, dcs[5] = {0, 0, 0, 0, 0}, dm[5];
    if (geo) {
      const double* t = v.inerttorace.at(1, 1, kk);
      double ra[3], rc[3];
      curvaturevector(kk, w.b, t, ra, rc);
      const double len = std::sqrt(ra[0] * ra[0] + ra[1] * ra[1] + ra[2] * ra[2]);
      double dv[5][3];
      for (int m = 0; m < 3; ++m)
        for (int c = 0; c < 3; ++c) dv[m][c] = -rv.tia(c + 1, m + 1);
      double bg[3];
      for (int c = 0; c < 3; ++c) bg[c] = w.b[c] - v.racegc(c + 1, kk);
      double tb[3];
      m3::mv(t, bg, tb);
      const double y = tb[1], z = tb[2], rho = std::sqrt(y * y + z * z);
      const double rcc = brggeom.racecurcen(2, kk);
      for (int tt = 0; tt < 2; ++tt) {
        const double* td = tt == 0 ? ld.inerttorace2.at(1, 1, kk) : ld.inerttorace3.at(1, 1, kk);
        double tdb[3];
        m3::mv(td, bg, tdb);
        const double yp = tdb[1], zp = tdb[2], yy = (y * yp + z * zp) / rho;
        const double drc[3] = {0.0, rcc * (yp * rho - y * yy) / (rho * rho),
                               rcc * (zp * rho - z * yy) / (rho * rho)};
        double u1[3], u2[3], x1[3], x2[3];
        m3::mtv(td, rc, u1);
        m3::mtv(t, drc, u2);
        m3::mv(rv.tia.data(), u1, x1);
        m3::mv(rv.tia.data(), u2, x2);
        for (int c = 0; c < 3; ++c) dv[3 + tt][c] = -(x1[c] + x2[c]);
      }
      // Arm of the element's curvature centre about the race centre, azimuth frame.
      double off[3], pc[3], pa[3];
      m3::mtv(v.inerttorace.at(1, 1, kk), rv.bcbgrs.at(1, kk), off);
      for (int c = 0; c < 3; ++c) pc[c] = bg[c] + off[c];
      m3::mv(rv.tia.data(), pc, pa);
      const double qc = angles ? hertzangle(kk, i) : 0.0;
      for (int m = 0; m < 5; ++m) {
        dq[m] = ld.dqn(kk) * (ra[0] * dv[m][0] + ra[1] * dv[m][1] + ra[2] * dv[m][2]) / len;
        if (angles) {
          anglediff(ra, dv[m], dsn[m], dcs[m]);
          dq[m] += qc * dcs[m];
        }
        const double dfa = sa * dq[m] + q * dsn[m], dfr = ca * dq[m] + q * dcs[m];
        const double dp1 = m < 3 ? dv[m][0] : 0.0, dp3 = m < 3 ? dv[m][2] : 0.0;
        dm[m] = pa[2] * dfa - pa[0] * dfr + fa * dp3 - fr * dp1;
      }
    } else {
      dq[0] = ld.dqxx(kk);
      dq[1] = ld.dqyy(kk);
      dq[2] = ld.dqzz(kk);
      dq[3] = ld.dqt2(kk);
      dq[4] = ld.dqt3(kk);
      dm[0] = ld.dmxx(kk);
      dm[1] = ld.dmyy(kk);
      dm[2] = ld.dmzz(kk);
      dm[3] = ld.dmt2(kk);
      dm[4] = ld.dmt3(kk);
    }
    // Along the load law q ~ d^xn, d(deflection) = d(load) d / (xn q).
    if (w.nslot[i - 1] < 2) {
      const int sl = w.nslot[i - 1]++;
      const double dl = s.condef(kk, i) / (a.xn * q);
      for (int n = 0; n < 5; ++n) w.dd[i - 1][sl][n] = std::isfinite(dl) ? dq[n] * dl : 0.0;
    }
    f[0] += wt * fa;
    f[1] -= wb * w.st * fr;
    f[2] += wt * w.ct * fr;
    f[3] += wt * w.ct * mom;
    f[4] += wb * w.st * mom;
    for (int n = 1; n <= 5; ++n) {
      const double dfa = sa * dq[n - 1] + q * dsn[n - 1];
      const double dfr = ca * dq[n - 1] + q * dcs[n - 1];
      A(1, n) += wt * dfa;
      A(2, n) -= wb * w.st * dfr;
      A(3, n) += wt * w.ct * dfr;
      A(4, n) += wt * w.ct * dm[n - 1];
      A(5, n) += wb * w.st * dm[n - 1];
      // The same contact terms stand in the element's own axial and radial equations.
      G(1, n) += dfa;
      G(2, n) += dfr;
    }
  }
  if (brggeom.kbrg > 1) {
    // The rib loads in the bearing frame: the normal load, as the contact loads above, and the
    // sliding friction, the rest. The mirror partner orbits the same way round, so its
    // friction is the mirror image reversed: a pair's friction adds in y and in the moment
    // about z and cancels in x, z and the moment about y, the normal load the other way. The
    // derivatives are those of the normal load.
    double rf[3], rm[3];
    m3::mtv(rv.tia.data(), rv.raceflngfor.at(1, kr), rf);
    m3::mtv(rv.tia.data(), rv.raceflngmom.at(1, kr), rm);
    const double* nf = rv.raceflngnfor.at(1, kr);
    const double* nm = rv.raceflngnmom.at(1, kr);
    f[0] += wt * nf[0] + wb * (rf[0] - nf[0]);
    f[1] += wb * nf[1] + wt * (rf[1] - nf[1]);
    f[2] += wt * nf[2] + wb * (rf[2] - nf[2]);
    f[3] += wt * nm[1] + wb * (rm[1] - nm[1]);
    f[4] += wb * nm[2] + wt * (rm[2] - nm[2]);
    for (int n = 1; n <= 5; ++n) {
      A(1, n) += wt * ld.drflngfor(1, n, kr);
      A(2, n) += wb * ld.drflngfor(2, n, kr);
      A(3, n) += wt * ld.drflngfor(3, n, kr);
      A(4, n) += wt * ld.drflngmom(2, n, kr);
      A(5, n) += wb * ld.drflngmom(3, n, kr);
      // The element's equations hold its rib's normal load on it, the reverse of the race's,
      // except in a cylindrical bearing, whose roller equations leave the ribs out.
      if (brggeom.kbrg != 2) {
        G(1, n) += ld.drflngfor(1, n, kr);
        G(2, n) += -w.st * ld.drflngfor(2, n, kr) + w.ct * ld.drflngfor(3, n, kr);
      }
    }
  }
  for (int n = 0; n < 25; ++n) w.a[n] += w.ai[n];
}

void settledracestiffness() {
  const auto& a = setupa4;
  const auto& s = solutions;
  const auto& g = brggeom;
  const int i = revecs.ire;
  for (int n = 0; n < 25; ++n) w.as[n] += w.ai[n];
  // An element clear of its outer race is placed, not solved: it is left as held.
  if (s.conload(1, i) == 0.0) return;
  int fix[3];
  fix[0] = a.kf(1) != 0 || (g.kbrg == 2 && a.jf(1) == 1) || (g.kbrg == 3 && s.conload(2, i) == 0.0);
  fix[1] = a.kf(2) != 0;
  fix[2] = a.imt != 0 || (g.kbrg == 2 && s.conload(2, i) == 0.0);
  double x[5][3];
  for (int n = 0; n < 5; ++n) {
    x[n][0] = w.ge[2 * n];
    x[n][1] = w.ge[2 * n + 1];
    x[n][2] = 0.0;
    int ier = 0;
    kelg0(3, fix, w.ea, x[n], ier);
    if (ier != 0) return;
    for (double e : x[n])
      if (!std::isfinite(e)) return;
  }
  // Moving the element is moving the race the other way: axially along x, radially along
  // (0, -sin, cos) of its azimuth.
  const double* ai = w.ai;
  for (int n = 0; n < 5; ++n)
    for (int m = 0; m < 5; ++m) {
      const double fx = -ai[m], fr = w.st * ai[m + 5] - w.ct * ai[m + 10];
      w.as[m + 5 * n] -= fx * x[n][0] + fr * x[n][1];
    }
}

// Race correction c of the residual f with the settled Jacobian, the fixed unknowns held;
// false when that step is not to be trusted: an element left unsettled, a singular system,
// or a contact whose deflection the step would grow beyond the nearly linear range.
static bool settledracestep(const int* fix, const double* f, double* c) {
  if (!(w.dmax[options.kraceeq - 1] > 0.0)) return false;
  // The settled Jacobian is that of elements in their equilibrium.
  for (int i = 1; i <= setupa4.ib; ++i)
    if (w.ibc[i - 1] != 0) return false;
  for (int m = 0; m < 5; ++m) c[m] = f[m];
  int ier = 0;
  kelg0(5, fix, w.as, c, ier);
  if (ier != 0) return false;
  for (int m = 0; m < 5; ++m)
    if (!std::isfinite(c[m])) return false;
  // Largest growth of a contact deflection the step (the race moving by -c) predicts with the
  // elements held, which they only lessen. A contact unloaded by the step keeps more load than
  // its tangent predicts and brings the race back less than the step, never past the solution.
  double grow = 0.0;
  for (int i = 0; i < parameters::maxRE; ++i)
    for (int sl = 0; sl < w.nslot[i]; ++sl) {
      double d = 0.0;
      for (int n = 0; n < 5; ++n) d -= w.dd[i][sl][n] * c[n];
      grow = std::max(grow, d);
    }
  return 0.5 * (setupa4.xn - 1.0) * grow <= settledtrust * w.dmax[options.kraceeq - 1];
}

// Residuals and Jacobian of the current element's equations at its current contacts.
static void elementsystem() {
  const auto& rv = revecs;
  const auto& s = solutions;
  const auto& ld = loadder;
  auto& a = setupa4;
  const auto& g = brggeom;
  const int i = rv.ire;
  double* gv = w.eg;
  double* ea = w.ea;
  auto A = [ea](int m, int n) -> double& { return ea[(m - 1) + 3 * (n - 1)]; };
  for (int n = 0; n < 9; ++n) ea[n] = 0.0;
  gv[0] = -subx.refx(1, i);
  gv[1] = -s.cenforce(i) - s.remff(2, i);
  gv[2] = a.imt == 0 ? -a.igym * s.gymoment(i) : 0.0;
  A(2, 2) = -g.remass(i) * w.omega * w.omega;
  const double gc[3] = {vecmats.regci(1, i), vecmats.regci(2, i), vecmats.regci(3, i)};
  const double ax[3] = {rv.tia(1, 1), rv.tia(2, 1), rv.tia(3, 1)};
  double ar[3];
  {
    const double rdir[3] = {0.0, -w.st, w.ct};
    m3::mv(rv.tia.data(), rdir, ar);
  }
  for (int k = 1; k <= g.nrace; ++k) {
    if (rv.krace(k) == 0) break;
    const double q = s.conload(k, i), sn = a.sa(1, k), cs = a.ca(1, k);
    gv[0] += q * sn;
    gv[1] += q * cs;
    // As in the race equations, a contact through the curvature centres has its derivatives
    // from the line between them; the others from the contact.
    const bool geo = throughcentres(k, i);
    double dqx = ld.dqx(k), dqr = ld.dqr(k);
    double dsx = 0.0, dcx = 0.0, dsr = 0.0, dcr = 0.0;
    if (geo) {
      if (g.kcontype(k, i) == 0) {
        m3::copy(vecmats.inerttorace.at(1, 1, k), revecs.tir.data());
        m3::copy(rv.tras.at(1, 1, k), revecs.tra.data());
      }
      double ra[3], rc[3];
      curvaturevector(k, gc, vecmats.inerttorace.at(1, 1, k), ra, rc);
      // An unloaded contact has no stiffness (the contact keeps the stiffness of its last load).
      const double len = std::sqrt(ra[0] * ra[0] + ra[1] * ra[1] + ra[2] * ra[2]);
      const double kn = q > 0.0 ? ld.dqn(k) : 0.0;
      dqx = kn * (ra[0] * ax[0] + ra[1] * ax[1] + ra[2] * ax[2]) / len;
      dqr = kn * (ra[0] * ar[0] + ra[1] * ar[1] + ra[2] * ar[2]) / len;
      if (a.kvar == 0) {
        anglediff(ra, ax, dsx, dcx);
        anglediff(ra, ar, dsr, dcr);
        const double qc = hertzangle(k, i);
        dqx += qc * dcx;
        dqr += qc * dcr;
      }
    }
    A(1, 1) += sn * dqx + q * dsx;
    A(1, 2) += sn * dqr + q * dsr;
    A(2, 1) += cs * dqx + q * dcx;
    A(2, 2) += cs * dqr + q * dcr;
    if (a.imt == 0) {
      gv[2] += ld.bm(k);
      A(3, 1) += ld.dmx(k);
      A(3, 2) += ld.dmr(k);
      A(3, 3) += ld.dmt(k);
      A(1, 3) += sn * ld.dqt(k);
      A(2, 3) += cs * ld.dqt(k);
    }
  }
  if (std::fabs(A(1, 1)) < constants.tolr(2)) A(1, 1) = 1.0;
  if (std::fabs(A(2, 2)) < constants.tolr(2)) A(2, 2) = 1.0;
  if (rv.idflngsol >= 1 && g.kbrg != 2) {
    const auto& bf = rv.bflngfor;
    const auto& bmf = rv.bflngmom;
    gv[0] -= bf(1);
    gv[1] -= bf(3);
    A(1, 1) -= ld.dbflngfor(1, 1);
    A(1, 2) -= ld.dbflngfor(1, 2);
    A(2, 1) -= ld.dbflngfor(3, 1);
    A(2, 2) -= ld.dbflngfor(3, 2);
    if (a.imt == 0) {
      A(1, 3) -= ld.dbflngfor(1, 3);
      A(2, 3) -= ld.dbflngfor(3, 3);
      gv[2] -= bmf(2);
      A(3, 1) -= ld.dbflngmom(2, 1);
      A(3, 2) -= ld.dbflngmom(2, 2);
      A(3, 3) -= ld.dbflngmom(2, 3);
    }
  }
}

void reeqns() {
  elementsystem();
  auto& a = setupa4;
  const auto& s = solutions;
  const auto& g = brggeom;
  const int i = revecs.ire;
  double* gv = w.eg;
  double* ea = w.ea;
  int* fix = w.efix;
  fix[0] = fix[1] = fix[2] = 0;
  if (g.kbrg == 2) {
    fix[0] = a.jf(1);
    if (s.conload(2, i) == 0.0) fix[2] = 1;
  } else if (g.kbrg == 3) {
    if (s.conload(2, i) == 0.0) fix[0] = 1;
  }
  for (int m = 0; m < 3; ++m) {
    if (std::fabs(gv[m]) <= a.ftol) fix[m] = 1;
    a.gx(m + 1) = gv[m];
  }
  int ier = 0;
  kelg0(3, fix, ea, gv, ier);
  if (ier == 1) {
    singularelement(i, ea);
    return;
  }
  for (int m = 0; m < 3; ++m)
    if (fix[m] == 0 && std::fabs(gv[m]) > a.corrlmt) gv[m] = sgn(0.5 * a.corrlmt, gv[m]);
  errors.ierind = 0;
  errors.jerind = 0;
}

void applyrecorr(int& flag, int n) {
  auto& a = setupa4;
  auto& v = vecmats;
  const int i = revecs.ire;
  double* c = w.eg;
  int j[3];
  for (int m = 0; m < 3; ++m) j[m] = c[m] >= 0.0 ? 1 : -1;
  if (n > iskip) {
    if (j[0] == a.jgs(1) && j[1] == a.jgs(2) && j[2] == a.jgs(3)) {
      w.ecount += 1;
      if (w.ecount < mct) w.pe += 0.5;
    } else {
      w.ecount = 0;
      w.pe = 1.0;
    }
  }
  for (int m = 0; m < 3; ++m) a.jgs(m + 1) = j[m];
  flag = 0;
  if (a.imt == 0) {
    if (std::fabs(c[2]) > almt) c[2] = sgn(almt, c[2]);
    if (std::fabs(c[2]) > 1.0e-6) {
      flag = i;
      opcond.remis(1, i) -= c[2];
      retransformations(i);
    }
  }
  for (int m = 1; m <= 2; ++m) {
    if (a.kf(m) != 0 || std::fabs(c[m - 1]) <= constants.tolr(1)) continue;
    const double d = v.regc(m, i) - a.rerefpos(m);
    const double e = std::fabs(d) > constants.tolr(1) ? std::fabs(c[m - 1] / d)
                                                      : std::fabs(c[m - 1]);
    if (e > constants.tolr(2)) {
      flag = i;
      v.regc(m, i) -= w.pe * c[m - 1];
    }
  }
}

void elementreference(double& fref, double& wk) {
  fref = w.fref;
  wk = w.wk;
}

double referenceradius() {
  // The reference was taken at the set-up on the outer raceway grown by rerefexp, with the
  // user term rerefuser under element 1; it follows the raceway's growth since then, and no
  // more. The user term under the element placed is the caller's.
  const auto& a = setupa4;
  return a.rerefpos(2) + opcond.raceexp(1) - a.rerefexp - a.rerefuser;
}

void unloadedelements(int& flag) {
  auto& s = solutions;
  auto& v = vecmats;
  const auto& g = brggeom;
  const auto& a = setupa4;
  const int i = revecs.ire;
  const int kbrg = g.kbrg;
  const bool unloaded = s.conload(1, i) == 0.0 || (s.conload(2, i) == 0.0 && flag == 0);
  bool reference = false;
  if (unloaded) {
    if (kbrg == 4) {
      // Without race load a tapered roller goes to its reference place whatever its flanges.
      flag = 1;
      reference = true;
    } else {
      flag = 1;
      reference = kbrg == 5;
    }
  } else {
    if (kbrg != 4) return;
    if (!(s.flngforce(1, i) == 0.0 && s.flngforce(3, i) == 0.0)) return;
    flag = 1;
    reference = true;
  }

  double r0 = 0.0, base = 0.0;
  if (!reference) {
    const int ib = g.nre + g.ncseg + 1;
    const double rs = kelc7(ib, 0, options.kracegeoimp(1), 0.0, v.regc(3, i));
    r0 = kbrg == 2 ? rs - g.rerad(i) : g.racecurrad(1) + rs - g.rerad(i);
    base = rs;
  } else {
    r0 = referenceradius();
    base = 0.0;
  }
  double ua = 0.0, uf = 0.0;
  if (subx.jcm(6) != 0) {
    int race = 1;
    double term = 0.0, angle = v.regc(3, i);
    uf = kelx6(race, &term, angle);
    ua = term * g.bredia;
    r0 += ua + uf;
  }
  const double yc = v.racegc(2, 1), zc = v.racegc(3, 1);
  const double e2 = yc * yc + zc * zc;
  if (e2 > 0.0) {
    const double e = std::sqrt(e2), ny = -yc / e, nz = zc / e;
    const double ea = w.ct * ny - w.st * nz, eb = w.st * ny + w.ct * nz;
    r0 = std::sqrt(r0 * r0 - e2 * ea * ea) + e * eb;
  }
  if (kbrg == 1 || kbrg == 2) {
    v.regc(1, i) = v.racegc(1, 1);
    v.regc(2, i) = r0;
  } else if (kbrg == 3) {
    v.regc(1, i) = a.renoloadpos(1);
    v.regc(2, i) = a.renoloadpos(2);
  } else {
    v.regc(1, i) = a.rerefpos(1) + v.racegc(1, 1);
    v.regc(2, i) = r0;
  }
  const auto& o = opcond;
  opcond.remis(1, i) = o.appmis(1, 1) * w.ct + o.appmis(2, 1) * w.st;
  opcond.remis(2, i) = o.appmis(2, 1) * w.ct + o.appmis(1, 1) * w.st;
  retransformations(i);
  contacts(i);
  if (errors.ierind != 0) return;

  // Push the element out of the deepest flange overlap.
  int fs = 0;
  double fmax = 0.0;
  for (int f = 1; f <= 4; ++f)
    if (s.flngforce(f, i) > fmax) {
      fmax = s.flngforce(f, i);
      fs = f;
    }
  if (fs > 0) {
    const int j = (fs - 1) % 2 + 1, k = (fs - 1) / 2 + 1;
    const double t = a.sa(1, 1) / a.ca(1, 1);
    const double d = (s.flngdef(fs, i) - tracprop.reflngfilm) /
                     (g.traf(1, 1, j, k) - g.traf(1, 3, j, k) * t);
    v.regc(1, i) += d;
    v.regc(2, i) -= t * d;
    contacts(i);
    if (errors.ierind != 0) return;
  }
  w.pe = 1.0;
  w.ecount = 0;

  // At rest there is no centrifugal force to seat a tapered roller on the outer race and its
  // guide flange. Left at its reference place it meets one contact at most, whose load alone
  // makes its equations singular, and, off its race or flange, it is placed there again at
  // every step. It is seated as at speed, under a load of a millionth of the load scale, far
  // below any load the report shows; the Newton steps then find its own loads.
  const bool seat = (kbrg == 4 || kbrg == 5) && !(w.fref > 0.0);
  const double fref = seat ? constants.tolr(2) : w.fref;
  if (!(fref > 0.0)) return;
  // Load-based placement. A trial that still finds no load or no deflection leaves the
  // element at the geometric placement.
  const double xr = v.regc(1, i), rr = v.regc(2, i);
  auto keep = [&]() {
    v.regc(1, i) = xr;
    v.regc(2, i) = rr;
    contacts(i);
  };
  auto usable = [](double q, double d) { return q > 0.0 && d > 0.0 && std::isfinite(q / d); };
  if (kbrg == 1) {
    const double fx = subx.refx(1, i);
    const double l = std::sqrt(fref * fref + fx * fx), ux = fx / l, ur = fref / l;
    double kc;
    if (i == 1) {
      const double dr = g.racecurrad(1) + 0.001 + ua - g.rerad(1);
      v.regc(1, 1) = -ux * dr;
      v.regc(2, 1) = ur * dr + base + uf;
      contacts(1);
      if (errors.ierind != 0) return;
      if (!usable(s.conload(1, 1), s.condef(1, 1))) return keep();
      kc = s.conload(1, 1) / std::pow(s.condef(1, 1), 1.5);
    } else {
      if (!usable(s.conload(1, i - 1), s.condef(1, i - 1))) return;
      kc = s.conload(1, i - 1) / std::pow(s.condef(1, i - 1), 1.5);
    }
    const double delta = std::pow(l / kc, 2.0 / 3.0);
    double dr = g.racecurrad(1) + ua + delta - g.rerad(i);
    v.regc(1, i) = -ux * dr;
    v.regc(2, i) = ur * dr + base + uf;
    contacts(i);
    if (errors.ierind != 0) return;
    if (!usable(s.conload(1, i), s.condef(1, i))) return keep();
    const double dp = s.condef(1, i) *
                      std::pow((fref / w.rref) * v.regc(2, i) / s.conload(1, i), 2.0 / 3.0);
    dr = g.racecurrad(1) + ua + dp - g.rerad(i);
    v.regc(2, i) = base + uf + ur * dr;
    v.regc(1, i) = -ux * dr;
    contacts(i);
    return;
  }
  if (kbrg == 2 || kbrg == 3) {
    if (kbrg == 3) {
      opcond.remis(1, i) = o.appmis(1, 1) * w.ct + o.appmis(2, 1) * w.st;
      kelb2(0.0, opcond.remis(1, i), opcond.remis(2, i), v.remistran.at(1, 1, i));
      retransformations(i);
    }
    v.regc(2, i) += 0.001;
    contacts(i);
    if (errors.ierind != 0) return;
    if (!usable(s.conload(1, i), s.condef(1, i))) return keep();
    v.regc(2, i) += (std::pow(fref / s.conload(1, i), a.xn1) - 1.0) * s.condef(1, i);
    contacts(i);
    if (errors.ierind != 0) return;
    if (kbrg == 2 && s.condef(1, i) <= 0.0) {
      v.regc(2, i) -= 2.0 * s.condef(1, i);
      contacts(i);
    }
    return;
  }
  // Tapered and spherical tapered rollers against the race and the guide flange.
  if (a.ifl < 1) return;
  const int f = 2 * a.ifl - 1;
  const double t11 = g.traf(1, 1, 1, a.ifl), t13 = g.traf(1, 3, 1, a.ifl),
               t31 = g.traf(3, 1, 1, a.ifl);
  const double sn = a.sa(1, 1), cs = a.ca(1, 1), det = t13 * sn - t11 * cs;
  if (det == 0.0) return;
  auto move = [&](double d1, double df) {
    v.regc(1, i) += (t13 * d1 - cs * df) / det;
    v.regc(2, i) += (t11 * d1 - sn * df) / (-det);
    contacts(i);
  };
  move(0.001 - s.condef(1, i), s.flngdef(f, i) + 0.001);
  if (errors.ierind != 0) return;
  // The flange measure is negative while the roller end overlaps the flange.
  const double qf = s.flngforce(f, i), df = s.flngdef(f, i);
  if (!usable(s.conload(1, i), s.condef(1, i)) ||
      !(qf > 0.0 && df != 0.0 && std::isfinite(qf / df)))
    return keep();
  const double k1 = a.xn * s.conload(1, i) / s.condef(1, i);
  const double kf = 1.5 * s.flngforce(f, i) / s.flngdef(f, i);
  const double dd = t31 * sn - t11 * cs;
  if (dd == 0.0) return keep();
  move(-t11 * fref / (k1 * dd) - s.condef(1, i), s.flngdef(f, i) - fref * sn / (dd * kf));
}

namespace {

// Frames of elements first..last from their Euler angles; at the start of a solution (imt 0)
// each element's misalignment angle from the applied race misalignments at its azimuth.
void elementframes(int first, int last) {
  auto& v = vecmats;
  const auto& x = genvecs.x;
  for (int j = first; j <= last; ++j) {
    const int b = statevec::element(j);
    kelb2(x(b + 7), x(b + 8), x(b + 9), v.rerottran.at(1, 1, j));
    if (setupa4.imt == 0) {
      const double th = v.regc(3, j);
      const auto& am = opcond.appmis;
      opcond.remis(1, j) = 0.5 * (std::cos(th) * (am(1, 1) + am(1, 2)) +
                                  std::sin(th) * (am(2, 1) + am(2, 2)));
    }
  }
}

// Frames of both races from their Euler angles and misalignments; the split halves follow.
void raceframesofstate() {
  auto& v = vecmats;
  const auto& x = genvecs.x;
  for (int k = 1; k <= 2; ++k) {
    const int b = statevec::race(k);
    kelb2(x(b + 7), x(b + 8), x(b + 9), v.racerottran.at(1, 1, k));
    raceframes(k, v.racemistran.at(1, 1, k), v.racemistran2.at(1, 1, k),
               v.racemistran3.at(1, 1, k));
  }
  copysplitraces();
}

// Orbital kinematics of element i at its solved contacts (the model of angvelocities), and
// the centrifugal, gyroscopic and frame loads they give it; false on an error.
bool elementkinematics(int i) {
  auto& v = vecmats;
  auto& s = solutions;
  const auto& g = brggeom;
  angvelocities();
  if (errors.ierind != 0) return false;
  w.omega = v.revel(3, i);
  if (g.kbrg == 1) retransformations(i);
  const double* om = v.reangveli.at(1, i);
  s.gymoment(i) = -om[2] * w.omega * g.remi(3, i);
  s.cenforce(i) = g.remass(i) * w.omega * w.omega * v.remc(2, i);
  const double wv = opcond.brgangvel;
  const double r[3] = {0.0, (2.0 * w.b[1] * w.omega + v.regci(2, i) * wv) * wv,
                       (2.0 * w.b[2] * w.omega + (opcond.brgorbitrad + v.regci(3, i)) * wv) * wv};
  s.remff(2, i) = g.remass(i) * (v.inerttoiaz(3, 1, i) * r[0] + v.inerttoiaz(3, 2, i) * r[1] +
                                 v.inerttoiaz(3, 3, i) * r[2]);
  return true;
}

// Element i of a race pass: its Newton loop on the current race position (contacts, placement
// of an unloaded element, kinematics, equations and limited corrections), its solved place in
// the state, the next element's start and, on the loaded race, its share of the race
// Jacobian; false on an error, which ends the call.
bool solveelement(int i, int last, int ielem, bool zreset, int kr) {
  auto& a = setupa4;
  auto& v = vecmats;
  auto& s = solutions;
  auto& x = genvecs.x;
  if (zreset) v.regc(1, i) = 0.0;
  w.st = std::sin(v.regc(3, i));
  w.ct = std::cos(v.regc(3, i));
  w.omega = v.revel(3, i);
  revecs.ire = i;
  raceazimuthframes(i);
  retransformations(i);
  w.pe = 1.0;
  w.ecount = 0;
  a.jgs.fill(0);
  if (i == 1) {
    w.rref = v.regc(2, 1);
    w.fref = s.cenforce(1);
  } else if (ielem == 0) {
    w.rref = v.regc(2, i - 1);
    w.fref = s.cenforce(i - 1);
  } else {
    w.rref = v.regc(2, i);
    w.fref = s.cenforce(i);
  }
  int placed = 0;
  for (int n = 0; n <= itb; ++n) {
    placecentre(i);
    masscentre(i);
    v.remc(2, i) = std::sqrt(w.b[1] * w.b[1] + w.b[2] * w.b[2]);
    w.ibc[i - 1] = 0;
    contacts(i);
    if (errors.ierind != 0) return false;
    unloadedelements(placed);
    if (errors.ierind != 0) return false;
    anglesfromcontacts(i);
    if (a.mde < 1 && !elementkinematics(i)) return false;
    reeqns();
    if (errors.ierind != 0) return false;
    int flag = 0;
    applyrecorr(flag, n);
    w.ibc[i - 1] = flag;
    if (flag == 0) break;
  }
  placecentre(i);
  masscentre(i);
  const int b = statevec::element(i);
  x(b + 1) = w.b[0];
  x(b + 2) = std::sqrt(w.b[1] * w.b[1] + w.b[2] * w.b[2]);
  v.remc(1, i) = x(b + 1);
  v.remc(2, i) = x(b + 2);
  v.remc(3, i) = x(b + 3);
  for (int k = 1; k <= 2; ++k) w.dmax[k - 1] = std::max(w.dmax[k - 1], s.condef(k, i));
  if (i < last) {
    v.regc(1, i + 1) = v.regc(1, i);
    v.regc(2, i + 1) = v.regc(2, i);
  }
  if (a.kfq == 0 && s.conload(kr, i) != 0.0) {
    buildraceeqns();
    settledracestiffness();
  }
  return true;
}

// Race relaxation factor of the pass from the sign pattern of the race correction c: reset
// when the pattern changes, grown by a half after nct repeats; one for a settled step.
void racerelaxation(int pass, const double* c, bool settled) {
  auto& a = setupa4;
  int gs[5];
  for (int m = 0; m < 5; ++m) gs[m] = c[m] >= 0.0 ? 1 : -1;
  if (pass >= 2) {
    bool same = true;
    for (int m = 0; m < 5; ++m) same = same && gs[m] == a.igs(m + 1);
    if (!same) {
      w.rcount = 0;
      w.p = 1.0;
    } else if (w.rcount + 1 > nct) {
      w.rcount = 0;
      w.p += 0.5;
    } else {
      w.rcount += 1;
    }
  }
  for (int m = 0; m < 5; ++m) a.igs(m + 1) = gs[m];
  if (settled) {
    w.p = 1.0;
    w.rcount = 0;
  }
}

// How a race step ends the pass.
enum class RaceStep { again, converged, failed };

// The race step of a pass: artificial stiffness for free directions without contact
// stiffness, the correction from the held (or, near the equilibrium, the settled) race
// Jacobian, its relaxation and limits, the convergence test of the corrections and of the
// residual, and the elements moved with the race for the next pass.
RaceStep racestep(int pass, int first, int last, int kr) {
  auto& a = setupa4;
  auto& v = vecmats;
  const int kd = kr;  // deflections of the loaded race size the artificial stiffness
  bool art = false;
  for (int m = 1; m <= 5; ++m) {
    double& amm = w.a[(m - 1) * 6];
    if (a.jf(m) == 0 && std::fabs(amm) < constants.tolr(1) && w.f[m - 1] != 0.0) {
      amm = artificialstiffness(w.f[m - 1], w.dmax[kd - 1], w.con[kd - 1]);
      art = true;
    }
  }
  if (art && ++w.nart > 5) {
    singularrace(0);
    for (double& e : w.f) e = 0.0;
    return RaceStep::failed;
  }
  int fix[5];
  for (int m = 0; m < 5; ++m) fix[m] = (a.jf(m + 1) == 1 || std::fabs(w.f[m]) <= a.ftol) ? 1 : 0;
  double f0[5], cs[5];
  for (int m = 0; m < 5; ++m) f0[m] = w.f[m];
  int ier = 0;
  kelg0(5, fix, w.a, w.f, ier);
  if (ier != 0) {
    singularrace(ier);
    return RaceStep::failed;
  }
  // Near the equilibrium the race takes the Newton step of its settled Jacobian (quadratic
  // convergence), without the relaxation that makes up for the held Jacobian's stiffness.
  const bool settled = !art && settledracestep(fix, f0, cs);
  const double* jac = settled ? w.as : w.a;
  if (settled)
    for (int m = 0; m < 5; ++m) w.f[m] = cs[m];
  double* c = w.f;
  racerelaxation(pass, c, settled);

  bool moved = false;
  for (int m = 1; m <= 3; ++m) {
    const double u = v.racegc(m, kr);
    const double e = std::fabs(u) > constants.tolr(1) ? std::fabs(c[m - 1] / u)
                                                      : std::fabs(c[m - 1]);
    if (e > constants.tolr(2)) {
      moved = true;
      v.racegc(m, kr) -= w.p * c[m - 1];
    }
  }
  bool tilted = false;
  for (int m = 4; m <= 5; ++m) {
    if (std::fabs(c[m - 1]) > almt) c[m - 1] = sgn(almt, c[m - 1]);
    if (std::fabs(c[m - 1]) > 1.0e-6) {
      moved = true;
      tilted = true;
      opcond.appmis(m - 3, kr) -= w.p * c[m - 1];
    }
  }
  if (tilted) tiltedraceframes(kr);
  if (!moved) return RaceStep::converged;
  if (w.p <= 1.0 && pass >= 20) {
    double r = 0.0;
    for (int m = 0; m < 5; ++m) {
      if (c[m] == 0.0) continue;
      double sum = 0.0;
      for (int n = 0; n < 5; ++n) sum += jac[m + 5 * n] * c[n];
      r = std::max(r, std::fabs(sum));
    }
    if (r < 1.0e-5) return RaceStep::converged;
  }
  for (int i = first; i <= last; ++i) {
    const double th = v.regc(3, i);
    v.regc(1, i) -= 0.5 * w.p * c[0] +
                    0.5 * w.p * v.regc(2, i) * (std::cos(th) * c[3] + std::sin(th) * c[4]);
  }
  copysplitraces();
  return RaceStep::again;
}

// Iteration counts of passes that did not converge: elements left unconverged (diagnostic)
// and the race unconverged after the last pass (fatal).
void iterationcounts(bool raceconverged, int kr) {
  const auto& a = setupa4;
  bool stuck = false;
  for (int i = 1; i <= a.ib; ++i) stuck = stuck || w.ibc[i - 1] != 0;
  if (stuck) {
    auto& e = raiseerror(errorcodes::kitcntre, 0, -1, 3);
    e.imess(1) = "Diagnostic message from Kela4. Iteration count";
    e.imess(2) = "encountered for rolling element equations.";
    e.imess(3) = "Control vector is: ";
    int nm = 3;
    std::string line;
    for (int i = 1; i <= a.ib; ++i) {
      line += fmt::i(w.ibc[i - 1], 3);
      if (i % 24 == 0 || i == a.ib) {
        if (nm < 10) e.imess(++nm) = line;
        line.clear();
      }
    }
    e.numm = nm;
  }
  if (!raceconverged) {
    auto& e = raiseerror(errorcodes::kitcntrace, 0, 1, 1);
    e.imess(1) = "Iteration count encountered for race eqns in Kela4.";
    e.rname = "Solution and correction vectors are:";
    e.numr = 10;
    const int b = statevec::race(kr);
    for (int m = 1; m <= 3; ++m) e.rarray(m) = vecmats.racegc(m, kr);
    e.rarray(4) = genvecs.x(b + 8);
    e.rarray(5) = genvecs.x(b + 9);
    for (int m = 1; m <= 5; ++m) e.rarray(5 + m) = w.f[m - 1];
  }
}

// The loaded race's mass centre and state from its solved geometric centre; its split half
// follows.
void placeloadedrace(int kr) {
  auto& v = vecmats;
  const auto& g = brggeom;
  double off[3];
  m3::mtv(v.inerttorace.at(1, 1, kr), g.racegeocen.at(1, kr), off);
  const int b = statevec::race(kr);
  for (int c = 1; c <= 3; ++c) {
    v.racemc(c, kr) = v.racegc(c, kr) + off[c - 1];
    genvecs.x(b + c) = v.racemc(c, kr);
  }
  if (g.nrace > 2)
    for (int c = 1; c <= 3; ++c) v.racegc(c, kr + 2) = v.racegc(c, kr);
}

}  // namespace

void kela4(int ielem) {
  if (hooks::kela4) return hooks::kela4(ielem);
  auto& a = setupa4;
  auto& v = vecmats;
  const auto& g = brggeom;
  if (a.inita4 == 0) firstcall();
  referenceloads();

  int first = 1, last = a.ib;
  if (ielem != 0) {
    first = last = ielem;
    a.imt = 1;
  }
  elementframes(first, last);
  const bool zreset = v.racegc(1, 1) == 0.0 && v.racegc(1, 2) == 0.0 && g.kbrg != 3;
  a.igs.fill(0);
  w.p = 1.0;
  w.rcount = 0;
  raceframesofstate();
  const DerivativeRequest derivatives;
  w.nart = 0;

  // Race passes: every element solved on the current race position, then the race step.
  const int kr = options.kraceeq;
  bool raceconverged = false;
  bool racefailed = false;
  npasses = 0;
  for (int pass = 0; pass <= itr; ++pass) {
    npasses = pass + 1;
    appliedraceloads();
    for (int& e : w.ibc) e = 0;
    w.dmax[0] = w.dmax[1] = -1.0e10;
    for (int i = first; i <= last; ++i)
      if (!solveelement(i, last, ielem, zreset, kr)) return;
    if (a.kfq != 0) {
      raceconverged = true;
      break;
    }
    const RaceStep step = racestep(pass, first, last, kr);
    if (step == RaceStep::failed) {
      racefailed = true;
      break;
    }
    if (step == RaceStep::converged) {
      raceconverged = true;
      break;
    }
  }

  // The first failure of the race solution is the one reported.
  if (!racefailed) iterationcounts(raceconverged, kr);
  if (a.kfq == 0) placeloadedrace(kr);
  if (ielem == 0 && a.ib < g.nre) symmetrycopy();
}

void symmetrycopy() {
  auto& s = solutions;
  auto& v = vecmats;
  auto& x = genvecs.x;
  const auto& g = brggeom;
  for (int i = setupa4.ib + 1; i <= g.nre; ++i) {
    const int j = setupa4.njb(i);
    if (j < 1) continue;
    // Per-element values, the first n entries of per-element columns, and 3 x 3 frames.
    auto one = [&](auto& a) { a(i) = a(j); };
    auto col = [&](auto& a, int n) {
      for (int m = 1; m <= n; ++m) a(m, i) = a(m, j);
    };
    auto frame = [&](auto& a) { m3::copy(a.at(1, 1, j), a.at(1, 1, i)); };
    one(s.cenforce);
    one(s.gymoment);
    one(s.betaminenergy);
    col(s.spintoroll, 2);
    col(s.gridminenergy, 2);
    col(opcond.remis, 2);
    col(v.regc, 2);
    col(v.remc, 2);
    col(s.reendwr, 2);
    col(v.reangvel, 3);
    const int bi = statevec::element(i), bj = statevec::element(j);
    for (int e : {1, 2, 6}) x(bi + e) = x(bj + e);
    frame(v.remistran);
    frame(v.remistran2);
    frame(v.retoiaz);
    frame(v.inerttore);
    for (auto* a : {&s.conload, &s.condef, &s.conwidtha, &s.conwidthb, &s.conpress, &s.qcl, &s.acl,
                    &s.radconposr, &s.cursum, &s.astar, &s.bstar, &s.reconctrpos, &s.raceconctrpos})
      col(*a, 4);
    for (int k = 1; k <= 4; ++k) {
      for (int c = 1; c <= 3; ++c) {
        v.cbs(c, k, i) = v.cbs(c, k, j);
        v.crs(c, k, i) = v.crs(c, k, j);
      }
      m3::copy(v.tacs.at(1, 1, k, j), v.tacs.at(1, 1, k, i));
      s.conang(k, 1, i) = s.conang(k, 1, j);
      s.conang(k, 2, i) = -s.conang(k, 2, j);  // the mirror element's normal is reflected
    }
    for (int k = 1; k <= 2; ++k)
      for (int n = 1; n <= 2; ++n) s.conlmts(n, k, i) = s.conlmts(n, k, j);
    col(s.idflngcon, 4);
    for (auto* a : {&s.flngdef, &s.flngforce, &s.flngconwidtha, &s.flngconwidthb, &s.flngconposz,
                    &s.flngreconpos, &s.flngentvel, &s.flngslip, &s.flngsv, &s.raceflngwri})
      col(*a, 4);
    if (g.kbrg == 2 || g.kbrg == 4)
      for (int k = 1; k <= 4; ++k)
        for (int n = 1; n <= parameters::maxGrid; ++n) {
          s.conloaddis(n, k, i) = s.conloaddis(n, k, j);
          s.conwidthdis(n, k, i) = s.conwidthdis(n, k, j);
        }
  }
}

}  // namespace kela4
