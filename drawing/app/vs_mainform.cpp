/*
 * Builds the main window and ties its menus, toolbar, pop-up menu and mouse to the graph held in
 * session_. Each command is stored in dispatch_ under a name, and a click calls run, which looks
 * the name up and executes it with the stop window as progress monitor. Handlers change the graph,
 * refresh the status texts where these can change, and paint through painter_ into the picture of
 * Image1. That painter belongs to one picture, so attachcanvas has to follow each change of the
 * picture's size. Accessors such as mdsdlg create their window on first use and keep it.
 */
#include "drawing/app/vs_mainform.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "coreforms/boxreaders.h"
#include "drawing/app/vs_analysiswindows.h"
#include "drawing/app/vs_groupwindows.h"
#include "drawing/app/vs_transformwindows.h"
#include "drawing/app/vs_batch.h"
#include "drawing/app/vs_filedialogs.h"
#include "drawing/app/vs_layoutwindows.h"
#include "drawing/app/vs_layouttools.h"
#include "drawing/app/vs_nodeworkbook.h"
#include "drawing/app/vs_openfile.h"
#include "drawing/app/vs_pictures.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_selectorpanels.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/app/vs_stylewindows.h"
#include "drawing/model/vs_analyses.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_deletions.h"
#include "drawing/model/vs_pajekfiles.h"
#include "drawing/model/vs_subgroups.h"
#include "drawing/model/vs_relayout.h"
#include "drawing/model/vs_scalinglayouts.h"
#include "drawing/model/vs_styling.h"
#include "foundation/uglobalrandom.h"
#include "platform/forms/application.h"
#include "platform/forms/components.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/graphics.h"
#include "platform/forms/imagebox.h"
#include "platform/forms/menus.h"
#include "platform/forms/toolbars.h"
#include "platform/forms/windowplace.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"

namespace vt::drawing {

// The spring embedding commands also show this text when the graph has no ties, so it can appear
// while a network is loaded.
const char* const nonetworkmessage = "You need to get some network data before you can analyze it.";
const char* const nodyadicmessage = "You need to open some relational (dyadic) data before you can analyze it.";
const char* const nocoordsnetmessage = "Read in a network dataset first.";

// The vector is built on the first call and the same one is returned afterwards, so callers can
// keep the reference. The entries are plain text that the language does not tie to the classes:
// renaming a dialog class leaves its entry here unchanged, without a compile error.
const std::vector<std::string>& programdialogclasses() {
  static const std::vector<std::string> d = {"Taskcolordlg",
                                             "TAboutBoxDlg",
                                             "Tlabelpositiondlg",
                                             "Tpartitioncolorsdlg",
                                             "TAttribShapesDlg",
                                             "Tattribsizedlg",
                                             "TDefaultFolderDlg",
                                             "TEgonetDlg",
                                             "TTextDisplayFrm",
                                             "TMdsDlg",
                                             "TAttribLineColorDlg",
                                             "TKeepDeleteNodesDlg",
                                             "TRotateDlg",
                                             "Tlinewidthdlg",
                                             "Trelationtiecolordlg",
                                             "TShapeDlg",
                                             "Treversedlg",
                                             "TRescaleDlg",
                                             "TSimpleSheet",
                                             "Tattriblabelstextdlg",
                                             "TRelationDlg",
                                             "TSaveCluDlg",
                                             "Tattribrimcolorsdlg",
                                             "TFactionsDlg",
                                             "TNewmanGirvan",
                                             "Tsavevnacompleteoptionsdlg",
                                             "TattriblabelcolorsDlg",
                                             "Tcolorlinesbyrelationdlg",
                                             "TOrdinationDlg",
                                             "TAttribLayoutDlg",
                                             "TEdgeListEditor",
                                             "TForm1",
                                             "TNodeAttributeEditor",
                                             "Tattribcolorsdlg2",
                                             "TAddLinkDlg",
                                             "Tsizedlg",
                                             "TPembysChartDlg",
                                             "TSaveCompleteVNAdlg",
                                             "TOpenFileDlg",
                                             "Tlabelsizebyattribdlg",
                                             "Tsavevantornetworkdlg",
                                             "TCircleDlg",
                                             "TAddLinkInEditorDlg",
                                             "TPropertiesDlg",
                                             "TNodePropertiesDlg",
                                             "TReciprocalTiesDlg",
                                             "TSymmetrizeDlg",
                                             "TCentralityDlg",
                                             "TStopButtonDlg",
                                             "TComponentsDlg",
                                             "TZintrelMetricsDlg",
                                             "TPREcentralityDlg",
                                             "TExportVecDlg",
                                             "TArrowHeadsDlg",
                                             "TNodeLabelsDlg",
                                             "TEdgeWeightsDlg",
                                             "TReverseDirectionsDlg",
                                             "TProspectsAndLeversDlg",
                                             "TGroupByAttributeDlg",
                                             "Trandomgraphfrm",
                                             "TEgoNetViewer",
                                             "TLinkStyleEditor",
                                             "TLineStyleByRelation",
                                             "TFindProgramDlg",
                                             "TLineStyleGeneral",
                                             "TLineStyleByTieStrength",
                                             "TAskNodeColor",
                                             "TAskNodeSize",
                                             "TAskNodeShape",
                                             "TAskLabelColor",
                                             "TAskLabelSize",
                                             "TAskLabelStyle",
                                             "TAskRimColor",
                                             "TCatAttribToRelation",
                                             "Tgroupbycontattribute",
                                             "TForm2",
                                             "TCollapseNodesByAttribute",
                                             "TPolishClustering",
                                             "TDisplayOptions",
                                             "TDeleteNodes",
                                             "TAskLineSize",
                                             "Tdeleteties",
                                             "TArrowSizeByAttr"};
  return d;
}

std::string mainformcaption() { return "Vistane " + versionstring() + " - Network Visualization Software"; }
std::string randomnetworkcaption() { return "Vistane " + versionstring() + " - Random network"; }

namespace {

void vsmainform_error(const std::string& text) { sys::messagebox(sys::msgkind::error, text); }

// The window's place and size as they are now (state normal).
twindowplacement vsmainform_placement(forms::tform& f) {
  // Width and height come from the Qt widget and leave out the title bar and borders. FormActivate
  // allows for that difference when it fits the window to the screen. FormClose fills in the state
  // afterwards.
  twindowplacement p;
  p.left = f.left();
  p.top = f.top();
  p.width = f.window()->width();
  p.height = f.window()->height();
  return p;
}

// The window sees its keys before its controls do: Escape and Delete from
// any control of the window reach the form's onkeydown.
class vsmainform_keypreview : public QObject {
 public:
  // Installed on the application object, the filter is offered the events of other windows too, so
  // eventFilter has to sort those out itself.
  vsmainform_keypreview(forms::tform& f) : QObject(f.window()), form_(f) { qApp->installEventFilter(this); }
  ~vsmainform_keypreview() override { qApp->removeEventFilter(this); }
  // Returning true ends the key's way here, returning false lets it go on to its control. The
  // tests run from cheap to costly, because this is called for events of every kind.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !form_.onkeydown) return false;
    auto* w = qobject_cast<QWidget*>(o);
    // Keys pressed in a dialog or tool window belong to another top-level window and are left
    // alone, so Delete typed there does not open the node window.
    if (!w || w->window() != form_.window()) return false;
    // Once, at the first receiver: a key the focused control leaves goes on
    // to its parents.
    QWidget* first = QApplication::focusWidget();
    // When no control of this window has the focus, the window itself counts as the first
    // receiver. Without this test one press could call the handler again for each parent the key
    // passes through.
    if (w != (first && first->window() == form_.window() ? first : form_.window())) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    int vk = k == Qt::Key_Delete ? forms::vk_delete : k == Qt::Key_Escape ? forms::vk_escape : 0;
    if (vk == 0) return false;
    form_.onkeydown(vk);
    // The handler gets the key by reference and can set it to 0 to swallow it. If it leaves the
    // key as it is, the focused control still receives the press.
    return vk == 0;
  }

 private:
  forms::tform& form_;
};

// A tool window shown over the main window stays above it, also after a
// dialog hands the focus back: it is transient for the main window.
void vsmainform_showtool(forms::tform& tool, forms::tform& owner) {
  // Scripted runs skip the native part and only show the tool.
  if (!sys::scriptedmode()) {
    QWidget* w = tool.window();
    QWidget* o = owner.window();
    // Asking for winId makes Qt create the native window. Before that windowHandle may be null,
    // and there would be nothing to attach the tool to.
    w->winId();
    o->winId();
    if (w->windowHandle() && o->windowHandle()) w->windowHandle()->setTransientParent(o->windowHandle());
  }
  tool.show();
}

// For a scroll area the viewport is the part that shows the picture, without frame and scroll
// bars. Any other widget is measured as a whole. The picture is sized to this area.
const QWidget* vsmainform_viewport(forms::timage* image) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(image->widget());
  return area ? area->viewport() : image->widget();
}

}  // namespace

