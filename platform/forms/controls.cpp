/*
 * Builds the controls of a form over Qt widgets and lets a person or a script drive them alike. A
 * control's constructor makes its widget, has the parent container place it and watches its
 * events; a signal caused by the person passes through firefromqt to fire, which runs the handler
 * and then lets the owning form close if a modal result was set. A setter that reports its change
 * blocks Qt's signal and calls fire itself. A form owns its components and in scripted mode takes
 * queued answers instead of running a message loop.
 */
#include "platform/forms/controls.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <map>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/forms/application.h"
#include "platform/forms/qtext.h"
#include "platform/forms/formstext.h"
#include "platform/forms/lazyicon.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
#include "platform/forms/scriptinternal.h"
#include "platform/system/failures.h"
#include "platform/system/packedrows.h"
#include "platform/system/scripted.h"

namespace vt::forms {

namespace {

using detail::lowerascii;
using detail::trimblanks;

// A whole non-negative decimal number.
bool parseindex(const std::string& s, int& out) {
  // Digits only, so a sign, a point or a blank inside makes it fail. At most nine digits are
  // taken, because 999999999 still fits an int and atoi cannot overflow then; "007" gives 7. On
  // failure out keeps its value.
  std::string t = trimblanks(s);
  if (t.empty() || t.size() > 9) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  out = std::atoi(t.c_str());
  return true;
}

// Reads the whole trimmed text as a decimal int with an optional sign. strtol stops at the first
// character it cannot use, so the test of *end turns away "12px", and errno catches what does not
// fit a long. The comparison with INT_MIN and INT_MAX is needed where long is wider than int. out
// is written on success only.
bool parseint(const std::string& s, int& out) {
  std::string t = trimblanks(s);
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(t.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// The index of the item that a script names by text, else by 0-based index.
int itemfor(const std::vector<std::string>& items, const std::string& value) {
  // Text wins over position: with the items "10" and "20", the value "10" gives index 0, while "1"
  // matches no text and gives index 1. Both sides go through normalcaption, so case, access keys
  // and a final colon do not count, and the first of equal items is taken. -1 means that neither
  // reading fits.
  std::string want = normalcaption(value);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (normalcaption(items[i]) == want) return static_cast<int>(i);
  int k;
  if (parseindex(value, k) && k < static_cast<int>(items.size())) return k;
  return -1;
}

// Blank parts are dropped, so "a, ,b" gives "a" and "b", and an empty value gives no part. The
// last part has no comma after it: comma then stands at the end of the text and pos moves one past
// it, which ends the loop.
std::vector<std::string> splitlist(const std::string& value) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos <= value.size()) {
    std::size_t comma = value.find(',', pos);
    if (comma == std::string::npos) comma = value.size();
    std::string part = trimblanks(value.substr(pos, comma - pos));
    if (!part.empty()) out.push_back(part);
    pos = comma + 1;
  }
  return out;
}

}  // namespace

// Gives the text as a person reads it: "&Save" becomes "Save" and "Cut && Paste" becomes "Cut &
// Paste". The doubled sign is looked for first and its second half stepped over, since that half
// would otherwise be examined as the start of an access key.
std::string stripaccel(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      } else if (!accesskeyafter(caption, i)) {
        out += '&';  // no access key follows: the sign is text
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// The form in which captions are compared, so that a script may write "name" for "&Name:". One
// final colon goes, together with the blanks before it. Two different captions can come out equal,
// which the callers settle: itemfor takes the first, while tform::resolve reports a clash.
std::string normalcaption(const std::string& caption) {
  std::string t = trimblanks(stripaccel(caption));
  if (!t.empty() && t.back() == ':') t = trimblanks(t.substr(0, t.size() - 1));
  return lowerascii(t);
}

// Returns false with out untouched for a word it does not know, so a caller can tell a wrong value
// from a false one.
bool parsetruth(const std::string& s, bool& out) {
  std::string t = lowerascii(trimblanks(s));
  if (t == "true" || t == "1" || t == "yes" || t == "on" || t == "checked") out = true;
  else if (t == "false" || t == "0" || t == "no" || t == "off" || t == "unchecked") out = false;
  else return false;
  return true;
}

// ---- component -----------------------------------------------------------

tcomponent::tcomponent(tform* owner, std::string n) : name(std::move(n)), owner_(owner) {}
tcomponent::~tcomponent() = default;

// Throws, so nothing after a call to it runs; the scriptset methods rely on that and have no
// return after it. The message names the form's class if there is an owner, then the component, by
// its quoted caption when it has no name.
void tcomponent::cannot(const std::string& what) const {
  std::string who = name.empty() ? quotetext(caption()) : name;
  std::string where = owner_ ? owner_->classname() + ": " : std::string();
  throw escript(where + who + " " + what);
}

void tcomponent::scriptset(const std::string&) { cannot("cannot be set"); }
void tcomponent::scriptpress() { cannot("cannot be pressed"); }

void tcomponent::fire(const std::function<void()>& handler) {
  // A form being taken down runs no handler: the part of it that the
  // handlers belong to is gone already, and Qt still signals while the
  // widgets go (a page control changes its page as its pages are removed).
  if (owner_ && owner_->clearing_) return;
  std::function<void()> h = handler;  // the handler may replace itself
  if (h) h();
  // Reached with an empty handler too, so a modal result set before the event, as tbutton::click
  // does, closes the form even without an onclick.
  if (owner_) owner_->afterevent();
}

// The way in for events that Qt raises; code that changes a value calls fire itself. The caption,
// or the name when there is none, is copied before the handler runs, so a handler that changes the
// caption does not alter what is passed to dispatchevent.
void tcomponent::firefromqt(const std::function<void()>& handler) {
  std::string c = caption();
  detail::dispatchevent({}, detail::commandcaption(c.empty() ? name : c), [&] { fire(handler); });
}

// ---- control -------------------------------------------------------------

class controlwatch : public QObject {
 public:
  // The widget is the filter's QObject parent, so the watch goes with the widget and needs no
  // delete. It keeps a plain pointer to the control, which therefore has to live as long as the
  // widget; ~tcontrol deletes the widget for that reason too.
  controlwatch(tcontrol* c, QWidget* w) : QObject(w), c_(c) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      // Only a move of the focus between controls of a form enters or leaves
      // one; switching windows or opening a popup (a menu, the control's own
      // drop-down list) does not.
      case QEvent::FocusIn:
        if (c_->onenter && !elsewhere(e)) c_->firefromqt(c_->onenter);
        break;
      case QEvent::FocusOut:
        if (c_->onexit && !elsewhere(e)) c_->firefromqt(c_->onexit);
        break;
      case QEvent::MouseButtonDblClick:
        if (c_->ondblclick) c_->firefromqt(c_->ondblclick);
        break;
      case QEvent::KeyPress: {
        // The key goes to onkeydown as a key code first, then to onkeypress as a character. Both
        // lambdas hold the local variable by reference, and a handler that sets it to 0 swallows
        // the key: returning true keeps it from the widget, and a key swallowed by onkeydown does
        // not get to onkeypress.
        auto* k = static_cast<QKeyEvent*>(e);
        if (c_->onkeydown) {
          int vk = virtualkey(k);
          if (vk != 0) {
            c_->firefromqt([&] { c_->onkeydown(vk); });
            if (vk == 0) return true;  // swallowed
          }
        }
        if (!c_->onkeypress) break;
        char32_t key = 0;
        // These keys get their control codes by hand, Enter on the number pad the same as Return.
        // For other keys toUcs4 joins a surrogate pair into one character, and a key without text
        // leaves 0 and skips onkeypress.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) key = 13;
        else if (k->key() == Qt::Key_Escape) key = 27;
        else if (k->key() == Qt::Key_Backspace) key = 8;
        else if (!k->text().isEmpty()) key = k->text().toUcs4().value(0);
        if (key == 0) break;
        c_->firefromqt([&] { c_->onkeypress(key); });
        if (key == 0) return true;  // swallowed
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  // The class library's virtual-key code of a key; 0 for a lone modifier.
  static int virtualkey(const QKeyEvent* k) {
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return vk_return;
      case Qt::Key_Escape:
        return vk_escape;
      case Qt::Key_Backspace:
        return vk_back;
      case Qt::Key_Tab:
        return vk_tab;
      case Qt::Key_Up:
        return vk_up;
      case Qt::Key_Down:
        return vk_down;
      case Qt::Key_Delete:
        return vk_delete;
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_Meta:
        return 0;
      default:
        break;
    }
    // F5 gives vk_f1 + 4. Letters and digits have their ASCII values in Qt, so they pass
    // unchanged. A key such as Left, 0x01000012 in Qt, falls through to the end and gives 0x100 +
    // 0x12 = 0x112.
    if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F24) return vk_f1 + (k->key() - Qt::Key_F1);
    if ((k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) || (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9))
      return k->key();
    return 0x100 + (k->key() & 0xffff);  // any other key: a code no named key uses
  }
  static bool elsewhere(QEvent* e) {
    Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || QApplication::activePopupWidget();
  }
  tcontrol* c_;
};

// While place runs the object is still only a tcontrol, so a container's place may use c.widget()
// but nothing of the derived class. The control then goes to the end of children_, which keeps the
// order of making; tform::resolve and captionfor rely on that order to match a label with its
// control.
tcontrol::tcontrol(tcontainer& parent, std::string n, QWidget* w)
    : tcomponent(&parent.form(), std::move(n)), widget_(w), parent_(&parent) {
  parent.place(*this);
  parent.children_.push_back(this);
  if (!name.empty()) widget_->setObjectName(qs(name));
  watchevents(w);
}

// For a form, whose window has no parent container: nothing is placed and no controlwatch is set,
// as formwindow handles its own events.
tcontrol::tcontrol(tform* owner, std::string n, QWidget* w) : tcomponent(owner, std::move(n)), widget_(w) {}

// parent_ is null when the container went first, since ~tcontainer clears it in its children.
// Deleting a widget takes its child widgets along, so the controls inside a container have to be
// gone before it; tform::destroy keeps that order. While the process is ending the widget is left
// alone.
tcontrol::~tcontrol() {
  if (parent_) parent_->removechild(this);
  if (!application::exiting()) delete widget_;
}

void tcontrol::watchevents(QWidget* w) { new controlwatch(this, w); }

void tcontrol::setenabled(bool on) {
  enabled_ = on;
  widget_->setEnabled(on);
}

void tcontrol::setvisible(bool on) {
  visible_ = on;
  widget_->setVisible(on);
}

// Goes by the flags of the control and of the containers above it, not by what Qt shows: in
// scripted mode the window is not put on the screen, and isVisible would be false for all of them.
// The search for hidden tabs starts at the parent because a page tests its own tab in
// ttabsheet::usable.
bool tcontrol::usable() const {
  for (const tcontrol* c = this; c; c = c->parent_)
    if (!c->enabled_ || !c->visible_) return false;
  // A page that is not shown hides what it holds.
  for (const tcontrol* c = parent_; c; c = c->parent_)
    if (auto* t = dynamic_cast<const ttabsheet*>(c); t && !t->tabvisible()) return false;
  return true;
}

std::string tcontrol::hint() const { return ss(widget_->toolTip()); }
void tcontrol::sethint(const std::string& h) { widget_->setToolTip(qs(h)); }
void tcontrol::setfocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool tcontrol::focused() const { return widget_->hasFocus(); }
int tcontrol::width() const { return widget_->width(); }
int tcontrol::height() const { return widget_->height(); }
void tcontrol::setwidth(int w) { widget_->setFixedWidth(w); }
void tcontrol::setheight(int h) { widget_->setFixedHeight(h); }
void tcontrol::setfont(const std::string& family, int points) {
  QFont f(qs(family), points);
  // With this hint Qt looks for another fixed-width font when the Courier family is not installed,
  // so text set in columns stays aligned.
  if (family.rfind("Courier", 0) == 0) f.setStyleHint(QFont::TypeWriter);
  widget_->setFont(f);
}
std::string tcontrol::fontfamily() const { return widget_->font().family().toStdString(); }
int tcontrol::fontsize() const { return widget_->font().pointSize(); }

void tcontrol::setspan(int columns) {
  span_ = std::max(1, columns);
  if (parent_) parent_->setspanof(*this, span_);
}

// The old connection goes before a new one is made, so setting a menu twice does not open two. The
// slot keeps the plain pointer: the menu has to outlive the widget or be taken off first with
// nullptr. The point arrives in the widget's coordinates, while popup is given screen ones.
void tcontrol::setpopupmenu(tpopupmenu* m) {
  widget_->setContextMenuPolicy(m ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  QObject::disconnect(widget_, &QWidget::customContextMenuRequested, nullptr, nullptr);
  if (!m) return;
  QWidget* w = widget_;
  QObject::connect(w, &QWidget::customContextMenuRequested, w, [m, w](const QPoint& p) {
    QPoint g = w->mapToGlobal(p);
    m->popup(g.x(), g.y());
  });
}

// ---- container -----------------------------------------------------------

tcontainer::tcontainer(tcontainer& parent, std::string n, QWidget* w, bool haslayout)
    : tcontrol(parent, std::move(n), w) {
  // The methods that place things test grid_, since a page control is made without a grid: its
  // QTabWidget arranges the pages.
  if (haslayout) grid_ = new QGridLayout(w);
}

tcontainer::tcontainer(tform* owner, std::string n, QWidget* w, QGridLayout* grid)
    : tcontrol(owner, std::move(n), w), grid_(grid) {}

// A child that outlives its container must not call removechild on it later, so it forgets its
// parent here.
tcontainer::~tcontainer() {
  for (tcontrol* c : children_) c->parent_ = nullptr;
}

tform& tcontainer::form() const { return *owner(); }

// next_ counts the cells used since the last setflow, and rowbase_ is the row where that block
// begins. With three columns, next_ = 4 gives row 4 / 3 = 1 and column 4 % 3 = 1, counted from
// rowbase_; the other flows count along one column or one row.
void tcontainer::place(tcontrol& c) {
  if (!grid_) return;
  int row, col;
  switch (flow_) {
    case tflow::vertical:
      row = next_;
      col = 0;
      break;
    case tflow::horizontal:
      row = 0;
      col = next_;
      break;
    default:
      row = next_ / columns_;
      col = next_ % columns_;
      break;
  }
  grid_->addWidget(c.widget(), rowbase_ + row, col);
  ++next_;
}

// QGridLayout has no call to change the span of an item, so the widget is taken out and put back
// at the same place. For the control made last next_ moves on by the difference, so that in a grid
// flow the following one does not land in a covered cell: going from one column to three adds 2.
// An earlier control leaves next_ alone, as its followers have their places already.
void tcontainer::setspanof(tcontrol& c, int columns) {
  if (!grid_) return;
  int index = grid_->indexOf(c.widget());
  if (index < 0) return;
  int row, col, rs, cs;
  grid_->getItemPosition(index, &row, &col, &rs, &cs);
  grid_->removeWidget(c.widget());
  grid_->addWidget(c.widget(), row, col, rs, columns);
  if (!children_.empty() && children_.back() == &c) next_ += columns - cs;
}

// Once cells are used, the new flow begins below the rows the grid has so far. With nothing placed
// since the last change the start row stays, so calling it twice leaves no gap. columns_ is kept
// at 1 or more because place divides by it.
void tcontainer::setflow(tflow f, int columns) {
  if (grid_ && next_ > 0) {
    rowbase_ = grid_->rowCount();
    next_ = 0;
  }
  flow_ = f;
  columns_ = std::max(1, columns);
}

void tcontainer::skip(int cells) { next_ += std::max(0, cells); }

// The empty item and the stretch factor work together: its column or row takes the space left
// over, which pushes what follows to the right or down. In a grid flow it only passes over one
// cell. The flow has to be set before, as it decides the direction.
void tcontainer::addstretch() {
  if (!grid_) return;
  int row, col;
  switch (flow_) {
    case tflow::horizontal:
      row = 0;
      col = next_;
      grid_->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), rowbase_ + row, col);
      grid_->setColumnStretch(col, 1);
      break;
    case tflow::vertical:
      row = next_;
      col = 0;
      grid_->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), rowbase_ + row, col);
      grid_->setRowStretch(rowbase_ + row, 1);
      break;
    default:
      break;
  }
  ++next_;
}

