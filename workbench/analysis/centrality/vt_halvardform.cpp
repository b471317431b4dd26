#include "workbench/analysis/centrality/vt_halvardform.h"

#include <exception>
#include <string>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

THalvard::THalvard() : tform("THalvard", "  Halvard -- Multiple Eigenvector") {
  Label1 = add<tlabel>("Label1", "Input Files:");
  auto* list = add<tpanel>("Panel1");
  list->setflow(tflow::grid, 2);
  Memo1 = list->add<tmemo>("Memo1");
  Memo1->setwordwrap(false);
  Label1->setfocuscontrol(Memo1);
  SpeedButton1 = list->add<tbutton>("SpeedButton1", "...");
  auto* buttons = add<tpanel>("Panel2");
  buttons->setflow(tflow::grid, 2);
  Button1 = buttons->add<tbutton>("Button1", "Browse");
  Button2 = buttons->add<tbutton>("Button2", "Clear");
  OutputFn = add<tlabelededit>("OutputFn", "Output Dataset:", "Halvard");
  widennamebox(*OutputFn);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  OKBtn = addokbutton(*this, "&OK");
  OpenDialog1 = add<topendialog>("OpenDialog1");
  OpenDialog1->filter = "VANTOR files|*.##h";
  OpenDialog1->options = ofallowmultiselect;

  onactivate = [this] { FormActivate(); };
  Button1->onclick = [this] { Button1Click(); };
  Button2->onclick = [this] { Memo1->clear(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
}

void THalvard::FormActivate() {
  ProgressBar1->setposition(0);
  OpenDialog1->initialdir = sys::currentfolder();
}

void THalvard::Button1Click() {
  if (!OpenDialog1->execute()) return;
  for (const std::string& f : OpenDialog1->files) Memo1->addline(f);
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
