// Traction and lubricant records of the input: traction models of every interface, their
// coefficient curves and critical films, the user lubricant, cage viscosities, churning medium.
#include <cmath>
#include <string>

#include "input/input_reader.h"
#include "input/record_reader.h"
#include "io/format.h"
#include "state/brggeom.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/tracprop.h"
#include "state/units.h"

namespace kela1 {

namespace {

// A film thickness below which a curve takes over: a negative one is no thickness at all.
void criticalfilm(const char* record, const char* name, double v) {
  rec::nonnegative_length(record, name, "critical film thickness", v);
}

// The user lubricant's properties enter the film, flash-temperature and heat models as
// factors, divisors and powers: conductivity, density and specific heat of a liquid are
// positive, and its viscosity neither falls with pressure nor rises with temperature.
void userlubricantchecks(const Tracprop& t) {
  const char* r = "lubricant property record";
  if (!(t.viscoeff(1) >= 0.0))
    rec::bad_value(r, "visCoeff(1) = " + fmt::es(t.viscoeff(1), 12, 5) +
                          ": the pressure-viscosity coefficient cannot be negative");
  // Liquids lie near 1e-8 1/Pa; at 1e-7 1/Pa the viscosity at a contact pressure of a few GPa
  // already exceeds what double precision holds.
  const double alpha_max = options.kunit == 2 ? 1.0e-7 / 1.45037891e-4 : 1.0e-7;
  if (!(t.viscoeff(1) <= alpha_max))
    rec::bad_value(r,
                   "visCoeff(1) = " + fmt::es(t.viscoeff(1), 12, 5) +
                       ": no liquid has this pressure-viscosity coefficient; it must not exceed" +
                       fmt::es(alpha_max, 12, 5));
  if (!(t.viscoeff(2) >= 0.0))
    rec::bad_value(r, "visCoeff(2) = " + fmt::es(t.viscoeff(2), 12, 5) +
                          ": the temperature-viscosity coefficient cannot be negative");
  if (!(t.thercondlub > 0.0))
    rec::bad_value(r, "therCondLub = " + fmt::es(t.thercondlub, 12, 5) +
                          ": the thermal conductivity of the lubricant must be positive");
  if (!(t.denlub > 0.0))
    rec::bad_value(r, "denLub = " + fmt::es(t.denlub, 12, 5) +
                          ": the density of the lubricant must be positive");
  if (!(t.spheatlub > 0.0))
    rec::bad_value(r, "spHeatLub = " + fmt::es(t.spheatlub, 12, 5) +
                          ": the specific heat of the lubricant must be positive");
}

// The traction fit of the user lubricant: a positive traction viscosity whose exponential
// growth with pressure stays within that of a liquid (the bound of its viscosity law) and
// which does not thicken with heat (the film's heating takes the root of its coefficient).
void tractionfitchecks(const Tracprop& t) {
  const char* r = "lubricant traction-fit record";
  if (!(t.reftracvis > 0.0))
    rec::bad_value(r, "refTracVis = " + fmt::es(t.reftracvis, 12, 5) +
                          ": the traction viscosity of the lubricant must be positive");
  const double alpha_max = options.kunit == 2 ? 1.0e-7 / 1.45037891e-4 : 1.0e-7;
  if (!(t.tracviscoeff(1) >= 0.0 && t.tracviscoeff(1) <= alpha_max))
    rec::bad_value(r, "tracVisCoeff(1) = " + fmt::es(t.tracviscoeff(1), 12, 5) +
                          ": no liquid has this pressure coefficient of its traction viscosity; "
                          "it must lie between 0 and" +
                          fmt::es(alpha_max, 12, 5));
  if (!(t.tracviscoeff(4) >= 0.0))
    rec::bad_value(r, "tracVisCoeff(4) = " + fmt::es(t.tracviscoeff(4), 12, 5) +
                          ": the temperature coefficient of the traction viscosity cannot be "
                          "negative");
}

// The curve model type of every interface that the input echo lists with a curve: -1 to 2.
// A type outside would stop the run only when its curve is set up, with the value cut to
// its field; it is refused here, with the record.
void modeltypes(const Tracprop& t, const Brggeom& g) {
  struct Interface {
    int code, type;
    const char *name, *what;
  };
  int flanges = 0;
  for (int f : g.kflngind) flanges += f;
  const bool cage = g.ncseg > 0;
  const Interface interfaces[] = {
      {t.ktrac, t.ktractype, "kTracType", "rolling element/race"},
      {cage ? t.kcptrac : -1, t.kcptractype, "kCPTracType", "rolling element/cage"},
      {cage ? t.kcrtrac : -1, t.kcrtractype, "kCRTracType", "cage/race"},
      {cage ? -1 : t.krrtrac, t.krrtractype, "kRRTracType", "rolling element/rolling element"},
      {flanges > 0 ? t.krftrac : -1, t.krftractype, "kRFTracType", "rolling element/flange"}};
  for (const Interface& f : interfaces)
    if (f.code >= 0 && (f.type < -1 || f.type > 2))
      rec::bad_value("record 10.0", std::string(f.name) + " = " + std::to_string(f.type) +
                                        ": the model type of the " + f.what +
                                        " traction curve must be -1 to 2");
}

// The limiting shear stress of the thermal Newtonian law over the local pressure: measured
// limiting traction coefficients of oils lie at 0.03 to 0.12, and a film that carried more
// shear stress than pressure would grip harder than dry steel on steel.
void limitingshear(double v) {
  if (!(v > 0.0) || !(v <= 1.0))
    rec::bad_value("lubricant traction-fit record",
                   "limShearCoeff = " + fmt::es(v, 12, 5) +
                       ": the limiting shear stress over pressure must lie above 0 and at "
                       "most 1 (oils: 0.03 to 0.12)");
}

// The coefficients of a traction curve by what they are in its model type: traction
// coefficients, slopes of one over slip speed, and slip speeds. A traction coefficient beyond
// 1 in magnitude is beyond dry steel on steel (0.6 to 0.8); a slope of 1.0E4 s/m takes the
// coefficient from 0 to 1 within a slip of 0.1 mm/s, a hundred times steeper than measured
// curves (1 to 100 s/m); no contact slips at 1.0E3 m/s. Far beyond, the traction of the curve
// was no number at the first step.
void curvecoefficients(const char* record, const char* name, int type, const double* c) {
  enum Kind { Coefficient, Slope, Speed, Unused };
  static const Kind kinds[4][4] = {{Coefficient, Slope, Slope, Coefficient},  // type -1
                                   {Coefficient, Slope, Slope, Speed},        // type 0
                                   {Coefficient, Coefficient, Coefficient, Speed},
                                   {Coefficient, Coefficient, Slope, Unused}};
  if (type < -1 || type > 2) return;  // refused with record 10.0
  const double slope_max = 1.0e4 / rec::length_in_run_units(1.0);
  const double speed_max = rec::length_in_run_units(1.0e3);
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::string(name) + rec::subscript(k);
    const double v = c[k - 1];
    switch (kinds[type + 1][k - 1]) {
      case Coefficient:
        rec::magnitude_at_most(
            record, n, v, 1.0, "",
            "no contact has this traction coefficient (type " + std::to_string(type) + " curve)");
        break;
      case Slope:
        rec::magnitude_at_most(
            record, n, v, slope_max, units.uvelcoeff,
            "no traction curve is this steep (type " + std::to_string(type) + " curve)");
        break;
      case Speed:
        rec::magnitude_at_most(
            record, n, v, speed_max, units.uvel,
            "no contact slips this fast (type " + std::to_string(type) + " curve)");
        break;
      case Unused:
        break;
    }
  }
  // Type 0 at its knee (capped at 1 above), type -1 at zero slip: coefficients as well.
  if (type == 0 || type == -1) {
    const double v = type == 0 ? c[0] + c[1] * c[3] : c[0] + c[3];
    if (!(type == 0 ? v >= -1.0 : std::fabs(v) <= 1.0))
      rec::bad_value(record, std::string(type == 0 ? "A + B x D = " : "A + D = ") +
                                 fmt::es(v, 12, 5) + " (" + name +
                                 "): no contact has this traction coefficient (type " +
                                 std::to_string(type) + " curve); it must " +
                                 (type == 0 ? "not lie below -1.0" : "lie between -1.0 and 1.0"));
  }
}

}  // namespace

