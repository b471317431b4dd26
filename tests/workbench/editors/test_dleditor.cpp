#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/forms/dialogs.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/editors/udatareader.h"
#include "workbench/editors/vt_importexcel.h"

namespace vt::test {
namespace {

class dleditortest : public scriptedformtest {
 protected:
  dleditortest() : scriptedformtest("dleditor") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    e().ClearClick();
    e().Log->clear();
    e().TypeOfData->setitemindex(-1);
    e().Title->settext("");
  }
  static TImportExcel& e() { return importexcel(); }
  static grid::tgrid& g() { return *e().Grid; }
  void writetext(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }
  // The "Open File" dialog answered with a file (and a matrix number).
  void openfile(const std::string& name, const std::string& matrix = "") {
    forms::queue(forms::answerform("Topenexcel", [this, name, matrix](forms::tform& f) {
      f.set("ifn", file(name));
      if (!matrix.empty()) f.set("whichmat", matrix);  // shown for datasets only
      return f.press("BitBtn1");
    }));
    e().OpenButtonClick();
  }
  // The user picks a format in the box.
  static void pick(int format) {
    e().TypeOfData->setitemindex(format);
    e().TypeOfDataChange();
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& r : sys::scriptedhandler().shown) out.push_back(r.text);
    return out;
  }
  static std::vector<std::string> row(int r, int n) {
    std::vector<std::string> out;
    for (int c = 0; c < n; ++c) out.push_back(g().celltext(c, r));
    return out;
  }
};

TEST_F(dleditortest, GridCommands) {
  g().setcell(4, 2, "x");
  e().resize();
  EXPECT_EQ(g().rowcount(), 3);
  EXPECT_EQ(g().colcount(), 5);
  forms::queue(forms::answerinput(" 12 "));
  e().SetColWidthsClick();
  for (int c = 0; c < g().colcount(); ++c) EXPECT_EQ(g().colwidth(c), 12);
  forms::queue(forms::answercancel());
  e().SetColWidthsClick();
  EXPECT_EQ(g().colwidth(0), 50) << "a cancelled box still sets the initial 50";

  forms::queue(forms::answerform("TieResizeGrid", [](forms::tform& f) {
    f.set("Rows:", "7");
    f.set("Columns:", " 0 ");
    return f.press("OK");
  }));
  e().ResizeSpecificClick();
  EXPECT_EQ(g().rowcount(), 7);
  EXPECT_EQ(g().colcount(), 0);

  e().ClearClick();
  EXPECT_EQ(g().rowcount(), 30);
  EXPECT_EQ(g().colcount(), 30);
  EXPECT_TRUE(g().isempty(4, 2));
  g().setcell(0, 1, "a");
  g().setcell(0, 2, "b");
  g().setcell(0, 3, "c");
  g().setselection({0, 1, 0, 2});
  e().DeleteRowsClick();
  EXPECT_EQ(g().celltext(0, 1), "c");
}

TEST_F(dleditortest, FileKindsByExtension) {
  Topenexcel& f = openexcelform();
  struct row {
    const char* name;
    int kind;
  } rows[] = {{"a.txt", 0},  {"a.CSV", 0}, {"b.##h", 1},   {"b.vtr", 1},
              {"c.XLSX", 2}, {"c.xls", 2}, {"d.dat", 255}, {"noext", 255}};
  for (const row& r : rows) {
    f.ifn->settext(r.name);
    EXPECT_EQ(f.getfiletype(), r.kind) << r.name;
  }
  // An unknown kind: OK changes nothing.
  writetext("d.dat", "1,2\n");
  g().setcell(0, 0, "kept");
  openfile("d.dat");
  EXPECT_EQ(g().celltext(0, 0), "kept");
  EXPECT_EQ(g().celltext(1, 0), "");
}

