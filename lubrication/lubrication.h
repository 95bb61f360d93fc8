// Lubricant evaluator, traction over race contacts, churning and drag, heat balance.
#pragma once

#include <cmath>
#include <string>

#include "io/farray.h"

// Lubricant properties at tracprop.currtemp and tracprop.currpres (run units) into tracprop;
// the first call after tracprop.initprop = 0 loads lubricant tracprop.ktrac.
void keld7();
namespace lubricant {
// As keld7 at temperature temp (into tracprop.currtemp) for the viscosity tracprop.vislub
// alone, which it returns (the stages of a film integral): the laws of the measured
// rheologies leave the other properties as they were, the others set them.
double viscosity(double temp);

// Pressure terms of the Yasutomi-Bair law as evaluate at the pressure tracprop.currpres.
struct YBPressureTerms {
  double p = NAN, ytg0 = NAN, ya1 = NAN, ya2 = NAN, yb1 = NAN, yb2 = NAN, yc2 = NAN;
  double tg = 0.0, f = 0.0, fd = 0.0, ga = 0.0, tlim = 0.0;
};

// viscosity(temp) at the pressure tracprop.currpres of its construction, with the same
// results and side effects; for the Yasutomi-Bair laws the pressure terms are taken once.
class FilmViscosity {
 public:
  FilmViscosity();
  double operator()(double temp) const;
  // Whether the law is a WLF exponential at fixed pressure terms, and its value at temp
  // without side effects (-1 where it gives no finite viscosity: at or just above its
  // singular temperature).
  bool wlf() const { return wlf_; }
  double wlfvalue(double temp) const;

 private:
  bool wlf_ = false;
  YBPressureTerms terms_;
};
}  // namespace lubricant

// Central EHL film of a lubricated element/race contact: equivalent radius r in the rolling
// direction, maximum pressure pmax, semi-axes a (across) and b (along the rolling direction),
// combined elastic constant ce, lubricant temperature temp, rolling speed u, slip speed s.
// Returns the isothermal film h with inlet starvation and the thermal reduction factor phi
// (both 0 when u <= 0). Dimensional, run units.
void keld8(const double& r, const double& pmax, const double& a, const double& b, const double& ce,
           const double& temp, const double& u, const double& s, double& h, double& phi);

// Mean temperature-rise factor of a fast moving semi-elliptical heat source into
// tracprop.dimlessdt.
void kelh2();
void keld1(kel::FArray<double, 3>& bfor, kel::FArray<double, 3>& bmom,
           kel::FArray<double, 3, 2>& rfor, kel::FArray<double, 3, 2>& rmom);
// Rolling-direction slip (element minus race) at normalised position x along the major axis
// of the current contact; leaves the point and its slip vector in setupd1.
double keld2(double& x);
void kelf2(int body, double orbspeed, kel::FArray<double, 2>& bodyspeeds, double spinspeed,
           double& drag, kel::FArray<double, 2>& bodymoms, double& endmom);
void kelh1();
// Name of the medium of churning or coolant code `code` as the report prints it (15 characters):
// the lubricant (1), input values (2) or a fluid of the database (3..14); blank otherwise.
std::string medianame(int code);
// Coolant properties at temperature t into setuph1 (xro, xmu, xcp, xk); with mode 0 also the
// Nusselt numbers of element (nue) and cage (nuc, 0 without cage) convection at flow speed v.
void kelh3(const int& mode, const double& t, const double& v, double& nue, double& nuc);
// Properties of fluid `code` (3..14) at an absolute temperature and a gauge pressure.
void kelf3(int code, double temp, double pres, double& den, double& vis, double& cp, double& k,
           double& satpt);
