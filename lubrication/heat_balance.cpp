// Steady heat balance of the bearing for one thermal update: window-mean friction and churning
// heat split between the bodies, coolant rise, convection and race conduction, new temperatures.
#include <cmath>
#include <string>

#include "io/format.h"
#include "io/stop.h"
#include "lubrication/lubrication.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/setuph1.h"
#include "state/solutions.h"
#include "state/vecmats.h"

namespace {

[[noreturn]] void invalid_base_temperature(int k) {
  report("");
  report("");
  report("     Execution terminating in KelH1 due to invalid base temperature option --");
  report("");
  report("     kBaseTemp =" + fmt::iw(k, 3) + " on input Rec 2.4 is invalid ....");
  report("");
  report("");
  stop_run(1);
}

[[noreturn]] void negative_flow_rate(double q) {
  report("");
  report("");
  report("     Execution terminating in KelH1 due to a negative coolant flow rate --");
  report("");
  report("     cFlowRate =" + fmt::es(q, 12, 4) + " on the thermal record is invalid ....");
  report("");
  report("");
  stop_run(1);
}

// Temperature drop of a heat flow (dimensional) across a convective conductance h x area.
// No heat gives no drop even where the conductance is nil (no flow over a body at rest);
// heat that has no way out has no steady temperature, which stops the run.
double film_drop(double heat, double htc, double area, const char* name) {
  if (heat == 0.0) return 0.0;
  const double g = htc * area;
  if (g > 0.0 && std::isfinite(g)) return heat / g;
  report("");
  report("");
  report(std::string(
             "     Execution terminating in KelH1 due to no convective heat transfer from the ") +
         name + " --");
  report("");
  report("     Heat transfer coefficient =" + fmt::es(htc, 12, 4) +
         "   Area =" + fmt::es(area, 12, 4) + "   Heat flow =" + fmt::es(heat, 12, 4));
  report("");
  report("");
  stop_run(1);
}

// Coolant capacity rate (flow x density x specific heat) at temperature t; a flowing coolant
// without a positive one cannot carry heat, which stops the run.
double capacity_rate(double t) {
  int mode = 1;
  double v = 0.0, nue = 0.0, nuc = 0.0;
  kelh3(mode, t, v, nue, nuc);
  const double c = opcond.cflowrate * setuph1.xro * setuph1.xcp;
  if (c > 0.0 && std::isfinite(c)) return c;
  report("");
  report("");
  report("     Execution terminating in KelH1 due to a coolant that cannot carry heat --");
  report("");
  report("     Temperature =" + fmt::es(t, 12, 4) + "   Density =" + fmt::es(setuph1.xro, 12, 4) +
         "   Specific heat =" + fmt::es(setuph1.xcp, 12, 4));
  report("");
  report("");
  stop_run(1);
}

}  // namespace