TEST_F(dleditortest, TextFileLoads) {
  writetext("t.txt",
            "\xEF\xBB\xBF"
            "a, b,,d\r\n\r\n\"x y\" z\n");
  openfile("t.txt");
  EXPECT_EQ(row(0, 4), (std::vector<std::string>{"a", "b", "", "d"}));
  EXPECT_EQ(row(1, 2), (std::vector<std::string>{"x y", "z"})) << "the blank line is skipped";
  ASSERT_GE(e().Log->lines().size(), 2u);
  EXPECT_EQ(e().Log->lines()[0], "Using 30 rows and 30 columns.");
  EXPECT_EQ(e().Log->lines()[1], "");

  // The reader itself neither clears nor shrinks: rows past the text stay.
  for (int r = 0; r < 10; ++r) g().setcell(0, r, "old" + std::to_string(r));
  writetext("three.csv", "1\n2\n3\n");
  readtextintogrid(file("three.csv"), g());
  EXPECT_EQ(g().celltext(0, 2), "3");
  EXPECT_EQ(g().celltext(0, 3), "old3");
  EXPECT_EQ(g().celltext(0, 9), "old9");
  // Loaded through the dialog the grid is cleared first.
  openfile("three.csv");
  EXPECT_EQ(g().celltext(0, 3), "");

  // A file that cannot be opened: a message, the grid as it was.
  sys::scriptedhandler().clear();
  openfile("missing.txt");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("missing.txt"), std::string::npos);
  EXPECT_EQ(g().celltext(0, 2), "3");
}

TEST_F(dleditortest, DatasetLevelsAndWorkbookFailure) {
  writeliteraldataset(file("two"), {{{1, 2}}, {{3, 1E38}}}, {"r"}, {"x", "y"}, {"first", "second"});
  openfile("two.##h", "2");
  EXPECT_EQ(row(0, 3), (std::vector<std::string>{"second", "x", "y"}));
  EXPECT_EQ(g().celltext(1, 1), "3");
  EXPECT_EQ(g().celltext(0, 1), "r");
  EXPECT_EQ(e().TypeOfData->itemindex(), dlg_fullmatrix);
  openfile("two.##h", " 1 ");
  EXPECT_EQ(g().celltext(0, 0), "first");

  sys::scriptedhandler().clear();
  openfile("two.##h", "3");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("no matrix 3"), std::string::npos) << messages()[0];
  EXPECT_EQ(g().celltext(0, 0), "first") << "the grid is as it was";

  writetext("bad.xlsx", "not a workbook");
  sys::scriptedhandler().clear();
  openfile("bad.xlsx");
  EXPECT_FALSE(messages().empty());
  EXPECT_EQ(g().celltext(0, 0), "first");
}

// Each count the editor asks for, given what is no count in its range: one
// message naming the box, the dialog open with what was typed, the grid as
// it was.
TEST_F(dleditortest, CountsThatAreNoCountsAreRefusedByName) {
  writeliteraldataset(file("two"), {{{1, 2}}, {{3, 1E38}}}, {"r"}, {"x", "y"}, {"first", "second"});
  openfile("two.##h");
  for (int c = 0; c < g().colcount(); ++c) g().setcolwidth(c, 30);
  const std::vector<std::string> before = row(0, 3);
  const int rows = g().rowcount(), cols = g().colcount();
  for (const char* typed : {"abc", "", "1,5", "2.5", "-1", "40000", "nan", "inf"}) {
    for (const char* box : {"Which matrix:", "Rows:", "Columns:", "Desired column widths (pixels):"}) {
      const std::string b = box;
      sys::scriptedhandler().clear();
      int pressed = -1;
      if (b == "Which matrix:") {
        forms::queue(forms::answerform("Topenexcel", [&](forms::tform& f) {
          f.set("ifn", file("two.##h"));
          f.set("whichmat", typed);
          pressed = f.press("BitBtn1");
          return forms::mrcancel;
        }));
        e().OpenButtonClick();
      } else if (b == "Rows:" || b == "Columns:") {
        forms::queue(forms::answerform("TieResizeGrid", [&](forms::tform& f) {
          f.set("Rows:", "5");
          f.set("Columns:", "5");
          f.set(box, typed);
          pressed = f.press("OK");
          return forms::mrcancel;
        }));
        e().ResizeSpecificClick();
      } else {
        forms::queue(forms::answerinput(typed));
        e().SetColWidthsClick();
        pressed = forms::mrnone;
      }
      const std::string what = b + " \"" + typed + "\"";
      EXPECT_EQ(pressed, forms::mrnone) << what;
      ASSERT_EQ(messages().size(), 1u) << what;
      EXPECT_EQ(messages()[0].rfind(b + " not a whole number from ", 0), 0u) << what << ": " << messages()[0];
      EXPECT_EQ(row(0, 3), before) << what;
      EXPECT_EQ(g().rowcount(), rows) << what;
      EXPECT_EQ(g().colcount(), cols) << what;
      EXPECT_EQ(g().colwidth(0), 30) << what;
    }
  }
  // Two counts each in range whose grid would be too large to hold.
  sys::scriptedhandler().clear();
  forms::queue(forms::answerform("TieResizeGrid", [](forms::tform& f) {
    f.set("Rows:", "30000");
    f.set("Columns:", "30000");
    EXPECT_EQ(f.press("OK"), forms::mrnone);
    return forms::mrcancel;
  }));
  e().ResizeSpecificClick();
  EXPECT_EQ(messages(), std::vector<std::string>{"Resize Grid: 30000 rows by 30000 columns are more than the "
                                                 "16777216 cells the grid holds."});
  EXPECT_EQ(g().rowcount(), rows);
}

