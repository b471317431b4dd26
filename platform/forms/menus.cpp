/*
 * Keeps menu items as plain objects and gives them Qt actions late. An item holds its caption,
 * check mark and shortcut in its own fields; makeaction() copies them into a QAction, and setters
 * update both once it exists. Items of a bar or popup menu are placed at once, since those holders
 * start built, while items of a sub-menu wait in pending_ until build() runs. A choice, from Qt or
 * a script, ends in click().
 */
#include "platform/forms/menus.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QSignalBlocker>

#include <stdexcept>

#include "platform/forms/application.h"
#include "platform/forms/qtext.h"
#include "platform/forms/script.h"
#include "platform/forms/scriptinternal.h"
#include "platform/system/scripted.h"

namespace vt::forms {

namespace {

// Called in the initialiser list, so a null form throws before the base class receives it.
tform* needowner(tform* owner) {
  if (!owner) throw std::logic_error("a menu belongs to a form");
  return owner;
}
}  // namespace

tmenuholder::tmenuholder(tform* owner, std::string n) : tcomponent(needowner(owner), std::move(n)) {}

tmenuitem* tmenuholder::additem(const std::string& n, const std::string& caption, const std::string& shortcut) {
  auto p = std::make_unique<tmenuitem>(owner(), n, this, caption);
  tmenuitem* raw = p.get();
  // The form owns the item; items_ and pending_ hold plain pointers to it.
  owner()->adopt(std::move(p));
  items_.push_back(raw);
  if (!built_) pending_.push_back(raw);
  childadded();
  if (!shortcut.empty()) raw->setshortcut(shortcut);
  return raw;
}

void tmenuholder::addseparator() {
  if (!built_) {
    // The null keeps the separator's place among the waiting items.
    pending_.push_back(nullptr);
    return;
  }
  QWidget* w = menuwidget();
  if (auto* m = dynamic_cast<QMenu*>(w)) m->addSeparator();
  else if (auto* b = dynamic_cast<QMenuBar*>(w)) b->addSeparator();
}

tmenuitem::tmenuitem(tform* owner, std::string n, tmenuholder* parent, const std::string& caption)
    : tmenuholder(owner, std::move(n)), parent_(parent), caption_(caption) {
  built_ = false;
  if (parent->built_) place(parent->menuwidget());
}

tmenuitem::~tmenuitem() {
  if (application::exiting()) return;
  delete submenu_;
  delete action_;
}

void tmenuitem::makeaction(QObject* parent) {
  action_ = new QAction(parent);
  action_->setText(qcaption(caption_));
  // Checkable comes before checked, because Qt ignores setChecked on an action that is not
  // checkable.
  if (checkable_) action_->setCheckable(true);
  if (checked_) action_->setChecked(true);
  if (!enabled_) action_->setEnabled(false);
  if (!visible_) action_->setVisible(false);
  if (!shortcut_.empty()) action_->setShortcut(QKeySequence::fromString(qs(shortcut_), QKeySequence::PortableText));
  if (localshortcut_) action_->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(action_, &QAction::triggered, action_, [this](bool) {
    if (submenu_) return;  // opening the sub-items runs onclick
    detail::dispatchevent(commandpath(), {}, [this] { click(); });
  });
}

// Into its menu, in the order of the items; an action made early for its
// shortcut moves from the window.
void tmenuitem::place(QWidget* host) {
  if (!action_) {
    makeaction(host);
  } else {
    owner()->window()->removeAction(action_);
    action_->setParent(host);
  }
  host->addAction(action_);
  placed_ = true;
  // Children added before the item was placed could not make the sub-menu through childadded(), so
  // it is made here.
  if (!items_.empty()) makesubmenu();
}

void tmenuitem::makesubmenu() {
  if (submenu_) return;
  submenu_ = new QMenu(owner()->window());
  submenu_->setTitle(action_->text());
  action_->setMenu(submenu_);
  QObject::connect(submenu_, &QMenu::aboutToShow, submenu_, [this] {
    // Built before onclick, so items the handler adds go straight into the open menu.
    build();
    firefromqt(onclick);
  });
}

void tmenuitem::childadded() {
  if (placed_) makesubmenu();
}

// Builds one level only. With File > Recent > A, opening File places Recent and gives it an empty
// sub-menu; A waits until Recent opens.
void tmenuitem::build() {
  if (built_) return;
  parent_->build();  // places this item's action
  if (!placed_) place(parent_->menuwidget());
  built_ = true;
  // An item without children gets no sub-menu and stays a plain command.
  if (pending_.empty()) return;
  makesubmenu();
  std::vector<tmenuitem*> pending;
  pending.swap(pending_);
  for (tmenuitem* m : pending) {
    if (m) m->place(submenu_);
    else submenu_->addSeparator();
  }
}

QAction* tmenuitem::action() {
  if (!placed_) parent_->build();
  return action_;
}

QWidget* tmenuitem::menuwidget() {
  // Comes first because makesubmenu() needs action_. Asking a plain item for its widget gives it a
  // sub-menu, after which its trigger no longer runs click().
  build();
  makesubmenu();
  return submenu_;
}

void tmenuitem::setcaption(const std::string& c) {
  caption_ = c;
  if (action_) action_->setText(qcaption(c));
  if (submenu_) submenu_->setTitle(qcaption(c));
}

void tmenuitem::setchecked(bool on) {
  checked_ = on;
  // Unchecking an item without autocheck also makes it uncheckable, so Qt will not toggle it on
  // the next click.
  checkable_ = on || autocheck;
  if (!action_) return;
  action_->setCheckable(checkable_);
  action_->setChecked(on);
}

void tmenuitem::setenabled(bool on) {
  enabled_ = on;
  if (action_) action_->setEnabled(on);
}

void tmenuitem::setvisible(bool on) {
  visible_ = on;
  if (action_) action_->setVisible(on);
}

void tmenuitem::setshortcut(const std::string& s) {
  shortcut_ = s;
  if (!action_ && !s.empty() && !localshortcut_) {
    // The window answers the key before the menu was ever opened.
    makeaction(owner()->window());
    owner()->window()->addAction(action_);
  }
  if (action_) action_->setShortcut(QKeySequence::fromString(qs(s), QKeySequence::PortableText));
}

void tmenuitem::setlocalshortcut(bool on) {
  localshortcut_ = on;
  if (on && action_ && !placed_) {
    // Made early for the window; the item's menu makes it when it opens.
    delete action_;
    // Must be null again, so that place() makes a new action, then with the local shortcut
    // context.
    action_ = nullptr;
    return;
  }
  if (action_) action_->setShortcutContext(on ? Qt::WidgetShortcut : Qt::WindowShortcut);
}

// An enabled item inside a disabled or hidden one is not usable; the walk ends at the bar or popup
// menu, where the cast gives null.
bool tmenuitem::usable() const {
  for (const tmenuitem* m = this; m; m = dynamic_cast<const tmenuitem*>(m->parent_))
    if (!m->enabled_ || !m->visible_) return false;
  return true;
}

std::string tmenuitem::commandpath() const {
  std::string path = detail::commandcaption(caption_);
  for (auto* p = dynamic_cast<const tmenuitem*>(parent_); p; p = dynamic_cast<const tmenuitem*>(p->parent_))
    path = detail::commandcaption(p->caption_) + " > " + path;
  return path;
}

void tmenuitem::click() {
  // Qt toggles a checkable action itself; the check mark follows our flag.
  if (autocheck) checked_ = !checked_;
  checkable_ = checked_ || autocheck;
  if (action_) {
    // Brings the action to our flag without signals, whoever clicked. After a mouse click on an
    // autocheck item both usually agree already; after a script press only the flag has changed. A
    // checked item without autocheck, which Qt has just unticked, is ticked again.
    QSignalBlocker b(action_);
    action_->setCheckable(checkable_);
    action_->setChecked(checked_);
  }
  fire(onclick);
}

tmainmenu::tmainmenu(tform* owner, std::string n) : tmenuholder(owner, std::move(n)) {
  bar_ = new QMenuBar(owner->window());
  owner->window()->layout()->setMenuBar(bar_);
}

tmainmenu::~tmainmenu() {
  if (application::exiting()) return;
  // The layout lets go of the bar before it is deleted.
  if (tform* f = owner()) f->window()->layout()->setMenuBar(nullptr);
  delete bar_;
}

QWidget* tmainmenu::menuwidget() { return bar_; }

tpopupmenu::tpopupmenu(tform* owner, std::string n) : tmenuholder(owner, std::move(n)) {
  menu_ = new QMenu(owner->window());
}

tpopupmenu::~tpopupmenu() {
  if (!application::exiting()) delete menu_;
}

QWidget* tpopupmenu::menuwidget() { return menu_; }

void tpopupmenu::popup(int screenx, int screeny) {
  // Runs before the menu shows, so the handler can still change its items, and runs in scripted
  // mode too.
  fire(onpopup);
  if (vt::sys::scriptedmode()) return;
  menu_->popup(QPoint(screenx, screeny));
}

}  // namespace vt::forms
