#pragma once
// Forms and controls with the class library's vocabulary, over Qt Widgets.
// Forms are built in code: a container lays out the controls added to it in
// order (a column, a row, or a grid of n columns), and the form owns every
// component and widget. Events are std::function members. Captions use "&"
// for access keys as the class library does. No Qt header is included here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/system/messages.h"

class QWidget;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QButtonGroup;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableView;
class QProgressBar;
class QObject;

namespace vt::forms {

using vt::sys::modalresult;
using vt::sys::mrabort;
using vt::sys::mrall;
using vt::sys::mrcancel;
using vt::sys::mrignore;
using vt::sys::mrno;
using vt::sys::mrnone;
using vt::sys::mrnotoall;
using vt::sys::mrok;
using vt::sys::mrretry;
using vt::sys::mryes;
using vt::sys::mryestoall;

class tform;
class tcontainer;
class tpopupmenu;
class tbutton;

// The text a caption matches in scripts: without access-key "&", blanks at
// the ends and a trailing ":", in lower case (ASCII).
std::string normalcaption(const std::string& caption);
// The caption as displayed: "&&" becomes "&", a single "&" disappears.
std::string stripaccel(const std::string& caption);

class tcomponent {
 public:
  virtual ~tcomponent();
  tcomponent(const tcomponent&) = delete;
  tcomponent& operator=(const tcomponent&) = delete;

  std::string name;  // "InputFn", "OKBtn"; empty: not found by name
  int tag = 0;
  tform* owner() const { return owner_; }

  virtual std::string caption() const { return {}; }
  // Script access: what a person does with the control.
  virtual bool canset() const { return false; }
  virtual void scriptset(const std::string& value);
  virtual bool canpress() const { return false; }
  virtual void scriptpress();
  // Enabled and visible, also every container around it.
  virtual bool usable() const { return true; }
  // Throws escript naming the form and this component.
  [[noreturn]] void cannot(const std::string& what) const;

 protected:
  tcomponent(tform* owner, std::string name);
  // Runs an event, then lets the form end a modal showing whose result is set.
  void fire(const std::function<void()>& handler);
  // The same from a Qt signal: an exception becomes an error message box.
  void firefromqt(const std::function<void()>& handler);

 private:
  tform* owner_;
};

// Virtual-key codes of onkeydown.
enum : int {
  vk_back = 8,
  vk_tab = 9,
  vk_return = 13,
  vk_escape = 27,
  vk_up = 38,
  vk_down = 40,
  vk_delete = 46,
  vk_f1 = 112
};

class tcontrol : public tcomponent {
 public:
  ~tcontrol() override;
  QWidget* widget() const { return widget_; }
  tcontainer* parent() const { return parent_; }

  bool enabled() const { return enabled_; }
  void setenabled(bool on);
  bool visible() const { return visible_; }
  void setvisible(bool on);
  bool usable() const override;
  std::string hint() const;
  void sethint(const std::string& h);  // shown as the tool tip
  void setfocus();
  bool focused() const;
  int width() const;
  int height() const;
  void setwidth(int w);  // exactly, as the class library's Width; else the layout decides
  void setheight(int h);
  void setspan(int columns);  // cells it takes in a grid container
  void setpopupmenu(tpopupmenu* m);
  // The font by family and size in points; a missing family falls back to a
  // fixed-pitch one when the family is one (Courier and the like).
  void setfont(const std::string& family, int points);
  std::string fontfamily() const;  // as asked for
  int fontsize() const;            // points

  std::function<void()> onenter, onexit, ondblclick;
  std::function<void(char32_t& key)> onkeypress;  // set key to 0 to swallow it
  // Before onkeypress, for every key: the virtual-key code (vk_... below, a
  // letter or digit as its upper-case character); set key to 0 to swallow it.
  std::function<void(int& key)> onkeydown;

 protected:
  // w is a new widget; the control takes it and places it in parent.
  tcontrol(tcontainer& parent, std::string name, QWidget* w);
  // A form's own window.
  tcontrol(tform* owner, std::string name, QWidget* w);
  void watchevents(QWidget* w);  // onenter, onexit, ondblclick, onkeypress from w

 private:
  friend class tcontainer;
  friend class controlwatch;
  QWidget* widget_;
  tcontainer* parent_ = nullptr;
  bool enabled_ = true;
  bool visible_ = true;
  int span_ = 1;
};

enum class tflow { vertical, horizontal, grid };

// A control that holds others: the form, group boxes, panels, tab sheets.
class tcontainer : public tcontrol {
 public:
  ~tcontainer() override;
  tform& form() const;

