// The derivative routine: the time derivative y of the state x from every load on every body,
// with its procedures (kinematics, applied loads, twin elements, equations of motion).
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

namespace kelb1 {

// Working arrays of the derivative routine, recomputed on every call.
struct Work {
  static constexpr int RE = parameters::maxRE;
  kel::FArray<double, 3, RE> reforce;   // element force sums: axial, radial, negative tangential
  kel::FArray<double, 3, RE> remoment;  // element moment sums, element axes
  kel::FArray<int, 6, RE> kredof;       // element degree-of-freedom flags in use (non-zero held)
  kel::FArray<double, 3> gacc;          // gravity acceleration, bearing frame
  kel::FArray<int, 6> kfdi;             // race translation constraint flags in use, 3(k-1)+j
  kel::FArray<int, 6> kmdi;             // race rotation constraint flags in use, 3(k-1)+j
  kel::FArray<double, 3> bfor;          // traction force on the current element, azimuth frame
  kel::FArray<double, 3> bmom;          // traction moment on the current element, azimuth frame
  kel::FArray<double, 3, 2> rfor;       // traction forces on races 1-2, element azimuth frame
  kel::FArray<double, 3, 2> rmom;       // traction moments on races 1-2, element azimuth frame
  kel::FArray<double, 6, RE + parameters::maxCS + 2>
      tilt;  // t2, t3, sin t2, cos t2, sin t3, cos t3 of each body (elements, segments, races 1-2)
             // at the last kinematics
};
inline Work work{};

void kelb1();

// Body kinematics and frames of every body from the state vector into vecmats.
void posandvels();
// Euler-angle rates (w1, w2, w3) turned in place into the body angular velocity.
void ratetoangvel(double& w1, double& w2, double& w3, double t2, double t3);
// Body angular acceleration a turned in place into the second derivatives of the Euler angles.
void angacctorate(double* a, const double* w, const double* rate, double t2, double t3);

// External race loads from the applied load and moments (moments in the race frames).
void raceloads();
// Gravity in the bearing frame, or the loads of an orbiting bearing frame.
void gravityandframe();
void movingframeaccs();
// Race load and speed variations.
void variations();
// Loads of the user routine.
void userloads();
// Unloaded cylindrical or tapered roller i placed in quasi-static equilibrium (mode <= 0).
void checkload(int i);

// Misalignment rotation of element i rebuilt from its misalignment angles, with the base
// rotation, after the quasi-static solver has placed the element.
void withbaserotation(int i);

// At the first evaluation: the mirror pairing of the quasi-static solution is dropped, every
// element of a mirror pair computed on its own.
void dynamictwins();
// Twin test of element i against its partner; true when its results were copied.
bool twintest(int i);
void symsolutions(int i, int j);

// A contact of stiffness k between bodies of mass m asks for a shorter step.
void steprequest(double m, double k);

// Equations of motion of every body into genvecs.y.
void equationsofmotion();

}  // namespace kelb1
