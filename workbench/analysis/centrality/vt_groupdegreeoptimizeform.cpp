#include "workbench/analysis/centrality/vt_groupdegreeoptimizeform.h"

#include <cstdint>
#include <string>

#include "core/datasets/utdsformat.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

TGroupCentDegFindDlg::TGroupCentDegFindDlg()
    : Taskparamvtform("TGroupCentDegFindDlg", "Degree Group Centrality:  Find Most Central Subgroup") {
  pgroupsize = plainrow(*GroupBox1, "Desired group size:", "pgroupsize");
  pgroupsize->settext("14");
  pMaxit = plainrow(*GroupBox1, "No. of iterations:", "pMaxit");
  pMaxit->settext("200");
  pmaxstarts = plainrow(*GroupBox1, "No. of  starts:", "pmaxstarts");
  pmaxstarts->settext("3");
}

void TGroupCentDegFindDlg::show(const groupdegreeoptimizesettings& s) {
  std::string t;
  showdefaultfn(t, s.inputfn, "no filename given");
  Inputfn->settext(t);
  showfnedit(t, s.outputfn);
  Outputfn->settext(t);
  pgroupsize->settext(intstr(s.groupsize));
  pMaxit->settext(intstr(s.maxit));
  pmaxstarts->settext(intstr(s.maxstarts));
}

bool TGroupCentDegFindDlg::read(groupdegreeoptimizesettings& s) const {
  std::int32_t k = 0, it = 0, starts = 0;
  if (strtoint(*pgroupsize, k, true, 0, 1, maxdssize) != 0 || strtoint(*pMaxit, it, true, 0, 0, INT32_MAX) != 0 ||
      strtoint(*pmaxstarts, starts, true, 0, 0, INT32_MAX) != 0)
    return false;
  s.inputfn = Inputfn->text();
  s.outputfn = datafolderfn(Outputfn->text());
  s.groupsize = k;
  s.maxit = it;
  s.maxstarts = starts;
  return true;
}

void rungroupdegreeoptimize() {
  // The clock seeds the draws; a fixed clock repeats a run.
  randomize();
  randintseed = -static_cast<std::int32_t>(globalseed % 2000000000u) - 1;
  groupdegreeoptimizesettings& s = groupdegreeoptimizeoptions();
  TGroupCentDegFindDlg d;
  d.show(s);
  if (d.showmodal() != mrok) return;
  if (!d.read(s)) return;
  groupdegreeoptimizepass(s);
}

}  // namespace vt