void tcontainer::setmargins(int m) {
  if (grid_) grid_->setContentsMargins(m, m, m, m);
}

void tcontainer::removechild(tcontrol* c) {
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

// ---- label ---------------------------------------------------------------

tlabel::tlabel(tcontainer& parent, std::string n, const std::string& caption)
    : tcontrol(parent, std::move(n), new QLabel), label_(static_cast<QLabel*>(widget())) {
  setcaption(caption);
}

void tlabel::setcaption(const std::string& c) {
  caption_ = c;
  // Qt shows the access key only for a label with a buddy; without one the
  // "&" would show, so it is taken out.
  label_->setText(focus_ ? qcaption(c) : qs(stripaccel(c)));
}

void tlabel::setfocuscontrol(tcontrol* c) {
  focus_ = c;
  label_->setBuddy(c ? c->widget() : nullptr);
  // The caption is set again because its text depends on focus_: with a linked control the sign
  // marks an access key, without one it is removed.
  setcaption(caption_);
}

void tlabel::setwordwrap(bool on) { label_->setWordWrap(on); }
void tlabel::setpicture(const std::string& resource) { label_->setPixmap(QPixmap(qs(resource))); }

// ---- edit ----------------------------------------------------------------

tedit::tedit(tcontainer& parent, std::string n, const std::string& text)
    : tcontrol(parent, std::move(n), new QLineEdit), edit_(static_cast<QLineEdit*>(widget())) {
  edit_->setText(qs(text));
  connectedit();
}

// For an edit inside a composite widget. The base class watches outer, but focus and keys go to
// the line edit, so that gets a watch of its own; without it onenter, onkeydown and the like would
// miss them.
tedit::tedit(tcontainer& parent, std::string n, QWidget* outer, QLineEdit* edit)
    : tcontrol(parent, std::move(n), outer), edit_(edit) {
  if (edit != outer) watchevents(edit);
  connectedit();
}

// textEdited reports changes made by the person and not those made through setText, so settext has
// to run onchange itself.
void tedit::connectedit() {
  QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString&) { firefromqt(onchange); });
}

std::string tedit::text() const { return ss(edit_->text()); }

// Setting the text that is already there runs no handler, so an onchange that writes the same text
// back does not call itself without end. The blocker covers the assignment alone; onchange runs
// after it is lifted.
void tedit::settext(const std::string& t) {
  if (text() == t) return;
  {
    QSignalBlocker b(edit_);
    edit_->setText(qs(t));
  }
  fire(onchange);
}

bool tedit::readonly() const { return edit_->isReadOnly(); }
void tedit::setreadonly(bool on) { edit_->setReadOnly(on); }
// 32767 is the limit a QLineEdit starts with, so 0 or less takes an earlier limit off again.
void tedit::setmaxlength(int n) { edit_->setMaxLength(n > 0 ? n : 32767); }
void tedit::setminchars(int n) {
  // The frame and the text margins come on top of the characters.
  edit_->setMinimumWidth(QFontMetrics(edit_->font()).averageCharWidth() * n + 12);
}
void tedit::setpassword(bool on) { edit_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
int tedit::selstart() const { return edit_->cursorPosition(); }
void tedit::setselstart(int pos) { edit_->setCursorPosition(pos); }
void tedit::selectall() { edit_->selectAll(); }

void tedit::scriptset(const std::string& value) {
  if (readonly()) cannot("is read-only");
  settext(value);
}

namespace {
// The stretch factor 1 gives the spare width to the edit. The widget holds exactly one QLabel and
// one QLineEdit, which is how the tlabelededit constructor finds them again with findChild.
QWidget* labelededitwidget() {
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel);
  row->addWidget(new QLineEdit, 1);
  return w;
}
QLineEdit* editof(QWidget* w) { return w->findChild<QLineEdit*>(); }
}  // namespace

// The outer widget has to exist before the base class is built and is searched for its parts
// afterwards, so this constructor makes it and hands it to the second one.
tlabelededit::tlabelededit(tcontainer& parent, std::string n, const std::string& labelcaption, const std::string& text)
    : tlabelededit(parent, std::move(n), labelcaption, text, labelededitwidget()) {}

tlabelededit::tlabelededit(tcontainer& parent, std::string n, const std::string& labelcaption, const std::string& text,
                           QWidget* outer)
    : tedit(parent, std::move(n), outer, editof(outer)), label_(outer->findChild<QLabel*>()) {
  label_->setBuddy(editof(outer));
  setlabelcaption(labelcaption);
  {
    QSignalBlocker b(editof(outer));
    editof(outer)->setText(qs(text));
  }
}

void tlabelededit::setlabelcaption(const std::string& c) {
  labelcaption_ = c;
  label_->setText(qs(c));
}

