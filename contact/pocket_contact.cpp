// Rolling element/cage pocket interaction: the element's position in its pocket, the dry Hertz
// or line contact with damping and traction, or the pocket lubricant film, and their loads.
#include "contact/pocket_contact.h"

#include <cmath>

#include "contact/contact_kinematics.h"
#include "contact/hertz.h"
#include "contact/line_contact.h"
#include "contact/pocket_film.h"
#include "lubrication/traction_curves.h"
#include "services/error_report.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "services/transformations.h"
#include "services/user_routines.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/hydro.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupe1.h"
#include "state/subx.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace kele1 {
namespace {

// Slices on each side of the nearest generator of a ball on the rim of a spherical pocket.
constexpr int kRingHalf = 8;

// Hertz constants of the four point-contact kinds and the pocket film factors, once per run.
// Element 1 and segment 1 stand for every pocket; h0 is the film thickness of segment s.
void setup(int s, int kpoccontype) {
  const auto& c = constants;
  const auto& g = brggeom;
  const double rb = g.rerad(1);
  const double rp = rb + g.bpoccls(1, 1) * c.one2;
  const double rcrn = g.brecrn;
  const bool crowned = rcrn < c.crnlmt;
  for (int k = 1; k <= 4; ++k) {
    double sum = 0.0, f = 0.0;
    bool hertz = false;
    switch (k) {
      case 1:  // ball in a cylindrical pocket
        sum = 2.0 / rb - 1.0 / rp;
        f = (1.0 / rp) / sum;
        hertz = true;
        break;
      case 2:  // ball or crowned roller on a flat surface or edge
        if (crowned) {
          sum = 1.0 / rb + 1.0 / rcrn;
          f = (1.0 / rb - 1.0 / rcrn) / sum;
          hertz = std::fabs(f) > c.tolr(1);
        } else {
          sum = 1.0 / rb;
        }
        break;
      case 3:  // ball in a spherical pocket: a circular contact
        sum = 2.0 / rb - 2.0 / rp;
        break;
      default:  // crowned roller in a cylindrical pocket
        if (crowned) {
          sum = 1.0 / rb + 1.0 / rcrn - 1.0 / rp;
          f = (1.0 / rb - 1.0 / rp - 1.0 / rcrn) / sum;
          hertz = std::fabs(f) > c.tolr(1);
        } else {
          sum = 1.0 / rb - 1.0 / rp;
        }
        break;
    }
    // The Hertz coefficients depend on the magnitude of the curvature difference; its sign
    // (negative for a crown radius small against the element radius) only says in which
    // plane the major axis lies.
    double as = 1.0, bs = 1.0, ds = 1.0;
    if (hertz) kelc4keep(std::fabs(f), as, bs, ds, 0);  // an error of the race contacts stays
    auto& e = setupe1.econp;
    const double qm = c.qmrecage;
    e(1, k) = 2.0 * std::sqrt(std::pow(2.0 / ds, 3) / sum) / (3.0 * qm);
    e(2, k) = as * std::pow(3.0 * qm * c.one2 / sum, 0.3333333333);
    e(3, k) = e(2, k) * bs / as;
    // Past the deflection where the mean pressure reaches the strength limit the force goes on
    // along the tangent of the Hertz curve: same value and slope at econp(5).
    e(4, k) = 2.0 * c.pi * c.srecage * as * bs / (sum * ds);
    e(5, k) = std::pow(2.0 * e(4, k) / (3.0 * e(1, k)), 2);
    e(6, k) = c.one3 * e(4, k) * e(5, k);
  }

  const double re = rb * rp / (rp - rb);
  setupe1.rx = kpoccontype == 4 ? re : rb;
  if (options.kpochydro >= 1) {
    const double rx = setupe1.rx;
    const double pr = std::sqrt(re * rx);
    const double eta = tracprop.pocvis, len = c.slen, d = c.sforce * c.stime;
    const double t = g.pocthkns(1, 1), h0 = opcond.poclubfilm(s);
    setupe1.qn2 = len * (24.0 * pr * rx * eta * len) / d;
    setupe1.zi = std::sqrt(2.0 * rx * h0) / t;
    setupe1.qs = std::sqrt(rx / re) / t;
    setupe1.qn1 = len * (48.0 * rx * rx * eta * len) / d;
    setupe1.qff = len * (2.0 * pr * eta * len) / d;
    // The spherical pocket has no film model: its tables are neither built nor read.
    if (kpoccontype < 10 && kpoccontype != 3) {
      for (int i = 1; i <= setupe1.nh; ++i) {
        kel::FArray<double, 4> w;
        kele3(setupe1.xh(i), setupe1.nz, setupe1.zi, w);
        setupe1.w1(i) = w(1);
        setupe1.w2(i) = w(2);
        setupe1.w3(i) = w(3);
        setupe1.w4(i) = w(4);
      }
    }
  }
  setupe1.inite1 = 1;
}

// A ball pushed into the angular window of the pocket opening meets the nearer edge of the
// opening (a tie goes to the first limit).
void openingedge(double rho, double lim1, double lim2, double cls, PocketContact& out) {
  if (lim2 - out.theta >= out.theta - lim1) {
    out.gap = cls - rho * std::cos(out.theta - lim1);
    out.theta = lim1;
  } else {
    out.gap = cls - rho * std::cos(lim2 - out.theta);
    out.theta = lim2;
  }
}

// Line-contact law over length len of curvature sum e at deflection delta: load, stiffness and
// half width b, capped at bmax, with the mean pressure over the area 2 len b held at the
// strength limit (true when it is).
bool linelaw(double delta, double len, double e, double bmax, double& b, double& stiffness,
             double& force, double& area) {
  const auto& c = constants;
  kelc6(1, delta, c.qrecage.data(), len, e, b, stiffness, force);
  b = std::fmin(b, bmax);
  area = 2.0 * len * b;
  if (force > c.srecage * area) {
    force = c.srecage * area;
    return true;
  }
  return false;
}

// The user's contact law in place of the built-in one, when selected: its stiffness per unit
// area of contact.
void userlaw(int& j, double& delta, double& a, double& b, double area, double* conpos,
             double& stiffness, double& force) {
  if (subx.jcm(3) == 0) return;
  const double f3 = kelx3(j, delta, a, b, conpos);
  stiffness = f3 * area;
  force = stiffness * delta;
}

void raiseinvalidtype() {
  raiseerror(errorcodes::kinvcagegeom, 0, 1, 1).imess(1) = "Invalid cage geometry encountered.";
}

}  // namespace