// The arguments are only stored here. FormActivate runs them, once the window is on screen with
// its final size, so that a network they load is drawn at that size.
TMainForm::TMainForm(std::vector<std::string> args) : args_(std::move(args)) {
  // Qt needs its application object before the first widget is made, so this comes before the
  // form.
  forms::application::ensure();
  form_ = std::make_unique<forms::tform>("TMainForm", "Vistane");
  forms::tform& f = *form_;
  f.setsize(877, 471);
  buildmenus();
  buildtoolbar();
  auto* body = f.add<forms::tpanel>("ClientPanel", forms::tflow::horizontal);
  Image1 = body->add<forms::timage>("Image1");
  PageControl1 = body->add<forms::tpagecontrol>("PageControl1");
  RelsTab = PageControl1->add<forms::ttabsheet>("RelsTab", "Rels");
  NodesTab = PageControl1->add<forms::ttabsheet>("NodesTab", "Nodes");
  // The panels fill both tabs here, before the width of the page control is worked out from their
  // contents below.
  selectors_ = std::make_unique<tselectorpanels>(session_, *RelsTab, *NodesTab);
  RelsStatus = selectors_->RelsStatus;
  NodesStatus = selectors_->NodesStatus;
  // At least the class library's width, and what its widest row needs in
  // this font: no caption of the panel is cut. A push button needs its
  // caption, not the style's far wider floor.
  for (QPushButton* b : PageControl1->widget()->findChildren<QPushButton*>())
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 12);
  // The buttons' minimum widths are set first because the size hint is computed from them. A hint
  // of 180 gives a width of 180, a hint of 120 gives 142.
  PageControl1->setwidth(std::max(142, PageControl1->widget()->minimumSizeHint().width()));
  selectors_->redraw = [this] { Image1->refresh(); };
  selectors_->asknewrelation = [](std::string& name) {
    return forms::inputquery("Create Relation", "Name of New Relation:", name);
  };
  PopupMenu1 = f.add<forms::tpopupmenu>("PopupMenu1");
  buildpopup();
  Memo1 = f.add<forms::tmemo>("Memo1");  // scratch text of the readers
  Memo1->setvisible(false);

  OpenVantorDlg = f.add<forms::topendialog>("OpenVantorDlg");
  OpenVantorDlg->defaultext = ".##h";
  OpenVantorDlg->filter = "Vantor files|*.##h";
  OpenDLDlg = f.add<forms::topendialog>("OpenDLDlg");
  OpenDLDlg->filter = "DL text files|*.txt;*.dl;*.dat|All files|*.*";
  OpenVnaDlg = f.add<forms::topendialog>("OpenVnaDlg");
  OpenVnaDlg->filter = "VNA files|*.vna;*.txt|All files|*.*";
  SaveVantorNetDlg = f.add<forms::tsavedialog>("SaveVantorNetDlg");
  SaveVantorNetDlg->defaultext = ".##h";
  SaveVantorNetDlg->filter = "Vantor system files (##h)|*.##h|All files|*.*";
  SaveVnaDlg = f.add<forms::tsavedialog>("SaveVnaDlg");
  SaveVnaDlg->defaultext = ".vna";
  SaveVnaDlg->filter = "VNA files|*.vna;*.txt";
  OpenBatchDlg = f.add<forms::topendialog>("OpenBatchDlg");
  OpenBatchDlg->defaultext = ".txt";
  OpenBatchDlg->filter = "Command files|*.txt|All files|*.*";
  SaveMetafileDlg = f.add<forms::tsavedialog>("SaveMetafileDlg");
  SaveMetafileDlg->defaultext = ".emf";
  SaveMetafileDlg->filter = "Metafiles|*.emf;*.wmf|All files|*.*";
  SaveBmpDlg = f.add<forms::tsavedialog>("SaveBmpDlg");
  SaveBmpDlg->defaultext = ".bmp";
  SaveBmpDlg->filter = "Bitmaps|*.bmp|All files|*.*";
  SaveJpgDlg = f.add<forms::tsavedialog>("SaveJpgDlg");
  SaveJpgDlg->defaultext = ".jpg";
  SaveJpgDlg->filter = "JPEG files|*.jpg;*.jpeg|All files|*.*";
  // Command files draw on the window's picture.
  session_.hooks.runbatch = [this](tdrawsession& s, const std::string& fn) {
    return runbatchfile(s, fn, &Image1->picture());
  };

  // The canvas: the session's virtual size until the window has its own.
  Image1->setpicturesize(session_.canvaswidth(), session_.canvasheight());
  attachcanvas();
  session_.exefolder = sys::executablefolder();
  session_.firstactivation = true;
  session_.graph.noneselected = true;
  // The numbers serve as starting values for the screen query. On a screen of 1024 by 768 the
  // window becomes 1022 by 766 at (2, 2), so its right and lower edges meet those of the screen. A
  // very small screen still gives 200 by 200.
  int sw = 1024, sh = 768;
  forms::screenof(f.window(), sw, sh);
  f.setposition(2, 2);
  f.setsize(std::max(200, sw - 2), std::max(200, sh - 2));

  // This hook lets the code behind session_.files update the panels without knowing the window: it
  // copies the two finished status texts into the labels and refreshes both lists.
  session_.files.onrefresh = [this] {
    RelsStatus->setcaption(session_.files.tiestatus);
    NodesStatus->setcaption(session_.files.nodestatus);
    // The lists follow the graph; what shows changes only by the user's hand.
    selectors_->refreshties();
    selectors_->NS_Refresh();
  };
  Image1->onmousedown = [this](forms::tmousebutton b, int x, int y) { Image1MouseDown(b, x, y); };
  Image1->onmousemove = [this](int x, int y) { Image1MouseMove(x, y); };
  Image1->onmouseup = [this](forms::tmousebutton b, int x, int y) { Image1MouseUp(b, x, y); };
  // The size is read from the visible area of the image box, the same measure FormActivate uses
  // for the first canvas.
  Image1->onresize = [this] {
    const QWidget* view = vsmainform_viewport(Image1);
    FormResize(view->width(), view->height());
  };
  // Escape stops a layout, as the stop window's button does; Delete opens
  // the delete/restore nodes window.
  f.onkeydown = [this](int& key) {
    // The pointer is tested directly, since calling stopdlg() would build the window for any stray
    // Escape. The press only leaves a request, which the running layout picks up at its next stop
    // query.
    if (key == forms::vk_escape && stopdlg_ && stopdlg_->showing()) stopdlg_->requeststop();
    if (key == forms::vk_delete) run("SpeedButton8");
  };
  keypreview_ = new vsmainform_keypreview(f);  // a child of the window
  f.onactivate = [this] { FormActivate(); };
  f.onclose = [this] { FormClose(); };
  // Closed, by File > Exit as by the close box, the window ends the program
  // (outside the message loop, as in tests, nothing ends).
  f.onhide = [] { forms::application::terminate(); };
}

// The handlers are cleared because they capture this object, and closing or resizing during the
// teardown could still call them when members are already gone. The key filter goes first, as it
// holds a reference to the form; deleting it here also takes it off the window's list of children,
// so Qt does not delete it again. The graph's canvas pointer is dropped because it points into
// painter_.
TMainForm::~TMainForm() {
  delete keypreview_;
  form_->onactivate = nullptr;
  form_->onclose = nullptr;
  form_->onhide = nullptr;
  form_->onkeydown = nullptr;
  Image1->onresize = nullptr;
  Image1->onmousedown = nullptr;
  Image1->onmousemove = nullptr;
  Image1->onmouseup = nullptr;
  session_.files.onrefresh = nullptr;
  session_.graph.canvas = nullptr;
}

void TMainForm::show() { form_->show(); }
void TMainForm::close() { form_->close(); }

// The graph lets go of the old painter before that painter is destroyed, so it never points at a
// dead one. The explicit reset matters: assigning the new painter directly would open it on the
// picture while the old one still existed. The session's canvas size is then taken from the
// picture, which keeps layout coordinates and drawing surface in step.
void TMainForm::attachcanvas() {
  session_.graph.canvas = nullptr;
  painter_.reset();
  painter_ = std::make_unique<forms::tbitmappainter>(Image1->picture());
  session_.graph.canvas = painter_.get();
  session_.setcanvassize(Image1->picture().width(), Image1->picture().height());
}

// The one window is kept for the program run, so its choices last between uses.
// nonmetricmdsfromdialog relies on this, as it reads the controls without showing the window.
TMdsDlg& TMainForm::mdsdlg() {
  if (!mdsdlg_) mdsdlg_ = std::make_unique<TMdsDlg>();
  return *mdsdlg_;
}

TStopButtonDlg& TMainForm::stopdlg() {
  if (!stopdlg_) {
    stopdlg_ = std::make_unique<TStopButtonDlg>();
    // Asked at the start of each monitored run, so a toolbar that has changed its height is taken
    // into account. Before the toolbar exists the answer is 0.
    stopdlg_->toolbarheight = [this] { return ToolBar1 ? ToolBar1->height() : 0; };
    // The picture a pass has drawn shows while the layout goes on.
    stopdlg_->onpass = [this] { Image1->refresh(); };
  }
  return *stopdlg_;
}

// The browse function hands the name in the box to the save dialog as its starting name. On cancel
// it returns before touching the name, so the box keeps its text.
TSaveCompleteVNAdlg& TMainForm::savevnadlg() {
  if (!savevnadlg_) {
    savevnadlg_ = std::make_unique<TSaveCompleteVNAdlg>();
    savevnadlg_->browse = [this](std::string& name) {
      SaveVnaDlg->filename = name;
      if (!SaveVnaDlg->execute()) return false;
      name = SaveVnaDlg->filename;
      return true;
    };
  }
  return *savevnadlg_;
}

TComponentsDlg& TMainForm::componentsdlg() {
  if (!componentsdlg_) componentsdlg_ = std::make_unique<TComponentsDlg>();
  return *componentsdlg_;
}

TCentralityDlg& TMainForm::centralitydlg() {
  if (!centralitydlg_) centralitydlg_ = std::make_unique<TCentralityDlg>(false);
  return *centralitydlg_;
}

// The same class as centralitydlg, built with true instead of false. Being a separate object, it
// keeps its own control values.
TCentralityDlg& TMainForm::precentralitydlg() {
  if (!precentralitydlg_) precentralitydlg_ = std::make_unique<TCentralityDlg>(true);
  return *precentralitydlg_;
}

// Wraps a command that may change attributes or what is visible. The body returns nothing, so
// refresh and redraw also follow a dialog that was cancelled. If the body throws, as it does on a
// stop, both are skipped and run takes over.
tcommand TMainForm::analysis(std::function<void()> body) {
  return tcommand([this, body = std::move(body)] {
    body();
    refreshnetworkstate(session_.graph, session_.files);
    drawgraph();
  });
}

// Drawing changes only the picture in memory; the refresh brings it to the screen. Handlers that
// paint on the picture by other means call the refresh alone.
void TMainForm::drawgraph() {
  session_.graph.draw(true);
  Image1->refresh();
}