// ---- button --------------------------------------------------------------

tbutton::tbutton(tcontainer& parent, std::string n, const std::string& caption, int mr)
    : tcontrol(parent, std::move(n), new QPushButton), modalresult(mr), button_(static_cast<QPushButton*>(widget())) {
  setcaption(caption);
  // In a QDialog a push button is an automatic default, and Enter would press whichever has the
  // focus; this leaves the matter to setdefault.
  button_->setAutoDefault(false);
  QObject::connect(button_, &QPushButton::clicked, button_,
                   [this] { detail::dispatchevent({}, detail::commandcaption(caption_), [this] { click(); }); });
}

void tbutton::setcaption(const std::string& c) {
  caption_ = c;
  button_->setText(qcaption(c));
}

void tbutton::setdefault(bool on) {
  default_ = on;
  button_->setDefault(on);
}

// The flag is just kept, as a QPushButton has no such property: on Escape the form looks for the
// button through cancelbutton().
void tbutton::setcancel(bool on) { cancel_ = on; }

// A default or OK button first asks the usable edits of the form: the first onokcheck that returns
// false leaves the modal result at mrnone and skips onclick, so the form stays open. Otherwise the
// form gets this button's result before onclick runs, and the handler can set it back to mrnone to
// keep the form open. The closing itself comes from afterevent at the end of fire.
void tbutton::click() {
  tform* f = owner();
  if (f && (default_ || modalresult == mrok))
    for (const auto& c : f->components())
      if (auto* e = dynamic_cast<tedit*>(c.get()); e && e->onokcheck && e->usable() && !e->onokcheck()) {
        f->modalresult = mrnone;
        return;
      }
  if (f) f->modalresult = modalresult;
  fire(onclick);
}

// ---- check box and radio button ------------------------------------------

tcheckbox::tcheckbox(tcontainer& parent, std::string n, const std::string& caption, bool checked)
    : tcontrol(parent, std::move(n), new QCheckBox), box_(static_cast<QCheckBox*>(widget())) {
  setcaption(caption);
  box_->setChecked(checked);
  QObject::connect(box_, &QCheckBox::clicked, box_, [this](bool) { firefromqt(onclick); });
}

void tcheckbox::setcaption(const std::string& c) {
  caption_ = c;
  box_->setText(qcaption(c));
}

bool tcheckbox::checked() const { return box_->checkState() == Qt::Checked; }

void tcheckbox::setchecked(bool on) {
  // A grayed box is not checked() either, so without the second test setchecked(false) would leave
  // it grayed.
  if (checked() == on && !grayed()) return;
  {
    QSignalBlocker b(box_);
    box_->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  fire(onclick);
}

void tcheckbox::setallowgrayed(bool on) { box_->setTristate(on); }

bool tcheckbox::grayed() const { return box_->checkState() == Qt::PartiallyChecked; }

// QCheckBox turns tristate on by itself when it is given PartiallyChecked, hence the test: a box
// that does not allow the grayed state stays as it is, and onclick does not run.
void tcheckbox::setgrayed() {
  if (grayed() || !box_->isTristate()) return;
  {
    QSignalBlocker b(box_);
    box_->setCheckState(Qt::PartiallyChecked);
  }
  fire(onclick);
}

void tcheckbox::scriptset(const std::string& value) {
  if (box_->isTristate() && (value == "grayed" || value == "greyed")) {
    setgrayed();
    return;
  }
  bool on;
  if (!parsetruth(value, on)) cannot("cannot be set to " + quotetext(value) + " (true or false)");
  setchecked(on);
}

tradiobutton::tradiobutton(tcontainer& parent, std::string n, const std::string& caption, bool checked)
    : tcontrol(parent, std::move(n), new QRadioButton), button_(static_cast<QRadioButton*>(widget())) {
  caption_ = caption;
  button_->setText(qcaption(caption));
  button_->setChecked(checked);
  QObject::connect(button_, &QRadioButton::clicked, button_, [this](bool) { firefromqt(onclick); });
}

bool tradiobutton::checked() const { return button_->isChecked(); }

void tradiobutton::setchecked(bool on) {
  if (checked() == on) return;
  {
    QSignalBlocker b(button_);
    button_->setAutoExclusive(on);  // unchecking the checked one needs this off
    button_->setChecked(on);
    button_->setAutoExclusive(true);
  }
  // The button that becomes checked reports it; a neighbour that Qt unchecks in its favour runs no
  // onclick, and neither does a button unchecked by code.
  if (on) fire(onclick);
}

void tradiobutton::scriptset(const std::string& value) {
  bool on;
  if (!parsetruth(value, on)) cannot("cannot be set to " + quotetext(value) + " (true or false)");
  setchecked(on);
}

// ---- radio group ---------------------------------------------------------

tradiogroup::tradiogroup(tcontainer& parent, std::string n, const std::string& caption, std::vector<std::string> items,
                         int itemindex)
    : tcontrol(parent, std::move(n), new QGroupBox),
      box_(static_cast<QGroupBox*>(widget())),
      grid_(new QGridLayout(box_)),
      group_(new QButtonGroup(box_)) {
  setcaption(caption);
  items_ = std::move(items);
  rebuild();
  if (itemindex >= 0 && itemindex < static_cast<int>(items_.size())) {
    index_ = itemindex;
    group_->button(index_)->setChecked(true);
  }
  // A click on the button already checked still gives idClicked. It is dropped here, so onclick
  // runs only when the choice changes, and index_ is up to date before the handler asks for it.
  QObject::connect(group_, &QButtonGroup::idClicked, box_, [this](int id) {
    if (id == index_) return;
    index_ = id;
    firefromqt(onclick);
  });
}

void tradiogroup::setcaption(const std::string& c) {
  caption_ = c;
  box_->setTitle(qcaption(c));
}

// Button ids equal item indexes, which index_ and setitemindex depend on. Items fill column by
// column: five items in two columns give (5 + 2 - 1) / 2 = 3 rows, so item 3 goes to row 0 of
// column 1. The new buttons are all unchecked; the callers reset the choice or check its button
// again.
void tradiogroup::rebuild() {
  for (QAbstractButton* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  int n = static_cast<int>(items_.size());
  int rows = (n + columns_ - 1) / columns_;
  for (int i = 0; i < n; ++i) {
    auto* b = new QRadioButton(qs(items_[static_cast<std::size_t>(i)]), box_);
    group_->addButton(b, i);
    grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
  }
}

void tradiogroup::setitems(std::vector<std::string> items) {
  items_ = std::move(items);
  index_ = -1;
  rebuild();
}

void tradiogroup::setcolumns(int n) {
  columns_ = std::max(1, n);
  int keep = index_;
  rebuild();
  // The old checked button is gone after rebuild(), so the choice is marked on its successor,
  // which has the same id. No onclick runs, since the choice is the same.
  index_ = keep;
  if (index_ >= 0) group_->button(index_)->setChecked(true);
}

// An index out of range means no choice. An exclusive group refuses to uncheck its checked button,
// so exclusivity is lifted while all of them are cleared. onclick runs for a change made by code
// as well.
void tradiogroup::setitemindex(int i) {
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == index_) return;
  index_ = i;
  {
    QSignalBlocker b(group_);
    if (i < 0) {
      group_->setExclusive(false);
      for (QAbstractButton* btn : group_->buttons()) btn->setChecked(false);
      group_->setExclusive(true);
    } else {
      group_->button(i)->setChecked(true);
    }
  }
  fire(onclick);
}

void tradiogroup::scriptset(const std::string& value) {
  int i = itemfor(items_, value);
  if (i < 0) cannot("has no item " + quotetext(value));
  setitemindex(i);
}

// ---- combo box -----------------------------------------------------------

namespace {
// Makes an editable box's editor when the box is first polished, which its
// showing does before it lays out the window.
class comboeditorwatch : public QObject {
 public:
  comboeditorwatch(tcombobox* c, QWidget* w) : QObject(w), c_(c) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Polish) {
      // The filter comes off first so that the work is done once, and it is deleted later because
      // its own method is still running. Returning false lets the box go on with its polishing.
      o->removeEventFilter(this);
      c_->makeeditor();
      deleteLater();
    }
    return false;
  }

 private:
  tcombobox* c_;
};
}  // namespace

tcombobox::tcombobox(tcontainer& parent, std::string n, tcombostyle style, std::vector<std::string> items)
    : tcontrol(parent, std::move(n), new QComboBox), combo_(static_cast<QComboBox*>(widget())), style_(style) {
  // Until the box is polished its text lives in pending_, so a form that is never shown can be
  // filled and read without a line edit being made.
  if (style == tcombostyle::dropdown) new comboeditorwatch(this, combo_);
  setitems(items);
  // The class library runs onselect for a choice from the list, or onchange
  // when there is no onselect.
  QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) { firefromqt(onselect ? onselect : onchange); });
}

// Returns at once unless the box is still waiting for its editor. The line edit exists only after
// setEditable, so the completer, the event watch and textEdited are dealt with after it. The text
// goes in last because making the box editable fills in the current item's text; from then on the
// line edit holds the text and pending_ is empty.
void tcombobox::makeeditor() {
  if (!waiting()) return;
  editor_ = true;
  QSignalBlocker b(combo_);
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  if (!completion_) combo_->setCompleter(nullptr);
  watchevents(combo_->lineEdit());
  QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_,
                   [this](const QString&) { firefromqt(onchange); });
  combo_->setEditText(qs(pending_));
  pending_.clear();
}

void tcombobox::nocompletion() {
  completion_ = false;
  if (editor_) combo_->setCompleter(nullptr);
}

std::vector<std::string> tcombobox::items() const {
  std::vector<std::string> out;
  for (int i = 0; i < combo_->count(); ++i) out.push_back(ss(combo_->itemText(i)));
  return out;
}

// addItem on an empty QComboBox makes the first item current, so the choice is set back to none. A
// box with free text keeps what it had: the text is read before the change and written back after
// it. While the editor is waiting the text stays in pending_, and setEditText has no line edit to
// change.
void tcombobox::setitems(const std::vector<std::string>& items) {
  QSignalBlocker b(combo_);
  std::string keep = style_ == tcombostyle::dropdown ? text() : std::string();
  combo_->clear();
  for (const auto& s : items) combo_->addItem(qs(s));
  combo_->setCurrentIndex(-1);
  if (style_ == tcombostyle::dropdown) combo_->setEditText(qs(keep));
}

