// Dimensionless system: every input length, angle, time, mass, inertia, load, moment, speed
// and acceleration divided by its scale, the traction curves and life constants converted.
#include <cmath>

#include "input/setup.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setuph1.h"
#include "state/tracprop.h"
#include "state/vecmats.h"

namespace kela2 {

namespace {

template <typename A>
void divide(A& a, double s) {
  for (std::size_t n = 0; n < a.size(); ++n) a.data()[n] /= s;
}

// B and C of a curve record are speeds (x cvel), D an inverse speed for model type 0.
void scale_curve(double* c, int type, double cvel) {
  c[1] *= cvel;
  c[2] *= cvel;
  if (type == 0) c[3] /= cvel;
}

}  // namespace

void dimorg() {
  auto& g = brggeom;
  auto& o = opcond;
  const auto& c = constants;
  const double L = c.slen, A = c.cang, T = c.stime, M = g.bremass, F = c.sforce;

  // Lengths.
  for (double* p : {&g.brgbore, &g.shftid, &g.brgod, &g.hsngod, &g.pitchdia, &g.bredia, &g.brelen,
                    &g.brecrn, &g.brecenlen})
    *p /= L;
  divide(g.brecorrad, L);
  divide(g.breendrad, L);
  divide(g.rediavar, L);
  divide(g.relenvar, L);
  divide(g.recrnvar, L);
  divide(g.recenlenvar, L);
  divide(g.recenlenoffset, L);
  divide(g.recorradvar, L);
  divide(g.reendradvar, L);
  divide(g.regeocen, L);
  divide(g.racecenlen, L);
  divide(g.shoulderdia, L);
  divide(g.shimthkns, L);
  divide(g.racelandlmt, L);
  divide(g.racewidth, L);
  divide(g.racecrn, L);
  divide(g.racegeocen, L);
  divide(g.flnght, L);
  divide(g.racerad, L);
  divide(g.racecurcen, L);
  divide(g.flngcls, L);
  divide(g.cagegsdia, L);
  divide(g.cagegscls, L);
  divide(g.cagegswidth, L);
  divide(g.cagegspos, L);
  divide(g.bpoccls, L);
  divide(g.cagedia, L);
  divide(g.cagewidth, L);
  divide(g.cagecls, L);
  divide(g.pocclsvar, L);
  divide(g.bpocgscen, L);
  divide(g.bpocgslen, L);
  divide(g.pocgscenvar, L);
  divide(g.pocthknsvar, L);
  divide(g.poccenvar, L);
  divide(g.cagegeocen, L);
  divide(o.racefit, L);
  divide(o.appdisp, L);
  divide(o.racevibamp, L);
  divide(o.poclubfilm, L);
  divide(o.cagegcpos, L);
  o.brgorbitrad /= L;
  tracprop.recagefilm /= L;
  tracprop.cageracefilm /= L;
  tracprop.reflngfilm /= L;
  tracprop.rerefilm /= L;

  // Angles, degrees to radians.
  g.freeconang /= A;
  g.bretaper /= A;
  divide(g.retapervar, A);
  divide(g.reendframe, A);
  divide(g.reframe, A);
  divide(g.racetaper, A);
  divide(g.raceframe, A);
  divide(g.flngang, A);
  divide(g.cageconeang, A);
  divide(g.bpocconanglim, A);
  divide(g.bpocgsang, A);
  divide(g.pocangvar, A);
  divide(g.cageframe, A);
  o.angvelorient /= A;
  divide(o.cageangpos, A);
  o.brgangposi /= A;

  // Times and frequencies; the step control of the integrators and the final time.
  divide(o.starttime, T);
  divide(o.endtime, T);
  setuph1.avetime /= T;
  setuph1.skiptime /= T;
  genvecs.stpinit /= T;
  genvecs.stpmin /= T;
  genvecs.stpmax /= T;
  genvecs.ftime /= T;
  for (int k = 1; k <= 2; ++k) {
    o.racevibfreq(k) *= c.tpi * T;
    o.racespeedfreq(k) *= c.tpi * T;
  }

  // Masses and moments of inertia.
  divide(g.remass, M);
  divide(g.racemass, M);
  divide(g.cagemass, M);
  divide(g.remi, M * L * L);
  divide(g.racemi, M * L * L);
  divide(g.cagemi, M * L * L);

  // Loads, moments, speeds and accelerations.
  divide(o.appload, F);
  genvecs.qfac /= F;
  divide(o.appmoment, c.cmom);
  divide(o.rpm, c.cangvel);
  divide(o.rotloadrpm, c.cangvel);
  divide(o.rpmrange, c.cangvel);
  divide(o.racespeedamp, c.cangvel);
  o.brgangvel /= c.cangvel;
  divide(o.raceangaccx, c.cangacc);
  divide(o.gravityvec, c.cacc);
  o.pctdisp /= 100.0;

  // Raceway curvature radii: a radius that scales to (almost) zero is a straight raceway.
  for (int k = 3; k <= 4; ++k) g.racecurrad(k) /= L;
  for (int k = 1; k <= 2; ++k) {
    g.racecurrad(k) /= L;
    if (g.racecurrad(k) < c.tolr(2)) {
      g.racecurrad(k) = 1.0e10;
    } else {
      g.racecur(k) = -1.0 / g.racecurrad(k);
    }
  }

  // Race radius variation, land offset and taper variation.
  for (int k = 1; k <= 2; ++k) {
    g.rlradvar(1, k) /= L;
    if (options.kracegeoimp(k) == 1) g.rlradvar(2, k) /= L;  // elliptical: both are lengths
    g.rlradvar(3, k) /= A;
    g.rloffset(1, k) /= L;
    g.rloffset(2, k) /= L;
    g.rloffset(4, k) /= A;
    g.rltaper(4, k) /= A;
  }

  // Guide-land radius variations.
  for (int s = 1; s <= g.ncseg; ++s) {
    for (int l = 1; l <= g.ngl; ++l) {
      if (options.kcagegsimp == 1) {
        g.cagegsradvar(1, l, s) /= L;
        g.cagegsradvar(2, l, s) /= L;
      } else if (options.kcagegsimp == 2) {
        g.cagegsradvar(1, l, s) /= L;
        g.cagegsradvar(3, l, s) /= A;
      }
      if (options.kracegsimp == 1) {
        g.racegsradvar(1, l, s) /= L;
        g.racegsradvar(2, l, s) /= L;
      } else if (options.kracegsimp == 2) {
        g.racegsradvar(1, l, s) /= L;
        g.racegsradvar(3, l, s) /= A;
      }
    }
  }

  // Initial spin of each race about the bearing axis.
  for (int k = 1; k <= 2; ++k) vecmats.raceangvel(1, k) = o.rpm(k);

  // Traction-coefficient curves.
  auto& t = tracprop;
  for (int k = 1; k <= 2; ++k) scale_curve(t.reracecoeff.at(1, k), t.ktractype, c.cvel);
  scale_curve(t.recagecoeff.data(), t.kcptractype, c.cvel);
  scale_curve(t.reflngcoeff.data(), t.krftractype, c.cvel);
  scale_curve(t.cageracecoeff.data(), t.kcrtractype, c.cvel);
  scale_curve(t.rerecoeff.data(), t.krrtractype, c.cvel);

  // Life constants.
  auto& f = fatiguecons;
  f.baseep *= L * L / F;
  for (int k = 1; k <= 4; ++k) {
    f.fcon(k) *= std::pow(L, f.el) / F;
    f.fconlp(k) *= std::pow(L, f.ellp(k)) / F;
    f.fconsm(k) *= std::pow(L, f.elsm(k)) / F;
    f.fconih(k) *= std::pow(L, f.elih(k)) / F;
  }
  f.fconlpre *= std::pow(L, f.ellpre) / F;
  f.fconsmre *= std::pow(L, f.elsmre) / F;
  f.fconihre *= std::pow(L, f.elihre) / F;

  // Tallian inputs: fatigue-limit stress in Pa, roughness over slope in millimetres.
  if (options.kunit != 1)
    for (int k = 1; k <= 4; ++k) f.shearlmt(k) *= 6894.757;
  for (int k = 1; k <= 2; ++k) {
    f.sigtheta(k) = f.rmsaspht(k) / f.rmsaspslope(k) * 1000.0;
    if (options.kunit != 1) f.sigtheta(k) *= 0.0254;
  }

  // Residual stresses and their shear-stress terms.
  for (int k = 1; k <= 2; ++k) {
    f.resstress(k) /= c.cpres;
    f.taursm(k) = 0.5 * f.resstress(k);
    f.taurih(k) = 0.4714 * f.resstress(k);
  }
}

}  // namespace kela2
