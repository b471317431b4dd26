// End to end: egonet homophily through the test driver on datasets written
// from literal matrices; the tables worked by hand, the four definitions and
// the refusals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class egonethomophilyvtrun : public analysisvtrun {
 protected:
  // OK runs and the form stays open: Cancel closes it.
  static std::string homform(const std::string& net, const std::string& attr, const std::string& value,
                             const std::string& type, const std::string& out) {
    return "form TEgoNetHomophily\nset \"Input Network Dataset:\" = \"" + net +
           "\"\nset \"Input Attribute dataset:\" = \"" + attr + "\"\nset DimensionValue = \"" + value +
           "\"\nset \"Definition of Ego Network\" = \"" + type + "\"\nset \"Output Measures Dataset:\" = \"" + out +
           "\"\npress OK\npress Cancel\n";
  }
  static void expectrow(const dsvalues& v, std::int32_t i, const std::vector<double>& want, const std::string& what) {
    for (std::size_t c = 0; c < want.size(); ++c) {
      if (want[c] >= 1E37) EXPECT_GE(v.at(1, i, static_cast<std::int32_t>(c + 1)), 1E37) << what << " column " << c + 1;
      else EXPECT_NEAR(v.at(1, i, static_cast<std::int32_t>(c + 1)), want[c], 1e-5) << what << " column " << c + 1;
    }
  }
};

constexpr double hvmiss = 1E38;

TEST_F(egonethomophilyvtrun, TablesPerEgo) {
  // 1 -> 2 and 3 -> 4, groups 1 1 2 2 (column g); column h has ego 1's value missing.
  writedataset("net", graph(4, {{1, 2}, {3, 4}}));
  writedataset("attr", {{{1, hvmiss}, {1, 1}, {2, 2}, {2, 2}}}, {}, {"g", "h"});
  const result r = runanswers(homform("net", "attr", "g", "Outgoing ties only", "out") +
                                  homform("net", "attr", "g", "Reciprocal ties only", "recip") +
                                  homform("net", "attr", "h", "Outgoing ties only", "ownmissing"),
                              {"EgonetHomophily1Click", "EgonetHomophily1Click", "EgonetHomophily1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "attr Column 0:g")) << log;
  EXPECT_TRUE(has(log, "Outgoing ties only")) << log;

  const dsvalues out = readdataset("out");
  ASSERT_EQ(out.nc, 7);
  EXPECT_EQ(out.cols, (std::vector<std::string>{"PctHomophilous", "EI Index", "Matches", "Yules Q", "Log Odds",
                                                "Cohen Kappa", "Corr/PBSC"}));
  // Ego 1 tied to its one same-group other, to no other: a 1, d 2.
  expectrow(out, 1, {1, -1, 1, 1, hvmiss, 1, 1}, "ego 1");
  // Ego 2 ties to nobody: c 1, d 2; the tie measures are missing, kappa 0
  // (expected agreement (0 + 3 * 2) / 9 equals the matches).
  expectrow(out, 2, {hvmiss, hvmiss, 2.0 / 3, hvmiss, hvmiss, 0, hvmiss}, "ego 2");
  // Reciprocal only: 1 -> 2 is not returned, so no ego has a tie.
  const dsvalues recip = readdataset("recip");
  expectrow(recip, 1, {hvmiss, hvmiss, 2.0 / 3}, "reciprocal ego 1");
  expectrow(recip, 2, {hvmiss, hvmiss, 2.0 / 3}, "reciprocal ego 2");
  // Ego 1's own value missing: like or unlike nobody, every measure missing
  // (not PctHomophilous 0 and E-I 1). Ego 2 leaves the unknown alter 1 out:
  // no tie, d 2, so matches 2 / 2 and kappa's expected agreement (0 + 2 x 2)
  // / 4 = 1 leaves 0 / 0, missing.
  const dsvalues own = readdataset("ownmissing");
  expectrow(own, 1, {hvmiss, hvmiss, hvmiss, hvmiss, hvmiss, hvmiss, hvmiss}, "own value missing");
  expectrow(own, 2, {hvmiss, hvmiss, 1, hvmiss, hvmiss, hvmiss, hvmiss}, "ego 2 beside a missing ego");
}

TEST_F(egonethomophilyvtrun, Refusals) {
  writedataset("net", graph(4, {{1, 2}, {3, 4}}));
  writedataset("rect", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("attr3", {{{1}, {1}, {2}}}, {}, {"g"});
  const result r = runanswers(homform("rect", "attr3", "g", "Both incoming and outgoing ties", "r1") +
                                  homform("net", "attr3", "g", "Outgoing ties only", "r2") +
                                  "form TEgoNetHomophily\nset \"Input Attribute dataset:\" = \"nosuch\"\n"
                                  "set Dimension = \"Row\"\npress Cancel\n",
                              {"EgonetHomophily1Click", "EgonetHomophily1Click", "EgonetHomophily1Click"});
  EXPECT_TRUE(has(r.out, "=== message Network matrix must be square.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Attribute vector must be same size as matrix rows.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Need to enter valid attribute filename.")) << r.out;
  EXPECT_FALSE(exists("r1"));
  EXPECT_FALSE(exists("r2"));
}

}  // namespace
}  // namespace vt::test