void TMainForm::writestartuptext() {
  forms::tcanvas& c = Image1->picture().canvas();
  c.pencolor = forms::clblack;
  c.brushcolor = forms::clwhite;
  c.font.color = forms::clblack;
  c.textout(3, 5, "Vistane: drawing and exploring social networks.");
  c.textout(3, 30, "Cite as: ");
  c.textout(3, 45, "Vistane " + versionstring() + ", network visualization software.");
  Image1->refresh();
}

// The first two assignments happen at each activation, so coming back from another window forgets
// the node last pressed and ends node creation mode. Everything after the test is start-up work
// done once: placement, canvas, settings, command line and welcome text, in that order because
// each needs the ones before it.
void TMainForm::FormActivate() {
  noderemembered = 0;
  creatingnode = false;
  if (!session_.firstactivation) return;
  // Cleared at once: the events handled below may activate the window again.
  session_.firstactivation = false;
  form_->setcaption(mainformcaption());
  // The placement, kept on this screen: one stored on a larger screen
  // would leave the window out of reach.
  twindowplacement p = loadwindowplacement(vsmainform_placement(*form_));
  // Starting values for the screen query: the far edges of the placement itself. Left 2 and width
  // 1022 give 1024.
  int sw = p.left + p.width, sh = p.top + p.height;
  if (screensize) screensize(sw, sh);
  else forms::screenof(form_->window(), sw, sh);
  // The size is the client area's, the place the frame's: the frame's title
  // bar and borders count too, so the whole window stays on the screen.
  int fw = 0, fh = 0;
  if (framesize) framesize(fw, fh);
  else forms::frameextra(form_->window(), fw, fh);
  // The frame's extra is taken off the screen size, not added to the window. A screen of 1920 by
  // 1080 with a frame extra of 16 by 39 leaves 1904 by 1041 for the client area. The braces list
  // height before width.
  forms::windowbounds b = forms::clampwindow({p.height, p.width, p.left, p.top}, sw - fw, sh - fh);
  form_->setposition(b.left, b.top);
  form_->setsize(b.width, b.height);
  // The codes match those FormClose stores: 2 for maximized, 1 for minimized. The state is set
  // after place and size, so restoring the window later returns it to the clamped bounds.
  if (p.state == 2) form_->window()->setWindowState(Qt::WindowMaximized);
  else if (p.state == 1) form_->window()->setWindowState(Qt::WindowMinimized);

  // The canvas takes the box's client area once the window has its size.
  forms::application::processmessages();
  // The messages handled just before let Qt lay out the window, so the view has its real size
  // here. A view of 50 or less in either direction counts as not laid out yet, and the picture
  // made in the constructor stays.
  if (const QWidget* view = vsmainform_viewport(Image1); view && view->width() > 50 && view->height() > 50) {
    Image1->setpicturesize(view->width(), view->height());
    attachcanvas();
  }
  firstactivationsettings(session_);
  // The white ground comes before the command line runs; painted later, it would wipe out the
  // network the commands have drawn.
  Image1->picture().canvas().brushcolor = forms::clwhite;
  Image1->picture().canvas().fillrect(0, 0, Image1->picture().width(), Image1->picture().height());
  OpenVantorDlg->initialdir = session_.opendialogfolder;
  OpenDLDlg->initialdir = session_.opendialogfolder;
  OpenVnaDlg->initialdir = session_.opendialogfolder;
  // The last file is offered as the name only while the folder setting holds the marker "xxx".
  // With any other value the name box starts empty.
  if (session_.vantorfolder != "xxx") OpenVantorDlg->filename.clear();
  else OpenVantorDlg->filename = session_.lastfile;
  // The generator starts from its initial state for a command line, so a
  // batch run on the command line repeats exactly; seeded from the clock after.
  if (!args_.empty()) {
    // A network that needs a layout shows it in the stop window.
    runmonitored(stopdlg(), [this] { runcommandline(session_, args_); });
    if (!session_.caption.empty()) form_->setcaption(session_.caption);
    Image1->refresh();
    // "close" in a command file ends the program once the file has run.
    if (session_.closerequested) {
      // Cleared before closing, so the request is acted on once. runbatch treats the same flag in
      // the same way.
      session_.closerequested = false;
      close();
    }
  }
  randomize();
  Memo1->setvisible(false);
  // The welcome text only on an empty canvas, never over a network.
  if (!session_.files.networkloaded) writestartuptext();
}

void TMainForm::FormClose() {
  twindowplacement p = vsmainform_placement(*form_);
  const auto st = form_->window()->windowState();
  // Qt keeps these states as flags that can be set together. Minimized is tested first, so a
  // maximized window that has been minimized is stored as 1.
  p.state = (st & Qt::WindowMinimized) ? 1 : (st & Qt::WindowMaximized) ? 2 : 0;
  // A failure to store the settings is shown but not passed on, so it cannot keep the window from
  // closing.
  try {
    savewindowplacement(p);
    closesettings(session_);
  } catch (const std::exception& e) {
    vsmainform_error(e.what());
  }
  // The stop window is a top-level window of its own and would otherwise stay on the screen after
  // the main window has gone.
  if (stopdlg_ && stopdlg_->showing()) stopdlg_->hide();
}

// A width or height below 1 is ignored, since no picture can be made from it. Otherwise the order
// matters: the graph gets its painter and canvas size for the new picture first, and only then is
// it cleared, repositioned and drawn.
void TMainForm::FormResize(std::int32_t width, std::int32_t height) {
  // Before a network is loaded the start-up canvas stays as it is.
  if (!session_.files.networkloaded || width < 1 || height < 1) return;
  Image1->setpicturesize(width, height);
  attachcanvas();
  session_.graph.clearcanvas();
  session_.graph.repositiontofillscreen(false, true);
  drawgraph();
}

// Returns the first entry with the name, or null. Names therefore have to be unique across menus,
// toolbar and pop-up: a second entry with the same name could never be reached, and its click
// would run the first one. The pointer leads into dispatch_, so use it at once and do not keep it
// while entries are being added.
tdispatchentry* TMainForm::findentry(const std::string& name) {
  for (auto& e : dispatch_)
    if (e.name == name) return &e;
  return nullptr;
}

// The common route of clicks and of commands started by name. A name that is not registered throws
// out_of_range. An entry without work ends here after its toggle state has been flipped. Calls can
// nest, as when a toolbar button runs a menu command; the inner call then puts the outer monitor
// back.
void TMainForm::run(const std::string& name) {
  tdispatchentry* e = findentry(name);
  if (!e) throw std::out_of_range("no command " + name);
  // Flipped before the command runs, so the command sees the new state. SelfLoopsButton starts up,
  // and its first press runs with down already true.
  if (e->toggle) e->down = !e->down;
  // Every command reports into the stop window: whatever runs long under a
  // progress scope shows it, with Stop, and a stop ends the command there,
  // as the person asked; the command has kept what was there before.
  if (!e->run) return;
  try {
    // Only a stop request is caught here; other exceptions go on to the caller. A stopped command
    // never reaches its own redraw, so the refresh shows what has been painted so far.
    runmonitored(stopdlg(), e->run);
  } catch (const sys::stoprequested&) {
    Image1->refresh();
  }
}

bool TMainForm::havenetwork(const char* message) const {
  if (session_.files.networkloaded) return true;
  vsmainform_error(message);
  return false;
}

// The test is made at each use, not when the menu is built, so a command begins to work as soon as
// a network is loaded. Only the pointer to the message is kept, so the text has to outlive the
// command, as the string constants above do.
tcommand TMainForm::guarded(const char* message, std::function<void()> body) {
  return tcommand([this, message, body = std::move(body)] {
    if (havenetwork(message)) body();
  });
}

// With no parent the item becomes a heading of the main menu. With an empty command it is a
// submenu: it gets no entry in dispatch_ and no click handler, and run cannot find it. Hidden
// items are registered like the others and can still be run by name.
forms::tmenuitem* TMainForm::item(forms::tmenuholder* parent, const std::string& path, const std::string& name,
                                  const std::string& caption, tcommand run, const std::string& shortcut, bool visible) {
  forms::tmenuitem* it = parent ? parent->additem(name, caption, shortcut) : MainMenu1->additem(name, caption);
  it->setvisible(visible);
  // The accelerator sign is removed first, so "&File" is listed as "File". With the path "File >
  // Open > Vantor dataset" and the caption "Network" the entry reads "File > Open > Vantor dataset
  // > Network".
  const std::string shown = forms::stripaccel(caption);
  const std::string full = path.empty() ? shown : path + " > " + shown;
  if (run.run) {
    tdispatchentry e;
    e.name = name;
    e.path = full;
    e.caption = shown;
    e.shortcut = shortcut;
    e.visible = visible;
    e.run = std::move(run.run);
    dispatch_.push_back(std::move(e));
    // The click carries only the name and goes through run, so it gets the stop window and the
    // stop handling that a call by name gets. The parameter called run hides the method here,
    // hence the explicit this.
    it->onclick = [this, name] { this->run(name); };
  }
  items_.push_back(it);
  return it;
}

// The toolbar's counterpart of item. A button has no menu path, so its entry carries the bare name
// as path. The last argument sets the starting state of a toggle: LabelsButton starts down, so its
// first press runs with down false.
void TMainForm::button(const std::string& name, const std::string& hint, const std::string& caption, tcommand run,
                       bool toggle, bool down) {
  auto* b = ToolBar1->add<forms::ttoolbutton>(name, caption);
  b->sethint(hint);
  tdispatchentry e;
  e.name = name;
  e.path = name;
  e.caption = caption;
  e.hint = hint;
  e.button = true;
  e.toggle = toggle;
  e.down = down;
  e.run = std::move(run.run);
  dispatch_.push_back(std::move(e));
  b->onclick = [this, name] { this->run(name); };
  buttons_.push_back(b);
}

// ---- the main menu ---------------------------------------------------------

