// Geometry records of the input: bearing envelope, rolling-element and race geometry by
// bearing type, flanges, element and race imperfections, element and race inertia.
#include <cmath>

#include "input/input_reader.h"
#include "input/record_reader.h"
#include "io/format.h"
#include "state/brggeom.h"
#include "state/fatiguecons.h"
#include "state/options.h"
#include "state/units.h"

namespace kela1 {

namespace {
// Composite RMS roughness of races 1 and 2: a root mean square is never negative.
void rms_roughness(const std::string& record, const double* rms) {
  for (int k = 0; k < 2; ++k)
    rec::nonnegative_length(record, "rmsAspHt(" + std::to_string(k + 1) + ")",
                            "composite RMS roughness", rms[k]);
}
}  // namespace

void inputreracegeom() {
  using rec::Layout;
  using rec::Record;
  Brggeom& g = brggeom;
  double* rms = fatiguecons.rmsaspht.data();  // composite roughness of races 1 and 2
  Record("bearing dimension record")
      .r(g.brgbore)
      .r(g.brgod)
      .r(g.shftid)
      .r(g.hsngod)
      .r(g.racewidth.data(), 2)
      .end(Layout::E9);
  {
    const std::string r = "bearing dimension record";
    rec::positive_length(r, "brgBore", "bearing bore diameter", g.brgbore);
    rec::positive_length(r, "brgOD", "bearing outside diameter", g.brgod);
    rec::nonnegative_length(r, "shftID", "shaft bore diameter", g.shftid);
    rec::nonnegative_length(r, "hsngOD", "housing outside diameter", g.hsngod);
    rec::positive_length(r, "raceWidth(1)", "outer race width", g.racewidth(1));
    rec::positive_length(r, "raceWidth(2)", "inner race width", g.racewidth(2));
    // Rings nest: shaft bore inside the bore, the bore inside the outside diameter, that
    // inside the housing.
    auto nested = [&](const char* name, double v, const char* what, double limit, bool above) {
      if (above ? v > limit : v < limit) return;
      rec::bad_value(r, std::string(name) + " = " + fmt::es(v, 12, 5) + units.ulen + ": the " +
                            what + " must be " + (above ? "greater" : "less") + " than" +
                            fmt::es(limit, 12, 5) + units.ulen);
    };
    nested("brgOD", g.brgod, "bearing outside diameter", g.brgbore, true);
    if (g.shftid > 0.0) nested("shftID", g.shftid, "shaft bore diameter", g.brgbore, false);
    if (g.hsngod > 0.0) nested("hsngOD", g.hsngod, "housing outside diameter", g.brgod, true);
  }
  // Straight raceways, uncrowned races and flat roller ends unless a record says otherwise.
  for (int k = 1; k <= 2; ++k) {
    g.racecurrad(k) = 1.0e10;
    g.racecrn(k) = 1.0e10;
    g.breendrad(k) = 1.0e10;
  }
  switch (g.kbrg) {
    case 1:
      Record("geometry record")
          .r(g.bredia)
          .r(g.pitchdia)
          .r(g.freeconang)
          .r(g.freeintcls)
          .r(g.racecurfac.data(), 2)
          .r(g.shoulderdia.data(), 2)
          .r(g.shimthkns.data(), 2)
          .r(rms, 2)
          .end(Layout::E9);
      break;
    case 2:
      Record("geometry record")
          .r(g.bredia)
          .r(g.brecrn)
          .r(g.brelen)
          .r(g.brecenlen)
          .r(g.brecorrad.data(), 2)
          .r(g.pitchdia)
          .r(g.freeintcls)
          .end(Layout::E9);
      break;
    case 3:
      Record("geometry record")
          .r(g.bredia)
          .r(g.brecrn)
          .r(g.brelen)
          .r(g.brecorrad.data(), 2)
          .r(g.pitchdia)
          .r(g.freeintcls)
          .r(g.racecurfac.data(), 2)
          .r(g.freeconang)
          .r(rms, 2)
          .end(Layout::E9);
      break;
    case 4:
      Record("geometry record")
          .r(g.bredia)
          .r(g.brecrn)
          .r(g.brelen)
          .r(g.brecenlen)
          .r(g.breendrad.data(), 2)
          .r(g.brecorrad.data(), 2)
          .r(g.racetaper.data(), 2)
          .end(Layout::E9);
      break;
    default:
      Record("geometry record")
          .r(g.bredia)
          .r(g.brecrn)
          .r(g.brelen)
          .r(g.breendrad.data(), 2)
          .r(g.racetaper.data(), 2)
          .r(g.racecurfac.data(), 2)
          .r(rms, 2)
          .end(Layout::Free);
      break;
  }
  // Half the nominal diameter is the length scale of the dimensionless system.
  if (!(g.bredia > 0.0))
    rec::bad_value(
        "geometry record",
        "breDia = " + fmt::es(g.bredia, 12, 5) +
            ": the rolling-element diameter must be positive (it sets the length scale)");
  {
    const std::string r = "geometry record";
    rec::positive_length(r, "breDia", "rolling-element diameter", g.bredia);
    // A clearance of a whole rolling element leaves it no raceway; far beyond, the raceway
    // radii were no number.
    rec::magnitude_at_most(r, "freeIntCls", g.freeintcls, g.bredia, units.ulen,
                           "no bearing has this clearance (the bound is the rolling-element "
                           "diameter)");
    // A roller end face is flat (1.0E10) or a sphere of some radius, never a point (the large
    // end of a tapered roller has its own check against the apex distance).
    if (g.kbrg >= 4)
      for (int k = g.kbrg == 4 ? 2 : 1; k <= 2; ++k)
        rec::positive_radius(r, "breEndRad" + rec::subscript(k), "roller end-face radius",
                             g.breendrad(k));
    // A spherical tapered roller guided at its large end by a flange (flange 1 of either
    // race, on the negative roller axis) meets it with a sphere about a point of its axis no
    // farther than the cone apex, as a tapered roller does: a flatter end meets the flange
    // beyond the roller's edge, and a flat one left the contact no number.
    if (g.kbrg == 5 && (g.kflngind(1, 1) != 0 || g.kflngind(1, 2) != 0)) {
      const double theta = 0.5 * (g.racetaper(1) - g.racetaper(2)) * 3.141592653589793 / 180.0;
      const double apex = 0.5 * (g.bredia + g.brelen * std::tan(theta)) / std::tan(theta);
      if (theta > 0.0 && !(g.breendrad(1) <= apex))
        rec::bad_value(r, "breEndRad(1) = " + fmt::es(g.breendrad(1), 12, 5) + units.ulen +
                              ": the large end face of a roller guided by a flange must not be "
                              "flatter than a sphere about the cone apex, at " +
                              fmt::es(apex, 12, 5) + units.ulen);
    }
    // A corner rounds the edge of a roller end: it cannot exceed the roller's diameter.
    if (g.kbrg >= 2)
      for (int k = 1; k <= 2; ++k) {
        const std::string n = "breCorRad(" + std::to_string(k) + ")";
        rec::nonnegative_length(r, n, "roller corner radius", g.brecorrad(k));
        if (g.brecorrad(k) > g.bredia)
          rec::bad_value(
              r, n + " = " + fmt::es(g.brecorrad(k), 12, 5) + units.ulen +
                     ": a roller corner radius cannot exceed the roller diameter, breDia =" +
                     fmt::es(g.bredia, 12, 5) + units.ulen);
      }
    // Ball and cylindrical roller raceways are placed from the pitch diameter; a spherical
    // roller bearing may give its clearance instead, a tapered one derives it from the cones.
    if (g.kbrg == 1 || g.kbrg == 2)
      rec::positive_length(r, "pitchDia", "pitch diameter", g.pitchdia);
    if (g.kbrg >= 2) {
      rec::positive_length(r, "breLen", "roller length", g.brelen);
      rec::positive_radius(r, "breCrn", "roller crown radius", g.brecrn);
    }
    if (g.kbrg == 1)
      for (int k = 1; k <= 2; ++k) {
        const std::string n = rec::subscript(k);
        rec::nonnegative_length(r, "shoulderDia" + n, "shoulder diameter", g.shoulderdia(k));
        rec::nonnegative_length(r, "shimThkns" + n, "shim thickness", g.shimthkns(k));
      }
    if (g.kbrg != 2 && g.kbrg != 4) rms_roughness(r, rms);
    // Spherical raceways of radius 2 x factor x crown radius: at a factor of one half or
    // below they close round the roller's crown and no Hertz contact exists.
    if (g.kbrg == 3 || g.kbrg == 5)
      for (int k = 1; k <= 2; ++k)
        if (!(g.racecurfac(k) > 0.5))
          rec::bad_value(
              r, "raceCurFac(" + std::to_string(k) + ") = " + fmt::es(g.racecurfac(k), 12, 5) +
                     ": the raceway radius (2 x raceCurFac x breCrn) must exceed the roller crown "
                     "radius, so the factor must be greater than 0.50");
  }
  // A groove or spherical raceway wider than twice the rolling element's own curvature
  // belongs to no bearing; far beyond, its radius is no longer a number.
  if (g.kbrg == 1 || g.kbrg == 3 || g.kbrg == 5)
    for (int k = 1; k <= 2; ++k)
      if (!(g.racecurfac(k) <= 1.0))
        rec::bad_value("geometry record",
                       "raceCurFac(" + std::to_string(k) +
                           ") = " + fmt::es(g.racecurfac(k), 12, 5) +
                           ": no raceway is this open; the curvature factor must not exceed 1.0");
  // A shim parts the two halves of a split ball groove, each by half its thickness: at
  // (2 x raceCurFac - 1) x breDia, twice the distance of the groove centre from the ball
  // centre, the halves would touch the ball only at their edges, and beyond not at all (no
  // shim fits a groove no wider than the ball, raceCurFac of 0.5 or below).
  if (g.kbrg == 1)
    for (int k = 1; k <= 2; ++k) {
      const double most = (2.0 * g.racecurfac(k) - 1.0) * g.bredia;
      if (g.shimthkns(k) > 0.0 && !(g.shimthkns(k) < most))
        rec::bad_value("geometry record",
                       "shimThkns" + rec::subscript(k) + " = " + fmt::es(g.shimthkns(k), 12, 5) +
                           units.ulen +
                           ": a shim this thick parts the groove halves beyond the "
                           "ball; it must be less than (2 x raceCurFac - 1) x breDia = " +
                           fmt::es(most, 12, 5) + units.ulen);
    }
  if (g.kbrg == 2 || g.kbrg == 4)
    Record("second geometry record")
        .r(g.racelandlmt(1))
        .r(g.racecenlen(1))
        .r(g.racecrn(1))
        .r(g.racelandlmt(2))
        .r(g.racecenlen(2))
        .r(g.racecrn(2))
        .r(rms, 2)
        .end(Layout::E9);
  if (g.kbrg == 2 || g.kbrg == 4) {
    rms_roughness("second geometry record", rms);
    // A raceway has a length and a crown radius, as the roller has.
    for (int k = 1; k <= 2; ++k) {
      const std::string n = rec::subscript(k);
      rec::positive_length("second geometry record", "raceLandLmt" + n, "raceway half length",
                           g.racelandlmt(k));
      rec::positive_radius("second geometry record", "raceCrn" + n, "raceway crown radius",
                           g.racecrn(k));
    }
  }
  // The central zone of a straight raceway spans its land.
  g.racecenlen(1) = g.racelandlmt(1);
  g.racecenlen(2) = g.racelandlmt(2);

  int flanges = 0;
  for (int f : g.kflngind) flanges += f;
  if (flanges > 0) {
    Record("flange record")
        .r(g.flngang.data(), 4)
        .r(g.flnght.data(), 4)
        .r(g.flngcls.data(), 2)
        .end(Layout::E9);
    const char* r = "flange record";
    // A flange face leans a few degrees at most (tapered ribs about 7): at 45 it would no
    // longer guide the roller end. A flange rises a fraction of the roller above the raceway,
    // and the play between two flanges is a fraction of the roller as well.
    for (int k = 1; k <= 4; ++k) {
      const std::string n = rec::subscript(k);
      rec::magnitude_at_most(r, "flngAng" + n, g.flngang.data()[k - 1], 45.0, " (deg)",
                             "no flange face leans this far");
      const double h = g.flnght.data()[k - 1];
      if (!(h >= 0.0))
        rec::bad_value(
            r, "flngHt" + n + " = " + fmt::es(h, 12, 5) + ": the flange height cannot be negative");
      rec::magnitude_at_most(r, "flngHt" + n, h, g.bredia, units.ulen,
                             "no flange rises this high (the bound is the roller diameter)");
    }
    for (int k = 1; k <= 2; ++k)
      rec::magnitude_at_most(r, "flngCls" + rec::subscript(k), g.flngcls(k), g.bredia, units.ulen,
                             "a play this large leaves the roller no guidance (the bound is the "
                             "roller diameter)");
  }

  if (options.kregeoimp == 1) {
    Record r("element imperfection record");
    r.r(g.rermsdiavar);
    if (g.kbrg == 2 || g.kbrg == 4) r.r(g.rermslenvar).r(g.rermscenlenvar).r(g.rermsclenoffset);
    r.end(Layout::E9);
  } else if (options.kregeoimp == 2) {
    for (int k = 0; k < 4; ++k)
      Record("element imperfection record").r(g.rediavar.at(10 * k + 1), 10).end(Layout::E9);
  }

  for (int k = 1; k <= 2; ++k) {
    if (options.kracegeoimp(k) <= 0) continue;
    Record r("race imperfection record");
    r.r(g.rlradvar.at(1, k), 3);
    if (g.kbrg % 2 == 0)
      r.r(g.rloffset.at(1, k), 4).r(g.rltaper.at(1, k), 4);
    else
      r.r(g.cfacvar.at(1, k), 3);
    r.end(Layout::E9);
  }

  if (options.mode >= 0) {
    if (options.kreip == 1 || options.kreip == 2)
      Record("element inertia record")
          .r(g.remass(1))
          .r(g.remi.at(1, 1), 3)
          .r(g.regeocen.at(1, 1), 3)
          .r(g.reframe.at(1, 1), 3)
          .end(Layout::E9);
    for (int k = 1; k <= 2; ++k)
      if (options.kraceip(k) > 0)
        Record("race inertia record")
            .r(g.racemass(k))
            .r(g.racemi.at(1, k), 3)
            .r(g.racegeocen.at(1, k), 3)
            .r(g.raceframe.at(1, k), 3)
            .end(Layout::E9);
  }
}

}  // namespace kela1