void tcombobox::additem(const std::string& item) {
  QSignalBlocker b(combo_);
  std::string keep = text();
  int index = combo_->currentIndex();
  combo_->addItem(qs(item));
  combo_->setCurrentIndex(index);
  if (style_ == tcombostyle::dropdown) combo_->setEditText(qs(keep));
}

void tcombobox::insertitem(int index, const std::string& item) {
  QSignalBlocker b(combo_);
  std::string keep = text();
  int current = combo_->currentIndex();
  combo_->insertItem(index, qs(item));
  // An item put in at or before the chosen one moves the choice by one: with item 2 chosen,
  // inserting at 1 makes it 3. No choice (-1) stays no choice, even though Qt may select the first
  // item of an empty box.
  combo_->setCurrentIndex(current >= index && current >= 0 ? current + 1 : current);
  if (style_ == tcombostyle::dropdown) combo_->setEditText(qs(keep));
}

void tcombobox::deleteitem(int index) {
  QSignalBlocker b(combo_);
  std::string keep = text();
  combo_->removeItem(index);
  if (style_ == tcombostyle::dropdown) combo_->setEditText(qs(keep));
}

void tcombobox::clear() {
  QSignalBlocker b(combo_);
  combo_->clear();
  if (waiting()) pending_.clear();
  else if (style_ == tcombostyle::dropdown) combo_->setEditText(QString());
}

int tcombobox::count() const { return combo_->count(); }
int tcombobox::itemindex() const { return combo_->currentIndex(); }

// Runs no handler, unlike tradiogroup::setitemindex, which is why scriptset calls fire after it.
void tcombobox::setitemindex(int i) {
  QSignalBlocker b(combo_);
  if (i < -1 || i >= combo_->count()) i = -1;
  combo_->setCurrentIndex(i);
  // An editable box shows the chosen item's text.
  if (waiting()) pending_ = i < 0 ? std::string() : ss(combo_->itemText(i));
  else if (i < 0 && style_ == tcombostyle::dropdown) combo_->setEditText(QString());
}

std::string tcombobox::text() const { return waiting() ? pending_ : ss(combo_->currentText()); }

// Runs no handler either. A drop-down list can only take the text of an item, and an unknown text
// leaves it without a choice. findText compares whole texts with their case, so this is stricter
// than the matching in scriptset.
void tcombobox::settext(const std::string& t) {
  QSignalBlocker b(combo_);
  int i = combo_->findText(qs(t));
  if (style_ == tcombostyle::dropdownlist) {
    combo_->setCurrentIndex(i);
    return;
  }
  // An editable box keeps its text; the choice follows an item of that text.
  combo_->setCurrentIndex(i);
  if (waiting()) pending_ = t;
  else combo_->setEditText(qs(t));
}

// A value that fits an item, by text or by index, counts as a choice from the list and runs
// onselect, or onchange without it. With the items "red" and "blue" the value "1" therefore
// chooses "blue", in an editable box too. Any other text is taken as typed by an editable box and
// runs onchange; a drop-down list refuses it.
void tcombobox::scriptset(const std::string& value) {
  int i = itemfor(items(), value);
  if (i >= 0) {
    setitemindex(i);
    fire(onselect ? onselect : onchange);
    return;
  }
  if (style_ == tcombostyle::dropdownlist) cannot("has no item " + quotetext(value));
  settext(value);
  fire(onchange);
}

// ---- list box ------------------------------------------------------------

tlistbox::tlistbox(tcontainer& parent, std::string n, std::vector<std::string> items)
    : tcontrol(parent, std::move(n), new QListWidget), list_(static_cast<QListWidget*>(widget())) {
  setitems(items);
  QObject::connect(list_, &QListWidget::itemClicked, list_, [this](QListWidgetItem*) { firefromqt(onclick); });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this](QListWidgetItem*) { firefromqt(ondblclick); });
}

std::vector<std::string> tlistbox::items() const {
  std::vector<std::string> out;
  for (int i = 0; i < list_->count(); ++i) out.push_back(ss(list_->item(i)->text()));
  return out;
}

void tlistbox::setitems(const std::vector<std::string>& items) {
  QSignalBlocker b(list_);
  list_->clear();
  for (const auto& s : items) list_->addItem(qs(s));
}

void tlistbox::additem(const std::string& item) {
  QSignalBlocker b(list_);
  list_->addItem(qs(item));
}

void tlistbox::clear() {
  QSignalBlocker b(list_);
  list_->clear();
}

int tlistbox::count() const { return list_->count(); }
int tlistbox::itemindex() const { return list_->currentRow(); }

// In a multiselect list the current row moves and the selection is kept; with single selection the
// two go together, and -1 clears both. Runs no handler.
void tlistbox::setitemindex(int i) {
  QSignalBlocker b(list_);
  if (i < -1 || i >= list_->count()) i = -1;
  if (multi_) {
    list_->setCurrentRow(i, QItemSelectionModel::NoUpdate);
  } else {
    list_->setCurrentRow(i);
    if (i < 0) list_->clearSelection();
  }
}

void tlistbox::setmultiselect(bool on) {
  multi_ = on;
  list_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool tlistbox::selected(int i) const {
  QListWidgetItem* it = list_->item(i);
  return it && it->isSelected();
}

void tlistbox::setselected(int i, bool on) {
  QSignalBlocker b(list_);
  if (QListWidgetItem* it = list_->item(i)) it->setSelected(on);
}

// Asks the selection model once for the selected rows and marks them, rather than testing item by
// item. The result has one entry per row, in the shape that setselections takes back.
std::vector<bool> tlistbox::selections() const {
  std::vector<bool> on(static_cast<std::size_t>(list_->count()), false);
  for (const QModelIndex& i : list_->selectionModel()->selectedIndexes())
    if (i.row() >= 0 && i.row() < list_->count()) on[static_cast<std::size_t>(i.row())] = true;
  return on;
}

// Joins neighbouring rows into ranges, so that a long selection is applied in one step: {false,
// true, true, false, true} gives rows 1 to 2 and row 4. Rows past the end of on are deselected by
// ClearAndSelect, and entries past the last row are ignored.
void tlistbox::setselections(const std::vector<bool>& on) {
  QSignalBlocker b(list_);
  QAbstractItemModel* m = list_->model();
  QItemSelection sel;
  const int n = std::min(list_->count(), static_cast<int>(on.size()));
  for (int i = 0; i < n;) {
    if (!on[static_cast<std::size_t>(i)]) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && on[static_cast<std::size_t>(j + 1)]) ++j;
    sel.select(m->index(i, 0), m->index(j, 0));
    i = j + 1;
  }
  list_->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

int tlistbox::selcount() const { return static_cast<int>(list_->selectedItems().size()); }

// The whole value is tried as one item's text first, so an item that contains a comma can be
// named; only then is it split, each part an item's text or index. The parts are all checked
// before the selection changes, so a wrong one leaves the list as it was. The last item chosen
// becomes the current one, and with no parts the selection is cleared.
void tlistbox::scriptset(const std::string& value) {
  std::vector<std::string> all = items();
  std::vector<int> chosen;
  int whole = -1;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (normalcaption(all[i]) == normalcaption(value)) whole = static_cast<int>(i);
  if (whole >= 0) {
    chosen.push_back(whole);
  } else {
    for (const auto& part : splitlist(value)) {
      int i = itemfor(all, part);
      if (i < 0) cannot("has no item " + quotetext(part));
      chosen.push_back(i);
    }
  }
  if (chosen.size() > 1 && !multi_) cannot("takes one item only");
  {
    QSignalBlocker b(list_);
    list_->clearSelection();
    for (int i : chosen) list_->item(i)->setSelected(true);
  }
  setitemindex(chosen.empty() ? -1 : chosen.back());
  if (!chosen.empty()) {
    QSignalBlocker b(list_);
    list_->item(chosen.back())->setSelected(true);
  }
  fire(onclick);
}

// ---- memo ----------------------------------------------------------------

tmemo::tmemo(tcontainer& parent, std::string n)
    : tcontrol(parent, std::move(n), new QPlainTextEdit), memo_(static_cast<QPlainTextEdit*>(widget())) {
  QObject::connect(memo_, &QPlainTextEdit::textChanged, memo_, [this] { firefromqt(onchange); });
}

// An empty document still has one empty block in Qt, so the document alone cannot tell no lines
// from one empty line. hasline_ does: after setlines({}) the result is empty, after setlines({""})
// it holds one empty text.
std::vector<std::string> tmemo::lines() const {
  std::vector<std::string> out;
  QTextDocument* d = memo_->document();
  if (d->isEmpty() && !hasline_) return out;
  for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) out.push_back(ss(b.text()));
  return out;
}

void tmemo::setlines(const std::vector<std::string>& lines) {
  std::string t;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) t += '\n';
    t += lines[i];
  }
  {
    QSignalBlocker b(memo_);
    memo_->setPlainText(qs(t));
  }
  hasline_ = !lines.empty();
  fire(onchange);
}

void tmemo::addline(const std::string& line) {
  {
    QSignalBlocker b(memo_);
    if (memo_->document()->isEmpty() && !hasline_) memo_->setPlainText(qs(line));
    else memo_->appendPlainText(qs(line));
  }
  hasline_ = true;
  fire(onchange);
}

std::string tmemo::text() const { return ss(memo_->toPlainText()); }

// Runs onchange even when the text stays the same, unlike tedit::settext, so an onchange handler
// that calls it unconditionally would call itself again.
void tmemo::settext(const std::string& t) {
  {
    QSignalBlocker b(memo_);
    memo_->setPlainText(qs(t));
  }
  hasline_ = !t.empty();
  fire(onchange);
}

