// Cage/race guide-land interaction: scans the radial gap between a cage land and its race land
// at 72 angles, and loads each gap minimum by a dry damped line contact or a short journal film.
#include "contact/guide_land_contact.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "contact/cage_land_constants.h"
#include "contact/contact_kinematics.h"
#include "contact/line_contact.h"
#include "io/file_units.h"
#include "io/format.h"
#include "io/stop.h"
#include "lubrication/traction_curves.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "services/transformations.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/matprop.h"
#include "state/options.h"
#include "state/parameters.h"
#include "state/setupe2.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace kele2 {
namespace {

// The land of the current call and the radii left by the last gap evaluation.
struct Land {
  int l, k, s;
  double sig;
  double rc, rr;  // local cage-land and race-land radius of the last gap evaluation
};
Land cur{};

// Line-contact constants of the cage against race k and the strain-limit stress of the cage,
// as the material set-up gives them; every land guided by race k shares them.
void landconstants(int k) {
  const CageRaceConstants cr = cageraceconstants(k);
  setupe2.qland(1) = cr.q1;
  setupe2.qland(2) = cr.q2;
  setupe2.sland = cr.s;
}

// Frame of cage segment s in race k and the offset of their geometric centres.
void segmentframe(int s, int k) {
  m3::mul_nt(vecmats.inerttorace.at(1, 1, k), vecmats.inerttocage.at(1, 1, s),
             setupe2.cagetorace.data());
  double d[3];
  for (int c = 0; c < 3; ++c) d[c] = vecmats.cagegc(c + 1, s) - vecmats.racegc(c + 1, k);
  m3::mv(vecmats.inerttorace.at(1, 1, k), d, setupe2.rcrr.data());
  setupe2.kseg = s;
  setupe2.krace = k;
  landconstants(k);
}

void grid() {
  auto& g = setupe2;
  const int n = g.n;
  g.dth = constants.tpi / n;
  g.d1 = 0.5 / g.dth;
  g.d2 = 2.0 / g.dth;
  g.xtheta[1] = 0.0;
  g.stheta[1] = 0.0;
  g.ctheta[1] = 1.0;
  for (int i = 2; i <= n; ++i) {
    g.xtheta[i] = g.xtheta[i - 1] + g.dth;
    g.stheta[i] = std::sin(g.xtheta[i]);
    g.ctheta[i] = std::cos(g.xtheta[i]);
  }
  g.xtheta[0] = -g.dth;
  g.stheta[0] = g.stheta[n];
  g.ctheta[0] = g.ctheta[n];
}

// Radial gap between cage land and race land at axial position x and angle th of the cage
// (sine sn, cosine cs); positive = clearance. Leaves the two local radii in cur.
double geominteraction(double x, double th, double sn, double cs) {
  const int l = cur.l, s = cur.s;
  double rc = brggeom.cagegsrad(l, s);
  const double* v = brggeom.cagegsradvar.at(1, l, s);
  if (options.kcagegsimp == 1) {
    const double a = sn / (rc + v[0]), b = cs / (rc + v[1]);
    rc = 1.0 / std::sqrt(a * a + b * b);
  } else if (options.kcagegsimp == 2) {
    rc += v[0] * std::cos(v[1] * th + v[2]);
  }
  const double p[3] = {x, -rc * sn, rc * cs};
  double r[3];
  m3::mv(setupe2.cagetorace.data(), p, r);
  for (int c = 0; c < 3; ++c) r[c] += setupe2.rcrr(c + 1);
  double rr = brggeom.racegsrad(l, s);
  if (options.kracegsimp == 1 || options.kracegsimp == 2) {
    // The angle of the point about the race axis over the full turn, so that lobes of the race
    // land are laid out around the whole circumference.
    const double psi = kelb3(r[1], r[2]);
    const double* w = brggeom.racegsradvar.at(1, l, s);
    if (options.kracegsimp == 1) {
      const double a = std::sin(psi) / (rr + w[0]), b = std::cos(psi) / (rr + w[1]);
      rr = 1.0 / std::sqrt(a * a + b * b);
    } else {
      rr += w[0] * std::sin(w[1] * psi + w[2]);
    }
  }
  cur.rc = rc;
  cur.rr = rr;
  return cur.sig * (rr - std::sqrt(r[1] * r[1] + r[2] * r[2]));
}

// Elastic line contact of the lands at angle th over the zone of length len and centre xc, at
// deflection delta; adds its loads to the outputs. force, friction, sliding: the point's values.
void drycontact(int j, double th, double delta, double len, double xc, const double* r1,
                const double* inerttocon, const double* racetocon, double* cageforce,
                double* cagemoment, double* racemoment, double& stiffness, double& force,
                double& friction, double& sliding, int& iland) {
  const int l = cur.l, k = cur.k, s = cur.s;
  const double sg = cur.sig;
  const double rrn = brggeom.racegsrad(l, s), rcn = brggeom.cagegsrad(l, s);
  const double e = sg * (rrn - rcn) / (rrn * rcn);
  double b = 0.0, kk = 0.0, q = 0.0;
  kelc6(1, delta, setupe2.qland.data(), len, e, b, kk, q);
  const double area = 2.0 * b * len;
  if (subx.jcm(4) != 0) {
    kk = kelx4(delta) * area;
    q = kk * delta;
  }
  // A point without deflection (an open point that has no film) is no contact: it leaves the
  // stiffness of the land's loaded points to the step-size check.
  if (delta > 0.0) stiffness = kk;
  if (q > setupe2.sland * area) {
    q = setupe2.sland * area;
    iland = 1;
  }
  const double damp = 2.0 * matprop.racecagedmpg * std::sqrt(kk * brggeom.cagemass(s));

  // Contact point on the nominal cage land, and the arms from the two mass centres.
  const double sn = std::sin(th), cs = std::cos(th);
  const double p[3] = {xc, -rcn * sn, rcn * cs};
  double pr[3], a[3], rcmf[3], rrmf[3];
  m3::mv(setupe2.cagetorace.data(), p, pr);
  for (int c = 0; c < 3; ++c) pr[c] += setupe2.rcrr(c + 1);
  for (int c = 0; c < 3; ++c) a[c] = p[c] + brggeom.cagegeocen(c + 1, s);
  m3::mv(r1, a, rcmf);
  for (int c = 0; c < 3; ++c) a[c] = pr[c] + brggeom.racegeocen(c + 1, k);
  m3::mv(racetocon, a, rrmf);

  double vcf[3], vrf[3], wc[3], wr[3], v[3], ev[3];
  m3::mv(inerttocon, vecmats.cagevel.at(1, s), vcf);
  m3::mv(inerttocon, vecmats.racevel.at(1, k), vrf);
  m3::mv(r1, vecmats.cageangvel.at(1, s), wc);
  m3::mv(racetocon, vecmats.raceangvel.at(1, k), wr);
  kele6(rcmf, vcf, wc, rrmf, vrf, wr, v, ev);

  double forf[3] = {0.0, 0.0, -sg * q - damp * v[2]};
  const double u = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  friction = 0.0;
  if (u > 0.0) {
    const double roll = std::sqrt(ev[0] * ev[0] + ev[1] * ev[1]);
    const double mu = contacttraction(tracprop.kcrtrac, tracprop.cageracecoeff, 2, u, roll);
    friction = mu * q;
    forf[0] = -friction * v[0] / u;
    forf[1] = -friction * v[1] / u;
  }
  const double forf1[3] = {-forf[0], -forf[1], -forf[2]};
  double gcf[3], grf[3], t[3];
  kelg4(rcmf, forf, gcf);
  kelg4(rrmf, forf1, grf);
  m3::mtv(inerttocon, forf, t);
  for (int c = 0; c < 3; ++c) cageforce[c] += t[c];
  m3::mtv(r1, gcf, t);
  for (int c = 0; c < 3; ++c) cagemoment[c] += t[c];
  m3::mtv(racetocon, grf, t);
  for (int c = 0; c < 3; ++c) racemoment[c] += t[c];

  solutions.clandconwidth(1, j, l, s) = len / 2.0;
  solutions.clandconwidth(2, j, l, s) = b;
  for (int c = 1; c <= 3; ++c) {
    solutions.clandconposc(c, j, l, s) = p[c - 1];
    solutions.clandconposr(c, j, l, s) = pr[c - 1];
  }
  force = q;
  sliding = u;
}

// Short journal bearing of width w at angle th with local radii rc, rr and mean gap g. Returns
// false when the film law does not apply (no clearance, or surfaces touching), so that the
// point is taken by the dry law.
bool hydrocontact(double th, double g, double w, const double* racetocon, double* cageforce,
                  double* cagemoment, double* racemoment, double& force, double& friction,
                  double& sliding, double& attang, bool& loaded) {
  const int k = cur.k, s = cur.s;
  const double sg = cur.sig, rc = cur.rc, rr = cur.rr;
  const double c = sg * (rr - rc);
  if (!(c > 0.0)) return false;
  const double eps = 1.0 - g / c;
  if (!(eps < 1.0)) return false;
  loaded = false;
  const double wcg = vecmats.cageangvel(1, s);
  double wrv[3];
  m3::mv(racetocon, vecmats.raceangvel.at(1, k), wrv);
  // Cage land relative to the race land: the film between them is sheared by the difference
  // of their angular velocities (two lands turning together shear nothing, whatever their radii).
  const double rel = (wcg - wrv[0]) * rc;
  const double urel = std::fabs(rel);
  const double uu = urel * constants.slen / constants.stime;
  if (uu < constants.tolr(2)) return true;
  const double mu = tracprop.gsvis, slen = constants.slen, sf = constants.sforce;
  const double pi = constants.pi;
  double fr = 0.0, ft = 0.0, f = 0.0, att = pi / 2.0, torque;
  if (eps <= constants.tolr(1)) {
    torque = 2.0 * pi * mu * uu * w * rc * rc * slen / (sf * c);
  } else {
    const double fe = mu * uu * w * slen * (w / c) * (w / c) / sf;
    const double q = 1.0 - eps * eps;
    fr = sg * fe * eps * eps / (q * q);
    ft = sg * fe * pi * eps / (4.0 * std::pow(q, 1.5));
    f = std::sqrt(fr * fr + ft * ft);
    att = kelb3(ft, fr);
    torque = 2.0 * pi * mu * uu * w * rc * rc * slen / (sf * c * std::sqrt(q));
  }
  friction = torque / rc;
  attang = att - pi;
  const double sn = std::sin(th), cs = std::cos(th);
  const double forc[3] = {0.0, fr * sn - ft * cs, -fr * cs - ft * sn};
  double t[3];
  m3::mtv(vecmats.inerttocage.at(1, 1, s), forc, t);
  for (int n = 0; n < 3; ++n) cageforce[n] += t[n];
  // The viscous shear torque opposes the sliding of the cage land on the race land, whichever
  // body turns faster.
  const double sense = rel > 0.0 ? 1.0 : -1.0;
  cagemoment[0] += -sense * torque;
  racemoment[0] += sense * torque;
  force = f;
  sliding = urel;
  loaded = true;
  return true;
}

}  // namespace

