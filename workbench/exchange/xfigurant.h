#pragma once
// Data > Import text file > Figurant and Data > Export > Figurant: plot
// files of the Figurant program (formats/figurant/ufigurant.h) read
// into a network and a coordinates dataset, and written from a network with
// coordinates (a dataset, random, or the Figurant scaling) and node
// attributes, then shown in the log viewer. Both show their dialog again
// after an input error.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class simatrix;
class smatrix;

struct importfigurantsettings {
  std::string inputfn = "*.fgt";
  std::string netfn = "FGTNET";
  std::string crdfn = "FGTCRD";
};
extern importfigurantsettings importfigurant;

struct exportfigurantsettings {
  std::string netfn;
  std::string crdentry;
  std::string attentry;
  std::string outputfn = "Exported";
};
extern exportfigurantsettings exportfigurant;

// The coordinate entry: 1 none (empty or "NONE"), 2 "MDS", 3 "RANDOM", 4 a
// dataset name. Exact words: "mds" names a dataset.
std::int32_t figurantcoordchoice(const std::string& entry);
// "<dataset> [COLS] <list>" into att with its column selection list; false
// after the message (a load failure, a row list, a column not in the dataset).
bool figurantloadattributes(const std::string& entry, smatrix& att);
// The Figurant scaling of net into crd (n x 2); 0 after success.
smallint figurantmds(const simatrix& net, smatrix& crd);

// One pass of each from the settings, without the dialog: true when done,
// false when the dialog should come again.
bool importfigurantfile(const importfigurantsettings& s);
bool exportfigurantfile(const exportfigurantsettings& s);
void runimportfigurant();
void runexportfigurant();

}  // namespace vt
