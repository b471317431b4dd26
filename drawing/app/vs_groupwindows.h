#pragma once
// The windows of the subgroup, reach and ego-view analyses: "Girvan-Newman
// Clustering", "Factions", "Zintrel Metrics", "Prospects and Levers",
// "Polish a Clustering", "Ego net", "Ego Network Viewer" and "Pemby's
// Chart". Each is a thin form over the routines of drawing/model
// (vs_subgroups.h, vs_reach.h, vs_egoviews.h); tgroupwindows keeps them for
// the main window with the hooks that redraw and refresh it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_egoviews.h"
#include "platform/forms/controls.h"

namespace vt::drawing {

struct tnetworkfilestate;

// What the windows call on the main window.
struct tgroupwindowhooks {
  std::function<void()> redraw;   // the graph drawn again
  std::function<void()> refresh;  // the selectors see new attributes and relations
};

// Items of a list box used as a check list: an item is ticked when selected.
std::vector<bool> tickedof(const forms::tlistbox& l);
void setticks(forms::tlistbox& l, const std::vector<bool>& t);

class TNewmanGirvan : public forms::tform {
 public:
  explicit TNewmanGirvan(TGraph& g);
  forms::tlabelededit* pMinimum;
  forms::tlabelededit* pMaximum;
  forms::tbutton* BitBtn1;
  forms::tmemo* Memo1;
  forms::tradiogroup* DataTypeGroup;  // "Type of Data:", hidden, read by nothing
  void BitBtn1Click();

 private:
  TGraph& g_;
};

class TFactionsDlg : public forms::tform {
 public:
  TFactionsDlg(TGraph& g, const tgroupwindowhooks& h);
  forms::tedit* pNGroups;
  forms::tbutton* Button1;
  forms::tradiobutton* pspeed;
  forms::tradiobutton* pquality;
  forms::tmemo* Memo1;
  void Button1Click();

 private:
  TGraph& g_;
  const tgroupwindowhooks& h_;
};

class TZintrelMetricsDlg : public forms::tform {
 public:
  explicit TZintrelMetricsDlg(TGraph& g);
  forms::tlistbox* pMeasures;
  forms::tcombobox* pAttribute;
  forms::tcombobox* pSizeNodesBy;
  forms::tlabelededit* pAlpha;
  forms::tbutton* OkBtn;
  forms::tprogressbar* ProgressBar1;
  void activate();  // as at every showing
  void runmeasures();
  // Modal; true when OK ran the measures.
  bool run();

 private:
  TGraph& g_;
};

class TProspectsAndLeversDlg : public forms::tform {
 public:
  explicit TProspectsAndLeversDlg(TGraph& g);
  forms::tlistbox* pMeasures;
  forms::tradiogroup* pDirection;
  forms::tlabelededit* pAlpha;
  forms::tcombobox* pAdoption;
  forms::tcombobox* pNonAdoption;
  forms::tcombobox* pImportance;
  forms::tcombobox* pSizeNodesBy;
  forms::tbutton* OkBtn;
  forms::tprogressbar* ProgressBar1;
  void activate();
  void runmeasures();
  bool run();

 private:
  TGraph& g_;
};

class TPolishClustering : public forms::tform {
 public:
  TPolishClustering(TGraph& g, const tgroupwindowhooks& h);
  forms::tcombobox* ComboBox1;
  forms::tcheckbox* RandomInitial;
  forms::tlabelededit* MaxIterations;
  forms::tlabelededit* NumberOfGroups;
  forms::tcheckbox* Recolornodes;
  forms::tbutton* BitBtn1;  // "&Run"
  forms::tbutton* BitBtn3;  // "&Stop"
  forms::tbutton* BitBtn2;  // "E&xit"
  forms::tlabel* MovesMade;
  bool stoppressed = false;
  void activate();
  void run();

