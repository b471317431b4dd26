#include "workbench/analysis/cohesion/vt_densitybygroupsform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utdvec.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvtdataset.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/analysis/cohesion/vt_cohesionpartition.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

namespace {

// The labels a partition dataset offers for the chosen dimension; empty
// when its header cannot be read.
std::vector<std::string> densitygroupschoices(const std::string& name, bool rows) {
  std::vector<std::string> items;
  tsmatds h;
  if (!dsexists(name) || !h.loadhdr(name)) return items;
  h.ds.closeall();
  if (rows) {
    h.rdvn.prefix = "R";
    for (std::int32_t i = 1; i <= h.nr; ++i) items.push_back(h.getrowlabel(i));
    return items;
  }
  bool numbers = true;
  for (std::int32_t j = 1; j <= h.nc; ++j) {
    items.push_back(h.getcollabel(j));
    numbers = numbers && isnumeric(items.back());
  }
  if (numbers)
    for (auto& item : items) item = "C" + item;
  return items;
}

void densitygroupsfill(tcombobox& box, const std::vector<std::string>& items) {
  box.setitems(items);
  if (!items.empty()) box.setitemindex(0);
}

}  // namespace

TNetworkDensityByGroups::TNetworkDensityByGroups()
    : tform("TNetworkDensityByGroups", " Density Within/Between Groups") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 7);
  InputFn = filerow(*files, {"InputFnLabel", "Network Dataset:", {}, &InputFnLabel}, "InputFn", "inputfnspeedbutton",
                    inputfnspeedbutton, "");
  files->skip(4);
  RowFn =
      filerow(*files, {"RowFnLabel", "Dataset containing Row Partition (defining groups of nodes):", {}, &RowFnLabel},
              "RowFn", "RowSpeedButton", RowSpeedButton, "");
  SpeedButton2 = files->add<tbutton>("SpeedButton2", "C");
  SpeedButton4 = files->add<tbutton>("SpeedButton4", "I");
  RowDim = files->add<tcombobox>("RowDim", tcombostyle::dropdownlist, std::vector<std::string>{"Row", "Column"});
  RowDim->setitemindex(1);
  RowLabels = files->add<tcombobox>("RowLabels", tcombostyle::dropdownlist, std::vector<std::string>{"RowLabels"});
  RowLabels->setitemindex(0);
  ColFn = filerow(*files,
                  {"ColFnLabel", "Dataset containing Column Partition (defining groups of nodes):", {}, &ColFnLabel},
                  "ColFn", "ColumnSpeedButton", ColumnSpeedButton, "");
  SpeedButton5 = files->add<tbutton>("SpeedButton5", "C");
  SpeedButton6 = files->add<tbutton>("SpeedButton6", "I");
  ColDim = files->add<tcombobox>("ColDim", tcombostyle::dropdownlist, std::vector<std::string>{"Row", "Column"});
  ColDim->setitemindex(1);
  ColLabels = files->add<tcombobox>("ColLabels", tcombostyle::dropdownlist, std::vector<std::string>{"ColLabels"});
  ColLabels->setitemindex(0);
  Button2 = add<tbutton>("Button2", "Value Labels");
  Button4 = add<tbutton>("Button4", "Value Labels");
  Prefix = add<tlabelededit>("Prefix", "Common prefix for all output datasets:");
  widennamebox(*Prefix);
  Diagonal = add<tcheckbox>("Diagonal", "Utilize diagonal (reflexive ties)", false);
  Button1 = add<tbutton>("Button1", "Select groups");
  Button1->setvisible(false);
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  addokcancelhelp(*this);
  activecontrol = InputFn;

  onactivate = [this] { FormActivate(); };
  InputFn->onchange = [this] { InputFnChange(); };
  RowFn->onchange = [this] { RowFnChange(); };
  ColFn->onchange = [this] { ColFnChange(); };
  RowDim->onchange = [this] { RowFnChange(); };
  ColDim->onchange = [this] { refillcollabels(); };
  RowLabels->onchange = [this] {
    if (RowLabels->itemindex() < ColLabels->count()) ColLabels->setitemindex(RowLabels->itemindex());
  };
  wirebrowsebutton(*InputFn, *inputfnspeedbutton, browsekind::datasetin);
  wirebrowsebutton(*RowFn, *RowSpeedButton, browsekind::datasetin);
  wirebrowsebutton(*ColFn, *ColumnSpeedButton, browsekind::datasetin);
  SpeedButton2->onclick = [this] { RowFn->settext("COMPLETE"); };
  SpeedButton4->onclick = [this] { RowFn->settext("IDENTITY"); };
  SpeedButton5->onclick = [this] { ColFn->settext("COMPLETE"); };
  SpeedButton6->onclick = [this] { ColFn->settext("IDENTITY"); };
  Button2->onclick = [this] { loadvaluelabels(true); };
  Button4->onclick = [this] { loadvaluelabels(false); };
  Button1->onclick = [] {
    TSelectGroupsDlg d;
    d.showmodal();
  };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(3990); };
}

