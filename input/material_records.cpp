// Material records of the input: user-defined materials of elements, races, housing, shaft
// and cage, the fatigue-life constants and the user life-modification factors.
#include <cmath>

#include "input/input_reader.h"
#include "input/record_reader.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/options.h"

namespace kela1 {

// Reads the optional material and life records in the fixed order in which the input must hold
// them, each only when its option code asks for it. A user material for the elements or a race
// also sets that body's life-modification code to 99, which makes its factor record compulsory, so
// the factor records come last. Values go straight into the shared matprop and fatiguecons state
// without unit conversion, and kela7 leaves the material values in place for code 1.
void inputmatprop() {
  using rec::Layout;
  using rec::Record;
  Matprop& m = matprop;
  Options& o = options;
  Fatiguecons& f = fatiguecons;
  // Octahedral shear stress limit of a material from its von Mises limit.
  auto octahedral = [](double vm) { return std::sqrt(constants.two) * vm / constants.three; };
  if (o.kremat == 1) {
    Record("rolling-element material record")
        .r(m.reden)
        .r(m.reem)
        .r(m.repr)
        .r(m.recte)
        .r(m.retc)
        .r(m.resh)
        .r(m.reesl)
        .r(m.reh)
        .r(m.rewc)
        .r(m.revm)
        .end(Layout::E10);
    // Derived and not read: sqrt(2)/3, about 0.471, times the von Mises limit, so 7.17e8 gives
    // about 3.38e8.
    m.resl = octahedral(m.revm);
    o.klifemodre = 99;
  }
  for (int k = 1; k <= 2; ++k) {
    if (o.kracemat(k) != 1) continue;
    Record("race material record")
        .r(m.raceden(k))
        .r(m.raceem(k))
        .r(m.racepr(k))
        .r(m.racecte(k))
        .r(m.racetc(k))
        .r(m.racesh(k))
        .r(m.raceesl(k))
        .r(m.raceh(k))
        .r(m.racewc(k))
        .r(m.racevm(k))
        .end(Layout::E10);
    m.racesl(k) = octahedral(m.racevm(k));
    o.klifemod(k) = 99;
  }
  if (o.khsngmat == 1)
    Record("housing material record")
        .r(m.hsngden)
        .r(m.hsngem)
        .r(m.hsngpr)
        .r(m.hsngcte)
        .r(m.hsngtc)
        .end(Layout::E10);
  if (o.kshftmat == 1)
    Record("shaft material record")
        .r(m.shftden)
        .r(m.shftem)
        .r(m.shftpr)
        .r(m.shftcte)
        .r(m.shfttc)
        .end(Layout::E10);
  // Without cage segments no cage record is expected, even when kcagemat is 1. The nine values
  // include no von Mises limit, matching the nine properties kela7 gives a cage.
  if (brggeom.ncseg > 0 && o.kcagemat == 1)
    Record("cage material record")
        .r(m.cageden)
        .r(m.cageem)
        .r(m.cagepr)
        .r(m.cagecte)
        .r(m.cagetc)
        .r(m.cagesh)
        .r(m.cageesl)
        .r(m.cageh)
        .r(m.cagewc)
        .end(Layout::E10);
  if (o.klifecons == 1) {
    Record("life-constant record").r(f.sprob).r(f.brgwbdis).end(Layout::E10);
    for (int k = 1; k <= 2; ++k)
      Record("life-constant record")
          .r(f.fco(k))
          .r(f.fclp(k))
          .r(f.shearexplp(k))
          .r(f.depthexplp(k))
          .r(f.fcsm(k))
          .r(f.shearexpsm(k))
          .r(f.fcih(k))
          .r(f.shearexpih(k))
          .r(f.depthexpih(k))
          .r(f.wbdis(k))
          .end(Layout::E10);
    // Nine values against ten for a race, since the elements have no counterpart of fco.
    Record("life-constant record")
        .r(f.fclpre)
        .r(f.shearexplpre)
        .r(f.depthexplpre)
        .r(f.fcsmre)
        .r(f.shearexpsmre)
        .r(f.fcihre)
        .r(f.shearexpihre)
        .r(f.depthexpihre)
        .r(f.wbdisre)
        .end(Layout::E10);
  }
  // The test is on the code and not on the material, so a code that is already 99 on entry asks
  // for a record too.
  for (int k = 1; k <= 2; ++k)
    if (o.klifemod(k) == 99)
      Record("life-modification record")
          .r(f.rmsaspslope(k))
          .r(f.asptrac(k))
          .r(f.facmat(k))
          .r(f.faccont(k))
          .r(f.facproc(k))
          .r(f.facmatlf(k))
          .r(f.facproclf(k))
          .r(f.hardnesslf(k))
          .end(Layout::E10);
  if (o.klifemodre == 99)
    Record("rolling-element life-modification record")
        .r(f.facmatre)
        .r(f.faccontre)
        .r(f.facprocre)
        .r(f.facmatlfre)
        .r(f.facproclfre)
        .r(f.hardnesslfre)
        .end(Layout::E10);
}

}  // namespace kela1
