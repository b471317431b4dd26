#include <QPushButton>
#include <QWidget>

#include "platform/system/clock.h"
#include "platform/system/progress.h"
#include "shelltest.h"
#include "workbench/shell/utimer.h"
#include "workbench/shell/waitingform.h"

using namespace vt;
using namespace vt::forms;

namespace {

class Waiting : public vt::test::ShellDialogs {
 protected:
  void TearDown() override {
    scriptwaitingstop(0);
    waitingshown = true;  // whatever a test left open
    closewaiting();
    sys::setprogress(nullptr);
    sys::clearfixedclock();
    ShellDialogs::TearDown();
  }
};

// A kernel's loop as the design has them: units of work, a report at each,
// an early end when asked to stop. Returns the last unit finished.
int kernel(int units) {
  sys::progressscope p("Calculating ...", units, 10);
  int done = 0;
  for (int i = 1; i <= units; ++i) {
    if (sys::progress().step(i)) break;
    done = i;
  }
  return done;
}

}  // namespace

TEST_F(Waiting, TheWindowAsShown) {
  showwaiting("Calculating ...", 40, true, 10);
  ASSERT_NE(waitingform, nullptr);
  EXPECT_TRUE(waitingshown);
  EXPECT_EQ(waitingform->caption(), "Please wait ..........");
  EXPECT_EQ(waitingform->Box->text(), "Calculating ...");
  EXPECT_FALSE(waitingform->Box->enabled());
  EXPECT_EQ(waitingform->StopBtn->caption(), " STOP!");
  EXPECT_TRUE(waitingform->Gauge1->visible());
  EXPECT_EQ(waitingform->Gauge1->position(), 0);
  setwaitingprogress(30);
  EXPECT_EQ(waitingform->Gauge1->position(), 30);
  setwaitingtext("Printing ...");
  EXPECT_EQ(waitingform->Box->text(), "Printing ...");
  closewaiting();
  EXPECT_FALSE(waitingshown);
  EXPECT_EQ(waitingform, nullptr);

  showwaiting("Preparing to background print picture ...", 100, false, 10);
  EXPECT_FALSE(waitingform->Gauge1->visible());
  closewaiting();
  closewaiting();  // nothing open: nothing happens
  setwaitingprogress(5);
  setwaitingtext("ignored");

  EXPECT_EQ(transcripttext(),
            "show TWaitingForm \"Please wait ..........\"\n"
            "waiting \"Calculating ...\"\n"
            "waiting \"Printing ...\"\n"
            "waiting closed\n"
            "show TWaitingForm \"Please wait ..........\"\n"
            "waiting \"Preparing to background print picture ...\"\n"
            "waiting closed\n");
}

TEST_F(Waiting, StepIntervalFromMaximumAndSteps) {
  struct {
    std::int64_t maximum, steps, step;
  } cases[] = {{5, 10, 1}, {1000, 10, 100}, {1005, 10, 100}, {0, 10, 1}, {50, 0, 50}, {7, -3, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maximum);
    showwaiting("x", c.maximum, true, c.steps);
    EXPECT_EQ(waitingstep, c.step);
  }

  // Between reporting units stepwaiting neither checks nor moves the gauge.
  showwaiting("x", 1000, true, 10);
  scriptwaitingstop(1);  // " STOP!" at the first check
  EXPECT_FALSE(stepwaiting(250));
  EXPECT_EQ(waitingform->Gauge1->position(), 0);
  EXPECT_TRUE(stepwaiting(300));
  EXPECT_EQ(waitingform->Gauge1->position(), 300);
  EXPECT_FALSE(stepwaiting(400));
}

TEST_F(Waiting, StopCountsOnceAndOnlyWhileTheWindowIsUp) {
  showwaiting("Calculating ...", 10, true, 10);
  waitingform->press("STOP!");
  EXPECT_TRUE(stoprequest);
  EXPECT_TRUE(checkstop());
  EXPECT_FALSE(checkstop());

  // A press is forgotten when a new window opens or the window closes.
  waitingform->press("StopBtn");
  showwaiting("again", 10, true, 10);
  EXPECT_FALSE(checkstop());
  waitingform->press("StopBtn");
  closewaiting();
  EXPECT_FALSE(checkstop());
}