void tmemo::clear() { settext({}); }
void tmemo::setreadonly(bool on) { memo_->setReadOnly(on); }
void tmemo::setwordwrap(bool on) { memo_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

// ---- spin edit and progress bar ------------------------------------------

tspinedit::tspinedit(tcontainer& parent, std::string n, int value, int minvalue, int maxvalue)
    : tcontrol(parent, std::move(n), new QSpinBox), spin_(static_cast<QSpinBox*>(widget())) {
  // The range comes first: a QSpinBox starts with 0 to 99 and would cut a value of 500 down to 99.
  spin_->setRange(minvalue, maxvalue);
  spin_->setValue(value);
  QObject::connect(spin_, &QSpinBox::valueChanged, spin_, [this](int) { firefromqt(onchange); });
}

int tspinedit::value() const { return spin_->value(); }

void tspinedit::setvalue(int v) {
  // Clamped before the comparison, so that with a range up to 10 and the value 10 already set,
  // setvalue(50) runs no onchange. A script's number outside the range is likewise moved to the
  // nearest end and not refused.
  v = std::clamp(v, spin_->minimum(), spin_->maximum());
  if (v == value()) return;
  {
    QSignalBlocker b(spin_);
    spin_->setValue(v);
  }
  fire(onchange);
}

// Qt moves a value outside the new range to the nearest end, and the blocker keeps that from
// running onchange.
void tspinedit::setrange(int minvalue, int maxvalue) {
  QSignalBlocker b(spin_);
  spin_->setRange(minvalue, maxvalue);
}

void tspinedit::setincrement(int step) { spin_->setSingleStep(step); }

void tspinedit::scriptset(const std::string& value) {
  int v;
  if (!parseint(value, v)) cannot("cannot be set to " + quotetext(value) + " (a whole number)");
  setvalue(v);
}

tprogressbar::tprogressbar(tcontainer& parent, std::string n, int maximum)
    : tcontrol(parent, std::move(n), new QProgressBar), bar_(static_cast<QProgressBar*>(widget())) {
  bar_->setRange(0, maximum);
  // Until it gets a value a QProgressBar counts as not started and shows no percentage.
  bar_->setValue(0);
}

int tprogressbar::position() const { return bar_->value(); }
void tprogressbar::setposition(int p) { bar_->setValue(p); }
void tprogressbar::setrange(int minimum, int maximum) { bar_->setRange(minimum, maximum); }

// ---- group box, panel, pages ---------------------------------------------

tgroupbox::tgroupbox(tcontainer& parent, std::string n, const std::string& caption)
    : tcontainer(parent, std::move(n), new QGroupBox), box_(static_cast<QGroupBox*>(widget())) {
  setcaption(caption);
}

void tgroupbox::setcaption(const std::string& c) {
  caption_ = c;
  box_->setTitle(qcaption(c));
}

tpanel::tpanel(tcontainer& parent, std::string n, tflow flow) : tcontainer(parent, std::move(n), new QFrame) {
  // The 2 matters only to a panel with the grid flow; place does not look at columns_ for the
  // other two.
  setflow(flow, 2);
  setmargins(0);
}

void tpanel::setbevel(bool on) {
  static_cast<QFrame*>(widget())->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
  setmargins(on ? 6 : 0);
}

tpagecontrol::tpagecontrol(tcontainer& parent, std::string n)
    : tcontainer(parent, std::move(n), new QTabWidget, false), tabs_(static_cast<QTabWidget*>(widget())) {
  QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int) { firefromqt(onchange); });
}

// addTab makes the first page current and would signal it while the ttabsheet is still being built
// and is not in pages_ yet. The title is empty for now; the ttabsheet constructor sets the caption
// once the page can be found by its index.
void tpagecontrol::place(tcontrol& c) {
  QSignalBlocker b(tabs_);
  tabs_->addTab(c.widget(), QString());
}

int tpagecontrol::activepageindex() const { return tabs_->currentIndex(); }

void tpagecontrol::setactivepageindex(int i) {
  QSignalBlocker b(tabs_);
  tabs_->setCurrentIndex(i);
}

// The tab widget and pages_ differ for a moment while a page is made or destroyed, so the index is
// tested against the pages before it is used.
ttabsheet* tpagecontrol::activepage() const {
  int i = activepageindex();
  return i >= 0 && i < pagecount() ? page(i) : nullptr;
}

void tpagecontrol::setactivepage(ttabsheet* p) {
  if (p) setactivepageindex(p->pageindex());
}

void tpagecontrol::scriptset(const std::string& value) {
  std::vector<std::string> captions;
  for (ttabsheet* p : pages_) captions.push_back(p->caption());
  int i = itemfor(captions, value);
  if (i < 0) cannot("has no page " + quotetext(value));
  pages_[static_cast<std::size_t>(i)]->scriptpress();
}

ttabsheet::ttabsheet(tcontainer& pagecontrol, std::string n, const std::string& caption)
    : tcontainer(pagecontrol, std::move(n), new QWidget), pages_(dynamic_cast<tpagecontrol*>(&pagecontrol)) {
  if (!pages_) throw std::logic_error("a tab sheet belongs on a page control");
  // The page joins pages_ before setcaption, which looks up its tab through pageindex(). place
  // adds the tabs in the same order as this adds the pages, so an index in pages_ is the index of
  // the tab too.
  pages_->pages_.push_back(this);
  setcaption(caption);
}

