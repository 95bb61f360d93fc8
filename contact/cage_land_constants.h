// Elastic compliances of the cage and the races, and the contact constants of the cage on the
// land of a race, from the current materials and scales.
#pragma once

// Compliance (1 - nu^2) / E of the cage (zero for a cage without modulus) and of race k.
double cagecompliance();
double racecompliance(int k);

// Contact constants of the cage on the land of race k (1, 2), from the current materials and
// scales: compliance sum, line-contact deflection and half-width constants, load constant and
// the strain-limit stress of the cage.
struct CageRaceConstants {
  double e, q1, q2, qm, s;
};
CageRaceConstants cageraceconstants(int k);
