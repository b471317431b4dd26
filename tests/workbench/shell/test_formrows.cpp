#include <string>
#include <vector>

#include "core/general/ugeneral.h"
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

// Every kind of numeric box reads through one reader: the value typed is
// used, or the box is refused by one message naming it, its range and the
// text, the form stays open (mrnone) and the value is left as it was.
TEST_F(FormRows, NumericBoxesUseTheValueTypedOrRefuseItByName) {
  tform f("TBoxes");
  auto* grid = f.add<tpanel>("Grid");
  grid->setflow(tflow::grid, 3);
  tedit* count = plainrow(*grid, "No. of permutations:", "NoPerms");
  tedit* seed = plainrow(*grid, "Random seed:", "Seed");
  tedit* iterations = plainrow(*grid, "Maximum iterations:", "MaxIt");
  tedit* size = plainrow(*grid, "Minimum size:", "MinSize");
  struct box {
    tedit* e;
    std::int32_t lo, hi;
  };
  const box boxes[] = {
      {count, 1, INT32_MAX}, {seed, INT32_MIN, INT32_MAX}, {iterations, 0, INT32_MAX}, {size, 2, 32767}};
  const char* const texts[] = {"2.5", "1e10", "2147483648", "40000", "-1", "0", "abc", " 12 "};
  for (const box& b : boxes)
    for (const char* t : texts) {
      sys::scriptedhandler().shown.clear();
      b.e->settext(t);
      f.modalresult = mrok;
      std::int32_t v = 77;
      const bool read = readwholebox(f, *b.e, v, b.lo, b.hi);
      // The whole numbers typed, by hand: 40000, -1, 0 and 12 are whole.
      std::int64_t whole = 0;
      const std::string s = t;
      const bool isint = s == "40000" || s == "-1" || s == "0" || s == " 12 ";
      if (isint) whole = std::stoll(s);
      const bool fits = isint && whole >= b.lo && whole <= b.hi;
      EXPECT_EQ(read, fits) << captionfor(*b.e) << " " << t;
      if (fits) {
        EXPECT_EQ(v, whole) << t;
        EXPECT_EQ(f.modalresult, mrok) << t;
        EXPECT_TRUE(shown().empty()) << t;
        EXPECT_EQ(b.e->text(), trimblanks(t));  // what is read later is the number read
        continue;
      }
      EXPECT_EQ(v, 77) << t;
      EXPECT_EQ(f.modalresult, mrnone) << t;
      EXPECT_EQ(b.e->text(), t);  // the text stays as typed
      ASSERT_EQ(shown().size(), 1u) << t;
      EXPECT_EQ(shown()[0], captionfor(*b.e) + " not a whole number from " + std::to_string(b.lo) + " to " +
                                std::to_string(b.hi) + ": " + trimblanks(t));
    }
  // Only the check, where a blank box takes the command's default.
  sys::scriptedhandler().shown.clear();
  count->settext("  ");
  EXPECT_TRUE(wholeboxok(f, *count, 1, INT32_MAX, true));
  EXPECT_FALSE(wholeboxok(f, *count, 1, INT32_MAX));
  // A real box takes 2.5 and 1e10 and refuses what is no number by name.
  tedit* alpha = plainrow(*grid, "Alpha:", "Alpha");
  extended x = 5;
  alpha->settext("1e10");
  EXPECT_TRUE(readrealbox(f, *alpha, x));
  EXPECT_EQ(x, 1e10L);
  alpha->settext("2.5");
  EXPECT_TRUE(readrealbox(f, *alpha, x, 0, 1) == false);
  EXPECT_EQ(x, 1e10L);
  alpha->settext("abc");
  EXPECT_FALSE(readrealbox(f, *alpha, x));
  ASSERT_EQ(shown().size(), 3u);
  EXPECT_EQ(shown()[0], "No. of permutations: not a whole number from 1 to 2147483647: ");
  EXPECT_EQ(shown()[1], "Alpha: not a number from 0 to 1: 2.5");
  EXPECT_EQ(shown()[2], "Alpha: not a number: abc");
  // A name a form makes of a box follows it as the reader trims the blanks,
  // so " 2.5 " names what "2.5" names.
  tedit* name = plainrow(*grid, "Output:", "Output");
  alpha->onchange = [&] { name->settext("net_GT_" + alpha->text()); };
  alpha->settext(" 2.5 ");
  EXPECT_TRUE(realboxok(f, *alpha));
  EXPECT_EQ(alpha->text(), "2.5");
  EXPECT_EQ(name->text(), "net_GT_2.5");
}
