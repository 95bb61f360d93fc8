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
class RepeatedPow {
 public:
  double operator()(double x, double y) {
    const auto xb = std::bit_cast<std::uint64_t>(x), yb = std::bit_cast<std::uint64_t>(y);
    if (!set_ || xb != xbits_ || yb != ybits_) {
      value_ = std::pow(x, y);
      xbits_ = xb;
      ybits_ = yb;
      set_ = true;
    }
    return value_;
  }

 private:
  std::uint64_t xbits_ = 0, ybits_ = 0;
  double value_ = 0.0;
  bool set_ = false;
};

// y x log(base) as a term of the logarithm of a product of powers: 0 for the exponent 0 whatever
// the base, as base^0 is 1 (a zero base has the logarithm minus infinity).
inline double term(double y, double logbase) { return y == 0.0 ? 0.0 : y * logbase; }

// x^y as exp(y log x) for x >= 0: within |y log x| x 2.2e-16 relative of pow; x^0 is 1.
inline double logpow(double x, double y) { return std::exp(term(y, std::log(x))); }

// Exponentials of one contact's sums of logarithms: the models that share exponents form the
// same sum, and its exponential is taken once. Arguments compare by value.
class ExpMemo {
 public:
  double operator()(double l) {
    for (int k = 0; k < used_; ++k)
      if (argument_[k] == l) return value_[k];
    const double v = std::exp(l);
    if (used_ < kSize) {
      argument_[used_] = l;
      value_[used_++] = v;
    }
    return v;
  }

 private:
  static constexpr int kSize = 6;
  double argument_[kSize];  // the first used_ are set
  double value_[kSize];
  int used_ = 0;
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

// Fatigue load of the line contact (race slot k, element i) from the slice loads its last
// evaluation left: (sum of q^e w)^(1/e) L^((e-1)/e) over the Gauss slices of the loaded length
// L, e the equivalent-load exponent of the race's rotation; 0 for an unloaded contact.
double lineload(int k, int i);

}  // namespace kelf1
