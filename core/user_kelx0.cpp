// Default user material routine: no user material. Returns the name "None" and zero
// properties for a valid component code; any other code stops the run.
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/user_routines.h"

void kelx0(int& code, double&, std::string& name, kel::FArray<double, 10>& props) {
  if (code < 1 || code > 6) {
    report("");
    report("");
    report(fmt::x(5) + "Execution terminating in Kelx0 due to");
    report(fmt::x(5) + "invalid element code, eleCode = " + fmt::i(code, 2));
    report("");
    report("");
    report("");
    stop_run(1);
  }
  name = fmt::pad("None", 36);
  props.fill(0.0);
}
