#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/system/process.h"
#include "platform/system/scripted.h"

using namespace vt::sys;
namespace fs = std::filesystem;

namespace {

class Process : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vtproc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    if (const char* p = std::getenv("PATH")) oldpath = p;
    wasscripted = scriptedmode();
    clearstartrecords();
  }
  void TearDown() override {
    if (oldpath) setenv("PATH", oldpath->c_str(), 1);
    else unsetenv("PATH");
    setscriptedmode(wasscripted);
    clearstartrecords();
    fs::remove_all(dir);
  }

  std::string makefile(const std::string& name, const std::string& text, fs::perms perms) {
    std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    fs::permissions(path, perms);
    return path;
  }
  // Waits for a started program's effect; generous, since a loaded machine may be slow.
  static bool appears(const std::string& path) {
    for (int i = 0; i < 2000 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path);
  }
  static bool haschildren() {
    int status;
    return !(waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD);
  }

  std::string dir;
  std::optional<std::string> oldpath;
  bool wasscripted = false;
  const fs::perms exec = fs::perms::owner_all;
  const fs::perms noexec = fs::perms::owner_read | fs::perms::owner_write;
};

TEST_F(Process, FindProgramOnPathAndByPath) {
  std::string tool = makefile("tool", "", exec);
  std::string notepad = makefile("notepad", "", exec);
  makefile("plain", "", noexec);
  fs::create_directory(dir + "/folder");
  setenv("PATH", ("/nonexistent::" + dir + "/").c_str(), 1);

  EXPECT_EQ(findprogram("tool"), tool);
  EXPECT_EQ(findprogram("notepad.exe"), notepad);
  EXPECT_EQ(findprogram("NOTEPAD.EXE"), "");  // only the extension ignores case
  EXPECT_EQ(findprogram("notepad.ExE"), notepad);
  EXPECT_EQ(findprogram(".exe"), "");
  EXPECT_EQ(findprogram("plain"), "");   // not executable
  EXPECT_EQ(findprogram("folder"), "");  // not a file
  EXPECT_EQ(findprogram("missing"), "");
  EXPECT_EQ(findprogram(""), "");

  EXPECT_EQ(findprogram(tool), tool);
  EXPECT_EQ(findprogram(tool + ".exe"), tool);
  EXPECT_EQ(findprogram(dir + "\\tool.exe"), tool);
  EXPECT_EQ(findprogram(dir + "/plain"), "");
  EXPECT_EQ(findprogram(dir + "/missing"), "");

  // A real file called name.exe wins over name.
  std::string realexe = makefile("tool.exe", "", exec);
  EXPECT_EQ(findprogram("tool.exe"), realexe);
}

TEST_F(Process, ScriptedModeRecordsInsteadOfStarting) {
  setscriptedmode(true);
  std::string marker = dir + "/never";
  std::string truepath = findprogram("true");
  ASSERT_FALSE(truepath.empty());

  EXPECT_TRUE(startprogram("true.exe", {"a b", "c"}));
  EXPECT_TRUE(startprogram("no-such-program-here", {marker}));
  EXPECT_TRUE(startprogram("touch", {marker}));
  EXPECT_TRUE(opendocument(dir + "/log 1.txt"));
  EXPECT_FALSE(startprogram("", {}));

  const auto& r = startrecords();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].program, truepath);
  EXPECT_EQ(r[0].args, (std::vector<std::string>{"a b", "c"}));
  EXPECT_FALSE(r[0].document);
  EXPECT_EQ(r[1].program, "no-such-program-here");
  EXPECT_EQ(r[2].program, findprogram("touch"));
  EXPECT_EQ(r[3].program, dir + "/log 1.txt");
  EXPECT_TRUE(r[3].args.empty());
  EXPECT_TRUE(r[3].document);

  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(haschildren());
}

TEST_F(Process, StartsWithArgumentsAsWordsAndLeavesNoChild) {
  setscriptedmode(false);
  // Each text is one word: no shell splits or expands it.
  std::string a = dir + "/with space;$(echo no)*.txt";
  std::string b = dir + "/second";
  ASSERT_TRUE(startprogram("touch.exe", {a, b}));
  EXPECT_TRUE(appears(a));
  EXPECT_TRUE(appears(b));
  EXPECT_FALSE(fs::exists(dir + "/with"));
  EXPECT_FALSE(haschildren());  // the middle process is reaped, the program is not ours
}

TEST_F(Process, StartFailsWhenProgramCannotRun) {
  setscriptedmode(false);
  EXPECT_FALSE(startprogram("no-such-program-here", {}));
  EXPECT_FALSE(startprogram(makefile("plain", "", noexec), {}));
  // Executable but no program format the system knows (and no shell to fall back on).
  EXPECT_FALSE(startprogram(makefile("garbage", "\x01\x02\x03 not a program\n", exec), {}));
  EXPECT_FALSE(startprogram("", {}));
  EXPECT_FALSE(haschildren());
}

TEST_F(Process, OpenDocumentHandsThePathToTheOpener) {
  setscriptedmode(false);
  // A stand-in opener that creates the file it is given.
  std::string touch = findprogram("touch");
  ASSERT_FALSE(touch.empty());
  fs::create_directory(dir + "/bin");
  fs::create_symlink(touch, dir + "/bin/xdg-open");
  setenv("PATH", (dir + "/bin").c_str(), 1);
  std::string doc = dir + "/my log 1.txt";
  EXPECT_TRUE(opendocument(doc));
  EXPECT_TRUE(appears(doc));

  setenv("PATH", (dir + "/nowhere").c_str(), 1);
  EXPECT_FALSE(opendocument(doc));
  EXPECT_FALSE(opendocument(""));
}

}  // namespace