void TMainForm::buildmenus() {
  forms::tform& f = *form_;
  MainMenu1 = f.add<forms::tmainmenu>("MainMenu1");
  auto nothing = [] {};
  // A layout on the displayed network: the guard, then the work.
  auto layout = [this](std::function<void()> body) { return guarded(nonetworkmessage, std::move(body)); };
  // Makes the same test as layout, that a network is loaded, and differs only in the message
  // shown.
  auto dyadic = [this](std::function<void()> body) { return guarded(nodyadicmessage, std::move(body)); };

  // Menus and items appear in the order of these calls, and a parent has to be created before its
  // children, because they need the holder that item returns.
  auto* file = item(nullptr, "", "File1", "&File");
  item(file, "File", "New1", "New (blank)", tcommand([this] { newnetwork(); }));
  auto* open = item(file, "File", "Open1", "&Open");
  auto* ds = item(open, "File > Open", "VantorDataset1", "Vantor dataset");
  const std::string dsp = "File > Open > Vantor dataset";
  // The first number says what is read: 1 for one-mode, 2 for two-mode, 3 for attributes. The
  // second is the file type, here 1, below 3 for DL and 6 for Vna. opendataset translates both.
  item(ds, dsp, "OpenNetwork1", "Network", tcommand([this] { opendataset(1, 1); }));
  item(ds, dsp, "Open2ModeNetwork1", "2-Mode network", tcommand([this] { opendataset(2, 1); }));
  item(ds, dsp, "OpenAttributeData1", "Attribute data", tcommand([this] { opendataset(3, 1); }));
  item(ds, dsp, "OpenCoordinates1", "Coordinates", tcommand([this] { opencoordinates(); }));
  auto* dl = item(open, "File > Open", "VantorDLtextfile1", "Vantor DL text file");
  const std::string dlp = "File > Open > Vantor DL text file";
  item(dl, dlp, "OpenDLNetwork1", "Network (1-mode)", tcommand([this] { opendataset(1, 3); }));
  item(dl, dlp, "OpenDL2ModeNetwork1", "2-Mode Network", tcommand([this] { opendataset(2, 3); }));
  item(dl, dlp, "OpenDLAttributes1", "Attributes", tcommand([this] { opendataset(3, 3); }));
  auto* pj = item(open, "File > Open", "Pajektextfile1", "Pajek text file");
  // The Pajek items call openfile directly, since the type numbers of opendataset cover only the
  // dataset, DL and Vna formats.
  item(pj, "File > Open > Pajek text file", "OpenPajekNetwork1", "Network data",
       tcommand([this] { openfile(fmtpajeknet, kind1mode); }));
  item(pj, "File > Open > Pajek text file", "OpenPajekAttributes1", "Attributes",
       tcommand([this] { openfile(fmtpajekclu, kindattr); }));
  auto* vna = item(open, "File > Open", "Vnatextfile1", "Vna text file");
  item(vna, "File > Open > Vna text file", "OpenVnaComplete1", "Complete", tcommand([this] { opendataset(1, 6); }));
  item(vna, "File > Open > Vna text file", "OpenVnaAttributes1", "Attributes", tcommand([this] { opendataset(3, 6); }));
  item(file, "File", "Random1", "Random", tcommand([this] {
         if (!transformwindows().random().run(session_.graph)) return;
         form_->setcaption(randomnetworkcaption());
         // The random window's clear hook is newnetwork, which sets networkloaded to false. It is
         // set again here from the number of nodes, so a result without nodes counts as no
         // network.
         session_.files.networkloaded = session_.graph.np > 0;
         refreshnetworkstate(session_.graph, session_.files);
         selectors().RefreshTieSelector();
         drawgraph();
       }));
  auto* diagram = item(file, "File", "SaveDiagramAs1", "Save Diagram As");
  // The count is raised while each item is being created, and the lambda keeps its value at that
  // moment: 1 for Metafile, 2 for Bitmap, 3 for Jpeg. savepicture expects these numbers, so the
  // order of the list must not change on its own.
  std::int32_t picturekind = 0;
  for (const char* k : {"Metafile", "Bitmap", "Jpeg"})
    item(diagram, "File > Save Diagram As", std::string(k) + "1", k,
         tcommand([this, kind = ++picturekind] { savepicture(kind); }));
  auto* data = item(file, "File", "SaveDataAs1", "Save Data As");
  auto* pajek = item(data, "File > Save Data As", "SavePajek1", "Pajek");
  item(pajek, "File > Save Data As > Pajek", "PajekNetFile1", "Net file",
       guarded(nonetworkmessage, [this] { savepajek(1); }));
  item(pajek, "File > Save Data As > Pajek", "PajekCluFile1", "Clu file",
       guarded(nonetworkmessage, [this] { savepajek(2); }));
  item(pajek, "File > Save Data As > Pajek", "PajekVecFile1", "Vec file",
       guarded(nonetworkmessage, [this] { savepajek(3); }));
  item(data, "File > Save Data As", "SaveMage1", "Mage", tcommand([this] { magecommand(true); }));
  auto* vantor = item(data, "File > Save Data As", "SaveVantor1", "Vantor");
  const std::string vp = "File > Save Data As > Vantor";
  item(vantor, vp, "SaveBinaryNetwork1", "Binary Network", tcommand([this] { savevantor(1); }));
  item(vantor, vp, "SaveValuedNetwork1", "Valued Network", tcommand([this] { savevantor(2); }));
  item(vantor, vp, "SaveAttributes1", "Attributes", tcommand([this] { savevantor(3); }));
  item(data, "File > Save Data As", "SaveVna1", "Vna",
       guarded(nonetworkmessage, [this] { runsavecompletevna(session_.graph, session_.files, savevnadlg()); }));
  item(file, "File", "LaunchMage1", "Launch Mage", tcommand([this] { magecommand(false); }));
  // Launch Pajek only writes the ".net" file; no program is started.
  item(file, "File", "LaunchPajek1", "Launch Pajek", guarded(nonetworkmessage, [this] { savepajek(1); }));
  item(file, "File", "Print1", "Print", tcommand([this] { printnetwork(); }));
  item(file, "File", "PrinterSetup1", "Printer Setup", tcommand([] { forms::printersetup(); }));
  item(file, "File", "DefaultFolder1", "Default Folder", tcommand([this] { defaultfolder(); }));
  item(file, "File", "Batch1", "Batch", tcommand([this] { runbatch(); }));
  item(file, "File", "Exit1", "Exit", tcommand([this] { close(); }));

  auto* edit = item(nullptr, "", "Edit1", "&Edit");
  item(edit, "Edit", "Copy1", "Copy", tcommand([this] { forms::clipboard().setasbitmap(Image1->picture()); }),
       "Ctrl+C");

  auto* lay = item(nullptr, "", "Layout1", "&Layout");
  auto* gt = item(lay, "Layout", "GraphTheoreticlayout1", "Graph-Theoretic layout");
  const std::string gtp = "Layout > Graph-Theoretic layout";
  item(gt, gtp, "SpringEmbedding1", "Spring embedding", tcommand([this] {
         if (!havenetwork(nonetworkmessage)) return;
         // Two conditions are needed here: a loaded network and at least one tie, as nl counts the
         // ties. Nodes alone are refused with the same message. After a cancelled dialog the
         // picture is left as it is.
         if (session_.graph.nl < 1) {
           vsmainform_error(nonetworkmessage);
           return;
         }
         if (runspringembedding(session_.graph, session_.layout, mdsdlg(), stopdlg())) drawgraph();
       }));
  item(gt, gtp, "MDS1", "MDS", layout([this] { nonmetricmdsfromdialog(); }));
  item(gt, gtp, "Gower1", "Gower", layout([this] {
         gowerlayout(session_.graph, session_.layout);
         drawgraph();
       }));
  item(gt, gtp, "PrincipalComponents1", "Principal Components", layout([this] {
         // When the routine returns false there is no new layout, and the picture is not redrawn.
         if (principalcomponentslayout(session_.graph)) drawgraph();
       }));
  item(lay, "Layout", "ScalingOrdination1", "Scaling/Ordination", dyadic([this] {
         auto& w = layouttools().ordination();
         // Shown without blocking, so the main window can be used while it stays open. That also
         // lets the filling follow after the showing.
         w.show();
         w.refill(false);
       }));
  item(lay, "Layout", "Attribsascoordinates1", "Attribs as coordinates", dyadic([this] {
         auto& w = layouttools().attriblayout();
         w.show();
         w.refill();
       }));
  auto* group = item(lay, "Layout", "GroupbyAttribute1", "Group by Attribute");
  item(group, "Layout > Group by Attribute", "CategoricalAttribute1", "Categorical Attribute",
       layout([this] { transformwindows().groupby(false).show(); }));
  item(group, "Layout > Group by Attribute", "ContinuousAttribute1", "Continuous Attribute",
       layout([this] { transformwindows().groupby(true).showmodal(); }));
  item(lay, "Layout", "Circle1", "Circle", layout([this] {
         auto& w = layouttools().circle();
         // Filled before it is shown, because showmodal comes back only after the window has
         // closed.
         w.refill();
         w.showmodal();
       }));
  item(lay, "Layout", "Random2", "Random", layout([this] { randomlayout(); }));
  item(lay, "Layout", "CrossedLines1", "Crossed Lines",
       tcommand([] { sys::messagebox(sys::msgkind::information, "Not yet implemented."); }), {}, false);
  item(lay, "Layout", "EgoNetworksnew1", "Ego Networks (new)", guarded(nonetworkmessage, [this] {
         auto& w = groupwindows().egoviewer();
         w.show();
         w.showviewer();
       }));
  item(lay, "Layout", "EgoNetworkssimple1", "Ego Networks (simple)", guarded(nonetworkmessage, [this] {
         auto& w = groupwindows().egonet();
         w.show();
         w.activate();
       }));
  item(lay, "Layout", "PembysChart1", "Pemby's Chart", guarded(nonetworkmessage, [this] {
         auto& w = groupwindows().pemby();
         w.show();
         w.activate();
       }));
  item(lay, "Layout", "MoveRotate1", "Move/Rotate",
       tcommand([this] { vsmainform_showtool(layouttools().rotate(), *form_); }));
  item(lay, "Layout", "Resize1", "Resize", guarded(nonetworkmessage, [this] { resizetofill(); }));
  item(lay, "Layout", "Recenter1", "Recenter", layout([this] { recenterlayout(); }));
  item(lay, "Layout", "Refresh1", "Refresh", layout([this] { refreshlayout(); }));

  auto* an = item(nullptr, "", "Analysis1", "&Analysis");
  // The commands below keep this reference. It stays valid for them, since session_ is a member
  // and the graph lives as long as the window object.
  TGraph& g = session_.graph;
  item(an, "Analysis", "Isolates1", "Isolates", analysis([&g] {
         isolatesattribute(g);
         g.colorbyattrib(-1);
       }));
  item(an, "Analysis", "Components1", "Components", analysis([this, &g] { componentsdlg().run(g); }));
  item(an, "Analysis", "BlocksCutpoints1", "Blocks & Cutpoints", analysis([&g] {
         cutpointattributes(g);
         g.colorbyattrib(-1);
       }));
  item(an, "Analysis", "Kcores1", "K-cores", analysis([&g] {
         kcoreattribute(g);
         g.colorbyattrib(-1);
         g.sizebyattrib(-1, 6, 20);
       }));
  auto* sub = item(an, "Analysis", "Subgroups1", "Subgroups");
  item(sub, "Analysis > Subgroups", "Blockbased1", "Block-based", analysis([&g] { blockgroupsattribute(g); }));
  item(sub, "Analysis > Subgroups", "HiclusofGeoDistances1", "Hiclus of Geo Distances",
       analysis([&g] { geohiclusattributes(g); }));
  item(sub, "Analysis > Subgroups", "Factions1", "Factions", tcommand([this] { groupwindows().factions().show(); }));
  item(sub, "Analysis > Subgroups", "GirvanNewman1", "Girvan-Newman",
       analysis([this] { groupwindows().girvannewman().showmodal(); }));
  item(sub, "Analysis > Subgroups", "Polish1", "Polish", tcommand([this] {
         auto& w = groupwindows().polish();
         w.show();
         w.activate();
       }));
  // Kept, hidden, with nothing behind it yet.
  item(an, "Analysis", "Consensus1", "Consensus",
       tcommand([] { sys::messagebox(sys::msgkind::information, consensusmessage); }), {}, false);
  // Redrawn and refreshed before the message comes; a cancel changes nothing.
  auto thensay = [this](const char* done) {
    refreshnetworkstate(session_.graph, session_.files);
    drawgraph();
    sys::messagebox(sys::msgkind::information, done);
  };
  // thensay is captured by copy because it is a local of this function and is gone by the time the
  // command runs. When run returns false, neither the refresh nor the message follows.
  item(an, "Analysis", "Centralitymeasures1", "Centrality measures", tcommand([this, &g, thensay] {
         if (centralitydlg().run(g)) thensay(centralitydonemessage);
       }));
  item(an, "Analysis", "ProspectsandLevers1", "Prospects and Levers",
       analysis([this] { groupwindows().prospects().run(); }));
  item(an, "Analysis", "Zintrelmetrics1", "Zintrel metrics", analysis([this] { groupwindows().zintrel().run(); }));
  auto* holes = item(an, "Analysis", "StructuralHoles1", "Structural Holes");
  item(holes, "Analysis > Structural Holes", "EgoNetworkModel1", "Ego Network Model", tcommand([&g, thensay] {
         if (egonetworkholes(g)) thensay(holesdonemessage);
       }));
  item(holes, "Analysis > Structural Holes", "WholeNetworkmodel1", "Whole Network model",
       analysis([&g] { networkholes(g); }));
  item(an, "Analysis", "PREmeasures1", "PRE measures", analysis([this, &g] { precentralitydlg().run(g); }));
  item(an, "Analysis", "Reciprocalties1", "Reciprocal ties",
       analysis([this] { transformwindows().reciprocal().run(session_.graph); }));

  auto* tr = item(nullptr, "", "Transform1", "&Transform");
  item(tr, "Transform", "LinkEditor1", "Link Editor", tcommand([this] {
         transformwindows().linkeditor().showmodal();
         selectors().RefreshTieSelector();
         drawgraph();
       }),
       {}, false);
  item(tr, "Transform", "Nodeattributeeditor1", "Node attribute editor", tcommand([this] {
         TNodeAttributeEditor& e = transformwindows().nodeeditor();
         e.showmodal();
         selectors().NS_Refresh();
         refreshnetworkstate(session_.graph, session_.files);
         drawgraph();
       }));
  item(tr, "Transform", "EditnodedatainExcel1", "Edit node data in Excel",
       tcommand([this] { opennodeworkbook(session_.graph, sys::tempfolder()); }), {}, false);
  item(tr, "Transform", "Simmelianties1", "Simmelian ties", analysis([this] { simmelianties(session_.graph); }));
  item(tr, "Transform", "Symmetrize1", "Symmetrize (binary ties only)", tcommand([this] {
         // A result of 0 means that no relation was made, and the command leaves everything as it
         // is.
         if (transformwindows().symmetrize().run(session_.graph) == 0) return;
         // Only the new relation (the last one) is ticked and shows.
         session_.graph.currentrel = static_cast<std::int32_t>(session_.graph.rlist.size());
         selectors().RefreshTieSelector();
         refreshnetworkstate(session_.graph, session_.files);
         drawgraph();
       }));
  item(tr, "Transform", "ReverseDirectionsofties1", "Reverse Directions of ties",
       analysis([this] { transformwindows().reversedirections().run(session_.graph); }));
  item(tr, "Transform", "Reversevalues1", "Reverse values",
       analysis([this] { transformwindows().reversevalues().run(session_.graph); }));
  item(tr, "Transform", "Scalaradjustment1", "Scalar adjustment",
       analysis([this] { transformwindows().reversevalues().run(session_.graph); }), {}, false);
  item(tr, "Transform", "CreateNewRelation1", "Create New Relation",
       tcommand([this] { selectors().saveasnewrelation(); }));
  item(tr, "Transform", "Combinerelations1", "Combine relations", tcommand(nothing), {}, false);
  item(tr, "Transform", "AttributeRelation1", "Attribute-->Relation",
       tcommand([this] { transformwindows().attribtorelation().show(); }));
  item(tr, "Transform", "CollapseNodesbyattribute1", "Collapse Nodes by attribute",
       analysis([this] { transformwindows().collapse().run(session_.graph); }));
  auto* rd = item(tr, "Transform", "Restoredelete1", "Restore/delete");
  item(rd, "Transform > Restore/delete", "RestoreNodes1", "Nodes", tcommand([this] {
         // One window serves both items: false asks for nodes, true for ties.
         transformwindows().keepdelete().run(session_.graph, false);
         refreshnetworkstate(session_.graph, session_.files);
         drawgraph();
       }));
  item(rd, "Transform > Restore/delete", "RestoreTies1", "Ties", tcommand([this] {
         transformwindows().keepdelete().run(session_.graph, true);
         refreshnetworkstate(session_.graph, session_.files);
         drawgraph();
       }));
  item(rd, "Transform > Restore/delete", "Restorealldeletions1", "Restore all deletions",
       analysis([this] { restorealldeletions(session_.graph); }));

  buildpropertiesmenu(item(nullptr, "", "Properties1", "&Properties"));

  auto* op = item(nullptr, "", "Options1", "&Options");
  auto* view = item(op, "Options", "View1", "View");
  // Hidden: the configurations go to "test.txt" in the scratch folder.
  item(view, "Options > View", "Movie1", "Movie", tcommand([this] {
         relationmovie(session_.graph, session_.layout, sys::joinpath(scratchfolder, "test.txt"));
         drawgraph();
       }),
       {}, false);
  item(op, "Options", "DisplayOptions1", "Display Options",
       tcommand([this] { transformwindows().displayoptions().show(); }));
  item(op, "Options", "OptPrintersetup1", "Printer setup", tcommand([] { forms::printersetup(); }));
  builddefaultsmenu(item(op, "Options", "Defaultproperties1", "Default properties", {}, {}, false));
  item(op, "Options", "Test1", "Test", tcommand(nothing), {}, false);
  item(op, "Options", "OptProperties1", "Properties", tcommand(nothing));

  auto* help = item(nullptr, "", "Help1", "&Help");
  item(help, "Help", "About1", "About", tcommand([this] { transformwindows().about().showmodal(); }));
}

