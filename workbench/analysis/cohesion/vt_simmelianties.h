#pragma once
// Network > Cohesion > Simmelian / Embedded ties: for every pair of nodes
// tied both ways, the number of third parties both are tied to, as a
// node-by-node matrix of counts or of their presence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

namespace vt {

struct cohesiongraph;

// Row-major n x n: cell (a, b) = |out(a) ∩ out(b)| when a -> b and b -> a,
// else 0 (the diagonal 0). Lists merge in O(deg), so O(sum over ties of deg).
std::vector<std::int32_t> embeddedties(const cohesiongraph& g);

extern const char* const simmelianmethods[2];
extern const char* const simmeliancounts[2];
extern const char* const simmeliantietypes[2];

struct simmeliansettings {
  std::string inputfn, outputfn = "Simmel";
  std::int32_t method = 0;   // triples, cliques
  std::int32_t counts = 0;   // weighted, unweighted
  std::int32_t tietype = 0;  // reciprocated, outgoing
};

// Log, load, count, save; no window. True when the result was saved.
bool runsimmelian(const simmeliansettings& s);

class TSimmelianTiesDlg : public forms::tform {
 public:
  TSimmelianTiesDlg();
  forms::tgroupbox* GroupBox1;
  forms::tlabelededit* inputfn;
  forms::tbutton* SpeedButton2;
  forms::tlabelededit* outputfn;
  forms::tbutton* SpeedButton1;
  forms::tradiogroup* pMethod;
  forms::tradiogroup* pWhichCC;
  forms::tradiogroup* pTypeOfTie;
  forms::tbutton* BitBtn1;  // OK
  forms::tbutton* BitBtn2;  // Cancel
  forms::tbutton* BitBtn3;  // help

  void inputfnChange();  // the output name becomes the input's bare name + "-Simmel"
  void BitBtn1Click();   // the triples method runs; the cliques method is refused
  simmeliansettings settings() const;
};

TSimmelianTiesDlg& simmeliantiesform();

// The decomposition form the program makes but never shows; no computation.
class TSimmelian : public forms::tform {
 public:
  TSimmelian();
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
};

}  // namespace vt
