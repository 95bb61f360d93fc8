// Roller end/flange contact: the roller-end point deepest into the flange face (sphere or
// corner torus), Hertz load with linear continuation, traction, forces, moments, derivatives.
#include "contact/flange_contact.h"

#include <cmath>

#include "contact/contact_kinematics.h"
#include "contact/surface_radii.h"
#include "lubrication/traction_curves.h"
#include "services/error_report.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "services/transformations.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/flngdata.h"
#include "state/genvecs.h"
#include "state/loadder.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace {
// Flange radius as the caller placed it, before an out-of-round race refreshes rf(3).
double rfnominal;
}  // namespace

namespace kelc3 {
namespace {

// Working values of the current contact shared with the derivative procedure.
double pe[3];  // contact point from the element geometric centre, element coordinates
double rho;    // radius of the roller-end surface at the contact (end sphere or corner)

// Contact outside the flange face: the run cannot go on with a load on a missing surface.
void outofbounds() {
  auto& e = raiseerror(errorcodes::kflngconb, 0, 1, 2);
  e.imess(1) = "Flange contact out of bounds of available area";
  e.imess(2) = "Check flange height and/or layback angle";
  e.numi = 3;  // element, flange and race placed in iarray by the caller
  e.iname = "Roller # and flange indices:";
  e.numr = 2;
  e.rname = "Contact position and flange height:";
  e.rarray(1) = flngdata.ccff(3);
  e.rarray(2) = flngdata.fht;
}

// The search for the deepest corner point did not converge.
void cornerfailure(int ier, double th, double a, double b) {
  auto& f = flngdata;
  double fa = a, fb = b, ft = th;
  f.ict = 1;
  const double gt = kelc31(ft), ga = kelc31(fa), gb = kelc31(fb);
  auto& e = raiseerror(errorcodes::kflngcorint, ier, 1, 7);
  e.imess(1) = "Iteration count for angular coordinate for";
  e.imess(2) = "roller corner interaction:";
  e.imess(3) = "Procedure: CornerInt in Kelc3";
  e.imess(4) = "Supplementary code = Error code from Kelg3";
  e.imess(5) = "Roller index, output angle from Kelg3 and";
  e.imess(6) = "input lower and upper limits to Kelg3, function";
  e.imess(7) = "values and roller angles are printed below:";
  e.numi = 1;
  e.iname = "Roller index:";
  e.iarray(1) = revecs.ire;
  e.numr = 9;
  e.rname = "Output angle, input limits, fct values & re angles:";
  e.rarray(1) = th;
  e.rarray(2) = a;
  e.rarray(3) = b;
  e.rarray(4) = gt;
  e.rarray(5) = ga;
  e.rarray(6) = gb;
  for (int m = 0; m < 3; ++m) e.rarray(7 + m) = genvecs.x(statevec::element(revecs.ire) + 7 + m);
}

// Normal coordinate of the corner point at angle th, with the point left in ccff.
double depth(double th) {
  flngdata.ict = 0;
  return kelc31(th);
}

// Deepest point of the corner circle on the flange face; false on an error stop.
bool corner(int& iedge, double& phi, double& delta) {
  auto& f = flngdata;
  const auto& c = constants;
  double th = 0.0;
  if (f.nth >= 1) {
    double best = -1.0e10;
    for (int n = 0; n < f.nth; ++n) {
      const double t = n * f.xth;
      const double v = depth(t);
      if (v > best) {
        best = v;
        th = t;
      }
    }
  }
  // Stationary point of the normal coordinate next to the best coarse angle.
  double a = th - f.xth, b = th + f.xth, t = th;
  int ier = 0;
  f.ict = 1;
  kelg3(t, a, b, kelc31, ier);
  if (ier != 0) {
    cornerfailure(ier, t, th - f.xth, th + f.xth);
    return false;
  }
  // The contact point is the corner point of the root finder's last evaluation.
  th = t;
  f.ccff(1) += f.corrad;
  // The root may lie just below 0 when the coarse maximum is at 0: the angle is kept in
  // [0, 2 pi] as it is above.
  if (th > c.tpi) th -= c.tpi;
  if (th < 0.0) th += c.tpi;
  f.th = th;
  f.delf = -f.ccff(1);
  delta = f.ccff(1) + tracprop.reflngfilm;
  // Only a corner that reaches the flange needs a contact on the flange face: a roller end
  // clear of its flange carries no load wherever its nearest point lies.
  if (delta > 0.0 && (f.ccff(3) <= 0.0 || f.ccff(3) > f.fht)) {
    // Over the flange top the contact lies where the corner circle crosses the flange edge.
    iedge = 1;
    double cross[2];
    int nc = 0;
    double t0 = 0.0;
    depth(t0);
    double h0 = f.ccff(3) - f.fht;
    if (h0 == 0.0) cross[nc++] = t0;
    for (int n = 1; n <= f.nth && nc < 2; ++n) {
      const double t1 = n * f.xth;
      depth(t1);
      const double h1 = f.ccff(3) - f.fht;
      if (h1 == 0.0)
        cross[nc++] = t1;
      else if (h0 * h1 < 0.0)
        cross[nc++] = t0 + (t1 - t0) * h0 / (h0 - h1);
      t0 = t1;
      h0 = h1;
    }
    if (nc < 2) {
      outofbounds();
      return false;
    }
    const double d1 = depth(cross[0]), d2 = depth(cross[1]);
    th = d2 <= d1 ? cross[0] : cross[1];
    depth(th);
    f.ccff(1) += f.corrad;
    if (th > c.tpi) th -= c.tpi;
    f.th = th;
    f.delf = -f.ccff(1);
    delta = f.ccff(1) + tracprop.reflngfilm;
  }
  phi = kelb3(f.fy, f.fz);
  return true;
}

// Spherical roller end: the point of the end sphere deepest into the flange face.
bool sphere(double& phi, double& delta) {
  auto& f = flngdata;
  const auto& rv = revecs;
  double cc[3];
  for (int m = 1; m <= 3; ++m) cc[m - 1] = rv.bgrgr(m) + f.ecc * rv.tbr(m, 1);
  phi = kelb3(cc[1], cc[2]);
  double r = std::sqrt(cc[1] * cc[1] + cc[2] * cc[2]);
  // The centre is measured in the element's own azimuth half-plane.
  if (std::cos(phi - rv.sii) <= 0.0) {
    r = -r;
    phi += constants.pi;
  }
  const double d[3] = {cc[0] - f.rf(1), 0.0, r - f.rf(3)};
  m3::mv(f.trafjk.data(), d, f.ccff.data());
  f.ccff(1) += f.erad;
  f.delf = -f.ccff(1);
  delta = f.ccff(1) + tracprop.reflngfilm;
  // Only a sphere that reaches the flange needs a contact on the flange face.
  if (delta > 0.0 && (f.ccff(3) <= 0.0 || f.ccff(3) > f.fht)) {
    outofbounds();
    return false;
  }
  return true;
}

void clear(int& iedge, int& ilinear) {
  auto& f = flngdata;
  iedge = 0;
  ilinear = 0;
  f.qf = f.qdel = f.af = f.bf = 0.0;
  f.delf = 0.0;
  // An open flange has no contact point: nothing of the last loaded flange carries over.
  f.flngslipjk = f.flngentveljk = f.flngreconposjk = 0.0;
  f.qvf = f.svf = 0.0;
  f.reflngforjk.fill(0.0);
  f.reflngmomjk.fill(0.0);
  f.raceflngforjk.fill(0.0);
  f.raceflngmomjk.fill(0.0);
  f.rflngforjk.fill(0.0);
  f.rflngmomjk.fill(0.0);
  f.bflngforjk.fill(0.0);
  f.bflngmomjk.fill(0.0);
  f.dbflngforjk.fill(0.0);
  f.dbflngmomjk.fill(0.0);
  f.drflngforjk.fill(0.0);
  f.drflngmomjk.fill(0.0);
  f.trra.fill(0.0);
  f.trra(1, 1) = 1.0;
}

// Forces and moments of a loaded contact at azimuth phi.
void loads(double phi) {
  auto& f = flngdata;
  const auto& rv = revecs;
  const double q = f.qf;
  f.ccff(1) /= 2.0;  // the contact point lies midway in the overlap
  m3::r1(std::sin(phi), std::cos(phi), f.trra.data());
  m3::mul(f.trafjk.data(), f.trra.data(), f.trf.data());
  double u[3], v[3], pr[3], pb[3];
  m3::mtv(f.trafjk.data(), f.ccff.data(), u);
  for (int m = 0; m < 3; ++m) u[m] += f.rf(m + 1);
  m3::mtv(f.trra.data(), u, pr);
  for (int m = 0; m < 3; ++m) pb[m] = pr[m] - rv.bgrgr(m + 1);
  double tb[9];
  m3::mul(f.trf.data(), rv.tir.data(), f.tif.data());
  m3::mul(f.trf.data(), rv.tbr.data(), tb);
  m3::mtv(rv.tir.data(), pr, f.fccrgi.data());
  m3::mtv(rv.tir.data(), pb, f.fccbgi.data());
  m3::mtv(rv.tbr.data(), pb, pe);
  f.flngreconposjk = std::sqrt(pe[1] * pe[1] + pe[2] * pe[2]);

  // Slip and rolling velocity in the contact frame.
  double ra[3], va[3], wa[3], rb[3], vb[3], wb[3], sl[3], ro[3];
  m3::mv(f.trf.data(), pb, ra);
  m3::mv(f.trf.data(), f.vbr.data(), va);
  m3::mv(f.trf.data(), f.ombr.data(), wa);
  m3::mv(f.trf.data(), pr, rb);
  m3::mv(f.trf.data(), f.vrr.data(), vb);
  m3::mv(f.trf.data(), f.omrr.data(), wb);
  kele6(ra, va, wa, rb, vb, wb, sl, ro);
  const double s = std::sqrt(sl[1] * sl[1] + sl[2] * sl[2]);
  f.flngslipjk = s;
  f.flngentveljk = std::sqrt(ro[1] * ro[1] + ro[2] * ro[2]);
  const double mu = contacttraction(tracprop.krftrac, tracprop.reflngcoeff, 3, s, f.flngentveljk);
  double fc[3] = {q + 2.0 * f.bfdp * std::sqrt(f.qdel) * sl[0], 0.0, 0.0};
  if (s > 0.0) {
    fc[1] = mu * q * sl[1] / s;
    fc[2] = mu * q * sl[2] / s;
  }
  f.qvf = q * s;
  f.svf = q * s * mu;

  // Forces on element and race, their moments about the geometric centres.
  double fe[3], me[3], fr[3], mr[3];
  m3::mtv(tb, fc, fe);
  for (double& x : fe) x = -x;
  m3::mtv(f.trf.data(), fc, fr);
  kelg4(pe, fe, me);
  kelg4(pr, fr, mr);
  m3::mv(rv.tbia.data(), fe, f.reflngforjk.data());
  m3::mv(rv.tbia.data(), me, f.reflngmomjk.data());
  m3::mv(rv.tria.data(), fr, f.raceflngforjk.data());
  m3::mv(rv.tria.data(), mr, f.raceflngmomjk.data());

  // Normal force alone for the quasi-static equations.
  for (int m = 1; m <= 3; ++m) f.rflngforjk(m) = q * f.tif(1, m);
  kelg4(f.fccrgi.data(), f.rflngforjk.data(), f.rflngmomjk.data());
  m3::mv(rv.tia.data(), f.rflngforjk.data(), u);
  for (int m = 1; m <= 3; ++m) f.bflngforjk(m) = -u[m - 1];
  kelg4(f.fccbgi.data(), f.rflngforjk.data(), v);
  m3::mv(rv.tia.data(), v, u);
  for (int m = 1; m <= 3; ++m) f.bflngmomjk(m) = -u[m - 1];
}

}  // namespace

void kelc3(int& iedge, int& ilinear) {
  auto& f = flngdata;
  const auto& c = constants;
  clear(iedge, ilinear);
  rfnominal = f.rf(3);
  const bool spherical = f.erad <= c.crnlmt;
  double phi = 0.0, delta = 0.0;
  if (spherical) {
    rho = f.erad;
    if (!sphere(phi, delta)) return;
  } else {
    rho = f.corrad;
    if (!corner(iedge, phi, delta)) return;
  }
  if (!(delta > 0.0)) return;

  // Hertz load, semi-axes from it, and the linear law beyond the limiting stiffness.
  double q = f.conf(1) * std::sqrt(delta * delta * delta);
  const double e = spherical ? 0.3333333333 : c.one3;
  f.af = f.conf(2) * std::pow(q, e);
  f.bf = f.conf(3) * std::pow(q, e);
  if (delta <= f.conf(5)) {
    f.qdel = 1.5 * q / delta;
  } else {
    f.qdel = f.conf(4);
    q = f.conf(4) * delta - f.conf(6);
    ilinear = 1;
  }
  if (subx.jcm(2) != 0) q = kelx2(delta) * c.pi * f.af * f.bf * delta;
  f.qf = q;
  if (q == 0.0) return;
  loads(phi);
  if (loadder.ider != 0) flngderivatives();
}

void flngderivatives() {
  auto& f = flngdata;
  const auto& rv = revecs;
  const auto& ld = loadder;
  const double q = f.qf, k = f.qdel;
  const double n[3] = {f.tif(1, 1), f.tif(1, 2), f.tif(1, 3)};

  // Element unknowns: axial and radial position, second and third Euler angle.
  double a2[9], a3[9], t2[9], t3[9];
  m3::mul_nt(f.tif.data(), ld.tib2.data(), a2);
  m3::mul_nt(f.tif.data(), ld.tib3.data(), a3);
  m3::mul_nt(rv.tia.data(), ld.tib2.data(), t2);
  m3::mul_nt(rv.tia.data(), ld.tib3.data(), t3);
  double dq[4];
  dq[0] = k * n[0];
  dq[1] = k * (n[2] * rv.tia(2, 2) - n[1] * rv.tia(2, 3));
  dq[2] = k * (m3::el(a2, 1, 1) * pe[0] + m3::el(a2, 1, 2) * pe[1] + m3::el(a2, 1, 3) * pe[2]);
  dq[3] = k * (m3::el(a3, 1, 1) * pe[0] + m3::el(a3, 1, 2) * pe[1] + m3::el(a3, 1, 3) * pe[2]);
  // A tilt turns the roller end about the element centre while the contact point stays at
  // the end radius along the rib normal: the point follows the centre of the end sphere
  // (corner), p - rho n, not the roller-fixed point p.
  double ne[3], pc[3];
  m3::mv(vecmats.inerttore.at(1, 1, rv.ire), n, ne);
  for (int c = 0; c < 3; ++c) pc[c] = pe[c] - rho * ne[c];
  double dp[4][3] = {};
  m3::mv(t2, pc, dp[2]);
  m3::mv(t3, pc, dp[3]);
  double na[3], rav[3];
  m3::mv(rv.tia.data(), n, na);
  m3::mv(rv.tia.data(), f.fccbgi.data(), rav);
  for (int m = 0; m < 4; ++m) {
    double df[3], x1[3], x2[3];
    for (int c = 0; c < 3; ++c) df[c] = -na[c] * dq[m];
    kelg4(rav, df, x1);
    kelg4(dp[m], f.bflngforjk.data(), x2);
    for (int c = 0; c < 3; ++c) {
      f.dbflngforjk(c + 1, m + 1) = df[c];
      f.dbflngmomjk(c + 1, m + 1) = x1[c] + x2[c];
    }
  }

  // Race unknowns: x, y, z position and the two tilts; a race tilt also turns the normal.
  double b2[9], b3[9];
  m3::mul(f.trf.data(), ld.tir2.data(), b2);
  m3::mul(f.trf.data(), ld.tir3.data(), b3);
  const double* pr = f.fccrgi.data();
  double dr[5], er[5][3] = {}, df[5][3];
  for (int m = 0; m < 3; ++m) {
    dr[m] = -k * n[m];
    er[m][m] = -1.0;
  }
  dr[3] = k * (m3::el(b2, 1, 1) * pr[0] + m3::el(b2, 1, 2) * pr[1] + m3::el(b2, 1, 3) * pr[2]);
  dr[4] = k * (m3::el(b3, 1, 1) * pr[0] + m3::el(b3, 1, 2) * pr[1] + m3::el(b3, 1, 3) * pr[2]);
  // A race tilt turns the rib normal by the first row of B; the contact point, at the end
  // radius from the fixed end centre, moves by rho times that change.
  for (int c = 0; c < 3; ++c) {
    er[3][c] = rho * m3::el(b2, 1, c + 1);
    er[4][c] = rho * m3::el(b3, 1, c + 1);
  }
  for (int m = 0; m < 5; ++m)
    for (int c = 0; c < 3; ++c) df[m][c] = n[c] * dr[m];
  for (int c = 0; c < 3; ++c) {
    df[3][c] += q * m3::el(b2, 1, c + 1);
    df[4][c] += q * m3::el(b3, 1, c + 1);
  }
  for (int m = 0; m < 5; ++m) {
    double x1[3], x2[3];
    kelg4(pr, df[m], x1);
    kelg4(er[m], f.rflngforjk.data(), x2);
    for (int c = 0; c < 3; ++c) {
      f.drflngforjk(c + 1, m + 1) = df[m][c];
      f.drflngmomjk(c + 1, m + 1) = x1[c] + x2[c];
    }
  }
}

}  // namespace kelc3

