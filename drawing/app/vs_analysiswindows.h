#pragma once
// The windows of the analyses that write node attributes: "Components",
// "Node Centrality Measures" and "PRE Centrality Measures". Each is a thin
// form; OK runs the analysis of drawing/model/vs_analyses.h on the graph.
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "platform/forms/controls.h"

namespace vt::drawing {

class TComponentsDlg : public forms::tform {
 public:
  TComponentsDlg();
  forms::tcheckbox* ColorBox;
  forms::tcheckbox* ShapeBox;
  forms::tcheckbox* SizeBox;  // hidden
  forms::tbutton* OKBtn;
  // Modal; on OK the components are written and the nodes marked as
  // chosen. False when cancelled.
  bool run(TGraph& g);
};

// "Node Centrality Measures", and with pre "PRE Centrality Measures" (one
// item, length betweenness, and a third choice of infinite distances).
class TCentralityDlg : public forms::tform {
 public:
  explicit TCentralityDlg(bool pre = false);
  forms::tlistbox* CheckListBox1;  // every item ticked; the ticks change nothing
  forms::tradiogroup* pDirection;
  forms::tcombobox* pNodeSizes;
  forms::tradiogroup* pInfinity;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tprogressbar* Progress;
  // Modal; on OK the family is computed and written, the nodes sized by the
  // chosen attribute; the caller redraws and says it is done. False when
  // cancelled.
  bool run(TGraph& g);

 private:
  bool pre_;
  std::vector<std::string> items_;
};

}  // namespace vt::drawing
