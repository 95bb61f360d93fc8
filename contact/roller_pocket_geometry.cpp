// Contact geometry of a roller in its cage pocket: line or crown contact with flat guide surfaces
// (uncrowned, partly and fully crowned rollers) and with a cylindrical pocket surface.
#include "contact/roller_pocket_geometry.h"

#include <cmath>

#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"

namespace kele1 {
namespace {

// Roller radius at axial position x from the element centre: the taper about the point where the
// radius equals Rb, less the parabolic crown drop outside the straight central section. Straight
// section and crown are centred on the roller's middle, which on a tapered roller lies off the
// element centre at that same point of radius Rb.
double rollerradius(int e, double x, bool crowned) {
  const auto& g = brggeom;
  const double rb = g.rerad(e), ta = g.retantaper(e);
  double r = rb + ta * (rb * ta - x);
  const double xm = x - g.rectrshift(e), cl = g.recenlen(e);
  if (crowned && std::fabs(xm) > cl)
    r -= (xm * xm - cl * cl) / (2.0 * g.recrn(e) * g.recostaper(e));
  return r;
}

// Gap of the roller cross-section at x to the plane of a flat guide surface: the section's point
// in the contact direction (sv, cv) about the roller axis, measured along the surface normal.
double flatgap(const PocketFrames& in, double x, double r, double sv, double cv) {
  const double nx = in.tg(2, 1), ny = in.tg(2, 2), nz = in.tg(2, 3);
  return -(in.g(2) + nx * x - ny * r * sv + nz * r * cv);
}

// Sine and cosine of the direction about the roller axis in which the cross-section reaches
// furthest along the surface normal (row 2 of the element-to-surface matrix).
void contactdirection(const PocketFrames& in, double& sv, double& cv) {
  const double v = kelb3(in.tg(2, 2), in.tg(2, 3));
  sv = std::sin(v);
  cv = std::cos(v);
}

// Cross-section of radius rad about the axis point at x against the cylindrical pocket of radius
// pocrad - extra (the cylinder axis is axis 1 of the surface frame). With crown set, rad is the
// radial position of the crown-circle centre, which lies on the far side of the roller axis.
struct CylSection {
  double gap, phi, sps, cps;  // gap, contact angle, sine and cosine of the section angle
  double gs[9];               // surface frame to contact frame
  double t[9];                // element frame to contact frame
};

void cylsection(const PocketFrames& in, double x, double rad, double extra, bool crown,
                CylSection& out) {
  const auto& c = constants;
  const int p = in.p, s = in.s;
  double q2 = in.g(2) + x * in.tg(2, 1);
  const double q3 = in.g(3) + x * in.tg(3, 1);
  double phi;
  if (std::fabs(q2) < c.tolr(1)) {
    q2 = 0.0;
    phi = c.pi2;
  } else {
    phi = std::atan(q3 / q2);
  }
  const double lim1 = brggeom.poclimp(1, p, s), lim2 = brggeom.poclimp(2, p, s);
  double cand[2] = {phi, phi};
  int n = 1;
  if (phi < lim1 || phi > lim2) {
    cand[0] = lim1;
    cand[1] = lim2;
    n = 2;
  }
  const double rp = brggeom.pocrad(p, s) - extra;
  for (int i = 0; i < n; ++i) {
    const double sf = std::sin(cand[i]), cf = std::cos(cand[i]);
    double gs[9], t[9];
    m3::r1(sf, cf, gs);
    m3::mul(gs, in.tg.data(), t);
    const double t32 = m3::el(t, 3, 2), t33 = m3::el(t, 3, 3);
    const double psi = std::fabs(t32) > c.tolr(1) ? std::atan(t33 / t32) : c.pi2;
    double sps = std::sin(psi), cps = std::cos(psi);
    double o = rad * (cps * m3::el(t, 2, 3) - sps * m3::el(t, 2, 2));
    // The section point lying off the contact tangent is one of two opposite points; take the
    // one on the pocket side (for a crown centre, the one away from it), i.e. psi + pi.
    if (crown ? o > 0.0 : o < 0.0) {
      o = -o;
      sps = -sps;
      cps = -cps;
    }
    const double gap = rp - (q2 * cf + q3 * sf) - o;
    // Of two candidates the smaller gap wins; a tie goes to the second.
    if (i == 0 || gap <= out.gap) {
      out.gap = gap;
      out.phi = cand[i];
      out.sps = sps;
      out.cps = cps;
      m3::copy(gs, out.gs);
      m3::copy(t, out.t);
    }
  }
}

// Line contact of a roller on a flat guide surface: gap, length, and the contact point of the
// cross-section at xc (radius rc) in the contact direction (sv, cv), element frame.
void flatlinecontact(double gap, double len, double xc, double rc, double sv, double cv,
                     PocketContact& out) {
  out.gap = gap;
  out.length = len;
  out.curvsum = 1.0 / rc;
  out.c(1) = xc;
  out.c(2) = -rc * sv;
  out.c(3) = rc * cv;
}

void setpoctogsi(const PocketFrames& in, const double* gs, PocketContact& out) {
  m3::mul(gs, brggeom.poctogs.at(1, 1, in.j, in.p, in.s), out.poctogsi.data());
}

// Partly crowned roller on a flat: 21-point scan of the clipped line for the first interfering
// stretch, its mean interference and the centre of its interference.
void crownedrollerflat(const PocketFrames& in, double x1, double x2, double sv, double cv,
                       PocketContact& out) {
  const int e = in.e;
  const double dx = (x2 - x1) / 20.0;
  double gap = 0.0, area = 0.0, moment = 0.0, xs = x1, xe = x1 + 20.0 * dx;
  double xprev = x1, eprev = 0.0;
  bool found = false;
  for (int i = 1; i <= 21; ++i) {
    const double xi = x1 + (i - 1) * dx;
    const double ei = flatgap(in, xi, rollerradius(e, xi, true), sv, cv);
    if (ei < 0.0) {
      if (!found) {
        found = true;
        gap = ei;
        xs = xi;
        area = moment = 0.0;
      } else {
        area += dx / 2.0 * (eprev + ei);
        moment += dx / 2.0 * (xprev * eprev + xi * ei);
      }
    } else if (found) {
      xe = xprev;
      break;
    } else if (i > 1) {
      area += dx / 2.0 * (eprev + ei);
      moment += dx / 2.0 * (xprev * eprev + xi * ei);
    }
    xprev = xi;
    eprev = ei;
  }
  double len = xe - xs, xc;
  if (len <= 0.0) {
    xc = xs;
    gap = gap / 2.0;
    len = dx;
  } else {
    gap = area / len;
    xc = (xs + xe) / 2.0;
    if (area != 0.0) xc = moment / area;
  }
  flatlinecontact(gap, len, xc, rollerradius(e, xc, true), sv, cv, out);
}

// Fully crowned roller against the edge of a flat guide surface, the straight line along surface
// axis 1 at z across the cage wall, when the roller's own contact line lies beyond the wall (a
// cage whose bars run below or above the roller axis). The barrel is the set of points within the
// crown radius of every point of its crown-centre circle, so a point's clearance from it is its
// distance from the farthest point of that circle, less the crown radius. Along the edge this
// distance is convex; its minimum is found by Newton steps from the edge point abreast of the
// crown centre. The contact normal runs from that far centre point to the edge point (square to
// the edge there); the contact frame keeps axis 1 along the edge.
void crownedge(const PocketFrames& in, double z, PocketContact& out) {
  const auto& g = brggeom;
  const int e = in.e;
  const double xc = g.recurcen(1, e), rc2 = g.recurcen(2, e), crn = g.recrn(e);
  // Edge point X of the surface frame in element coordinates: b + X u.
  const double u[3] = {in.tg(1, 1), in.tg(1, 2), in.tg(1, 3)};
  const double w[3] = {-in.g(1), -in.g(2), z - in.g(3)};
  double b[3];
  m3::mtv(in.tg.data(), w, b);
  const double up2 = u[1] * u[1] + u[2] * u[2];
  double x = in.g(1) + xc * in.tg(1, 1);
  for (int it = 0; it < 8; ++it) {
    const double p1 = b[0] + x * u[0], p2 = b[1] + x * u[1], p3 = b[2] + x * u[2];
    const double rho = std::sqrt(p2 * p2 + p3 * p3);
    if (!(rho > constants.tolr(1))) break;  // the edge through the roller axis: deep inside
    const double dr = (p2 * u[1] + p3 * u[2]) / rho, arm = rho - rc2;
    const double f1 = (p1 - xc) * u[0] + arm * dr;
    const double f2 = u[0] * u[0] + dr * dr + arm * (up2 - dr * dr) / rho;
    const double step = f1 / f2;
    x -= step;
    if (std::fabs(step) <= 1.0e-14 * (1.0 + std::fabs(x))) break;
  }
  const double p[3] = {b[0] + x * u[0], b[1] + x * u[1], b[2] + x * u[2]};
  const double rho = std::sqrt(p[1] * p[1] + p[2] * p[2]);
  // Direction of the edge point about the roller axis (any, for a point on the axis).
  const double c2 = rho > 0.0 ? p[1] / rho : 1.0, c3 = rho > 0.0 ? p[2] / rho : 0.0;
  const double f[3] = {xc, rc2 * c2, rc2 * c3};
  double n[3] = {p[0] - f[0], p[1] - f[1], p[2] - f[2]};
  const double d = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (double& v : n) v /= d;
  out.gap = d - crn;
  // Contact frame in surface coordinates: normal, edge direction square to it, and their cross.
  double a2[3], a1[3] = {1.0, 0.0, 0.0};
  m3::mv(in.tg.data(), n, a2);
  const double t = a2[0];
  for (int k = 0; k < 3; ++k) a1[k] -= t * a2[k];
  const double m = std::sqrt(a1[0] * a1[0] + a1[1] * a1[1] + a1[2] * a1[2]);
  for (double& v : a1) v /= m;
  const double a3[3] = {a1[1] * a2[2] - a1[2] * a2[1], a1[2] * a2[0] - a1[0] * a2[2],
                        a1[0] * a2[1] - a1[1] * a2[0]};
  double gs[9];
  for (int k = 0; k < 3; ++k) {
    m3::el(gs, 1, k + 1) = a1[k];
    m3::el(gs, 2, k + 1) = a2[k];
    m3::el(gs, 3, k + 1) = a3[k];
  }
  setpoctogsi(in, gs, out);
  // Contact point on the barrel, from the element centre, in the contact frame.
  const double q[3] = {f[0] + crn * n[0], f[1] + crn * n[1], f[2] + crn * n[2]};
  double qs[3];
  m3::mv(in.tg.data(), q, qs);
  m3::mv(gs, qs, out.rc.data());
  out.kpoc = 1;
  out.state = 2;
}

// Fully crowned roller on a flat: the point of the crown circle nearest the surface. A roller
// whose nearest point lies beyond the cage wall bears on the edge of the surface there.
void crownflat(const PocketFrames& in, PocketContact& out) {
  const auto& g = brggeom;
  const int e = in.e, p = in.p, s = in.s, j = in.j;
  double sv, cv;
  contactdirection(in, sv, cv);
  const double cen[3] = {g.recurcen(1, e), -g.recurcen(2, e) * sv, g.recurcen(2, e) * cv};
  double cs[3];
  m3::mv(in.tg.data(), cen, cs);
  for (int k = 0; k < 3; ++k) cs[k] += in.g(k + 1);
  const double crn = g.recrn(e);
  out.gap = -(cs[1] + crn);
  out.theta = g.pocgsang(3, j, p, s);
  out.phi = g.pocgsang(1, j, p, s);
  out.guard = 1.0;
  const double z1 = g.poclimz(1, p, s), z2 = g.poclimz(2, p, s);
  if (cs[2] < z1 || cs[2] > z2) {
    crownedge(in, cs[2] < z1 ? z1 : z2, out);
    return;
  }
  m3::copy(g.poctogs.at(1, 1, j, p, s), out.poctogsi.data());
  out.state = 2;
  out.rc(1) = cs[0] - in.g(1);
  out.rc(2) = cs[1] + crn - in.g(2);
  out.rc(3) = cs[2] - in.g(3);
}

// Fully crowned roller in a cylindrical pocket: the crown circle, taken at the axis point under
// its centre (off the element centre on a tapered roller, so that a tilt of the roller moves the
// circle radially as it moves the contact point).
void crowncyl(const PocketFrames& in, PocketContact& out) {
  const auto& g = brggeom;
  const int e = in.e;
  const double rc1 = g.recurcen(1, e), rc2 = g.recurcen(2, e), crn = g.recrn(e);
  CylSection sec{};
  cylsection(in, rc1, rc2, crn, true, sec);
  out.gap = sec.gap;
  out.phi = sec.phi;
  setpoctogsi(in, sec.gs, out);
  // Crown centre plus the crown radius along the contact normal of the chosen candidate (row 2
  // of its element-to-contact matrix).
  out.c(1) = rc1 + crn * m3::el(sec.t, 2, 1);
  out.c(2) = -rc2 * sec.sps + crn * m3::el(sec.t, 2, 2);
  out.c(3) = rc2 * sec.cps + crn * m3::el(sec.t, 2, 3);
  out.state = 4;
  out.guard = 1.0;
}

}  // namespace

void endgaprule(double e1, double e2, double x1, double x2, double& gap, double& len, double& xc) {
  const double l = x2 - x1;
  if (e1 < 0.0 && 0.0 < e2) {
    gap = e1 / 2.0;
    len = l * (-e1) / (e2 - e1);
    xc = x1 + len / 3.0;
  } else if (e2 < 0.0 && 0.0 < e1) {
    gap = e2 / 2.0;
    len = l * (-e2) / (e1 - e2);
    xc = x2 - len / 3.0;
  } else {
    gap = (e1 + e2) / 2.0;
    len = l;
    // Centroid of the trapezoid; a line touching at zero gap along its length loads its middle.
    xc = gap != 0.0 ? x1 + (e1 + 2.0 * e2) * l / (6.0 * gap) : x1 + l / 2.0;
  }
}

int contlmts(const PocketFrames& in, double& x1, double& x2) {
  const auto& g = brggeom;
  const double tol = constants.tolr(1);
  const int e = in.e, j = in.j, p = in.p, s = in.s;
  const double rc1 = g.recorcen(1, 1, e), rc2 = g.recorcen(1, 2, e);
  // Roller line end points in the surface plane (coordinates 1 and 3).
  const double ax[2] = {in.g(1) + in.tg(1, 1) * rc1, in.g(1) + in.tg(1, 1) * rc2};
  const double az[2] = {in.g(3) + in.tg(3, 1) * rc1, in.g(3) + in.tg(3, 1) * rc2};
  const double dx = ax[1] - ax[0], dz = az[1] - az[0], dd = dx * dx + dz * dz;
  // A roller axis along the surface normal has no line on the surface.
  if (dd == 0.0) return 0;
  double bx[4], bz[4];
  for (int k = 0; k < 4; ++k) {
    bx[k] = g.pocgscor(1, k + 1, j, p, s);
    bz[k] = g.pocgscor(2, k + 1, j, p, s);
  }
  double px[2] = {0.0, 0.0}, pz[2] = {0.0, 0.0};
  int n = 0;
  // A point equal to the one already held (a roller end on an edge, a line through a corner)
  // adds nothing.
  auto take = [&](double x, double z) {
    if (n == 1 && std::fabs(x - px[0]) <= tol && std::fabs(z - pz[0]) <= tol) return;
    px[n] = x;
    pz[n] = z;
    ++n;
  };

  // Roller ends inside the quadrilateral (edges included).
  for (int k = 0; k < 2; ++k) {
    const double x = ax[k], z = az[k];
    const bool in1 = bz[0] <= z && z <= bz[1] &&
                     x >= bx[0] + (z - bz[0]) * (bx[1] - bx[0]) / (bz[1] - bz[0]);
    const bool in2 = bx[1] <= x && x <= bx[2] &&
                     z <= bz[1] + (x - bx[1]) * (bz[2] - bz[1]) / (bx[2] - bx[1]);
    const bool in3 = bz[3] <= z && z <= bz[2] &&
                     x <= bx[2] + (z - bz[2]) * (bx[3] - bx[2]) / (bz[3] - bz[2]);
    const bool in4 = bx[0] <= x && x <= bx[3] &&
                     z >= bz[3] + (x - bx[3]) * (bz[0] - bz[3]) / (bx[0] - bx[3]);
    if (in1 && in2 && in3 && in4 && n < 2) take(x, z);
  }

  // Crossings of the roller line with the edges B1-B2, B2-B3, B3-B4, B4-B1, in this order. The
  // crossing is placed on the edge itself (an edge of constant X or Z keeps that coordinate
  // exactly, so rounding cannot move it off the edge), and it counts only on the roller itself:
  // the extension of the axis beyond an end carries no contact. Parallel lines never cross.
  const double eps = constants.tolr(1);
  for (int k = 0; k < 4 && n < 2; ++k) {
    const double xa = bx[k], za = bz[k];
    const double ex = bx[(k + 1) % 4] - xa, ez = bz[(k + 1) % 4] - za;
    const double den = dx * ez - dz * ex;
    if (den == 0.0) continue;
    const double rx = xa - ax[0], rz = za - az[0];
    const double t = (rx * ez - rz * ex) / den;  // along the roller line, 0 at A1, 1 at A2
    const double u = (rx * dz - rz * dx) / den;  // along the edge
    if (u < -eps || u > 1.0 + eps || t < -eps || t > 1.0 + eps) continue;
    const double uc = std::fmin(1.0, std::fmax(0.0, u));
    take(xa + uc * ex, za + uc * ez);
  }

  // No line, or the roller only touching the surface outline at one point: no line contact.
  if (n < 2) return 0;
  // Axial positions of the roller-axis points over the clipped points, in roller order.
  double xk[2];
  for (int k = 0; k < 2; ++k) {
    double t = ((px[k] - ax[0]) * dx + (pz[k] - az[0]) * dz) / dd;
    t = std::fmin(1.0, std::fmax(0.0, t));
    xk[k] = rc1 + t * (rc2 - rc1);
  }
  x1 = std::fmin(xk[0], xk[1]);
  x2 = std::fmax(xk[0], xk[1]);
  return 2;
}

void uncrnrollerflat(const PocketFrames& in, double x1, double x2, double sv, double cv,
                     PocketContact& out) {
  const int e = in.e;
  const double e1 = flatgap(in, x1, rollerradius(e, x1, false), sv, cv);
  const double e2 = flatgap(in, x2, rollerradius(e, x2, false), sv, cv);
  double gap, len, xc;
  endgaprule(e1, e2, x1, x2, gap, len, xc);
  flatlinecontact(gap, len, xc, rollerradius(e, xc, false), sv, cv, out);
}

double rollcylgeoint(const PocketFrames& in, double x, double& phi, double* gstocon, double* c) {
  const double r = rollerradius(in.e, x, false);
  CylSection sec{};
  cylsection(in, x, r, 0.0, false, sec);
  phi = sec.phi;
  m3::copy(sec.gs, gstocon);
  c[0] = x;
  c[1] = -r * sec.sps;
  c[2] = r * sec.cps;
  return sec.gap;
}

void rollercyl(const PocketFrames& in, PocketContact& out) {
  const auto& g = brggeom;
  const int e = in.e;
  const bool crowned = g.recrn(e) < constants.crnlmt;
  const double xk1 = crowned ? g.recenlmt(1, e) : g.reconlmt(1, e);
  const double xk2 = crowned ? g.recenlmt(2, e) : g.reconlmt(2, e);
  double phi, gs[9], c[3];
  const double e1 = rollcylgeoint(in, xk1, phi, gs, c);
  const double e2 = rollcylgeoint(in, xk2, phi, gs, c);
  double gap, len, xc;
  endgaprule(e1, e2, xk1, xk2, gap, len, xc);
  rollcylgeoint(in, xc, phi, gs, c);
  out.gap = gap;
  out.phi = phi;
  setpoctogsi(in, gs, out);
  for (int k = 0; k < 3; ++k) out.c(k + 1) = c[k];
  const double rc = rollerradius(e, xc, false);
  out.length = len;
  out.curvsum = 1.0 / rc - 1.0 / g.pocrad(in.p, in.s);
  out.state = 5;
  out.guard = 1.0;
}

void rollerpocketgeometry(int kpoccontype, const PocketFrames& in, PocketContact& out) {
  switch (kpoccontype) {
    case 11:
    case 12: {
      double x1 = 0.0, x2 = 0.0;
      if (contlmts(in, x1, x2) == 0) return;  // the roller line misses the surface
      double sv, cv;
      contactdirection(in, sv, cv);
      if (kpoccontype == 11)
        uncrnrollerflat(in, x1, x2, sv, cv, out);
      else
        crownedrollerflat(in, x1, x2, sv, cv, out);
      m3::copy(brggeom.poctogs.at(1, 1, in.j, in.p, in.s), out.poctogsi.data());
      out.state = 5;
      out.guard = 1.0;
      return;
    }
    case 13:
      crownflat(in, out);
      return;
    case 14:
      rollercyl(in, out);
      return;
    case 15:
      crowncyl(in, out);
      return;
    default:
      return;
  }
}

}  // namespace kele1
