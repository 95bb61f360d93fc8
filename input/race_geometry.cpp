// Race and flange geometry after scaling: race frames, raceway cone functions and crown drop,
// flange-angle check, flange origins and frames, roller-end/flange Hertz constants.
#include <cmath>
#include <string>

#include "contact/hertz.h"
#include "input/setup.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/flngdata.h"

namespace kela2 {

namespace {

// A roller end and flange face j of race k with no curvature between them across the
// roller's axial plane meet along a line or a face, which the point-contact law of the
// flange cannot carry: a flat end whose face stands square to the flange (square), or a
// flange face hollowed around the bearing axis at least as much as the roller end curves.
[[noreturn]] void no_point_contact(int j, int k, double phi, bool square) {
  const int n = 2 * (k - 1) + j;
  const std::string in = fmt::x(5), race = k == 1 ? "outer" : "inner";
  report("");
  report(in + "Execution terminating in Kela2 (RaceGeoParam)");
  report(in + "Flange " + std::to_string(j) + " of the " + race + " race meets roller end " +
         std::to_string(j) + " along a line, not at a point:");
  report(in + "flngAng(" + std::to_string(n) + ") =" + fmt::es(phi * constants.cang, 13, 5) +
         " deg on the flange record (FLANGES).");
  if (square) {
    report(in + "The flat roller end face stands square to the flange face. Give the flange a");
    report(in + "layback angle (typically 0.5 deg or more) or the roller end a spherical face");
    report(in + "(breEndRad on the geometry record).");
  } else {
    report(in + "The flange face, hollowed around the bearing axis, conforms to the roller end");
    report(in + "across the roller's axial plane: give the flange another layback angle.");
  }
  report("");
  stop_run(1);
}

}  // namespace

void racegeoparam() {
  auto& g = brggeom;
  auto& c = constants;

  // Fixed data of the flange-contact search.
  flngdata.istat.fill(0);
  flngdata.trra.fill(0.0);
  flngdata.trra(1, 1) = 1.0;
  if (g.kbrg == 1) {
    flngdata.nth = 0;
    flngdata.xth = 0.0;
  } else {
    double h = g.flnght(1, 1);
    for (int n = 1; n < 4; ++n) h = std::max(h, g.flnght.data()[n]);
    if (h <= 0.0 || h >= 1.0) {
      flngdata.nth = 5;
    } else {
      const double d = 1.0 - h;
      flngdata.nth = static_cast<int>(c.tpi / std::atan(std::sqrt(1.0 - d * d) / d));
    }
    flngdata.xth = c.tpi / flngdata.nth;
  }

  const double dcrown = infinite_radius(g.brecrn) ? 0.0 : g.brecrndrop - g.brecencrndrop;
  const double beta = (g.racetaper(1) - g.racetaper(2)) / 2.0;
  const double sb = std::sin(beta), cb = std::cos(beta), tb = std::tan(beta);
  const double xapex = sb > 0.0 ? g.brerad / sb : 0.0;
  const double rr[3] = {0.0, g.racerad(2, 1), g.racerad(1, 2)};

  for (int k = 1; k <= 2; ++k) {
    g.mrace(k) = g.nre + g.ncseg + k;
    kelb2(g.raceframe(1, k), g.raceframe(2, k), g.raceframe(3, k), g.racegeotoprin.at(1, 1, k));
    g.racetantaper(k) = std::tan(g.racetaper(k));
    g.racecostaper(k) = std::cos(g.racetaper(k));
    const double cr = g.racecrn(k), cl = g.racecenlen(k);
    if (!infinite_radius(cr))
      g.racecencrndrop(k) = (1.0 + (cl / cr) * (cl / cr) / 4.0) * cl * cl / (2.0 * cr);

    if (g.kbrg <= 1) continue;
    kel::FArray<double, 3, 3> t1;
    kelb2(0.0, g.racetaper(k), 0.0, t1);
    for (int j = 1; j <= 2; ++j) {
      if (g.kflngind(j, k) <= 0) continue;
      const double phi = g.flngang(j, k), r = g.breendrad(j), s = c.sig(j);
      // c1, c2: principal curvatures of the roller end at the contact; rend, eta: radius of the
      // end sphere or corner and the height of its centre above the raceway line.
      double c1, c2, rend, eta;
      if (!infinite_radius(r)) {
        // Spherical roller end: the flange angle must let the end face reach the flange. The
        // flange normal stands phi + s*beta from the roller axis, so the end cap of half angle
        // alpha reaches the flange up to phi = alpha - s*beta (alpha + beta at the small end).
        c1 = c2 = 1.0 / r;
        rend = r;
        eta = g.brerad;
        const double alpha = checked_asin(g.brerade(j) / r, "Kela2 (RaceGeoParam)",
                                          "roller end radius over end-face radius breendrad "
                                          "(geometry record of the bearing type)");
        if (phi < -beta || phi > alpha - s * beta) {
          auto& e = raiseerror(errorcodes::kflngang, 0, 1, 1);
          e.imess(1) = "Flange angle is out of bounds.";
          e.numr = 3;
          e.rname = "flange angle, lower and upper limits ";
          e.rarray(1) = phi;
          e.rarray(2) = -beta;
          e.rarray(3) = alpha - s * beta;
          kela9();
          return;
        }
        if (beta == 0.0) {
          g.flngorigin(1, j, k) = -s * ((g.brelen + g.flngcls(k)) / 2.0 - r * std::cos(phi) +
                                        (r - g.brerad * std::sin(phi)) / std::cos(phi));
          g.flngorigin(2, j, k) = rr[k];
        } else {
          // The end sphere passes through the edge of the end face, which a crown lowers by
          // dcrown normal to the raceway; its centre lies on the roller axis, u from the apex.
          const double te = g.brerad / tb + s * g.brelen / 2.0, re = g.brerade(j) - dcrown / cb;
          const double u = te - s * std::sqrt(r * r - re * re);
          const double sp = std::sin(phi + s * beta), cp = std::cos(phi + s * beta);
          const double v = (r - tb * sp * u) / (s * tb * sp + cp);
          const double w = (u + s * v) / cb;
          eta = u * sb;
          // Half the flange clearance moves either flange away from the roller end (away
          // from the apex for the large end, towards it for the small end).
          const double d = (s * g.flngcls(k) / 2.0 + w) * g.racecostaper(k);
          g.flngorigin(1, j, k) = g.racecostaper(k) * xapex - d;
          g.flngorigin(2, j, k) = g.racetantaper(k) * d;
        }
      } else {
        // Flat roller end: the contact lies on the corner torus of element 1, where its normal
        // is the flange normal, phi + s*beta from the roller axis. In the roller's axial plane
        // the corner curves by 1/rc; across it the point's circle about the roller axis, of
        // radius rcc + rc sin(phi + s*beta), curves the surface by sin(phi + s*beta) over that
        // radius (Meusnier). With the flange normal along the roller axis (to the rounding of
        // angles read in degrees) the end face lies on the flange along its height.
        const double rc = g.recorrad(j, 1), sg = std::fabs(std::sin(phi + s * beta));
        if (sg < 1.0e-9) no_point_contact(j, k, phi, true);
        c1 = 1.0 / rc;
        c2 = sg / (g.recorcen(2, j, 1) + rc * sg);
        rend = g.brecorrad(j);
        eta = g.brecorrad(j) + dcrown;
        if (beta == 0.0) {
          g.flngorigin(1, j, k) = -s * ((g.brelen + g.flngcls(k)) / 2.0 - g.brecorrad(j) -
                                        dcrown * std::tan(phi) +
                                        g.brecorrad(j) * (1.0 - std::sin(phi)) / std::cos(phi));
          g.flngorigin(2, j, k) = rr[k];
        } else {
          // Tapered raceway: the flange foot lies on the raceway cone, where the flange face
          // touches the corner of the seated roller (cone apex on the raceway apex) and is then
          // moved off by half the flange clearance, as for a cylindrical roller. Along the
          // raceway from the apex, the corner-circle centre of end j stands eta above the
          // raceway at xi from the apex; te is the end face's distance from the apex. The crown
          // drop lowers the end edge by dcrown normal to the raceway (dcrown/cos(beta) radially).
          const double rc = g.brecorrad(j), te = g.brerad / tb + s * g.brelen / 2.0;
          eta = rc * cb - s * rc * sb + dcrown;
          const double xi = te / cb - s * rc * cb - rc * sb - dcrown * tb;
          const double w = xi +
                           s * (g.flngcls(k) / 2.0 + (rc - eta * std::sin(phi)) / std::cos(phi));
          const double d = w * g.racecostaper(k);
          g.flngorigin(1, j, k) = g.racecostaper(k) * xapex - d;
          g.flngorigin(2, j, k) = g.racetantaper(k) * d;
        }
      }

      // Flange frame.
      kel::FArray<double, 3, 3> t2, tp, tmp;
      if (k == 1 && j == 1)
        kelb2(0.0, c.pi, 0.0, t2);
      else if (k == 1 && j == 2)
        kelb2(c.pi, 0.0, 0.0, t2);
      else if (k == 2 && j == 1)
        kelb2(0.0, 0.0, c.pi, t2);
      else
        kelb2(0.0, 0.0, 0.0, t2);
      kelb2(0.0, phi, 0.0, tp);
      m3::mul(tp.data(), t2.data(), tmp.data());
      m3::mul(tmp.data(), t1.data(), g.traf.at(1, 1, j, k));

      // Hertz constants of the roller-end/flange contact. The flange face is a cone about the
      // bearing axis, straight along its height; in the hoop direction its normal curvature is
      // (Meusnier) the radial component of its unit normal towards the roller over the radius of
      // the contact, positive when convex. That normal leans from the bearing axis by the
      // raceway cone angle and the flange angle together (the first row of traf, the normal
      // into the flange, is s (-cos lean, 0, sin lean)). The seated roller end touches the face
      // (eta - rend sin phi) / cos phi above its foot, up the face away from the raceway.
      const double lean = g.racetaper(k) + s * c.sig(k) * phi;
      const double hc = (eta - rend * std::sin(phi)) / std::cos(phi);
      const double rcon = g.flngorigin(2, j, k) - c.sig(k) * hc * std::cos(lean);
      const double rhof = -s * std::sin(lean) / rcon;
      const double sum = c1 + c2 + rhof, f = std::fabs(c1 - c2 - rhof) / sum;
      // Without curvature across the axial plane the surfaces do not meet at a point.
      if (!(c2 + rhof > 0.0)) no_point_contact(j, k, phi, false);
      // The table's linear interpolation holds the coefficients within about 0.1 % up to
      // F = 0.975; a longer contact ellipse (a flat end on a flange laid back by a degree or
      // less) is solved exactly.
      double as, bs, ds;
      kelc4(f, as, bs, ds, f <= 0.975 ? 0 : 1);
      if (errors.ierind != 0) no_point_contact(j, k, phi, infinite_radius(r));
      const double e = c.ererace(k), p = c.cpres, sigma = c.srerace(k);
      auto* fc = c.flngcons.at(1, j, k);
      fc[0] = 2.0 * std::sqrt(std::pow(2.0 / ds, 3) / sum) / (3.0 * p * e);
      const double pp = std::cbrt(3.0 * p * e / (2.0 * sum));
      fc[1] = pp * as;
      fc[2] = pp * bs;
      fc[3] = c.tpi * as * bs * sigma / (sum * ds);
      fc[4] = std::pow(2.0 * fc[3] / (3.0 * fc[0]), 2);
      fc[5] = fc[3] * fc[4] / 3.0;
    }
  }
}

}  // namespace kela2