 private:
  TGraph& g_;
  const tgroupwindowhooks& h_;
};

class TEgonetDlg : public forms::tform {
 public:
  TEgonetDlg(TGraph& g, const tnetworkfilestate& files, const tgroupwindowhooks& h);
  forms::tlistbox* CheckListBox1;
  forms::tcombobox* Distance;
  forms::tbutton* SpeedButton1;  // "Clr"
  forms::tbutton* DownButton;    // "D"
  forms::tbutton* UpButton;      // "U"
  forms::tbutton* SpeedButton3;  // "All"
  std::int32_t ego = -1;
  bool filled = false;
  std::int32_t mymatrixread = 0;
  void activate();
  void apply();

 private:
  void fill();
  TGraph& g_;
  const tnetworkfilestate& files_;
  const tgroupwindowhooks& h_;
};

class TEgoNetViewer : public forms::tform {
 public:
  TEgoNetViewer(TGraph& g, const tgroupwindowhooks& h);
  forms::tcombobox* FromOp;
  forms::tedit* FromValue;
  forms::tcombobox* CombinationType;
  forms::tcombobox* ToOp;
  forms::tedit* ToValue;
  forms::tcheckbox* UseSize;
  forms::tedit* EgoSize;
  forms::tedit* AlterSize;
  forms::tcheckbox* UseColor;
  forms::tedit* EgoColor;  // colour numbers
  forms::tedit* AlterColor;
  forms::tlistbox* CheckListBox1;
  forms::tbutton* ClrBtn;
  forms::tbutton* AllBtn;
  forms::tspinedit* Ego;  // the up-down, counting from the bottom of the list
  forms::tbutton* RefreshBtn;
  forms::tbutton* BitBtn1;  // "Done"
  void showviewer();        // as at showing: refreshdata, then run
  void refreshdata();
  void egocheck();
  void run();
  const egoviewdata& data() const { return data_; }

 private:
  egoviewsettings settings() const;
  TGraph& g_;
  const tgroupwindowhooks& h_;
  egoviewdata data_;
  bool busy_ = false;
};

class TPembysChartDlg : public forms::tform {
 public:
  TPembysChartDlg(TGraph& g, const tgroupwindowhooks& h);
  forms::tcombobox* ComboBox1;
  forms::tlistbox* CheckListBox1;
  forms::tbutton* AllButton;
  forms::tbutton* InverseButton;
  forms::tbutton* StepButton;
  forms::tbutton* CumStepButton;
  forms::tcheckbox* pAmongAlters;
  forms::tcheckbox* pAmongEgos;
  forms::tcheckbox* pEgos2Alters;
  forms::tcheckbox* pAlters2egos;
  forms::tcheckbox* pColorNodes;
  std::int32_t stepindex = -1;
  pembychart chart;
  void activate();
  void choose();  // an attribute chosen in the combo
  void apply();

 private:
  TGraph& g_;
  const tgroupwindowhooks& h_;
  std::vector<std::string> values_;
  bool busy_ = false;
};

// The windows, each made on first use and kept.
class tgroupwindows {
 public:
  tgroupwindows(TGraph& g, tnetworkfilestate& files) : g_(g), files_(files) {}
  tgroupwindowhooks hooks;
  TNewmanGirvan& girvannewman();
  TFactionsDlg& factions();
  TZintrelMetricsDlg& zintrel();
  TProspectsAndLeversDlg& prospects();
  TPolishClustering& polish();
  TEgonetDlg& egonet();
  TEgoNetViewer& egoviewer();
  TPembysChartDlg& pemby();

 private:
  TGraph& g_;
  tnetworkfilestate& files_;
  std::unique_ptr<TNewmanGirvan> gn_;
  std::unique_ptr<TFactionsDlg> factions_;
  std::unique_ptr<TZintrelMetricsDlg> zintrel_;
  std::unique_ptr<TProspectsAndLeversDlg> prospects_;
  std::unique_ptr<TPolishClustering> polish_;
  std::unique_ptr<TEgonetDlg> egonet_;
  std::unique_ptr<TEgoNetViewer> viewer_;
  std::unique_ptr<TPembysChartDlg> pemby_;
};

}  // namespace vt::drawing
