// Results report of the current state. Until the report sections are in place: one line per
// report, and on the last report the termination line, also to the screen.
#include "core/error_report.h"
#include "core/hooks.h"
#include "io/file_units.h"
#include "io/format.h"
#include "results/results.h"
#include "state/genvecs.h"

namespace kela3 {

void kela3(int& icall, int& jcall, int& ifc, int& itc) {
  if (hooks::kela3) return hooks::kela3(icall, jcall, ifc, itc);
  report("");
  report(fmt::x(5) + "Step #" + fmt::i(genvecs.istp, 6) + "   tau =" + fmt::es(genvecs.x(1), 12, 4));
  if (jcall == 1) {
    const std::string term = itc == 1 ? fmt::x(5) + "Abnormal termination at step #" +
                                            fmt::i(genvecs.istp, 6)
                                      : fmt::x(5) + "Normal termination";
    report("");
    report(term);
    fio::write(fio::screen, term);
  }
}

}  // namespace kela3
