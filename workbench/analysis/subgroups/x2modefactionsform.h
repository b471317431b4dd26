#pragma once
// The dialog of x2modefactions.h: the two-mode partitions dialog under its
// own form name and caption.
#include "workbench/analysis/centrality/x2modecoreperipheryform.h"
#include "workbench/analysis/subgroups/x2modefactions.h"

namespace vt {

class Ttwomodefactionsdlg : public ttwomodepartitionsdlg {
 public:
  Ttwomodefactionsdlg();
};

// The command; lastoutput becomes the input name.
void run2modefactions();

}  // namespace vt