// ---- the toolbar -------------------------------------------------------------

void TMainForm::buildtoolbar() {
  // The buttons appear in the order of the calls below. Several of them repeat a menu command,
  // either by calling the same method or by running the menu entry through its name.
  ToolBar1 = form_->add<forms::ttoolbar>("ToolBar1", 27, 27);
  button("SpeedButton4", "New -- reset variables, start fresh", "", tcommand([this] { newnetwork(); }));
  button("LoadVantorBtn", "", "V", tcommand([this] { openfile(-1, kind1mode); }));
  button("OpenFileBtn", "Open VANTOR network dataset", "N", tcommand([this] { openfile(-1, kind1mode); }));
  button("OpenAttrBtn", "Open VANTOR attribute dataset", "A", tcommand([this] { opendataset(3, 1); }));
  button("ResizeButton", "Resize to fill area", "R", guarded(nonetworkmessage, [this] { resizetofill(); }));
  button("MoveButton", "Open toolbox for moving, rotating, etc.", "M",
         tcommand([this] { vsmainform_showtool(layouttools().rotate(), *form_); }));
  // Both zoom buttons use the same amount and differ only in its sign.
  button("ZoomInBtn", "Zoom in", "Z", guarded(nonetworkmessage, [this] { zoomby(zoomratio); }));
  button("SpeedButton2", "Zoom out", "z", guarded(nonetworkmessage, [this] { zoomby(-zoomratio); }));
  button("SpeedButton3", "Gower metric scaling layout", "G", guarded(nonetworkmessage, [this] {
           gowerlayout(session_.graph, session_.layout);
           drawgraph();
         }));
  button("MdsNrPlusEel", "Layout w/ node repulsion and equal edge length bias", "=", tcommand([this] {
           if (session_.graph.nl < 1) {
             vsmainform_error(nonetworkmessage);
             return;
           }
           // There is no dialog that could be cancelled, so the redraw always follows a finished
           // run.
           runspringembeddingagain(session_.graph, session_.layout, stopdlg());
           drawgraph();
         }));
  button("IsolatesButton", "Delete isolates", "Iso", analysis([this] { hideisolates(session_.graph); }), true);
  button("PendantsButton", "Delete pendants (nodes with degree 1)", "Pen",
         analysis([this] { deletependants(session_.graph); }));
  button("SelfLoopsButton", "", "Self", analysis([this] {
           // The command looks up its own entry to learn its state. run has flipped that state
           // already, so it tells what the press asks for: true hides the self loops, false brings
           // them back.
           const tdispatchentry* e = findentry("SelfLoopsButton");
           hideselfloops(session_.graph, e && e->down);
         }),
         true);
  button("SpeedButton5", "Deactivate all node except the main component", "MC",
         analysis([this] { maincomponentattribute(session_.graph); }));
  button("EgonetButton", "Show ego network for any given node", "Ego", guarded(nonetworkmessage, [this] {
           auto& w = groupwindows().egoviewer();
           w.show();
           w.showviewer();
         }));
  button("SpeedButton8", "Remove/restore nodes", "~Node",
         analysis([this] { transformwindows().deletenodes().run(session_.graph); }));
  button("RestoreAllButton", "Remove/restore ties", "~Tie",
         analysis([this] { transformwindows().deleteties().run(session_.graph); }));
  // This button and the two after it run menu commands through their names. Those names have to be
  // registered by the time of the press, or run throws; renaming the menu entry means changing it
  // here too.
  button("ColorSelectorButton", "Choose node colors according to attribute values", "C",
         tcommand([this] { run("NodeColorAttrib1"); }));
  button("ShapeSelectorButton", "Choose node shapes according to attribute values", "S",
         tcommand([this] { run("NodeShapeAttrib1"); }));
  button("TextSelectorButton", "Choose variable to use for source of node label text", "T",
         tcommand([this] { run("LabelText1"); }));
  // Every available node's label or symbol one point larger or smaller.
  auto grow = [this](bool label, std::int32_t by) {
    return tcommand([this, label, by] {
      TGraph& g = session_.graph;
      // Nodes are numbered from 1, so the loop includes np. The choice between label and symbol
      // picks the field itself, not a copy, so the addition changes the node.
      for (std::int32_t i = 1; i <= g.np; ++i)
        if (g.node(i).available()) (label ? g.node(i).font.size : g.node(i).size) += by;
      drawgraph();
    });
  };
  button("IncreaseNodeLabelSize", "Increase node label size", "L+", grow(true, 1));
  button("DecreaseNodeLabelSize", "Decrease node label size", "L-", grow(true, -1));
  button("IncreaseSymbolSize", "Increase node symbol size", "+", grow(false, 1));
  button("DecreaseSymbolSize", "Decrease node symbol size", "-", grow(false, -1));
  button("nodesymbolsizebutton", "Set size of node symbol for all active nodes",
         "S=", tcommand([this] { nodeproperty(tnodeproperty::nodesize); }));
  // This toggle and the next start down, matching labels and arrow heads that are shown at first.
  // The one for link weights starts up.
  button("LabelsButton", "Toggle labels on/off", "L",
         tcommand([this] { switchfrom("LabelsButton", tswitch::nodelabels); }), true, true);
  button("ArrowHeadsButton", "Toggle arrow heads on/off", "->",
         tcommand([this] { switchfrom("ArrowHeadsButton", tswitch::arrowheads); }), true, true);
  button("EdgeWeightButton", "Turn link weighting on", "W",
         tcommand([this] { switchfrom("EdgeWeightButton", tswitch::linkweights); }), true);
  // The mode lasts for a single node: the next press on the canvas places it and ends the mode.
  // Activating the window again ends it too.
  button("SpeedButton7", "Turn node creation mode on", "+N", tcommand([this] { creatingnode = true; }));
  ToolBar1->addstretch();
}

