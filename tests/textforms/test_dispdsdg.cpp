// Data > Display without the shell: the start-up display of a named dataset,
// the dialog's answers moving into the settings, and the width texts.
#include <gtest/gtest.h>

#include <string>

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "platform/forms/forms.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"
#include "textforms/dispdsdg.h"
#include "textforms/shellservices.h"
#include "textio/udisplaydataset.h"

using namespace vt;

namespace {

class DisplayDataset : public ::testing::Test {
 protected:
  void SetUp() override {
    sys::setscriptedmode(true);
    forms::application::ensure();
    forms::resetscript();
    resetsettings();
    clearshellservices();
    sys::clearstartrecords();
    scratchfolder = dir.path().string();
    displaysettings = tdisplaysettings{};
    tsmatds m;
    ASSERT_TRUE(m.allocsize(2, 2));
    m.fput(1, 2, 1);
    m.fput(2, 1, 0.5);
    ASSERT_TRUE(m.save(dir.file("pair")));
  }
  void TearDown() override {
    forms::resetscript();
    resetsettings();
    sys::clearstartrecords();
    displaysettings = tdisplaysettings{};
  }
  // The text of the one log that was shown.
  std::string shownlog() const {
    EXPECT_EQ(sys::startrecords().size(), 1u);
    std::string text = sys::startrecords().empty() ? std::string() : test::readfile(sys::startrecords().back().program);
    std::erase(text, '\r');
    return text;
  }
  test::tempfolder dir{"vtdisplay"};
};

}  // namespace

TEST_F(DisplayDataset, StartupDisplayTakesTheSettings) {
  columnwidth = 7;
  decimals = 1;
  displaysettings.rows = "1";
  displaysettings.rowpartition = "1 2";
  displaydataset(dir.file("pair"));
  const std::string log = shownlog();
  EXPECT_NE(log.find("Width of field:                         7\n"), std::string::npos) << log;
  EXPECT_NE(log.find("# of decimals:                          1\n"), std::string::npos);
  EXPECT_NE(log.find("Rows to display:                        all\n"), std::string::npos);
  EXPECT_NE(log.find("  1     0.0    1.0\n"), std::string::npos) << log;
  EXPECT_NE(log.find("  2     0.5    0.0\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Matrix has 2 rows, 2 columns, and 1 levels."), std::string::npos);
  EXPECT_EQ(displaysettings.rowpartition, "");
}

TEST_F(DisplayDataset, DialogAnswersBecomeTheSettings) {
  forms::queueanswers("form TDisplayDatasetsDlg\nset \"Data Set Filename:\" = " + dir.file("pair") +
                      "\nset \"Width of fields:\" = 9\nset \"# of decimals:\" = Default setting\n"
                      "set \"Which rows:\" = \nset \"Scale factor:\" = 0.5\nset \"Print zeros as:\" = -\npress OK\n");
  EXPECT_EQ(displaydatasetdialog(), 0);
  EXPECT_EQ(displaysettings.dataset, dir.file("pair"));
  EXPECT_EQ(displaysettings.width, 9);
  EXPECT_EQ(displaysettings.decimals, -1);
  EXPECT_EQ(displaysettings.rows, "ALL");
  EXPECT_EQ(displaysettings.scale, 0.5);
  EXPECT_EQ(displaysettings.zero, "-");
  // Cancel leaves them as they were.
  forms::queueanswers("form TDisplayDatasetsDlg\nset \"Width of fields:\" = 3\npress Cancel\n");
  EXPECT_EQ(displaydatasetdialog(), 1);
  EXPECT_EQ(displaysettings.width, 9);
}

TEST(DisplayTexts, WidthsAndScale) {
  struct row {
    const char* text;
    smallint value;
  } cases[] = {{"MIN", -1},      {"Default setting", -1}, {"12", 12}, {" 4 ", 4},
               {"32767", 32767}, {"32768", -1},           {"-3", -3}, {"", -1},
               {"1.5", -1}};
  for (const auto& c : cases) EXPECT_EQ(parsewidth(c.text), c.value) << c.text;
  EXPECT_EQ(widthtext(-1), "MIN");
  EXPECT_EQ(widthtext(8), "8");
  EXPECT_EQ(scaletext(1.0), "1");
  EXPECT_EQ(scaletext(0.125), "0.125");
  EXPECT_EQ(scaletext(1E-5), "1E-5");
  EXPECT_EQ(scaletext(123456789.0), "1.234568E8");
}
