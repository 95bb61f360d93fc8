// STLE life-modification factors (material, processing, hardness) and Tallian material,
// processing and contamination factors of one body from its material and processing codes.
#include <cmath>
#include <string>

#include "input/materials.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"

namespace {

// Turns one body's material code, processing code and hardness h into two sets of factors with
// matching names. The first set comes from the two tables, by search for the material and by index
// for the processing. The second is a coarser choice, where three materials and two processing
// routes cover the codes that pass the checks. Material code 0 leaves early with zero factors, and
// an unknown code ends the run through invalid.
struct MatEntry {
  int code;
  const char* name;
  double factor;
};

constexpr double f06 = 0.6000000238418579;  // 0.6 as stored in single precision

// The codes have gaps, so an entry is found by comparing code and not by position. Names are
// right-aligned in 12 characters, like the material names written directly in kela8.
const MatEntry kMaterials[] = {
    {1, "  AISI 52100", 3.0},  {2, "    AISI M-1", f06},  {3, "    AISI M-2", f06},
    {4, "   AISI M-10", 2.0},  {5, "   AISI M-42", f06},  {6, "   AISI M-50", 2.0},
    {7, "    AISI T-1", 2.0},  {8, "       Halmo", 2.0},  {9, "       WB-49", f06},
    {21, "    AMS 5749", 2.0}, {22, "    AMS 5900", 2.0}, {23, "   AISI 440C", f06},
    {41, "    M-50 NiL", 4.0}, {42, "   AISI 4720", 3.0}, {43, "   AISI 8620", 1.5},
    {44, "   AISI 9310", 2.0}, {45, "     CBS 600", 2.0}, {46, "    CBS 1000", 2.0},
    {47, "   Vasco X-2", 2.0}, {51, "  Si Nitride", 6.0},
};

const char* const kProcNames[8] = {"No Processing",
                                   "AM -Air Melt",
                                   "CVD -Carbon Vacuum Degassing",
                                   "VP -Vacuum Processing",
                                   "VAR -Vacuum Arc Remelting",
                                   "EFR -Electoflux Remelting",
                                   "VAR-VAR -Double Vacuum Arc Remelting",
                                   "VIMVAR -Vacuum Induction Melt, Vacuum Arc Remelt"};
// Parallel to kProcNames, with kproc as the index of both: kproc 4 gives the VAR name and 3.0.
const double kProcFactors[8] = {1.0, 1.0, 1.5, 1.5, 3.0, 3.0, 4.5, 6.0};

[[noreturn]] void invalid(const std::string& what, const std::string& label, int code) {
  report("");
  report("");
  report("     Execution terminating in -Kela8- due to " + what);
  report("     " + label + fmt::iw(code, 3));
  report("");
  report("");
  stop_run(1);
}

}  // namespace

void kela8(int kmat, int kproc, double h, double& facmatlf, double& facproclf, double& hardnesslf,
           double& facmat, double& facproc, double& faccont, std::string& matnamelf,
           std::string& procnamelf, std::string& matname, std::string& procname) {
  if (kmat == 0) {
    matnamelf = matname = " NO LIFE MOD";
    procnamelf = procname = fmt::pad("NO LIFE MOD", 55);
    facmatlf = facproclf = hardnesslf = facmat = facproc = faccont = 0.0;
    return;
  }
  const MatEntry* m = nullptr;
  for (const auto& e : kMaterials)
    if (e.code == kmat) m = &e;
  // invalid does not return, so m can be dereferenced below.
  if (!m)
    invalid("invalid materials code for life modification ....", "Input materials code =", kmat);
  matnamelf = m->name;
  facmatlf = m->factor;
  if (kproc < 0 || kproc > 7)
    invalid("invalid processing code for life modification .... ",
            "Input processing code =", kproc);
  procnamelf = fmt::pad(kProcNames[kproc], 55);
  facproclf = kProcFactors[kproc];
  // One up to h = 60, then exponential growth capped at 2: h = 65 gives exp(0.5), about 1.65, and
  // the cap takes over near h = 66.9.
  hardnesslf = (h <= 60.0) ? 1.0 : std::fmin(std::exp(0.1 * (h - 60.0)), 2.0);
  // Code 41 shares the values of code 6; codes other than 6, 41 and 43 fall through to the 52100
  // values, the ceramic code 51 included.
  if (kmat == 6 || kmat == 41) {
    matname = "   AISI M-50";
    facmat = 2.267;
  } else if (kmat == 43) {
    matname = "   AISI 8620";
    facmat = 1.773;
  } else {
    matname = "  AISI 52100";
    facmat = 1.197;
  }
  if (kproc == 7) {
    procname = fmt::pad("VIMVAR -Vacuum Induction Melt, Vacuum Arc Remelt", 55);
    facproc = 0.003;
    faccont = 0.1;
  } else {
    procname = fmt::pad("CVD -Carbon Vacuum Deoxidation", 55);
    facproc = 0.077;
    faccont = 1.0;
  }
}
