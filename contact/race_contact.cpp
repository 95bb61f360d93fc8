// Rolling element/race contacts: frames between element, race and contact, Hertz point
// contacts, sliced line contacts with searched ends, load derivatives and the flange calls.
#include "contact/race_contact.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "contact/flange_contact.h"
#include "contact/hertz.h"
#include "contact/line_contact.h"
#include "contact/probe_table.h"
#include "contact/surface_radii.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "services/transformations.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/flngdata.h"
#include "state/loadder.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupb1.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/vecmats.h"

namespace kelc1 {
namespace {

// Working values of one kelc1 call shared with its procedures.
struct Call {
  double
      d[3];   // race reference point to the element's profile curvature centre, race azimuth frame
  double rr;  // race radius under the element (with the user term)
  double h;   // user deflection term
  double cs, ss;    // cos, sin of sii
  double g[3];      // element geometric centre, bearing frame
  double e[9];      // bearing frame to element frame
  double dd[3];     // element geometric centre from the race geometric centre, bearing frame
  double cth, sth;  // cos, sin of the element azimuth
  double dv[16];    // derivative terms of the current slice, per unit length
};
Call w;

// Base contact angle of each race slot and its sine and cosine, kept while it stays the same.
double base_angle[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
double base_sin[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
double base_cos[5] = {1.0, 1.0, 1.0, 1.0, 1.0};

// Order of the slice derivative terms in Call::dv.
enum { Dqx, Dqr, Dqt, Dmx, Dmr, Dmt, Dqxx, Dqyy, Dqzz, Dqt2, Dqt3, Dmxx, Dmyy, Dmzz, Dmt2, Dmt3 };

// c = tra b for the turn tra = r1(s, c) about the first axis, from its non-zero entries: the
// same sums as the full product (its zero terms add nothing but the sign of a zero).
inline void turn(double ct, double st, const double* b, double* c) {
  for (int j = 0; j < 9; j += 3) {
    c[j] = b[j];
    c[j + 1] = ct * b[j + 1] + st * b[j + 2];
    c[j + 2] = -st * b[j + 1] + ct * b[j + 2];
  }
}

// Race of a race slot: the second halves 3 and 4 of split races share the constants of 1, 2.
inline int race_of(int k) { return (k - 1) % 2 + 1; }

[[noreturn]] void stop_straight_roller_on_curved_race(int k, int i) {
  report("");
  report("");
  report(fmt::x(5) + "Execution terminating due to a straight roller on a curved raceway");
  report(fmt::x(5) + "(contact type -2 of element " + std::to_string(i) + " on race " +
         std::to_string(k) + "): no contact model for it.");
  report(fmt::x(5) + "Geometry records: raceway curvature radius of race " + std::to_string(k) +
         " =" + fmt::es(brggeom.racecurrad(k) * constants.slen, 12, 4) +
         ", roller crown radius =" + fmt::es(brggeom.recrn(i) * constants.slen, 12, 4));
  report("");
  report("");
  stop_run(1);
}

// A raceway no more curved than the element across the rolling direction (curvature-
// difference function at or above 1) closes round it: Hertz theory has no ellipse for it.
[[noreturn]] void stop_conforming_point_contact(int k, int i, double f) {
  report("");
  report("");
  report(fmt::x(5) + "Execution terminating due to a point contact at exact conformity");
  report(fmt::x(5) + "(element " + std::to_string(i) + " on race " + std::to_string(k) +
         ", curvature-difference function =" + fmt::es(f, 12, 4) +
         "): the raceway radius must exceed the element's.");
  report(fmt::x(5) + "Raceway curvature radius of race " + std::to_string(k) + " =" +
         fmt::es(brggeom.racecurrad(k) * constants.slen, 12, 4) +
         ", element crown radius =" + fmt::es(brggeom.recrn(i) * constants.slen, 12, 4));
  report("");
  report("");
  stop_run(1);
}

// Moment arms of a slice about the element and race mass centres, into slot n of race kk;
// tbc is read only where the element's centres differ.
void slicearms(int n, int kk, const double* tbc, const double* trc, const double* ccbgr,
               const double* ccrgr, double ct, double st) {
  auto& rv = revecs;
  const int i = rv.ire;
  const int k = rv.irace;
  double a[3], b[3], cr[3];
  m3::mv(trc, ccbgr, b);
  if (centre_offset(i)) {
    m3::mv(tbc, brggeom.regeocen.at(1, i), a);
    for (int c = 1; c <= 3; ++c) rv.cbsl(c, n, kk) = a[c - 1] + b[c - 1];
  } else {
    // (The product with the zero offset would add only a zero.)
    for (int c = 1; c <= 3; ++c) rv.cbsl(c, n, kk) = b[c - 1];
  }
  double p[3];
  for (int c = 1; c <= 3; ++c) p[c - 1] = ccrgr[c - 1] + brggeom.racegeocen(c, k);
  m3::mv(trc, p, cr);
  for (int c = 1; c <= 3; ++c) rv.crsl(c, n, kk) = cr[c - 1];
  rv.asc(1, n, kk) = ct;
  rv.asc(2, n, kk) = st;
}

// Middle of the contact: the slice state left by the last kelc5 call goes to slot n.
void slicearms(int n, int kk) {
  const auto& rv = revecs;
  slicearms(n, kk, rv.tbc.data(), rv.trc.data(), rv.ccbgr.data(), rv.ccrgr.data(), rv.tra(2, 2),
            rv.tra(2, 3));
}

// Ends of the loaded zone of the current line contact, and the deflection when unloaded.
double xj[3], xk[3];
bool found_contact;
double nocontact_def;
// Ends of the usable profile of the current roller over the race land (see land_ends).
double xe[3];

void flngcontact(int k, int i) {
  auto& rv = revecs;
  auto& v = vecmats;
  auto& f = flngdata;
  const auto& g = brggeom;
  // Kinematics in race coordinates.
  double ve[3] = {v.revel(1, i), v.inerttoiaz(3, 2, i) * v.revel(2, i),
                  v.inerttoiaz(3, 3, i) * v.revel(2, i)};
  m3::mv(rv.tir.data(), ve, f.vbr.data());
  // The element's azimuth frame turns at the orbital rate: the race moves in it by its own
  // velocity less that of the frame at the race centre, and turns at its spin less the rate.
  const double thd = v.revel(3, i);
  const double vr[3] = {v.racevel(1, k), v.racevel(2, k) + thd * v.racegc(3, k),
                        v.racevel(3, k) - thd * v.racegc(2, k)};
  m3::mv(rv.tir.data(), vr, f.vrr.data());
  m3::mv(rv.tbr.data(), v.reangvel.at(1, i), f.ombr.data());
  f.omrr(1) = v.raceangvel(1, k) - thd;
  f.omrr(2) = v.raceangvel(2, k);
  f.omrr(3) = v.raceangvel(3, k);
  for (int j = 1; j <= 2; ++j) {
    if (g.kflngind(j, k) == 0) continue;
    const int fl = 2 * (k - 1) + j;
    errors.iarray(1) = i;
    errors.iarray(2) = j;
    errors.iarray(3) = k;
    solutions.raceflngwri(fl, i) = 0.0;
    solutions.flngsv(fl, i) = 0.0;
    f.xcc = g.recorcen(1, j, i);
    f.rcc = g.recorcen(2, j, i);
    m3::mul(rv.tbr.data(), g.tre.at(1, 1, j, i), f.ter.data());
    f.rf(1) = g.flngorigin(1, j, k);
    f.rf(2) = 0.0;
    f.rf(3) = g.flngorigin(2, j, k) + opcond.raceexp(k);
    m3::copy(g.traf.at(1, 1, j, k), f.trafjk.data());
    m3::mul(f.trafjk.data(), rv.tra.data(), f.trf.data());
    m3::copy(v.racetoiaz.at(1, 1, k, i), rv.tria.data());
    f.erad = g.reendrad(j, i);
    f.corrad = g.recorrad(j, i);
    f.ecc = g.reendcen(j, i);
    f.fht = g.flnght(j, k);
    for (int c = 1; c <= 6; ++c) f.conf(c) = constants.flngcons(c, j, k);
    int iedge = 0, ilinear = 0;
    kelc3::kelc3(iedge, ilinear);
    if (errors.ierind != 0) kela9();
    f.istat(j, k, i) = iedge;
    solutions.idflngcon(fl, i) = ilinear;
    solutions.flngentvel(fl, i) = f.flngentveljk;
    solutions.flngreconpos(fl, i) = f.flngreconposjk;
    solutions.flngslip(fl, i) = f.flngslipjk;
    solutions.flngforce(fl, i) = f.qf;
    solutions.flngconwidtha(fl, i) = f.af;
    solutions.flngconwidthb(fl, i) = f.bf;
    solutions.flngdef(fl, i) = f.delf;
    solutions.flngconposz(fl, i) = f.ccff(3);
    solutions.flngsv(fl, i) = f.svf;
    solutions.raceflngwri(fl, i) = f.qvf;
    solutions.reendwr(j, i) += f.qvf;
    if (f.qf > 0.0) rv.idflngsol += 1;
    for (int c = 1; c <= 3; ++c) {
      for (int m = 1; m <= 4; ++m) {
        loadder.dbflngfor(c, m) += f.dbflngforjk(c, m);
        loadder.dbflngmom(c, m) += f.dbflngmomjk(c, m);
      }
      if (k <= 2) {
        rv.raceflngnfor(c, k) += f.rflngforjk(c);
        rv.raceflngnmom(c, k) += f.rflngmomjk(c);
        for (int m = 1; m <= 5; ++m) {
          loadder.drflngfor(c, m, k) += f.drflngforjk(c, m);
          loadder.drflngmom(c, m, k) += f.drflngmomjk(c, m);
        }
      }
      rv.raceflngfor(c, k) += f.raceflngforjk(c);
      rv.raceflngmom(c, k) += f.raceflngmomjk(c);
      rv.reflngfor(c) += f.reflngforjk(c);
      rv.reflngmom(c) += f.reflngmomjk(c);
      rv.bflngfor(c) += f.bflngforjk(c);
      rv.bflngmom(c) += f.bflngmomjk(c);
    }
  }
  for (int c = 1; c <= 3; ++c) {
    setupb1.raceflngfors(c, k, i) = rv.raceflngfor(c, k);
    setupb1.raceflngmoms(c, k, i) = rv.raceflngmom(c, k);
  }
}

// Crown-circle centre cc of element i facing race slot k (from the element centre p, race
// azimuth frame; t: element to race azimuth frame) and the raceway curvature centre qc the
// contact normal runs to. The normal of a body of revolution meets its axis: it lies in the
// element's plane through its axis and the crown centre, and, on a curved raceway, in the
// race's plane through the bearing axis and its curvature centre. So the normal is the line
// through the crown centre of the element's plane that holds qc (the point of the circle at
// extreme distance from qc, on the side away from the race) and the raceway centre qc in the
// race's plane that holds the crown centre, at the angle phi about the bearing axis from the
// element's azimuth where both hold. A skewed element that touches the race off its middle
// has its crown centre off the plane through the bearing axis and the element centre: with
// the centres taken in that plane the normal missed one of the axes, and the normal load
// turned the element (or the race) about its axis, putting in power that nothing supplied.
// The angle is found by Newton's rule on the distance of the crown centre from the race's
// plane at phi, in tan phi, with its derivative in closed form. From phi = 0 (the first step is
// the first-order closed form of the angle) the error squares at each step; the search stops
// at a residual within its rounding, and a last step whose remaining error, judged from the
// last two steps, is below that is taken to first order instead of another evaluation. A ball, a
// raceway centre on the bearing axis, or a straight raceway, whose normal is the raceway cone's,
// needs no search.
void crowncentre(int k, int i, const double* t, const double* p, double* cc, double* qc) {
  const auto& g = brggeom;
  const double a = g.recurcen(1, i), rho = g.recurcen(2, i);
  const bool curved = std::fabs(g.racecurrad(k)) <= constants.crnlmt;
  const double rq = curved ? w.rr : 0.0;
  const double sg = constants.sig(k);
  // The search works on copies, which no store through cc or qc can change: the element axis
  // e1 and the centre of the crown circle on it ca, race azimuth frame; the element centre.
  const double e1[3] = {t[0], t[1], t[2]};
  const double ca[3] = {a * e1[0], a * e1[1], a * e1[2]};
  const double pc[3] = {p[0], p[1], p[2]};
  double c[3], q[3] = {qc[0], qc[1], qc[2]};
  auto put = [&] {
    for (int j = 0; j < 3; ++j) {
      cc[j] = c[j];
      qc[j] = q[j];
    }
  };
  // The crown centre facing direction u (from the element centre): the part v of u across the
  // element axis, of length h, gives the crown centre c = ca + r v, r = +-rho / h, on the side
  // away from the race. Returns 1 / h (zero when u runs along the axis).
  double v[3], r = 0.0;
  auto facing = [&](const double* u) {
    const double q1 = e1[0] * u[0] + e1[1] * u[1] + e1[2] * u[2];
    for (int j = 0; j < 3; ++j) v[j] = u[j] - q1 * e1[j];
    const double hh = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    double ih = 0.0;
    if (hh > 1.0e-24 * (q1 * q1 + hh)) {
      ih = 1.0 / std::sqrt(hh);
      r = rho * ih;
    } else {
      // An element axis along u leaves every centre of the circle at the same distance: the
      // one in the plane through the bearing axis.
      const double t22 = m3::el(t, 2, 2), t23 = m3::el(t, 2, 3);
      for (int j = 0; j < 3; ++j) v[j] = t22 * t[6 + j] - t23 * t[3 + j];
      r = rho / std::sqrt(t22 * t22 + t23 * t23);
    }
    // The other extreme, half a turn round, when this one lies on the race's side.
    if (sg * (ca[2] + r * v[2]) > 0.0) r = -r;
    for (int j = 0; j < 3; ++j) c[j] = ca[j] + r * v[j];
    return ih;
  };
  if (!curved) {
    // The raceway normal, race azimuth frame.
    double ne[3], u[3];
    for (int j = 0; j < 3; ++j) ne[j] = vecmats.tacs(3, j + 1, k, i);
    m3::reframe(revecs.tria.data(), revecs.tra.data(), ne, u);
    facing(u);
    put();
    return;
  }
  // The crown centre facing the raceway centre at angle phi, tp = tan phi: the distance f of
  // the crown centre from the race's plane at phi divided by cos phi, and its derivative df in
  // tp. The raceway centre moves along -rq cf^3 (0, 1, tp) = -s n as tp grows; the crown centre
  // follows across the element axis by r times the part of that move across both the axis and
  // v: c' = -r s (n - (e1.n) e1 - (v.n) v / h^2).
  double f = 0.0, df = 0.0, s = 0.0, en = 0.0, vn = 0.0, ih = 0.0, rf = 0.0;
  q[0] = g.racecurcen(1, k);
  auto centre = [&](double tp) {
    const double cf = 1.0 / std::sqrt(1.0 + tp * tp);
    q[1] = -rq * (tp * cf);
    q[2] = rq * cf;
    const double u[3] = {q[0] - pc[0], q[1] - pc[1], q[2] - pc[2]};
    ih = facing(u);
    // (A crown centre taken in the plane through the bearing axis stays where it is.)
    rf = ih > 0.0 ? r : 0.0;
    const double z = pc[2] + c[2];
    f = (pc[1] + c[1]) + z * tp;
    s = rq * cf * cf * cf;
    en = e1[1] + e1[2] * tp;
    vn = (v[1] + v[2] * tp) * ih;
    df = z - rf * s * ((1.0 + tp * tp) - en * en - vn * vn);
  };
  centre(0.0);
  // Rounding of f: of the sums of the centres' coordinates, and of the crown centre's turn.
  const double eps = std::numeric_limits<double>::epsilon(), eps8 = 8.0 * eps;
  const double tol0 = eps8 * (std::fabs(pc[1]) + std::fabs(a) + 2.0 * std::fabs(rho));
  const double tol1 = eps8 * (std::fabs(pc[2]) + std::fabs(a) + std::fabs(rho));
  double tp = 0.0, last = 0.0;
  // A ball's centre, and a raceway centre on the bearing axis, stay where they are. A strongly
  // skewed element may have the residual pass a minimum off zero near phi = 0, and the search
  // head away from the root first: some ten steps then.
  for (int it = 0; it < 16 && rq != 0.0 && rho != 0.0 && df != 0.0; ++it) {
    const double tol = tol0 + tol1 * std::fabs(tp);
    if (!(std::fabs(f) > tol)) break;
    const double step = -f / df;
    // The error left after this step is at most about step^2 / last: the ratio of the last
    // two steps bounds the rate of convergence, quadratic or not. When the residual it leaves
    // is within tol, and the second-order terms of the centres' move (about rq step^2) are
    // below their rounding, the step is taken to first order.
    if (it > 0 && step * step <= eps && step * step * std::fabs(df) <= tol * std::fabs(last)) {
      const double n[3] = {0.0, 1.0, tp}, ds = -s * step, dc = rf * ds;
      q[1] += ds;
      q[2] += ds * tp;
      for (int j = 0; j < 3; ++j) c[j] += dc * (n[j] - en * e1[j] - vn * ih * v[j]);
      break;
    }
    last = step;
    tp += step;
    centre(tp);
  }
  put();
}

}  // namespace

void kelc1() {
  auto& rv = revecs;
  auto& v = vecmats;
  const auto& g = brggeom;
  const int i = rv.ire;
  m3::copy(v.retoiaz.at(1, 1, i), rv.tbia.data());
  m3::copy(v.inerttoiaz.at(1, 1, i), rv.tia.data());
  for (int c = 0; c < 3; ++c) w.g[c] = v.regci(c + 1, i);
  m3::copy(v.inerttore.at(1, 1, i), w.e);
  w.cth = v.inerttoiaz(3, 3, i);
  w.sth = v.inerttoiaz(2, 3, i);

  rv.idflngsol = 0;
  solutions.reendwr(1, i) = 0.0;
  solutions.reendwr(2, i) = 0.0;
  rv.raceflngfor.fill(0.0);
  rv.raceflngmom.fill(0.0);
  rv.raceflngnfor.fill(0.0);
  rv.raceflngnmom.fill(0.0);
  rv.bflngfor.fill(0.0);
  rv.bflngmom.fill(0.0);
  rv.reflngfor.fill(0.0);
  rv.reflngmom.fill(0.0);
  loadder.dbflngfor.fill(0.0);
  loadder.dbflngmom.fill(0.0);
  loadder.drflngfor.fill(0.0);
  loadder.drflngmom.fill(0.0);

  for (int k = 1; k <= g.nrace; ++k) {
    if (rv.krace(k) <= 0) continue;
    rv.irace = k;
    m3::copy(v.inerttorace.at(1, 1, k), rv.tir.data());
    m3::mul_nt(rv.tir.data(), w.e, rv.tbr.data());
    m3::copy(rv.tbr.data(), rv.tbrs.at(1, 1, k));
    m3::copy(v.racetoiaz.at(1, 1, k, i), rv.tria.data());
    if (loadder.ider != 0) {
      m3::copy(loadder.inerttorace2.at(1, 1, k), loadder.tir2.data());
      m3::copy(loadder.inerttorace3.at(1, 1, k), loadder.tir3.data());
    }
    for (int c = 0; c < 3; ++c) w.dd[c] = w.g[c] - v.racegc(c + 1, k);
    m3::mv(rv.tir.data(), w.dd, rv.bgrgr.data());
    rv.sii = kelb3(rv.bgrgr(2), rv.bgrgr(3));
    // Its cosine and sine from the direction cosines of the element centre in the race's
    // radial plane (a centre on the race axis has azimuth zero).
    const double rad = std::sqrt(rv.bgrgr(2) * rv.bgrgr(2) + rv.bgrgr(3) * rv.bgrgr(3));
    w.cs = rad > 0.0 ? rv.bgrgr(3) / rad : 1.0;
    w.ss = rad > 0.0 ? -rv.bgrgr(2) / rad : 0.0;
    m3::r1(w.ss, w.cs, rv.tra.data());
    m3::copy(rv.tra.data(), rv.tras.at(1, 1, k));

    // Raceway taper variation of a cylindrical or tapered roller race.
    if ((g.kbrg == 2 || g.kbrg == 4) && k <= 2 && g.rltaper(1, k) != 0.0) {
      const double phi = (k - 1) * constants.pi + g.racetaper(k) + g.rltaper(1, k);
      solutions.conang(k, 1, i) = phi;
      v.tacs(1, 1, k, i) = std::cos(phi);
      v.tacs(3, 3, k, i) = std::cos(phi);
      v.tacs(3, 1, k, i) = std::sin(phi);
      v.tacs(1, 3, k, i) = -std::sin(phi);
    }

    double p[3];
    m3::mv(rv.tra.data(), rv.bgrgr.data(), p);

    const int ib = g.nre + g.ncseg + k;
    w.rr = kelc7(ib, 0, options.kracegeoimp(k), 0.0, rv.sii);
    w.h = 0.0;
    if (subx.jcm(6) != 0) {
      double u = 0.0;
      int kk = k;
      double sii = rv.sii;
      w.rr += kelx6(kk, &u, sii);
      w.h = u * g.bredia;
    }

    // Centre of the element profile curvature that faces the race (point contacts), and the
    // raceway curvature centre the normal runs to.
    double cc[3] = {0.0, 0.0, 0.0}, qc[3] = {g.racecurcen(1, k), 0.0, w.rr};
    if (g.kcontype(k, i) < 1) {
      double t[9];
      m3::mul(rv.tra.data(), rv.tbr.data(), t);
      crowncentre(k, i, t, p, cc, qc);
    }
    m3::mtv(rv.tra.data(), cc, rv.bcbgrs.at(1, k));
    for (int c = 0; c < 3; ++c) w.d[c] = p[c] + cc[c] - qc[c];

    if (g.kcontype(k, i) < 1)
      pointcontact();
    else
      linecontact();
    solutions.radiusx(k, i) = rv.radx(k);

    if (g.kflnginds != 0 && k <= 2 && g.kflngindr(k) != 0) flngcontact(k, i);
  }
  if (g.kflnginds != 0)
    for (int c = 1; c <= 3; ++c) {
      setupb1.reflngfors(c, i) = rv.reflngfor(c);
      setupb1.reflngmoms(c, i) = rv.reflngmom(c);
    }
}

void pointcontact() {
  auto& rv = revecs;
  auto& v = vecmats;
  auto& s = solutions;
  auto& ld = loadder;
  const auto& g = brggeom;
  const auto& cn = constants;
  const int i = rv.ire;
  const int k = rv.irace;
  ld.dmt(k) = ld.dqt(k) = ld.dmx(k) = ld.dmr(k) = 0.0;
  ld.dqx(k) = ld.dqr(k) = ld.dqxx(k) = ld.dqyy(k) = ld.dqzz(k) = 0.0;

  const double rrc = g.racecurrad(k);
  double n[3], delta = 0.0, c = 0.0;
  double* tac = rv.tac.data();
  if (std::fabs(rrc) > cn.crnlmt) {
    m3::copy(v.tacs.at(1, 1, k, i), tac);
    n[0] = m3::el(tac, 3, 1);
    n[1] = m3::el(tac, 3, 2);
    n[2] = m3::el(tac, 3, 3);
    double td[3];
    m3::mv(tac, w.d, td);
    delta = g.recrn(i) + td[2];
    c = m3::el(tac, 1, 1);
  } else if (std::fabs(g.recrn(i)) <= cn.crnlmt) {
    const double dl = std::sqrt(w.d[0] * w.d[0] + w.d[1] * w.d[1] + w.d[2] * w.d[2]);
    for (int q = 0; q < 3; ++q) n[q] = w.d[q] / dl;
    delta = g.recrn(i) - w.h - rrc + dl;
    double u[3];
    m3::reframe(rv.tra.data(), rv.tria.data(), n, u);
    // Contact angle alpha = base angle + atan(u1 / u3) and tilt beta = atan(-u2 / |(u1, u3)|),
    // their sines and cosines from the direction cosines of the normal (the arc tangents in
    // the half turn of positive cosine) and the sum formula with the base angle's.
    const double base = rv.baseang(k);
    if (base != base_angle[k]) {
      base_angle[k] = base;
      base_sin[k] = std::sin(base);
      base_cos[k] = std::cos(base);
    }
    const double hx = std::sqrt(u[0] * u[0] + u[2] * u[2]);
    double alpha = base, st = 0.0, ct = 1.0;
    // The contact angle follows the normal continuously: rounding a small angle to zero made
    // the load a step function of the roller's place and stalled its equilibrium there.
    if (u[2] != 0.0) {
      alpha += std::atan(u[0] / u[2]);
      st = (u[2] < 0.0 ? -u[0] : u[0]) / hx;
      ct = std::fabs(u[2]) / hx;
    }
    double beta = 0.0, sb = 0.0, cb = 1.0;
    if (std::fabs(u[1]) > 1.0e-5) {
      beta = std::atan(-u[1] / hx);
      const double hn = std::sqrt(hx * hx + u[1] * u[1]);
      sb = -u[1] / hn;
      cb = hx / hn;
    }
    s.conang(k, 1, i) = alpha;
    s.conang(k, 2, i) = beta;
    const double sa = base_sin[k] * ct + base_cos[k] * st;
    const double ca = base_cos[k] * ct - base_sin[k] * st;
    // Rows (cos a, 0, -sin a), (sin a sin b, cos b, cos a sin b), (sin a cos b, -sin b, cos a cos
    // b).
    tac[0] = ca;
    tac[1] = sa * sb;
    tac[2] = sa * cb;
    tac[3] = 0.0;
    tac[4] = cb;
    tac[5] = -sb;
    tac[6] = -sa;
    tac[7] = ca * sb;
    tac[8] = ca * cb;
    c = n[2];
  } else {
    // A straight roller profile on a curved raceway has neither a normal nor a deflection.
    stop_straight_roller_on_curved_race(k, i);
  }
  s.condef(k, i) = delta;
  double m[3];
  m3::mtv(rv.tra.data(), n, m);
  m3::copy(tac, v.tacs.at(1, 1, k, i));

  if (delta > cn.tolr(1)) {
    // Principal curvatures of race and element.
    double c1, c2;
    if (std::fabs(rrc) < cn.crnlmt) {
      c1 = -1.0 / rrc;
      c2 = -1.0 / (w.rr / c + rrc);
    } else {
      c1 = 0.0;
      c2 = -c / w.rr;
    }
    const double rho1 = g.recur(1, i), rho2 = g.recur(2, i);
    rv.radx(k) = 1.0 / (c2 + rho1);
    const double sum = rho1 + rho2 + c2 + c1;
    s.cursum(k, i) = sum;
    const double f = (rho1 - rho2 + c2 - c1) / sum;
    if (!(rho2 + c1 > 0.0) || !(f < 1.0)) stop_conforming_point_contact(k, i, f);
    double q, a, b, pr;
    // A nearly line contact needs a usable profile length. A ball has none and stays a
    // Hertz contact; beyond the accurate range of the table its ellipticity is solved exactly.
    if (f <= 0.9995 || g.reconlmt(2, i) <= 0.0) {
      // An error of an earlier race slot stays for the caller.
      double as = 0.0, bs = 0.0, ds = 0.0;
      kelc4keep(f, as, bs, ds, f <= 0.9995 ? 0 : 1);
      s.astar(k, i) = as;
      s.bstar(k, i) = bs;
      // Load (2 sum / 3) y^1.5 and semi-axis scale r = sqrt(y) of the deflection ratio
      // y = 2 delta / (delta* sum).
      const double y = 2.0 * delta / (ds * sum);
      const double r = std::sqrt(y);
      const double pp = y * r * (2.0 * sum / 3.0);
      q = pp / cn.qmrerace(k);
      a = as * r;
      b = bs * r;
      pr = pointpressure(q, a, b);
      ld.dqn(k) = 1.5 * q / delta;
    } else {
      const double len = 2.0 * g.reconlmt(2, i);
      a = len / 2.0;
      double stiff = 0.0;
      kelc6(1, delta, cn.qrerace.at(1, race_of(k)), len, sum, b, stiff, q);
      pr = linepressure(q, a, b);
      // The solver's stiffness is the derivative of the line-contact law, 1.1111111 q / delta.
      ld.dqn(k) = stiff;
    }
    s.conload(k, i) = q;
    s.conwidtha(k, i) = a;
    s.conwidthb(k, i) = b;
    s.conpress(k, i) = pr;
    s.qcl(k, i) = q;
    s.acl(k, i) = 4.0 * a / 3.0;
    if (std::fabs(rrc) > cn.crnlmt) {
      // Straight raceway: the normal is the raceway cone's.
      const double sd = ld.dqn(k) * g.racecostaper(k) * cn.sig(k);
      ld.dqx(k) = g.racetantaper(k) * sd;
      ld.dqr(k) = sd;
      ld.dqxx(k) = -g.racetantaper(k) * sd;
      ld.dqyy(k) = w.ss * sd;
      ld.dqzz(k) = -w.cs * sd;
    } else {
      // Curved raceway: the deflection grows along the line from the raceway curvature centre
      // to the element's, at the contact angle (bearing-frame direction of the normal).
      double u[3];
      m3::mtv(rv.tir.data(), m, u);
      const double dn = ld.dqn(k);
      ld.dqx(k) = dn * u[0];
      ld.dqr(k) = dn * (u[2] * w.cth - u[1] * w.sth);
      ld.dqxx(k) = -dn * u[0];
      ld.dqyy(k) = -dn * u[1];
      ld.dqzz(k) = -dn * u[2];
    }
  } else {
    s.conload(k, i) = 0.0;
    s.conwidtha(k, i) = 0.0;
    s.conwidthb(k, i) = 0.0;
    s.conpress(k, i) = 0.0;
    s.qcl(k, i) = 0.0;
    s.acl(k, i) = 0.0;
  }

  // Contact point and moment arms about the element and race mass centres.
  for (int q = 1; q <= 3; ++q) rv.ccbgr(q) = g.recrn(i) * m[q - 1] + rv.bcbgrs(q, k);
  m3::mul(tac, rv.tbia.data(), rv.tbc.data());
  m3::mul_nt(rv.tbc.data(), rv.tbr.data(), rv.trc.data());
  double a1[3], a2[3], pc[3];
  m3::mv(rv.tbc.data(), g.regeocen.at(1, i), a1);
  m3::mv(rv.trc.data(), rv.ccbgr.data(), a2);
  for (int q = 1; q <= 3; ++q) v.cbs(q, k, i) = a1[q - 1] + a2[q - 1];
  for (int q = 1; q <= 3; ++q) pc[q - 1] = rv.ccbgr(q) + rv.bgrgr(q) + g.racegeocen(q, k);
  m3::mv(rv.trc.data(), pc, a1);
  for (int q = 1; q <= 3; ++q) v.crs(q, k, i) = a1[q - 1];
  double rc = 0.0, cr = 0.0;
  for (int q = 1; q <= 3; ++q) {
    rc += rv.tbc(q, 1) * v.cbs(q, k, i);
    cr += rv.trc(q, 1) * v.crs(q, k, i);
  }
  s.reconctrpos(k, i) = rc;
  s.raceconctrpos(k, i) = cr;
  for (int q = 1; q <= 3; ++q) pc[q - 1] = rv.bgrgr(q) + rv.ccbgr(q);
  s.radconposr(k, i) = m3::el(rv.tra.data(), 3, 1) * pc[0] + m3::el(rv.tra.data(), 3, 2) * pc[1] +
                       m3::el(rv.tra.data(), 3, 3) * pc[2];
}

namespace {

// Interference values at the points the end searches of the current contact have met, kept
// while one linecontact call runs, whose frames are fixed.
struct Probes {
  ProbeTable table;
  bool held = false;   // inside linecontact
  bool ahead = false;  // the points of the first local search and of the probing from the
                       // roller ends are in the table
};
Probes probes;
struct HoldProbes {
  HoldProbes() {
    probes.table.newcall();
    probes.held = true;
    probes.ahead = false;
  }
  ~HoldProbes() { probes.held = false; }
};

// The interference at x, met or formed: the root finder's function of the end searches.
double probe(double& x) {
  const double at = x;
  double g;
  if (probes.table.find(at, g)) return g;
  g = kelc5_value(x);
  probes.table.put(at, g);
  return g;
}

// The interference at the points among x[0..n-1] (n at most kelc5_values_max) not yet met,
// formed together (each value as kelc5_value gives it alone) and entered in the table, where
// the searches then find them; a point a search does not reach is formed all the same.
void prefetch(int n, const double* x) {
  probes.table.fill<kelc5_values_max>(
      n, x, [](int m, const double* xv, double* gv) { return kelc5_values(m, xv, gv); });
}

// Fractions of the half lengths at which the contact is probed from the roller ends inwards.
constexpr double frac[6] = {0.0, 1.0, 0.75, 0.5, 0.25, 0.0};

// Number of the root finder's first points taken in one batch.
constexpr int search_count = 4;

// Ends of the usable profile of roller i over the land of the current race, into xe[1..2]:
// the profile limits, or the points of the roller axis whose slice contact point lies on the
// land's edge. Past the edge the slice interference is -1, a step and not the interference:
// a search or a trial point there sees no contact where the roller, shifted axially, still
// presses its end on the raceway. The edge is found by false position (Illinois) on the
// axial position of the slice point, nearly linear along the roller, from the middle.
void land_ends(int i, int k) {
  const double land = brggeom.racelandlmt(k);
  double u0 = 0.0;
  bool middle = false;
  for (int j = 1; j <= 2; ++j) {
    const double r = brggeom.reconlmt(j, i);
    xe[j] = r;
    const double ur = kelc5_axial(r);
    if (std::fabs(ur) <= land) continue;
    if (!middle) {
      u0 = kelc5_axial(0.0);
      middle = true;
    }
    // A roller whose middle is off the land keeps its profile limits (no slice there bears).
    if (std::fabs(u0) > land) continue;
    const double edge = ur > 0.0 ? land : -land;
    double xi = 0.0, fi = u0 - edge, xo = r, fo = ur - edge;
    int side = 0;
    for (int it = 0; it < 60 && std::fabs(xo - xi) > 1.0e-14 * std::fabs(r); ++it) {
      double x = (xi * fo - xo * fi) / (fo - fi);
      if (!(x > std::min(xi, xo) && x < std::max(xi, xo))) x = 0.5 * (xi + xo);
      const double u = kelc5_axial(x);
      if (std::fabs(u) <= land) {
        xi = x;
        fi = u - edge;
        if (side < 0) fo *= 0.5;
        side = -1;
      } else {
        xo = x;
        fo = u - edge;
        if (side > 0) fi *= 0.5;
        side = 1;
      }
    }
    xe[j] = xi;  // the last point found on the land
  }
}

// Trial points of the current contact along the profile over the land, in ascending order: the
// fractions 1, 0.75, 0.5 and 0.25 of both half profiles and the middle, and, on a crowned
// profile, the ends of its straight part. The profile's slope changes there, and there the
// interference of a roller pressed lightly on the outer race (as by its centrifugal force alone)
// peaks, its loaded stretch often narrower than the spacing of the fractions. Between those ends
// (the kinks) and the ends over the land the interference is smooth: a piece of the profile. A
// piece that holds no trial point between its ends gets its middle, so that each has three.
struct Trials {
  static constexpr int max = 20;  // 9 fractions, 2 kinks, 3 piece middles, 3 vertices
  int n = 0;
  double x[max];
  double g[max];  // interferences, once probed
  int nb = 0;
  int b[6];  // indices of the piece ends: the first point, the kinks, the last point
};
Trials tr;

void insert_trial(int at, double x) {
  for (int t = tr.n; t > at; --t) {
    tr.x[t] = tr.x[t - 1];
    tr.g[t] = tr.g[t - 1];
  }
  tr.x[at] = x;
  ++tr.n;
  for (int p = 0; p < tr.nb; ++p)
    if (tr.b[p] >= at) ++tr.b[p];
}

void trial_points(int i) {
  const auto& g = brggeom;
  tr.n = 0;
  for (int t = 1; t <= 4; ++t) tr.x[tr.n++] = frac[t] * xe[1];
  tr.x[tr.n++] = frac[5] * xe[2];
  for (int t = 4; t >= 1; --t) tr.x[tr.n++] = frac[t] * xe[2];
  // (Sorted, should a profile lie on one side of the element centre.)
  std::sort(tr.x, tr.x + tr.n);
  tr.nb = 0;
  tr.b[tr.nb++] = 0;
  if (g.recrn(i) < constants.crnlmt) {
    const double kink[2] = {std::min(g.recenlmt(1, i), g.recenlmt(2, i)),
                            std::max(g.recenlmt(1, i), g.recenlmt(2, i))};
    for (const double xk : kink) {
      if (!(xk > tr.x[0] && xk < tr.x[tr.n - 1])) continue;
      int at = 0;
      while (tr.x[at] < xk) ++at;
      if (tr.x[at] != xk) insert_trial(at, xk);
      if (tr.b[tr.nb - 1] != at) tr.b[tr.nb++] = at;
    }
  }
  tr.b[tr.nb++] = tr.n - 1;
  for (int p = 0; p + 1 < tr.nb; ++p)
    if (tr.b[p + 1] - tr.b[p] == 1)
      insert_trial(tr.b[p] + 1, 0.5 * (tr.x[tr.b[p]] + tr.x[tr.b[p] + 1]));
}

// The interference at every trial point.
void probe_trials() {
  prefetch(tr.n, tr.x);
  for (int t = 0; t < tr.n; ++t) tr.g[t] = probe(tr.x[t]);
}

// When no trial point bears: the highest point of each piece may lie between its trial points,
// on a crown or a skewed straight part along which the interference is nearly a parabola. The
// vertex of the parabola through the piece's highest trial point and its neighbours there is
// probed; a loaded one joins the trial points. Returns the largest interference met.
double vertex_points(double gmax) {
  double xv[6];
  int at[6], nv = 0;
  for (int p = 0; p + 1 < tr.nb; ++p) {
    const int s0 = tr.b[p], s1 = tr.b[p + 1];
    int m = s0;
    for (int t = s0 + 1; t <= s1; ++t)
      if (tr.g[t] > tr.g[m]) m = t;
    const int c = m == s0 ? s0 + 1 : m == s1 ? s1 - 1 : m;
    const double x0 = tr.x[c - 1], x1 = tr.x[c], x2 = tr.x[c + 1];
    const double d1 = (tr.g[c] - tr.g[c - 1]) / (x1 - x0);
    const double d2 = (tr.g[c + 1] - tr.g[c]) / (x2 - x1);
    const double curv = (d2 - d1) / (x2 - x0);
    if (!(curv < 0.0)) continue;
    const double x = 0.5 * (x0 + x1) - d1 / (2.0 * curv);
    if (!(x > x0 && x < x2) || x == x1) continue;
    xv[nv] = x;
    at[nv++] = x < x1 ? c : c + 1;
  }
  if (nv == 0) return gmax;
  prefetch(nv, xv);
  // From the last, so that the places of the earlier ones stay.
  for (int q = nv - 1; q >= 0; --q) {
    const double gv = probe(xv[q]);
    gmax = std::max(gmax, gv);
    if (gv > constants.tolr(1)) {
      insert_trial(at[q], xv[q]);
      tr.g[at[q]] = gv;
    }
  }
  return gmax;
}

// Index of the trial point nearest x.
int nearest_trial(double x) {
  int m = 0;
  for (int t = 1; t < tr.n; ++t)
    if (std::fabs(tr.x[t] - x) < std::fabs(tr.x[m] - x)) m = t;
  return m;
}

// Whether the zone [x1, x2] found from the previous ends is the loaded zone from its first to
// its last loaded point, as the fresh search finds it from any start: no trial point beyond it
// bears, and one within it does. A zone from the previous ends may be one of two loaded
// stretches (a skewed roller on the outer race) or lie between the trial points; the fresh
// search then decides.
bool whole_zone(double x1, double x2) {
  if (!(x1 < x2)) return false;
  const double tol = constants.tolr(1);
  double xp[Trials::max];
  int np = 0;
  for (int t = 0; t < tr.n; ++t)
    if (tr.x[t] < x1 || tr.x[t] > x2) xp[np++] = tr.x[t];
  prefetch(np, xp);
  for (int q = 0; q < np; ++q)
    if (probe(xp[q]) > tol) return false;
  // Within, from the middle outwards.
  auto bears = [&](int t) {
    return t >= 0 && t < tr.n && tr.x[t] >= x1 && tr.x[t] <= x2 && probe(tr.x[t]) > tol;
  };
  const int m = nearest_trial(0.5 * (x1 + x2));
  if (bears(m)) return true;
  for (int d = 1; d < tr.n; ++d)
    if (bears(m - d) || bears(m + d)) return true;
  return false;
}

// Bracket of the local search for end j of element i from x, the previous end: at most h0
// (the previous half length) and a tenth of the half profile each way, within the profile
// over the land; false when none is left.
bool local_bracket(int j, int i, double x, double h0, double& lo, double& hi) {
  const double hs = std::min(h0, constants.one10 * std::fabs(brggeom.reconlmt(j, i)));
  if (j == 1) {
    lo = std::max(xe[1], x - hs);
    hi = x + hs;
  } else {
    lo = x - hs;
    hi = std::min(xe[2], x + hs);
  }
  return lo < hi;
}

// The root finder's search_count first points from x in [lo, hi]: the bracket ends, the
// forward-difference point of its first Newton step and, should that step fail, the bracket
// middle.
int search_points(double x, double lo, double hi, double* xp) {
  xp[0] = lo;
  xp[1] = hi;
  xp[2] = x + constants.tolr(2);
  xp[3] = 0.5 * (lo + hi);
  return search_count;
}

}  // namespace

void newcontlmts() {
  const auto& g = brggeom;
  const int i = revecs.ire;
  const double tol = constants.tolr(1);
  if (!probes.held) probes.table.newcall();
  trial_points(i);
  probe_trials();
  double gmax = -1.0e10;
  for (int t = 0; t < tr.n; ++t) gmax = std::max(gmax, tr.g[t]);
  if (!(gmax > tol)) gmax = vertex_points(gmax);
  // The zone runs from the first to the last loaded point (over an unloaded stretch between,
  // whose slices bear nothing).
  int f = -1, l = -1;
  for (int t = 0; t < tr.n; ++t)
    if (tr.g[t] > tol) {
      if (f < 0) f = t;
      l = t;
    }
  if (f < 0) {
    found_contact = false;
    nocontact_def = gmax;
    // An unloaded contact leaves the slice state of its middle.
    double x0 = frac[5] * xe[2];
    kelc5(x0);
    xj[1] = g.reconlmt(1, i);
    xj[2] = g.reconlmt(2, i);
    solutions.conwidtha(revecs.irace, i) = 0.0;
    solutions.conwidthb(revecs.irace, i) = 0.0;
    solutions.conload(revecs.irace, i) = 0.0;
    return;
  }
  // Each end between the outermost loaded point and the unloaded one beyond it; a loaded point
  // at the end of the profile over the land is the end itself.
  xj[1] = tr.x[f];
  xk[1] = f > 0 ? tr.x[f - 1] : tr.x[f];
  xj[2] = tr.x[l];
  xk[2] = l < tr.n - 1 ? tr.x[l + 1] : tr.x[l];
  for (int j = 1; j <= 2; ++j) {
    if (xk[j] == xj[j]) continue;
    // Of the two points one is loaded; the other, not counted loaded but within the
    // tolerance of zero, is the end itself (its interference may have the sign of the loaded
    // point: no bracket).
    if (std::fabs(probe(xk[j])) <= tol) {
      xj[j] = xk[j];
      continue;
    }
    double lo = std::min(xj[j], xk[j]), hi = std::max(xj[j], xk[j]);
    xj[j] = lo;
    xk[j] = hi;
    double x = 0.5 * (lo + hi);
    int ier = 0;
    kelg3(x, lo, hi, probe, ier);
    if (ier != 0) {
      auto& e = raisesearcherror(errorcodes::krootlc, ier, -1, 1);
      e.imess(1) = "Error in LineContact procedure in Kelc1";
      break;
    }
    xj[j] = x;
    if (j == 1 && l < tr.n - 1) {
      // A symmetric contact: the other end mirrors the first when the mirror lies between the
      // last loaded point and the one beyond.
      double mx = -x;
      if (mx >= tr.x[l] && mx <= tr.x[l + 1] && std::fabs(probe(x) - probe(mx)) < tol) {
        xj[2] = mx;
        break;
      }
    }
  }
  found_contact = true;
}

void lcderivatives(double q, double s, const SliceGeometry& sl, double& mb) {
  auto& rv = revecs;
  const auto& ld = loadder;
  // Products with the slice azimuth frame tra (a turn about the race axis) from its non-zero
  // entries; of tac a only the first row is needed.
  const double ct = sl.ct, st = sl.st;
  double a[9], t1[3];
  turn(ct, st, rv.tir.data(), a);
  double r2[3], r1v[3];
  m3::mtv(w.e, sl.ccbgb, r2);
  const double* tac = rv.tac.data();
  const double row1[3] = {tac[0], tac[3], tac[6]};
  m3::mtv(a, row1, t1);  // t1 = row 1 of tac a
  const double pb = t1[0] * r2[0] + t1[1] * r2[1] + t1[2] * r2[2];
  mb = q * pb;
  // Without the solver's request the moment alone.
  if (ld.ider == 0) return;
  const double n[3] = {m3::el(a, 3, 1), m3::el(a, 3, 2), m3::el(a, 3, 3)};
  for (int c = 0; c < 3; ++c) r1v[c] = w.dd[c] + r2[c];
  const double pr = t1[0] * r1v[0] + t1[1] * r1v[1] + t1[2] * r1v[2];
  double* dv = w.dv;
  const double sc = s * rv.tac(1, 1);
  // The race radius under the contact point varies along the raceway (taper, crown): a move
  // of the point along the race axis changes the interference by minus that slope.
  // The azimuth of the point is formed only where the race radius depends on it.
  const int k = rv.irace;
  const int mr = brggeom.mrace(k), kv = options.kracegeoimp(k);
  const double psi = kelc7_varies_round(mr, kv) ? kelb3(sl.ccrgr[1], sl.ccrgr[2]) : 0.0;
  const double hs = 1.0e-6;
  const double xp = sl.ccrgr[0] + hs, xm = sl.ccrgr[0] - hs;
  const double slope = (kelc7_racebody(mr, kv, xp, psi) - kelc7_racebody(mr, kv, xm, psi)) /
                       (2.0 * hs);
  const double ss = sc * slope;
  const double ax[3] = {m3::el(a, 1, 1), m3::el(a, 1, 2),
                        m3::el(a, 1, 3)};  // race axis, bearing frame
  dv[Dqx] = sc * n[0] - ss * ax[0];
  dv[Dqr] = sc * (n[2] * w.cth - n[1] * w.sth) - ss * (ax[2] * w.cth - ax[1] * w.sth);
  double vm[9], vb[3];
  m3::mul_nt(a, ld.tib2.data(), vm);
  m3::mv(vm, sl.ccbgb, vb);
  dv[Dqt] = sc * vb[2] - ss * vb[0];
  dv[Dmx] = pb * dv[Dqx];
  dv[Dmr] = pb * dv[Dqr];
  dv[Dmt] = q * (tac[0] * vb[0] + tac[3] * vb[1] + tac[6] * vb[2]) + pb * dv[Dqt];
  dv[Dqxx] = -sc * n[0] + ss * ax[0];
  dv[Dqyy] = -sc * n[1] + ss * ax[1];
  dv[Dqzz] = -sc * n[2] + ss * ax[2];
  double a2[9], a3[9], w2[3], w3[3];
  turn(ct, st, ld.tir2.data(), a2);
  turn(ct, st, ld.tir3.data(), a3);
  m3::mv(a2, r1v, w2);
  m3::mv(a3, r1v, w3);
  dv[Dqt2] = sc * w2[2] - ss * w2[0];
  dv[Dqt3] = sc * w3[2] - ss * w3[0];
  dv[Dmxx] = -pr * dv[Dqxx] + q * t1[0];
  dv[Dmyy] = -pr * dv[Dqyy] + q * t1[1];
  dv[Dmzz] = -pr * dv[Dqzz] + q * t1[2];
  dv[Dmt2] = -pr * dv[Dqt2] - q * (tac[0] * w2[0] + tac[3] * w2[1] + tac[6] * w2[2]);
  dv[Dmt3] = -pr * dv[Dqt3] - q * (tac[0] * w3[0] + tac[3] * w3[1] + tac[6] * w3[2]);
}

void linecontact() {
  auto& rv = revecs;
  auto& v = vecmats;
  auto& s = solutions;
  auto& ld = loadder;
  const auto& g = brggeom;
  const auto& cn = constants;
  const int i = rv.ire;
  const int k = rv.irace;
  const double tol = cn.tolr(1);
  m3::copy(v.tacs.at(1, 1, k, i), rv.tac.data());
  ld.bm(k) = 0.0;
  ld.dqx(k) = ld.dqr(k) = ld.dqt(k) = ld.dmx(k) = ld.dmr(k) = ld.dmt(k) = 0.0;
  ld.dqxx(k) = ld.dqyy(k) = ld.dqzz(k) = ld.dqt2(k) = ld.dqt3(k) = 0.0;
  ld.dmxx(k) = ld.dmyy(k) = ld.dmzz(k) = ld.dmt2(k) = ld.dmt3(k) = 0.0;
  double s1 = 0.0;
  const double h0 = std::fabs(s.conlmts(2, k, i) - s.conlmts(1, k, i)) / 2.0;

  // The part of the profile over the race land, and the trial points along it.
  land_ends(i, k);
  trial_points(i);

  // Local search from the ends of the previous call, each start within its bracket.
  const HoldProbes hold;
  double start[3], lob[3], hib[3];
  bool bracket[3];
  for (int j = 1; j <= 2; ++j) {
    bracket[j] = local_bracket(j, i, s.conlmts(j, k, i), h0, lob[j], hib[j]);
    start[j] = bracket[j] ? std::clamp(s.conlmts(j, k, i), lob[j], hib[j]) : s.conlmts(j, k, i);
  }
  {
    // The ends over the land, the previous ends and the mirror of the first at once. A
    // contact unloaded at the previous call most likely still is: its local search fails and
    // the probing of the trial points follows (which holds the ends over the land), so their
    // points come too; otherwise a trial point within the previous zone.
    const double c1 = start[1], c2 = start[2];
    static_assert(3 + search_count + Trials::max <= kelc5_values_max);
    double xp[3 + search_count + Trials::max];
    int np = 0;
    xp[np++] = c1;
    xp[np++] = -c1;
    xp[np++] = c2;
    if (s.condef(k, i) < -tol) {
      if (bracket[1]) np += search_points(c1, lob[1], hib[1], xp + np);
      for (int t = 0; t < tr.n; ++t) xp[np++] = tr.x[t];
      probes.ahead = true;
    } else {
      // (The trial point nearest the middle shows the zone loaded within, see whole_zone.)
      xp[np++] = xe[1];
      xp[np++] = xe[2];
      xp[np++] = tr.x[nearest_trial(0.5 * (c1 + c2))];
    }
    prefetch(np, xp);
  }
  bool local_ok = true;
  bool endload = false;  // end 1 loaded at the end of the profile
  for (int j = 1; j <= 2; ++j) {
    double x = xe[j];
    const double ge = probe(x);
    if (ge > tol) {
      // Loaded at the end of the profile over the land: the zone ends there.
      xj[j] = x;
      if (j == 1) endload = true;
    } else {
      x = start[j];
      const double gx = probe(x);
      if (std::fabs(gx) < tol) {
        xj[j] = x;
      } else {
        if (!bracket[j]) {
          local_ok = false;
          break;
        }
        double lo = lob[j], hi = hib[j];
        if (j == 2 || !probes.ahead) {
          double xp[search_count];
          prefetch(search_points(x, lo, hi, xp), xp);
        }
        int ier = 0;
        kelg3(x, lo, hi, probe, ier);
        // A Newton step whose difference point fell past the land edge took the step there
        // for the slope: its small step is no sign of a root.
        double xd = x + cn.tolr(2);
        if (ier != 0 || (std::fabs(probe(x)) > tol && probe(xd) == -1.0)) {
          local_ok = false;
          break;
        }
        xj[j] = x;
      }
    }
    if (j == 1) {
      // A symmetric contact: the other end mirrors the first, a root within the profile, or
      // the end of the profile when that lies at the mirror point. (An end loaded at the end
      // of the profile does not mirror: a tapered roller's profile is not symmetric about
      // its centre, and its loaded zone runs to the other end. A first end past the middle
      // has its mirror before it, where no second end lies.)
      double x1 = xj[1], mx = -xj[1];
      const double g1 = probe(x1);
      const double gm = probe(mx);
      const bool mirror_end = gm > 0.0 && std::fabs(mx - xe[2]) <= tol;
      if (mx > x1 && ((!endload && mx <= xe[2] && std::fabs(g1 - gm) < tol) || mirror_end)) {
        xj[2] = mx;
        break;
      }
    }
  }
  // The zone from the previous ends is kept when it is the whole loaded zone, its middle loaded
  // or not (a skewed roller on the outer race presses both ends and may clear the middle).
  // Otherwise (unloaded, or only a part of the loaded zone) the fresh search decides, as from
  // any start: the contact depends on the roller's place alone.
  if (local_ok && whole_zone(xj[1], xj[2]))
    found_contact = true;
  else
    newcontlmts();
  s.conlmts(1, k, i) = xj[1];
  s.conlmts(2, k, i) = xj[2];

  if (!found_contact) {
    s.reconctrpos(k, i) = 0.0;
    s.raceconctrpos(k, i) = 0.0;
    s.conwidthdis(rv.ngm, k, i) = 0.0;
    s.conloaddis(rv.ngm, k, i) = 0.0;
    s.condef(k, i) = nocontact_def;
    s.conload(k, i) = 0.0;
    return;
  }

  // Loaded zone cut into the Gauss slices. The fatigue load of the contact is summed from the
  // slice loads by the life routine, which alone reads it.
  const double len = (xj[2] - xj[1]) / g.recostaper(i);
  s.acl(k, i) = len;
  const double a = len / 2.0;
  s.conwidtha(k, i) = a;
  const double xc = 0.5 * (xj[1] + xj[2]);
  double gmax = -1.0e10;
  const double* qc = cn.qrerace.at(1, k);
  const double sg = cn.sig(k);
  // The slice geometry of every slice, then the slice laws, then the sums.
  const int ng = rv.ngrid;
  SliceGeometry sl[Revecs::NG];
  for (int n = 1; n <= ng; ++n) sl[n - 1].x = xc + rv.xgl(n) * a;
  kelc5_slices(ng, sl);
  double qs[Revecs::NG], sns[Revecs::NG];
  for (int n = 1; n <= ng; ++n) {
    const SliceGeometry& c = sl[n - 1];
    const double gn = c.g;
    // (Beyond the race land the slice is unloaded and its curvature sum not used.)
    const double e = c.beyond ? 0.0
                              : (c.rrad - sg * c.brad) * g.racecostaper(k) / (c.rrad * c.brad);
    double b = 0.0, sn = 0.0, q = 0.0;
    kelc6(1, gn, qc, 1.0, e, b, sn, q);
    qs[n - 1] = q;
    sns[n - 1] = sn;
    s.conwidthdis(n, k, i) = b;
  }
  for (int n = 1; n <= ng; ++n) {
    const SliceGeometry& c = sl[n - 1];
    const double wn = rv.wgl(n) * a;
    const double gn = c.g, q = qs[n - 1];
    slicearms(n, k, c.tbc, c.trc, c.ccbgr, c.ccrgr, c.ct, c.st);
    gmax = std::max(gmax, gn);
    s.xcoord(n, k, i) = rv.cbsl(1, n, k);
    s.conloaddis(n, k, i) = q;
    s.condefdis(n, k, i) = gn;
    s1 += q * wn;
    double mb = 0.0;
    lcderivatives(q, sns[n - 1], c, mb);
    ld.bm(k) += mb * wn;
    if (ld.ider != 0) {
      const double* dv = w.dv;
      ld.dqx(k) += dv[Dqx] * wn;
      ld.dqr(k) += dv[Dqr] * wn;
      ld.dqt(k) += dv[Dqt] * wn;
      ld.dmx(k) += dv[Dmx] * wn;
      ld.dmr(k) += dv[Dmr] * wn;
      ld.dmt(k) += dv[Dmt] * wn;
      ld.dqxx(k) += dv[Dqxx] * wn;
      ld.dqyy(k) += dv[Dqyy] * wn;
      ld.dqzz(k) += dv[Dqzz] * wn;
      ld.dqt2(k) += dv[Dqt2] * wn;
      ld.dqt3(k) += dv[Dqt3] * wn;
      ld.dmxx(k) += dv[Dmxx] * wn;
      ld.dmyy(k) += dv[Dmyy] * wn;
      ld.dmzz(k) += dv[Dmzz] * wn;
      ld.dmt2(k) += dv[Dmt2] * wn;
      ld.dmt3(k) += dv[Dmt3] * wn;
    }
  }

  // Middle of the contact length.
  double xm = xc;
  const double gm = kelc5(xm);
  const double em = (rv.rrad - sg * rv.brad) * g.racecostaper(k) / (rv.rrad * rv.brad);
  const int ngm = rv.ngm;
  slicearms(ngm, k);
  rv.radx(k) = 1.0 / em;
  double bm = 0.0, sm = 0.0, qm = 0.0;
  kelc6(1, gm, qc, 1.0, em, bm, sm, qm);
  s.cursum(k, i) = em;
  for (int c = 1; c <= 3; ++c) {
    v.cbs(c, k, i) = rv.cbsl(c, ngm, k);
    v.crs(c, k, i) = rv.crsl(c, ngm, k);
  }
  s.radconposr(k, i) = m3::el(rv.tra.data(), 3, 1) * rv.ccrgr(1) +
                       m3::el(rv.tra.data(), 3, 2) * rv.ccrgr(2) +
                       m3::el(rv.tra.data(), 3, 3) * rv.ccrgr(3);
  double rc = 0.0, cr = 0.0;
  for (int c = 1; c <= 3; ++c) {
    rc += rv.tbc(c, 1) * rv.cbsl(c, ngm, k);
    cr += rv.trc(c, 1) * rv.crsl(c, ngm, k);
  }
  s.reconctrpos(k, i) = rc;
  s.raceconctrpos(k, i) = cr;
  s.conwidthdis(ngm, k, i) = bm;
  s.conloaddis(ngm, k, i) = qm;
  s.condef(k, i) = gmax;
  s.conload(k, i) = s1;
  // Half width and pressure of the mean load per unit length over the loaded length, also
  // when the middle of the zone carries none (a skewed roller pressing both ends of the outer
  // race): values kept from an earlier call would belong to another load, or be the zeros of
  // a contact that was unloaded then.
  if (s1 > 0.0) {
    s.conwidthb(k, i) = std::sqrt(cn.qrerace(2, k) * s1 / (em * a));
    s.conpress(k, i) = linepressure(s1, a, s.conwidthb(k, i));
  } else {
    s.conwidthb(k, i) = 0.0;
    s.conpress(k, i) = 0.0;
  }
}

}  // namespace kelc1
