// End to end: political independence from DL files (the log compared with
// the golden output, the partial scores read back), PLI 2.0, prospects and
// levers, the 2-mode categorical core/periphery model and prestige on
// datasets written from literal matrices; the values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class independencevtrun : public analysisvtrun {
 protected:
  static void expectcolumn(const dsvalues& d, const std::vector<double>& want, std::int32_t col = 1,
                           std::int32_t level = 1) {
    ASSERT_EQ(d.nr, static_cast<std::int32_t>(want.size()));
    for (std::int32_t i = 1; i <= d.nr; ++i)
      EXPECT_NEAR(d.at(level, i, col), want[static_cast<std::size_t>(i - 1)], 1e-5) << "row " << i << " col " << col;
  }
  static void expectrows(const dsvalues& d, const std::vector<std::vector<double>>& want, std::int32_t level) {
    ASSERT_EQ(d.nr, static_cast<std::int32_t>(want.size()));
    for (std::int32_t i = 1; i <= d.nr; ++i)
      for (std::int32_t j = 1; j <= d.nc; ++j)
        EXPECT_NEAR(d.at(level, i, j), want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)], 1e-5)
            << "level " << level << " row " << i << " col " << j;
  }
};

TEST_F(independencevtrun, PoliticalIndependence) {
  const std::string g = VT_CENTRALITYGOLDEN;
  copyin(g, {"star.dl", "starside.dl", "split.dl", "dirstar.dl"});
  const std::string dl = "DL1Click", pli = "Corvathpower1Click";
  const result r = run(g + "/politicalindependence.answers", {dl, dl, dl, dl, pli, pli, pli, pli, pli, pli, pli});
  expectclean(r, g + "/politicalindependence.out");
  const dsvalues scores = readdataset("starside-QMZ");
  EXPECT_EQ(scores.cols, std::vector<std::string>{"PLI"});
  EXPECT_EQ(scores.rows, (std::vector<std::string>{"hub", "p", "q", "r", "s"}));
  expectcolumn(scores, {2, 0.2, 0.2, -1.6, -1.6});
  // Level p (ego 2): its own tie counts 1 each way, the hub's others -0.8.
  const dsvalues parts = readdataset("starparts");
  ASSERT_EQ(parts.nm, 5);
  EXPECT_NEAR(parts.at(2, 1, 2), 1, 1e-6);
  EXPECT_NEAR(parts.at(2, 3, 1), -0.8, 1e-6);
  EXPECT_NEAR(parts.at(2, 2, 3), 0, 1e-6);
  const dsvalues split = readdataset("split-QMZ");
  EXPECT_NEAR(split.at(1, 1, 1), 1, 1e-6);
  EXPECT_GE(split.at(1, 3, 1), 1E37);
  EXPECT_FALSE(exists("dirstar-QMZ"));
}

