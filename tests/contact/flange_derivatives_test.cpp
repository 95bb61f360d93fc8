// Derivatives of the normal flange force and moment for the quasi-static solver against
// central differences of the contact routine: the large spherical end of a tapered roller on
// its rib and the corner of a cylindrical roller on its flange, rollers tilted.
#include <cmath>
#include <string>

#include "flange_fixture.h"

namespace {

class FlangeDerivatives : public kt::FlangeTest {
 public:
  // Load of the flange contact, normal force and moment on the element (azimuth frame) and on
  // race k (bearing frame, about the race centre).
  struct Out {
    double q, be[6], ra[6];
  };
  static Out eval(int i, int f) {
    EXPECT_EQ(contact(i), 0);
    Out o;
    o.q = solutions.flngforce(f, i);
    for (int m = 0; m < 3; ++m) {
      o.be[m] = revecs.bflngfor(m + 1);
      o.be[m + 3] = revecs.bflngmom(m + 1);
      o.ra[m] = flngdata.rflngforjk(m + 1);
      o.ra[m + 3] = flngdata.rflngmomjk(m + 1);
    }
    return o;
  }
  static Out diff(int i, int f, int e, double h) {
    const double x0 = genvecs.x(e);
    genvecs.x(e) = x0 + h;
    const Out p = eval(i, f);
    genvecs.x(e) = x0 - h;
    const Out m = eval(i, f);
    genvecs.x(e) = x0;
    Out d;
    d.q = (p.q - m.q) / (2 * h);
    for (int n = 0; n < 6; ++n) {
      d.be[n] = (p.be[n] - m.be[n]) / (2 * h);
      d.ra[n] = (p.ra[n] - m.ra[n]) / (2 * h);
    }
    return d;
  }
};

// The load derivative of every unknown is exact: the interference is the largest depth of
// the roller end below the flange face, so it changes with the end's motion along the
// normal. The force and moment columns are exact for the unknowns that keep the contact in
// its azimuth plane. The others turn the flange normal with the contact azimuth (the flange
// face is a cone about the bearing axis), which the terms leave out: for an end sphere they
// stay within a tenth of the column; for a corner, whose contact also travels round the
// corner circle under a tilt, only the load is compared there.
TEST_F(FlangeDerivatives, ElementAndRaceTermsAgainstDifferences) {
  struct Case {
    std::string name, sample, label, record;
    int j, k;
    bool sphere;  // an end sphere: every column compared
  };
  const Case cases[] = {
      {"tapered roller, spherical large end on the inner-race rib", "tapered", "REC3.2",
       "REC3.2    1  4  17  1  0  0  0  0  0  0  1  0", 1, 2, true},
      {"cylindrical roller, corner on an outer-race flange", "cylindrical", "", "", 2, 1, false},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    reset_state();
    setup(cs.sample, cs.label, cs.record);
    const int i = 1, k = cs.k, f = fl(cs.j, k);
    ASSERT_EQ(contact(i), 0);
    // Into the flange well into the linear law, along the roller axis, and tilted.
    double na = 0.0;
    for (int m = 1; m <= 3; ++m) na += flngdata.trafjk(1, m) * revecs.tbr(m, 1);
    shift_along_axis(i, (solutions.flngdef(f, i) + 8.0 * constants.flngcons(5, cs.j, k)) / na);
    genvecs.x(el(i) + 8) = 1.5e-3;
    const double h = 1e-6;
    kt::dframe(el(i) + 8, vecmats.inerttore.at(1, 1, i), loadder.tib2.data(), h);
    kt::dframe(el(i) + 9, vecmats.inerttore.at(1, 1, i), loadder.tib3.data(), h);
    kt::dframe(race(k) + 8, vecmats.inerttorace.at(1, 1, k), loadder.inerttorace2.at(1, 1, k), h);
    kt::dframe(race(k) + 9, vecmats.inerttorace.at(1, 1, k), loadder.inerttorace3.at(1, 1, k), h);
    loadder.ider = 1;
    eval(i, f);
    ASSERT_GT(solutions.flngforce(f, i), 0.0);
    ASSERT_EQ(solutions.idflngcon(f, i), 1);
    // Copy the analytic terms before the differences overwrite them.
    double dbf[3][4], dbm[3][4], drf[3][5], drm[3][5], na3[3], n[3];
    for (int m = 0; m < 3; ++m) {
      for (int u = 0; u < 4; ++u) {
        dbf[m][u] = loadder.dbflngfor(m + 1, u + 1);
        dbm[m][u] = loadder.dbflngmom(m + 1, u + 1);
      }
      for (int u = 0; u < 5; ++u) {
        drf[m][u] = loadder.drflngfor(m + 1, u + 1, k);
        drm[m][u] = loadder.drflngmom(m + 1, u + 1, k);
      }
      n[m] = flngdata.tif(1, m + 1);
    }
    for (int m = 0; m < 3; ++m)
      na3[m] = revecs.tia(m + 1, 1) * n[0] + revecs.tia(m + 1, 2) * n[1] +
               revecs.tia(m + 1, 3) * n[2];
    const double kq = flngdata.qdel, tol = 2e-3 * kq, mtol = 2e-3 * kq * 4.0;
    // How a column is compared: load only, exactly, or within a tenth of its largest entry.
    enum Check { Load, Exact, Near };
    const Check tilt = cs.sphere ? Exact : Load, turn = cs.sphere ? Near : Load;
    const auto near = [](const double* a, const double* d, double tol, const std::string& what) {
      double sc = 0.0;
      for (int m = 0; m < 3; ++m) sc = std::max(sc, std::fabs(d[m]));
      for (int m = 0; m < 3; ++m) EXPECT_NEAR(a[m], d[m], tol + 0.1 * sc) << what << " " << m + 1;
    };
    struct Unknown {
      const char* name;
      int entry;
      Check check;
    };
    const Unknown el_u[] = {{"x", el(i) + 1, Exact},
                            {"r", el(i) + 2, Exact},
                            {"t2", el(i) + 8, tilt},
                            {"t3", el(i) + 9, turn}};
    for (int u = 0; u < 4; ++u) {
      const Out d = diff(i, f, el_u[u].entry, h);
      const double dq = -(na3[0] * dbf[0][u] + na3[1] * dbf[1][u] + na3[2] * dbf[2][u]);
      EXPECT_NEAR(dq, d.q, tol) << "load by element " << el_u[u].name;
      const double af[3] = {dbf[0][u], dbf[1][u], dbf[2][u]},
                   am[3] = {dbm[0][u], dbm[1][u], dbm[2][u]};
      const std::string by = std::string(" by element ") + el_u[u].name;
      if (el_u[u].check == Near) {
        near(af, d.be, tol, "force" + by);
        near(am, d.be + 3, mtol, "moment" + by);
      } else if (el_u[u].check == Exact) {
        for (int m = 0; m < 3; ++m) {
          EXPECT_NEAR(af[m], d.be[m], tol) << "force" << by << " " << m + 1;
          EXPECT_NEAR(am[m], d.be[m + 3], mtol) << "moment" << by << " " << m + 1;
        }
      }
    }
    const Unknown race_u[] = {{"xx", race(k) + 1, Exact},
                              {"yy", race(k) + 2, turn},
                              {"zz", race(k) + 3, Exact},
                              {"t2", race(k) + 8, tilt},
                              {"t3", race(k) + 9, turn}};
    for (int u = 0; u < 5; ++u) {
      const Out d = diff(i, f, race_u[u].entry, h);
      const double dq = n[0] * drf[0][u] + n[1] * drf[1][u] + n[2] * drf[2][u];
      EXPECT_NEAR(dq, d.q, tol) << "load by race " << race_u[u].name;
      const double af[3] = {drf[0][u], drf[1][u], drf[2][u]},
                   am[3] = {drm[0][u], drm[1][u], drm[2][u]};
      const std::string by = std::string(" by race ") + race_u[u].name;
      if (race_u[u].check == Near) {
        near(af, d.ra, tol, "force" + by);
        near(am, d.ra + 3, mtol, "moment" + by);
      } else if (race_u[u].check == Exact) {
        for (int m = 0; m < 3; ++m) {
          EXPECT_NEAR(af[m], d.ra[m], tol) << "force" << by << " " << m + 1;
          EXPECT_NEAR(am[m], d.ra[m + 3], mtol) << "moment" << by << " " << m + 1;
        }
      }
    }
  }
}

}  // namespace
