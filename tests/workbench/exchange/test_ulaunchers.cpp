// The launchers of the outside programs: what would be started (scripted
// mode records it) with which arguments, the messages for a program that is
// missing or cannot run, the settings the locator stores, and the hand-over
// value for the drawing program with its file mode.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/uregistry.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/registry.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/vtrunner.h"
#include "tests/workbench/shell/shelltest.h"
#include "workbench/exchange/exchangehandlers.h"
#include "workbench/exchange/ulaunchers.h"
#include "workbench/exchange/ulaunchersform.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/shellsettings.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using namespace vt::forms;

// The shell's fixture, with folders for programs and a PATH that holds only
// the test's own programs.
class launchers : public shelltest {
 protected:
  void SetUp() override {
    shelltest::SetUp();
    for (const char* d : {"other", "prog", "bin"}) fs::create_directories(path(d));
    path_ = std::make_unique<envguard>("PATH", path("bin").c_str());
    programfolder = path("prog") + "/";
    vistanepath.clear();
    magepath.clear();
    pajekpath.clear();
    magefile.clear();
    pajekfile.clear();
    magehistory.clear();
    pajekhistory.clear();
  }
  void TearDown() override {
    form.reset();
    path_.reset();
    shelltest::TearDown();
  }

  // A file at rel, with permission to run it or without.
  std::string program(const std::string& rel, bool executable = true) const {
    std::string p = path(rel);
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << "#!/bin/sh\n";
    fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    return p;
  }
  static unsigned filemode(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
  }
  struct start {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const start&) const = default;
  };
  static std::vector<start> starts() {
    std::vector<start> out;
    for (const auto& r : sys::startrecords()) {
      EXPECT_FALSE(r.document) << r.program;
      out.push_back({r.program, r.args});
    }
    return out;
  }
  TMainForm& mainform() {
    registerexchangehandlers();
    form = std::make_unique<TMainForm>();
    programfolder = path("prog") + "/";  // the window sets it to the test program's folder
    return *form;
  }

 private:
  std::unique_ptr<envguard> path_;
};

TEST_F(launchers, ProgramsAreFoundOnlyAsExecutableFiles) {
  const std::string ok = program("opt/mage");
  const std::string plain = program("opt/readme", false);
  program("bin/pajek");
  program("work/vistane");  // the current folder is not searched
  struct {
    std::string name;
    programstate want;
  } cases[] = {
      {ok, programstate::found},
      {ok + ".exe", programstate::found},  // a setting written the Windows way
      {"pajek", programstate::found},      // on PATH
      {"pajek.exe", programstate::found},
      {plain, programstate::notexecutable},
      {path("opt"), programstate::missing},  // a folder
      {path("opt/nosuch"), programstate::missing},
      {"vistane", programstate::missing},
      {"c:\\program files\\quorvane\\helper apps\\mage.exe", programstate::missing},
      {"", programstate::missing},
  };
  for (const auto& c : cases) EXPECT_EQ(checkprogram(c.name), c.want) << c.name;

  EXPECT_TRUE(isdefaulttexteditor("notepad.exe"));
  EXPECT_TRUE(isdefaulttexteditor("C:\\Windows\\NOTEPAD.EXE"));
  EXPECT_FALSE(isdefaulttexteditor("gedit"));

  // A program that cannot be started is reported, and nothing is started.
  EXPECT_FALSE(runhelperprogram(plain, {"x"}));
  EXPECT_FALSE(runhelperprogram("", {}));
  EXPECT_EQ(shown(), (std::vector<std::string>{"Unable to run " + plain, "Unable to run "}));
  EXPECT_TRUE(sys::startrecords().empty());
}

