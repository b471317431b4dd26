#include "platform/forms/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

#include "platform/forms/lazyicon.h"
#include "platform/forms/script.h"
#include "platform/forms/scriptinternal.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"

namespace vt::forms {

namespace {

using namespace vt::sys;

struct buttonresult {
  unsigned bit;
  int result;
  QMessageBox::StandardButton standard;
};
const buttonresult buttonresults[] = {
    {mbok, mrok, QMessageBox::Ok},
    {mbcancel, mrcancel, QMessageBox::Cancel},
    {mbyes, mryes, QMessageBox::Yes},
    {mbno, mrno, QMessageBox::No},
    {mbabort, mrabort, QMessageBox::Abort},
    {mbretry, mrretry, QMessageBox::Retry},
    {mbignore, mrignore, QMessageBox::Ignore},
    {mball, mrall, QMessageBox::NoButton},
    {mbyestoall, mryestoall, QMessageBox::YesToAll},
    {mbnotoall, mrnotoall, QMessageBox::NoToAll},
};

const char* kindname(msgkind k) {
  switch (k) {
    case msgkind::information:
      return "information";
    case msgkind::warning:
      return "warning";
    case msgkind::error:
      return "error";
    case msgkind::confirmation:
      return "confirmation";
    default:
      return "plain";
  }
}

std::string apptitle = "Vantor";

// The program's main window as the box's owner when no window is active (no
// window manager gives one the focus): the largest top-level window showing.
QWidget* largestwindow() {
  QWidget* best = nullptr;
  long long area = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->isMinimized() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    const long long a = static_cast<long long>(w->width()) * w->height();
    if (a > area) {
      best = w;
      area = a;
    }
  }
  return best;
}

// The message boxes of the forms layer: real ones for a person, answers from
// the responder queue (or the platform's queue, or the default) when scripted.
class formsmessages : public messagehandler {
 public:
  int show(const messagerequest& r) override {
    int answer = scriptedmode() ? scripted(r) : interactive(r);
    std::string entry = std::string("message ") + kindname(r.kind) + " ";
    if (!r.caption.empty()) entry += quotetext(r.caption) + ": ";
    record(entry + quotetext(r.text) + " -> " + modalresultname(answer));
    return answer;
  }

 private:
  static int scripted(const messagerequest& r) {
    responder a;
    if (detail::takeanswer(responder::kind::message, a)) {
      scriptedhandler().shown.push_back(r);
      std::string k = a.keyword;
      for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (k == "default") return r.defaultresult;
      int mr = modalresultfromname(a.keyword);
      for (const auto& b : buttonresults)
        if (b.result == mr && (r.buttons & b.bit)) return mr;
      std::string where = a.line ? "answers line " + std::to_string(a.line) + ": " : std::string();
      throw escript(where + "the message " + quotetext(r.text) + " has no button " + a.keyword);
    }
    return scriptedhandler().show(r);  // records it; its queue, else the default
  }

  static int interactive(const messagerequest& r) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::string title = r.caption;
    switch (r.kind) {
      case msgkind::information:
        icon = QMessageBox::Information;
        if (title.empty()) title = "Information";
        break;
      case msgkind::warning:
        icon = QMessageBox::Warning;
        if (title.empty()) title = "Warning";
        break;
      case msgkind::error:
        icon = QMessageBox::Critical;
        if (title.empty()) title = "Error";
        break;
      case msgkind::confirmation:
        icon = QMessageBox::Question;
        if (title.empty()) title = "Confirm";
        break;
      default:
        if (title.empty()) title = apptitle;
        break;
    }
    // Over the form that shows it: the dialog in front, else the active
    // window, else the main window.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    if (!owner) owner = largestwindow();
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(r.text), QMessageBox::NoButton, owner);
    std::map<QAbstractButton*, int> results;
    QAbstractButton* escape = nullptr;
    unsigned buttons = r.buttons ? r.buttons : mbok;
    for (const auto& b : buttonresults) {
      if (!(buttons & b.bit)) continue;
      QAbstractButton* btn = b.standard == QMessageBox::NoButton
                                 ? static_cast<QAbstractButton*>(box.addButton("All", QMessageBox::AcceptRole))
                                 : box.addButton(b.standard);
      results[btn] = b.result;
      if (b.result == r.defaultresult) box.setDefaultButton(static_cast<QPushButton*>(btn));
      if (b.result == mrcancel || (!escape && (b.result == mrno || b.result == mrok))) escape = btn;
    }
    if (escape) box.setEscapeButton(escape);
    if (owner) {
      // Centred on it whatever the window manager would do.
      box.adjustSize();
      const QPoint c = owner->frameGeometry().center();
      box.move(c.x() - box.width() / 2, c.y() - box.height() / 2);
    }
    box.exec();
    auto it = results.find(box.clickedButton());
    if (it != results.end()) return it->second;
    return escape ? results[escape] : mrcancel;
  }
};

