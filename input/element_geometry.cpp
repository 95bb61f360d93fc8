// Rolling-element geometry after scaling: radii, curvatures, taper, crowned profile, corner
// circles and end faces, frames, and the point/line contact-type code of each element/race pair.
#include <cmath>

#include "input/setup.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace kela2 {

namespace {

// Drop of a circle of radius r at distance l from its apex (two-term series).
double drop(double r, double l) {
  // Expanding r - sqrt(r*r - l*l) gives l*l/(2r) + l^4/(8r^3), the two terms kept here. For r =
  // 100 and l = 10, q = 0.1 and the drop is 0.50125.
  const double q = l / r;
  return r * (q * q / 2.0) * (1.0 + q * q / 4.0);
}

// Crown drop of a profile of crown radius r on a roller of half cone angle with cosine cs.
double crown_drop(double r, double cs, double l) { return drop(r, l / cs); }

}  // namespace

// Derives the nominal roller first, then adds each element's own variations to it. Angles must
// already be in radians and the race tapers set. Nominal lengths are full lengths, whereas relen
// and recenlen hold halves.
void regeoparam() {
  auto& g = brggeom;
  const auto& c = constants;

  g.bretaper = (g.racetaper(1) - g.racetaper(2)) / 2.0;
  g.reax = g.kbrg == 3 ? g.freeconang : (g.racetaper(1) + g.racetaper(2)) / 2.0;
  kelb2(0.0, g.reax, 0.0, g.rebasetran);
  g.brerad = g.bredia / 2.0;

  if (g.kbrg > 1) {
    const double t = std::tan(g.bretaper) * g.brelen / 2.0;
    g.brerade(1) = g.brerad + t;
    g.brerade(2) = g.brerad - t;
    if (infinite_radius(g.brecrn)) {
      g.brecenlen = g.brelen;
    } else if (g.brelen <= g.brecenlen) {
      // A central flat as long as the roller leaves no crown, so the radius is replaced before the
      // test below and before the loop copies it into recrn.
      g.brecenlen = g.brelen;
      g.brecrn = 1.0e10;
    }
    if (infinite_radius(g.brecrn)) {
      g.brecrndrop = 0.0;
      g.brecencrndrop = 0.0;
    } else {
      const double cs = std::cos(g.bretaper);
      g.brecrndrop = crown_drop(g.brecrn, cs, g.brelen / 2.0);
      g.brecencrndrop = g.brecenlen > 0.0 ? crown_drop(g.brecrn, cs, g.brecenlen / 2.0) : 0.0;
    }
  }

  for (int i = 1; i <= g.nre; ++i) {
    g.redia(i) = g.bredia + g.rediavar(i);
    g.rerad(i) = g.redia(i) / 2.0;
    g.recrn(i) = g.brecrn + g.recrnvar(i);
    kelb2(g.reframe(1, i), g.reframe(2, i), g.reframe(3, i), g.regeotoprin.at(1, 1, i));

    if (g.kbrg == 1) {
      g.recur(1, i) = g.recur(2, i) = 1.0 / g.rerad(i);
      g.recrn(i) = g.rerad(i);
      // The factor 2 makes this a diameter-like measure of the curvature difference: a ball radius
      // of 5 and a race curvature of 0.19 give 2 / (0.2 - 0.19) = 200.
      for (int k = 1; k <= 2; ++k) g.reprrad(k, i) = 2.0 / (1.0 / g.rerad(i) - g.racecur(k));
      g.recurcen(1, i) = g.recurcen(2, i) = 0.0;
    } else {
      // Basic roller quantities.
      g.retaper(i) = g.bretaper + g.retapervar(i);
      g.retantaper(i) = std::tan(g.retaper(i));
      g.recostaper(i) = std::cos(g.retaper(i));
      g.relen(i) = (g.brelen + g.relenvar(i)) / 2.0;
      for (int j = 1; j <= 2; ++j) g.recorrad(j, i) = g.brecorrad(j) + g.recorradvar(j, i);
      g.recur(1, i) = g.recostaper(i) / g.rerad(i);
      g.rerade(1, i) = g.rerad(i) + g.retantaper(i) * g.relen(i);
      g.rerade(2, i) = g.rerad(i) - g.retantaper(i) * g.relen(i);
      // Axial positions are measured from the point where the cone's normal at mid-length meets
      // the roller axis. Mid-length therefore sits at rerad * tan(taper), and this shift is added
      // to the corner, flat and end-face positions.
      g.rectrshift(i) = g.rerad(i) * g.retantaper(i);
      g.recorcen(1, 1, i) = g.recorrad(1, i) - g.relen(i) + g.rectrshift(i);
      g.recorcen(1, 2, i) = g.relen(i) - g.recorrad(2, i) + g.rectrshift(i);
      g.reconlmt(1, i) = g.recorcen(1, 1, i);
      g.reconlmt(2, i) = g.recorcen(1, 2, i);
      g.recenlen(i) = (g.brecenlen + g.recenlenvar(i)) / 2.0;
      for (int j = 1; j <= 2; ++j) g.reendrad(j, i) = g.breendrad(j) + g.reendradvar(j, i);
      g.recencrndrop(i) = 0.0;
      g.recur(2, i) = 0.0;
      g.recrndrop(i) = 0.0;

      // Contact frames of the races and the end-face frames.
      for (int k = 1; k <= 2; ++k) {
        // Race 2 faces the opposite side of the roller, hence the half turn added to its angle.
        const double th = (k - 1) * c.pi + g.racetaper(k);
        solutions.conang(k, 1, i) = th;
        solutions.conang(k, 2, i) = 0.0;
        double s, co;
        const double t = g.racetaper(k);
        // The series keeps the sine exactly zero at zero taper, where std::sin of pi would leave a
        // residue near 1e-16. The factor sig(k) stands in for the half turn.
        if (t < 0.001) {
          s = c.sig(k) * (t - t * t * t / 6.0 + t * t * t * t * t / 120.0);
          co = c.sig(k) * (1.0 - t * t / 2.0 + t * t * t * t / 24.0);
        } else {
          s = std::sin(th);
          co = std::cos(th);
        }
        // Storage is by columns, so m[0] to m[2] hold the first column (c, 0, s).
        double* m = vecmats.tacs.at(1, 1, k, i);  // rows (c, 0, -s), (0, 1, 0), (s, 0, c)
        m[0] = co;
        m[1] = 0.0;
        m[2] = s;
        m[3] = 0.0;
        m[4] = 1.0;
        m[5] = 0.0;
        m[6] = -s;
        m[7] = 0.0;
        m[8] = co;
        kelb2(g.reendframe(1, k, i), g.reendframe(2, k, i), g.reendframe(3, k, i),
              g.tre.at(1, 1, k, i));
      }

      // Crowned profile.
      const double cr = g.recrn(i), cs = g.recostaper(i);
      auto uncrowned = [&] {
        // Half the straight length left between the two corner circles.
        g.recenlen(i) = g.relen(i) - (g.recorrad(1, i) + g.recorrad(2, i)) / 2.0;
        g.recenlenoffset(i) = 0.0;
        g.recurcen(1, i) = g.recurcen(2, i) = 0.0;
        g.recenlmt(1, i) = g.reconlmt(1, i);
        g.recenlmt(2, i) = g.reconlmt(2, i);
      };
      if (infinite_radius(cr)) {
        uncrowned();
      } else {
        g.recrndrop(i) = crown_drop(cr, cs, g.relen(i));
        if (g.recenlen(i) > 0.0) {
          // A flat wider than the space between the corner centres leaves no room for a crown.
          // With relen = 5 and both corner radii 0.5, that happens once recenlen exceeds 4.5.
          if (2.0 * g.relen(i) - g.recorrad(1, i) - g.recorrad(2, i) < 2.0 * g.recenlen(i)) {
            uncrowned();
          } else {
            g.recencrndrop(i) = crown_drop(cr, cs, g.recenlen(i));
            g.recur(1, i) = cs / g.rerad(i);
            g.recur(2, i) = 0.0;
            // Only the drop beyond the flat lowers the ends. It is measured normal to the cone, so
            // dividing by cs makes it radial. The end radii must be replaced here, before the
            // corner circles and end faces use them.
            const double e0 = g.rerad(i) - (g.recrndrop(i) - g.recencrndrop(i)) / cs;
            g.recenlmt(1, i) = g.recenlenoffset(i) - g.recenlen(i) + g.rectrshift(i);
            g.recenlmt(2, i) = g.recenlen(i) + g.recenlenoffset(i) + g.rectrshift(i);
            g.recurcen(1, i) = g.recurcen(2, i) = 0.0;
            g.rerade(1, i) = e0 + g.retantaper(i) * g.relen(i);
            g.rerade(2, i) = e0 - g.retantaper(i) * g.relen(i);
          }
        } else {
          // Signed distance of the crown centre from the axis along the mid-length normal,
          // negative when the centre lies across the axis: rerad = 5, cs = 1 and cr = 100 give
          // -95.
          const double gg = g.rerad(i) / cs - cr;
          g.recurcen(1, i) = std::sin(g.retaper(i)) * gg;
          g.recurcen(2, i) = gg * cs;
          g.recur(1, i) = cs / g.rerad(i);
          g.recur(2, i) = 1.0 / cr;
          const double e0 = g.rerad(i) - g.recrndrop(i) / cs;
          g.rerade(1, i) = e0 + g.retantaper(i) * g.relen(i);
          g.rerade(2, i) = e0 - g.retantaper(i) * g.relen(i);
        }
      }

      // Corner circles, relative axial curvature radii and end faces.
      for (int j = 1; j <= 2; ++j) g.recorcen(2, j, i) = g.rerade(j, i) - g.recorrad(j, i);
      for (int k = 1; k <= 2; ++k) g.reprrad(k, i) = 2.0 / (g.recur(2, i) - g.racecur(k));
      for (int j = 1; j <= 2; ++j) {
        const double r = g.reendrad(j, i);
        if (infinite_radius(r)) {
          g.reendcen(j, i) = 0.0;
        } else {
          // Places the sphere so that it passes through the end edge, at half length relen and
          // radius rerade. With r = 100, relen = 10 and rerade = 5, the offset is 100 - 10 - 0.125
          // = 89.875 before sign and shift.
          const double h = drop(r, g.rerade(j, i));
          g.reendcen(j, i) = c.sig(j) * ((r - g.relen(i)) - h) + g.rectrshift(i);
        }
      }
    }

    // Contact-type code per race.
    for (int k = 1; k <= 2; ++k) {
      int code;
      const bool straight_roller = infinite_radius(g.recrn(i));
      // The order of tests matters: a positive curvature factor decides first, whatever the roller
      // profile.
      if (g.racecurfac(k) > 0.0) {
        code = 0;
      } else if (infinite_radius(g.racecurrad(k))) {
        // The flat length is tested as well as the radius, because a roller treated as uncrowned
        // above keeps its finite recrn but has a positive recenlen.
        code = (!straight_roller && g.recenlen(i) <= 0.0) ? -1 : 1;
      } else if (g.racecenlen(k) > 0.0) {
        code = 1;
      } else if (straight_roller) {
        code = -2;
      } else if (g.recenlen(i) <= 0.0) {
        // Both profiles are curved with no flat on either; a flat on one of them gives code 1
        // instead.
        code = -3;
      } else {
        code = 1;
      }
      g.kcontype(k, i) = code;
    }
  }
}

}  // namespace kela2
