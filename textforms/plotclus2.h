#pragma once
// The review window of a saved cluster diagram.
#include "platform/forms/controls.h"
#include "platform/forms/imagebox.h"

namespace vt {

class TReviewCluster : public forms::tform {
 public:
  TReviewCluster();
  forms::tbutton* BitBtn1;  // OK
  forms::tbutton* PrintBtn;
  forms::tbutton* BitBtn2;  // Help
  forms::tedit* InputFn;    // hidden
  forms::timage* Image1;
  void BitBtn1Click();
  void PrintBtnClick();
  void FormResize();
};

// Asks for a bitmap and shows it until a file loads or the dialog is cancelled.
void reviewdendrogram();

}  // namespace vt
