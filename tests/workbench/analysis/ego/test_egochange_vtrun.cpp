// End to end: the two-period change commands on a DL stack of two waves,
// run through the test driver; the logs compared with the golden output
// (the numbers worked by hand in the answers file's comments) and the
// datasets read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

using egochangevtrun = analysisvtrun;

TEST_F(egochangevtrun, FourCommandsAndBadInput) {
  const std::string golden = VT_EGOGOLDEN;
  copyin(golden, {"twowaves.dl", "attr.dl", "attr3.dl", "triangle.dl", "rect.dl"});
  const result r =
      run(golden + "/change.answers",
          {"DL1Click", "EgonetChange1Click", "EgonetUndirectedTriadChange1Click", "DL1Click",
           "EgonetUndirectedTriadChangewithattributes1Click", "OhFenwyx1Click", "OhFenwyx1Click", "DL1Click",
           "EgonetChange1Click", "DL1Click", "EgonetUndirectedTriadChange1Click", "DL1Click",
           "EgonetUndirectedTriadChangewithattributes1Click", "EgonetUndirectedTriadChangewithattributes1Click"});
  expectclean(r, golden + "/change.out");

  const dsvalues summary = readdataset("twowaves-EC");
  ASSERT_EQ(summary.nc, 6);
  EXPECT_EQ(summary.mats, (std::vector<std::string>{"ChangeSummary"}));
  for (std::int32_t i = 1; i <= 4; ++i)  // New + Lost + Kept + Absent = n - 1
    EXPECT_EQ(summary.at(1, i, 3) + summary.at(1, i, 4) + summary.at(1, i, 5) + summary.at(1, i, 6), 3) << i;
  const dsvalues kept = readdataset("twowaves-EC-Kept");
  EXPECT_EQ(kept.cols, (std::vector<std::string>{"NumKept", "NumFoFa", "FoFa/Kept", "NumFoFt", "DenFoFt"}));
  EXPECT_NEAR(kept.at(1, 1, 3), 2.0 / 3, 1e-6);
  EXPECT_NEAR(kept.at(1, 1, 5), 2.0 / 9, 1e-6);
  const dsvalues nodes = readdataset("twowaves-ETCNod");
  ASSERT_EQ(nodes.nm, 4);
  EXPECT_EQ(nodes.mats, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(nodes.at(1, 6, 5), 1);  // ego a: {b,c} E2A1 -> E2A0
  const dsvalues paths = readdataset("paths2brokerage");
  EXPECT_EQ(paths.at(1, 1, 7), 2);
  const dsvalues attributed = readdataset("twowaves-CTTANet");
  ASSERT_EQ(attributed.nc, 11);
  EXPECT_EQ(attributed.cols[4], "10-10-10");
  EXPECT_EQ(attributed.cols[5], "10-10-9");
  EXPECT_EQ(attributed.at(1, 6, 11), 1);  // {c,d} of ego a: 10-10-9 -> E2A1
  EXPECT_FALSE(exists("triangle-EC"));
  EXPECT_FALSE(exists("rect-ETCNet"));
}

// The permutations draw from the clock's seed: with the clock fixed two runs
// print the same; the summary rows always share the two holes of T1.
TEST_F(egochangevtrun, HoleChangePermutationsRepeatWithTheClock) {
  const std::string golden = VT_EGOGOLDEN;
  copyin(golden, {"twowaves.dl", "attr.dl"});
  const std::string answers = R"(form TImportdldlg
set "Input text file in DL format" = twowaves.dl
press OK
form TImportdldlg
set "Input text file in DL format" = attr.dl
press OK
form TTriadChangeWithAttributesPermTest
set "(Input) Network dataset:" = twowaves
set "(Input) Dataset containing categorical attribute" = attr
set "Define egonet by" = Any kind of tie
set "No. of permutations:" = 50
press OK
)";
  const result first = runanswers(answers, {"DL1Click", "DL1Click", "OhFenwyx1Click"});
  const result second = runanswers(answers, {"DL1Click", "DL1Click", "OhFenwyx1Click"});
  const std::string log = logtext(first.out, 3);
  EXPECT_EQ(log, logtext(second.out, 3));
  EXPECT_TRUE(has(log, "Expected values"));
  EXPECT_TRUE(has(log, "Significance -- P-Values"));
  EXPECT_TRUE(has(log, "NOTE: a negative p-value simply indicates the observed value is *smaller* than expected."));
  // The observed tables do not depend on the draws, the second (holes at T2)
  // included: it reads the attribute as given, not as the first test left it.
  const std::size_t formation = log.find("HOLE FORMATION");
  ASSERT_NE(formation, std::string::npos);
  EXPECT_TRUE(has(log.substr(0, formation), "  5   9-10-9      1.000     1.000     0.000     0.000"));
  EXPECT_TRUE(has(log.substr(formation), "  2  10-10-9      1.000     0.000     0.000     1.000"));
  EXPECT_TRUE(has(log.substr(formation), "  5   9-10-9      1.000     1.000     0.000     0.000"));
}

