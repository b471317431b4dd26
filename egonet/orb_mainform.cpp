/*
 * Builds the main window of an ego-network workbench and turns its menu, toolbar and tab clicks
 * into calls on one shared data object. The constructor only makes the controls; the data object
 * follows at the first activation, because it is handed the page containers the constructor built.
 * Files enter through loadfile, and the filter buttons then act on the table views. Drawing goes
 * through the drawcurrentego hook, which the Visualization tab, the navigation buttons and the
 * timed scan call after moving the current ego. runorbita starts the program, either with a window
 * and message loop or as a headless load that activates an unshown form by hand.
 */
#include "egonet/orb_mainform.h"

#include "egonet/orb_dialogs.h"
#include "egonet/orb_measures.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <unordered_set>

#include "core/names/uregistry.h"
#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "foundation/uglobalrandom.h"
#include "platform/dataset/clientdataset.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/imagebox.h"
#include "platform/forms/menus.h"
#include "platform/forms/toolbars.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"

namespace vt::egonet {

namespace {

// The library's scratch folder (the side files of the layouts) is "C:"
// until a program sets it. As the workbench starts: the settings folder, else the
// temporary one, else the current one, the first that can be written.
void startscratchfolder() {
  for (const std::string& f : {sys::appdatafolder(), sys::tempfolder(), sys::currentfolder()}) {
    // Trailing blanks and separators go first, so "/tmp/" is tried as "/tmp". A bare "/" becomes
    // empty and is passed over. If no folder qualifies, scratchfolder keeps the value it had.
    const std::string t = trimrightset(f, " \\/");
    if (!t.empty() && sys::folderexists(t) && ::access(t.c_str(), W_OK) == 0) {
      scratchfolder = t;
      return;
    }
  }
}

// Escape reaches the window's FormKeyDown when the window itself has it
// (a control that keeps a key keeps it, as the window previews no keys).
class orbkeywatch : public QObject {
 public:
  // The window is the Qt parent, so it deletes this object; the bare new in the constructor needs
  // no matching delete.
  orbkeywatch(QWidget* w, TMainform* f) : QObject(w), f_(f) { w->installEventFilter(this); }

 protected:
  // Returning true ends the handling of Escape here; false lets other events go on to the window.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      f_->FormKeyDown(27);
      return true;
    }
    return false;
  }

 private:
  TMainform* f_;
};

void showorbinfo(const std::string& text) { sys::messagebox(sys::msgkind::information, text); }

// A read-only text in a window of its own.
std::unique_ptr<forms::tform> textwindow(const std::string& classname, const std::string& caption,
                                         const std::string& text, bool withok) {
  // The caller owns the window and decides how it is shown: the Data Formats and About texts run
  // modally, the filter help stays open beside the main window.
  auto f = std::make_unique<forms::tform>(classname, caption);
  f->setsize(560, 420);
  auto* m = f->add<forms::tmemo>("TextMemo");
  m->settext(text);
  m->setreadonly(true);
  m->setwordwrap(true);
  if (withok) f->buttons().add<forms::tbutton>("OKBtn", "OK", forms::mrok)->setdefault(true);
  return f;
}

}  // namespace

