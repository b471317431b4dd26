#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/excel/workbook.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "tests/support/literalds.h"
#include "tests/workbench/exchange/worksheets.h"
#include "workbench/exchange/vt_importexceldlg.h"
#include "workbench/exchange/vt_importexceldlgform.h"

namespace vt::test {
namespace {

class excelworkbooks : public scriptedformtest {
 protected:
  excelworkbooks() : scriptedformtest("excelworkbooks") {}
};

TEST_F(excelworkbooks, EveryWorksheetUpToAnEmptyOneIsALevelOverTheFirstOnesSize) {
  excel::writexlsx(
      file("three.xlsx"),
      {textsheet("friends", {{"", "a", "b"}, {"a", "", "2"}, {"b", "x", "4"}}),
       textsheet("foes", {{"", "a", "b", "c"}, {"a", "5", "6", "7"}, {"b", "8", "9", "10"}, {"c", "1", "1", "1"}}),
       textsheet("empty", {}), textsheet("after", {{"", "a"}, {"a", "1"}})});
  ASSERT_TRUE(importexcelsheets(file("three.xlsx"), file("out"), true, true));
  dsvalues v = readliteraldataset(file("out"));
  ASSERT_EQ(v.nm, 2) << "the empty third worksheet ends the import";
  EXPECT_EQ(v.mats, (std::vector<std::string>{"friends", "foes"}));
  EXPECT_EQ(v.rows, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(v.cols, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(v.cells[0], (matrixrows{{0, 2}, {1e38f, 4}})) << "empty 0, text missing";
  EXPECT_EQ(v.cells[1], (matrixrows{{5, 6}, {8, 9}})) << "the larger second worksheet is cut";
  EXPECT_EQ(lastoutput, file("out"));
}

TEST_F(excelworkbooks, LabelBoxesMoveTheDataBlock) {
  excel::writexlsx(file("cols.xlsx"), {textsheet("S", {{"x", "y"}, {"1", "2"}, {"3", "4"}})});
  ASSERT_TRUE(importexcelsheets(file("cols.xlsx"), file("cols"), false, true));
  dsvalues v = readliteraldataset(file("cols"));
  EXPECT_EQ(v.cols, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(v.rows, (std::vector<std::string>{"", ""})) << "no row labels stored";
  EXPECT_EQ(v.cells[0], (matrixrows{{1, 2}, {3, 4}}));
  ASSERT_TRUE(importexcelsheets(file("cols.xlsx"), file("bare"), false, false));
  EXPECT_EQ(readliteraldataset(file("bare")).nr, 3);
}

TEST_F(excelworkbooks, ExportedDatasetsReadBackWithTheirLabels) {
  writeliteraldataset(file("three"), {{{1, 2, 3}, {4, 5, 6}, {7, 8, 1e38}}, {{9, 8, 7}, {6, 5, 0.27}, {3, 2, 1}}},
                      {"r1", "r2", "r3"}, {"c1", "c2", "c3"}, {"one", "two"});
  std::string out = file("three.xls");
  ASSERT_TRUE(runexport2excelNew(file("three"), out));
  EXPECT_EQ(out, file("three.xlsx"));
  excel::tworkbook book = excel::readworkbook(out);
  ASSERT_EQ(book.sheets.size(), 2u);
  EXPECT_EQ(book.sheets[1].name, "two");
  EXPECT_EQ(book.sheets[0].at(1, 1).number, 1);  // B2
  EXPECT_EQ(book.sheets[1].at(2, 3).number, 0.27) << "the single 0.27 as it reads, not widened";
  EXPECT_EQ(book.sheets[0].at(3, 3).kind, excel::cellkind::text) << "a missing value";
  EXPECT_EQ(book.sheets[0].at(3, 3).text, "?");
  EXPECT_EQ(book.sheets[0].at(0, 3).text, "c3");
  ASSERT_TRUE(importexcelsheets(out, file("back"), true, true));
  dsvalues a = readliteraldataset(file("three")), b = readliteraldataset(file("back"));
  EXPECT_EQ(b.rows, a.rows);
  EXPECT_EQ(b.cols, a.cols);
  EXPECT_EQ(b.mats, a.mats);
  EXPECT_EQ(b.cells, a.cells) << "a missing cell comes back missing";
}

// An export that a full disk stops (here a file-size limit, which cuts the
// writer's staging of the worksheet) says why in its box, writes no saved
// line, and keeps the old workbook byte for byte with nothing beside it.
TEST_F(excelworkbooks, AnExportStoppedByAFullDiskSaysWhyAndKeepsTheOldWorkbook) {
  matrixrows cells(300, std::vector<double>(300));
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = 0; j < cells[i].size(); ++j) cells[i][j] = static_cast<double>(i * 300 + j);
  std::vector<std::string> labels;
  for (int i = 1; i <= 300; ++i) labels.push_back("n" + std::to_string(i));
  writeliteraldataset(file("big"), {cells}, labels, labels, {"level"});
  excel::writexlsx(file("big.xlsx"), {textsheet("old", {{"kept"}})});
  const std::string old = readfile(file("big.xlsx"));
  std::string out = file("big.xlsx");
  {
    filesizelimit full;
    full.on(1 << 20);
    EXPECT_FALSE(runexport2excelNew(file("big"), out));
  }
  ASSERT_EQ(shownmessages().size(), 1u);
  EXPECT_EQ(shownmessages()[0].rfind("Unable to write " + file("big.xlsx") + ": ", 0), 0u) << shownmessages()[0];
  EXPECT_NE(shownmessages()[0].find("File too large"), std::string::npos) << shownmessages()[0];
  EXPECT_EQ(lastlogtext(base).find("Saved"), std::string::npos) << lastlogtext(base);
  EXPECT_TRUE(readfile(file("big.xlsx")) == old) << "the old workbook changed";
  for (const auto& e : std::filesystem::directory_iterator(base))
    EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
  // Without the limit the same export is written.
  EXPECT_TRUE(runexport2excelNew(file("big"), out));
  EXPECT_EQ(excel::readworkbook(out).sheets.at(0).at(300, 300).number, 89999);
}

TEST_F(excelworkbooks, BadInputSaysWhatIsWrongAndWritesNothing) {
  std::ofstream(file("fake.xlsx")) << "not a workbook";
  EXPECT_FALSE(importexcelsheets(file("fake.xlsx"), file("fake"), true, true));
  EXPECT_FALSE(std::filesystem::exists(file("fake.##h")));
  ASSERT_EQ(shownmessages().size(), 1u);
  EXPECT_NE(shownmessages()[0].find("fake.xlsx"), std::string::npos);
  // OK with a workbook that is not there keeps the dialog open.
  sys::scriptedhandler().clear();
  forms::queue(forms::answerform("TImportExcelDlg", [](forms::tform& f) {
    f.set("InputFn", "nothere");
    EXPECT_EQ(f.press("OK"), forms::mrnone);
    return f.press("Cancel");
  }));
  importexcelform().showmodal();
  EXPECT_EQ(shownmessages(), std::vector<std::string>{file("nothere.xls") + " does not exist."});
  // A name without extension finds the ".xlsx".
  excel::writexlsx(file("only.xlsx"), {textsheet("S", {{"", "a"}, {"a", "1"}})});
  EXPECT_EQ(importexcelinputname("only"), file("only.xlsx"));
  EXPECT_EQ(importexcelinputname("only.xls"), file("only.xls"));
}

}  // namespace
}  // namespace vt::test
