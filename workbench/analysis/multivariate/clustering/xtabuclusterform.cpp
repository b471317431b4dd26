#include "workbench/analysis/multivariate/clustering/xtabuclusterform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/ublockimage.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/unumlist.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------------

TTabuSearch3Dlg::TTabuSearch3Dlg() : tform("TTabuSearch3Dlg", "Combinatorial Optimization Clustering") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  auto edit = [g](const char* caption, const char* name, const char* hint, const char* spacer) {
    auto* e = plainrow(*g, {"", caption, spacer}, name);
    if (hint[0] != '\0') e->sethint(hint);
    return e;
  };
  auto combo = [g](const char* caption, const char* name, tcombostyle style, std::vector<std::string> items,
                   const char* spacer) {
    return comborow(*g, {"", caption, spacer}, name, style, std::move(items));
  };
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin, "");
  NoClusters = edit("Number of clusters:", "NoClusters", "", "Spacer1");
  Correlation = combo("Fit criterion:", "Correlation", tcombostyle::dropdown,
                      {"Correlation", "PseudoCorrelation", "Density"}, "Spacer2");
  Diagonal = combo("Are diagonal values valid:", "Diagonal", tcombostyle::dropdownlist, {"No", "Yes"}, "Spacer3");
  Raw = combo("Type of data:", "Raw", tcombostyle::dropdownlist,
              {"Similarities/Cohesion/Strengths", "Distances/Dissimilarities/Costs"}, "Spacer4");
  MaxIterations = edit("Max # of iterations in series:", "MaxIterations", "Normal values are n/3 to 5n.", "Spacer5");
  Penalty = edit("Length of time in penalty box:", "Penalty", "Anti-cycling parameter. Normal range is from 4 to 8.",
                 "Spacer6");
  RandomStarts = edit("Number of random starts:", "RandomStarts",
                      "# of times to run algorithm using different starting positions.", "Spacer7");
  RandomSeed = edit("Random number seed:", "RandomSeed", "", "Spacer8");
  Output =
      datasetrow(*g, "Output partition dataset:", "Output", "SpeedButton2", SpeedButton2, browsekind::datasetout, "");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

smallint asktabuclustering(tabusettings& s) {
  TTabuSearch3Dlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.NoClusters->settext(intstr(s.k));
  d.Correlation->settext(tabucriterionword(s.criterion));
  d.Diagonal->setitemindex(s.diagonal ? 1 : 0);
  d.Raw->setitemindex(s.datatype == 1 ? 1 : 0);
  d.MaxIterations->settext(intstr(s.maxiterations));
  d.Penalty->settext(intstr(s.penalty));
  d.RandomStarts->settext(intstr(s.randomstarts));
  randomize();
  s.seed = static_cast<std::int32_t>(1 + randombelow(1000));
  d.RandomSeed->settext(intstr(s.seed));
  d.Output->settext(s.outputfn);
  if (d.showmodal() != mrok) return 1;
  s.inputfn = d.InputFn->text();
  // The counts of the search, from 1 (0 for a penalty box of no length and
  // for no iteration or random start, which keeps the start) to the 16-bit end the settings
  // keep.
  std::int32_t v = 0;
  if (strtoint(*d.NoClusters, v, true, s.k, 1, 32767) != 0) return 1;
  s.k = static_cast<smallint>(v);
  const smallint code = tabucriterioncode(d.Correlation->text());
  if (code == 0) {
    // No fit function belongs to another text: refuse it rather than run without one.
    showerror("ERROR: Fit criterion must be Correlation, PseudoCorrelation or Density: " + d.Correlation->text());
    return 1;
  }
  s.criterion = code;
  s.diagonal = d.Diagonal->itemindex() == 1;
  s.datatype = static_cast<smallint>(d.Raw->itemindex() == 1 ? 1 : 0);
  if (strtoint(*d.MaxIterations, v, true, s.maxiterations, 0, 32767) != 0) return 1;
  s.maxiterations = static_cast<smallint>(v);
  if (strtoint(*d.Penalty, v, true, s.penalty, 0, 32767) != 0) return 1;
  s.penalty = static_cast<smallint>(v);
  if (strtoint(*d.RandomStarts, v, true, s.randomstarts, 0, 32767) != 0) return 1;
  s.randomstarts = static_cast<smallint>(v);
  if (strtoint(*d.RandomSeed, s.seed, true, s.seed) != 0) return 1;
  s.outputfn = datafolderfn(d.Output->text());
  return 0;
}

void runtabuclustering() {
  tabusettings& s = tabuoptions();
  for (;;) {
    if (asktabuclustering(s) != 0) return;
    std::int32_t nr = 0, nc = 0, nm = 0;
    if (peekheader(s.inputfn, nr, nc, nm) != 0) continue;
    if (nr != nc) {
      showerror(notsquaremessage(s.inputfn));
      continue;
    }
    if (tabuclusteringrun(s)) return;
  }
}

}  // namespace vt
