// Plot and data files "SOL1" ... "SOL9": opening with headers, plot records, graphics records.
// Until the record layouts are in place the files are opened and the records hold the time.
#include "core/hooks.h"
#include "io/file_units.h"
#include "io/format.h"
#include "results/results.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/options.h"

namespace kela2 {

void setupdatafiles() {
  auto open_file = [](int f) {
    const int ios = fio::open(devices.pfile(f), devices.pltnames(f), fio::Status::replace);
    if (ios != 0) {
      errors.ierind = errorcodes::kfopen;
      errors.jerind = ios;
      errors.numm = 1;
      errors.imess(1) = "File open error for file " + devices.pltnames(f);
      errors.iterminate = 1;
    }
    return ios == 0;
  };
  for (int f = 1; f <= options.knumpltelem; ++f)
    if (!open_file(f)) return;
  if (!open_file(7)) return;
  if (options.kvgraf != 0 && !open_file(8)) return;
  open_file(9);
}

}  // namespace kela2

namespace kelto {

void storesolutions() {
  if (hooks::storesolutions) return hooks::storesolutions();
  fio::write(devices.pfile(7), fmt::i(genvecs.istp, 6) + fmt::es(genvecs.x(1), 14, 6));
}

void gransolutions() {
  if (hooks::gransolutions) return hooks::gransolutions();
  fio::write(devices.pfile(8), fmt::i(genvecs.istp, 6) + fmt::es(genvecs.x(1), 14, 6));
}

}  // namespace kelto
