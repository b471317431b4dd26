#include "workbench/analysis/datamanagement/vt_diagonalsform.h"

#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

namespace {

// The input and output rows with their "..." buttons, the output following
// the input with suffix.
template <class F>
void diagonalfilerows(F& f, tcontainer& g, const char* incaption, const char* outcaption, const char* suffix) {
  f.InputFn = datasetrow(g, incaption, "InputFn", "InputBtn", f.InputBtn, browsekind::datasetin, "", boxwidth::natural);
  f.OutputFn =
      datasetrow(g, outcaption, "OutputFn", "OutputBtn", f.OutputBtn, browsekind::datasetout, "", boxwidth::natural);
  const std::string sfx = suffix;
  f.InputFn->onchange = [&f, sfx] { f.OutputFn->settext(barename(f.InputFn->text()) + sfx); };
}

template <class F>
void diagonalbuttons(F& f) {
  addokcancelhelp(f);
  f.activecontrol = f.InputFn;
  f.OKBtn->onclick = [&f] { f.OKBtnClick(); };
  f.HelpBtn->onclick = [] { showhelpcontext(0); };
}

// The checks before a run: a name in both boxes and an input header on disk.
bool diagonalrefused(tform& f, const std::string& input, const std::string& output, const char* missing) {
  if (refuseblankname(f, input, "input dataset")) return true;
  if (!headerexists(input)) {
    showerror(missing);
    f.modalresult = mrnone;
    return true;
  }
  return refuseblankname(f, output, "output dataset");
}

}  // namespace

TGetDiagonal::TGetDiagonal() : tform("TGetDiagonal", "  Get Diagonal") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  diagonalfilerows(*this, *g, "Input matrix:", "Output diagonal values:", "-diag");
  diagonalbuttons(*this);
}

void TGetDiagonal::OKBtnClick() {
  if (diagonalrefused(*this, InputFn->text(), OutputFn->text(), "Input dataset not found.")) return;
  rungetdiagonal({InputFn->text(), OutputFn->text()});
}

TSetDiagonal::TSetDiagonal() : tform("TSetDiagonal", "  Set Diagonal Values") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  diagonalfilerows(*this, *g, "Input matrix:", "Output diagonal values:", "-newdiag");
  auto* p = add<tgroupbox>("ParametersGroup", "Parameters");
  p->setflow(tflow::grid, 2);
  Constant = plainrow(*p, {"ConstantLabel", "Add constant to diagonal:", rowend::none}, "Constant", "0");
  SetType = p->add<tradiogroup>("SetType", "Set diagonal to ...",
                                std::vector<std::string>(setdiagonaltypes, setdiagonaltypes + 6), 3);
  Values =
      p->add<tradiogroup>("Values", "Values", std::vector<std::string>(setdiagonalvalues, setdiagonalvalues + 3), 2);
  diagonalbuttons(*this);
  SetType->onclick = [this] { showvalues(); };
  onactivate = [this] { showvalues(); };
  showvalues();
}

void TSetDiagonal::showvalues() { Values->setvisible(SetType->itemindex() >= 0 && SetType->itemindex() < 3); }

setdiagonalsettings TSetDiagonal::settings() const {
  setdiagonalsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.constant = Constant->text();
  s.settype = SetType->itemindex();
  s.values = Values->itemindex();
  return s;
}

void TSetDiagonal::OKBtnClick() {
  if (diagonalrefused(*this, InputFn->text(), OutputFn->text(), "Input dataset not found.")) return;
  if (!realboxok(*this, *Constant)) return;
  runsetdiagonal(settings());
}

TExtractDiagonalValues::TExtractDiagonalValues() : tform("TExtractDiagonalValues", "  Extract Diagonal Values") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  diagonalfilerows(*this, *g, "Input dataset (X):", "Output dataset (Y):", "-Diag");
  SaveFormat = add<tradiogroup>("SaveFormat", "Save diagonal values as ...",
                                std::vector<std::string>(extractdiagonalformats, extractdiagonalformats + 2), 0);
  diagonalbuttons(*this);
}

void TExtractDiagonalValues::OKBtnClick() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  bool notsquare = false;
  runextractdiagonal({InputFn->text(), OutputFn->text(), SaveFormat->itemindex()}, notsquare);
  if (notsquare) modalresult = mrnone;
}

TGetDiagonal& getdiagonalform() { return keptform<TGetDiagonal>(); }
TSetDiagonal& setdiagonalform() { return keptform<TSetDiagonal>(); }
TExtractDiagonalValues& extractdiagonalform() { return keptform<TExtractDiagonalValues>(); }

}  // namespace vt
