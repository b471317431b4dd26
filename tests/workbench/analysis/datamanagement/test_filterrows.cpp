// Data > Filter/Extract > Filter rows under the offscreen platform: the table
// built from every matrix, the filter typed and applied with "!", a bad
// expression, Copy and the save of the records left.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

#include "platform/forms/components.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/datamanagement/vt_filterrowsform.h"

namespace vt::test {
namespace {

class filterrows : public scriptedformtest {
 protected:
  filterrows() : scriptedformtest("filterrows") {}
  static void applyfilter(TFilterRows& w, const std::string& text) {
    w.FilterBox->settext(text);
    QTest::mouseClick(static_cast<QAbstractButton*>(w.FilterBtn->widget()), Qt::LeftButton);
  }
};

// Level k, row i, column j holds (i - 5) * k + j: the first column is
// positive from row 5 on in every level.
levels tenbyfour() {
  levels l;
  for (int k = 1; k <= 3; ++k) {
    l.emplace_back();
    for (int i = 1; i <= 10; ++i) {
      l.back().emplace_back();
      for (int j = 1; j <= 4; ++j) l.back().back().push_back((i - 5) * k + j);
    }
  }
  return l;
}

TEST_F(filterrows, RecordsFilterCopyAndSave) {
  std::vector<std::string> rows;
  for (int i = 1; i <= 10; ++i) rows.push_back("n" + std::to_string(i));
  writeliteraldataset(file("ds"), tenbyfour(), rows, {"w", "x", "y", "z"}, {"m1", "m2", "m3"});
  TFilterRows w;
  w.show();
  ASSERT_TRUE(w.loadfromvtr(file("ds")));
  ASSERT_EQ(w.db.totalcount(), 30);
  EXPECT_EQ(w.CountPanel->caption(), "30");
  EXPECT_EQ(w.RecordsGrid->rowcount(), 31);
  EXPECT_EQ(w.RecordsGrid->cell(0, 30), "30");  // ID
  EXPECT_EQ(w.RecordsGrid->cell(3, 30), "3");   // MATNUM
  EXPECT_EQ(w.RecordsGrid->cell(5, 0), "w");

  // Level 2: (i - 5) * 2 + 1 > 0 from row 5 on, so rows 5..10.
  applyfilter(w, "w > 0 AND MATNUM = 2");
  EXPECT_EQ(w.db.recordcount(), 6);
  EXPECT_EQ(w.CountPanel->caption(), "6");
  EXPECT_EQ(w.RecordsGrid->cell(2, 1), "n5");

  applyfilter(w, "nosuch > 1");
  EXPECT_NE(forms::transcripttext().find("nosuch > 1 is not a legal statement. Check spelling of variables as well as "
                                         "SQL syntax."),
            std::string::npos)
      << forms::transcripttext();
  EXPECT_EQ(w.db.recordcount(), 6);  // the filter it had

  forms::clipboard().clear();
  // The offscreen platform activates no window, so no key reaches a
  // shortcut: the action bound to Ctrl+C is triggered instead.
  int bound = 0;
  for (QAction* a : w.widget()->window()->findChildren<QAction*>())
    if (a->shortcut() == QKeySequence("Ctrl+C")) {
      ++bound;
      a->trigger();
    }
  ASSERT_EQ(bound, 1);
  const std::string copied = forms::clipboard().astext();
  EXPECT_EQ(copied.substr(0, copied.find('\n')), "\tID\tMATLABEL\tNODELABEL\tMATNUM\tNODENUM\tw\tx\ty\tz");
  EXPECT_NE(copied.find("\n\t15\tm2\tn5\t2\t5\t1\t2\t3\t4\n"), std::string::npos) << copied;
  EXPECT_EQ(w.CopyPanel->caption(), "Copied ...");

  ASSERT_TRUE(w.savetovtr(file("kept")));
  dsvalues k = readliteraldataset(file("kept"));
  ASSERT_EQ(k.nm, 1);
  ASSERT_EQ(k.rows.size(), 6u);
  EXPECT_EQ(k.rows[0], "m2.n5");
  EXPECT_EQ(k.cols, (std::vector<std::string>{"w", "x", "y", "z"}));
  EXPECT_EQ(k.cells[0][0], (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(k.cells[0][5], (std::vector<double>{11, 12, 13, 14}));

  applyfilter(w, "");
  EXPECT_EQ(w.db.recordcount(), 30);
  w.close();
}

}  // namespace
}  // namespace vt::test