// The arguments are only stored here; FormActivate loads the first one once the data object
// exists.
TMainform::TMainform(std::vector<std::string> args) : args_(std::move(args)) {
  startscratchfolder();
  // Qt allows no widget before its application object, so this comes ahead of the form.
  forms::application::ensure();
  form_ = std::make_unique<forms::tform>("TMainform", " Orbita -- Ego Network Analysis");
  forms::tform& f = *form_;
  f.setsize(792, 503);
  // Needs form_, which was made just above. The handlers it installs look up data_ and Pages when
  // clicked, so both may still be unset now.
  buildmenus();

  auto* bar = f.add<forms::ttoolbar>("MainToolBar", 32, 32);
  auto button = [&](const char* name, const char* hint, forms::tstockicon icon, const char* caption,
                    std::function<void()> h) {
    auto* b = bar->add<forms::ttoolbutton>(name, caption, icon);
    b->sethint(hint);
    b->onclick = std::move(h);
  };
  button("OpenButton", "Load a data file", forms::tstockicon::open, "", [this] { Open1Click(); });
  button("ExportToExcelBtn", "Transfer data from currently visible tab to Excel worksheet", forms::tstockicon::grid,
         "XL", [this] { TransfertoExcel1Click(); });
  button("SpeedButton4", "Transfer selected data from Measures tab to Egos tab", forms::tstockicon::none, "M>E",
         [this] { TransfertoEgosGrid1Click(); });
  button("SpeedButton5", "Copy  currently selected data to Windows clipboard", forms::tstockicon::none, "Copy",
         [this] { Cut1Click(); });
  bar->addstretch();

  Pages = f.add<forms::tpagecontrol>("Pages");
  EgosTab = Pages->add<forms::ttabsheet>("EgosTab", "Egos");
  EgosTab->sethint("This tab shows the attribute data available for each respondent (ego) in the study");
  AltersTab = Pages->add<forms::ttabsheet>("AltersTab", "Alters");
  AltersTab->sethint(
      "This tab shows the data available about ego's ties with alters, and information about the alters");
  AlterTiesTab = Pages->add<forms::ttabsheet>("AlterTiesTab", "Alter-Alter Ties");
  MeasuresTab = Pages->add<forms::ttabsheet>("MeasuresTab", "Measures");
  MeasuresTab->sethint("This tab shows the results (for each ego) of all analyses");
  VisualizationTab = Pages->add<forms::ttabsheet>("VisualizationTab", "Visualization");
  InformationTab = Pages->add<forms::ttabsheet>("InformationTab", "Information");

  // Each call returns the left-hand panel, kept as the place for that table until FormActivate
  // passes it on. The Measures page has no filter panel, so the tab itself is its place.
  egosplace_ = buildtablepage(*EgosTab, "Ego Filtering Criteria:", "E.g.: state = 'MA' and age > 25", true, egospanel);
  altersplace_ = buildtablepage(*AltersTab, "Alter/Ties Filtering Criteria:", "E.g., Trust > 3 or Confiding > 4", true,
                                alterspanel);
  altertiesplace_ = buildtablepage(*AlterTiesTab, "Alter-Alter ties filter criteria:", "", false, altertiespanel);
  measuresplace_ = MeasuresTab;
  buildvisualization();
  Information = InformationTab->add<forms::tmemo>("Information");
  Information->settext(informationtext());
  Information->setreadonly(true);
  Information->setwordwrap(true);

  auto* sb = f.add<forms::tpanel>("StatusLine", forms::tflow::horizontal);
  statuspanel0 = sb->add<forms::tlabel>("StatusPanel0", "");
  statuspanel1 = sb->add<forms::tlabel>("StatusPanel1", "");
  sb->addstretch();

  // Can fire before the data object exists; VisualizationTabEnter checks for that.
  Pages->onchange = [this] {
    if (Pages->activepage() == VisualizationTab) VisualizationTabEnter();
  };
  f.onactivate = [this] { FormActivate(); };
  // Closing the window, by File > Exit or its close box, ends the program.
  f.onhide = [] { forms::application::terminate(); };
  new orbkeywatch(f.window(), this);
  // One round lasts about a tenth of a second and then lets the window handle its events. rest()
  // counts on this length: ten rounds make a second.
  restround = [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    forms::application::processmessages();
  };
}

TMainform::~TMainform() {
  // Cleared only while it still points at this form's data, so a pointer set to another object
  // since then is left alone.
  if (globaldata == data_.get()) globaldata = nullptr;
  // The tabs change as the window goes: nothing may run on the data then.
  Pages->onchange = nullptr;
  form_->onactivate = nullptr;
  // Without this, the window hiding as it is destroyed would ask the application to terminate.
  form_->onhide = nullptr;
}

void TMainform::show() { form_->show(); }

