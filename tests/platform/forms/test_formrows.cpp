#include <gtest/gtest.h>

#include <QGridLayout>
#include <QPlainTextEdit>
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

// The rows under their caption with a drop-down or a list of names for the
// box: the caption across the grid, the box under it, its "..." beside; the
// list's Browse appends what was chosen (nothing when cancelled), and Clear
// empties it.
TEST_F(FormRowCells, RowsUnderTheirCaptionTakeADropDownOrAListOfNames) {
  tform f("TUnderCaption");
  auto* g = f.add<tpanel>("Grid");
  g->setflow(tflow::grid, 2);
  tbutton* filebtn = nullptr;
  tbutton* listbtn = nullptr;
  tcombobox* file = filecomborowundercaption(*g, 2, "File to run:", "FileBox", "FileBtn", filebtn, "Browse files");
  tlabel* listlabel = nullptr;
  tmemo* list =
      namelistrowundercaption(*g, 2, {"ListLabel", "Inputs:", {}, &listlabel}, "List", "ListBtn", listbtn, "");
  auto* row = f.add<tpanel>("Buttons");
  std::vector<std::vector<std::string>> answers = {{"/d/a.##h", "/d/b.##h"}, {}};
  const namelistbuttons b = addnamelistbuttons(*row, *list, "BrowseBtn", "ClearBtn", [&answers] {
    std::vector<std::string> next = answers.front();
    answers.erase(answers.begin());
    return next;
  });

  auto* filelabel = dynamic_cast<tlabel*>(f.findcomponent("FileBoxLabel"));
  ASSERT_NE(filelabel, nullptr);
  EXPECT_EQ(filelabel->focuscontrol(), file);
  EXPECT_EQ(cellof(*g, *filelabel), std::make_pair(0, 0));
  EXPECT_EQ(cellof(*g, *file), std::make_pair(1, 0));
  EXPECT_EQ(cellof(*g, *filebtn), std::make_pair(1, 1));
  EXPECT_EQ(filebtn->hint(), "Browse files");
  EXPECT_FALSE(filebtn->onclick);  // the caller decides what "..." does
  ASSERT_NE(listlabel, nullptr);
  EXPECT_EQ(listlabel->focuscontrol(), list);
  EXPECT_EQ(cellof(*g, *listlabel), std::make_pair(2, 0));
  EXPECT_EQ(cellof(*g, *list), std::make_pair(3, 0));
  EXPECT_EQ(cellof(*g, *listbtn), std::make_pair(3, 1));
  auto* text = qobject_cast<QPlainTextEdit*>(list->widget());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(b.browse->caption(), "Browse");
  EXPECT_EQ(b.clear->caption(), "Clear");

  // The drop-down takes a name typed that its list does not hold.
  f.set("File to run", "/d/run.kin");
  EXPECT_EQ(file->text(), "/d/run.kin");
  f.set("Inputs", "first");
  f.press("BrowseBtn");
  EXPECT_EQ(list->lines(), (std::vector<std::string>{"first", "/d/a.##h", "/d/b.##h"}));
  f.press("BrowseBtn");  // cancelled
  EXPECT_EQ(list->lines().size(), 3u);
  f.press("ClearBtn");
  EXPECT_TRUE(list->lines().empty());
}

TEST_F(FormRowCells, ABoxIsNamedByTheCaptionThatLabelsIt) {
  // The caption a message names a box by: a row's linked label, a labelled
  // edit's own label, a label placed just before the box, or none.
  tform f("TCaptions");
  auto* g = f.add<tpanel>("Grid");
  tedit* size = plainrow(*g, "&Minimum size: ", "MinSize", "3");
  auto* labelled = g->add<tlabelededit>("Seed", "Random seed:");
  g->add<tlabel>("Loose", "Count");
  auto* loose = g->add<tedit>("CountBox");
  auto* bare = g->add<tedit>("Bare");
  EXPECT_EQ(captionfor(*size), "Minimum size:");
  EXPECT_EQ(captionfor(*labelled), "Random seed:");
  EXPECT_EQ(captionfor(*loose), "Count");
  EXPECT_EQ(captionfor(*bare), "");
}
