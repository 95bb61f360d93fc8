// Parameters of the pocket film integrands, which the quadrature and root finder call with
// their one argument only: integrand variant, film length parameter, current film coordinate.
#pragma once

struct Hydro {
  int itype = 0;      // integrand variant: 1 first (normal-load pair), 2 second (friction pair)
  double xll = 0.0;   // film length parameter (pocket width over the film length), dimensionless
  double zeta = 0.0;  // film coordinate z handed by kele5 to its film-end function, dimensionless
};
inline Hydro hydro{};
