// The waiting window as a person meets it (not scripted): a long loop shows
// it after a moment, its gauge moves, the program's other windows repaint
// while their input is dropped, and " STOP!" or Esc ends the loop soon.
// Runs on the offscreen platform with the suite, and on a virtual X screen
// as the test "waitingwindow.screen" when xvfb-run is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>

#include "core/general/ucommon.h"
#include "platform/forms/application.h"
#include "platform/system/progress.h"
#include "platform/system/scripted.h"
#include "workbench/shell/waitingform.h"

namespace vt {
namespace {

using clk = std::chrono::steady_clock;

double seconds(clk::time_point a, clk::time_point b) { return std::chrono::duration<double>(b - a).count(); }

class paintcounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class waitingscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    wasscripted_ = sys::scriptedmode();
    sys::setscriptedmode(false);
    forms::application::ensure();
    installwaitingmonitor();
    otherwindow = std::make_unique<QWidget>();
    QWidget& other = *otherwindow;
    other.resize(200, 100);
    button = new QPushButton("Run again", &other);
    QObject::connect(button, &QPushButton::clicked, [this] { ++otherclicks; });
    other.installEventFilter(&counter);
    other.show();
    QApplication::processEvents();
  }
  void TearDown() override {
    closewaiting();
    sys::setprogress(nullptr);
    otherwindow.reset();
    sys::setscriptedmode(wasscripted_);
  }

  // A loop of short units, as the kernels have, that ends when stopped (or
  // after 30 s); `during` runs once, 1.1 s after the start, from the pump.
  void run(const std::function<void()>& during) {
    QTimer::singleShot(700, [&] {
      sawwindow = waitingform && waitingform->window()->isVisible();
      if (waitingform) {
        gaugefirst = waitingform->Gauge1->position();
        caption = waitingform->caption();
      }
      otherwindow->update();
      QTest::mouseClick(button, Qt::LeftButton);  // dropped: the program is busy
    });
    // Later, so that pumps in between paint what the update asked for.
    QTimer::singleShot(1100, [&] {
      pressed = clk::now();
      during();
    });
    const auto start = clk::now();
    sys::progressscope p("Calculating ...", 1'000'000'000, 10);
    volatile double sink = 0;
    for (std::int64_t i = 1;; ++i) {
      for (int k = 0; k < 2000; ++k) sink = sink + k * 0.5;
      if (p.monitor().step(i)) break;
      if (seconds(start, clk::now()) > 30) break;
      if (waitingform && pressed == clk::time_point{}) gaugelast = waitingform->Gauge1->position();
    }
    ended = clk::now();
    stopped = p.monitor().stopped();
  }

  std::unique_ptr<QWidget> otherwindow;  // another window of the program
  QPushButton* button = nullptr;
  paintcounter counter;
  int otherclicks = 0;
  bool sawwindow = false, stopped = false;
  int gaugefirst = -1, gaugelast = -1;
  std::string caption;
  clk::time_point pressed{}, ended{};

 private:
  bool wasscripted_ = false;
};

TEST_F(waitingscreen, StopEndsTheLoopAndOtherWindowsRepaint) {
  const int paintsbefore = counter.paints;
  run([] { QTest::mouseClick(waitingform->StopBtn->widget(), Qt::LeftButton); });
  EXPECT_TRUE(sawwindow);
  EXPECT_EQ(caption, "Please wait ..........");
  EXPECT_TRUE(stopped);
  EXPECT_GT(gaugefirst, 0);          // the gauge moved before the press
  EXPECT_GT(gaugelast, gaugefirst);  // and on while the window was up
  EXPECT_EQ(otherclicks, 0);
  EXPECT_GT(counter.paints, paintsbefore);
  const double after = seconds(pressed, ended);
  std::printf("stopped %.3f s after the press\n", after);
  EXPECT_LT(after, 1.0);
  EXPECT_FALSE(waitingshown);  // closed at the end of the computation
}

TEST_F(waitingscreen, EscInAnyWindowIsStop) {
  run([this] { QTest::keyClick(otherwindow.get(), Qt::Key_Escape); });
  EXPECT_TRUE(sawwindow);
  EXPECT_TRUE(stopped);
  EXPECT_LT(seconds(pressed, ended), 1.0);
}

// Announced before a call that cannot be stopped, the window shows at once,
// whatever its delay, and is on the screen (exposed) before the call
// begins; a Stop pressed meanwhile counts at the check after the call.
TEST_F(waitingscreen, ABlockingCallShowsTheWindowFirst) {
  {
    sys::progressscope p("Decomposing", 0);
    EXPECT_EQ(waitingform, nullptr);  // held back by the delay
    EXPECT_NO_THROW(sys::stoparoundblocking());
    p.monitor().showbeforeblocking();
    ASSERT_NE(waitingform, nullptr);
    EXPECT_TRUE(waitingform->window()->isVisible());
    EXPECT_TRUE(waitingform->window()->windowHandle()->isExposed());
    EXPECT_EQ(waitingform->Box->text(), "Decomposing");
    waitingform->StopBtn->click();
    EXPECT_THROW(sys::stoparoundblocking(), sys::stoprequested);
  }
  EXPECT_FALSE(waitingshown);
}

// A computation shorter than the delay shows no window at all.
TEST_F(waitingscreen, AShortComputationShowsNoWindow) {
  {
    sys::progressscope p("Calculating ...", 100, 10);
    for (int i = 1; i <= 100; ++i) EXPECT_FALSE(p.monitor().step(i));
    EXPECT_EQ(waitingform, nullptr);
  }
  EXPECT_FALSE(waitingshown);
}

}  // namespace
}  // namespace vt
