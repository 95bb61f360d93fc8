// EHL central film thickness of an element/race contact (line-contact or ellipticity-corrected
// point-contact formula), its reduction by inlet starvation, and the thermal reduction factor.
#include <cmath>

#include "lubrication/lubrication.h"
#include "state/tracprop.h"

void keld8(const double& r, const double& pmax, const double& a, const double& b, const double& ce,
           const double& temp, const double& u, const double& s, double& h, double& phi) {
  h = 0.0;
  phi = 0.0;
  if (!(u > 0.0)) return;

  // Lubricant at the contact temperature and ambient pressure.
  tracprop.currtemp = temp;
  tracprop.currpres = 0.0;
  keld7();
  const double eta0 = tracprop.vislub;
  const double beta = tracprop.dvislub;
  const double k = tracprop.thercondlub;
  const double alpha = tracprop.viscoeff(1);

  // Dimensionless groups on the effective modulus E' = 2/ce.
  const double ep = 2.0 / ce;
  const double w = M_PI * b * pmax / (2.0 * ep * r);  // load per unit length
  const double us = eta0 * u / (ep * r);              // speed
  const double g = alpha * ep;                        // material

  double hc;
  if (tracprop.kfilm == 2) {
    const double wp = 4.0 * w * a / (3.0 * r);  // Q/(E' R^2) of a Hertz ellipse
    hc = 2.69 * r * std::pow(us, 0.67) * std::pow(g, 0.53) *
         (1.0 - 0.61 * std::exp(-0.73 * a / b)) / std::pow(wp, 0.067);
  } else {
    hc = 2.0 * r * std::pow(g, 0.6) * std::pow(us, 0.7) / std::pow(w, 0.13);
  }

  // Inlet starvation: the meniscus distance against the inlet length the full film needs.
  const double psi = std::pow(b * b / (2.0 * hc * r), 2.0 / 3.0) * tracprop.strparam;
  if (psi < 8.0)
    h = hc * (1.0 - std::exp(-1.68005 * std::pow(psi, 0.8315) + 0.260137 * std::pow(psi, 1.558) -
                             0.016146 * std::pow(psi, 2.296)));
  else
    h = hc;

  // Thermal reduction from the inlet shear heating: thermal load and slide-to-roll ratio.
  const double l = beta * u * u / k;
  const double sr = std::fabs(s) / u;  // either slip direction heats the inlet alike
  phi = (1.0 - 13.2 * (pmax / ep) * std::pow(l, 0.42)) /
        (1.0 + 0.213 * (1.0 + 2.23 * std::pow(sr, 0.83)) * std::pow(l, 0.62));
  if (phi < 0.01) phi = 0.01;
}
