#include <gtest/gtest.h>

#include <QGridLayout>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/formrows.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"

using namespace vt::forms;

namespace {

class FormRowCells : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::sys::setscriptedmode(true);
    application::ensure();
    resetscript();
  }
};

// The (row, column) of a control in its grid.
std::pair<int, int> cellof(const tcontainer& grid, const tcontrol& c) {
  auto* layout = qobject_cast<QGridLayout*>(grid.widget()->layout());
  if (!layout) return {-1, -1};
  const int i = layout->indexOf(c.widget());
  if (i < 0) return {-1, -1};
  int r = 0, col = 0, rs = 0, cs = 0;
  layout->getItemPosition(i, &r, &col, &rs, &cs);
  return {r, col};
}

}  // namespace

// A row ends with a named empty label, a skipped cell or nothing, and the
// next row starts where that leaves the grid; a box keeps its natural width
// or is widened for a name with its folder; the caption focuses its control.
TEST_F(FormRowCells, RowsEndAsAskedAndBoxesKeepTheirWidth) {
  tform f("TRowCells");
  auto* g = f.add<tpanel>("Grid");
  g->setflow(tflow::grid, 3);
  tlabel* kindlabel = nullptr;
  tcombobox* kind =
      comborow(*g, {"KindLabel", "Sort by:", rowend::skip, &kindlabel}, "Kind", tcombostyle::dropdownlist, {"A", "B"});
  tedit* seed = plainrow(*g, "Seed:", "Seed", "7");
  tbutton* b = nullptr;
  tedit* natural = filerow(*g, "File:", "FileFn", "FileBtn", b, "", boxwidth::natural);
  tedit* wide = filerow(*g, "Other:", "OtherFn", "OtherBtn", b, "");
  tedit* last = plainrow(*g, {"LastLabel", "Last:", rowend::none}, "Last");
  tlistbox* list = listrow(*g, {"ListLabel", "Pick:", rowend::none}, "List", {"x", "y"});

  EXPECT_EQ(cellof(*g, *kind), std::make_pair(0, 1));
  EXPECT_EQ(f.findcomponent("KindSpacer"), nullptr);  // skipped, not a control
  EXPECT_EQ(cellof(*g, *seed), std::make_pair(1, 1));
  auto* spacer = dynamic_cast<tlabel*>(f.findcomponent("SeedSpacer"));
  ASSERT_NE(spacer, nullptr);
  EXPECT_EQ(cellof(*g, *spacer), std::make_pair(1, 2));
  EXPECT_EQ(cellof(*g, *natural), std::make_pair(2, 1));
  EXPECT_EQ(cellof(*g, *last), std::make_pair(4, 1));
  // Nothing after the box: the list's caption takes the third cell.
  auto* listlabel = dynamic_cast<tlabel*>(f.findcomponent("ListLabel"));
  ASSERT_NE(listlabel, nullptr);
  EXPECT_EQ(cellof(*g, *listlabel), std::make_pair(4, 2));
  EXPECT_EQ(listlabel->focuscontrol(), list);
  EXPECT_EQ(cellof(*g, *list), std::make_pair(5, 0));

  EXPECT_EQ(natural->widget()->minimumWidth(), 0);
  EXPECT_GT(wide->widget()->minimumWidth(), 200);
  EXPECT_EQ(seed->text(), "7");
  EXPECT_TRUE(list->multiselect());
  EXPECT_EQ(list->items(), (std::vector<std::string>{"x", "y"}));
  ASSERT_NE(kindlabel, nullptr);
  EXPECT_EQ(kindlabel->focuscontrol(), kind);
  // Scripts find each control by its row's caption.
  f.set("Sort by", "B");
  EXPECT_EQ(kind->itemindex(), 1);
  f.set("Pick", "y");
  EXPECT_TRUE(list->selected(1));
}
