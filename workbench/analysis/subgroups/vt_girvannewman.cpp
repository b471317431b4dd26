/*
 * Runs a divisive clustering of a square network from a dialog and saves the nested partitions.
 * The form checks its boxes, packs them as text into a settings record and hands that to
 * rungirvannewman, which needs no form. The run loads the network, refuses one that is not square,
 * makes it symmetric, divides it, then saves and prints the result. Every stop on the way writes
 * its reason to the log and returns false.
 */
#include "workbench/analysis/subgroups/vt_girvannewman.h"
#include "workbench/analysis/subgroups/vt_girvannewmanform.h"

#include <algorithm>
#include <string>
#include <cstdint>
#include <utility>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utimatds.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/utextdendrogram.h"
#include "workbench/analysis/subgroups/xgirvannewman.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;
using std::int32_t;

bool rungirvannewman(const girvannewmansettings& s) {
  logfile log("Girvan-Newman", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  // The number in force is logged and not the typed text, so a setting of "abc" shows up here as
  // 5.
  log.putstr("Maximum no. of clusters:", std::to_string(intsetting(s.maxclus, 5)));
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);

  // The load and the symmetrizing show the window too; the division
  // reports into it with its gauge.
  sys::progressscope waiting("Calculating ...", 0);
  // Common exit for a run that stops early: it ends the progress display before the log is shown,
  // and returns false so that a caller can write return end(...).
  auto end = [&](const std::string& line) {
    waiting.monitor().done();
    log.writeline(line);
    log.browse();
    return false;
  };
  tnodelistds net;
  const bool loaded = net.load(s.inputfn);
  // Closed whether or not the load succeeded, so the early exit below leaves no dataset open.
  net.ds.closeall();
  // The data library has said why; nothing is divided or saved.
  if (!loaded) return end("The input dataset could not be read. Nothing was saved.");
  // The nodes are the rows; columns beyond them would be ties to no node.
  if (net.nr != net.nc) {
    showerror("ERROR: File " + s.inputfn + " does not contain a square matrix.");
    return end("The input dataset is not square. Nothing was saved.");
  }
  // Counted from the input dataset itself, and only after the square test, so the note in the log
  // speaks of a network that will really be divided.
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  timatds part;
  // The partitions take over the node labels, so the saved rows and the dendrogram carry the names
  // of the network.
  part.rdvn.copytstrvec(net.rdvn);
  // Either direction makes a tie: with 1 to 2 present and 2 to 1 absent, both are present
  // afterwards. A symmetric network skips this and its log line.
  if (!net.issymmetric()) {
    net.symunion();
    log.writeline("Data were symmetrized via the maximum method.");
    log.lf(1);
  }
  if (!girvannewman(part, net, intsetting(s.maxclus, 5))) return end("Stopped by the user. Nothing was saved.");
  waiting.monitor().done();
  part.title = "Girvan-Newman Partitions";
  // Puts the partition with the most clusters first. It has to come before both the save and the
  // dendrogram, so that the two show the same column order.
  part.reversecols();
  const bool saved = part.save(s.outputfn, integerdt);
  // Printed even when the save failed, so the result can still be read in the log; only the
  // closing line and the return value differ.
  printtextdendrogram(log, part, true);
  if (saved) log.writeline("Partitions saved as dataset " + barename(s.outputfn));
  log.browse();
  return saved;
}

TGirvanNewman::TGirvanNewman() : tform("TGirvanNewman", " Girvan-Newman Clustering") {
  Files = add<tgroupbox>("Files", "Files");
  Files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*Files, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn = labeledrow(*Files, "Output dataset containing partitions:", "OutputFn", "SpeedButton5", SpeedButton5,
                        browsekind::datasetout);
  SpareBrowse = Files->add<tbutton>("SpareBrowse", "...");
  Options = add<tgroupbox>("Options", "Options");
  Options->setflow(tflow::horizontal);
  MaxClus = plainrow(*Options, {"MaxClusLabel", "Output partitions with no more than", rowend::none}, "MaxClus");
  MaxClus->settext("10");
  MaxClus->sethint("Maximum number of clusters");
  Options->add<tlabel>("ClustersLabel", "clusters.");
  BitBtn1 = addokbutton(*this, "&OK", "BitBtn1");
  BitBtn2 = buttons().add<tbutton>("BitBtn2", "&Cancel", mrcancel);
  BitBtn2->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  HelpBtn->onclick = [] { showhelpcontext(4131); };
}

// Runs on each change of the input box and overwrites whatever the output box held, so an output
// name of one's own has to be typed after the input.
void TGirvanNewman::InputFnChange() { OutputFn->settext(suffixedname(InputFn->text(), "-gn")); }

girvannewmansettings TGirvanNewman::settings() const {
  girvannewmansettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.maxclus = MaxClus->text();
  return s;
}

// The checks run in the order of the boxes and the first refusal ends the click, so nothing is
// loaded or logged until the names and the cluster limit are accepted.
void TGirvanNewman::BitBtn1Click() {
  if (!checkinputfn(*this, InputFn->text()) || !checknamegiven(*this, *OutputFn, "output dataset")) return;
  if (!wholeboxok(*this, *MaxClus, 1, INT32_MAX, true)) return;
  rungirvannewman(settings());
}

TGirvanNewman& girvannewmanform() { return keptform<TGirvanNewman>(); }

}  // namespace vt
