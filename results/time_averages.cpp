// Running time averages of friction powers and wear rates of every contact, the bearing power
// loss and its churning share, race and cage wear rates, and the thermal-window power integrals.
#include "results/results.h"
#include "results/running_average.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/run_flags.h"
#include "state/setuph1.h"
#include "state/solutions.h"

namespace kelto {
namespace {

// The contact routines leave load x sliding speed in a wear field; the averaging turns it into
// a wear rate in place. A field that still holds the rate made of it last time was not
// rewritten since, so it is not scaled again however often the averaging runs. Returns the
// raw load x sliding speed behind the rate.
double wearrate(double& field, double& raw, double& left, double c) {
  if (field != left) {
    raw = field;
    field = raw * c;
    left = field;
  }
  return raw;
}

}  // namespace

void timeaveraging(double& dt) {
  auto& s = solutions;
  auto& h = setuph1;
  const RunningAverage average(dt);
  const int nre = brggeom.nre, ncseg = brggeom.ncseg;
  const bool rollers = brggeom.kbrg > 1;
  const double crewr = constants.crewr;

  s.racewr(1) = s.racewr(2) = 0.0;
  s.raceflngwr.fill(0.0);
  double power = 0.0, churning = 0.0;

  // Rolling elements: contacts with the neighbours, the race slots (3 and 4 are the second
  // contacts of split races 1 and 2) and the flanges.
  for (int i = 1; i <= nre; ++i) {
    wearrate(s.rerewr(i), s.rerewrraw(i), s.rerewrleft(i), crewr);
    average(s.rerewr(i), s.rerewrt(i), s.rerewrp(i));
    s.rewrtt(i) = s.rerewrt(i);
    average(s.reresv(i), s.reresvt(i), s.reresvp(i));
    power += s.reresv(i);
    churning += s.recdloss(i);
    for (int k = 1; k <= brggeom.nrace; ++k) {
      const int r = k > 2 ? k - 2 : k;
      const double raw = wearrate(s.rewr(k, i), s.rewrraw(k, i), s.rewrleft(k, i), crewr);
      s.racewr(r) += constants.cracewr(r) * raw;
      power += s.resv(k, i);
      h.resva(k, i) += average(s.resv(k, i), s.resvt(k, i), s.resvp(k, i));
      average(s.rewr(k, i), s.rewrt(k, i), s.rewrp(k, i));
      s.rewrtt(i) += s.rewrt(k, i);
      if (!rollers || k > 2) continue;
      wearrate(s.reendwr(k, i), s.reendwrraw(k, i), s.reendwrleft(k, i), crewr);
      average(s.reendwr(k, i), s.reendwrt(k, i), s.reendwrp(k, i));
      s.rewrtt(i) += s.reendwrt(k, i);
      for (int f = 2 * k - 1; f <= 2 * k; ++f) {
        s.raceflngwr(f) += s.raceflngwri(f, i);
        power += s.flngsv(f, i);
        h.flngsva(f, i) += average(s.flngsv(f, i), s.flngsvt(f, i), s.flngsvp(f, i));
      }
    }
  }

  // Cage segments: guide lands and pockets.
  for (int c = 1; c <= ncseg; ++c) {
    s.cagewrt(c) = 0.0;
    churning += s.cagecdloss(c);
    for (int l = 1; l <= brggeom.ngl; ++l) {
      if (brggeom.icageguide(l, c) <= 0) continue;
      average(s.clandwr(l, c), s.clandwrt(l, c), s.clandwrp(l, c));
      s.cagewrt(c) += s.clandwrt(l, c);
      power += s.clandsv(l, c);
      h.clandsva(l, c) += average(s.clandsv(l, c), s.clandsvt(l, c), s.clandsvp(l, c));
    }
    for (int p = 1; p <= brggeom.npoc(c); ++p)
      for (int m = 1; m <= brggeom.npocsur(p, c); ++m) {
        h.pocsva(m, p, c) += average(s.pocsv(m, p, c), s.pocsvt(m, p, c), s.pocsvp(m, p, c));
        power += s.pocsv(m, p, c);
        average(s.pocwr(m, p, c), s.pocwrt(m, p, c), s.pocwrp(m, p, c));
        s.cagewrt(c) += s.pocwrt(m, p, c);
      }
  }
  // Without a cage there is no cage wear: the mean keeps its value (0).
  if (ncseg >= 1) {
    double sum = 0.0;
    for (int c = 1; c <= ncseg; ++c) sum += s.cagewrt(c);
    s.cwrt = sum / ncseg;
  }

  s.powerloss = power + churning;
  s.chrnfrac = s.powerloss == 0.0 ? 0.0 : churning / s.powerloss;

  // Races and their flanges.
  for (int k = 1; k <= 2; ++k) {
    average(s.racewr(k), s.racewrt(k), s.racewrp(k));
    if (!rollers) continue;
    for (int f = 2 * k - 1; f <= 2 * k; ++f) {
      s.raceflngwr(f) *= constants.cracewr(k);
      average(s.raceflngwr(f), s.raceflngwrt(f), s.raceflngwrp(f));
    }
  }

  h.avepowerloss += average(s.powerloss, s.plt, s.plp);
  // The window's time grows with the intervals whose powers enter its integrals.
  if (!average.start) h.curravetime += dt;
}

}  // namespace kelto
