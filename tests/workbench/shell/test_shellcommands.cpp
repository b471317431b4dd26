// The shell's own File, Options and Help commands, run as their menu items
// run them, with the dialogs answered by responders.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "core/datasets/usavefiles.h"
#include "core/names/ufilenames.h"
#include "platform/system/process.h"
#include "platform/system/scripted.h"
#include "platform/system/version.h"
#include "textio/ulogfile.h"
#include "tests/support/permissions.h"
#include "tests/workbench/shell/shelltest.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellcommands.h"
#include "workbench/shell/shelldialogs.h"

namespace vt::test {
namespace {

using namespace vt::forms;
namespace fs = std::filesystem;

class shellcommands : public shelltest {
 protected:
  void SetUp() override {
    shelltest::SetUp();
    start();
    sys::scriptedhandler().clear();
    forms::resetscript();
  }
  void TearDown() override {
    betweenrenamemoves = nullptr;
    shelltest::TearDown();
  }
  std::string work(const std::string& rel) const { return path("work/" + rel); }
  void dataset(const std::string& base, const std::string& h, const std::string& d) {
    touch(base + ".##h", h);
    touch(base + ".##d", d);
  }
  void run(const std::string& handler) { ASSERT_TRUE(form->runhandler(handler)) << handler; }
  static std::vector<std::string> starts() {
    std::vector<std::string> out;
    for (const auto& s : sys::startrecords()) {
      std::string t = (s.document ? "open " : "start ") + s.program;
      for (const auto& a : s.args) t += " " + a;
      out.push_back(t);
    }
    return out;
  }
  // A form answer that sets the controls, then presses a button.
  static responder answer(const std::string& cls, std::vector<std::pair<std::string, std::string>> sets,
                          const std::string& press) {
    return answerform(cls, [sets, press](tform& f) {
      for (const auto& [k, v] : sets) f.set(k, v);
      return f.press(press);
    });
  }
};

// ---- copy ----------------------------------------------------------------------

TEST_F(shellcommands, CopyProposesTheNameWith2AndCopiesBothFiles) {
  dataset(work("net"), "header", "data");
  lastoutput = "net";
  // The new name starts empty: OK alone is refused and copies nothing.
  std::string atopen, proposed;
  queue(answerform("TCopyFileDlg", [&](tform& f) {
    auto& d = dynamic_cast<TCopyFileDlg&>(f);
    atopen = d.NewFn->text();
    EXPECT_EQ(d.OldFn->text(), "net");
    return f.press("OK");
  }));
  queue(answerform("TCopyFileDlg", [&](tform& f) {
    f.set("OldFn", "");
    f.set("OldFn", "net");  // a change of the old name proposes the new one
    proposed = dynamic_cast<TCopyFileDlg&>(f).NewFn->text();
    return f.press("OK");
  }));
  run("Copy1Click");
  EXPECT_EQ(atopen, "");
  EXPECT_EQ(proposed, "net2");
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: The new dataset name is blank."});
  EXPECT_EQ(readall(work("net2.##h")), "header");
  EXPECT_EQ(readall(work("net2.##d")), "data");
  EXPECT_EQ(lastoutput, "net");
  EXPECT_TRUE(form->recentcommands().empty());  // Copy records nothing
  EXPECT_EQ(form->Memo1->lines().back(), "Dataset net copied to net2.");

  // A copy over an existing dataset overwrites it and says so.
  dataset(work("other"), "other header", "other data");
  queue(answerform("TCopyFileDlg", [&](tform& f) {
    f.set("OldFn", "other");
    f.set("NewFn", "net2");
    return f.press("OK");
  }));
  run("Copy1Click");
  EXPECT_EQ(readall(work("net2.##d")), "other data");
  EXPECT_EQ(form->Memo1->lines().back(), "Dataset other copied to net2, replacing the dataset of that name.");

  // With an output folder a bare new name lands there; a typed old name proposes again.
  outputdir = path("out");
  fs::create_directories(outputdir);
  queue(answerform("TCopyFileDlg", [&](tform& f) {
    f.set("OldFn", "net");
    f.set("NewFn", "copy");
    return f.press("OK");
  }));
  run("Copy1Click");
  EXPECT_EQ(readall(path("out/copy.##d")), "data");
  EXPECT_FALSE(sys::fileexists(work("copy.##h")));
}

TEST_F(shellcommands, CopyOntoItselfIsRefusedAndTheDataStaysWhole) {
  dataset(work("net"), "header", "data");
  struct {
    std::string newname, outfolder;
  } cases[] = {
      {"net", ""},           {"./net", ""}, {"NET", ""},  // the reader finds net under another letter case
      {work("net.##h"), ""},                              // a full name with the extension
      {"net", work("")},                                  // the output folder is the current folder
      {"../work/net", ""},
  };
  for (const auto& c : cases) {
    sys::scriptedhandler().clear();
    outputdir = c.outfolder;
    queue(answer("TCopyFileDlg", {{"OldFn", "net"}, {"NewFn", c.newname}}, "OK"));
    run("Copy1Click");
    EXPECT_EQ(shown(), std::vector<std::string>{std::string(nosamedataset) + "net"}) << c.newname;
    EXPECT_EQ(readall(work("net.##h")), "header") << c.newname;
    EXPECT_EQ(readall(work("net.##d")), "data") << c.newname;
  }
}

TEST_F(shellcommands, CopyOverwritesATargetOnlyWhenBothFilesCopied) {
  dataset(work("net"), "header", "data");
  dataset(work("old"), "old header", "old data");
  EXPECT_TRUE(copydataset("net", "old"));
  EXPECT_EQ(readall(work("old.##h")), "header");
  EXPECT_EQ(readall(work("old.##d")), "data");

  // A source without its data file: the target keeps both old files.
  dataset(work("old"), "old header", "old data");
  fs::remove(work("net.##d"));
  EXPECT_FALSE(copydataset("net", "old"));
  EXPECT_EQ(shown(),
            std::vector<std::string>{"Error copying file! Unable to read file net.##d: No such file or directory"});
  EXPECT_EQ(readall(work("old.##h")), "old header");
  EXPECT_EQ(readall(work("old.##d")), "old data");
  for (const auto& e : fs::directory_iterator(work("")))
    EXPECT_EQ(e.path().string().find("~"), std::string::npos) << e.path();  // no temporary left
}

// A write-protected file of the target refuses the copy before either file
// is replaced: the box names the file and the reason, once.
TEST_F(shellcommands, CopyOntoAWriteProtectedDatasetKeepsItWhole) {
  dataset(work("net"), "header", "data");
  for (const char* locked : {"old.##h", "old.##d"}) {
    dataset(work("old"), "old header", "old data");
    fs::permissions(work(locked), fs::perms::owner_read, fs::perm_options::replace);
    sys::scriptedhandler().clear();
    {
      permissionsbind bound;
      VT_NEEDS(bound.binding(), "permission bits do not bind here");
      EXPECT_FALSE(copydataset("net", "old")) << locked;
    }
    fs::permissions(work(locked), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_EQ(shown(), std::vector<std::string>{std::string("Error copying file! Unable to write file ") + locked +
                                                ": it is write-protected"});
    EXPECT_EQ(readall(work("old.##h")), "old header") << locked;
    EXPECT_EQ(readall(work("old.##d")), "old data") << locked;
    EXPECT_EQ(std::distance(fs::directory_iterator(work("")), {}), 4) << "a temporary file stayed";
  }
  // The replaced pair keeps the bits of the files it replaces.
  fs::permissions(work("old.##d"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  EXPECT_TRUE(copydataset("net", "old"));
  EXPECT_EQ(fs::status(work("old.##d")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A copy killed at any instant leaves the target's old pair or the new one,
// as a reader finds it; the next copy to that name leaves only the pair.
TEST_F(shellcommands, ACopyKilledAtAnyInstantLeavesTheOldPairOrTheNew) {
  const std::string newheader = "new header", newdata(6 << 20, 'n');
  const std::string oldheader = "old header", olddata(3 << 20, 'o');
  dataset(work("net"), newheader, newdata);
  killedatrandom(
      16, 20261225, [&] { return copydataset("net", "old"); }, [&](int) { dataset(work("old"), oldheader, olddata); },
      [&](int run) {
        completekilledsave(work("old.##h"));  // as a reader of the pair does first
        const std::string h = readall(work("old.##h")), d = readall(work("old.##d"));
        EXPECT_TRUE((h == oldheader && d == olddata) || (h == newheader && d == newdata))
            << "run " << run << ": " << h << ", " << d.size() << " bytes";
      });
  EXPECT_TRUE(copydataset("net", "old"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(work(""))) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"net.##d", "net.##h", "old.##d", "old.##h"}));
  EXPECT_EQ(readall(work("old.##d")), newdata);
  EXPECT_TRUE(shown().empty());
}

// Two programs copying different datasets to one name at once: the pair
// left is one copy's header with its own data, never a mix.
TEST_F(shellcommands, TwoCopiesToOneNameLeaveOneWholePair) {
  const std::string adata(2 << 20, 'a'), bdata(2 << 20, 'b');
  dataset(work("a"), "header a", adata);
  dataset(work("b"), "header b", bdata);
  for (int round = 0; round < 12; ++round) {
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
      children[k] = ::fork();
      ASSERT_GE(children[k], 0);
      if (children[k] == 0) _exit(copydataset(k == 0 ? "a" : "b", "both") ? 0 : 1);
    }
    for (const pid_t c : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(c, &status, 0), c);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    const std::string h = readall(work("both.##h")), d = readall(work("both.##d"));
    EXPECT_TRUE((h == "header a" && d == adata) || (h == "header b" && d == bdata))
        << "round " << round << ": " << h << " over " << d.substr(0, 1) << ", " << d.size() << " bytes";
    EXPECT_FALSE(fs::exists(work("both.##h.~commit"))) << "round " << round;
  }
}

// ---- rename --------------------------------------------------------------------

TEST_F(shellcommands, RenameMovesBothFilesAndTheNewNameBecomesTheDefault) {
  dataset(work("net"), "header", "data");
  lastoutput = "net";
  queue(answer("TRenameFileDlg", {{"NewFn", "moved"}}, "OK"));
  run("RenameVantorFile1Click");
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(readall(work("moved.##h")), "header");
  EXPECT_EQ(readall(work("moved.##d")), "data");
  EXPECT_FALSE(fs::exists(work("net.##h")));
  EXPECT_FALSE(fs::exists(work("net.##d")));
  EXPECT_EQ(lastoutput, "moved");

  // A change of letter case alone is a rename of the dataset onto itself, allowed.
  EXPECT_TRUE(renamedataset("moved", "Moved"));
  EXPECT_EQ(readall(work("Moved.##d")), "data");

  // Cancel after typing a name still makes it the default.
  queue(answer("TRenameFileDlg", {{"NewFn", " typed "}}, "Cancel"));
  run("RenameVantorFile1Click");
  EXPECT_EQ(lastoutput, "typed");
  EXPECT_TRUE(fs::exists(work("Moved.##h")));
}

TEST_F(shellcommands, RenameRefusesWhatWouldLoseOrSplitADataset) {
  struct {
    const char* what;
    std::vector<std::string> existing;  // files made before the rename of net to net2
    std::string message;
  } cases[] = {
      {"target header exists",
       {"net.##h", "net.##d", "net2.##h"},
       "ERROR: Dataset net2 already exists. Nothing was renamed."},
      {"target data exists",
       {"net.##h", "net.##d", "net2.##d"},
       "ERROR: Dataset net2 already exists. Nothing was renamed."},
      {"old data missing", {"net.##h"}, "ERROR: File net.##d does not exist. Nothing was renamed."},
      {"old header missing", {"net.##d"}, "ERROR: File net.##h does not exist. Nothing was renamed."},
  };
  for (const auto& c : cases) {
    for (const char* f : {"net.##h", "net.##d", "net2.##h", "net2.##d"}) fs::remove(work(f));
    for (const auto& f : c.existing) touch(work(f), f);
    sys::scriptedhandler().clear();
    EXPECT_FALSE(renamedataset("net", "net2")) << c.what;
    EXPECT_EQ(shown(), std::vector<std::string>{c.message}) << c.what;
    for (const auto& f : c.existing) EXPECT_EQ(readall(work(f)), f) << c.what;  // nothing moved
  }
}

TEST_F(shellcommands, RenamePutsTheHeaderBackWhenTheDataMoveFails) {
  dataset(work("net"), "header", "data");
  // Something takes the new data name between the two moves.
  betweenrenamemoves = [this] { touch(work("net2.##d"), "intruder"); };
  EXPECT_FALSE(renamedataset("net", "net2"));
  EXPECT_EQ(shown(), std::vector<std::string>{"Problem renaming net.##d"});
  EXPECT_EQ(readall(work("net.##h")), "header");
  EXPECT_EQ(readall(work("net.##d")), "data");
  EXPECT_FALSE(fs::exists(work("net2.##h")));
  EXPECT_EQ(readall(work("net2.##d")), "intruder");
}

TEST_F(shellcommands, RenameBrowseWarnsWhenTheChosenDatasetExists) {
  dataset(work("net"), "h", "d");
  dataset(work("taken"), "h", "d");
  touch(work("half.##h"));
  queue(answerform("TRenameFileDlg", [](tform& f) { return f.press("NewFnBrowse"); }));
  queue(answerfile("taken"));
  queue(answerform("TRenameFileDlg", [](tform& f) { return f.press("NewFnBrowse"); }));
  queue(answerfile("half"));  // a header alone is not a dataset: no warning
  queue(answerform("TRenameFileDlg", [](tform& f) { return f.press("Cancel"); }));
  run("RenameVantorFile1Click");
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR:  Dataset already exists."});
}

// ---- folders -------------------------------------------------------------------

TEST_F(shellcommands, NewFolderIsMadeInTheTreesFolderWithoutChangingTheCurrentOne) {
  fs::create_directories(work("sub"));
  queue(answer("TNewDirDlg", {{"DirectoryListBox1", "sub"}, {"New Folder", "made"}}, "OK"));
  run("New1Click");
  EXPECT_TRUE(fs::is_directory(work("sub/made")));
  EXPECT_EQ(shown(), std::vector<std::string>{"Folder sucessfully created."});
  EXPECT_EQ(sys::currentfolder(), path("work"));

  // Blanks around the name are not part of it.
  queue(answer("TNewDirDlg", {{"New Folder", " spaced "}}, "OK"));
  run("New1Click");
  EXPECT_TRUE(fs::is_directory(work("spaced")));

  // An existing folder, a missing parent, an empty name.
  for (std::string name : {"sub", "no/such", "", "  "}) {
    sys::scriptedhandler().clear();
    queue(answer("TNewDirDlg", {{"New Folder", name}}, "OK"));
    run("New1Click");
    EXPECT_EQ(shown(), std::vector<std::string>{"Error. Folder could not be created."}) << name;
  }
}

TEST_F(shellcommands, DefaultFolderCommandsChangeTheCurrentFolder) {
  fs::create_directories(work("a b"));
  fs::create_directories(work("c"));
  queue(answerfile("a b"));  // relative to the folder the browser opens at
  run("SetDefaultDir1Click");
  EXPECT_EQ(sys::currentfolder(), work("a b"));
  EXPECT_EQ(form->getlastprocedure(), "setdefaultdir1click");
  EXPECT_NE(transcripttext().find("folderdialog \"Select Folder\""), std::string::npos);

  queue(answerfile(work("c")));
  run("SpeedNewClick");
  EXPECT_EQ(sys::currentfolder(), work("c"));
  EXPECT_EQ(form->recentcommands().size(), 1u);  // the button records nothing

  // The tree: a double click opens "..", a selected entry is the choice.
  queue(answerform("TDefaultDirectoryDlg", [](tform& f) {
    auto& d = dynamic_cast<TDefaultDirectoryDlg&>(f);
    d.DirectoryListBox1->setitemindex(0);
    d.DirectoryListBox1->ondblclick();
    f.set("DirectoryListBox1", "a b");
    return f.press("OK");
  }));
  run("SetDefClick");
  EXPECT_EQ(sys::currentfolder(), work("a b"));

  queue(answercancel());
  run("SetDefaultDir1Click");
  EXPECT_EQ(sys::currentfolder(), work("a b"));
}

// ---- options -------------------------------------------------------------------

TEST_F(shellcommands, UnicodeLabelsAskOnlyWhenTurnedOnAndAreStoredAtOnce) {
  const std::string warning =
      "Datasets created with unicode labels cannot be read by versions of VANTOR prior to 6.318.";
  ASSERT_TRUE(form->LongLabels1->checked());
  run("LongLabels1Click");  // unchecking never asks
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(form->LongLabels1->checked());
  EXPECT_EQ(labelmode, 2);
  EXPECT_EQ(reg("UnicodeLabels"), "0");

  queue(answermessage("Cancel"));
  run("LongLabels1Click");
  EXPECT_EQ(shown(), std::vector<std::string>{warning});
  EXPECT_FALSE(form->LongLabels1->checked());
  EXPECT_EQ(reg("UnicodeLabels"), "0");

  queue(answermessage("OK"));
  run("LongLabels1Click");
  EXPECT_TRUE(form->LongLabels1->checked());
  EXPECT_EQ(labelmode, 3);
  EXPECT_EQ(reg("UnicodeLabels"), "1");
}

TEST_F(shellcommands, CheckMarksToggle) {
  bool dc = form->DataChecking1->checked();
  run("DataChecking1Click");
  EXPECT_EQ(form->DataChecking1->checked(), !dc);
  EXPECT_EQ(datachecking, !dc);
  bool gd = form->DisplayGraphicalDendrograms1->checked();
  run("DisplayGraphicalDendrograms1Click");
  run("DisplayGraphicalDendrograms1Click");
  run("DisplayGraphicalDendrograms1Click");
  EXPECT_EQ(form->DisplayGraphicalDendrograms1->checked(), !gd);
}

// A width is used, or refused by name with the range a report can print and
// asked again; Cancel then keeps the old width.
TEST_F(shellcommands, WidthOfColumnsTakesOnlyWhatAReportCanPrint) {
  columnwidth = 7;
  writeregint("ColumnWidth", 7);
  const std::string refused = "Width of Columns: not a whole number from 0 to 255: ";
  struct {
    std::vector<const char*> typed;  // the answers in turn; the last refused one is followed by Cancel
    std::int32_t width;
    std::vector<std::string> messages;
  } cases[] = {
      {{"abc"}, 7, {refused + "abc"}},
      {{"12"}, 12, {}},
      {{}, 12, {}},
      {{"-3"}, 12, {refused + "-3"}},
      {{"2000000000", "1000000", "255"}, 255, {refused + "2000000000", refused + "1000000"}},
      {{"2.5", "0"}, 0, {refused + "2.5"}},
  };
  for (auto& c : cases) {
    sys::scriptedhandler().clear();
    for (const char* t : c.typed) queue(answerinput(t));
    if (c.messages.size() == c.typed.size()) queue(answercancel());
    run("Widthofcolumns1Click");
    EXPECT_EQ(columnwidth, c.width);
    EXPECT_EQ(shown(), c.messages);
    EXPECT_EQ(reg("ColumnWidth"), std::to_string(c.width));
  }
  EXPECT_NE(transcripttext().find("input \"Width of Columns\" \"Width of Columns (0 for autosizing):\""),
            std::string::npos);
}

// Below 25 the page size is 25, with a warning; a size below 1 and text
// that is no whole number are refused by name and the dialog comes back
// (Cancel then keeps the old size).
TEST_F(shellcommands, PageSizeHasALowerLimitAndRefusesText) {
  const std::string warning = "WARNING: Page sizes < 25 not allowed. A page size of 25 has be substituted.";
  const std::string refused = "Page size: not a whole number from 1 to 2147483647: ";
  pagesize = 60;
  struct {
    std::string text, button;
    std::int32_t size, status;
    std::vector<std::string> messages;
  } cases[] = {
      {"10", "OK", 25, 0, {warning}},      {"x", "OK", 25, 1, {refused + "x"}}, {"2.5", "OK", 25, 1, {refused + "2.5"}},
      {"0", "OK", 25, 1, {refused + "0"}}, {"200", "Cancel", 25, 1, {}},        {" 80 ", "OK", 80, 0, {}},
  };
  for (const auto& c : cases) {
    sys::scriptedhandler().clear();
    queue(answer("TPageSizeDlg", {{"Page size", c.text}}, c.button));
    if (!c.messages.empty() && c.status == 1) queue(answer("TPageSizeDlg", {}, "Cancel"));
    EXPECT_EQ(pagesizecommand(*form), c.status == 0) << c.text;
    EXPECT_EQ(pagesize, c.size) << c.text;
    EXPECT_EQ(shown(), c.messages) << c.text;
  }
}

TEST_F(shellcommands, ScratchFolderIsTakenAsTypedAndStoredAtOnce) {
  std::string shownbox;
  queue(answerform("TSelectScratchFolder", [&](tform& f) {
    auto& d = dynamic_cast<TSelectScratchFolder&>(f);
    shownbox = d.SpecifiedFolder->text();
    EXPECT_EQ(d.FolderGroup->itemindex(), -1);
    f.set("FolderGroup", "Windows TEMP folder");
    return f.press("OK");
  }));
  run("ScratchFolder1Click");
  EXPECT_EQ(shownbox, path("config"));
  EXPECT_EQ(scratchpath, vt::tempfolder());
  EXPECT_EQ(reg("ScratchPath"), vt::tempfolder());

  // "Other" runs the picker; a cancelled picker empties the box, which OK refuses.
  queue(answerform("TSelectScratchFolder", [](tform& f) {
    f.set("FolderGroup", "Other folder (specify)");
    return f.press("OK");
  }));
  queue(answercancel());
  queue(answer("TSelectScratchFolder", {{"Specified folder", path("tmp")}}, "OK"));
  run("ScratchFolder1Click");
  EXPECT_EQ(shown(), std::vector<std::string>{"Please specify the folder for temporary files."});
  EXPECT_EQ(scratchpath, path("tmp"));

  queue(answer("TSelectScratchFolder", {{"Specified folder", "/elsewhere"}}, "Cancel"));
  run("ScratchFolder1Click");
  EXPECT_EQ(scratchpath, path("tmp"));

  // "..." picks a folder and selects "Other" without a second picker.
  int index = -1;
  queue(answerform("TSelectScratchFolder", [&](tform& f) {
    f.press("...");
    index = dynamic_cast<TSelectScratchFolder&>(f).FolderGroup->itemindex();
    return f.press("OK");
  }));
  queue(answerfile(path("home")));
  run("ScratchFolder1Click");
  EXPECT_EQ(index, 3);
  EXPECT_EQ(scratchpath, path("home"));
  EXPECT_EQ(reg("ScratchPath"), path("home"));
}

TEST_F(shellcommands, OutputFolderOfferedToBeMadeWhenMissing) {
  outputdir = path("out");
  std::string missing = path("new/out");
  queue(answerform("Tdefaultoutputfolderdlg", [&](tform& f) {
    EXPECT_EQ(dynamic_cast<Tdefaultoutputfolderdlg&>(f).pDefaultOutputFolder->text(), path("out"));
    f.set("pDefaultOutputFolder", missing);
    return f.press("OK");  // asks; No keeps it open
  }));
  queue(answermessage("No"));
  queue(answerform("", [](tform& f) { return f.press("OK"); }));  // asks again; Yes makes it, still open
  queue(answermessage("Yes"));
  queue(answerform("", [](tform& f) { return f.press("OK"); }));
  run("Outputfolder1Click");
  EXPECT_TRUE(fs::is_directory(missing));
  EXPECT_EQ(outputdir, missing);
  std::string ask = "Folder " + missing + " does not exist. Create it now?";
  EXPECT_EQ(shown(), (std::vector<std::string>{ask, ask}));

  // An empty box, or one of blanks only, clears the output folder.
  for (std::string box : {"", "   "}) {
    outputdir = missing;
    queue(answer("Tdefaultoutputfolderdlg", {{"pDefaultOutputFolder", box}}, "OK"));
    run("Outputfolder1Click");
    EXPECT_EQ(outputdir, "") << '"' << box << '"';
  }

  // A folder that cannot be made ends the dialog as cancelled.
  permissionsbind bound;
  VT_NEEDS(bound.binding(), "permission bits do not bind here");
  fs::create_directories(path("locked"));
  fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  sys::scriptedhandler().clear();
  queue(answer("Tdefaultoutputfolderdlg", {{"pDefaultOutputFolder", path("locked/out")}}, "OK"));
  queue(answermessage("Yes"));
  run("Outputfolder1Click");
  fs::permissions(path("locked"), fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_EQ(shown().back(), "Unable to create folder as written. Perhaps you can do it yourself ...");
  EXPECT_EQ(outputdir, "");
}

// The window is activated again whenever a picker or a message box it
// opened closes; that must not undo what was chosen in it.
TEST_F(shellcommands, FolderDialogsKeepTheirChoiceWhenActivatedAgain) {
  auto reactivate = [](tform& f) {
    if (f.onactivate) f.onactivate();
  };
  std::string box;
  queue(answerform("TSelectScratchFolder", [&](tform& f) {
    f.press("...");
    reactivate(f);
    box = dynamic_cast<TSelectScratchFolder&>(f).SpecifiedFolder->text();
    return f.press("OK");
  }));
  queue(answerfile(path("home")));
  run("ScratchFolder1Click");
  EXPECT_EQ(box, path("home"));
  EXPECT_EQ(scratchpath, path("home"));

  std::string missing = path("made/out");
  queue(answerform("Tdefaultoutputfolderdlg", [&](tform& f) {
    f.set("pDefaultOutputFolder", missing);
    EXPECT_EQ(f.press("OK"), mrnone);  // Yes makes it; the dialog stays open
    reactivate(f);
    return f.press("OK");
  }));
  queue(answermessage("Yes"));
  run("Outputfolder1Click");
  EXPECT_EQ(outputdir, missing);
}

TEST_F(shellcommands, LogFileOptionIsCutToNineCharacters) {
  EXPECT_EQ(logoption, "OVERWRITE");
  queue(answerform("TOptionsDlg", [](tform& f) {
    f.set("Option", "Append");
    if (f.onactivate) f.onactivate();  // back from its help: the choice stays
    return f.press("OK");
  }));
  EXPECT_TRUE(logfileoptions(*form));
  EXPECT_EQ(logoption, "Append");
  queue(answer("TOptionsDlg", {}, "Cancel"));
  EXPECT_FALSE(logfileoptions(*form));
  EXPECT_EQ(logoption, "Append");
}

// ---- logs and programs ---------------------------------------------------------

class shelllogs : public shellcommands {
 protected:
  void SetUp() override {
    shellcommands::SetUp();
    folder = trimmedscratchfolder();
    // Logs 1 to 3 are this run's (only those are listed); 2 is gone again.
    lognumber = 0;
    for (int n = 1; n <= 3; ++n) claimnextlog(folder, true);
    std::filesystem::remove(lognamefor(folder, 2));
    touch(lognamefor(folder, 1),
          "\xEF\xBB\xBF"
          "FIRST\r\nbody one\r\n");
    // A UTF-16 log with its byte-order mark.
    static const char utf16[] =
        "\xFF\xFE"
        "T\0H\0I\0R\0D\0\r\0\n\0";
    touch(lognamefor(folder, 3), std::string(utf16, sizeof utf16 - 1));
    logcounter = 3;  // log 2 is gone
  }
  std::string folder;
};

TEST_F(shelllogs, PreviousLogsAreListedNewestFirstAndOpenInTheEditor) {
  texteditor = "sh";
  run("OpenPreviousLogFile1Click");
  TViewLogFile& v = viewlogform();
  EXPECT_TRUE(v.showing());
  EXPECT_EQ(v.LogList->items(), (std::vector<std::string>{"3 - THIRD", "1 - FIRST"}));
  v.set("LogList", "1 - FIRST");
  EXPECT_EQ(starts(), std::vector<std::string>{"start " + sys::findprogram("sh") + " " + lognamefor(folder, 1)});

  // Shown again while open: the list is filled anew.
  touch(lognamefor(folder, 2), "SECOND\n");
  run("OpenPreviousLogFile1Click");
  EXPECT_EQ(v.LogList->items(), (std::vector<std::string>{"3 - THIRD", "2 - SECOND", "1 - FIRST"}));
  v.hide();
}

TEST_F(shelllogs, CopyAndAppendTakeTheLastLogWritten) {
  touch(lognamefor(folder, 3), "third log\r\n");
  std::string target = path("copy.txt");
  touch(target, "before\r\n");
  queue(answer("TOutputDialog", {{"File to copy output to", target}}, "OK"));
  run("CopyLogFile1Click");
  EXPECT_EQ(readall(target), "third log\r\n");
  EXPECT_EQ(copyoutputname, target);

  std::string prompt;
  queue(answerform("TOutputDialog", [&](tform& f) {
    prompt = dynamic_cast<TOutputDialog&>(f).Prompt->caption();
    EXPECT_EQ(dynamic_cast<TOutputDialog&>(f).OutputFn->text(), target);  // the last name again
    return f.press("OK");
  }));
  run("Append1Click");
  EXPECT_EQ(prompt, "File to append output to:");
  EXPECT_EQ(readall(target), "third log\r\n\r\nthird log\r\n");
  EXPECT_TRUE(shown().empty());

  // No log of that number: the message, and the target as it was.
  fs::remove(lognamefor(folder, 3));
  queue(answer("TOutputDialog", {}, "OK"));
  run("CopyLogFile1Click");
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: No output log found."});
  EXPECT_EQ(readall(target), "third log\r\n\r\nthird log\r\n");

  // A blank name is the empty name, which the open refuses; no file called " ".
  touch(lognamefor(folder, 3), "third log\r\n");
  sys::scriptedhandler().clear();
  queue(answer("TOutputDialog", {{"OutputFn", " "}}, "OK"));
  run("Append1Click");
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to open file  for ."});
  EXPECT_FALSE(fs::exists(sys::joinpath(sys::currentfolder(), " ")));
}

// A copy of the log replaces the target whole: past a file-size limit (a
// full disk) the old file stays byte for byte and the failure is said once.
TEST_F(shelllogs, ACopyThatFailsKeepsTheOldFile) {
  touch(lognamefor(folder, 3), std::string(5000, 'x') + "\r\n");
  const std::string target = path("copy.txt");
  touch(target, "before\r\n");
  const std::vector<std::string> said = messagesinchild(
      [&] {
        queue(answer("TOutputDialog", {{"File to copy output to", target}}, "OK"));
        run("CopyLogFile1Click");
      },
      1000);
  EXPECT_EQ(readall(target), "before\r\n");
  EXPECT_EQ(said, std::vector<std::string>{"ERROR: Unable to write file " + target + ": File too large"});
}

TEST_F(shellcommands, TextEditorStartsInTheCurrentFolderOrSaysWhyNot) {
  texteditor = "sh";
  run("LoadAsciiFile1Click");
  EXPECT_EQ(starts(), std::vector<std::string>{"start " + sys::findprogram("sh")});
  EXPECT_TRUE(shown().empty());
  texteditor = "no-such-editor-here";
  run("LoadAsciiFile1Click");
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to start the text editor no-such-editor-here. Choose one "
                                              "under Options > Helper Applications."});
}

TEST_F(shellcommands, HelpSupportAboutAndPrinterSayWhatTheyHave) {
  auto help = helphandler;
  helphandler = nullptr;
  helpfile = path("none.chm");
  run("HelpTopics1Click");
  touch(path("vantor.chm"));
  helpfile = path("vantor.chm");
  run("HelpTopics1Click");
  EXPECT_EQ(starts(), std::vector<std::string>{"open " + helpfile});

  run("Tutorial1Click");
  setreg("TutorialAddress", "https://tutorial.invalid/start");
  run("Tutorial1Click");
  EXPECT_EQ(starts().back(), "open https://tutorial.invalid/start");

  queue(answerprinter("out.pdf"));
  run("PrintSetup1Click");
  EXPECT_EQ(form->getlastprocedure(), "printsetup1click");
  EXPECT_EQ(printer().outputfile(), path("work/out.pdf"));
  EXPECT_EQ(shown(), (std::vector<std::string>{"The help file " + path("none.chm") + " was not found.", notutorial}));

  std::string product, version;
  queue(answerform("TAboutBox", [&](tform& f) {
    auto& a = dynamic_cast<TAboutBox&>(f);
    product = a.ProductName->caption();
    version = a.Version->caption();
    return f.press("OK");
  }));
  run("About1Click");
  EXPECT_EQ(product, "VANTOR");
  EXPECT_EQ(version, "Version " + sys::programversiontext());
  EXPECT_EQ(form->getlastprocedure(), "about1click");

  // Support: placeholders until the settings name a contact; a click mails it.
  std::string us;
  bool enabled = true;
  queue(answerform("Ttechsupportdlg", [&](tform& f) {
    auto& t = dynamic_cast<Ttechsupportdlg&>(f);
    us = t.EmailUS->caption();
    enabled = t.EmailUS->enabled();
    return f.press("OK");
  }));
  run("Technicalsupport1Click");
  EXPECT_EQ(us, std::string("E-mail: ") + nosupportaddress);
  EXPECT_FALSE(enabled);
  setreg("SupportEmail", "help@support.invalid");
  queue(answerform("Ttechsupportdlg", [](tform& f) {
    f.press("EmailUS");
    return f.press("OK");
  }));
  run("Technicalsupport1Click");
  EXPECT_EQ(starts().back(), "open mailto:help@support.invalid");
  helphandler = help;
}

TEST_F(shellcommands, ExitClosesTheMainWindow) {
  form->show();
  ASSERT_TRUE(form->showing());
  run("Exit1Click");
  EXPECT_FALSE(form->showing());
}

}  // namespace
}  // namespace vt::test
