// Traction-coefficient curves: evaluation of a five-value curve record at a slip speed, and
// construction of a record from an input model type and four coefficients.
#pragma once

#include "io/farray.h"

// Traction coefficient of curve record c = (A, B, C, D, E) at slip speed s.
double keld3(const double& s, const kel::FArray<double, 5>& c);

// Coefficient of a flange, pocket, land or element-pair contact at slip speed s: curve c, or,
// when kuser != 0, the user's traction law for contact kind icon at rolling speed roll.
double contacttraction(int kuser, const kel::FArray<double, 5>& c, int icon, double s,
                       double roll);

// Builds curve record c from model type `type` and coefficients cin (type -1 rewrites cin
// into peak form for the echo); failures go to the error record (codes 11, 12, 13).
void keld4(int type, kel::FArray<double, 4>& cin, kel::FArray<double, 5>& c);

// Root function of the peak-form fit; reads c1..c4 from tmparea.rtmp(1..4).
double keld41(double& x);
