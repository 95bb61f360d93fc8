// Material properties of every solid body at its temperature: input values, the user
// material routine, or the built-in database of bearing, structural, ceramic and polymer materials.
#include "input/materials.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "input/record_reader.h"
#include "io/farray.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/numerics.h"
#include "services/user_routines.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"

namespace kela7 {

namespace {

// Working property set of one component: SI values in the order density, modulus, Poisson's
// ratio, expansion, conductivity, specific heat, strain limit, hardness, wear coefficient,
// von Mises limit; their marks; life-modification material and processing codes.
struct Work {
  // The table laws read this directly and take no temperature argument, so process sets it before
  // it calls setproperties.
  double t = 0;  // temperature (K)
  std::string name;
  // Indexed from 1 by the slot names of the enum below; conversion to the run's units happens only
  // when process copies the slots out.
  kel::FArray<double, 10> p;
  kel::FArray<std::string, 10> mk;
  int life = 0;
  int proc = 0;
};
// One shared work area for the components, which are handled one after another. process clears the
// marks it needs and the von Mises slot, but not the other values, so a database entry has to
// write each of those itself or through its property procedure.
Work w;

// The order is a contract: the pointer arrays in kela7 and the array filled by kelx0 use the same
// numbering. Housing and shaft take slots 1 to 5 and the cage 1 to 9, so moving a slot would
// change what those components receive.
enum { kDen = 1, kEm, kPr, kCte, kTc, kSh, kEsl, kH, kWc, kVm };

// Clamped table lookup: the end value outside the temperature range, linear interpolation
// between the two points that bracket T inside it; the tabulated value times `scale`.
double tab(std::initializer_list<double> xs, std::initializer_list<double> ys, double scale = 1.0) {
  // xs must be ascending, and ys needs at least as many values as xs because n is taken from xs
  // alone.
  const double* x = xs.begin();
  const double* y = ys.begin();
  const int n = static_cast<int>(xs.size());
  double v;
  if (w.t <= x[0]) {
    v = y[0];
  } else if (w.t >= x[n - 1]) {
    v = y[n - 1];
  } else {
    int i1 = 0, i2 = 0;
    // Reached only when T lies strictly between the end points, so a bracketing pair exists. i1
    // and i2 receive indices that are not needed here.
    v = kelg5(w.t, x, y, n, i1, i2);
  }
  return v * scale;
}

// Linear in T between (t1, v1) and (t2, v2), constant outside.
double ramp(double t1, double v1, double t2, double v2) {
  // The two early returns keep T off the extrapolated part of the line. Falling values work as
  // well: for (61, 1.82e10) to (293, 6.0e9), T = 177 is halfway and gives 1.21e10.
  if (w.t <= t1) return v1;
  if (w.t >= t2) return v2;
  return v1 + (v2 - v1) * (w.t - t1) / (t2 - t1);
}

// Modulus softening of the M-50 family above room temperature; the von Mises limit follows it.
void law102(double e0, double vm0) {
  // The loss is linear, about 0.092 percent per kelvin: at 394 K the factor is 0.908, so 2.034e11
  // becomes about 1.847e11.
  w.p(kEm) = (w.t <= 294.0) ? e0 : e0 * (1.0 - 0.00091752313 * (w.t - 294.0));
  // Uses the modulus just stored, so the line above must run first. With e0 = 2.034e11 and vm0 =
  // 7.17e8, 394 K gives about 6.51e8.
  w.p(kVm) = vm0 * w.p(kEm) / 2.034e11;
}

// Constant properties of an entry; a negative von Mises value means the entry defines none.
void set(const char* name, double den, double em, double pr, double tc, double cte, double sh,
         double esl, double h, double wc, double vm, int life, int proc,
         std::initializer_list<int> stars = {}) {
  // Watch the argument order: conductivity comes before expansion here, while the slots have
  // expansion first. The arguments are plain doubles, so swapping two of them would compile
  // without complaint.
  w.name = name;
  w.p(kDen) = den;
  w.p(kEm) = em;
  w.p(kPr) = pr;
  w.p(kTc) = tc;
  w.p(kCte) = cte;
  w.p(kSh) = sh;
  w.p(kEsl) = esl;
  w.p(kH) = h;
  w.p(kWc) = wc;
  // When skipped, the slot keeps the zero that process put there before the lookup.
  if (vm >= 0.0) w.p(kVm) = vm;
  w.life = life;
  w.proc = proc;
  // Only adds stars; it relies on process having blanked the marks of the previous component.
  for (int k : stars) w.mk(k) = '*';
}

const double T120[] = {295.55, 311.11, 366.66, 422.22, 477.77, 533.33,
                       588.88, 644.44, 700.0,  755.55, 811.11};

// An initializer_list cannot be built from an array, hence the written-out elements. Callers must
// pass eleven values, one for each temperature in T120.
double tab120(std::initializer_list<double> ys) {
  return tab({T120[0], T120[1], T120[2], T120[3], T120[4], T120[5], T120[6], T120[7], T120[8],
              T120[9], T120[10]},
             ys);
}

// Fills the four slots its entry passes as 0. The strain limits are tabulated in percent and
// scaled by 0.01, so 0.7 becomes 0.007; at 384 K, midway between the first two points, the modulus
// is 189.955e9.
void prop52100() {
  const std::initializer_list<double> t = {295, 473, 673, 873, 1073, 1273};
  w.p(kEm) = tab(t, {201.33, 178.58, 162.72, 103.42, 86.87, 66.88}, 1.0e9);
  w.p(kPr) = tab(t, {0.277, 0.269, 0.255, 0.342, 0.396, 0.49});
  w.p(kEsl) = tab(t, {0.7, 1.09, 1.09, 0.3, 0.3, 0.2}, 0.01);
  w.p(kCte) = tab({298, 477, 571, 977, 1077}, {11.5, 12.6, 13.7, 14.9, 15.3}, 1.0e-6);
}

// Expansion and hardness have separate temperature grids because tab pairs each value list with
// its own points. law102 supplies the modulus and the von Mises limit, which the entry passes as
// 0.
void propm50vimvar() {
  w.p(kH) = tab({294.44, 366.66, 477.77, 588.88, 700, 755.55, 811.11, 866.66, 922.22},
                {62.5, 62, 60.5, 59, 56.5, 55, 53, 47.5, 30});
  w.p(kCte) = tab({294, 366, 422, 477, 533, 589, 644, 700, 755, 811},
                  {10.06, 11.21, 11.5, 11.84, 12.1, 12.29, 12.51, 12.69, 12.96, 13.28}, 1.0e-6);
  law102(2.034e11, 7.17e8);
}

// Modulus, Poisson's ratio and expansion share one grid. Hardness has its own, starting at 477 K,
// so below that the clamp in tab holds it at 59.
void prop440c() {
  const std::initializer_list<double> t = {22.22,  33.33,  88.88,  144.44, 200,
                                           255.55, 294.44, 366.66, 477.77};
  w.p(kEm) = tab(t, {2.079, 2.079, 2.079, 2.075, 2.068, 2.041, 2.02, 1.972, 1.882}, 1.0e11);
  w.p(kPr) = tab(t, {0.26, 0.261, 0.265, 0.268, 0.272, 0.275, 0.2775, 0.281, 0.2875});
  w.p(kCte) = tab(t, {7.347, 7.66, 8.757, 10, 10.59, 10.8, 10.94, 11.08, 12}, 1.0e-6);
  w.p(kH) = tab({477, 533, 589, 644}, {59, 57, 56, 56});
}

// Supplies modulus, expansion, conductivity and specific heat; Poisson's ratio, hardness and the
// von Mises limit stay at the constants given to set.
void propcronidur30() {
  const std::initializer_list<double> t = {22.22,  88.88,  116.66, 144.44, 200,
                                           255.55, 311.11, 366.66, 422.22};
  w.p(kEm) = tab(t, {2.186, 2.179, 2.172, 2.158, 2.13, 2.103, 2.068, 2.041, 2.02}, 1.0e11);
  w.p(kCte) = tab(t, {7.02, 8.334, 8.874, 9.27, 9.738, 9.9, 10.04, 10.91, 11.34}, 1.0e-6);
  w.p(kTc) = tab(
      {116, 144, 172, 200, 227, 255, 283, 311, 339, 366, 394},
      {11.035, 11.872, 12.55, 12.939, 13.242, 13.545, 13.848, 14.137, 14.425, 14.742, 15.002});
  w.p(kSh) = tab(
      {77, 89, 116, 144, 172, 200, 227, 255, 283, 311, 339, 366, 394},
      {171.7, 192.7, 236.7, 284.8, 338.4, 389.5, 435.6, 469.1, 485.9, 502.6, 519.4, 532, 540.3});
}

void prop4340() { w.p(kCte) = tab({293, 523, 773}, {12.7, 13.7, 14.5}, 1.0e-6); }

// Covers the five slots the entry passes as 0: modulus, Poisson's ratio, expansion, conductivity
// and specific heat. Dropping one of these tables would leave a zero property.
void propinconel625() {
  const std::initializer_list<double> t = {294, 366, 477, 589, 700, 811, 922, 1033, 1144};
  w.p(kEm) = tab(t, {204.77, 200.64, 193.74, 187.54, 180.64, 173.06, 165.47, 157.2, 148.24}, 1.0e9);
  w.p(kPr) = tab(t, {0.312, 0.311, 0.303, 0.3, 0.302, 0.312, 0.314, 0.305, 0.389});
  w.p(kCte) = tab({366, 477, 589, 700, 811, 922, 1033, 1144, 1200},
                  {12.8, 13.1, 13.3, 13.7, 14, 14.8, 15.3, 15.8, 16.2}, 1.0e-6);
  w.p(kTc) = tab(
      {116, 144, 200, 255, 294, 311, 366, 477, 589, 700, 811, 922, 1033, 1144, 1255},
      {7.2, 7.5, 8.4, 9.2, 9.8, 10.1, 10.8, 12.5, 14.1, 15.7, 17.5, 19, 20.8, 22.8, 25.2});
  w.p(kSh) = tab({255, 294, 366, 477, 589, 700, 811, 922, 1033, 1144, 1255, 1366},
                 {402, 410, 427, 456, 481, 511, 536, 565, 590, 620, 645, 670});
}

// Unlike the Inconel 625 procedure it writes no specific heat, so the constant 435 from set
// remains.
void propinconel718() {
  const std::initializer_list<double> t = {84,   208,  294,  311,  367,  422,  478, 533,
                                           589,  644,  700,  755,  811,  867,  922, 978,
                                           1033, 1089, 1144, 1200, 1255, 1311, 1367};
  w.p(kEm) = tab(t, {215.8,  210.98, 199.95, 198.57, 195.81, 193.05, 190.29, 186.85,
                     184.09, 180.64, 177.88, 174.44, 170.99, 166.85, 163.4,  158.58,
                     153.75, 146.85, 139.27, 129.62, 119.97, 109.63, 98.59},
                 1.0e9);
  w.p(kPr) = tab(
      t, {0.25,  0.3,   0.29,  0.291, 0.288, 0.28,  0.28,  0.275, 0.272, 0.273, 0.271, 0.272,
          0.271, 0.276, 0.283, 0.292, 0.306, 0.321, 0.331, 0.334, 0.341, 0.366, 0.402});
  w.p(kCte) = tab({78, 367, 478, 589, 700, 811, 922, 1033},
                  {10.62, 13.16, 13.55, 13.93, 14.35, 14.56, 15.1, 16.04}, 1.0e-6);
  w.p(kTc) = tab({294, 367, 478, 589, 700, 811, 922, 1033, 1144, 1256, 1367},
                 {11.39, 12.55, 14.42, 16.15, 17.88, 19.61, 21.35, 23.22, 24.95, 26.83, 28.7});
}

// Same modulus law as the M-50 VIMVAR entry but with a higher starting value, 2.208e11 up to 294
// K. Hardness uses the shared T120 grid.
void propm50nil() {
  w.p(kCte) = tab({293, 477, 589, 700}, {11, 11.2, 11.6, 12}, 1.0e-6);
  w.p(kH) = tab120({61.8, 62.1, 61.3, 60.9, 60.7, 60.6, 60, 59.1, 58.8, 57.7, 56.7});
  law102(2.208e11, 5.79e8);
}

void propp675htt() {
  w.p(kCte) = tab({366, 533, 811}, {10.01, 10.62, 11.56}, 1.0e-6);
  w.p(kH) = tab120({66.6, 66.6, 66.1, 65.5, 65.2, 64.5, 64.3, 63.7, 63.7, 63.3, 61.1});
  law102(2.091e11, 5.79e8);
}

void propp675ltt() {
  w.p(kCte) = tab({366, 533, 811}, {10.01, 10.62, 11.56}, 1.0e-6);
  w.p(kH) = tab({294.44, 422.22, 477.77, 533.33, 588.88, 644.44},
                {61.5, 60, 69.5, 58.5, 58.5, 57.5});
  law102(2.091e11, 5.79e8);
}

// Only conductivity and specific heat vary with temperature here; the modulus, expansion and other
// values are the constants of the entry.
void propnitinol60() {
  w.p(kTc) = tab({273, 373, 473, 573}, {10.5, 13, 15, 18});
  w.p(kSh) = tab({273, 313, 373, 423, 493, 558}, {453, 460, 470, 480, 490, 500});
}

void proptitanium() {
  w.p(kCte) = tab({34.55, 55.46, 86.89, 114.56, 143.86, 293, 523, 773},
                  {2.63, 3.8, 5.57, 7.28, 8.21, 8.6, 9.2, 9.7}, 1.0e-6);
  w.p(kTc) = tab({33.68, 88.72, 143.76, 201.56, 257.16, 294}, {1.63, 3.24, 4.55, 5.3, 5.99, 6.7});
}

// Writes expansion, conductivity and specific heat, the three values its entry passes as 0; the
// remaining properties do not vary with temperature.
void propteflon() {
  w.p(kCte) = tab({298, 373, 573}, {112, 124, 220}, 1.0e-6);
  w.p(kTc) = tab({293, 533}, {0.25, 0.3});
  w.p(kSh) = tab({313, 423, 473, 533}, {1200, 1300, 1400, 1500});
}

// The input field whose code kela7 is looking up (none for a direct lookup).
struct CodeField {
  // Null marks a direct lookup, and invalid_code then leaves out the line that names the input
  // field.
  const char* field = nullptr;
  int position = 0;
  const char* record = "";
  const char* what = "";
};
// Filled by process just before setproperties and cleared right after, so a later direct lookup
// cannot be reported under an old field name.
CodeField looked_up;

[[noreturn]] void invalid_code(int code) {
  report("");
  report("     Execution Teminating due to");
  report("     Invalid Materials Code " + fmt::iw(code, 4));
  if (looked_up.field)
    report(rec::read_as(std::string(looked_up.field) + " (" + looked_up.what + ")",
                        looked_up.position, looked_up.record, ""));
  report("     Please use valid Materials Code in Input Data");
  report("");
  report("");
  stop_run(1);
}

}  // namespace

// Works only on w: it reads w.t and writes SI values, marks, name and life codes. Within an entry,
// set must come first, because it writes its zero placeholders over whatever a property procedure
// or ramp had stored.
void setproperties(int code) {
  // Temperature-dependent slots are written by the property procedures after the constants;
  // a value 0 in a tabulated slot below is overwritten there. No von Mises limit: -1.
  constexpr double none = -1.0;
  switch (code) {
    // The last two numbers are the life-modification and processing codes, in the numbering of
    // kela8: 1 is AISI 52100 and 2 is CVD there.
    case 100:
      set("AISI 52100 Steel", 7827, 0, 0, 43, 0, 458, 0, 62, 5e-6, 6.84e8, 1, 2);
      prop52100();
      break;
    case 101:
      set("Latrobe CM-50 ASTM M-50 Steel", 7830, 2.03e11, 0.28, 13.4, 0, 460, 0.002, 64.5, 5e-6,
          7.17e8, 6, 2, {kSh, kEsl});
      // A step and not an interpolation: 477 K still gives 1.13e-5, and anything above it
      // 1.298e-5.
      w.p(kCte) = (w.t <= 477.0) ? 1.13e-5 : 1.298e-5;
      break;
    case 102:
      set("Lescalloy M-50 VIMVAR Bearing Steel", 8027.172, 0, 0.28, 13.4, 0, 460, 0.002, 0, 5e-6, 0,
          6, 7, {kSh, kEsl});
      propm50vimvar();
      break;
    case 103:
      set("AISI 440C Stainless Steel", 7667.333, 0, 0, 24.2, 0, 460, 0.002, 0, 5e-6, 4.0e8, 23, 2,
          {kEsl});
      prop440c();
      break;
    case 104:
      set("430 (Ferritic) Stainless Steel", 7780, 2.0e11, 0.28, 0, 1.14e-5, 460, 0.002, 62, 5e-6,
          4.0e8, 23, 2, {kPr, kEsl, kH, kVm});
      // Replaces the zero conductivity passed to set; at 573 K, the middle of the range, it gives
      // 26.2.
      w.p(kTc) = ramp(373.0, 26.1, 773.0, 26.3);
      break;
    case 105:
      set("410 (Martenitic) Stainless Steel", 7780, 2.0e11, 0.28, 0, 1.16e-5, 460, 0.002, 62, 5e-6,
          4.0e8, 23, 2, {kPr, kEsl, kH, kVm});
      w.p(kTc) = ramp(373.0, 24.0, 773.0, 28.7);
      break;
    case 106:
      set("304 (Austenitic) Stainless Steel", 8060, 1.93e11, 0.28, 0, 1.84e-5, 503, 0.002, 62, 5e-6,
          4.0e8, 23, 2, {kPr, kEsl, kH, kVm});
      w.p(kTc) = ramp(373.0, 16.2, 773.0, 21.5);
      break;
    case 107:
      set("AMS 5898 Cronidur 30", 7695, 0, 0.262, 0, 0, 0, 0.002, 58, 5e-6, 4.0e8, 23, 2,
          {kEsl, kH, kWc, kVm});
      propcronidur30();
      break;
    case 108:
      set("AMS 5643 (17-4PH)", 7850, 1.96e11, 0.29, 18.3, 1.08e-5, 460, 0.002, 38.5, 5e-6, 4.0e8,
          23, 2, {kEsl, kWc, kVm});
      break;
    // Life code 0 selects the no-life-modification branch of kela8, and none leaves the von Mises
    // limit at zero.
    case 110:
      set("C1045 Mild Steel", 7750.374, 2.0e11, 0.26, 46.44, 1.494e-5, 443.56, 0.0031, 29, 5e-5,
          none, 0, 0, {kPr, kEsl});
      break;
    case 111:
      set("AISI 4340 Steel", 7850, 2.05e11, 0.29, 44.5, 0, 475, 0.002, 36, 5e-5, 5.9e8, 0, 0,
          {kEsl, kVm});
      prop4340();
      break;
    case 112:
      set("Inconel 625 Nickel-Chromium Alloy", 8440, 0, 0, 0, 0, 0, 0.002, 10, 5e-6, none, 0, 0,
          {kEsl});
      propinconel625();
      break;
    case 113:
      set("Inconel 718 Nickel-Chromium Alloy", 8193.25, 0, 0, 0, 0, 435, 0.002, 10, 5e-6, none, 0,
          0, {kEsl});
      propinconel718();
      break;
    case 114:
      set("High Nitrogen Stainless Steel 304HN", 8000, 1.97e11, 0.28, 14.9, 1.89e-5, 500, 0.002,
          58.9, 5e-6, 4.0e8, 23, 7, {kPr, kEsl, kH, kWc, kVm});
      break;
    // Codes 41 and 7 lead in kela8 to a material factor of 4.0 and a processing factor of 6.0.
    case 120:
      set("CBS-50 NiL VIMVAR", 7850, 0, 0.28, 13.4, 0, 460, 0.002, 0, 5e-6, 0, 41, 7, {kSh, kEsl});
      propm50nil();
      break;
    case 121:
      set("P-675 HTT VIMVAR", 7756, 0, 0.28, 44.5, 0, 475, 0.002, 0, 5e-6, 0, 41, 7,
          {kPr, kSh, kEsl, kVm});
      propp675htt();
      break;
    case 122:
      set("P-675 LTT VIMVAR", 7756, 0, 0.28, 44.5, 0, 475, 0.002, 0, 5e-6, 0, 41, 7,
          {kPr, kSh, kEsl, kVm});
      propp675ltt();
      break;
    case 140:
      set("NITINOL60 (60NiTi)", 6700, 9.5e10, 0.34, 0, 1.24e-5, 0, 0.002, 60, 1e-5, 4.0e8, 1, 1,
          {kEm, kPr, kSh, kEsl, kWc, kVm});
      propnitinol60();
      break;
    case 150:
      set("Silicon Nitride (Si3N4)", 3310, 3.17e11, 0.23, 27, 3.4e-6, 711.297, 0.002, 80, 1e-5,
          1.22e9, 51, 1, {kEsl, kH});
      break;
    case 151:
      set("Zirconium Oxide (ZrO2) Monoclinic", 5680, 2.45e11, 0.23, 1.675, 7.0e-6, 502, 0.002, 80,
          1e-5, 1.22e9, 51, 1, {kSh, kEsl, kH, kWc, kVm});
      break;
    case 160:
      set("Copper", 8857.56, 1.17211e11, 0.33, 408.3467, 1.674e-5, 355.8858, 0.000588, 20, 5e-4,
          none, 0, 0, {kPr, kH});
      break;
    case 161:
      set("Yellow Hard Brass", 8580.771, 1.03421e11, 0.33, 120.102, 1.98e-5, 374.597, 0.0004, 20,
          5e-4, none, 0, 0, {kPr, kEsl, kH});
      break;
    case 162:
      set("Phos Hard Bronze", 8857.57, 1.1032e11, 0.33, 69.659, 1.8e-5, 364.2925, 0.000469, 20,
          5e-4, none, 0, 0, {kPr, kH});
      break;
    case 163:
      set("Titanium-6Al-4V", 4430, 1.138e11, 0.342, 0, 0, 526.3, 0.002, 36, 1e-5, none, 0, 0,
          {kEsl});
      proptitanium();
      break;
    case 200:
      set("PEEK (Bearing Grade, Ketron HPV)", 1440, 5.86e9, 0.40, 0.245, 3.06e-5, 334.87, 0.0129, 5,
          1e-4, none, 0, 0, {kPr, kH});
      break;
    case 201:
      set("Polyamide - Nylon", 1140, 3.3e9, 0.41, 0.25, 9.0e-5, 1670, 0.01, 5, 1e-4, none, 0, 0,
          {kEsl, kH});
      break;
    case 202:
      set("Armalon", 2140, 0, 0.40, 0.2, 4.05e-6, 2000, 0.01, 5, 1e-4, none, 0, 0, {kPr, kEsl, kH});
      // The modulus falls with temperature between 61 K and 293 K and stays at 6.0e9 above that,
      // so room temperature is already at the flat end.
      w.p(kEm) = ramp(61.0, 1.82e10, 293.0, 6.0e9);
      break;
    case 203:
      set("Carbon Phenolic", 1400, 6.23e10, 0.40, 3.25, 7.0e-7, 1500, 0.01, 5, 1e-4, none, 0, 0,
          {kPr, kSh, kEsl, kH});
      break;
    case 204:
      set("Carbon Phenolic (10% MosS2)", 1400, 5.61e10, 0.40, 2.1, 9.0e-7, 1500, 0.01, 5, 1e-4,
          none, 0, 0, {kPr, kSh, kEsl, kH});
      break;
    case 205:
      set("Cotton Phenolic", 1360, 8.6e9, 0.40, 0.37, 1.85e-5, 1500, 0.01, 5, 1e-4, none, 0, 0,
          {kPr, kSh, kEsl, kH});
      break;
    case 206:
      set("Graphite", 1800, 1.0e10, 0.40, 85, 5.0e-7, 710, 0.01, 5, 1e-4, none, 0, 0,
          {kPr, kSh, kEsl, kH});
      break;
    case 207:
      set("Teflon (PTFE)", 2160, 4.96e8, 0.496, 0, 0, 0, 0.01, 58, 1e-4, none, 0, 0,
          {kSh, kEsl, kH});
      propteflon();
      break;
    default:
      invalid_code(code);
  }
}

namespace {

// Unit factors from SI to the run's units, by property slot; temperature factor apart.
struct Factors {
  // The ones are the SI case, in which factors returns the set unchanged.
  double temp = 1, den = 1, pres = 1, cond = 1, heat = 1, cte = 1;
  double of(int k) const {
    switch (k) {
      case kDen:
        return den;
      case kEm:
      case kVm:
        return pres;
      case kCte:
        return cte;
      case kTc:
        return cond;
      case kSh:
        return heat;
      // Poisson's ratio, strain limit, hardness and wear coefficient are passed on unscaled in
      // both unit systems.
      default:
        return 1.0;
    }
  }
};

Factors factors() {
  Factors f;
  if (options.kunit == 1) return f;
  // Inches per metre, pounds-force per newton and pounds-mass per kilogram; the factors below are
  // built from these three and the 1.8 between kelvin and Rankine degrees.
  const double c = 1.0 / 0.0254, fo = 1.0 / 4.448222, m = 1.0 / 0.4535924;
  // Works in the opposite direction to the others: it takes a run temperature to kelvin, so 530
  // degrees Rankine becomes about 294.4 K.
  f.temp = 1.0 / 1.8;
  // A density of 7827 kg/m3 becomes about 0.283 pounds per cubic inch.
  f.den = m / (c * c * c);
  f.pres = fo / (c * c);
  f.cond = fo / 1.8;
  // Specific heat becomes inch-pounds-force per pound-mass and degree Rankine: 460 J/(kg K) gives
  // about 1026.
  f.heat = c * fo / (m * 1.8);
  f.cte = 1.0 / 1.8;
  return f;
}

// Pointers to the property fields of one component, in property order; null where the
// component has no such property.
struct Target {
  // Element 0 is unused so that the slot numbers index directly. Pointers past nprops may stay
  // null because value copies stop there.
  double* p[11] = {};
  std::string* name = nullptr;
  // Marks 1 to 10 must be set for each component, even one with five properties, since process
  // writes ten marks whatever nprops is.
  std::string* mk[11] = {};
  // Null for housing, shaft and cage, which tells process to skip the life codes; proc must be set
  // whenever this is.
  int* life = nullptr;
  int* proc = nullptr;
  int nprops = 10;    // properties the component carries
  int nchecked = 10;  // properties tested for a user routine
  int elecode = 2;    // component code for the user routine
  const char* label = "";
  bool short_listing = false;  // the housing listing stops after five values
  CodeField code;              // the input field of its material code
};

[[noreturn]] void invalid_user_properties(const Target& tg, const kel::FArray<double, 10>& pa,
                                          const std::string& name) {
  report("");
  report("");
  report("     Execution terminating due to invalid properties of" + std::string(tg.label));
  report("     The input properties are -- ");
  report("");
  report("     Material name          = " + fmt::pad(name, 36));
  static const char* labels[9] = {
      "Density                = ", "Elastic Modulus        = ", "Poisson-s Ratio        = ",
      "Coeff of Thermal Expn  = ", "Thermal Conductivity   = ", "Specific Heat          = ",
      "Elastic Strain Limit   = ", "Hardness               = ", "Wear Coefficient       = "};
  if (tg.short_listing) {
    for (int k = 1; k <= 5; ++k)
      report(std::string("     ") + labels[k - 1] + fmt::es(pa(k), 12, 4));
    report(std::string("     ") + labels[5]);
  } else {
    for (int k = 1; k <= 9; ++k)
      report(std::string("     ") + labels[k - 1] + fmt::es(pa(k), 12, 4));
  }
  report("");
  report("");
  stop_run(1);
}

void process(int code, double temp, Target& tg, const Factors& f) {
  w.t = f.temp * temp;
  // The values read from the input are already in the run's units and stay untouched. So do the
  // life-modification codes, which keeps the 99 set by inputmatprop.
  if (code == 1) {
    *tg.name = "Arbitrary Properties";
    for (int k = 1; k <= 10; ++k) *tg.mk[k] = '^';
    return;
  }
  if (code == 2) {
    kel::FArray<double, 10> pa;
    std::string name;
    // kelx0 gets local copies of the component code and the temperature, so it cannot alter tg or
    // w through them.
    int ec = tg.elecode;
    double t = w.t;
    kelx0(ec, t, name, pa);
    for (int k = 1; k <= tg.nchecked; ++k) {
      // Expansion is exempt from the test and may be zero or negative.
      if (k == kCte) continue;
      // Written as a negated comparison so that a NaN is refused along with zero and negative
      // values. The check comes before the copy, so rejected values do not reach the component's
      // fields.
      if (!(pa(k) > 0.0)) invalid_user_properties(tg, pa, name);
    }
    for (int k = 1; k <= 10; ++k) *tg.mk[k] = '^';
    *tg.name = name;
    // No f.of factor here, unlike the database path: the routine gets its temperature in kelvin,
    // but its results are stored exactly as delivered.
    for (int k = 1; k <= tg.nprops; ++k) *tg.p[k] = pa(k);
    return;
  }
  if (tg.nprops == 5) {
    for (int k = 1; k <= 5; ++k) w.mk(k) = ' ';
  } else {
    for (int k = 1; k <= 10; ++k) w.mk(k) = ' ';
    // Each database material of an element, race or cage carries a star on its wear coefficient,
    // whether or not its entry lists one.
    w.mk(kWc) = '*';
  }
  if (tg.life) {
    w.life = 0;
    w.proc = 0;
  }
  // A material without a von Mises limit leaves none, rather than the previous component's.
  w.p(kVm) = 0.0;
  looked_up = tg.code;
  setproperties(code);
  looked_up = CodeField{};
  *tg.name = w.name;
  for (int k = 1; k <= 10; ++k) *tg.mk[k] = w.mk(k);
  // The single place where database values leave SI. Slots beyond nprops are dropped, such as
  // hardness for the housing.
  for (int k = 1; k <= tg.nprops; ++k) *tg.p[k] = w.p(k) * f.of(k);
  // A database material replaces the life and processing codes held in options with those of its
  // entry, so whatever stood there before is lost.
  if (tg.life) {
    *tg.life = w.life;
    *tg.proc = w.proc;
  }
}

}  // namespace

// Handles elements, outer race, inner race, housing, shaft and cage in turn, describing each by a
// Target and passing it to process. The octahedral limits are derived afterwards from the stored
// von Mises limits.
void kela7() {
  const Factors f = factors();
  // Starts from an empty work area so that a repeated call inherits nothing from the previous one.
  w = Work{};
  auto& mp = matprop;

  Target re;
  double* rep[11] = {nullptr,  &mp.reden, &mp.reem, &mp.repr, &mp.recte, &mp.retc,
                     &mp.resh, &mp.reesl, &mp.reh,  &mp.rewc, &mp.revm};
  for (int k = 1; k <= 10; ++k) re.p[k] = rep[k], re.mk[k] = &mp.rem(k);
  re.name = &mp.remat;
  re.life = &options.klifemodre;
  re.proc = &options.kprocre;
  // The element's von Mises limit is left out of the positive-value test, while the races keep the
  // default of ten and are tested on it.
  re.nchecked = 9;
  re.elecode = 1;
  re.label = " Rolling Element ....";
  re.code = {"kREMat", 9, "record 3.3", "rolling-element material"};
  process(options.kremat, opcond.retemp(1), re, f);
  // Needs revm in its final form, so it follows process; since that value is already in the run's
  // units, no factor is applied.
  mp.resl = std::sqrt(2.0) * mp.revm / 3.0;

  static const char* race_labels[2] = {" Outer Race ....", " Inner Race ...."};
  // Static, but it holds addresses and not values, so later calls still see the current
  // temperatures.
  static const double* race_temp[2] = {&opcond.racetemp(1), &opcond.racetemp(2)};
  for (int r = 1; r <= 2; ++r) {
    Target rc;
    double* rcp[11] = {nullptr,        &mp.raceden(r), &mp.raceem(r), &mp.racepr(r),
                       &mp.racecte(r), &mp.racetc(r),  &mp.racesh(r), &mp.raceesl(r),
                       &mp.raceh(r),   &mp.racewc(r),  &mp.racevm(r)};
    for (int k = 1; k <= 10; ++k) rc.p[k] = rcp[k], rc.mk[k] = &mp.racem(k, r);
    rc.name = &mp.racemat(r);
    rc.life = &options.klifemod(r);
    rc.proc = &options.kproc(r);
    rc.label = race_labels[r - 1];
    // Field positions 10 and 11, between the element code at 9 and the housing code at 12.
    rc.code = {r == 1 ? "kRaceMat(1)" : "kRaceMat(2)", 9 + r, "record 3.3",
               r == 1 ? "outer race material" : "inner race material"};
    process(options.kracemat(r), *race_temp[r - 1], rc, f);
  }
  for (int r = 1; r <= 2; ++r) mp.racesl(r) = std::sqrt(2.0) * mp.racevm(r) / 3.0;

  Target hs;
  double* hsp[6] = {nullptr, &mp.hsngden, &mp.hsngem, &mp.hsngpr, &mp.hsngcte, &mp.hsngtc};
  for (int k = 1; k <= 5; ++k) hs.p[k] = hsp[k];
  for (int k = 1; k <= 10; ++k) hs.mk[k] = &mp.hsngm(k);
  hs.name = &mp.hsngmat;
  // Five properties end at conductivity, the last slot for which hsp has a pointer; a larger count
  // would make process write through null.
  hs.nprops = hs.nchecked = 5;
  hs.label = " Housing ....";
  hs.code = {"kHsngMat", 12, "record 3.3", "housing material"};
  hs.short_listing = true;
  process(options.khsngmat, opcond.hsngtemp, hs, f);

  Target sh;
  double* shp[6] = {nullptr, &mp.shftden, &mp.shftem, &mp.shftpr, &mp.shftcte, &mp.shfttc};
  for (int k = 1; k <= 5; ++k) sh.p[k] = shp[k];
  for (int k = 1; k <= 10; ++k) sh.mk[k] = &mp.shftm(k);
  sh.name = &mp.shftmat;
  sh.nprops = sh.nchecked = 5;
  sh.label = " Shaft ....";
  sh.code = {"kShftMat", 13, "record 3.3", "shaft material"};
  process(options.kshftmat, opcond.shfttemp, sh, f);

  Target cg;
  double* cgp[10] = {nullptr,    &mp.cageden, &mp.cageem,  &mp.cagepr, &mp.cagecte,
                     &mp.cagetc, &mp.cagesh,  &mp.cageesl, &mp.cageh,  &mp.cagewc};
  for (int k = 1; k <= 9; ++k) cg.p[k] = cgp[k];
  for (int k = 1; k <= 10; ++k) cg.mk[k] = &mp.cagem(k);
  cg.name = &mp.cagemat;
  // Nine, because cgp has no von Mises field; life and proc also stay null, so the entry's life
  // codes are ignored for the cage.
  cg.nprops = cg.nchecked = 9;
  cg.label = " Cage ....";
  cg.code = {"kCageMat", 7, "record 7.0", "cage material"};
  process(options.kcagemat, opcond.cagetemp(1), cg, f);
}

}  // namespace kela7
