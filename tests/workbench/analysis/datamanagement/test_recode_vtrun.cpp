// End to end: Transform > Recode through the test driver.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xrecode.h"
#include "workbench/analysis/datamanagement/xrecodeform.h"

namespace vt::test {
namespace {

using recodevtrun = dmvtrun;

TEST(recode, LaterLinesWinAndMissingBounds) {
  std::vector<recodeline> s;
  ASSERT_TRUE(readrecodeschedule({"Values 1 to 5 become 1", "Values 3 to 3 become 9", "Values . to . become -1"}, s));
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(recodedvalue(s, 3), 9);
  EXPECT_EQ(recodedvalue(s, 4), 1);
  EXPECT_EQ(recodedvalue(s, 7), 7);
  EXPECT_EQ(recodedvalue(s, 0.5F), 0.5F);
  EXPECT_EQ(recodedvalue(s, static_cast<float>(missingvalue)), -1);
  EXPECT_FALSE(readrecodeschedule({"Values 1 to 5 become 1", "Values 2 to"}, s));
  EXPECT_FALSE(readrecodeschedule({}, s));
}

TEST_F(recodevtrun, SelectionsDiagonalScheduleKept) {
  const levels three = {{{3, 4, 7}, {3, 3, 4}, {1, 2, 3}},
                        {{3, 4, 7}, {3, 3, 4}, {static_cast<double>(static_cast<float>(missingvalue)), 2, 3}},
                        {{3, 4, 7}, {3, 3, 4}, {1, 2, 3}}};
  writedataset("three", three);
  result r = runanswers(R"(form TRecodeDlg
set InputFn = three
set Mats = 2
set Diagonal = No
press OK
message OK
press RecodeTab
set ScheduleMemo = "Values 1 to 5 become 1\nValues 3 to 3 become 9\nValues . to . become 0"
press OK

form TRecodeDlg
set InputFn = three
set Rows = ""
set Mats = 1
set Diagonal = Yes
set Outputfn = again
press RecodeTab
press OK

form TRecodeDlg
set InputFn = three
set Outputfn = bad
press RecodeTab
set x1 = 2
set z1 = 5
press AddBtn
set ScheduleMemo = "Values 1"
press OK

form TRecodeDlg
set Outputfn = cancelled
press Cancel
)",
                        {"Recode1Click", "Recode1Click", "Recode1Click", "Recode1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(has(r.out, "=== message You haven't filled in the recode tab yet.")) << r.out;

  // Matrix 2 only, the diagonal kept: 3 -> 9, 4 -> 1, 7 stays, missing -> 0.
  dsvalues d = readdataset("three-Rec");
  ASSERT_EQ(d.nm, 3);
  EXPECT_EQ(d.cells[0], three[0]);
  EXPECT_EQ(d.cells[2], three[2]);
  EXPECT_EQ(d.cells[1], (std::vector<std::vector<double>>{{3, 1, 7}, {9, 3, 1}, {0, 1, 3}}));
  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(first, "Recoding Schedule:\n\nValues 1 to 5 become 1\nValues 3 to 3 become 9\n")) << first;
  EXPECT_TRUE(has(first, "Diagonal valid?                         NO")) << first;

  // The kept schedule, the diagonal included, an empty rows text as all.
  dsvalues a = readdataset("again");
  ASSERT_EQ(a.nm, 3);
  EXPECT_EQ(a.cells[0], (std::vector<std::vector<double>>{{9, 1, 7}, {9, 9, 1}, {1, 1, 9}}));
  EXPECT_EQ(a.cells[1], three[1]);
  EXPECT_TRUE(has(logtext(r.out, 2), "No rows given: all are recoded.")) << logtext(r.out, 2);

  EXPECT_TRUE(has(r.out, "=== message Error reading recoding schedule. Check and try again.")) << r.out;
  EXPECT_FALSE(exists("bad"));
  EXPECT_TRUE(logtext(r.out, 3).empty());
  EXPECT_FALSE(exists("cancelled"));
}

// A selection that reads as nothing (a dataset named without its column, a
// word that is no list) is refused by its box, and nothing is written.
TEST_F(recodevtrun, SelectionsThatReadAsNothingAreRefusedByTheirBox) {
  writedataset("two", {{{1, 2}, {2, 1}}});
  const std::vector<std::pair<std::string, std::string>> cases{
      {"set Rows = two", "=== message ERROR: Rows to recode: \"two\" is no list of numbers and names no row or column"},
      {"set Cols = \"1 abc\"", "=== message ERROR: Cols to recode: "},
      {"set Mats = everything", "=== message ERROR: Mats (levels) to recode: \"everything\" is no list"},
      {"set Rows = \"nosuch COL 1\"", "=== message ERROR: Rows to recode: Unable to open file nosuch.##h"}};
  std::string answers;
  for (const auto& [set, seen] : cases)
    // The form shows the last run's selections: each run sets all three.
    answers += "form TRecodeDlg\nset InputFn = two\nset Rows = ALL\nset Cols = ALL\nset Mats = ALL\n" + set +
               "\nset Outputfn = bad\npress RecodeTab\nset x1 = 1\nset z1 = 5\npress AddBtn\npress OK\n\n";
  const result r = runanswers(answers, {"Recode1Click", "Recode1Click", "Recode1Click", "Recode1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  for (const auto& [set, seen] : cases) EXPECT_TRUE(has(r.out, seen)) << set << "\n" << r.out;
  EXPECT_TRUE(has(r.out, "holds ABC, which is no number")) << r.out;
  EXPECT_FALSE(exists("bad"));
}

}  // namespace
}  // namespace vt::test