void ballpocketgeometry(int kpoccontype, const PocketFrames& in, PocketContact& out) {
  const auto& g = brggeom;
  const auto& c = constants;
  const int p = in.p, s = in.s;
  const double y1 = in.y(1), y2 = in.y(2), y3 = in.y(3);
  const double rho = std::sqrt(y1 * y1 + y2 * y2);
  const double cls = g.poccls(1, p, s);
  const double lim1 = g.poclimt(1, p, s), lim2 = g.poclimt(2, p, s);

  switch (kpoccontype) {
    case 1: {  // cylindrical pocket
      out.gap = cls - rho;
      out.guard = rho;
      if (rho > c.tolr(1)) {
        out.theta = kelb3(y1, y2);
        if (std::fabs(y3) >= g.pocthkns(p, s)) {
          out.state = 0;  // the centre lies outside the cage wall
        } else if (lim1 < out.theta && out.theta < lim2) {
          out.kpoc = 1;
          out.state = 2;
          openingedge(rho, lim1, lim2, cls, out);
        } else {
          out.state = 1;
        }
      }
      break;
    }
    case 2: {  // conical pocket
      // Distance from the cone r(z) = pocrad - z tan(angle) along its normal; pocrad cos(angle)
      // equals apex sin(angle) and stays finite when the cone opens into a cylinder.
      const double sa = g.spocconeang(p, s), ca = g.cpocconeang(p, s);
      out.gap = g.pocrad(p, s) * ca - y3 * sa - g.rerad(in.e) - rho * ca;
      out.theta = kelb3(y1, y2);
      out.phi = g.pocconeang(p, s);
      out.state = (g.poclimz(1, p, s) <= y3 && y3 <= g.poclimz(2, p, s)) ? 1 : 0;
      out.guard = rho;
      break;
    }
    case 3: {  // spherical pocket
      const double d = std::sqrt(y1 * y1 + y2 * y2 + y3 * y3);
      out.gap = cls - d;
      out.guard = d;
      if (d > c.tolr(1)) {
        out.phi = std::asin(y3 / d);
        out.theta = kelb3(y1, y2);
        if (lim1 < out.theta && out.theta < lim2) {
          out.kpoc = 1;
          out.phi = 0.0;
          out.guard = rho;
          openingedge(rho, lim1, lim2, cls, out);
        }
        // Pressed towards a cage face the ball meets the rim of the pocket on that face: the
        // cone of the sphere's tangent planes along the rim, a conical seat. The generator at
        // angle psi from theta has its tangent plane at the gap + rho cos(phi) (1 - cos psi)
        // from the ball, so a ball on the pocket axis touches the whole circle.
        const double rb = g.rerad(in.e);
        if (out.phi <= g.poclimp(1, p, s) || out.phi >= g.poclimp(2, p, s)) {
          const bool lower = out.phi <= g.poclimp(1, p, s);
          out.phi = lower ? g.poclimp(1, p, s) : g.poclimp(2, p, s);
          const double apex = lower ? g.pocapex1(p, s) : g.pocapex2(p, s);
          out.gap = (apex - y3) * std::sin(out.phi) - rb - rho * std::cos(out.phi);
          out.guard = rho;
          out.ringslope = rho * std::cos(out.phi);
          out.state = kRimRing;
          out.kpoc = 1;
        } else {
          out.state = 3;
        }
      }
      break;
    }
    case 4: {  // two circular arcs about centres at +-c joined by straight flanks
      const double off = g.poccls(2, p, s);
      out.phi = 0.0;
      if (y2 > off || y2 < -off) {
        // Beyond an arc centre the ball is measured from that centre; the element centre
        // itself is left as it is for the contact position and the recorded position.
        const double yr = y2 > off ? y2 - off : y2 + off;
        const double d = std::sqrt(y1 * y1 + yr * yr);
        out.gap = cls - d;
        out.guard = d;
        if (d > c.tolr(1)) {
          out.theta = kelb3(y1, yr);
          out.state = 1;
        }
      } else {
        out.state = 2;
        if (y1 < 0.0) {
          out.theta = c.one2 * c.pi;
          out.gap = cls + y1;
        } else {
          out.theta = c.three * c.one2 * c.pi;
          out.gap = cls - y1;
        }
        // As for the round pockets, no film force when the side of the contact is undecided
        // (the ball on the centre line between the flanks).
        out.guard = std::fabs(y1);
      }
      break;
    }
    case 5: {  // four flat guide surfaces
      const int j = in.j;
      out.gap = -(g.rerad(in.e) + in.g(2));
      out.state = (g.poclimz(1, p, s) <= in.g(3) && in.g(3) <= g.poclimz(2, p, s)) ? 2 : 0;
      out.theta = setupe1.bpocconang(j);
      out.phi = 0.0;
      m3::copy(g.poctogs.at(1, 1, j, p, s), out.poctogsi.data());
      return;
    }
    default:
      return;
  }
  kele9(out.theta, out.phi, out.poctogsi);
}

