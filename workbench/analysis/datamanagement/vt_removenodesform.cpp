/*
 * Implements three dialogs that gather an input and an output name and start one of the
 * node-removal runs. A common base class builds the boxes and buttons, and each derived
 * constructor adds its captions, default name and OK handler. The handlers check the names before
 * running and do not look at what the run returns, so its outcome does not affect whether the
 * dialog closes.
 */
#include "workbench/analysis/datamanagement/vt_removenodesform.h"

#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

// The derived classes set their handlers in their own constructors, after this one has created the
// controls they refer to.
tremovenodesdlg::tremovenodesdlg(const std::string& classname, const std::string& caption,
                                 const std::string& inputcaption, const std::string& defaultoutput)
    : tform(classname, caption) {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, inputcaption, "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "", boxwidth::natural);
  OutputFn = datasetrow(*g, "Output network:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  OutputFn->settext(defaultoutput);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

removenodessettings tremovenodesdlg::settings() const {
  removenodessettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  return s;
}

TRemoveIsolatesDlg::TRemoveIsolatesDlg()
    : tremovenodesdlg("TRemoveIsolatesDlg", " Remove Isolates", "Input network dataset:", "NoIsolates") {
  // Changing the input replaces the output name, including one typed by hand; until then the
  // default "NoIsolates" stands.
  InputFn->onchange = [this] { OutputFn->settext(noisolatesoutputname(InputFn->text())); };
  // Puts the focus back on the input box at each activation, not just the first.
  onactivate = [this] { activecontrol = InputFn; };
  OKBtn->onclick = [this] { runremoveisolates(); };
}

void TRemoveIsolatesDlg::runremoveisolates() {
  if (!checkinputfn(*this, InputFn->text())) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  // The vt:: prefix is required: inside the class the bare name finds this member function, which
  // takes no settings.
  vt::runremoveisolates(settings());
}

// Unlike the other two, this dialog does not derive the output name from the input, so
// "PendantsRemoved" stays until the user changes it.
TRemovePendantsDlg::TRemovePendantsDlg()
    : tremovenodesdlg("TRemovePendantsDlg", " Remove Pendants", "Input Network:", "PendantsRemoved") {
  InputFn->sethint("File containing data to be imported.");
  OutputFn->sethint("File to contain converted data.");
  OKBtn->setcaption("&Ok");
  // The run takes two plain strings, so the texts are passed directly instead of through
  // settings().
  OKBtn->onclick = [this] {
    if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
    if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
    runremovependants(InputFn->text(), OutputFn->text());
  };
}

TExtractMainComponentDlg::TExtractMainComponentDlg()
    : tremovenodesdlg("TExtractMainComponentDlg", "Extract Main Component", "Input network dataset:", "Main") {
  InputFn->onchange = [this] { OutputFn->settext(mainoutputname(InputFn->text())); };
  OKBtn->onclick = [this] { runextractmaincomponent(); };
}

void TExtractMainComponentDlg::runextractmaincomponent() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  // Qualified because the member function of the same name hides the one in the namespace.
  vt::runextractmaincomponent(settings());
}

TRemoveIsolatesDlg& removeisolatesform() { return keptform<TRemoveIsolatesDlg>(); }
TRemovePendantsDlg& removependantsform() { return keptform<TRemovePendantsDlg>(); }
TExtractMainComponentDlg& extractmaincomponentform() { return keptform<TExtractMainComponentDlg>(); }

}  // namespace vt
