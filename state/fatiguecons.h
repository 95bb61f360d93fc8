// Constants of the four fatigue-life models (original and current Lundberg-Palmgren, SM, IH),
// life-modification factors and working values of the life routine; input units until scaled.
#pragma once

#include <string>

#include "io/farray.h"

struct Fatiguecons {
  // General
  kel::FArray<int, 2> kmodeltype;  // contact type of (1) the original LP model, (2) the
                                   // stress-capacity models: 0 point, 1 line
  double sprob = 0;                // survival probability of all lives (input or 0.9)
  double reliabindex = 0;          // ln(1/sprob)/ln(1/0.9)
  double brgwbdis =
      0;  // Weibull slope combining race and element lives into bearing lives (input or 10/9)
  double brgwbdisinv = 0;           // 1/brgwbdis
  kel::FArray<double, 4> wbdis;     // Weibull slope of the race lives (slot 1..4; input or 10/9)
  kel::FArray<double, 4> wbdisinv;  // 1/wbdis (slot 1..4)
  double wbdisre = 0;               // Weibull slope of the rolling-element lives (input or 10/9)
  double wbdisreinv = 0;            // 1/wbdisre
  double wbs = 0;                   // Weibull slope 10/9 of the original LP model
  double wbsinv = 0;                // 1/wbs = 0.9
  double em0 = 0;                   // base elastic compliance 2 (1 - 0.277**2)/E0 (1/pressure)
  double baseep = 0;                // 1/em0, contact modulus of two base-material bodies (pressure)
  kel::FArray<double, 4> er;  // elastic property ratio em0/(element + race compliance) (slot 1..4)
  int khoop = 1;              // 1: race hoop stress enters the SM and IH failure stresses
  kel::FArray<double, 4>
      resstress;  // input: operating residual stress, positive compressive (slot 1..4; pressure)
  kel::FArray<double, 4>
      shearlmt;  // fatigue-limit shear stress of the Tallian model (slot 1..4; 0)
  // Original Lundberg-Palmgren load-capacity model
  kel::FArray<double, 4>
      fco;  // adjustment factor of the load capacity constant (slot 1..4; input or 1)
  kel::FArray<double, 4> fcon;     // basic load capacity constant (slot 1..4; force/length**el)
  double el = 0;                   // length exponent of the unit of fcon: 1.8 point, 50/27 line
  kel::FArray<double, 4> qexp;     // load-life exponent 3 point, 4 line (slot 1..4)
  kel::FArray<double, 4> qexpinv;  // 1/qexp (slot 1..4)
  kel::FArray<double, 4>
      qcc;  // basic dynamic load capacity (slot 1..4; written by the life routine)
  kel::FArray<double, 2, 2>
      expload;  // equivalent-load exponent (race 1..2, rotation 1 stationary 2 rotating)
  kel::FArray<double, 2, 2> exploadi;  // 1/expload (race, rotation)
  kel::FArray<double, 2, 2> explen;    // (expload - 1)/expload (race, rotation)
  // Stress-capacity model: current LP (races per slot 1..4, element scalar)
  kel::FArray<double, 4>
      shearexplp;           // current LP shear stress exponent c (input or 31/3) (slot 1..4)
  double shearexplpre = 0;  // current LP shear stress exponent c (input or 31/3), rolling element
  kel::FArray<double, 4> depthexplp;  // current LP depth exponent h (input or 7/3) (slot 1..4)
  double depthexplpre = 0;            // current LP depth exponent h (input or 7/3), rolling element
  kel::FArray<double, 4> fclp;  // current LP adjustment factor of the stress capacity constant
                                // (input or 1) (slot 1..4)
  double fclpre = 0;  // current LP adjustment factor of the stress capacity constant (input or 1),
                      // rolling element
  kel::FArray<double, 4>
      fconlp;           // current LP stress capacity constant (force/length**el) (slot 1..4)
  double fconlpre = 0;  // current LP stress capacity constant (force/length**el), rolling element
  kel::FArray<double, 4>
      ellp;  // current LP length exponent of the unit of the stress capacity constant (slot 1..4)
  double ellpre =
      0;  // current LP length exponent of the unit of the stress capacity constant, rolling element
  kel::FArray<double, 4>
      eglp;           // current LP exponent of the geometry-parameter unit label (slot 1..4)
  double eglpre = 0;  // current LP exponent of the geometry-parameter unit label, rolling element
  kel::FArray<double, 4> pexplp;   // current LP stress-life exponent (slot 1..4)
  double pexplpre = 0;             // current LP stress-life exponent, rolling element
  kel::FArray<double, 4> qexplp;   // current LP load-life exponent (slot 1..4)
  double qexplpre = 0;             // current LP load-life exponent, rolling element
  kel::FArray<double, 4> g1explp;  // current LP geometric exponent 1 (slot 1..4)
  double g1explpre = 0;            // current LP geometric exponent 1, rolling element
  kel::FArray<double, 4> g2explp;  // current LP geometric exponent 2 (slot 1..4)
  double g2explpre = 0;            // current LP geometric exponent 2, rolling element
  kel::FArray<double, 4> g3explp;  // current LP geometric exponent 3 (slot 1..4)
  double g3explpre = 0;            // current LP geometric exponent 3, rolling element
  kel::FArray<double, 4> gexplp;   // current LP exponent of the combined geometric term (slot 1..4)
  double gexplpre = 0;  // current LP exponent of the combined geometric term, rolling element
  kel::FArray<double, 4> prexplp;    // current LP pressure exponent (slot 1..4)
  double prexplpre = 0;              // current LP pressure exponent, rolling element
  kel::FArray<double, 4> uexplp;     // current LP exponent of the capacity term (slot 1..4)
  double uexplpre = 0;               // current LP exponent of the capacity term, rolling element
  kel::FArray<double, 4> ckapaptlp;  // current LP point-contact kappa constant (slot 1..4)
  double ckapaptlpre = 0;            // current LP point-contact kappa constant, rolling element
  kel::FArray<double, 4> ckapalnlp;  // current LP line-contact kappa constant (slot 1..4)
  double ckapalnlpre = 0;            // current LP line-contact kappa constant, rolling element
  // Stress-capacity model: SM (races per slot 1..4, element scalar)
  kel::FArray<double, 4> shearexpsm;  // SM shear stress exponent c (input or 31/3) (slot 1..4)
  double shearexpsmre = 0;            // SM shear stress exponent c (input or 31/3), rolling element
  kel::FArray<double, 4>
      fcsm;  // SM adjustment factor of the stress capacity constant (input or 1) (slot 1..4)
  double fcsmre =
      0;  // SM adjustment factor of the stress capacity constant (input or 1), rolling element
  kel::FArray<double, 4> fconsm;  // SM stress capacity constant (force/length**el) (slot 1..4)
  double fconsmre = 0;            // SM stress capacity constant (force/length**el), rolling element
  kel::FArray<double, 4>
      elsm;  // SM length exponent of the unit of the stress capacity constant (slot 1..4)
  double elsmre =
      0;  // SM length exponent of the unit of the stress capacity constant, rolling element
  kel::FArray<double, 4> egsm;  // SM exponent of the geometry-parameter unit label (slot 1..4)
  double egsmre = 0;            // SM exponent of the geometry-parameter unit label, rolling element
  kel::FArray<double, 4> pexpsm;     // SM stress-life exponent (slot 1..4)
  double pexpsmre = 0;               // SM stress-life exponent, rolling element
  kel::FArray<double, 4> qexpsm;     // SM load-life exponent (slot 1..4)
  double qexpsmre = 0;               // SM load-life exponent, rolling element
  kel::FArray<double, 4> g1expsm;    // SM geometric exponent 1 (slot 1..4)
  double g1expsmre = 0;              // SM geometric exponent 1, rolling element
  kel::FArray<double, 4> g2expsm;    // SM geometric exponent 2 (slot 1..4)
  double g2expsmre = 0;              // SM geometric exponent 2, rolling element
  kel::FArray<double, 4> g3expsm;    // SM geometric exponent 3 (slot 1..4)
  double g3expsmre = 0;              // SM geometric exponent 3, rolling element
  kel::FArray<double, 4> gexpsm;     // SM exponent of the combined geometric term (slot 1..4)
  double gexpsmre = 0;               // SM exponent of the combined geometric term, rolling element
  kel::FArray<double, 4> prexpsm;    // SM pressure exponent (slot 1..4)
  double prexpsmre = 0;              // SM pressure exponent, rolling element
  kel::FArray<double, 4> uexpsm;     // SM exponent of the capacity term (slot 1..4)
  double uexpsmre = 0;               // SM exponent of the capacity term, rolling element
  kel::FArray<double, 4> ckapaptsm;  // SM point-contact kappa constant (slot 1..4)
  double ckapaptsmre = 0;            // SM point-contact kappa constant, rolling element
  kel::FArray<double, 4> ckapalnsm;  // SM line-contact kappa constant (slot 1..4)
  double ckapalnsmre = 0;            // SM line-contact kappa constant, rolling element
  // Stress-capacity model: IH (races per slot 1..4, element scalar)
  kel::FArray<double, 4> shearexpih;  // IH shear stress exponent c (input or 31/3) (slot 1..4)
  double shearexpihre = 0;            // IH shear stress exponent c (input or 31/3), rolling element
  kel::FArray<double, 4> depthexpih;  // IH depth exponent h (input or 7/3) (slot 1..4)
  double depthexpihre = 0;            // IH depth exponent h (input or 7/3), rolling element
  kel::FArray<double, 4>
      fcih;  // IH adjustment factor of the stress capacity constant (input or 1) (slot 1..4)
  double fcihre =
      0;  // IH adjustment factor of the stress capacity constant (input or 1), rolling element
  kel::FArray<double, 4> fconih;  // IH stress capacity constant (force/length**el) (slot 1..4)
  double fconihre = 0;            // IH stress capacity constant (force/length**el), rolling element
  kel::FArray<double, 4>
      elih;  // IH length exponent of the unit of the stress capacity constant (slot 1..4)
  double elihre =
      0;  // IH length exponent of the unit of the stress capacity constant, rolling element
  kel::FArray<double, 4> egih;  // IH exponent of the geometry-parameter unit label (slot 1..4)
  double egihre = 0;            // IH exponent of the geometry-parameter unit label, rolling element
  kel::FArray<double, 4> pexpih;     // IH stress-life exponent (slot 1..4)
  double pexpihre = 0;               // IH stress-life exponent, rolling element
  kel::FArray<double, 4> qexpih;     // IH load-life exponent (slot 1..4)
  double qexpihre = 0;               // IH load-life exponent, rolling element
  kel::FArray<double, 4> g1expih;    // IH geometric exponent 1 (slot 1..4)
  double g1expihre = 0;              // IH geometric exponent 1, rolling element
  kel::FArray<double, 4> g2expih;    // IH geometric exponent 2 (slot 1..4)
  double g2expihre = 0;              // IH geometric exponent 2, rolling element
  kel::FArray<double, 4> g3expih;    // IH geometric exponent 3 (slot 1..4)
  double g3expihre = 0;              // IH geometric exponent 3, rolling element
  kel::FArray<double, 4> gexpih;     // IH exponent of the combined geometric term (slot 1..4)
  double gexpihre = 0;               // IH exponent of the combined geometric term, rolling element
  kel::FArray<double, 4> prexpih;    // IH pressure exponent (slot 1..4)
  double prexpihre = 0;              // IH pressure exponent, rolling element
  kel::FArray<double, 4> uexpih;     // IH exponent of the capacity term (slot 1..4)
  double uexpihre = 0;               // IH exponent of the capacity term, rolling element
  kel::FArray<double, 4> ckapaptih;  // IH point-contact kappa constant (slot 1..4)
  double ckapaptihre = 0;            // IH point-contact kappa constant, rolling element
  kel::FArray<double, 4> ckapalnih;  // IH line-contact kappa constant (slot 1..4)
  double ckapalnihre = 0;            // IH line-contact kappa constant, rolling element
  // Critical shear stress ratios, residual and hoop shear stresses, shear limits
  double zetalp = 0.25;   // critical shear stress / maximum pressure, current LP
  double zetasm = 0.3;    // critical shear stress / maximum pressure, SM
  double zetaih = 0.275;  // critical shear stress / maximum pressure, IH
  kel::FArray<double, 4>
      taursm;  // SM shear stress from the residual stress 0.5 resstress (slot 1..4)
  kel::FArray<double, 4>
      taurih;  // IH shear stress from the residual stress 0.4714 resstress (slot 1..4)
  kel::FArray<double, 4> tauhsm;      // SM shear stress from the race hoop stress (slot 1..4)
  kel::FArray<double, 4> tauhih;      // IH shear stress from the race hoop stress (slot 1..4)
  kel::FArray<double, 4> shearlmtih;  // IH octahedral shear stress limit of the race (slot 1..4)
  double shearlmtihre = 0;            // IH octahedral shear stress limit of the rolling element
  // Life-modification factors: STLE ("lf") and Tallian, per race slot and element
  kel::FArray<double, 4> facmatlf;    // STLE material factor (slot 1..4)
  double facmatlfre = 0;              // STLE material factor, rolling element
  kel::FArray<double, 4> facproclf;   // STLE processing factor (slot 1..4)
  double facproclfre = 0;             // STLE processing factor, rolling element
  kel::FArray<double, 4> hardnesslf;  // STLE hardness factor (slot 1..4)
  double hardnesslfre = 0;            // STLE hardness factor, rolling element
  kel::FArray<double, 4> facprod;     // product hardnesslf x facmatlf x facproclf (slot 1..4)
  double facprodre = 0;               // product hardnesslf x facmatlf x facproclf, rolling element
  kel::FArray<std::string, 2> matnamelf;   // STLE material name, 12 characters (race 1..2)
  std::string matnamelfre;                 // STLE material name, 12 characters, rolling element
  kel::FArray<std::string, 2> procnamelf;  // STLE processing name, 55 characters (race 1..2)
  std::string procnamelfre;                // STLE processing name, 55 characters, rolling element
  kel::FArray<double, 4> facmat;           // Tallian material factor (slot 1..4)
  double facmatre = 0;                     // Tallian material factor, rolling element
  kel::FArray<double, 4> facproc;          // Tallian processing factor (slot 1..4)
  double facprocre = 0;                    // Tallian processing factor, rolling element
  kel::FArray<double, 4> faccont;          // Tallian contamination factor (slot 1..4)
  double faccontre = 0;                    // Tallian contamination factor, rolling element
  kel::FArray<std::string, 2> matname;     // Tallian material name, 12 characters (race 1..2)
  std::string matnamere;                   // Tallian material name, 12 characters, rolling element
  kel::FArray<std::string, 2> procname;    // Tallian processing name, 55 characters (race 1..2)
  std::string procnamere;          // Tallian processing name, 55 characters, rolling element
  kel::FArray<double, 4> asptrac;  // asperity traction coefficient (slot 1..4; 0.1 or input)
  kel::FArray<double, 4>
      rmsaspht;  // input: composite RMS roughness of the race contact (slot 1..4; length)
  kel::FArray<double, 4>
      rmsaspslope;  // composite RMS asperity slope (slot 1..4; derived or input, radians)
  kel::FArray<double, 4> sigtheta;  // rmsaspht/rmsaspslope (slot 1..4; millimetres)
  // Tallian model constants
  double fla = 0.23;         // Tallian constant a
  double flalfa = 40.0;      // Tallian constant alpha
  double flbeta = 1.6;       // Tallian constant beta
  double flzeta = 7.33;      // Tallian constant zeta
  double phi1a = 1.5;        // Tallian phi1 constant a
  double phi1b = 1.0;        // Tallian phi1 constant b
  double phi1blp = 1.0;      // Tallian phi1 constant b, LP form
  double phi1f = 1.5;        // Tallian phi1 constant f
  double phi2blp = 1.0;      // Tallian phi2 constant b, LP form
  double phi2clean = 600.0;  // Tallian phi2 of a clean lubricant
  double phi3blp = 1.6e-5;   // Tallian phi3 constant b, LP form
  double zfrac = 0.027;      // Tallian depth fraction
  // Working values of the life routine
  int initf1 = 0;                // first-call flag of the life routine
  kel::FArray<int, 4> iracerot;  // race rotation per slot: 1 stationary, 2 rotating (slot 1..4)
  kel::FArray<double, 4> am;     // Tallian working term per slot (slot 1..4)
  double amre = 0;               // Tallian working term, rolling element
  double bzeta = 0;              // Tallian working term
  double bzeta1 = 0;             // Tallian working term
  double dd = 0;                 // Tallian working term
  kel::FArray<double, 4> ds;     // Tallian working term per slot (slot 1..4)
  kel::FArray<double, 4> em;     // Tallian working term per slot (slot 1..4)
  kel::FArray<double, 4> phi0;   // Tallian phi0 per slot (slot 1..4)
  double phi0re = 0;             // Tallian phi0, rolling element
  kel::FArray<double, 4> phi2b;  // Tallian phi2b per slot (slot 1..4)
  double phi2bre = 0;            // Tallian phi2b, rolling element
  kel::FArray<double, 4> phi2f;  // Tallian phi2f per slot (slot 1..4)
  double phi2fre = 0;            // Tallian phi2f, rolling element
  kel::FArray<double, 40> sk;    // working values per rolling element (1..40)
  double zeta1 = 0;              // Tallian working term
};
inline Fatiguecons fatiguecons{};
