// Euler-angle transformations of the body-fixed 1-2-3 sequence, their derivatives by the
// second and third angle, and the azimuth of a point in a plane.
#pragma once

#include "io/farray.h"

// A 3 x 3 matrix is nine doubles stored column by column: T(i,j) at T[(i-1) + 3(j-1)].
// The pointer forms take the start of a frame inside a larger array, e.g. a.at(1, 1, i).

// T = R3(t3) R2(t2) R1(t1), v_rotated = T v_parent; leaves sin t1..t3, cos t1..t3 in
// tmparea.rtmp(1..6).
void kelb2(double t1, double t2, double t3, double* t);
inline void kelb2(double t1, double t2, double t3, kel::FArray<double, 3, 3>& t) {
  kelb2(t1, t2, t3, t.data());
}

// dT/dt2 and dT/dt3 from s = (s1, s2, s3) and c = (c1, c2, c3).
void kelb22(const double* s, const double* c, double* d);
void kelb23(const double* s, const double* c, double* d);
inline void kelb22(const kel::FArray<double, 3>& s, const kel::FArray<double, 3>& c,
                   kel::FArray<double, 3, 3>& d) {
  kelb22(s.data(), c.data(), d.data());
}
inline void kelb23(const kel::FArray<double, 3>& s, const kel::FArray<double, 3>& c,
                   kel::FArray<double, 3, 3>& d) {
  kelb23(s.data(), c.data(), d.data());
}

// Angle atan2(-p, q) in [0, 2 pi): with y = -r sin(theta), z = r cos(theta) the azimuth of a
// point is kelb3(y, z).
double kelb3(double p, double q);
