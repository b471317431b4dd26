/*
 * Builds the layout options dialog, the stop window and the VNA save dialog, and starts the runs
 * that use them. A run fills a plain record, and the dialog's ask loads it into the controls and
 * shows them modally. The record is written back only on OK, so a cancel leaves it as ask received
 * it. The layout then works inside runmonitored, which makes the stop window the program's
 * progress monitor. From there the layout's start, text, position and stop queries arrive at the
 * window's on... methods.
 */
#include "drawing/app/vs_layoutwindows.h"

#include <utility>

#include "coreforms/boxreaders.h"
#include "platform/forms/application.h"
#include "platform/forms/formrows.h"
#include "platform/system/scripted.h"

namespace vt::drawing {

using namespace forms;

namespace {

tbutton* vs_layoutwindows_ok(tform& f) {
  tbutton* b = f.buttons().add<tbutton>("OKBtn", "OK", mrok);
  b->setdefault(true);
  return b;
}

tbutton* vs_layoutwindows_cancel(tform& f) {
  tbutton* b = f.buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  b->setcancel(true);
  return b;
}

}  // namespace

// Calls may nest, because each one keeps the monitor it found and puts it back on both ways out.
// Without the catch, an exception from f, such as a stop request, would leave progress reports
// going to m after its run. The exception is passed on, not swallowed.
void runmonitored(sys::progressmonitor& m, const std::function<void()>& f) {
  sys::progressmonitor* before = &sys::progress();
  sys::setprogress(&m);
  try {
    f();
  } catch (...) {
    sys::setprogress(before);
    throw;
  }
  sys::setprogress(before);
}

std::string iterationtext(std::int64_t k, std::int64_t n) {
  return "Iteration " + std::to_string(k) + " of " + std::to_string(n);
}

// rfind with position 0 looks only at the start of the text, so it is a "begins with" test. A
// start text without the prefix gives "Iteration 3 of 100" for 3 and 100.
std::string stopcounttext(const std::string& message, std::int64_t k, std::int64_t n) {
  if (message.rfind(readingprefix, 0) == 0) return "Read " + std::to_string(k) + " of " + std::to_string(n);
  return iterationtext(k, n);
}

// ---- Spring Embedding ----------------------------------------------------

TMdsDlg::TMdsDlg() : tform("TMdsDlg", "Spring Embedding") {
  auto* g = add<tgroupbox>("OptionsGroup", "Options");
  g->setflow(tflow::grid, 2);
  pCriteria = comborow(*g, {"pCriteriaLabel", "Layout criteria:", rowend::none}, "pCriteria", tcombostyle::dropdownlist,
                       {"Distances only", "Distances + Node Repulsion", "Distances + N.R. + Equal Edge Lengths"});
  pCriteria->setitemindex(2);
  pstartingconfig = comborow(*g, {"pstartingconfigLabel", "Starting positions:", rowend::none}, "pstartingconfig",
                             tcombostyle::dropdownlist, {"Current positions", "Gower scaling"});
  pstartingconfig->setitemindex(0);
  pMaxit = plainrow(*g, {"pMaxitLabel", "No. of iterations:", rowend::none}, "pMaxit", "100");
  pcompdist = plainrow(*g, {"pcompdistLabel", "Distance between components:", rowend::none}, "pcompdist", "5");
  pProximities = comborow(*g, {"pProximitiesLabel", "Proximities:", rowend::none}, "pProximities",
                          tcombostyle::dropdownlist, {"geodesic distances", "squared geodesic distances"});
  pProximities->setitemindex(0);
  OKBtn = vs_layoutwindows_ok(*this);
  // The second box is checked only once the first has passed, so one press deals with one bad
  // entry at a time.
  OKBtn->onclick = [this] {
    if (wholeboxok(*this, *pMaxit, 0)) wholeboxok(*this, *pcompdist, 0);
  };
  CancelBtn = vs_layoutwindows_cancel(*this);
  activecontrol = pMaxit;
}

// The two numbers travel as text in d, exactly as typed; turning them into numbers is left to the
// code that takes the record.
bool TMdsDlg::ask(tmdsdialog& d) {
  pCriteria->setitemindex(d.criteria);
  pstartingconfig->setitemindex(d.startingconfig);
  pMaxit->settext(d.maxit);
  pcompdist->settext(d.compdist);
  pProximities->setitemindex(d.proximities);
  if (showmodal() != mrok) return false;
  d.criteria = pCriteria->itemindex();
  d.startingconfig = pstartingconfig->itemindex();
  d.maxit = pMaxit->text();
  d.compdist = pcompdist->text();
  d.proximities = pProximities->itemindex();
  return true;
}

// ---- the stop window -----------------------------------------------------

TStopButtonDlg::TStopButtonDlg() : tform("TStopButtonDlg", "") {
  IterationsMemo = add<tmemo>("IterationsMemo");
  IterationsMemo->setreadonly(true);
  IterationLabel = add<tlabel>("IterationLabel", "");
  StopBtn = add<tbutton>("StopBtn", "Stop");
  StopBtn->setcancel(true);  // Escape in this window
  StopBtn->onclick = [this] { requeststop(); };
}

void TStopButtonDlg::onstart(const std::string& message, std::int64_t maximum) {
  stop_ = false;
  // On screen the window answers by the clock, so the stop points of any
  // long loop (poll) repaint it and hear Stop; scripted runs count units.
  setpace(sys::scriptedmode() ? 0 : 100);
  // With a toolbar 40 high the window's top is at 41; with no toolbarheight function set it is at
  // 1.
  tform::setposition(left(), (toolbarheight ? toolbarheight() : 0) + 1);
  message_ = message;
  IterationLabel->setcaption(stopcounttext(message_, 0, maximum));
  show();
  IterationsMemo->clear();  // each run's own text, not the earlier runs'
  IterationsMemo->addline(message);
  // Painted at once, before the first pass begins.
  if (!sys::scriptedmode()) application::processmessages();
}

void TStopButtonDlg::ontext(const std::string& message) { IterationsMemo->addline(message); }

void TStopButtonDlg::onposition(std::int64_t value) {
  IterationLabel->setcaption(stopcounttext(message_, value, maximum()));
  if (onpass) onpass();
}

bool TStopButtonDlg::onstop() {
  // Scripted runs pump no messages; their presses arrive through the script.
  if (!sys::scriptedmode()) application::processmessages();
  // Reading the flag also clears it, so one press answers one query. The messages are handled
  // first because the click that sets the flag may be among them.
  return std::exchange(stop_, false);
}

void TStopButtonDlg::ondone() {
  stop_ = false;
  hide();
}

// ---- Save complete VNA file ----------------------------------------------

TSaveCompleteVNAdlg::TSaveCompleteVNAdlg() : tform("TSaveCompleteVNAdlg", "Save complete VNA file") {
  auto* g = add<tgroupbox>("FilenameGroup", "Filename:");
  g->setflow(tflow::grid, 3);
  OutputFn = filerow(*g, "Name of VNA file to create:", "OutputFn", "BrowseBtn", BrowseBtn, "", boxwidth::natural);
  auto* note = g->add<tlabel>("ExtensionLabel", "A \".vna\" extension will be added automatically.");
  note->setspan(3);
  what2savebox = add<tradiogroup>(
      "what2savebox", "What to save:",
      std::vector<std::string>{"All nodes and ties (but marking inactive ones as inactive) for all relations",
                               "All ties for all relations but only for currently active nodes",
                               "All relations, only ties of given tie strength, only active nodes [NOT YET "
                               "IMPLEMENTED]",
                               "Current relation, only active ties and nodes"},
      0);
  DelimiterBox = add<tradiogroup>("DelimiterBox", "Delimiter", std::vector<std::string>{"Spaces", "Commas"}, 1);
  NoteMemo = add<tmemo>("NoteMemo");
  NoteMemo->setlines({"When there is just one relation in memory, you normally want to save just the ties that are ",
                      "currently visible. But when there are several relations, you probably want to save ALL ties.",
                      "", "Either way, only nodes currently active will be saved. "});
  NoteMemo->setreadonly(true);
  OKBtn = vs_layoutwindows_ok(*this);
  CancelBtn = vs_layoutwindows_cancel(*this);
  // Runs both on leaving the box and on OK, since Enter can press OK while the box still has the
  // focus. An empty name stays empty.
  auto fixname = [this] {
    if (!OutputFn->text().empty()) OutputFn->settext(vnafilename(OutputFn->text()));
  };
  OutputFn->onexit = fixname;
  OKBtn->onclick = fixname;
  BrowseBtn->onclick = [this] {
    std::string name = OutputFn->text();
    if (browse && browse(name)) OutputFn->settext(name);
  };
  activecontrol = OutputFn;
}

bool TSaveCompleteVNAdlg::ask(tsavecompletevna& d) {
  OutputFn->settext(d.outputfn);
  what2savebox->setitemindex(d.what2save);
  DelimiterBox->setitemindex(d.delimiter);
  if (showmodal() != mrok) return false;
  d.outputfn = OutputFn->text();
  d.what2save = what2savebox->itemindex();
  d.delimiter = DelimiterBox->itemindex();
  return true;
}

// ---- the runs ------------------------------------------------------------

bool runspringembedding(TGraph& g, tlayoutsettings& s, TMdsDlg& dlg, TStopButtonDlg& stop) {
  tmdsdialog d;
  d.criteria = dlg.pCriteria->itemindex();
  d.startingconfig = dlg.pstartingconfig->itemindex();
  showmdsdialog(s, g, d);
  // An index below 0 means that nothing is chosen; the first entry, "Current positions", takes its
  // place.
  if (d.startingconfig < 0) d.startingconfig = 0;
  if (!dlg.ask(d)) return false;
  runmonitored(stop, [&] { springembeddingfromdialog(g, s, d); });
  return true;
}

void runspringembeddingagain(TGraph& g, tlayoutsettings& s, TStopButtonDlg& stop) {
  runmonitored(stop, [&] { springembedding(g, s, true, s.componentdistance, s.iterationlimit, s.squaredproximities); });
}

bool runsavecompletevna(const TGraph& g, const tnetworkfilestate& files, TSaveCompleteVNAdlg& dlg) {
  // The choice of what to save is not carried over from the last use: it starts from the defaults
  // worked out for g each time. The name and the delimiter left in the dialog override the
  // defaults, except for an empty name or a delimiter index below 0.
  tsavecompletevna d = savecompletevnadefaults(g, files);
  // The dialog keeps its name and delimiter between uses.
  if (!dlg.OutputFn->text().empty()) d.outputfn = dlg.OutputFn->text();
  if (dlg.DelimiterBox->itemindex() >= 0) d.delimiter = dlg.DelimiterBox->itemindex();
  if (!dlg.ask(d)) return false;
  return savecompletevna(g, d);
}

}  // namespace vt::drawing
