#include <functional>
#include <memory>

#include "core/names/ufilenames.h"
#include "shelltest.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"

using namespace vt;
using namespace vt::forms;

namespace {

using Dialogs = vt::test::ShellDialogs;

// A form with its input box, made fresh for each case.
struct checkedform {
  const char* classname;
  std::function<std::unique_ptr<tform>()> make;
  std::function<tedit*(tform&)> input;
};

template <class T>
checkedform kind(const char* name) {
  return {name, [] { return std::make_unique<T>(); }, [](tform& f) { return static_cast<T&>(f).Inputfn; }};
}

const checkedform checkedforms[] = {
    kind<Taskparamvtform>("Taskparamvtform"),
    kind<Taskparametersdlg>("Taskparametersdlg"),
    kind<Taskparameters1dlg>("Taskparameters1dlg"),
    kind<Taskparameters2dlg>("Taskparameters2dlg"),
};

}  // namespace

TEST_F(Dialogs, InputCheckRefusesAMissingDatasetAndKeepsTheDialogOpen) {
  for (const auto& k : checkedforms) {
    SCOPED_TRACE(k.classname);
    forms::resetscript();
    sys::scriptedhandler().clear();
    auto f = k.make();
    EXPECT_EQ(k.input(*f)->text(), "Inputfn");  // the design text
    queueanswers(std::string("form ") + k.classname + R"(
set "Input Dataset" = nosuch
press OK
message OK
set Inputfn = ""
press OK
set Inputfn = CAMP     # typed names match in any letter case
press OK
)");
    EXPECT_EQ(f->showmodal(), mrok);
    EXPECT_EQ(pendinganswers(), 0u);
    std::vector<std::string> want{"Dataset nosuch does not exist.", "ERROR: The input dataset name is blank."};
    EXPECT_EQ(shown(), want);
    EXPECT_EQ(k.input(*f)->text(), "CAMP");
  }
}

