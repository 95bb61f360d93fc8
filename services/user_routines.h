// The user routines: material properties, loads and motions, contact-term and radius
// corrections, traction law, imperfections and output. Defaults are replaced by a user file.
#pragma once

#include <string>

#include "io/farray.h"

// Material properties of component code 1..6 at a temperature: name (36 characters) and ten values.
void kelx0(int& code, double& temp, std::string& name, kel::FArray<double, 10>& props);
// Loads and motions through subx; call mode subx.icm(1).
void kelx1();
// Flange contact term (deflection).
double kelx2(double& delta);
// Pocket contact term: surface, deflection, semi-axes, contact position (4 values).
double kelx3(int& surface, double& delta, double& a, double& b, double* conpos);
// Guide-land contact term (deflection).
double kelx4(double& delta);
// Rolling-element radius: element, axial position, azimuth.
double kelx5(int& element, double& x, double& angle);
// Race radius term: race or code, position term (may be overwritten), azimuth.
double kelx6(int& race, double* term, double& angle);
// Traction coefficient: contact code, slip speed, rolling speed, pressure, semi-axes, film
// temperature.
double kelx7(int& icon, double& slip, double& roll, double& pres, double& a, double& b,
             double& temp);
// Imperfections of kind 1 element geometry, 2 element inertia, 3 cage pockets, 4 cage inertia.
void kelx8(int& kind);
// Output hook: -1 at the data-file set-up, then the step number of each stored step.
void kelx9(int& step);
