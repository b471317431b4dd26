#include "workbench/exchange/vt_importvnadlgform.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/files.h"
#include "textforms/ustringdb.h"
#include "textio/ulogfile.h"
#include "textio/ustarcommand.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

// ---- the dialog -------------------------------------------------------------------

TImportVnaDlg::TImportVnaDlg() : tform("TImportVnaDlg", "Import VNA file") {
  auto* p = add<tgroupbox>("ParametersGroup", "Parameters");
  p->setflow(tflow::grid, 3);
  InputFn = filerow(*p, "Input file:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  InputFn->sethint("File containing data to be imported.");
  NetCheck = p->add<tcheckbox>("NetCheck", "  Output Network:", true);
  OutputFn = p->add<tedit>("OutputFn", "Network");
  OutputBtn = p->add<tbutton>("OutputBtn", "...");
  AttrCheck = p->add<tcheckbox>("AttrCheck", " Output Attributes:", true);
  afn = p->add<tedit>("afn", "NodeAttributes");
  afnBtn = p->add<tbutton>("afnBtn", "...");
  // The check boxes before them name the output boxes in a refusal.
  OutputFn->boxcaption = NetCheck->caption();
  afn->boxcaption = AttrCheck->caption();
  pMissingValueCode =
      plainrow(*p, {"pMissingValueCodeLabel", "Missing value code:", rowend::skip}, "pMissingValueCode", "?");
  AbsentGroup = add<tradiogroup>("AbsentGroup", "Code absent ties as:", std::vector<std::string>{"Missing", "Zero"}, 1);
  ProgressMemo = add<tmemo>("ProgressMemo");
  ProgressMemo->setvisible(false);
  addokcancelhelp(*this);
  OpenVnaDialog = add<topendialog>("OpenVnaDialog");
  OpenVnaDialog->filter = "VNA only (*.vna)|*.vna|Text files (*.txt, *.vna)|*.vna;*.txt|All files (*.*)|*,*";
  OpenVnaDialog->filterindex = 2;
  OpenVnaDialog->defaultext = "vna";
  activecontrol = InputFn;
  InputFn->onchange = [this] {
    const std::string base = stripext(InputFn->text());
    OutputFn->settext(base + "-Net");
    afn->settext(base + "-Attr");
  };
  OutputFn->onchange = [this] { NetCheck->setchecked(!OutputFn->text().empty()); };
  afn->onchange = [this] { AttrCheck->setchecked(!afn->text().empty()); };
  InputBtn->onclick = [this] {
    OpenVnaDialog->initialdir = sys::currentfolder();
    browseopentext(*OpenVnaDialog, *InputFn);
  };
  wirebrowsebutton(*OutputFn, *OutputBtn, browsekind::datasetout);
  wirebrowsebutton(*afn, *afnBtn, browsekind::datasetout);
  OKBtn->onclick = [this] { importvna(settings()); };
  HelpBtn->onclick = [] { showhelpcontext(1061); };
}

importvnasettings TImportVnaDlg::settings() const {
  importvnasettings s;
  s.inputfn = InputFn->text();
  s.network = NetCheck->checked();
  s.attributes = AttrCheck->checked();
  s.outputfn = OutputFn->text();
  s.afn = afn->text();
  s.missingcode = pMissingValueCode->text();
  s.absentmissing = AbsentGroup->itemindex() == 0;
  return s;
}

TImportVnaDlg& importvnaform() { return keptform<TImportVnaDlg>(); }

}  // namespace vt
