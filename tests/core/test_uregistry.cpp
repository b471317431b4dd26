/*
 * Tests three things: writing settings into the registry, starting programs and documents, and
 * splitting version numbers. The registry and start tests share a fixture that points
 * XDG_CONFIG_HOME and PATH into a temporary folder, so they see only what they put there. In
 * scripted mode a start is only recorded, and the tests read the records back. One test turns that
 * mode off, runs a real shell script and waits for the file it writes. The version tests need no
 * fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/general/uconverterror.h"
#include "core/names/uregistry.h"
#include "platform/system/files.h"
#include "platform/system/registry.h"
#include "platform/system/scripted.h"
#include "platform/system/version.h"
#include "tests/support/testsupport.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

class Uregistry : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode is restored in TearDown, because the flag outlives the fixture and one test
    // switches it off halfway.
    wasscripted = sys::scriptedmode();
    sys::setscriptedmode(true);
    sys::clearstartrecords();
    fs::create_directories(bin);
  }
  void TearDown() override {
    sys::setscriptedmode(wasscripted);
    sys::clearstartrecords();
  }
  // The unnamed stream is closed at the end of its statement, so the script is complete on disk
  // before it is made executable and started.
  std::string program(const std::string& name, const std::string& script) {
    std::string p = bin + "/" + name;
    std::ofstream(p) << script;
    fs::permissions(p, fs::perms::owner_all);
    return p;
  }
  static std::string readall(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Polls for up to 2000 waits of 10 ms, about 20 seconds, since a started program runs on its
  // own. The last check decides the result, so a timeout gives false.
  static bool appears(const std::string& path) {
    for (int i = 0; i < 2000 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path);
  }

  // Members are built in the order they are declared: config and bin need dir, and path needs bin,
  // so these lines can't be reordered freely.
  vt::test::tempfolder dir{"vtregistry"};
  vt::test::envguard config{"XDG_CONFIG_HOME", dir.file("config").c_str()};
  std::string bin = dir.file("bin");
  vt::test::envguard path{"PATH", bin.c_str()};
  bool wasscripted = false;
};

TEST_F(Uregistry, WritersStoreUnderTheirKeys) {
  writeregstr("WorkingDir", "/home/u/my data");
  writeregint("Decimals", -3);
  writeregstrroot("DataFiles", "none", registryroot::currentuser);
  writedrawregstr("CurrentDir", "/home/u");

  sys::registrykey k;
  ASSERT_TRUE(k.openkey("Software\\Quorvane\\Vantor", false));
  EXPECT_EQ(k.readstring("WorkingDir"), "/home/u/my data");
  // 99 differs from the stored -3, so a fallback value could not pass for a successful read.
  EXPECT_EQ(k.readinteger("Decimals", 99), -3);
  EXPECT_EQ(k.readstring("DataFiles"), "none");
  // The draw writer uses a different key: the value is absent here and found under the second key
  // below.
  EXPECT_FALSE(k.valueexists("CurrentDir"));
  ASSERT_TRUE(k.openkey("Software\\Quorvane\\Vistane", false));
  EXPECT_EQ(k.readstring("CurrentDir"), "/home/u");
}

TEST_F(Uregistry, AKeyThatCannotBeWrittenRaisesTheRegistryFailure) {
  EXPECT_THROW(writeregstrroot("DataFiles", "x", registryroot::localmachine), eregistryexception);
  // A plain file in this place blocks all three writers. The line above needs no such obstacle:
  // the machine-wide root refuses the write anyway.
  std::ofstream(dir.file("config")) << "a file where the folder should be";
  EXPECT_THROW(writeregstr("A", "b"), eregistryexception);
  EXPECT_THROW(writeregint("A", 1), eregistryexception);
  EXPECT_THROW(writedrawregstr("A", "b"), eregistryexception);
}

TEST_F(Uregistry, ShellrunInScriptedMode) {
  std::string tool = program("tool", "#!/bin/sh\n");
  std::string doc = dir.file("picture.bmp");
  std::ofstream(doc) << "x";

  EXPECT_EQ(shellrun("tool", {"one word with blanks", "two"}, "", sw_shownormal), shellok);
  EXPECT_EQ(shellrun(doc, {}, "", sw_shownormal), shellok);
  // The .exe ending is dropped in the search: the third record below names the same file as the
  // plain "tool" does.
  EXPECT_EQ(shellrun2("tool.exe", {}, dir.path().string(), sw_shownormal), shellok);
  EXPECT_EQ(shellrun("missing", {"x"}, "", sw_shownormal), shellfilenotfound);
  EXPECT_EQ(shellrun(doc, {"x"}, "", sw_shownormal), shellfilenotfound);  // arguments are for programs
  EXPECT_EQ(shellrun("", {}, "", sw_shownormal), shellfilenotfound);
  EXPECT_EQ(shellrun("tool", {}, dir.file("nofolder"), sw_shownormal), shellpathnotfound);

  const auto& r = sys::startrecords();
  // Seven calls were made and three succeeded; the failed ones leave no record. The assertion must
  // stop the test here, or the indexing below could run past the end.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].program, tool);
  EXPECT_EQ(r[0].args, (std::vector<std::string>{"one word with blanks", "two"}));
  EXPECT_FALSE(r[0].document);
  EXPECT_EQ(r[1].program, doc);
  EXPECT_TRUE(r[1].document);
  EXPECT_EQ(r[2].program, tool);
}

TEST_F(Uregistry, ShellrunStartsWithArgumentsInTheWorkingFolder) {
  sys::setscriptedmode(false);
  std::string out = dir.file("out.txt");
  // The script writes to a .tmp name and then renames it, so the awaited file is never seen half
  // written. mv needs its full path because PATH holds only the test's bin folder.
  program("tool", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$(pwd)\" > '" + out + ".tmp'; /bin/mv '" + out +
                      ".tmp' '" + out + "'\n");
  std::string work = dir.file("work folder");
  fs::create_directories(work);
  std::string before = sys::currentfolder();
  // The blank, semicolon and $(c) must arrive as one untouched argument. Were a shell to interpret
  // them, the printed count or text would differ.
  EXPECT_EQ(shellrun("tool", {"a b; $(c)"}, work, sw_shownormal), shellok);
  EXPECT_EQ(sys::currentfolder(), before);
  ASSERT_TRUE(appears(out));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(readall(out), "1\na b; $(c)\n" + fs::canonical(work).string() + "\n");

  // A program named relative to the current folder is still the one started
  // from the working folder.
  fs::remove(out);
  // bin/tool exists below this folder but not below the working folder, so the name has to be
  // resolved before the switch to the working folder.
  ASSERT_TRUE(sys::setcurrentfolder(dir.path().string()));
  EXPECT_EQ(shellrun("bin/tool", {"relative"}, work, sw_shownormal), shellok);
  // Put back before the assertions, so that a failure does not leave later tests in the temporary
  // folder.
  sys::setcurrentfolder(before);
  ASSERT_TRUE(appears(out));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(readall(out), "1\nrelative\n" + fs::canonical(work).string() + "\n");

  // Found but not startable: reported, not ignored.
  program("broken", "#!/nonexistent/interpreter\n");
  std::int32_t r = shellrun("broken", {}, "", sw_shownormal);
  // Follows the Windows ShellExecute convention, where results of 32 or less mean failure.
  EXPECT_LE(r, 32);
  EXPECT_EQ(r, shellstartfailed);
}

TEST(Version, SplitTable) {
  struct row {
    const char* text;
    const char *major, *minor, *build, *release;
  } rows[] = {
      {"6.0.0.700", "6", "0", "700", "0"},
      {"6.0.0.7", "6", "0", "007", "0"},
      {"6.2.1.12345", "6", "2", "12345", "1"},
      {"1.2.3.0", "1", "2", "000", "3"},
  };
  for (const auto& r : rows) {
    std::string major = "?", minor = "?", build = "?", release = "?";
    splitversion(r.text, major, minor, build, release);
    EXPECT_EQ(major, r.major) << r.text;
    EXPECT_EQ(minor, r.minor) << r.text;
    EXPECT_EQ(build, r.build) << r.text;
    EXPECT_EQ(release, r.release) << r.text;
  }
  std::string a, b, c, d;
  EXPECT_THROW(splitversion("6.0.0", a, b, c, d), econverterror);
  EXPECT_THROW(splitversion("6.0.0.x", a, b, c, d), econverterror);
  EXPECT_THROW(splitversion("", a, b, c, d), econverterror);
}

TEST(Version, TheProgramsOwnVersion) {
  sys::fileversion v = sys::programversion();
  char build[16];
  std::snprintf(build, sizeof build, "%03d", v.build);
  // Only major and padded build appear: major 6 with build 7 reads 6.007.
  EXPECT_EQ(versionstring(), std::to_string(v.major) + "." + build);
  EXPECT_EQ(fileversion(""), sys::programversiontext());
  EXPECT_EQ(fileversion("/proc/self/exe"), sys::programversiontext());
  EXPECT_EQ(fileversion("/bin/sh"), "");  // no version entry
  // For a file without a version, fileversion answers with empty text, whereas versionstring
  // throws.
  EXPECT_THROW(versionstring("/bin/sh"), econverterror);
}

}  // namespace