// data_ does not exist yet when this runs, so each handler reads it through this at the time of
// the click and none keeps a pointer to it.
void TMainform::buildmenus() {
  forms::tform& f = *form_;
  auto* mm = f.add<forms::tmainmenu>("MainMenu");
  auto* file = mm->additem("File1", "&File");
  file->additem("Open1", "&Open")->onclick = [this] { Open1Click(); };
  file->additem("Save1", "&Save")->onclick = [this] { Save1Click(); };
  file->additem("essa1", "&Vessa")->onclick = [] { showcssimportdlg(); };
  file->additem("Exit1", "E&xit")->onclick = [this] { Exit1Click(); };
  auto* edit = mm->additem("Edit1", "&Edit");
  edit->additem("CopyAll1", "Copy All", "Ctrl+U")->onclick = [this] { CopyAll1Click(); };
  edit->additem("Copy1", "&Copy", "Ctrl+C")->onclick = [this] { Copy1Click(); };
  edit->additem("Cut1", "Cu&t", "Ctrl+X")->onclick = [this] { Cut1Click(); };
  edit->additem("Paste1", "&Paste", "Ctrl+V")->onclick = [this] { Paste1Click(); };
  edit->additem("SelectAll1", "Select &All", "Ctrl+A")->onclick = [this] { SelectAll1Click(); };
  edit->additem("SelectCol1", "Select Col")->onclick = [this] { SelectCol1Click(); };
  edit->additem("Savetodisk1", "&Save to file")->onclick = [this] { Savetodisk1Click(); };
  edit->additem("TransfertoExcel1", "Transfer to E&xcel")->onclick = [this] { TransfertoExcel1Click(); };
  edit->additem("TransfertoEgosGrid1", "Transfer to Egos &Grid")->onclick = [this] { TransfertoEgosGrid1Click(); };
  edit->additem("SetColumnWidths1", "Set Column Widths")->onclick = [this] { SetColumnWidths1Click(); };
  Freeze1 = edit->additem("Freeze1", "Freeze panes");
  // The item keeps its own check mark; Freeze1Click reads that state and holds no flag of its own.
  Freeze1->autocheck = true;
  Freeze1->onclick = [this] { Freeze1Click(); };
  // A measure's dialog; after OK the Measures tab shows.
  auto measure = [this](bool (*dialog)(tglobaldata&)) {
    // The inner function copies this and the dialog pointer, so it stays valid after buildmenus
    // returns. A dialog that returns false leaves the current tab as it is.
    return [this, dialog] {
      if (dialog(*data_)) Pages->setactivepage(MeasuresTab);
    };
  };
  auto* analyze = mm->additem("Analyze1", "&Analyze");
  auto* crosstabs = analyze->additem("Crosstabs1", "Cross&tabs");
  // Its tables go to the report only: the tab stays.
  crosstabs->additem("EgoAlter1", "Ego-Alter")->onclick = [this] { showcrosstabsdlg(*data_); };
  crosstabs->additem("AlterAlter1", "Alter-Alter")->onclick = measure(showegocrosstabsdlg);
  analyze->additem("Composition1", "Co&mposition")->onclick = measure(showcompositiondlg);
  auto* het = analyze->additem("Heterogeneity1", "H&eterogeneity");
  het->additem("Categorical1", "Categorical")->onclick = measure(showcatheterogeneitydlg);
  het->additem("Continuous1", "Continuous")->onclick = measure(showcontheterogeneitydlg);
  analyze->additem("Homophily1", "&Homophily")->onclick = measure(showhomophilydlg);
  analyze->additem("Structure1", "&Structural holes")->onclick = measure(showstructuralmeasuresdlg);
  auto* vis = mm->additem("Visualize1", "&Visualize");
  vis->additem("Layout1", "Layout")->onclick = [this] { showlayoutdlg(); };
  auto* help = mm->additem("Help1", "&Help");
  help->additem("Help2", "Help")->onclick = [this] { Help2Click(); };
  help->additem("DataFormats1", "Data Formats")->onclick = [this] { DataFormats1Click(); };
  help->additem("About1", "About")->onclick = [this] { About1Click(); };
}

// Lays out one table page: an empty panel on the left, returned for the grid, and the filter
// controls on the right, stored in p. Only the help button works at this point; Filter, All and
// the editing mode get their handlers in FormActivate, since they need a view of the data object.
forms::tcontainer* TMainform::buildtablepage(forms::ttabsheet& tab, const std::string& title, const std::string& hint,
                                             bool editingmode, tfilterpanel& p) {
  tab.setflow(forms::tflow::horizontal);
  auto* left = tab.add<forms::tpanel>(tab.name + "Grid");
  auto* right = tab.add<forms::tpanel>(tab.name + "Panel");
  right->setwidth(200);
  // Control names are built from the tab's name to keep them apart on the three pages: "EgosTab"
  // gives "EgosTabTitle" and "EgosTabFilterBtn".
  right->add<forms::tlabel>(tab.name + "Title", title);
  p.box = right->add<forms::tmemo>(tab.name + "FilterBox");
  if (!hint.empty()) p.box->sethint(hint);
  auto* row = right->add<forms::tpanel>(tab.name + "Buttons", forms::tflow::horizontal);
  p.filter = row->add<forms::tbutton>(tab.name + "FilterBtn", "Filter");
  p.all = row->add<forms::tbutton>(tab.name + "AllBtn", "All");
  p.help = row->add<forms::tbutton>(tab.name + "HelpBtn", "?");
  p.help->sethint("Information on filtering syntax");
  p.help->onclick = [this] { BitBtn1Click(); };
  p.records = right->add<forms::tlabel>(tab.name + "Records", "0 records.");
  // Index 1, "Edit data", is chosen at first. Without editingmode p.mode is not set here, which is
  // why the wiring in FormActivate tests it.
  if (editingmode)
    p.mode = right->add<forms::tradiogroup>(tab.name + "Mode", "Editing mode",
                                            std::vector<std::string>{"Select cells", "Edit data"}, 1);
  right->addstretch();
  return left;
}

