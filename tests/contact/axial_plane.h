// Points and directions of the axial plane of a roller at azimuth 0: (axial, radial), for
// closed-form constructions of seated rollers against raceway cones and flanges.
#pragma once

#include <cmath>

namespace kt {

struct Pt {
  double x, r;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.r + b.r}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.r - b.r}; }
inline Pt operator*(double t, Pt a) { return {t * a.x, t * a.r}; }
inline double dot(Pt a, Pt b) { return a.x * b.x + a.r * b.r; }
inline double norm(Pt a) { return std::sqrt(dot(a, a)); }
// Unit vector at angle t from the negative bearing axis towards the outside: the direction of a
// raceway line of cone angle t leaving its apex.
inline Pt dir(double t) { return {-std::cos(t), std::sin(t)}; }

}  // namespace kt
