#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/permissions.h"
#include "tests/support/testsupport.h"
#include "platform/system/registry.h"

using namespace vt::sys;
namespace fs = std::filesystem;

namespace {

using vt::test::envguard;
using vt::test::permissionsbind;

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vtreg-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    config = pattern;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(config); }

  std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void put(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  envguard xdg{"XDG_CONFIG_HOME"};
  std::string config;
  const std::string key = "Software\\Quorvane\\Vantor";
};

TEST_F(Registry, KeysMapToIniFilesUnderTheConfigFolder) {
  std::string vantor = config + "/Quorvane/Vantor.ini";
  EXPECT_EQ(registryfile(key), vantor);
  EXPECT_EQ(registryfile("Software/Quorvane/Vantor"), vantor);
  EXPECT_EQ(registryfile("\\Software\\Quorvane\\Vantor\\MainForm\\"), vantor);
  EXPECT_EQ(registryfile("Software\\Quorvane\\Shared"), config + "/Quorvane/Shared.ini");
  for (const char* bad : {"", "Software", "Software\\Quorvane", "Quorvane\\Vantor\\X", "Hardware\\Quorvane\\Vantor",
                          "Software\\..\\Vantor", "Software\\Quorvane\\..", "Software\\Quorvane\\Van\ntor"}) {
    EXPECT_EQ(registryfile(bad), "") << bad;
    registrykey k;
    EXPECT_FALSE(k.openkey(bad, true)) << bad;
  }
}

