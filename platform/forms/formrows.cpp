/*
 * Builds form rows by adding a label, a box and often a "..." button to a grid one after the
 * other, so the order of the add calls is the order of the controls. A row ends either with its
 * button, handed back through a reference, or with what rowfinish adds. The keys are handled apart
 * from the rows: okondefault picks the OK button, marks it as default and passes the "..." buttons
 * to returnpressesdefault, which puts an event filter on them. It sees just the components present
 * at that moment, so it has to run after the rows are built.
 */
#include "platform/forms/formrows.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vt::forms {

// The rows built with boxwidth::name take their minimum width from here, so a change of the number
// changes them together.
void widennamebox(tedit& box) { box.setminchars(40); }

namespace {

// Return on a button that is not the default goes to the form's window,
// whose dialog presses the default button; Space still presses the button.
class returntodefault : public QObject {
 public:
  // Found again by its name: without Q_OBJECT, findChild<returntodefault*>
  // would take any child object for one.
  static constexpr const char* name = "vt_returntodefault";
  // The filter is a child of the button it watches, so Qt deletes it with the button.
  explicit returntodefault(QWidget* button) : QObject(button) {
    setObjectName(name);
    button->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // False lets the button handle the event itself; only a press of Return or of the keypad's
    // Enter goes further.
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    auto* w = static_cast<QWidget*>(watched);
    // A button that is its own window has nowhere to pass the key: sending it there would come
    // back into this filter without end.
    if (w->window() == w) return false;
    // sendEvent delivers before it returns, so a copy on the stack lives long enough.
    QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
    QCoreApplication::sendEvent(w->window(), &copy);
    // True keeps the key from the button, which might otherwise take it as a click as well.
    return true;
  }
};

// One pass in component order. A button already marked default wins at once; otherwise the first
// with mrok beats the first captioned "ok", even when the captioned one comes earlier in the form.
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

// Without a label name the box's name gives it: a box "File" gets the label "FileLabel". The label
// is stored through caption.label when the caller gave a pointer.
tlabel* rowlabel(tcontainer& grid, const rowcaption& caption, const std::string& name) {
  auto* label = grid.add<tlabel>(caption.labelname.empty() ? name + "Label" : caption.labelname, caption.text);
  if (caption.label) *caption.label = label;
  return label;
}

// Call it after the box has been added, since it fills the place that follows. A box "File"
// without a spacer name gets the spacer "FileSpacer".
void rowfinish(tcontainer& grid, const rowcaption& caption, const std::string& name) {
  switch (caption.end) {
    case rowend::spacer:
      grid.add<tlabel>(caption.spacername.empty() ? name + "Spacer" : caption.spacername, "");
      break;
    case rowend::skip:
      grid.skip();
      break;
    case rowend::none:
      break;
  }
}

}  // namespace

void returnpressesdefault(tbutton& b) {
  if (b.isdefault() || !b.widget()) return;
  // The filter is looked up by name, so a button that comes here twice, from wirebrowse and then
  // from okondefault, still gets one filter.
  if (b.widget()->findChild<QObject*>(returntodefault::name, Qt::FindDirectChildrenOnly)) return;
  new returntodefault(b.widget());
}

void wirebrowse(tedit& box, tbutton* button, std::function<void()> browse) {
  // The box takes a copy first; the move into the button below would otherwise leave it an empty
  // function.
  box.ondblclick = browse;
  if (!button) return;
  button->onclick = std::move(browse);
  returnpressesdefault(*button);
}

tedit* filerow(tcontainer& grid, const rowcaption& caption, const std::string& editname, const std::string& buttonname,
               tbutton*& button, const std::string& hint, boxwidth width) {
  // The label is added before the box to stand in front of it, so it can be tied to the box only
  // afterwards. There is no rowfinish here: the "..." button ends the row and caption.end is not
  // read.
  auto* label = rowlabel(grid, caption, editname);
  auto* edit = grid.add<tedit>(editname);
  if (width == boxwidth::name) widennamebox(*edit);
  label->setfocuscontrol(edit);
  button = grid.add<tbutton>(buttonname, "...");
  if (!hint.empty()) button->sethint(hint);
  return edit;
}

namespace {

// The caption across the grid's columns, the box under it across all but
// the last, where its "..." goes.
template <class T, class... A>
T* boxundercaption(tcontainer& grid, int columns, const rowcaption& caption, const std::string& name,
                   const std::string& buttonname, tbutton*& button, const std::string& hint, A&&... args) {
  auto* label = rowlabel(grid, caption, name);
  label->setspan(columns);
  auto* box = grid.add<T>(name, std::forward<A>(args)...);
  // With 3 columns the caption spans 3, the box 2 and the button takes the last. With 2 columns
  // the box needs just one cell, so no span is set.
  if (columns > 2) box->setspan(columns - 1);
  label->setfocuscontrol(box);
  button = grid.add<tbutton>(buttonname, "...");
  if (!hint.empty()) button->sethint(hint);
  return box;
}

}  // namespace