void kelh1() {
  if (hooks::kelh1) return hooks::kelh1();
  auto& h = setuph1;
  auto& s = solutions;
  auto& o = opcond;
  const auto& g = brggeom;
  const auto& c = constants;
  const int nre = g.nre, ncseg = g.ncseg;

  // Radial conduction of the rings, from the radii of the first update.
  if (h.inith1 == 0) {
    for (int k = 1; k <= 2; ++k) {
      const double ro = g.racerad(1, k), ri = g.racerad(2, k);
      h.drace(k) = std::log(ro / ri);
      h.dracea(k) = ro * h.drace(k) / (ro - ri) - 1.0;
      s.therresrace(k) = h.drace(k) * c.racecc(k);
      s.therresracea(k) = h.dracea(k) * c.racecc(k);
    }
    h.inith1 = 1;
  }

  const double tw = h.curravetime;
  s.totavepowerloss = h.avepowerloss / tw;
  s.actavetime = tw;

  // Element/race contacts and flanges: each contact's heat shared between its two bodies by
  // their thermal effusivities.
  double contact[3] = {0.0, 0.0, 0.0};  // race shares of the element contacts
  double edge[3] = {0.0, 0.0, 0.0};     // race shares of flanges and guide lands
  double q1 = 0.0, q2 = 0.0, ce = 0.0;
  const double e1 = s.heatfracrerace(1), e2 = s.heatfracrerace(2);
  for (int i = 1; i <= nre; ++i) {
    // A split race takes the heat of its second contacts (slots 3 and 4) as well.
    const double c1 = (h.resva(1, i) + h.resva(3, i)) / tw,
                 f1 = (h.flngsva(1, i) + h.flngsva(2, i)) / tw;
    const double c2 = (h.resva(2, i) + h.resva(4, i)) / tw,
                 f2 = (h.flngsva(3, i) + h.flngsva(4, i)) / tw;
    contact[1] += (1.0 - e1) * c1;
    edge[1] += (1.0 - e1) * f1;
    contact[2] += (1.0 - e2) * c2;
    edge[2] += (1.0 - e2) * f2;
    q1 += e1 * (c1 + f1);
    q2 += e2 * (c2 + f2);
    ce += s.recdloss(i);
  }

  // Cage pockets and guide lands.
  double qp = 0.0, qs = 0.0, cc = 0.0;
  const double cfrac = s.heatfracrecage;
  for (int seg = 1; seg <= ncseg; ++seg) {
    for (int p = 1; p <= g.npoc(seg); ++p)
      for (int j = 1; j <= g.npocsur(p, seg); ++j) {
        const double v = h.pocsva(j, p, seg) / tw;
        qs += (1.0 - cfrac) * v;
        qp += cfrac * v;
      }
    for (int l = 1; l <= g.ngl; ++l) {
      const int race = g.icageguide(l, seg);
      if (race <= 0) continue;
      const double v = h.clandsva(l, seg) / tw, f = s.heatfraccagerace(race);
      qs += f * v;
      edge[race] += (1.0 - f) * v;
    }
    cc += s.cagecdloss(seg);
  }

  s.heatfluxre(1) = q1 / nre;
  s.heatfluxre(2) = q2 / nre;
  s.heatfluxre(3) = qp / nre;
  for (int k = 1; k <= 2; ++k) {
    s.heatfluxrace2(k) = edge[k];
    s.heatfluxrace(k) = contact[k] + edge[k];
  }
  // Without a cage there is no cage heat to share out.
  s.heatfluxcage = ncseg > 0 ? qs / ncseg : 0.0;
  // What enters the elements and the cage leaves with the coolant; the races conduct theirs.
  s.heatfluxcoolant = q1 + q2 + qp + ce + qs + cc;
  const double pre = s.preheatfluxcoolant;
  // Relative to the new flow, or to the old one when no heat reaches the coolant any more.
  const double ref = s.heatfluxcoolant != 0.0 ? s.heatfluxcoolant : pre;
  s.tolheatfluxcoolant = ref != 0.0 ? std::fabs(s.heatfluxcoolant - pre) / std::fabs(ref) : 0.0;
  s.preheatfluxcoolant = s.heatfluxcoolant;

  // Coolant rise by the enthalpy balance C_ex theta_ex = C_in theta_in + Q, with properties at
  // the temperatures of the previous update. theta is measured from 0 C in either unit
  // system (491.67 R), so an inch-pound run gives the temperatures of the same run in SI.
  // Without flow there is no transport by the coolant: its exit stays at its inlet.
  const bool si = options.kunit == 1;
  if (o.cflowrate < 0.0) negative_flow_rate(o.cflowrate);
  if (o.cflowrate > 0.0) {
    const double cin = capacity_rate(o.ctempin);
    const double cex = capacity_rate(o.ctempex);
    const double tref = si ? c.abst(1) : c.abst(1) * 1.8;
    const double thin = o.ctempin - tref;
    s.deltempcoolant = (thin * (cin - cex) + s.heatfluxcoolant * c.cqv) / cex;
  } else {
    s.deltempcoolant = 0.0;
  }

  // Convection coefficients from the coolant correlations unless the input gives them.
  if (options.khtc == 0) {
    double vsum = 0.0;
    for (int i = 1; i <= nre; ++i) vsum += std::fabs(vecmats.remc(2, i) * vecmats.revel(3, i));
    const double v = c.cvel * vsum / nre;
    const int mode = 0;
    const double te = o.retemp(1);
    double nue = 0.0, nuc = 0.0;
    kelh3(mode, te, v, nue, nuc);
    o.rehtc = nue * h.xk / (g.bredia * c.slen);
    o.cagehtc = ncseg > 0 ? h.xk * nuc / h.cagecharlen : 0.0;
  }
  for (int i = 1; i <= nre; ++i) s.rehtcs(i) = o.rehtc;
  for (int seg = 1; seg <= parameters::maxCS; ++seg) s.cagehtcs(seg) = ncseg > 0 ? o.cagehtc : 0.0;

  // Temperature differences across the convective films and the rings.
  const double qe = (s.heatfluxre(1) + s.heatfluxre(2) + s.heatfluxre(3)) * c.cqv;
  s.deltempcoolantre = film_drop(qe, o.rehtc, h.reconvecarea, "rolling elements");
  s.deltempcoolantcage = ncseg > 0 ? film_drop(s.heatfluxcage * c.cqv, o.cagehtc, h.cageconvecarea,
                                               "cage")
                                   : 0.0;
  for (int k = 1; k <= 2; ++k) {
    s.deltemprace(k) = s.therresrace(k) * s.heatfluxrace(k);
    s.deltempracea(k) = s.therresracea(k) * s.heatfluxrace(k);
  }

  // The network is a tree around the element temperature, which both raceways share; the
  // base temperature fixes one of its nodes.
  const double tb = o.basetemp;
  double te;
  switch (options.kbasetemp) {
    case 0:
    case 1:
      te = tb + s.deltemprace(1);
      break;
    case 2:
      te = tb + s.deltempcoolantre;
      break;
    case 3:
      te = tb + s.deltempcoolant + s.deltempcoolantre;
      break;
    case 4:
    case 5:
      te = tb + s.deltemprace(2);
      break;
    default:
      invalid_base_temperature(options.kbasetemp);
  }
  const double th = te - s.deltemprace(1);
  const double ts = te - s.deltemprace(2);
  const double tx = te - s.deltempcoolantre;
  const double ti = tx - s.deltempcoolant;

  o.hsngt(1) = o.hsngt(2) = o.hsngtemp = th;
  o.shftt(1) = o.shftt(2) = o.shfttemp = ts;
  o.ctempex = tx;
  o.ctempin = ti;
  o.retemp.fill(te);
  s.contemp.fill(te);
  // A bearing without cage has no cage temperature to find: it keeps its value.
  if (ncseg > 0) o.cagetemp.fill(tx + s.deltempcoolantcage);
  o.racetemp(1) = te - s.deltempracea(1);
  o.racetemp(2) = ts + s.deltempracea(2);
  // The second contacts of a split race run at their race's temperature.
  if (g.nrace == 4) {
    o.racetemp(3) = o.racetemp(1);
    o.racetemp(4) = o.racetemp(2);
  }
  setupf2.chrntemp = te;
}