// A third level is noted and left out; a missing cell is no tie.
TEST_F(egochangevtrun, ThirdLevelNotedAndMissingCellNoTie) {
  const double na = 1E38;
  // T1: 1 -> 2, 1 -> 3 and 2 -> 3 missing; T2 the same with 2 -> 3 a tie.
  writedataset(
      "three",
      {{{0, 1, 1}, {0, 0, na}, {0, 0, 0}}, {{0, 1, 1}, {0, 0, 1}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
  const result r = runanswers(R"(form TEgonetUndirTriadChange
set "(Input) Network dataset:" = three
press OK
)",
                              {"EgonetUndirectedTriadChange1Click"});
  EXPECT_TRUE(has(logtext(r.out, 1), "Note: procedure currently limited to first two time periods analyzed."));
  const dsvalues nodes = readdataset("three-ETCNod");
  ASSERT_EQ(nodes.nm, 3);
  EXPECT_EQ(nodes.at(1, 5, 6), 1);  // ego 1: {2,3} E2A0 -> E2A1
}

// The triad tables' width 6 grows with the counts: six nodes without ties
// at both times give every ego 15 pairs of E0A0 -> E0A0 and the network 90;
// at 3 decimals "15.000" needs 6 characters and a blank.
TEST_F(egochangevtrun, LargeCountsStandApart) {
  const std::vector<std::vector<double>> none(6, std::vector<double>(6, 0));
  writedataset("quiet", {none, none});
  writedataset("same", {{{1}, {1}, {1}, {1}, {1}, {1}}});
  const result r = runanswers(R"(form TEgonetUndirTriadChange
set "(Input) Network dataset:" = quiet
press OK
form TUndirTriadChangeWithAttributes
set "(Input) Network dataset:" = quiet
set "(Input) Dataset containing categorical attribute" = same
press OK
)",
                              {"EgonetUndirectedTriadChange1Click", "EgonetUndirectedTriadChangewithattributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string plain = logtext(r.out, 1), attributed = logtext(r.out, 2);
  EXPECT_TRUE(has(plain, "  1 E0A0  90.000  0.000  0.000  0.000  0.000  0.000\n")) << plain;
  EXPECT_TRUE(has(plain, "  1 E0A0  15.000  0.000")) << plain;
  // The paths table holds only zeros: width 6 is wide enough.
  EXPECT_TRUE(has(plain, "      fE0A0 fE0A1 fE1A0 fE1A1 fE2A0 fE2A1 Total\n")) << plain;
  EXPECT_TRUE(has(attributed, "  1  E0A0  90.000  0.000")) << attributed;
  EXPECT_TRUE(has(attributed, "  1  E0A0  15.000  0.000")) << attributed;
}

}  // namespace
}  // namespace vt::test
