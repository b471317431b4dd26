// Command dispatch: the handler registry, the recent-commands list, repeat,
// typed names, setdefaultfile and the naming options.
#include "workbench/shell/dispatch.h"
#include "tests/workbench/shell/shelltest.h"

namespace vt::test {
namespace {

using namespace vt::forms;

// A command in the run-routine form: its dialog, a result on OK, and the
// handler's two steps after it whatever happened.
class TDegreeDlg : public tform {
 public:
  TDegreeDlg() : tform("TDegreeDlg", "Degree") {
    buttons().add<tbutton>("OKBtn", "OK", mrok);
    buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  }
};

class dispatch : public shelltest {
 protected:
  // Stand-ins behind the menu table's handlers: the handlers record and pass
  // on the default file themselves.
  void SetUp() override {
    shelltest::SetUp();
    for (const char* h : {"Degree1Click", "Density1Click"}) handlers_.emplace_back(h, *publishedhandlers().find(h));
    publishcommand("Degree1Click", [this](TMainForm&) {
      ++degrees;
      if (withdialog) {
        TDegreeDlg d;
        if (d.showmodal() == mrok) lastoutput = "camp-degree";
      }
      return std::string();
    });
    publishcommand("Density1Click", [this](TMainForm&) {
      ++densities;
      return lastoutput;
    });
  }
  // The registry is the program's: put back the handlers the tests replaced
  // (the fixture puts back the commands).
  void TearDown() override {
    for (auto& [h, run] : handlers_) publishhandler(h, run);
    shelltest::TearDown();
  }
  std::vector<std::pair<std::string, shellhandler>> handlers_;
  int degrees = 0, densities = 0;
  bool withdialog = false;
};

TEST_F(dispatch, RegistryFindsNamesIgnoringCase) {
  handlerregistry& r = publishedhandlers();
  EXPECT_NE(r.find("DEGREE1CLICK"), nullptr);
  EXPECT_NE(r.find("degree1click"), nullptr);
  EXPECT_EQ(r.find("Degree1"), nullptr);
  EXPECT_EQ(r.find(""), nullptr);
  // The shell's own handlers are there from the start.
  for (const char* n : {"Repeat1Click", "recentcommandschange", "DisplayFullPathnames1Click", "SmartDefaultNames1Click",
                        "FormActivate", "CurrentDirectoryDropDown"})
    EXPECT_TRUE(r.contains(n)) << n;

  // A later publication replaces the earlier one and keeps its spelling.
  int calls = 0;
  EXPECT_TRUE(r.publish("DEGREE1click", [&](TMainForm&) { ++calls; }));
  EXPECT_FALSE(r.publish("Speling9Click", [](TMainForm&) {}));
  auto names = r.names();
  EXPECT_NE(std::find(names.begin(), names.end(), "DEGREE1click"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Degree1Click"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Speling9Click"), names.end());
  EXPECT_TRUE(r.remove("speling9click"));
  EXPECT_FALSE(r.contains("Speling9Click"));

  TMainForm& f = make();
  EXPECT_TRUE(f.runhandler("degree1CLICK"));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(f.runhandler("NoSuch1Click"));
}

TEST_F(dispatch, RecentCommandsGrowAndRepeatRunsTheLast) {
  TMainForm& f = make();
  EXPECT_TRUE(f.recentcommands().empty());
  EXPECT_EQ(f.RecentCommands->text(), "");
  f.Repeat1Click();  // nothing recorded yet
  EXPECT_EQ(degrees + densities, 0);

  f.runhandler("Degree1Click");
  f.runhandler("Degree1Click");
  f.runhandler("Density1Click");
  EXPECT_EQ(f.recentcommands(), (std::vector<std::string>{"degree1click", "degree1click", "density1click"}));
  EXPECT_EQ(f.getlastprocedure(), "density1click");
  EXPECT_EQ(f.RecentCommands->text(), "Recent Commands:");
  EXPECT_EQ(f.RecentCommands->itemindex(), -1);

  f.press("Repeat command");  // the menu item
  EXPECT_EQ(densities, 2);
  EXPECT_EQ(degrees, 2);
  EXPECT_EQ(f.recentcommands().size(), 4u);
  EXPECT_EQ(f.recentcommands().back(), "density1click");
}

TEST_F(dispatch, TypedAndChosenNamesRunHandlers) {
  TMainForm& f = make();
  f.set("RecentCommands", "DEGREE1CLICK");  // before anything was recorded
  EXPECT_EQ(degrees, 0);
  EXPECT_FALSE(f.executeprocedure("Degree1Click"));

  f.runhandler("Density1Click");
  f.set("RecentCommands", "DEGREE1CLICK");
  EXPECT_EQ(degrees, 1);
  EXPECT_EQ(f.recentcommands().back(), "degree1click");

  f.set("RecentCommands", "density1click");  // chosen from the list
  EXPECT_EQ(densities, 2);

  f.set("RecentCommands", "degre1click");   // mistyped: nothing, no message
  f.set("RecentCommands", "Repeat1Click");  // runs the last recorded again
  EXPECT_EQ(degrees, 1);
  EXPECT_EQ(densities, 3);
  EXPECT_TRUE(shown().empty());

  // A name that runs the box's own event ends instead of calling itself.
  f.set("RecentCommands", "RecentCommandsChange");
  EXPECT_EQ(f.recentcommands().size(), 4u);
}

TEST_F(dispatch, ACancelledCommandIsRecordedAndPassesLastOutputOn) {
  withdialog = true;
  TMainForm& f = make();
  lastoutput = "before";
  queueanswers("form TDegreeDlg\npress Cancel\n");
  f.runhandler("Degree1Click");
  EXPECT_EQ(f.recentcommands(), std::vector<std::string>{"degree1click"});
  EXPECT_EQ(lastoutput, "before");
  EXPECT_EQ(f.SaveDialog->filename, "before");

  queueanswers("form TDegreeDlg\npress OK\n");
  f.Repeat1Click();
  EXPECT_EQ(f.recentcommands().size(), 2u);
  EXPECT_EQ(lastoutput, "camp-degree");
  EXPECT_EQ(f.SaveDialog->filename, "camp-degree");
  EXPECT_EQ(f.OpenDialogMulti->filename, "camp-degree");
  EXPECT_EQ(pendinganswers(), 0u);
}

TEST_F(dispatch, DefaultFileGoesToTheDialogsAndTheirFolders) {
  topendialog opendataset;
  tsavedialog savedataset;
  TMainForm& f = make();
  f.bindstddialogs(&opendataset, &savedataset);
  f.FormActivate();
  std::filesystem::create_directories(path("other"));
  sys::setcurrentfolder(path("other"));

  setdefaultfile("camp");
  EXPECT_EQ(lastoutput, "camp");
  for (tfiledialog* d : {static_cast<tfiledialog*>(f.SaveDialog), static_cast<tfiledialog*>(f.OpenDialogMulti)}) {
    EXPECT_EQ(d->filename, "camp");
    EXPECT_EQ(d->initialdir, path("other"));
  }
  EXPECT_EQ(opendataset.initialdir, path("other"));
  EXPECT_EQ(savedataset.initialdir, path("other"));
  f.FormActivate();  // every activation offers the last output
  EXPECT_EQ(opendataset.filename, "camp");

  setdefaultfile("");
  EXPECT_EQ(lastoutput, "");
  EXPECT_EQ(f.SaveDialog->filename, "");
  EXPECT_EQ(f.OpenDialogMulti->filename, "");
  f.FormActivate();
  EXPECT_EQ(opendataset.filename, "");

  // A folder change moves the shared dialogs and OpenDialog1 along.
  f.RunChangeDir(path("work"));
  EXPECT_EQ(opendataset.initialdir, path("work"));
  EXPECT_EQ(savedataset.initialdir, path("work"));
  EXPECT_EQ(f.OpenDialog1->initialdir, path("work"));
}

TEST_F(dispatch, NamingOptionsToggle) {
  TMainForm& f = start();
  ASSERT_TRUE(fullpathnames);
  f.runhandler("DisplayFullPathnames1Click");
  EXPECT_FALSE(fullpathnames);
  EXPECT_FALSE(f.DisplayFullPathnames1->checked());
  f.press("Display &Full Pathnames");
  EXPECT_TRUE(fullpathnames);
  EXPECT_TRUE(f.DisplayFullPathnames1->checked());

  EXPECT_FALSE(smartdefaultnames);
  f.press("&Smart Default Names");
  EXPECT_TRUE(smartdefaultnames);
  EXPECT_TRUE(f.SmartDefaultNames1->checked());
  f.SmartDefaultNames1Click();
  EXPECT_FALSE(smartdefaultnames);
  EXPECT_TRUE(f.recentcommands().empty());  // options record nothing
}

}  // namespace
}  // namespace vt::test
