/*
 * Declares the two dialogs that collect the typed parameters for star and random graphs. The
 * constructors create the controls that the pointers refer to; the OK button leads to run() or
 * runmakerandomgraph(), which check the boxes and hand the result of settings() to the generator.
 */
#pragma once
// The dialogs of vt_randomgraphs.h: their controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_randomgraphs.h"

namespace vt {

class TStarGraph : public forms::tform {
 public:
  TStarGraph();
  forms::tedit* outputfn;
  forms::tbutton* OutputBtn;
  forms::tedit* pNumNodes;
  // Item indexes 0, 1 and 2 correspond to the startype values.
  forms::tradiogroup* TypeofGraph;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void run();
  stargraphsettings settings() const;
};

TStarGraph& stargraphform();

class Terdosrenyidlg : public forms::tform {
 public:
  Terdosrenyidlg();
  forms::tedit* outputfn;
  forms::tbutton* OutputBtn;
  forms::tradiobutton* pDirected;
  forms::tradiobutton* pUndirected;
  forms::tedit* pNumNodes;
  forms::tedit* pDensity;
  forms::tedit* pNumGraphs;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void runmakerandomgraph();
  erdosrenyisettings settings() const;
};

Terdosrenyidlg& erdosrenyiform();

}  // namespace vt
