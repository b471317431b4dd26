/*
 * Computes whole-network structural holes measures for one square matrix and saves up to three
 * datasets. runstructuralholesold fills THolesDlg from the shared settings, copies the answers
 * back and calls runoldholes, which needs nothing from the dialog but the settings passed to it.
 * That run clears missing cells, dichotomizes on request, builds a wholenetworkholes from the
 * result and then takes redundancy, constraint and node measures in that order. The saved files
 * become final only with the commit at the end.
 */
#include "workbench/analysis/ego/xstructuralholes.h"
#include "workbench/analysis/ego/xstructuralholesform.h"

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "kernels/holes/uwholenetworkholes.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/ego/holesreport.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

namespace {
// Row i of m for writing (the matrix keeps its writable rows to itself).
inline float* oldholesrow(tsmat& m, std::int32_t i) {
  // Rows lie allocnc cells apart, which need not equal the nc columns in use. Row numbers start at
  // 1: with allocnc 10, row 2 starts at cell 10. Both factors are widened before multiplying so
  // that a large matrix does not overflow 32 bits.
  return m.cell.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m.allocnc);
}
}  // namespace

using namespace vt::forms;

// Built on the first call and then shared. Callers get a reference, so what runstructuralholesold
// writes here is what its next dialog starts from.
oldholessettings& oldholessettingsofrun() {
  static oldholessettings s;
  return s;
}

namespace {

// Progress lines are dropped silently when there is no main form or memo, so runoldholes can work
// without the main window.
void oldholesmemo(const std::string& line) {
  if (MainForm && MainForm->Memo1) MainForm->Memo1->addline(line);
}

}  // namespace

THolesDlg::THolesDlg() : tform("THolesDlg", "Structural Holes") {
  auto* g = add<tgroupbox>("FilesGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, {"LabelInputFn", "Input dataset:"}, "InputFn", "SpeedButton1", SpeedButton1,
                       browsekind::datasetin);
  OutputFn = datasetrow(*g, {"LabelOutputFn", "Output dataset:"}, "OutputFn", "SpeedButton2", SpeedButton2,
                        browsekind::datasetout);
  OutputRFn = datasetrow(*g, {"LabelOutputRFn", "Output dyadic redundancy:"}, "OutputRFn", "SpeedButton3", SpeedButton3,
                         browsekind::datasetout);
  OutputCFn = datasetrow(*g, {"LabelOutputCFn", "Output dyadic constraint:"}, "OutputCFn", "SpeedButton4", SpeedButton4,
                         browsekind::datasetout);
  pbinarize = plainrow(*g, {"Labelpbinarize", "Dichotomize the data?", "Spacer1"}, "pbinarize");
  widennamebox(*pbinarize);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  pbinarize->ondblclick = [this] { browsedatasetout(*OutputRFn); };
  HelpBtn->onclick = [] { showhelpcontext(4126); };
}

void runstructuralholesold(const std::string& defaultname) {
  oldholessettings& s = oldholessettingsofrun();
  // The default name goes into the settings before the dialog opens, so it stays there after
  // Cancel and a later defaultname is then ignored.
  if (s.inputfn.empty()) s.inputfn = defaultname;
  THolesDlg d;
  std::string t;
  showfnedit(t, s.inputfn);
  d.InputFn->settext(t);
  d.OutputFn->settext(s.outputfn);
  d.OutputRFn->settext(s.outputrfn);
  d.OutputCFn->settext(s.outputcfn);
  d.pbinarize->settext(yesno(s.dichotomize));
  if (!askmodal(d)) return;
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.outputrfn = datafolderfn(d.OutputRFn->text());
  s.outputcfn = datafolderfn(d.OutputCFn->text());
  // The yes/no answer is kept as text in an edit box: yesno writes the flag out and strtobool
  // reads it back into the same field.
  strtobool(d.pbinarize->text(), s.dichotomize, false, false);
  runoldholes(s);
}

bool runoldholes(const oldholessettings& s) {
  logfile log("Structural Holes", logbanner);
  // The three datasets are renamed into place together at the end; a run
  // that fails leaves every earlier one whole.
  tsavegroup outputs;
  log.dataset(s.inputfn);
  log.lf(1);
  tsmatds z;
  if (!z.load(s.inputfn)) return false;
  z.ds.closeall();
  if (!z.IsSquare()) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  // Missing cells are no tie, here as in the newer command, before any dichotomizing.
  for (std::int32_t i = 1; i <= z.nr; ++i) {
    float* r = oldholesrow(z, i);
    for (std::int32_t j = 0; j < z.nc; ++j) {
      if (static_cast<double>(r[j]) >= 1E37) r[j] = 0;
      // The missing test must come first, since a missing cell is a huge positive number and would
      // otherwise turn into a tie. When dichotomizing, 2.5 becomes 1, -3 becomes 0 and 1E38
      // becomes 0; without it, values below 1E37 stay as they are.
      if (s.dichotomize) r[j] = r[j] > 0 ? 1.0f : 0.0f;
    }
  }
  if (s.dichotomize) {
    log.writeline("Data dichotomized (all values larger than zero counted as a tie).");
    log.lf(1);
  }
  const std::int32_t n = z.nr;
  // A network of exactly displaylimit nodes already counts as large. The same flag governs the
  // dyadic saves and the closing log lines, so the log names only datasets that were written.
  const bool small = n < displaylimit;
  wholeholesreport report{log, n};
  wholenetworkholes h;
  oldholesmemo("Main memory allocated");
  // The measures below are taken from h, so it has to be built first, and from z as cleaned above.
  if (!h.build(z)) return false;
  oldholesmemo("P and M matrices constructed");
  tsmatds r, c;
  r.copydef(z);
  c.copydef(z);
  if (!h.redundancy(r)) return false;
  oldholesmemo("Redundancy calculated");
  // For a large network this logs the omission and returns true: leaving out a dyadic matrix is
  // not a failure, and the node-level measures are still computed and saved.
  auto dyadic = [&](tsmatds& m, const char* title, const std::string& name, const char* what) {
    m.title = title;
    if (small) return report.savedyadic(m, name, "");
    log.writeline(std::string("Dyadic ") + what + " too big to save on disk");
    log.lf(1);
    log.writeline(std::string("Display of dyadic ") + what + " matrix automatically suppressed due to large size.");
    return true;
  };
  if (!dyadic(r, "Dyadic redundancy", s.outputrfn, "redundancy")) return false;
  if (!h.constrain(c)) return false;
  oldholesmemo("Constraint calculated");
  if (!dyadic(c, "Dyadic Constraint", s.outputcfn, "constraint")) return false;
  // The commit is tried only after the node measures are saved, and the messages naming the
  // datasets wait for both.
  if (!report.savenodes(h, z, s.outputfn, false) || !outputs.commit()) return false;
  log.writeline("Node-level Structural hole measures saved as dataset " + s.outputfn);
  if (small) {
    log.writeline("Dyadic redundancy measures saved as dataset " + s.outputrfn);
    log.writeline("Dyadic constraint measures saved as dataset " + s.outputcfn);
  }
  log.browse();
  return true;
}

}  // namespace vt
