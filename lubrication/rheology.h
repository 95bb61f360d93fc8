// Traction coefficient at one point of a lubricated element/race contact: the closed-form
// thermal Newtonian law, and the film integrals of the measured and visco-elastic rheologies.
#pragma once

// Closed-form thermal Newtonian traction at pressure p (peak of the local profile), local
// half width w, base temperature t0, rolling speed uroll, film h and signed slip speed us
// (input units). Returns the coefficient mu (sign of us), the flash-temperature rise dtf
// and the film temperature tf; us = 0 gives mu = 0 and leaves dtf and tf unchanged.
void keld5(double& p, double& w, double& t0, double& uroll, double& h, double& us, double& mu,
           double& dtf, double& tf);

// Mean flash-temperature rise of a strip of half width w under the heat flux |us mu| p,
// moving at the rolling speed uroll over the bodies of the current race slot; 0 for a source
// at rest.
double flashrise(double p, double w, double uroll, double us, double mu);

namespace keld6 {

// Derivative function of a film integral: f = dy/dx at state y (y(1) is x); returns an
// event code (0 none, 1 steady state reached, 2 overshoot) that ends a step at once.
using Derivative = int (*)(const double* y, double* f);

// Traction at one point by the lubricant's rheology: components mux, muy with the signs of
// the slip components usx, usy, shear-thinning factor f, flash-temperature rise dtf and
// film temperature tf.
void keld6(double& p, double& w, double& t0, double& uroll, double& h, double& usx, double& usy,
           double& mux, double& muy, double& f, double& dtf, double& tf);

// The arguments of keld6 at one point: inputs p .. usy, outputs mux .. tf.
struct Point {
  double p = 0.0, w = 0.0, t0 = 0.0, uroll = 0.0, h = 0.0, usx = 0.0, usy = 0.0;
  double mux = 0.0, muy = 0.0, f = 0.0, dtf = 0.0, tf = 0.0;
};
void keld6(Point& pt);

// keld6 at point a and then at point b, with the same results and the state left as by the
// two calls; the film integrals of two points of a WLF law are stepped side by side (each
// is a chain of dependent stages, so two overlap in about the time of one).
void keld6pair(Point& a, Point& b);

// Coefficients of the embedded five-stage pair and the step-control constants.
void setup();

// One step d of the embedded pair on the nq-component state y whose derivative f0 at the
// step's start is known: ynew the propagated state, err the error estimate. Returns the
// event code of the first stage that reports one (ynew and err are then not formed).
int integrationstep(int nq, const double* y, const double* f0, double d, Derivative fn,
                    double* ynew, double* err);

// Newtonian film integral from a surface to the mid-plane with shear thinning: traction
// coefficient magnitude mu, shear-thinning factor f and mid-plane film temperature tf at
// pressure p, base temperature t0, slip speed us, rolling speed uroll and film h. Expects
// the lubricant evaluated at (t0, pi p/4): its viscosity eta0 and conductivity k. A film that
// carries its Newtonian stress is heated by it; one that carries less (shear thinning, creep,
// the limiting stress) by a local stress held at most at what it carries at t0.
void shearthinning(double p, double t0, double us, double uroll, double h, double eta0, double k,
                   double& mu, double& f, double& tf);

// Shear-thinning factor at the Newtonian film stress tau by the lubricant's model; 0 where the
// two-term factor underflows (the film stress is then limited by creep and the limiting stress).
double thinningfactor(double tau);

// Visco-elastic traction integral along the rolling direction: components mux, muy.
void viscoelastic(double p, double w, double uroll, double h, double usx, double usy, double tf,
                  double& mux, double& muy, double& mu);

}  // namespace keld6
