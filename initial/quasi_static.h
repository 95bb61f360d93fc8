// Quasi-static equilibrium of races and rolling elements: element ielem alone between held
// races, or (ielem = 0) the race with all elements.
#pragma once

namespace kela4 {
void kela4(int ielem);
// Stop of a cylindrical roller bearing whose rollers' axial equilibrium against the flanges is
// asked for (kFS1 = 0): the solver cannot model it.
[[noreturn]] void stopcylindricalaxial();
// Frames of element i from its tilt: misalignment rotation, element to azimuth, bearing to
// element, and while the tilt equation is on the derivatives of the last by the tilts.
void retransformations(int i);
// Adds the current element's contact and flange loads on the loaded race, and their
// derivatives by the five race unknowns, to the race equations of the pass.
void buildraceeqns();
// Takes out of the race Jacobian what the current element's re-settling between its races
// gives back: the race moves, the element follows to its own equilibrium and unloads the
// race by part of its held stiffness (the race sees the element's contacts in series).
// Called after buildraceeqns with the element's own Jacobian of its last step.
void settledracestiffness();
// Residuals and Jacobian of the current element's equilibrium, solved for its corrections.
void reeqns();
// Relaxes and applies the corrections of Newton step n; flag 0 converged, else the element.
void applyrecorr(int& flag, int n);
// Radial place of the centre of a tapered or spherical tapered element put at its reference
// place (element 1 at no load, seated on the outer raceway as that raceway now stands), without
// the user race term, which the placement adds at the element's azimuth.
double referenceradius();
// Places an element that lacks race or flange load directly (flag: placed in this pass).
void unloadedelements(int& flag);
// Element orbital speed and angular velocity used by the element equations.
void angvelocities();
// Reference centrifugal force of the current element and the kinematic orbital speed of the
// races, as the element equations hold them.
void elementreference(double& fref, double& wk);
// Dependent elements take the solution of their mirror partners.
void symmetrycopy();
// Diagonal given to a race equation without contact stiffness: residual f, largest
// deflection of the pass dmax, reference contact stiffness con.
double racestiffness(double f, double dmax, double con);
// Race residual and its Jacobian (column by column) with every independent element held
// where it is, for checks of the Jacobian; with `settled`, also the Jacobian with each element
// following the race to its own equilibrium (from the element's Jacobian where it stands).
void raceresidual(double* f, double* jac, double* settled = nullptr);
// Residuals and Jacobian (column by column) of element i's equations at its current place,
// for checks of the Jacobian.
void elementequations(int i, double* g, double* jac);
// Corrections of one Newton step of element i at its current place (after the limits).
void elementstep(int i, double* c);
// Race passes made by the last call.
int passes();
// Contact evaluations of the solver since the start of the run.
long contactcalls();
}  // namespace kela4
