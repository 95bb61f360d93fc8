// Output quantities, running time averages, fatigue lives, plot and graphics records and the
// results report of the current state.
#pragma once

namespace kelto {
void setupoutputdata();
void timeaveraging(double& dt);
void storesolutions();
void gransolutions();
}  // namespace kelto

namespace kelf1 {
void kelf1();
// STLE lubrication life factor f and film parameter lamda of contact (race slot k, element i).
void stlelubfactor(int k, int i, double& lamda, double& f);
}  // namespace kelf1

namespace kela3 {
void kela3(int& icall, int& jcall, int& ifc, int& itc);
}  // namespace kela3

namespace kela2 {
void setupdatafiles();
}  // namespace kela2