void kele1(int& s, int& p, int& j, int& npocsur, int& kpoccontype,
           kel::FArray<double, 3>& cageforce, kel::FArray<double, 3>& remoment,
           kel::FArray<double, 3>& cagemoment, kel::FArray<double, 3>& conpos, double& a, double& b,
           double& stiffness, double& force, double& friction, double& theta, double& phi,
           double& gap, double& sliding, int& ipoc, int& kpoc) {
  cageforce.fill(0.0);
  remoment.fill(0.0);
  cagemoment.fill(0.0);
  conpos.fill(0.0);
  a = b = stiffness = force = friction = theta = phi = gap = sliding = 0.0;
  ipoc = 0;
  kpoc = 0;
  double fcs[3] = {0.0, 0.0, 0.0};  // force on the cage, contact frame

  if (setupe1.inite1 == 0) setup(s, kpoccontype);

  const auto& g = brggeom;
  const auto& c = constants;
  const auto& vm = vecmats;
  const int e = g.ipocre(p, s);
  const double* inerttocage = vm.inerttocage.at(1, 1, s);
  const double* cagetopoc = g.cagetopoc.at(1, 1, p, s);

  // Frames of the element in its pocket. The element's own frame enters the roller geometry;
  // for a ball it is needed only where the contact carries a load.
  const bool roller = kpoccontype >= 11;
  PocketFrames in;
  in.s = s;
  in.p = p;
  in.j = j;
  in.e = e;
  double rrepocc[3], d[3];
  for (int k = 0; k < 3; ++k) d[k] = vm.regci(k + 1, e) - vm.cagegc(k + 1, s);
  m3::mv(inerttocage, d, rrepocc);
  for (int k = 0; k < 3; ++k) rrepocc[k] -= g.poccen(k + 1, p, s);
  m3::mv(cagetopoc, rrepocc, setupe1.rrepocp.data());
  in.y = setupe1.rrepocp;
  auto elementframes = [&] {
    double retocage[9];
    m3::mul_nt(inerttocage, vm.inerttore.at(1, 1, e), retocage);
    m3::mul(cagetopoc, retocage, in.tep.data());
    if (roller && npocsur >= 2) m3::mul(g.poctogs.at(1, 1, j, p, s), in.tep.data(), in.tg.data());
  };
  if (npocsur >= 2) {
    for (int k = 1; k <= 3; ++k) d[k - 1] = in.y(k) - g.pocgscen(k, j, p, s);
    m3::mv(g.poctogs.at(1, 1, j, p, s), d, in.g.data());
  }
  if (roller) elementframes();

  // Contact geometry of the pocket type.
  PocketContact out;
  out.rc(2) = g.rerad(e);
  if (kpoccontype >= 1 && kpoccontype <= 5) {
    ballpocketgeometry(kpoccontype, in, out);
  } else if (kpoccontype >= 11 && kpoccontype <= 15) {
    rollerpocketgeometry(kpoccontype, in, out);
  } else {
    raiseinvalidtype();
    return;
  }
  gap = out.gap;
  theta = out.theta;
  phi = out.phi;
  kpoc = out.kpoc;

  // Contact point from the element centre, contact frame.
  const double* poctogsi = out.poctogsi.data();
  double rc[3] = {out.rc(1), out.rc(2), out.rc(3)};
  if (kpoccontype == 11 || kpoccontype == 12 || kpoccontype == 14 || kpoccontype == 15) {
    double tec[9];  // element to contact frame
    m3::mul(poctogsi, in.tep.data(), tec);
    m3::mv(tec, out.c.data(), rc);
  }

  // Contact position: in the pocket frame, or from the guide-surface centre in the contact frame.
  double x[3];
  m3::mtv(poctogsi, rc, x);
  for (int k = 0; k < 3; ++k) x[k] += in.y(k + 1);
  if (npocsur == 1) {
    for (int k = 0; k < 3; ++k) conpos(k + 1) = x[k];
  } else {
    for (int k = 0; k < 3; ++k) x[k] -= g.pocgscen(k + 1, j, p, s);
    m3::mv(poctogsi, x, conpos.data());
  }

  // No contact, or a clearance that carries no film force: no loads, no velocities needed.
  if (out.state == 0) return;
  const double film = tracprop.recagefilm;
  const bool dry = gap < film;
  double h = 0.0;
  if (!dry) {
    if (options.kpochydro < 1) return;
    // A film force needs a film: with a critical film of zero or less the gap can be zero or
    // negative here, where the film parameter has no finite value.
    if (gap <= 0.0) return;
    h = 1.0 / std::sqrt(2.0 * setupe1.rx * gap);
    hydro.xll = g.pocwidth(p, s) * h;
    // No film model for flat ball guide surfaces.
    if (kpoccontype == 5) return;
  }

  // Element centre from the cage-segment centre (cage frame), and the element's angular
  // velocity taken in the bearing frame, as the cage's: the one relative to its azimuth frame
  // plus the orbital rate about the bearing axis (column 1 of the bearing-to-element matrix),
  // as its equations of motion integrate it.
  if (!roller) elementframes();
  double inerttopoc[9], rcc[3], wa[3];
  m3::mul(cagetopoc, inerttocage, inerttopoc);
  for (int k = 0; k < 3; ++k) rcc[k] = rrepocc[k] + g.poccen(k + 1, p, s);
  {
    const double* w = vm.reangvel.at(1, e);
    const double* ax = vm.inerttore.at(1, 1, e);
    const double thd = vm.revel(3, e);
    for (int k = 0; k < 3; ++k) wa[k] = w[k] + thd * ax[k];
  }

  // Frames and velocities of one contact point in its contact frame t (from the pocket frame),
  // the point at r from the element centre; rcs is the point from the cage-segment centre.
  struct Point {
    double tec[9], inerttogs[9], cagetogs[9], rc[3], rcs[3], revels[3], reoms[3], cagevels[3],
        cageoms[3];
  };
  auto point = [&](const double* t, const double* r, Point& pt) {
    m3::mul(t, in.tep.data(), pt.tec);
    m3::mul(t, inerttopoc, pt.inerttogs);
    m3::mul(t, cagetopoc, pt.cagetogs);
    m3::mv(pt.cagetogs, rcc, pt.rcs);
    for (int k = 0; k < 3; ++k) {
      pt.rc[k] = r[k];
      pt.rcs[k] += r[k];
    }
    m3::mv(pt.inerttogs, vm.reveli.at(1, e), pt.revels);
    m3::mv(pt.tec, wa, pt.reoms);
    m3::mv(pt.inerttogs, vm.cagevel.at(1, s), pt.cagevels);
    m3::mv(pt.cagetogs, vm.cageangvel.at(1, s), pt.cageoms);
  };
  // Dry contact at one point: the normal force q with damping cd, the traction along the
  // sliding; f is the force on the cage (contact frame), slide the sliding speed.
  auto drypoint = [&](const Point& pt, double q, double cd, double* f, double& slide) {
    double relvels[3], ev[3];
    kele6(pt.rc, pt.revels, pt.reoms, pt.rcs, pt.cagevels, pt.cageoms, relvels, ev);
    f[0] = f[2] = 0.0;
    f[1] = q + cd * relvels[1];
    slide = std::sqrt(relvels[0] * relvels[0] + relvels[2] * relvels[2]);
    const double vr = std::sqrt(ev[0] * ev[0] + ev[2] * ev[2]);
    if (slide > 0.0) {
      const double mu = contacttraction(tracprop.kcptrac, tracprop.recagecoeff, 1, slide, vr);
      f[0] = mu * relvels[0] * q / slide;
      f[2] = mu * relvels[2] * q / slide;
    }
  };
  // Loads of the force f on the cage at one point on both bodies: set, or added to them.
  auto bodyloads = [&](const Point& pt, const double* f, bool add) {
    const double fb[3] = {-f[0], -f[1], -f[2]};
    double gb[3], gc[3], v[3][3];
    kelg4(pt.rc, fb, gb);
    kelg4(pt.rcs, f, gc);
    if (!add) {
      m3::mtv(pt.inerttogs, f, cageforce.data());
      m3::mtv(pt.tec, gb, remoment.data());
      m3::mtv(pt.cagetogs, gc, cagemoment.data());
      return;
    }
    m3::mtv(pt.inerttogs, f, v[0]);
    m3::mtv(pt.tec, gb, v[1]);
    m3::mtv(pt.cagetogs, gc, v[2]);
    for (int k = 0; k < 3; ++k) {
      cageforce(k + 1) += v[0][k];
      remoment(k + 1) += v[1][k];
      cagemoment(k + 1) += v[2][k];
    }
  };

  if (dry && out.state == kRimRing) {
    // The rim is a line contact along the circle where the ball meets its conical seat (radius
    // Rb cos phi on the ball), sliced: each slice is loaded by the interference of its own
    // generator, which falls off as ringslope (1 - cos psi) from the nearest one. Slices in
    // pairs at +-psi about that generator cover the arc that can carry load, |psi| below
    // pi sqrt(dm / (2 ringslope)) (as 1 - cos psi >= 2 psi^2 / pi^2), or the whole circle: the
    // loads then vary continuously with the ball position, and on a centred ball they are
    // equal all round, the sideways parts cancelling in pairs.
    const double rb = g.rerad(e), dm = film - gap, slope = out.ringslope;
    const double half = 2.0 * slope > dm ? c.pi * std::sqrt(dm / (2.0 * slope)) : c.pi;
    const double dpsi = half / kRingHalf, ds = rb * std::cos(out.phi) * dpsi;
    const double curv = 1.0 / rb;  // the ball's meridian curvature against a straight generator
    constexpr int n = 2 * kRingHalf;
    double t[n][9], q[n], kq[n], xi[3];
    double ktot = 0.0;
    for (int i = 0; i < n; ++i) {
      const double psi = (i / 2 + 0.5) * dpsi * (i % 2 == 0 ? 1.0 : -1.0);
      const double delta = dm - slope * (1.0 - std::cos(psi));
      kele9(out.theta + psi, out.phi, t[i]);
      q[i] = kq[i] = 0.0;
      if (delta <= 0.0) continue;
      // The slice law per unit length of the circle, as the race slices take it.
      double bi = 0.0, area = 0.0;
      if (linelaw(delta, 1.0, curv, g.pocconlimb(p, s), bi, kq[i], q[i], area)) ipoc = 1;
      if (subx.jcm(3) != 0) {
        m3::mtv(t[i], rc, xi);
        for (int k = 0; k < 3; ++k) xi[k] += in.y(k + 1);
        double di = delta, ai = c.one2 * ds;
        userlaw(j, di, ai, bi, area, xi, kq[i], q[i]);
      }
      q[i] *= ds;
      kq[i] *= ds;
      ktot += kq[i];
    }
    // The damping of the whole contact, shared among the slices as their stiffness.
    const double cd = ktot > 0.0 ? 2.0 * matprop.recagedmpg * std::sqrt(ktot * g.remass(e)) / ktot
                                 : 0.0;
    double qv = 0.0, power = 0.0;
    for (int i = 0; i < n; ++i) {
      if (q[i] <= 0.0 && kq[i] <= 0.0) continue;
      Point pt;
      point(t[i], rc, pt);
      double f[3], slide = 0.0;
      drypoint(pt, q[i], cd * kq[i], f, slide);
      bodyloads(pt, f, true);
      force += q[i];
      qv += q[i] * slide;
      power += std::sqrt(f[0] * f[0] + f[2] * f[2]) * slide;
    }
    stiffness = ktot;
    // Sliding: the load-weighted mean sliding speed; friction: the force that at that speed
    // dissipates what the slices do. Their products give the friction power and wear.
    if (force > 0.0) sliding = qv / force;
    if (sliding > 0.0) friction = power / sliding;
    // Half the loaded arc along the circle, and the half width of the most loaded slice.
    const double arc = 2.0 * slope > dm ? std::acos(1.0 - dm / slope) : c.pi;
    a = rb * std::cos(out.phi) * arc;
    double kb = 0.0, qb = 0.0, area = 0.0;
    linelaw(dm, 1.0, curv, g.pocconlimb(p, s), b, kb, qb, area);
    return;
  }

  Point pt;
  point(poctogsi, rc, pt);
  if (dry) {
    // Dry contact, the deflection measured from the critical film.
    double delta = std::fabs(gap - film);
    double area = 0.0;
    if (out.state <= 4) {
      const int k = out.state;
      const auto& ec = setupe1.econp;
      const double qh = ec(1, k) * std::sqrt(delta * delta * delta);
      a = ec(2, k) * std::pow(qh, c.one3);
      b = a * ec(3, k) / ec(2, k);
      stiffness = 1.5 * qh / delta;
      area = c.pi * a * b;
      if (delta > ec(5, k)) {
        force = ec(4, k) * delta - ec(6, k);
        ipoc = 1;
      } else {
        force = qh;
      }
    } else if (out.length > 0.0) {
      a = out.length * c.one2;
      if (linelaw(delta, out.length, out.curvsum, g.pocconlimb(p, s), b, stiffness, force, area))
        ipoc = 1;
    }
    userlaw(j, delta, a, b, area, conpos.data(), stiffness, force);
    const double cd = 2.0 * matprop.recagedmpg * std::sqrt(stiffness * g.remass(e));
    drypoint(pt, force, cd, fcs, sliding);
  } else {
    // Lubricant film in the pocket. Film entrainment: the element surface relative to the pocket,
    // from the spin of the element relative to the cage.
    double u[3], wrel[3];
    for (int k = 0; k < 3; ++k) wrel[k] = pt.reoms[k] - pt.cageoms[k];
    kelg4(wrel, rc, u);
    sliding = std::sqrt(u[0] * u[0] + u[2] * u[2]);
    // The spherical ball pocket has no film model and no tables: its film carries no force,
    // but the element surface speed is still reported.
    if (kpoccontype == 3) return;
    double w[4] = {0.0, 0.0, 0.0, 0.0};
    if (kpoccontype >= 10) {
      double z = 0.0;
      hydro.itype = 1;
      w[2] = kele5(z) * 2.0 * g.relen(e) * setupe1.qs;
      hydro.itype = 2;
      w[3] = kele5(z) * 2.0 * g.relen(e) * setupe1.qs;
    } else {
      const kel::FArray<double, 30>* tables[4] = {&setupe1.w1, &setupe1.w2, &setupe1.w3,
                                                  &setupe1.w4};
      for (int k = 0; k < 4; ++k) {
        int i1 = 0, i2 = 0;
        w[k] = kelg5(hydro.xll, setupe1.xh.data(), tables[k]->data(), setupe1.nh, i1, i2);
      }
    }
    if (out.guard > c.tolr(1))
      force = (setupe1.qn2 * w[2] * std::fabs(u[2]) + setupe1.qn1 * w[0] * std::fabs(u[0])) * h;
    fcs[1] = force;
    // The film shear drags the cage along with the element surface, as the dry traction does,
    // so that the film takes energy out of the element's spin.
    if (u[0] != 0.0) fcs[0] = setupe1.qff * w[1] * u[0];
    if (u[2] != 0.0) fcs[2] = setupe1.qff * w[3] * u[2];
  }

  // Loads on both bodies.
  friction = std::sqrt(fcs[0] * fcs[0] + fcs[2] * fcs[2]);
  bodyloads(pt, fcs, false);
}

}  // namespace kele1
