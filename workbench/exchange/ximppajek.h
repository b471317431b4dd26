#pragma once
// Data > Import text file > Pajek: a Pajek network file saved as a network
// dataset and a coordinates dataset, with a log of both.
#include <string>

namespace vt {

struct importpajeksettings {
  std::string inputfn;
  std::string outputfn = "net";
  std::string crdfn = "crd";
};
extern importpajeksettings importpajek;

// The import from the settings, without the dialog; true when saved.
bool importpajekfile(const importpajeksettings& s);
void runimportpajek();

}  // namespace vt
