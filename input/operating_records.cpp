// Operating-condition records of the input: ambient data and fits, loads, motions and
// speeds, temperatures, stiffness map, variations, orbit, cage initial state, thermal data.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/input_reader.h"
#include "input/record_reader.h"
#include "io/format.h"
#include "state/brggeom.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setuph1.h"
#include "state/units.h"

namespace kela1 {

namespace {
// Misalignment (radians) beyond every bearing's: 0.2 rad is some four times what a
// self-aligning bearing takes.
constexpr double kMaxMisalignment = 0.2;
// Initial cage speed over its epicyclic value, whirl over cage speed.
constexpr double kMaxCageSpeedRatio = 10.0;
// Pa: half the elastic modulus of steel, the load bound per unit of diameter times length.
constexpr double kCrushingPressure = 1.2e11;
}  // namespace

void inputopcond() {
  using rec::Layout;
  using rec::Record;
  Opcond& c = opcond;
  const Options& o = options;
  Record("ambient record")
      .r(c.roomtemp)
      .r(c.racefit.data(), 2)
      .r(c.angvelorient)
      .r(fatiguecons.resstress.data(), 2)
      .r(matprop.facstrlimit)
      .end(Layout::E9_1);
  rec::absolute_temperature("ambient record", "roomTemp", c.roomtemp);
  for (int k = 1; k <= 2; ++k) {
    const std::string n = rec::subscript(k);
    rec::within_bearing("ambient record", "raceFit" + n, "fit", c.racefit(k));
    rec::stress("ambient record", "resStress" + n, fatiguecons.resstress(k));
  }
  // The multiplier scales the materials' octahedral shear stress limits: a negative one makes
  // a negative limit, which the life models raise to fractional powers.
  if (!(matprop.facstrlimit >= 0.0))
    rec::bad_value("ambient record",
                   "facStrLimit = " + fmt::es(matprop.facstrlimit, 12, 5) +
                       ": the multiplier of the shear stress limits cannot be negative");
  // The materials' octahedral shear stress limits lie near 0.3 GPa: ten times that is beyond
  // the shear strength of every bearing steel.
  if (!(matprop.facstrlimit <= 10.0))
    rec::bad_value("ambient record",
                   "facStrLimit = " + fmt::es(matprop.facstrlimit, 12, 5) +
                       ": the multiplier of the materials' shear stress limits must not exceed "
                       "10 (1.0 keeps the materials' own limits)");
  Record("load record").r(c.appload.data(), 3).r(c.appdisp.data(), 3).end(Layout::E9_1);
  // A load shared by all the rolling elements, each pressed with half the elastic modulus of
  // steel over its diameter times its length (its diameter for a ball): some ten thousand
  // times the static load rating of a ball (three thousand of a roller), whose contact
  // pressure is 4 GPa; the Hertz pressure would be twenty times that or more, which no
  // bearing steel holds, and the contacts left no state.
  const Brggeom& g = brggeom;
  const double to_m = 1.0 / rec::length_in_run_units(1.0);
  const double d = g.bredia * to_m, l = g.kbrg == 1 ? d : std::max(d, g.brelen * to_m);
  const double most = rec::load_in_run_units(kCrushingPressure * g.nre * d * l);
  for (int k = 1; k <= 3; ++k) {
    const std::string n = rec::subscript(k);
    rec::load("load record", "appLoad" + n, c.appload(k));
    rec::magnitude_at_most("load record", "appLoad" + n, c.appload(k), most, units.uforce,
                           "its rolling elements would be crushed (the bound is 1.2E11 Pa times "
                           "nRE times their diameter and length)");
    rec::within_bearing("load record", "appDisp" + n, "displacement", c.appdisp(k));
  }
  Record("moment and speed record")
      .r(c.appmoment.data(), 2)
      .r(c.appmis.data(), 4)
      .r(c.rpm.data(), 2)
      .end(Layout::E9_1);
  for (int k = 1; k <= 2; ++k) {
    const std::string n = rec::subscript(k);
    rec::moment("moment and speed record", "appMoment" + n, c.appmoment(k));
    rec::speed("moment and speed record", "rpm" + n, c.rpm(k));
  }
  // The speed of a race times the mean diameter of the bearing, n x dm, is its speed
  // criterion: the fastest bearings in service (jet-engine main shafts, spindles with ceramic
  // balls) reach about 4E6 mm x rpm; 1E7 is beyond every one, and there the centrifugal loads
  // of the elements left no state.
  {
    const double dm = 0.5 * (brggeom.brgbore + brggeom.brgod);
    const double dm_mm = dm / rec::length_in_run_units(1.0e-3);
    for (int k = 1; k <= 2; ++k)
      if (!(std::fabs(c.rpm(k)) * dm_mm <= rec::bounds::max_speed_criterion))
        rec::bad_value("moment and speed record",
                       "rpm" + rec::subscript(k) + " = " + fmt::es(c.rpm(k), 12, 5) +
                           " (rpm): no bearing turns at this speed; with the mean diameter " +
                           "(brgBore + brgOD)/2 =" + fmt::es(dm, 12, 5) + units.ulen +
                           " its n x dm is" + fmt::es(std::fabs(c.rpm(k)) * dm_mm, 12, 5) +
                           " mm x rpm, beyond 1.0E+07");
  }
  // A race tilted by more than this against the other has left its rolling elements.
  for (int k = 1; k <= 4; ++k)
    rec::magnitude_at_most("moment and speed record", "appMis(" + std::to_string(k) + ")",
                           c.appmis.data()[k - 1], kMaxMisalignment, " (rad)",
                           "no bearing runs at this misalignment");
  Record("temperature record")
      .r(c.hsngtemp)
      .r(c.shfttemp)
      .r(c.racetemp.data(), 2)
      .r(c.retemp(1))
      .r(c.cagetemp(1))
      .end(Layout::E9_1);
  rec::absolute_temperature("temperature record", "hsngTemp", c.hsngtemp);
  rec::absolute_temperature("temperature record", "shftTemp", c.shfttemp);
  rec::absolute_temperature("temperature record", "raceTemp(1)", c.racetemp(1));
  rec::absolute_temperature("temperature record", "raceTemp(2)", c.racetemp(2));
  rec::absolute_temperature("temperature record", "reTemp", c.retemp(1));
  // A bearing without cage may leave its cage temperature at zero.
  if (brggeom.ncseg > 0) rec::absolute_temperature("temperature record", "cageTemp", c.cagetemp(1));
  if (o.kstif >= 1) {
    Record("stiffness-map record").r(c.pctdisp).r(c.rpmrange.data(), 4).end(Layout::E9_1);
    for (int k = 1; k <= 4; ++k)
      rec::speed("stiffness-map record", "rpmRange(" + std::to_string(k) + ")", c.rpmrange(k));
  } else if (o.mode < 0) {
    // A quasi-static run maps the stiffness at the operating speeds.
    options.kstif = 2;
    c.pctdisp = 1.0;
    c.rpmrange(1) = 0.0;
    c.rpmrange(2) = c.rpm(1);
    c.rpmrange(3) = 0.0;
    c.rpmrange(4) = c.rpm(2);
  }
  if (o.kvarload == 1) {
    Record("load-variation record")
        .r(c.rotloadfrac.data(), 2)
        .r(c.rotloadrpm.data(), 2)
        .end(Layout::E9_1);
    for (int k = 1; k <= 2; ++k)
      rec::speed("load-variation record", "rotLoadRPM(" + std::to_string(k) + ")", c.rotloadrpm(k));
  } else if (o.kvarload == 2)
    Record("load-variation record")
        .r(c.racevibamp.data(), 6)
        .r(c.racevibfreq.data(), 2)
        .end(Layout::E9_1);
  if (o.kvarspeed == 1)
    Record("speed-variation record")
        .r(c.raceangaccx.data(), 2)
        .r(c.starttime.data(), 2)
        .r(c.endtime.data(), 2)
        .end(Layout::E9_1);
  else if (o.kvarspeed == 2) {
    Record("speed-variation record")
        .r(c.racespeedamp.data(), 2)
        .r(c.racespeedfreq.data(), 2)
        .end(Layout::E9_1);
    for (int k = 1; k <= 2; ++k)
      rec::speed("speed-variation record", "raceSpeedAmp(" + std::to_string(k) + ")",
                 c.racespeedamp(k));
  }
  if (o.krotframe != 0) {
    Record("orbit record")
        .r(c.brgorbitrad)
        .r(c.brgangposi)
        .r(c.brgangvel)
        .r(c.brgloadfrac.data(), 2)
        .end(Layout::E9_1);
    rec::magnitude_at_most("orbit record", "brgOrbitRad", c.brgorbitrad,
                           rec::length_in_run_units(rec::bounds::max_length), units.ulen,
                           "no bearing orbits on this radius");
    rec::speed("orbit record", "brgAngVel", c.brgangvel);
  }
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    Record("cage-segment state record")
        .r(c.poclubfilm(s))
        .r(c.wvratio)
        .r(c.avratio)
        .r(c.cagegcpos.at(1, s), 3)
        .r(c.cageangpos.at(1, s), 3)
        .end(Layout::E9_1);
    const char* r = "cage-segment state record";
    for (int k = 1; k <= 3; ++k)
      rec::within_bearing(r, "cageGCPos(" + std::to_string(k) + ")", "cage position",
                          c.cagegcpos(k, s));
    // The epicyclic speed of the cage lies between the race speeds: a cage spinning, or its
    // centre whirling, ten times as fast would outrun both races (measured whirl ratios lie
    // within about 2, cage slip below 1).
    rec::magnitude_at_most(r, "avRatio", c.avratio, kMaxCageSpeedRatio, "",
                           "no cage turns this fast against its epicyclic speed");
    rec::magnitude_at_most(r, "wvRatio", c.wvratio, kMaxCageSpeedRatio, "",
                           "no cage whirls this fast against its own turning");
    // The first angle turns the cage about its axis: a turn either way names every position.
    rec::magnitude_at_most(r, "cageAngPos(1)", c.cageangpos(1, s), 360.0, " (deg)",
                           "one turn either way holds every position of the cage");
    // The other two tilt it against the races, which hold it within the misalignment bound.
    for (int k = 2; k <= 3; ++k)
      rec::magnitude_at_most(r, "cageAngPos(" + std::to_string(k) + ")", c.cageangpos(k, s),
                             kMaxMisalignment * 180.0 / 3.141592653589793, " (deg)",
                             "no cage tilts this far between its races");
  }
  if (o.ktherm > 0) {
    Record("thermal record")
        .r(c.basetemp)
        .r(c.cflowrate)
        .r(setuph1.cltpres)
        .r(c.rehtc)
        .r(c.cagehtc)
        .r(setuph1.avetime)
        .r(setuph1.skiptime)
        .end(Layout::E9_1);
    rec::absolute_temperature("thermal record", "baseTemp", c.basetemp);
    if (o.kcoolant == 2)
      Record("coolant record")
          .r(setuph1.xro)
          .r(setuph1.xmu)
          .r(setuph1.xcp)
          .r(setuph1.xk)
          .end(Layout::E9_1);
  }
}

}  // namespace kela1
