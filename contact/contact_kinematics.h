// Sliding and mean rolling velocity of two bodies at a contact point, and the pocket-to-
// contact frame of a contact given by two angles.
#pragma once

#include "io/farray.h"

// ra, rb: contact point relative to the mass centres of bodies A and B; va, vb: velocities of
// the mass centres; wa, wb: angular velocities; all in one frame. sliding is the velocity of
// A's surface point relative to B's, rolling the mean of the two rotational surface velocities.
// A sliding component within 1e-12 of the speeds it is formed from is rounding and set to 0.
void kele6(const double* ra, const double* va, const double* wa, const double* rb, const double* vb,
           const double* wb, double* sliding, double* rolling);
inline void kele6(const kel::FArray<double, 3>& ra, const kel::FArray<double, 3>& va,
                  const kel::FArray<double, 3>& wa, const kel::FArray<double, 3>& rb,
                  const kel::FArray<double, 3>& vb, const kel::FArray<double, 3>& wb,
                  kel::FArray<double, 3>& sliding, kel::FArray<double, 3>& rolling) {
  kele6(ra.data(), va.data(), wa.data(), rb.data(), vb.data(), wb.data(), sliding.data(),
        rolling.data());
}

// T = R1(q) R3(p): rotation by p about axis 3 of the pocket frame, then by q about the new
// axis 1 (stored column by column). With q = 0 exactly, T = R3(p).
void kele9(double p, double q, double* t);
inline void kele9(double p, double q, kel::FArray<double, 3, 3>& t) { kele9(p, q, t.data()); }
