// The waiting window of a long dataset load on a real X screen (run by
// loadscreen.sh under a virtual X server): the cliques command on a
// 10,000-node network (100 MB of cells, read from a slow disk) opens the
// window during the load, the window is painted on the screen, and its
// " STOP!" ends the load; after quick reads, slow ones still bring the
// window up, painted. Every check is on order and state: what the window
// shows and what the command has done at the moment it is on the screen,
// and what the stopped run left.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/datasets/utrowsave.h"
#include "core/matrices/utsmat.h"
#include "platform/forms/controls.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "tests/support/windowshot.h"
#include "textforms/shellservices.h"
#include "workbench/analysis/subgroups/xcliques.h"
#include "workbench/shell/waitingform.h"

namespace vt::test {
namespace {

using clk = std::chrono::steady_clock;

// The ring of n nodes, each tied to the next and the one before, stored as
// bytes: n x n cells of which 2n are 1.
void writering(const std::string& name, std::int32_t n) {
  tsmat def;
  def.nr = def.nc = n;
  def.title = "ring";
  tsmatrowsave out;
  ASSERT_TRUE(out.begin(name, def, 1, bytedt));
  for (std::int32_t i = 1; i <= n; ++i) {
    float* c = out.cells();
    std::fill(c, c + n, 0.0f);
    c[i % n] = 1;            // i + 1
    c[(i + n - 2) % n] = 1;  // i - 1
    ASSERT_TRUE(out.append());
  }
  ASSERT_TRUE(out.finish());
}

// The waiting window over a slow disk: until the window shows, every read
// of the load waits a few milliseconds more (a report every millisecond, so
// each block read is one), so the 200 blocks of the load take a second at
// least, well past the window's delay, however fast the machine.
class slowdiskwaiting : public twaitingmonitor {
 protected:
  void onstart(const std::string& message, std::int64_t maximum) override {
    twaitingmonitor::onstart(message, maximum);
    setpace(1);
  }
  bool onstop() override {
    if (!waitingshown) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return twaitingmonitor::onstop();
  }
};

// What the window looked like on the screen when it was first found there.
struct sighting {
  bool found = false;
  bool loading = false;  // the search had not begun
  std::string message;
  windowshot shot;
  double secondsafterok = 0;
};

class loadscreenshot : public scriptedformtest {
 protected:
  loadscreenshot() : scriptedformtest("loadscreen") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    sys::setprogress(&slow);
    shellservices s;
    s.addmemoline = [this](const std::string& line) { memo.push_back(line); };
    setshellservices(std::move(s));
  }
  void TearDown() override {
    closewaiting();
    sys::setprogress(nullptr);
    clearshellservices();
    cliqueoptions() = cliquesettings();
    scriptedformtest::TearDown();
  }
  std::string answers(const std::string& input) const {
    return "form TCliqueDlg\nset \"Input dataset:\" = " + input +
           "\nset \"Analyze pattern of overlaps:\" = No\nset \"(Output) Clique indicator matrix:\" = " + file("sets") +
           "\nset \"(Output) Clique proximities:\" = " + file("prox") + "\npress OK\n";
  }

  // The first time the pump finds the waiting window shown: waits until the
  // screen has it, photographs it from the screen, then presses " STOP!".
  // From the dialog's OK to that press the program runs as on screen (not
  // scripted); the rest is recorded as in every scripted test.
  void watch() {
    if (busy_ || seen.found || !waitingform || !waitingform->window()->isVisible()) return;
    busy_ = true;
    QWidget* w = waitingform->window();
    seen.found = true;
    seen.secondsafterok = std::chrono::duration<double>(clk::now() - okat_).count();
    seen.loading = memo.empty();
    seen.message = waitingform->Box->text();
    seen.shot = photograph(*w, std::getenv("VT_LOADSHOT"));
    sys::setscriptedmode(true);
    QTest::mouseClick(waitingform->StopBtn->widget(), Qt::LeftButton);
    busy_ = false;
  }

  // Queues the dialog's answers; its OK turns the program to the screen.
  void queueonscreen(const std::string& text) {
    std::vector<forms::responder> rs = forms::parseanswers(text);
    ASSERT_EQ(rs.size(), 1u);
    forms::formanswer inner = rs[0].answer;
    rs[0].answer = [this, inner](forms::tform& f) {
      const int r = inner(f);
      if (r == forms::mrok) {
        okat_ = clk::now();
        sys::setscriptedmode(false);
      }
      return r;
    };
    forms::queue(std::move(rs[0]));
  }

