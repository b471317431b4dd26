// What a command lets escape reaches the person: the error box naming the
// command and the reason, then the log written so far, opened as a finished
// log opens; the command is still recorded, so Repeat runs it again. Both
// frames: the older commands' dialog-and-run loop and the newer commands'
// kept form whose OK runs the routine.
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "platform/forms/script.h"
#include "platform/system/progress.h"
#include "platform/system/scripted.h"
#include "tests/support/literalds.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"
#include "tests/workbench/shell/shelltest.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/workbenchcommands.h"

namespace vt::test {
namespace {

using namespace vt::forms;

class TFailingDlg : public tform {
 public:
  TFailingDlg() : tform("TFailingDlg", "Failing") {
    buttons().add<tbutton>("OKBtn", "OK", mrok);
    buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  }
};

class commandfailures : public shelltest {
 protected:
  // The texts of the logs opened in the log viewer (scripted: its starts);
  // the newer logs' UTF-16 read as its ASCII letters.
  static std::vector<std::string> viewed() {
    std::vector<std::string> out;
    for (const auto& s : sys::startrecords()) {
      if (!s.viewer) continue;
      std::string text = readall(s.program);
      std::erase(text, '\0');
      out.push_back(text);
    }
    return out;
  }
};

// A data file cut short: the reader raises its input/output error.
[[noreturn]] void readpastend(const std::string& fn) {
  std::ofstream(fn, std::ios::binary) << "ab";
  ufile f;
  if (f.open(fn, 'I') != 0) throw std::logic_error("the test file did not open");
  std::int32_t x = 0;
  f.loadblock(&x, sizeof x);
  throw std::logic_error("a short read raised nothing");
}

TEST_F(commandfailures, OlderFramePassThatThrowsShowsTheBoxAndTheLogSoFar) {
  struct failcase {
    const char* what;
    std::function<void(const std::string& work)> fail;
    std::string reason;
  };
  const std::vector<failcase> cases = {
      {"allocation refused", [](const std::string&) { throw std::bad_alloc(); }, "Unable to allocate memory."},
      {"file cut short", [](const std::string& w) { readpastend(w + "/camp.##d"); },
       "Read beyond end of file " + path("work") + "/camp.##d."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = start();
    forms::resetscript();
    sys::scriptedhandler().clear();
    int passes = 0;
    bool done = true;
    publishcommand("Degree1Click", [&](TMainForm&) {
      done = repeatdialogrun([] { return TFailingDlg().showmodal() == mrok; },
                             [&] {
                               ++passes;
                               logfile log("Degree Centrality", "vantor");
                               log.writeline("Input dataset: camp");
                               c.fail(path("work"));
                               return true;
                             });
      return std::string();
    });
    queue(answerform("TFailingDlg", [](tform& d) { return d.press("OKBtn"); }));
    ASSERT_TRUE(f.runhandler("Degree1Click"));
    EXPECT_EQ(shown(), std::vector<std::string>{"Error in Network > Centrality and Power > Degree: " + c.reason});
    const std::vector<std::string> logs = viewed();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("DEGREE CENTRALITY"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("Input dataset: camp"), std::string::npos) << logs[0];
    EXPECT_FALSE(done);
    // Still recorded: Repeat shows the dialog again and the pass runs again.
    EXPECT_EQ(f.getlastprocedure(), "degree1click");
    queue(answerform("TFailingDlg", [](tform& d) { return d.press("CancelBtn"); }));
    ASSERT_TRUE(f.runhandler("Repeat1Click"));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(pendinganswers(), 0u);
  }
}

TEST_F(commandfailures, NewerFrameRoutineThatThrowsShowsTheBoxAndTheLogSoFar) {
  TMainForm& f = start();
  forms::resetscript();
  sys::scriptedhandler().clear();
  TFailingDlg form;
  form.buttons().add<tbutton>("RunBtn", "Run")->onclick = [this] {
    tlogfile log("Density");
    log.put("Input dataset: camp");
    readpastend(path("work") + "/camp.##d");
  };
  publishcommand("Density1Click", [&](TMainForm&) {
    form.showmodal();
    return std::string();
  });
  queue(answerform("TFailingDlg", [](tform& d) { return d.press("RunBtn"); }));
  ASSERT_TRUE(f.runhandler("Density1Click"));
  EXPECT_EQ(shown(), std::vector<std::string>{"Error in Network > Cohesion > Density > Old Density procedure: "
                                              "Read beyond end of file " +
                                              path("work") + "/camp.##d."});
  const std::vector<std::string> logs = viewed();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Input dataset: camp"), std::string::npos) << logs[0];
}

// Fails the search it is asked to start, as a read or an allocation failing
// part-way through a run would.
class failingsearch : public sys::progressmonitor {
 public:
  failingsearch() { sys::setprogress(this); }
  ~failingsearch() override { sys::setprogress(nullptr); }

 protected:
  void onstart(const std::string&, std::int64_t) override { throw std::runtime_error("Disk full."); }
};

TEST_F(commandfailures, GroupSearchThatFailsIsShownOnceWithTheCommandsName) {
  struct failcase {
    const char* handler;
    std::string answers, command, logline;
  };
  const std::vector<failcase> cases = {
      {"KPlex1Click", "form TKPlexDlg\nset \"Input dataset:\" = net\nset \"Minimum size:\" = 2\npress OK\n",
       "Network > Subgroups > K-Plex", "Value of K:"},
      {"cliques1Click", "form TCliqueNDlg\nset \"Input dataset:\" = net\npress OK\n", "Network > Subgroups > N-Cliques",
       "Max Distance (n-):"},
      {"NClans1Click", "form TNClanDlg\nset \"Input dataset:\" = net\npress OK\n", "Network > Subgroups > N-Clan",
       "Max Distance (n-):"},
  };
  registerworkbenchcommands();
  writeliteraldataset(path("work/net"), levels{{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    TMainForm& f = start();
    forms::resetscript();
    sys::scriptedhandler().clear();
    sys::clearstartrecords();
    forms::queueanswers(c.answers);
    {
      failingsearch fail;
      ASSERT_TRUE(f.runhandler(c.handler));
    }
    EXPECT_EQ(shown(), std::vector<std::string>{"Error in " + c.command + ": Disk full."});
    const std::vector<std::string> logs = viewed();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(c.logline), std::string::npos) << logs[0];
    EXPECT_EQ(pendinganswers(), 0u);
  }
}

TEST_F(commandfailures, ScriptFailureStillEndsTheRunAndNothingIsShown) {
  TMainForm& f = start();
  sys::scriptedhandler().clear();
  publishcommand("Degree1Click", [&](TMainForm&) {
    repeatdialogrun(
        [] {
          TFailingDlg().showmodal();
          return true;
        },
        [] { return true; });
    return std::string();
  });
  // No answer for the dialog: the run must end, not the command be reported.
  EXPECT_THROW(f.runhandler("Degree1Click"), escript);
  EXPECT_TRUE(shown().empty());
}

TEST_F(commandfailures, AFinishedLogIsNotReopened) {
  TMainForm& f = start();
  sys::scriptedhandler().clear();
  publishcommand("Degree1Click", [&](TMainForm&) -> std::string {
    {
      logfile done("Finished", "vantor");
      done.writeline("complete");
    }
    throw std::runtime_error("Disk full.");
  });
  ASSERT_TRUE(f.runhandler("Degree1Click"));
  EXPECT_EQ(shown(), std::vector<std::string>{"Error in Network > Centrality and Power > Degree: Disk full."});
  EXPECT_TRUE(viewed().empty());
}

}  // namespace
}  // namespace vt::test
