// A small fixed model for driving the run sequence: fake input reader, set-up, derivative
// (time advances, the state stays), report and plot-record services that record their calls.
#pragma once

#include <string>
#include <vector>

#include "core/kelto.h"
#include "input/setup.h"
#include "io/file_units.h"
#include "results/results.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "support/fixture.h"

namespace kt {

struct ReportCall {
  int icall, jcall, ifc, itc, istp;
};

// What the fake services saw during one run.
struct Record {
  std::vector<ReportCall> reports;
  std::vector<int> stores;
  std::vector<int> graphics;
  int derivative_calls = 0;
  int fail_at_call = -1;  // derivative call that raises the error below
  int fail_code = 0;
  int fail_terminate = 0;
  double fail_suggest = 0.0;        // suggested step of a step request
  std::vector<int> calls_at_store;  // derivative calls made when each plot record was written
};
inline Record rec;

// The model the fake input reader sets; tests change it before the run.
struct Model {
  int nre = 10, ncseg = 1;
  int intmet = 5, maxstps = 3, mode = 2, kicopt = 0, nstps = 1, kprtfreq = 1, kvgraf = 0;
  int kpltfreq = 1, klifefreq = 1, ktherm = 0;
  double avetime = 0.0, skiptime = 0.0;
  double stpinit = 1.0e-3, stpmin = 1.0e-8, stpmax = 1.0, ftime = 1.0e10, cagepos = 0.0;
  // Angular frequency of the oscillators the derivative makes of the state's entry pairs
  // (2, 3), (4, 5) ...; 0 leaves the state at rest, so the step never adapts.
  double omega = 0.0;
};
inline Model model;

inline void fake_kela1() {
  fio::open(devices.input, devices.inname, fio::Status::replace);
  fio::open(devices.output, devices.outname, fio::Status::replace);
  brggeom.nre = model.nre;
  brggeom.ncseg = model.ncseg;
  brggeom.cagegsclss(1) = 1.0;
  opcond.rpm(2) = 1000.0;
  options.mode = model.mode;
  options.kicopt = model.kicopt;
  options.nstps = model.nstps;
  options.kprtfreq = model.kprtfreq;
  options.kpltfreq = model.kpltfreq;
  options.klifefreq = model.klifefreq;
  options.ktherm = model.ktherm;
  setuph1.avetime = model.avetime;
  setuph1.skiptime = model.skiptime;
  options.kvgraf = model.kvgraf;
  genvecs.intmet = model.intmet;
  genvecs.maxstps = model.maxstps;
  genvecs.stpinit = model.stpinit;
  genvecs.stpmin = model.stpmin;
  genvecs.stpmax = model.stpmax;
  genvecs.ftime = model.ftime;
  genvecs.tol = 1.0e-4;
}

inline void fake_kela2() {
  genvecs.neqns = statevec::count();
  for (int n = 2; n <= genvecs.neqns; ++n) genvecs.x(n) = 0.001 * n;
  if (brggeom.ncseg == 1) {
    const int k = statevec::cage(1);
    genvecs.x(k + 2) = model.cagepos;
    genvecs.x(k + 3) = 0.0;
    genvecs.x(k + 5) = 0.0;
    genvecs.x(k + 6) = 0.0;
  }
  kela2::setupdatafiles();
}

// dx/dt = 0 except the time: the state keeps its values while time advances; or, with a
// model frequency, harmonic oscillators of the entry pairs, whose error estimates make the
// Runge-Kutta-Fehlberg step adapt.
inline void fake_kelb1() {
  ++rec.derivative_calls;
  genvecs.y.fill(0.0);
  genvecs.y(1) = 1.0;
  if (model.omega != 0.0) {
    const double w2 = model.omega * model.omega;
    for (int n = 2; n + 1 <= genvecs.neqns; n += 2) {
      genvecs.y(n) = genvecs.x(n + 1);
      genvecs.y(n + 1) = -w2 * genvecs.x(n);
    }
  }
  if (rec.derivative_calls == rec.fail_at_call) {
    errors.ierind = rec.fail_code;
    errors.jerind = 7;
    errors.iterminate = rec.fail_terminate;
    errors.numm = 1;
    errors.imess(1) = "test failure";
    errors.rarray(1) = rec.fail_suggest;
  }
}

inline void fake_kela3(int& icall, int& jcall, int& ifc, int& itc) {
  rec.reports.push_back({icall, jcall, ifc, itc, genvecs.istp});
  report(" REPORT " + std::to_string(genvecs.istp));
}
inline void fake_output_data() {
  solutions.racerot(1) = 0.0;
  solutions.racerot(2) = 10.0 * genvecs.x(1);
}
inline void fake_store() {
  rec.stores.push_back(genvecs.istp);
  rec.calls_at_store.push_back(rec.derivative_calls);
}
inline void fake_graphics() { rec.graphics.push_back(genvecs.istp); }

// A run over the fake model in a fresh directory.
class FakeRun : public DirTest {
 protected:
  void SetUp() override {
    DirTest::SetUp();
    rec = Record{};
    model = Model{};
    install();
  }
  static void install() {
    hooks::kela1 = fake_kela1;
    hooks::kela2 = fake_kela2;
    hooks::quasistaticstart = [] {};  // the no-load state of the fake set-up
    hooks::kelb1 = fake_kelb1;
    hooks::kela3 = fake_kela3;
    hooks::storesolutions = fake_store;
    hooks::gransolutions = fake_graphics;
    hooks::setupoutputdata = fake_output_data;
    hooks::kelc2 = [] {};          // the model has no ring geometry to expand
    hooks::restartbounds = [] {};  // nor a bearing that bounds its state
  }
  // One run from fresh records; returns the exit status and captures the screen.
  int run() {
    reset_state();
    kelto::reset_flags();
    install();
    testing::internal::CaptureStdout();
    const int status = kelto::run_program();
    screen_ = testing::internal::GetCapturedStdout();
    return status;
  }
  int final_step() {
    auto lines = read_lines("FINAL");
    EXPECT_FALSE(lines.empty());
    return lines.empty() ? -99 : std::stoi(lines[0].substr(2, 6));
  }
  std::vector<std::string> report_lines() { return read_lines("PRINT.txt"); }
  std::string screen_;
};

}  // namespace kt