TEST_F(Waiting, KernelStopsAfterKStepsThroughTheProgressMonitor) {
  installwaitingmonitor();
  EXPECT_EQ(kernel(1000), 1000);  // nobody presses: the whole run
  EXPECT_FALSE(waitingshown);

  forms::resetscript();
  scriptwaitingstop(3);
  EXPECT_EQ(kernel(1000), 299);  // reports at 100, 200; " STOP!" seen at 300
  EXPECT_FALSE(waitingshown);    // closed at the end of the run
  EXPECT_EQ(waitingform, nullptr);
  EXPECT_EQ(transcripttext(),
            "show TWaitingForm \"Please wait ..........\"\n"
            "waiting \"Calculating ...\"\n"
            "waiting stopped\n"
            "waiting closed\n");
  EXPECT_EQ(kernel(1000), 1000);  // the scripted press was used up

  // Into a window its caller opened: the same stop, and the window stays.
  showwaiting("Outer", 10, true, 10);
  scriptwaitingstop(2);
  EXPECT_EQ(kernel(5), 1);
  EXPECT_TRUE(waitingshown);
  EXPECT_EQ(waitingform->Box->text(), "Calculating ...");
  EXPECT_EQ(waitingform->Gauge1->position(), 2);
}

TEST_F(Waiting, GaugeTakesMaximaBeyondItsIntRange) {
  installwaitingmonitor();
  const std::int64_t big = 6'000'000'000;
  sys::progressscope p("Counting ...", big, 10);
  p.monitor().setposition(big);
  p.monitor().setposition(big / 2);
  EXPECT_EQ(waitingform->Gauge1->position(), 1'000'000'000);  // scaled by 3
}

TEST_F(Waiting, ProgressFormAndMessageWindow) {
  TProgressDlg prog;
  EXPECT_EQ(prog.caption(), " Computational Progress");
  sys::setprogress(&prog);
  {
    sys::progressscope p("Computing beta centrality", 4, 4);
    for (int i = 1; i <= 4; ++i) sys::progress().step(i);
    sys::progress().settext("Done.");
  }
  EXPECT_EQ(prog.ProgressBar1->position(), 4);
  std::vector<std::string> lines{"Computing beta centrality", "Done."};
  EXPECT_EQ(prog.Memo1->lines(), lines);
  prog.ProgressBar1->setposition(1);
  prog.stepit();
  EXPECT_EQ(prog.ProgressBar1->position(), 2);
  sys::setprogress(nullptr);

  TMessDlg mess;
  mess.show();
  mess.MessLine->setcaption("Printing page 1");
  mess.close();
  EXPECT_FALSE(mess.showing());
  EXPECT_EQ(transcripttext(), "show TMessDlg \"Message\"\n");
}

TEST_F(Waiting, StopwatchMarksAndWrapsAfterTen) {
  auto at = [](int second) {
    sys::datetime t;
    t.year = 2024, t.month = 3, t.day = 1, t.hour = 10, t.second = second;
    sys::setfixedclock(t);
  };
  const double second = 1.0 / 86400.0;
  at(0);
  timer w;
  EXPECT_EQ(w.nmarks, 1);
  EXPECT_EQ(w.labels[0], "Begin");
  at(3);
  w.mark("load");
  EXPECT_EQ(w.labels[1], "load");
  EXPECT_NEAR(w.elapsed[1], 3 * second, 1e-9);
  EXPECT_NEAR(w.interval[1], 3 * second, 1e-9);
  at(5);
  w.mark();
  EXPECT_EQ(w.labels[2], "2");
  EXPECT_NEAR(w.interval[2], 2 * second, 1e-9);
  EXPECT_NEAR(w.elapsed[2], 5 * second, 1e-9);

  // Twelve marks after a reset: marks 1 and 2 hold the eleventh and twelfth.
  at(10);
  w.reset();
  for (int k = 1; k <= 12; ++k) {
    at(10 + 2 * k);
    w.mark("m" + std::to_string(k));
  }
  EXPECT_EQ(w.labels[0], "Begin");
  EXPECT_EQ(w.labels[1], "m11");
  EXPECT_EQ(w.labels[2], "m12");
  EXPECT_EQ(w.labels[10], "m10");
  EXPECT_EQ(w.nmarks, 3);
  EXPECT_NEAR(w.elapsed[2], 24 * second, 1e-9);
  EXPECT_NEAR(w.interval[1], 2 * second, 1e-9);  // from m10, the mark before it
}

TEST_F(Waiting, InteractiveWindowShowsTakesTheStopAndRefusesItsCloseBox) {
  sys::setscriptedmode(false);
  showwaiting("Calculating ...", 100, true, 10);
  QWidget* w = waitingform->window();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);

  w->close();  // the title bar: refused
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(waitingform->showing());

  // The press reaches the window as a queued event, which checkstop pumps.
  auto* button = static_cast<QPushButton*>(waitingform->StopBtn->widget());
  QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
  EXPECT_TRUE(checkstop());
  EXPECT_FALSE(checkstop());
  closewaiting();
  EXPECT_EQ(waitingform, nullptr);
  sys::setscriptedmode(true);
}
