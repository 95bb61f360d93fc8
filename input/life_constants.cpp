// Constants of the four fatigue-life models (original and current Lundberg-Palmgren, SM, IH)
// for races and rolling elements, life-modification factors and the capacity-constant unit labels.
#include <cmath>
#include <string>

#include "input/defaults.h"
#include "input/input_reader.h"
#include "input/materials.h"
#include "io/format.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/options.h"
#include "state/units.h"

namespace kela1 {

namespace {

constexpr double c0 = 31.0 / 3.0;          // shear stress exponent of the built-in constants
constexpr double h0 = 7.0 / 3.0;           // depth exponent of the built-in constants
constexpr double e0 = 10.0 / 9.0;          // Weibull slope of the built-in constants
constexpr double base_modulus = 201.33e9;  // baseline steel modulus (Pa)
constexpr double base_pr2 = 0.076729;      // square of its Poisson's ratio 0.277

// Line-contact form of a point-contact stress capacity constant p (SI) with the shear
// exponent c, from the base compliance in SI so that the result is in SI as well.
double line_lpih(double p, double c, double em0si) {
  return std::pow(std::pow(p, c - h0 + 2.0) * em0si * std::pow(constants.pi, 2.0 - h0) /
                      std::pow(2.0, 1.0 - h0),
                  1.0 / (c - h0 + 1.0));
}
double line_sm(double p, double c, double em0si) {
  const double pi = constants.pi;
  return std::pow(std::pow(p, c * e0 + 2.0) * em0si * pi * pi / 2.0, 1.0 / (c * e0 + 1.0));
}

// Exponent members of one stress-capacity model for one slot or the element.
struct Members {
  double el, eg, pexp, qexp, g1, g2, g3, gexp, prexp, uexp;
};

Members lpih_members(bool line, double c, double h, double e) {
  if (!line) {
    const double s = c + 2.0 - h;
    return {(2.0 * c + 1.0 - h) / s, 3.0 - h, s / e,    s / (3.0 * e), 3.0 - h,
            3.0 - 2.0 * h,           h - 2.0, -1.0 / s, (2.0 - h) / s, -e / s};
  }
  const double s = c + 1.0 - h;
  return {(2.0 * c - h - 1.0) / s, 3.0 - h, s / e, s / (2.0 * e), 1.0, 1.0, h - 1.0, -1.0 / s,
          (1.0 - h) / s,           -e / s};
}

Members sm_members(bool line, double c, double e) {
  const double ce = c * e;
  if (!line)
    return {(2.0 * ce + 1.0) / (ce + 2.0),
            3.0,
            (ce + 2.0) / e,
            (ce + 2.0) / (3.0 * e),
            3.0,
            3.0,
            -2.0,
            -1.0 / (ce + 2.0),
            2.0 / (ce + 2.0),
            -e / (ce + 2.0)};
  return {(2.0 * ce - 1.0) / (ce + 1.0),
          3.0,
          (ce + 1.0) / e,
          (ce + 1.0) / (2.0 * e),
          1.0,
          1.0,
          1.0,
          -1.0 / (ce + 1.0),
          1.0 / (ce + 1.0),
          -e / (ce + 1.0)};
}

// Writes the members into the fields of one model (slot arrays at `l`, or the element scalars).
struct Fields {
  double *fcon, *el, *eg, *pexp, *qexp, *g1, *g2, *g3, *gexp, *prexp, *uexp;
};

void store(const Fields& f, const Members& m, double capacity, double ff, double lf) {
  *f.el = m.el;
  *f.fcon = capacity * ff / std::pow(lf, m.el);
  *f.eg = m.eg;
  *f.pexp = m.pexp;
  *f.qexp = m.qexp;
  *f.g1 = m.g1;
  *f.g2 = m.g2;
  *f.g3 = m.g3;
  *f.gexp = m.gexp;
  *f.prexp = m.prexp;
  *f.uexp = m.uexp;
}

#define KEL_FIELDS(M, IDX)                                                                       \
  Fields {                                                                                       \
    &fc.fcon##M IDX, &fc.el##M IDX, &fc.eg##M IDX, &fc.pexp##M IDX, &fc.qexp##M IDX,             \
        &fc.g1exp##M IDX, &fc.g2exp##M IDX, &fc.g3exp##M IDX, &fc.gexp##M IDX, &fc.prexp##M IDX, \
        &fc.uexp##M IDX                                                                          \
  }

// Unit label of a capacity constant or geometry parameter with length exponent x: the
// exponent truncated to three decimals, one digit before the point and three after; digits
// that cannot show the exponent (two-digit or negative parts, an infinite exponent) are
// filled with asterisks.
std::string exponent_text(double x) {
  if (!(std::fabs(x) < 1.0e15)) return "*.***";  // infinite or not a number
  const long long i = static_cast<long long>(std::trunc(1000.0 * x));
  const long long r = i % 1000;
  std::string dec = "***";
  if (r >= 0) {
    dec = std::to_string(r);
    while (dec.size() < 3) dec = "0" + dec;
  }
  return fmt::i(i / 1000, 1) + "." + dec;
}
std::string capacity_label(double x) {
  return (options.kunit == 1 ? "   (N/m**" : "(lbf/in**") + exponent_text(x) + ")";
}
std::string geometry_label(double x) {
  return (options.kunit == 1 ? " (1/m^" : "(1/in^") + exponent_text(x) + ")";
}

}  // namespace

void setlifeconstants() {
  auto& fc = fatiguecons;
  auto& mp = matprop;
  double lf = 1.0, ff = 1.0;
  if (options.kunit != 1) {
    lf = 1.0 / 0.0254;
    ff = 1.0 / 4.448222;
  }

  // Base values.
  const double e0mod = base_modulus * ff / (lf * lf);
  baseem = e0mod;
  basepr = 0.277;
  erorig = 1.0;
  baseepratio = 1.0;
  fc.zetasm = 0.3;
  fc.zetalp = 0.25;
  fc.zetaih = 0.275;
  fc.em0 = 2.0 * (1.0 - base_pr2) / e0mod;
  fc.baseep = 1.0 / fc.em0;
  const double em0si = 2.0 * (1.0 - base_pr2) / base_modulus;
  for (int l = 1; l <= 2; ++l)
    fc.er(l) = fc.em0 / ((1.0 - mp.repr * mp.repr) / mp.reem +
                         (1.0 - mp.racepr(l) * mp.racepr(l)) / mp.raceem(l));
  fc.er(3) = fc.er(1);
  fc.er(4) = fc.er(2);

  // Contact type of the original and of the stress-capacity models.
  const bool crowned_no_flat = brggeom.brecrn < constants.crnlmt && brggeom.brecenlen == 0.0;
  switch (brggeom.kbrg) {
    case 2:
      fc.kmodeltype(1) = 1;
      fc.kmodeltype(2) = crowned_no_flat ? 0 : 1;
      break;
    case 4:
      fc.kmodeltype(1) = fc.kmodeltype(2) = crowned_no_flat ? 0 : 1;
      break;
    default:
      fc.kmodeltype(1) = fc.kmodeltype(2) = 0;
  }

  // Exponents, slopes and adjustment factors unless given in the input.
  if (options.klifecons != 1) {
    fc.sprob = 0.9;
    for (int l = 1; l <= 4; ++l) {
      fc.fco(l) = fc.fclp(l) = fc.fcsm(l) = fc.fcih(l) = 1.0;
      fc.shearexplp(l) = fc.shearexpsm(l) = fc.shearexpih(l) = c0;
      fc.depthexplp(l) = fc.depthexpih(l) = h0;
      fc.wbdis(l) = e0;
    }
    fc.fclpre = fc.fcsmre = fc.fcihre = 1.0;
    fc.shearexplpre = fc.shearexpsmre = fc.shearexpihre = c0;
    fc.depthexplpre = fc.depthexpihre = h0;
    fc.wbdisre = e0;
    fc.brgwbdis = e0;
  }
  fc.wbs = e0;

  // Capacity constants in N and m: point form, and the line form of the stress capacities.
  double p0[5], l0[5], p1[5], p2[5], p3[5], q1[5], q2[5], q3[5];
  for (int l = 1; l <= 4; ++l) {
    p0[l] = 24640060.0 * fc.fco(l);
    l0[l] = 198063000.0 * fc.fco(l);
    p1[l] = 1459874300.0 * fc.fclp(l);
    p2[l] = 642294280.0 * fc.fcsm(l);
    p3[l] = 1552427600.0 * fc.fcih(l);
    q1[l] = line_lpih(p1[l], c0, em0si);
    q2[l] = line_sm(p2[l], c0, em0si);
    q3[l] = line_lpih(p3[l], c0, em0si);
  }
  double p1re, p2re, p3re, q1re, q2re, q3re;
  if (options.kremat == 150) {
    const double cr = 16.0 * e0 + h0 - 2.0;  // silicon nitride elements
    fc.shearexplpre = fc.shearexpsmre = fc.shearexpihre = cr;
    p1re = 1.00912067 * p1[1] * fc.fclpre;
    p2re = 1.44866477 * p2[1] * fc.fcsmre;
    p3re = 1.21120732 * p3[1] * fc.fcihre;
    q1re = line_lpih(p1re, cr, em0si);
    q2re = line_sm(p2re, cr, em0si);
    q3re = line_lpih(p3re, cr, em0si);
  } else {
    p1re = p1[1], p2re = p2[1], p3re = p3[1];
    q1re = q1[1], q2re = q2[1], q3re = q3[1];
  }

  // Reliability index, kappa constants and reciprocal slopes.
  fc.reliabindex = std::log(1.0 / fc.sprob) / std::log(1.0 / 0.9);
  const double rel = fc.reliabindex;
  auto kappa_lp = [rel](double c, double h) {
    return 2.0 * std::pow(0.25, c) * std::pow(0.5, 1.0 - h) / rel;
  };
  auto kappa_sm = [rel](double c, double e) { return 2.0 * 0.786 * std::pow(0.3, c * e) / rel; };
  auto kappa_ih = [rel](double c, double h) {
    return 2.0 * std::pow(0.275, c) * std::pow(0.66, 1.0 - h) / rel;
  };
  for (int l = 1; l <= 4; ++l) {
    const double e = fc.wbdis(l);
    double c = fc.shearexplp(l), h = fc.depthexplp(l), k = kappa_lp(c, h);
    fc.ckapaptlp(l) = std::pow(k, -1.0 / (c + 2.0 - h));
    fc.ckapalnlp(l) = std::pow(k, -1.0 / (c + 1.0 - h));
    c = fc.shearexpsm(l);
    k = kappa_sm(c, e);
    fc.ckapaptsm(l) = std::pow(k, -1.0 / (c * e + 2.0));
    fc.ckapalnsm(l) = std::pow(k, -1.0 / (c * e + 1.0));
    c = fc.shearexpih(l), h = fc.depthexpih(l), k = kappa_ih(c, h);
    fc.ckapaptih(l) = std::pow(k, -1.0 / (c + 2.0 - h));
    fc.ckapalnih(l) = std::pow(k, -1.0 / (c + 1.0 - h));
  }
  {
    const double e = fc.wbdisre;
    double c = fc.shearexplpre, h = fc.depthexplpre, k = kappa_lp(c, h);
    fc.ckapaptlpre = std::pow(k, -1.0 / (c + 2.0 - h));
    fc.ckapalnlpre = std::pow(k, -1.0 / (c + 1.0 - h));
    c = fc.shearexpsmre;
    k = kappa_sm(c, e);
    fc.ckapaptsmre = std::pow(k, -1.0 / (c * e + 2.0));
    fc.ckapalnsmre = std::pow(k, -1.0 / (c * e + 1.0));
    c = fc.shearexpihre, h = fc.depthexpihre, k = kappa_ih(c, h);
    fc.ckapaptihre = std::pow(k, -1.0 / (c + 2.0 - h));
    fc.ckapalnihre = std::pow(k, -1.0 / (c + 1.0 - h));
  }
  fc.brgwbdisinv = 1.0 / fc.brgwbdis;
  for (int l = 1; l <= 4; ++l) fc.wbdisinv(l) = 1.0 / fc.wbdis(l);
  fc.wbsinv = 0.9;
  fc.wbdisreinv = 1.0 / fc.wbdisre;

  // Original Lundberg-Palmgren load capacity.
  for (int l = 1; l <= 4; ++l) {
    if (fc.kmodeltype(1) == 0) {
      fc.el = 1.8;
      fc.fcon(l) = p0[l] * ff / std::pow(lf, 1.8);
      fc.qexp(l) = 3.0;
      fc.qexpinv(l) = 1.0 / 3.0;
    } else {
      fc.el = 1.8518518518518519;
      fc.fcon(l) = l0[l] * ff / std::pow(lf, fc.el);
      fc.qexp(l) = 4.0;
      fc.qexpinv(l) = 1.0 / 4.0;
    }
  }

  // Stress-capacity models, races 1 and 2 and the element.
  const bool line = fc.kmodeltype(2) != 0;
  for (int l = 1; l <= 2; ++l) {
    store(KEL_FIELDS(lp, (l)), lpih_members(line, fc.shearexplp(l), fc.depthexplp(l), fc.wbdis(l)),
          line ? q1[l] : p1[l], ff, lf);
    store(KEL_FIELDS(sm, (l)), sm_members(line, fc.shearexpsm(l), fc.wbdis(l)),
          line ? q2[l] : p2[l], ff, lf);
    store(KEL_FIELDS(ih, (l)), lpih_members(line, fc.shearexpih(l), fc.depthexpih(l), fc.wbdis(l)),
          line ? q3[l] : p3[l], ff, lf);
  }
  store(KEL_FIELDS(lpre, ), lpih_members(line, fc.shearexplpre, fc.depthexplpre, fc.wbdisre),
        line ? q1re : p1re, ff, lf);
  store(KEL_FIELDS(smre, ), sm_members(line, fc.shearexpsmre, fc.wbdisre), line ? q2re : p2re, ff,
        lf);
  store(KEL_FIELDS(ihre, ), lpih_members(line, fc.shearexpihre, fc.depthexpihre, fc.wbdisre),
        line ? q3re : p3re, ff, lf);

  for (int l = 1; l <= 4; ++l) fc.shearlmt(l) = 0.0;

  // Life-modification factors of the races and of the elements.
  const double mm = (options.kunit == 1) ? 1000.0 : 25.4;
  for (int l = 1; l <= 2; ++l) {
    if (options.klifemod(l) == 99) {
      fc.matnamelf(l) = fmt::pad("userDefined", 12);
      fc.procnamelf(l) = fmt::pad("userDefined", 55);
      fc.matname(l) = fmt::pad("userDefined", 12);
      fc.procname(l) = fmt::pad("userDefined", 55);
    } else {
      fc.asptrac(l) = 0.1;
      fc.rmsaspslope(l) = std::pow(fc.rmsaspht(l) * mm, 1.0 - 0.2607) / 0.02683;
      kela8(options.klifemod(l), options.kproc(l), mp.raceh(l), fc.facmatlf(l), fc.facproclf(l),
            fc.hardnesslf(l), fc.facmat(l), fc.facproc(l), fc.faccont(l), fc.matnamelf(l),
            fc.procnamelf(l), fc.matname(l), fc.procname(l));
    }
    fc.facprod(l) = fc.hardnesslf(l) * fc.facmatlf(l) * fc.facproclf(l);
    // The defect model of the modified life divides by the roughness height over the asperity
    // slope: a modified life needs a rough surface.
    if (options.klifemod(l) > 0 && !(fc.rmsaspht(l) > 0.0 && fc.rmsaspslope(l) > 0.0))
      stop_block({"The modified fatigue life of " +
                      std::string(l == 1 ? "the outer" : "the inner") +
                      " race needs a rough surface: the composite RMS",
                  "roughness rmsAspHt(" + std::to_string(l) +
                      ") of the geometry record and the RMS asperity slope must be positive.",
                  "Input rmsAspHt, rmsAspSlope =" + fmt::es(fc.rmsaspht(l), 12, 5) +
                      fmt::es(fc.rmsaspslope(l), 12, 5)});
  }
  if (options.klifemodre == 99) {
    fc.matnamelfre = fmt::pad("userDefined", 12);
    fc.procnamelfre = fmt::pad("userDefined", 55);
    fc.matnamere = fmt::pad("user defined", 12);
    fc.procnamere = fmt::pad("user defined", 55);
  } else {
    kela8(options.klifemodre, options.kprocre, mp.reh, fc.facmatlfre, fc.facproclfre,
          fc.hardnesslfre, fc.facmatre, fc.facprocre, fc.faccontre, fc.matnamelfre, fc.procnamelfre,
          fc.matnamere, fc.procnamere);
  }
  fc.facprodre = fc.hardnesslfre * fc.facmatlfre * fc.facproclfre;

  // Unit labels of the capacity constants and geometry parameters.
  auto& u = units;
  u.ufatcon = capacity_label(fc.el);
  for (int k = 1; k <= 2; ++k) {
    u.ufconlp(k) = capacity_label(fc.ellp(k));
    u.ufconsm(k) = capacity_label(fc.elsm(k));
    u.ufconih(k) = capacity_label(fc.elih(k));
    u.uglp(k) = geometry_label(fc.eglp(k));
    u.ugsm(k) = geometry_label(fc.egsm(k));
    u.ugih(k) = geometry_label(fc.egih(k));
  }
  u.ufconlpre = capacity_label(fc.ellpre);
  u.ufconsmre = capacity_label(fc.elsmre);
  u.ufconihre = capacity_label(fc.elihre);
  u.uglpre = geometry_label(fc.eglpre);
  u.ugsmre = geometry_label(fc.egsmre);
  u.ugihre = geometry_label(fc.egihre);
}

}  // namespace kela1
