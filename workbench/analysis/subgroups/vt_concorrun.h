#pragma once
// Network > Roles & Positions > Structural > Concor > Interactive: the
// network is loaded once and its first correlation matrix computed; the
// person then splits blocks one at a time in a tree (each split runs the
// CONCOR iteration on that block alone), undoes splits, views the block
// densities with their fit and saves the partition. The forms live for the
// program run, so the tree and the loaded data survive between showings.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/utsmat3ds.h"
#include "core/utsmatds.h"
#include "platform/forms/controls.h"
#include "platform/forms/menus.h"
#include "platform/forms/treeview.h"

namespace vt {

namespace grid {
class tsheet;
}

// Block sums, cell counts and densities of every relation of m under a
// partition (part[i] in 1..nblocks for actor i = 1..n; part[0] unused);
// missing cells (1E37 and above) are not counted, diagonal cells only with
// diag. A block pair without a counted cell has density 0.
void concorblockdensities(const tsmat3& m, const std::vector<std::int32_t>& part, std::int32_t nblocks, bool diag,
                          tsmat3& sum, tsmat3& num, tsmat3& den);
// Per relation: the squared correlation between each valid cell (diagonal
// cells of a square relation only with diag) and the density of its block
// pair; 1E38 when the correlation is undefined.
void concorfit(const tsmat3& m, const tsmat3& den, const std::vector<std::int32_t>& part, std::vector<float>& rsq,
               bool diag);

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
  forms::tbutton* SpeedButton1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};

class TConcorSave : public forms::tform {
 public:
  TConcorSave();
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  std::function<void(const std::string&)> save;  // what OK saves under OutputFn
};

class TConcorRun;

class TConcorDensity : public forms::tform {
 public:
  TConcorDensity();
  forms::tpagecontrol* PageControl1;
  forms::tlabelededit* rsquare;
  forms::tradiogroup* Method;
  forms::tbutton* SaveBtn;
  forms::tcheckbox* DiagonalsOk;
  forms::tbutton* CloseBtn;

  const tsmat3* m = nullptr;
  const std::vector<std::int32_t>* p = nullptr;
  std::int32_t nblocks = 0;
  tsmat3ds sum, den;
  tsmat3 num;
  std::vector<float> rsq;
  std::vector<grid::tsheet*> sheets;
  TConcorRun* run = nullptr;

  void FormActivate();    // densities computed, one page per relation
  void FormDeactivate();  // pages and arrays released
  void MethodClick();     // densities or frequencies into the grids
  void PageControl1Change();
  void SaveBtnClick();
};

// One block of the tree: its members (actor numbers), the tree's item
// count when it was added (0 for the root) and its name ("0", "0.1", ...).
struct tblock {
  std::vector<std::int32_t> dsl;
  std::int32_t id = 0;
  std::string name;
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
  forms::tmainmenu* MainMenu1;

  std::int32_t n = 0;
  tsmat3ds m3;
  tsmatds firstcorr;
  std::int32_t rootnode = 0;
  std::int32_t nblocks = 0;
  std::vector<std::int32_t> part;  // 1..n
  double crit = 0.8;
  std::int32_t maxit = 25;
  std::int32_t method = 3;
  bool usetrans = true;
  bool usedist = false;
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
