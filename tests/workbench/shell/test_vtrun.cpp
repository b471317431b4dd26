// End to end: the test driver starts the workbench headless, runs handlers
// with the answers of a file, prints what a person would have seen and shuts
// down as the program does.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/uregistry.h"
#include "core/utsmatds.h"
#include "platform/system/files.h"
#include "tests/support/testsupport.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

std::string readall(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string replaceall(std::string s, const std::string& from, const std::string& to) {
  if (from.empty()) return s;
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string quoted(const std::string& s) { return "'" + replaceall(s, "'", "'\\''") + "'"; }

class vtrun : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::canonical(root.path()).string();
    for (const char* d : {"home", "docs", "tmp", "work", "runtime"}) fs::create_directories(path(d));
    fs::permissions(path("runtime"), fs::perms::owner_all, fs::perm_options::replace);
  }
  std::string path(const std::string& rel) const { return base + "/" + rel; }

  struct result {
    int code = -1;
    std::string out, err;
  };
  // Runs the driver in the test's folder with its own home, documents and
  // temporary folder; the output with the folder and the version text masked.
  result run(const std::vector<std::string>& args) const {
    std::string cmd = "cd " + quoted(base) + " && env HOME=" + quoted(path("home")) +
                      " XDG_DOCUMENTS_DIR=" + quoted(path("docs")) + " TMPDIR=" + quoted(path("tmp")) +
                      " XDG_RUNTIME_DIR=" + quoted(path("runtime")) + " QT_QPA_PLATFORM=offscreen " +
                      quoted(VT_VTRUN);
    for (const auto& a : args) cmd += " " + quoted(a);
    cmd += " 2>" + quoted(path("stderr.txt"));
    result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = replaceall(replaceall(r.out, base, "@ROOT@"), versionstring(), "@VERSION@");
    r.err = readall(path("stderr.txt"));
    return r;
  }
  std::string ini(const std::string& name) const { return readall(path("config/Quorvane/" + name)); }

  tempfolder root{"vtrun"};
  std::string base;
};

TEST_F(vtrun, RunsHandlersWithAnswersAndShutsDown) {
  const std::string golden = VT_SHELLGOLDEN;
  result r = run({"--cwd", "work", "--config", "config", "--answers", golden + "/testdriver.answers", "--clock",
                  "2026-01-02 03:04:05", "TestDriver1Click", "TestDriver1Click", "Repeat1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, readall(golden + "/testdriver.out"));
  EXPECT_EQ(r.err.find("vtrun:"), std::string::npos) << r.err;

  // The dataset stays in the working folder.
  tsmatds m;
  ASSERT_TRUE(m.load(path("work/ring")));
  ASSERT_EQ(m.nr, 3);
  ASSERT_EQ(m.nc, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.fget(i, j), i == j ? 0.0L : 2.5L) << i << "," << j;

  // Settings written back, logs erased, the scratch folder probed.
  std::string settings = ini("Vantor.ini");
  EXPECT_NE(settings.find("WorkingDir=" + path("work") + "\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("ScratchPath=" + path("config") + "\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("UnicodeLabels=-1\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("[MainForm]"), std::string::npos) << settings;
  EXPECT_EQ(settings.find("DataFiles="), std::string::npos) << settings;  // nothing was set up
  EXPECT_EQ(ini("Vantor/folders.txt"), path("work") + "\n");
  EXPECT_TRUE(sys::fileexists(path("config/test_1234.txt")));
  for (const auto& e : fs::directory_iterator(path("config")))
    EXPECT_EQ(e.path().filename().string().rfind("vantorlog", 0), std::string::npos) << e.path();
}

TEST_F(vtrun, FirstStartWithAnExistingDataFolderStartsThere) {
  fs::create_directories(path("docs/VANTOR data"));
  result r = run({"--config", "config"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");  // no "Directory none does not exist."
  std::string settings = ini("Vantor.ini");
  EXPECT_NE(settings.find("WorkingDir=" + path("docs/VANTOR data") + "\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("DataFiles=" + path("docs/VANTOR data") + "\n"), std::string::npos) << settings;
}

TEST_F(vtrun, UnknownHandlersAndUnansweredFormsFailTheRun) {
  const std::string golden = VT_SHELLGOLDEN;
  struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      // The run stops at the unknown name: the driver's command after it does not run.
      {{"--answers", golden + "/testdriver.answers", "NoSuch1Click", "TestDriver1Click"},
       "no handler is published as NoSuch1Click"},
      {{"TestDriver1Click"}, "TTestDriverDlg"},
  };
  for (const auto& c : cases) {
    fs::remove_all(path("config"));
    std::vector<std::string> args{"--cwd", "work", "--config", "config"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    result r = run(args);
    EXPECT_EQ(r.code, 2) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("=== log"), std::string::npos) << r.out;
    // Shut down all the same.
    EXPECT_NE(ini("Vantor.ini").find("WorkingDir=" + path("work")), std::string::npos) << c.err;
  }
  EXPECT_EQ(run({"--clock", "tomorrow"}).code, 1);
  EXPECT_EQ(run({"--bogus"}).code, 1);
}

TEST_F(vtrun, AHandlerWithoutItsCommandSaysSoAndTheRunGoesOn) {
  result r = run({"--cwd", "work", "--config", "config", "Metis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "=== message Data > Export > Metis is not yet available in this version.\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace vt::test
