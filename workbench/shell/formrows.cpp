#include "workbench/shell/formrows.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/names/ufilenames.h"
#include "platform/system/files.h"

#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace forms;

void browseinto(tedit& box, browsekind kind, unsigned options) {
  switch (kind) {
    case browsekind::datasetin:
      browsedatasetin(box, options);
      break;
    case browsekind::datasetout:
      browsedatasetout(box, options);
      break;
    case browsekind::textin:
      browsetextin(box, options);
      break;
    case browsekind::textout:
      browsetextout(box, options);
      break;
  }
}

namespace {

// Return on a button that is not the default goes to the form's window,
// whose dialog presses the default button; Space still presses the button.
class returntodefault : public QObject {
 public:
  // Found again by its name: without Q_OBJECT, findChild<returntodefault*>
  // would take any child object for one.
  static constexpr const char* name = "vt_returntodefault";
  explicit returntodefault(QWidget* button) : QObject(button) {
    setObjectName(name);
    button->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() == w) return false;
    QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
    QCoreApplication::sendEvent(w->window(), &copy);
    return true;
  }
};

tbutton* findok(const tform& form) {
  tbutton* bymodal = nullptr;
  tbutton* bycaption = nullptr;
  for (const auto& c : form.components()) {
    auto* b = dynamic_cast<tbutton*>(c.get());
    if (!b) continue;
    if (b->isdefault()) return b;
    if (!bymodal && b->modalresult == mrok) bymodal = b;
    if (!bycaption && normalcaption(b->caption()) == "ok") bycaption = b;
  }
  return bymodal ? bymodal : bycaption;
}

}  // namespace

void returnpressesdefault(tbutton& b) {
  if (b.isdefault() || !b.widget()) return;
  if (b.widget()->findChild<QObject*>(returntodefault::name, Qt::FindDirectChildrenOnly)) return;
  new returntodefault(b.widget());
}

void wirebrowse(tedit& box, tbutton* button, browsekind kind, unsigned options) {
  tedit* e = &box;
  box.ondblclick = [e, kind, options] { browseinto(*e, kind, options); };
  if (button) wirebrowsebutton(box, *button, kind, options);
}

void wirebrowsebutton(tedit& box, tbutton& button, browsekind kind, unsigned options) {
  tedit* e = &box;
  button.onclick = [e, kind, options] { browseinto(*e, kind, options); };
  returnpressesdefault(button);
}

void wirebrowse(tedit& box, tbutton* button, std::function<void()> browse) {
  box.ondblclick = browse;
  if (!button) return;
  button->onclick = std::move(browse);
  returnpressesdefault(*button);
}

namespace {

tlabel* rowlabel(tcontainer& grid, const rowcaption& caption, const std::string& name) {
  auto* label = grid.add<tlabel>(caption.labelname.empty() ? name + "Label" : caption.labelname, caption.text);
  if (caption.label) *caption.label = label;
  return label;
}

void rowspacer(tcontainer& grid, const rowcaption& caption, const std::string& name) {
  grid.add<tlabel>(caption.spacername.empty() ? name + "Spacer" : caption.spacername, "");
}

}  // namespace

tedit* filerow(tcontainer& grid, const rowcaption& caption, const std::string& editname, const std::string& buttonname,
               tbutton*& button, const std::string& hint) {
  auto* label = rowlabel(grid, caption, editname);
  auto* edit = grid.add<tedit>(editname);
  widennamebox(*edit);
  label->setfocuscontrol(edit);
  button = grid.add<tbutton>(buttonname, "...");
  if (!hint.empty()) button->sethint(hint);
  return edit;
}

tedit* datasetrow(tcontainer& grid, const rowcaption& caption, const std::string& editname,
                  const std::string& buttonname, tbutton*& button, browsekind kind, const std::string& hint) {
  tedit* edit = filerow(grid, caption, editname, buttonname, button, hint);
  wirebrowse(*edit, button, kind);
  return edit;
}

tedit* plainrow(tcontainer& grid, const rowcaption& caption, const std::string& editname) {
  auto* label = rowlabel(grid, caption, editname);
  auto* edit = grid.add<tedit>(editname);
  label->setfocuscontrol(edit);
  rowspacer(grid, caption, editname);
  return edit;
}

tcombobox* comborow(tcontainer& grid, const rowcaption& caption, const std::string& name, tcombostyle style,
                    std::vector<std::string> items) {
  auto* label = rowlabel(grid, caption, name);
  auto* combo = grid.add<tcombobox>(name, style, std::move(items));
  label->setfocuscontrol(combo);
  rowspacer(grid, caption, name);
  return combo;
}

tlabelededit* labeledfilerow(tcontainer& grid, const std::string& caption, const std::string& editname,
                             const std::string& buttonname, tbutton*& button, const std::string& text) {
  auto* edit = grid.add<tlabelededit>(editname, caption, text);
  widennamebox(*edit);
  button = grid.add<tbutton>(buttonname, "...");
  return edit;
}

tlabelededit* labeledrow(tcontainer& grid, const std::string& caption, const std::string& editname,
                         const std::string& buttonname, tbutton*& button, browsekind kind, const std::string& text) {
  tlabelededit* edit = labeledfilerow(grid, caption, editname, buttonname, button, text);
  wirebrowsebutton(*edit, *button, kind);
  return edit;
}

void okondefault(tform& form) {
  tbutton* ok = findok(form);
  if (!ok) return;
  if (!ok->isdefault()) ok->setdefault(true);
  // Only the browse buttons: Return on a focused Cancel or Help stays theirs
  // where the desktop lets Return press the focused button.
  for (const auto& c : form.components())
    if (auto* b = dynamic_cast<tbutton*>(c.get()); b && b != ok && b->caption() == "...") returnpressesdefault(*b);
}

void appenddatasetnames(forms::tmemo& list, bool sorted) {
  topendialog& d = *stddialogs().OpenDatasetDlg;
  const unsigned oldoptions = d.options;
  const std::string oldfilter = d.filter;
  d.options |= ofallowmultiselect;
  d.filter = "Datasets|*.##h";
  const bool chosen = d.execute();
  d.options = oldoptions;
  d.filter = oldfilter;
  if (!chosen) return;
  namespace fs = std::filesystem;
  const fs::path start = fs::path(d.initialdir.empty() ? sys::currentfolder() : d.initialdir).lexically_normal();
  std::vector<std::string> files = d.files;
  if (sorted) std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    // A file of the starting folder by its bare name; any other by its full
    // name, so that the run finds it again.
    const fs::path folder = fs::path(file).parent_path().lexically_normal();
    list.addline(folder == start || folder.empty() ? barename(file) : stripext(file));
  }
}

}  // namespace vt
