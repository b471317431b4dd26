#include "workbench/analysis/datamanagement/vt_reshapeform.h"

#include <algorithm>
#include <string>

#include "core/datasets/utsmatds.h"
#include "core/datasets/utdsformat.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TReshapeDlg::TReshapeDlg() : tform("TReshapeDlg", "Reshape") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, "Browse files");
  InputFn->sethint("Name of the file to be reshaped.");
  Rows = plainrow(*g, "# of rows desired:", "Rows");
  Rows->sethint("Number of rows in reshaped matrix.");
  Cols = plainrow(*g, "# of cols desired:", "Cols");
  Cols->sethint("Number of cols in reshaped matrix.");
  Mats = plainrow(*g, "# of matrices desired:", "Mats");
  Mats->sethint("Number of mats in reshaped matrix.");
  Output = datasetrow(*g, "Output dataset:", "Output", "OutputBtn", OutputBtn, browsekind::datasetout);
  Output->sethint("Name of file to contain reshaped data.");
  auto browse = [this] {
    const std::string before = InputFn->text();
    browseinto(*InputFn, browsekind::datasetin);
    if (InputFn->text() != before && barename(InputFn->text()) != "Untitled") showsizes();
  };
  InputBtn->onclick = browse;
  InputFn->ondblclick = browse;
  // A dataset named by typing shows its sizes as a browsed one does, so no
  // size box is left at a size no dataset has.
  InputFn->onchange = [this] { showsizes(); };
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

bool TReshapeDlg::showsizes() {
  const std::string name = InputFn->text();
  if (trimblanks(name).empty() || barename(name) == "Untitled" || !headerexists(name)) return false;
  tsmatds h;
  if (!h.loadhdr(name)) return false;
  Rows->settext(std::to_string(h.nr));
  Cols->settext(std::to_string(h.nc));
  Mats->settext(std::to_string(std::max<std::int32_t>(h.nm, 1)));
  return true;
}

namespace {

bool askreshape() {
  reshapesettings& s = reshapecommandsettings();
  TReshapeDlg d;
  std::string t;
  if (fullpathnames) t = s.inputfn;
  else showfnedit(t, s.inputfn);
  d.InputFn->settext(t);
  d.Output->settext(s.outputfn);
  if (!d.showsizes()) {
    d.Rows->settext(std::to_string(s.rows));
    d.Cols->settext(std::to_string(s.cols));
    d.Mats->settext(std::to_string(s.mats));
  }
  std::int32_t rows = s.rows, cols = s.cols, mats = s.mats;
  do
    if (!askmodal(d)) return false;
  while (strtoint(*d.Rows, rows, true, rows, 1, maxdssize) != 0 ||
         strtoint(*d.Cols, cols, true, cols, 1, maxdssize) != 0 ||
         strtoint(*d.Mats, mats, true, mats, 1, maxdssize) != 0);
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  s.rows = rows;
  s.cols = cols;
  s.mats = mats;
  return true;
}

}  // namespace

std::string runreshape(const std::string& name) {
  reshapesettings& s = reshapecommandsettings();
  if (!name.empty()) s.inputfn = name;
  repeatdialogrun([] { return askreshape(); }, [&s] { return reshapedataset(s); });
  return s.inputfn;
}

}  // namespace vt
