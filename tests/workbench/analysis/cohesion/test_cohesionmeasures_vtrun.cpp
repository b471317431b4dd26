// End to end: the network-level cohesion commands through the test driver on
// datasets written from literal matrices; values worked by hand, the report
// lines the commands promise, and their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

// Each test writes small datasets, builds an answer script with one form per dialog, and passes it
// to runanswers with the click handlers in the same order, so script and handler lists must stay
// in step. The whole batch runs before anything is checked. Reports are then fetched with logtext
// by the run's position in the batch, counted from 1, refusals are looked for in the raw output,
// and saved datasets are read back and compared cell by cell. Because results are read only at the
// end, two runs in a batch that save under one name leave just the later result.
class cohesionvtrun : public analysisvtrun {
 protected:
  // K: the triangle 1-2-3 with the tail 3-4-5; P: 1 1 1 2 2 as a column;
  // D: 1 <-> 2, 1 -> 3, 3 -> 4.
  void writekite() const {
    // Arcs are directed and nodes count from 1, so each undirected tie is listed both ways: the
    // five ties of K make ten arcs.
    writedataset("kite", graph(5, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {4, 5}, {5, 4}}));
    writedataset("part", {{{1}, {1}, {1}, {2}, {2}}});
    writedataset("D", graph(4, {{1, 2}, {2, 1}, {1, 3}, {3, 4}}));
  }
  // Builds the script for one dialog. The sets are a vector of pairs, not a map, so fields are
  // filled in the order given. Keys and values go between double quotes unescaped and must not
  // contain one.
  static std::string form(const std::string& cls, const std::vector<std::pair<std::string, std::string>>& sets,
                          const std::string& press = "OK") {
    std::string a = "form " + cls + "\n";
    for (const auto& [k, v] : sets) a += "set \"" + k + "\" = \"" + v + "\"\n";
    // The text of press follows the word press directly, so a second button needs its own command
    // inside the argument: "OK\npress Cancel" yields two press lines.
    return a + "press " + press + "\n";
  }
  static void expectnear(const dsvalues& v, std::int32_t i, std::int32_t j, double want, const std::string& what) {
    // Missing values are stored as huge numbers, so an expected value of 1E37 or more means "must
    // be missing" and is tested by size, not by closeness. The tests pass 1E38 for this.
    if (want >= 1E37) {
      EXPECT_GE(v.at(1, i, j), 1E37) << what;
    } else {
      // The tolerance suits expected values rounded to three decimals, such as 0.781 for 0.78102.
      // Matrix, row and column all count from 1 in at(), unlike the zero-based cells, rows and
      // cols.
      EXPECT_NEAR(v.at(1, i, j), want, 5e-4) << what;
    }
  }
};

