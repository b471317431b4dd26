/*
 * Declares the forms of an interactive session that splits a network into blocks. TConcorRun holds
 * the session's state: the loaded relations, their first correlations, the tree of blocks and the
 * partition drawn from it. TConcorDensity works on data it reaches through pointers, which start
 * null and have to be set before FormActivate computes anything. The accessors at the end hand out
 * the forms by reference, so a caller works on the shared form and not on a copy.
 */
#pragma once
// The dialog of vt_concorrun.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/menus.h"
#include "platform/forms/treeview.h"
#include "workbench/analysis/subgroups/vt_concorrun.h"

namespace vt {

class TccOptions : public forms::tform {
 public:
  TccOptions();
  forms::tradiogroup* Method;
  forms::tlabelededit* Criterion;
  forms::tlabelededit* MaxIterations;
  forms::tcheckbox* IncludeTransposes;
  forms::tcheckbox* UseGeodesicDistance;
  forms::tlabelededit* PartFn;
  forms::tlabelededit* DenFn;
  forms::tlabelededit* CorrFn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};

class TStdSaveAs : public forms::tform {
 public:
  TStdSaveAs();
  forms::tlabelededit* Filename;
  forms::tbutton* FilenameBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};

class TConcorSave : public forms::tform {
 public:
  TConcorSave();
  forms::tlabelededit* OutputFn;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  // Has to be set before OK calls it, since calling an empty std::function throws
  // std::bad_function_call.
  std::function<void(const std::string&)> save;  // what OK saves under OutputFn
};

class TConcorDensity : public forms::tform {
 public:
  TConcorDensity();
  forms::tpagecontrol* RelationPages;
  forms::tlabelededit* rsquare;
  forms::tradiogroup* Method;
  forms::tbutton* SaveBtn;
  forms::tcheckbox* DiagonalsOk;
  forms::tbutton* CloseBtn;

  const tsmat3* m = nullptr;
  const std::vector<std::int32_t>* p = nullptr;
  std::int32_t nblocks = 0;
  // Filled per relation and block pair; a density is the sum divided by the count in num, so the
  // three belong to one partition and one choice of DiagonalsOk.
  tsmat3ds sum, den;
  tsmat3 num;
  std::vector<float> rsq;
  std::vector<grid::tsheet*> sheets;
  TConcorRun* run = nullptr;

  void FormActivate();    // densities computed, one page per relation
  void FormDeactivate();  // pages and arrays released
  void MethodClick();     // densities or frequencies into the grids
  void RelationPagesChange();
  void SaveBtnClick();
};

class TConcorRun : public forms::tform {
 public:
  TConcorRun();
  forms::tlabelededit* InputFn;
  forms::tbutton* Inputfnbtn;
  forms::tbutton* LoadBtn;
  forms::ttreeview* TreeView1;
  forms::tbutton* SplitBtn;
  forms::tbutton* JoinBtn;
  forms::tbutton* ViewBtn;
  forms::tbutton* BitBtn2;
  forms::tlabelededit* PartFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* BitBtn1;
  forms::tlabel* nblockslbl;
  forms::tmemo* Memo1;
  forms::tmemo* Memo2;
  forms::tmainmenu* MainMenu;

  std::int32_t n = 0;
  tsmat3ds m3;
  tsmatds firstcorr;
  std::int32_t rootnode = 0;
  std::int32_t nblocks = 0;
  // Slot 0 is unused, so a network of n actors needs n + 1 elements.
  std::vector<std::int32_t> part;  // 1..n
  double crit = 0.8;
  std::int32_t maxit = 25;
  std::int32_t method = 3;
  bool usetrans = true;
  bool usedist = false;
  // Keyed by tree item, so an item removed from the tree must lose its entry here too, or a later
  // item with the same key would meet old members.
  std::map<int, tblock> blocks;  // by tree item

  void FormActivate();
  void InputFnChange();
  void LoadBtnClick();
  void SplitBtnClick();
  void JoinBtnClick();
  void TreeView1Click();
  void ViewBtnClick();
  void BitBtn1Click();
  void Save1Click();
  void Load1Click();
  void Options1Click();

  void startup();
  void getpartition();
  int addblock(int parent, const std::string& name, const std::vector<std::int32_t>& members);
  bool savepartition(const std::string& name);
  // Both tests are needed: n = 0 with an empty matrix would otherwise pass as equal, and n = 10
  // with firstcorr.nr still 0 means the correlations are not there yet.
  bool loaded() const { return n > 0 && firstcorr.nr == n; }

 private:
  void showblockcount();
};

TccOptions& ccoptions();
TConcorDensity& concordensityform();
TConcorSave& concorsaveform();
TStdSaveAs& stdsaveasform();
TConcorRun& concorrunform();

}  // namespace vt
