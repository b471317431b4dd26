#pragma once
// Network > Triad Census: how many unordered node triples of every relation
// fall into each of the 16 isomorphism classes of directed triads, saved as
// a 16-row dataset with one column per relation.
#include <cstdint>
#include <memory>
#include <string>

#include "kernels/utriadcensus.h"
#include "platform/forms/controls.h"

namespace vt {

struct triadcensussettings {
  std::string netfn;
  std::string outputfn = "TriadCensus";
};

// Log, load, count, save; no window. True when the result was saved.
bool runtriadcensus(const triadcensussettings& s);

class TTriadCensus : public forms::tform {
 public:
  TTriadCensus();
  forms::tgroupbox* Files;
  forms::tlabelededit* NetFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void NetFnChange();  // the output name becomes the input's bare name + "-Tri"
  void OKBtnClick();   // runs when the input exists, else says so and stays open
  triadcensussettings settings() const;
};

TTriadCensus& triadcensusform();

}  // namespace vt
