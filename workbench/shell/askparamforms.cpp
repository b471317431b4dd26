/*
 * Builds the base parameter dialogs and holds the checks their OK buttons run. Constructors lay
 * out file rows with addfilerow and buttons with addbuttons, and bind clicks to virtual handlers,
 * so a descendant changes behaviour by overriding them. A failed check shows a message and sets
 * modalresult to mrnone, which is how a refusal reaches the form; the OK handlers themselves
 * return nothing. Older commands wrap a dialog in three steps: fillfilenames, askmodal, and
 * keepfilenames only after askmodal has returned true.
 */
#include "workbench/shell/askparamforms.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

bool checkinputfn(tform& form, const std::string& text) {
  // Blank is tested first so that a name of spaces or tabs gets its own message; the trimmed copy
  // serves only this test, and dsexists receives the text as typed.
  if (trimset(text, " \t").empty()) {
    errorbox(blanknamemessage("input dataset"));
    form.modalresult = mrnone;
    return false;
  }
  if (dsexists(text)) return true;
  errorbox("Dataset " + text + " does not exist.");
  form.modalresult = mrnone;
  return false;
}

std::string blanknamemessage(const std::string& what) { return "ERROR: The " + what + " name is blank."; }

// The OK handlers below ignore the returned value and rely on modalresult, which is why the
// refusal has to be written there.
bool checknamegiven(tform& form, tedit& box, const std::string& what) {
  // A box a descendant hides or disables cannot be filled in: it would trap
  // the dialog. The dataset writers refuse a blank name all the same.
  if (!box.usable() || !trimset(box.text(), " \t").empty()) return true;
  errorbox(blanknamemessage(what));
  box.setfocus();
  form.modalresult = mrnone;
  return false;
}

std::function<void(int)> helphandler;

void showhelpcontext(int context) {
  if (helphandler) helphandler(context);
  else if (sys::scriptedmode()) record("help " + std::to_string(context));
}

namespace {

// OK, Cancel and Help below the form, calling the form's handlers (virtual,
// so a descendant's own OK check runs).
template <class F>
void addbuttons(F& f) {
  // A template because the forms calling this declare their button members and click handlers
  // separately, with no common base holding them; a new base dialog needs the same three buttons
  // and three handlers.
  f.OkBtn = addokbutton(f, "OK", "OkBtn");
  f.CancelBtn = addcancelbutton(f);
  f.HelpBtn = f.buttons().template add<tbutton>("HelpBtn", "&Help");
  // The override is looked up at the click, when the form is fully built, so binding from a base
  // constructor still reaches a descendant's handler.
  f.OkBtn->onclick = [&f] { f.OkBtnClick(); };
  f.CancelBtn->onclick = [&f] { f.CancelBtnClick(); };
  f.HelpBtn->onclick = [&f] { f.HelpBtnClick(); };
}

struct filerowparts {
  tlabel* label;
  tedit* edit;
  tbutton* browse;
};

// The shared file row of a three-column grid with the box's design text;
// Return on its "..." presses OK.
filerowparts addfilerow(tcontainer& box, const std::string& labelname, const std::string& caption,
                        const std::string& editname, const std::string& designtext, const std::string& buttonname) {
  filerowparts r{};
  // filerow hands back the label through &r.label and the button through r.browse, so r is
  // complete only after this call.
  r.edit = filerow(box, {labelname, caption, {}, &r.label}, editname, buttonname, r.browse, "");
  r.edit->settext(designtext);
  returnpressesdefault(*r.browse);
  return r;
}

tgroupbox* addparametersgroup(tform& f) {
  auto* g = f.add<tgroupbox>("GroupBox1", "Parameters");
  g->setflow(tflow::grid, 3);
  return g;
}

}  // namespace

// ---- Taskparamvtform -------------------------------------------------------

Taskparamvtform::Taskparamvtform(std::string classname, const std::string& caption)
    : tform(std::move(classname), caption) {
  GroupBox1 = addparametersgroup(*this);
  // The boxes start with their design texts "Inputfn" and "Outputfn", which stay until something
  // replaces them.
  filerowparts in = addfilerow(*GroupBox1, "Label1", "Input Dataset: ", "Inputfn", "Inputfn", "SpeedButton1");
  filerowparts out = addfilerow(*GroupBox1, "Label2", "Output Dataset: ", "Outputfn", "Outputfn", "SpeedButton2");
  Label1 = in.label, Inputfn = in.edit, SpeedButton1 = in.browse;
  Label2 = out.label, Outputfn = out.edit, SpeedButton2 = out.browse;
  addbuttons(*this);

  SpeedButton1->onclick = [this] { SpeedButton1Click(); };
  SpeedButton2->onclick = [this] { SpeedButton2Click(); };
  Inputfn->ondblclick = [this] { InputfnDblClick(); };
  Outputfn->ondblclick = [this] { OutputfnDblClick(); };
  outputnamebox(*Outputfn);
}

