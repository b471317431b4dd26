#include "workbench/analysis/centrality/vt_groupdegreeoptimizeform.h"

#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"

namespace vt {

using namespace vt::forms;

TGroupCentDegFindDlg::TGroupCentDegFindDlg()
    : Taskparamvtform("TGroupCentDegFindDlg", "Degree Group Centrality:  Find Most Central Subgroup") {
  auto row = [this](const char* label, const char* caption, const char* name, const char* text, tlabel*& l, tedit*& e) {
    l = GroupBox1->add<tlabel>(label, caption);
    e = GroupBox1->add<tedit>(name, text);
    l->setfocuscontrol(e);
    GroupBox1->add<tlabel>(std::string("Spacer") + label, "");
  };
  row("Label3", "Desired group size:", "pgroupsize", "14", Label3, pgroupsize);
  row("Label4", "No. of iterations:", "pMaxit", "200", Label4, pMaxit);
  row("Label5", "No. of  starts:", "pmaxstarts", "3", Label5, pmaxstarts);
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
  if (strtoint(pgroupsize->text(), k, true, 0) != 0 || strtoint(pMaxit->text(), it, true, 0) != 0 ||
      strtoint(pmaxstarts->text(), starts, true, 0) != 0)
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