  // A control placed in this container, or any other component of its form
  // (a dialog, a timer, a menu), owned by the form.
  template <class T, class... A>
  T* add(A&&... args);
  // A label and the control beside it; the label's focuscontrol is the control.
  template <class T, class... A>
  T* addlabelled(const std::string& labelname, const std::string& caption, A&&... args);

  // How the next controls are placed: one under the other (the default), side
  // by side, or in a grid of `columns` filled row by row.
  void setflow(tflow f, int columns = 2);
  void skip(int cells = 1);  // leaves grid cells empty
  void addstretch();         // pushes the following controls to the far end
  void setmargins(int m);
  const std::vector<tcontrol*>& controls() const { return children_; }

 protected:
  tcontainer(tcontainer& parent, std::string name, QWidget* w, bool haslayout = true);
  tcontainer(tform* owner, std::string name, QWidget* w, QGridLayout* grid);
  virtual void place(tcontrol& c);
  void setspanof(tcontrol& c, int columns);
  void removechild(tcontrol* c);

 private:
  friend class tcontrol;
  QGridLayout* grid_ = nullptr;
  tflow flow_ = tflow::vertical;
  int columns_ = 1;
  int next_ = 0;
  int rowbase_ = 0;
  std::vector<tcontrol*> children_;
};

class tlabel : public tcontrol {
 public:
  tlabel(tcontainer& parent, std::string name, const std::string& caption = {});
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);
  // The control that the label names: its access key focuses it, and a
  // script that names the label's caption sets it.
  tcontrol* focuscontrol() const { return focus_; }
  void setfocuscontrol(tcontrol* c);
  void setwordwrap(bool on);
  // Shows the picture of a Qt resource (":/...") in place of the caption.
  void setpicture(const std::string& resource);

 private:
  QLabel* label_;
  std::string caption_;
  tcontrol* focus_ = nullptr;
};

class tedit : public tcontrol {
 public:
  tedit(tcontainer& parent, std::string name, const std::string& text = {});
  std::string text() const;
  void settext(const std::string& t);  // onchange as the class library does
  bool readonly() const;
  void setreadonly(bool on);
  void setmaxlength(int n);
  void setminchars(int n);  // at least this wide: n average characters
  void setpassword(bool on);
  int selstart() const;
  void setselstart(int pos);  // the caret, in characters
  void selectall();
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;
  std::function<void()> onchange;
  // What names the box in a refusal when no label of its own does (a box
  // beside a drop-down, under a group's title); captionfor gives it first.
  std::string boxcaption;
  // Read when its form's OK is pressed, before OK's own click, while the
  // box is usable: false keeps the form open with what was typed (the check
  // said why) and OK does nothing more. namesoutput: the box names an
  // output dataset or file (its check is the output-name rule).
  std::function<bool()> onokcheck;
  bool namesoutput = false;

 protected:
  tedit(tcontainer& parent, std::string name, QWidget* outer, QLineEdit* edit);

 private:
  void connectedit();
  QLineEdit* edit_;
};

// An edit with its own label before it (found by the label's caption too).
class tlabelededit : public tedit {
 public:
  tlabelededit(tcontainer& parent, std::string name, const std::string& labelcaption, const std::string& text = {});
  std::string caption() const override { return labelcaption_; }
  void setlabelcaption(const std::string& c);

 private:
  tlabelededit(tcontainer& parent, std::string name, const std::string& labelcaption, const std::string& text,
               QWidget* outer);
  QLabel* label_;
  std::string labelcaption_;
};

class tbutton : public tcontrol {
 public:
  tbutton(tcontainer& parent, std::string name, const std::string& caption, int modalresult = mrnone);
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);
  int modalresult;  // given to the form when pressed, before onclick runs
  bool isdefault() const { return default_; }
  void setdefault(bool on);  // Enter presses it
  bool cancel() const { return cancel_; }
  void setcancel(bool on);  // Escape presses it
  // The press of a person: the form's modalresult becomes the button's, then
  // onclick runs (and may set the form's modalresult back to mrnone). The
  // form's OK (the default button, or the one whose result is mrok) first
  // reads the boxes that check themselves on OK (tedit::onokcheck).
  void click();
  bool canpress() const override { return true; }
  void scriptpress() override { click(); }
  std::function<void()> onclick;

 private:
  QPushButton* button_;
  std::string caption_;
  bool default_ = false, cancel_ = false;
};
using tbitbtn = tbutton;
using tspeedbutton = tbutton;