TEST_F(dleditortest, FormatDefaultsAndSave) {
  pick(dlg_fullmatrix);
  EXPECT_TRUE(e().rowheadings->checked());
  EXPECT_TRUE(e().colheadings->checked());
  EXPECT_FALSE(e().recodetozero->enabled());
  pick(dlg_edgearray1);
  EXPECT_FALSE(e().rowheadings->checked());
  EXPECT_TRUE(e().colheadings->checked());
  EXPECT_TRUE(e().recodetozero->checked());
  pick(dlg_piles);
  EXPECT_TRUE(e().symmetrize->checked());
  sys::scriptedhandler().clear();
  e().symmetrize->setchecked(false);
  EXPECT_EQ(messages(), std::vector<std::string>{"Pile formats require symmetry."});
  EXPECT_TRUE(e().symmetrize->checked());

  e().TypeOfData->setitemindex(-1);
  sys::scriptedhandler().clear();
  e().SaveButtonClick();
  e().Matrixdimensions1Click();
  EXPECT_EQ(messages(), (std::vector<std::string>{"You haven't selected the type of data.",
                                                  "You haven't selected the type of data yet."}));

  pick(dlg_edgelist1);
  e().symmetrize->setchecked(false);
  g().setcell(0, 0, " a");
  g().setcell(1, 0, "b");
  g().setcell(2, 0, "3");
  g().setcell(0, 1, "b");
  g().setcell(1, 1, "c");
  e().Title->settext("edges");
  e().Matrixdimensions1Click();
  EXPECT_EQ(e().Log->lines()[1], "Matrix will have 3 rows and 3 columns.");
  EXPECT_EQ(g().celltext(0, 0), "a") << "the labels are trimmed in the grid";
  forms::queue(forms::answerfile(file("edges.##h")));
  e().SaveButtonClick();
  dsvalues v = readliteraldataset(file("edges"));
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(v.cells[0], (matrixrows{{0, 3, 0}, {0, 0, 1}, {0, 0, 0}}));
  const auto lines = e().Log->lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3], "03:04:05");
  EXPECT_EQ(lines[4], "A matrix of 3 rows and 3 columns was saved as dataset " + file("edges.##h"));
  EXPECT_EQ(g().rowcount(), 30) << "raised back after the fit";
  EXPECT_EQ(e().Pages->activepage(), e().LogTab);

  pick(dlg_edgelist3way);
  g().setcell(2, 0, "k");
  g().setcell(2, 1, "m");
  forms::queue(forms::answerfile(file("three.##h")));
  e().SaveButtonClick();
  EXPECT_EQ(e().Log->lines().back(), " ");
  EXPECT_EQ(e().Log->lines()[e().Log->lines().size() - 2],
            "A matrix of 3 rows, 3 columns, and 2 levels was saved as dataset " + file("three.##h"));
}

}  // namespace
}  // namespace vt::test
