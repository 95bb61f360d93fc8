// Slice interference of a roller with a race, and the load/deflection law of a line contact.
#pragma once

#include <cmath>

#include "state/brggeom.h"

// Interference of the roller slice at axial position x (element frame, from the element
// geometric centre) with the current race; -1 beyond the race land. Leaves the slice frames,
// radii and contact point in revecs (tra, tbc, trc, brad, rrad, ccbgb, ccbgr, ccrgr).
double kelc5(double& x);

// One slice of a line contact: what kelc5 leaves in revecs, kept per slice.
struct SliceGeometry {
  double x;               // axial position, element frame
  double g;               // interference (-1 beyond the race land)
  bool beyond;            // beyond the race land (rrad not formed)
  double ct, st;          // cosine, sine of the race azimuth at the slice
  double t[9];            // element frame to race azimuth frame
  double p2;              // element centre from the race centre, azimuth frame, component 2
  double tc32, tc33;      // entries (3, 2), (3, 3) of tbc
  double tbc[9], trc[9];  // element, race frame to slice contact frame
  double brad, rrad;      // element and race radii
  double ccbgb[3], ccbgr[3], ccrgr[3];  // contact point as in revecs
};

// Whether the geometric centre of element i is off its mass centre: only then does a slice
// moment arm take the element to contact frame (tbc), and kelc5_slices forms it.
inline bool centre_offset(int i) {
  const double* g = brggeom.regeocen.at(1, i);
  return g[0] != 0.0 || g[1] != 0.0 || g[2] != 0.0;
}

// kelc5 at s[0..n-1].x for the slices of the current contact, each bit for bit as kelc5
// alone; the slice state goes to s, revecs keeps the radii of the last slice.
void kelc5_slices(int n, SliceGeometry* s);

// The value of kelc5(x), bit for bit, without the slice state (for the searches of the
// contact ends, whose points are not kept).
double kelc5_value(double& x);

// Axial position along the race of the contact point of the roller slice at x, by the
// arithmetic of kelc5 (whose race land test compares its magnitude with racelandlmt).
double kelc5_axial(double x);

// kelc5_value at x[0..n-1] into g, the points taken together stage by stage; each value bit
// for bit as kelc5_value alone. With the user profile
// or race terms on (whose calls keep their order) nothing is evaluated and false returned.
constexpr int kelc5_values_max = 32;
bool kelc5_values(int n, const double* x, double* g);

// Line-contact law (model 1): load q over length L at deflection delta with constants c(1..2)
// and curvature sum e; b half width, stiffness dq/d(delta). Never touches the error record.
// Inline: the slices of every line contact take it with their unit length.
inline void kelc6(int /*model*/, double delta, const double* c, double length, double e, double& b,
                  double& stiffness, double& q) {
  if (delta <= 0.0) {
    b = 0.0;
    stiffness = 0.0;
    q = 0.0;
    return;
  }
  // Slices pass a unit length, whose power is one exactly.
  const double lp = length == 1.0 ? 1.0 : std::pow(length, 0.8);
  q = std::pow(lp * delta / c[0], 1.1111111);
  b = std::sqrt(2.0 * c[1] * q / (length * e));
  stiffness = 1.1111111 * q / delta;
}
