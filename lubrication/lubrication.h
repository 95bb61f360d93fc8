// Lubricant evaluator, traction over race contacts, churning and drag, heat balance.
#pragma once

#include "io/farray.h"

void keld7();
void keld1(kel::FArray<double, 3>& bfor, kel::FArray<double, 3>& bmom,
           kel::FArray<double, 3, 2>& rfor, kel::FArray<double, 3, 2>& rmom);
void kelf2(int body, double orbspeed, kel::FArray<double, 2>& bodyspeeds, double spinspeed,
           double& drag, kel::FArray<double, 2>& bodymoms, double& endmom);
void kelh1();
// Properties of fluid `code` (3..14) at an absolute temperature and a gauge pressure.
void kelf3(int code, double temp, double pres, double& den, double& vis, double& cp, double& k,
           double& satpt);
