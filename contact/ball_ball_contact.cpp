// Contact of neighbouring balls in a bearing without cage: gap, Hertz load capped by the
// strain-limit stress, sliding from the ball spins, traction, forces and moments on both balls.
#include "contact/ball_ball_contact.h"

#include <cmath>

#include "lubrication/traction_curves.h"
#include "services/mat3.h"
#include "services/numerics.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace {

void zero_contact(int& code, double& load, double& stiffness, double& wear, double& power,
                  kel::FArray<double, 3>& f1, kel::FArray<double, 3>& f2,
                  kel::FArray<double, 3>& g1, kel::FArray<double, 3>& g2) {
  code = 0;
  load = stiffness = wear = power = 0.0;
  f1.fill(0.0);
  f2.fill(0.0);
  g1.fill(0.0);
  g2.fill(0.0);
}

}  // namespace

void kelc8(int& i, int& code, double& gap, double& load, double& stiffness, double& wear,
           double& slip, double& power, kel::FArray<double, 3>& f1, kel::FArray<double, 3>& f2,
           kel::FArray<double, 3>& g1, kel::FArray<double, 3>& g2) {
  const int n = i == brggeom.nre ? 1 : i + 1;
  zero_contact(code, load, stiffness, wear, power, f1, f2, g1, g2);
  gap = 0.0;
  slip = 0.0;
  // A single ball has no neighbour: pairing it with itself leaves no line of centres.
  if (n == i) return;
  double d[3];
  for (int c = 0; c < 3; ++c) d[c] = vecmats.regci(c + 1, n) - vecmats.regci(c + 1, i);
  const double dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  gap = dist - brggeom.rerad(i) - brggeom.rerad(n);
  if (brggeom.kbrg != 1) {
    gap = 0.0;
    return;
  }
  double u[3];
  for (int c = 0; c < 3; ++c) u[c] = d[c] / dist;

  // Surface velocities at the contact point, bearing frame. The rolling velocity is that of the
  // spins alone, in the frames that orbit with the balls. The sliding is that of the surfaces
  // themselves: centre velocity plus absolute spin (its own plus the orbit) times the arm, in
  // the tangent plane; the traction then takes from the balls the power the pair dissipates,
  // also when they orbit at different speeds or move apart.
  double wi[3], wn[3], ri[3], rn[3], vi[3], vn[3], us[3], ev[3];
  m3::mtv(vecmats.inerttoiaz.at(1, 1, i), vecmats.reangveli.at(1, i), wi);
  m3::mtv(vecmats.inerttoiaz.at(1, 1, n), vecmats.reangveli.at(1, n), wn);
  for (int c = 0; c < 3; ++c) {
    ri[c] = brggeom.rerad(i) * u[c];
    rn[c] = -brggeom.rerad(n) * u[c];
  }
  kelg4(wi, ri, vi);
  kelg4(wn, rn, vn);
  for (int c = 0; c < 3; ++c) ev[c] = 0.5 * (vi[c] + vn[c]);
  double si[3], sn[3];
  wi[0] += vecmats.revel(3, i);
  wn[0] += vecmats.revel(3, n);
  kelg4(wi, ri, si);
  kelg4(wn, rn, sn);
  for (int c = 0; c < 3; ++c)
    us[c] = (vecmats.reveli(c + 1, n) + sn[c]) - (vecmats.reveli(c + 1, i) + si[c]);
  const double un = us[0] * u[0] + us[1] * u[1] + us[2] * u[2];
  for (int c = 0; c < 3; ++c) us[c] -= un * u[c];
  const double sl = std::sqrt(us[0] * us[0] + us[1] * us[1] + us[2] * us[2]);
  slip = sl;
  if (gap >= tracprop.rerefilm) return;

  // Hertz load of two balls, continued linearly once the mean stress over the contact
  // reaches the strain limit.
  const double delta = tracprop.rerefilm - gap;
  double q = constants.qrere(1) * std::pow(delta, 1.5);
  stiffness = 1.5 * q / delta;
  const double area = constants.pi * brggeom.rerad(i) * delta * 0.5;
  if (q / area > constants.srere) {
    q = area * constants.srere;
    stiffness = q / delta;
    code = 1;
  }
  load = q;

  double e[3] = {1.0, 1.0, 1.0};
  double mu = 0.0;
  if (sl != 0.0) {
    for (int c = 0; c < 3; ++c) e[c] = us[c] / sl;
    const double roll = std::sqrt(ev[0] * ev[0] + ev[1] * ev[1] + ev[2] * ev[2]);
    mu = contacttraction(tracprop.krrtrac, tracprop.rerecoeff, 4, sl, roll);
  }

  // Normal load pushes ball i away from ball n; traction drags it along the sliding of n.
  double fi[3], fn[3], mi[3], mn[3], out[3];
  for (int c = 0; c < 3; ++c) {
    fi[c] = q * (mu * e[c] - u[c]);
    fn[c] = -fi[c];
  }
  kelg4(ri, fi, mi);
  kelg4(rn, fn, mn);
  m3::mv(vecmats.inerttore.at(1, 1, i), mi, g1.data());
  m3::mv(vecmats.inerttore.at(1, 1, n), mn, g2.data());
  m3::mv(vecmats.inerttoiaz.at(1, 1, i), fi, out);
  f1(1) = out[0];
  f1(2) = out[2];
  f1(3) = out[1];
  m3::mv(vecmats.inerttoiaz.at(1, 1, n), fn, out);
  f2(1) = out[0];
  f2(2) = out[2];
  f2(3) = out[1];
  wear = sl * q;
  power = mu * sl * q;
}
