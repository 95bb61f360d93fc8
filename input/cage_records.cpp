// Cage records of the input: cage options and guide lands, segments, dimensions and
// clearances, pocket guide surfaces (read or generated), imperfections and inertia.
#include <cmath>
#include <cstdlib>

#include "input/input_reader.h"
#include "input/record_reader.h"
#include "io/format.h"
#include "io/stop.h"
#include "services/error_report.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/options.h"
#include "state/parameters.h"
#include "state/units.h"

namespace kela1 {
namespace {

void invalid_pocket_type() {
  const std::string in = fmt::x(3);
  report("");
  report("");
  report(in + "Invalid cage pocket type code: kPocType = " + fmt::iw(brggeom.kpoctype, 3) +
         "  on input data record 7.0");
  report("");
  report(in + "This will results in a total number of ");
  report(in + "pocket guide surfaces greater than the");
  report(in + "limit:");
  report("");
  report(in + " maxPgs = " + fmt::i(parameters::maxPgs, 2));
  report("");
  report(in + "specified in data module -Parameters-");
  report("");
  report(in + "The value of maxPgs should be changed to");
  report(in + "a value greater than or equal to 2*kPocType.");
  // maxPgs is a limit of the program, not of the input: say what the input may hold.
  report("");
  report(in +
         "On input data record 7.0 a roller cage takes kPocType -1 to 3 (at most 3 pairs of flat "
         "guide");
  report(in + "surfaces, given on the pocket guide-surface records).");
  report("");
  report("");
  stop_run(1);
}

// Guide surfaces of the pocket shapes that have no record.
void generated_surfaces() {
  Brggeom& g = brggeom;
  if (g.kbrg == 1 && g.kpoctype == 3) {
    // Flat-sided ball pocket: two pairs of faces at the pocket clearances.
    const double d1 = (g.bpoccls(1, 1) + g.bredia) / 2.0;
    const double d2 = (g.bpoccls(2, 1) + g.bredia) / 2.0;
    const double t = (g.cagedia(1, 1) - g.cagedia(2, 1)) / 2.0;
    g.bpocgscen(2, 1, 1) = d1;
    g.bpocgslen(1, 1, 1) = d2;
    g.bpocgscen(2, 2, 1) = -d1;
    g.bpocgslen(1, 2, 1) = 2.0 * d2;
    g.bpocgscen(1, 3, 1) = -d2;
    g.bpocgslen(1, 3, 1) = d1;
    g.bpocgscen(1, 4, 1) = d2;
    g.bpocgslen(1, 4, 1) = 2.0 * d1;
    for (int j = 1; j <= 4; ++j) g.bpocgslen(2, j, 1) = t;
  } else if (g.kbrg >= 2 && g.kpoctype <= 0) {
    // One pair of faces across the pocket (at the centre line for a cylindrical pocket).
    const double c = std::cos(g.cageconeang(1) / constants.cang);
    g.bpocgscen(2, 1, 1) = g.kpoctype == 0 ? (g.bredia + g.bpoccls(1, 1)) / 2.0 : 0.0;
    g.bpocgscen(2, 2, 1) = -g.bpocgscen(2, 1, 1);
    for (int j = 1; j <= 2; ++j) {
      g.bpocgslen(1, j, 1) = (g.cagewidth(1) - g.cagegswidth(1, 1) - g.cagegswidth(2, 1)) / c;
      g.bpocgslen(2, j, 1) = (g.cagedia(1, 1) - g.cagedia(2, 1)) * c / 2.0;
    }
  }
}

}  // namespace

void inputcagegeom() {
  using rec::Layout;
  using rec::Record;
  Brggeom& g = brggeom;
  Options& o = options;
  {
    Record r("record 7.0");
    r.i(g.kpoctype)
        .i(o.kcagepocimp)
        .i(o.kcagegsimp)
        .i(o.kracegsimp)
        .i(o.kpochydro)
        .i(o.kgshydro)
        .i(o.kcagemat)
        .i(o.kcageip)
        .i(g.ngl);
    // A record short of values before nGL: how many guide codes follow is not known.
    if (r.short_of_values())
      r.count_at_least();
    else if (g.ngl < 0 || g.ngl > 4)
      rec::bad_value(r.name(), "nGL = " + std::to_string(g.ngl) +
                                   ": the number of guide lands must be 0 to 4");
    // Four-character fields: the material code has three digits.
    r.i(g.icageguide.at(1, 1), r.short_of_values() ? 0 : g.ngl).end(Layout::I4);
    // The guide code indexes the race arrays of the land contact.
    for (int l = 1; l <= g.ngl; ++l)
      if (g.icageguide(l, 1) < 0 || g.icageguide(l, 1) > 2)
        rec::bad_value(
            r.name(),
            "iCageGuide(" + std::to_string(l) + ") = " + std::to_string(g.icageguide(l, 1)) +
                ": the race guiding a cage land must be 0 (none), 1 (outer) or 2 (inner)");
  }
  if (g.ncseg > 1) {
    // Four-character fields: a shared first element is written with its sign, up to -40.
    Record("segment record").i(lseg.data(), g.ncseg).end(Layout::I4);
    // Each segment starts at one of the elements; the pocket lists are built from these.
    for (int s = 1; s <= g.ncseg; ++s)
      if (lseg(s) == 0 || std::abs(lseg(s)) > g.nre)
        rec::bad_value("segment record",
                       "lSeg(" + std::to_string(s) + ") = " + std::to_string(lseg(s)) +
                           ": the first rolling element of a cage segment must be 1 to " +
                           std::to_string(g.nre) + ", negative when shared");
  } else {
    lseg(1) = 1;
  }
  g.bpocconanglim(1, 1) = 0.0;
  g.bpocconanglim(2, 1) = 0.0;

  Record("record 7.1")
      .r(g.cagedia(1, 1))
      .r(g.cagedia(2, 1))
      .r(g.cagewidth(1))
      .r(g.cagecls(1, 1))
      .r(g.cagecls(2, 1))
      .r(g.bpoccls(1, 1))
      .r(g.bpoccls(2, 1))
      .r(g.cageangcut)
      .r(g.cageconeang(1))
      .end(Layout::E9_1);
  rec::positive_length("record 7.1", "cageDia(1)", "cage outside diameter", g.cagedia(1, 1));
  rec::positive_length("record 7.1", "cageDia(2)", "cage inside diameter", g.cagedia(2, 1));
  rec::positive_length("record 7.1", "cageWidth", "cage width", g.cagewidth(1));
  {
    const std::string r = "record 7.1";
    auto value = [](double v) { return fmt::es(v, 12, 5) + units.ulen; };
    if (!(g.cagedia(1, 1) > g.cagedia(2, 1)))
      rec::bad_value(r, "cageDia(1) = " + value(g.cagedia(1, 1)) +
                            ", cageDia(2) = " + value(g.cagedia(2, 1)) +
                            ": the cage outside diameter must be greater than its inside diameter");
    // A ball sits in a hole through the cage ring: the ring must span the pitch circle of
    // the ball centres to hold the balls.
    if (g.kbrg == 1 && !(g.cagedia(2, 1) < g.pitchdia && g.pitchdia < g.cagedia(1, 1)))
      rec::bad_value(
          r, "cageDia(1) = " + value(g.cagedia(1, 1)) + ", cageDia(2) = " + value(g.cagedia(2, 1)) +
                 ": a ball cage must span the pitch circle, pitchDia = " + value(g.pitchdia) +
                 " on the geometry record, to hold the balls");
    // The gaps between the cage and the races carry the churning drag, which grows as one
    // over the gap: a cage that touches its race has none, one that overlaps it none at all.
    for (int k = 1; k <= 2; ++k) {
      const std::string n = "cageCls" + rec::subscript(k);
      if (options.kchrn != 0)
        rec::positive_length(r, n, "gap between cage and race of a churning run", g.cagecls(k, 1));
      else
        rec::nonnegative_length(r, n, "gap between cage and race", g.cagecls(k, 1));
    }
    // A pocket clearance as large as the rolling element leaves the element no pocket; a
    // positive clearance I below the smallest length, a pocket that grips it (none or a
    // negative one stops with the clearance checks).
    for (int k = 1; k <= 2; ++k)
      rec::magnitude_at_most(r, "bPocCls" + rec::subscript(k), g.bpoccls(k, 1), g.bredia,
                             units.ulen,
                             "no pocket is this loose (the bound is the rolling-element diameter)");
    const double lmin = rec::length_in_run_units(rec::bounds::min_length);
    if (g.bpoccls(1, 1) > 0.0 && g.bpoccls(1, 1) < lmin)
      rec::bad_value(r, "bPocCls(1) = " + value(g.bpoccls(1, 1)) +
                            ": a pocket clearance must be at least" + value(lmin));
  }
  for (int l = 1; l <= g.ngl; ++l)
    if (g.icageguide(l, 1) != 0) {
      const std::string r = "record 7.2." + std::to_string(l);
      Record(r)
          .r(g.cagegsdia(l, 1))
          .r(g.cagegswidth(l, 1))
          .r(g.cagegspos(l, 1))
          .r(g.cagegscls(l, 1))
          .end(Layout::E9_1);
      rec::positive_length(r, "cageGSDia", "cage land diameter", g.cagegsdia(l, 1));
      rec::positive_length(r, "cageGSWidth", "cage land width", g.cagegswidth(l, 1));
      // A guide land lies on the cage: no wider than it, its centre within a cage width of
      // the cage centre (lands may overhang the cage faces a little).
      if (!(g.cagegswidth(l, 1) <= g.cagewidth(1)))
        rec::bad_value(r, "cageGSWidth = " + fmt::es(g.cagegswidth(l, 1), 12, 5) + units.ulen +
                              ": a guide land cannot be wider than the cage, cageWidth =" +
                              fmt::es(g.cagewidth(1), 12, 5) + units.ulen);
      rec::magnitude_at_most(r, "cageGSPos", g.cagegspos(l, 1), g.cagewidth(1), units.ulen,
                             "a guide land lies on the cage (the bound is the cage width)");
    }

  if (g.kbrg >= 2 && g.kpoctype > 3) invalid_pocket_type();
  if (g.kbrg >= 2 && g.kpoctype >= 1) {
    for (int k = 1; k <= g.kpoctype; ++k) {
      const int j = 2 * k - 1;
      Record("pocket guide-surface record")
          .r(g.bpocgsang.at(1, j, 1), 3)
          .r(g.bpocgscen.at(1, j, 1), 3)
          .r(g.bpocgslen(1, j, 1))
          .r(g.bpocgslen(2, j, 1))
          .end(Layout::E9_1);
      // The opposite face of the pair is its mirror across the pocket centre plane.
      // The mirror across the middle plane of the pocket reverses the lean about the roller
      // axis and the turn in the face's plane, and keeps the tilt towards the roller axis (a
      // face not turned echoes its mirror's turn as 0, not -0).
      g.bpocgsang(1, j + 1, 1) = -g.bpocgsang(1, j, 1);
      g.bpocgsang(2, j + 1, 1) = 0.0 - g.bpocgsang(2, j, 1);
      g.bpocgsang(3, j + 1, 1) = g.bpocgsang(3, j, 1);
      g.bpocgscen(1, j + 1, 1) = g.bpocgscen(1, j, 1);
      g.bpocgscen(2, j + 1, 1) = -g.bpocgscen(2, j, 1);
      g.bpocgscen(3, j + 1, 1) = g.bpocgscen(3, j, 1);
      g.bpocgslen(1, j + 1, 1) = g.bpocgslen(1, j, 1);
      g.bpocgslen(2, j + 1, 1) = g.bpocgslen(2, j, 1);
    }
  } else {
    generated_surfaces();
  }

  if (o.kcagepocimp >= 1 && o.kcagepocimp <= 3)
    Record("pocket imperfection record")
        .r(g.pocclsvar.at(1, 1, 1), 2)
        .r(g.pocthknsvar(1, 1))
        .r(g.poccenvar.at(1, 1, 1), 2)
        .r(g.pocangvar.at(1, 1, 1), 3)
        .end(Layout::E9_1);
  auto land_variation = [&](int code, kel::FArray<double, 3, 4, parameters::maxCS>& var,
                            const std::string& name) {
    if (code != 1 && code != 2) return;
    for (int l = 1; l <= g.ngl; ++l) Record(name).r(var.at(1, l, 1), code + 1).end(Layout::E9_1);
  };
  land_variation(o.kcagegsimp, g.cagegsradvar, "cage land radius-variation record");
  land_variation(o.kracegsimp, g.racegsradvar, "race land radius-variation record");

  if (o.kcageip == 1 || o.kcageip == 2)
    Record("cage inertia record")
        .r(g.cagemass(1))
        .r(g.cagemi.at(1, 1), 3)
        .r(g.cagegeocen.at(1, 1), 3)
        .r(g.cageframe.at(1, 1), 3)
        .end(Layout::E9);

  // Every further segment is a copy of segment 1, its pocket guide surfaces included.
  for (int s = 2; s <= g.ncseg; ++s) {
    for (int k = 1; k <= 2; ++k) {
      g.cagedia(k, s) = g.cagedia(k, 1);
      g.cagecls(k, s) = g.cagecls(k, 1);
      g.bpoccls(k, s) = g.bpoccls(k, 1);
      g.bpocconanglim(k, s) = g.bpocconanglim(k, 1);
    }
    g.cagewidth(s) = g.cagewidth(1);
    g.cageconeang(s) = g.cageconeang(1);
    for (int l = 1; l <= g.ngl; ++l) {
      // A segment runs on the same lands as segment 1, guided by the same races.
      g.icageguide(l, s) = g.icageguide(l, 1);
      g.cagegsdia(l, s) = g.cagegsdia(l, 1);
      g.cagegswidth(l, s) = g.cagegswidth(l, 1);
      g.cagegspos(l, s) = g.cagegspos(l, 1);
      g.cagegscls(l, s) = g.cagegscls(l, 1);
    }
    for (int j = 1; j <= parameters::maxPgs; ++j) {
      for (int c = 1; c <= 3; ++c) {
        g.bpocgsang(c, j, s) = g.bpocgsang(c, j, 1);
        g.bpocgscen(c, j, s) = g.bpocgscen(c, j, 1);
      }
      g.bpocgslen(1, j, s) = g.bpocgslen(1, j, 1);
      g.bpocgslen(2, j, s) = g.bpocgslen(2, j, 1);
    }
  }
}

}  // namespace kela1