// Builds the grid of details, the picture and the column of drawing tools. Redraws go through
// drawcurrentego and not straight to drawego, so callers need only test whether the hook is set.
void TMainform::buildvisualization() {
  forms::ttabsheet& t = *VisualizationTab;
  t.setflow(forms::tflow::horizontal);
  // The 100 rows are only a starting size: imagemousedown sets the count to the rows it has to
  // show.
  visgrid = t.add<forms::tstringgrid>("visgrid", 2, 100);
  visgrid->setfixedrows(0);
  visgrid->setfixedcols(0);
  visgrid->setwidth(160);
  Image1 = t.add<forms::timage>("Image1");
  Image1->onmousedown = [this](forms::tmousebutton b, int x, int y) { imagemousedown(static_cast<int>(b), x, y); };
  Image1->onmousemove = [this](int x, int y) {
    // The graph hears of every move, but the picture is repainted only while a button is held,
    // when a drag can have changed it.
    graph.mousemove(x, y, graph.mouseisdown);
    if (graph.mouseisdown) Image1->refresh();
  };
  Image1->onmouseup = [this](forms::tmousebutton, int x, int y) {
    // A release whose press did not start on the graph is ignored.
    if (!graph.mouseisdown) return;
    graph.mouseup(x, y);
    Image1->refresh();
  };
  drawcurrentego = [this] { drawego(); };
  // The pane changed its size: the network is fitted to it again.
  Image1->onresize = [this] {
    // A pane with no width is not on the screen, and before the first activation there is no data
    // to draw.
    if (data_ && Image1->panewidth() > 0) drawego();
  };
  auto* right = t.add<forms::tpanel>("VisPanel");
  right->setwidth(150);
  auto* nav = right->add<forms::tpanel>("DBNavigator1", forms::tflow::horizontal);
  const char* captions[] = {"|<", "<", ">", ">|"};
  const char* names[] = {"NavFirst", "NavPrior", "NavNext", "NavLast"};
  // k is captured by value, so each button keeps its own number: 0 first, 1 prior, 2 next, 3 last,
  // as the switch in navigate expects.
  for (int k = 0; k < 4; ++k) nav->add<forms::tbutton>(names[k], captions[k])->onclick = [this, k] { navigate(k); };
  auto* tools = right->add<forms::tpanel>("DrawingToolBar", forms::tflow::horizontal);
  tools->add<forms::tbutton>("SpeedButton1", "Redraw")->onclick = [this] {
    if (drawcurrentego) drawcurrentego();
  };
  auto* alg = tools->add<forms::tbutton>("Algorithm", "Alg");
  alg->sethint("Scan through each ego");
  alg->onclick = [this] { showlayoutdlg(); };
  auto* scan = tools->add<forms::tbutton>("scanbutton", "-->");
  scan->sethint("Scan through each ego");
  scan->onclick = [this] { scanbuttonClick(); };
  // Starts checked, and drawego sets directed to the opposite, so the first drawing treats ties as
  // undirected.
  IgnoreDirection = right->add<forms::tcheckbox>("IgnoreDirection", "Ignore direction", true);
  IgnoreDirection->onclick = [this] {
    if (drawcurrentego) drawcurrentego();
  };
  ScanSeconds = right->addlabelled<forms::tedit>("ScanLabel", "Scan seconds:", "ScanSeconds", "1");
  ScanSeconds->sethint("Number of seconds to rest between egos");
  right->addstretch();
}

// Messages go to the second panel; the first holds the data folder.
void TMainform::status(const std::string& s) { statuspanel1->setcaption(s); }

// ---- activation -----------------------------------------------------------------------

