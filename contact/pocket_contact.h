// Interaction of a rolling element with surface j of pocket p of cage segment s: gap, dry
// Hertz or line contact with damping and traction, or the forces of the pocket lubricant film.
#pragma once

#include "contact/pocket_geometry.h"
#include "io/farray.h"

namespace kele1 {
// Out: force on the cage (bearing frame), moment on the element (element axes), moment on the
// cage (segment frame), contact position, semi-axes, stiffness, normal force, friction, the two
// contact angles, gap, sliding speed, stress-limit and edge flags.
void kele1(int& s, int& p, int& j, int& npocsur, int& kpoccontype,
           kel::FArray<double, 3>& cageforce, kel::FArray<double, 3>& remoment,
           kel::FArray<double, 3>& cagemoment, kel::FArray<double, 3>& conpos, double& a, double& b,
           double& stiffness, double& force, double& friction, double& theta, double& phi,
           double& gap, double& sliding, int& ipoc, int& kpoc);

// Geometry of the ball pocket types 1 to 5 (cylindrical, conical, spherical, two-centre, four
// flat guide surfaces) from the element centre in the pocket (and guide-surface) frame.
void ballpocketgeometry(int kpoccontype, const PocketFrames& in, PocketContact& out);
}  // namespace kele1