void inputtracprop() {
  using rec::Layout;
  using rec::Record;
  Tracprop& t = tracprop;
  const Brggeom& g = brggeom;
  Record("record 10.0")
      .i(t.ktrac)
      .i(t.ktractype)
      .i(t.kcptrac)
      .i(t.kcptractype)
      .i(t.kcrtrac)
      .i(t.kcrtractype)
      .i(t.krftrac)
      .i(t.krftractype)
      .i(t.krrtrac)
      .i(t.krrtractype)
      .i(t.itherm)
      .end(Layout::I3);
  modeltypes(t, g);
  if (t.ktrac >= 0) {
    // Both races share one curve input.
    Record("rolling element/race curve record").r(reracetc.at(1, 1), 4).end(Layout::E9_1);
    curvecoefficients("rolling element/race curve record", "reRaceTC", t.ktractype,
                      reracetc.at(1, 1));
    for (int k = 1; k <= 4; ++k) reracetc(k, 2) = reracetc(k, 1);
  }
  int flanges = 0;
  for (int f : g.kflngind) flanges += f;
  if (flanges > 0 && t.krftrac == 0)
    Record("rolling element/flange curve record")
        .r(reflngtc.data(), 4)
        .r(t.reflngfilm)
        .end(Layout::E9_1);
  if (flanges > 0 && t.krftrac == 0) {
    criticalfilm("rolling element/flange curve record", "reFlngFilm", t.reflngfilm);
    curvecoefficients("rolling element/flange curve record", "reFlngTC", t.krftractype,
                      reflngtc.data());
  }
  if (t.ktrac > 0) {
    Record("film record").r(t.reracefilm(1)).r(t.strparam).end(Layout::E9_1);
    criticalfilm("film record", "reRaceFilm", t.reracefilm(1));
    // The starvation parameter scales the inlet meniscus distance: zero would leave no film
    // at all and a negative one no real film.
    if (!(t.strparam > 0.0))
      rec::bad_value("film record", "strParam = " + fmt::es(t.strparam, 12, 5) +
                                        ": the inlet-starvation parameter must be positive");
    t.reracefilm(2) = t.reracefilm(1);
    if (t.ktrac == 9) {
      Record("lubricant name record").t(t.lubname, 50).end(Layout::A36);
      Record("lubricant property record")
          .r(t.reftv)
          .r(t.refvis)
          .r(t.viscoeff.data(), 3)
          .r(t.thercondlub)
          .r(t.denlub)
          .r(t.spheatlub)
          .end(Layout::E9_1);
      rec::absolute_temperature("lubricant property record", "refTV", t.reftv);
      userlubricantchecks(t);
      // The limiting shear stress over pressure is an optional fourth value: a record of three
      // keeps the default.
      t.limshearcoeff = Tracprop::default_limshearcoeff;
      bool limit = false;
      Record("lubricant traction-fit record")
          .r(t.reftracvis)
          .r(t.tracviscoeff(1))
          .r(t.tracviscoeff(4))
          .r_trailing(t.limshearcoeff, limit)
          .end(Layout::E9_1);
      if (limit) limitingshear(t.limshearcoeff);
    }
    if (t.ktrac == 9) tractionfitchecks(t);
  }
  if (g.ncseg == 0) {
    if (t.krrtrac == 0) {
      Record("rolling element/rolling element curve record")
          .r(reretc.data(), 4)
          .r(t.rerefilm)
          .end(Layout::E9_1);
      criticalfilm("rolling element/rolling element curve record", "reREFilm", t.rerefilm);
      curvecoefficients("rolling element/rolling element curve record", "reRETC", t.krrtractype,
                        reretc.data());
    }
  } else {
    if (t.kcptrac == 0) {
      Record("rolling element/pocket curve record")
          .r(recagetc.data(), 4)
          .r(t.recagefilm)
          .end(Layout::E9_1);
      criticalfilm("rolling element/pocket curve record", "reCageFilm", t.recagefilm);
      curvecoefficients("rolling element/pocket curve record", "reCageTC", t.kcptractype,
                        recagetc.data());
    }
    if ((g.icageguide(1, 1) != 0 || g.icageguide(2, 1) != 0) && t.kcrtrac == 0) {
      Record("cage/race curve record").r(cageracetc.data(), 4).r(t.cageracefilm).end(Layout::E9_1);
      criticalfilm("cage/race curve record", "cageRaceFilm", t.cageracefilm);
      curvecoefficients("cage/race curve record", "cageRaceTC", t.kcrtractype, cageracetc.data());
    }
  }
  if (options.kpochydro == 2 || options.kgshydro == 2)
    Record("cage viscosity record").r(t.pocvis).r(t.gsvis).end(Layout::E9_1);
  if (options.kchrn == 2) {
    Record("churning-medium record").r(setupf2.chrnden).r(setupf2.chrnvis).end(Layout::E9_1);
    // The drag divides by the viscosity and takes the logarithm of density over viscosity.
    if (!(setupf2.chrnden > 0.0) || !(setupf2.chrnvis > 0.0))
      rec::bad_value("churning-medium record",
                     "chrnDen = " + fmt::es(setupf2.chrnden, 12, 5) +
                         ", chrnVis = " + fmt::es(setupf2.chrnvis, 12, 5) +
                         ": the density and viscosity of the churning medium must be positive");
    setupf2.chrnpres = 0.0;
    setupf2.denratio = 1.0;
    setupf2.visratio = 1.0;
  } else if (options.kchrn != 0) {
    Record("churning-medium record")
        .r(setupf2.denratio)
        .r(setupf2.visratio)
        .r(setupf2.chrnpres)
        .r(setupf2.chrntemp)
        .end(Layout::E9_1);
    if (!(setupf2.denratio > 0.0) || !(setupf2.visratio > 0.0))
      rec::bad_value(
          "churning-medium record",
          "denRatio = " + fmt::es(setupf2.denratio, 12, 5) +
              ", visRatio = " + fmt::es(setupf2.visratio, 12, 5) +
              ": the density and viscosity ratios of the churning medium must be positive");
    // The ratios scale a liquid or a gas to the oil and air mixture that fills the bearing:
    // from a mist (air is about 1e-3 of oil by density, 3e-4 by viscosity) to a thickened
    // bath. A million times thinner or a thousand times denser or more viscous is no medium.
    const double ratio[2] = {setupf2.denratio, setupf2.visratio};
    const char* name[2] = {"denRatio", "visRatio"};
    for (int k = 0; k < 2; ++k)
      if (!(ratio[k] >= 1.0e-6 && ratio[k] <= 1.0e3))
        rec::bad_value("churning-medium record",
                       std::string(name[k]) + " = " + fmt::es(ratio[k], 12, 5) +
                           ": no churning medium is this far from its fluid; the ratio must lie "
                           "between 1.0E-06 and 1.0E+03");
    // The medium's properties are evaluated at this temperature, as those of the lubricant.
    rec::absolute_temperature("churning-medium record", "chrnTemp", setupf2.chrntemp);
  }
}

}  // namespace kela1