void TMainform::FormActivate() {
  // Activation comes each time the window gets the focus, so the flag keeps the data object from
  // being made, and the file from being loaded, more than once. It is cleared before the work
  // starts, so an activation caused by a message box during the load does not begin again.
  if (firstactivation) {
    firstactivation = false;
    tgridplaces p;
    p.egos = egosplace_;
    p.alters = altersplace_;
    p.alterties = altertiesplace_;
    p.measures = measuresplace_;
    p.egostab = EgosTab;
    p.alterstab = AltersTab;
    p.altertiestab = AlterTiesTab;
    p.measurestab = MeasuresTab;
    p.pages = Pages;
    // The places must be complete by now, as the data object is constructed from them. globaldata
    // points at the same object but does not own it.
    data_ = std::make_unique<tglobaldata>(p);
    globaldata = data_.get();
    data_->egosview.reclabel = egospanel.records;
    data_->altersview.reclabel = alterspanel.records;
    data_->altertiesview.reclabel = altertiespanel.records;
    data_->showtab = [this](forms::ttabsheet* t) { Pages->setactivepage(t); };
    // The handlers keep references to a view inside *data_ and to a panel of this form. This holds
    // because data_ is made once and not replaced.
    auto wire = [this](tdataview& v, tfilterpanel& p) {
      p.filter->onclick = [this, &v, &p] { filterclick(v, p); };
      p.all->onclick = [this, &v, &p] { allclick(v, p); };
      // Index 1 is "Edit data", so index 0, "Select cells", turns editing off.
      if (p.mode) p.mode->onclick = [&v, &p] { v.grid->setediting(p.mode->itemindex() == 1); };
    };
    wire(data_->egosview, egospanel);
    wire(data_->altersview, alterspanel);
    wire(data_->altertiesview, altertiespanel);
    Pages->setactivepage(InformationTab);
    statuspanel0->setcaption(data_->folder);
    // A file that cannot be opened leaves the tables empty, without a message.
    if (!args_.empty() && !args_[0].empty()) loadfile(args_[0]);
    // Set again because the load may have changed the page through showtab; the program starts on
    // Information either way.
    Pages->setactivepage(InformationTab);
  }
  form_->setcaption(" Orbita -- Analysis of Ego Networks -- Version " + versionstring());
}

// Returns false in two ways: an unsuccessful load without an exception says nothing here, while an
// exception is shown as an error first. runheadless tells the two apart by counting messages.
bool TMainform::loadfile(const std::string& fn) {
  try {
    bool ok = data_->loadfromvna(fn);
    if (ok) tablesreplaced();
    return ok;
  } catch (const std::exception& e) {
    sys::messagebox(sys::msgkind::error, e.what());
    // The exception may have come after the dataset changed, so the egos grid and its record label
    // are filled again from what the dataset now holds.
    data_->copydbtosg(*data_->egos, *data_->egosgrid, egospanel.records);
    tablesreplaced();  // emptied
    return false;
  }
}

// What the status bar said of the tables before ("Saved 4 egos ...") is
// not said of the new ones.
void TMainform::tablesreplaced() {
  statuspanel0->setcaption(data_->folder);
  status("");
}

// Only raises a flag. The scan looks at it between egos, so the key has no effect on anything
// else.
void TMainform::FormKeyDown(int key) {
  if (key == 27) stopnow = true;
}

// ---- File --------------------------------------------------------------------------------

void TMainform::Open1Click() {
  // The first callback loads the named file and tells the dialog whether that worked. The second
  // loads nothing: it brings the status bar, page and drawing up to date with tables that are
  // already in place.
  showopenfiledlg(
      *data_,
      [this](const std::string& fn) {
        if (!loadfile(fn)) return false;
        Pages->setactivepage(EgosTab);
        if (drawcurrentego) drawcurrentego();
        return true;
      },
      [this] {
        tablesreplaced();
        Pages->setactivepage(EgosTab);
        if (drawcurrentego) drawcurrentego();
      });
}

