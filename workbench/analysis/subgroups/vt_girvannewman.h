#pragma once
// Network > Subgroups > Girvan-Newman: the divisive clustering run on a
// network (symmetrised by union when it is not symmetric), its nested
// partitions saved with the most clusters first and printed as a text
// dendrogram.
#include <string>

#include "platform/forms/controls.h"

namespace vt {

struct girvannewmansettings {
  std::string inputfn;
  std::string outputfn;
  std::string maxclus = "10";  // as typed; 5 when it is not an integer
};

// Log, load, divide, save; no window. True when the partitions were saved.
bool rungirvannewman(const girvannewmansettings& s);

class TGirvanNewman : public forms::tform {
 public:
  TGirvanNewman();
  forms::tgroupbox* Files;
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton5;
  forms::tbutton* SpeedButton2;  // has no action
  forms::tgroupbox* Options;
  forms::tedit* MaxClus;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output name becomes the input's bare name + "-gn"
  void BitBtn1Click();
  girvannewmansettings settings() const;
};

TGirvanNewman& girvannewmanform();

}  // namespace vt
