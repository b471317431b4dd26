/*
 * Wraps a Qt tree widget so that the program deals in item numbers and not in pointers. Each
 * number is kept twice, in the item's own data and as the key of items_, and the two must change
 * together. The tree owns the items while the map only points at them, so whatever deletes items
 * also takes them out of the map.
 */
#include "platform/forms/treeview.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/forms/formstext.h"
#include "platform/forms/script.h"

namespace vt::forms {

namespace {

constexpr int treeviewidrole = Qt::UserRole;

// A null item gives 0, the number for no item, so callers can pass parent() or currentItem() on
// without a test.
int treeviewid(const QTreeWidgetItem* item) { return item ? item->data(0, treeviewidrole).toInt() : 0; }

}  // namespace

ttreeview::ttreeview(tcontainer& parent, std::string n)
    : tcontrol(parent, std::move(n), new QTreeWidget), tree_(static_cast<QTreeWidget*>(widget())) {
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setUniformRowHeights(true);
  QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem*, int) { firefromqt(onclick); });
  // Mouse events of a scrolling widget arrive at its viewport, not at the widget itself.
  watchevents(tree_->viewport());
}

int ttreeview::additem(int parent, const std::string& caption) {
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(caption)});
  const int id = next_++;
  item->setData(0, treeviewidrole, id);
  // A parent that is not in the map, 0 included, makes the new item a top item.
  auto p = items_.find(parent);
  if (p != items_.end()) p->second->addChild(item);
  else tree_->addTopLevelItem(item);
  items_[id] = item;
  return id;
}

// Goes through the whole subtree, because deleting an item also deletes its descendants and their
// map entries would dangle. It reads numbers from the items, so it must run before the delete.
void ttreeview::forget(QTreeWidgetItem* item) {
  for (int k = 0; k < item->childCount(); ++k) forget(item->child(k));
  items_.erase(treeviewid(item));
}

void ttreeview::deletechildren(int item) {
  auto p = items_.find(item);
  if (p == items_.end()) return;
  const QSignalBlocker block(tree_);
  for (QTreeWidgetItem* c : p->second->takeChildren()) {
    forget(c);
    delete c;
  }
}

// next_ goes on counting, so an old number kept by the program cannot come to mean a new item.
void ttreeview::clear() {
  const QSignalBlocker block(tree_);
  tree_->clear();
  items_.clear();
}

std::vector<int> ttreeview::children(int item) const {
  std::vector<int> out;
  auto p = items_.find(item);
  if (p == items_.end()) {
    // Numbers start at 1, so 0 is never in the map and stands for the invisible root; another
    // unknown number has no children.
    if (item != 0) return out;
    for (int k = 0; k < tree_->topLevelItemCount(); ++k) out.push_back(treeviewid(tree_->topLevelItem(k)));
    return out;
  }
  for (int k = 0; k < p->second->childCount(); ++k) out.push_back(treeviewid(p->second->child(k)));
  return out;
}

int ttreeview::parentof(int item) const {
  auto p = items_.find(item);
  return p == items_.end() ? 0 : treeviewid(p->second->parent());
}

std::string ttreeview::itemcaption(int item) const {
  auto p = items_.find(item);
  return p == items_.end() ? std::string() : p->second->text(0).toStdString();
}

int ttreeview::selected() const { return treeviewid(tree_->currentItem()); }

void ttreeview::select(int item) {
  auto p = items_.find(item);
  if (p == items_.end()) return;
  const QSignalBlocker block(tree_);
  tree_->setCurrentItem(p->second);
}

void ttreeview::expand(int item) {
  auto p = items_.find(item);
  if (p != items_.end()) p->second->setExpanded(true);
}

bool ttreeview::expanded(int item) const {
  auto p = items_.find(item);
  return p != items_.end() && p->second->isExpanded();
}

void ttreeview::scriptset(const std::string& value) {
  const QString want = QString::fromStdString(detail::trimblanks(value));
  for (QTreeWidgetItemIterator it(tree_); *it; ++it)
    if ((*it)->text(0) == want) {
      // select moves the current item without a signal, then onclick is fired once by hand. The
      // caption must match exactly, including case, after blanks around the wanted value are
      // trimmed.
      select(treeviewid(*it));
      fire(onclick);
      return;
    }
  cannot("has no item " + quotetext(value));
}

}  // namespace vt::forms
