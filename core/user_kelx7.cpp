// Default user traction law: coefficient 0 for every contact code up to 4; a larger code
// stops the run. The film temperature is left unchanged.
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "services/user_routines.h"

double kelx7(int& icon, double&, double&, double&, double&, double&, double&) {
  if (icon >= 5) {
    report("");
    report("");
    report(fmt::x(5) + "Execution terminated in Kelx7 due");
    report(fmt::x(5) + "to invalid contact code, iCon = " + fmt::i(icon, 6));
    report("");
    report("");
    report("");
    stop_run(1);
  }
  return 0.0;
}