TEST_F(independencevtrun, PositiveAndNegativeTies) {
  // Positive groups {1, 2} and {3, 4}; negative ties 2 - 3 and 5 - 6.
  writedataset("pos", graph(6, {{1, 2}, {2, 1}, {3, 4}, {4, 3}}));
  writedataset("neg", graph(6, {{2, 3}, {3, 2}, {5, 6}, {6, 5}}));
  writedataset("neg5", graph(5, {{2, 3}, {3, 2}}));
  writedataset("negdir", graph(6, {{2, 3}}));
  const std::string form = "form TPli2\nset \"Positive Tie Network: (may be weighted)\" = pos\n";
  const result r = runanswers(
      form +
          "set \"Negative Tie Network: (may be weighted)\" = neg\nset \"Output partial scores:\" = pnparts\npress "
          "OK\n\n" +
          form + "set \"Negative Tie Network: (may be weighted)\" = neg5\npress OK\npress Cancel\n\n" + form +
          "set \"Negative Tie Network: (may be weighted)\" = negdir\nset \"Output Scores:\" = none\npress OK\npress "
          "Cancel\n",
      {"PLI21Click", "PLI21Click", "PLI21Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // From 1: 1 - 2 at d = 0, 3 - 4 at d = 2 through the negative tie; from
  // 2 and 3 the far tie is at 1. The negatively tied pair scores 0.
  expectcolumn(readdataset("pos-QMZ"), {1.64, 0.2, 0.2, 1.64, 0, 0});
  EXPECT_EQ(readdataset("pnparts").nm, 6);
  EXPECT_TRUE(has(r.out, "=== message Positive and negative networks must be the same size."));
  EXPECT_TRUE(has(r.out, "=== message Negative tie network must be undirected."));
  EXPECT_FALSE(exists("none"));
  EXPECT_TRUE(has(logtext(r.out, 1), "Alpha disattenuation:"));
}

// A missing cell is neither a path nor a tie strength: each method scores
// the star of four leaves with the missing pair 2 - 3 as the star without
// it, and the log says so. Method 3 (x = 2.5^0.95 / 4 in log terms): the
// hub 4^x = 2.5^0.95, a leaf 1 - 0.8 * 3^x.
TEST_F(independencevtrun, MissingCellsAreNoTies) {
  const std::vector<std::pair<int, int>> star = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}, {1, 5}, {5, 1}};
  levels gap = graph(5, star);
  gap[0][1][2] = gap[0][2][1] = 1E38;
  writedataset("gap", gap);
  writedataset("clean", graph(5, star));
  writedataset("none", graph(5, {}));
  writedataset("group", {{{1}, {1}, {1E38}, {2}, {2}}});
  std::string answers;
  const std::vector<std::string> methods = {"1", "3"}, nets = {"gap", "clean"};
  for (const std::string& net : nets)
    for (const std::string& m : methods)
      answers += "form TCorvathPower\nset \"Weighted Tie Network:\" = " + net + "\nset \"Method\" = " + m +
                 "\nset \"Output Scores:\" = " + net + m + "\npress OK\n\n";
  answers +=
      "form TPli2\nset \"Positive Tie Network: (may be weighted)\" = gap\n"
      "set \"Negative Tie Network: (may be weighted)\" = none\nset \"Include diagnostics:\" = false\n"
      "set \"Output Scores:\" = gap2\npress OK\n\n"
      "form TCorvathPower\nset \"Weighted Tie Network:\" = clean\nset \"Attribute Dataset\" = group\n"
      "set \"Output Scores:\" = grouped\npress OK\npress Cancel\n";
  const std::string pli = "Corvathpower1Click";
  const result r = runanswers(answers, {pli, pli, pli, pli, "PLI21Click", pli});
  ASSERT_EQ(r.code, 0) << r.err;
  const double hub3 = std::pow(2.5, 0.95), leaf3 = 1 - 0.8 * std::pow(3.0, std::log(2.5) * 0.95 / std::log(4.0));
  for (const std::string& net : nets) {
    expectcolumn(readdataset(net + "1"), {4, -1.4, -1.4, -1.4, -1.4});
    expectcolumn(readdataset(net + "3"), {hub3, leaf3, leaf3, leaf3, leaf3});
  }
  expectcolumn(readdataset("gap2"), {4, -1.4, -1.4, -1.4, -1.4});
  const std::string warning =
      "WARNING: Dataset gap has 2 missing values. Can't compute political independence with missing values.\n"
      "         Missing values recoded to zeros.\n";
  EXPECT_TRUE(has(logtext(r.out, 1), warning)) << logtext(r.out, 1);
  EXPECT_TRUE(has(logtext(r.out, 5), warning)) << logtext(r.out, 5);
  EXPECT_FALSE(has(logtext(r.out, 3), "WARNING")) << logtext(r.out, 3);
  // A node of unknown group: refused by name, nothing saved.
  EXPECT_EQ(occurrences(r.out,
                        "=== message ERROR: Attribute dataset group has a missing value in column 1 for node 3: the "
                        "outgroup discount needs the group of every node."),
            1u)
      << r.out;
  EXPECT_FALSE(exists("grouped"));
}

// Ties in small units are ties still: the star times 1E-8 gives the
// star's scores (4 for the hub, -1.4 for a leaf, as above) times 1E-8, where
// a cut of 0.0003 in absolute size read it as no ties ("No ties ..."); beside
// ties of 1 a cell of 0.0001 is still none.
TEST_F(independencevtrun, TiesInSmallUnitsAreTies) {
  const std::vector<std::pair<int, int>> star = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}, {1, 5}, {5, 1}};
  levels small = graph(5, star), faint = graph(5, star);
  for (auto& row : small[0])
    for (double& x : row) x *= 1E-8;
  faint[0][1][2] = faint[0][2][1] = 0.0001;
  writedataset("small", small);
  writedataset("faint", faint);
  std::string answers;
  for (const std::string net : {"small", "faint"})
    answers += "form TCorvathPower\nset \"Weighted Tie Network:\" = " + net +
               "\nset \"Method\" = 1\nset \"Output Scores:\" = " + net + "1\npress OK\n\n";
  const std::string pli = "Corvathpower1Click";
  const result r = runanswers(answers, {pli, pli});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  // The sum of weighted ties follows their unit.
  dsvalues small1 = readdataset("small1");
  for (auto& row : small1.cells[0])
    for (double& x : row) x *= 1E8;
  expectcolumn(small1, {4, -1.4, -1.4, -1.4, -1.4});
  expectcolumn(readdataset("faint1"), {4, -1.4, -1.4, -1.4, -1.4});
}

