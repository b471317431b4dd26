#pragma once
// The small dialogs of the Transform menu, of File > Random, of Analysis >
// Reciprocal ties and of the delete/restore buttons: thin forms over
// drawing/model/vs_transform.h and vs_deletions.h. Each modal one does its
// work on OK and returns true; the main window then refreshes and redraws.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "drawing/app/vs_editorwindows.h"
#include "drawing/app/vs_optionwindows.h"
#include "drawing/model/vs_deletions.h"
#include "drawing/model/vs_transform.h"
#include "platform/forms/controls.h"

namespace vt::drawing {

class TGraph;
struct tlayoutsettings;

class TSymmetrizeDlg : public forms::tform {
 public:
  TSymmetrizeDlg();
  forms::tradiogroup* Method;
  forms::tlabelededit* vname;
  // OK: the new relation's number; 0 when cancelled.
  std::int32_t run(TGraph& g);
};

class TReverseDirectionsDlg : public forms::tform {
 public:
  TReverseDirectionsDlg();
  forms::tradiogroup* pApplyTo;
  bool run(TGraph& g);
};

class TReciprocalTiesDlg : public forms::tform {
 public:
  TReciprocalTiesDlg();
  forms::tcheckbox* RecipColor;
  forms::tbutton* StaticText1;  // the colour swatch; a click opens the colour dialog
  forms::tcheckbox* RecipThick;
  forms::tedit* Edit1;
  forms::tcheckbox* NonRecipColor;
  forms::tbutton* StaticText2;
  forms::tcheckbox* NonRecipThick;
  forms::tedit* Edit2;
  treciprocalstyle style;  // the swatches' colours, kept between uses
  bool run(TGraph& g);
};

// "Select relations to reverse:", several at once.
class Treversedlg : public forms::tform {
 public:
  Treversedlg();
  forms::tlistbox* RelationsList;
  bool run(TGraph& g);
};

// The two non-modal attribute dialogs: "Go!" runs, "Quit" closes; after a run
// done is called (the main window refreshes its selectors and redraws).
class TCatAttribToRelation : public forms::tform {
 public:
  explicit TCatAttribToRelation(TGraph& g);
  forms::tcombobox* attrib;
  forms::tlabelededit* Relation;
  void refill();  // on activation: the graph's attribute names, "Select:" shown
  void go();
  std::function<void()> done;

 private:
  TGraph& g_;
};

class TCollapseNodesByAttribute : public forms::tform {
 public:
  TCollapseNodesByAttribute();
  forms::tcombobox* ComboBox1;
  forms::tradiogroup* Method;
  bool run(TGraph& g);
};

// Layout > Group by Attribute: categorical (non-modal in the menu) or continuous.
class TGroupByAttributeDlg : public forms::tform {
 public:
  TGroupByAttributeDlg(TGraph& g, tlayoutsettings& s, bool continuous);
  forms::tcombobox* attrib;
  void refill();
  void go();
  std::function<void(const std::function<void()>&)> monitored;  // runs the layout under the stop window
  std::function<void()> done;

 private:
  TGraph& g_;
  tlayoutsettings& s_;
  bool continuous_;
};

class Trandomgraphfrm : public forms::tform {
 public:
  Trandomgraphfrm();
  forms::tradiogroup* TypeOfNetwork;
  forms::tlabelededit* pNumNodes;
  forms::tlabelededit* pNumTies;
  forms::tlabelededit* pDensity;
  forms::tlabelededit* pAverageDegree;
  forms::tradiobutton* Undirected;
  forms::tradiobutton* Directed;
  trandomnetworkdialog fields;
  // On OK with two whole counts: clear (File > New), then the network.
  bool run(TGraph& g);
  std::function<void()> clear;

 private:
  void update(void (trandomnetworkdialog::*handler)());
  bool busy_ = false;
};

// "Delete/Restore Nodes" (nodes) and "Remove / Restore Ties" (ties).
class TDeleteNodes : public forms::tform {
 public:
  explicit TDeleteNodes(bool ties);
  forms::tradiogroup* selection;
  forms::tradiogroup* Method;
  bool run(TGraph& g);

 private:
  bool ties_;
};

// "Keep/Delete Nodes": two lists, "Available" and "Unavailable", for nodes
// or ties; OK deletes what is unavailable and revives what is available.
class TKeepDeleteNodesDlg : public forms::tform {
 public:
  TKeepDeleteNodesDlg();
  forms::tlistbox* SrcList;
  forms::tlistbox* DstList;
  forms::tbutton* IncludeBtn;
  forms::tbutton* IncAllBtn;
  forms::tbutton* ExcludeBtn;
  forms::tbutton* ExAllBtn;
  bool run(TGraph& g, bool ties);

 private:
  void showlists(const tkeepdeletelists& l);
  void read();
  void step(void (tkeepdeletelists::*move)());
  tkeepdeletelists lists_;
};

// The lazily made dialogs of the main window, and its option windows.
class ttransformwindows {
 public:
  ttransformwindows(TGraph& g, tlayoutsettings& s) : g_(g), s_(s) {}
  TSymmetrizeDlg& symmetrize();
  TReverseDirectionsDlg& reversedirections();
  TReciprocalTiesDlg& reciprocal();
  Treversedlg& reversevalues();
  TCatAttribToRelation& attribtorelation();
  TCollapseNodesByAttribute& collapse();
  TGroupByAttributeDlg& groupby(bool continuous);
  Trandomgraphfrm& random();
  TDeleteNodes& deletenodes();
  TDeleteNodes& deleteties();
  TKeepDeleteNodesDlg& keepdelete();
  TPropertiesDlg& properties();
  TDisplayOptions& displayoptions();
  TAboutBoxDlg& about();
  TNodeAttributeEditor& nodeeditor();
  TEdgeListEditor& linkeditor();

 private:
  TGraph& g_;
  tlayoutsettings& s_;
  std::unique_ptr<TSymmetrizeDlg> sym_;
  std::unique_ptr<TReverseDirectionsDlg> rev_;
  std::unique_ptr<TReciprocalTiesDlg> rec_;
  std::unique_ptr<Treversedlg> revval_;
  std::unique_ptr<TCatAttribToRelation> a2r_;
  std::unique_ptr<TCollapseNodesByAttribute> col_;
  std::unique_ptr<TGroupByAttributeDlg> cat_, cont_;
  std::unique_ptr<Trandomgraphfrm> rnd_;
  std::unique_ptr<TDeleteNodes> dn_, dt_;
  std::unique_ptr<TKeepDeleteNodesDlg> keep_;
  std::unique_ptr<TPropertiesDlg> props_;
  std::unique_ptr<TDisplayOptions> display_;
  std::unique_ptr<TAboutBoxDlg> about_;
  std::unique_ptr<TNodeAttributeEditor> nodeeditor_;
  std::unique_ptr<TEdgeListEditor> linkeditor_;
};

}  // namespace vt::drawing
