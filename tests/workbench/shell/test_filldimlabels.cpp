// The labels of one dimension of a dataset as a combo box's items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "platform/forms/controls.h"
#include "tests/workbench/shell/shelltest.h"
#include "workbench/shell/filldimlabels.h"

namespace vt::test {
namespace {

// Labels are numbered from 1 and the vector from 0, so l[0] goes to label 1.
void putlabels(tstrvec& v, const std::vector<std::string>& l) {
  v.allocsize(static_cast<std::int32_t>(l.size()), true);
  for (std::size_t k = 0; k < l.size(); ++k) v.setvalue(static_cast<std::int32_t>(k + 1), l[k]);
}

class FillDimLabels : public shelltest {};

TEST_F(FillDimLabels, ItemsByDimensionWithTheLetterBeforeNumericLabels) {
  tsmatds plain;  // 3 x 5, no labels
  ASSERT_TRUE(plain.allocsize(3, 5));
  ASSERT_TRUE(plain.save("plain"));
  tsmat3ds named;  // 2 x 2 x 2: text columns, numeric levels
  ASSERT_TRUE(named.allocsize(2, 2, 2));
  putlabels(named.cdvn, {"age", "wealth"});
  putlabels(named.mdvn, {"10", "20"});
  ASSERT_TRUE(named.save("named"));

  struct row {
    std::string name, dim;
    std::vector<std::string> items;
  };
  // Without labels the items are the dimension's letter and a number, as in R1. Text labels stand
  // as they are, and numeric ones get the letter in front. That letter follows the name asked for:
  // the same level labels 10 and 20 become M10 under "Matrices" and L10 under "l", in capitals
  // even when the name is in lower case.
  const std::vector<row> rows = {
      {"plain", "Row", {"R1", "R2", "R3"}},
      {"plain", "Column", {"C1", "C2", "C3", "C4", "C5"}},
      {"plain", "column", {"C1", "C2", "C3", "C4", "C5"}},
      {"named", "Column", {"age", "wealth"}},
      {"named", "Matrices", {"M10", "M20"}},
      {"named", "l", {"L10", "L20"}},
  };
  forms::tform f("TFillTest", "test");
  auto* box = f.add<forms::tcombobox>("box", forms::tcombostyle::dropdownlist, std::vector<std::string>{});
  for (const row& r : rows) {
    SCOPED_TRACE(r.name + " " + r.dim);
    // An item left from before would show up in the comparison, so this proves that the list is
    // replaced and not added to.
    box->setitems({"old"});
    // The last argument is the index expected to be selected afterwards. 1 is valid for each row,
    // as the shortest list has two items.
    filldimlabels(*box, r.name, r.dim, 1);
    EXPECT_EQ(box->items(), r.items);
    EXPECT_EQ(box->itemindex(), 1);
  }
  // A dataset that does not exist leaves the box alone.
  box->setitems({"old"});
  filldimlabels(*box, "nosuch", "Row", 0);
  EXPECT_EQ(box->items(), std::vector<std::string>{"old"});
}

}  // namespace
}  // namespace vt::test
