// Built-in property tables of the fluid database: temperature x pressure grids of viscosity,
// density, specific heat and conductivity, and the saturation curve of each fluid code.
#pragma once

// One fluid, in the units of its data: K, MPa absolute, uPa s, kg/m^3, kJ/(kg K), mW/(m K).
// The four tables hold ntf x npf values, temperature varying fastest.
struct FluidTable {
  int code;           // fluid code 3 to 14
  const char* name;   // 15 characters, as printed
  int ntf, npf, nsf;  // temperatures, pressures, saturation points
  const float* temp;  // temperature grid, ascending
  const float* pres;  // pressure grid, ascending
  const float* vis;   // viscosity
  const float* den;   // density
  const float* cp;    // specific heat
  const float* k;     // thermal conductivity
  const float* satp;  // saturation pressures, ascending
  const float* satt;  // saturation temperatures at satp
};

// The table of a fluid code, or nullptr for a code without one.
const FluidTable* fluid_table(int code);
