#pragma once
// The windows of the layouts and of the complete VNA save: the "Spring
// Embedding" options, the stop window the layouts report into, and "Save
// complete VNA file". Each is a thin form over the model's dialog record.
#include <functional>
#include <string>

#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_pajekfiles.h"
#include "drawing/model/vs_vnafiles.h"
#include "platform/forms/controls.h"
#include "platform/system/progress.h"

namespace vt::drawing {

class TMdsDlg : public forms::tform {
 public:
  TMdsDlg();
  forms::tcombobox* pCriteria;
  forms::tcombobox* pstartingconfig;
  forms::tedit* pMaxit;
  forms::tedit* pcompdist;
  forms::tcombobox* pProximities;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  // Shows d modally; on OK d takes the controls' values. True on OK.
  bool ask(tmdsdialog& d);
};

// Stays on top below the main toolbar while a layout runs. It is the
// progress monitor of the layouts: their start line goes into the memo, the
// pass reached shows below it ("Iteration 3 of 100"), and "Stop" (or
// Escape, here or in the main window through requeststop) ends the run after
// the current pass, keeping the positions reached.
class TStopButtonDlg : public forms::tform, public sys::progressmonitor {
 public:
  TStopButtonDlg();
  forms::tmemo* IterationsMemo;
  forms::tlabel* IterationLabel;
  forms::tbutton* StopBtn;
  void requeststop() { stop_ = true; }
  std::function<int()> toolbarheight;  // the window's top is this + 1
  // After each pass, before the windows repaint: the main window shows the
  // picture the layout has drawn.
  std::function<void()> onpass;

 protected:
  void onstart(const std::string& message, std::int64_t maximum) override;
  void ontext(const std::string& message) override;
  void onposition(std::int64_t value) override;
  bool onstop() override;
  void ondone() override;

 private:
  bool stop_ = false;
  std::string message_;  // the running start text
};

// "Iteration k of n", the stop window's count.
std::string iterationtext(std::int64_t k, std::int64_t n);
// The count under a run's start text: "Read k of n" (nodes and ties made)
// while a file is read (the text begins with readingprefix), else the
// iteration text.
std::string stopcounttext(const std::string& message, std::int64_t k, std::int64_t n);
// Runs f with m as the progress monitor, restoring the one before.
void runmonitored(sys::progressmonitor& m, const std::function<void()>& f);

class TSaveCompleteVNAdlg : public forms::tform {
 public:
  TSaveCompleteVNAdlg();
  forms::tedit* OutputFn;
  forms::tbutton* BrowseBtn;
  forms::tradiogroup* what2savebox;
  forms::tradiogroup* DelimiterBox;
  forms::tmemo* NoteMemo;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  // The main window's VNA save dialog: true with the chosen name.
  std::function<bool(std::string& name)> browse;
  // Shows d modally; on OK d takes the name (made a VNA name) and items.
  bool ask(tsavecompletevna& d);
};

// The menu's spring embedding: the options asked, then the layout with the
// stop window as the progress monitor. False when the dialog was cancelled.
bool runspringembedding(TGraph& g, tlayoutsettings& s, TMdsDlg& dlg, TStopButtonDlg& stop);
// The toolbar's "=": spring embedding from the current positions with the
// kept settings, no dialog.
void runspringembeddingagain(TGraph& g, tlayoutsettings& s, TStopButtonDlg& stop);
// Save Data As > Vna: the dialog preset for g, then savevna. False when
// cancelled or the file could not be written.
bool runsavecompletevna(const TGraph& g, const tnetworkfilestate& files, TSaveCompleteVNAdlg& dlg);

}  // namespace vt::drawing
