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

tform* needowner(tform* owner) {
  if (!owner) throw std::logic_error("a menu belongs to a form");
  return owner;
}
}  // namespace

tmenuholder::tmenuholder(tform* owner, std::string n) : tcomponent(needowner(owner), std::move(n)) {}

tmenuitem* tmenuholder::additem(const std::string& n, const std::string& caption, const std::string& shortcut) {
  auto p = std::make_unique<tmenuitem>(owner(), n, this, caption);
  tmenuitem* raw = p.get();
  owner()->adopt(std::move(p));
  items_.push_back(raw);
  if (!shortcut.empty()) raw->setshortcut(shortcut);
  return raw;
}

void tmenuholder::addseparator() {
  QWidget* w = menuwidget();
  if (auto* m = dynamic_cast<QMenu*>(w)) m->addSeparator();
  else if (auto* b = dynamic_cast<QMenuBar*>(w)) b->addSeparator();
}

tmenuitem::tmenuitem(tform* owner, std::string n, tmenuholder* parent, const std::string& caption)
    : tmenuholder(owner, std::move(n)), parent_(parent) {
  QWidget* host = parent->menuwidget();
  action_ = new QAction(host);
  host->addAction(action_);
  setcaption(caption);
  QObject::connect(action_, &QAction::triggered, action_, [this](bool) {
    if (submenu_) return;  // opening the sub-items runs onclick
    detail::dispatchevent(commandpath(), {}, [this] { click(); });
  });
}

tmenuitem::~tmenuitem() {
  if (application::exiting()) return;
  delete submenu_;
  delete action_;
}

QWidget* tmenuitem::menuwidget() {
  if (!submenu_) {
    submenu_ = new QMenu(owner()->window());
    submenu_->setTitle(action_->text());
    action_->setMenu(submenu_);
    QObject::connect(submenu_, &QMenu::aboutToShow, submenu_, [this] { firefromqt(onclick); });
  }
  return submenu_;
}

void tmenuitem::setcaption(const std::string& c) {
  caption_ = c;
  action_->setText(qs(c));
  if (submenu_) submenu_->setTitle(qs(c));
}

void tmenuitem::setchecked(bool on) {
  checked_ = on;
  action_->setCheckable(on || autocheck);
  action_->setChecked(on);
}

void tmenuitem::setenabled(bool on) {
  enabled_ = on;
  action_->setEnabled(on);
}

void tmenuitem::setvisible(bool on) {
  visible_ = on;
  action_->setVisible(on);
}

void tmenuitem::setshortcut(const std::string& s) {
  shortcut_ = s;
  action_->setShortcut(QKeySequence::fromString(qs(s), QKeySequence::PortableText));
}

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
  {
    QSignalBlocker b(action_);
    action_->setCheckable(checked_ || autocheck);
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
  fire(onpopup);
  if (vt::sys::scriptedmode()) return;
  menu_->popup(QPoint(screenx, screeny));
}

}  // namespace vt::forms