TEST_F(Registry, ConfigFolderDefaultsToHomeDotConfig) {
  envguard home("HOME");
  setenv("HOME", config.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(registryfile(key), config + "/.config/Quorvane/Vantor.ini");
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
  EXPECT_EQ(registryfile(key), config + "/.config/Quorvane/Vantor.ini");
}

TEST_F(Registry, MissingKeyIsNotOpenedWithoutCreate) {
  registrykey k;
  EXPECT_FALSE(k.openkey(key, false));
  EXPECT_FALSE(k.isopen());
  EXPECT_FALSE(k.writestring("A", "1"));
  EXPECT_EQ(k.readstring("A"), "");
  EXPECT_EQ(k.readinteger("A", 7), 7);
  EXPECT_FALSE(fs::exists(config + "/Quorvane"));

  ASSERT_TRUE(k.openkey(key, true));
  EXPECT_TRUE(fs::exists(config + "/Quorvane/Vantor.ini"));
  EXPECT_TRUE(k.openkey(key, false));
  // The file exists but the sub-key does not.
  EXPECT_FALSE(k.openkey(key + "\\MainForm", false));
  EXPECT_FALSE(k.isopen());
  ASSERT_TRUE(k.openkey(key + "\\A\\B", true));
  EXPECT_TRUE(k.openkey(key + "\\A\\B", false));
  EXPECT_TRUE(k.openkey(key + "\\a", false));  // the parent of a sub-key exists too
  EXPECT_FALSE(k.openkey(key + "\\A\\B\\C", false));
}

TEST_F(Registry, FileLayoutOfKeyAndSubKeyValues) {
  registrykey k;
  ASSERT_TRUE(k.openkey(key + "\\MainForm", true));
  EXPECT_TRUE(k.writeinteger("Height", 500));
  ASSERT_TRUE(k.openkey(key, true));
  EXPECT_TRUE(k.writestring("WorkingDir", "/home/u/data"));
  EXPECT_TRUE(k.writeinteger("Decimals", -3));
  ASSERT_TRUE(k.openkey(key + "\\Sub\\Deeper", true));
  EXPECT_TRUE(k.writestring("X", "y"));
  EXPECT_EQ(slurp(config + "/Quorvane/Vantor.ini"),
            "WorkingDir=/home/u/data\n"
            "Decimals=-3\n"
            "[MainForm]\n"
            "Height=500\n"
            "[Sub\\Deeper]\n"
            "X=y\n");
  // Nothing is left beside the file by the atomic writes.
  EXPECT_EQ(std::distance(fs::directory_iterator(config + "/Quorvane"), fs::directory_iterator{}), 1);

  registrykey r;  // a second handle reads what is on disk
  ASSERT_TRUE(r.openkey(key, false));
  EXPECT_EQ(r.readinteger("Decimals"), -3);
  EXPECT_EQ(r.readstring("WorkingDir"), "/home/u/data");
  EXPECT_FALSE(r.valueexists("Height"));  // belongs to the sub-key
  EXPECT_EQ(r.valuenames(), (std::vector<std::string>{"WorkingDir", "Decimals"}));
}

TEST_F(Registry, AwkwardNamesAndValuesRoundTrip) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Empty", ""},
      {"Lead", "  two leading"},
      {"Trail", "trailing "},
      {"Blanks", "   "},
      {"Equals", "a=b==c"},
      {"Lines", "line1\nline2\r\nline3\n"},
      {"Tab", "\tx\t"},
      {"Backslash", "C:\\program files\\x\\"},
      {"EscapeLike", "\\n\\s\\x41 literally"},
      {"Section", "[NotASection]"},
      {"Comment", "; not a comment"},
      {"Utf8", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"},
      {"Control", std::string("a\x01\x7F"
                              "b",
                              4)},
      {"name=with=equals", "v"},
      {" spaced name ", "v2"},
      {"[bracket", "v3"},
      {";semi", "v4"},
      {"#hash", "v5"},
      {"", "default value"},
      {"back\\slash", "v6"},
  };
  registrykey w;
  ASSERT_TRUE(w.openkey(key + "\\Odd", true));
  for (const auto& [name, value] : cases) EXPECT_TRUE(w.writestring(name, value)) << name;

  registrykey r;
  ASSERT_TRUE(r.openkey(key + "\\Odd", false));
  for (const auto& [name, value] : cases) {
    EXPECT_TRUE(r.valueexists(name)) << name;
    EXPECT_EQ(r.readstring(name), value) << name;
  }
  std::vector<std::string> names;
  for (const auto& c : cases) names.push_back(c.first);
  EXPECT_EQ(r.valuenames(), names);
  // The file stays one line per value with a readable inner text.
  std::string text = slurp(w.inifile());
  EXPECT_NE(text.find("Lead=\\s\\stwo leading\n"), std::string::npos);
  EXPECT_NE(text.find("Equals=a=b==c\n"), std::string::npos);
  EXPECT_NE(text.find("name\\=with\\=equals=v\n"), std::string::npos);
  EXPECT_NE(text.find("Lines=line1\\nline2\\r\\nline3\\n\n"), std::string::npos);
}

TEST_F(Registry, NamesIgnoreLetterCase) {
  registrykey k;
  ASSERT_TRUE(k.openkey(key + "\\MainForm", true));
  EXPECT_TRUE(k.writeinteger("Height", 500));
  EXPECT_TRUE(k.writeinteger("HEIGHT", 600));  // the same value, first spelling kept
  registrykey r;
  ASSERT_TRUE(r.openkey("software/QUORVANE/vantor/mainform", false));
  EXPECT_EQ(r.inifile(), config + "/Quorvane/Vantor.ini");
  EXPECT_EQ(r.readinteger("height"), 600);
  EXPECT_EQ(r.valuenames(), std::vector<std::string>{"Height"});
  EXPECT_TRUE(r.writestring("NEW", "n"));
  EXPECT_EQ(slurp(config + "/Quorvane/Vantor.ini"), "[MainForm]\nHeight=600\nNEW=n\n");
}

