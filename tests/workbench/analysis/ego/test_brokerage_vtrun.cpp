// End to end: the brokerage-roles command through the test driver on
// datasets written from literal matrices; counts worked by hand, the report
// lines, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/karate.h"
#include "platform/system/failures.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class brokeragevtrun : public analysisvtrun {
 protected:
  static std::string brokerform(const std::string& input, const std::string& part, const std::string& method,
                                const std::string& out = "brokerage", const std::string& rel = "relativebrokerage") {
    return "form TBrokerageDlg\nset \"Input dataset:\" = \"" + input + "\"\nset \"Partition vector:\" = \"" + part +
           "\"\nset \"Method:\" = \"" + method + "\"\nset \"(Output) Un-normalized Brokerage:\" = \"" + out +
           "\"\nset \"(Output) Normalized Brokerage:\" = \"" + rel + "\"\npress OK\n";
  }
};

TEST_F(brokeragevtrun, PathWithTwoGroups) {
  // 1 -> 2 -> 3, groups 7 7 9: node 2 is a representative (from group 7 to 9).
  writedataset("path3", graph(3, {{1, 2}, {2, 3}}), {"a", "b", "c"});
  writedataset("groups", {{{7}, {7}, {9}}});
  const result r = runanswers(brokerform("path3", "groups COL 1", "Unweighted"), {"Brokerage1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  for (const char* line :
       {"Method:", "UNWEIGHTED", "Number of classes: 2",
        "       Gatekeeper:  B-->A-->A  (source belongs to different group)", "Group to Group Brokering for each Node",
        "Node b (group 7)", "Brokerage scores saved as dataset ",
        "Brokerage scores relative to expected values saved as dataset "})
    EXPECT_TRUE(has(log, line)) << line << "\n" << log;

  const dsvalues raw = readdataset("brokerage");
  ASSERT_EQ(raw.nr, 3);
  ASSERT_EQ(raw.nc, 6);
  EXPECT_EQ(raw.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(raw.cols, (std::vector<std::string>{"Coordinator", "Gatekeeper", "Representative", "Consultant", "Liaison",
                                                "Total"}));
  const double node2[6] = {0, 0, 1, 0, 0, 1};
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(raw.at(1, 2, c), node2[c - 1]) << c;
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(raw.at(1, 1, c), 0) << c;
  // Sizes 2 and 1: representative total 2 of 6 triples, so node 2's expected
  // representative value is 1/3 and its relative score 3; total 1.
  const dsvalues rel = readdataset("relativebrokerage");
  EXPECT_NEAR(rel.at(1, 2, 3), 3, 1e-5);
  EXPECT_NEAR(rel.at(1, 2, 6), 1, 1e-5);
  EXPECT_EQ(rel.at(1, 2, 1), 0);  // no coordinator triple possible: the raw 0 stays
}

// A missing cell is no tie: 1 -> 3 missing leaves node 2 the
// representative of the path, as without the cell (taken as a tie, it
// would block the pair and make the data valued).
TEST_F(brokeragevtrun, MissingCellIsNoTie) {
  levels holed = graph(3, {{1, 2}, {2, 3}});
  holed[0][0][2] = 1E38;
  writedataset("holed", holed, {"a", "b", "c"});
  writedataset("groups", {{{7}, {7}, {9}}});
  const result r = runanswers(brokerform("holed", "groups COL 1", "Unweighted"), {"Brokerage1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "1 missing cell is not a tie and was left out.\n")) << log;
  EXPECT_FALSE(has(log, "WARNING: Data are valued")) << log;
  const dsvalues raw = readdataset("brokerage");
  ASSERT_EQ(raw.nr, 3);
  const double node2[6] = {0, 0, 1, 0, 0, 1};
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(raw.at(1, 2, c), node2[c - 1]) << c;
}

TEST_F(brokeragevtrun, WeightedSharesAPair) {
  // 1 -> 2 -> 4 and 1 -> 3 -> 4: the pair (1, 4) has two brokers.
  writedataset("diamond", graph(4, {{1, 2}, {2, 4}, {1, 3}, {3, 4}}));
  writedataset("one", {{{1}, {1}, {1}, {1}}});
  const result r = runanswers(brokerform("diamond", "one COL 1", "Weighted", "wbrok", "wrel"), {"Brokerage1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "WEIGHTED")) << log;
  EXPECT_FALSE(has(log, "relative to expected values")) << log;
  const dsvalues w = readdataset("wbrok");
  EXPECT_NEAR(w.at(1, 2, 1), 0.5, 1e-6);
  EXPECT_NEAR(w.at(1, 3, 1), 0.5, 1e-6);
  EXPECT_NEAR(w.at(1, 3, 6), 0.5, 1e-6);
  EXPECT_FALSE(exists("wrel"));
}

TEST_F(brokeragevtrun, ValuedDataCountAsTheirTies) {
  // Karate's contact counts broker as its 0/1 ties, with one warning line.
  // Totals need no partition: deg (deg - 1) - 2 triangles (networkx), 204
  // for node 1 (degree 16, 18 triangles), 48, 68, 10 and 2 for nodes 2 to 5.
  writedataset("kvalued", {karatematrix(true)});
  writedataset("kbinary", {karatematrix(false)});
  levels halves(1);
  for (int i = 1; i <= 34; ++i) halves[0].push_back({i <= 17 ? 1.0 : 2.0});
  writedataset("halves", halves);
  const result r = runanswers(brokerform("kvalued", "halves COL 1", "Unweighted", "vraw", "vrel") +
                                  brokerform("kbinary", "halves COL 1", "Unweighted", "braw", "brel"),
                              {"Brokerage1Click", "Brokerage1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string warning = "WARNING: Data are valued: every positive cell counted as a tie, every other as none.";
  EXPECT_TRUE(has(logtext(r.out, 1), warning)) << logtext(r.out, 1);
  EXPECT_FALSE(has(logtext(r.out, 2), warning)) << logtext(r.out, 2);
  const dsvalues v = readdataset("vraw"), b = readdataset("braw");
  EXPECT_EQ(v.cells, b.cells);
  const double totals[5] = {204, 48, 68, 10, 2};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(v.at(1, i, 6), totals[i - 1]) << i;
}

TEST_F(brokeragevtrun, FailedSaveIsReported) {
  writedataset("path3", graph(3, {{1, 2}, {2, 3}}));
  writedataset("groups", {{{1}, {1}, {2}}});
  launcher = "env VT_FAILSAVE=1 ";
  const result r = runanswers(brokerform("path3", "groups COL 1", "Unweighted", "raw", "rel"), {"Brokerage1Click"});
  EXPECT_EQ(r.code, sys::exitsaverefused) << r.err;
  EXPECT_FALSE(exists("raw"));
  EXPECT_FALSE(exists("rel"));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(r.out, "=== message ERROR: Cannot save dataset raw: ")) << r.out;
  EXPECT_GT(r.out.find("=== log "), r.out.find("=== message ")) << "the log so far, after the box";
  EXPECT_FALSE(has(log, "Brokerage scores saved as dataset")) << r.out;
}

TEST_F(brokeragevtrun, Refusals) {
  writedataset("path3", graph(3, {{1, 2}, {2, 3}}));
  writedataset("rect", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("short", {{{1}, {2}}});
  // Codes that the 16-bit vector could not hold as they are: the reader's
  // own refusal, as the E-I index and join counts show it.
  writedataset("gap", {{{1}, {1E38}, {2}}});
  writedataset("big", {{{1}, {40000}, {2}}});
  writedataset("frac", {{{1}, {1.4}, {2}}});
  const result r = runanswers(
      brokerform("rect", "short COL 1", "Unweighted") + brokerform("path3", "short COL 1", "Unweighted") +
          brokerform("path3", "nosuch COL 1", "Unweighted") + brokerform("path3", "gap COL 1", "Unweighted") +
          brokerform("path3", "big COL 1", "Unweighted") + brokerform("path3", "frac COL 1", "Unweighted"),
      {"Brokerage1Click", "Brokerage1Click", "Brokerage1Click", "Brokerage1Click", "Brokerage1Click",
       "Brokerage1Click"});
  EXPECT_TRUE(has(r.out, "=== message Dataset rect does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message The number of elements in short COL 1 does not match the number in path3."))
      << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unable to open file nosuch.##h for INPUT.\n")) << r.out;
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Column 1 of gap holds a missing value in row 2, and a missing value is no class "
                  "or code.\n"))
      << r.out;
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: big holds 40000, outside the range -32767 to 32766 of the 16-bit values "
                  "read from it.\n"))
      << r.out;
  EXPECT_TRUE(
      has(r.out, "=== message ERROR: Column 1 of frac holds 1.4 in row 2, and a class or code is a whole number.\n"))
      << r.out;
  EXPECT_FALSE(has(r.out, "Unable to open attribute vector")) << r.out;
  EXPECT_EQ(occurrences(r.out, "=== message "), 6u) << r.out;
  EXPECT_FALSE(exists("brokerage"));
}

}  // namespace
}  // namespace vt::test
