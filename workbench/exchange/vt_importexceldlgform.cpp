#include "workbench/exchange/vt_importexceldlgform.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "platform/excel/workbook.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

// ---- the dialogs ----------------------------------------------------------------

TImportExcelDlg::TImportExcelDlg() : tform("TImportExcelDlg", "Import Adjacency Matrix from Excel") {
  FormatGroup = add<tradiogroup>("FormatGroup", "Format of data in Excel file:",
                                 std::vector<std::string>{"Node attribute matrix", "Network adjacency matrix"}, 1);
  auto* files = add<tgroupbox>("FilesGroup", "File names:");
  files->setflow(tflow::grid, 3);
  InputFn = filerow(*files, "Excel file to import:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  InputFn->sethint("File containing data to be imported.");
  OutputFn = datasetrow(*files, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  OutputFn->sethint("File to contain converted data.");
  auto* dims = add<tgroupbox>("DimensionsGroup", "Dimensions and Labels");
  ColLabels = dims->add<tcheckbox>("ColLabels", "Column labels present", true);
  RelLabels = dims->add<tcheckbox>("RelLabels", "Relation labels present", true);
  RowLabels = dims->add<tcheckbox>("RowLabels", "Row labels present", true);
  addokcancelhelp(*this);
  OpenExcelDialog = add<topendialog>("OpenExcelDialog");
  OpenExcelDialog->filter = "Excel files|*.xls;*.xlsx|All files|*.*";
  OpenExcelDialog->options = offilemustexist | ofnochangedir;
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(barename(InputFn->text())); };
  InputFn->onexit = [this] { InputFnExit(); };
  InputFn->ondblclick = [this] { browseinput(); };
  InputBtn->onclick = [this] {
    browseinput();
    InputFnExit();
  };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(1050); };
}

void TImportExcelDlg::InputFnExit() {
  const std::string t = InputFn->text();
  OutputFn->settext(fullpathnames ? stripext(t) : barename(t));
}

void TImportExcelDlg::browseinput() {
  OpenExcelDialog->filename.clear();
  OpenExcelDialog->initialdir = sys::currentfolder();
  if (!OpenExcelDialog->execute()) return;
  InputFn->settext(OpenExcelDialog->files.size() > 1 ? commatext(OpenExcelDialog->files) : OpenExcelDialog->filename);
  InputFn->setselstart(static_cast<int>(InputFn->text().size()));
}

void TImportExcelDlg::OKBtnClick() {
  const std::string name = importexcelinputname(InputFn->text());
  if (name.empty() || !std::filesystem::exists(name)) {
    showerror(name + " does not exist.");
    modalresult = mrnone;
    return;
  }
  importexcelsheets(name, OutputFn->text(), RowLabels->checked(), ColLabels->checked());
}

TImportExcelDlg& importexcelform() { return keptform<TImportExcelDlg>(); }

TExport2ExcelDlg::TExport2ExcelDlg() : tform("TExport2ExcelDlg", "Export to Excel") {
  auto* files = add<tgroupbox>("FilesGroup", "File names:");
  files->setflow(tflow::grid, 3);
  InputFn = filerow(*files, "Vantor File to Export:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  OutputFn = filerow(*files, "Output Excel File:", "OutputFn", "OutputBtn", OutputBtn, "", boxwidth::natural);
  addokcancelhelp(*this);
  SaveExcelDialog = add<tsavedialog>("SaveExcelDialog");
  SaveExcelDialog->filter = "Excel (*.xls)|*.xls|All files (*.*)|*.*";
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(stripext(InputFn->text()) + ".xls"); };
  wirebrowsebutton(*InputFn, *InputBtn, browsekind::datasetin);
  OutputBtn->onclick = [this] { browsesave(*SaveExcelDialog, *OutputFn); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(1086); };
}

void TExport2ExcelDlg::OKBtnClick() {
  std::string out = OutputFn->text();
  runexport2excelNew(InputFn->text(), out);
  OutputFn->settext(out);
}

TExport2ExcelDlg& export2excelform() { return keptform<TExport2ExcelDlg>(); }

}  // namespace vt
