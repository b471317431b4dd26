#pragma once
// Network > Regions > Bi-Component: the blocks (bi-connected components) and
// cut-points of the first matrix of a square dataset, taken as undirected.
#include <string>

#include "platform/forms/controls.h"

namespace vt {

struct blockssettings {
  std::string inputfn;
  std::string blocksfn = "BiComponents";
  std::string cutpointfn = "Cutpoints";
};
blockssettings& blocksoptions();

// Dialog, then one attempt; Cancel sets statuscode 1, a non-square input 9.
void runblocks();

class TBlocksDlg : public forms::tform {
 public:
  TBlocksDlg();
  forms::tedit* InputFn;
  forms::tedit* Output;
  forms::tedit* pafn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
