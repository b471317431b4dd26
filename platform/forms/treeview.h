#pragma once
// A tree of captioned items the program builds and reads back by item
// number: numbers are given from 1 in the order items are added and never
// reused while the tree lives (0 is no item). The program keeps what an
// item stands for; the control only shows, selects and expands.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vt::forms {

class ttreeview : public tcontrol {
 public:
  ttreeview(tcontainer& parent, std::string name);
  // A new last child of parent (0: a new top item); its number.
  int additem(int parent, const std::string& caption);
  // Every item below item goes; the item stays.
  void deletechildren(int item);
  void clear();
  bool contains(int item) const { return items_.count(item) != 0; }
  int count() const { return static_cast<int>(items_.size()); }
  std::vector<int> children(int item) const;  // in order; 0: the top items
  int parentof(int item) const;               // 0 for a top item or none
  std::string itemcaption(int item) const;
  int selected() const;   // 0 when none
  void select(int item);  // no onclick
  void expand(int item);
  bool expanded(int item) const;
  // Scripts click the item of that caption (the first in tree order).
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;
  std::function<void()> onclick;  // a person clicked an item

 private:
  void forget(QTreeWidgetItem* item);
  QTreeWidget* tree_;
  std::map<int, QTreeWidgetItem*> items_;
  int next_ = 1;
};

}  // namespace vt::forms
