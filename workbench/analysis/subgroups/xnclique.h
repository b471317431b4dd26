#pragma once
// Network > Subgroups > N-Cliques and N-Clan: maximal sets of nodes all
// within geodesic distance N of each other in the whole network (ties in
// either direction); n-clans keep those whose own subgraph has a diameter
// of at most N.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

class timat;

struct ncliquesettings {
  std::string groupfn;
  std::string cofn;
  std::string partfn;
  bool analyse = true;
  std::int16_t n = 2;
  std::int16_t minsize = 3;
  std::string diagramtype = "Tree Diagram";
};
ncliquesettings& ncliqueoptions();
ncliquesettings& nclanoptions();

// The geodesic distances of the union of both directions of a (cells > 0
// are ties) in integer cells; unreachable pairs get n, the diagonal 0.
class bmatrix;
void uniondistances(const bmatrix& a, timat& d);

// Dialog and runs; name is the input shown first and holds the input last
// entered. N-cliques show the dialog again after a failed run, n-clans end.
void runncliques(std::string& name);
void runnclans(std::string& name);

class TNGroupDlg : public forms::tform {
 public:
  TNGroupDlg(const std::string& name, const std::string& caption, bool clan);
  forms::tedit* InputFn;
  forms::tedit* ValueN;
  forms::tedit* MinSize;
  forms::tcombobox* Analyse;
  forms::tedit* OutputClique;
  forms::tedit* OutputCo;
  forms::tedit* OutputPar;
  forms::tcombobox* DiagramType;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* SpeedButton5 = nullptr;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TCliqueNDlg : public TNGroupDlg {
 public:
  TCliqueNDlg() : TNGroupDlg("TCliqueNDlg", "N-Clique", false) {}
};
class TNClanDlg : public TNGroupDlg {
 public:
  TNClanDlg() : TNGroupDlg("TNClanDlg", "N-Clan", true) {}
};

}  // namespace vt
