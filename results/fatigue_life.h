// Life-modification terms shared by the fatigue-life routine: the Tallian defect model (film,
// asperity, traction, contamination and processing terms) and the STLE lubrication factor.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace kelf1 {

// x^y remembered with its arguments: the life terms raise material constants (elastic ratio,
// asperity traction) to fixed exponents for every contact at every life step. The value is
// recomputed whenever either argument differs in any bit, so it is always pow(x, y) itself.
struct RepeatedPow {
  std::uint64_t xbits = 0, ybits = 0;
  double value = 0.0;
  bool set = false;
  double operator()(double x, double y) {
    const auto xb = std::bit_cast<std::uint64_t>(x), yb = std::bit_cast<std::uint64_t>(y);
    if (!set || xb != xbits || yb != ybits) {
      value = std::pow(x, y);
      xbits = xb;
      ybits = yb;
      set = true;
    }
    return value;
  }
};

// Probability that the asperity heights exceed the film by x standard deviations: the normal
// tail 0.5 erfc(x / sqrt(2)) in the closed approximation of the defect model; 1/2 at x = 0 and
// 0 beyond x = 5.
double filmterm(double x);

// Tallian constants of race slots 1 and 2 and of the rolling element, and the element weights,
// derived from the life constants once per run.
void tallianconstants();

// Defect sums of the loaded contact (race slot k, element i): d for the race, de for the rolling
// element (each 0 when its life-modification code asks for none).
void defectsums(int k, int i, double& d, double& de);

// Modified inverse life ((st / (c s4))^(1/(beta zeta)) r^(1/zeta) - phi0)^zeta / am from the
// weighted sums s4 of phi^beta and st of phi^beta times the defect sum; r unchanged when s4 is 0.
double modifiedsum(double st, double s4, double c, double r, double phi0, double am);

}  // namespace kelf1
