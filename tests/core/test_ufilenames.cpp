/*
 * Checks keyword matching, output device codes, file names built from dataset names, and the
 * copying of sample data into a documents folder. The plain name tests compare strings only, while
 * those on the FileNames fixture work with real files in a temporary folder that is current while
 * they run. Settings such as outputfolder, fullpathnames and lastoutput are globals that steer the
 * functions under test, so a test assigns them before the calls they affect. Messages reach a
 * scripted handler, whose list shows which calls complained and which stayed silent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/testsupport.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/messages.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

using vt::test::envguard;

// A fresh folder per test, made the current folder while the test runs.
class FileNames : public ::testing::Test {
 protected:
  // The old folder is remembered before the switch, because TearDown needs it to get back.
  // Relative names such as "pair" resolve inside dir only after the switch.
  void SetUp() override {
    resetsettings();
    sys::scriptedhandler().clear();
    ASSERT_FALSE(tmp.path().empty());
    dir = tmp.path();
    oldcwd = fs::current_path();
    fs::current_path(dir);
  }
  // The process leaves the folder here because tmp, a member, is destroyed after TearDown.
  // Settings outlive the fixture, so they are reset for whatever test runs next.
  void TearDown() override {
    fs::current_path(oldcwd);
    resetsettings();
  }
  // An ofstream does not create folders, so missing parents are made first. The stream is a
  // temporary and closes at the end of its statement, so the file is complete on return.
  void touch(const std::string& name) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << "x";
  }
  const std::vector<sys::messagerequest>& shown() { return sys::scriptedhandler().shown; }
  vt::test::tempfolder tmp{"vtfn"};
  fs::path dir, oldcwd;
};

}  // namespace

TEST(Keywords, MatchPattern) {
  EXPECT_TRUE(matchpattern("OUTPUT", "OUT"));    // prefix
  EXPECT_FALSE(matchpattern("OUTPUT", "@OUT"));  // whole word
  // "?" must be filled by exactly one character: "ot" has nothing between its o and t, so it
  // fails.
  EXPECT_TRUE(matchpattern("out", "@o?t"));
  EXPECT_FALSE(matchpattern("ot", "@o?t"));
  EXPECT_TRUE(matchpattern(" ,abc, ", " @abc"));  // blanks and commas around are ignored
  EXPECT_FALSE(matchpattern("ab", "abc"));
  EXPECT_FALSE(matchpattern("abc", ""));
  EXPECT_TRUE(matchpattern("x\xC3\xA9", "@x?"));  // "?" is one whole character
}

TEST(Keywords, MatchesAny) {
  EXPECT_TRUE(matchesany("OUTPUT", "OUT|IN", true));
  EXPECT_FALSE(matchesany("OUTPUT", "@OUT|@IN", true));
  EXPECT_TRUE(matchesany("out", "@o?t", false));
  EXPECT_FALSE(matchesany("out", "OUT", false));  // exact unless ignorecase
  EXPECT_TRUE(matchesany("out", "OUT", true));
  // An empty alternative matches nothing and does not stop the search: "OUT||IN" still gets to IN.
  EXPECT_TRUE(matchesany("IN", "OUT||IN", true));
  EXPECT_FALSE(matchesany("x", "", true));
  EXPECT_FALSE(matchesany("x", "a||b", true));
  EXPECT_FALSE(matchesany("x", "a|", true));  // the empty last alternative
  // Of a word longer than every alternative only the start is compared, with
  // the answers the whole word gives.
  const std::string longword = "Data" + std::string(100000, 'x');
  EXPECT_TRUE(matchesany(longword, "dat|@x", true));
  EXPECT_FALSE(matchesany(longword, "@data", true));
  // If the word were cut after its first few hundred characters, only "ab" and commas would be
  // left, and dropping those would wrongly give a whole-word match.
  EXPECT_FALSE(matchesany("ab" + std::string(300, ',') + "c", "@ab", true));  // commas inside do not end it
  EXPECT_TRUE(matchesany("ab" + std::string(300, ','), "@ab", true));         // trailing ones are dropped
  // Leading blanks must go before the start of the word is taken, or the comparison would see
  // blanks alone.
  EXPECT_TRUE(matchesany(std::string(300, ' ') + "ab", "@ab", true));
  EXPECT_EQ(cutatslash("ROWS/COLS/X"), "ROWS");
  EXPECT_EQ(cutatslash("ROWS"), "ROWS");
}

TEST(Keywords, FindKeyword) {
  std::vector<std::string> list = {"COLS", "ROWS/COLS", "LEVELS"};
  // The result is an index from 0, or -1 for none. With false as last argument only the part
  // before the slash counts, so even "@rows" fits "ROWS/COLS".
  EXPECT_EQ(findkeyword("rows", list, false), 1);
  EXPECT_EQ(findkeyword("@rows", list, false), 1);
  EXPECT_EQ(findkeyword("@rows", list, true), -1);  // the whole entry "ROWS/COLS" is not "ROWS"
  EXPECT_EQ(findkeyword("@rows/cols", list, true), 1);
  // The order of the list decides, not that of the alternatives: "lev" fits entry 2, "col" fits
  // entry 0, and 0 is returned.
  EXPECT_EQ(findkeyword("lev|col", list, false), 0);
  EXPECT_EQ(findkeyword("x", list, false), -1);
  EXPECT_EQ(findkeyword("x", {}, false), -1);
}

TEST(Devices, OutputDevice) {
  // Code 1 is for printer names, 2 for the screen ones and 3 for names that fit neither. Letter
  // case is ignored but the whole name counts: "LPT2" gives 1, "lpt12" and "printer.txt" give 3.
  struct {
    const char* name;
    std::int32_t code;
  } cases[] = {
      {"LPT2", 1}, {"@", 1},   {"printer", 1}, {"Prn", 1},   {"lst", 1},     {"*anything", 2},   {"Screen", 2},
      {"", 2},     {"tty", 2}, {"blank", 2},   {"lpt12", 3}, {"out.txt", 3}, {"printer.txt", 3}, {"screens", 3},
  };
  for (const auto& c : cases) {
    // No case expects 0, so a code left over from the case before cannot pass for a fresh one.
    devicecode = 0;
    EXPECT_EQ(outputdevice(c.name), c.code) << c.name;
    EXPECT_EQ(devicecode, c.code) << c.name;
  }
}

TEST(Names, DatasetFileNames) {
  EXPECT_EQ(headerfilename("c:\\d\\net.##h"), "c:\\d\\net.##h");
  EXPECT_EQ(headerfilename("net.txt"), "net.##h");
  EXPECT_EQ(headerfilename("\"net\""), "net.##h");
  EXPECT_EQ(headerfilename("my.data"), "my.##h");
  EXPECT_EQ(headerfilename("dir.x/net"), "dir.x/net.##h");  // a point in the folder is no extension
  // An empty name stays empty for the header and the database, but the data file gets a scratch
  // name instead.
  EXPECT_EQ(headerfilename(""), "");
  EXPECT_EQ(datafilename(""), "SCRATCH.##D");
  EXPECT_EQ(datafilename("/a/net"), "/a/net.##d");
  EXPECT_EQ(dbfilename("net.##h"), "net.vtrdb");
  EXPECT_EQ(dbfilename(""), "");

  // Both kinds of slash end a folder, whatever the platform.
  EXPECT_EQ(barename("c:\\a\\x.##h"), "x");
  EXPECT_EQ(barename("/a/b/x"), "x");
  EXPECT_EQ(nameonly("c:\\a\\x.##h"), "x.##h");
  EXPECT_EQ(folderof("/a/b/x.##h"), "/a/b");
  EXPECT_EQ(folderof("x.##h"), "");

  // The extension is added only where the name has none, and may be given with or without its
  // point.
  EXPECT_EQ(defaultext("net", ".##h"), "net.##h");
  EXPECT_EQ(defaultext("net", "txt"), "net.txt");
  EXPECT_EQ(defaultext("net.txt", ".##h"), "net.txt");
  EXPECT_EQ(defaultext("\"net\"", ".txt"), "net.txt");
  EXPECT_EQ(defaultext("a.b/net", ".##h"), "a.b/net.##h");
  EXPECT_EQ(lastcharof("net/"), U'/');
  EXPECT_EQ(lastcharof(""), U'\0');
}

TEST_F(FileNames, DataFolderFn) {
  EXPECT_EQ(datafolderfn("c:\\x\\net"), "c:\\x\\net");
  outputfolder = "/out";
  // Once outputfolder is set it replaces the folder the name came with; before that the name
  // passed through unchanged.
  EXPECT_EQ(datafolderfn("/x/net"), "/out/net");
  EXPECT_EQ(datafolderfn("c:\\x\\net"), "/out/net");
  outputfolder = "/out/";
  EXPECT_EQ(datafolderfn("net"), "/out/net");
  // An empty name gives the current folder even while outputfolder is set.
  EXPECT_EQ(datafolderfn(""), sys::currentfolder());
}

TEST_F(FileNames, ExistenceAndKinds) {
  touch("pair.##h");
  touch("both.##h");
  touch("both.vtr");
  touch("sub/NET.##H");  // made on a case-insensitive system
  EXPECT_TRUE(dsexists("pair"));
  // No pair.##d was made: the extension is swapped for the header's before the file is looked for.
  EXPECT_TRUE(headerexists("pair.##d"));
  EXPECT_TRUE(editdsexists("\"pair\""));
  EXPECT_TRUE(dsexists("sub/net"));
  EXPECT_TRUE(dsexists("sub\\NET"));
  EXPECT_FALSE(dsexists("none"));
  EXPECT_FALSE(dsexists(""));
  // A .vtr file beside the header gives 'U', a header alone 'P', and neither of them '?'.
  EXPECT_EQ(dstype("both"), 'U');
  EXPECT_EQ(dstype("pair.txt"), 'P');
  EXPECT_EQ(dstype("none"), '?');
  EXPECT_TRUE(shown().empty());

  EXPECT_TRUE(checkdataset("pair"));
  EXPECT_FALSE(checkdataset("none"));
  EXPECT_FALSE(datasetexists("none", false));
  EXPECT_FALSE(datasetexists("", true));
  EXPECT_TRUE(datasetexists("pair", true));
  // Only checkdataset("none") has shown a message so far. The datasetexists call with false is
  // silent, and an empty name is refused without a message even with true.
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_FALSE(datasetexists("none", true));
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[0].text, "File does not exist.\n" + sys::joinpath(sys::currentfolder(), "none.##h"));
  EXPECT_EQ(shown()[0].kind, sys::msgkind::error);
  EXPECT_EQ(shown()[1].text, "Error: Dataset none does not exist.");
}

TEST_F(FileNames, ShowFileNamesInFields) {
  std::string cwd = sys::currentfolder();
  std::string text;
  // With full names on, showfnedit drops the header extension and showfncontrol keeps it. With
  // them off, both cut the current folder and keep the extension.
  fullpathnames = true;
  showfnedit(text, cwd + "/net.##h");
  EXPECT_EQ(text, cwd + "/net");
  showfncontrol(text, cwd + "/net.##h");
  EXPECT_EQ(text, cwd + "/net.##h");

  fullpathnames = false;
  showfnedit(text, cwd + "/net.##h");
  EXPECT_EQ(text, "net.##h");
  showfnedit(text, ucase(cwd) + "/net.##h");  // folders compare ignoring letter case
  EXPECT_EQ(text, "net.##h");
  showfnedit(text, "/elsewhere/net.##h");
  EXPECT_EQ(text, "/elsewhere/net.##h");
  showfncontrol(text, cwd + "/net.##h");
  EXPECT_EQ(text, "net.##h");

  fullpathnames = true;
  // The folder is left out even though fullpathnames is on, since the result is the bare name plus
  // the suffix.
  showoutputfn(text, "-dens", "/data/net.##h");
  EXPECT_EQ(text, "net-dens");
  showoutputfn(text, "-dens", "");
  EXPECT_EQ(text, "-dens");
}

TEST_F(FileNames, DefaultDatasetName) {
  smartdefaultnames = false;
  EXPECT_EQ(defaultdsname("c:\\a\\x.##h", "y"), "x.##h");
  lastoutput = "/w/out1";
  EXPECT_EQ(defaultdsname("", "in"), "/w/out1");  // empty name: the last output
  smartdefaultnames = true;
  EXPECT_EQ(defaultdsname("/a/x", "in"), "/w/out1");
  // The folders /w and /z differ, so it is the names without folders that are compared; on a match
  // the first argument supplies the default.
  EXPECT_EQ(defaultdsname("/a/x", "/z/out1"), "x");  // the last output is the other field already

  fullpathnames = true;
  std::string text;
  showdefaultfn(text, "/a/x.##h", "in");
  EXPECT_EQ(text, "/w/out1");
}

TEST_F(FileNames, TempNamesDoNotRepeat) {
  // The counter is shared by the tempname objects, so it must start at 0 for the exact numbers
  // below: a gets 1 and 3, b gets 2. The field last belongs to each object.
  tempcounter = 0;
  tempname a("/t"), b("/u");
  EXPECT_EQ(a.next(), "/t/temp#1");
  EXPECT_EQ(b.next(), "/u/temp#2");
  EXPECT_EQ(a.next(), "/t/temp#3");
  EXPECT_EQ(a.last, "/t/temp#3");
  EXPECT_EQ(b.last, "/u/temp#2");
  EXPECT_EQ(tempcounter, 3);
}

TEST_F(FileNames, SpecialFolders) {
  // None of these three folders is created, so the answers must come from the variables and not
  // from what exists on disk.
  envguard d("XDG_DOCUMENTS_DIR", (dir / "docs").c_str());
  envguard c("XDG_CONFIG_HOME", (dir / "cfg").c_str());
  envguard t("TMPDIR", (dir / "tmp").c_str());
  EXPECT_EQ(mydocumentsfolder(), (dir / "docs").string());
  EXPECT_EQ(shellfolder(csidl_personal), (dir / "docs").string());
  EXPECT_EQ(appdatafolder(), (dir / "cfg").string());
  EXPECT_EQ(temppath(), (dir / "tmp").string());
  EXPECT_EQ(tempfolder(), (dir / "tmp").string());
  EXPECT_EQ(shellfolder(9999), "");
}

TEST_F(FileNames, SetUpDataFolder) {
  envguard d("XDG_DOCUMENTS_DIR", (dir / "docs").c_str());
  touch("prog/datafiles/sample.##h");
  touch("prog/datafiles/nested/more.##d");
  EXPECT_TRUE(setupdatafolderfrom((dir / "prog/datafiles").string(), "", false));
  EXPECT_TRUE(fs::exists(dir / "docs/VANTOR data/sample.##h"));
  EXPECT_TRUE(fs::exists(dir / "docs/VANTOR data/nested/more.##d"));
  // The contents of the source are copied, not the folder itself, so its own name does not turn up
  // in the target.
  EXPECT_FALSE(fs::exists(dir / "docs/datafiles"));
  EXPECT_EQ(datafolder, (dir / "docs/VANTOR data").string());
  EXPECT_TRUE(fs::exists(dir / "prog/datafiles/sample.##h"));  // the source stays

  std::string missing = (dir / "prog/nothing").string();
  // The last argument chooses how failure is reported: true returns false quietly, false raises
  // efailure.
  EXPECT_FALSE(setupdatafolderfrom(missing, "", true));
  try {
    setupdatafolderfrom(missing, "", false);
    FAIL() << "no failure raised";
  } catch (const efailure& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to access VANTOR datafiles folder " + missing);
  }

  // The documents "folder" is a file: the copy cannot be made.
  touch("docfile");
  // The source is still in place, so a failure from here on can only come from the target side.
  envguard d2("XDG_DOCUMENTS_DIR", (dir / "docfile").c_str());
  EXPECT_FALSE(setupdatafolderfrom((dir / "prog/datafiles").string(), "", true));
  try {
    setupdatafolderfrom((dir / "prog/datafiles").string(), "", false);
    FAIL() << "no failure raised";
  } catch (const efailure& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to copy vantor datafiles.");
  }
}

TEST_F(FileNames, SetUpDataFolderNeedsTheProgramsDatafiles) {
  std::string source = sys::joinpath(sys::executablefolder(), "datafiles");
  // The calls below must fail for lack of a source folder, which they would not do if one lay
  // beside the executable.
  if (sys::folderexists(source)) GTEST_SKIP() << "sample data installed beside the tests";
  envguard d("XDG_DOCUMENTS_DIR", (dir / "docs").c_str());
  EXPECT_FALSE(setupdatafolder("", true));
  EXPECT_THROW(setupdatafolder("", false), efailure);
}
