// The integrated state vector, its derivative, step counters and step-size control, run
// statistics and the working arrays of both time integrators. Times are dimensionless.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Genvecs {
  kel::FArray<double, parameters::maxEqns>
      x;  // state: x(1) time, then a block per body (state/state_layout.h)
  kel::FArray<double, parameters::maxEqns> y;  // derivative of x, same layout
  int neqns = 0;                               // entries of x in use: statevec::count()
  int istp = 0;                                // output-step counter (0 at the initial state)
  int jstp = 0;        // sub-step counter in the output step (0 in starter steps)
  double currstp = 0;  // current step size
  double stpinit = 0;  // input: initial step size
  double stpmin = 0;   // input: smallest step size
  double stpmax = 0;   // input: largest step size
  double ftime = 0;    // input: final time
  double tol = 0;      // input: truncation-error tolerance
  double qfac = 0;     // input: load fraction of an unloaded roller (dimensionless load)
  int maxstps = 0;     // input: output steps of this run (-1 quasi-static only)
  int intmet = 0;      // input: method, 1-8 Runge-Kutta-Fehlberg, 11-18 Adams
  kel::FArray<double, parameters::maxEqns> xs;  // state at the start of the current step
  kel::FArray<double, parameters::maxEqns> ys;  // derivative at the start of the current step
  kel::FArray<double, parameters::maxEqns, 14>
      zs;                                      // Runge-Kutta stage increments (equation, stage)
  kel::FArray<double, parameters::maxEqns> z;  // per-equation truncation-error estimate
  double currmaxerr = 0;                       // largest entry of z of the last attempted step
  double errprev = 0;           // that error of the accepted step before the last (0: none yet)
  int kretry = 0;               // 1 = the last step was retried for its error
  int eqnid = 0;                // equation of that largest error
  kel::FArray<double, 78> brk;  // Runge-Kutta coupling coefficients, row by row
  kel::FArray<double, 13> crk;  // weights of the higher-order solution
  kel::FArray<double, 13> te;   // truncation-error weights
  int km = 0;                   // stages of the selected pair
  double xkm = 0;               // exponent of the Runge-Kutta step rule (1/order)
  int isc = 0;                  // 1 = constant-step Runge-Kutta
  int im = 0;                   // intmet when the coefficients were set up
  int initg1 = 0;               // first-call flag of the Runge-Kutta integrator
  int initg2 = 0;               // first-call flag of the Adams integrator
  double stpfac = 0.8;          // safety factor of a step change
  double stpratiomax = 0;       // largest growth of one step change (3 RK, 4 Adams)
  double stpratiomin = 1.25;    // growth ratio up to which the step is kept
  int kstpcnt = 0;              // consecutive minimum steps above tolerance
  int mtruncstps = 5;           // count of those that terminates the run
  kel::FArray<double, parameters::maxEqns, parameters::maxHist>
      yt;                      // derivatives after the starter steps
  kel::FArray<double, 11> ts;  // times of the derivative history; ts(11) the target
  kel::FArray<double, parameters::maxEqns, parameters::maxHist>
      ddiff;              // divided differences (equation, order)
  int npr = 0;            // Adams predictor order
  int ncr = 0;            // Adams corrector order
  int ncrit = 5;          // largest number of corrector iterations
  double xncr = 0;        // exponent of the Adams step rule (1/ncr)
  double actmaxerr = 0;   // statistic: largest error of an accepted RK step
  double actminstp = 0;   // statistic: smallest accepted RK step
  double actmaxstp = 0;   // statistic: largest accepted RK step
  double actlaststp = 0;  // statistic: last accepted RK step
  int ndercalls = 0;      // statistic: derivative evaluations
};
inline Genvecs genvecs{};
