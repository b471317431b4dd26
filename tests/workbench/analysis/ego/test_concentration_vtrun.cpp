// End to end: egonet concentration through the test driver on datasets
// written from literal matrices; counts worked by hand and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class concentrationvtrun : public analysisvtrun {
 protected:
  // OK runs and the form stays open: Cancel closes it.
  static std::string concform(const std::string& net, const std::string& attr, const std::string& value,
                              const std::string& type, const std::string& out) {
    return "form TTargetedEgoDensity\nset \"Input Network Dataset:\" = \"" + net +
           "\"\nset \"Input Attribute dataset:\" = \"" + attr + "\"\nset DimensionValue = \"" + value +
           "\"\nset \"Definition of Ego Network\" = \"" + type + "\"\nset \"Output Strength Dataset:\" = \"" + out +
           "\"\npress OK\npress Cancel\n";
  }
  static void expectrow(const dsvalues& v, std::int32_t i, const std::vector<double>& want, const std::string& what) {
    for (std::size_t c = 0; c < want.size(); ++c) {
      if (want[c] >= 1E37) EXPECT_GE(v.at(1, i, static_cast<std::int32_t>(c + 1)), 1E37) << what << " column " << c + 1;
      else EXPECT_NEAR(v.at(1, i, static_cast<std::int32_t>(c + 1)), want[c], 1e-5) << what << " column " << c + 1;
    }
  }
};

constexpr double cmiss = 1E38;

TEST_F(concentrationvtrun, TiesAmongAltersTouchingTargets) {
  // The triangle 1 2 3 and the pair 4 5, each tie given one way ("Both"
  // makes them mutual); node 2 is the target (t), its value missing in u.
  writedataset("tri", graph(5, {{1, 2}, {1, 3}, {2, 3}, {4, 5}}));
  writedataset("open", graph(5, {{1, 2}, {1, 3}}));
  writedataset("attr", {{{0, 0}, {1, cmiss}, {0, 0}, {0, 0}, {0, 0}}}, {}, {"t", "u"});
  const result r = runanswers(concform("tri", "attr", "t", "Both incoming and outgoing ties", "both") +
                                  concform("tri", "attr", "u", "Both incoming and outgoing ties", "missing") +
                                  concform("open", "attr", "t", "Outgoing ties only", "open-c"),
                              {"Concentration1Click", "Concentration1Click", "Concentration1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1),
                  "Measures the extent to which egos ties lead directly or indirectly to a particular type of node."))
      << r.out;
  const dsvalues both = readdataset("both");
  EXPECT_EQ(both.cols, (std::vector<std::string>{"Sum", "Pairs", "Ratio"}));
  expectrow(both, 1, {2, 2, 1}, "ego 1: alters 2 and 3 tied both ways, 2 a target");
  expectrow(both, 2, {0, 2, 0}, "ego 2: alters 1 and 3, no target");
  expectrow(both, 4, {cmiss, cmiss, cmiss}, "ego 4: one alter");
  // A pair with a missing value: Pairs still counted, Sum and Ratio missing.
  expectrow(readdataset("missing"), 1, {cmiss, 2, cmiss}, "missing value");
  // Alters not tied to each other.
  expectrow(readdataset("open-c"), 1, {0, 0, cmiss}, "untied alters");
}

// A missing cell is no tie: not an alter (1 -> 4) and no pair among the
// alters (3 -> 2). Ego 1's alters are 2 and 3, tied once: Pairs 1, and 2
// is a target, so Sum 1 and Ratio 1.
TEST_F(concentrationvtrun, MissingCellsAreNoAltersAndNoPairs) {
  levels net = graph(4, {{1, 2}, {1, 3}, {2, 3}, {4, 2}});
  net[0][0][3] = cmiss;
  net[0][2][1] = cmiss;
  writedataset("net", net);
  writedataset("attr", {{{0}, {1}, {0}, {0}}}, {}, {"t"});
  const result r = runanswers(concform("net", "attr", "t", "Outgoing ties only", "conc"), {"Concentration1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  expectrow(readdataset("conc"), 1, {1, 1, 1}, "ego 1");
}

TEST_F(concentrationvtrun, Refusals) {
  writedataset("tri", graph(3, {{1, 2}, {1, 3}, {2, 3}}));
  writedataset("attr2", {{{1}, {0}}}, {}, {"t"});
  const result r = runanswers(concform("tri", "attr2", "t", "Outgoing ties only", "c1"), {"Concentration1Click"});
  EXPECT_TRUE(has(r.out, "=== message Attribute vector must refer to same number of nodes as the adjacency matrix."))
      << r.out;
  EXPECT_FALSE(exists("c1"));
}

}  // namespace
}  // namespace vt::test