double kelc31(double& th) {
  auto& f = flngdata;
  const auto& rv = revecs;
  const int k = rv.irace;
  const double st = std::sin(th), ct = std::cos(th);
  const double pc[3] = {0.0, -f.rcc * st, f.rcc * ct};
  double q[3];
  m3::mv(f.ter.data(), pc, q);
  for (int m = 0; m < 3; ++m) q[m] += rv.bgrgr(m + 1) + f.xcc * rv.tbr(m + 1, 1);
  f.fy = q[1];
  f.fz = q[2];
  const double rq = std::sqrt(q[1] * q[1] + q[2] * q[2]);
  if (options.kracegeoimp(k) != 0 || subx.jcm(6) != 0) {
    // Flange radius at the azimuth of the point on an out-of-round race.
    double az = kelb3(q[1], q[2]);
    f.rf(3) = rfnominal;
    // The flange follows the out-of-round raceway where the flange meets it (at the flange
    // origin's axial position): its radius changes by the raceway's deviation from round at
    // the point's azimuth. The operating raceway radius already holds the raceway growth.
    if (options.kracegeoimp(k) != 0) {
      const int ib = brggeom.mrace(k), kvar = options.kracegeoimp(k), round = 0;
      f.rf(3) += kelc7(ib, 0, kvar, f.rf(1), az) - kelc7(ib, 0, round, f.rf(1), az);
    }
    if (subx.jcm(6) != 0) {
      int race = k;
      double pos[3] = {q[0], q[1], q[2]};
      f.rf(3) += kelx6(race, pos, az);
    }
  }
  const double d[3] = {q[0] - f.rf(1), 0.0, rq - f.rf(3)};
  m3::mv(f.trafjk.data(), d, f.ccff.data());
  if (f.ict == 0) return f.ccff(1);
  const auto& t = f.trafjk;
  const auto& e = f.ter;
  return t(1, 1) * (e(1, 3) * st + e(1, 2) * ct) * rq +
         t(1, 3) * ((e(2, 3) * st + e(2, 2) * ct) * q[1] + (e(3, 3) * st + e(3, 2) * ct) * q[2]);
}
