// End to end: the longitudinal honest broker, brokerage elasticity, the
// individual change tendencies and the change simulator through the test
// driver on two-level datasets written from literal matrices; the numbers
// worked by hand in the comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

constexpr double na = 1E38;

class longitudinalvtrun : public analysisvtrun {
 protected:
  // Two levels on n nodes from the arcs of each.
  static levels twolevels(std::int32_t n, const std::vector<std::pair<int, int>>& t1,
                          const std::vector<std::pair<int, int>>& t2) {
    levels l = graph(n, t1);
    l.push_back(graph(n, t2)[0]);
    return l;
  }
  static void expectrow(const dsvalues& v, std::int32_t i, const std::vector<double>& want, const std::string& what) {
    for (std::size_t c = 0; c < want.size(); ++c) {
      const auto col = static_cast<std::int32_t>(c + 1);
      if (want[c] >= 1E37) EXPECT_GE(v.at(1, i, col), 1E37) << what << " column " << v.cols[c];
      else EXPECT_NEAR(v.at(1, i, col), want[c], 1e-5) << what << " column " << v.cols[c];
    }
  }
  static std::string hblform(const std::string& input, bool trust) {
    return "form THonestBrokerLong\nset \"(Input) Network dataset:\" = " + input +
           "\nset \"Ego must send tie to alters as well as receive\" = " + (trust ? "true" : "false") + "\npress OK\n";
  }
};

// Ego 4 hears from 1, 2 and 3 at T1 (1 -> 2 of 0.0002 is no tie between
// them) and from 1 and 2 at T2, where 1 -> 2 is a tie; 4 sends back to 1
// only. 3 -> 4 is missing at T2: no tie.
levels brokerstack() {
  levels l(2, std::vector<std::vector<double>>(4, std::vector<double>(4, 0)));
  for (auto* m : {&l[0], &l[1]}) {
    (*m)[0][3] = (*m)[1][3] = 1;  // 1 -> 4, 2 -> 4
    (*m)[3][0] = 1;               // 4 -> 1
  }
  l[0][2][3] = 1;       // 3 -> 4 at T1
  l[0][0][1] = 0.0002;  // 1 -> 2 at T1, below the tolerance
  l[1][0][1] = 1;       // 1 -> 2 at T2
  l[1][2][3] = 1E38;    // 3 -> 4 missing at T2
  return l;
}

TEST_F(longitudinalvtrun, HonestBrokerLongitudinal) {
  writedataset("hb", brokerstack());
  levels same = brokerstack();
  same[1] = same[0];
  writedataset("hbsame", same);
  writedataset("hbone", graph(4, {{1, 4}, {2, 4}}));
  const std::string answers = hblform("hb", true) +
                              "form THonestBrokerLong\nset \"(Input) Network dataset:\" = hb\n"
                              "set \"(Output) Simple statistics:\" = hbopen-s\nset \"(Output) Detailed statistics:\" = "
                              "hbopen-d\nset \"Ego must send tie to alters as well as receive\" = false\npress OK\n" +
                              hblform("hbsame", true) + hblform("hbone", true);
  const result r =
      runanswers(answers, {"Longitudinal1Click", "Longitudinal1Click", "Longitudinal1Click", "Longitudinal1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  for (const char* line : {"HONEST BROKER INDEX", "Ego must trust alters?", "Honest Broker Indices",
                           "Longitudinal Honest Broker Indices", "Ego networks are defined by incoming ties."})
    EXPECT_TRUE(has(log, line)) << line << "\n" << log;

  // Ego 4: pairs {1,2} kept, {1,3} and {2,3} lost as opportunities; all
  // three brokered at T1, none at T2 ({1,2} tied). With trust one alter
  // (1) at both times.
  const dsvalues simple = readdataset("hb-SimpHBI");
  EXPECT_EQ(simple.cols, (std::vector<std::string>{"T1Size", "T1Opps", "T1Brok", "T1Pct", "T2Size", "T2Opps", "T2Brok",
                                                   "T2Pct", "DiffSize", "DiffOpps", "DiffBrok", "DiffPct"}));
  expectrow(simple, 4, {1, 3, 3, 1, 1, 1, 0, 0, 0, -2, -3, 1.5}, "ego 4");
  // Ego 1 hears only from 4: no opportunity, no ratio.
  expectrow(simple, 1, {1, 0, 0, na, 1, 0, 0, na, 0, 0, 0, na}, "ego 1");
  const dsvalues detailed = readdataset("hb-DetHBI");
  expectrow(detailed, 4, {1, 2, 0, 0, 0, 3, 0, 0, 0, 1.5, 0, 0}, "ego 4");
  // Never an opportunity is never brokered either: PctNever 3 / 3.
  expectrow(detailed, 1, {0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 1}, "ego 1");
  // Without trust the sizes count every sender; nothing else moves.
  const dsvalues open = readdataset("hbopen-s");
  expectrow(open, 4, {3, 3, 3, 1, 2, 1, 0, 0, -1, -2, -3, 1.5}, "ego 4 without trust");
  // The same network twice: nothing changes and DiffPct is not computed.
  const dsvalues unchanged = readdataset("hbsame-SimpHBI");
  expectrow(unchanged, 4, {1, 3, 3, 1, 1, 3, 3, 1, 0, 0, 0, na}, "ego 4 unchanged");
  // One period only.
  EXPECT_TRUE(has(logtext(r.out, 4), "ERROR: Must have 2 time periods.")) << r.out;
  EXPECT_FALSE(exists("hbone-SimpHBI"));
}