TEST_F(launchers, MageRunsTheFileWithoutItsQuotesAfterThePathCheck) {
  const std::string mage = program("opt/mage 2/mage");
  const std::string plain = program("opt/mage.txt", false);
  magepath = "stale";
  magefile = "old.kin";
  bool shownsettings = false;
  queue(answerform("TLaunchMageDlg", [&](tform& f) {
    auto& d = static_cast<TLaunchMageDlg&>(f);
    shownsettings = d.pmagefile->text() == "old.kin" && d.pmageprogram->text() == "stale";
    f.set("pmagefile", "\"my net.kin\"");
    f.set("pmageprogram", path("opt/nosuch"));
    return f.press("OK");  // refused: the dialog stays open
  }));
  queue(answerform("TLaunchMageDlg", [&](tform& f) {
    f.set("pmageprogram", plain);
    return f.press("OK");
  }));
  queue(answerform("TLaunchMageDlg", [&](tform& f) {
    f.set("pmageprogram", mage);
    return f.press("OK");
  }));
  launchmage();
  EXPECT_TRUE(shownsettings);
  EXPECT_EQ(shown(),
            (std::vector<std::string>{path("opt/nosuch") + " not found.", plain + " is not an executable program."}));
  // One word, blanks and all, with no quotes; the program as found.
  EXPECT_EQ(starts(), (std::vector<start>{{mage, {"my net.kin"}}}));
  EXPECT_EQ(magefile, "my net.kin");
  EXPECT_EQ(magepath, mage);
  EXPECT_EQ(reg("Mage", sharedkey), "<absent>");  // typed paths hold for the run only

  // The same file again: the history lists it twice.
  std::vector<std::string> listed;
  queue(answerform("TLaunchMageDlg", [&](tform& f) {
    listed = static_cast<TLaunchMageDlg&>(f).pmagefile->items();
    return f.press("OK");
  }));
  launchmage();
  EXPECT_EQ(listed, (std::vector<std::string>{"my net.kin"}));
  EXPECT_EQ(magehistory, (std::vector<std::string>{"my net.kin", "my net.kin"}));
  EXPECT_EQ(starts().size(), 2u);
  EXPECT_EQ(starts().back(), (start{mage, {"my net.kin"}}));

  // Cancel starts nothing and keeps the remembered file and program.
  queue(answerform("TLaunchMageDlg", [](tform& f) {
    f.set("pmagefile", "other.kin");
    f.set("pmageprogram", "elsewhere");
    return f.press("Cancel");
  }));
  launchmage();
  EXPECT_EQ(starts().size(), 2u);
  EXPECT_EQ(magefile, "my net.kin");
  EXPECT_EQ(magepath, mage);
}

TEST_F(launchers, PajekGetsTheNetworkFileAsOneWordWithoutAddedQuotes) {
  const std::string pajek = program("bin/pajek");
  queue(answerform("TLaunchPajekDlg", [](tform& f) {
    f.set("ppajekfile", "\"camp net.net\"");
    f.set("ppajekprogram", "");
    return f.press("OK");
  }));
  queue(answerform("TLaunchPajekDlg", [](tform& f) {
    f.set("ppajekprogram", "pajek");  // a name on PATH
    return f.press("OK");
  }));
  launchpajek();
  EXPECT_EQ(shown(), (std::vector<std::string>{" not found."}));
  EXPECT_EQ(pajekfile, "camp net.net");
  EXPECT_EQ(pajekpath, "pajek");

  // The box shows the file as remembered; launched again it is still quoted never.
  bool same = false;
  queue(answerform("TLaunchPajekDlg", [&](tform& f) {
    same = static_cast<TLaunchPajekDlg&>(f).ppajekfile->text() == "camp net.net";
    return f.press("OK");
  }));
  launchpajek();
  EXPECT_TRUE(same);
  EXPECT_EQ(starts(), (std::vector<start>{{pajek, {"camp net.net"}}, {pajek, {"camp net.net"}}}));
  EXPECT_EQ(pajekhistory, (std::vector<std::string>{"camp net.net", "camp net.net"}));

  // The browse buttons fill the boxes.
  const std::string net = program("other/g.net", false);
  queue(answerform("TLaunchPajekDlg", [](tform& f) {
    f.press("ppajekfileBrowse");
    return mrnone;
  }));
  queue(answerfile(net));
  queue(answerform("TLaunchPajekDlg", [](tform& f) {
    f.press("ppajekprogramBrowse");
    return mrnone;
  }));
  queue(answerfile(pajek));
  queue(answerform("TLaunchPajekDlg", [](tform& f) { return f.press("OK"); }));
  launchpajek();
  EXPECT_EQ(starts().back(), (start{pajek, {net}}));
  EXPECT_EQ(pajekpath, pajek);
}

TEST_F(launchers, VistaneIsLookedForBesideTheWorkbenchThenInTheSettingThenOnPath) {
  const std::string configured = program("opt/vistane-configured");
  const std::string onpath = program("bin/vistane");
  vistanepath = configured;
  EXPECT_TRUE(findvistane());
  EXPECT_EQ(vistanepath, configured);

  vistanepath = path("opt/stale");
  EXPECT_TRUE(findvistane());
  EXPECT_EQ(vistanepath, onpath);

  const std::string beside = program("prog/vistane");
  vistanepath = configured;
  EXPECT_TRUE(findvistane());
  EXPECT_EQ(vistanepath, beside);

  fs::remove(beside);
  const std::string windowsname = program("prog/vistane.exe");  // a copy installed under its Windows name
  vistanepath = configured;
  EXPECT_TRUE(findvistane());
  EXPECT_EQ(vistanepath, windowsname);

  fs::remove(windowsname);
  fs::remove(onpath);
  vistanepath = path("opt/stale");
  EXPECT_FALSE(findvistane());
  EXPECT_EQ(vistanepath, path("opt/stale"));  // left as it was
}

