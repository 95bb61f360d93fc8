// Lubrication defaults after input: traction-coefficient curve records of every interface,
// lubricant at the element temperature, churning-medium, coolant and cage film viscosities.
#include <string>

#include "input/defaults.h"
#include "input/input_reader.h"
#include "io/farray.h"
#include "io/format.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "lubrication/traction_curves.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/errors.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/setupf3.h"
#include "state/setuph1.h"
#include "state/tracprop.h"
#include "state/units.h"

namespace kela1 {

namespace {

// One curve record from the interface's model type and coefficients; a conversion failure
// is reported with the interface named and stops the run: the contacts of that interface
// would otherwise run on a curve the input did not give (an unknown type or a fit that did
// not converge leaves the record empty; exponential coefficients with B·C = 0 are refused
// as incorrect).
void curve(int type, double* coeffs, double* record, const char* text) {
  kel::FArray<double, 4> work;
  kel::FArray<double, 5> c;
  for (int i = 1; i <= 4; ++i) work(i) = coeffs[i - 1];
  for (int i = 1; i <= 5; ++i) c(i) = record[i - 1];
  keld4(type, work, c);
  if (errors.ierind != 0) {
    if (errors.numm < 10) errors.numm += 1;
    errors.imess(errors.numm) = fmt::pad(text, 132);
    errors.iterminate = 1;
    kela9();
  }
  for (int i = 1; i <= 5; ++i) record[i - 1] = c(i);
  for (int i = 1; i <= 4; ++i) coeffs[i - 1] = work(i);
}

void lubricant_at(double temp) {
  tracprop.currtemp = temp;
  tracprop.currpres = 0.0;
  keld7();
}

}  // namespace

// Stop block: each line indented and preceded by an empty line, two empty lines at the end.
[[noreturn]] void stop_block(std::initializer_list<std::string> lines) {
  report("");
  report("     Execution terminating in Kela1 (SetDefaults)");
  for (const auto& l : lines) {
    report("");
    report("     " + l);
  }
  report("");
  report("");
  stop_run(1);
}

void setlubrication() {
  auto& tp = tracprop;
  auto& g = brggeom;

  // Traction-coefficient curve records.
  if (tp.ktrac >= 0)
    for (int k = 1; k <= 2; ++k)
      curve(tp.ktractype, reracetc.at(1, k), tp.reracecoeff.at(1, k), "re/race contact");
  if (g.ncseg > 0 && tp.kcptrac == 0)
    curve(tp.kcptractype, recagetc.at(1), tp.recagecoeff.at(1), "re/cage contact");
  if (g.ncseg > 0 && g.ngl > 0 && tp.kcrtrac == 0)
    curve(tp.kcrtractype, cageracetc.at(1), tp.cageracecoeff.at(1), "cage/race contact");
  if (g.ncseg <= 0 && tp.krrtrac == 0)
    curve(tp.krrtractype, reretc.at(1), tp.rerecoeff.at(1), "re/re contact");
  if (g.kflngind(1, 1) + g.kflngind(2, 1) + g.kflngind(1, 2) + g.kflngind(2, 2) > 0 &&
      tp.krftrac == 0)
    curve(tp.krftractype, reflngtc.at(1), tp.reflngcoeff.at(1), "race/flange contact");

  // Lubricant at the element temperature (the first evaluation loads it).
  if (tp.ktrac > 0) {
    tp.initprop = 0;
    tp.initkeld6 = 0;
    lubricant_at(opcond.retemp(1));
  }

  // Churning medium.
  auto& f2 = setupf2;
  const int kchrn = options.kchrn;
  if (kchrn == 1) {
    if (tp.ktrac < 1 || tp.ktrac > 10)
      stop_block({"Churning code, kChrn=1, on Record 3.3 is only",
                  "permitted when a lubricant from Kelto data base is",
                  "present, 0 < kTrac <= 10 on Record 10.0. ",
                  "Input kChrn and kTrac =" + fmt::iw(kchrn, 3) + fmt::iw(tp.ktrac, 3)});
    lubricant_at(f2.chrntemp);
    f2.chrnden = tp.denlub * f2.denratio;
    f2.chrnvis = tp.vislub * f2.visratio;
    setupf3.cname = "      Lubricant";
  } else if (kchrn == 2) {
    setupf3.cname = "Arbitrary Input";
    f2.denratio = 1.0;
    f2.visratio = 1.0;
  } else if (kchrn >= 3 && kchrn <= 13) {
    double rho, mu, cp, k;
    kelf3(kchrn, f2.chrntemp, f2.chrnpres, rho, mu, cp, k, f2.satpt);
    f2.chrnden = f2.denratio * rho;
    f2.chrnvis = f2.visratio * mu;
  } else if (kchrn > 13 || kchrn < 0) {
    stop_block({"Invalid churning code kChrn on Record 3.3", "Input kChrn =" + fmt::iw(kchrn, 3)});
  }
  // A property law taken beyond its temperatures (the lubricant's density table extrapolated
  // to a hot medium turns negative) leaves no medium to churn.
  if ((kchrn == 1 || (kchrn >= 3 && kchrn <= 13)) && !(f2.chrnden > 0.0 && f2.chrnvis > 0.0)) {
    auto unit = [](const std::string& u) {
      std::string s(1, ' ');
      s += u.substr(u.find_first_not_of(' '));
      return s;
    };
    stop_block({"Churning medium without a positive density and viscosity at the churning",
                "temperature chrnTemp =" + fmt::es(f2.chrntemp, 12, 5) + units.utemp +
                    " of the churning-medium record:",
                "density =" + fmt::es(f2.chrnden, 12, 5) + unit(units.uden) +
                    ", viscosity =" + fmt::es(f2.chrnvis, 12, 5) + unit(units.uvis) + ".",
                "The temperature lies beyond the range of the medium's property law."});
  }

  // Coolant of the thermal analysis.
  if (options.ktherm > 0) {
    auto& h1 = setuph1;
    const int kc = options.kcoolant;
    if (kc == 1) {
      setupf3.cname = "      Lubricant";
      lubricant_at(opcond.basetemp);
      h1.xro = tp.denlub;
      h1.xmu = tp.vislub;
      h1.xcp = tp.spheatlub;
      h1.xk = tp.thercondlub;
    } else if (kc == 2) {
      setupf3.cname = "Arbitrary Input";
    } else if (kc >= 3 && kc <= 14) {
      // The churning medium keeps its own saturation point for the report.
      double coolsat = 0.0;
      kelf3(kc, opcond.basetemp, h1.cltpres, h1.xro, h1.xmu, h1.xcp, h1.xk, coolsat);
    } else {
      stop_block(
          {"Invalid coolant code kCoolant on Record 9.6.1", "Input kCoolant =" + fmt::iw(kc, 3)});
    }
  }

  // Lubricant viscosity of the cage film models.
  if (g.ncseg > 0) {
    if (options.kpochydro == 1) {
      if (tp.ktrac <= 0)
        stop_block(
            {"Cage pocket hydrodynamics code, kPocHydo=1, on Record 7.0",
             "is only permitted when a lubricant from Kelto data base is present,",
             "kTrac > 0 on Record 10.0. ",
             "Input kPocHydro and kTrac =" + fmt::iw(options.kpochydro, 3) + fmt::iw(tp.ktrac, 3)});
      lubricant_at(opcond.cagetemp(1));
      tp.pocvis = tp.vislub;
    }
    if (options.kgshydro == 1) {
      if (tp.ktrac <= 0)
        stop_block(
            {"Cage/Race hydrodynamics code, kGsHydro=1, on Record 7.0",
             "is only permitted when a lubricant from Kelto data base is present,",
             "kTrac > 0 on Record 10.0. ",
             "Input kGsHydro and kTrac =" + fmt::iw(options.kgshydro, 3) + fmt::iw(tp.ktrac, 3)});
      lubricant_at(opcond.cagetemp(1));
      tp.gsvis = tp.vislub;
    }
  }

  // Effective temperature-viscosity coefficient at the element temperature.
  if (tp.ktrac > 0) {
    lubricant_at(opcond.retemp(1));
    tp.betalub = tp.dvislub * tp.currtemp * tp.currtemp / tp.vislub;
  }
}

}  // namespace kela1