void TMainform::Savetodisk1Click() {
  tdataview& v = data_->activeview();
  forms::tsavedialog d(&form(), "SaveSheetDialog");
  d.title = "Save Current Sheet As";
  d.filter = "Excel|*.xlsx|VANTOR|*.##h|XML|*.xml";
  d.filename = v.basename;
  d.initialdir = data_->folder;
  if (!d.execute()) return;
  // The filter index counts from 1 in the order of the filter string: 1 is Excel, 2 is VANTOR, and
  // anything else is taken as XML.
  if (d.filterindex == 1) {
    std::string savedas;
    // The status line names the file reported in savedas, which need not equal the name typed.
    if (saveworkbook(*data_, *v.grid, &v == &data_->measuresview, d.filename, savedas)) status("Saved " + savedas);
  } else if (d.filterindex == 2) {
    if (!v.grid->SaveToVANTOR(d.filename)) sys::messagebox(sys::msgkind::error, "Could not write " + d.filename + ".");
  } else {
    std::string written;
    if (savetoxml(*data_, d.filename, &written)) status("Saved " + written);
  }
}

void TMainform::Save1Click() {
  // An empty answer means there is nothing to report, so the earlier status text stays.
  const std::string said = showsavedatadlg(*data_);
  if (!said.empty()) status(said);
}

void TMainform::Exit1Click() { form_->close(); }

// ---- Edit ----------------------------------------------------------------------------------

void TMainform::CopyAll1Click() {
  activegrid().copyalltoclipboard();
  status("Copied all data to clipboard.");
}

void TMainform::Copy1Click() {
  activegrid().copyselectiontoclipboard();
  status("Copied selected data to clipboard.");
}

void TMainform::Cut1Click() {
  // Cutting is limited to the Measures view; on any other page the command does nothing.
  if (&data_->activeview() != &data_->measuresview) return;
  data_->measuresgrid->cutselection();
}

void TMainform::Paste1Click() { activegrid().pastefromclipboard(); }

void TMainform::SelectAll1Click() {
  tstringdb& g = activegrid();
  // Starts at the first cell that is not frozen: with one fixed column out of five, columns 1 to 4
  // are selected. The minimum keeps the start inside a grid that has only fixed cells, as one
  // column, fixed, gives min(1, 0) = 0.
  g.setselection({std::min(g.fixedcols(), g.colcount() - 1), std::min(g.fixedrows(), g.rowcount() - 1),
                  g.colcount() - 1, g.rowcount() - 1});
}

void TMainform::SelectCol1Click() {
  tstringdb& g = activegrid();
  // A negative column, no current cell, counts as column 0. The selection starts at row 0, so the
  // heading is included.
  int c = std::max(0, g.col());
  g.setselection({c, 0, c, g.rowcount() - 1});
}

void TMainform::TransfertoExcel1Click() {
  tdataview& v = data_->activeview();
  v.grid->transferToExcel(v.basename);
}

void TMainform::TransfertoEgosGrid1Click() {
  // Row 0 is the heading; fewer than two rows means there are no results to move.
  if (data_->measuresgrid->rowcount() < 2) return;
  try {
    data_->moveselectiontoegos();
  } catch (const std::exception& e) {
    sys::messagebox(sys::msgkind::error, e.what());
  }
}

// Asks until the answer is usable or the question is cancelled. Blank gives 64, "100" gives 100,
// and "5000" is above the limit and is asked again.
void TMainform::SetColumnWidths1Click() {
  // An empty answer is the default; other text that is no width is refused
  // naming the prompt, and the question comes back with it as typed.
  const char* const prompt = "Desired Width (default=64)";
  // A column is at least a pixel wide and no wider than a large screen.
  constexpr std::int32_t widest = 4096;
  // Declared outside the loop so that a refused answer is still in the box the next time.
  std::string answer;
  std::int32_t w = 64;
  for (;;) {
    if (!forms::inputquery("Set Widths of all Columns", prompt, answer)) return;
    // Set back each round, so that a refused number cannot remain in w when the next answer is
    // blank.
    w = 64;
    if (trimblanks(answer).empty() || strtointrange(prompt, trimblanks(answer), w, 1, widest, true, 64) == 0) break;
  }
  forms::tstringgrid& g = activegrid();
  // Column 0 keeps its width.
  for (int c = 1; c < g.colcount(); ++c) g.setcolwidth(c, w);
}

// Freezes or frees the first row and column of the measures, egos and alters grids together; the
// alter-alter grid is not touched.
void TMainform::Freeze1Click() {
  for (tstringdb* g : {data_->measuresgrid, data_->egosgrid, data_->altersgrid}) {
    if (Freeze1->checked()) {
      // At least one column must stay free, so a grid with a single column gets none fixed. The
      // row below follows the same rule.
      g->setfixedcols(g->colcount() > 1 ? 1 : 0);
      g->setfixedrows(g->rowcount() > 1 ? 1 : 0);
      // Moves the current cell off the newly fixed row and column, if a free cell exists.
      if (g->colcount() > 1 && g->rowcount() > 1) g->setcurrent(1, 1);
    } else {
      g->setfixedcols(0);
      g->setfixedrows(0);
    }
  }
}

