// Results of the run: contact results, body forces, lives, output quantities and their time
// averages, the window of periodic variables. Fields are added by the routines that write them.
#pragma once

#include "io/farray.h"
#include "state/parameters.h"

struct Solutions {
  kel::FArray<double, 4> racerot;                      // revolutions of race 1 and 2 (3, 4 unused)
  kel::FArray<double, parameters::maxCS> cagewhirlr;   // cage whirl ratio per segment
  kel::FArray<double, parameters::maxCS> cageangvelr;  // cage angular-velocity ratio per segment
  kel::FArray<double, parameters::maxRE> reorbvelr;    // element orbital-velocity ratio
  kel::FArray<double, 3, parameters::maxRE>
      reangvels;         // element angular velocity (magnitude, polar angle, azimuth)
  double powerloss = 0;  // total power loss (dimensionless)
  double chrnfrac = 0;   // churning fraction of the power loss
  kel::FArray<double, parameters::maxRE> rewrtt;   // element wear-rate averages
  kel::FArray<double, 2> racewrt;                  // race wear-rate averages
  kel::FArray<double, parameters::maxCS> cagewrt;  // cage wear-rate averages
  // Output quantities of the current output step (angles in rad, dimensionless unless stated).
  double ctime = 0;              // current time (s)
  double cstp = 0;               // current step size (s)
  double angp1 = 0;              // orbital angle of element 1 (revolutions)
  double bangvel = 0;            // reference speed |spin race 2 - spin race 1|; 1 when equal
  kel::FArray<int, 2> kconload;  // 1 when no element loads race 1, 2
  kel::FArray<double, 2, parameters::maxRE> reaxis;   // element first axis (polar angle, azimuth)
  kel::FArray<double, parameters::maxRE> reorbvelrt;  // running average of reorbvelr
  kel::FArray<double, parameters::maxRE> reorbvelrp;  // previous value of reorbvelr
  double reovt = 0;                                   // mean of reorbvelrt over the elements
  double avereex = 0;                                 // average element excursion (length)
  kel::FArray<double, 3, 3> cageangvels;  // cage angular velocity (magnitude, polar angle, azimuth)
  kel::FArray<double, 3, 3> cagepos;      // cage mass centre (axial, radial, azimuth)
  kel::FArray<double, 3, 3> cagevels;     // cage velocity (axial, radial, whirl rate)
  kel::FArray<double, 3, 3> cageaccs;     // cage acceleration (axial, radial, angular)
  kel::FArray<double, parameters::maxCS> cageangvelrt;  // running average of cageangvelr
  kel::FArray<double, parameters::maxCS> cageangvelrp;  // previous value of cageangvelr
  kel::FArray<double, parameters::maxCS> cagewhirlrt;   // running average of cagewhirlr
  kel::FArray<double, parameters::maxCS> cagewhirlrp;   // previous value of cagewhirlr
  kel::FArray<double, 2, 3> cageaxis;                   // cage first axis (polar angle, azimuth)
  double cavt = 0;                                      // mean of cageangvelrt over the segments
  double cwvt = 0;                                      // mean of cagewhirlrt over the segments
  kel::FArray<double, 3, 2> raceangvels;  // race angular velocity (magnitude, polar angle, azimuth)
  kel::FArray<double, 3, 2> racepos;      // race mass centre (axial, radial, azimuth)
  kel::FArray<double, 3, 2> racevels;     // race velocity (axial, radial, angular)
  kel::FArray<double, 3, 2> raceaccs;     // race acceleration (axial, radial, angular)
  kel::FArray<double, 2, 2> raceaxis;     // race first axis (polar angle, azimuth)
  // Running time averages (t) and previous values (p); wear rates in the user's units.
  kel::FArray<double, parameters::maxRE> rerewrt,
      rerewrp;  // element/element wear rate of element i
  kel::FArray<double, parameters::maxRE> reresvt, reresvp;  // friction power of the pair (i, i+1)
  kel::FArray<double, parameters::maxRace, parameters::maxRE> resvt,
      resvp;  // element/race friction power (slots 1-4)
  kel::FArray<double, parameters::maxRace, parameters::maxRE> rewrt,
      rewrp;  // element/race wear rate (slots 1-4)
  kel::FArray<double, 2, parameters::maxRE> reendwrt, reendwrp;  // roller end wear rate
  kel::FArray<double, parameters::maxFlng, parameters::maxRE> flngsvt,
      flngsvp;                                   // flange friction power
  kel::FArray<double, 4, 3> clandwrt, clandwrp;  // guide-land wear rate
  kel::FArray<double, 4, 3> clandsvt, clandsvp;  // guide-land friction power
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocsvt,
      pocsvp;  // pocket friction power
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS> pocwrt,
      pocwrp;                              // pocket wear rate
  kel::FArray<double, 2> racewr, racewrp;  // race wear rate, its previous value (average: racewrt)
  kel::FArray<double, 4> raceflngwr, raceflngwrt,
      raceflngwrp;  // race flange wear rate (race 1 I, II, race 2 I, II)
  double plt = 0;   // running average of powerloss
  double plp = 0;   // previous value of powerloss
  double cwrt = 0;  // mean cage wear rate over the segments
  // Raw load x sliding-speed values and the wear rates the averaging made of them: a wear
  // field that still holds its wear rate was not rewritten and is not scaled again.
  kel::FArray<double, parameters::maxRace, parameters::maxRE> rewrraw,
      rewrleft;                                                       // element/race (slots 1-4)
  kel::FArray<double, parameters::maxRE> rerewrraw, rerewrleft;       // element/element
  kel::FArray<double, 2, parameters::maxRE> reendwrraw, reendwrleft;  // roller ends
  // Report.
  kel::FArray<double, 10> apervar;  // window averages of pervar rows (1 in power units)
  kel::FArray<double, 1348>
      alist;  // row buffer of report, plot and graphics records (longest: 33 x 40 + 28)
  // Window of periodic variables for the final averages.
  static constexpr int mstepcount = 200;  // slots of the window
  int kstore = 0;                         // filled slots
  int mvars = 6;                          // variables per slot (9 with a cage)
  kel::FArray<double, 200> currtime;      // slot times
  kel::FArray<double, 10, 200> pervar;    // variables per slot
  int itherstart = 0;                     // first step of the latest thermal window
  int itherend = 0;                       // last step of the latest thermal window
  // Body force sums, orbiting-frame loads and contact results of the derivative routine.
  kel::FArray<double, parameters::maxRE> cenforce;  // centrifugal force m r thetadot^2 of element i
  kel::FArray<double, parameters::maxRE> gymoment;  // gyroscopic moment of element i
  kel::FArray<double, 3, parameters::maxRE>
      remff;  // orbiting-frame load on element i (axial, radial, tangential)
  kel::FArray<double, 3, 3> cagemff;     // orbiting-frame load on cage segment s, bearing frame
  kel::FArray<double, 3, 2> racemff;     // orbiting-frame load on race k, bearing frame
  kel::FArray<double, 3, 2> raceforce;   // internal force on race k, bearing frame
  kel::FArray<double, 3, 2> racemoment;  // internal moment on race k, race frame
  kel::FArray<double, 3, 3> cageforce;   // force on cage segment s, bearing frame
  kel::FArray<double, 3, 3> cagemoment;  // moment on cage segment s, segment frame
  kel::FArray<double, 3, 2>
      raceappforce;  // external (applied or computed-back) force on race k, bearing frame
  kel::FArray<double, 3, 2> raceappmoment;  // external moment on race k, race frame
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conload;  // normal load of contact (race slot k, element i)
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngforce;                                    // normal load of flange contact f of element i
  kel::FArray<int, parameters::maxRE> idrere;       // contact code of the element pair (i, i+1)
  kel::FArray<double, parameters::maxRE> rereint;   // gap or interference of the pair (i, i+1)
  kel::FArray<double, parameters::maxRE> rereload;  // normal load of the pair (i, i+1)
  kel::FArray<double, parameters::maxRE> rereslip;  // sliding speed of the pair (i, i+1)
  kel::FArray<double, parameters::maxRE> reresv;    // friction power of the pair (i, i+1)
  kel::FArray<double, parameters::maxRE> rerewr;  // wear measure of element i over both neighbours
  kel::FArray<int, parameters::maxPgs, parameters::maxRE, parameters::maxCS>
      ipoc;  // stress-limit flag of pocket surface (j, p, s)
  kel::FArray<int, parameters::maxRE, parameters::maxCS> kpoc;  // edge flag of pocket (p, s)
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS>
      pocforce;  // normal force at pocket surface
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS>
      pocdef;  // gap (+) or interference (-) at pocket surface
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS>
      pocsv;  // friction power at pocket surface
  kel::FArray<double, parameters::maxPgs, parameters::maxRE, parameters::maxCS>
      pocwr;  // wear rate at pocket surface
  kel::FArray<double, 2, parameters::maxPgs, parameters::maxRE, parameters::maxCS>
      pocconang;  // the two contact angles
  kel::FArray<double, 2, parameters::maxPgs, parameters::maxRE, parameters::maxCS>
      pocconpos;  // contact position, components 1 and 3
  kel::FArray<double, 2, parameters::maxPgs, parameters::maxRE, parameters::maxCS>
      pocconwidth;  // the two contact semi-axes
  kel::FArray<double, 3, parameters::maxRE, parameters::maxCS>
      rrepocps;  // element centre in the frame of pocket (p, s)
  kel::FArray<double, parameters::maxRE> redragforce;  // drag force on element i
  kel::FArray<double, parameters::maxRE> rechrnmom;    // churning moment on element i
  kel::FArray<double, parameters::maxRE> recdloss;     // churning and drag power of element i
  kel::FArray<double, 3, 3>
      cagechrnmom;                    // churning moments of segment s: race 1, race 2, end faces
  kel::FArray<double, 3> cagecdloss;  // churning power of segment s
  // Cleared by the input reader at the start of a run.
  double preheatfluxcoolant = 0;  // heat flux to the coolant of the previous thermal analysis
  kel::FArray<double, 2, parameters::maxRE>
      gridminenergy;  // ball attitude grid point of minimum heat per element
  kel::FArray<double, parameters::maxRE>
      betaminenergy;  // ball attitude of minimum heat generation per element
  // Shares of friction heat from the thermal effusivities (derived material constants).
  kel::FArray<double, 2> heatfracrerace;    // element share of element/race heat (race 1..2)
  double heatfracrecage = 0;                // element share of element/pocket heat
  kel::FArray<double, 2> heatfraccagerace;  // cage share of guide-land heat (race 1..2)
  // Rolling element/race contacts (race slot k, element i; slice n) and roller end/flange
  // contacts (f = 2(k - 1) + j, element i), dimensionless.
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      condef;  // deflection: signed interference, negative for a gap
  kel::FArray<double, parameters::maxRace, 2, parameters::maxRE>
      conang;  // (k,1,i) contact angle, (k,2,i) tilt of the normal (rad)
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conwidtha;  // major semi-axis (line: half the loaded length)
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conwidthb;  // minor semi-axis (line: half width)
  kel::FArray<double, parameters::maxRace, parameters::maxRE> conpress;  // maximum contact pressure
  kel::FArray<double, parameters::maxRace, parameters::maxRE> cursum;    // curvature sum
  kel::FArray<double, parameters::maxRace, parameters::maxRE> astar;     // Hertz coefficient a*
  kel::FArray<double, parameters::maxRace, parameters::maxRE> bstar;     // Hertz coefficient b*
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      acl;  // contact length of the fatigue-life model
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      qcl;  // contact load of the fatigue-life model (line contacts: set by the lives routine from
            // the slice loads, kelf1::lineload)
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      reconctrpos;  // axial offset of the contact centre from the element mass centre
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      raceconctrpos;  // axial offset of the contact centre from the race mass centre
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      radconposr;  // radial position of the contact centre in the race
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      radiusx;  // effective rolling-direction radius of the contact
  kel::FArray<double, 2, parameters::maxRace, parameters::maxRE>
      conlmts;  // axial ends of the loaded zone along the roller
  kel::FArray<double, parameters::maxGrid, parameters::maxRace, parameters::maxRE>
      condefdis;  // slice interference
  kel::FArray<double, parameters::maxGrid, parameters::maxRace, parameters::maxRE>
      conloaddis;  // slice load per unit length
  kel::FArray<double, parameters::maxGrid, parameters::maxRace, parameters::maxRE>
      conwidthdis;  // slice half width
  kel::FArray<double, parameters::maxGrid, parameters::maxRace, parameters::maxRE>
      xcoord;  // slice axial position
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngdef;  // flange interference with reversed sign (positive gap)
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngconwidtha;  // flange contact major semi-axis
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngconwidthb;  // flange contact minor semi-axis
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngconposz;  // height of the flange contact point on the flange face
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngreconpos;  // radial distance of the flange contact from the roller axis
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngentvel;  // entrainment speed of the flange contact
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngslip;  // sliding speed of the flange contact
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      flngsv;  // friction power of the flange contact
  kel::FArray<double, parameters::maxFlng, parameters::maxRE>
      raceflngwri;  // load x sliding speed of the flange contact
  kel::FArray<double, 2, parameters::maxRE>
      reendwr;  // load x sliding speed summed over roller end j
  kel::FArray<int, parameters::maxFlng, parameters::maxRE>
      idflngcon;  // 1 when the linear flange load law applied
  // Traction results per race contact (race slot k, element i), used by the twin-element copy.
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      resv;  // friction power of the contact
  kel::FArray<double, parameters::maxRace, parameters::maxRE> rewr;  // load x slip integral
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      repv;  // largest pressure x slip speed (dimensional)
  kel::FArray<double, 2, parameters::maxRace, parameters::maxRE>
      repvx;  // normalised position of that maximum
  kel::FArray<double, parameters::maxRace, parameters::maxRE> spintoroll;  // spin-to-roll ratio
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      rollvel;  // rolling (entrainment) velocity
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      filmthk;  // isothermal central film (dimensional)
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      filmmodfac;  // thermal film reduction factor
  kel::FArray<double, parameters::maxRace, parameters::maxRE> reracemaxslip;  // largest slip speed
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      reracetrac;  // traction coefficient at the largest slip
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      shearthinfac;  // shear-thinning factor at the largest slip
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      contempr;  // mean flash-temperature rise
  kel::FArray<double, parameters::maxRace, parameters::maxRE> filmtemp;  // mean film temperature
  // Fatigue lives (race slot k, element i; life kind j: 1 basic, 2 Tallian-modified, 3
  // STLE-modified). Capacities dimensionless (loads in force scale, stresses in pressure scale),
  // contact lives in millions of revolutions of the faster race, race, element and bearing lives in
  // hours.
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      qcap;  // original LP load capacity of the race contact
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      gparamlp;  // LP geometric parameter, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      gparamsm;  // SM geometric parameter, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      gparamih;  // IH geometric parameter, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      gparamlpre;  // LP geometric parameter, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      gparamsmre;  // SM geometric parameter, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      gparamihre;  // IH geometric parameter, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      pcaplp;  // LP stress capacity, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      pcapsm;  // SM stress capacity, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      pcapih;  // IH stress capacity, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      pcaplpre;  // LP stress capacity, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      pcapsmre;  // SM stress capacity, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      pcapihre;  // IH stress capacity, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      qcaplp;  // LP load capacity, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      qcapsm;  // SM load capacity, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      qcapih;  // IH load capacity, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      qcaplpre;  // LP load capacity, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      qcapsmre;  // SM load capacity, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      qcapihre;  // IH load capacity, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conllps;  // basic LP contact life, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conlsms;  // basic SM contact life, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conlihs;  // basic IH contact life, race side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conllpres;  // basic LP contact life, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conlsmres;  // basic SM contact life, element side
  kel::FArray<double, parameters::maxRace, parameters::maxRE>
      conlihres;  // basic IH contact life, element side
  kel::FArray<double, parameters::maxRace>
      qcapacity;  // original LP capacity of slot k at the heaviest-loaded element
  kel::FArray<double, parameters::maxRace>
      pcapacitylp;  // LP stress capacity of slot k at that element
  kel::FArray<double, parameters::maxRace>
      qcapacitylp;  // LP load capacity of slot k at that element
  kel::FArray<double, parameters::maxRace>
      pcapacitysm;  // SM stress capacity of slot k at that element
  kel::FArray<double, parameters::maxRace>
      qcapacitysm;  // SM load capacity of slot k at that element
  kel::FArray<double, parameters::maxRace>
      pcapacityih;  // IH stress capacity of slot k at that element
  kel::FArray<double, parameters::maxRace>
      qcapacityih;  // IH load capacity of slot k at that element
  kel::FArray<double, parameters::maxRace>
      pcapacitylpre;  // LP stress capacity of that element at contact k
  kel::FArray<double, parameters::maxRace>
      qcapacitylpre;  // LP load capacity of that element at contact k
  kel::FArray<double, parameters::maxRace>
      pcapacitysmre;  // SM stress capacity of that element at contact k
  kel::FArray<double, parameters::maxRace>
      qcapacitysmre;  // SM load capacity of that element at contact k
  kel::FArray<double, parameters::maxRace>
      pcapacityihre;  // IH stress capacity of that element at contact k
  kel::FArray<double, parameters::maxRace>
      qcapacityihre;                     // IH load capacity of that element at contact k
  kel::FArray<double, 4, 3> racelife;    // original LP life of race k (1, 2) by kind (hours)
  kel::FArray<double, 4, 3> racelifelp;  // LP life of race k by kind (hours)
  kel::FArray<double, 4, 3> racelifesm;  // SM life of race k by kind (hours)
  kel::FArray<double, 4, 3> racelifeih;  // IH life of race k by kind (hours)
  kel::FArray<double, parameters::maxRE, 3> relifelp;  // LP life of element i by kind (hours)
  kel::FArray<double, parameters::maxRE, 3> relifesm;  // SM life of element i by kind (hours)
  kel::FArray<double, parameters::maxRE, 3> relifeih;  // IH life of element i by kind (hours)
  kel::FArray<double, 3> relifelpm;  // LP life of the heaviest-loaded element by kind
  kel::FArray<double, 3> relifesmm;  // SM life of the heaviest-loaded element by kind
  kel::FArray<double, 3> relifeihm;  // IH life of the heaviest-loaded element by kind
  kel::FArray<double, 3> brglife;    // original LP bearing life by kind (hours)
  kel::FArray<double, 3> brglifelp;  // LP bearing life by kind (hours)
  kel::FArray<double, 3> brglifesm;  // SM bearing life by kind (hours)
  kel::FArray<double, 3> brglifeih;  // IH bearing life by kind (hours)
  kel::FArray<double, parameters::maxRace>
      stlelubfac;  // STLE lubrication factor of contact k of the heaviest-loaded element
  kel::FArray<double, parameters::maxRace> stlelamda;  // film parameter of that contact
  double stlelubfacre = 0;  // STLE lubrication factor of the heaviest-loaded element
  double stlelamdare = 0;   // film parameter of that element
  kel::FArray<int, parameters::maxRace, parameters::maxRE>
      npoints;  // integration points of a point contact (8 or 12)
  kel::FArray<double, parameters::maxGrid, parameters::maxRace, parameters::maxRE>
      conslipdis;  // rolling-direction slip at point (slice) n
  kel::FArray<double, parameters::maxGrid, parameters::maxRace, parameters::maxRE>
      contracdis;  // rolling-direction traction coefficient at point (slice) n
  // Contact temperatures of the set-up and the heat balance.
  kel::FArray<double, 2, 4, parameters::maxRE>
      contemp;  // contact temperatures, 8 per element (absolute, input units)
  kel::FArray<double, 4, parameters::maxRE>
      conflex;  // race flexing at the contact (not modelled: stays 0)
  // Guide-land contacts (contact point j 1..4, land l 1..4, segment s 1..3), from kele2.
  kel::FArray<int, 4, 3> nlandpts;  // contact points of land l (1 before the scan)
  kel::FArray<int, 4, 4, 3> iland;  // 1 when the land stress limit capped the force at point j
  kel::FArray<double, 4, 4, 3> clandforce;  // dry normal force or resultant film force at point j
  kel::FArray<double, 4, 4, 3>
      clanddef;  // mean gap over the contact zone (negative = interference)
  kel::FArray<double, 4, 4, 3> clandconang;  // angle of point j around the cage (rad)
  kel::FArray<double, 4, 4, 3> clandattang;  // film attitude angle at point j (rad); 0 when dry
  kel::FArray<double, 3, 4, 4, 3>
      clandconposc;  // contact point, cage frame, from the cage geometric centre
  kel::FArray<double, 3, 4, 4, 3>
      clandconposr;  // contact point, race frame, from the race geometric centre
  kel::FArray<double, 2, 4, 4, 3>
      clandconwidth;                  // half length along the axis, half width of the line contact
  kel::FArray<double, 4, 3> clandsv;  // friction power of land l, summed over its points
  kel::FArray<double, 4, 3> clandwr;  // wear rate of land l, summed over its points (dimensional)
  // Heat balance of the latest thermal update (powers dimensionless; temperature differences
  // in the absolute unit of the unit system; coefficients in the user's units).
  double totavepowerloss = 0;            // mean total power loss over the window
  double actavetime = 0;                 // length of that window (dimensionless time)
  kel::FArray<double, 3> heatfluxre;     // heat into one element: race 1, race 2, pocket
  kel::FArray<double, 2> heatfluxrace;   // heat into race k from contacts, flanges, lands
  kel::FArray<double, 2> heatfluxrace2;  // flange and guide-land part of heatfluxrace
  double heatfluxcage = 0;               // friction heat into one cage segment
  double heatfluxcoolant = 0;            // heat carried away by the coolant
  double tolheatfluxcoolant = 0;         // relative change of heatfluxcoolant since the last update
  kel::FArray<double, 2> therresrace;    // radial conduction resistance of race k
  kel::FArray<double, 2> therresracea;   // inner surface to radial mean resistance of race k
  kel::FArray<double, 2> deltemprace;    // raceway to outer surface (1) or bore (2) drop
  kel::FArray<double, 2> deltempracea;   // inner surface minus radial mean temperature of race k
  double deltempcoolant = 0;             // coolant rise from inlet to exit
  double deltempcoolantre = 0;           // element minus coolant exit temperature
  double deltempcoolantcage = 0;         // cage minus coolant exit temperature
  kel::FArray<double, parameters::maxRE> rehtcs;    // element heat-transfer coefficient, 1..nre
  kel::FArray<double, parameters::maxCS> cagehtcs;  // cage heat-transfer coefficient per segment
};
inline Solutions solutions{};
