#include "workbench/analysis/datamanagement/vt_partitionsetsform.h"

#include <sstream>
#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TPartitionDlg::TPartitionDlg() : tform("TPartitionDlg", "Convert Partition to Sets") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  Input = filerow(*g, "Input dataset:", "Input", "InputBtn", InputBtn, "", boxwidth::natural);
  Output = datasetrow(*g, "Output dataset:", "Output", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                      boxwidth::natural);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = Input;
  InputBtn->onclick = [this] { browsevectorreference(*Input, false, " Col 1"); };
  Input->ondblclick = [this] { browsevectorreference(*Input, false, " Col 1"); };
  Input->onchange = [this] {
    std::istringstream words(Input->text());
    std::string name;
    words >> name;
    Output->settext(stripext(name) + "-Sets");
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

bool askpartitionsets() {
  partitionsetssettings& s = partitionsetscommandsettings();
  TPartitionDlg d;
  std::string t;
  if (fullpathnames || s.partition.empty()) t = s.partition;
  else {
    std::istringstream words(s.partition);
    std::string name;
    words >> name;
    showfnedit(t, name);
    t += " ROW 1";
  }
  d.Input->settext(t);
  d.Output->settext(s.outputfn);
  if (!askmodal(d)) return false;
  s.partition = d.Input->text();
  s.outputfn = datafolderfn(d.Output->text());
  return true;
}

}  // namespace

void runpartitiontosets() {
  repeatdialogrun([] { return askpartitionsets(); }, [] { return partitiontosets(partitionsetscommandsettings()); });
}

}  // namespace vt
