// Operating-condition records of the input: ambient data and fits, loads, motions and
// speeds, temperatures, stiffness map, variations, orbit, cage initial state, thermal data.
#include "input/input_reader.h"
#include "input/record_reader.h"
#include "io/format.h"
#include "state/brggeom.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setuph1.h"

namespace kela1 {

void inputopcond() {
  using rec::Layout;
  using rec::Record;
  Opcond& c = opcond;
  const Options& o = options;
  Record("ambient record")
      .r(c.roomtemp).r(c.racefit.data(), 2).r(c.angvelorient).r(fatiguecons.resstress.data(), 2)
      .r(matprop.facstrlimit)
      .end(Layout::E9_1);
  rec::absolute_temperature("ambient record", "roomTemp", c.roomtemp);
  // The multiplier scales the materials' octahedral shear stress limits: a negative one makes
  // a negative limit, which the life models raise to fractional powers.
  if (!(matprop.facstrlimit >= 0.0))
    rec::bad_value("ambient record", "facStrLimit = " + fmt::es(matprop.facstrlimit, 12, 5) +
                                         ": the multiplier of the shear stress limits cannot be negative");
  Record("load record").r(c.appload.data(), 3).r(c.appdisp.data(), 3).end(Layout::E9_1);
  Record("moment and speed record")
      .r(c.appmoment.data(), 2).r(c.appmis.data(), 4).r(c.rpm.data(), 2)
      .end(Layout::E9_1);
  Record("temperature record")
      .r(c.hsngtemp).r(c.shfttemp).r(c.racetemp.data(), 2).r(c.retemp(1)).r(c.cagetemp(1))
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
  } else if (o.mode < 0) {
    // A quasi-static run maps the stiffness at the operating speeds.
    options.kstif = 2;
    c.pctdisp = 1.0;
    c.rpmrange(1) = 0.0;
    c.rpmrange(2) = c.rpm(1);
    c.rpmrange(3) = 0.0;
    c.rpmrange(4) = c.rpm(2);
  }
  if (o.kvarload == 1)
    Record("load-variation record")
        .r(c.rotloadfrac.data(), 2).r(c.rotloadrpm.data(), 2)
        .end(Layout::E9_1);
  else if (o.kvarload == 2)
    Record("load-variation record")
        .r(c.racevibamp.data(), 6).r(c.racevibfreq.data(), 2)
        .end(Layout::E9_1);
  if (o.kvarspeed == 1)
    Record("speed-variation record")
        .r(c.raceangaccx.data(), 2).r(c.starttime.data(), 2).r(c.endtime.data(), 2)
        .end(Layout::E9_1);
  else if (o.kvarspeed == 2)
    Record("speed-variation record")
        .r(c.racespeedamp.data(), 2).r(c.racespeedfreq.data(), 2)
        .end(Layout::E9_1);
  if (o.krotframe != 0)
    Record("orbit record")
        .r(c.brgorbitrad).r(c.brgangposi).r(c.brgangvel).r(c.brgloadfrac.data(), 2)
        .end(Layout::E9_1);
  for (int s = 1; s <= brggeom.ncseg; ++s)
    Record("cage-segment state record")
        .r(c.poclubfilm(s)).r(c.wvratio).r(c.avratio).r(c.cagegcpos.at(1, s), 3)
        .r(c.cageangpos.at(1, s), 3)
        .end(Layout::E9_1);
  if (o.ktherm > 0) {
    Record("thermal record")
        .r(c.basetemp).r(c.cflowrate).r(setuph1.cltpres).r(c.rehtc).r(c.cagehtc)
        .r(setuph1.avetime).r(setuph1.skiptime)
        .end(Layout::E9_1);
    rec::absolute_temperature("thermal record", "baseTemp", c.basetemp);
    if (o.kcoolant == 2)
      Record("coolant record")
          .r(setuph1.xro).r(setuph1.xmu).r(setuph1.xcp).r(setuph1.xk)
          .end(Layout::E9_1);
  }
}

}  // namespace kela1
