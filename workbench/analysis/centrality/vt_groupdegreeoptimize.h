#pragma once
// Network > Group Centrality > Optimize: the group of k nodes that reaches
// the most nodes (its members and everyone tied from a member), by a
// randomised multi-start hill climb over membership swaps
// (kernels/centrality/ugroupdegreesearch.h). The older command shape: the
// run asks its parameters in a dialog made and freed on each run; the
// generator is seeded from the clock.
#include <cstdint>
#include <string>

#include "workbench/shell/askparamforms.h"

namespace vt {

// Kept between runs.
struct groupdegreeoptimizesettings {
  std::string inputfn;
  std::string outputfn = "BestDegGroup";
  std::int32_t groupsize = 10;
  std::int32_t maxit = 1000;
  std::int32_t maxstarts = 100;
};
groupdegreeoptimizesettings& groupdegreeoptimizeoptions();

class TGroupCentDegFindDlg : public Taskparamvtform {
 public:
  TGroupCentDegFindDlg();
  forms::tlabel* Label3;
  forms::tedit* pgroupsize;
  forms::tlabel* Label4;
  forms::tedit* pMaxit;
  forms::tlabel* Label5;
  forms::tedit* pmaxstarts;

  void show(const groupdegreeoptimizesettings& s);
  // The numbers as integers; false, after the conversion's error box, when one is not.
  bool read(groupdegreeoptimizesettings& s) const;
};

// The search on the settings as they are (no dialog): log, load, search,
// save, show the log. True when the result was saved.
bool groupdegreeoptimizepass(const groupdegreeoptimizesettings& s);
// The whole command: seed, dialog, then the pass.
void rungroupdegreeoptimize();

}  // namespace vt
