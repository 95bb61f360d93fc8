// Which records each input holds: every conditional record present and absent, for every
// bearing type; a reader that reads one record too many or too few misreads the rest.
#include <cctype>
#include <cmath>
#include <functional>

#include "input_support.h"
#include "state/brggeom.h"
#include "state/devices.h"
#include "state/fatiguecons.h"
#include "state/matprop.h"
#include "state/opcond.h"
#include "state/options.h"
#include "state/setupf2.h"
#include "state/tracprop.h"

namespace {

using Lines = std::vector<std::string>;

// One input variant. The edit changes a copy of the named sample, and the check reads the global
// state after the run. Where the check is empty, the comparison of echoed labels in the test body
// does the work.
struct Case {
  const char* name;
  const char* sample;
  std::function<void(Lines&)> edit;
  std::function<void()> check;
  int status = 0;  // stop status of the input reader: 1 when the input checks stop it
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the structure.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Starts with a blank so that it can be appended directly to a record label.
const std::string z10 = " 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";

// Edits address records by label. An inserted record can itself be the anchor of the next
// insertion, so the order of the edits within a case matters.
const Case cases[] = {
    {"ball", "ball", [](Lines&) {},
     [] {
       EXPECT_EQ(brggeom.kbrg, 1);
       EXPECT_EQ(brggeom.racecrn(1), 1.0e10);
       EXPECT_EQ(brggeom.breendrad(2), 1.0e10);
       EXPECT_EQ(brggeom.racecenlen(1), 0.0);
       EXPECT_EQ(fatiguecons.rmsaspht(2), 0.1e-6);
       EXPECT_EQ(brggeom.runid, "Deep-groove ball bearing 6205, SI");
     }},
    {"cylindrical", "cylindrical", [](Lines&) {},
     [] {
       EXPECT_EQ(brggeom.racecenlen(1), 4.5e-3);  // the land limit, not the 4.0e-3 read
       EXPECT_EQ(brggeom.flngcls(1), 10.0e-6);
       EXPECT_EQ(brggeom.flnght(1, 2), 0.0);
       EXPECT_EQ(brggeom.flnght(2, 1), 2.0e-3);
     }},
    {"spherical", "spherical", [](Lines&) {}, [] { EXPECT_EQ(brggeom.freeconang, 10.0); }},
    {"tapered", "tapered", [](Lines&) {},
     [] {
       EXPECT_EQ(tracprop.lubname, "Mineral oil ISO VG 68, user-defined properties");
       EXPECT_EQ(tracprop.viscoeff(3), 0.0);
       EXPECT_EQ(tracprop.tracviscoeff(4), 0.03);
       EXPECT_EQ(tracprop.reracefilm(2), 1.0e-7);
       EXPECT_EQ(brggeom.racetaper(1), 14.0);
     }},
    {"spherical tapered", "sphtapered", [](Lines&) {},
     [] { EXPECT_EQ(brggeom.racetaper(2), 8.0); }},
    {"constraint record", "ball",
     [](Lines& l) {
       // The second number of REC1 asks for the constraint record. Its twelve numbers are told
       // apart by mixed zeros and ones: the fourth is kfd(4), the eighth and ninth are kmd(2) and
       // kmd(3).
       kti::set(l, "REC1", "REC1 0 1 0 0 0 0 5 1 0 1 0 10 1 5");
       kti::insert_after(l, "REC2", "CONSTR 1 1 1 0 0 0 1 0 1 0 1 0");
     },
     [] {
       EXPECT_EQ(options.kfd(4), 0);
       EXPECT_EQ(options.kmd(2), 0);
       EXPECT_EQ(options.kmd(3), 1);
     }},
    {"no constraint record", "ball", [](Lines&) {},
     [] {
       // For flags of 0 or 1 a sum of 2 means that both are set, the default without the record.
       for (int k = 1; k <= 6; ++k) EXPECT_EQ(options.kfd(k) + options.kmd(k), 2);
     }},
    {"file-name record", "ball",
     [](Lines& l) {
       // The fifth number of REC1 asks for the file names. Checking the first and the ninth plot
       // name shows that the record was read to its end.
       kti::set(l, "REC1", "REC1 0 0 0 0 1 0 5 1 0 1 0 10 1 5");
       kti::insert_after(l, "REC2", "FILES RESTART P1 P2 P3 P4 P5 P6 P7 P8 P9");
     },
     [] {
       EXPECT_EQ(devices.finname, "RESTART");
       EXPECT_EQ(devices.pltnames(9), "P9");
     }},
    {"thermal records, lubricant coolant", "ball",
     [](Lines& l) {
       // The eleventh number of REC1 brings in REC2.4 and THERMAL. At 1 no coolant record follows;
       // at 2, in the next case, COOLANT is read as well.
       kti::set(l, "REC1", "REC1 0 0 0 0 0 0 5 1 0 1 1 10 1 5");
       kti::insert_after(l, "VARIATION", "REC2.4 1 0 0 0 0");
       kti::insert_after(l, "CAGE1", "THERMAL 323.0 1.0E-6 1.0E5 0.0 0.0 0.1 0.2");
       // The coolant is the lubricant, so a lubricant is selected.
       kti::set(l, "REC10.0", "REC10.0 1 0 0 0 0 0 0 0 0 0 0");
       kti::insert_after(l, "RERACE", "FILM 1.0E-7 0.8");
     },
     [] {
       // REC2.4 has 0 as its second number here and modeth comes out as 2; with 1 there, in the
       // next case, it comes out as 1.
       EXPECT_EQ(options.modeth, 2);
       EXPECT_EQ(options.kcoolant, 1);
     }},
    {"thermal records with coolant record", "ball",
     [](Lines& l) {
       kti::set(l, "REC1", "REC1 0 0 0 0 0 0 5 1 0 1 2 10 1 5");
       kti::insert_after(l, "VARIATION", "REC2.4 2 1 1 3 4");
       kti::insert_after(l, "CAGE1", "THERMAL 323.0 1.0E-6 1.0E5 0.0 0.0 0.1 0.2");
       kti::insert_after(l, "THERMAL", "COOLANT 870.0 0.03 1900.0 0.13");
     },
     [] {
       EXPECT_EQ(options.modeth, 1);
       EXPECT_EQ(options.kmatpropmod, 4);
     }},
    {"stiffness-map record", "ball",
     [](Lines& l) {
       // The seventh number of REC3.3, here 3, asks for the STIFF record, whose first number is
       // pctdisp.
       kti::set(l, "REC3.3", "REC3.3 0 0 0 1 1 1 3 0 100 100 100 111 111 0");
       kti::insert_after(l, "TEMPS", "STIFF 2.0 0.0 0.0 0.0 10000.0");
     },
     [] { EXPECT_EQ(opcond.pctdisp, 2.0); }},
    {"quasi-static run: default stiffness map, no inertia record", "ball",
     [](Lines& l) {
       // A first number of -1 makes the run quasi-static.
       kti::set(l, "REC1", "REC1 -1 0 0 0 0 0 5 1 0 1 0 10 1 5");
       // The fourth to sixth numbers would ask for inertia records in a dynamic run. None is
       // inserted, so a reader that still looked for one would consume the next record and the
       // labels would no longer match.
       kti::set(l, "VARIATION", "VARIATION 0 0 0 1 1 1 0 0 0 0 0 0 0");
     },
     [] {
       // No STIFF record is given either, so these values are the defaults the set-up supplies.
       EXPECT_EQ(options.kstif, 2);
       EXPECT_EQ(opcond.pctdisp, 1.0);
       EXPECT_EQ(opcond.rpmrange(2), 0.0);
       EXPECT_EQ(opcond.rpmrange(4), 10000.0);
     }},
    {"inertia records", "ball",
     [](Lines& l) {
       // The fourth number asks for the element inertia record, the fifth for race 1 and the sixth
       // for race 2. With 1 0 1, race 1 is skipped in the middle of the sequence.
       kti::set(l, "VARIATION", "VARIATION 0 0 0 1 0 1 0 0 0 0 0 0 0");
       kti::insert_after(l, "GEOM5A",
                         "REINERTIA 2.0E-3 1.0E-8 1.0E-8 1.0E-8 0.0 0.0 0.0 0.0 0.0 0.0");
       kti::insert_after(l, "REINERTIA",
                         "RACE2INERTIA 0.1 1.0E-5 1.0E-5 1.0E-5 0.0 0.0 0.0 0.0 0.0 5.0");
     },
     [] {
       EXPECT_EQ(brggeom.remass(1), 2.0e-3);
       EXPECT_GT(brggeom.racemass(1), 0.0);  // no record for race 1: its nominal mass
       // The last number of the race 2 record, so the whole record was consumed and stored under
       // the right race.
       EXPECT_EQ(brggeom.raceframe(3, 2), 5.0);
     }},
    {"load variation 1, speed variation 2, orbit", "ball",
     [](Lines& l) {
       // The first number is the load code, the second the speed code and the third asks for the
       // orbit record. The codes also set the record length: load code 1 and speed code 2 take
       // four numbers each.
       kti::set(l, "VARIATION", "VARIATION 1 2 1 0 0 0 0 0 0 0 0 0 0");
       kti::insert_after(l, "TEMPS", "LOADVAR 0.5 0.5 100.0 200.0");
       kti::insert_after(l, "LOADVAR", "SPEEDVAR 10.0 20.0 5.0 6.0");
       kti::insert_after(l, "SPEEDVAR", "ORBIT 0.1 0.0 50.0 0.5 0.5");
     },
     [] {
       // The last numbers of LOADVAR and SPEEDVAR. racevibamp stays 0 because it is load code 2
       // that fills it, as the next case shows.
       EXPECT_EQ(opcond.rotloadrpm(2), 200.0);
       EXPECT_EQ(opcond.racespeedfreq(2), 6.0);
       EXPECT_EQ(opcond.brgangvel, 50.0);
       EXPECT_EQ(opcond.racevibamp(1, 1), 0.0);
     }},
    {"load variation 2, speed variation 1", "ball",
     [](Lines& l) {
       // The swapped codes read longer records: eight numbers for load code 2 and six for speed
       // code 1. The fourth and last numbers of LOADVAR and the last of SPEEDVAR are checked.
       kti::set(l, "VARIATION", "VARIATION 2 1 0 0 0 0 0 0 0 0 0 0 0");
       kti::insert_after(l, "TEMPS", "LOADVAR 1.0 2.0 3.0 4.0 5.0 6.0 7.0 8.0");
       kti::insert_after(l, "LOADVAR", "SPEEDVAR 1.0 2.0 3.0 4.0 5.0 6.0");
     },
     [] {
       EXPECT_EQ(opcond.racevibamp(1, 2), 4.0);
       EXPECT_EQ(opcond.racevibfreq(2), 8.0);
       EXPECT_EQ(opcond.endtime(2), 6.0);
     }},
    {"variation codes 3 read nothing", "ball",
     [](Lines& l) { kti::set(l, "VARIATION", "VARIATION 3 3 0 0 0 0 0 0 0 0 0 0 0"); }, [] {}},
    {"element imperfections 1 and race 2 imperfections, ball", "ball",
     [](Lines& l) {
       // The sixth number of REC3.2 is the element imperfection code, the seventh and eighth ask
       // for the race 1 and race 2 records. For a ball the element record holds one number and the
       // race record six.
       kti::set(l, "REC3.2", "REC3.2 1 1 9 1 0 1 0 1 0 0 0 0");
       kti::insert_after(l, "GEOM5A", "REIMP 1.0E-7");
       kti::insert_after(l, "REIMP", "RACE2IMP 1.0E-6 2.0 0.0 0.01 3.0 0.0");
     },
     [] {
       EXPECT_EQ(brggeom.rermsdiavar, 1.0e-7);
       EXPECT_EQ(brggeom.rlradvar(2, 2), 2.0);
       EXPECT_EQ(brggeom.cfacvar(2, 2), 3.0);
       EXPECT_EQ(options.kracegeoimp(4), 1);
     }},
    {"explicit element diameters: four records whatever nre", "ball",
     [](Lines& l) {
       // Element code 2 replaces the single REIMP record by a table of 40 diameters, ten to a
       // record. This bearing has 9 elements, yet all four records must be present.
       kti::set(l, "REC3.2", "REC3.2 1 1 9 1 0 2 0 0 0 0 0 0");
       kti::insert_after(l, "GEOM5A", "DIA1 1.0E-6 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
       kti::insert_after(l, "DIA1", "DIA2" + z10);
       kti::insert_after(l, "DIA2", "DIA3" + z10);
       kti::insert_after(l, "DIA3", "DIA4 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 4.0E-6");
     },
     [] {
       // The first and the last entry of the table are nonzero, so a lost or extra record would
       // move 4.0E-6 away from place 40.
       EXPECT_EQ(brggeom.rediavar(1), 1.0e-6);
       EXPECT_EQ(brggeom.rediavar(40), 4.0e-6);
     }},
    {"roller imperfections and race 1 line-contact imperfections", "cylindrical",
     [](Lines& l) {
       // The same element code as in the ball case, but a roller takes four numbers, and line
       // contact makes the race record eleven numbers long instead of six.
       kti::set(l, "REC3.2", "REC3.2 1 2 14 1 0 1 1 0 1 1 0 0");
       kti::insert_after(l, "FLANGES", "REIMP 1.0E-7 2.0E-7 3.0E-7 4.0E-7");
       kti::insert_after(l, "REIMP", "RACE1IMP 1.0 2.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0 11.0");
     },
     [] {
       EXPECT_EQ(brggeom.rermsclenoffset, 4.0e-7);
       // Distinct values from 1 to 11 make a shift visible: the seventh number lands in
       // rloffset(4, 1) and the eleventh, the last, in rltaper(4, 1).
       EXPECT_EQ(brggeom.rloffset(4, 1), 7.0);
       EXPECT_EQ(brggeom.rltaper(4, 1), 11.0);
     }},
    {"user element material and life factors", "ball",
     [](Lines& l) {
       // The ninth, tenth and eleventh numbers of REC3.3 choose the materials of element, race 1
       // and race 2. A 1 means user data, read from a property record followed by a life record.
       kti::set(l, "REC3.3", "REC3.3 0 0 0 1 1 1 0 0 1 100 100 111 111 0");
       kti::insert_after(l, "REC7.2.1",
                         "REMAT 7800 2.0E11 0.3 1.1E-5 40 460 0.001 60 1.0E-9 1.5E9");
       kti::insert_after(l, "REMAT", "RELIFE 1.0 2.0 3.0 4.0 5.0 6.0");
     },
     [] {
       EXPECT_EQ(options.klifemodre, 99);
       // The last number of REMAT is multiplied by sqrt(2) / 3, so 1.5e9 is stored as about
       // 7.07e8.
       EXPECT_DOUBLE_EQ(matprop.resl, std::sqrt(2.0) * 1.5e9 / 3.0);
       EXPECT_EQ(fatiguecons.hardnesslfre, 6.0);
     }},
    {"only race 2 user material", "ball",
     [](Lines& l) {
       // Here only the eleventh number is 1, so the element and race 1 stay with database entries
       // and must not ask for records of their own.
       kti::set(l, "REC3.3", "REC3.3 0 0 0 1 1 1 0 0 100 100 1 111 111 0");
       kti::insert_after(l, "REC7.2.1",
                         "RACE2MAT 7800 2.0E11 0.3 1.1E-5 40 460 0.001 60 1.0E-9 0.0");
       kti::insert_after(l, "RACE2MAT", "RACE2LIFE 0.05 0.1 1.0 1.0 1.0 1.0 1.0 1.0");
     },
     [] {
       EXPECT_EQ(options.klifemod(1), 1);  // from the database entry of race 1 (AISI 52100)
       // Reading the user life factors sets this code to 99, as klifemodre in the case before;
       // race 1 keeps the code of its database entry.
       EXPECT_EQ(options.klifemod(2), 99);
       EXPECT_EQ(matprop.racesl(2), 0.0);
       // The race life record holds eight numbers against the six of the element; rmsaspslope(2)
       // is the first of them.
       EXPECT_EQ(fatiguecons.rmsaspslope(2), 0.05);
     }},
    {"housing, shaft and cage materials, life constants", "ball",
     [](Lines& l) {
       // The twelfth and thirteenth numbers ask for the housing and shaft records and the
       // fourteenth for the four LIFE records. The cage material is chosen elsewhere, by the
       // seventh number of REC7.0 on the next line.
       kti::set(l, "REC3.3", "REC3.3 0 0 0 1 1 1 0 0 100 100 100 1 1 1");
       kti::set(l, "REC7.0", "REC7.0 0 0 0 0 0 0 1 0 1 1");
       kti::insert_after(l, "REC7.2.1", "HSNGMAT 7800 2.0E11 0.3 1.1E-5 40");
       kti::insert_after(l, "HSNGMAT", "SHFTMAT 7800 2.0E11 0.3 1.1E-5 41");
       kti::insert_after(l, "SHFTMAT", "CAGEMAT 1400 3.0E9 0.4 5.0E-5 0.3 1500 0.01 0 1.0E-8");
       kti::insert_after(l, "CAGEMAT", "LIFE1 0.95 1.2");
       kti::insert_after(l, "LIFE1", "LIFE2 1.0 1.0 10.0 2.0 1.0 10.0 1.0 10.0 2.0 1.1");
       kti::insert_after(l, "LIFE2", "LIFE3 1.0 1.0 10.0 2.0 1.0 10.0 1.0 10.0 2.0 1.2");
       kti::insert_after(l, "LIFE3", "LIFE4 1.0 10.0 2.0 1.0 10.0 1.0 10.0 2.0 1.3");
     },
     [] {
       EXPECT_EQ(matprop.shfttc, 41.0);
       EXPECT_EQ(matprop.cagewc, 1.0e-8);
       EXPECT_EQ(fatiguecons.wbdis(2), 1.2);
       // LIFE4, for the element, has nine numbers where LIFE2 and LIFE3 have ten; its last one
       // arriving here shows that the shorter length was used.
       EXPECT_EQ(fatiguecons.wbdisre, 1.3);
     }},
    {"user traction law: no element/race curve", "ball",
     [](Lines& l) {
       // With -1 the traction law is the user's own, so the input holds no RERACE record. The
       // check is empty because the matching labels are the whole test.
       kti::set(l, "REC10.0", "REC10.0 -1 0 0 0 0 0 0 0 0 0 0");
       kti::remove(l, "RERACE");
     },
     [] {}},
    {"lubricant model: film record", "ball",
     [](Lines& l) {
       kti::set(l, "REC10.0", "REC10.0 1 0 0 0 0 0 0 0 0 0 0");
       kti::insert_after(l, "RERACE", "FILM 1.0E-7 0.8");
     },
     [] { EXPECT_EQ(tracprop.strparam, 0.8); }},
    {"no cage: element/element curve", "ball",
     [](Lines& l) {
       // The fourth number is the count of cage segments. At 0 the records for the cage, its
       // material and its pocket contact all go.
       kti::set(l, "REC3.2", "REC3.2 1 1 9 0 0 0 0 0 0 0 0 0");
       for (const char* r : {"REC7.0", "REC7.1", "REC7.2.1", "CAGE1", "REPOCKET"})
         kti::remove(l, r);
       // Replaces the cage/race curve in the same position: without a cage the elements can touch
       // each other, so their curve is read there instead.
       kti::set(l, "CAGERACE", "RERE 0.1 0.0 0.0 0.0 2.0E-6");
     },
     [] { EXPECT_EQ(tracprop.rerefilm, 2.0e-6); }},
    {"cage without guide lands: no cage/race curve", "ball",
     [](Lines& l) {
       // The ninth number of REC7.0 is the count of guide lands. Without lands neither the land
       // record REC7.2.1 nor the cage/race traction curve belongs in the input.
       kti::set(l, "REC7.0", "REC7.0 0 0 0 0 0 0 111 0 0");
       kti::remove(l, "REC7.2.1");
       kti::remove(l, "CAGERACE");
     },
     [] {}},
    {"cage viscosity and arbitrary churning medium", "ball",
     [](Lines& l) {
       // The eighth number of REC3.3 chooses the churning medium. Code 2 takes a CHURN record of
       // two numbers, while the database fluid 13 in the next case takes four.
       kti::set(l, "REC3.3", "REC3.3 0 0 0 1 1 1 0 2 100 100 100 111 111 0");
       // The fifth number, here 2, asks for the CAGEVIS record, which comes before CHURN.
       kti::set(l, "REC7.0", "REC7.0 0 0 0 0 2 0 111 0 1 1");
       kti::insert_after(l, "CAGERACE", "CAGEVIS 0.01 0.02");
       kti::insert_after(l, "CAGEVIS", "CHURN 800.0 0.005");
     },
     [] {
       EXPECT_EQ(tracprop.gsvis, 0.02);
       EXPECT_EQ(setupf2.chrnvis, 0.005);
       // The two-number record carries neither a ratio nor a pressure, so these two come from the
       // set-up.
       EXPECT_EQ(setupf2.denratio, 1.0);
       EXPECT_EQ(setupf2.chrnpres, 0.0);
     }},
    {"fluid-database churning medium", "ball",
     [](Lines& l) {
       // Dry air: 300 K lies inside its tables (liquid oxygen's end at 200 K).
       kti::set(l, "REC3.3", "REC3.3 0 0 0 1 1 1 0 13 100 100 100 111 111 0");
       kti::insert_after(l, "CAGERACE", "CHURN 0.5 0.6 1.0E5 300.0");
     },
     [] {
       EXPECT_EQ(setupf2.visratio, 0.6);
       EXPECT_EQ(setupf2.chrntemp, 300.0);
     }},
    {"ball bearing with flange indicators reads no flange records", "ball",
     [](Lines& l) { kti::set(l, "REC3.2", "REC3.2 1 1 9 1 0 0 0 0 1 1 1 1"); },
     [] {
       // The flange indicators are cleared for a ball bearing, while the echo below still shows
       // the record as it was read.
       for (int f : brggeom.kflngind) EXPECT_EQ(f, 0);
       EXPECT_EQ(kti::echo_of("REC3.2"),
                 "   REC3.2         1   1   9   1   0   0   0   0   1   1   1   1");
     }},
    {"cage imperfections, land variations and cage inertia", "ball",
     [](Lines& l) {
       // The second, third and fourth numbers ask for pocket, cage-land and race-land variations
       // and the eighth for cage inertia. The ninth gives two lands, each needing its own CLAND
       // and RLAND record; the numbers after it give 1 for the first land's guidance and 0 for the
       // second's.
       kti::set(l, "REC7.0", "REC7.0 0 1 2 1 0 0 111 1 2 1 0");
       kti::insert_after(l, "REC7.2.1", "POCIMP 1.0 2.0 3.0 4.0 5.0 6.0 7.0 8.0");
       kti::insert_after(l, "POCIMP", "CLAND1 1.0 2.0 3.0");
       kti::insert_after(l, "CLAND1", "CLAND2 4.0 5.0 6.0");
       kti::insert_after(l, "CLAND2", "RLAND1 7.0 8.0");
       kti::insert_after(l, "RLAND1", "RLAND2 9.0 10.0");
       kti::insert_after(l, "RLAND2", "CAGEINERTIA 0.01 1.0 2.0 3.0 0.0 0.0 0.0 0.0 0.0 9.0");
     },
     [] {
       // The numbers run on from record to record and the last of each record is checked, so one
       // that is too short, too long or stored under the wrong land is noticed.
       EXPECT_EQ(brggeom.pocangvar(3, 1, 1), 8.0);
       EXPECT_EQ(brggeom.cagegsradvar(3, 2, 1), 6.0);
       EXPECT_EQ(brggeom.racegsradvar(2, 2, 1), 10.0);
       EXPECT_EQ(brggeom.cageframe(3, 1), 9.0);
       EXPECT_EQ(brggeom.cagegscls(2, 1), 0.0);
     },
     1},  // the unguided land keeps clearance 0, which the input checks stop on after reading all
    {"two cage segments", "ball",
     [](Lines& l) {
       // Two cage segments need the SEGMENTS record and a CAGE2 record, but no second geometry
       // record.
       kti::set(l, "REC3.2", "REC3.2 1 1 9 2 0 0 0 0 0 0 0 0");
       kti::insert_after(l, "REC7.0", "SEGMENTS 1 -5");
       kti::insert_after(l, "CAGE1", "CAGE2 2.0E-6 0.5 0.9 0.0 0.0 0.0 0.0 0.0 0.0");
     },
     [] {
       EXPECT_EQ(kela1::lseg(2), -5);
       EXPECT_EQ(opcond.poclubfilm(2), 2.0e-6);
       EXPECT_EQ(opcond.wvratio, 0.5);
       // The input gives clearance and diameters once; the second segment receives the same values
       // as the first.
       EXPECT_EQ(brggeom.cagegscls(1, 2), 0.4e-3);
       EXPECT_EQ(brggeom.cagedia(2, 2), 33.0e-3);
       EXPECT_EQ(brggeom.icageguide(1, 2), 1);  // guided by the race of segment 1
     }},
    {"land variation code 3 reads nothing; cage inertia also in a quasi-static run", "ball",
     [](Lines& l) {
       // Two rules at once: land variation codes of 3 insert no records, and the cage inertia
       // record is read in a quasi-static run, unlike those of the elements and races.
       kti::set(l, "REC1", "REC1 -1 0 0 0 0 0 5 1 0 1 0 10 1 5");
       kti::set(l, "REC7.0", "REC7.0 0 0 3 3 0 0 111 2 1 1");
       kti::insert_after(l, "REC7.2.1", "CAGEINERTIA 0.01 1.0 2.0 3.0 0.0 0.0 0.0 0.0 0.0 9.0");
     },
     [] { EXPECT_EQ(brggeom.cagemass(1), 0.01); }},
    {"race flexibility is echoed and dropped", "ball",
     [](Lines& l) { kti::set(l, "REC3.2", "REC3.2 1 1 9 1 1 0 0 0 0 0 0 0"); },
     [] {
       // The fifth number is read as 1 and then set to 0, which is why the option and the echo
       // differ.
       EXPECT_EQ(options.kraceflex, 0);
       EXPECT_EQ(kti::echo_of("REC3.2"),
                 "   REC3.2         1   1   9   1   1   0   0   0   0   0   0   0");
     }},
    {"three roller cage segments share the generated pocket faces", "cylindrical",
     [](Lines& l) {
       // With three segments, SEGMENTS lists three numbers and the CAGE record is repeated for
       // segments 2 and 3.
       kti::set(l, "REC3.2", "REC3.2 1 2 14 3 0 0 0 0 1 1 0 0");
       kti::insert_after(l, "REC7.0", "SEGMENTS 1 6 -10");
       kti::insert_after(l, "CAGE1", "CAGE2 1.0E-6 0.0 1.0 0.0 0.0 0.0 0.0 0.0 0.0");
       kti::insert_after(l, "CAGE2", "CAGE3 1.0E-6 0.0 1.0 0.0 0.0 0.0 0.0 0.0 0.0");
     },
     [] {
       // One pair of faces at half the roller diameter plus clearance, over the width
       // between the lands and the radial wall thickness.
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(2, 1, 1), (10.0e-3 + 0.2e-3) / 2.0);
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(2, 2, 1), -(10.0e-3 + 0.2e-3) / 2.0);
       // Cage width 14e-3 less two lands of 2e-3 leaves a face 10e-3 long. The next line takes
       // half the difference of the cage diameters, 6e-3, as the wall thickness.
       EXPECT_DOUBLE_EQ(brggeom.bpocgslen(1, 2, 1), 14.0e-3 - 2.0e-3 - 2.0e-3);
       EXPECT_DOUBLE_EQ(brggeom.bpocgslen(2, 1, 1), (53.0e-3 - 41.0e-3) / 2.0);
       // No pocket-face records exist for the later segments, so their faces must equal those of
       // segment 1.
       for (int s = 2; s <= 3; ++s)
         for (int j = 1; j <= 2; ++j) {
           EXPECT_EQ(brggeom.bpocgscen(2, j, s), brggeom.bpocgscen(2, j, 1));
           EXPECT_EQ(brggeom.bpocgslen(1, j, s), brggeom.bpocgslen(1, j, 1));
           EXPECT_EQ(brggeom.bpocgslen(2, j, s), brggeom.bpocgslen(2, j, 1));
         }
       EXPECT_EQ(brggeom.cagegswidth(2, 3), 2.0e-3);
       EXPECT_EQ(kela1::lseg(3), -10);
     }},
    {"ball pocket with flat faces", "ball",
     [](Lines& l) { kti::set(l, "REC7.0", "REC7.0 3 0 0 0 0 0 111 0 1 1"); },
     [] {
       // Half of ball diameter plus clearance is 4.069e-3 and the wall is 5.5e-3 thick. Faces 1
       // and 2 lie across pocket axis 2, faces 3 and 4 across axis 1, and the length of one pair
       // follows from the spacing of the other.
       const double d1 = (0.2e-3 + 7.938e-3) / 2.0, d2 = d1, t = (44.0e-3 - 33.0e-3) / 2.0;
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(2, 1, 1), d1);
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(2, 2, 1), -d1);
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(1, 3, 1), -d2);
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(1, 4, 1), d2);
       EXPECT_DOUBLE_EQ(brggeom.bpocgslen(1, 2, 1), 2.0 * d2);
       EXPECT_DOUBLE_EQ(brggeom.bpocgslen(1, 4, 1), 2.0 * d1);
       for (int j = 1; j <= 4; ++j) EXPECT_DOUBLE_EQ(brggeom.bpocgslen(2, j, 1), t);
     }},
    {"ball pocket with flat faces and unequal clearances", "ball",
     [](Lines& l) {
       kti::set(l, "REC7.0", "REC7.0 3 0 0 0 0 0 111 0 1 1");
       kti::set(l, "REC7.1", "REC7.1 44.0E-3 33.0E-3 10.0E-3 0.5E-3 0.5E-3 0.2E-3 0.6E-3 0.0 0.0");
     },
     [] {
       // Clearances of 0.2e-3 and 0.6e-3 give 4.069e-3 and 4.269e-3. The two half-widths now
       // differ, so an exchange of the pairs shows, which the equal clearances of the previous
       // case would hide.
       const double d1 = (0.2e-3 + 7.938e-3) / 2.0, d2 = (0.6e-3 + 7.938e-3) / 2.0;
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(2, 1, 1), d1);
       EXPECT_DOUBLE_EQ(brggeom.bpocgslen(1, 1, 1), d2);
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(2, 2, 1), -d1);
       EXPECT_DOUBLE_EQ(brggeom.bpocgslen(1, 2, 1), 2.0 * d2);
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(1, 3, 1), -d2);
       EXPECT_DOUBLE_EQ(brggeom.bpocgslen(1, 3, 1), d1);
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(1, 4, 1), d2);
       EXPECT_DOUBLE_EQ(brggeom.bpocgslen(1, 4, 1), 2.0 * d1);
     }},
    // The faces follow the taper of the rollers, so they push the cage towards the small ends
    // and nothing holds it back: the input checks stop the run after the last record.
    {"coned roller cage: generated faces tilt with the cone", "tapered",
     [](Lines& l) {
       kti::set(l, "REC7.0", "REC7.0 0 0 0 0 0 0 111 0 0");
       kti::remove(l, "POCGS1");
       kti::remove(l, "POCGS2");
       kti::remove(l, "POCGS3");
     },
     [] {
       // At a cone angle of 12 degrees c is about 0.978: the faces lengthen from 14e-3 to about
       // 14.31e-3, and the half wall thickness shrinks from 6e-3 to about 5.87e-3.
       const double c = std::cos(12.0 * 3.141592653589793 / 180.0);
       EXPECT_DOUBLE_EQ(brggeom.bpocgscen(2, 1, 1), (7.5e-3 + 0.2e-3) / 2.0);
       for (int j = 1; j <= 2; ++j) {
         EXPECT_DOUBLE_EQ(brggeom.bpocgslen(1, j, 1), 14.0e-3 / c);
         EXPECT_DOUBLE_EQ(brggeom.bpocgslen(2, j, 1), (53.0e-3 - 41.0e-3) * c / 2.0);
       }
       // Just one pair of faces is generated, so the third has no length.
       EXPECT_EQ(brggeom.bpocgslen(1, 3, 1), 0.0);
     },
     1},
    {"cylindrical roller pocket: generated faces on the centre line", "tapered",
     [](Lines& l) {
       // A first number of -1 selects the cylindrical pocket. The three POCGS records go with it,
       // since the faces are generated.
       kti::set(l, "REC7.0", "REC7.0 -1 0 0 0 0 0 111 0 0");
       kti::remove(l, "POCGS1");
       kti::remove(l, "POCGS2");
       kti::remove(l, "POCGS3");
     },
     [] {
       EXPECT_EQ(brggeom.bpocgscen(2, 1, 1), 0.0);
       EXPECT_EQ(brggeom.bpocgscen(2, 2, 1), 0.0);
       // The centres lie at 0, so the length shows that the faces were really made and not left
       // empty.
       EXPECT_GT(brggeom.bpocgslen(1, 2, 1), 0.0);
     }},
    {"roller pocket faces read and mirrored", "tapered", [](Lines&) {},
     [] {
       EXPECT_EQ(brggeom.bpocgsang(1, 3, 1), 25.0);
       // Face 4 is the mirror of face 3: its lean angle and axis-2 position change sign, while its
       // axis-3 position and lengths are kept.
       EXPECT_EQ(brggeom.bpocgsang(1, 4, 1), -25.0);
       EXPECT_EQ(brggeom.bpocgsang(1, 6, 1), 25.0);
       EXPECT_EQ(brggeom.bpocgscen(2, 4, 1), -3.498e-3);
       EXPECT_EQ(brggeom.bpocgscen(3, 4, 1), 0.490e-3);
       EXPECT_EQ(brggeom.bpocgscen(3, 6, 1), -2.773e-3);
       EXPECT_EQ(brggeom.bpocgslen(2, 4, 1), 1.0e-3);
       EXPECT_EQ(brggeom.bpocgslen(1, 2, 1), 10.0e-3);
     }},
};

