// Life-modification terms shared by the fatigue-life routine: the Tallian defect model (film,
// asperity, traction, contamination and processing terms) and the STLE lubrication factor.
#pragma once

namespace kelf1 {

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
