#include "workbench/analysis/datamanagement/vt_sortform.h"

#include <cctype>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TSortDlg1::TSortDlg1() : tform("TSortDlg1", "Sorting") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin);
  InputFn->sethint("Name of the file to be sorted.");
  DimsReq = comborow(*g, "Dimensions to be arranged:", "DimsReq", tcombostyle::dropdown,
                     std::vector<std::string>{"Rows", "Columns", "Both"});
  SortOrder = comborow(*g, "Sort order:", "SortOrder", tcombostyle::dropdown,
                       std::vector<std::string>{"Ascending", "Descending"});
  SortKey = filerow(*g, "Criterion vector (sort key):", "SortKey", "SortKeyBtn", SortKeyBtn, "Browse files");
  SortKey->sethint("Enter <DATASET> ROW|COL <NUMBER> to indicate what values to use as sort key.");
  SortKeyBtn->onclick = [this] { browsevectorreference(*SortKey, true, " COL 1"); };
  SortKey->ondblclick = [this] { browsevectorreference(*SortKey, true, " COL 1"); };
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  OutputFn->sethint("Filename to hold sorted matrix.");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] {
    SortKey->settext("\"" + InputFn->text() + "\" COL 1");
    OutputFn->settext(stripext(InputFn->text()) + "-Sorted");
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

std::string runsortbyattribute(const std::string& name) {
  sortsettings& s = sortcommandsettings();
  std::string input = name;
  repeatdialogrun(
      [&] {
        TSortDlg1 d;
        d.InputFn->settext(input);
        d.DimsReq->settext(s.dims);
        d.SortOrder->settext(s.order);
        d.SortKey->settext(s.criterion);
        d.OutputFn->settext(s.outputfn);
        if (!askmodal(d)) return false;
        input = d.InputFn->text();
        s.inputfn = input;
        std::string dims = d.DimsReq->text();
        for (char& c : dims) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        s.dims = dims.substr(0, 10);
        s.order = d.SortOrder->text();
        s.criterion = d.SortKey->text();
        s.outputfn = datafolderfn(d.OutputFn->text());
        return true;
      },
      [&s] { return sortbyattribute(s); });
  return input;
}

TSortAlphabetically::TSortAlphabetically() : tform("TSortAlphabetically", " Sort Alphabetically") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Dataset to sort:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin);
  OutputFn = datasetrow(*g, "(Output) Sorted dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  DimensionsGroup = add<tgroupbox>("DimensionsGroup", "Dimensions to Sort");
  Rows = DimensionsGroup->add<tcheckbox>("Rows", "Rows", true);
  Columns = DimensionsGroup->add<tcheckbox>("Columns", "Columns", true);
  Matrices = DimensionsGroup->add<tcheckbox>("Matrices", "Matrices/Relations", true);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(barename(InputFn->text()) + "-AlphaSort"); };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TSortAlphabetically::run() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  sortalphasettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.rows = Rows->checked();
  s.cols = Columns->checked();
  s.mats = Matrices->checked();
  sortalphabetically(s);
}

TSortAlphabetically& sortalphabeticallyform() { return keptform<TSortAlphabetically>(); }

}  // namespace vt
