// End to end: the test driver starts the workbench headless, runs handlers
// with the answers of a file, prints what a person would have seen and shuts
// down as the program does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/names/uregistry.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/files.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// The driver run with arguments of the test's own; the settings files it wrote.
class vtrun : public vtrunner {
 protected:
  std::string ini(const std::string& name) const { return readfile(path("config/Quorvane/" + name)); }
};

TEST_F(vtrun, RunsHandlersWithAnswersAndShutsDown) {
  const std::string golden = VT_SHELLGOLDEN;
  result r = run({"--cwd", "work", "--config", "config", "--answers", golden + "/testdriver.answers", "--clock",
                  "2026-01-02 03:04:05", "TestDriver1Click", "TestDriver1Click", "Repeat1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, readfile(golden + "/testdriver.out"));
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
  // Nothing is left beside the settings: no probe file, no log.
  for (const auto& e : fs::directory_iterator(path("config")))
    EXPECT_EQ(e.path().filename().string(), "Quorvane") << e.path();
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
      // A mistyped name is answered with the handlers it comes nearest to.
      {{"TestDrivr1Click"}, "the nearest published handlers:\n  TestDriver1Click"},
      // A control the form does not have: the answer names those it has.
      {{"--answers", golden + "/testdriver-nosuchbox.answers", "TestDriver1Click"}, "(controls: "},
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

// --describe prints a command's form from the command table's rows: what it
// reads and writes, each box with its kind and meaningful range, and what it
// holds; the form is cancelled, so nothing is written.
TEST_F(vtrun, DescribePrintsTheFormItsBoxesRangesAndOutputs) {
  result r = run({"--cwd", "work", "--config", "config", "--describe", "markovclustering1click"});
  EXPECT_EQ(r.code, 0) << r.err;
  for (const char* line :
       {"command MarkovClustering1Click (Network > Subgroups > Markov Clustering)\nreads a network\n",
        "form TMarkovClustering \"Markov Clustering\"\n",
        "  GammaParam \"Gamma Inflation Factor:\": box (number above 1) = \"2\"\n",
        "  MaxitParam \"Maximum Iterations:\": box (number, at least 1) = \"25\"\n",
        "  PruningThreshholdParam \"Pruning Threshhold:\": box (number, at least 0 and at most 1)",
        "  OutputFn \"(Output) Clustering partition\": box (names an output)",
        "  LumpSingletons \"Lump singletons together\": check box = \"yes\"\n",
        "outputs: \"(Output) Clustering partition\"\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  EXPECT_EQ(r.out.find("=== log"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_empty(path("work"))) << "the cancelled form wrote something";
  EXPECT_EQ(run({"--describe", "a", "b"}).code, 1);
}

}  // namespace
}  // namespace vt::test
