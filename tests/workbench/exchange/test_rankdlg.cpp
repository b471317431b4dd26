#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/exchange/rankdlg.h"
#include "workbench/exchange/rankdlgform.h"

namespace vt::test {
namespace {

class rankdlgtest : public scriptedformtest {
 protected:
  rankdlgtest() : scriptedformtest("rankdlg") {}
};

TEST_F(rankdlgtest, ListedItemsBecomeRanksFromZero) {
  struct row {
    std::vector<int> listed, ranks;
  };
  for (const row& t : {row{{3, 1, 2}, {1, 2, 0}}, row{{2, 0, 0}, {-1, 0, -1}}, row{{4, 1, -1}, {1, -1, -1}},
                       row{{2, 2, 1}, {2, 1, -1}}})
    EXPECT_EQ(list2ranksrow(t.listed), t.ranks);
}

TEST_F(rankdlgtest, TheCommandAsksAgainAfterABadInputAndSavesTheRanks) {
  writeliteraldataset(file("lists"), {{{3, 1, 2}, {2, 0, 0}}}, {"ann", "bob"}, {}, {}, smallintdt);
  forms::queue(forms::answerform("TRankDialog", [&](forms::tform& f) {
    f.set("InputFn", file("nothere"));
    f.set("OutputFn", file("ranks"));
    return f.press("OK");
  }));
  forms::queue(forms::answerform("TRankDialog", [&](forms::tform& f) {
    f.set("InputFn", file("lists"));
    return f.press("OK");
  }));
  EXPECT_EQ(runlist2ranks("lists"), file("lists"));
  EXPECT_EQ(forms::pendinganswers(), 0u);
  dsvalues v = readliteraldataset(file("ranks"));
  EXPECT_EQ(v.cells.at(0), (matrixrows{{1, 2, 0}, {-1, 0, -1}}));
  EXPECT_EQ(v.rows, (std::vector<std::string>{"ann", "bob"}));
  EXPECT_EQ(list2ranksoutput(), file("ranks"));
}

}  // namespace
}  // namespace vt::test
