// The floor of a ball-bearing derivative evaluation: the bare Hertz force arithmetic of every
// ball against both races, with the contact coefficients known. Per ball and race: the
// distance between the ball centre and the groove curvature centre in the ball's azimuth
// plane, the elastic approach, Q = K delta^1.5 and its three components. The bearing is the
// 9-ball example (6205, 0.52 conformity), the inner race displaced radially and axially.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>

namespace kel_bench {

struct HertzFloor {
  static constexpr int n = 9;
  double xa[n], r[n], th[n];  // ball centre: axial, radial, azimuth
  double ca[2], cr[2];        // groove curvature centres of the outer and inner race
  double rg[2];               // groove radius minus ball radius, per race
  double kq[2];               // Hertz load-deflection constant, per race
  double u[3];                // inner race displacement: axial, y, z
  double fx[n], fy[n], fz[n];

  HertzFloor() {
    const double d = 7.938e-3, pd = 38.5e-3, pi = 3.14159265358979323846;
    for (int k = 0; k < 2; ++k) {
      rg[k] = (0.52 - 0.5) * d;
      ca[k] = 0.0;
      kq[k] = k == 0 ? 8.0e9 : 8.5e9;
    }
    cr[0] = 0.5 * pd - (0.52 - 0.5) * d;
    cr[1] = 0.5 * pd + (0.52 - 0.5) * d;
    u[0] = 1.0e-6;
    u[1] = 8.0e-6;
    u[2] = 0.0;
    for (int i = 0; i < n; ++i) {
      th[i] = 2.0 * pi * i / n;
      xa[i] = 0.5e-6;
      r[i] = 0.5 * pd + 4.0e-6 * std::cos(th[i]);
    }
  }

  // One evaluation; returns the sum of the radial components (kept live).
  double evaluate() {
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
      const double c = std::cos(th[i]), s = std::sin(th[i]);
      double fa = 0.0, fr = 0.0;
      for (int k = 0; k < 2; ++k) {
        const double ur = k == 1 ? u[1] * c + u[2] * s : 0.0;
        const double ux = k == 1 ? u[0] : 0.0;
        const double dx = xa[i] - ca[k] - ux, dr = r[i] - cr[k] - ur;
        const double dist = std::sqrt(dx * dx + dr * dr);
        const double delta = dist - rg[k];
        if (delta <= 0.0) continue;
        const double q = kq[k] * delta * std::sqrt(delta);
        fa -= q * dx / dist;
        fr -= q * dr / dist;
      }
      fx[i] = fa;
      fy[i] = fr * c;
      fz[i] = fr * s;
      total += fr;
    }
    return total;
  }
};

// Registered beside the full evaluation so that their ratio is measured in one run.
inline void BM_HertzFloorBall9(benchmark::State& state) {
  HertzFloor h;
  long n = 0;
  for (auto _ : state) {
    h.u[1] = (n++ & 1) ? 8.0e-6 : 8.008e-6;  // alternate two nearby states
    benchmark::DoNotOptimize(h.evaluate());
    benchmark::DoNotOptimize(h.fx);
  }
}

}  // namespace kel_bench
