// Euler-angle transformations of the body-fixed 1-2-3 sequence (passive, parent to body),
// their partial derivatives by the second and third angle, and the azimuth of a point.
#include "services/transformations.h"

#include <cmath>

#include "services/mat3.h"
#include "state/constants.h"
#include "state/tmparea.h"

void kelb2(double t1, double t2, double t3, double* t) {
  const m3::EulerSC e = m3::eulersc(t1, t2, t3);
  tmparea.rtmp(1) = e.s1;
  tmparea.rtmp(2) = e.s2;
  tmparea.rtmp(3) = e.s3;
  tmparea.rtmp(4) = e.c1;
  tmparea.rtmp(5) = e.c2;
  tmparea.rtmp(6) = e.c3;
  m3::euler123(e, t);
}

void kelb22(const double* s, const double* c, double* d) {
  const double s1 = s[0], s2 = s[1], s3 = s[2];
  const double c1 = c[0], c2 = c[1], c3 = c[2];
  d[0] = -s2 * c3;
  d[1] = s2 * s3;
  d[2] = c2;
  d[3] = s1 * c2 * c3;
  d[4] = -s1 * c2 * s3;
  d[5] = s1 * s2;
  d[6] = -c1 * c2 * c3;
  d[7] = c1 * c2 * s3;
  d[8] = -c1 * s2;
}

void kelb23(const double* s, const double* c, double* d) {
  const double s1 = s[0], s2 = s[1], s3 = s[2];
  const double c1 = c[0], c2 = c[1], c3 = c[2];
  d[0] = -c2 * s3;
  d[1] = -c2 * c3;
  d[2] = constants.zero;
  d[3] = c1 * c3 - s1 * s2 * s3;
  d[4] = -c1 * s3 - s1 * s2 * c3;
  d[5] = constants.zero;
  d[6] = s1 * c3 + c1 * s2 * s3;
  d[7] = c1 * s2 * c3 - s1 * s3;
  d[8] = constants.zero;
}

double kelb3(double p, double q) {
  // pi/2, 3 pi/2 and 2 pi formed as (1/2) pi, 3 (1/2) pi and 2 pi.
  const double pi = constants.pi;
  if (q != 0.0) {
    if (p == 0.0) return q < 0.0 ? pi : 0.0;
    const double a = std::atan(-(p / q));
    if (q > 0.0) return a < 0.0 ? a + 2.0 * pi : a;
    return a + pi;
  }
  if (p == 0.0) return 0.0;
  return p < 0.0 ? 0.5 * pi : 3.0 * 0.5 * pi;
}