TEST_F(Dialogs, FormsWithoutTheCheck) {
  // Taskparameters0dlg checks nothing.
  Taskparameters0dlg zero;
  queue(answerform("Taskparameters0dlg", [](tform& f) { return f.press("OK"); }));
  EXPECT_EQ(zero.showmodal(), mrok);

  // TAskParametersForm lets the exact text "inputfn" through, but no blank name.
  TAskParametersForm ask;
  struct {
    const char* input;
    const char* message;  // nullptr: passes
  } cases[] = {{"", "ERROR: The input dataset name is blank."},
               {"inputfn", nullptr},
               {"Inputfn", "Dataset Inputfn does not exist."},
               {"nosuch", "Dataset nosuch does not exist."},
               {"camp", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    sys::scriptedhandler().clear();
    std::string in = c.input;
    queue(answerform("TAskParametersForm", [in](tform& f) {
      f.set("Inputfn", in);
      return f.press("OK");
    }));
    if (c.message) queue(answerform("TAskParametersForm", [](tform& f) { return f.press("Cancel"); }));
    EXPECT_EQ(ask.showmodal(), c.message ? mrcancel : mrok);
    EXPECT_EQ(shown(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

// Blank output names are refused by every base form with an output box; the
// dialog stays open with what was typed and a name then passes.
TEST_F(Dialogs, BlankOutputNamesAreRefused) {
  struct outform {
    const char* classname;
    std::function<std::unique_ptr<tform>()> make;
  };
  const outform forms[] = {
      {"Taskparamvtform", [] { return std::make_unique<Taskparamvtform>(); }},
      {"Taskparameters2dlg", [] { return std::make_unique<Taskparameters2dlg>(); }},
      {"TAskParametersForm", [] { return std::make_unique<TAskParametersForm>(); }},
  };
  for (const auto& k : forms) {
    for (const char* blank : {"", "   "}) {
      SCOPED_TRACE(std::string(k.classname) + " [" + blank + "]");
      forms::resetscript();
      sys::scriptedhandler().clear();
      auto f = k.make();
      std::string kept;
      queue(answerform(k.classname, [blank](tform& g) {
        g.set("Inputfn", "camp");
        g.set("Outputfn", blank);
        return g.press("OK");
      }));
      queue(answerform(k.classname, [&kept](tform& g) {
        kept = static_cast<tedit&>(g.find("Outputfn")).text();
        g.set("Outputfn", "result");
        return g.press("OK");
      }));
      EXPECT_EQ(f->showmodal(), mrok);
      EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: The output dataset name is blank."});
      EXPECT_EQ(kept, blank);
    }
  }
  // A descendant that hides its output row is not trapped by it.
  sys::scriptedhandler().clear();
  Taskparamvtform hidden;
  hidden.Outputfn->settext("");
  hidden.Outputfn->setvisible(false);
  queue(answerform("Taskparamvtform", [](tform& g) {
    g.set("Inputfn", "camp");
    return g.press("OK");
  }));
  EXPECT_EQ(hidden.showmodal(), mrok);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Dialogs, CancelAndTheOlderCommandsAskRoutine) {
  // A command's remembered answers, as its module keeps them.
  std::string lastinput = "camp";
  std::string lastoutputname = "maximumflow";
  Taskparameters2dlg d("Tmaximumflowdlg", "Maximum Flow");
  auto ask = [&] {
    fillfilenames(*d.Inputfn, lastinput, d.Outputfn, lastoutputname);
    if (!askmodal(d)) return false;
    keepfilenames(*d.Inputfn, lastinput, d.Outputfn, &lastoutputname);
    return true;
  };

  queueanswers("form Tmaximumflowdlg\nset Inputfn = nosuch\nset Outputfn = flows\npress Cancel\n");
  EXPECT_FALSE(ask());
  EXPECT_EQ(lastinput, "camp");
  EXPECT_EQ(lastoutputname, "maximumflow");
  EXPECT_TRUE(shown().empty());  // Cancel checks nothing

  // OK: the boxes showed the remembered names; the output lands in the output folder.
  outputfolder = elsewhere.path().string();
  queue(answerform("Tmaximumflowdlg", [](tform& f) {
    auto& m = static_cast<Taskparameters2dlg&>(f);
    EXPECT_EQ(m.Inputfn->text(), "camp");
    EXPECT_EQ(m.Outputfn->text(), "maximumflow");
    EXPECT_EQ(&f.find("Output Dataset"), m.Outputfn);
    f.set("Outputfn", "flows");
    return f.press("OK");
  }));
  EXPECT_TRUE(ask());
  EXPECT_EQ(lastoutputname, elsewhere.file("flows"));

  // Smart default names: the last output dataset is offered as the input.
  smartdefaultnames = true;
  lastoutput = "geo";
  fillfilenames(*d.Inputfn, lastinput, nullptr, "");
  EXPECT_EQ(d.Inputfn->text(), "geo");
}

TEST_F(Dialogs, OutputNameFollowsTheInputWhileTheUserIsNotInTheBox) {
  TAskParametersForm f("TDissimilaritiesDlg", "Dissimilarities");
  EXPECT_EQ(f.Suffix->text(), "");
  EXPECT_FALSE(f.Suffix->visible());
  f.Suffix->settext("-diss");

  f.Inputfn->settext("camp");
  EXPECT_EQ(f.Outputfn->text(), "camp-diss");

  // Typing in the output box holds while the focus is there...
  f.Outputfn->onenter();
  f.Outputfn->settext("mine");
  f.Inputfn->settext("campnet");
  EXPECT_EQ(f.Outputfn->text(), "mine");
  // ...and the next change of the input after leaving it replaces it.
  f.Outputfn->onexit();
  f.Inputfn->settext("camp");
  EXPECT_EQ(f.Outputfn->text(), "camp-diss");

  // An input with folder and extension gives input's name plus suffix, never
  // a name that ends in the input's own extension.
  f.Inputfn->settext(elsewhere.file("net.##h"));
  EXPECT_EQ(f.Outputfn->text(), "net-diss");

  // Activation sets the output again, so a showing starts in step with the input.
  f.Outputfn->settext("stale");
  bool activated = false;
  queue(answerform("TDissimilaritiesDlg", [&](tform& g) {
    activated = f.Outputfn->text() == "net-diss";
    g.set("Inputfn", "camp");
    EXPECT_EQ(f.Outputfn->text(), "camp-diss");
    g.press("OutputMode");
    EXPECT_EQ(f.OutputMode->caption(), "Auto");
    g.press("OutputMode");
    EXPECT_EQ(f.OutputMode->caption(), "Blank");
    g.press("OutputMode");
    EXPECT_EQ(f.OutputMode->caption(), "Default");
    return g.press("OK");
  }));
  EXPECT_EQ(f.showmodal(), mrok);
  EXPECT_TRUE(activated);
}

TEST_F(Dialogs, BrowseButtonsFillTheBoxes) {
  makedataset(elsewhere.file("far"));
  Taskparamvtform f("TClosenessDlg", "Closeness");
  queueanswers(R"(form TClosenessDlg
press SpeedButton1
file camp                 # a dataset of the current folder: its bare name
press SpeedButton2
file result               # fullpathnames on: the folder kept, no extension
press OK
)");
  EXPECT_EQ(f.showmodal(), mrok);
  EXPECT_EQ(f.Inputfn->text(), "camp");
  EXPECT_EQ(f.Outputfn->text(), cwd + "/result");
  EXPECT_EQ(stddialogs().OpenDatasetDlg->initialdir, cwd);

  // Elsewhere: the full path with its extension; cancel leaves the box alone.
  const std::string far = elsewhere.file("far.##h");
  queue(answerform("TClosenessDlg", [&](tform& g) {
    g.press("SpeedButton1");
    return mrnone;
  }));
  queue(answerfile(far));
  queue(answerform("TClosenessDlg", [](tform& g) {
    g.press("SpeedButton2");
    return mrnone;
  }));
  queue(answercancel());
  queue(answerform("TClosenessDlg", [](tform& g) { return g.press("OK"); }));
  EXPECT_EQ(f.showmodal(), mrok);
  EXPECT_EQ(f.Inputfn->text(), far);
  EXPECT_EQ(f.Outputfn->text(), cwd + "/result");

  // The double clicks browse the same way.
  queue(answerfile("camp"));
  f.Inputfn->ondblclick();
  EXPECT_EQ(f.Inputfn->text(), "camp");
}

TEST_F(Dialogs, SaveBrowseStartsInTheOutputFolderAndShowsTheNameByTheNamingOption) {
  TStdDialogs& d = stddialogs();
  tform host("THost");
  tedit* box = host.add<tedit>("Outputfn", "previous");

  struct {
    bool full;
    bool outdir;
    const char* answer;
    std::string want;
  } cases[] = {
      {true, false, "out", cwd + "/out"},
      {false, false, "out", "out.##h"},
      {true, true, "out", elsewhere.file("out")},
      {false, true, "out", elsewhere.file("out.##h")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    fullpathnames = c.full;
    outputfolder = c.outdir ? elsewhere.path().string() : std::string();
    box->settext("previous");
    queue(answerfile(c.answer));
    browsedatasetout(*box);
    EXPECT_EQ(d.SaveDatasetDlg->initialdir, c.outdir ? elsewhere.path().string() : cwd);
    EXPECT_EQ(box->text(), c.want);
    EXPECT_EQ(box->selstart(), static_cast<int>(c.want.size()));
  }
  // An output folder that does not exist: the current folder.
  outputfolder = elsewhere.file("gone");
  queue(answercancel());
  box->settext("previous");
  browsedatasetout(*box);
  EXPECT_EQ(d.SaveDatasetDlg->initialdir, cwd);
  EXPECT_EQ(d.SaveDatasetDlg->filename, "previous");
  EXPECT_EQ(box->text(), "previous");
}