void Taskparamvtform::OkBtnClick() {
  // The output name is looked at only when the input has passed, so one press of OK raises at most
  // one error box.
  if (checkinputfn(*this, Inputfn->text())) checknamegiven(*this, *Outputfn, "output dataset");
}
void Taskparamvtform::SpeedButton1Click() { browseopen(*stddialogs().OpenDatasetDlg, *Inputfn); }
void Taskparamvtform::SpeedButton2Click() { browsesave(*stddialogs().SaveDatasetDlg, *Outputfn); }

// ---- Taskparametersdlg -----------------------------------------------------

Taskparametersdlg::Taskparametersdlg(std::string classname, const std::string& caption)
    : tform(std::move(classname), caption) {
  GroupBox1 = addparametersgroup(*this);
  filerowparts in = addfilerow(*GroupBox1, "Label1", "Input Dataset: ", "Inputfn", "Inputfn", "SpeedButton1");
  Label1 = in.label, Inputfn = in.edit, SpeedButton1 = in.browse;
  addbuttons(*this);

  SpeedButton1->onclick = [this] { SpeedButton1Click(); };
  Inputfn->ondblclick = [this] { InputfnDblClick(); };
}

void Taskparametersdlg::OkBtnClick() { checkinputfn(*this, Inputfn->text()); }
void Taskparametersdlg::SpeedButton1Click() { browseopen(*stddialogs().OpenDatasetDlg, *Inputfn); }

// ---- Taskparameters0dlg to 2dlg ------------------------------------------

Taskparameters0dlg::Taskparameters0dlg(std::string classname, const std::string& caption)
    : tform(std::move(classname), caption) {
  GroupBox1 = addparametersgroup(*this);
  addbuttons(*this);
}

Taskparameters1dlg::Taskparameters1dlg(std::string classname, const std::string& caption)
    : Taskparameters0dlg(std::move(classname), caption) {
  filerowparts in = addfilerow(*GroupBox1, "Label1", "Input Dataset: ", "Inputfn", "Inputfn", "InputfnSpeedButton");
  Label1 = in.label, Inputfn = in.edit, InputfnSpeedButton = in.browse;
  activecontrol = Inputfn;
  InputfnSpeedButton->onclick = [this] { InputfnSpeedButtonClick(); };
  Inputfn->ondblclick = [this] { InputfnDblClick(); };
}

void Taskparameters1dlg::OkBtnClick() { checkinputfn(*this, Inputfn->text()); }
void Taskparameters1dlg::InputfnSpeedButtonClick() { browseopen(*stddialogs().OpenDatasetDlg, *Inputfn); }

Taskparameters2dlg::Taskparameters2dlg(std::string classname, const std::string& caption)
    : Taskparameters1dlg(std::move(classname), caption) {
  filerowparts out =
      addfilerow(*GroupBox1, "Label2", "Output Dataset: ", "Outputfn", "Outputfn", "OutputfnSpeedButton");
  Label2 = out.label, Outputfn = out.edit, OutputfnSpeedButton = out.browse;
  OutputfnSpeedButton->onclick = [this] { OutputfnSpeedButtonClick(); };
  Outputfn->ondblclick = [this] { OutputfnDblClick(); };
  outputnamebox(*Outputfn);
}

void Taskparameters2dlg::OkBtnClick() {
  Taskparameters1dlg::OkBtnClick();
  // The inherited check returns nothing, so its refusal is read from modalresult. The result must
  // already be set when this runs: called with mrnone, the output name goes unchecked.
  if (modalresult != mrnone) checknamegiven(*this, *Outputfn, "output dataset");
}

void Taskparameters2dlg::OutputfnSpeedButtonClick() { browsesave(*stddialogs().SaveDatasetDlg, *Outputfn); }

// ---- TAskParametersForm ----------------------------------------------------

