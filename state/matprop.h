// Material properties of rolling elements, races, cage, housing and shaft in the input unit
// system, their names and source marks, and the contact damping ratios.
#pragma once

#include <string>

#include "io/farray.h"

struct Matprop {
  // Rolling elements (units of the run: SI kg/m**3, Pa, 1/K, W/(m.K), J/(kg.K); inch-pound
  // lbm/in**3, psi, 1/R, lbf.in/(in.R.s), lbf.in/(lbm.R)).
  double reden = 0;  // density; after the derived constants: density/ag x (slen/stime)**2
  double reem = 0;   // elastic modulus
  double repr = 0;   // Poisson's ratio
  double recte = 0;  // coefficient of thermal expansion
  double retc = 0;   // thermal conductivity
  double resh = 0;   // specific heat
  double reesl = 0;  // elastic strain limit (dimensionless)
  double reh = 0;    // hardness (Rockwell C)
  double rewc = 0;   // wear coefficient (dimensionless)
  double revm = 0;   // von Mises stress limit
  double resl = 0;   // octahedral shear stress limit sqrt(2) revm / 3
  // Races 1 outer, 2 inner: the same properties per race.
  kel::FArray<double, 2> raceden;  // density (1..2); scaled as reden after the derived constants
  kel::FArray<double, 2> raceem;   // elastic modulus (1..2)
  kel::FArray<double, 2> racepr;   // Poisson's ratio (1..2)
  kel::FArray<double, 2> racecte;  // coefficient of thermal expansion (1..2)
  kel::FArray<double, 2> racetc;   // thermal conductivity (1..2)
  kel::FArray<double, 2> racesh;   // specific heat (1..2)
  kel::FArray<double, 2> raceesl;  // elastic strain limit (1..2)
  kel::FArray<double, 2> raceh;    // hardness, Rockwell C (1..2)
  kel::FArray<double, 2> racewc;   // wear coefficient (1..2)
  kel::FArray<double, 2> racevm;   // von Mises stress limit (1..2)
  kel::FArray<double, 2> racesl;   // octahedral shear stress limit sqrt(2) racevm / 3 (1..2)
  // Cage (no von Mises limit).
  double cageden = 0;  // density; scaled as reden after the derived constants
  double cageem = 0;   // elastic modulus
  double cagepr = 0;   // Poisson's ratio
  double cagecte = 0;  // coefficient of thermal expansion
  double cagetc = 0;   // thermal conductivity
  double cagesh = 0;   // specific heat
  double cageesl = 0;  // elastic strain limit
  double cageh = 0;    // hardness, Rockwell C
  double cagewc = 0;   // wear coefficient
  // Housing and shaft (five properties each).
  double hsngden = 0;  // housing density; scaled as reden after the derived constants
  double hsngem = 0;   // housing elastic modulus
  double hsngpr = 0;   // housing Poisson's ratio
  double hsngcte = 0;  // housing coefficient of thermal expansion
  double hsngtc = 0;   // housing thermal conductivity
  double shftden = 0;  // shaft density; scaled as reden after the derived constants
  double shftem = 0;   // shaft elastic modulus
  double shftpr = 0;   // shaft Poisson's ratio
  double shftcte = 0;  // shaft coefficient of thermal expansion
  double shfttc = 0;   // shaft thermal conductivity
  // Names (36 characters) and source marks per property (density, modulus, Poisson's ratio,
  // expansion, conductivity, specific heat, strain limit, hardness, wear coefficient, von
  // Mises): "^" value from the user, "*" estimated, " " otherwise.
  std::string remat;                      // rolling-element material name
  kel::FArray<std::string, 2> racemat;    // race material name (1..2)
  std::string cagemat;                    // cage material name
  std::string hsngmat;                    // housing material name
  std::string shftmat;                    // shaft material name
  kel::FArray<std::string, 10> rem;       // rolling-element source marks (property 1..10)
  kel::FArray<std::string, 10, 2> racem;  // race source marks (property 1..10, race 1..2)
  kel::FArray<std::string, 10> cagem;     // cage source marks (property 1..10)
  kel::FArray<std::string, 10> hsngm;     // housing source marks (property 1..10)
  kel::FArray<std::string, 10> shftm;     // shaft source marks (property 1..10)
  double facstrlimit =
      1.0;  // input: limit-stress modifier of the octahedral shear limits (1: the materials' own)
  kel::FArray<double, 4> reracedmpg;  // damping ratio of element/race contacts (race slot 1..4)
  double recagedmpg = 0;              // damping ratio of element/pocket contacts
  double racecagedmpg = 0;            // damping ratio of cage/guide-land contacts
  // Densities before and after the scaling of the derived constants (element, race 1, race 2,
  // shaft, housing, cage), so that a repeated call starts again from input units.
  kel::FArray<double, 6> denin;    // density in input units at the last scaling (1..6)
  kel::FArray<double, 6> densc;    // scaled density written at the last scaling (1..6)
  kel::FArray<int, 6> kdenscaled;  // 1 once that density has been scaled (1..6)
  // Geometry of the derived constants in input length units, kept from the set-up call for
  // the calls after the dimensionless scaling: element diameter, length, pocket clearance,
  // cage outside and inside diameter, cage width, race widths 1 and 2.
  kel::FArray<double, 8> geomin;  // saved geometry (1..8; input length units)
  int kgeomin = 0;                // 1 once geomin holds the set-up geometry
};
inline Matprop matprop{};