tedit* filerowundercaption(tcontainer& grid, int columns, const rowcaption& caption, const std::string& editname,
                           const std::string& buttonname, tbutton*& button, const std::string& hint, boxwidth width) {
  auto* edit = boxundercaption<tedit>(grid, columns, caption, editname, buttonname, button, hint);
  if (width == boxwidth::name) widennamebox(*edit);
  return edit;
}

tcombobox* filecomborowundercaption(tcontainer& grid, int columns, const rowcaption& caption,
                                    const std::string& comboname, const std::string& buttonname, tbutton*& button,
                                    const std::string& hint) {
  // The style is the extra argument that boxundercaption hands on to the constructor of tcombobox,
  // after the name.
  return boxundercaption<tcombobox>(grid, columns, caption, comboname, buttonname, button, hint, tcombostyle::dropdown);
}

tmemo* namelistrowundercaption(tcontainer& grid, int columns, const rowcaption& caption, const std::string& listname,
                               const std::string& buttonname, tbutton*& button, const std::string& hint) {
  auto* list = boxundercaption<tmemo>(grid, columns, caption, listname, buttonname, button, hint);
  list->setwordwrap(false);
  return list;
}

namelistbuttons addnamelistbuttons(tcontainer& c, tmemo& list, const std::string& browsename,
                                   const std::string& clearname, std::function<std::vector<std::string>()> choose) {
  // A braced list is evaluated from left to right, so Browse is added to c before Clear.
  namelistbuttons b{c.add<tbutton>(browsename, "Browse"), c.add<tbutton>(clearname, "Clear")};
  tmemo* l = &list;
  // Both click handlers keep a plain pointer to the list, so the list must live as long as the
  // buttons can be clicked. Names are appended without a check for ones already listed.
  b.browse->onclick = [l, choose = std::move(choose)] {
    for (const std::string& name : choose()) l->addline(name);
  };
  b.clear->onclick = [l] { l->clear(); };
  return b;
}

tedit* plainrow(tcontainer& grid, const rowcaption& caption, const std::string& editname, const std::string& text) {
  auto* label = rowlabel(grid, caption, editname);
  auto* edit = grid.add<tedit>(editname, text);
  label->setfocuscontrol(edit);
  // The third cell comes last and takes its default name from the box, not from the label.
  rowfinish(grid, caption, editname);
  return edit;
}

tcombobox* comborow(tcontainer& grid, const rowcaption& caption, const std::string& name, tcombostyle style,
                    std::vector<std::string> items) {
  auto* label = rowlabel(grid, caption, name);
  auto* combo = grid.add<tcombobox>(name, style, std::move(items));
  label->setfocuscontrol(combo);
  rowfinish(grid, caption, name);
  return combo;
}

tlistbox* listrow(tcontainer& grid, const rowcaption& caption, const std::string& name,
                  std::vector<std::string> items) {
  auto* label = rowlabel(grid, caption, name);
  auto* list = grid.add<tlistbox>(name, std::move(items));
  label->setfocuscontrol(list);
  list->setmultiselect(true);
  rowfinish(grid, caption, name);
  return list;
}

tlabelededit* labeledfilerow(tcontainer& grid, const std::string& caption, const std::string& editname,
                             const std::string& buttonname, tbutton*& button, const std::string& text, boxwidth width) {
  // The caption belongs to the edit itself, so this row has no label of its own and no focus link
  // to set.
  auto* edit = grid.add<tlabelededit>(editname, caption, text);
  if (width == boxwidth::name) widennamebox(*edit);
  button = grid.add<tbutton>(buttonname, "...");
  return edit;
}

void okondefault(tform& form) {
  tbutton* ok = findok(form);
  if (!ok) return;
  // The default is set before the filters go on, because the Return they pass to the window needs
  // a default button to press.
  if (!ok->isdefault()) ok->setdefault(true);
  // Only the browse buttons: Return on a focused Cancel or Help stays theirs
  // where the desktop lets Return press the focused button.
  for (const auto& c : form.components())
    if (auto* b = dynamic_cast<tbutton*>(c.get()); b && b != ok && b->caption() == "...") returnpressesdefault(*b);
}

}  // namespace vt::forms