TEST_F(Registry, IntegersFromText) {
  registrykey k;
  ASSERT_TRUE(k.openkey(key, true));
  const std::vector<std::pair<std::string, int>> cases = {{"12", 12},
                                                          {"-3", -3},
                                                          {"+4", 4},
                                                          {" 5 ", 5},
                                                          {"2147483647", 2147483647},
                                                          {"-2147483648", -2147483647 - 1},
                                                          {"2147483648", 99},
                                                          {"abc", 99},
                                                          {"1.5", 99},
                                                          {"", 99},
                                                          {"0x10", 99},
                                                          {"7a", 99}};
  for (const auto& [text, want] : cases) {
    ASSERT_TRUE(k.writestring("V", text));
    EXPECT_EQ(k.readinteger("V", 99), want) << text;
  }
  EXPECT_EQ(k.readinteger("Absent", 42), 42);
  EXPECT_EQ(k.readinteger("Absent"), 0);
}

TEST_F(Registry, DeleteValue) {
  registrykey k;
  ASSERT_TRUE(k.openkey(key, true));
  ASSERT_TRUE(k.writestring("DefaultFolder", "/x"));
  ASSERT_TRUE(k.writestring("LastFile", "/x/f"));
  EXPECT_TRUE(k.deletevalue("defaultfolder"));
  EXPECT_FALSE(k.valueexists("DefaultFolder"));
  EXPECT_FALSE(k.deletevalue("DefaultFolder"));  // already gone
  EXPECT_EQ(k.readstring("LastFile"), "/x/f");
}

TEST_F(Registry, HandEditedFileIsReadAndItsCommentsKept) {
  std::string file = config + "/quorvane/VANTOR.INI";  // made on a case-insensitive system
  put(file,
      "\xEF\xBB\xBF; settings\r\n"
      "Decimals = 4\r\n"
      "\r\n"
      "[MainForm]\r\n"
      "# window\r\n"
      "  Width=700  \r\n"
      "Width=1\r\n"  // a duplicate: the first one counts
      "junk line\r\n");
  registrykey k;
  ASSERT_TRUE(k.openkey(key, false));
  EXPECT_EQ(k.inifile(), file);
  EXPECT_EQ(k.readinteger("Decimals"), 4);
  EXPECT_TRUE(k.writestring("OutputDir", "out"));
  ASSERT_TRUE(k.openkey(key + "\\MainForm", false));
  EXPECT_EQ(k.readinteger("Width"), 700);
  EXPECT_TRUE(k.writeinteger("width", 800));
  EXPECT_EQ(slurp(file),
            "; settings\n"
            "Decimals = 4\n"
            "OutputDir=out\n"
            "\n"
            "[MainForm]\n"
            "# window\n"
            "Width=800\n"
            "junk line\n");
}

TEST_F(Registry, RewritesKeepAByteOrderMarkNameAndTrailingCarriageReturns) {
  const std::string file = config + "/Quorvane/Vantor.ini";
  const std::string bom = "\xEF\xBB\xBF";
  // A name that begins with the mark, on the file's first line once the value before it goes.
  registrykey k;
  ASSERT_TRUE(k.openkey(key, true));
  ASSERT_TRUE(k.writestring("First", "1"));
  ASSERT_TRUE(k.writestring(bom + "Name", "2"));
  ASSERT_TRUE(k.deletevalue("First"));
  EXPECT_EQ(k.valuenames(), std::vector<std::string>{bom + "Name"});
  EXPECT_EQ(k.readstring(bom + "Name"), "2");

  // A raw line ending in two carriage returns (one is its line end's) keeps both, rewrite after rewrite.
  put(file, "kept line\r\r\nA=1\n");
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(k.writeinteger("A", round));
    EXPECT_EQ(slurp(file), "kept line\r\r\nA=" + std::to_string(round) + "\n") << round;
  }
}

