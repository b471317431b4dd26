#pragma once
// Main menus, popup menus and their items. Items belong to the form of their
// menu and are found by name or caption like controls ("press &Open...").
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace vt::forms {

class tmenuitem;

// What main menus, popup menus and items with sub-items share. The actions
// of a menu's items are made when the menu first opens (or an item's action
// is asked for): a program's menus hold hundreds of items that a run may
// never show. An item with a shortcut that the window answers has its
// action, in the window, from the start.
class tmenuholder : public tcomponent {
 public:
  // A new item at the end; shortcut as "Ctrl+O", "F9", "Ctrl+Shift+S".
  tmenuitem* additem(const std::string& name, const std::string& caption, const std::string& shortcut = {});
  void addseparator();
  int count() const { return static_cast<int>(items_.size()); }
  tmenuitem* item(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  virtual QWidget* menuwidget() = 0;  // the bar or menu that shows the items
  // Makes the actions of the items now, as the menu's first opening does.
  virtual void build() {}

 protected:
  friend class tmenuitem;
  tmenuholder(tform* owner, std::string name);
  virtual void childadded() {}
  std::vector<tmenuitem*> items_;
  bool built_ = true;
  std::vector<tmenuitem*> pending_;  // items and separators (null) in order, until built
};

class tmenuitem : public tmenuholder {
 public:
  tmenuitem(tform* owner, std::string name, tmenuholder* parent, const std::string& caption);
  ~tmenuitem() override;
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);
  bool checked() const { return checked_; }
  void setchecked(bool on);
  bool enabled() const { return enabled_; }
  void setenabled(bool on);
  bool visible() const { return visible_; }
  void setvisible(bool on);
  std::string shortcut() const { return shortcut_; }
  void setshortcut(const std::string& s);
  // The key works only while the item's own menu is open.
  void setlocalshortcut(bool on);
  bool autocheck = false;  // a click toggles the check mark
  tmenuholder* parentitem() const { return parent_; }
  // The item as a command name: the captions from the menu bar down, "File > Open".
  std::string commandpath() const;
  // The choice of a person: the check mark when autocheck, then onclick.
  void click();
  bool canpress() const override { return true; }
  void scriptpress() override { click(); }
  bool usable() const override;
  std::function<void()> onclick;   // for an item with sub-items: before they open
  QAction* action();               // made with the actions of its menu
  QWidget* menuwidget() override;  // the sub-menu
  void build() override;

 private:
  friend class tmenuholder;
  void place(QWidget* host);
  void makeaction(QObject* parent);
  void makesubmenu();
  void childadded() override;
  tmenuholder* parent_;
  QAction* action_ = nullptr;
  QMenu* submenu_ = nullptr;
  bool placed_ = false;  // the action is in its menu, not only in the window
  std::string caption_, shortcut_;
  bool checked_ = false, checkable_ = false, enabled_ = true, visible_ = true, localshortcut_ = false;
};

class tmainmenu : public tmenuholder {
 public:
  explicit tmainmenu(tform* owner, std::string name = "MainMenu1");
  ~tmainmenu() override;
  QWidget* menuwidget() override;

 private:
  QMenuBar* bar_;
};

class tpopupmenu : public tmenuholder {
 public:
  explicit tpopupmenu(tform* owner, std::string name = "PopupMenu1");
  ~tpopupmenu() override;
  void popup(int screenx, int screeny);  // nothing in scripted mode
  std::function<void()> onpopup;
  QWidget* menuwidget() override;

 private:
  QMenu* menu_;
};

}  // namespace vt::forms
