/*
 * Takes the ego network command from its dialog to a saved dataset. runegonetmeasures gives
 * repeatdialogrun two callbacks: the first shows TEgoNetDialog and stores the answers in the
 * shared settings, the second reads those settings, loads the matrix, reduces it to 0 and 1 and
 * hands it to egonetmeasurestable. The table is saved before it is displayed with its legend. On
 * success lastoutput carries the output name on, and the next dialog may offer it as input.
 */
#include "workbench/analysis/ego/xegonetmeasuresform.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/paths/upathalgebra.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// Printed below the table, one line per column. The numbers are part of the text, so a change in
// the column order of egonetmeasurestable has to be made here by hand too.
const char* const egonetmeasurelegend[14] = {"1.  Size. Size of ego network.",
                                             "2.  Ties. Number of directed ties.",
                                             "3.  Pairs. Number of ordered pairs.",
                                             "4.  Density. Ties divided by Pairs.",
                                             "5.  AvgDist. Average geodesic distance.",
                                             "6.  Diameter. Longest distance in egonet.",
                                             "7.  nWeakComp. Number of weak components.",
                                             "8.  pWeakComp. NWeakComp divided by Size.",
                                             "9.  2StepReach. # of nodes within 2 links of ego.",
                                             "10. ReachEffic. 2StepReach divided Size.",
                                             "11. Broker. # of pairs not directly connected.",
                                             "12. Normalized Broker. Broker divided by number of pairs.",
                                             "13. Ego Betweenness. Betweenness of ego in own network.",
                                             "14. Normalized Ego Betweenness. Betweenness of ego in own network."};

}  // namespace

// ---- the dialog ---------------------------------------------------------------

TEgoNetDialog::TEgoNetDialog() : tform("TEgoNetDialog", "Ego Network") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, {"InputFnLabel", "Input network:", {}, &InputFnLabel}, "InputFn", "SpeedButton2",
                       SpeedButton2, browsekind::datasetin, "");
  InputFn->sethint("Enter name of file containing input network.");
  // Only the first letter reaches the calculation, so the item "UNDIRECTED." and the default
  // setting "UNDIRECTED" select the same alters. A text starting with a letter other than I, O or
  // U gives every ego an empty network.
  EgoType = comborow(*g, {"EgoTypeLabel", "Type of ego neighborhood:", "Spacer1", &EgoTypeLabel}, "EgoType",
                     tcombostyle::dropdown, {"IN-NEIGHBORHOOD", "OUT-NEIGHBORHOOD", "UNDIRECTED."});
  OutputFn = datasetrow(*g, {"OutputFnLabel", "Output dataset:", {}, &OutputFnLabel}, "OutputFn", "SpeedButton1",
                        SpeedButton1, browsekind::datasetout, "");
  OutputFn->sethint("Enter name of dataset to contain the centrality of each actor.");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(4120); };
  // The output name is checked only after the input name has passed. Whether the dataset can be
  // loaded and is square comes out later, in the run.
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *OutputFn, "output dataset");
  };
}

bool askegonetmeasures() {
  egonetmeasuressettings& s = egonetmeasuressettingsofrun();
  // With smartdefaultnames on, lastoutput replaces the remembered input each time the dialog
  // opens, even after a failed run. The assignment comes before the dialog, so it stays in the
  // settings on Cancel, while the other two answers are then left as they were.
  if (s.inputfn.empty() || smartdefaultnames) s.inputfn = lastoutput;
  TEgoNetDialog d;
  std::string t;
  showfnedit(t, s.inputfn);
  d.InputFn->settext(t);
  d.EgoType->settext(s.egotype);
  d.OutputFn->settext(s.outputfn);
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.egotype = d.EgoType->text();
  s.outputfn = datafolderfn(d.OutputFn->text());
  return true;
}

void runegonetmeasures() {
  // The second callback reports its outcome by its return value: false after a failed load, a
  // matrix that is not square or a failed save, true only at its end.
  repeatdialogrun([] { return askegonetmeasures(); },
                  [] {
                    const egonetmeasuressettings& s = egonetmeasuressettingsofrun();
                    logfile log("Ego Networks", logbanner);
                    log.dataset(s.inputfn);
                    log.lf(1);
                    bmatrix m;
                    if (m.load(s.inputfn) != 0) return false;
                    if (!m.square()) {
                      showerror("ERROR: Matrix " + s.inputfn + " is not square.");
                      return false;
                    }
                    // The count comes from the dataset by name, not from m, whose cells are single
                    // bytes. It only adds a note to the log; the run goes on.
                    if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
                      log.writeline(missingnottiesline(missing));
                      log.lf(1);
                    }
                    bool changed = false;
                    // egonetmeasurestable adds up the cells to get Ties, so values above 1 must be
                    // cut first: a row 0 3 1 becomes 0 1 1. The flag keeps the warning to one line
                    // however many cells change.
                    for (std::int32_t i = 1; i <= m.nr; ++i) {
                      std::uint8_t* r = m.row(i);
                      for (std::int32_t j = 0; j < m.nc; ++j)
                        if (r[j] > 1) {
                          r[j] = 1;
                          changed = true;
                        }
                    }
                    if (changed) {
                      log.writeline("WARNING: Data matrix was dichotomized.");
                      log.lf(1);
                    }
                    smatrix result;
                    egonetmeasurestable(m, s.egotype, result);
                    result.title = "Density Measures";
                    // A failed save leaves before anything is displayed and before lastoutput is
                    // set, so lastoutput keeps naming the earlier result.
                    if (result.save(s.outputfn) != 0) return false;
                    result.display(log, pagesize, 7, 2);
                    for (const char* line : egonetmeasurelegend) log.writeline(line);
                    log.lf(1);
                    log.writeline("Ego network measures saved as dataset " + s.outputfn);
                    log.browse();
                    lastoutput = s.outputfn;
                    return true;
                  });
}

}  // namespace vt
