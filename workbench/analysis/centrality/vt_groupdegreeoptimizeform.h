#pragma once
// The dialog of vt_groupdegreeoptimize.h: its controls, moved to and from
// the settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_groupdegreeoptimize.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TGroupCentDegFindDlg : public Taskparamvtform {
 public:
  TGroupCentDegFindDlg();
  forms::tedit* pgroupsize;
  forms::tedit* pMaxit;
  forms::tedit* pmaxstarts;

  void show(const groupdegreeoptimizesettings& s);
  // The numbers as integers; false, after the conversion's error box, when one is not.
  bool read(groupdegreeoptimizesettings& s) const;
};

// The whole command: seed, dialog, then the pass.
void rungroupdegreeoptimize();

}  // namespace vt