TEST_F(Registry, UnreadableFileIsNotOverwritten) {
  std::string ini = config + "/Quorvane/Vantor.ini";
  fs::create_directories(ini + "/inside");  // a folder where the file should be
  registrykey k;
  EXPECT_FALSE(k.openkey(key, false));
  EXPECT_FALSE(k.openkey(key, true));
  EXPECT_TRUE(fs::is_directory(ini + "/inside"));
  fs::remove_all(ini);

  permissionsbind bound;
  VT_NEEDS(bound.binding(), "permission bits do not bind here");
  ASSERT_TRUE(k.openkey(key, true));
  ASSERT_TRUE(k.writestring("A", "1"));
  chmod(k.inifile().c_str(), 0);
  EXPECT_FALSE(k.valueexists("A"));
  EXPECT_FALSE(k.writestring("B", "2"));
  chmod(k.inifile().c_str(), 0600);
  EXPECT_EQ(slurp(k.inifile()), "A=1\n");
}

TEST_F(Registry, WritesThroughASymbolicLink) {
  std::string real = config + "/real.ini";
  put(real, "A=1\n");
  fs::create_directories(config + "/Quorvane");
  fs::create_symlink(real, config + "/Quorvane/Vantor.ini");
  registrykey k;
  ASSERT_TRUE(k.openkey(key, false));
  ASSERT_TRUE(k.writestring("B", "2"));
  EXPECT_TRUE(fs::is_symlink(config + "/Quorvane/Vantor.ini"));
  EXPECT_EQ(slurp(real), "A=1\nB=2\n");
}

}  // namespace

