// Derivative routine: unpacks the state, gathers applied, gravity, frame, variation, user,
// contact, traction, cage and churning loads, asks for shorter steps, evaluates the motion.
#include "core/derivatives.h"

#include <cmath>

#include "contact/ball_ball_contact.h"
#include "contact/guide_land_contact.h"
#include "contact/pocket_contact.h"
#include "contact/race_contact.h"
#include "initial/quasi_static.h"
#include "input/input_reader.h"
#include "input/materials.h"
#include "lubrication/lubrication.h"
#include "services/error_report.h"
#include "services/hooks.h"
#include "services/mat3.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/errors.h"
#include "state/genvecs.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/revecs.h"
#include "state/setupa4.h"
#include "state/setupb1.h"
#include "state/setupc2.h"
#include "state/setupe1.h"
#include "state/setupe2.h"
#include "state/setupf2.h"
#include "state/solutions.h"
#include "state/subx.h"
#include "state/vecmats.h"

namespace kelb1 {
namespace {

// First evaluation of a run: derivative vector, flags, step coefficient, frames, load copies.
void firstcall() {
  genvecs.y.fill(0.0);
  genvecs.y(1) = 1.0;
  setupa4.mde = 1;
  const auto& oc = opcond;
  // A radial load along a held direction that the run does not carry loads nothing.
  auto noload = [&oc](int j) { return oc.appload(j) == 0.0 || !kela1::carriedload(j); };
  const bool axialonly = noload(2) && noload(3) && oc.appdisp(2) == 0.0 && oc.appdisp(3) == 0.0 &&
                         oc.appmis(1, 1) == 0.0 && oc.appmis(2, 1) == 0.0 &&
                         oc.appmis(1, 2) == 0.0 && oc.appmis(2, 2) == 0.0;
  setupb1.kload = brggeom.kbrg <= 1 && axialonly && options.kregeoimp == 0 &&
                          options.kracegeoimp(1) == 0 && options.kracegeoimp(2) == 0 &&
                          options.kvarload == 0 && options.kvarspeed == 0 && options.mode == 1
                      ? 1
                      : 0;
  int held = 0;
  for (int c = 1; c <= 6; ++c) held += subx.kredof(c);
  setupb1.kreeq = held == 6 ? 1 : 0;
  if (setupb1.kload == 0) {
    setupa4.ib = brggeom.nre;
    setupa4.sx.fill(1.0);
  }
  dynamictwins();
  setupe2.inite2 = 0;
  setupf2.initf2 = 0;
  setupb1.stpcoeff = 2.0 * constants.pi * 0.125;
  for (int i = 1; i <= brggeom.nre; ++i) {
    const double g1 = brggeom.regeocen(1, i), g2 = brggeom.regeocen(2, i),
                 g3 = brggeom.regeocen(3, i);
    setupb1.kregc(i) = g1 * g1 + g2 * g2 + g3 * g3 > 0.0 ? 1 : 0;
    // From now on the misalignment rotation carries the element's base rotation.
    double t[9];
    m3::mul(vecmats.remistran.at(1, 1, i), brggeom.rebasetran.data(), t);
    m3::copy(t, vecmats.remistran.at(1, 1, i));
  }
  for (int j = 1; j <= 3; ++j) setupb1.apploads(j) = opcond.appload(j);
  for (int j = 1; j <= 2; ++j) setupb1.appmoments(j) = opcond.appmoment(j);
  setupb1.iseg.fill(0);
  for (int s = 1; s <= brggeom.ncseg; ++s)
    for (int p = 1; p <= brggeom.npoc(s); ++p) {
      const int e = brggeom.ipocre(p, s);
      if (e >= 1 && e <= brggeom.nre) setupb1.iseg(e) = s;
    }
}

void zerosums() {
  work.reforce.fill(0.0);
  work.remoment.fill(0.0);
  solutions.remff.fill(0.0);
  solutions.cagemff.fill(0.0);
  solutions.racemff.fill(0.0);
  solutions.raceforce.fill(0.0);
  solutions.racemoment.fill(0.0);
  solutions.cageforce.fill(0.0);
  solutions.cagemoment.fill(0.0);
}

// Race solution of the quasi-static solver under the applied plus user race load. The input
// load is restored afterwards, so that the next evaluation does not count the user load twice.
void globalracesolution() {
  const int k = options.kraceeq;
  for (int j = 1; j <= 3; ++j) opcond.appload(j) = setupb1.apploads(j) + subx.racefx(j, k);
  opcond.appmoment(1) = setupb1.appmoments(1) + subx.racemx(2, k);
  opcond.appmoment(2) = setupb1.appmoments(2) + subx.racemx(3, k);
  kela4::kela4(0);
  for (int i = 1; i <= brggeom.nre; ++i) withbaserotation(i);
  for (int j = 1; j <= 3; ++j) opcond.appload(j) = setupb1.apploads(j);
  for (int j = 1; j <= 2; ++j) opcond.appmoment(j) = setupb1.appmoments(j);
  if (errors.ierind != 0) kela9();
}

// Element churning and drag, against the orbital motion and the element's rotation.
void elementchurning(int i) {
  const double thd = vecmats.revel(3, i);
  const double vo = std::fabs(thd);
  const double* w = vecmats.reangvel.at(1, i);
  const bool roller = brggeom.kbrg != 1;
  const double wr = roller ? std::fabs(w[0]) : std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  const double wb = roller ? wr : 0.0;
  kel::FArray<double, 2> speeds{{wb, 0.0}};
  kel::FArray<double, 2> moms;
  double drag = 0.0, me = 0.0;
  kelf2(i, vo, speeds, wr, drag, moms, me);
  const double mb = moms(1);
  solutions.redragforce(i) = drag;
  if (vo > 0.0) work.reforce(3, i) += thd * drag / vo;
  // The churning moments oppose the element's spin in its azimuth frame, that is relative to a
  // medium that goes round with the element's orbit, and their power is that spin's. With a
  // cage, the medium is carried by it: the cage segment of the element's pocket takes their
  // reaction.
  double m[3] = {0.0, 0.0, 0.0};
  if (roller) {
    solutions.rechrnmom(i) = me + mb;
    if (wr > 0.0) m[0] = -w[0] * (me + mb) / wr;
  } else {
    solutions.rechrnmom(i) = me;
    if (wr > 0.0)
      for (int c = 1; c <= 3; ++c) m[c - 1] = -me * w[c - 1] / wr;
  }
  for (int c = 1; c <= 3; ++c) work.remoment(c, i) += m[c - 1];
  if (const int s = setupb1.iseg(i); s > 0) {
    double r[3];
    m3::reframe(vecmats.inerttore.at(1, 1, i), vecmats.inerttocage.at(1, 1, s), m, r);
    for (int c = 1; c <= 3; ++c) solutions.cagemoment(c, s) -= r[c - 1];
  } else if (vecmats.remc(2, i) > 0.0) {
    // Without a cage the element itself carries its medium round: the medium passes the
    // reaction's moment about the bearing axis back to the element's orbit, as a tangential
    // force at its centre. The moment then takes from the element its spin power alone, the
    // power the loss counts, and no orbital power is made or lost.
    const double* a = vecmats.inerttore.at(1, 1, i);  // bearing axis in element axes
    work.reforce(3, i) += (m[0] * a[0] + m[1] * a[1] + m[2] * a[2]) / vecmats.remc(2, i);
  }
  // The drag acts at the element's centre, which orbits at its own radius.
  solutions.recdloss(i) = vecmats.remc(2, i) * vo * drag + me * wr + mb * wb;
}

// Race contacts, traction and the load sums of every element.
void elementloop() {
  for (int i = 1; i <= brggeom.nre; ++i) {
    revecs.ire = i;
    for (int c = 1; c <= 6; ++c) work.kredof(c, i) = subx.kredof(c);
    if (!twintest(i)) {
      if (options.mode <= 0) {
        kelc1::kelc1();
        if (errors.ierind != 0) kela9();
        checkload(i);
      } else if (options.mode == 1) {
        if (setupb1.kload == 0) {
          kela4::kela4(i);
          withbaserotation(i);
          if (errors.ierind != 0) kela9();
        }
      } else {
        kelc1::kelc1();
        if (errors.ierind != 0) kela9();
      }
      keld1(work.bfor, work.bmom, work.rfor, work.rmom);
      if (errors.ierind != 0) kela9();
    }
    // Race loads into the bearing and race frames, element loads into (axial, radial,
    // negative tangential) and element axes.
    const double* tia = vecmats.inerttoiaz.at(1, 1, i);
    for (int k = 1; k <= 2; ++k) {
      double f[3], m[3], u[3];
      for (int c = 1; c <= 3; ++c) {
        f[c - 1] = work.rfor(c, k) + revecs.raceflngfor(c, k);
        m[c - 1] = work.rmom(c, k) + revecs.raceflngmom(c, k);
      }
      m3::mtv(tia, f, u);
      for (int c = 1; c <= 3; ++c) solutions.raceforce(c, k) += u[c - 1];
      m3::mtv(vecmats.racetoiaz.at(1, 1, k, i), m, u);
      for (int c = 1; c <= 3; ++c) solutions.racemoment(c, k) += u[c - 1];
    }
    double f[3], m[3], u[3];
    for (int c = 1; c <= 3; ++c) {
      f[c - 1] = work.bfor(c) + revecs.reflngfor(c) + subx.refx(c, i);
      m[c - 1] = work.bmom(c) + revecs.reflngmom(c) + subx.remx(c, i);
    }
    work.reforce(1, i) = f[0];
    work.reforce(2, i) = f[2];
    work.reforce(3, i) = f[1];
    m3::mtv(vecmats.retoiaz.at(1, 1, i), m, u);
    for (int c = 1; c <= 3; ++c) work.remoment(c, i) = u[c - 1];
    if (options.kchrn > 0) elementchurning(i);
  }
}

// Contacts of neighbouring elements in a bearing without cage.
void elementpairs() {
  solutions.rerewr.fill(0.0);
  const int nre = brggeom.nre;
  kel::FArray<double, 3> f1, f2, g1, g2;
  // Two balls touch at one point only: the pair (2, 1) is the pair (1, 2) again.
  const int npairs = nre == 2 ? 1 : nre;
  for (int i = 1; i <= npairs; ++i) {
    const int n = i == nre ? 1 : i + 1;
    int ie = i, code = 0;
    double gap = 0, load = 0, stiff = 0, wear = 0, slip = 0, power = 0;
    kelc8(ie, code, gap, load, stiff, wear, slip, power, f1, f2, g1, g2);
    steprequest(brggeom.remass(i), stiff);
    solutions.idrere(i) = code;
    solutions.rereint(i) = gap;
    solutions.rereload(i) = load;
    solutions.rereslip(i) = slip;
    solutions.reresv(i) = power;
    solutions.rerewr(i) += wear;
    solutions.rerewr(n) += wear;
    for (int c = 1; c <= 3; ++c) {
      work.remoment(c, i) += g1(c);
      work.reforce(c, i) += f1(c);
      work.remoment(c, n) += g2(c);
      work.reforce(c, n) += f2(c);
    }
  }
}

// Pockets, guide lands and churning of every cage segment; false after a fatal error.
bool cage() {
  kel::FArray<double, 3> cf, rm, cm, conpos;
  for (int s = 1; s <= brggeom.ncseg; ++s) {
    for (int p = 1; p <= brggeom.npoc(s); ++p) {
      const int e = brggeom.ipocre(p, s);
      for (int j = 1; j <= brggeom.npocsur(p, s); ++j) {
        int ss = s, pp = p, jj = j, nsur = brggeom.npocsur(p, s), ktype = brggeom.kpoccontype;
        double a = 0, b = 0, stiff = 0, force = 0, friction = 0, theta = 0, phi = 0, gap = 0,
               sliding = 0;
        int ipoc = 0, kpoc = 0;
        kele1::kele1(ss, pp, jj, nsur, ktype, cf, rm, cm, conpos, a, b, stiff, force, friction,
                     theta, phi, gap, sliding, ipoc, kpoc);
        if (errors.ierind != 0 && errors.iterminate == 1) return false;
        steprequest(brggeom.remass(e), stiff);
        solutions.ipoc(j, p, s) = ipoc;
        solutions.kpoc(p, s) = kpoc;
        solutions.pocforce(j, p, s) = force;
        solutions.pocdef(j, p, s) = gap;
        solutions.pocsv(j, p, s) = std::fabs(friction * sliding);
        solutions.pocwr(j, p, s) = std::fabs(sliding * force) * constants.ccagewr;
        solutions.pocconang(1, j, p, s) = theta;
        solutions.pocconang(2, j, p, s) = phi;
        solutions.pocconpos(1, j, p, s) = conpos(1);
        solutions.pocconpos(2, j, p, s) = conpos(3);
        solutions.pocconwidth(1, j, p, s) = a;
        solutions.pocconwidth(2, j, p, s) = b;
        double q[3];
        m3::mv(vecmats.inerttoiaz.at(1, 1, e), cf.data(), q);
        work.reforce(1, e) -= q[0];
        work.reforce(2, e) -= q[2];
        work.reforce(3, e) -= q[1];
        for (int c = 1; c <= 3; ++c) {
          work.remoment(c, e) += rm(c);
          solutions.cageforce(c, s) += cf(c);
          solutions.cagemoment(c, s) += cm(c);
        }
      }
      for (int c = 1; c <= 3; ++c) solutions.rrepocps(c, p, s) = setupe1.rrepocp(c);
    }
    setupe2.inite2 = 0;
    for (int l = 1; l <= brggeom.ngl; ++l) {
      int r = brggeom.icageguide(l, s);
      if (r <= 0) continue;
      int ll = l, ss = s;
      double stiff = 0;
      kele2::kele2(ll, r, ss, cf, cm, rm, stiff);
      if (errors.ierind != 0 && errors.iterminate == 1) return false;
      steprequest(brggeom.cagemass(s), stiff);
      for (int c = 1; c <= 3; ++c) {
        solutions.cageforce(c, s) += cf(c);
        solutions.cagemoment(c, s) += cm(c);
        solutions.raceforce(c, r) -= cf(c);
        solutions.racemoment(c, r) += rm(c);
      }
    }
    setupf2.kchrnprop = 0;
    if (options.kchrn > 0) {
      const double wc = vecmats.cageangvel(1, s);
      const double d1 = wc - vecmats.raceangvel(1, 1), d2 = wc - vecmats.raceangvel(1, 2);
      kel::FArray<double, 2> speeds{{std::fabs(d1), std::fabs(d2)}};
      kel::FArray<double, 2> moms;
      double drag = 0.0, m3e = 0.0;
      const double awc = std::fabs(wc);
      kelf2(brggeom.nre + s, 0.0, speeds, awc, drag, moms, m3e);
      solutions.cagechrnmom(1, s) = moms(1);
      solutions.cagechrnmom(2, s) = moms(2);
      solutions.cagechrnmom(3, s) = m3e;
      // The films between the cage and each race land shear between the two bodies: each
      // race takes the reaction of its film's moment, so the race's internal moment holds
      // the torque that drives the cage's churning.
      const double d[2] = {d1, d2};
      for (int k = 1; k <= 2; ++k) {
        if (!(speeds(k) > 0.0)) continue;
        const double mc = d[k - 1] * moms(k) / speeds(k);
        solutions.cagemoment(1, s) -= mc;
        const double e[3] = {mc, 0.0, 0.0};
        double r[3];
        m3::reframe(vecmats.inerttocage.at(1, 1, s), vecmats.inerttorace.at(1, 1, k), e, r);
        for (int c = 1; c <= 3; ++c) solutions.racemoment(c, k) += r[c - 1];
      }
      if (awc > 0.0) solutions.cagemoment(1, s) -= wc * m3e / awc;
      solutions.cagecdloss(s) = speeds(1) * moms(1) + awc * m3e + speeds(2) * moms(2);
    }
  }
  return true;
}

}  // namespace

void steprequest(double m, double k) {
  if (!(k > 0.0)) return;
  const double h = setupb1.stpcoeff * std::sqrt(m / k);
  if (!(genvecs.currstp > h && h > genvecs.stpmin)) return;
  if (errors.ierind == errorcodes::kstpchk) {
    if (h < errors.rarray(1)) errors.rarray(1) = h;
  } else {
    errors.ierind = errorcodes::kstpchk;
    errors.rarray(1) = h;
  }
}

void kelb1() {
  ++genvecs.ndercalls;
  if (hooks::kelb1) return hooks::kelb1();
  const bool first = setupb1.initb1 == 0;
  if (first) firstcall();
  zerosums();
  posandvels();
  raceloads();  // after the race frames of this state are known
  if (first) {
    // The operating geometry at the speeds of the first state, unless a continued run set the
    // one of the run it continues.
    if (setupc2.kept == 0) kelc2();
    for (int i = 1; i <= brggeom.nre; ++i) {
      if (setupa4.njb(i) != 0) continue;
      revecs.ire = i;
      kelc1::kelc1();
      if (errors.ierind != 0) kela9();
      keld1(work.bfor, work.bmom, work.rfor, work.rmom);
    }
    setupb1.initb1 = 1;
  }
  for (int c = 1; c <= 6; ++c) {
    work.kfdi(c) = options.kfd(c);
    work.kmdi(c) = options.kmd(c);
  }
  if (options.mode == 2) {
    work.kfdi.fill(1);
    work.kmdi.fill(1);
    setupa4.kfq = 0;
  } else {
    setupa4.kfq = 1;
  }
  gravityandframe();
  variations();
  if (subx.jcm(1) != 0) userloads();
  if (options.mode > 1) globalracesolution();
  if (setupb1.kreeq == 1) {
    for (int i = 1; i <= brggeom.nre; ++i)
      for (int c = 1; c <= 6; ++c) work.kredof(c, i) = subx.kredof(c);
  } else {
    elementloop();
  }
  if (brggeom.ncseg == 0) {
    elementpairs();
  } else if (!cage()) {
    return;
  }
  equationsofmotion();
}

}  // namespace kelb1
