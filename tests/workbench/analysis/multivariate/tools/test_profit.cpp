// PROFIT: attributes fitted into a configuration, checked against
// directions and correlations known by construction.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/uglobalrandom.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/analysis/multivariate/tools/xprofit.h"

namespace vt::test {
namespace {

constexpr double PM = static_cast<double>(1E38f);  // missing, as saved

// Twelve objects at (i, i^2 mod 7); "dir" = 3 x1 - 4 x2 lies exactly along
// the unit direction (0.6, -0.8); "flat" is constant, so its correlation
// with anything is missing.
void profitfixture(const std::function<void(const std::string&, const levels&, const std::vector<std::string>&,
                                            const std::vector<std::string>&)>& write) {
  matrixrows x, a;
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) {
    const double x1 = i, x2 = (i * i) % 7;
    x.push_back({x1, x2});
    a.push_back({3 * x1 - 4 * x2, 5});
    names.push_back("o" + std::to_string(i));
  }
  write("cfg", {x}, names, {"d1", "d2"});
  write("attr", {a}, names, {"dir", "flat"});
}

class profitcommand : public scriptedformtest {
 protected:
  profitcommand() : scriptedformtest("profitcommand") {}
};

TEST_F(profitcommand, ExactDirectionMissingFitAndTheViewer) {
  profitfixture([this](const std::string& n, const levels& l, const std::vector<std::string>& r,
                       const std::vector<std::string>& c) { writeliteraldataset(file(n), l, r, c); });
  globalseed = 4711;
  scatterplotviewer().hide();
  profitsettings s{file("cfg"), file("attr"), "10000", file("cfg-profit"), file("ProfitStats")};
  ASSERT_TRUE(runprofit(s));
  const dsvalues st = readliteraldataset(file("ProfitStats"));
  ASSERT_EQ(st.nr, 2);
  EXPECT_EQ(st.cols, (std::vector<std::string>{"Multiple R", "R-square", "P-Value"}));
  EXPECT_EQ(st.rows, (std::vector<std::string>{"dir", "flat"}));
  EXPECT_NEAR(st.at(1, 1, 1), 1, 1e-6);
  EXPECT_NEAR(st.at(1, 1, 2), 1, 1e-6);
  // No shuffle of twelve values reproduces the exact fit.
  EXPECT_NEAR(st.at(1, 1, 3), 1.0 / 10001, 1e-9);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(st.at(1, 2, j), PM) << j;
  const dsvalues c = readliteraldataset(file("cfg-profit"));
  ASSERT_EQ(c.nr, 12 + 2 + 1);
  EXPECT_EQ(c.rows[12], "+");
  EXPECT_EQ(c.rows[13], "DIR");
  EXPECT_EQ(c.rows[14], "FLAT");
  EXPECT_EQ(c.at(1, 13, 1), 0);
  EXPECT_EQ(c.at(1, 13, 2), 0);
  EXPECT_NEAR(c.at(1, 14, 1), 0.6, 1e-6);
  EXPECT_NEAR(c.at(1, 14, 2), -0.8, 1e-6);
  // No fit, no direction: a 0 would read as one.
  EXPECT_EQ(c.at(1, 15, 1), PM);
  EXPECT_EQ(c.at(1, 15, 2), PM);
  EXPECT_EQ(c.at(1, 5, 2), 4);  // 25 mod 7: the objects as given
  TScatterPlotViewerDlg& viewer = scatterplotviewer();
  EXPECT_TRUE(viewer.showing());
  ASSERT_EQ(viewer.coord.nr, 15);
  EXPECT_EQ(viewer.coord.getrowlabel(14), "DIR");
  EXPECT_TRUE(viewer.pUniformAxes->checked());
  EXPECT_FALSE(viewer.pScalesVisible->checked());
  ASSERT_EQ(viewer.Chart1->chart.markcolors.size(), 3u);
  EXPECT_EQ(viewer.Chart1->chart.markcolors[2], 0x0000FFu);
}

// The 32 corners of the five-dimensional cube (coordinates +-1) with one
// object at 1 and the others at 0: the cube maps any corner onto any other,
// so every arrangement of the attribute fits as well as the observed one,
// R-square 5 / 31 (the fitted values are x_i . x_v / 32; their correlation
// with the indicator of v, squared, is 5 / 31). No permutation is strictly
// better: p = 1 / (m + 1), though 5 / 31 rounds down in the single-precision
// table.
TEST_F(profitcommand, ArrangementsTiedWithTheObservedFitAreNotGreater) {
  matrixrows x, a;
  std::vector<std::string> names;
  for (int c = 0; c < 32; ++c) {
    std::vector<double> corner;
    for (int j = 0; j < 5; ++j) corner.push_back((c >> j) & 1 ? 1.0 : -1.0);
    x.push_back(corner);
    a.push_back({c == 9 ? 1.0 : 0.0});
    names.push_back("c" + std::to_string(c));
  }
  writeliteraldataset(file("cube"), {x}, names, {"d1", "d2", "d3", "d4", "d5"});
  writeliteraldataset(file("corner"), {a}, names, {"corner"});
  ASSERT_LT(static_cast<double>(static_cast<float>(5.0 / 31)), 5.0 / 31);
  globalseed = 4711;
  scatterplotviewer().hide();
  profitsettings s{file("cube"), file("corner"), "200", file("cube-profit"), file("CubeStats")};
  ASSERT_TRUE(runprofit(s));
  const dsvalues st = readliteraldataset(file("CubeStats"));
  EXPECT_NEAR(st.at(1, 1, 2), 5.0 / 31, 1e-6);
  EXPECT_NEAR(st.at(1, 1, 3), 1.0 / 201, 1e-9);
}

TEST_F(profitcommand, OneDimensionIsRefused) {
  writeliteraldataset(file("line"), {{{1}, {2}, {3}}});
  writeliteraldataset(file("a"), {{{2}, {4}, {6}}});
  profitsettings s{file("line"), file("a"), "10", file("out"), file("st")};
  EXPECT_FALSE(runprofit(s));
  EXPECT_FALSE(std::filesystem::exists(file("out") + ".##h"));
  EXPECT_FALSE(std::filesystem::exists(file("st") + ".##h"));
}

class profitvtrun : public analysisvtrun {
 protected:
  static std::string answers(const std::string& attrib, const std::string& perms, const std::string& stats) {
    return "form TProfitDlg\nset inputfn = cfg\nset attribfn = " + attrib + "\nset permutations = " + perms +
           "\nset StatsFn = " + stats + "\npress BitBtn1\n";
  }
};

TEST_F(profitvtrun, NoNumberShorterAttributesAndAFailedLoad) {
  profitfixture([this](const std::string& n, const levels& l, const std::vector<std::string>& r,
                       const std::vector<std::string>& c) { writedataset(n, l, r, c); });
  writedataset("short", {{{1}, {2}}});
  const result r = runanswers(answers("attr", "many", "s1") + answers("attr", "0", "s1") +
                                  answers("short", "10", "s2") + answers("absent", "10", "s3"),
                              {"Profit1Click", "Profit1Click", "Profit1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(r.out,
                  "=== message Number of permutations for significance test: not a whole number from "
                  "0 to 2147483647: many\n"));
  EXPECT_TRUE(has(first, "Number of permutations:                 0")) << first;
  EXPECT_TRUE(has(first, "PROFIT statistics saved as file s1")) << first;
  EXPECT_TRUE(has(first, "PROFIT coordinates saved as file cfg-profit")) << first;
  const dsvalues st = readdataset("s1");
  EXPECT_NEAR(st.at(1, 1, 1), 1, 1e-6);
  EXPECT_EQ(st.at(1, 1, 3), PM);  // no permutations
  const std::string second = logtext(r.out, 2);
  EXPECT_TRUE(has(second, "ERROR: The attribute dataset short has 2 rows, but the coordinates cfg have 12.")) << second;
  EXPECT_FALSE(exists("s2"));
  EXPECT_FALSE(exists("s3"));
}

// Seven objects; "null" has distinct values, "gap" lacks object 3. Worked
// in plain Python (least squares through the origin, R the correlation of
// fitted and observed values, every permutation enumerated): null R =
// 0.380042, P(R^2 of a permutation > observed) = 2505/5040 = 0.4970; gap on
// the six other objects R = 0.875516, direction (0.596864, -0.802342),
// permutation p = 19/720 = 0.0264. The command sets no seed: the driver's
// fixed clock seeds the start-up, so a run repeats, and 4000 draws put each
// p within a few hundredths of the exact one (standard errors 0.008, 0.003).
TEST_F(profitvtrun, PermutationPValuesAndMissingAttributeValues) {
  const matrixrows x = {{1, 0.5}, {2, -1}, {0.5, 2}, {-1, 1}, {3, 0}, {-2, -1.5}, {0, -2}};
  // "few" has one known value for two dimensions: no fit, so neither
  // statistics nor a direction.
  const matrixrows a = {{6, 2, PM}, {2, 5, PM}, {8, PM, 4}, {3, 1, PM}, {1, 7, PM}, {9, 3, PM}, {5, 4, PM}};
  writedataset("cfg", {x}, {}, {"d1", "d2"});
  writedataset("attr", {a}, {}, {"null", "gap", "few"});
  const result r = runanswers(answers("attr", "4000", "s1"), {"Profit1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(runanswers(answers("attr", "4000", "s2"), {"Profit1Click"}).code, 0);
  const dsvalues st = readdataset("s1");
  ASSERT_EQ(st.nr, 3);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(st.at(1, 3, j), PM) << j;
  EXPECT_NEAR(st.at(1, 1, 1), 0.380042, 1e-5);
  EXPECT_NEAR(st.at(1, 1, 3), 0.4970, 0.04);
  EXPECT_NEAR(st.at(1, 2, 1), 0.875516, 1e-5);
  EXPECT_NEAR(st.at(1, 2, 2), 0.766529, 1e-5);
  EXPECT_NEAR(st.at(1, 2, 3), 0.0264, 0.015);
  const dsvalues again = readdataset("s2");
  EXPECT_EQ(again.at(1, 1, 3), st.at(1, 1, 3));  // a second start repeats the draws
  EXPECT_EQ(again.at(1, 2, 3), st.at(1, 2, 3));
  const dsvalues c = readdataset("cfg-profit");
  ASSERT_EQ(c.nr, 7 + 1 + 3);
  EXPECT_NEAR(c.at(1, 10, 1), 0.596864, 1e-5);
  EXPECT_NEAR(c.at(1, 10, 2), -0.802342, 1e-5);
  EXPECT_EQ(c.at(1, 11, 1), PM);
  EXPECT_EQ(c.at(1, 11, 2), PM);
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Attribute gap: 1 object with a missing value left out.")) << log;
  EXPECT_FALSE(has(log, "Attribute null")) << log;
}

}  // namespace
}  // namespace vt::test