formsmessages& handler() {
  static formsmessages h;
  return h;
}

// The font database's helper thread (prefillfonts).
struct fontprefill {
  std::thread worker;
  void join() {
    if (worker.joinable()) worker.join();
  }
  ~fontprefill() { join(); }
};
fontprefill prefill;

// Destroyed with the main thread's thread-local objects, which the language
// ends before any static object: the font thread is joined there, before
// Qt's own statics go.
bool processending = false;
struct exitwatch {
  ~exitwatch() {
    processending = true;
    prefill.join();
  }
};
thread_local exitwatch watch;

// The application's style with its standard icons read when first drawn:
// the menu bar asks for its extension button's icon when it is made, and
// reading that picture loads every image-format module Qt has. An icon asked
// with a style option depends on it and is made at once.
class lazyiconstyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const override {
    if (option) return QProxyStyle::standardIcon(sp, option, widget);
    QPointer<const QWidget> w(widget);
    QPointer<QStyle> base(baseStyle());
    return lazyicon([base, sp, w] { return base ? base->standardIcon(sp, nullptr, w.data()) : QIcon(); });
  }
};

int argc0 = 1;
char arg0[] = "vantor";
char* argv0[] = {arg0, nullptr};
QApplication* app = nullptr;
bool inrun = false;  // run() is in the message loop

}  // namespace

void application::start(int& argc, char** argv) {
  if (app) return;
  (void)&watch;  // made for the thread that runs the user interface
  if (scriptedmode() && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (QCoreApplication::instance()) {
    app = qobject_cast<QApplication*>(QCoreApplication::instance());
  } else {
    app = new QApplication(argc, argv);  // lives as long as the process
    // Over the style Qt chose (the platform's, or the one the command line
    // or the environment names).
    if (QStyle* chosen = QStyleFactory::create(QApplication::style()->name()))
      QApplication::setStyle(new lazyiconstyle(chosen));
  }
  // Qt takes the locale from the environment; our number formatting wants "C".
  std::setlocale(LC_NUMERIC, "C");
  setmessagehandler(&handler());
}

void application::ensure() {
  if (!app) start(argc0, argv0);
}

void application::prefillfonts() {
  ensure();
  if (prefill.worker.joinable()) return;
  prefill.worker = std::thread([] { (void)QFontDatabase::families(); });
}

bool application::started() { return app != nullptr; }

bool application::exiting() { return processending; }

int application::run() {
  ensure();
  inrun = true;
  int r = QApplication::exec();
  inrun = false;
  detail::rethrowpending();
  return r;
}

void application::terminate() {
  // exit, not quit: quit first asks every window to close, and a window that
  // is closing already (the main window ending the program) refuses. Outside
  // the loop it does nothing: Qt would keep the request and end the next
  // modal showing at once.
  if (app && inrun) QApplication::exit(0);
}

void application::processmessages() {
  if (!app) return;
  QApplication::processEvents();
  detail::rethrowpending();
}

namespace {

bool isuserinput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// Lets input through only to one widget and its children; a close box
// pressed on any other window is refused.
class inputgate : public QObject {
 public:
  inputgate(QWidget* allowed, const std::function<void()>& onescape) : allowed_(allowed), onescape_(onescape) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t == QEvent::Close) {
      if (!e->spontaneous() || within(o)) return false;
      e->ignore();
      return true;
    }
    if (!isuserinput(t)) return false;
    if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      // One Esc reaches several receivers (the window, then the widget).
      if (!escaped_ && onescape_) onescape_();
      escaped_ = true;
      return true;
    }
    return !within(o);
  }

 private:
  QWidget* allowed_;
  const std::function<void()>& onescape_;
  bool escaped_ = false;

  bool within(QObject* o) const {
    if (!allowed_) return false;
    QWidget* w = qobject_cast<QWidget*>(o);
    if (!w) {
      // Events reach the window of a widget first; it forwards them.
      if (auto* win = qobject_cast<QWindow*>(o)) return allowed_->window()->windowHandle() == win;
      return false;
    }
    return w == allowed_ || allowed_->isAncestorOf(w);
  }
};

}  // namespace

void application::processpaintonly(QWidget* allowed, const std::function<void()>& onescape) {
  if (!app) return;
  inputgate gate(allowed, onescape);
  app->installEventFilter(&gate);
  QApplication::processEvents();
  app->removeEventFilter(&gate);
  detail::rethrowpending();
}

std::string application::title() { return apptitle; }

void application::seticon(const std::string& resource) {
  ensure();
  QApplication::setWindowIcon(lazyfileicon(QString::fromStdString(resource)));
}

void application::settitle(const std::string& t) {
  // Kept for our own message boxes only: as Qt's display name it would be
  // appended to every window's caption on X11 ("... -- Version 6 — Vantor").
  apptitle = t;
}

}  // namespace vt::forms
