/*
 * Shows an open folder as the chain of folders leading to it with its sub-folders below, and reads
 * deeper levels from the disk only when they are expanded. Items carry their full path and a
 * filled flag, which fill checks so that it reads an item's folder once. setfolder stores the
 * folder, rebuilds the tree and then fires onchange; scriptset reaches the same steps from text
 * and ends with onclick. A rebuild deletes all items, so no item pointer may be kept across
 * setfolder or refresh.
 */
#include "platform/forms/foldertree.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <filesystem>

#include "platform/forms/formstext.h"
#include "platform/forms/script.h"

namespace vt::forms {

namespace {

namespace fs = std::filesystem;

// Data slots on column 0 of an item: its full path, and whether its sub-folders need no more
// reading.
constexpr int pathrole = Qt::UserRole;
constexpr int filledrole = Qt::UserRole + 1;

std::string itempath(const QTreeWidgetItem* item) {
  return item ? item->data(0, pathrole).toString().toStdString() : std::string();
}

// The error code keeps the test from throwing: a path that is missing or can't be read is simply
// no folder.
bool isfolder(const std::string& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(fs::path(p), ec);
}

// Absolute, without "." and ".." and without a trailing "/".
std::string normal(const std::string& p) {
  // "/a/./b/../c/" becomes "/a/c", while "/" alone keeps its slash. Paths are compared as text
  // elsewhere, so they need this one form. If no absolute path can be had, the given one is tidied
  // instead.
  std::error_code ec;
  fs::path a = fs::absolute(fs::path(p), ec);
  std::string s = (ec ? fs::path(p) : a).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Names only, without those that start with a dot; links to folders count as folders. A read error
// ends the listing and returns what was found so far.
std::vector<std::string> subfoldersof(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code dirc;
    if (it->is_directory(dirc)) out.push_back(name);
  }
  // Sorted without regard to case. Names equal but for case fall back to plain order, so the
  // result is fixed: "b", "a", "A" gives "A", "a", "b".
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    std::string la = detail::lowerascii(a), lb = detail::lowerascii(b);
    return la != lb ? la < lb : a < b;
  });
  return out;
}

// The root already ends in a slash; without this case "usr" would become "//usr" and match no
// stored path.
std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

tfoldertree::tfoldertree(tcontainer& parent, std::string n)
    : tcontrol(parent, std::move(n), new QTreeWidget), tree_(static_cast<QTreeWidget*>(widget())) {
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setUniformRowHeights(true);
  // The tree is also the context object, so Qt drops these connections when it is destroyed.
  QObject::connect(tree_, &QTreeWidget::itemExpanded, tree_, [this](QTreeWidgetItem* item) { fill(item); });
  QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem*, int) { firefromqt(onclick); });
  // The double click is taken from the viewport itself: its first click may
  // open another folder and rebuild the items, after which the view would
  // no longer see the second click on the same item.
  watchevents(tree_->viewport());
}

// A path that is no folder returns false and changes nothing. The same folder again still rebuilds
// the tree, but fires no onchange.
bool tfoldertree::setfolder(const std::string& path) {
  if (!isfolder(path)) return false;
  std::string target = normal(path);
  bool changed = target != folder_;
  // Stored before the rebuild, which reads it, and before onchange, so a handler sees the new
  // folder.
  folder_ = target;
  rebuild();
  if (changed) fire(onchange);
  return true;
}

// Folders the user had expanded close again and the choice returns to the open folder; no event is
// fired.
void tfoldertree::refresh() {
  if (!folder_.empty()) rebuild();
}

// Falls back to the open folder when no item is current.
std::string tfoldertree::selectedfolder() const {
  std::string p = itempath(tree_->currentItem());
  return p.empty() ? folder_ : p;
}

std::vector<std::string> tfoldertree::subfolders() const {
  std::vector<std::string> out;
  if (folder_.empty()) return out;
  for (const auto& name : subfoldersof(folder_)) out.push_back(joined(folder_, name));
  return out;
}

// The chain from the root to the open folder, the open folder's sub-folders
// below it, and the open folder chosen.
void tfoldertree::rebuild() {
  // Without the blocker, expanding items here would send itemExpanded and so call fill halfway
  // through the build.
  QSignalBlocker b(tree_);
  tree_->clear();
  std::string sofar = "/";
  auto* item = new QTreeWidgetItem(tree_, QStringList(QStringLiteral("/")));
  item->setData(0, pathrole, QString::fromStdString(sofar));
  // Folders on the chain are marked filled so that opening them doesn't add their other
  // sub-folders. For "/home/x" the tree shows "/", "home" and "x", then what is in "x".
  item->setData(0, filledrole, true);
  for (const auto& part : fs::path(folder_).relative_path()) {
    std::string name = part.string();
    if (name.empty()) continue;
    sofar = joined(sofar, name);
    item->setExpanded(true);
    item = new QTreeWidgetItem(item, QStringList(QString::fromStdString(name)));
    item->setData(0, pathrole, QString::fromStdString(sofar));
    item->setData(0, filledrole, true);
  }
  // The last item is the open folder; its mark is taken back so that fill does read it.
  item->setData(0, filledrole, false);
  fill(item);
  item->setExpanded(true);
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
}

// The sub-folders of an item, read the first time it is opened.
void tfoldertree::fill(QTreeWidgetItem* item) {
  if (!item || item->data(0, filledrole).toBool()) return;
  QSignalBlocker b(tree_);
  // Marked before reading, so a folder that is empty or can't be read isn't tried again until a
  // rebuild.
  item->setData(0, filledrole, true);
  std::string folder = itempath(item);
  for (const auto& name : subfoldersof(folder)) {
    auto* child = new QTreeWidgetItem(item, QStringList(QString::fromStdString(name)));
    child->setData(0, pathrole, QString::fromStdString(joined(folder, name)));
    child->setData(0, filledrole, false);
    // The child gets an arrow before anyone knows whether it has sub-folders, since without one
    // the user couldn't expand it.
    child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
  // Once read, an item without children loses its arrow.
  item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Finds only items that are already in the tree, by exact text, so the path must be in the form
// that normal gives.
bool tfoldertree::selectpath(const std::string& path) {
  QTreeWidgetItemIterator it(tree_);
  for (; *it; ++it)
    if (itempath(*it) == path) {
      tree_->setCurrentItem(*it);
      return true;
    }
  return false;
}

void tfoldertree::scriptset(const std::string& value) {
  std::string v = detail::trimblanks(value);
  std::string path;
  // A value with a leading slash is a full path; anything else is the name of a direct sub-folder
  // of the open folder, in any case.
  if (!v.empty() && v[0] == '/') {
    path = normal(v);
  } else if (!folder_.empty()) {
    for (const auto& name : subfoldersof(folder_))
      if (detail::lowerascii(name) == detail::lowerascii(v)) path = joined(folder_, name);
  }
  if (path.empty() || !isfolder(path)) cannot("has no folder " + quotetext(value));
  if (!selectpath(path)) {
    // Further down than the tree shows: open its parent first.
    setfolder(fs::path(path).parent_path().string());
    selectpath(path);
  }
  fire(onclick);
}

}  // namespace vt::forms
