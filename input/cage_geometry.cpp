// Cage geometry after scaling: pocket contact type, cage and guide-land radii, segment frames
// and offsets, and per pocket its clearances, angles, centre, limits, radius and guide surfaces.
#include <cmath>
#include <string>

#include "input/setup.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/mat3.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/opcond.h"
#include "state/setupe1.h"
#include "state/solutions.h"
#include "state/units.h"

namespace kela2 {

namespace {

[[noreturn]] void invalid_pocket_type(int kpoctype) {
  report("");
  report("");
  report("     Execution terminating in Kela2-CageGeoParam");
  report("     due to invalid cage pocket type, kPocType = " + fmt::iw(kpoctype, 3));
  report("");
  report("     Please check input data file.");
  report("");
  report("");
  stop_run(1);
}

}  // namespace

// Expects lengths and angles already scaled, the angles in radians. The cage radii come first
// because each segment's mean radius and wall are taken from them; the base frames of the guide
// surfaces do not depend on the pocket and are built once.
void cagegeoparam() {
  auto& g = brggeom;
  const auto& c = constants;
  const int kp = g.kpoctype;

  // Pocket contact type.
  if (g.kbrg == 1) {
    // Indexed by the pocket type; the order is not monotonic, as type 4 maps to contact code 2.
    static const int ball[5] = {1, 3, 4, 5, 2};
    if (kp < 0 || kp > 4) invalid_pocket_type(kp);
    g.kpoccontype = ball[kp];
  } else if (kp >= 0 && kp <= 5) {
    if (g.brecenlen <= 0.0) {
      g.kpoccontype = infinite_radius(g.brecrn) ? 11 : 13;
    } else {
      // When the length between the corner radii does not exceed the central length, the radius
      // brecrn has no length left to act on. With length 10, corner radii 0.5 and central length
      // 9, 9 <= 9 gives 11; central length 6 and a finite radius give 12.
      g.kpoccontype = (g.brelen - g.brecorrad(1) - g.brecorrad(2) <= g.brecenlen ||
                       infinite_radius(g.brecrn))
                          ? 11
                          : 12;
    }
  } else if (kp == -1) {
    g.kpoccontype = (g.brecenlen > 0.0 || infinite_radius(g.brecrn)) ? 14 : 15;
  } else {
    invalid_pocket_type(kp);
  }

  // Cage and guide-land radii.
  for (int s = 1; s <= parameters::maxCS; ++s) {
    for (int k = 1; k <= 2; ++k) g.cagerad(k, s) = g.cagedia(k, s) / 2.0;
    for (int l = 1; l <= 4; ++l) g.cagegsrad(l, s) = g.cagegsdia(l, s) / 2.0;
  }
  for (int s = 1; s <= g.ncseg; ++s)
    for (int l = 1; l <= g.ngl; ++l) {
      // A land with guide code 0 has no guiding race, so its race radius stays as it was.
      const int k = g.icageguide(l, s);
      if (k == 1 || k == 2)
        g.racegsrad(l, s) = g.cagegsrad(l, s) + c.sig(k) * g.cagegscls(l, s) / 2.0;
    }

  // Contact surfaces per pocket and the base angles of the guide surfaces.
  int n;
  // Only the nonzero angles are assigned below; the others rely on the array starting at zero.
  kel::FArray<double, 3, parameters::maxPgs> base;
  if (g.kbrg == 1) {
    n = kp == 3 ? 4 : 1;
    if (kp == 3) {
      setupe1.bpocconang(1) = 0.0;
      setupe1.bpocconang(2) = c.pi;
      setupe1.bpocconang(3) = c.pi / 2.0;
      setupe1.bpocconang(4) = 1.5 * c.pi;
      base(3, 2) = c.pi;
      base(3, 3) = c.pi / 2.0;
      base(3, 4) = 1.5 * c.pi;
    }
  } else {
    n = kp >= 1 ? 2 * kp : 2;
    // Even surfaces are turned half a turn about the first axis to face their odd partners.
    for (int j = 2; j <= parameters::maxPgs; j += 2) base(1, j) = c.pi;
  }
  kel::FArray<double, 3, 3> tb;
  kelb2(0.0, 0.0, -g.bretaper, tb);
  kel::FArray<double, 3, 3, parameters::maxPgs> bj;
  for (int j = 1; j <= n; ++j) {
    kel::FArray<double, 3, 3> t;
    kelb2(base(1, j), base(2, j), base(3, j), t);
    m3::mul(tb.data(), t.data(), bj.at(1, 1, j));
  }

  const double step = c.tpi / g.nre;
  for (int s = 1; s <= g.ncseg; ++s) {
    const double rm = (g.cagerad(1, s) + g.cagerad(2, s)) / 2.0;
    const double tw = g.cagerad(1, s) - g.cagerad(2, s);
    kelb2(g.cageframe(1, s), g.cageframe(2, s), g.cageframe(3, s), g.cagegeotoprin.at(1, 1, s));

    // Segment offset: the middle of its first and last element.
    double phis = 0.0;
    if (g.ncseg > 1) {
      const double a = (g.ipocre(1, s) - 1) * step;
      double b = (g.ipocre(g.npoc(s), s) - 1) * step;
      // A segment can run past element 1. With 12 elements and a segment from 10 to 2, a is 270
      // and b 30 degrees; b becomes 390 and the middle 330, where the plain mean would give 150.
      if (a > b) b += c.tpi;
      phis = (a + b) / 2.0;
    }
    // The pocket angles below are reduced by the same phis, so segment angle plus pocket angle
    // still follows the element's azimuth. The offset is added to the value in place: a second
    // call on the same data would add it again.
    opcond.cageangpos(1, s) += phis;

    for (int i = 1; i <= g.npoc(s); ++i) {
      const int e = g.ipocre(i, s);
      g.poccls(1, i, s) = (g.pocclsvar(1, i, s) + g.bpoccls(1, 1)) / 2.0;
      g.poccls(2, i, s) = (g.pocclsvar(2, i, s) + g.bpoccls(2, 1)) / 2.0;
      const double r0 = g.rerad(e) + g.poccls(1, i, s);
      g.pocang(1, i, s) = (e - 1) * step - phis + g.pocangvar(1, i, s);
      g.pocang(2, i, s) = g.pocangvar(2, i, s) + g.cageconeang(s);
      g.pocang(3, i, s) = g.pocangvar(3, i, s);
      const double t = g.pocthknsvar(i, s) + tw;
      // The negated comparison also stops on a NaN thickness.
      if (!(t > 0.0))
        geometry_stop(
            "pocket wall thickness (the cage outside less inside radius of record "
            "7.1, plus the deviation of the pocket imperfection record)",
            t * constants.slen, units.ulen, "it must be positive");
      g.pocthkns(i, s) = t;
      g.poccen(1, i, s) = g.poccenvar(1, i, s);
      const double rho = g.poccenvar(2, i, s) + rm;
      // Angle zero lies on the positive third axis and grows towards the negative second axis.
      g.poccen(2, i, s) = -std::sin(g.pocang(1, i, s)) * rho;
      g.poccen(3, i, s) = std::cos(g.pocang(1, i, s)) * rho;
      g.poclimt(1, i, s) = g.bpocconanglim(1, s);
      g.poclimt(2, i, s) = g.bpocconanglim(2, s);
      g.poclimz(1, i, s) = -t / 2.0;
      g.poclimz(2, i, s) = t / 2.0;
      g.pocconlimb(i, s) = t / 2.0;

      g.poclimp(1, i, s) = -c.pi / 2.0;
      g.poclimp(2, i, s) = c.pi / 2.0;
      g.pocrad(i, s) = r0;
      const bool wall_limited = (g.kbrg == 1 && kp == 1) || (g.kbrg > 1 && kp == -1);
      if (wall_limited) {
        // The pocket surface ends where the cage wall ends: half the wall over the pocket radius.
        const double lim = checked_asin(
            (t / 2.0) / r0,
            "half the cage wall thickness over the pocket radius (cage diameters and pocket "
            "clearance I of record 7.1)",
            "it must not exceed 1: half the wall no thicker than the pocket radius");
        g.poclimp(1, i, s) = -lim;
        g.poclimp(2, i, s) = lim;
      }
      if (g.kbrg == 1 && kp == 1) {
        // A cone touching a sphere of radius r0 along the circle at height h has its apex at r0 *
        // r0 / h. With r0 = 10 and t = 4 the two wall edges give -50 and 50.
        g.pocapex1(i, s) = r0 * r0 / (-t / 2.0);
        g.pocapex2(i, s) = r0 * r0 / (t / 2.0);
      } else if (g.kbrg == 1 && kp == 4) {
        const double r2 = g.rerad(e) + g.poccls(2, i, s);
        // The mean radius replaces r0 as the pocket radius. With r0 = 10, r2 = 10.4 and t = 4 it
        // is 10.2, the cone's tangent is 0.1 and the apex distance 102; r2 below r0 makes angle
        // and apex negative.
        g.pocrad(i, s) = (r0 + r2) / 2.0;
        g.pocconeang(i, s) = std::atan((r2 - r0) / t);
        g.spocconeang(i, s) = std::sin(g.pocconeang(i, s));
        g.cpocconeang(i, s) = std::cos(g.pocconeang(i, s));
        // Equal clearances: a cylinder, whose apex lies at infinity.
        g.pocapex(i, s) = g.spocconeang(i, s) == 0.0
                              ? 1.0e10
                              : g.pocrad(i, s) / std::tan(g.pocconeang(i, s));
      }
      g.pocwidth(i, s) = g.pocwidthvar(i, s) + g.cagewidth(s) - g.cagegswidth(1, s) -
                         g.cagegswidth(2, s);

      g.npocsur(i, s) = n;
      if (n > 1) {
        for (int j = 1; j <= n; ++j) {
          for (int m = 1; m <= 3; ++m) {
            g.pocgsang(m, j, i, s) = g.bpocgsang(m, j, s);
            g.pocgscen(m, j, i, s) = g.bpocgscen(m, j, s) + g.pocgscenvar(m, j, i, s);
          }
          const double w = g.bpocgslen(1, j, s), len = g.bpocgslen(2, j, s);
          // The corners run round the rectangle, so successive ones share an edge.
          const double cor[4][2] = {
              {-w / 2, -len / 2}, {-w / 2, len / 2}, {w / 2, len / 2}, {w / 2, -len / 2}};
          for (int q = 0; q < 4; ++q) {
            g.pocgscor(1, q + 1, j, i, s) = cor[q][0];
            g.pocgscor(2, q + 1, j, i, s) = cor[q][1];
          }
        }
      }

      // Frames of the pocket and of its guide surfaces.
      kelb2(g.pocang(1, i, s), g.pocang(2, i, s), g.pocang(3, i, s), g.cagetopoc.at(1, 1, i, s));
      if (n > 1) {
        for (int j = 1; j <= n; ++j) {
          kel::FArray<double, 3, 3> t3;
          kelb2(g.pocgsang(1, j, i, s), g.pocgsang(2, j, i, s), g.pocgsang(3, j, i, s), t3);
          double* p = g.poctogs.at(1, 1, j, i, s);
          // Applied right to left: base turn, taper, then the surface's own angles.
          m3::mul(t3.data(), bj.at(1, 1, j), p);
          // Storage is column by column, so these three are the second column: the pocket's second
          // axis seen in the surface frame. Without taper or own angles, surface 1 gives (0, 1, 0)
          // and both angles zero; surface 2 of a roller pocket gives (0, -1, 0), a first angle of
          // half a turn.
          const double p12 = p[3], p22 = p[4], p32 = p[5];
          solutions.pocconang(1, j, i, s) = kelb3(p12, p22);
          solutions.pocconang(2, j, i, s) = kelb3(p32, std::sqrt(p12 * p12 + p22 * p22));
        }
      }
    }
  }
}

}  // namespace kela2