void kele2(int& l, int& race, int& s, kel::FArray<double, 3>& cageforce,
           kel::FArray<double, 3>& cagemoment, kel::FArray<double, 3>& racemoment,
           double& stiffness) {
  auto& g = setupe2;
  const int k = race;
  if (g.inite2 == 0) {
    // The scan grid never changes during a run; the segment frame follows the bodies.
    g.inite2 = 1;
    if (g.dth == 0.0) grid();
    g.kgsimp = (options.kcagegsimp != 0 || options.kracegsimp != 0) ? 1 : 0;
    segmentframe(s, k);
  } else if (g.kseg != s || g.krace != k) {
    segmentframe(s, k);
  }
  cageforce.fill(0.0);
  cagemoment.fill(0.0);
  racemoment.fill(0.0);
  stiffness = 0.0;
  auto& so = solutions;
  so.clandsv(l, s) = 0.0;
  so.clandwr(l, s) = 0.0;
  so.nlandpts(l, s) = 1;
  cur = Land{l, k, s, constants.sig(k), 0.0, 0.0};

  // Gap around the circumference at the land's axial position.
  const int n = g.n;
  const double x0 = brggeom.cagegspos(l, s);
  double z[74];
  double zmin = 1.0e10, zmax = -1.0e10;
  int imin = 1;
  if (options.kcagegsimp == 0 && options.kracegsimp == 0) {
    // Round lands: both radii are constant, so the point-by-point gap reduces to the
    // transformed cage-land circle against the race-land radius; same arithmetic, in order.
    const double rc = brggeom.cagegsrad(l, s), rr = brggeom.racegsrad(l, s);
    const double* m = g.cagetorace.data();
    const double a1 = m[1] * x0, a2 = m[2] * x0;
    const double o1 = g.rcrr(2), o2 = g.rcrr(3), sig = cur.sig;
    // Squared radius of the cage-land point about the race axis first (a loop without
    // branches, which the compiler can run on several points at once), then the gap.
    for (int i = 1; i <= n; ++i) {
      const double p1 = -rc * g.stheta[i], p2 = rc * g.ctheta[i];
      const double r1 = a1 + m[4] * p1 + m[7] * p2 + o1;
      const double r2 = a2 + m[5] * p1 + m[8] * p2 + o2;
      z[i] = r1 * r1 + r2 * r2;
    }
    for (int i = 1; i <= n; ++i) z[i] = sig * (rr - std::sqrt(z[i]));
    cur.rc = rc;
    cur.rr = rr;
  } else {
    for (int i = 1; i <= n; ++i) z[i] = geominteraction(x0, g.xtheta[i], g.stheta[i], g.ctheta[i]);
  }
  for (int i = 1; i <= n; ++i) {
    if (z[i] < zmin) {
      zmin = z[i];
      imin = i;
    }
    if (z[i] > zmax) zmax = z[i];
  }
  if (std::fabs((zmin - zmax) / (zmin + zmax)) <= constants.tolr(2)) {
    // A centred land touches nowhere: point 1 shows the uniform gap and no load, not the
    // values of an earlier evaluation.
    so.iland(1, l, s) = 0;
    so.clandforce(1, l, s) = 0.0;
    so.clanddef(1, l, s) = zmin;
    so.clandconang(1, l, s) = g.xtheta[imin];
    so.clandattang(1, l, s) = 0.0;
    for (int c = 1; c <= 3; ++c) so.clandconposc(c, 1, l, s) = so.clandconposr(c, 1, l, s) = 0.0;
    so.clandconwidth(1, 1, l, s) = so.clandconwidth(2, 1, l, s) = 0.0;
    return;
  }

  // Periodic first and second differences at grid angle i (0 stands for n), formed only
  // where the search below reaches.
  z[0] = z[n];
  z[n + 1] = z[1];
  auto zt = [&](int i) {
    if (i == 0) i = n;
    return g.d1 * (z[i + 1] - z[i - 1]);
  };
  auto ztt = [&](int i) {
    if (i == 0) i = n;
    return g.d2 * (z[i + 1] + z[i - 1] - 2.0 * z[i]);
  };

  // Local minima of the gap.
  constexpr int maxp = parameters::maxGLP;
  double xpts[maxp + 1], ypts[maxp + 1];
  int npts = 0;
  const double tol = constants.tolr(1);
  auto addpoint = [&](double th, double gap) {
    if (npts == maxp) {
      fio::write(fio::screen, "");
      fio::write(fio::screen, "");
      fio::write(fio::screen, "  GL contact points exceeded, maxGLP, npts =" + fmt::i(maxp, 3) +
                                  fmt::i(maxp + 1, 3));
      stop_run(1);
    }
    ++npts;
    xpts[npts] = th;
    ypts[npts] = gap;
  };
  if (g.kgsimp == 0 && std::fabs(zt(imin)) <= tol) {
    addpoint(g.xtheta[imin], z[imin]);
  } else {
    for (int i = 1; i <= n; ++i) {
      bool found = false;
      const double t1 = zt(i), t0 = zt(i - 1);
      if (std::fabs(t1) <= tol) {
        if (ztt(i) > 0.0) {
          addpoint(g.xtheta[i], z[i]);
          found = true;
        }
      } else if ((t1 >= 0.0) != (t0 >= 0.0) && ztt(i) > 0.0 && ztt(i - 1) > 0.0) {
        // Zero of the first difference between the two grid angles.
        const double th = g.xtheta[i - 1] - t0 * (g.xtheta[i] - g.xtheta[i - 1]) / (t1 - t0);
        addpoint(th, geominteraction(x0, th, std::sin(th), std::cos(th)));
        found = true;
      }
      if (found) {
        if (g.kgsimp == 0) break;
        ++i;  // the next grid angle belongs to the same minimum
      }
    }
  }
  // Smallest gap first; equal gaps keep the order in which they were found.
  for (int a = 1; a < npts; ++a)
    for (int b = 1; b <= npts - a; ++b)
      if (ypts[b] > ypts[b + 1]) {
        std::swap(ypts[b], ypts[b + 1]);
        std::swap(xpts[b], xpts[b + 1]);
      }
  so.nlandpts(l, s) = npts;

  const double w = brggeom.cagegswidth(l, s);
  const double film = tracprop.cageracefilm;
  for (int j = 1; j <= npts; ++j) {
    const double th = xpts[j];
    const double sn = std::sin(th), cs = std::cos(th);
    double r1[9], inerttocon[9], racetocon[9];
    m3::r1(sn, cs, r1);
    m3::mul(r1, vecmats.inerttocage.at(1, 1, s), inerttocon);
    m3::mul_nt(r1, g.cagetorace.data(), racetocon);
    int iland = 0;
    double force = 0.0, friction = 0.0, sliding = 0.0, attang = 0.0;
    for (int c = 1; c <= 3; ++c) so.clandconposc(c, j, l, s) = so.clandconposr(c, j, l, s) = 0.0;
    so.clandconwidth(1, j, l, s) = so.clandconwidth(2, j, l, s) = 0.0;

    // Axial extent of the land, from its position towards the middle of the cage.
    double x1 = x0, x2 = x0 >= 0.0 ? x0 - w : x0 + w;
    double g1 = ypts[j], g2 = geominteraction(x2, th, sn, cs);
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(g1, g2);
    }
    const double m = (g2 - g1) / (x2 - x1);
    double len, gm, xc;
    if (std::fabs(m) <= constants.tolr(2) || (g1 > 0.0 && g2 > 0.0)) {
      len = x2 - x1;
      gm = (g1 + g2) / 2.0;
      xc = (x1 + x2) / 2.0;
    } else if (g1 > 0.0) {  // only the x2 end interferes
      len = std::max(w / 4.0, g2 / m);
      gm = g2 / 2.0;
      xc = x2 - (g2 / m) / 2.0;
    } else if (g2 > 0.0) {  // only the x1 end interferes
      len = std::max(w / 4.0, -g1 / m);
      gm = g1 / 2.0;
      xc = x1 - (g1 / m) / 2.0;
    } else {
      len = std::fabs(x2 - x1);
      gm = (g1 + g2) / 2.0;
      xc = (x1 + x2) / 2.0;
    }

    bool dry = gm < film;
    if (!dry && options.kgshydro >= 1) {
      bool loaded = false;
      if (!hydrocontact(th, gm, w, racetocon, cageforce.data(), cagemoment.data(),
                        racemoment.data(), force, friction, sliding, attang, loaded))
        dry = true;  // touching lands carry no film: the elastic law takes the point
      if (!loaded) attang = 0.0;
    }
    if (dry)
      drycontact(j, th, std::max(film - gm, 0.0), len, xc, r1, inerttocon, racetocon,
                 cageforce.data(), cagemoment.data(), racemoment.data(), stiffness, force, friction,
                 sliding, iland);

    so.iland(j, l, s) = iland;
    so.clandforce(j, l, s) = force;
    so.clanddef(j, l, s) = gm;
    so.clandconang(j, l, s) = th;
    so.clandattang(j, l, s) = attang;
    so.clandsv(l, s) += friction * sliding;
    so.clandwr(l, s) += force * constants.ccagewr * sliding;
  }
}

}  // namespace kele2
