#pragma once
// Network > Cohesion > Homophily: for every relation how far ties fall within
// rather than between the groups of a node partition, by the E-I index and
// the correlation of "same group" with the tie, with the table of ties (or
// tie strengths) within and between groups.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/utivec.h"
#include "platform/forms/controls.h"

namespace vt {

class timat;

// One relation: group[i] is node i's group 1..k, 0 outside the valid groups
// (entry 0 unused; columns of a non-square network use the same vector). A
// cell counts when both ends are in valid groups, off the diagonal unless
// diagonal. Missing cells count as non-ties (value 0). Valued: E-I over the
// value sums and the Pearson correlation of the same-group indicator with
// the value; binary (a value of 1 or more is a tie): E-I over the counts and
// the point-biserial correlation, 0 when undefined. E-I is missing when no
// counted cell holds a tie. table (k x k, row-major) gets the sums or counts.
struct homophilyscores {
  double ei = 0, corr = 0;
};
homophilyscores homophilymeasures(const timat& x, const std::vector<std::int32_t>& group, std::int32_t k,
                                  bool valued, bool diagonal, std::vector<double>& table);

struct homophilysettings {
  std::string inputfn, rowfn, homfn;
  bool diagonal = false, valued = true;
};

class TNetworkHomophily : public forms::tform {
 public:
  TNetworkHomophily();
  forms::tgroupbox* GroupBox1;
  forms::tlabelededit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabelededit* RowFn;
  forms::tbutton* RowSpeedButton;
  forms::tcombobox* RowDim;
  forms::tcombobox* RowLabels;
  forms::tlabel* Label1;
  forms::tlistbox* Valid;  // a selected item is a checked group
  forms::tgroupbox* GroupBox2;
  forms::tlabelededit* HomFn;
  forms::tbutton* SpeedButton1;
  forms::tgroupbox* GroupBox3;
  forms::tcheckbox* Diagonal;
  forms::tradiobutton* ValuedBtn;
  forms::tradiobutton* RadioButton2;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // The partition read by the dialog: codes 1..k per node, the value of
  // each code and the group sizes.
  tivec partition, translation, frequencies;

  void InputFnChange();    // HomFn := the input's bare name + "-homophily"
  void RowFnChange();      // the row or column labels of the partition dataset
  void RowLabelsChange();  // reads the partition and lists its groups, all checked
  void OKBtnClick();
  homophilysettings settings() const;
  // Log, compute, print and save; true when the scores were saved.
  bool run();
};

TNetworkHomophily& networkhomophilyform();

}  // namespace vt
