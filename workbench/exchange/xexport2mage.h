#pragma once
// Data > Export > Mage: a network with node coordinates as a kinemage file,
// then Mage started on it or the file shown.
#include <string>

#include "workbench/exchange/dl/umage.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

struct export2magesettings {
  std::string netfn;
  std::string coordfn;
  std::string attribtext;
  std::string outputfn = "Exported";
  bool launch = true;
};
extern export2magesettings export2mage;

class Taskexp2mage : public Taskparameters0dlg {
 public:
  Taskexp2mage();
  forms::tedit* InputNetFn;
  forms::tedit* InputCoordFn;
  forms::tedit* NodeAtt;
  forms::tedit* BallSizeStr;
  forms::tedit* LineWidthStr;
  forms::tedit* ArrowRadiusStr;
  forms::tedit* ArrowAngleStr;
  forms::tedit* FontSizeStr;
  forms::tedit* OutputFn;
  forms::tcombobox* pLaunch;
};

void runexport2mage();

}  // namespace vt