TEST_F(launchers, DrawingProgramGetsTheCurrentFolderInItsOwnPrivateSettingsFile) {
  const std::string beside = program("prog/vistane");
  vistanepath = path("opt/stale");
  drawvistane();
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(starts(), (std::vector<start>{{beside, {}}}));
  EXPECT_EQ(vistanepath, beside);
  EXPECT_EQ(reg("VantorFolder", drawingkey), path("work"));
  const std::string ini = sys::registryfile(drawingkey);
  EXPECT_EQ(ini, path("config/Quorvane/Vistane.ini"));
  EXPECT_EQ(filemode(ini), 0600u);

  // An older settings file that others could read is private after the write;
  // a second launch hands over the folder current then.
  fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  sys::setcurrentfolder(path("other"));
  drawvistane();
  EXPECT_EQ(reg("VantorFolder", drawingkey), path("other"));
  EXPECT_EQ(filemode(ini), 0600u);
  EXPECT_EQ(starts().size(), 2u);

  // Without its hand-over the program is not started.
  fs::remove(ini);
  fs::create_directory(ini);  // the value cannot be written
  forms::resetscript();
  EXPECT_FALSE(launchvistane());
  EXPECT_EQ(shown().back(), "Unable to run " + beside);
  EXPECT_TRUE(sys::startrecords().empty());
}

TEST_F(launchers, WorkbenchStartsTheDrawingProgramBuiltBesideIt) {
  // Both programs land in the build's program folder, as this test does, and
  // no path is stored: the workbench finds the drawing program there.
  const std::string vistane = VT_VISTANE;
  ASSERT_TRUE(fs::exists(vistane));
  shelltest::start();  // the window, its first activation
  EXPECT_EQ(programfolder, fs::path(vistane).parent_path().string() + "/");
  EXPECT_EQ(vistanepath, vistane);
  const std::string here = sys::currentfolder();
  drawvistane();
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(starts(), (std::vector<start>{{vistane, {}}}));
  EXPECT_EQ(reg("VantorFolder", drawingkey), here);
}

TEST_F(launchers, DrawingProgramThatEndsIsNoChildOfTheWorkbench) {
  sys::setscriptedmode(false);
  const std::string ran = path("ran");
  const std::string stand_in = path("prog/vistane");
  std::ofstream(stand_in, std::ios::binary) << "#!/bin/sh\necho \"$#\" > '" << ran << "'\n";
  fs::permissions(stand_in, fs::perms::owner_all, fs::perm_options::replace);
  vistanepath = stand_in;
  ASSERT_TRUE(launchvistane());
  for (int i = 0; i < 200 && readfile(ran).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(readfile(ran), "0\n");  // started with no arguments
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int status = 0;
  errno = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);  // nothing of ours left to reap
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(launchers, MissingDrawingProgramIsAskedForThroughTheLocator) {
  // Cancel in the locator ends the command.
  queue(answerform("TLocateHelperApps", [](tform& f) { return f.press("Cancel"); }));
  drawvistane();
  EXPECT_EQ(shown(), (std::vector<std::string>{"VISTANE program not found. Please indicate where it is located."}));
  EXPECT_TRUE(sys::startrecords().empty());
  EXPECT_EQ(reg("VantorFolder", drawingkey), "<absent>");

  // A path still wrong after OK starts nothing: the locator has said why.
  sys::scriptedhandler().clear();
  const std::string plain = program("opt/vistane.sh", false);
  vistanepath = plain;
  queue(answerform("TLocateHelperApps", [&](tform& f) {
    f.set("pVistane", path("opt/nosuch"));
    return f.press("OK");
  }));
  drawvistane();
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         plain + " is not an executable program. Please indicate where the VISTANE program is located.",
                         path("opt/nosuch") + " does not exist.", plain + " is not an executable program."}));
  EXPECT_TRUE(sys::startrecords().empty());

  // Named in the locator: stored, then started.
  const std::string vistane = program("opt/vistane");
  queue(answerform("TLocateHelperApps", [&](tform& f) {
    f.set("pVistane", vistane);
    return f.press("OK");
  }));
  drawvistane();
  EXPECT_EQ(starts(), (std::vector<start>{{vistane, {}}}));
  EXPECT_EQ(reg("Vistane", sharedkey), vistane);
  EXPECT_EQ(reg("VantorFolder", drawingkey), path("work"));
}

