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

namespace vt::forms {

class tmenuitem;

// What main menus, popup menus and items with sub-items share.
class tmenuholder : public tcomponent {
 public:
  // A new item at the end; shortcut as "Ctrl+O", "F9", "Ctrl+Shift+S".
  tmenuitem* additem(const std::string& name, const std::string& caption, const std::string& shortcut = {});
  void addseparator();
  int count() const { return static_cast<int>(items_.size()); }
  tmenuitem* item(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  virtual QWidget* menuwidget() = 0;  // the bar or menu that shows the items

 protected:
  tmenuholder(tform* owner, std::string name);
  std::vector<tmenuitem*> items_;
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
  bool autocheck = false;  // a click toggles the check mark
  tmenuholder* parentitem() const { return parent_; }
  // The item as a command name: the captions from the menu bar down, "File > Open".
  std::string commandpath() const;
  // The choice of a person: the check mark when autocheck, then onclick.
  void click();
  bool canpress() const override { return true; }
  void scriptpress() override { click(); }
  bool usable() const override;
  std::function<void()> onclick;  // for an item with sub-items: before they open
  QAction* action() const { return action_; }
  QWidget* menuwidget() override;  // the sub-menu, made when the first sub-item comes

 private:
  tmenuholder* parent_;
  QAction* action_;
  QMenu* submenu_ = nullptr;
  std::string caption_, shortcut_;
  bool checked_ = false, enabled_ = true, visible_ = true;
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
