#include "workbench/analysis/centrality/vt_halvardform.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/forms/formrows.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

THalvard::THalvard() : tform("THalvard", "  Halvard -- Multiple Eigenvector") {
  auto* list = add<tpanel>("InputFilesPanel");
  list->setflow(tflow::grid, 2);
  Memo1 = namelistrowundercaption(*list, 2, {"InputFilesLabel", "Input Files:", {}, &InputFilesLabel}, "Memo1",
                                  "InputFilesBrowse", InputFilesBrowse, "");
  auto* buttons = add<tpanel>("ListButtonsPanel");
  buttons->setflow(tflow::grid, 2);
  const namelistbuttons b = addnamelistbuttons(*buttons, *Memo1, "Button1", "Button2", [this] { return chosen(); });
  Button1 = b.browse;
  Button2 = b.clear;
  OutputFn = add<tlabelededit>("OutputFn", "Output Dataset:", "Halvard");
  outputnamebox(*OutputFn);
  widennamebox(*OutputFn);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  OKBtn = addokbutton(*this, "&OK");
  OpenDatasetsDialog = add<topendialog>("OpenDatasetsDialog");
  OpenDatasetsDialog->filter = "VANTOR files|*.##h";
  OpenDatasetsDialog->options = ofallowmultiselect;

  onactivate = [this] { FormActivate(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
}

void THalvard::FormActivate() {
  ProgressBar1->setposition(0);
  OpenDatasetsDialog->initialdir = sys::currentfolder();
}

std::vector<std::string> THalvard::chosen() {
  if (!OpenDatasetsDialog->execute()) return {};
  return OpenDatasetsDialog->files;
}

halvardsettings THalvard::settings() const {
  halvardsettings s;
  s.inputs = Memo1->lines();
  s.outputfn = OutputFn->text();
  return s;
}

void THalvard::OKBtnClick() {
  {
    formrun running(*this, ProgressBar1, nullptr);
    try {
      runhalvard(settings());
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  modalresult = mrok;
}

THalvard& halvardform() { return keptform<THalvard>(); }

}  // namespace vt
