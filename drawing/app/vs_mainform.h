#pragma once
// The drawing program's main window: the toolbar, the canvas the session's
// graph is painted on, the side panel with the "Rels" and "Nodes" tabs, the
// main menu, the canvas pop-up menu and the dispatch of every item and
// button.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/app/vs_session.h"
#include "platform/forms/imagebox.h"

class QObject;

namespace vt::forms {
class tform;
class timage;
class tmainmenu;
class tmenuitem;
class tmenuholder;
class tpopupmenu;
class tpagecontrol;
class ttabsheet;
class ttoolbar;
class ttoolbutton;
class tlabel;
class tmemo;
class tbitmappainter;
class topendialog;
class tsavedialog;
}  // namespace vt::forms

namespace vt::drawing {

class TMdsDlg;
class TStopButtonDlg;
class TSaveCompleteVNAdlg;
class TComponentsDlg;
class TCentralityDlg;
class TOpenFileDlg;
class tselectorpanels;
class TSavePajekColumnDlg;
class tstylewindows;
class tgroupwindows;
class ttransformwindows;
class tlayouttools;
enum class tnodeproperty;
enum class tswitch;

// One menu item or toolbar button and what it runs.
struct tdispatchentry {
  std::string name;     // the component's name ("Resize1", "ResizeButton")
  std::string path;     // menu path ("Layout > Resize") or the button's name
  std::string caption;  // as shown, without the access key
  std::string hint, shortcut;
  bool button = false;
  bool visible = true;
  bool toggle = false, down = false;  // toggle buttons and their state
  std::function<void()> run;
};

// A handler of an item or button.
struct tcommand {
  tcommand() = default;
  template <class F>
  tcommand(F f) : run(std::move(f)) {}
  std::function<void()> run;
};

// The dialogs of the program in the order they are made at start.
const std::vector<std::string>& programdialogclasses();

extern const char* const nonetworkmessage;    // layouts before a network is loaded
extern const char* const nodyadicmessage;     // Scaling/Ordination, Attribs as coordinates
extern const char* const nocoordsnetmessage;  // coordinates before a network

class TMainForm {
 public:
  // args: the command line after the program name.
  explicit TMainForm(std::vector<std::string> args = {});
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  forms::tform& form() { return *form_; }
  tdrawsession& session() { return session_; }
  void show();
  void close();

  const std::vector<tdispatchentry>& dispatch() const { return dispatch_; }
  tdispatchentry* findentry(const std::string& name);
  // Runs the entry as a click on its item or button would.
  void run(const std::string& name);

  // ---- events ----
  void FormActivate();
  void FormClose();
  void FormResize(std::int32_t width, std::int32_t height);

  // ---- handlers that run here ----
  // what: 1 network, 2 2-mode, 3 attributes; type: 1 dataset, 3 DL, 6 VNA.
  void opendataset(std::int32_t what, std::int32_t type);
  void opencoordinates();
  // The "Open Data File" dialog with the format (-1: the last file's) and data kind preselected.
  void openfile(std::int32_t format, std::int32_t kind);
  void savepajek(std::int32_t what);   // 1 net, 2 clu, 3 vec
  void savevantor(std::int32_t what);  // 1 binary, 2 valued, 3 attributes
  // File > Batch: a command file chosen and run on the window's picture.
  void runbatch();
  void savepicture(std::int32_t kind);  // 1 metafile, 2 bitmap, 3 JPEG
  void printnetwork();
  void newnetwork();              // File > New: no network, empty lists, a blank canvas
  void defaultfolder();           // File > Default Folder
  void magecommand(bool choose);  // Save Data As > Mage (a save dialog), Launch Mage
  void randomlayout();
  void resizetofill();
  void recenterlayout();
  void refreshlayout();
  void zoomby(double ratio);
  void drawgraph();
  void writestartuptext();

  // ---- the canvas's mouse and the pop-up commands ----
  void Image1MouseDown(forms::tmousebutton button, std::int32_t x, std::int32_t y);
  void Image1MouseMove(std::int32_t x, std::int32_t y);
  void Image1MouseUp(forms::tmousebutton button, std::int32_t x, std::int32_t y);
  // The nodes a pop-up command acts on: the selected ones and the node
  // under the pointer, in node order.
  std::vector<std::int32_t> popuptargets() const;
  void egonetofpopup();
  void addtiesamongselected();
  void deletelinesamongselected();

  double zoomratio = 0.1;
  bool creatingnode = false;
  std::int32_t noderemembered = 0;  // the node under the pointer
  bool buttondown = false, pointermoved = false;
  forms::tmousebutton pressedbutton = forms::mbleft;
  trect band;  // the rubber band; left and top hold the press

