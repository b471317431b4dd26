#pragma once
// Data > Export > Mage: a network with node coordinates as a kinemage file,
// then Mage started on it or the file shown.
#include <string>

#include "formats/mage/umage.h"

namespace vt {

struct export2magesettings {
  std::string netfn;
  std::string coordfn;
  std::string attribtext;
  std::string outputfn = "Exported";
  bool launch = true;
};
extern export2magesettings export2mage;

// The dialog, then one export; true when the file was written.
bool runexport2mage();

}  // namespace vt
