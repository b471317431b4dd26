#include "workbench/analysis/multivariate/tools/xcorrcolsform.h"

#include <string>
#include <vector>

#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TCorrColsAcrossDatasets::TCorrColsAcrossDatasets()
    : tform("TCorrColsAcrossDatasets", " Correlate Columns Across Datasets") {
  DatasetsGroup = add<tgroupbox>("DatasetsGroup", "Datasets to correlate");
  Memo1 = DatasetsGroup->add<tmemo>("Memo1");
  Memo1->setwordwrap(false);
  BrowseBtn = DatasetsGroup->add<tbutton>("BrowseBtn", "Browse");
  Button2 = DatasetsGroup->add<tbutton>("Button2", "Clear");
  OutputGroup = add<tgroupbox>("OutputGroup", "Output Files:");
  OutputGroup->setflow(tflow::grid, 3);
  OutputFn = datasetrow(*OutputGroup, "Output correlation matrix:", "OutputFn", "SpeedButton1", SpeedButton1,
                        browsekind::datasetout);
  OutputFn->settext("CorrelationMatrix");
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  OKBtn = addokbutton(*this, "&OK");
  CancelBtn = addcancelbutton(*this, "&Cancel");
  BrowseBtn->onclick = [this] { BrowseBtnClick(); };
  Button2->onclick = [this] { Memo1->clear(); };
  OKBtn->onclick = [this] {
    run();
    modalresult = mrok;
  };
  HelpBtn->onclick = [] { showhelpcontext(3092); };
}

void TCorrColsAcrossDatasets::BrowseBtnClick() { appenddatasetnames(*Memo1); }

void TCorrColsAcrossDatasets::run() {
  const std::vector<std::string> kept = cleandatasetlist(Memo1->lines());
  Memo1->setlines(kept);
  runcorrcolsacrossdatasets(kept, OutputFn->text());
}

TCorrColsAcrossDatasets& corrcolsform() { return keptform<TCorrColsAcrossDatasets>(); }

}  // namespace vt