  // ---- controls ----
  forms::ttoolbar* ToolBar1 = nullptr;
  forms::timage* Image1 = nullptr;
  forms::tpagecontrol* PageControl1 = nullptr;
  forms::ttabsheet* RelsTab = nullptr;
  forms::ttabsheet* NodesTab = nullptr;
  forms::tlabel* RelsStatus = nullptr;
  forms::tlabel* NodesStatus = nullptr;
  // The controls of the two tabs over the selector routines.
  tselectorpanels& selectors() { return *selectors_; }
  forms::tmainmenu* MainMenu1 = nullptr;
  forms::tpopupmenu* PopupMenu1 = nullptr;
  forms::tmemo* Memo1 = nullptr;
  forms::topendialog* OpenVantorDlg = nullptr;
  forms::topendialog* OpenDLDlg = nullptr;
  forms::topendialog* OpenVnaDlg = nullptr;
  forms::tsavedialog* SaveVantorNetDlg = nullptr;
  forms::tsavedialog* SaveVnaDlg = nullptr;
  forms::topendialog* OpenBatchDlg = nullptr;
  forms::tsavedialog* SaveMetafileDlg = nullptr;
  forms::tsavedialog* SaveBmpDlg = nullptr;
  forms::tsavedialog* SaveJpgDlg = nullptr;
  // The layouts' options and stop window and the complete VNA save, made
  // on first use and kept, so they keep their values between uses.
  TMdsDlg& mdsdlg();
  TStopButtonDlg& stopdlg();
  TSaveCompleteVNAdlg& savevnadlg();
  // The analyses' windows, made on first use and kept.
  TComponentsDlg& componentsdlg();
  TCentralityDlg& centralitydlg();
  TCentralityDlg& precentralitydlg();
  TOpenFileDlg& openfiledlg();
  // The styling dialogs and their kept settings.
  tstylewindows& stylewindows();
  // The subgroup, reach and ego-view windows, hooked to this window.
  tgroupwindows& groupwindows();
  // The Transform menu's dialogs, the random network and the delete/restore ones.
  ttransformwindows& transformwindows();
  // The circle, ordination, attribute-layout, toolbox and relation windows.
  tlayouttools& layouttools();
  // The circle layout by annealing, without the dialog.
  void CircleButtonClick();
  // The menu's MDS: the options' limits stored without the dialog, then the
  // non-metric layout from the current positions.
  void nonmetricmdsfromdialog();

  // The screen size the placement is kept on; unset, the window's screen.
  std::function<void(int& width, int& height)> screensize;
  // What the frame adds to the client area; unset, the window's own frame.
  std::function<void(int& width, int& height)> framesize;

 private:
  void buildmenus();
  void buildtoolbar();
  void buildpopup();
  void buildpropertiesmenu(forms::tmenuitem* pr);
  void builddefaultsmenu(forms::tmenuitem* defaults);
  // A property dialog over the session's graph, then the redraw.
  void nodeproperty(tnodeproperty p);
  // An on/off dialog preset from the toolbar button's state, which then
  // follows the choice.
  void switchfrom(const std::string& button, tswitch w);
  forms::tmenuitem* item(forms::tmenuholder* parent, const std::string& path, const std::string& name,
                         const std::string& caption, tcommand run = {}, const std::string& shortcut = {},
                         bool visible = true);
  void button(const std::string& name, const std::string& hint, const std::string& caption, tcommand run,
              bool toggle = false, bool down = false);
  bool havenetwork(const char* message) const;
  // body once a network is loaded, else message in an error box.
  tcommand guarded(const char* message, std::function<void()> body);
  void attachcanvas();
  void afterload();
  // An analysis that writes attributes: body, then the network state
  // refreshed (the selectors see the new attributes) and the graph redrawn.
  tcommand analysis(std::function<void()> body);

  tdrawsession session_;
  std::vector<std::string> args_;
  std::unique_ptr<forms::tform> form_;
  std::unique_ptr<forms::tbitmappainter> painter_;
  std::unique_ptr<TMdsDlg> mdsdlg_;
  std::unique_ptr<TStopButtonDlg> stopdlg_;
  std::unique_ptr<TSaveCompleteVNAdlg> savevnadlg_;
  std::unique_ptr<TComponentsDlg> componentsdlg_;
  std::unique_ptr<TCentralityDlg> centralitydlg_, precentralitydlg_;
  std::unique_ptr<TOpenFileDlg> openfiledlg_;
  std::unique_ptr<tselectorpanels> selectors_;
  std::unique_ptr<tstylewindows> stylewindows_;
  std::unique_ptr<tgroupwindows> groupwindows_;
  std::unique_ptr<ttransformwindows> transformwindows_;
  std::unique_ptr<tlayouttools> layouttools_;
  std::vector<tdispatchentry> dispatch_;
  std::vector<forms::tmenuitem*> items_;
  std::vector<forms::ttoolbutton*> buttons_;
  QObject* keypreview_ = nullptr;  // the window's key preview, removed first at the end
};

// "Vistane 2.119 - Network Visualization Software" for the running program.
std::string mainformcaption();
// After File > Random: the network shown is no file.
std::string randomnetworkcaption();

}  // namespace vt::drawing
