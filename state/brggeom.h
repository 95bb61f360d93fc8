// Bearing geometry: type and counts, envelope, nominal and per-element rolling-element
// geometry, races, flanges, cage segments, guide lands, pockets and pocket guide surfaces.
#pragma once

#include <string>

#include "io/farray.h"
#include "state/parameters.h"

struct Brggeom {
  static constexpr int RE = parameters::maxRE, CS = parameters::maxCS, PGS = parameters::maxPgs;
  // Counts, codes and identification.
  int kbrg = 0;  // bearing type: 1 ball, 2 cylindrical, 3 spherical, 4 tapered, 5 spherical tapered
  int nre = 0;   // rolling elements, 1..40
  int ncseg = 0;              // cage segments: 0 no cage, up to 3
  int nrace = 0;              // race slots in use: 2, or 4 with a split race
  int nte = 0;                // bodies: nre + ncseg + 2
  kel::FArray<int, 2> mrace;  // body index of race k: nre + ncseg + k
  std::string runid;          // run identification, 36 characters
  kel::FArray<int, 4, RE>
      kcontype;  // contact type of element i at race slot k: 0 point, 1 line, -1..-3 crowned
  kel::FArray<int, 2, 2> kflngind;  // flange j of race k present when nonzero (0 for ball bearings)
  kel::FArray<int, 2> kflngindr;    // 1 when race k has a flange
  int kflnginds = 0;                // 1 when the bearing has any flange
  int kpoctype = 0;  // pocket shape (balls 0..4; rollers -1 cylindrical, 0..3 guide-surface pairs)
  int kpoccontype = 0;                 // pocket contact type derived from kbrg and kpoctype
  int ngl = 0;                         // guide lands of each cage segment, 0..4
  kel::FArray<int, CS> npoc;           // pockets in segment s
  kel::FArray<int, RE, CS> ipocre;     // element held in pocket p of segment s
  kel::FArray<int, 4, CS> icageguide;  // race guiding land l of segment s: 0 none, 1 outer, 2 inner
  kel::FArray<int, RE, CS> npocsur = filled<int, RE, CS>(
      1);  // contact surfaces of pocket p of segment s
  // Envelope and internal geometry (lengths in the length unit until scaled).
  double brgbore = 0;      // bearing bore diameter
  double brgod = 0;        // bearing outside diameter
  double shftid = 0;       // shaft bore diameter
  double hsngod = 0;       // housing outside diameter
  double pitchdia = 0;     // pitch diameter of the element set
  double freeconang = 0;   // free contact angle (deg until scaled)
  double freeintcls = 0;   // free diametral internal clearance (input units)
  double freeendplay = 0;  // free axial end play (input units)
  double reax = 0;         // inclination of the element axis to the bearing axis (rad)
  kel::FArray<double, 3, 3> rebasetran;  // base frame of an element
  // Nominal rolling element.
  double bredia = 0;                 // ball diameter or mean roller diameter
  double brerad = 0;                 // bredia/2
  double brelen = 0;                 // roller length
  double brecenlen = 0;              // length of the straight central section of the roller
  double brecrn = 0;                 // crown (profile) radius; 1.0e10 flat
  kel::FArray<double, 2> brecorrad;  // corner radius at roller end 1, 2
  kel::FArray<double, 2> breendrad;  // spherical end-face radius at end 1, 2; 1.0e10 flat
  double bretaper = 0;               // half cone angle of the roller
  kel::FArray<double, 2> brerade;    // roller radius at end 1, 2
  double brecrndrop = 0;             // nominal crown drop at the roller end
  double brecencrndrop = 0;          // nominal crown drop at the edge of the central section
  double bremass = 0;                // nominal element mass (input units): the mass scale
  kel::FArray<double, 3> bremi;      // nominal principal moments of inertia (input units)
  kel::FArray<double, 3> breframe;   // nominal principal-frame angles (never set)
  kel::FArray<double, 3> bregeocen;  // nominal mass-centre offset (never set)
  // Per-element inputs and deviations.
  kel::FArray<double, RE> rediavar;     // diameter deviation of element i
  kel::FArray<double, RE> relenvar;     // length deviation of roller i
  kel::FArray<double, RE> recrnvar;     // crown-radius deviation
  kel::FArray<double, RE> recenlenvar;  // central-section length deviation
  kel::FArray<double, RE>
      recenlenoffset;  // axial offset of the central section from the roller middle
  kel::FArray<double, 2, RE> recorradvar;    // corner-radius deviation (no record sets it)
  kel::FArray<double, 2, RE> reendradvar;    // end-face radius deviation (no record sets it)
  kel::FArray<double, RE> retapervar;        // half-cone-angle deviation (no record sets it)
  kel::FArray<double, 3, 2, RE> reendframe;  // orientation angles of end face j of element i
  kel::FArray<double, 3, RE> reframe;   // principal-frame angles of element i (deg until scaled)
  kel::FArray<double, 3, RE> regeocen;  // mass-centre offset of element i from its geometric centre
  kel::FArray<double, RE> remass;       // mass of element i
  kel::FArray<double, 3, RE> remi;      // principal moments of inertia of element i
  double rermsdiavar = 0;               // RMS diameter deviation (random imperfections)
  double rermslenvar = 0;               // RMS length deviation
  double rermscenlenvar = 0;            // RMS central-length deviation
  double rermsclenoffset = 0;           // RMS central-section offset
  // Per-element geometry derived by the set-up (dimensionless).
  kel::FArray<double, RE> redia;     // diameter of element i
  kel::FArray<double, RE> rerad;     // radius of element i
  kel::FArray<double, RE> recrn;     // crown radius of element i (balls: ball radius)
  kel::FArray<double, 2, RE> recur;  // principal curvatures: (1) circumferential, (2) axial profile
  kel::FArray<double, 2, RE> recurcen;  // centre of the crown circle (axial, radial)
  kel::FArray<double, 4, RE>
      reprrad;  // twice the relative axial-plane curvature radius against race slot k
  kel::FArray<double, RE> retaper;                               // half cone angle of roller i
  kel::FArray<double, RE> retantaper;                            // its tangent
  kel::FArray<double, RE> recostaper = filled<double, RE>(1.0);  // its cosine
  kel::FArray<double, RE> relen;                                 // half length of roller i
  kel::FArray<double, RE> recenlen;        // half length of the straight central section
  kel::FArray<double, 2, RE> recenlmt;     // axial limits of the straight central section
  kel::FArray<double, 2, RE> reconlmt;     // axial limits of the usable profile
  kel::FArray<double, 2, RE> recorrad;     // corner radius at end j
  kel::FArray<double, 2, 2, RE> recorcen;  // centre of the corner circle at end j (axial, radial)
  kel::FArray<double, 2, RE> rerade;       // roller radius at end j, less the crown drop
  kel::FArray<double, RE> rectrshift;      // axial coordinate where the tapered radius equals rerad
  kel::FArray<double, RE> recrndrop;       // crown drop at the roller end
  kel::FArray<double, RE> recencrndrop;    // crown drop at the edge of the central section
  kel::FArray<double, 2, RE> reendrad;     // end-face radius at end j
  kel::FArray<double, 2, RE> reendcen;     // axial centre of spherical end face j (0 flat)
  kel::FArray<double, 3, 3, 2, RE> tre;    // frame of end face j
  kel::FArray<double, 3, 3, RE> regeotoprin;  // geometric-to-principal frame of element i
  // Races.
  kel::FArray<double, 2> racewidth;  // width of race 1, 2
  kel::FArray<double, 2, 4>
      racerad;  // (1,k) outer and (2,k) inner cylindrical surface radius of race slot k
  kel::FArray<double, 2> racecurfac;  // raceway curvature factor of race 1, 2
  kel::FArray<double, 4>
      racecurrad;                  // raceway curvature radius in the axial plane; 1.0e10 straight
  kel::FArray<double, 4> racecur;  // raceway curvature -1/racecurrad
  kel::FArray<double, 2, 4> racecurcen;  // raceway curvature centre (axial, radial)
  kel::FArray<double, 2> racetaper;      // raceway cone angle of race 1, 2 (deg until scaled)
  kel::FArray<double, 4> racetantaper;   // tangent of the raceway cone angle
  kel::FArray<double, 4> racecostaper = filled<double, 4>(1.0);  // cosine of the raceway cone angle
  kel::FArray<double, 2> racelandlmt;  // axial half extent of the land of a roller raceway
  kel::FArray<double, 2>
      racecenlen;  // half length of the straight central zone of a straight raceway
  kel::FArray<double, 2>
      racecrn;  // crown radius of a straight raceway beyond its central zone; 1.0e10 none
  kel::FArray<double, 2> racecencrndrop;  // raceway crown drop at the edge of the central zone
  kel::FArray<double, 2> shimthkns;       // shim thickness of a split ball race (> 0 splits race k)
  kel::FArray<double, 4> shimang;      // half angular offset of the groove halves of a shimmed race
  kel::FArray<double, 4> cosshimang;   // its cosine
  kel::FArray<double, 2> shoulderdia;  // shoulder diameter of a ball race
  kel::FArray<double, 4> racemass;     // race mass
  kel::FArray<double, 3, 4> racemi;    // race principal moments of inertia
  kel::FArray<double, 3, 4> raceframe;   // principal-frame angles of race k (deg until scaled)
  kel::FArray<double, 3, 4> racegeocen;  // mass-centre offset of race k
  kel::FArray<double, 3, 3, 4> racegeotoprin;  // geometric-to-principal frame of race k
  kel::FArray<double, 3, 4>
      rlradvar;  // raceway radius variation (ellipse axes and orientation, or waviness)
  kel::FArray<double, 3, 4>
      cfacvar;  // curvature-factor variation (amplitude, lobes, phase); not used
  kel::FArray<double, 4, 2>
      rloffset;  // land offset of a roller raceway (constant, amplitude, frequency, phase)
  kel::FArray<double, 4, 2>
      rltaper;  // raceway taper variation (constant, amplitude, frequency, phase)
  // Flanges (flange j of race k).
  kel::FArray<double, 2, 2> flngang;  // layback angle (deg until scaled)
  kel::FArray<double, 2, 2> flnght;   // flange height
  kel::FArray<double, 2> flngcls;     // axial clearance between roller and the flanges of race k
  kel::FArray<double, 2, 2, 2> flngorigin;  // (coordinate, j, k) flange origin in race coordinates
  kel::FArray<double, 3, 3, 2, 2> traf;     // race frame to the contact frame of flange j of race k
  // Cage segments.
  kel::FArray<double, 2, CS> cagedia;     // outside (1) and inside (2) diameter of segment s
  kel::FArray<double, 2, CS> cagerad;     // outside and inside radius
  kel::FArray<double, CS> cagewidth;      // width of segment s
  kel::FArray<double, 2, CS> cagecls;     // outer and inner clearance of segment s
  double cageangcut = 0;                  // cut angle of a segmented cage (echoed, not used)
  kel::FArray<double, CS> cageconeang;    // cone angle of segment s (deg until scaled)
  kel::FArray<double, CS> cseglen;        // angular length of segment s (deg)
  double bcagemass = 0;                   // nominal mass of one cage segment
  kel::FArray<double, 3> bcagemi;         // nominal principal moments of one cage segment
  kel::FArray<double, CS> cagemass;       // mass of segment s
  kel::FArray<double, 3, CS> cagemi;      // principal moments of inertia of segment s
  kel::FArray<double, 3, CS> cageframe;   // principal-frame angles of segment s (deg until scaled)
  kel::FArray<double, 3, CS> cagegeocen;  // mass-centre offset of segment s
  kel::FArray<double, 3, 3, CS> cagegeotoprin;  // geometric-to-principal frame of segment s
  kel::FArray<double, CS>
      cagegsclss;  // reciprocal half radial play of each cage segment (1/length)
  // Guide lands (land l of segment s).
  kel::FArray<double, 4, CS> cagegsdia;    // diameter of cage land l
  kel::FArray<double, 4, CS> cagegsrad;    // radius of cage land l
  kel::FArray<double, 4, CS> cagegswidth;  // width of cage land l
  kel::FArray<double, 4, CS> cagegspos;    // axial position of cage land l
  kel::FArray<double, 4, CS> cagegscls;    // diametral clearance of land l
  kel::FArray<double, 4, CS> racegsrad;    // radius of the race land facing cage land l
  kel::FArray<double, 3, 4, CS>
      cagegsradvar;  // radius variation of cage land l (ellipse axes, or lobes)
  kel::FArray<double, 3, 4, CS> racegsradvar;  // radius variation of the facing race land
  // Pockets, nominal per segment.
  kel::FArray<double, 2, CS> bpoccls;  // nominal pocket clearances I and II
  kel::FArray<double, 2, CS>
      bpocconanglim;  // contact-angle limits of the pockets (deg until scaled)
  kel::FArray<double, 3, PGS, CS> bpocgsang;  // angles of pocket guide surface j (deg until scaled)
  kel::FArray<double, 3, PGS, CS> bpocgscen;  // centre of pocket guide surface j
  kel::FArray<double, 2, PGS, CS> bpocgslen;  // width (1) and length (2) of pocket guide surface j
  // Pockets, per pocket p of segment s.
  kel::FArray<double, 2, RE, CS> pocclsvar;  // clearance deviations I and II
  kel::FArray<double, 3, RE, CS>
      pocangvar;  // angle deviations: azimuth, two tilts (deg until scaled)
  kel::FArray<double, RE, CS> pocthknsvar;          // thickness deviation
  kel::FArray<double, 2, RE, CS> poccenvar;         // centre deviation: axial, radial
  kel::FArray<double, RE, CS> pocwidthvar;          // width deviation (no record sets it)
  kel::FArray<double, 3, PGS, RE, CS> pocgscenvar;  // centre deviation of guide surface j
  kel::FArray<double, RE, CS> pocfrac;      // fraction of the pocket that belongs to the segment
  kel::FArray<double, 2, RE, CS> poccls;    // half operating clearances I and II
  kel::FArray<double, 3, RE, CS> pocang;    // pocket orientation
  kel::FArray<double, RE, CS> pocthkns;     // pocket thickness
  kel::FArray<double, RE, CS> pocconlimb;   // half the pocket thickness
  kel::FArray<double, 3, RE, CS> poccen;    // pocket centre in the segment frame
  kel::FArray<double, RE, CS> pocwidth;     // pocket width
  kel::FArray<double, RE, CS> pocrad;       // pocket radius
  kel::FArray<double, 2, RE, CS> poclimt;   // contact-angle limits of the pocket surface
  kel::FArray<double, 2, RE, CS> poclimz;   // limits across the wall
  kel::FArray<double, 2, RE, CS> poclimp;   // angular limits of the pocket surface
  kel::FArray<double, RE, CS> pocapex1;     // spherical ball pocket term
  kel::FArray<double, RE, CS> pocapex2;     // spherical ball pocket term
  kel::FArray<double, RE, CS> pocconeang;   // conical ball pocket: cone angle
  kel::FArray<double, RE, CS> spocconeang;  // its sine
  kel::FArray<double, RE, CS> cpocconeang;  // its cosine
  kel::FArray<double, RE, CS> pocapex;      // apex distance
  kel::FArray<double, 3, PGS, RE, CS> pocgsang;     // angles of guide surface j of the pocket
  kel::FArray<double, 3, PGS, RE, CS> pocgscen;     // centre of guide surface j of the pocket
  kel::FArray<double, 2, 4, PGS, RE, CS> pocgscor;  // corners of guide surface j in its plane
  kel::FArray<double, 3, 3, RE, CS> cagetopoc;      // segment frame to pocket frame
  kel::FArray<double, 3, 3, PGS, RE, CS> poctogs;   // pocket frame to the frame of guide surface j

 private:
  template <typename T, int... N>
  static kel::FArray<T, N...> filled(T v) {
    kel::FArray<T, N...> a;
    a.fill(v);
    return a;
  }
};
inline Brggeom brggeom{};
