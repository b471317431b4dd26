// End to end: Anova density models through the test driver, on a 4-actor
// network worked by hand, the models without a design, the refusals and
// Cancel, after which nothing is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class anovadensityvtrun : public analysisvtrun {
 protected:
  // Ties within both groups both ways and one tie 1 -> 3; the attribute
  // values 5 and 2 become codes 2 and 1.
  void writenetwork() const {
    writedataset("NET", graph(4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {1, 3}}));
    writedataset("ATT", {{{2}, {2}, {5}, {5}}});
  }
  static std::string answers(const std::string& input, const std::string& attribute, const std::string& model,
                             const std::string& perms, const std::string& seed = "7", const std::string& diag = "") {
    std::string a = "form TCatAutoCDlg\nset InputFn = \"" + input + "\"\nset Attributes = \"" + attribute +
                    "\"\nset Model = \"" + model + "\"\nset Seed = " + seed + "\n";
    if (!perms.empty()) a += "set NoPerms = " + perms + "\n";
    if (!diag.empty()) a += "set Diagonal = " + diag + "\n";
    return a + "press OK\n";
  }
  static std::string line(const std::string& log, const std::string& start) {
    const std::size_t at = log.find(start);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  }
};

TEST_F(anovadensityvtrun, ConstantHomophilyTablesAndPermutations) {
  writenetwork();
  result r = runanswers(answers("NET", "ATT col 1", "Constant Homophily", "200") +
                            answers("NET", "ATT col 1", "Constant Homophily", "200") +
                            answers("NET", "ATT col 1", "Constant Homophily", "0", "0"),
                        {"CategoricalAttributes1Click", "CategoricalAttributes1Click", "CategoricalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  // N = 12: in-group density 1, the rest 1/8; SST 35/12, SSE 7/8.
  EXPECT_TRUE(has(log, "      2    =>     1")) << log;
  EXPECT_TRUE(has(log, "      5    =>     2")) << log;
  // Adjusted: 1 - 0.3 (11) / 10. The permutations that keep the groups
  // whole fit as well, so the proportion is not the smallest possible.
  const std::string fit = line(log, "   0.700");
  EXPECT_EQ(fit.substr(0, 18), "   0.700     0.670") << log;
  EXPECT_NE(fit.substr(18, 12), "      0.0050") << log;
  EXPECT_EQ(fit.substr(30), "          12") << log;
  EXPECT_TRUE(has(log, "   Intercept    0.125000    0.000000")) << log;
  EXPECT_TRUE(has(log, "    In-group    0.875000")) << log;
  EXPECT_TRUE(has(log, "Number of permutations performed: 200")) << log;
  EXPECT_TRUE(has(log, "Density table saved as dataset densitytable")) << log;
  EXPECT_TRUE(has(log, "Expected values saved as dataset anovadensity_expectedvalues")) << log;
  const dsvalues dt = readdataset("densitytable");
  ASSERT_EQ(dt.nm, 1);
  EXPECT_EQ(dt.cells[0], (matrixrows{{1, 0.25}, {0, 1}}));
  const dsvalues ev = readdataset("anovadensity_expectedvalues");
  ASSERT_EQ(ev.nm, 1);
  EXPECT_EQ(ev.cells[0],
            (matrixrows{{0, 1, 0.125, 0.125}, {1, 0, 0.125, 0.125}, {0.125, 0.125, 0, 1}, {0.125, 0.125, 1, 0}}));
  // The same seed repeats the proportions.
  const std::string log2 = logtext(r.out, 2);
  EXPECT_EQ(log2.substr(log2.find("MODEL FIT")), log.substr(log.find("MODEL FIT")));
  // No permutation: the short report, and the count held at 1.
  const std::string log3 = logtext(r.out, 3);
  EXPECT_TRUE(has(log3, "Adj R-Sqr    # of Obs")) << log3;
  EXPECT_FALSE(has(log3, "Probability")) << log3;
  EXPECT_TRUE(has(log3, "Standardized")) << log3;
}

TEST_F(anovadensityvtrun, CountHeldSeedZeroPermutesAndCorePeriphery) {
  writenetwork();
  result r = runanswers(answers("NET", "ATT col 1", "Core/Periphery 2", "-3") +
                            answers("NET", "ATT col 1", "Core/Periphery 2", "1") +
                            answers("NET", "ATT col 1", "Core/Periphery 1", "", "0") +
                            answers("NET", "ATT col 1", "Core/Periphery 1", "50", "0", "Yes"),
                        {"CategoricalAttributes1Click", "CategoricalAttributes1Click", "CategoricalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Fewer than no permutations are refused by the box, the dialog coming back.
  EXPECT_TRUE(has(r.out, "=== message Number of random perms: not a whole number from 0 to 2147483647: -3\n")) << r.out;
  const std::string log1 = logtext(r.out, 1);
  EXPECT_TRUE(has(log1, "Method: ")) << log1;
  EXPECT_TRUE(has(log1, "Core/Periphery 2")) << log1;
  // Core/Periphery 2: every pair but (3, 4) and (4, 3) touches the core
  // (the value-2 actors): 3 ties of 10 against 2 of 2.
  EXPECT_TRUE(has(log1, "Non-Periphery   -0.700000")) << log1;
  EXPECT_TRUE(has(log1, "   Intercept    1.000000")) << log1;
  const std::string log2 = logtext(r.out, 2);
  EXPECT_EQ(line(log2, "# of Permutations:"), "# of Permutations:" + std::string(22, ' ') + "1") << log2;
  // Core = the value-2 actors 1 and 2: both pairs tied; the others 3 of 10.
  EXPECT_TRUE(has(log2, "        Core    0.700000")) << log2;
  // The diagonal valid, N = 16: the core block 2 of 4, the rest 3 of 12;
  // SST 5 - 25/16, SSE 1 + 2.25, R-square 0.1875 / 3.4375, adjusted
  // 1 - (1 - R2) 15 / 14. Seed 0 is a seed like any other: of the six
  // core pairs, {1, 2}, {3, 4} tie with the observed R-square and {1, 4},
  // {2, 3}, {2, 4} (an empty core block) exceed it, so the exact
  // proportion is 5/6; 50 draws give 0.78.
  const std::string log3 = logtext(r.out, 3);
  EXPECT_EQ(line(log3, "   0.055"), "   0.055    -0.013      0.7800          16") << log3;
}

TEST_F(anovadensityvtrun, MissingCellIsNoObservation) {
  writenetwork();
  levels m = graph(4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}});
  m[0][0][2] = 1e38;  // the one tie between the groups, unknown
  writedataset("NETM", m);
  result r = runanswers(answers("NETM", "ATT col 1", "Constant Homophily", "20"), {"CategoricalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // 11 observations: 4 in-group ties against 7 zeros, a perfect fit.
  const std::string log = logtext(r.out, 1);
  EXPECT_EQ(line(log, "   1.000").substr(0, 18), "   1.000     1.000") << log;
  EXPECT_TRUE(has(line(log, "   1.000"), "          11")) << log;
  const dsvalues ev = readdataset("anovadensity_expectedvalues");
  ASSERT_EQ(ev.nm, 1);
  EXPECT_GE(ev.cells[0][0][2], 1e37);
  EXPECT_EQ(ev.cells[0][0][3], 0);
  EXPECT_EQ(ev.cells[0][0][1], 1);
}

TEST_F(anovadensityvtrun, NoDesignRefusalsAndCancel) {
  writenetwork();
  writedataset("RECT", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("SHORT", {{{1}, {2}, {3}}});
  writedataset("ONE", {{{1}, {1}, {1}, {2}}});
  result r = runanswers(
      answers("NET", "ATT col 1", "Symmetric Diagonal", "10") + answers("RECT", "ATT col 1", "Constant", "10") +
          answers("NET", "", "Constant", "10") + answers("NET", "SHORT col 1", "Constant", "10") +
          answers("NET", "ONE col 1", "Variable Homophily", "10") + answers("NET", "ATT col 1", "Constant", "1x") +
          "form TCatAutoCDlg\npress Cancel\n" + "form TCatAutoCDlg\npress Cancel\n",
      {"CategoricalAttributes1Click", "CategoricalAttributes1Click", "CategoricalAttributes1Click",
       "CategoricalAttributes1Click", "CategoricalAttributes1Click", "CategoricalAttributes1Click",
       "CategoricalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unknown method")) << r.out;
  EXPECT_TRUE(exists("densitytable"));
  EXPECT_FALSE(exists("anovadensity_expectedvalues"));
  EXPECT_TRUE(has(r.out, "=== message ERROR: Proximity matrix must be square.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: No Actor Attribute file specified.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Attribute SHORT col 1 must be of length 4")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Singular design: Group 2 has no observations.")) << r.out;
  // A count that does not read shows the dialog again (cancelled here): no
  // run on another count.
  EXPECT_TRUE(has(r.out, "=== message Number of random perms: not a whole number from 0 to 2147483647: 1x\n")) << r.out;
  EXPECT_EQ(logtext(r.out, 1), "");
}

}  // namespace
}  // namespace vt::test
