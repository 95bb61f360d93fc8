// Film integrals of a lubricated rolling element/cage pocket contact: the integrands across
// the pocket width, the film-end (cavitation) position and their quadrature over the film.
#pragma once

#include "io/farray.h"

// W(1), W(2): integrals of kele4 (variants 1, 2) over z in [0, zi]; W(3), W(4): of kele5.
// nz equal parts for xll <= 10; for xll > 10 three short parts near z = 0 first. Sets
// hydro.xll = xll; hydro.itype is 2 after any quadrature.
void kele3(double xll, int nz, double zi, kel::FArray<double, 4>& w);

// Film integrand over the full pocket width [-1, 1] at film coordinate z (reads hydro.xll and
// hydro.itype): variant 1 the normal-load term, any other the friction term.
double kele4(double& z);

// Film integrand over the wetted part [-eta, 1] of the pocket width, eta the film end found
// from kele51 (reads hydro.xll and hydro.itype, writes hydro.zeta): variant < 2 the normal-load
// term, otherwise the friction term. Stops the run when the film end cannot be found.
double kele5(double& z);

// Film-end condition at film coordinate hydro.zeta: zero where the pressure gradient vanishes
// at the film end eta in [0, 1].
double kele51(double& eta);
