#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/exchange/vtrunner.h"
#include "workbench/editors/vt_describedataset.h"

namespace vt::test {
namespace {

std::string describebytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class describetest : public scriptedformtest {
 protected:
  describetest() : scriptedformtest("describe") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    writeliteraldataset(file("five"), {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 0}}}, {"a", "b", "c", "d", "e"},
                        {"x", "y"});
    data = describebytes(file("five.##d"));
    ASSERT_FALSE(data.empty());
  }
  static TDescribeDataset& d() { return describedataset(); }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& r : sys::scriptedhandler().shown) out.push_back(r.text);
    return out;
  }
  std::string data;
};

TEST_F(describetest, ShowsTheHeader) {
  ASSERT_EQ(d().loaddescription(file("five")), 0);
  EXPECT_EQ(d().DataType->text(), "SINGLE");
  EXPECT_EQ(d().DimRows->text(), "5");
  EXPECT_EQ(d().DimCols->text(), "2");
  EXPECT_EQ(d().DimMat->text(), "1");
  EXPECT_EQ(d().Labels2->text(), "TRUE");
  EXPECT_EQ(d().Labels1->text(), "TRUE");
  EXPECT_EQ(d().Labels3->text(), "FALSE");
  EXPECT_FALSE(d().dim3labels->enabled());
  EXPECT_EQ(d().Dim2Labels->lines(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(d().Dim1Labels->lines(), (std::vector<std::string>{"x", "y"}));

  sys::scriptedhandler().clear();
  d().FName->settext(file("nothere"));
  d().OpenClick();
  EXPECT_EQ(messages(), std::vector<std::string>{"Cannot open dataset."});
}

TEST_F(describetest, SaveWritesOnlyTheHeader) {
  ASSERT_EQ(d().loaddescription(file("five")), 0);
  d().Title->settext("renamed");
  d().Labels1->setitemindex(0);               // column labels FALSE
  d().Dim2Labels->setlines({"p", "q", "r"});  // 3 lines for 5 rows
  sys::scriptedhandler().clear();
  ASSERT_EQ(d().savedescription(file("five")), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"WARNING: Number of row labels does not match number of rows"});
  tsmatds m;
  ASSERT_TRUE(m.loadhdr(file("five")));
  m.ds.closeall();
  EXPECT_EQ(m.title, "renamed");
  EXPECT_EQ(m.cdvn.n, 0) << "no column labels";
  EXPECT_EQ(m.rdvn.lget(1), "a") << "too few lines keep the old labels";
  EXPECT_EQ(describebytes(file("five.##d")), data) << "the data are untouched";
  dsvalues v = readliteraldataset(file("five"));
  EXPECT_EQ(v.cells[0][4], (std::vector<double>{9, 0}));

  std::vector<std::string> lines;
  tstrvec labels;
  labelsfrommemo(labels, "level", {}, 3);
  EXPECT_EQ(labels.n, 0) << "an empty memo removes the labels";
}

TEST_F(describetest, SaveAsCopiesTheDataOnce) {
  ASSERT_EQ(d().loaddescription(file("five")), 0);
  d().Title->settext("copy");
  // Onto its own name: only the header; the data file is not copied onto itself.
  forms::queue(forms::answerfile(file("five.##h")));
  d().SaveAsBtnClick();
  EXPECT_EQ(describebytes(file("five.##d")), data);
  forms::queue(forms::answerfile(file("other.##h")));
  d().SaveAsBtnClick();
  EXPECT_EQ(describebytes(file("other.##d")), data);
  tsmatds m;
  ASSERT_TRUE(m.loadhdr(file("other")));
  m.ds.closeall();
  EXPECT_EQ(m.title, "copy");
  EXPECT_NE(lastoutput.find("other"), std::string::npos) << lastoutput;
}

// Labels exported to a text file replace it whole: past a file-size limit
// (a full disk) the old file stays byte for byte and the reason is said once.
TEST_F(describetest, AnExportThatFailsKeepsTheOldFile) {
  ASSERT_EQ(d().loaddescription(file("five")), 0);
  d().Dim2Labels->setlines(std::vector<std::string>(500, "a row label long enough to fill the file"));
  const std::string out = file("labels.txt");
  std::ofstream(out, std::ios::binary) << "old labels\r\n";
  const std::vector<std::string> said = messagesinchild(
      [&] {
        forms::queue(forms::answerfile(out));
        d().Button1->click();
      },
      1000);
  EXPECT_EQ(describebytes(out), "old labels\r\n");
  EXPECT_EQ(said, std::vector<std::string>{"Unable to write file " + out + ": File too large"});
  forms::queue(forms::answerfile(out));
  d().Button1->click();
  EXPECT_EQ(describebytes(out).substr(0, 42), "a row label long enough to fill the file\r\n");
}

TEST_F(describetest, ImportLabels) {
  ASSERT_EQ(d().loaddescription(file("five")), 0);
  std::ofstream(file("labs.txt")) << "one\ntwo\n";
  d().importlabels(file("labs.txt"), "B");
  EXPECT_EQ(d().Dim2Labels->lines(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(d().Dim1Labels->lines(), (std::vector<std::string>{"one", "two"}));
  d().importlabels(file("labs.txt"), "M");
  EXPECT_EQ(d().Labels3->text(), "TRUE");
  EXPECT_TRUE(d().dim3labels->enabled());
  sys::scriptedhandler().clear();
  d().importlabels(file("none.txt"), "R");
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(d().Dim2Labels->lines(), (std::vector<std::string>{"one", "two"}));
}

// ---- end to end -------------------------------------------------------------------

class describevtrun : public vtrunner {};

TEST_F(describevtrun, DescribeSaveTestbedAndDisplay) {
  writeliteraldataset(path("work/w"), {{{1, 1}, {2, 1}, {3, 2}, {4, 0}}}, {}, {}, {}, nodt);
  const std::string before = describebytes(path("work/w.##d"));
  std::ofstream(path("answers")) << "form TDescribeDataset\n"
                                    "set FName = w\n"
                                    "press Open\n"
                                    "set Title: = \"Four cases\"\n"
                                    "press &Save\n"
                                    "form TTestBed\n"
                                    "set \"Input Network Dataset:\" = w\n"
                                    "press OK\n"
                                    "file w.##h\n";
  result r = run(path("answers"), {"Describe1Click", "ester1Click", "DisplayButtonClick"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  tsmatds m;
  ASSERT_TRUE(m.loadhdr(path("work/w")));
  m.ds.closeall();
  EXPECT_EQ(m.title, "Four cases");
  EXPECT_EQ(describebytes(path("work/w.##d")), before);

  // The test bench: seventeen rows twice; the plain case of 1, 2, 3, 4 by hand.
  const std::size_t bed = r.out.find("TESTBED");
  ASSERT_NE(bed, std::string::npos) << r.out;
  const std::string log = r.out.substr(bed);
  EXPECT_NE(log.find("Output dataset:"), std::string::npos);
  for (const char* label : {"Mean", "StdDev", "Variance", "N", "Norm", "Total", "Ssq", "MCSSQ", "Max", "Min", "EstSD",
                            "EstVAR", "Binary", "NumNegs", "NumMiss", "WholeNum", "SumWt"})
    EXPECT_NE(log.find(" " + std::string(label) + " "), std::string::npos) << label << "\n" << log;
  // Weights 1, 1, 2, 0: mean (1 + 2 + 6 + 0) / 4, centred squares 1.5625 + 0.0625 + 2 x 0.5625.
  for (const char* line : {"Mean  2.250", "MCSSQ  2.750", "Variance  0.688", "SumWt  4.000",
                           // Plain: mean 2.5, centred squares 5, estimated variance 5 / 3, norm sqrt(30).
                           "Mean  2.500", "MCSSQ  5.000", "EstVAR  1.667", "Norm  5.477", "WholeNum  1.000"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_LT(log.find("Mean  2.250"), log.find("Mean  2.500")) << "the weighted table first";

  // The toolbar display.
  const std::size_t disp = r.out.find("DISPLAY");
  ASSERT_NE(disp, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Input dataset:", disp), std::string::npos);
}

}  // namespace
}  // namespace vt::test
