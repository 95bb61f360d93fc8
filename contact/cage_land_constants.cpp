// Elastic compliances of the cage and the races, and the line-contact constants and
// strain-limit stress of the cage on a race land (set-up and every guide-land call).
#include "contact/cage_land_constants.h"

#include <cmath>

#include "state/constants.h"
#include "state/matprop.h"

double cagecompliance() {
  const auto& mp = matprop;
  return (mp.cageem != 0.0) ? (1.0 - mp.cagepr * mp.cagepr) / mp.cageem : 0.0;
}

double racecompliance(int k) {
  return (1.0 - matprop.racepr(k) * matprop.racepr(k)) / matprop.raceem(k);
}

CageRaceConstants cageraceconstants(int k) {
  const auto& mp = matprop;
  const double f = constants.sforce, l = constants.slen;
  const double e = cagecompliance() + racecompliance(k);
  return {e, 0.39 * std::pow(4.0 * f * e, 0.9) / std::pow(l, 1.8),
          2.0 * f * e / (constants.pi * l * l), f * e / (l * l),
          mp.cageesl * mp.cageem * l * l / f};
}
