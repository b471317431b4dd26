/*
 * Connects the text windows to the shell by filling a table of callbacks and handing it over in
 * one call. The callbacks capture nothing: they look up the main window or the shared dialogs when
 * they run, and those that use MainForm test it for null first. Messages are objects whose
 * lifetime is the time their window is on screen.
 */
#include "workbench/shell/shellhooks.h"

#include <memory>

#include "textforms/loutput.h"
#include "textforms/shellservices.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/selectlabels.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/waitingform.h"

namespace vt {

namespace {

// TMessDlg as the message window of the text windows.
class shellhooksmessage : public shellmessage {
 public:
  // The window is shown from construction to destruction, so whoever holds the object decides how
  // long the message stays. The caption is set before the window appears.
  explicit shellhooksmessage(const std::string& line) {
    dlg_.MessLine->setcaption(line);
    dlg_.show();
  }
  ~shellhooksmessage() override { dlg_.hide(); }
  void setline(const std::string& line) override { dlg_.MessLine->setcaption(line); }

 private:
  TMessDlg dlg_;
};

}  // namespace

void installshellhooks() {
  shellservices s;
  s.textsave = [](std::string& filename) {
    TMainForm* f = MainForm;
    if (!f) return false;
    forms::tsavedialog& d = *f->TextSaveDialog;
    // An empty name leaves the dialog's own file name as the proposal. The caller's text changes
    // only after the dialog is accepted.
    if (!filename.empty()) d.filename = filename;
    if (!d.execute()) return false;
    filename = d.filename;
    return true;
  };
  s.browsedatasetin = [](forms::tedit& edit, unsigned options) { browsedatasetin(edit, options); };
  s.setdefaultfile = [](const std::string& name) { setdefaultfile(name); };
  s.selectlabels = [](const std::string& fname, const std::string& labtype, std::string& result) {
    TSelectLabelsDlg& d = selectlabelsdlg();
    d.FName = fname;
    d.LabType = labtype;
    const bool ok = d.Run() == forms::mrok;
    // Copied whether or not the dialog was accepted, so callers must go by the returned truth
    // value.
    result = d.Result;
    return ok;
  };
  s.opendatasetname = [] {
    forms::topendialog* d = stddialogs().OpenDatasetDlg;
    return d ? d->filename : std::string();
  };
  s.graphicaldendrograms = [] { return MainForm && MainForm->DisplayGraphicalDendrograms1->checked(); };
  s.setgraphicaldendrograms = [](bool on) {
    if (MainForm) MainForm->DisplayGraphicalDendrograms1->setchecked(on);
  };
  s.showmessage = [](const std::string& line) -> std::unique_ptr<shellmessage> {
    return std::make_unique<shellhooksmessage>(line);
  };
  s.showwaiting = [](const std::string& message, std::int64_t maximum, std::int64_t steps) {
    showwaiting(message, maximum, false, steps);
  };
  s.closewaiting = [] { closewaiting(); };
  s.help = [](int context) { showhelpcontext(context); };
  s.addmemoline = [](const std::string& line) {
    if (MainForm) MainForm->Memo1->addline(line);
  };
  setshellservices(std::move(s));
  installlogviewer();  // the stand-in for a default text editor that is not here
}

}  // namespace vt
