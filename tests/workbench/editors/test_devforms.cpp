#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/messages.h"
#include "tests/support/formfixture.h"
#include "workbench/editors/vt_devforms.h"

namespace vt::test {
namespace {

class devformstest : public scriptedformtest {
 protected:
  devformstest() : scriptedformtest("devforms") {}
};

TEST_F(devformstest, UnicodeCounts) {
  Ttestunicode& f = testunicode();
  struct row {
    const char* text;
    const char* chars;
    const char* bytes;
  } rows[] = {{"abcd", "4", "8"}, {"Zo\xC3\xAB!", "4", "8"}, {"\xF0\x9F\x98\x80", "2", "4"}, {"", "0", "0"}};
  for (const row& r : rows) {
    f.Edit1->settext(r.text);
    f.Button1Click();
    EXPECT_EQ(f.Label1->caption(), r.chars) << r.text;
    EXPECT_EQ(f.Label2->caption(), r.bytes) << r.text;
    EXPECT_EQ(f.Edit2->text(), r.text);
  }
}

TEST_F(devformstest, MatchRowsByPersonAndYear) {
  TTempScatter& f = tempscatter();
  grid::tgrid& g1 = *f.g1;
  grid::tgrid& g2 = *f.g2;
  g1.setcolcount(4);
  g1.setrowcount(3);
  const std::vector<std::vector<std::string>> left = {
      {"Person", "YEAR", "score", "rank"}, {"7", "1999", "10", "a"}, {"8", "2000", "20", "b"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) g1.setcell(c, r, left[r][c]);
  g2.setcolcount(4);
  g2.setrowcount(3);
  g2.setcell(0, 1, "8");
  g2.setcell(1, 1, "2000");
  g2.setcell(0, 2, "7");
  g2.setcell(1, 2, "2000");
  g2.setcell(2, 2, "own");
  f.Button3Click();
  ASSERT_EQ(g2.colcount(), 5);
  EXPECT_EQ(g2.celltext(2, 0), "score");
  EXPECT_EQ(g2.celltext(3, 0), "rank");
  EXPECT_EQ(g2.celltext(2, 1), "20");
  EXPECT_EQ(g2.celltext(3, 1), "b");
  EXPECT_EQ(g2.celltext(4, 1), "1");
  EXPECT_EQ(g2.celltext(4, 2), "0") << "no g1 row has person 7 in 2000";
  EXPECT_EQ(g2.celltext(2, 2), "own") << "its cells are kept";
  EXPECT_TRUE(sys::scriptedhandler().shown.empty());

  // A g1 cell that is not an integer: the row reached is named, no match.
  g1.setcell(0, 1, "seven");
  f.Button3Click();
  ASSERT_FALSE(sys::scriptedhandler().shown.empty());
  EXPECT_NE(sys::scriptedhandler().shown[0].text.find("row 1"), std::string::npos);
  EXPECT_EQ(g2.celltext(4, 1), "0");
}

TEST_F(devformstest, FormsNothingShows) {
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& f : unshownforms()) got.emplace_back(f->classname(), f->caption());
  const std::vector<std::pair<std::string, std::string>> want = {{"TTextEditorDlg", "Text Editor"},
                                                                 {"TSaveTextEditorDlg", "Save Text File"},
                                                                 {"TTextDisplay", ""},
                                                                 {"TForm5", "Team Picker"},
                                                                 {"TDendrogramViewerDlg", "Dendrogram Viewer"},
                                                                 {"TAskFolderForm", "Choose Folder"},
                                                                 {"tklocalbridges1", " K-Local Bridges"},
                                                                 {"TAskParametersForm1", "Bridges"}};
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace vt::test
