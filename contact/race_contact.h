// Rolling element/race contacts of element revecs.ire: deflections, loads, contact frames,
// moment arms, slice distributions and the load derivatives of the quasi-static solver.
#pragma once

struct SliceGeometry;

namespace kelc1 {
// Every contact of element revecs.ire with the race slots in use, and its flange contacts.
void kelc1();
// Point (Hertz) contact of the current element and race slot.
void pointcontact();
// Sliced line contact of the current element and race slot.
void linecontact();
// Fresh search of the ends of the loaded zone by trial points along the roller.
void newcontlmts();
// Slice contribution mb to the roller tilting moment (per unit length) and, while the
// solver asks for them, the slice load derivatives; q load, s stiffness per unit length, sl
// the slice.
void lcderivatives(double q, double s, const SliceGeometry& sl, double& mb);
}  // namespace kelc1
