// Unit labels of the chosen unit system, right-justified in their fixed field lengths,
// printed directly after the values they label.
#pragma once

#include <string>

#include "io/farray.h"

struct Units {
  std::string ulen;                     // lengths, 4
  std::string uinvlen;                  // inverse lengths, 6
  std::string umass;                    // masses, 6
  std::string uforce;                   // forces, 6
  std::string umom;                     // moments, 8
  std::string upres;                    // pressures and stresses, 6
  std::string ustif;                    // stiffnesses, 8
  std::string utime;                    // times, 4
  std::string uvel;                     // velocities, 6
  std::string uacc;                     // accelerations, 10
  std::string uang1;                    // angles in degrees, 6
  std::string uang2;                    // angles in radians, 6
  std::string uangvel;                  // angular velocities, 6
  std::string uangacc;                  // angular accelerations, 8
  std::string umi;                      // mass moments of inertia, 12
  std::string uden;                     // densities, 12
  std::string uvis;                     // viscosities, 8
  std::string uprcoeff;                 // pressure-viscosity coefficients, 8
  std::string uprtempcoeff1;            // coefficients per pressure and temperature, 10
  std::string uprtempcoeff2;            // temperature per pressure, 8
  std::string utemp;                    // absolute temperatures, 4
  std::string utempcoeff1;              // coefficients per temperature, 6
  std::string utempcoeff2;              // temperature coefficients, 4
  std::string ucoeftherexp;             // thermal expansion coefficients, 10
  std::string uthercond;                // thermal conductivities, 16
  std::string uheatcap;                 // specific heats, 14
  std::string uhtc;                     // heat-transfer coefficients, 18
  std::string uhtc1;                    // first part of uhtc, 8
  std::string uhtc2;                    // second part of uhtc, 10
  std::string upower;                   // powers, 10
  std::string upv;                      // pressure-velocity products, 10
  std::string uvolrate;                 // volume flow rates, 10
  std::string uvelcoeff;                // inverse velocities, 6
  std::string uhrdns;                   // hardness, 4
  std::string ufatcon;                  // load capacity constant of the original LP model, 15
  kel::FArray<std::string, 2> ufconlp;  // stress capacity constants of races 1, 2, current LP, 15
  kel::FArray<std::string, 2> ufconsm;  // the same, SM model, 15
  kel::FArray<std::string, 2> ufconih;  // the same, IH model, 15
  std::string ufconlpre;                // element stress capacity constant, current LP, 15
  std::string ufconsmre;                // the same, SM, 15
  std::string ufconihre;                // the same, IH, 15
  kel::FArray<std::string, 2> uglp;     // geometry parameters of races 1, 2, current LP, 12
  kel::FArray<std::string, 2> ugsm;     // the same, SM, 12
  kel::FArray<std::string, 2> ugih;     // the same, IH, 12
  std::string uglpre;                   // element geometry parameter, current LP, 12
  std::string ugsmre;                   // the same, SM, 12
  std::string ugihre;                   // the same, IH, 12
};
inline Units units{};
