#pragma once
// The dialog of vt_subgraphbyattribute.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_subgraphbyattribute.h"

namespace vt {

class TExtractSubgraph : public forms::tform {
 public:
  TExtractSubgraph();
  forms::tedit* NetFn;
  forms::tbutton* NetBtn;
  forms::tedit* AttribFn;
  forms::tbutton* AttribBtn;
  forms::tcombobox* column;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tradiogroup* Op;
  forms::tedit* Cutoff;
  forms::tcombobox* MatchBy;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // "Select:" and the attribute dataset's column labels; the first column chosen.
  void refillcolumns();
  void run();
};

TExtractSubgraph& extractsubgraphform();

}  // namespace vt
