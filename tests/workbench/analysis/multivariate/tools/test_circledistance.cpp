// Spherical distances: the great-circle formula at its rounding limits and
// the command end to end, on distances worked out from the earth radius.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/multivariate/tools/xcircledistance.h"

namespace vt::test {
namespace {

constexpr double halfcircle = std::numbers::pi * 3963.1;       // 12450.3 miles
constexpr double onedegree = 3963.1 * std::numbers::pi / 180;  // 69.17 miles
constexpr double nodistance = static_cast<double>(1E38f);      // missing, as saved

TEST(spheredistance, EqualPointsAndAntipodesStayFinite) {
  // Rounding puts the cosine a hair past 1 or -1 for some of these.
  for (long double lat : {0.0L, 0.3L, 0.7L, 1.1L, -1.4L, 1.5707963L}) {
    for (long double lon : {0.0L, 1.0L, -2.5L}) {
      const long double same = spheredistance(lat, lon, lat, lon);
      EXPECT_FALSE(std::isnan(same)) << lat << " " << lon;
      EXPECT_NEAR(static_cast<double>(same), 0, 1e-3) << lat << " " << lon;
      const long double opposite = spheredistance(lat, lon, -lat, lon + std::numbers::pi_v<long double>);
      EXPECT_FALSE(std::isnan(opposite)) << lat << " " << lon;
      EXPECT_NEAR(static_cast<double>(opposite), halfcircle, 1e-3) << lat << " " << lon;
    }
  }
  EXPECT_NEAR(static_cast<double>(spheredistance(0, 0, std::numbers::pi / 180, 0)), onedegree, 1e-6);
}

class circledistancevtrun : public analysisvtrun {
 protected:
  static std::string answers(const std::string& input, bool degrees, const std::string& output = "") {
    return "form Tcircledistancedlg\nset Inputfn = " + input + "\n" +
           (output.empty() ? std::string() : "set Outputfn = " + output + "\n") +
           (degrees ? "set DegreesBtn = true\n" : "set RadiansBtn = true\n") + "press OKBtn\n";
  }
};

TEST_F(circledistancevtrun, DegreesRadiansOneRowAndAFailedLoad) {
  // A degree north of the origin and the point opposite it on the equator.
  writedataset("pts", {{{0, 0, 99}, {1, 0, 99}, {0, 180, 99}}}, {"a", "b", "c"});
  writedataset("rad", {{{0, 0}, {std::numbers::pi / 180, 0}}});
  writedataset("one", {{{0.5, 0.5}}});
  writedataset("gap", {{{0, 0}, {1E38, 0}, {0, 180}}});  // b's latitude unknown
  const result r = runanswers(answers("pts", true) + answers("rad", false, "r") + answers("one", false, "o") +
                                  answers("gap", true, "g") + answers("absent", false, "x"),
                              std::vector<std::string>(5, "SphericaldistancesfromGISGPScoordinates1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Coordinates are in                      Degrees")) << log;
  EXPECT_TRUE(has(log, "Output distances:                       Circle_Distances")) << log;
  const dsvalues d = readdataset("Circle_Distances");
  ASSERT_EQ(d.nr, 3);
  ASSERT_EQ(d.nc, 3);
  EXPECT_EQ(d.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(d.cols, d.rows);
  EXPECT_NEAR(d.at(1, 1, 2), onedegree, 0.01);
  EXPECT_NEAR(d.at(1, 1, 3), halfcircle, 0.01);
  EXPECT_NEAR(d.at(1, 3, 2), halfcircle - onedegree, 0.01);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(d.at(1, i, i), 0) << i;
  EXPECT_TRUE(has(logtext(r.out, 2), "Coordinates are in                      Radians"));
  EXPECT_NEAR(readdataset("r").at(1, 2, 1), onedegree, 0.01);
  const dsvalues o = readdataset("o");
  ASSERT_EQ(o.nr, 1);
  EXPECT_EQ(o.at(1, 1, 1), 0);
  // A missing coordinate is no place: its distances are missing, the
  // others stand.
  const dsvalues g = readdataset("g");
  ASSERT_EQ(g.nr, 3);
  EXPECT_EQ(g.at(1, 1, 2), nodistance);
  EXPECT_EQ(g.at(1, 2, 1), nodistance);
  EXPECT_EQ(g.at(1, 2, 3), nodistance);
  EXPECT_NEAR(g.at(1, 1, 3), halfcircle, 0.01);
  EXPECT_EQ(g.at(1, 1, 1), 0);
  // The failed load shows no fifth log and saves nothing.
  EXPECT_TRUE(logtext(r.out, 5).empty()) << r.out;
  EXPECT_FALSE(exists("x"));
}

TEST_F(circledistancevtrun, LargeResultIsSavedNotShown) {
  matrixrows pts;
  for (int i = 0; i < 250; ++i) pts.push_back({0, i * 0.001});
  writedataset("many", {pts});
  const result r = runanswers(answers("many", false, "big"), {"SphericaldistancesfromGISGPScoordinates1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "Display suppressed due to large size of matrix.")) << r.out;
  const dsvalues d = readdataset("big");
  ASSERT_EQ(d.nr, 250);
  // Along the equator the distance is the longitude difference times the radius.
  EXPECT_NEAR(d.at(1, 1, 250), 0.249 * 3963.1, 0.01);
}

}  // namespace
}  // namespace vt::test
