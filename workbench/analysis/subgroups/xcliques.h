#pragma once
// Network > Subgroups > Cliques: every maximal clique of reciprocated ties
// of at least a minimum size, the actor-by-clique indicator, participation
// scores and, when asked, the co-membership and clique-overlap analyses.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

struct cliquesettings {
  std::string cliquefn = "CliqueSets";
  std::string cofn = "CliqueOverlap";
  std::string partfn = "CliquePart";
  std::string overlapfn = "Clique-by-cliqueOverlap";
  std::string overlappartfn = "Clique-by-partition";
  std::string participationfn = "CliqueParticipation";
  bool analyse = true;
  std::int16_t minsize = 3;
  std::string diagramtype = "Tree Diagram";
};
cliquesettings& cliqueoptions();

// Dialog and runs until a run completes, Cancel or an entry that does not
// convert; name is the input shown first and holds the input last entered.
void runcliques(std::string& name);

class TCliqueDlg : public forms::tform {
 public:
  TCliqueDlg();
  forms::tedit* InputFn;
  forms::tedit* MinSize;
  forms::tcombobox* Analyse;
  forms::tedit* OutputClique;
  forms::tedit* OutputCo;
  forms::tedit* OutputPar;
  forms::tedit* OutputProx;
  forms::tcombobox* DiagramType;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* SpeedButton5;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