TEST_F(launchers, LocatorStoresTheProgramsThatExistAndKeepsTheOthers) {
  const std::string vistane = program("opt/vistane");
  const std::string oldmage = program("opt/mage-old");
  const std::string plain = program("opt/pajek.txt", false);
  program("bin/myeditor");
  vistanepath = path("opt/stale");
  magepath = oldmage;
  pajekpath = "";
  texteditor = "notepad.exe";

  std::vector<std::string> boxes;
  queue(answerform("TLocateHelperApps", [&](tform& f) {
    for (const char* b : {"pVistane", "pPajek", "pMage", "pTextEditor"})
      boxes.push_back(static_cast<tedit&>(f.find(b)).text());
    f.set("Vistane program:", vistane);
    f.set("Mage program:", path("opt/nosuch"));
    f.set("Pajek program:", plain);
    f.set("Text editor:", "myeditor");
    sys::setcurrentfolder(path("other"));  // as a file dialog may do
    f.onactivate();                        // back from that dialog: the boxes and the folder stay
    return f.press("OK");
  }));
  EXPECT_TRUE(showlocatehelperapps());
  EXPECT_EQ(boxes, (std::vector<std::string>{path("opt/stale"), "", oldmage, "notepad.exe"}));
  EXPECT_EQ(shown(), (std::vector<std::string>{plain + " is not an executable program.",
                                               path("opt/nosuch") + " does not exist."}));
  EXPECT_EQ(vistanepath, vistane);
  EXPECT_EQ(pajekpath, "");
  EXPECT_EQ(magepath, oldmage);
  EXPECT_EQ(texteditor, "myeditor");
  EXPECT_EQ(reg("Vistane", sharedkey), vistane);
  EXPECT_EQ(reg("Pajek", sharedkey), "");
  EXPECT_EQ(reg("Mage", sharedkey), oldmage);
  EXPECT_EQ(reg("TextEditor", sharedkey), "myeditor");
  EXPECT_EQ(filemode(sys::registryfile(sharedkey)), 0600u);
  EXPECT_EQ(sys::currentfolder(), path("work"));  // the folder at activation again

  // The default editor stays as it is, with no complaint: files then go to
  // the desktop's opener.
  sys::scriptedhandler().clear();
  queue(answerform("TLocateHelperApps", [](tform& f) {
    f.set("pTextEditor", "notepad.exe");
    return f.press("OK");
  }));
  EXPECT_TRUE(showlocatehelperapps());
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(reg("TextEditor", sharedkey), "notepad.exe");

  // The browse button starts in the folder of the box's program; Cancel
  // stores nothing and also goes back to the folder.
  fs::remove(sys::registryfile(sharedkey));
  const std::string mage = program("other/mage");
  queue(answerform("TLocateHelperApps", [](tform& f) {
    f.press("pMageBrowse");
    return mrnone;
  }));
  queue(answerfile(mage));
  std::string chosen, startedin, pajekstartedin = "unset";
  queue(answerform("TLocateHelperApps", [&](tform& f) {
    chosen = static_cast<tedit&>(f.find("pMage")).text();
    startedin = static_cast<TLocateHelperApps&>(f).OpenProgramDialog->initialdir;
    f.press("pPajekBrowse");  // the empty Pajek box: not where Mage was
    return mrnone;
  }));
  queue(answercancel());
  queue(answerform("TLocateHelperApps", [&](tform& f) {
    pajekstartedin = static_cast<TLocateHelperApps&>(f).OpenProgramDialog->initialdir;
    sys::setcurrentfolder(path("other"));
    return f.press("Cancel");
  }));
  EXPECT_FALSE(showlocatehelperapps());
  EXPECT_EQ(chosen, mage);
  EXPECT_EQ(startedin, path("opt"));
  EXPECT_EQ(pajekstartedin, "");
  EXPECT_EQ(magepath, oldmage);
  EXPECT_FALSE(sys::fileexists(sys::registryfile(sharedkey)));
  EXPECT_EQ(sys::currentfolder(), path("work"));
}

