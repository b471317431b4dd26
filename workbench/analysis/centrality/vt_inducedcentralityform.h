#pragma once
// The forms of vt_inducedcentrality.h and vt_totalcentrality.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_inducedcentrality.h"
#include "workbench/analysis/centrality/vt_totalcentrality.h"

namespace vt {

class TContributionCentrality : public forms::tform {
 public:
  TContributionCentrality();
  forms::tlabelededit* InputNetFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tgroupbox* GraphProperties;  // not read by the computation
  forms::tcheckbox* DistanceBased;
  forms::tcheckbox* TriplesBased;
  forms::tlabelededit* kvalue;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  inducedcentralitysettings settings() const;
};
TContributionCentrality& contributioncentralityform();

class TTotalCentrality : public forms::tform {
 public:
  TTotalCentrality();
  forms::tlabel* Label1;
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tlabelededit* DepFn;
  forms::tbutton* SpeedButton3;
  forms::tlabel* BaseMeasureLabel;
  forms::tcombobox* BaseMeasure;
  forms::tradiogroup* DirectedVersion;
  forms::tlabelededit* MaxSteps;
  forms::tcombobox* OutNames;  // hidden: the item lists
  forms::tcombobox* InNames;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  // BaseMeasure := the OUT or IN list by DirectedVersion, the index kept (0 when none).
  void refillmeasures();
  totalcentralitysettings settings() const;
};
TTotalCentrality& totalcentralityform();

}  // namespace vt
