// Output quantities of the current state: time, revolutions, angular velocities and axis
// angles of every body, cage and race motion in cylindrical form, and the velocity ratios.
#include <cmath>

#include "results/results.h"
#include "results/running_average.h"
#include "services/hooks.h"
#include "services/transformations.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/genvecs.h"
#include "state/run_flags.h"
#include "state/solutions.h"
#include "state/state_layout.h"
#include "state/subx.h"
#include "state/vecmats.h"

namespace kelto {
namespace {

// Position, velocity and acceleration of a mass centre off the bearing axis in cylindrical
// form: (x, r, theta), (dx, dr, dtheta), (ddx, ddr, ddtheta), theta measured as kelb3(y, z).
// On the axis the rates of r and theta have no meaning and are 0.
void cylindrical(const double* p, const double* v, const double* a, double* pos, double* vel,
                 double* acc) {
  const double y = p[1], z = p[2], yd = v[1], zd = v[2], ydd = a[1], zdd = a[2];
  const double r2 = y * y + z * z;
  const double r = std::sqrt(r2);
  pos[0] = p[0];
  vel[0] = v[0];
  acc[0] = a[0];
  if (r <= constants.tolr(1)) {
    pos[1] = y;
    pos[2] = z;
    vel[1] = vel[2] = acc[1] = acc[2] = 0.0;
    return;
  }
  const double n = y * zd - z * yd;  // r^2 dtheta/dt
  pos[1] = r;
  pos[2] = kelb3(y, z);
  vel[1] = (y * yd + z * zd) / r;
  vel[2] = n / r2;
  acc[1] = (n * n + r2 * (y * ydd + z * zdd)) / (r2 * r);
  acc[2] = (r2 * (y * zdd - z * ydd) +
            2.0 * ((yd * yd - zd * zd) * y * z - yd * zd * (y * y - z * z))) /
           (r2 * r2);
}

// Polar angle and azimuth of the first column of a frame matrix (bearing axis to body axis).
void axis(const double* frame, double* angles) {
  double a[3];
  cartoaxis(frame, a);
  angles[0] = a[1];
  angles[1] = a[2];
}

}  // namespace

void cartoaxis(const double* v, double* a) {
  const double tol = constants.tolr(1);
  const double m2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  if (m2 == 0.0) {
    a[0] = a[1] = a[2] = 0.0;
    return;
  }
  a[0] = std::sqrt(m2);
  double phi;
  if (v[0] == 0.0) {
    phi = constants.pi2;
  } else {
    phi = std::asin(std::sqrt(v[1] * v[1] + v[2] * v[2]) / a[0]);
    if (v[0] < 0.0) phi = constants.pi - phi;
  }
  if (std::fabs(phi) <= tol) {
    a[1] = a[2] = 0.0;
    return;
  }
  a[1] = phi;
  const double psi = kelb3(v[1], v[2]);
  a[2] = std::fabs(psi) <= tol || std::fabs(psi - constants.tpi) <= tol ? 0.0 : psi;
}

void setupoutputdata() {
  if (hooks::setupoutputdata) return hooks::setupoutputdata();
  auto& s = solutions;
  const auto& v = vecmats;
  const int nre = brggeom.nre, ncseg = brggeom.ncseg;
  const RunningAverage average(sstp);

  const double spin = std::fabs(v.raceangvel(1, 2) - v.raceangvel(1, 1));
  s.bangvel = spin == 0.0 ? 1.0 : spin;

  s.cstp = genvecs.currstp * constants.stime;
  s.ctime = genvecs.x(1) * constants.stime;
  subx.dimlesstime = genvecs.x(1);
  subx.dimtime = s.ctime;
  subx.numstep = genvecs.istp;
  s.angp1 = genvecs.x(4) / constants.tpi;
  reangp = s.angp1;

  // Rolling elements: spin and axis, orbital ratio, loaded races, excursion.
  s.kconload(1) = s.kconload(2) = 1;
  double sumratio = 0.0, sumorbit = 0.0, sumradius = 0.0;
  double minorbit = 1.0e10, maxorbit = -1.0e10;
  for (int i = 1; i <= nre; ++i) {
    cartoaxis(v.reangveli.at(1, i), s.reangvels.at(1, i));
    axis(v.retoiaz.at(1, 1, i), s.reaxis.at(1, i));
    const double orbit = v.revel(3, i);
    s.reorbvelr(i) = orbit / s.bangvel;
    average(s.reorbvelr(i), s.reorbvelrt(i), s.reorbvelrp(i));
    sumratio += s.reorbvelrt(i);
    for (int k = 1; k <= 2; ++k)
      if (s.conload(k, i) > 0.0) s.kconload(k) = 0;
    sumorbit += orbit;
    minorbit = std::fmin(minorbit, orbit);
    maxorbit = std::fmax(maxorbit, orbit);
    sumradius += genvecs.x(statevec::element(i) + 2);
  }
  s.reovt = sumratio / nre;
  // Half the spread of the orbital speeds relative to their mean, times the mean radius.
  s.avereex = sumorbit != 0.0 ? 0.5 * sumradius * (maxorbit - minorbit) / sumorbit : 0.0;

  // Cage segments: spin, whirl and their ratios.
  s.cavt = s.cwvt = 0.0;
  for (int c = 1; c <= ncseg; ++c) {
    const int b = statevec::cage(c);
    cartoaxis(v.cageangvel.at(1, c), s.cageangvels.at(1, c));
    cylindrical(genvecs.x.at(b + 1), v.cagevel.at(1, c), genvecs.y.at(b + 4), s.cagepos.at(1, c),
                s.cagevels.at(1, c), s.cageaccs.at(1, c));
    s.cageangvelr(c) = s.cageangvels(1, c) / s.bangvel;
    s.cagewhirlr(c) = s.cagevels(3, c) / s.bangvel;
    average(s.cageangvelr(c), s.cageangvelrt(c), s.cageangvelrp(c));
    average(s.cagewhirlr(c), s.cagewhirlrt(c), s.cagewhirlrp(c));
    s.cavt += s.cageangvelrt(c);
    s.cwvt += s.cagewhirlrt(c);
    axis(v.inerttocage.at(1, 1, c), s.cageaxis.at(1, c));
  }
  if (ncseg >= 1) {
    s.cavt /= ncseg;
    s.cwvt /= ncseg;
  }

  // Races 1 and 2.
  for (int k = 1; k <= 2; ++k) {
    const int b = statevec::race(k);
    s.racerot(k) = genvecs.x(b + 7) / constants.tpi;
    cartoaxis(v.raceangvel.at(1, k), s.raceangvels.at(1, k));
    cylindrical(genvecs.x.at(b + 1), v.racevel.at(1, k), genvecs.y.at(b + 4), s.racepos.at(1, k),
                s.racevels.at(1, k), s.raceaccs.at(1, k));
    axis(v.inerttorace.at(1, 1, k), s.raceaxis.at(1, k));
  }
}

}  // namespace kelto
