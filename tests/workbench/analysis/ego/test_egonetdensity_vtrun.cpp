// End to end: egonet density for valued ties through the test driver on
// datasets written from literal matrices; values worked by hand and the
// refusals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class egonetdensityvtrun : public analysisvtrun {
 protected:
  // OK runs and the form stays open: Cancel closes it. The form keeps its
  // answers between runs, so every run sets the boxes it relies on.
  static std::string denform(const std::string& input, const std::string& output,
                             const std::vector<std::pair<std::string, std::string>>& sets = {}) {
    std::string a = "form TEgonetDensity\nset \"Input dataset:\" = \"" + input + "\"\nset \"Output dataset:\" = \"" +
                    output + "\"\n";
    for (const auto& [k, v] : sets) a += "set \"" + k + "\" = \"" + v + "\"\n";
    return a + "press OK\npress Cancel\n";
  }
  static void expectrow(const dsvalues& v, std::int32_t i, const std::vector<double>& want, const std::string& what) {
    for (std::size_t c = 0; c < want.size(); ++c) {
      if (want[c] >= 1E37) EXPECT_GE(v.at(1, i, static_cast<std::int32_t>(c + 1)), 1E37) << what << " column " << c + 1;
      else EXPECT_NEAR(v.at(1, i, static_cast<std::int32_t>(c + 1)), want[c], 1e-5) << what << " column " << c + 1;
    }
  }
};

constexpr double denna = 1E38;

TEST_F(egonetdensityvtrun, BinaryAndValuedTies) {
  // 1 <-> 2, 1 <-> 3, 2 -> 3, 5 -> 4.
  writedataset("bin", graph(5, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {5, 4}}));
  // 1 -> 2 = 3, 1 -> 3 = 1, 2 -> 3 = 5, 3 -> 2 = 2.
  writedataset("valued", {{{0, 3, 1}, {0, 0, 5}, {0, 2, 0}}});
  const result r = runanswers(
      denform("bin", "bin-egoden", {{"Incoming ties", "true"}, {"Outgoing ties", "true"}}) +
          denform("bin", "none", {{"Incoming ties", "false"}, {"Outgoing ties", "false"}}) +
          denform("valued", "v-gt", {{"Incoming ties", "false"}, {"Outgoing ties", "true"}}) +
          denform("valued", "v-ge",
                  {{"Incoming ties", "false"}, {"Outgoing ties", "true"}, {"OutgoingOp", "GE"}, {"OutgoingCut", "2"}}) +
          denform("valued", "v-x",
                  {{"Incoming ties", "false"}, {"Outgoing ties", "true"}, {"OutgoingOp", "GT"}, {"OutgoingCut", "x"}}),
      {"EgonetDensity1Click", "EgonetDensity1Click", "EgonetDensity1Click", "EgonetDensity1Click",
       "EgonetDensity1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "EGONET DENSITY FOR VALUED TIES")) << log;
  EXPECT_TRUE(has(log, "GT 0")) << log;

  // 0/1 data, GT 0: the ordinary density among the alters.
  const dsvalues bin = readdataset("bin-egoden");
  ASSERT_EQ(bin.nc, 3);
  EXPECT_EQ(bin.cols, (std::vector<std::string>{"Size", "Avg Deg", "Density"}));
  expectrow(bin, 1, {2, 0.5, 0.5}, "ego 1: alters 2 and 3, one tie of two");
  expectrow(bin, 2, {2, 1, 1}, "ego 2: alters 1 and 3, tied both ways");
  expectrow(bin, 4, {1, 0, denna}, "ego 4: one alter");
  expectrow(bin, 5, {1, 0, denna}, "ego 5: one alter");
  // Both boxes unchecked: no alters anywhere.
  const dsvalues none = readdataset("none");
  for (std::int32_t i = 1; i <= 5; ++i) expectrow(none, i, {0, denna, denna}, "no alters " + std::to_string(i));

  // Outgoing only, GT 0: ego 1's alters 2 and 3, ties 5 and 2.
  expectrow(readdataset("v-gt"), 1, {2, 3.5, 3.5}, "valued GT 0");
  expectrow(readdataset("v-ge"), 1, {1, 0, denna}, "valued GE 2: only 2");
  // A cut-off that is no number is refused by name and nothing is written.
  EXPECT_FALSE(exists("v-x"));
  EXPECT_TRUE(has(r.out, "=== message Outgoing ties cut-off: not a number: x\n")) << r.out;
}

// Ego 1 sends ties to 2, 3 and 4 (its cell to 5 is missing, so 5 is no
// alter); among the alters 2 <-> 3 are tied with 1 and the cell 2 -> 4 is
// missing. The missing pair leaves the sum and the count alike: 2 over the
// 5 known ordered pairs, Avg Deg 2 / 3.
TEST_F(egonetdensityvtrun, MissingPairsLeaveTheSumAndTheCount) {
  levels net = graph(5, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {3, 2}});
  net[0][0][4] = denna;
  net[0][1][3] = denna;
  writedataset("miss", net);
  const result r = runanswers(denform("miss", "miss-egoden", {{"Incoming ties", "false"}, {"Outgoing ties", "true"}}),
                              {"EgonetDensity1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  expectrow(readdataset("miss-egoden"), 1, {3, 2.0 / 3, 0.4}, "ego 1");
}

TEST_F(egonetdensityvtrun, DiagonalAndRefusal) {
  // 1 -> 1 = 4, 1 -> 2, 2 -> 1: with the diagonal, ego 1 is its own alter
  // and the diagonal cells count: alters 1, 2; cells 4 + 1 + 1 + 0 over 4.
  levels d = graph(2, {{1, 2}, {2, 1}});
  d[0][0][0] = 4;
  writedataset("diag", d);
  writedataset("rect", {{{0, 1, 0}, {1, 0, 1}}});
  const result r =
      runanswers(denform("diag", "diag-in", {{"Exclude diagonal values", "false"}}) +
                     denform("diag", "diag-ex", {{"Exclude diagonal values", "true"}}) + denform("rect", "rect-egoden"),
                 {"EgonetDensity1Click", "EgonetDensity1Click", "EgonetDensity1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  expectrow(readdataset("diag-in"), 1, {2, 3, 1.5}, "diagonal included");
  expectrow(readdataset("diag-ex"), 1, {1, 0, denna}, "diagonal excluded");
  EXPECT_TRUE(has(logtext(r.out, 3), "ERROR: Input dataset not square.")) << r.out;
  EXPECT_FALSE(exists("rect-egoden"));
}

}  // namespace
}  // namespace vt::test