TEST_F(cohesionvtrun, NetworkLevelMeasures) {
  writekite();
  writedataset("dyads", graph(4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}}));
  writedataset("cycle", graph(3, {{1, 2}, {2, 3}, {3, 1}}));
  writedataset("one", {{{0}}});
  // The directed and undirected runs both read cycle, so the second names its own output; under
  // the default name it would replace cycle-coh before either was read.
  const result r = runanswers(
      form("TCohesionDlg", {{"Input Dataset:", "kite"}}) + form("TCohesionDlg", {{"Input Dataset:", "dyads"}}) +
          form("TCohesionDlg", {{"Input Dataset:", "cycle"}}) +
          form("TCohesionDlg",
               {{"Input Dataset:", "cycle"}, {"Output Dataset:", "cycle-und"}, {"Ignore direction of ties", "true"}}) +
          form("TCohesionDlg", {{"Input Dataset:", "one"}}),
      {"Multiplecohesionmeasures1Click", "Multiplecohesionmeasures1Click", "MultipleNetworklevelCohesionMeasures1Click",
       "Multiplecohesionmeasures1Click", "Multiplecohesionmeasures1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string kitelog = logtext(r.out, 1);
  EXPECT_TRUE(has(kitelog, "NETWORK COHESION")) << kitelog;
  EXPECT_TRUE(has(kitelog, "Ignore direction of ties:               NO"));
  EXPECT_FALSE(has(kitelog, "WARNING"));

  const dsvalues k = readdataset("kite-coh");
  // Fatal on purpose: the loop below indexes k.rows up to the eleventh name, which is only valid
  // once the row count is known.
  ASSERT_EQ(k.nr, 11);
  EXPECT_EQ(k.rows, (std::vector<std::string>{"Avg Degree", "Density", "Components", "Component Ratio", "Connectedness",
                                              "Fragmentation", "Avg Distance", "SD Distance", "Diameter", "Breadth",
                                              "Compactness"}));
  // The ten pairs of K lie at distance 1 five times, 2 three times and 3 twice. The mean is 17/10
  // = 1.7, the SD is sqrt(35/10 - 1.7^2) = 0.781, and compactness, the mean reciprocal distance,
  // is (5 + 3/2 + 2/3)/10 = 0.717, with breadth its complement.
  const double kite[11] = {2, 0.5, 1, 0, 1, 0, 1.7, 0.781, 3, 0.283, 0.717};
  for (int i = 1; i <= 11; ++i) expectnear(k, i, 1, kite[i - 1], "kite " + k.rows[static_cast<std::size_t>(i - 1)]);

  // Two separate pairs among four nodes: the component ratio is (2 - 1)/(4 - 1) = 1/3, and 2 of
  // the 6 pairs can reach each other, so connectedness is 1/3 and fragmentation 2/3.
  const dsvalues d = readdataset("dyads-coh");
  expectnear(d, 3, 1, 2, "components");
  expectnear(d, 4, 1, 1.0 / 3, "ratio");
  expectnear(d, 5, 1, 1.0 / 3, "connectedness");
  expectnear(d, 6, 1, 2.0 / 3, "fragmentation");
  EXPECT_TRUE(has(logtext(r.out, 2),
                  "WARNING: Network is disconnected. Distance-based measured are calculated within components."));

  // Three arcs fill 3 of the 6 off-diagonal cells. Ignoring direction fills each arc's mirror cell
  // too, so the density becomes 6/6.
  expectnear(readdataset("cycle-coh"), 2, 1, 0.5, "directed density");
  expectnear(readdataset("cycle-und"), 2, 1, 1, "undirected density");
  EXPECT_TRUE(has(logtext(r.out, 4), "Ignore direction of ties:               YES"));
  // One node: the ratios over n - 1 are missing, not infinite.
  const dsvalues one = readdataset("one-coh");
  // These rows are density, component ratio, connectedness, fragmentation, breadth and
  // compactness.
  for (int i : {2, 4, 5, 6, 10, 11}) expectnear(one, i, 1, 1E38, "one node " + std::to_string(i));
}

TEST_F(cohesionvtrun, DensityByGroups) {
  writekite();
  // The first form is spelled out with unquoted values, so the script reader is exercised on both
  // spellings; form() quotes everything. COMPLETE and IDENTITY stand in the partition field in
  // place of a dataset name. The separate prefixes keep the later runs from replacing the kite-*
  // outputs.
  const result r = runanswers(
      "form TNetworkDensityByGroups\nset \"Network Dataset:\" = kite\n"
      "set \"Dataset containing Row Partition (defining groups of nodes):\" = part\npress OK\n" +
          form("TNetworkDensityByGroups", {{"Network Dataset:", "kite"},
                                           {"Dataset containing Row Partition (defining groups of nodes):", "COMPLETE"},
                                           {"Common prefix for all output datasets:", "whole"}}) +
          form("TNetworkDensityByGroups", {{"Network Dataset:", "kite"},
                                           {"Dataset containing Row Partition (defining groups of nodes):", "IDENTITY"},
                                           {"Common prefix for all output datasets:", "each"}}),
      {"newDensitybygroups1Click", "newDensitybygroups1Click", "newDensitybygroups1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "DENSITIES OR AVERAGE TIE STRENGTHS WITHIN/BETWEEN GROUPS")) << log;
  // This is the correlation, over the 20 off-diagonal cells, between having a tie and lying in the
  // same group. There are 10 ties, 8 same-group cells and 8 cells that are both, giving (20*8 -
  // 8*10)/sqrt(8*12*10*10) = 0.816.
  EXPECT_TRUE(has(log, "Autocorrelation:    0.816")) << log;
  EXPECT_TRUE(has(log, "ROW PARTITION"));

  const dsvalues sum = readdataset("kite-sum"), den = readdataset("kite-den"), sd = readdataset("kite-sd"),
                 grp = readdataset("kite-grpden");
  ASSERT_EQ(sum.nr, 2);
  ASSERT_EQ(sum.nc, 2);
  // Groups are {1,2,3} and {4,5}. The triangle gives 6 arcs inside the first, 4-5 gives 2 inside
  // the second, and 3-4 is the single arc each way between them.
  EXPECT_EQ(sum.cells[0], (matrixrows{{6, 1}, {1, 2}}));
  expectnear(den, 1, 1, 1, "den 11");
  // One arc over 3*2 = 6 cells. Within a group the diagonal is left out, so group 1 also has 3*2 =
  // 6 cells, all filled.
  expectnear(den, 1, 2, 1.0 / 6, "den 12");
  expectnear(den, 2, 1, 1.0 / 6, "den 21");
  expectnear(den, 2, 2, 1, "den 22");
  // The deviation divides by the number of cells, not by one less: sqrt(1/6 * 5/6) = 0.3727.
  expectnear(sd, 1, 2, 0.3727, "sd 12");
  ASSERT_EQ(grp.nr, 2);
  EXPECT_EQ(grp.cols, (std::vector<std::string>{"Number", "Density"}));
  // Number is not the group size, which would be 3 for the first group. Both groups are complete
  // inside, so the arc count and the cell count agree here, at 6 and 2.
  EXPECT_EQ(grp.cells[0], (matrixrows{{6, 1}, {2, 1}}));

  const std::string whole = logtext(r.out, 2);
  EXPECT_TRUE(has(whole, "Number of ties (matrix sum) = 10.0000")) << whole;
  EXPECT_TRUE(has(whole, "Density (matrix average) = 0.5000"));
  EXPECT_TRUE(has(whole, "Standard deviation = 0.5000"));
  // With a single group every cell is a same-group cell. That side of the correlation has no
  // variance, so there is no value to report.
  EXPECT_TRUE(has(whole, "Autocorrelation: undefined"));

  // Every node its own group: the network off the diagonal, missing on it.
  const dsvalues each = readdataset("each-den");
  ASSERT_EQ(each.nr, 5);
  // A group of one has no off-diagonal cell to average, so its density is missing rather than 0.
  expectnear(each, 1, 1, 1E38, "diagonal");
  expectnear(each, 3, 4, 1, "3-4");
  expectnear(each, 1, 5, 0, "1-5");
}

TEST_F(cohesionvtrun, DensityByGroupsRefusesBadPartitions) {
  writekite();
  writedataset("short", {{{1}, {2}, {1}}});
  // Rounded, 1.4 would join group 1: a fraction is no group.
  writedataset("frac", {{{1}, {1.4}, {2}, {1}, {2}}});
  writedataset("gap", {{{1}, {1E38}, {2}, {1}, {2}}});
  // The three runs share the prefix "bad", so the one check for bad-den at the end covers them
  // all.
  const auto run = [&](const std::string& partition) {
    return form("TNetworkDensityByGroups", {{"Network Dataset:", "kite"},
                                            {"Dataset containing Row Partition (defining groups of nodes):", partition},
                                            {"Common prefix for all output datasets:", "bad"}});
  };
  const result r = runanswers(run("short") + run("nosuch") + run("frac"),
                              {"newDensitybygroups1Click", "newDensitybygroups1Click", "newDensitybygroups1Click"});
  // A refusal is a message to the user, not a failure of the driver, so the exit code stays 0 even
  // though every run here is turned down.
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Partition short has 3 entries; the network has 5.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Problems extracting partition nosuch")) << r.out;
  EXPECT_TRUE(has(r.out,
                  "=== message Problems extracting partition frac: entry 2 is 1.4, and a class is a whole "
                  "number.\n"))
      << r.out;
  // No report at all may appear: each partition is refused before anything is logged.
  EXPECT_FALSE(has(r.out, "=== log"));
  EXPECT_FALSE(exists("bad-den"));
}

TEST_F(cohesionvtrun, Reciprocity) {
  writekite();
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  // The first run keeps the default group dataset and the second sends its own to arcs, so both
  // group results survive for the checks.
  const result r =
      runanswers(form("Treciprocitydlg", {{"Input dataset:", "D"}, {"Method:", "Dyad-based"}}) +
                     form("Treciprocitydlg",
                          {{"Input dataset:", "D"}, {"Method:", "Arc-based"}, {"Output group dataset:", "arcs"}}) +
                     form("Treciprocitydlg", {{"Input dataset:", "wide"}}),
                 {"Reciprocity1Click", "Reciprocity1Click", "Reciprocity1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  // D has three tied dyads, 1-2, 1-3 and 3-4, and only 1-2 is tied both ways, giving 1/3. Counted
  // by arcs, 2 of the 4 are returned, giving 0.5.
  EXPECT_TRUE(has(log, "Dyad-based Reciprocity: 0.3333")) << log;
  EXPECT_TRUE(has(log, "I.e., Num(Xij>0 and Xji>0)/Num(Xij>0 or Xji>0)"));
  EXPECT_TRUE(
      has(log, "\"Symmetric\" gives proportion of ego's *undirected* contacts with whom ego has reciprocated ties."));
  EXPECT_TRUE(has(log, "Group reciprocity table saved as dataset: GroupReciprocity"));
  expectnear(readdataset("GroupReciprocity"), 1, 1, 1.0 / 3, "dyad-based");
  EXPECT_TRUE(has(logtext(r.out, 2), "Arc-Based Reciprocity: 0.5000"));
  expectnear(readdataset("arcs"), 1, 1, 0.5, "arc-based");
  // The arc model's node table: node 1 has 3 arcs, one unreciprocated.
  const dsvalues nodes = readdataset("NodeReciprocity");
  ASSERT_EQ(nodes.nr, 4);
  EXPECT_EQ(nodes.cols.at(0), "Reciprocated");
  // Both runs save NodeReciprocity, so this reads the later, arc-based table. Node 1 has 1->2,
  // 2->1 and 1->3, and the first two are reciprocated. By dyads it would be 1 contact of 2, so 2/3
  // also shows which model wrote the table.
  expectnear(nodes, 1, 1, 2.0 / 3, "node 1");
  EXPECT_TRUE(has(r.out, "=== message Network dataset must be square to measure reciprocity."));
  EXPECT_TRUE(has(r.out, "wide has 2 rows and 3 columns.")) << r.out;
  // The refused run leaves no report, so asking for a third log gives an empty text.
  EXPECT_EQ(logtext(r.out, 3), "");
}

TEST_F(cohesionvtrun, ReciprocityTakesFractionalTies) {
  // 1 -> 2 of 0.4 returned by 3.5, 2 -> 3 not returned: one of the two tied
  // dyads reciprocated, and the pair 1-2 is not symmetric (0.4 is not 3.5).
  writedataset("frac", {{{0, 0.4, 0}, {3.5, 0, 1}, {0, 0, 0}}});
  const result r = runanswers(
      form("Treciprocitydlg", {{"Input dataset:", "frac"}, {"Method:", "Dyad-based"}, {"Output group dataset:", "fg"}}),
      {"Reciprocity1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // A tie is any value above 0. Cutting 0.4 down to a whole number would lose 1 -> 2 and bring the
  // result to 0.
  EXPECT_TRUE(has(logtext(r.out, 1), "Dyad-based Reciprocity: 0.5000")) << r.out;
  expectnear(readdataset("fg"), 1, 1, 0.5, "dyad-based");
  // Symmetric here means equal values, a stricter test than both being above 0. Node 1's only
  // contact is 2, so its whole share, 1, is non-symmetric.
  expectnear(readdataset("NodeReciprocity"), 1, 2, 1, "node 1 non-symmetric");
}

TEST_F(cohesionvtrun, ReciprocityByGroups) {
  writekite();
  writedataset("frac", {{{1}, {1.4}, {2}, {1}, {2}}});
  writedataset("gap", {{{1}, {1E38}, {2}, {1}, {2}}});
  // The partition field takes either a dataset name with a column number, as in "part 1", or the
  // codes typed out as a list. Only the first run is accepted.
  const result r = runanswers(
      form("Treciprocitydlg",
           {{"Input dataset:", "kite"}, {"Row partition/blocking (if any):", "part 1"}, {"Method:", "Dyad-based"}}) +
          form("Treciprocitydlg", {{"Input dataset:", "kite"}, {"Row partition/blocking (if any):", "short 1"}}) +
          form("Treciprocitydlg", {{"Input dataset:", "kite"}, {"Row partition/blocking (if any):", "frac 1"}}) +
          form("Treciprocitydlg", {{"Input dataset:", "kite"}, {"Row partition/blocking (if any):", "gap 1"}}) +
          form("Treciprocitydlg", {{"Input dataset:", "kite"}, {"Row partition/blocking (if any):", "1 1.4 2 1 2"}}) +
          form("Treciprocitydlg", {{"Input dataset:", "kite"}, {"Row partition/blocking (if any):", "1 ? 2 1 2"}}),
      {"Reciprocity1Click", "Reciprocity1Click", "Reciprocity1Click", "Reciprocity1Click", "Reciprocity1Click",
       "Reciprocity1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(
      has(logtext(r.out, 1), "Note: Using the dyad-based method, reciprocities between groups are always symmetric."));
  const dsvalues g = readdataset("GroupReciprocity");
  ASSERT_EQ(g.nr, 2);
  EXPECT_EQ(g.rows, (std::vector<std::string>{"1", "2"}));
  // Every tie of K runs both ways, including 3-4 between the groups, so each block is fully
  // reciprocated. This is read after the five refused runs, so it also shows that they left the
  // saved table alone.
  EXPECT_EQ(g.cells[0], (matrixrows{{1, 1}, {1, 1}}));
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unable to read the partition short 1.")) << r.out;
  // A fractional group would be rounded into its neighbour: one box, with the reader's reason.
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Unable to read the partition frac 1.\nERROR: Column 1 of frac holds 1.4 "
                  "in row 2, and a class or code is a whole number.\n"))
      << r.out;
  // Nor is a missing value a group of its own: the reader refuses it by place.
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Unable to read the partition gap 1.\nERROR: Column 1 of gap holds a missing "
                  "value in row 2, and a missing value is no class or code.\n"))
      << r.out;
  // Typed, the same codes are refused alike, not read as 1 and 0.
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Unable to read the partition 1 1.4 2 1 2.\nERROR: The list \"1 1.4 2 1 2\" "
                  "holds 1.4, and a class or code is a whole number.\n"))
      << r.out;
  EXPECT_TRUE(has(r.out, "ERROR: The list \"1 ? 2 1 2\" holds ?, and a missing value is no class or code.\n"));
}

TEST_F(cohesionvtrun, NetworkTransitivity) {
  writekite();
  // After the refusal of the absent dataset the script still presses Cancel to leave the dialog.
  const result r =
      runanswers(form("TNetworkTransitivity", {{"Input Network:", "kite"}, {"Model", "Ordered triads"}}) +
                     form("TNetworkTransitivity",
                          {{"Input Network:", "kite"}, {"Output Measures:", "unord"}, {"Model", "Unordered triads"}}) +
                     form("TNetworkTransitivity", {{"Input Network:", "absent"}}, "OK\npress Cancel"),
                 {"ransitivitynew1Click", "ransitivitynew1Click", "ransitivitynew1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "NETWORK TRANSITIVITY")) << log;
  EXPECT_TRUE(has(log, "-- Using undirected model."));
  EXPECT_TRUE(has(log, "-- Data are dichotomous."));
  EXPECT_TRUE(has(log, "Standard Transitivity Statistics"));
  EXPECT_FALSE(has(log, "Granovetter Transitivity Statistics"));
  const dsvalues o = readdataset("kite-transitivity");
  ASSERT_EQ(o.nr, 12);
  EXPECT_EQ(o.rows.at(0), "Base");
  EXPECT_EQ(o.rows.at(4), "gBase");
  EXPECT_EQ(o.rows.at(11), "uTransitivity");
  EXPECT_EQ(o.cols.at(0), "Statistics");
  // Ordered triads count two-step paths by their middle node: 1, 1, 3, 1 and 0 for nodes 1 to 5, 6
  // in all. The triangle closes 3 of them, so 3 stay open and the ratio is 0.5.
  EXPECT_EQ(o.at(1, 1, 1), 6);
  EXPECT_EQ(o.at(1, 2, 1), 3);
  EXPECT_EQ(o.at(1, 3, 1), 3);
  EXPECT_NEAR(o.at(1, 4, 1), 0.5, 1e-7);
  EXPECT_GE(o.at(1, 5, 1), 1E37);  // dichotomous: no Granovetter counts
  const dsvalues u = readdataset("unord");
  // Unordered triads count each set of three nodes once. Four sets hold at least two ties,
  // {1,2,3}, {1,3,4}, {2,3,4} and {3,4,5}, and only the first is closed, giving 1/4.
  EXPECT_EQ(u.at(1, 1, 1), 4);
  EXPECT_EQ(u.at(1, 3, 1), 1);
  EXPECT_NEAR(u.at(1, 4, 1), 0.25, 1e-7);
  EXPECT_TRUE(has(r.out, "=== message Can't find input dataset."));
}

TEST_F(cohesionvtrun, ClusteringCoefficient) {
  writekite();
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(form("TclusteringcoefficientDlg", {{"Input network dataset:", "kite"}}) +
                                  form("TclusteringcoefficientDlg", {{"Input network dataset:", "wide"}}),
                              {"ClusteringCoefficient1Click", "ClusteringCoefficient1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  // The value has to be part of the match, because the weighted line contains this same wording
  // with 0.500 after it.
  EXPECT_TRUE(has(log, "Overall graph clustering coefficient: 0.583")) << log;
  EXPECT_TRUE(has(log, "Weighted Overall graph clustering coefficient: 0.500"));
  EXPECT_TRUE(has(log, "Please note that the weighted clustering coefficient is simply transitivity."));
  EXPECT_TRUE(has(log, "@ROOT@/work/OverallCC"));
  const dsvalues node = readdataset("ClusteringCoefficients");
  ASSERT_EQ(node.nr, 5);
  EXPECT_EQ(node.cols, (std::vector<std::string>{"Clus Coef", "nPairs"}));
  // Node 3 has neighbours 1, 2 and 4, and one of their three pairs is tied. Node 5 has a single
  // neighbour and so no pair, which makes its coefficient missing rather than 0.
  const double cc[5] = {1, 1, 1.0 / 3, 0, 1E38}, pairs[5] = {1, 1, 3, 1, 0};
  for (int i = 1; i <= 5; ++i) {
    expectnear(node, i, 1, cc[i - 1], "cc " + std::to_string(i));
    expectnear(node, i, 2, pairs[i - 1], "pairs " + std::to_string(i));
  }
  const dsvalues overall = readdataset("OverallCC");
  // The plain mean skips node 5: (1 + 1 + 1/3 + 0)/4 = 7/12. Weighting by pairs gives (1*1 + 1*1 +
  // 3*(1/3) + 1*0)/6 = 0.5.
  expectnear(overall, 1, 1, 7.0 / 12, "unweighted");
  expectnear(overall, 1, 2, 0.5, "weighted");
  EXPECT_TRUE(has(r.out, "=== message ERROR: File wide does not contain a square matrix."));
  EXPECT_EQ(logtext(r.out, 2), "");
}

TEST_F(cohesionvtrun, TriadCensus) {
  writekite();
  writedataset("u111", graph(3, {{1, 2}, {2, 1}, {2, 3}}));
  const result r = runanswers(form("TTriadCensus", {{"Input Network:", "kite"}}) +
                                  form("TTriadCensus", {{"Input Network:", "u111"}}) +
                                  form("TTriadCensus", {{"Input Network:", "absent"}}, "OK\npress Cancel"),
                              {"TriadCensus1Click", "TriadCensus1Click", "TriadCensus1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "TRIAD CENSUS")) << log;
  EXPECT_TRUE(has(log, "300 = A<->B<->C, A<->C, complete subgraph."));
  const dsvalues k = readdataset("kite-Tri");
  ASSERT_EQ(k.nr, 16);
  EXPECT_EQ(k.rows.at(2), "102");
  EXPECT_EQ(k.cols, (std::vector<std::string>{"kite"}));
  std::vector<double> col;
  for (int t = 1; t <= 16; ++t) col.push_back(k.at(1, t, 1));
  // The counts must sum to 10, the number of triples among five nodes: six with one mutual tie
  // (102), three with two (201) and the triangle (300). They are whole numbers, so exact
  // comparison is sound.
  EXPECT_EQ(col, (std::vector<double>{0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1}));
  // One mutual pair with an arc leaving it for the third node. Row 8 tells it from row 7, where
  // the single arc points the other way.
  EXPECT_EQ(readdataset("u111-Tri").at(1, 8, 1), 1);
  EXPECT_TRUE(has(r.out, "=== message Data file doesn't seem to exist."));
}

TEST_F(cohesionvtrun, Components) {
  writedataset("path", graph(3, {{1, 2}, {2, 3}}));
  // The first run sets no component type and gets weak components; the second asks for strong ones
  // and names its output.
  const result r = runanswers(form("TbComponents", {{"Input dataset:", "path"}}) +
                                  form("TbComponents", {{"Input dataset:", "path"},
                                                        {"(Output) Partition vector:", "strong"},
                                                        {"For directed data:", "Strong Components"}}) +
                                  form("TbComponents", {{"Input dataset:", ""}}, "OK\npress Cancel"),
                              {"Binarygraphs1Click", "Binarygraphs1Click", "Binarygraphs1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "COMPONENTS")) << log;
  EXPECT_TRUE(has(log, "Component Sizes"));
  EXPECT_TRUE(has(log, "Matrix 1"));
  const dsvalues weak = readdataset("path-comppart"), strong = readdataset("strong");
  // Ignoring direction, the path 1 -> 2 -> 3 is one piece. No node can be reached back, so each is
  // a strong component by itself, numbered in node order.
  EXPECT_EQ(weak.cells[0], (matrixrows{{1}, {1}, {1}}));
  EXPECT_EQ(weak.cols, (std::vector<std::string>{"c1"}));
  EXPECT_EQ(strong.cells[0], (matrixrows{{1}, {2}, {3}}));
  EXPECT_TRUE(has(r.out, "=== message Check input filename"));
}

}  // namespace
}  // namespace vt::test
