#pragma once
// A folder tree: the folders from the root down to the open folder, each
// opened, and the sub-folders of the open folder below it. Sub-folders
// further down are read when a person opens them. Hidden folders (names
// starting with ".") are left out. Paths use "/".
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vt::forms {

class tfoldertree : public tcontrol {
 public:
  tfoldertree(tcontainer& parent, std::string name);
  // The open folder; empty until one is set.
  std::string folder() const { return folder_; }
  // Opens an existing folder (onchange when it differs from the open one);
  // false, and nothing changes, when it does not exist.
  bool setfolder(const std::string& path);
  // The folder of the item chosen last (a click), else the open folder.
  std::string selectedfolder() const;
  // The sub-folders listed below the open folder, as full paths, in order.
  std::vector<std::string> subfolders() const;
  void refresh();  // reads the open folder again
  // Scripts choose a folder as a click does: a path, or the name of a
  // sub-folder of the open folder; then onclick.
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;
  std::function<void()> onclick;   // a person chose an item
  std::function<void()> onchange;  // the open folder changed
                                   // ondblclick (of tcontrol) runs for a double click in the tree.

 private:
  void rebuild();
  void fill(QTreeWidgetItem* item);
  bool selectpath(const std::string& path);
  QTreeWidget* tree_;
  std::string folder_;
};

}  // namespace vt::forms
