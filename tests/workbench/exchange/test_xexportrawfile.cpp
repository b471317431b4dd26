// Data > Export > Raw matrix (new): the cell layouts, separators, the file's
// encoding and line ends, a dataset that does not load, and the form's
// couplings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "platform/system/localenumbers.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "workbench/exchange/xexportrawfile.h"
#include "workbench/exchange/xexportrawfileform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

// Writes small matrices through exportrawfile and compares the exact bytes, line ends included.
// The decimal separator is shared by the whole process, so it is reset after a test, or a comma
// set in one would change the numbers expected in the others.
class rawexporttest : public scriptedformtest {
 protected:
  rawexporttest() : scriptedformtest("rawexport") {}
  void TearDown() override {
    sys::setdecimalseparator(0);
    scriptedformtest::TearDown();
  }
  // Takes the settings by value and overwrites only the two file names, so the caller's copy stays
  // as it was. The same m and m.txt are reused by successive calls.
  std::string exported(const levels& cells, exportrawfilesettings s) {
    writeliteraldataset(file("m"), cells);
    s.inputfn = file("m");
    s.outputfn = file("m.txt");
    EXPECT_TRUE(exportrawfile(s));
    return readfile(file("m.txt"));
  }
};

// A cell with this value is treated as missing and comes out as the missing text, "NA" by default.
constexpr double rawexportna = 1e38;

TEST_F(rawexporttest, Layouts) {
  const levels m = {{{1, 2}, {rawexportna, 4}}};
  struct row {
    const char* what;
    std::function<void(exportrawfilesettings&)> set;
    levels cells;
    std::string text;
  };
  // A field is padded on the left: 1.000 has five characters and gets three blanks to fill width
  // 8. When a value is wider than that, as 250000000 with nine digits, one blank is still put
  // before it so that it does not run into its neighbour; the 5 after it is padded to 8 as usual.
  const std::vector<row> cases = {
      {"defaults: fixed 8.3, nothing between", [](exportrawfilesettings&) {}, m,
       "   1.000   2.000\r\n      NA   4.000\r\n"},
      {"variable with blanks, none after the last",
       [](exportrawfilesettings& s) {
         s.fixed = false;
         s.numbersep = " ";
       },
       m, "1.000 2.000\r\nNA 4.000\r\n"},
      {"tab, no decimals, another missing text",
       [](exportrawfilesettings& s) {
         s.numbersep = "\t";
         s.decimals = 0;
         s.width = 3;
         s.missingtext = "-";
       },
       m, "  1\t  2\r\n  -\t  4\r\n"},
      {"a wide value keeps one blank from its neighbour",
       [](exportrawfilesettings& s) { s.decimals = 0; },
       {{{100000000, 250000000, 5}}},
       "100000000 250000000       5\r\n"},
      {"matrix separator and end-of-line marker after each level",
       [](exportrawfilesettings& s) {
         s.othermatrixsep = true;
         s.matrixsep = "--";
         s.endofline = true;
         s.width = 4;
         // 2.25 is exactly halfway between 2.2 and 2.3, and the expected text takes the even
         // digit, 2.2.
         s.decimals = 1;
       },
       {{{1}}, {{2.25}}},
       " 1.0\r\n--\r\n 2.2\r\n--\r\n"},
      {"marker without a separator",
       [](exportrawfilesettings& s) { s.endofline = true; },
       {{{0.5}}},
       "   0.500\r\n\r\n"},
  };
  for (const row& c : cases) {
    // Fresh settings for each case, so a case states only where it departs from the defaults.
    exportrawfilesettings s;
    c.set(s);
    EXPECT_EQ(exported(c.cells, s), c.text) << c.what;
  }
}

TEST_F(rawexporttest, LocaleSeparatorAndUtf8WithoutMark) {
  sys::setdecimalseparator(',');
  exportrawfilesettings s;
  s.missingtext = "\xE2\x80\x94";  // an em dash
  s.width = 6;
  // The width counts characters, not bytes: the dash takes three bytes but one place, so five
  // blanks fill its field of 6. The text begins with the padding of 1,500, which shows that no
  // byte order mark comes first.
  EXPECT_EQ(exported({{{1.5, rawexportna}}}, s), " 1,500     \xE2\x80\x94\r\n");
}

TEST_F(rawexporttest, ADatasetThatDoesNotLoadWritesNoFile) {
  exportrawfilesettings s;
  s.inputfn = file("none");
  s.outputfn = file("none.txt");
  EXPECT_FALSE(exportrawfile(s));
  EXPECT_FALSE(sys::fileexists(file("none.txt")));
  EXPECT_EQ(shownmessages().size(), 1u);
}

TEST_F(rawexporttest, FormCouplings) {
  writeliteraldataset(file("m"), {{{1, 2}}});
  // The whole exchange runs inside one answer while the form is open. The order matters, since
  // setting a box changes others: typing a width moves FieldWidth to item 1, and typing a matrix
  // separator also ticks EndOfLine.
  queue({answerform("TExportRawDataFile", [this](tform& f) {
    auto& form = dynamic_cast<TExportRawDataFile&>(f);
    f.set("InputFn", file("m"));
    EXPECT_EQ(form.OutputFn->text(), "m.txt");
    f.set("DecimalPlaces", "x");
    EXPECT_EQ(form.DecimalPlaces->text(), "x");  // kept as typed, refused on OK
    f.set("FieldWidth", "Variable");
    EXPECT_EQ(form.NumberSep->itemindex(), 1);
    f.set("WidthText", " 5 ");
    EXPECT_EQ(form.FieldWidth->itemindex(), 1);
    EXPECT_EQ(form.WidthText->text(), "5");
    EXPECT_FALSE(form.EndOfLine->checked());
    f.set("MatrixSepText", "#");
    EXPECT_EQ(form.MatrixSep->itemindex(), 1);
    EXPECT_TRUE(form.EndOfLine->checked());
    f.set("NumberSepText", ";");
    EXPECT_EQ(form.NumberSep->itemindex(), 3);
    f.set("OutputFn", file("m.txt"));
    // A refused OK returns mrnone and leaves the form open, so the same answer can correct the
    // decimals and press OK again.
    EXPECT_EQ(f.press("OKBtn"), mrnone);
    EXPECT_EQ(shownmessages(), (std::vector<std::string>{"Decimal places: not a whole number from 0 to 40: x"}));
    EXPECT_FALSE(sys::fileexists(file("m.txt")));
    f.set("DecimalPlaces", "0");
    return f.press("OKBtn");
  })});
  exportrawfileform().showmodal();
  // The couplings reach the file: width 5 gives four blanks before a digit, ";" stands between the
  // values, and "#" with its line end follows the level.
  EXPECT_EQ(readfile(file("m.txt")), "    1;    2\r\n#\r\n");
  EXPECT_EQ(pendinganswers(), 0u);
}

}  // namespace
}  // namespace vt::test
