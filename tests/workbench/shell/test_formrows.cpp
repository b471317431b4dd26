#include <string>
#include <vector>

#include "shelltest.h"
#include "workbench/shell/formrows.h"

using namespace vt;
using namespace vt::forms;

namespace {
using FormRows = vt::test::ShellDialogs;

// The names of the form's controls in the order they were made, each with
// its caption and, for a label, the name of the control it focuses.
std::vector<std::string> made(const tform& f) {
  std::vector<std::string> out;
  for (const auto& c : f.components()) {
    std::string line = c->name + "|" + c->caption();
    if (auto* l = dynamic_cast<const tlabel*>(c.get()))
      line += "|" + (l->focuscontrol() ? l->focuscontrol()->name : "");
    out.push_back(line);
  }
  return out;
}

}  // namespace

// Every row kind with the default names and with names a form keeps of its
// own: the label before its box and focusing it, the spacer or "..." after.
TEST_F(FormRows, RowsMakeTheirControlsInGridOrderWithTheirNames) {
  tform f("TRows");
  auto* grid = f.add<tpanel>("Grid");
  grid->setflow(tflow::grid, 3);
  tbutton* b = nullptr;
  plainrow(*grid, "Seed:", "Seed");
  plainrow(*grid, {"Label4", "Number of perms:", "Spacer4"}, "NoPerms");
  comborow(*grid, {"Label5", "Diagonal valid?", "Spacer5"}, "Diagonal", tcombostyle::dropdown, {"Yes", "No"});
  tlabel* kept = nullptr;
  tedit* partfn = filerow(*grid, {"Label3", "(Output) Partition", {}, &kept}, "partfn", "SpeedButton3", b, "");
  EXPECT_EQ(b->hint(), "");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->focuscontrol(), partfn);
  auto* pairs = f.add<tpanel>("Pairs");
  pairs->setflow(tflow::grid, 2);
  tlabelededit* in = labeledrow(*pairs, "Input Network:", "InputFn", "SpeedButton1", b, browsekind::datasetin);
  tlabelededit* out = labeledfilerow(*pairs, "Output:", "OutputFn", "SpeedButton2", b, "Scores");
  EXPECT_EQ(in->caption(), "Input Network:");
  EXPECT_EQ(out->text(), "Scores");
  EXPECT_FALSE(b->onclick);  // the caller decides what this "..." does
  const std::vector<std::string> want = {
      "Grid|",
      "SeedLabel|Seed:|Seed",
      "Seed|",
      "SeedSpacer||",
      "Label4|Number of perms:|NoPerms",
      "NoPerms|",
      "Spacer4||",
      "Label5|Diagonal valid?|Diagonal",
      "Diagonal|",
      "Spacer5||",
      "Label3|(Output) Partition|partfn",
      "partfn|",
      "SpeedButton3|...",
      "Pairs|",
      "InputFn|Input Network:",
      "SpeedButton1|...",
      "OutputFn|Output:",
      "SpeedButton2|...",
  };
  EXPECT_EQ(made(f), want);
  // A script finds a box by its row's caption.
  f.set("Number of perms", "100");
  EXPECT_EQ(dynamic_cast<tedit&>(f.find("NoPerms")).text(), "100");
}

// A browse of the form's own runs on the button's click and on the box's
// double-click; the kind-wired labelled row browses the shared dialog on a
// click only.
TEST_F(FormRows, BrowsesRunFromTheButtonAndTheBox) {
  tform f("TBrowse");
  auto* grid = f.add<tpanel>("Grid");
  grid->setflow(tflow::grid, 3);
  tbutton* b = nullptr;
  tedit* box = filerow(*grid, "File:", "FileFn", "FileBtn", b, "Browse files");
  int runs = 0;
  wirebrowse(*box, b, [&runs] { ++runs; });
  b->click();
  box->ondblclick();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(b->hint(), "Browse files");

  auto* pairs = f.add<tpanel>("Pairs");
  pairs->setflow(tflow::grid, 2);
  tlabelededit* in = labeledrow(*pairs, "Input:", "InputFn", "InputBtn", b, browsekind::datasetin);
  EXPECT_FALSE(in->ondblclick);
  makedataset(here.file("net"));
  queue(answerfile("net"));
  b->click();
  EXPECT_EQ(in->text(), "net");
}