// Truth values as scripts write them: true/false, 1/0, yes/no, on/off.
bool parsetruth(const std::string& s, bool& out);

class tcheckbox : public tcontrol {
 public:
  tcheckbox(tcontainer& parent, std::string name, const std::string& caption, bool checked = false);
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);
  bool checked() const;      // false while greyed
  void setchecked(bool on);  // a change runs onclick, as the class library does
  // The three-state box: greyed is the third state, which only a box that
  // allows it takes (a script sets it with "grayed").
  void setallowgrayed(bool on);
  bool grayed() const;
  void setgrayed();  // a change runs onclick
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;
  bool canpress() const override { return true; }
  void scriptpress() override { setchecked(!checked()); }
  std::function<void()> onclick;

 private:
  QCheckBox* box_;
  std::string caption_;
};

// One of the radio buttons of a container; those of one container exclude
// each other.
class tradiobutton : public tcontrol {
 public:
  tradiobutton(tcontainer& parent, std::string name, const std::string& caption, bool checked = false);
  std::string caption() const override { return caption_; }
  bool checked() const;
  void setchecked(bool on);  // checking runs onclick
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;
  bool canpress() const override { return true; }
  void scriptpress() override { setchecked(true); }
  std::function<void()> onclick;

 private:
  QRadioButton* button_;
  std::string caption_;
};

// Scripts choose items by their text, or by a 0-based index when no item has
// that text.
class tradiogroup : public tcontrol {
 public:
  tradiogroup(tcontainer& parent, std::string name, const std::string& caption, std::vector<std::string> items = {},
              int itemindex = -1);
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);
  const std::vector<std::string>& items() const { return items_; }
  void setitems(std::vector<std::string> items);  // clears the choice
  int itemindex() const { return index_; }
  void setitemindex(int i);  // a change runs onclick; -1 chooses none
  void setcolumns(int n);
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;
  std::function<void()> onclick;

 private:
  void rebuild();
  QGroupBox* box_;
  QGridLayout* grid_;
  QButtonGroup* group_;
  std::string caption_;
  std::vector<std::string> items_;
  int index_ = -1;
  int columns_ = 1;
};

enum class tcombostyle { dropdown, dropdownlist };  // editable text, or a fixed list

class tcombobox : public tcontrol {
 public:
  tcombobox(tcontainer& parent, std::string name, tcombostyle style = tcombostyle::dropdown,
            std::vector<std::string> items = {});
  std::vector<std::string> items() const;
  void setitems(const std::vector<std::string>& items);
  void additem(const std::string& item);
  void insertitem(int index, const std::string& item);
  void deleteitem(int index);
  void clear();
  int count() const;
  int itemindex() const;
  void setitemindex(int i);  // no onchange, as in the class library
  std::string text() const;
  void settext(const std::string& t);
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;  // item text, index, or text when editable
  std::function<void()> onchange;                     // the user's choice or typing
  std::function<void()> onselect;                     // the user chose an item
  // Typing completes nothing from the items (Qt's completer is on by default).
  void nocompletion();
  void makeeditor();  // the line editor of an editable box, made when first shown

 private:
  QComboBox* combo_;
  tcombostyle style_;
  // An editable box's text until its editor is made: laying out the editor's
  // text costs a start that may never show the box.
  std::string pending_;
  bool editor_ = false, completion_ = true;
  bool waiting() const { return style_ == tcombostyle::dropdown && !editor_; }
};

class tlistbox : public tcontrol {
 public:
  tlistbox(tcontainer& parent, std::string name, std::vector<std::string> items = {});
  std::vector<std::string> items() const;
  void setitems(const std::vector<std::string>& items);
  void additem(const std::string& item);
  void clear();
  int count() const;
  int itemindex() const;
  void setitemindex(int i);
  bool multiselect() const { return multi_; }
  void setmultiselect(bool on);
  bool selected(int i) const;
  void setselected(int i, bool on);
  // Every item's state at once: item i selected when on[i] (items past the
  // end of on unselected). One selection change, so thousands of items cost
  // what one does.
  std::vector<bool> selections() const;
  void setselections(const std::vector<bool>& on);
  int selcount() const;
  bool canset() const override { return true; }
  // One item, or a comma-separated list in a multi-select box, each by text
  // or 0-based index; then onclick as for the user's click.
  void scriptset(const std::string& value) override;
  std::function<void()> onclick;

 private:
  QListWidget* list_;
  bool multi_ = false;
};

