// Call protocol of the user routines: inquiry, initialisation, run, print and store modes of
// kelx1..kelx6, with placeholder arguments where a routine expects some.
#include "services/user_protocol.h"

#include <string>

#include "io/format.h"
#include "services/error_report.h"
#include "services/user_routines.h"
#include "state/subx.h"
#include "state/tracprop.h"

namespace userroutines {
namespace {

// Each of kelx1..kelx6 with index arguments 1 and real arguments 0; results discarded.
void call(int k) {
  int one = 1;
  double r1 = 0.0, r2 = 0.0, r3 = 0.0;
  double scratch[4] = {0.0, 0.0, 0.0, 0.0};
  switch (k) {
    case 1:
      kelx1();
      break;
    case 2:
      kelx2(r1);
      break;
    case 3:
      kelx3(one, r1, r2, r3, scratch);
      break;
    case 4:
      kelx4(r1);
      break;
    case 5:
      kelx5(one, r1, r2);
      break;
    case 6:
      kelx6(one, scratch, r1);
      break;
    default:
      break;
  }
}

}  // namespace

void inquiry() {
  subx.icm.fill(-1);
  report("");
  report("");
  report(fmt::x(3) + "Input from optional user subroutines");
  report(fmt::x(3) + std::string(36, '-'));
  report("");
  report("");
  for (int k = 1; k <= 6; ++k) call(k);
  if (tracprop.ktrac < 0) {
    int icon = -1;
    double s = 0.0, u = 0.0, p = 0.0, a = 0.0, b = 0.0, t = 0.0;
    kelx7(icon, s, u, p, a, b, t);
  }
}

void initialise() {
  subx.icm.fill(0);
  bool any = false;
  for (int k = 1; k <= 6; ++k) any = any || subx.jcm(k) > 0;
  if (any) {
    report("");
    report("");
    report(fmt::x(5) + "Output from optional user subroutines");
    report(fmt::x(5) + std::string(37, '-'));
    report("");
    report("");
    for (int k = 1; k <= 6; ++k)
      if (subx.jcm(k) > 0) call(k);
  }
  subx.icm.fill(1);
}

void callkelx1(int mode) {
  const int previous = subx.icm(1);
  subx.icm(1) = mode;
  kelx1();
  subx.icm(1) = previous;
}

}  // namespace userroutines
