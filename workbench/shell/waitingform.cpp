#include "workbench/shell/waitingform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#include "core/general/ucommon.h"
#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"
#include "workbench/shell/mainform.h"

namespace vt {

using namespace vt::forms;

TWaitingForm* waitingform = nullptr;
bool stoprequest = false;
std::int64_t waitingstep = 1;

namespace {

std::unique_ptr<TWaitingForm> openform;  // owns *waitingform
int scriptstopat = 0;                    // armed scripted press, 0: none
int checksofwindow = 0;

int clampint(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX)); }

void freewindow() {
  if (!openform) return;
  openform->closewindow();
  openform.reset();
  waitingform = nullptr;
}

void centreonscreen(tform& f) {
  QWidget* w = f.window();
  w->adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    QPoint c = s->availableGeometry().center();
    f.setposition(c.x() - w->width() / 2, c.y() - w->height() / 2);
  }
}

// The window is transient for this program's front window (without owning
// it), so the window manager keeps it above its own program only, never above
// another program's windows.
void keepaboveowner(TWaitingForm& f) {
  QWidget* w = f.window();
  QWidget* owner = QApplication::activeWindow();
  if (!owner || owner == w) owner = MainForm ? MainForm->window() : nullptr;
  if (!owner || owner == w) return;
  w->winId();
  owner->winId();
  if (w->windowHandle() && owner->windowHandle()) w->windowHandle()->setTransientParent(owner->windowHandle());
}

void openwaiting(const std::string& message, std::int64_t maximum, bool showgauge, std::int64_t step) {
  freewindow();
  openform = std::make_unique<TWaitingForm>();
  waitingform = openform.get();
  waitingform->Box->settext(message);
  waitingform->setgauge(maximum);
  waitingform->setgaugeposition(0);
  waitingform->Gauge1->setvisible(showgauge);
  waitingstep = std::max<std::int64_t>(1, step);
  if (!sys::scriptedmode()) {
    centreonscreen(*waitingform);
    keepaboveowner(*waitingform);
  }
  waitingform->show();
  record("waiting " + quotetext(message));
  waitingform->repaint();
  waitingshown = true;
  stoprequest = false;
  checksofwindow = 0;
}

}  // namespace

// ---- the window ------------------------------------------------------------

TWaitingForm::TWaitingForm() : tform("TWaitingForm", "Please wait ..........") {
  // No close box: the computation closes the window, never the user.
  window()->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Box = add<tedit>("Box", "Calculating ....");
  Box->setenabled(false);
  Box->setwidth(320);
  Gauge1 = add<tprogressbar>("Gauge1", 100);
  StopBtn = add<tbutton>("StopBtn", " STOP!");
  StopBtn->onclick = [this] { StopBtnClick(); };
  // Opening and closing clear a press; activation does not, because the
  // activation of a new window can be handled after a press in one pump.
  onclosequery = [this](bool& can) { can = closing_; };
}

void TWaitingForm::StopBtnClick() { stoprequest = true; }

void TWaitingForm::setgauge(std::int64_t maximum) {
  maximum = std::max<std::int64_t>(0, maximum);
  scale_ = maximum > INT_MAX ? maximum / INT_MAX + 1 : 1;
  Gauge1->setrange(0, clampint(maximum / scale_));
}

void TWaitingForm::setgaugeposition(std::int64_t value) { Gauge1->setposition(clampint(value / scale_)); }

void TWaitingForm::closewindow() {
  closing_ = true;
  close();
}

void TWaitingForm::repaint() {
  if (!sys::scriptedmode()) window()->repaint();
}

// ---- the procedures --------------------------------------------------------

void showwaiting(const std::string& message, std::int64_t maximum, bool showgauge, std::int64_t steps) {
  steps = std::max<std::int64_t>(1, steps);
  openwaiting(message, maximum, showgauge, maximum < steps ? 1 : maximum / steps);
}

void showwaitinggauge(const std::string& message, std::int64_t maximum, std::int64_t steps) {
  showwaiting(message, maximum, true, steps);
}

void setwaitingprogress(std::int64_t value) {
  if (!waitingform) return;
  waitingform->setgaugeposition(value);
  if (!sys::scriptedmode()) waitingform->window()->update();
}

bool stepwaiting(std::int64_t value) {
  if (value % waitingstep != 0) return false;
  bool stop = checkstop();
  if (waitingform) {
    waitingform->setgaugeposition(value);
    waitingform->repaint();
  }
  return stop;
}

void setwaitingtext(const std::string& message) {
  if (!waitingform) return;
  waitingform->Box->settext(message);
  record("waiting " + quotetext(message));
  if (!sys::scriptedmode()) waitingform->window()->update();
}

void closewaiting() {
  if (!waitingshown) return;
  freewindow();
  waitingshown = false;
  stoprequest = false;
  record("waiting closed");
}