// ---- handlers ------------------------------------------------------------------

void TMainForm::afterload() {
  // The texts and lists are brought up to date first, then the style windows, and the drawing
  // comes last. The style windows are told only if they exist already; calling the accessor would
  // build them just for this.
  refreshnetworkstate(session_.graph, session_.files);
  if (stylewindows_) stylewindows_->networkchanged(session_.graph);
  drawgraph();
}

void TMainForm::opendataset(std::int32_t what, std::int32_t type) {
  // Every File > Open item is the one dialog with its format and data type preselected.
  const std::int32_t format = type == 3 ? fmtdl : type == 6 ? fmtvna : fmtdataset;
  // Attributes and two-mode data are decided before the file type. So (3, 6) is plain attributes
  // from a Vna file, (1, 6) is network and attributes together, and (1, 3) is a one-mode DL
  // network.
  const std::int32_t kind = what == 3 ? kindattr : what == 2 ? kind2mode : type == 6 ? kindnetattr : kind1mode;
  openfile(format, kind);
}

tstylewindows& TMainForm::stylewindows() {
  if (!stylewindows_) stylewindows_ = std::make_unique<tstylewindows>();
  return *stylewindows_;
}

// The hooks are set right after the creation, so each caller gets windows that can already redraw
// the picture and refresh the status.
tgroupwindows& TMainForm::groupwindows() {
  if (!groupwindows_) {
    groupwindows_ = std::make_unique<tgroupwindows>(session_.graph, session_.files);
    groupwindows_->hooks.redraw = [this] { drawgraph(); };
    groupwindows_->hooks.refresh = [this] { refreshnetworkstate(session_.graph, session_.files); };
  }
  return *groupwindows_;
}

ttransformwindows& TMainForm::transformwindows() {
  if (!transformwindows_) {
    transformwindows_ = std::make_unique<ttransformwindows>(session_.graph, session_.layout);
    // Used where a new relation has been made: the tie list has to take it in before the status
    // and the picture are renewed.
    auto after = [this] {
      selectors().RefreshTieSelector();
      refreshnetworkstate(session_.graph, session_.files);
      drawgraph();
    };
    transformwindows_->attribtorelation().done = after;
    // Lets the random network window empty the graph through newnetwork, which also resets the
    // selectors and the style windows.
    transformwindows_->random().clear = [this] { newnetwork(); };
    transformwindows_->properties().redraw = [this] { drawgraph(); };
    transformwindows_->displayoptions().redraw = [this] { drawgraph(); };
    // Both variants are connected, false for categorical and true for continuous attributes. Their
    // layouts run under the stop window and redraw the picture when they are done.
    for (bool continuous : {false, true}) {
      TGroupByAttributeDlg& d = transformwindows_->groupby(continuous);
      d.monitored = [this](const std::function<void()>& f) { runmonitored(stopdlg(), f); };
      d.done = [this] { drawgraph(); };
    }
  }
  return *transformwindows_;
}

tlayouttools& TMainForm::layouttools() {
  if (!layouttools_) {
    layouttools_ = std::make_unique<tlayouttools>(session_.graph, session_.layout, [this] { drawgraph(); });
    // Seeded from the clock once, when the tools are first needed. Later circle layouts carry on
    // from the state the earlier ones left.
    layouttools_->random = tcirclerandom::fromclock(static_cast<std::int32_t>(sys::tickcount()));
    // Only the tie text needs renewing when other ties are shown. The lists are left alone, and
    // the redraw follows separately.
    layouttools_->tiesshown = [this] {
      setnetworkstatus(session_.graph, session_.files);
      RelsStatus->setcaption(session_.files.tiestatus);
    };
  }
  return *layouttools_;
}

// Draws on the same random state as the circle window, so using one also moves the other along.
void TMainForm::CircleButtonClick() {
  circlelayout(session_.graph, layouttools().random);
  drawgraph();
}

// Runs without showing the dialog: the settings are taken from the spring embedding window as they
// stand, and that window is created with its defaults if it has not been used yet.
void TMainForm::nonmetricmdsfromdialog() {
  TMdsDlg& d = mdsdlg();
  // With any node selected, the starting positions are forced to the first entry, "Current
  // positions", whatever was chosen. The other two lists are changed only when nothing is chosen
  // in them.
  if (d.pstartingconfig->itemindex() < 0 || session_.graph.getanyselected()) d.pstartingconfig->setitemindex(0);
  if (d.pCriteria->itemindex() < 0) d.pCriteria->setitemindex(1);
  if (d.pProximities->itemindex() < 0) d.pProximities->setitemindex(0);
  // The spring embedding's boxes, as last left: one that holds no whole
  // number is refused and nothing is laid out.
  std::int32_t maxit = session_.layout.iterationlimit, compdist = session_.layout.componentdistance;
  if (!readwholebox(*d.pMaxit, maxit, 0) || !readwholebox(*d.pcompdist, compdist, 0)) return;
  // Both boxes are read into locals before either setting is stored. With "50" in one and "abc" in
  // the other, neither setting changes.
  session_.layout.iterationlimit = maxit;
  session_.layout.componentdistance = compdist;
  nonmetricmdslayout(session_.graph, true);
  drawgraph();
}

