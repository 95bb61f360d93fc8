// Set-up and working values of the pocket interaction: Hertz constants of the pocket contact
// kinds, pocket film factors and film-integral tables, and the element centre in its pocket.
#pragma once

#include "io/farray.h"

struct Setupe1 {
  kel::FArray<double, 3> rrepocp;  // centre of the element in the frame of the current pocket
  // Cleared by the input reader at the start of a run.
  int inite1 = 0;  // first-call flag of the pocket interaction
  // Cage set-up.
  kel::FArray<double, 6>
      bpocconang;  // angles of the flat guide surfaces of a ball pocket, 1..4 (rad)
  // Pocket interaction, built on its first call.
  kel::FArray<double, 6, 4>
      econp;       // Hertz constants of contact kind k = 1..4: (1) K in Q = K d^1.5,
                   // (2) a = econp(2) Q^(1/3), (3) b coefficient, (4) slope,
                   // (5) deflection and (6) offset of the stress-limited force law
  double rx = 0;   // effective element radius of the pocket film (length)
  double qn1 = 0;  // normal-force factor of the pocket film, axis-1 velocity
  double qn2 = 0;  // normal-force factor of the pocket film, axis-3 velocity
  double qs = 0;   // length factor of the pocket film
  double qff = 0;  // friction-force factor of the pocket film
  double zi = 0;   // upper limit of the film integrals
  int nh = 30;     // tabulated film length parameters
  int nz = 5;      // sub-intervals of the film integrals
  kel::FArray<double, 30> xh{{0.01, 0.02, 0.04, 0.06, 0.08, 0.1, 0.2,  0.3, 0.4, 0.5, 0.6,
                              0.7,  0.8,  0.9,  1.0,  1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 3.5,
                              4.0,  4.5,  5.0,  6.0,  7.0,  8.0, 9.0,  10.0}};  // film length
                                                                                // parameters 1..30
  kel::FArray<double, 30> w1;  // first film integral at xh(1..30)
  kel::FArray<double, 30> w2;  // second film integral at xh(1..30)
  kel::FArray<double, 30> w3;  // third film integral at xh(1..30)
  kel::FArray<double, 30> w4;  // fourth film integral at xh(1..30)
};
inline Setupe1 setupe1{};
