// End to end: the two egonet composition forms through the test driver on
// datasets written from literal matrices; values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class compositionvtrun : public analysisvtrun {
 protected:
  // OK runs and the form stays open: Cancel closes it. The forms keep their
  // answers between runs, so every run sets what it relies on.
  static std::string compform(const std::string& cls, const std::string& net, const std::string& value,
                              const std::string& out, const std::vector<std::pair<std::string, std::string>>& sets) {
    std::string a = "form " + cls + "\nset \"Input Network Dataset:\" = \"" + net +
                    "\"\nset \"Input Attribute dataset:\" = \"attr\"\nset DimensionValue = \"" + value +
                    "\"\nset \"Definition of Ego Network\" = \"Outgoing ties only\"\nset OutputFn = \"" + out + "\"\n";
    for (const auto& [k, v] : sets) a += "set " + k + " = \"" + v + "\"\n";
    return a + "press OK\npress Cancel\n";
  }
  static void expectrow(const dsvalues& v, std::int32_t i, const std::vector<double>& want, const std::string& what) {
    for (std::size_t c = 0; c < want.size(); ++c) {
      if (want[c] >= 1E37) EXPECT_GE(v.at(1, i, static_cast<std::int32_t>(c + 1)), 1E37) << what << " column " << c + 1;
      else EXPECT_NEAR(v.at(1, i, static_cast<std::int32_t>(c + 1)), want[c], 1e-4) << what << " column " << c + 1;
    }
  }
};

constexpr double compmiss = 1E38;

TEST_F(compositionvtrun, ContinuousAttributes) {
  // Ego 1 sends to 2, 3 and 4 (values 1, 2, 6: mean 3, population SD
  // sqrt(14 / 3)); in "strong" its tie to 2 has strength 2.
  writedataset("star", graph(4, {{1, 2}, {1, 3}, {1, 4}}));
  levels strong = graph(4, {{1, 2}, {1, 3}, {1, 4}});
  strong[0][0][1] = 2;
  writedataset("strong", strong);
  writedataset("attr", {{{0, 1}, {1, 1}, {2, 2}, {6, 2}}}, {}, {"x", "y"});
  const std::string plain = "\"Valued tie data\"", filter = "\"Filter alters\"";
  const result r = runanswers(
      compform("TEgoNetStrength", "star", "x", "unw", {{plain, "Ignore tie strengths"}, {filter, "false"}}) +
          compform("TEgoNetStrength", "star", "x", "wtd", {{plain, "Weight by strengths"}, {filter, "false"}}) +
          compform("TEgoNetStrength", "strong", "x", "strong-s", {{plain, "Weight by strengths"}, {filter, "false"}}) +
          compform("TEgoNetStrength", "star", "x", "above0",
                   {{plain, "Ignore tie strengths"}, {filter, "true"}, {"StdDeviations", "0"}, {"AboveMean", "true"}}) +
          compform("TEgoNetStrength", "star", "x", "below0",
                   {{plain, "Ignore tie strengths"}, {filter, "true"}, {"StdDeviations", "0"}, {"BelowMean", "true"}}) +
          compform("TEgoNetStrength", "star", "x", "above1",
                   {{plain, "Ignore tie strengths"}, {filter, "true"}, {"StdDeviations", "1"}, {"AboveMean", "true"}}),
      std::vector<std::string>(6, "EgonetStrength1Click"));
  ASSERT_EQ(r.code, 0) << r.err;
  const double sd = std::sqrt(14.0 / 3);
  const dsvalues unw = readdataset("unw");
  ASSERT_EQ(unw.nc, 6);
  EXPECT_EQ(unw.cols, (std::vector<std::string>{"Avg", "Sum", "Min", "Max", "StdDev", "Num"}));
  expectrow(unw, 1, {3, 9, 1, 6, sd, 3}, "unweighted");
  // Every strength 1: the weighted run agrees, and WtdNum is Num.
  const dsvalues wtd = readdataset("wtd");
  ASSERT_EQ(wtd.nc, 7);
  expectrow(wtd, 1, {3, 9, 1, 6, sd, 3, 3}, "weighted, strengths 1");
  // Weights 2, 1, 1: mean (2 + 2 + 6) / 4.
  EXPECT_NEAR(readdataset("strong-s").at(1, 1, 1), 2.5, 1e-5);
  // At or above the mean 3: only 6; at or below: 1 and 2; z >= 1: 6 (z 1.39).
  expectrow(readdataset("above0"), 1, {6, 6, 6, 6, 0, 1}, "above the mean");
  expectrow(readdataset("below0"), 1, {1.5, 3, 1, 2, 0.5, 2}, "below the mean");
  expectrow(readdataset("above1"), 1, {6, 6, 6, 6, 0, 1}, "one SD above");
  EXPECT_TRUE(has(logtext(r.out, 4), "0 SDs above the mean")) << logtext(r.out, 4);
}

TEST_F(compositionvtrun, CategoricalAttributes) {
  // Ego 1 sends to 2 (value 1) and 3 (value 2); ego 4 sends to nobody.
  writedataset("two", graph(4, {{1, 2}, {1, 3}}));
  writedataset("attr", {{{1, 5}, {1, 5}, {2, 5}, {2, 5}}}, {}, {"g", "one"});
  const result r = runanswers(compform("TEgoNetComposition", "two", "g", "comp", {}) +
                                  compform("TEgoNetComposition", "two", "one", "single", {}),
                              {"EgonetComposition1Click", "EgonetComposition1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues comp = readdataset("comp");
  EXPECT_EQ(comp.cols, (std::vector<std::string>{"f1.000", "f2.000", "p1.000", "p2.000", "Heterogeneity", "IQV"}));
  expectrow(comp, 1, {1, 1, 0.5, 0.5, 0.5, 1}, "one alter of each");
  expectrow(comp, 4, {0, 0, 0, 0, compmiss, compmiss}, "no alters");
  // One category: heterogeneity 0, IQV undefined.
  expectrow(readdataset("single"), 1, {2, 1, 0, compmiss}, "one category");
  EXPECT_TRUE(has(logtext(r.out, 1), "Frequencies")) << logtext(r.out, 1);
}

}  // namespace
}  // namespace vt::test