void TNetworkDensityByGroups::FormActivate() {
  ProgressBar1->setposition(0);
  const std::string name = InputFn->text();
  if (!dsexists(name)) return;
  tsmatds h;
  if (!h.loadhdr(name)) {
    sys::messagebox(sys::msgkind::information, "Unable to open dataset " + barename(name));
    return;
  }
  networksquare_ = h.nr == h.nc;
  h.ds.closeall();
}

void TNetworkDensityByGroups::InputFnChange() {
  const std::string name = InputFn->text();
  Prefix->settext(barename(name));
  if (!dsexists(name)) return;
  tsmatds h;
  if (!h.loadhdr(name)) {
    sys::messagebox(sys::msgkind::information, "Unable to open dataset " + barename(name));
    return;
  }
  networksquare_ = h.nr == h.nc;
  h.ds.closeall();
  RowFn->settext("");
  ColFn->settext("");
  refillrowlabels();
  refillcollabels();
}

void TNetworkDensityByGroups::refillrowlabels() {
  densitygroupsfill(*RowLabels, densitygroupschoices(RowFn->text(), RowDim->itemindex() == 0));
}

void TNetworkDensityByGroups::refillcollabels() {
  densitygroupsfill(*ColLabels, densitygroupschoices(ColFn->text(), ColDim->itemindex() == 0));
}

void TNetworkDensityByGroups::RowFnChange() {
  const bool dataset = densitygroupskeyword(RowFn->text()) == 0 && !trimset(RowFn->text(), " ,\t").empty();
  RowDim->setvisible(dataset);
  RowLabels->setvisible(dataset);
  if (dataset && dsexists(RowFn->text())) refillrowlabels();
  if (!networksquare_) return;
  // A square network's columns follow its rows.
  auto keep = ColFn->onchange;
  ColFn->onchange = nullptr;
  ColFn->settext(RowFn->text());
  ColFn->onchange = keep;
  ColDim->setitemindex(RowDim->itemindex());
  ColDim->setvisible(dataset);
  ColLabels->setitems(RowLabels->items());
  ColLabels->setitemindex(RowLabels->itemindex());
  ColLabels->setvisible(dataset);
}

void TNetworkDensityByGroups::ColFnChange() {
  const bool dataset = densitygroupskeyword(ColFn->text()) == 0 && !trimset(ColFn->text(), " ,\t").empty();
  ColDim->setvisible(dataset);
  ColLabels->setvisible(dataset);
  if (dataset && dsexists(ColFn->text())) refillcollabels();
}

void TNetworkDensityByGroups::loadvaluelabels(bool rows) {
  topendialog& d = *stddialogs().OpenTextDlg;
  if (!d.execute()) return;
  textfile f;
  f.assign(d.filename);
  if (f.reset() != 0) {
    sys::messagebox(sys::msgkind::error, "Unable to open " + d.filename);
    return;
  }
  std::vector<std::string> lines;
  while (!f.eof()) lines.push_back(f.readline());
  f.close();
  (rows ? rowvaluelabels : colvaluelabels) = lines;
  if (rows && RowFn->text() == ColFn->text() && RowDim->itemindex() == ColDim->itemindex()) colvaluelabels = lines;
}

densitygroupsettings TNetworkDensityByGroups::settings() const {
  densitygroupsettings s;
  s.inputfn = InputFn->text();
  s.rowfn = RowFn->text();
  s.colfn = ColFn->text();
  s.prefix = Prefix->text();
  s.rowdim = RowDim->itemindex() == 0 ? 'R' : 'C';
  s.coldim = ColDim->itemindex() == 0 ? 'R' : 'C';
  s.rowindex = std::max(RowLabels->itemindex(), 0) + 1;
  s.colindex = std::max(ColLabels->itemindex(), 0) + 1;
  s.diagonal = Diagonal->checked();
  s.rowvaluelabels = rowvaluelabels;
  s.colvaluelabels = colvaluelabels;
  return s;
}

void TNetworkDensityByGroups::OKBtnClick() {
  if (!checknamegiven(*this, *InputFn, "input dataset") || !checknamegiven(*this, *Prefix, "output prefix")) return;
  rundensitybygroups(settings());
}

TNetworkDensityByGroups& densitybygroupsform() { return keptform<TNetworkDensityByGroups>(); }

TSelectGroupsDlg::TSelectGroupsDlg() : tform("TSelectGroupsDlg", "") {
  SelectedGroupsLabel = add<tlabel>("SelectedGroupsLabel", "Select groups:");
  SelectedGroups = add<tlistbox>("SelectedGroups");
  CheckBox1 = add<tcheckbox>("CheckBox1", " All", false);
  addokcancel(*this, "&OK", "&Cancel");
  onactivate = [this] { selectionmade = false; };
  CheckBox1->onclick = [this] {
    for (int i = 0; i < SelectedGroups->count(); ++i) SelectedGroups->setselected(i, CheckBox1->checked());
    selectionmade = true;
  };
  SelectedGroups->onclick = [this] { selectionmade = true; };
}

}  // namespace vt
