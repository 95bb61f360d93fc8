// Output quantities, running time averages, fatigue lives, plot and graphics records and the
// results report of the current state.
#pragma once

namespace kelto {
void setupoutputdata();
// Magnitude a(1), polar angle from the bearing axis a(2) in [0, pi] and azimuth a(3) in
// [0, 2 pi) of the vector v.
void cartoaxis(const double* v, double* a);
void timeaveraging(double& dt);
void storesolutions();
void gransolutions();
// Closes the plot and data files at the end of a run; a write that failed stops the run.
void closedatafiles();
}  // namespace kelto

namespace kelf1 {
void kelf1();
// STLE lubrication life factor f and film parameter lamda of contact (race slot k, element i).
void stlelubfactor(int k, int i, double& lamda, double& f);
}  // namespace kelf1

namespace kela3 {
void kela3(int& icall, int& jcall, int& ifc, int& itc);
// Page header of every report section; the user-output variant has a 5-digit step field.
void pageheader(bool useroutput = false);
// Report sections 1 (rolling elements), 2 (races and cage), 3 (applied parameters).
void rollelementparameters();
void racecageparameters();
void appliedparameters();
// Contact tables of section 1 for race slots 1 + koff (outer) and 2 + koff (inner).
void reraceparameters(int koff);
// The first element with the largest inner-race load, and its tables at the end of section 1.
int heaviestloaded();
void heaviestelement();
// The traction results of element i at its race contacts: saved before the report's
// traction-curve pass imposes slips on that element, restored after it, so that everything
// after the report sees the dynamic state again.
void savedynamiccontacts(int i);
void restoredynamiccontacts(int i);
}  // namespace kela3