// The page control has to be alive still, which holds because tform::destroy takes the pages down
// before it. The page leaves pages_ here, before ~tcontrol deletes its widget and the tab with it.
ttabsheet::~ttabsheet() {
  auto& v = pages_->pages_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void ttabsheet::setcaption(const std::string& c) {
  caption_ = c;
  pages_->tabs_->setTabText(pageindex(), qcaption(c));
}

void ttabsheet::settabvisible(bool on) {
  tabvisible_ = on;
  pages_->tabs_->setTabVisible(pageindex(), on);
}

int ttabsheet::pageindex() const {
  auto it = std::find(pages_->pages_.begin(), pages_->pages_.end(), this);
  return static_cast<int>(it - pages_->pages_.begin());
}

bool ttabsheet::usable() const { return tabvisible_ && tcontainer::usable(); }

// setactivepage blocks the tab widget's signal, so onchange is run by hand, once. Naming the page
// that is already in front changes nothing and runs no handler.
void ttabsheet::scriptpress() {
  if (pages_->activepage() == this) return;
  pages_->setactivepage(this);
  pages_->fire(pages_->onchange);
}

// ---- string grid ---------------------------------------------------------

// A row of texts in one run of bytes: each text its length, then its bytes,
// so a row of a few short texts costs about them in a sys::packedrows.
// Reaching a cell walks the cells before it, so only narrow grids keep
// their rows so.
namespace packedrow {

// Where cell c's length begins; p.size() when the row holds fewer cells
// (count then tells how many it holds).
std::size_t find(std::string_view p, int c, int* count = nullptr) {
  // getlength reads the length at q and moves q past it, so each step lands on the length of the
  // next cell. Take the cells "ab", "" and "c" with one-byte lengths, 6 bytes in all: cell 1
  // begins at 3, cell 2 at 4, and asking for cell 5 gives 6 with count 3.
  std::size_t at = 0;
  int k = 0;
  while (at < p.size() && k < c) {
    const char* q = p.data() + at;
    const std::size_t n = sys::packedrows::getlength(q);
    at = static_cast<std::size_t>(q - p.data()) + n;
    ++k;
  }
  if (count) *count = k;
  return at;
}

// The cell whose length begins at at; its end in next.
std::string_view textat(std::string_view p, std::size_t at, std::size_t* next = nullptr) {
  // A cell the row does not hold reads as an empty text. The returned view points into p, so it is
  // good only while those bytes stay unchanged.
  if (at >= p.size()) {
    if (next) *next = p.size();
    return {};
  }
  const char* q = p.data() + at;
  const std::size_t n = sys::packedrows::getlength(q);
  at = static_cast<std::size_t>(q - p.data());
  if (next) *next = at + n;
  return p.substr(at, n);
}

std::string_view get(std::string_view p, int c) { return textat(p, find(p, c)); }

void encode(std::string& out, std::string_view t) {
  sys::packedrows::putlength(out, t.size());
  out.append(t);
}

// True when the text changed; an empty text past the row's cells stores nothing.
bool set(std::string& p, int c, std::string_view t) {
  // A cell past the end is appended after one zero byte for each empty cell before it, which
  // relies on a length of 0 being a single zero byte: in a row of two cells, setting cell 4 first
  // adds two of them. An existing cell is replaced where it is and the later ones shift, also when
  // its new text is empty.
  int count = 0;
  const std::size_t at = find(p, c, &count);
  if (count < c || at == p.size()) {
    if (t.empty()) return false;
    p.append(static_cast<std::size_t>(c - count), '\0');  // the empty cells before it
    encode(p, t);
    return true;
  }
  std::size_t next = 0;
  if (textat(p, at, &next) == t) return false;
  std::string cell;
  encode(cell, t);
  p.replace(at, next - at, cell);
  return true;
}

// A row of n cells or fewer stays as it is, since find then gives its end.
void truncate(std::string& p, int n) { p.resize(find(p, n)); }

void erase(std::string& p, int c) {
  // For a cell the row does not hold, at and next are both the end of the row, so nothing is
  // removed.
  const std::size_t at = find(p, c);
  std::size_t next = 0;
  textat(p, at, &next);
  p.erase(at, next - at);
}

}  // namespace packedrow

// The grid's cells: texts held row by row, a row stored only once a cell of
// it is set, so a large grid costs its texts and no object per cell; the
// rows of a grid of up to packedcols columns are packed. The view asks
// for what it shows; the fixed rows and columns are computed, not stored.
class stringgridmodel : public QAbstractTableModel {
 public:
  static constexpr int packedcols = 64;

  stringgridmodel(QWidget* view, int cols, int rows)
      : QAbstractTableModel(view), view_(view), cols_(std::max(0, cols)) {
    // Which of the two stores is in use depends on cols_ alone. After construction cols_ changes
    // only in restore(), which moves the rows along, so rows() and text() always look in the store
    // that holds them.
    if (wide()) wide_.resize(static_cast<std::size_t>(std::max(0, rows)));
    else packed_.resize(std::max(0, rows));
  }

  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : rows(); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : cols_; }

  bool fixed(int col, int row) const { return row < fixedrows || col < fixedcols; }

  // A row may hold fewer cells than the grid has columns, so a column past its end reads as empty;
  // a position outside the grid does too.
  std::string text(int col, int row) const {
    if (row < 0 || col < 0 || row >= rows()) return {};
    if (!wide()) return std::string(packedrow::get(packed_.get(row), col));
    const auto& r = wide_[static_cast<std::size_t>(row)];
    return col < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(col)] : std::string();
  }

  // Stores a cell inside the grid; true when its text changed.
  bool settext(int col, int row, const std::string& t) {
    // For a cell past the end of a packed row just the new bytes are built and appended, which
    // suits rows filled from left to right. A change inside the row works on a copy, because cur
    // points into the store that is then written. The caller has to have checked col and row.
    if (!wide()) {
      const std::string_view cur = packed_.get(row);
      int count = 0;
      if (packedrow::find(cur, col, &count) == cur.size()) {  // past the row's cells
        if (t.empty()) return false;
        std::string more(static_cast<std::size_t>(col - count), '\0');  // the empty cells before it
        packedrow::encode(more, t);
        packed_.append(row, more);
      } else {
        std::string r(cur);
        if (!packedrow::set(r, col, t)) return false;
        packed_.set(row, r);
      }
    } else {
      auto& r = wide_[static_cast<std::size_t>(row)];
      if (col >= static_cast<int>(r.size())) {
        if (t.empty()) return false;
        r.resize(static_cast<std::size_t>(cols_));  // at once: a row is mostly filled left to right
      }
      if (r[static_cast<std::size_t>(col)] == t) return false;
      r[static_cast<std::size_t>(col)] = t;
    }
    QModelIndex ix = index(row, col);
    emit dataChanged(ix, ix, {Qt::DisplayRole, Qt::EditRole});
    return true;
  }

  QVariant data(const QModelIndex& ix, int role) const override {
    if (!ix.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
      const std::string t = text(ix.column(), ix.row());
      // An empty cell has no value for display but an empty string for editing, so an editor still
      // receives a text.
      return t.empty() && role == Qt::DisplayRole ? QVariant() : QVariant(qs(t));
    }
    if (role == Qt::BackgroundRole && fixed(ix.column(), ix.row())) return view_->palette().button();
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& ix) const override {
    if (!ix.isValid()) return Qt::NoItemFlags;
    if (fixed(ix.column(), ix.row())) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
  }

  // An edit by the person, through the view's editor.
  bool setData(const QModelIndex& ix, const QVariant& v, int role) override {
    // The view calls this to store what its editor holds. onedited runs only for a changed text,
    // while true tells the view in both cases that the value was accepted.
    if (!ix.isValid() || role != Qt::EditRole || fixed(ix.column(), ix.row())) return false;
    if (settext(ix.column(), ix.row(), ss(v.toString())) && onedited) onedited(ix.column(), ix.row());
    return true;
  }

  // The begin and end calls have to enclose the change, and restore() sets cols_ between them.
  // When narrowing, the rows are cut in the form they are kept in before restore() may change that
  // form: from 100 columns to 10, the wide rows are cut to 10 cells and then packed. The store not
  // in use is empty, so going over both does no harm.
  void setcols(int n) {
    n = std::max(0, n);
    if (n > cols_) {
      beginInsertColumns({}, cols_, n - 1);
      restore(n);
      endInsertColumns();
    } else if (n < cols_) {
      beginRemoveColumns({}, n, cols_ - 1);
      eachpackedrow([n](std::string& r) { packedrow::truncate(r, n); });
      for (auto& r : wide_)
        if (static_cast<int>(r.size()) > n) r.resize(static_cast<std::size_t>(n));
      restore(n);
      endRemoveColumns();
    }
  }

  void setrows(int n) {
    n = std::max(0, n);
    int old = rows();
    if (n > old) {
      beginInsertRows({}, old, n - 1);
      resizerows(n);
      endInsertRows();
    } else if (n < old) {
      beginRemoveRows({}, n, old - 1);
      resizerows(n);
      endRemoveRows();
    }
  }

  // The cell is taken out of each row before restore() lowers cols_. Going from 65 columns to 64
  // also moves the rows to the packed store. col has to be a column of the grid.
  void removecol(int col) {
    beginRemoveColumns({}, col, col);
    eachpackedrow([col](std::string& r) { packedrow::erase(r, col); });
    for (auto& r : wide_)
      if (col < static_cast<int>(r.size())) r.erase(r.begin() + col);
    restore(cols_ - 1);
    endRemoveColumns();
  }

  void removerow(int row) {
    beginRemoveRows({}, row, row);
    if (wide()) wide_.erase(wide_.begin() + row);
    else packed_.erase(row);
    endRemoveRows();
  }

  // The fixed block changed: every cell may have a new look and flags.
  void refixed(int cols, int rows) {
    fixedcols = cols;
    fixedrows = rows;
    if (cols_ > 0 && rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
  }

  int fixedcols = 1, fixedrows = 1;
  std::function<void(int col, int row)> onedited;

 private:
  bool wide() const { return cols_ > packedcols; }
  int rows() const { return wide() ? static_cast<int>(wide_.size()) : packed_.size(); }

  void resizerows(int n) {
    if (wide()) wide_.resize(static_cast<std::size_t>(n));
    else packed_.resize(n);
  }

  // Every packed row changed by f, into a fresh store: what a rewrite of
  // each row leaves behind is never held.
  template <class F>
  void eachpackedrow(F f) {
    // Rows are pushed in their old order, empty ones included, so row numbers stay the same.
    sys::packedrows fresh;
    std::string r;
    for (int k = 0; k < packed_.size(); ++k) {
      r.assign(packed_.get(k));
      f(r);
      fresh.push(r);
    }
    packed_.swap(fresh);
  }

  // Takes n columns, the rows moved to the form the new width keeps.
  void restore(int n) {
    // Only crossing the limit of 64 columns moves the rows. Each wide row is freed as soon as it
    // is packed, so the two stores are not both full. packedrow::set stores no empty text past a
    // row's end, so empty cells at the end vanish in packing. In the other direction a row with
    // any cell gets cols_ places, which is enough because a packed row holds no more cells than
    // the narrower grid had columns.
    const bool waswide = wide();
    cols_ = n;
    if (waswide == wide()) return;
    if (waswide) {
      std::string p;
      for (auto& r : wide_) {
        p.clear();
        for (int c = 0; c < static_cast<int>(r.size()); ++c) packedrow::set(p, c, r[static_cast<std::size_t>(c)]);
        packed_.push(p);
        std::vector<std::string>().swap(r);
      }
      std::vector<std::vector<std::string>>().swap(wide_);
    } else {
      wide_.resize(static_cast<std::size_t>(packed_.size()));
      for (int k = 0; k < packed_.size(); ++k) {
        const std::string_view p = packed_.get(k);
        auto& r = wide_[static_cast<std::size_t>(k)];
        if (!p.empty()) r.resize(static_cast<std::size_t>(cols_));
        // textat receives at by value and writes the start of the next cell back into it, which
        // moves the loop on.
        for (std::size_t at = 0, c = 0; at < p.size(); ++c) r[c] = std::string(packedrow::textat(p, at, &at));
      }
      packed_.clear();
    }
  }

  QWidget* view_;
  int cols_;
  sys::packedrows packed_;                      // the rows while cols_ <= packedcols
  std::vector<std::vector<std::string>> wide_;  // the rows of a wider grid
};

// The grid's viewport gets the mouse: a press and a double click.
class gridwatch : public QObject {
 public:
  gridwatch(tstringgrid* g, QTableView* t) : QObject(t->viewport()), g_(g), t_(t) {
    t->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && g_->onmousedown) {
      // The left button is 1, the right 2 and any other 3; a press outside the cells gives -1 for
      // column and row. The event is let through, so the handler runs before the view moves its
      // current cell.
      auto* m = static_cast<QMouseEvent*>(e);
      int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 3;
      QModelIndex ix = t_->indexAt(m->position().toPoint());
      int c = ix.isValid() ? ix.column() : -1, r = ix.isValid() ? ix.row() : -1;
      g_->firefromqt([&] { g_->onmousedown(button, c, r); });
    } else if (e->type() == QEvent::MouseButtonDblClick && g_->ondblclick) {
      g_->firefromqt(g_->ondblclick);
    }
    return false;
  }

 private:
  tstringgrid* g_;
  QTableView* t_;
};

tstringgrid::tstringgrid(tcontainer& parent, std::string n, int colcount, int rowcount)
    : tcontrol(parent, std::move(n), new QTableView), grid_(static_cast<QTableView*>(widget())) {
  model_ = new stringgridmodel(grid_, colcount, rowcount);
  // setModel gives the view a new selection model, so the connections to it below have to come
  // afterwards.
  grid_->setModel(model_);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  setediting(false);
  new gridwatch(this, grid_);
  model_->onedited = [this](int c, int r) {
    // filling_ is true while this class changes the grid itself. The slots then do nothing, so
    // onsetedittext, onselectcell and the remembered block follow the person's actions alone.
    if (filling_ || !onsetedittext) return;
    firefromqt([&] { onsetedittext(c, r); });
  };
  QItemSelectionModel* sm = grid_->selectionModel();
  QObject::connect(sm, &QItemSelectionModel::currentChanged, grid_, [this](const QModelIndex& cur, const QModelIndex&) {
    if (filling_) return;
    takeuserselection();  // a keyboard move may have extended the block first
    if (!onselectcell) return;
    firefromqt([&] { onselectcell(cur.column(), cur.row()); });
  });
  QObject::connect(sm, &QItemSelectionModel::selectionChanged, grid_, [this] {
    if (!filling_) takeuserselection();
  });
  QObject::connect(grid_, &QAbstractItemView::clicked, grid_, [this](const QModelIndex&) { firefromqt(onclick); });
}

int tstringgrid::colcount() const { return model_->columnCount(); }
int tstringgrid::rowcount() const { return model_->rowCount(); }

void tstringgrid::setcolcount(int n) {
  // Removing columns can make the view choose another current cell, which must not look like a
  // choice by the person.
  filling_ = true;
  model_->setcols(n);
  filling_ = false;
}

void tstringgrid::setrowcount(int n) {
  filling_ = true;
  model_->setrows(n);
  filling_ = false;
}

void tstringgrid::setfixedcols(int n) {
  fixedcols_ = std::max(0, n);
  model_->refixed(fixedcols_, fixedrows_);
}

void tstringgrid::setfixedrows(int n) {
  fixedrows_ = std::max(0, n);
  model_->refixed(fixedcols_, fixedrows_);
}

std::string tstringgrid::cell(int col, int row) const { return model_->text(col, row); }

// Unlike cell(), which gives an empty text outside the grid, this throws, because the model's
// settext does not check its position.
void tstringgrid::setcell(int col, int row, const std::string& text) {
  if (col < 0 || row < 0 || col >= colcount() || row >= rowcount())
    throw std::out_of_range("grid cell outside the grid");
  filling_ = true;
  model_->settext(col, row, text);
  filling_ = false;
}

