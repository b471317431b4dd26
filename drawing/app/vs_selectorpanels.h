#pragma once
// The controls of the side panel's "Rels" and "Nodes" tabs over the
// selector routines of the model: each control event updates the panel's
// plain state and runs ts_apply or NS_Apply on the session's graph. A
// multi-selection list stands for each check list: a selected entry is a
// ticked one.
#include <cstdint>
#include <functional>
#include <string>

#include "drawing/app/vs_session.h"
#include "drawing/model/vs_selectors.h"
#include "platform/forms/controls.h"

namespace vt::drawing {

class tselectorpanels {
 public:
  // Builds the controls into the two tabs, each with its status line at the bottom.
  tselectorpanels(tdrawsession& s, forms::ttabsheet& reltab, forms::ttabsheet& nodetab);

  // ---- relation selector ----
  void ts_apply();
  void RefreshTieSelector();  // the list from the graph's relations, then ts_apply
  void ts_reset();            // File > New: the list emptied, the cut-off "0" in the box and the graph
  // The cut-off box and the graph's cut-off take text, so that what an open
  // hides and what the panel would hide agree.
  void setcutoff(const std::string& text);
  // The relations listed and ticked again from the graph, not applied.
  void refreshties();
  // "Save As New Relation": the shown ties under the name asked for, then
  // RefreshTieSelector; nothing when the name is cancelled.
  void saveasnewrelation();

  // ---- node selector ----
  void NS_Apply();
  void NS_setcheckboxes();
  void ns_reset();
  void NS_Refresh();  // "R": the attribute list refilled and the values listed, not applied

  // The name a new relation gets ("Create Relation"); false when cancelled.
  std::function<bool(std::string& name)> asknewrelation;
  std::function<void()> redraw;

  ttieselector ties;
  tnodeselector nodes;

  forms::tlistbox* CheckListBox1 = nullptr;
  forms::tbutton *StepButton = nullptr, *ts_UpBtn = nullptr, *ts_ClearBtn = nullptr, *ts_AllBtn = nullptr,
                 *RefreshTiesButton = nullptr;
  forms::tedit* ts_linesize = nullptr;
  forms::tcombobox* pOperator = nullptr;
  forms::tedit* pCutoff = nullptr;
  forms::tbutton *ts_plusbtn = nullptr, *ts_minusbtn = nullptr, *SaveAsNewRelationBtn = nullptr;
  forms::tradiobutton *andbutton = nullptr, *orbutton = nullptr;
  forms::tedit* pIncrement = nullptr;
  forms::tcheckbox *SelfLoopsBox = nullptr, *pLinkWeights = nullptr;
  forms::tedit* pLinkWtsDec = nullptr;
  forms::tcheckbox *ts_width = nullptr, *ts_color = nullptr;

  forms::tcombobox* NS_ComboBox1 = nullptr;
  forms::tlistbox* NS_CheckListBox1 = nullptr;
  forms::tcombobox* NS_pOperator = nullptr;
  forms::tedit* NS_pcutoff = nullptr;
  forms::tbutton *NS_pDichBtn = nullptr, *NS_AllButton = nullptr, *NS_InverseButton = nullptr, *NS_StepButton = nullptr,
                 *NS_CumStepButton = nullptr, *ControlDeleteButton = nullptr, *NS_RefreshButton = nullptr;
  forms::tradiobutton *pns_new = nullptr, *pns_and = nullptr, *pns_or = nullptr;
  forms::tlabel *RelsStatus = nullptr, *NodesStatus = nullptr;  // "n ties.", "n nodes."
  forms::tcheckbox *ns_color = nullptr, *ns_Size = nullptr, *pZeroBase = nullptr, *ns_Shape = nullptr,
                   *pAutoLabel = nullptr;

 private:
  void readties();   // the controls into ties
  void showticks();  // ties.ticked onto the list
  void readnodes();
  void shownodeticks();
  void status();
  tdrawsession& s_;
};

}  // namespace vt::drawing