TOpenFileDlg& TMainForm::openfiledlg() {
  if (!openfiledlg_) {
    openfiledlg_ = std::make_unique<TOpenFileDlg>();
    openfiledlg_->browse = [this](std::string& name) {
      forms::topendialog d;
      d.filter = "Standard files|*.##h;*.vna;*.txt;*.net;*.vec;*.clu;*.dl|All files (*.*)|*.*";
      // The folder set for the open dialogs wins; the default folder is used only when that one is
      // empty.
      d.initialdir = session_.opendialogfolder.empty() ? session_.defaultfolder : session_.opendialogfolder;
      if (!d.execute()) return false;
      name = d.filename;
      // The folder of the chosen file becomes the default: "/data/a.vna" gives "/data". It is
      // stored in the session before the registry is written, so a failed write still leaves it in
      // force for this run.
      session_.defaultfolder = std::filesystem::path(name).parent_path().string();
      try {
        writedrawregstr("DefaultFolder", session_.defaultfolder);
      } catch (const eregistryexception& e) {
        // The folder is remembered for this run.
        sys::messagebox(sys::msgkind::warning, e.what());
      }
      return true;
    };
  }
  return *openfiledlg_;
}

// The dialog works on the session and calls back through these hooks for whatever needs the
// window: caption, cut-off box, drawing and stop window. They are made anew for each call and are
// needed only while ask runs. A false answer skips afterload, so a cancel leaves the display
// alone.
void TMainForm::openfile(std::int32_t format, std::int32_t kind) {
  topenfilehooks h;
  h.layout = [this] {
    // The layout hook may be unset, and then the network is just drawn where its nodes are. The
    // inner lambda can capture by reference because runmonitored calls it before returning.
    if (session_.hooks.mdslayout) runmonitored(stopdlg(), [&] { session_.hooks.mdslayout(session_, false, 1, 3, 0); });
    drawgraph();
  };
  h.draw = [this] { drawgraph(); };
  h.setcaption = [this](const std::string& c) { form_->setcaption(c); };
  h.setcutoff = [this](const std::string& c) { selectors().setcutoff(c); };
  h.monitored = [this](const std::function<void()>& f) { runmonitored(stopdlg(), f); };
  if (openfiledlg().ask(session_, format, kind, h)) afterload();
}

// 1 writes the whole network and needs only a file name. 2 and the remaining value, 3, write one
// attribute, so they use a dialog that asks for the attribute as well; the two differ in window
// name, title, extension and the last number given to the writer.
void TMainForm::savepajek(std::int32_t what) {
  const TGraph& g = session_.graph;
  if (what == 1) {
    forms::tsavedialog d;
    d.filter = "Pajek '.net' files|*.net|All files|*.*";
    d.defaultext = ".net";
    if (!d.execute()) return;
    savepajeknet(g, d.filename);
    return;
  }
  TSavePajekColumnDlg dlg(what == 2 ? "TSaveCluDlg" : "TExportVecDlg",
                          what == 2 ? "Export Pajek CLU File" : "Export to Pajek Vec File",
                          what == 2 ? ".clu" : ".vec");
  tsavepajekcolumn d;
  if (!dlg.ask(g, d)) return;
  savepajekpartition(g, d.filename, d.attribute, what == 2 ? 0 : 7);
}

void TMainForm::opencoordinates() {
  if (!havenetwork(nocoordsnetmessage)) return;
  if (!OpenVantorDlg->execute()) return;
  // The loader takes the file from this record, so the name has to be set before the call. The
  // picture is redrawn only if the loading succeeds.
  session_.files.coordinatesfile = OpenVantorDlg->filename;
  if (loadcoordinates(session_.graph, session_.files, 1)) drawgraph();
}

// The network is tested before the file dialog, so nobody is asked for a name in vain. 1 saves the
// binary network, 2 the values of the current relation only, and any other number the attributes.
void TMainForm::savevantor(std::int32_t what) {
  if (!havenetwork(nonetworkmessage)) return;
  if (!SaveVantorNetDlg->execute()) return;
  const std::string fn = SaveVantorNetDlg->filename;
  const TGraph& g = session_.graph;
  if (what == 1) savebinarynetwork(g, fn);
  else if (what == 2) savevalueddataset(g, fn, g.currentrel);
  else saveattributedataset(g, fn);
}

void TMainForm::runbatch() {
  if (!OpenBatchDlg->execute()) return;
  runmonitored(stopdlg(), [this] { session_.hooks.runbatch(session_, OpenBatchDlg->filename); });
  // A refresh is enough, since the command file has drawn on the window's picture itself. Drawing
  // the graph again could replace what it left there.
  Image1->refresh();
  if (session_.closerequested) {
    session_.closerequested = false;
    close();
  }
}

// The metafile is made from the graph alone, the bitmap from the window's picture alone, and the
// JPEG gets both. Any kind other than 1 or 2 is treated as JPEG. A cancelled dialog writes
// nothing.
void TMainForm::savepicture(std::int32_t kind) {
  TGraph& g = session_.graph;
  if (kind == 1) {
    if (SaveMetafileDlg->execute()) savemetafile(g, SaveMetafileDlg->filename, "");
  } else if (kind == 2) {
    if (SaveBmpDlg->execute()) savebitmapfile(Image1->picture(), SaveBmpDlg->filename);
  } else if (SaveJpgDlg->execute()) {
    savejpeg(g, Image1->picture(), SaveJpgDlg->filename, "");
  }
  Image1->refresh();
}

// The graph is emptied before the selectors are reset and the style windows told, so these find it
// empty. The canvas has been cleared already, so a refresh shows the result without a drawing
// pass.
void TMainForm::newnetwork() {
  TGraph& g = session_.graph;
  session_.files.networkloaded = false;
  g.dealloc();
  g.alist.clear();
  g.clearcanvas();
  selectors().ts_reset();  // the cut-off "0", in the box as in the graph
  selectors().ns_reset();
  if (stylewindows_) stylewindows_->networkchanged(g);
  Image1->refresh();
}

void TMainForm::defaultfolder() {
  TDefaultFolderDlg d;
  std::string chosen;
  bool setasdefault = true;
  if (!d.ask(sys::currentfolder(), chosen, setasdefault)) return;
  // When the dialog is cancelled or the folder cannot be applied, the open dialogs keep their old
  // folder. Otherwise all three of them get the one the session now holds.
  if (!applydefaultfolder(session_, chosen, setasdefault)) return;
  OpenVantorDlg->initialdir = OpenDLDlg->initialdir = OpenVnaDlg->initialdir = session_.opendialogfolder;
}

void TMainForm::magecommand(bool choose) {
  // Save Data As asks where the file goes; Launch writes it beside the network.
  auto where = [](const std::string& fn) {
    forms::tsavedialog d;
    d.filter = "Kinemage files|*.kin|All files|*.*";
    d.defaultext = ".kin";
    d.filename = fn;
    d.initialdir = std::filesystem::path(fn).parent_path().string();
    // An empty string stands for a cancelled dialog, as the function can return only a name.
    return d.execute() ? d.filename : std::string();
  };
  // A null function in the last place stands for Launch, where nobody is asked for a name. The
  // conversion to std::function is needed because a lambda and nullptr have no common type for the
  // conditional.
  exporttomagecommand(
      session_, [](const std::string& name) { return findprogram(name); },
      choose ? std::function<std::string(const std::string&)>(where) : nullptr);
}

void TMainForm::printnetwork() {
  printgraph(session_.graph, forms::printer(), "Vistane");
  Image1->refresh();
}

// Each available node gets a place inside the canvas: with a width of 800, x runs from 0 to 799.
// Width and height are raised to at least 1, so the generator is never asked for a number from an
// empty range. Hidden nodes keep their places and use up no random numbers.
void TMainForm::randomlayout() {
  TGraph& g = session_.graph;
  const auto w = static_cast<std::uint32_t>(std::max<std::int32_t>(1, g.settings.canvaswidth()));
  const auto h = static_cast<std::uint32_t>(std::max<std::int32_t>(1, g.settings.canvasheight()));
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (!g.node(i).available()) continue;
    g.node(i).x = static_cast<std::int32_t>(randombelow(w));
    g.node(i).y = static_cast<std::int32_t>(randombelow(h));
  }
  drawgraph();
}

void TMainForm::resizetofill() {
  // The size is taken from the picture again first, so the repositioning works with the bounds the
  // picture has now.
  session_.setcanvassize(Image1->picture().width(), Image1->picture().height());
  session_.graph.repositiontofillscreen(false, true);
  drawgraph();
}

void TMainForm::recenterlayout() {
  session_.graph.recenter();
  drawgraph();
}

void TMainForm::refreshlayout() {
  session_.graph.clearcanvas();
  session_.graph.repositiontofillscreen(false, true);
  drawgraph();
}

void TMainForm::zoomby(double ratio) {
  session_.graph.zoom(ratio);
  drawgraph();
}

// ---- the canvas pop-up menu ---------------------------------------------------

