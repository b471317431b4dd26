/*
 * Asks for the inputs of the two aggregate-comparison commands and starts the comparison on OK.
 * Both share one dialog class and one settings record; a flag picks the captions, the help page
 * and which group field is read and stored. The dialog is built afresh from the settings each
 * time, and the answers go back only once the permutation count is accepted, so Cancel leaves the
 * earlier ones untouched.
 */
#include "workbench/analysis/statistics/qap/xcompareproxform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/statistics/qap/xcompareprox.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TCompareagproxdlg::TCompareagproxdlg(bool ov)
    : Taskparamvtform(
          ov ? "TCompareOvagproxdlg" : "TCompareagproxdlg",
          ov ? "Compare Aggregate Proximity Matrices from overlapping groups" : "Compare Aggregate Proximities"),
      overlap(ov) {
  helpcontext = ov ? 3169 : 3167;
  Diagonal = comborow(*GroupBox1, "Utilize diagonal values?", "Diagonal", tcombostyle::dropdown, {"No", "Yes"});
  symmetric = comborow(*GroupBox1, "Data are symmetric?", "symmetric", tcombostyle::dropdown, {"No", "Yes"});
  Partition = filerow(*GroupBox1, ov ? "Group indicator matrix:" : "Partition Vector:", "Partition", "SpeedButton3",
                      SpeedButton3, "");
  SpeedButton3->setcaption("..");
  Permutations = plainrow(*GroupBox1, "No. of permutations:", "Permutations");
  SpeedButton3->onclick = [this] { SpeedButton3Click(); };
  Partition->ondblclick = SpeedButton3->onclick;
}

// A partition is one column of a dataset, so the column is added to the browsed name; an indicator
// is used as a whole matrix and keeps the bare name.
void TCompareagproxdlg::SpeedButton3Click() {
  browsedatasetin(*Partition);
  if (!overlap && !Partition->text().empty()) Partition->settext(Partition->text() + " col 1");
}

namespace {

// False on Cancel; on OK the answers are stored.
bool askcompareprox(compareproxsettings& s, bool overlap) {
  TCompareagproxdlg d(overlap);
  std::string t;
  showfnedit(t, s.input);
  d.Inputfn->settext(t);
  showfnedit(t, s.output);
  d.Outputfn->settext(t);
  d.Diagonal->settext(s.diagonal ? "YES" : "NO");
  d.symmetric->settext(s.symmetric ? "YES" : "NO");
  d.Permutations->settext(intstr(s.permutations));
  d.Partition->settext(overlap ? s.indicator : s.partition);
  std::int32_t perms = s.permutations;
  // Comes back to the same dialog, with its entries intact, until the count reads as a number from
  // 0 up. Nothing in s is touched before that.
  do
    if (!askmodal(d)) return false;
  while (strtoint(*d.Permutations, perms, true, perms, 0, INT32_MAX) != 0);
  s.input = d.Inputfn->text();
  s.output = datafolderfn(d.Outputfn->text());
  (overlap ? s.indicator : s.partition) = d.Partition->text();
  strtobool(d.Diagonal->text(), s.diagonal, false, false);
  strtobool(d.symmetric->text(), s.symmetric, false, false);
  s.permutations = perms;
  return true;
}

void runcompareprox(bool overlap) {
  compareproxsettings& s = compareproxsettingsnow();
  // The pass works on the shared record and not on a copy, so what it changes there shows in the
  // next dialog.
  if (askcompareprox(s, overlap)) compareproxpass(s, overlap);
}

}  // namespace

void runcompareproxpartition() { runcompareprox(false); }
void runcompareproxoverlap() { runcompareprox(true); }

}  // namespace vt