class tmemo : public tcontrol {
 public:
  tmemo(tcontainer& parent, std::string name);
  std::vector<std::string> lines() const;
  void setlines(const std::vector<std::string>& lines);
  void addline(const std::string& line);  // Lines.Add
  std::string text() const;
  void settext(const std::string& t);
  void clear();
  void setreadonly(bool on);
  void setwordwrap(bool on);
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override { settext(value); }
  std::function<void()> onchange;

 private:
  QPlainTextEdit* memo_;
  bool hasline_ = false;  // an empty first line still counts
};

class tspinedit : public tcontrol {
 public:
  tspinedit(tcontainer& parent, std::string name, int value = 0, int minvalue = 0, int maxvalue = 100);
  int value() const;
  void setvalue(int v);  // a change runs onchange
  void setrange(int minvalue, int maxvalue);
  void setincrement(int step);
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;
  std::function<void()> onchange;

 private:
  QSpinBox* spin_;
};

class tprogressbar : public tcontrol {
 public:
  tprogressbar(tcontainer& parent, std::string name, int maximum = 100);
  int position() const;
  void setposition(int p);
  void setrange(int minimum, int maximum);

 private:
  QProgressBar* bar_;
};

class tgroupbox : public tcontainer {
 public:
  tgroupbox(tcontainer& parent, std::string name, const std::string& caption);
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);

 private:
  QGroupBox* box_;
  std::string caption_;
};

// A plain container; a row of controls is a horizontal panel.
class tpanel : public tcontainer {
 public:
  tpanel(tcontainer& parent, std::string name, tflow flow = tflow::vertical);
  void setbevel(bool on);
};

class ttabsheet;

class tpagecontrol : public tcontainer {
 public:
  tpagecontrol(tcontainer& parent, std::string name);
  int pagecount() const { return static_cast<int>(pages_.size()); }
  ttabsheet* page(int i) const { return pages_.at(static_cast<std::size_t>(i)); }
  int activepageindex() const;
  void setactivepageindex(int i);  // no onchange, as in the class library
  ttabsheet* activepage() const;
  void setactivepage(ttabsheet* p);
  bool canset() const override { return true; }
  void scriptset(const std::string& value) override;  // a page by caption or index
  std::function<void()> onchange;

 protected:
  void place(tcontrol& c) override;

 private:
  friend class ttabsheet;
  friend class tcomponent;
  QTabWidget* tabs_;
  std::vector<ttabsheet*> pages_;
};

// A page of a page control: add<ttabsheet>("OptionsTab", "Options") on it.
class ttabsheet : public tcontainer {
 public:
  ttabsheet(tcontainer& pagecontrol, std::string name, const std::string& caption);
  ~ttabsheet() override;  // its tab goes (free it with tform::destroy)
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);
  bool tabvisible() const { return tabvisible_; }
  void settabvisible(bool on);
  int pageindex() const;
  bool usable() const override;
  bool canpress() const override { return true; }
  void scriptpress() override;  // the person clicks the tab

 private:
  tpagecontrol* pages_;
  std::string caption_;
  bool tabvisible_ = true;
};

// Cells are addressed (column, row) from 0 as in the class library; the
// fixed rows and columns at the top and left are not edited.
// A block of cells, inclusive, as the class library's TGridRect.
struct tgridrect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const tgridrect&) const = default;
};

class stringgridmodel;

class tstringgrid : public tcontrol {
 public:
  tstringgrid(tcontainer& parent, std::string name, int colcount = 5, int rowcount = 5);
  int colcount() const;
  int rowcount() const;
  void setcolcount(int n);
  void setrowcount(int n);
  int fixedcols() const { return fixedcols_; }
  int fixedrows() const { return fixedrows_; }
  void setfixedcols(int n);
  void setfixedrows(int n);
  std::string cell(int col, int row) const;
  void setcell(int col, int row, const std::string& text);
  void setediting(bool on);
  bool editing() const { return editing_; }
  int col() const;
  int row() const;
  void setcurrent(int col, int row);  // also makes the selection that cell
  // The selected block; the current cell when nothing else is selected.
  tgridrect selection() const;
  void setselection(const tgridrect& r);
  void setrangeselect(bool on);  // a block can be selected with the mouse
  void setcolwidth(int col, int width);
  int colwidth(int col) const;
  // The width of every column now and of each one added later.
  void setdefaultcolwidth(int width);
  // Removes a column or row, the later ones moving up; the counts drop by one.
  void deletecolumn(int col);
  void deleterow(int row);
  void setredraw(bool on);  // off: no repainting until switched on again
  std::function<void()> onclick;
  std::function<void(int col, int row)> onselectcell;
  std::function<void(int col, int row)> onsetedittext;  // after the user edited a cell
  // A mouse button pressed on the grid: 1 left, 2 right, 3 middle; the cell
  // under the pointer, -1 outside the cells.
  std::function<void(int button, int col, int row)> onmousedown;