bool checkstop() {
  if (sys::scriptedmode()) {
    if (waitingform && scriptstopat > 0 && ++checksofwindow == scriptstopat) {
      scriptstopat = 0;
      waitingform->StopBtn->click();
    }
  } else {
    // Windows repaint; only the waiting window takes input, and Esc is its
    // " STOP!". Without a waiting window the pump still repaints.
    application::processpaintonly(waitingform ? waitingform->window() : nullptr, [] {
      if (waitingform) stoprequest = true;
    });
  }
  bool r = stoprequest;
  stoprequest = false;
  if (r) record("waiting stopped");
  return r;
}

void scriptwaitingstop(int k) {
  scriptstopat = std::max(0, k);
  checksofwindow = 0;
}

// ---- the monitor -----------------------------------------------------------

void twaitingmonitor::onstart(const std::string& message, std::int64_t maximum) {
  // On screen the window reports by the clock; scripted runs count units.
  setpace(sys::scriptedmode() ? 0 : pacems);
  ownswindow_ = !(waitingshown && waitingform);
  if (ownswindow_) {
    pending_ = message;
    // A computation shorter than the delay shows no window; a scripted one
    // records its window at once.
    if (!paced()) openpending();
    return;
  }
  pending_.clear();
  setwaitingtext(message);
  waitingform->setgauge(maximum);
  waitingform->setgaugeposition(0);
}

void twaitingmonitor::ontext(const std::string& message) {
  if (ownswindow_ && !opened_) pending_ = message;
  else setwaitingtext(message);
}

void twaitingmonitor::openpending() {
  openwaiting(pending_, maximum(), maximum() > 0, interval());
  pending_.clear();
  opened_ = true;
}

void twaitingmonitor::onposition(std::int64_t value) {
  if (ownswindow_ && !opened_ && running()) {
    if (elapsedms() < showdelayms) return;
    openpending();
  }
  if (!waitingform) return;
  waitingform->setgaugeposition(value);
  waitingform->repaint();
}

void twaitingmonitor::onmaximum(std::int64_t maximum) {
  // A window not open yet takes the new gauge when it opens.
  if (!waitingform || (ownswindow_ && !opened_)) return;
  waitingform->setgauge(maximum);
  waitingform->setgaugeposition(0);
  waitingform->Gauge1->setvisible(maximum > 0);
  waitingstep = interval();
  waitingform->repaint();
}

bool twaitingmonitor::onstop() {
  if (ownswindow_ && !opened_) {
    if (elapsedms() < showdelayms) {
      // Not shown yet: the windows still repaint, nothing else gets input.
      if (!sys::scriptedmode()) application::processpaintonly(nullptr, nullptr);
      return false;
    }
    openpending();
  }
  return vt::checkstop();  // not the member of the base
}

void twaitingmonitor::onblocking() {
  if (!running() || !(ownswindow_ || waitingform)) return;
  if (ownswindow_ && !opened_) openpending();
  if (sys::scriptedmode() || !waitingform) return;
  // A window just mapped is drawn at its first expose, which only a pump
  // handles: wait for it a moment, so the call does not run under a window
  // mapped and never drawn.
  QWindow* w = waitingform->window()->windowHandle();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  while (w && !w->isExposed() && std::chrono::steady_clock::now() < until) {
    application::processpaintonly(waitingform->window(), [] { stoprequest = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  waitingform->repaint();  // drawn now, not at a later pump
}

void twaitingmonitor::ondone() {
  if (ownswindow_ && opened_) closewaiting();
  ownswindow_ = opened_ = false;
  pending_.clear();
}

twaitingmonitor& waitingmonitor() {
  static twaitingmonitor m;
  return m;
}

void installwaitingmonitor() { sys::setprogress(&waitingmonitor()); }

// ---- progress form and message window -------------------------------------

TProgressDlg::TProgressDlg() : tform("TProgressDlg", " Computational Progress") {
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  Memo1 = add<tmemo>("Memo1");
}

void TProgressDlg::stepit() { ProgressBar1->setposition(ProgressBar1->position() + step); }

void TProgressDlg::onstart(const std::string& message, std::int64_t maximum) {
  ProgressBar1->setrange(0, clampint(maximum));
  ProgressBar1->setposition(0);
  if (!message.empty()) Memo1->addline(message);
  if (!sys::scriptedmode() && showing()) window()->repaint();
}

void TProgressDlg::ontext(const std::string& message) { Memo1->addline(message); }

void TProgressDlg::onposition(std::int64_t value) {
  ProgressBar1->setposition(clampint(value));
  if (!sys::scriptedmode() && showing()) window()->repaint();
}

TMessDlg::TMessDlg() : tform("TMessDlg", "Message") { MessLine = add<tlabel>("MessLine"); }

}  // namespace vt
