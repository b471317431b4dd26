#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/excel/workbook.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/exchange/worksheets.h"
#include "workbench/exchange/vt_convertexcelcss.h"
#include "workbench/exchange/vt_convertexcelcssform.h"

namespace vt::test {
namespace {

class convertexcelcss : public scriptedformtest {
 protected:
  convertexcelcss() : scriptedformtest("convertcss") {}
};

TEST_F(convertexcelcss, TheQuestionNodeIsTheFirstWordAfterThePhrase) {
  struct row {
    const char* cell;
    const char* node;
  };
  for (const row& t : {row{"Who would Anna ask for advice", "Anna"}, row{"who would Anna", "Anna"},
                       row{"Who would Who would Bob go", "Bob"}, row{"Anna?", "Anna?"}})
    EXPECT_EQ(cssquestionnode(t.cell, "Who would"), t.node) << t.cell;
}

TEST_F(convertexcelcss, EachRespondentRowIsALevelOfWhoNamedWhom) {
  excel::writexlsx(
      file("css.xlsx"),
      {textsheet("first", {{"id", "Who would Anna ask for advice", "", "Who would Bob ask", ""},
                           {"", "Anna", "Bob", "Anna", "Bob"},
                           {"r1", "Bob", "", "Anna", ""},
                           {"r2", "Carl", "", "", ""},
                           {"r1", "", "Bob", "", "Bob"}}),
       textsheet("second",
                 {{"id", "Who would Anna ask", "who would Bob ask"}, {"", "Anna", "Bob"}, {"r9", "Anna", "Bob"}})});
  TConvertExcelCSS& f = convertexcelcssform();
  f.ReportMemo->clear();
  f.ifn->settext(file("css.xlsx"));
  EXPECT_EQ(f.ofn->text(), file("css-1"));
  f.RunBtnClick();
  dsvalues v = readliteraldataset(file("css-1"));
  ASSERT_EQ(v.nm, 3);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"Anna", "Bob"}));
  EXPECT_EQ(v.mats, (std::vector<std::string>{"r1", "r2", "r1#2"})) << "a repeated id gets a level of its own";
  EXPECT_EQ(v.cells[0], (matrixrows{{0, 1}, {1, 0}}));
  EXPECT_EQ(v.cells[1], (matrixrows{{0, 0}, {0, 0}})) << "no recognised answer";
  EXPECT_EQ(v.cells[2], (matrixrows{{0, 1}, {0, 1}}));
  EXPECT_EQ(f.ReportMemo->lines(),
            (std::vector<std::string>{"Number of nodes): 2", "1: Anna", "2: Bob", "Number of matrices (respondents): 2",
                                      "1: r1", "2: r2", "Processing r1", "Processing r2", "Processing r1#2", "",
                                      "Ok, done. Use display to see the results. Or go to CSS to aggregate"}));
  // Sheet 2: the phrase in other letter case starts no block, so Bob's
  // answer column belongs to Anna's question.
  f.SheetNum->settext("2");
  EXPECT_EQ(f.ofn->text(), file("css-2"));
  ASSERT_TRUE(f.run());
  dsvalues w = readliteraldataset(file("css-2"));
  EXPECT_EQ(w.cells[0], (matrixrows{{1, 1}, {0, 0}}));
}

}  // namespace
}  // namespace vt::test