// ---- Help --------------------------------------------------------------------------------

void TMainform::Help2Click() { showorbinfo("Help is not yet available. Maybe you will volunteer to write it?"); }

void TMainform::DataFormats1Click() {
  auto f = textwindow("TDataFormats", "Orbita Data Formats", dataformatstext(), true);
  f->showmodal();
}

void TMainform::About1Click() {
  auto f = textwindow("TAboutBox", "Orbita version " + versionstring(), abouttext(), true);
  f->showmodal();
}

void TMainform::BitBtn1Click() {
  // Made at the first request and then kept, so later clicks show the same window. It is not
  // modal: the syntax can be read while a filter is being typed.
  if (!filterhelp_) filterhelp_ = textwindow("TFilterHelp", "Information on Filtering", filterhelptext(), false);
  filterhelp_->show();
}

// ---- filters ------------------------------------------------------------------------------

void TMainform::filterclick(tdataview& v, tfilterpanel& p) {
  std::string text = p.box->text();
  std::string note;
  try {
    // If this throws, note stays empty, so the error is the only message. A note that does come
    // back belongs to a filter that was accepted.
    note = data_->applyfilter(v, text);
  } catch (const std::exception&) {
    sys::messagebox(sys::msgkind::error, text + " is not a legal statement. Check spelling of variables.");
  }
  if (!note.empty()) sys::messagebox(sys::msgkind::information, note);
}

void TMainform::allclick(tdataview& v, tfilterpanel& p) {
  // Empties the box and takes the same path as Filter, so the text shown and the filter in force
  // agree.
  p.box->settext("");
  filterclick(v, p);
}

// ---- Visualization -------------------------------------------------------------------------

void TMainform::VisualizationTabEnter() {
  if (!data_) return;
  // Each visit to the tab starts over at the first ego.
  data_->egos->first();
  if (drawcurrentego) drawcurrentego();
}

void TMainform::navigate(int how) {
  if (!data_ || !data_->egos->active()) return;
  tclientdataset& e = *data_->egos;
  switch (how) {
    case 0:
      e.first();
      break;
    case 1:
      e.prior();
      break;
    case 2:
      e.next();
      // Stepping past the end leaves no current record, so the cursor is put back: on the third of
      // three egos, Next stays on the third.
      if (e.eof()) e.last();
      break;
    default:
      e.last();
  }
  if (drawcurrentego) drawcurrentego();
}

void TMainform::rest(std::int32_t secs) {
  // The product is taken in 64 bits so that a large count cannot overflow. For 2 seconds there are
  // 20 rounds of about 100 ms, and the window stays responsive between them.
  for (std::int64_t k = 0; k < std::int64_t{secs} * 10; ++k) restround();
}

void TMainform::scanbuttonClick() {
  // Drops an Escape pressed before the scan, which would otherwise stop it after the first ego.
  stopnow = false;
  if (!data_ || !data_->egos->active()) return;
  // Read once, before the scan: an empty box rests 0 seconds; a rest that is
  // no whole number of seconds up to an hour is refused and no ego is shown.
  std::int32_t secs = 0;
  if (!trimblanks(ScanSeconds->text()).empty() && !readwholebox(*ScanSeconds, secs, 0, 3600)) return;
  tclientdataset& e = *data_->egos;
  for (e.first(); !e.eof(); e.next()) {
    if (drawcurrentego) drawcurrentego();
    rest(secs);
    // With a rest of 0 seconds no round runs, so this is the call that lets the drawing appear and
    // Escape arrive. Escape during a rest takes effect when that rest is over.
    forms::application::processmessages();
    if (stopnow) break;
  }
  stopnow = false;
}

// ---- the program ---------------------------------------------------------------------------