void tstringgrid::setediting(bool on) {
  editing_ = on;
  grid_->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

int tstringgrid::col() const { return grid_->currentIndex().column(); }
int tstringgrid::row() const { return grid_->currentIndex().row(); }

// Moving the current cell forgets a block set before, so selection() is this one cell again. No
// onselectcell runs.
void tstringgrid::setcurrent(int col, int row) {
  filling_ = true;
  grid_->selectionModel()->setCurrentIndex(model_->index(row, col), QItemSelectionModel::ClearAndSelect);
  filling_ = false;
  hassel_ = false;
}

// Without a current cell column and row are -1 and count as 0 here, so the result is then the
// single cell 0, 0.
tgridrect tstringgrid::selection() const {
  if (hassel_) return sel_;
  int c = std::max(0, col()), r = std::max(0, row());
  return {c, r, c, r};
}

void tstringgrid::setselection(const tgridrect& r) {
  filling_ = true;
  grid_->clearSelection();
  // A block reaching outside the grid selects nothing.
  if (r.left <= r.right && r.top <= r.bottom && model_->hasIndex(r.top, r.left) && model_->hasIndex(r.bottom, r.right))
    grid_->selectionModel()->select(QItemSelection(model_->index(r.top, r.left), model_->index(r.bottom, r.right)),
                                    QItemSelectionModel::Select);
  filling_ = false;
  // The rectangle is remembered as given, so selection() returns it whether or not the view could
  // mark it.
  sel_ = r;
  hassel_ = true;
}

// The block the person selected: the bounding box of the selected ranges.
void tstringgrid::takeuserselection() {
  // Two ranges, columns 1 to 2 with rows 1 to 3 and column 4 with rows 2 to 5, give the block left
  // 1, top 1, right 4, bottom 5. With nothing selected hassel_ goes false and selection() falls
  // back to the current cell.
  const QItemSelection ranges = grid_->selectionModel()->selection();
  if (ranges.isEmpty()) {
    hassel_ = false;
    return;
  }
  tgridrect b{ranges[0].left(), ranges[0].top(), ranges[0].right(), ranges[0].bottom()};
  for (const auto& g : ranges) {
    b.left = std::min(b.left, g.left());
    b.top = std::min(b.top, g.top());
    b.right = std::max(b.right, g.right());
    b.bottom = std::max(b.bottom, g.bottom());
  }
  sel_ = b;
  hassel_ = true;
}

void tstringgrid::setrangeselect(bool on) {
  grid_->setSelectionMode(on ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
}

// The lowered minimum applies to the whole header and is not raised again afterwards.
void tstringgrid::setcolwidth(int col, int width) {
  // The header's style minimum would otherwise widen narrow columns.
  if (width < grid_->horizontalHeader()->minimumSectionSize())
    grid_->horizontalHeader()->setMinimumSectionSize(std::max(0, width));
  grid_->setColumnWidth(col, width);
}
int tstringgrid::colwidth(int col) const { return grid_->columnWidth(col); }

void tstringgrid::setdefaultcolwidth(int width) {
  QHeaderView* h = grid_->horizontalHeader();
  if (width < h->minimumSectionSize()) h->setMinimumSectionSize(std::max(0, width));
  h->setDefaultSectionSize(width);
}

// A column outside the grid is ignored here, since removecol expects a valid one.
void tstringgrid::deletecolumn(int col) {
  if (col < 0 || col >= colcount()) return;
  filling_ = true;
  model_->removecol(col);
  filling_ = false;
}

void tstringgrid::deleterow(int row) {
  if (row < 0 || row >= rowcount()) return;
  filling_ = true;
  model_->removerow(row);
  filling_ = false;
}

void tstringgrid::setredraw(bool on) { grid_->setUpdatesEnabled(on); }

// ---- form ----------------------------------------------------------------

namespace {
// The form that is the active form of the program, if any.
tform*& activeform() {
  static tform* f = nullptr;
  return f;
}
}  // namespace

class formwindow : public QDialog {
 public:
  // The form is not built yet when this runs, so f is only stored. The outer box gives its stretch
  // to the grid, and tform::place later adds the button panel below it; that code casts the
  // window's layout to a box layout and so depends on this one.
  explicit formwindow(tform* f) : f_(f) {
    auto* outer = new QVBoxLayout(this);
    grid = new QGridLayout;
    outer->addLayout(grid, 1);
  }
  QGridLayout* grid;

  // QDialog turns a press of the close box into this call. The base method is not called, so the
  // window stays until the form agrees and closes or hides it.
  void reject() override {
    if (!f_->clearing_) f_->closedbyuser();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Plain Escape is kept from QDialog, which would answer with reject(), because the form looks
    // for a Cancel button first. Escape with a modifier goes the usual way.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
      if (!f_->clearing_) detail::dispatchevent({}, f_->caption(), [this] { f_->escapepressed(); });
      return;
    }
    QDialog::keyPressEvent(e);
  }
  // A form is activated when it becomes the active form of the program, as
  // in the class library: coming back from a message box or a file dialog
  // (which are not forms) does not activate it again, coming back from
  // another form does.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && !f_->clearing_ && activeform() != f_) {
      activeform() = f_;
      if (f_->onactivate) f_->firefromqt(f_->onactivate);
    } else if (e->type() == QEvent::Hide && activeform() == f_) {
      // Once the active form is hidden no form is active, so showing it again counts as a new
      // activation.
      activeform() = nullptr;
    } else if (e->type() == QEvent::Move && isWindow() && isVisible() && !f_->clearing_ && f_->onmoved) {
      f_->firefromqt(f_->onmoved);
    }
    return QDialog::event(e);
  }

 private:
  tform* f_;
};

namespace {
// The base class needs the window before any part of the form is built, and the form needs the
// grid as well, so both are made here and handed to the second constructor as a pair.
std::pair<formwindow*, QGridLayout*> makewindow(tform* f) {
  application::ensure();
  auto* w = new formwindow(f);
  return {w, w->grid};
}
// "TMainForm" gives "MainForm". A name of one letter is kept, so cutting never leaves an empty
// name.
std::string formname(const std::string& classname) {
  if (classname.size() > 1 && (classname[0] == 'T' || classname[0] == 't')) return classname.substr(1);
  return classname;
}
}  // namespace

tform::tform(std::string classname, const std::string& caption)
    : tform(std::move(classname), caption, makewindow(this)) {}

// The form is its own owner, so form() and fire work on it as on its controls. Base classes are
// built before members, so formname reads classname before it is moved into classname_.
tform::tform(std::string classname, const std::string& caption, std::pair<formwindow*, QGridLayout*> w)
    : tcontainer(this, formname(classname), w.first, w.second), window_(w.first), classname_(std::move(classname)) {
  setcaption(caption);
}

// clearing_ is set first: the widgets still signal while they go, and fire and formwindow hold
// back their handlers then. The components go while the window still exists; ~tcontrol deletes the
// window after them.
tform::~tform() {
  clearing_ = true;
  if (activeform() == this) activeform() = nullptr;
  if (!application::exiting() && window_->isVisible()) window_->hide();
  // The last made goes first; a container takes the controls inside it
  // along first, also those it made in its own constructor (before it).
  while (!components_.empty()) destroy(components_.back().get());
}

void tform::adopt(std::unique_ptr<tcomponent> c) { components_.push_back(std::move(c)); }

// What is inside a container goes before it, last made first, from a copy of the list because each
// control takes itself off the original. The component is moved out and erased from components_
// before its destructor runs at the end of the method, so nothing can find it half destroyed.
// std::next(it).base() is the forward iterator to the element that the reverse iterator it stands
// on.
void tform::destroy(tcomponent* c) {
  if (!c || c == this) return;
  if (auto* box = dynamic_cast<tcontainer*>(c)) {
    std::vector<tcontrol*> inside = box->controls();
    for (auto it = inside.rbegin(); it != inside.rend(); ++it) destroy(*it);
  }
  if (activecontrol == c) activecontrol = nullptr;
  auto it = std::find_if(components_.rbegin(), components_.rend(), [c](const auto& p) { return p.get() == c; });
  if (it == components_.rend()) return;
  std::unique_ptr<tcomponent> gone = std::move(*it);
  components_.erase(std::next(it).base());
}

QWidget* tform::window() const { return window_; }

void tform::setcaption(const std::string& c) {
  caption_ = c;
  window_->setWindowTitle(qs(c));
}

void tform::setsize(int width, int height) { window_->resize(width, height); }
void tform::seticon(const std::string& resource) { window_->setWindowIcon(lazyfileicon(qs(resource))); }
void tform::setposition(int left, int top) { window_->move(left, top); }
int tform::left() const { return window_->x(); }
int tform::top() const { return window_->y(); }

// Made on first use. While placingbuttons_ is set, tform::place puts the panel below the grid; the
// flag is cleared on an exception too, or later controls would land there. The stretch goes in
// before any button and so pushes them to the right.
tpanel& tform::buttons() {
  if (!buttons_) {
    placingbuttons_ = true;
    try {
      buttons_ = add<tpanel>(std::string(), tflow::horizontal);
    } catch (...) {
      placingbuttons_ = false;
      throw;
    }
    placingbuttons_ = false;
    buttons_->addstretch();
  }
  return *buttons_;
}

void tform::place(tcontrol& c) {
  if (placingbuttons_) {
    static_cast<QBoxLayout*>(window_->layout())->addWidget(c.widget());
    return;
  }
  tcontainer::place(c);
}

tbutton* tform::cancelbutton() const {
  for (const auto& c : components_)
    if (auto* b = dynamic_cast<tbutton*>(c.get()); b && b->cancel() && b->usable()) return b;
  return nullptr;
}

// Runs after a handler. inexec_ is true only around exec(), so a result set earlier, in onshow for
// instance, waits for runinteractive to see it, and in scripted mode runscripted looks at it.
// mayclose() is tested last because it runs onclosequery and onclose, which must not happen while
// there is no result.
void tform::afterevent() {
  if (inexec_ && modalresult != mrnone && mayclose()) window_->done(modalresult);
}

// A refusal also resets the modal result, or the next event would try to close the form again.
// onclose runs only after closing was agreed.
bool tform::mayclose() {
  bool can = true;
  if (onclosequery) onclosequery(can);
  if (!can) {
    modalresult = mrnone;
    return false;
  }
  if (onclose) onclose();
  return true;
}

// A modal form is cancelled and leaves through afterevent; one shown with show() is asked and then
// hidden, not destroyed, so it can be shown again.
void tform::closedbyuser() {
  detail::dispatchevent({}, caption(), [this] {
    if (modal_) {
      modalresult = mrcancel;
      afterevent();
    } else if (showing_ && mayclose()) {
      hide();
    }
  });
}

// Clicking the Cancel button applies its modal result and runs its onclick, as a press with the
// mouse would. A form that is not modal and has no such button ignores Escape.
void tform::escapepressed() {
  // Without a Cancel button Escape does what the close box does.
  if (tbutton* b = cancelbutton()) b->click();
  else if (modal_) close();
}

