#include "workbench/exchange/ximportnegopyform.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/exchange/xfreeformat.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog -------------------------------------------------------------------

TImportNegopyDlg::TImportNegopyDlg() : Taskparameters0dlg("TImportNegopyDlg", "Import Negopy File") {
  helpcontext = 1065;
  GroupBox1->setcaption("Parameters");
  OpenDialog1 = add<topendialog>("OpenDialog1");
  OpenDialog1->filter = "Negopy files|*.dat;*.nam|All files|*.*";
  OpenDialog1->options = offilemustexist;
  auto row = [this](const std::string& label, const std::string& name, const std::function<void(tedit&)>& browse) {
    auto* l = GroupBox1->add<tlabel>(name + "Label", label);
    auto* e = GroupBox1->add<tedit>(name);
    widennamebox(*e);
    l->setfocuscontrol(e);
    if (!browse) {
      GroupBox1->skip();
      return e;
    }
    auto* b = GroupBox1->add<tbutton>(name + "Browse", "...");
    b->sethint("Browse files");
    b->onclick = [browse, e] { browse(*e); };
    e->ondblclick = [browse, e] { browse(*e); };
    return e;
  };
  auto opentext = [this](tedit& e) { browseopentext(*OpenDialog1, e); };
  InputFn = row("Input link file:", "InputFn", opentext);
  InputFn->sethint("File containing data to be imported.");
  Inputlfn = row("Input label file:", "Inputlfn", opentext);
  OutputFn = row("Output dataset:", "OutputFn", [](tedit& e) { browsedatasetout(e); });
  OutputFn->sethint("File to contain converted data.");
  Nrelstr = row("# of relations:", "Nrelstr", nullptr);
  activecontrol = InputFn;
  InputFn->onchange = [this] {
    std::string t;
    showfnedit(t, stripext(InputFn->text()));
    OutputFn->settext(t);
    showfncontrol(t, barename(InputFn->text()) + ".nam");
    Inputlfn->settext(t);
  };
}

void TImportNegopyDlg::OkBtnClick() {
  std::int32_t k = 0;
  if (strtoint(trimblanks(Nrelstr->text()), k, true, 0) == 0) return;
  modalresult = mrnone;
  Nrelstr->setfocus();
}

void runimportnegopy() {
  importnegopysettings& s = importnegopy;
  {
    TImportNegopyDlg d;
    d.InputFn->settext(s.linkfn);
    d.Inputlfn->settext(s.namefn);
    d.Nrelstr->settext(intstr(s.relations));
    d.OutputFn->settext(s.outputfn);
    if (d.showmodal() != mrok) return;
    s.linkfn = d.InputFn->text();
    s.namefn = d.Inputlfn->text();
    s.outputfn = d.OutputFn->text();
    s.relations = intsetting(d.Nrelstr->text(), 1);
  }
  importnegopyfiles(s);
}

}  // namespace vt
