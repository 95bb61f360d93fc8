// Unit labels of the chosen unit system (SI or inch-pound), printed after every dimensional
// value of the report and of the data-file headers.
#include "input/input_reader.h"
#include "input/record_reader.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "state/options.h"
#include "state/units.h"

namespace kela1 {

// Fills the shared units with the text labels of one unit system, chosen by options.kunit, which
// must therefore be set before the call, just as the call must come before a label is used. Only
// text is set here: no value is converted. A code other than 1 or 2 is reported and handed to
// stop_run before a label is assigned.
void setunits() {
  Units& u = units;
  const int k = options.kunit;
  if (k != 1 && k != 2) {
    report("");
    report("");
    report("     Execution terminating in SetUnits");
    report("");
    // A code wider than two columns still prints in full after one blank, not as asterisks: 7
    // gives " 7" and 123 gives " 123".
    report("     Invalid units code encountered:  kUnit=" + fmt::iw(k, 2));
    report(rec::read_as("kUnit", 1, "record 3.2", ": 1 for SI, 2 for inch-pound units"));
    report("");
    report("");
    report("");
    stop_run(1);
  }
  // Any code but 1 would count as inch-pound here, so the check above has to come first.
  const bool si = k == 1;
  // Both texts of a pair have the same length, leading blanks included, so that columns line up in
  // either system: " (m)" and "(in)" both take 4 characters. A changed label must keep its
  // partner's width.
  auto pick = [si](const char* a, const char* b) { return std::string(si ? a : b); };
  u.ulen = pick(" (m)", "(in)");
  u.uinvlen = pick(" (1/m)", "(1/in)");
  u.umass = pick("  (kg)", " (lbm)");
  u.uforce = pick("   (N)", " (lbf)");
  u.umom = pick("   (N.m)", "(lbf.in)");
  u.upres = pick("  (Pa)", " (psi)");
  u.ustif = pick("   (N/m)", "(lbf/in)");
  u.utime = pick(" (s)", " (s)");
  u.uvel = pick(" (m/s)", "(in/s)");
  u.uacc = pick("  (m/s**2)", " (in/s**2)");
  u.uang1 = pick(" (deg)", " (deg)");
  u.uang2 = pick(" (rad)", " (rad)");
  u.uangvel = pick(" (rpm)", " (rpm)");
  u.uangacc = pick(" (rpm/s)", " (rpm/s)");
  u.umi = pick("   (kg*m**2)", " (lbm*in**2)");
  u.uden = pick("   (kg/m**3)", " (lbm/in**3)");
  u.uvis = pick("  (Pa.s)", " (psi.s)");
  u.uprcoeff = pick("  (1/Pa)", " (1/psi)");
  u.uprtempcoeff1 = pick("  (1/Pa/K)", " (1/psi/R)");
  u.uprtempcoeff2 = pick("  (K/Pa)", " (R/psi)");
  u.utemp = pick(" (K)", " (R)");
  u.utempcoeff1 = pick(" (1/K)", " (1/R)");
  u.utempcoeff2 = pick(" (K)", " (R)");
  u.ucoeftherexp = pick("   (m/m/K)", " (in/in/R)");
  u.uthercond = pick("         (W/m/K)", " (lbf.in/in/R/s)");
  u.uheatcap = pick("      (J/kg/K)", "(lbf.in/lbm/R)");
  u.uhtc = pick("        (W/m**2/K)", "(lbf*in/in**2/R/s)");
  // The label of uhtc cut in two after 8 characters: uhtc1 followed by uhtc2 gives the same 18
  // characters in both systems, which is why the SI first part is all blanks.
  u.uhtc1 = pick("        ", "(lbf*in/");
  u.uhtc2 = pick("(W/m**2/K)", "in**2/R/s)");
  u.upower = pick("       (W)", "(lbf.in/s)");
  u.upv = pick("  (Pa.m/s)", "(psi.in/s)");
  u.uvolrate = pick("  (m**3/s)", " (in**3/s)");
  u.uvelcoeff = pick(" (s/m)", "(s/in)");
  u.uhrdns = pick("(RC)", "(RC)");
}

}  // namespace kela1