// T1: 1 -> 2, 1 -> 3, 2 -> 3, 4 -> 2; T2: 1 -> 2, 1 -> 4, 4 -> 2. Ego 1
// drops 3 and adds 4; ego 2 drops its one alter.
TEST_F(longitudinalvtrun, BrokerageElasticity) {
  levels be = twolevels(4, {{1, 2}, {1, 3}, {2, 3}, {4, 2}}, {{1, 2}, {1, 4}, {4, 2}});
  be[1][1][0] = 1E38;  // 2 -> 1 missing at T2: no tie, so ego 2 still has nobody then
  writedataset("be", be, {}, {}, {"t1", "t2"});
  const std::string answers =
      "form TBrokerageElasticity\nset \"(Input) Network dataset:\" = be\npress OK\n"
      "form TBrokerageElasticity\nset \"(Input) Network dataset:\" = be\n"
      "set \"(Output) Dyadic elasticity matrix for adding ties:\" = berA\n"
      "set \"(Output) Dyadic elasticity matrix for dropping ties:\" = berD\n"
      "set \"(Output) Node-level net changes dataset:\" = berN\nset \"New to old ties\" = Reciprocated\npress OK\n";
  const result r = runanswers(answers, {"Brokerageelasticity1Click", "Brokerageelasticity1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  for (const char* line :
       {"EGONET CHANGE", "HolesADDED   = Total increase in structural holes due to adding ties in T2",
        "Node by node Add matrix saved as dataset be-beAdd", "Net node-level changes saved as dataset be-beNode"})
    EXPECT_TRUE(has(log, line)) << line << "\n" << log;

  // Any tie between alters: ego 1's {2, 3} is closed. Adding 4 opens a hole
  // with 3 (4 -> 2 closes the other); dropping either alter loses nothing.
  const dsvalues add = readdataset("be-beAdd");
  const dsvalues drop = readdataset("be-beDrop");
  EXPECT_EQ(add.mats, (std::vector<std::string>{"t1-add"}));
  EXPECT_EQ(drop.mats, (std::vector<std::string>{"t2-drop"}));
  const std::vector<std::vector<double>> addrows = {{na, na, na, 1}, {0, na, na, 1}};
  const std::vector<std::vector<double>> droprows = {{na, 0, 0, na}, {na, na, 0, na}};
  for (std::int32_t e = 1; e <= 2; ++e)
    for (std::int32_t j = 1; j <= 4; ++j) {
      const double a = addrows[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(j - 1)];
      const double d = droprows[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(j - 1)];
      if (a >= 1E37) EXPECT_GE(add.at(1, e, j), 1E37) << e << "," << j;
      else EXPECT_EQ(add.at(1, e, j), a) << e << "," << j;
      if (d >= 1E37) EXPECT_GE(drop.at(1, e, j), 1E37) << e << "," << j;
      else EXPECT_EQ(drop.at(1, e, j), d) << e << "," << j;
    }
  const dsvalues nodes = readdataset("be-beNode");
  EXPECT_EQ(nodes.cols,
            (std::vector<std::string>{"HolesAdded", "HolesRemoved", "NodesAdded", "NodesRemoved", "AvgAdded",
                                      "AvgRemoved", "T1_Holes", "T2_Holes", "T1_Hpct", "T2_Hpct"}));
  expectrow(nodes, 1, {1, 0, 1, 1, 1, 0, 0, 0, 0, 0}, "ego 1");
  // One T1 alter, nobody added: HolesAdded and AvgAdded missing.
  expectrow(nodes, 2, {na, 0, 0, 1, na, 0, 0, 0, 0, 0}, "ego 2");
  const dsvalues changes = readdataset("changemat");
  EXPECT_EQ(changes.at(1, 1, 3), -1);
  EXPECT_EQ(changes.at(1, 1, 4), 1);
  EXPECT_EQ(changes.at(1, 2, 3), -1);
  EXPECT_EQ(changes.at(1, 1, 2), 0);
  EXPECT_EQ(changes.at(1, 4, 2), 0);
  EXPECT_EQ(changes.at(1, 2, 1), 0);

  // Reciprocated alter ties: 2 -> 3 one way is a hole; 4 -> 2 too.
  const dsvalues rnodes = readdataset("berN");
  expectrow(rnodes, 1, {2, -1, 1, 1, 2, -1, 1, 1, 1, 1}, "ego 1, reciprocated");
  const dsvalues radd = readdataset("berA");
  EXPECT_EQ(radd.at(1, 1, 4), 2);
}

std::string ictform(const std::string& input, const std::string& extra) {
  return "form TICT\nset \"Input Network Dataset: (containing multiple time slices)\" = " + input + "\n" + extra +
         "press OK\n";
}

TEST_F(longitudinalvtrun, ChangeTendenciesInterceptOnly) {
  writedataset("ictsmall", twolevels(4, {}, {{1, 2}, {1, 3}}));
  // 1 -> 4 exists at T1 and is kept.
  writedataset("ictkept", twolevels(4, {{1, 4}}, {{1, 2}, {1, 3}, {1, 4}}));
  const std::string answers =
      ictform("ictsmall",
              "set \"What to model\" = Tie formation only\nset \"Which ties are changing?\" = Outgoing only\n") +
      ictform("ictkept", "") +
      ictform("ictkept",
              "set \"Output Dataset:\" = ictcount\nset \"Count keeping tie as tie formation, and count keeping "
              "non-tie as tie dissolution\" = true\nset \"k for k-Reach (nodes reachable in k links):\" = 2\n");
  const result r = runanswers(answers, {"ICTIndividualChangeTendencies1Click", "ICTIndividualChangeTendencies1Click",
                                        "ICTIndividualChangeTendencies1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  for (const char* line : {"INDIVIDUAL CHANGE TENDENCIES (ICT)", "Parameters to estimate:", "(intercept)",
                           "Individual Change Tendencies", "Output dataset: ictsmall-ICT"})
    EXPECT_TRUE(has(log, line)) << line << "\n" << log;
  // Ego 1 formed 2 of its 3 possible ties: the share, R-square 0; the other
  // egos changed nothing: no variance, no coefficient.
  const dsvalues meas = readdataset("ictsmall-ICT");
  EXPECT_EQ(meas.cols, (std::vector<std::string>{"(intercept)"}));
  EXPECT_NEAR(meas.at(1, 1, 1), 2.0 / 3, 1e-6);
  const dsvalues info = readdataset("ictinfo");
  EXPECT_EQ(info.cols, (std::vector<std::string>{"Rsqr", "Nobs", "Changes"}));
  expectrow(info, 1, {0, 3, 2}, "ego 1");
  for (std::int32_t e = 2; e <= 4; ++e) {
    expectrow(info, e, {na, 3, 0}, "ego " + std::to_string(e));
    EXPECT_GE(meas.at(1, e, 1), 1E37) << e;
  }
  const dsvalues dv = readdataset("ict-dv");
  ASSERT_EQ(dv.nm, 4);
  EXPECT_EQ(dv.at(1, 2, 1), 1);
  EXPECT_GE(dv.at(1, 1, 1), 1E37);  // the ego is no case of its own

  // The kept tie cannot form: without the box it drops out, leaving two
  // cases that both formed (no variance); with it, it enters as 0.
  const dsvalues kept = readdataset("ictkept-ICT");
  EXPECT_GE(kept.at(1, 1, 1), 1E37);
  const dsvalues counted = readdataset("ictcount");
  EXPECT_NEAR(counted.at(1, 1, 1), 2.0 / 3, 1e-6);
  expectrow(readdataset("ictinfo"), 1, {0, 3, 2}, "ego 1, counted");
}

// An unknown cell is no observed change: formation of outgoing ties, T1
// empty but for 2 -> 1 missing, T2 1 -> 2 and 1 -> 4 missing. Ego 1 has
// two known cases (2 formed, 3 did not): 1/2, where the cell read as 0 gave
// 1/3 over three. Ego 2's case 1 is unknown: two cases left, none formed.
TEST_F(longitudinalvtrun, ChangeTendenciesLeaveMissingCasesOut) {
  levels gap = twolevels(4, {}, {{1, 2}});
  gap[0][1][0] = 1E38;
  gap[1][0][3] = 1E38;
  writedataset("ictgap", gap);
  levels known = twolevels(4, {}, {{1, 2}});
  writedataset("ictknown", known);
  const result r = runanswers(ictform("ictknown", "") + ictform("ictgap", ""),
                              {"ICTIndividualChangeTendencies1Click", "ICTIndividualChangeTendencies1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string line =
      "2 pairs with a missing cell at T1 or T2 are left out of the regressions as unknown changes.";
  EXPECT_EQ(occurrences(logtext(r.out, 2), line), 1u) << logtext(r.out, 2);
  EXPECT_FALSE(has(logtext(r.out, 1), "missing at T1")) << logtext(r.out, 1);
  EXPECT_NEAR(readdataset("ictknown-ICT").at(1, 1, 1), 1.0 / 3, 1e-6);
  EXPECT_NEAR(readdataset("ictgap-ICT").at(1, 1, 1), 0.5, 1e-6);
  // The gap run's counts (ictinfo is written by each run).
  const dsvalues info = readdataset("ictinfo");
  expectrow(info, 1, {0, 2, 1}, "ego 1");
  expectrow(info, 2, {na, 2, 0}, "ego 2");
  expectrow(info, 3, {na, 3, 0}, "ego 3");
}

// One attribute value for all: every "Categorical homophily" is 1, the intercept's
// column again. Ego 1 (formed 2 of 3) keeps its intercept 2/3, its
// homophily is missing and the log says so once; the egos without variance
// have no fit to speak of.
TEST_F(longitudinalvtrun, ChangeTendenciesNameAnUndefinedCoefficient) {
  writedataset("ictsame", twolevels(4, {}, {{1, 2}, {1, 3}}));
  writedataset("attrsame", {{{5}, {5}, {5}, {5}}});
  const result r =
      runanswers(ictform("ictsame", "set \"Input Attribute dataset:\" = attrsame\nset \"Parameters\" = 0,8\n"),
                 {"ICTIndividualChangeTendencies1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_EQ(occurrences(log, "not defined because of singularities"), 1u) << log;
  EXPECT_TRUE(has(log, "Ego 1: Categorical homophily is not defined because of singularities.")) << log;
  const dsvalues meas = readdataset("ictsame-ICT");
  EXPECT_NEAR(meas.at(1, 1, 1), 2.0 / 3, 1e-6);
  EXPECT_GE(meas.at(1, 1, 2), 1E37);
}

// An unknown attribute value leaves out the cases it is part of: ego 1
// formed 1 -> 3 (same value) and not 1 -> 4 (other value), so homophily
// explains its change whole once 1 -> 2 (alter 2 unknown) is left out; ego
// 2 has no case with homophily at all. With no known value the attribute
// is refused by name.
TEST_F(longitudinalvtrun, ChangeTendenciesLeaveOutAnUnknownAttributeValue) {
  writedataset("ictunk", twolevels(4, {}, {{1, 2}, {1, 3}}));
  writedataset("attrunk", {{{5}, {1E38}, {5}, {6}}});
  writedataset("attrnone", {{{1E38}, {1E38}, {1E38}, {1E38}}});
  const std::string params = "set \"Parameters\" = 0,8\n";
  const result r =
      runanswers(ictform("ictunk", "set \"Input Attribute dataset:\" = attrunk\n" + params) +
                     ictform("ictunk", "set \"Input Attribute dataset:\" = attrnone\n" + params) + "press Cancel\n",
                 {"ICTIndividualChangeTendencies1Click", "ICTIndividualChangeTendencies1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues meas = readdataset("ictunk-ICT");
  EXPECT_NEAR(meas.at(1, 1, 1), 0, 1e-6);
  EXPECT_NEAR(meas.at(1, 1, 2), 1, 1e-6);
  const dsvalues info = readdataset("ictinfo");
  EXPECT_EQ(info.at(1, 1, 2), 2);
  EXPECT_EQ(info.at(1, 2, 2), 0);
  EXPECT_TRUE(has(r.out, "=== message") && has(r.out, "attrnone")) << r.out;
}

TEST_F(longitudinalvtrun, ChangeTendenciesRefusals) {
  writedataset("ictrect", {{{0, 1, 0}, {1, 0, 1}}, {{0, 1, 0}, {1, 0, 1}}});
  writedataset("ictone", graph(3, {{1, 2}}));
  writedataset("ictthree", twolevels(3, {{1, 2}}, {{1, 2}, {1, 3}}));
  writedataset("attr2", {{{1}, {2}}});
  const std::string answers =
      ictform("ictrect", "") + "press Cancel\n" + ictform("ictone", "") + "press Cancel\n" +
      ictform("ictthree", "set \"Input Attribute dataset:\" = attr2\nset \"Parameters\" = 0,8\n");
  const result r = runanswers(answers, {"ICTIndividualChangeTendencies1Click", "ICTIndividualChangeTendencies1Click",
                                        "ICTIndividualChangeTendencies1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Data matrix must be square.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Must have two time points.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Attribute vector must be same size as matrix rows.")) << r.out;
  EXPECT_FALSE(exists("ictrect-ICT"));
  EXPECT_FALSE(exists("ictone-ICT"));
  // The wrong attribute leaves homophily missing: no ego has a case.
  const dsvalues info = readdataset("ictinfo");
  for (std::int32_t e = 1; e <= 3; ++e) EXPECT_EQ(info.at(1, e, 2), 0) << e;
}

std::string icsform(const std::string& input, const std::string& parameters, const std::string& extra = "") {
  return "form TIndividualChangeSimulator\nset \"T1 Network:\" = " + input + "\nset \"paramvalues\" = \"" + parameters +
         "\"\n" + extra + "press OK\n";
}

TEST_F(longitudinalvtrun, ChangeSimulator) {
  levels t1 = graph(4, {{1, 2}, {2, 3}, {3, 1}});
  t1[0][0][1] = 2;  // valued: read as the integer 2
  writedataset("sim", t1);
  writedataset("simattr", {{{1}, {2}, {3}}});
  const std::string answers =
      icsform("sim", "Baseline=1\\nReciprocity=0\\nTransitivity=0\\nHomophily=0") +
      icsform("sim", "Baseline=0\\nReciprocity=0\\nTransitivity=0\\nHomophily=0",
              "set \"Output Dataset:\" = simzero\n") +
      icsform("sim", "Baseline=0.5",
              "set \"Output Dataset:\" = simshort\nset \"Input Attribute dataset:\" = simattr\n") +
      "press Cancel\n";
  const result r = runanswers(answers, {"IndividualChangeSimulator1Click", "IndividualChangeSimulator1Click",
                                        "IndividualChangeSimulator1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  for (const char* line : {"INDIVIDUAL CHANGE SIMULATOR)", "Parameters Values:", "   Baseline=1"})
    EXPECT_TRUE(has(log, line)) << line << "\n" << log;
  const dsvalues all = readdataset("sim-ics");
  ASSERT_EQ(all.nm, 2);
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) {
      EXPECT_EQ(all.at(1, i, j), t1[0][static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
      EXPECT_EQ(all.at(2, i, j), i == j ? 0 : (i == 1 && j == 2 ? 2 : 1)) << i << "," << j;
    }
  const dsvalues none = readdataset("simzero");
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) EXPECT_EQ(none.at(2, i, j), none.at(1, i, j)) << i << "," << j;
  EXPECT_TRUE(has(r.out, "=== message Attribute vector must be same size as matrix rows.")) << r.out;
  EXPECT_FALSE(exists("simshort"));
}

TEST_F(longitudinalvtrun, ChangeSimulatorTakesFractionalTies) {
  // The parts {1, 2} and {3, 4}: 2 -> 1 of 0.4 and 4 -> 3 of 3.5, joined by
  // 2 -> 3 of 0.4. Reciprocity 1 with baseline 0: the odd egos 1 and 3 tie
  // back to every node tied to them, each a cell above 0; the even egos add
  // nothing. Level 1 keeps the values as stored.
  levels t1 = {{{0, 0, 0, 0}, {0.4, 0, 0.4, 0}, {0, 0, 0, 0}, {0, 0, 3.5, 0}}};
  writedataset("simfrac", t1);
  const result r = runanswers(icsform("simfrac", "Baseline=0\\nReciprocity=1\\nTransitivity=0\\nHomophily=0"),
                              {"IndividualChangeSimulator1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues out = readdataset("simfrac-ics");
  ASSERT_EQ(out.nm, 2);
  levels t2 = t1;
  t2[0][0][1] = 1;  // 1 -> 2 answers 0.4
  t2[0][2][1] = 1;  // 3 -> 2 answers 0.4
  t2[0][2][3] = 1;  // 3 -> 4 answers 3.5
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) {
      const auto a = static_cast<std::size_t>(i - 1), b = static_cast<std::size_t>(j - 1);
      EXPECT_NEAR(out.at(1, i, j), t1[0][a][b], 1e-6) << i << "," << j;
      EXPECT_NEAR(out.at(2, i, j), t2[0][a][b], 1e-6) << i << "," << j;
    }
}

}  // namespace
}  // namespace vt::test
