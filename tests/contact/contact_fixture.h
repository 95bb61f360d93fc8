// Small bearings filled directly into the records for the race-contact tests: a deep-groove
// ball bearing and a cylindrical roller bearing in the dimensionless system (element radius 1).
#pragma once

#include <cmath>

#include "contact/race_contact.h"
#include "core/derivatives.h"
#include "state/brggeom.h"
#include "state/constants.h"
#include "state/fatiguecons.h"
#include "state/genvecs.h"
#include "state/loadder.h"
#include "state/revecs.h"
#include "state/solutions.h"
#include "state/vecmats.h"
#include "support/contact_models.h"
#include "support/fixture.h"

namespace kt {

class ContactTest : public StateTest {
 public:
  static constexpr double rp = models::rp;    // pitch radius
  static constexpr double qm = models::qm;    // Hertz load constant: 1/E* in scaled units
  static constexpr double ql1 = models::ql1;  // line-contact deflection constant
  static constexpr double ql2 = models::ql2;  // line-contact half-width constant

  void common(int kbrg, int nre) { models::common(kbrg, nre); }
  // Deep-groove ball bearing with groove curvature factor f on both races, no clearance.
  void ballbearing(int nre, double f) { models::ballbearing(nre, f); }
  // Cylindrical roller bearing (see models::rollerbearing).
  void rollerbearing(int nre) { models::rollerbearing(nre); }

  static void identity(double* a) { m3::identity(a); }
  static int el(int i) { return models::el(i); }
  static int race(int k) { return models::race(k); }
  static void place(int i, double xa, double r, double th) { models::place(i, xa, r, th); }
  // Body kinematics from the state, then the race contacts of element i.
  static void contact(int i) {
    kelb1::posandvels();
    revecs.ire = i;
    kelc1::kelc1();
  }
};

}  // namespace kt