namespace {

// Headless: every message to standard error, every question its default.
class orbheadlessmessages : public sys::messagehandler {
 public:
  // Answers at once with the request's default, so no caller waits for a user. The count and the
  // error flag are what runheadless uses to choose its own message and exit code.
  int show(const sys::messagerequest& r) override {
    std::cerr << r.text << "\n";
    ++shown;
    if (r.kind == sys::msgkind::error) failed = true;
    return r.defaultresult;
  }
  int shown = 0;
  bool failed = false;
};

// A dataset that is not open counts as 0 records.
int orbrecords(const tclientdataset& ds) { return ds.active() ? ds.totalcount() : 0; }

// Alters whose ego the egos table does not hold: loaded, but no ego
// network shows them.
void orbheadlessorphans(tglobaldata& d, std::ostream& out) {
  std::unordered_set<std::string> egos;
  // Row 0 holds the headings, and column 0 identifies the ego.
  for (int r = 1; r < d.egosgrid->rowcount(); ++r) egos.insert(d.egosgrid->cell(0, r));
  const int from = d.altersgrid->getfromcol();
  // A negative column means the alters table has no column naming the ego, so there is nothing to
  // compare.
  if (from < 0) return;
  int orphans = 0;
  std::string first;
  // The count is tested before it is raised, so only the first orphan sets the name: three orphans
  // leave a count of 3 and the name from the earliest row.
  for (int r = 1; r < d.altersgrid->rowcount(); ++r)
    if (!egos.count(d.altersgrid->cell(from, r)) && orphans++ == 0) first = d.altersgrid->cell(0, r);
  if (orphans == 1) out << "NOTE: 1 alter names an ego the egos table does not hold: " << first << "\n";
  else if (orphans > 1)
    out << "NOTE: " << orphans << " alters name egos the egos table does not hold (the first: " << first << ")\n";
}

}  // namespace

int runheadless(const std::string& fn, std::ostream& out) {
  sys::setscriptedmode(true);
  orbheadlessmessages messages;
  // The handler is a local object, so it must be removed before this function returns; that
  // happens after the try block, on the failing path too.
  sys::setmessagehandler(&messages);
  int code = 0;
  try {
    TMainform main;  // never shown
    // An unshown window gets no activation, so this is called directly; without it data_ would be
    // null in loadfile. The form has no arguments, so nothing is loaded yet.
    main.FormActivate();
    const bool ok = main.loadfile(fn);
    // Printed only if the load failed silently; a message already shown has gone to standard
    // error.
    if (!ok && messages.shown == 0) std::cerr << "The ego file " << fn << " cannot be opened.\n";
    tglobaldata& d = *main.data();
    out << fn << ": " << orbrecords(*d.egos) << " egos, " << orbrecords(*d.alters) << " alters, "
        << orbrecords(*d.alterties) << " alter-alter ties\n";
    if (ok) orbheadlessorphans(d, out);
    // A file that loads but raises an error message still ends with 1.
    code = ok && !messages.failed ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    code = 1;
  }
  sys::setmessagehandler(nullptr);
  return code;
}

// Returns 2 for wrong headless usage or no display, 1 for a failure, and otherwise the result of
// the run.
int runorbita(int argc, char** argv) {
  // Seeded before anything draws, so no two starts place the nodes alike.
  randomize();
  startscratchfolder();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--headless") {
    if (args.size() != 2) {
      std::cerr << "orbita --headless FILE loads the ego file FILE, reports what it holds and exits.\n";
      return 2;
    }
    // A headless run needs no display; the user's own platform choice stands.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt picks its platform when the application object is made, so the variable has to be set
    // before this call.
    forms::application::start(argc, argv);
    forms::application::settitle("Orbita Analysis of ego-network data");
    return runheadless(args[1], std::cout);
  }
  // Every part of the program is a window: without a screen Qt would abort.
  // A platform chosen by the user (offscreen, vnc) and scripted runs need none.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // A variable set to an empty text counts as not set. Any one of the three, or a scripted run, is
  // enough to go on.
  if ((!display || !*display) && (!wayland || !*wayland) && (!platform || !*platform) && !sys::scriptedmode()) {
    std::cerr << "Orbita needs a display: DISPLAY is not set. Start it on a desktop, or under xvfb-run.\n";
    return 2;
  }
  forms::application::start(argc, argv);
  forms::application::settitle("Orbita Analysis of ego-network data");
  int code = 0;
  try {
    TMainform main(std::move(args));
    main.show();
    // Runs until the main window hides, as its onhide handler asks the application to terminate.
    code = forms::application::run();
  } catch (const std::exception& e) {
    // What leaves the message loop (or the start) ends the program, said;
    // nothing is saved.
    sys::reportfailure(e, "Orbita");
    code = 1;
  }
  return code;
}

}  // namespace vt::egonet