  std::vector<std::string> memo;
  sighting seen;
  slowdiskwaiting slow;

 private:
  bool busy_ = false;
  clk::time_point okat_{};
};

TEST_F(loadscreenshot, TheWaitingWindowPaintsDuringALongLoadAndStopEndsIt) {
  ASSERT_TRUE(std::getenv("VT_LOADSHOT")) << "run by loadscreen.sh";
  // An earlier run's outputs, which the stopped run must leave as they are.
  writeliteraldataset(file("tri"), levels{{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}});
  forms::queueanswers(answers(file("tri")));
  std::string name;
  runcliques(name);
  const std::string header = readfile(file("sets") + ".##h"), data = readfile(file("sets") + ".##d");
  const std::string prox = readfile(file("prox") + ".##d");
  ASSERT_FALSE(header.empty());
  ASSERT_FALSE(prox.empty());

  writering(file("ring"), 10'000);
  memo.clear();
  sys::scriptedhandler().clear();
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [this] { watch(); });
  watcher.start();
  queueonscreen(answers(file("ring")));
  runcliques(name);
  watcher.stop();
  sys::setscriptedmode(true);

  std::printf("waiting window %dx%d on the screen %.2f s after OK: %zu colours, %.0f%% black\n", seen.shot.width,
              seen.shot.height, seen.secondsafterok, seen.shot.colours, 100 * seen.shot.blackshare);
  ASSERT_TRUE(seen.found) << "the load ended and no waiting window showed";
  EXPECT_TRUE(seen.shot.exposed);
  EXPECT_TRUE(seen.loading);  // found while the cells were still being read
  EXPECT_EQ(seen.message, "Extracting cliques");
  // Painted: a message, a gauge and a button, not the black of a window
  // mapped and never drawn.
  EXPECT_GT(seen.shot.width, 100);
  EXPECT_GE(seen.shot.colours, 4u);
  EXPECT_LT(seen.shot.blackshare, 0.5);
  // The press ended the load: the search never began, no box, the window
  // closed and the earlier outputs untouched.
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_TRUE(memo.empty());
  EXPECT_TRUE(sys::scriptedhandler().shown.empty());
  EXPECT_FALSE(waitingshown);
  EXPECT_EQ(readfile(file("sets") + ".##h"), header);
  EXPECT_EQ(readfile(file("sets") + ".##d"), data);
  EXPECT_EQ(readfile(file("prox") + ".##d"), prox);
}

// Quick polls (a header's labels read one by one), then slow ones (blocks
// read from a cold disk): the window still opens and paints a moment
// after the delay, not once a countdown learnt over the quick polls has
// run out. The real waiting monitor, paced as on screen; checks count
// polls, never seconds.
TEST_F(loadscreenshot, TheWindowPaintsOverSlowReadsThatFollowQuickOnes) {
  ASSERT_TRUE(std::getenv("VT_LOADSHOT")) << "run by loadscreen.sh";
  sys::setprogress(&waitingmonitor());
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [this] { watch(); });
  watcher.start();
  sys::setscriptedmode(false);
  int slow = 0;
  {
    sys::progressscope scope("Reading", 0);
    for (int i = 0; i < 1 << 22; ++i) scope.monitor().poll();
    // 2,000 reads of 3 ms at least: six seconds, fifteen times the delay.
    for (; slow < 2000 && !seen.found; ++slow) {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      scope.monitor().poll();
    }
  }
  watcher.stop();
  sys::setscriptedmode(true);
  std::printf("waiting window on the screen after %d slow reads: %zu colours, %.0f%% black\n", slow, seen.shot.colours,
              100 * seen.shot.blackshare);
  ASSERT_TRUE(seen.found) << "no waiting window in " << slow << " slow reads";
  EXPECT_TRUE(seen.shot.exposed);
  EXPECT_EQ(seen.message, "Reading");
  EXPECT_GE(seen.shot.colours, 4u);
  EXPECT_LT(seen.shot.blackshare, 0.5);
  EXPECT_FALSE(waitingshown);
}

}  // namespace
}  // namespace vt::test