void tform::close() {
  if (modal_) {
    modalresult = mrcancel;
    afterevent();
  } else if (showing_ && mayclose()) {
    hide();
  }
}

namespace {
// Clears the flags on each way out of showmodal, also when a handler or a missing answer throws,
// so that the form can be shown again.
struct showingguard {
  bool& showing;
  bool& modal;
  bool& inexec;
  ~showingguard() { showing = modal = inexec = false; }
};
}  // namespace

int tform::showmodal() {
  if (showing_) throw std::logic_error("Cannot make a visible window modal");
  application::ensure();
  modalresult = mrnone;
  // showing_ and modal_ are set before onshow, but inexec_ is not: a handler may already set a
  // result, and afterevent must not end an exec() that has not begun.
  showing_ = modal_ = true;
  showingguard guard{showing_, modal_, inexec_};
  bool scripted = vt::sys::scriptedmode();
  fire(onshow);
  if (scripted) fire(onactivate);  // interactive: when the window becomes active
  record("form " + classname_ + " " + quotetext(caption_));
  vt::sys::notecommanddialog(caption_);
  int r = scripted ? runscripted() : runinteractive();
  record("end " + classname_ + " " + modalresultname(r));
  return r;
}

namespace {
// Where each kind of dialog was when it closed last: shown again (an older
// command's dialog after an input error is a new one) it comes back there.
std::map<std::string, QPoint>& lastplaces() {
  // Kept by class name for as long as the process runs, so forms of the same class share one
  // place.
  static std::map<std::string, QPoint> places;
  return places;
}
}  // namespace

int tform::runinteractive() {
  if (modalresult != mrnone && mayclose()) return modalresult;  // ended while showing
  modalresult = mrnone;
  // The size has to be final before the centring: a window of 300 by 200 centred on the point 500,
  // 400 goes to 350, 300. A remembered place wins over the centre of the active window.
  window_->adjustSize();
  if (auto at = lastplaces().find(classname_); at != lastplaces().end()) {
    window_->move(at->second);
  } else if (QWidget* main = QApplication::activeWindow(); main && main != window_) {
    QPoint c = main->geometry().center();
    window_->move(c.x() - window_->width() / 2, c.y() - window_->height() / 2);
  }
  if (activecontrol) activecontrol->setfocus();
  inexec_ = true;
  window_->exec();
  inexec_ = false;
  lastplaces()[classname_] = window_->pos();
  return modalresult;
}

// Stands in for the message loop: each round takes one answer, runs it and ends if it left a modal
// result that mayclose() accepts. After an answer without a result, or with a refused one, the
// form is still open and needs another answer.
int tform::runscripted() {
  bool begun = false;
  for (;;) {
    detail::rethrowpending();
    if (modalresult != mrnone && mayclose()) return modalresult;  // ended while showing
    modalresult = mrnone;
    responder r;
    // A continuation belongs to a form that has had an answer already, so a form just shown does
    // not take one meant for another. An answer without a class name fits any form; otherwise the
    // names are compared without regard to case.
    bool got = detail::takeanswer(responder::kind::form, r, [&](const responder& x) {
      if (x.continuation && !begun) return false;
      return x.formclass.empty() || lowerascii(x.formclass) == lowerascii(classname_);
    });
    if (!got) {
      // Running out of answers throws instead of waiting, as nobody is there to close the form.
      // The text tells whether the form had any answer and which one is next, to show where script
      // and program part.
      std::string what = "No answer for form " + classname_ + " " + quotetext(caption_);
      if (begun) what += ", still open after its answers";
      if (const responder* next = nextanswer()) what += " (next: " + detail::describe(*next) + ")";
      else what += " (no answers left)";
      throw enoresponder(classname_, what);
    }
    begun = true;
    int res = r.answer ? r.answer(*this) : mrnone;
    detail::rethrowpending();
    if (res != mrnone) modalresult = res;
    if (modalresult != mrnone && mayclose()) return modalresult;
    modalresult = mrnone;
  }
}

// In scripted mode the flags and handlers work as usual, but the window is not put on the screen,
// so onactivate is run here and not by formwindow. A second call for a form already showing runs
// no handlers.
void tform::show() {
  application::ensure();
  if (showing_) {
    if (!vt::sys::scriptedmode()) window_->raise();
    return;
  }
  showing_ = true;
  modal_ = false;
  fire(onshow);
  record("show " + classname_ + " " + quotetext(caption_));
  if (vt::sys::scriptedmode()) {
    fire(onactivate);
    return;
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

// A modal form cannot just vanish, since showmodal has to return: hiding it counts as cancelling,
// and onclosequery may refuse. A form that is not modal is hidden without being asked; close() is
// the call that asks first.
void tform::hide() {
  if (!showing_) return;
  if (modal_) {
    modalresult = mrcancel;
    afterevent();
    return;
  }
  showing_ = false;
  window_->hide();
  fire(onhide);
}

tcomponent* tform::findcomponent(const std::string& n) const {
  for (const auto& c : components_)
    if (c->name == n) return c.get();
  return nullptr;
}

// Tries the exact name, then the name without regard to case, then the caption, and stops at the
// first step that decides. A label's caption stands for the control it belongs to, so "&Name:"
// before an edit lets a script say "name". forpress chooses whether a caption's hit should be
// pressable or settable, which settles a caption shared by a button and an edit.
tcomponent& tform::resolve(const std::string& key, bool forpress) const {
  auto fits = [&](const tcomponent* c) { return forpress ? c->canpress() : c->canset(); };
  // A script that names what is not there learns what is: the controls a
  // set (or press) can reach, by name and by caption.
  auto notfound = [&]() -> escript {
    std::string known;
    for (const auto& c : components_) {
      if (!fits(c.get())) continue;
      std::string cap = trimblanks(stripaccel(c->caption()));
      if (const auto* t = dynamic_cast<const tcontrol*>(c.get()); t && cap.empty()) cap = captionfor(*t);
      if (c->name.empty() && cap.empty()) continue;
      std::string one = c->name.empty() ? quotetext(cap) : c->name;
      // The caption is added only when it says more than the name does.
      if (!c->name.empty() && !cap.empty() && normalcaption(cap) != lowerascii(c->name)) one += " " + quotetext(cap);
      known += (known.empty() ? "" : ", ") + one;
    }
    std::string what = classname_ + ": no control " + quotetext(key);
    what += known.empty() ? std::string(forpress ? " (it has no buttons)" : " (it has no boxes)")
                          : std::string(forpress ? " (buttons: " : " (controls: ") + known + ")";
    return escript(what);
  };
  if (tcomponent* c = findcomponent(key)) return *c;
  std::vector<tcomponent*> hits;
  for (const auto& c : components_)
    if (!c->name.empty() && lowerascii(c->name) == lowerascii(key)) hits.push_back(c.get());
  if (hits.size() == 1) return *hits[0];
  if (hits.size() > 1) throw escript(classname_ + ": the name " + quotetext(key) + " is not unique");

  std::string want = normalcaption(key);
  if (want.empty()) throw notfound();
  std::vector<tcomponent*> found;
  // The same control can be reached twice, by its own caption and through its label, and must not
  // count as ambiguous then.
  auto addhit = [&](tcomponent* c) {
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
  };
  for (const auto& c : components_) {
    if (normalcaption(c->caption()) != want) continue;
    auto* l = dynamic_cast<tlabel*>(c.get());
    if (!l) {
      addhit(c.get());
      continue;
    }
    if (l->focuscontrol()) {
      addhit(l->focuscontrol());
      continue;
    }
    // No link: the control that follows the label in its container.
    if (tcontainer* p = l->parent()) {
      const auto& sib = p->controls();
      auto it = std::find(sib.begin(), sib.end(), l);
      for (++it; it != sib.end(); ++it)
        if (!dynamic_cast<tlabel*>(*it)) {
          addhit(*it);
          break;
        }
    }
  }
  std::vector<tcomponent*> fitting;
  for (tcomponent* c : found)
    if (fits(c)) fitting.push_back(c);
  if (fitting.size() == 1) return *fitting[0];
  if (fitting.size() > 1) {
    std::string names;
    for (tcomponent* c : fitting)
      names += (names.empty() ? "" : ", ") + (c->name.empty() ? quotetext(c->caption()) : c->name);
    throw escript(classname_ + ": " + quotetext(key) + " names more than one control (" + names + ")");
  }
  if (!found.empty()) return *found[0];  // the caller says why it does not fit
  throw notfound();
}

tcomponent& tform::find(const std::string& key) const { return resolve(key, false); }

void tform::set(const std::string& key, const std::string& value) {
  tcomponent& c = resolve(key, false);
  // The qualified call goes past an override to tcomponent::scriptset, which throws. This and the
  // test of usable() come before the control's own scriptset, so a script cannot change what a
  // person could not reach.
  if (!c.canset()) c.tcomponent::scriptset(value);
  if (!c.usable()) c.cannot("is disabled or hidden");
  c.scriptset(value);
}

int tform::press(const std::string& key) {
  tcomponent& c = resolve(key, true);
  if (!c.canpress()) c.tcomponent::scriptpress();
  if (!c.usable()) c.cannot("is disabled or hidden");
  c.scriptpress();
  // Read after the press, so the caller learns which result the button left, or mrnone when the
  // form stays open.
  return modalresult;
}

// The reverse of tform::resolve: the caption by which a person knows the control. Tried in order
// are an edit's boxcaption, a labelled edit's own caption, a label linked to the control, and the
// label directly before it in its container unless that one is linked to a control. The result is
// empty when none of them applies.
std::string captionfor(const tcontrol& c) {
  auto named = [](const std::string& caption) { return trimblanks(stripaccel(caption)); };
  if (const auto* e = dynamic_cast<const tedit*>(&c); e && !e->boxcaption.empty()) return e->boxcaption;
  if (const auto* e = dynamic_cast<const tlabelededit*>(&c)) return named(e->caption());
  tcontainer* p = c.parent();
  if (!p) return {};
  for (const auto& k : p->form().components())
    if (const auto* l = dynamic_cast<const tlabel*>(k.get()); l && l->focuscontrol() == &c) return named(l->caption());
  const auto& sib = p->controls();
  const auto it = std::find(sib.begin(), sib.end(), &c);
  if (it == sib.begin() || it == sib.end()) return {};
  if (const auto* l = dynamic_cast<const tlabel*>(*(it - 1)); l && !l->focuscontrol()) return named(l->caption());
  return {};
}

}  // namespace vt::forms