TAskParametersForm::TAskParametersForm(std::string classname, const std::string& caption)
    : tform(std::move(classname), caption) {
  auto* grid = add<tpanel>("FilesPanel", tflow::grid);
  grid->setflow(tflow::grid, 3);
  filerowparts in = addfilerow(*grid, "Label1", "Input Dataset: ", "Inputfn", "", "InputfnSpeedButton1");
  filerowparts out = addfilerow(*grid, "Label2", "Output Dataset: ", "Outputfn", "", "OutputfnSpeedButton2");
  Label1 = in.label, Inputfn = in.edit, InputfnSpeedButton1 = in.browse;
  Label2 = out.label, Outputfn = out.edit, OutputfnSpeedButton2 = out.browse;
  Suffix = grid->add<tedit>("Suffix");
  Suffix->setvisible(false);
  grid->skip();
  OutputMode = grid->add<tbutton>("OutputMode", "Default");
  activecontrol = Inputfn;
  addbuttons(*this);

  InputfnSpeedButton1->onclick = [this] { InputfnSpeedButton1Click(); };
  OutputfnSpeedButton2->onclick = [this] { OutputfnSpeedButton2Click(); };
  Inputfn->ondblclick = [this] { InputfnSpeedButton1Click(); };
  Outputfn->ondblclick = [this] { OutputfnSpeedButton2Click(); };
  outputnamebox(*Outputfn);
  Inputfn->onchange = [this] { InputfnChange(); };
  Outputfn->onenter = [this] { OutputfnEnter(); };
  Outputfn->onexit = [this] { OutputfnExit(); };
  OutputMode->onclick = [this] { OutputModeClick(); };
  // Activation recomputes the output name, which applies a suffix that a descendant set after this
  // constructor ended.
  onactivate = [this] { FormActivate(); };
  // Inside a constructor the call reaches this class's FormCreate, not a descendant's override. It
  // clears Suffix, so a descendant has to set its suffix afterwards.
  FormCreate();
}

void TAskParametersForm::FormCreate() {
  Suffix->settext("");
  usersetofn = false;
}

void TAskParametersForm::OkBtnClick() {
  const std::string t = Inputfn->text();
  // The comparison is exact: "inputfn" skips the dataset check, while "Inputfn" goes through it.
  // The output box is still checked after the skip.
  if (t != "inputfn" && !checkinputfn(*this, t)) return;
  checknamegiven(*this, *Outputfn, "output dataset");
}

void TAskParametersForm::InputfnSpeedButton1Click() { browseopen(*stddialogs().OpenDatasetDlg, *Inputfn); }
void TAskParametersForm::OutputfnSpeedButton2Click() { browsesave(*stddialogs().SaveDatasetDlg, *Outputfn); }

// Through showoutputfn rather than the bare input text: an input shown with
// its extension ("/data/camp.##h") plus "-diss" would name the input itself.
void TAskParametersForm::InputfnChange() {
  // Set between OutputfnEnter and OutputfnExit, so an input change in that time cannot overwrite
  // what is being typed.
  if (usersetofn) return;
  std::string t;
  showoutputfn(t, Suffix->text(), Inputfn->text());
  Outputfn->settext(t);
}

void TAskParametersForm::OutputModeClick() {
  const std::string c = OutputMode->caption();
  // The caption itself is the state being cycled: "Default" goes to "Auto", "Auto" to "Blank", and
  // any other text to "Default". Rewording a caption breaks the cycle unless these tests change
  // with it.
  OutputMode->setcaption(c == "Default" ? "Auto" : c == "Auto" ? "Blank" : "Default");
}

// ---- the older commands' ask routine ---------------------------------------

void fillfilenames(tedit& inputfn, const std::string& lastinput, tedit* outputfn, const std::string& lastoutputname) {
  std::string t;
  showdefaultfn(t, lastinput, "no filename given");
  inputfn.settext(t);
  if (!outputfn) return;
  // The remembered name sits in the argument where InputfnChange passes the suffix, and the input
  // name is empty.
  showoutputfn(t, lastoutputname, "");
  outputfn->settext(t);
}

bool askmodal(tform& dialog) {
  // Must come before showmodal, which returns only once the dialog has closed.
  okondefault(dialog);
  return dialog.showmodal() == mrok;
}

void keepfilenames(const tedit& inputfn, std::string& lastinput, const tedit* outputfn, std::string* lastoutputname) {
  // The input is kept exactly as typed; only the output goes through datafolderfn. If either
  // output pointer is null, the remembered output name is left alone.
  lastinput = inputfn.text();
  if (!outputfn || !lastoutputname) return;
  // datafolderfn gives the current folder for an empty name; an empty box stays empty.
  const std::string out = outputfn->text();
  *lastoutputname = out.empty() ? out : datafolderfn(out);
}

}  // namespace vt
