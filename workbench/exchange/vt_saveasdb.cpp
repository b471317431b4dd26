#include "workbench/exchange/vt_saveasdb.h"
#include "workbench/exchange/vt_saveasdbform.h"

#include <memory>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utvantordb.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

bool saveasdb(const std::string& inputfn, const std::string& outputfn, const std::string& rowmode,
              const std::string& colmode, const std::string& levmode, int simdissim) {
  tsmat3ds x;
  if (!x.load(inputfn)) {
    x.ds.closeall();
    return false;
  }
  x.ds.closeall();
  x.rdvn.name = rowmode;
  x.cdvn.name = colmode;
  x.mdvn.name = levmode;
  x.simdissim = static_cast<byte>(simdissim == 1 ? 1 : 0);
  tvantordb db(dbGeneric);
  return db.savetsmat3(x, outputfn);
}

TSaveAsDb::TSaveAsDb() : tform("TSaveAsDb", "  Convert VANTOR ##h,##d files to vtrdb ") {
  auto* files = add<tgroupbox>("FilesGroup", "Files");
  InputFn = files->add<tlabelededit>("InputFn", "Input ##h/##d files:");
  OutputFn = files->add<tlabelededit>("OutputFn", "Output vtrdb file:");
  auto* dims = add<tgroupbox>("DimensionsGroup", "Data dimensions");
  WayLabel = dims->add<tlabel>("WayLabel", "Your data are ?-way, ?-mode");
  const char* hint = "Entities indexed, such as \"women\" or \"events\" or \"organizations\"";
  RowMode = dims->add<tlabelededit>("RowMode", "Rows represent", "Actors");
  ColMode = dims->add<tlabelededit>("ColMode", "Columns represent", "Actors");
  LevMode = dims->add<tlabelededit>("LevMode", "Levels represent", "Relations");
  for (tlabelededit* e : {RowMode, ColMode, LevMode}) e->sethint(hint);
  SimDissim = add<tradiogroup>(
      "SimDissim", "Data are ...",
      std::vector<std::string>{"Similarities|Directly related to their interpretation|Positive association",
                               "Dissimilarities|Inversely related to their interpretation|Negative association"},
      0);
  addokcancel(*this, "OK", "Cancel");
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(stripext(InputFn->text()) + ".vtrdb"); };
  RowMode->onchange = [this] { ColMode->settext(RowMode->text()); };
  OKBtn->onclick = [this] { OKBtnClick(); };
}

void TSaveAsDb::OKBtnClick() {
  saveasdb(InputFn->text(), OutputFn->text(), RowMode->text(), ColMode->text(), LevMode->text(),
           SimDissim->itemindex());
}

TSaveAsDb& saveasdbform() { return keptform<TSaveAsDb>(); }

TImportLabelsDlg::TImportLabelsDlg() : tform("TImportLabelsDlg", "Import Labels") {
  auto* p = add<tpanel>("RowsPanel");
  p->setflow(tflow::grid, 3);
  InputFn = datasetrow(*p, "Label File:", "InputFn", "InputBtn", InputBtn, browsekind::textin, "", boxwidth::natural);
  ImportInto = comborow(*p, {"ImportIntoLabel", "Import into:", rowend::none}, "ImportInto", tcombostyle::dropdownlist,
                        {"Row Labels", "Column Labels", "Both Rows & Columns", "Matrix Labels"});
  ImportInto->setitemindex(0);
  OKBtn = addokbutton(*this, "OK");
  CancelBtn = addcancelbutton(*this, "Cancel");
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  HelpBtn->onclick = [] { showhelpcontext(11); };
}

std::string TImportLabelsDlg::dimension() const {
  const std::string t = ImportInto->text();
  return t.empty() ? std::string("R") : t.substr(0, 1);
}

bool askimportlabels(std::string& file, std::string& dimension) {
  TImportLabelsDlg d;
  d.InputFn->settext("");
  d.ImportInto->setitemindex(0);
  if (d.showmodal() != mrok) return false;
  file = d.InputFn->text();
  dimension = d.dimension();
  return true;
}

}  // namespace vt
