// Contact description of one rolling element against one surface of its cage pocket: what the
// geometry of each pocket type hands to the common force laws of the pocket interaction.
#pragma once

#include "io/farray.h"

namespace kele1 {

// Position of element e in pocket p of cage segment s, for contact surface j.
struct PocketFrames {
  int s = 0, p = 0, j = 0, e = 0;
  kel::FArray<double, 3> y;  // element centre in the pocket frame
  kel::FArray<double, 3>
      g;  // element centre in the frame of guide surface j (two or more surfaces)
  kel::FArray<double, 3, 3> tg;   // element frame to guide-surface frame (two or more surfaces)
  kel::FArray<double, 3, 3> tep;  // element frame to pocket frame
};

// Contact found by the geometry; the caller clears it before the geometry fills it.
struct PocketContact {
  double gap = 0.0;                    // clearance (positive) or interference (negative)
  double theta = 0.0, phi = 0.0;       // contact angles (rad)
  int kpoc = 0;                        // 1 when the contact moved to the edge of the pocket opening
  kel::FArray<double, 3, 3> poctogsi;  // pocket frame to contact frame
  int state = 0;  // 0 none, 1..4 point contact of Hertz kind 1..4, 5 line contact, 6 rim ring
  kel::FArray<double, 3> rc;  // contact point from the element centre, contact frame
  kel::FArray<double, 3> c;   // contact point from the element centre, element frame
                              // (roller types 11, 12, 14, 15; the caller turns it into rc)
  double length = 0.0;        // contact length of a line contact
  double curvsum = 0.0;       // curvature sum of a line contact
  double guard = 0.0;         // film guard value: the film force acts only above tolr(1)
  double ringslope = 0.0;     // rim ring: the gap at angle psi round the pocket axis from theta
                              // exceeds the gap at theta by ringslope (1 - cos psi)
};

// Contact state of a ball on the rim of a spherical pocket: a conical seat, touched along the
// circle of its generators' tangent planes.
constexpr int kRimRing = 6;

// Geometry of the roller pocket types 11 to 15 (flat guide surfaces or cylindrical pocket).
void rollerpocketgeometry(int kpoccontype, const PocketFrames& in, PocketContact& out);

}  // namespace kele1