void TMainForm::buildpopup() {
  TGraph& g = session_.graph;
  const std::string pp = "PopupMenu1";
  // Each target node changed, then drawn again.
  auto each = [this](std::function<void(tnode&)> change) {
    // The targets are worked out when the item is chosen, not when the menu is built. Only the
    // changed nodes are painted over the present picture, which saves drawing the whole graph, and
    // one refresh then shows them together.
    return tcommand([this, change = std::move(change)] {
      TGraph& gr = session_.graph;
      for (std::int32_t i : popuptargets()) {
        change(gr.node(i));
        gr.node(i).redraw(gr.canvas, gr.settings);
      }
      Image1->refresh();
    });
  };
  item(PopupMenu1, pp, "PopAttributes1", "&Attributes", tcommand([this, &g] {
         auto& w = stylewindows().attributevalues();
         w.popnode = noderemembered;
         w.activate(g);
         w.show();
       }));
  item(PopupMenu1, pp, "PopSize1", "Si&ze", each([](tnode& n) { n.size += 4; }));
  item(PopupMenu1, pp, "PopColor1", "&Color", tcommand([this, &g] {
         forms::tcolordialog d;
         d.color = g.settings.defaultnodecolor;
         if (!d.execute()) return;
         // The chosen color also becomes the default node color, which is where this dialog starts
         // the next time. A cancel changes neither the default nor the nodes.
         g.settings.defaultnodecolor = d.color;
         for (std::int32_t i : popuptargets()) {
           g.node(i).color = d.color;
           g.node(i).redraw(g.canvas, g.settings);
         }
         Image1->refresh();
       }));
  item(PopupMenu1, pp, "PopLabelVisible1", "&Label visible", each([](tnode& n) { n.labelvisible = !n.labelvisible; }));
  item(PopupMenu1, pp, "PopEgonet1", "&Egonet", tcommand([this] { egonetofpopup(); }));
  item(PopupMenu1, pp, "PopCoalesce1", "Coalesce", tcommand([this, &g] {
         // Works on selected nodes only. A node that is merely under the pointer does not count
         // here, unlike in the items that go through popuptargets.
         if (!g.getanyselected()) return;
         tivec ids;
         g.getlistofselected(ids);
         g.coalesce(ids, 0.5);
         drawgraph();
       }));
  item(PopupMenu1, pp, "PopDelete1", "&Delete", tcommand([this, &g] {
         // The nodes are made inactive, not removed, so their numbers stay and they can be
         // restored. Their selection is cleared as well, since a hidden node would otherwise still
         // take part in commands on selected nodes.
         for (std::int32_t i : popuptargets()) {
           g.node(i).setselected(false);
           g.node(i).active = false;
         }
         // Correct without a search, because the targets included each selected node.
         g.noneselected = true;
         refreshnetworkstate(g, session_.files);
         drawgraph();
       }));
  auto* same = item(PopupMenu1, pp, "PopSelectSame1", "&Select same ..");
  // Every node selected exactly when it matches the node under the pointer.
  auto selectsame = [this, &g](std::function<bool(const tnode&, const tnode&)> alike) {
    return tcommand([this, &g, alike = std::move(alike)] {
      // If the press met no node, the remembered number is not valid and the selection stays as it
      // was. Otherwise the node under the pointer matches itself and ends up selected, while nodes
      // that differ lose their selection.
      if (!g.validnode(noderemembered)) return;
      const tnode& p = g.node(noderemembered);
      for (std::int32_t i = 1; i <= g.np; ++i) g.node(i).setselected(alike(g.node(i), p));
      g.getanyselected();
      drawgraph();
    });
  };
  item(same, pp + " > Select same ..", "PopSameColor1", "Color",
       selectsame([](const tnode& a, const tnode& b) { return a.color == b.color; }));
  item(same, pp + " > Select same ..", "PopSameShape1", "Shape",
       selectsame([](const tnode& a, const tnode& b) { return a.shape == b.shape; }));
  item(PopupMenu1, pp, "PopAddTie1", "Add &Tie", tcommand([this] { addtiesamongselected(); }));
  item(PopupMenu1, pp, "PopDeleteLines1", "Delete line(s)", tcommand([this] { deletelinesamongselected(); }));
}

// The selected nodes together with the one last pressed, in rising order. A node that is both is
// listed once, as each number is visited once. A remembered number of 0 matches nothing, so the
// list is empty when there is neither a selection nor a node under the pointer.
std::vector<std::int32_t> TMainForm::popuptargets() const {
  const TGraph& g = session_.graph;
  std::vector<std::int32_t> t;
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.node(i).selected() || i == noderemembered) t.push_back(i);
  return t;
}

// Shows the targets with their direct neighbours and hides the rest. The first pass sets the
// targets available and the others inactive; the second goes through the active ties and brings
// back both ends of each one that touches a target. With target 2 and the ties 2-5 and 5-7, nodes
// 2 and 5 show and 7 does not.
void TMainForm::egonetofpopup() {
  TGraph& g = session_.graph;
  const std::vector<std::int32_t> targets = popuptargets();
  // With no node to show, the view stays as it is.
  if (targets.empty()) return;
  // One place more than there are nodes, so that node numbers, which start at 1, serve as indexes
  // directly. Place 0 stays unused. The second pass tests these marks and not the active flags;
  // otherwise a neighbour just brought back would pull in its own neighbours.
  std::vector<bool> target(static_cast<std::size_t>(g.np) + 1, false);
  for (std::int32_t i : targets) target[static_cast<std::size_t>(i)] = true;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (target[static_cast<std::size_t>(i)]) g.node(i).setavailable(true);
    else g.node(i).active = false;
  }
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    const TLink& l = g.link(k);
    // Ties that are inactive or have an end that is not a valid node are passed over, since both
    // ends are used as indexes below.
    if (!l.active || !g.validnode(l.f) || !g.validnode(l.t)) continue;
    if (target[static_cast<std::size_t>(l.f)] || target[static_cast<std::size_t>(l.t)]) {
      g.node(l.f).active = true;
      g.node(l.t).active = true;
    }
  }
  drawgraph();
}

// Ties each pair of selected nodes in both directions: three selected nodes make three pairs and
// six ties. Starting q after p keeps a node from being tied to itself and a pair from coming up
// twice.
void TMainForm::addtiesamongselected() {
  TGraph& g = session_.graph;
  tivec sel;
  g.getlistofselected(sel);
  // The new ties' relation is registered, so names and tie values stay in step.
  const std::int32_t rel = g.getrelationid("Tie", true);
  for (std::int32_t p = 1; p <= sel.n; ++p)
    for (std::int32_t q = p + 1; q <= sel.n; ++q) {
      const std::int32_t a = sel.getvalue(p), b = sel.getvalue(q);
      // addlink answers with the number of the tie, and only a number above 0 is used for the
      // weight of 1.
      for (auto [from, to] : {std::pair{b, a}, std::pair{a, b}})
        if (const std::int32_t k = g.addlink(from, to, 0, 1E38f); k > 0) g.link(k).safeputweight(rel, 1);
    }
  refreshnetworkstate(g, session_.files);
  drawgraph();
}

// A line goes only when both of its ends are selected; ties from a selected node to others stay.
// The ties are marked as not alive and keep their place, so the numbers of the other ties do not
// change during the loop.
void TMainForm::deletelinesamongselected() {
  TGraph& g = session_.graph;
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.linkavail(k) && g.node(g.link(k).f).selected() && g.node(g.link(k).t).selected()) g.link(k).alive = false;
  g.unselectall(false);
  drawgraph();
}

// ---- the canvas's mouse ------------------------------------------------------------

void TMainForm::Image1MouseDown(forms::tmousebutton b, std::int32_t x, std::int32_t y) {
  TGraph& g = session_.graph;
  // buttondown is not set on this path, so the release that belongs to this press is ignored and
  // does not alter the selection.
  if (creatingnode) {
    g.addnode(x, y, "");
    refreshnetworkstate(g, session_.files);
    drawgraph();
    creatingnode = false;
    return;
  }
  // With no nodes there is nothing to drag or select, and the moves and the release that follow
  // are ignored too.
  if (g.np == 0) return;
  pointermoved = false;
  buttondown = true;
  pressedbutton = b;
  // The links of the selected nodes, each once: a drag redraws them.
  g.list.clear();
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    const TLink& l = g.link(k);
    if ((g.validnode(l.f) && g.node(l.f).selected()) || (g.validnode(l.t) && g.node(l.t).selected()))
      g.list.push_back(k);
  }
  noderemembered = g.onpoint(x, y);
  // left and top keep the point of the press throughout the gesture. They are one corner of the
  // selection rectangle, or the origin from which a drag is measured.
  if (b == forms::mbleft) band = {x, y, x, y};
  if (b == forms::mbright) {
    // The menu wants screen coordinates, while the mouse reports them relative to the picture. It
    // opens after the node has been remembered, because its commands act on that node.
    const QPoint at = Image1->widget()->mapToGlobal(QPoint(x, y));
    PopupMenu1->popup(at.x(), at.y());
  }
}

// A press on a node drags that node, a press on empty ground stretches the selection rectangle.
// Other buttons only record that the pointer moved.
void TMainForm::Image1MouseMove(std::int32_t x, std::int32_t y) {
  if (!buttondown) return;
  pointermoved = true;
  if (pressedbutton != forms::mbleft) return;
  if (noderemembered > 0) {
    // Only the pressed node follows the pointer. Other selected nodes stay where they are until
    // the release, which moves them all at once.
    session_.graph.movepoint(noderemembered, x, y);
    Image1->refresh();
  } else {
    band.right = x;
    band.bottom = y;
    Image1->setband(true, band.left, band.top, band.right, band.bottom);
  }
}

// Four outcomes for the left button: a dragged node takes the other selected nodes along, a
// stretched rectangle selects what lies in it, a click on empty ground or on a selected node
// clears the selection, and a click on an unselected node adds it to the selection. A release
// without a recorded press does nothing.
void TMainForm::Image1MouseUp(forms::tmousebutton b, std::int32_t x, std::int32_t y) {
  TGraph& g = session_.graph;
  if (!buttondown) return;
  buttondown = false;
  if (b == forms::mbleft) {
    if (pointermoved && noderemembered > 0) {
      // The others follow the whole drag's displacement.
      const std::int32_t dx = x - band.left, dy = y - band.top;
      for (std::int32_t i = 1; i <= g.np; ++i)
        if (i != noderemembered && g.node(i).selected()) g.movepoint(i, g.node(i).x + dx, g.node(i).y + dy);
    } else if (pointermoved) {
      band.right = x;
      band.bottom = y;
      // The rectangle is taken off the screen before the selection is made and drawn.
      Image1->setband(false);
      // A rectangle can be stretched in any direction, so its corners are put in order first. A
      // drag from (200, 150) to (50, 40) gives left 50, top 40, right 200 and bottom 150.
      const trect r{std::min(band.left, band.right), std::min(band.top, band.bottom), std::max(band.left, band.right),
                    std::max(band.top, band.bottom)};
      g.selectnodesinrect(r);
    } else if (noderemembered == 0 || g.node(noderemembered).selected()) {
      g.unselectall(false);
    } else {
      g.node(noderemembered).setselected(true);
      // Has to be kept in step by hand, as this branch selects a node directly.
      g.noneselected = false;
    }
  }
  // Follows the release of whichever button was pressed, so a changed selection or moved node
  // shows at once.
  drawgraph();
}

}  // namespace vt::drawing