TEST_F(launchers, HandoverRoundTrip) {
  std::string folder = "unchanged";
  EXPECT_FALSE(takevantorfolderhandover(folder));
  EXPECT_EQ(folder, "unchanged");

  givevantorfolder("/data/my networks");
  EXPECT_EQ(filemode(sys::registryfile(drawingkey)), 0600u);
  EXPECT_TRUE(takevantorfolderhandover(folder));
  EXPECT_EQ(folder, "/data/my networks");
  EXPECT_EQ(reg("VantorFolder", drawingkey), "<absent>");  // taken once only
  EXPECT_FALSE(takevantorfolderhandover(folder));

  // What a launch leaves is what the drawing program takes.
  program("prog/vistane");
  sys::setcurrentfolder(path("other"));
  drawvistane();
  EXPECT_TRUE(takevantorfolderhandover(folder));
  EXPECT_EQ(folder, path("other"));

  // The workbench's own settings file is private too.
  writeregstr("WorkingDir", path("work"));
  EXPECT_EQ(filemode(sys::registryfile(workbenchkey)), 0600u);
}

TEST_F(launchers, HandlersRunTheLaunchersAndTheExportsByName) {
  TMainForm& f = mainform();
  const std::string mage = program("bin/mage");
  program("prog/vistane");

  queue(answerform("TLaunchMageDlg", [&](tform& g) {
    g.set("pmagefile", "a.kin");
    g.set("pmageprogram", mage);
    return g.press("OK");
  }));
  queue(answerform("TLaunchMageDlg", [](tform& g) { return g.press("OK"); }));
  queue(answerform("TLaunchPajekDlg", [](tform& g) { return g.press("Cancel"); }));
  queue(answerform("TLaunchPajekDlg", [](tform& g) { return g.press("Cancel"); }));
  queue(answerform("TLocateHelperApps", [](tform& g) { return g.press("Cancel"); }));
  for (const char* h : {"LaunchMage1Click", "Mage2Click", "LaunchPajek1Click", "Pajek3Click", "Draw4Click",
                        "VistaneButtonClick", "HelperApplications1Click"})
    EXPECT_TRUE(f.runhandler(h)) << h;
  EXPECT_EQ(pendinganswers(), 0u);
  const std::string vistane = path("prog/vistane");
  EXPECT_EQ(starts(), (std::vector<start>{{mage, {"a.kin"}}, {mage, {"a.kin"}}, {vistane, {}}, {vistane, {}}}));
  EXPECT_TRUE(f.recentcommands().empty());  // none of them records itself

  // The hidden handlers check their program, then run the export.
  struct {
    const char* handler;
    const char* exporthandler;
    std::string* setting;
    const char* missing;
    const char* unbuilt;
  } cases[] = {
      {"magebuttonClick", "Mage1Click", &magepath, "Mage program not found. Please indicate where it is located.",
       "Data > Export > Mage is not yet available in this version."},
      {"PajekButtonClick", "Network2Click", &pajekpath, "Pajek program not found. Please indicate where it is located.",
       "Data > Export > Pajek > Network is not yet available in this version."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    // Put any real export aside for the case that it is not there.
    std::unique_ptr<commandroutine> built;
    if (const commandroutine* r = findcommand(c.exporthandler)) built = std::make_unique<commandroutine>(*r);
    removecommand(c.exporthandler);

    sys::scriptedhandler().clear();
    *c.setting = path("opt/nosuch");
    queue(answerform("TLocateHelperApps", [](tform& g) { return g.press("Cancel"); }));
    EXPECT_TRUE(f.runhandler(c.handler));
    EXPECT_EQ(shown(), (std::vector<std::string>{c.missing}));

    sys::scriptedhandler().clear();
    *c.setting = mage;
    EXPECT_TRUE(f.runhandler(c.handler));
    EXPECT_EQ(shown(), (std::vector<std::string>{c.unbuilt}));

    int runs = 0;
    publishcommand(c.exporthandler, [&runs](TMainForm&) {
      ++runs;
      return std::string();
    });
    EXPECT_TRUE(f.runhandler(c.handler));
    EXPECT_EQ(runs, 1);
    removecommand(c.exporthandler);
    if (built) publishcommand(c.exporthandler, *built);
  }
  EXPECT_TRUE(f.recentcommands().empty());
}

using launchersvtrun = vtrunner;

TEST_F(launchersvtrun, LocatorThenPajekThenAMissingDrawingProgram) {
  const std::string golden = VT_EXCHANGEGOLDEN;
  copyin(golden + "/pajek", "pajek");
  fs::permissions(path("work/pajek"), fs::perms::owner_all, fs::perm_options::replace);
  result r = run(golden + "/launchers.answers", {"HelperApplications1Click", "LaunchPajek1Click", "Draw4Click"});
  expectclean(r, golden + "/launchers.out");
  EXPECT_EQ(readfile(path("config/Quorvane/Shared.ini")), "Vistane=\nPajek=./pajek\nMage=\nTextEditor=notepad.exe\n");
}

}  // namespace
}  // namespace vt::test