// DirTest supplies the fixture and WithParamInterface the case; each case runs as a separate test
// with a fresh fixture.
class RecordOrder : public kt::DirTest, public ::testing::WithParamInterface<Case> {};

// The order matters: edit the lines, run the reader, compare the labels, then look at the state
// that the run left in the globals.
TEST_P(RecordOrder, EveryRecordReadInTurn) {
  const Case& c = GetParam();
  Lines lines = kti::sample(c.sample);
  c.edit(lines);
  // An assertion, so that after an unexpected status the later checks do not judge a half-read
  // input; the failure shows the printed output.
  ASSERT_EQ(kti::run(lines), c.status) << kt::read_file("PRINT.txt");
  // The central check: the labels echoed by the reader must equal those of the input, in the same
  // order. A skipped record, or one taken for another, breaks the match even if the values look
  // plausible.
  EXPECT_EQ(kti::echoed(), kti::labels(lines));
  c.check();
}

INSTANTIATE_TEST_SUITE_P(Inputs, RecordOrder, ::testing::ValuesIn(cases), [](const auto& info) {
  std::string n;
  // GoogleTest accepts only letters, digits and underscores in these names, so "thermal records,
  // lubricant coolant" becomes thermal_records__lubricant_coolant. Case names must stay distinct
  // after this replacement. The cast is needed because isalnum is undefined for negative char
  // values.
  for (const char* p = info.param.name; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

}  // namespace

namespace {

class ExampleInput : public kt::DirTest {};

TEST_F(ExampleInput, BallExampleReadsEveryRecord) {
  // KEL_SOURCE_DIR comes from the build, so the example is found whatever the working directory of
  // the test.
  const auto lines = kt::read_lines(std::string(KEL_SOURCE_DIR) + "/examples/ball/DATA.txt");
  ASSERT_EQ(kti::run(lines), 0) << kt::read_file("PRINT.txt");
  EXPECT_EQ(kti::echoed(), kti::labels(lines));
  EXPECT_EQ(brggeom.nre, 9);
  EXPECT_EQ(brggeom.ncseg, 1);
  EXPECT_EQ(options.kunit, 1);
}

}  // namespace