namespace {

ino_t inodeof(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// A write that changes nothing leaves the file alone (no new file renamed
// over it); a changed value, or a file others may read, is written anew.
TEST_F(Registry, AWriteThatChangesNothingLeavesTheFileAlone) {
  registrykey k;
  ASSERT_TRUE(k.openkey("Software\\Quorvane\\Vantor", true));
  ASSERT_TRUE(k.writestring("Editor", "notepad.exe"));
  const std::string file = k.inifile();
  const ino_t first = inodeof(file);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(k.writestring("Editor", "notepad.exe"));
  EXPECT_EQ(inodeof(file), first);

  EXPECT_TRUE(k.writestring("Editor", "vi"));
  EXPECT_NE(inodeof(file), first);
  EXPECT_EQ(k.readstring("Editor"), "vi");

  chmod(file.c_str(), 0644);
  const ino_t open = inodeof(file);
  EXPECT_TRUE(k.writestring("Editor", "vi"));
  EXPECT_NE(inodeof(file), open);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A killed write's temporary file (its writer gone) goes at the next write
// of the same file; a running writer's, and other files', stay.
TEST_F(Registry, AWriteRemovesWhatAKilledWriteLeft) {
  registrykey k;
  ASSERT_TRUE(k.openkey(key, true));
  ASSERT_TRUE(k.writestring("Editor", "notepad.exe"));
  const fs::path file = k.inifile();
  const std::string name = file.filename().string();
  const std::string dead = name + ".~" + std::to_string(vt::test::deadprocessid()) + "-1";
  const std::string live = name + ".~" + std::to_string(::getppid()) + "-2";
  const std::string other = "Shared.ini.~" + std::to_string(vt::test::deadprocessid()) + "-3";
  for (const std::string& n : {dead, live, other}) put((file.parent_path() / n).string(), "[x]\n");
  ASSERT_TRUE(k.writestring("Editor", "vi"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(file.parent_path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{other, name, live}));
  EXPECT_EQ(k.readstring("Editor"), "vi");
}

namespace {

struct batchwrite {
  const char* key;
  const char* name;
  const char* value;
};

}  // namespace

// A batch leaves each file as opening each key for writing and writing its
// value, one after the other, would: on no file, on a hand-edited one (a
// comment, a duplicate, a section in other letter case, CRLF line ends) and
// with a sub-key that is not there yet; a key spelt in other letter case
// before its file exists goes to the same file.
TEST_F(Registry, ABatchWritesWhatOneWriteAfterAnotherWould) {
  const std::vector<batchwrite> writes = {
      {"Software\\Quorvane\\Vantor", "WorkingDir", "/data"},
      {"Software\\Quorvane\\Vantor", "OutputDir", ""},
      {"Software\\Quorvane\\Vantor\\MainForm", "Height", "500"},
      {"Software\\Quorvane\\Vantor\\MainForm", "HEIGHT", "510"},
      {"software/quorvane/VANTOR/New", "A", " spaced "},
      {"Software\\Quorvane\\Shared", "TextEditor", "vi"},
      {"Software\\Quorvane\\Vantor", "WorkingDir", "/data2"},
  };
  const std::vector<std::string> starts = {
      "",
      "; kept\r\nWorkingDir=/old\r\n\r\n[mainform]\r\nheight=1\r\nHeight=2\r\n[Other]\r\nx=1\r\n",
  };
  for (const std::string& start : starts) {
    SCOPED_TRACE(start);
    std::vector<std::string> texts;
    for (bool batched : {false, true}) {
      fs::remove_all(config + "/Quorvane");
      if (!start.empty()) put(config + "/Quorvane/Vantor.ini", start);
      if (batched) {
        registrybatch b;
        for (const auto& w : writes) b.writestring(w.key, w.name, w.value);
        EXPECT_TRUE(b.commit());
      } else {
        for (const auto& w : writes) {
          registrykey k;
          ASSERT_TRUE(k.openkey(w.key, true));
          ASSERT_TRUE(k.writestring(w.name, w.value));
        }
      }
      std::vector<std::string> files;
      for (const auto& e : fs::directory_iterator(config + "/Quorvane"))
        files.push_back(e.path().filename().string() + ":" + slurp(e.path().string()));
      std::sort(files.begin(), files.end());
      std::string all;
      for (const auto& f : files) all += f + "|";
      texts.push_back(all);
    }
    EXPECT_EQ(texts[1], texts[0]);
  }
  // The last case by hand.
  EXPECT_EQ(slurp(config + "/Quorvane/Vantor.ini"),
            "; kept\nWorkingDir=/data2\nOutputDir=\n\n[mainform]\nheight=510\n[Other]\nx=1\n[New]\nA=\\s"
            "spaced\\s\n");
  EXPECT_EQ(slurp(config + "/Quorvane/Shared.ini"), "TextEditor=vi\n");
  registrykey r;
  ASSERT_TRUE(r.openkey(key + "\\New", false));
  EXPECT_EQ(r.readvalue("a"), std::optional<std::string>(" spaced "));
  EXPECT_EQ(r.readvalue("B"), std::nullopt);
}

// A batch that stores what the file holds leaves it alone; a key that names
// no file, or a file that cannot be read, fails the commit without stopping
// the writes to the other files, and the unreadable file is left as it was.
TEST_F(Registry, ABatchRewritesOnlyWhatChangesAndSaysWhatFailed) {
  registrybatch b;
  b.writestring(key, "A", "1");
  ASSERT_TRUE(b.commit());
  const std::string file = config + "/Quorvane/Vantor.ini";
  const ino_t first = inodeof(file);
  b.writestring(key, "A", "1");
  EXPECT_TRUE(b.commit());
  EXPECT_EQ(inodeof(file), first);
  EXPECT_TRUE(b.commit());  // nothing left to write

  b.writestring("Software\\Quorvane", "A", "2");  // no file
  b.writestring(key, "A", "3");
  EXPECT_FALSE(b.commit());
  EXPECT_EQ(slurp(file), "A=3\n");

  fs::create_directories(config + "/Quorvane/Shared.ini/inside");  // a folder where the file should be
  b.writestring("Software\\Quorvane\\Shared", "B", "1");
  b.writestring(key, "A", "4");
  EXPECT_FALSE(b.commit());
  EXPECT_TRUE(fs::is_directory(config + "/Quorvane/Shared.ini/inside"));
  EXPECT_EQ(slurp(file), "A=4\n");
}
