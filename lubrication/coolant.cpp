// Coolant of the thermal model: properties at a temperature (lubricant, given values or a
// database fluid) and the Nusselt numbers of element and cage convection to the coolant.
#include <cmath>
#include <string>

#include "io/format.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/setuph1.h"
#include "state/tracprop.h"
#include "state/units.h"

namespace {

// Dry air over the bodies of a roller bearing, Nu = C Re^m, by the lower end of each
// Reynolds-number range.
struct AirRow {
  double re_from, c, m;
};
constexpr AirRow air_rows[] = {{0.0, 0.891, 0.33},
                               {4.0, 0.821, 0.385},
                               {40.0, 0.615, 0.466},
                               {4000.0, 0.174, 0.618},
                               {40000.0, 0.0239, 0.805}};

constexpr int dry_air = 13;

double nusselt(double re, double pr) {
  const bool ball = brggeom.kbrg == 1;
  if (options.kcoolant == dry_air) {
    if (ball) {
      // Pr Re (2.2/Re + 0.48/sqrt(Re)) written without the division, finite at rest.
      return re > 25.0 ? 0.37 * std::pow(re, 0.6) : pr * (2.2 + 0.48 * std::sqrt(re));
    }
    const AirRow* row = &air_rows[0];
    for (const AirRow& r : air_rows)
      if (re >= r.re_from) row = &r;
    return row->c * std::pow(re, row->m);
  }
  if (ball) return (0.97 + 0.68 * std::sqrt(re)) * std::pow(pr, 0.3);
  return (0.35 + 0.56 * std::sqrt(re)) * std::pow(pr, 0.31);
}

// Density, viscosity, specific heat and conductivity must all be positive for the
// dimensionless groups of the coolant to mean anything.
void check_properties(double t) {
  const auto& h = setuph1;
  if (h.xro > 0.0 && h.xmu > 0.0 && h.xcp > 0.0 && h.xk > 0.0) return;
  report("");
  report("");
  report("     Execution terminating in KelH3 due to coolant properties that are not positive --");
  report("");
  report("     kCoolant =" + fmt::iw(options.kcoolant, 3) + "   Temperature" +
         fmt::pad(units.utemp, 4) + " =" + fmt::es(t, 12, 4));
  report("     Density =" + fmt::es(h.xro, 12, 4) + "   Viscosity =" + fmt::es(h.xmu, 12, 4) +
         "   Specific heat =" + fmt::es(h.xcp, 12, 4) + "   Conductivity =" + fmt::es(h.xk, 12, 4));
  report("");
  report("");
  stop_run(1);
}

}  // namespace

void kelh3(const int& mode, const double& t, const double& v, double& nue, double& nuc) {
  auto& h = setuph1;
  const int kc = options.kcoolant;
  if (kc == 1) {
    tracprop.currtemp = t;
    tracprop.currpres = 0.0;
    keld7();
    h.xmu = tracprop.vislub;
    h.xro = tracprop.denlub;
    h.xk = tracprop.thercondlub;
    h.xcp = tracprop.spheatlub;
  } else if (kc >= 3 && kc <= 14) {
    double satpt;
    kelf3(kc, t, h.cltpres, h.xro, h.xmu, h.xcp, h.xk, satpt);
  }
  if (mode != 0) return;
  check_properties(t);

  // In inch-pound units the density is in lbm/in^3 while viscosity and conductivity are
  // force based: the mass factor ag makes both groups the same pure numbers as in SI.
  const double ag = constants.ag(options.kunit == 1 ? 1 : 2);
  const double re = v * h.xro * h.recharlen / (h.xmu * ag);
  const double pr = h.xcp * h.xmu * ag / h.xk;
  nue = nusselt(re, pr);
  nuc = brggeom.ncseg > 0 ? nue : 0.0;
}
