#include <gtest/gtest.h>

#include <string>

#include "core/matrices/utsmat3.h"
#include "core/datasets/utvantordb.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/exchange/vt_saveasdb.h"
#include "workbench/exchange/vt_saveasdbform.h"

namespace vt::test {
namespace {

class saveasdbtest : public scriptedformtest {
 protected:
  saveasdbtest() : scriptedformtest("saveasdb") {}
};

TEST_F(saveasdbtest, TheDatabaseFormKeepsModesFlagAndValues) {
  writeliteraldataset(file("two"), {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}}, {"a", "b"}, {"x", "y"}, {"k1", "k2"});
  forms::queue(forms::answerform("TSaveAsDb", [&](forms::tform& f) {
    f.set("InputFn", file("two"));
    EXPECT_EQ(f.find("OutputFn").caption(), "Output vtrdb file:");
    f.set("RowMode", "women");
    f.set("SimDissim", "1");
    return f.press("OK");
  }));
  saveasdbform().showmodal();
  EXPECT_EQ(saveasdbform().OutputFn->text(), file("two.vtrdb"));
  EXPECT_EQ(saveasdbform().ColMode->text(), "women") << "the rows' mode copied to the columns";
  tsmat3 x;
  tvantordb db;
  ASSERT_TRUE(db.loadtsmat3(x, file("two")));
  EXPECT_EQ(x.rdvn.name, "women");
  EXPECT_EQ(x.cdvn.name, "women");
  EXPECT_EQ(x.mdvn.name, "Relations");
  EXPECT_EQ(x.simdissim, 1);
  EXPECT_EQ(x.nm, 2);
  EXPECT_EQ(x.getvalue(2, 2, 1), 7);
  EXPECT_EQ(x.mdvn.labelget(2), "k2");
}

TEST_F(saveasdbtest, TheLabelDialogGivesTheFileAndTheDimensionLetter) {
  forms::queue(forms::answerform("TImportLabelsDlg", [](forms::tform& f) {
    f.set("InputFn", "labels.txt");
    f.set("ImportInto", "Matrix Labels");
    return f.press("OK");
  }));
  forms::queue(forms::answerform("TImportLabelsDlg", [](forms::tform& f) { return f.press("Cancel"); }));
  std::string fn, dim;
  ASSERT_TRUE(askimportlabels(fn, dim));
  EXPECT_EQ(fn, "labels.txt");
  EXPECT_EQ(dim, "M");
  EXPECT_FALSE(askimportlabels(fn, dim));
}

}  // namespace
}  // namespace vt::test
