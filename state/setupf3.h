// Fluid property database: the loaded fluid tables (one per medium: churning medium and
// coolant may be different fluids), their limits in the user's units and the medium's name.
#pragma once

#include <string>

#include "io/farray.h"

// One loaded fluid, widened to double precision. Units of the data: K, MPa absolute, uPa s,
// kg/m^3, kJ/(kg K), mW/(m K).
struct Fluidslot {
  int kcode = 0;                          // fluid code held, 0 while empty
  std::string cname;                      // name of the fluid, 15 characters
  int ntf = 0;                            // temperatures of the grid
  int npf = 0;                            // pressures of the grid
  int nsf = 0;                            // points of the saturation curve
  kel::FArray<double, 51> tempfluid;      // temperature grid (K), ascending, 1..ntf
  kel::FArray<double, 21> prfluid;        // pressure grid (MPa absolute), ascending, 1..npf
  kel::FArray<double, 1071> visfluid;     // viscosity at (j, m), position j + ntf*(m - 1)
  kel::FArray<double, 1071> denfluid;     // density, same layout
  kel::FArray<double, 1071> sphtfluid;    // specific heat, same layout
  kel::FArray<double, 1071> thcondfluid;  // thermal conductivity, same layout
  kel::FArray<double, 51> sprfluid;       // saturation pressures (MPa absolute), ascending, 1..nsf
  kel::FArray<double, 51> stmfluid;       // saturation temperatures (K) at sprfluid
  double tlower = 0, tupper = 0;          // first and last grid temperature, user's unit
  double plower = 0, pupper = 0;          // first and last grid pressure, gauge, user's unit
  double stmlower = 0, stmupper = 0;      // first and last saturation temperature, user's unit
  double sprlower = 0, sprupper = 0;      // first and last saturation pressure, gauge, user's unit
};

struct Setupf3 {
  int initf3 = 0;  // 0 until the first call of a run has cleared the slots
  std::string
      cname;       // name of the churning medium or coolant, 15 characters (the last fluid loaded)
  int nfluid = 0;  // slots in use, 0..2
  kel::FArray<Fluidslot, 2> fluid;  // loaded fluids, in the order first asked for
  double tconv = 0, pconv = 0;      // K and Pa to the user's units (1, 1 in SI; tempc, pressc)
  double tlower = 0,
         tupper = 0;  // limits of the first fluid loaded (the churning medium when it is one)
  double plower = 0, pupper = 0;      //   grid pressures, gauge, user's unit
  double stmlower = 0, stmupper = 0;  //   saturation temperatures, user's unit
  double sprlower = 0, sprupper = 0;  //   saturation pressures, gauge, user's unit
  kel::FArray<double, 2> atmpres{
      {101352.9296875, 14.699999809265137}};  // atmosphere added to gauge inputs: Pa, psi
};
inline Setupf3 setupf3{};