 private:
  friend class gridwatch;
  void takeuserselection();
  stringgridmodel* model_;  // the cell texts; owned by the view
  QTableView* grid_;
  int fixedcols_ = 1, fixedrows_ = 1;
  bool editing_ = false;
  bool filling_ = false;
  bool hassel_ = false;
  tgridrect sel_;
};

class formwindow;

class tform : public tcontainer {
 public:
  explicit tform(std::string classname, const std::string& caption = {});
  ~tform() override;

  const std::string& classname() const { return classname_; }
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);
  void setsize(int width, int height);
  void setposition(int left, int top);
  void seticon(const std::string& resource);  // the window's icon, from a Qt resource
  int left() const;
  int top() const;

  int modalresult = mrnone;
  tcontrol* activecontrol = nullptr;  // has the focus when the form shows

  // Interactive: the window until a button or handler sets modalresult.
  // Scripted: the responders in the queue answer it (enoresponder if none).
  int showmodal();
  void show();  // not modal
  void hide();
  void close();  // a modal form closes with mrcancel
  bool showing() const { return showing_; }
  bool modal() const { return modal_; }

  // The row of buttons at the bottom of the form, right-aligned.
  tpanel& buttons();

  // Script access. find: by name, then by caption, where a label stands for
  // the control it names (its focuscontrol, else the next control beside it).
  tcomponent* findcomponent(const std::string& name) const;
  tcomponent& find(const std::string& key) const;
  void set(const std::string& key, const std::string& value);
  int press(const std::string& key);  // the form's modalresult afterwards
  const std::vector<std::unique_ptr<tcomponent>>& components() const { return components_; }

  std::function<void()> onshow, onactivate, onclose, onhide;
  std::function<void()> onmoved;  // the window was moved while on its own (not docked)
  std::function<void(bool& canclose)> onclosequery;

  QWidget* window() const;
  void adopt(std::unique_ptr<tcomponent> c);  // the form owns c from now on
  // Frees a component of this form now: a container with every control
  // inside it, the last made first. Nothing for a component it does not own.
  void destroy(tcomponent* c);

 protected:
  void place(tcontrol& c) override;

 private:
  tform(std::string classname, const std::string& caption, std::pair<formwindow*, QGridLayout*> w);
  friend class tcomponent;
  friend class tcontainer;
  friend class formwindow;
  void afterevent();    // ends an interactive modal showing once modalresult is set
  bool mayclose();      // onclosequery, then onclose when it may
  void closedbyuser();  // the title bar's close box
  void escapepressed();
  tbutton* cancelbutton() const;
  tcomponent& resolve(const std::string& key, bool forpress) const;
  int runscripted();
  int runinteractive();

  formwindow* window_;
  std::string classname_;
  std::string caption_;
  std::vector<std::unique_ptr<tcomponent>> components_;
  tpanel* buttons_ = nullptr;
  bool showing_ = false;
  bool modal_ = false;
  bool inexec_ = false;
  bool clearing_ = false;
  bool placingbuttons_ = false;
};

// The caption that names c to a person: an edit's boxcaption when set, a
// labelled edit's own, else that of the label whose focuscontrol it is, else
// of the label just before it in its container; without access-key marks and
// outer blanks, empty when none.
std::string captionfor(const tcontrol& c);

// ---- templates -----------------------------------------------------------

template <class T, class... A>
T* tcontainer::add(A&&... args) {
  std::unique_ptr<T> p;
  if constexpr (std::is_base_of_v<tcontrol, T>) p.reset(new T(*this, std::forward<A>(args)...));
  else p.reset(new T(&form(), std::forward<A>(args)...));
  T* raw = p.get();
  form().adopt(std::move(p));
  return raw;
}

template <class T, class... A>
T* tcontainer::addlabelled(const std::string& labelname, const std::string& caption, A&&... args) {
  tlabel* l = add<tlabel>(labelname, caption);
  T* c = add<T>(std::forward<A>(args)...);
  l->setfocuscontrol(c);
  return c;
}

}  // namespace vt::forms