TEST_F(independencevtrun, ProspectsAndLeversRefuseAnUnknownFriendliness) {
  // Read as 0 a missing friendliness would be a class (all missing: every
  // node "safe"): refused with the reader's words, nothing saved.
  writedataset("infl", {{{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}});
  writedataset("fna", {{{1}, {1E38}, {2}}}, {}, {"side"});
  writedataset("fall", {{{1E38}, {1E38}, {1E38}}}, {}, {"side"});
  std::string answers;
  for (const char* f : {"fna", "fall"})
    answers += std::string("form TProspectsAndLevers\nset \"Input Network Dataset:\" = infl\n") +
               "set \"Input Node Friendliness:\" = " + f + "\nset \"Value:\" = side\n" +
               "set \"Output Measures Dataset:\" = " + f + "-pl\npress OK\n\n";
  const result r = runanswers(answers, {"ProspectsLevers1Click", "ProspectsLevers1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "fna holds a missing value in row 2, and a missing value is no class or code.")) << r.out;
  EXPECT_TRUE(has(r.out, "fall holds 3 missing values, the first in row 1, and a missing value is no class or code."));
  EXPECT_FALSE(exists("fna-pl"));
  EXPECT_FALSE(exists("fall-pl"));
}

TEST_F(independencevtrun, ProspectsAndLevers) {
  // Level 1: x(1, 2) = 1. Level 2: x(2, 3) = 2, x(3, 1) = 4. Classes 1, 2, 2
  // in the second column of the attribute dataset.
  writedataset("infl", {{{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 2}, {4, 0, 0}}}, {"a", "b", "c"},
               {"a", "b", "c"}, {"first", "second"});
  writedataset("friend", {{{9, 1}, {9, 2}, {9, 2}}}, {"a", "b", "c"}, {"other", "side"});
  // a (class 1) -> b (class 2) with 0.5, b -> a with 1: fractions and whole
  // values in one table.
  writedataset("half", {{{0, 0.5}, {1, 0}}}, {"a", "b"}, {"a", "b"});
  const std::string form =
      "form TProspectsAndLevers\nset \"Input Network Dataset:\" = infl\n"
      "set \"Input Node Friendliness:\" = friend\nset \"Value:\" = side\n";
  const result r =
      runanswers(form +
                     "set \"Direction of Influence:\" = From row to column\nset \"Output Measures "
                     "Dataset:\" = rowcol\npress OK\n\n" +
                     form +
                     "set \"Direction of Influence:\" = From column to row\n"
                     "set \"Model:\" = Direct & indirect influence; categorical attribute\n"
                     "set \"Output Measures Dataset:\" = colrow\npress OK\n\n" +
                     "form TProspectsAndLevers\nset \"Input Node Friendliness:\" = nosuch\nset \"Output "
                     "Measures Dataset:\" = bad\npress OK\n" +
                     "form TProspectsAndLevers\nset \"Input Network Dataset:\" = half\n"
                     "set \"Input Node Friendliness:\" = friend\nset \"Value:\" = side\n"
                     "set \"Direction of Influence:\" = From row to column\n"
                     "set \"Output Measures Dataset:\" = halfpl\npress OK\n",
                 {"ProspectsLevers1Click", "ProspectsLevers1Click", "ProspectsLevers1Click", "ProspectsLevers1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues rc = readdataset("rowcol");
  ASSERT_EQ(rc.nm, 2);
  EXPECT_EQ(rc.cols, (std::vector<std::string>{"Influencer", "Influenced", "fProspect", "fLever", "fSafe", "fDefender",
                                               "NetVul", "pProspect", "pLever", "pSafe", "pDefender"}));
  EXPECT_EQ(rc.mats, (std::vector<std::string>{"first", "second"}));
  expectrows(
      rc, {{1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, {0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, 1);
  expectrows(rc,
             {{0, 4, 4, 0, 0, 0, 4, 1, 0, 0, 0}, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}, {4, 2, 0, 4, 2, 0, -2, 0, 1, 1, 0}},
             2);
  // The other direction swaps who influences whom.
  EXPECT_TRUE(has(r.out, "=== message Not yet implemented"));
  const dsvalues cr = readdataset("colrow");
  expectrows(
      cr, {{0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, 1);
  EXPECT_TRUE(has(logtext(r.out, 2), "Direct influence only; categorical friendly/unfriendly attribute"));
  EXPECT_TRUE(has(r.out, "=== message Unable to read the friendliness in Column 2 of nosuch for the 3 nodes."));
  EXPECT_FALSE(exists("bad"));
  // Each cell decides its decimals. a: Influencer 0.5, Influenced 1, all of
  // it across the classes (fProspect 1, fLever 0.5, NetVul 1, pProspect and
  // pLever 1); b the mirror.
  const std::string half = logtext(r.out, 4);
  expectrows(readdataset("halfpl"), {{0.5, 1, 1, 0.5, 0, 0, 1, 1, 1, 0, 0}, {1, 0.5, 0.5, 1, 0, 0, 0.5, 1, 1, 0, 0}},
             1);
  EXPECT_TRUE(has(half, "  1 a    0 0.5\n  2 b    1   0\n")) << half;
  EXPECT_TRUE(has(half, "  1 a  0.5   1   1 0.5   0   0   1   1   1   0   0\n")) << half;
  EXPECT_TRUE(has(half, "  2 b    1 0.5 0.5   1   0   0 0.5   1   1   0   0\n")) << half;
}

TEST_F(independencevtrun, TwoModeCorePeriphery) {
  // Rows and columns 1 - 4 the core: all 1 there, 0 among the others, a few
  // ties in the mixed blocks. The start by totals is already perfect.
  writedataset("cp8", {{{1, 1, 1, 1, 0, 1, 0, 0},
                        {1, 1, 1, 1, 0, 0, 0, 1},
                        {1, 1, 1, 1, 1, 0, 0, 0},
                        {1, 1, 1, 1, 0, 0, 1, 0},
                        {0, 1, 0, 0, 0, 0, 0, 0},
                        {0, 0, 1, 0, 0, 0, 0, 0},
                        {1, 0, 0, 0, 0, 0, 0, 0},
                        {0, 0, 0, 1, 0, 0, 0, 0}}});
  writedataset("cp5", {{{1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 1}, {0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}}});
  const std::string form = "form Ttwomodecatcpdlg\nset \"Input Dataset: \" = ";
  const result r = runanswers(
      form + "cp8\npress OK\n\n" + form +
          "cp5\nset \"(Output) Row Partition:\" = r5\nset \"(Output) Column Partition:\" = c5\n"
          "press OK\n\nform Ttwomodecatcpdlg\npress Cancel\n",
      {"CategoricalCorePeriphery1Click", "CategoricalCorePeriphery1Click", "CategoricalCorePeriphery1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues rows = readdataset("rowCPpart"), cols = readdataset("colCPpart");
  EXPECT_EQ(rows.cols, std::vector<std::string>{"Row PARTITION"});
  EXPECT_EQ(cols.cols, std::vector<std::string>{"Column PARTITION"});
  expectcolumn(rows, {1, 1, 1, 1, 2, 2, 2, 2});
  expectcolumn(cols, {1, 1, 1, 1, 2, 2, 2, 2});
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Starting fitness: 1.000\nFinal fitness: 1.000"));
  EXPECT_TRUE(has(log, "Density matrix"));
  // Mixed blocks: 4 of 16 cells each way.
  EXPECT_TRUE(has(log, "    1   1.000 0.250\n    2   0.250 0.000"));
  EXPECT_TRUE(has(logtext(r.out, 2), "Starting fitness: 0.000\nFinal fitness: 0.000"));
  EXPECT_TRUE(exists("r5"));
  EXPECT_EQ(logtext(r.out, 3), "");
}

TEST_F(independencevtrun, Prestige) {
  writedataset("empty", graph(4, {}));
  writedataset("chain", graph(4, {{1, 2}, {2, 3}, {3, 4}, {4, 2}, {1, 3}}));
  writedataset("rect", {{{0, 1, 0}, {1, 0, 0}}});
  const std::string form = "message OK\nform TPrestigedlg\nset \"Input Dataset: \" = ";
  const result r =
      runanswers("message Cancel\n" + form + "empty\npress OK\n\n" + form +
                     "chain\nset \"Output Dataset: \" = chain1\npress OK\n\n" + form +
                     "chain\nset \"Output Dataset: \" = chain2\npress OK\n\n" + form + "rect\npress OK\n",
                 {"Prestige1Click", "Prestige1Click", "Prestige1Click", "Prestige1Click", "Prestige1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // No ties: the start is 0, the criterion 99, the scores stay 0. A typed
  // input names the output "prest" + its name.
  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(first, "Fit = 99.0000  (small is good)"));
  const dsvalues none = readdataset("prestempty");
  EXPECT_EQ(none.cols, std::vector<std::string>{"Prestige"});
  expectcolumn(none, {0, 0, 0, 0});
  // The clock seeds the perturbations: the same clock, the same scores.
  const dsvalues a = readdataset("chain1"), b = readdataset("chain2");
  ASSERT_EQ(a.nr, 4);
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_EQ(a.at(1, i, 1), b.at(1, i, 1));
  EXPECT_TRUE(has(r.out, "=== message File rect does not contain a square matrix."));
  EXPECT_FALSE(exists("prestrect"));
}

}  // namespace
}  // namespace vt::test
