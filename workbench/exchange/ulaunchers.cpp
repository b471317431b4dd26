#include "workbench/exchange/ulaunchers.h"
#include "workbench/exchange/ulaunchersform.h"

#include <tuple>
#include <utility>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/process.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

std::string magefile;
std::string pajekfile;
std::vector<std::string> magehistory;
std::vector<std::string> pajekhistory;

namespace {

void showmessage(const std::string& text) { sys::messagebox(sys::msgkind::information, text); }

// The program filter of the dialogs keeps its Windows entry, but programs
// here have no extension, so the dialogs start on all files.
const char* const programfilter = "Program files (*.exe)|*.exe|All files (*)|*";

std::vector<std::string> fileargument(const std::string& file) {
  if (file.empty()) return {};  // an empty word would reach the program as a file name
  return {file};
}

// What the handlers show when a helper program cannot be used, before they
// ask for it through the locator.
std::string askforprogram(const std::string& what, const std::string& program) {
  if (checkprogram(program) == programstate::notexecutable)
    return program + " is not an executable program. Please indicate where the " + what + " program is located.";
  return what + " program not found. Please indicate where it is located.";
}

}  // namespace

// ---- finding and starting programs ------------------------------------------

programstate checkprogram(const std::string& program) {
  if (program.empty()) return programstate::missing;
  if (!sys::findprogram(program).empty()) return programstate::found;
  std::string slashed = replacechar(program, U'\\', U'/');
  if (slashed.find('/') != std::string::npos && sys::fileexists(slashed)) return programstate::notexecutable;
  return programstate::missing;
}

bool isdefaulttexteditor(const std::string& editor) {
  std::string n = asciilower(nameonly(trimset(editor, " ")));
  return n == "notepad.exe" || n == "notepad";
}

bool runhelperprogram(const std::string& program, const std::vector<std::string>& args, std::int32_t showcmd) {
  std::string path = sys::findprogram(program);
  // The resolved path goes to shellrun, so a file that is no program is never
  // handed to the desktop's opener instead.
  if (path.empty() || shellrun(path, args, sys::currentfolder(), showcmd) <= 32) {
    showerror("Unable to run " + program);
    return false;
  }
  return true;
}

// ---- the launch dialogs ----------------------------------------------------------

tlaunchdialog::tlaunchdialog(const names& n) : tform(n.classname, n.caption) {
  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  ParametersGroup->setflow(tflow::grid, 2);
  const std::string file = n.filebox, program = n.programbox;
  filebox = filecomborowundercaption(*ParametersGroup, 2, {file + "Label", n.filecaption, {}, &filelabel}, file,
                                     file + "Browse", filebrowse, "");
  filebox->setwidth(360);
  programbox = filerowundercaption(*ParametersGroup, 2, {program + "Label", n.programcaption, {}, &programlabel},
                                   program, program + "Browse", programbrowse, "", boxwidth::natural);
  programbox->setwidth(360);

  addokcancel(*this, "OK", "Cancel");

  OpenDialog1 = add<topendialog>("OpenDialog1");
  OpenDialog1->filter = n.filefilter;
  OpenDialog1->options = offilemustexist | ofpathmustexist;
  OpenDialog2 = add<topendialog>("OpenDialog2");
  OpenDialog2->filter = programfilter;
  OpenDialog2->filterindex = 2;

  OKBtn->onclick = [this] { OKBtnClick(); };
  filebrowse->onclick = [this] { filebrowseClick(); };
  programbrowse->onclick = [this] { programbrowseClick(); };
}

void tlaunchdialog::OKBtnClick() {
  const std::string program = programbox->text();
  switch (checkprogram(program)) {
    case programstate::found:
      return;
    case programstate::missing:
      showerror(program + " not found.");
      break;
    case programstate::notexecutable:
      showerror(program + " is not an executable program.");
      break;
  }
  modalresult = mrnone;  // the dialog stays open
}

void tlaunchdialog::filebrowseClick() {
  if (OpenDialog1->execute()) filebox->settext(OpenDialog1->filename);
}

void tlaunchdialog::programbrowseClick() {
  if (OpenDialog2->execute()) programbox->settext(OpenDialog2->filename);
}

TLaunchMageDlg::TLaunchMageDlg()
    : tlaunchdialog({"TLaunchMageDlg", "Launch Mage Program", "Mage input file to run:", "pmagefile",
                     "Location of Mage program:", "pmageprogram", "Mage files (*.kin, *.kip)|*.kin;*.kip"}) {
  pmagefile = filebox;
  pmageprogram = programbox;
}

TLaunchPajekDlg::TLaunchPajekDlg()
    : tlaunchdialog({"TLaunchPajekDlg", "Launch Pajek Program", "Pajek net file to run:", "ppajekfile",
                     "Location of Pajek program:", "ppajekprogram", "Pajek net  files (*.net)|*.net"}) {
  ppajekfile = filebox;
  ppajekprogram = programbox;
}

// ---- the locator ---------------------------------------------------------------------

TLocateHelperApps::TLocateHelperApps() : tform("TLocateHelperApps", "Locate Helper Applications") {
  ProgramsGroup = add<tgroupbox>("ProgramsGroup", "");
  ProgramsGroup->setflow(tflow::grid, 3);
  auto row = [this](const char* label, const char* name, const char* text) {
    tbutton* b = nullptr;
    tedit* box = filerow(*ProgramsGroup, {std::string("Label_") + name, label}, name, std::string(name) + "Browse", b,
                         "", boxwidth::natural);
    box->settext(text);
    box->setwidth(360);
    b->onclick = [this, box] { browse(*box); };
    return std::make_pair(box, b);
  };
  std::tie(pVistane, pVistaneBrowse) = row("Vistane program:", "pVistane", "");
  std::tie(pMage, pMageBrowse) = row("Mage program:", "pMage", "");
  std::tie(pPajek, pPajekBrowse) = row("Pajek program:", "pPajek", "");
  std::tie(pTextEditor, pTextEditorBrowse) = row("Text editor:", "pTextEditor", "notepad");

  addokcancel(*this, "OK", "Cancel");

  // No default extension: it would add ".exe" to every program chosen here.
  OpenProgramDialog = add<topendialog>("OpenProgramDialog");
  OpenProgramDialog->filter = "Applications (*.exe)|*.exe|All files (*)|*";
  OpenProgramDialog->filterindex = 2;

  onshow = [this] { activated = false; };
  onactivate = [this] { FormActivate(); };
  onclose = [this] { FormClose(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
}

void TLocateHelperApps::FormActivate() {
  if (activated) return;
  activated = true;
  pVistane->settext(vistanepath);
  pPajek->settext(pajekpath);
  pMage->settext(magepath);
  pTextEditor->settext(texteditor);
  curdir = sys::currentfolder();
}

void TLocateHelperApps::browse(tedit& box) {
  // A program named without a folder starts the dialog where PATH found it.
  std::string at = sys::findprogram(box.text());
  if (at.empty() && sys::fileexists(box.text())) at = box.text();
  // Otherwise not where the last box's program was.
  OpenProgramDialog->initialdir = at.empty() ? std::string() : folderof(at);
  if (OpenProgramDialog->execute()) box.settext(OpenProgramDialog->filename);
}

void TLocateHelperApps::OKBtnClick() {
  // An empty box names nothing: its setting stays as it was without a word.
  auto take = [](const tedit& box, std::string& setting, bool editor) {
    const std::string t = box.text();
    if (t.empty()) return;
    if (editor && isdefaulttexteditor(t)) {
      setting = t;
      return;
    }
    switch (checkprogram(t)) {
      case programstate::found:
        setting = t;
        break;
      case programstate::missing:
        showmessage(t + " does not exist.");
        break;
      case programstate::notexecutable:
        showmessage(t + " is not an executable program.");
        break;
    }
  };
  take(*pVistane, vistanepath, false);
  take(*pPajek, pajekpath, false);
  take(*pMage, magepath, false);
  take(*pTextEditor, texteditor, true);
  switch (checkprogram(vistanepath)) {
    case programstate::found:
      break;
    case programstate::missing:
      showmessage(vistanepath.empty() ? std::string("VISTANE program not found.") : vistanepath + " does not exist.");
      break;
    case programstate::notexecutable:
      showmessage(vistanepath + " is not an executable program.");
      break;
  }
  try {
    writeregtext(sharedkey, "Vistane", vistanepath);
    writeregtext(sharedkey, "Pajek", pajekpath);
    writeregtext(sharedkey, "Mage", magepath);
    writeregtext(sharedkey, "TextEditor", texteditor);
  } catch (const efailure& e) {
    showerror(e.what());
  }
}

void TLocateHelperApps::FormClose() {
  if (!curdir.empty() && !sys::setcurrentfolder(curdir))
    showerror("Unable to change the current folder to " + curdir + ".");
}

bool showlocatehelperapps() {
  TLocateHelperApps d;
  return d.showmodal() == mrok;
}

// ---- the launchers -----------------------------------------------------------------

void launchmage() {
  TLaunchMageDlg d;
  d.pmagefile->setitems(magehistory);
  d.pmagefile->settext(magefile);
  d.pmageprogram->settext(magepath);
  if (d.showmodal() != mrok) return;
  magefile = dequote(d.pmagefile->text(), U'"');
  magepath = d.pmageprogram->text();  // for this run; the locator stores paths
  magehistory.push_back(magefile);
  runhelperprogram(magepath, fileargument(magefile), sw_showmaximized);
}

void launchpajek() {
  TLaunchPajekDlg d;
  d.ppajekfile->setitems(pajekhistory);
  d.ppajekfile->settext(pajekfile);
  d.ppajekprogram->settext(pajekpath);
  if (d.showmodal() != mrok) return;
  // The name goes to the program as one word, so quotes typed around it are
  // dropped and none are added.
  pajekfile = dequote(d.ppajekfile->text(), U'"');
  pajekpath = d.ppajekprogram->text();
  pajekhistory.push_back(pajekfile);
  runhelperprogram(pajekpath, fileargument(pajekfile), sw_shownormal);
}

bool findvistane() {
  std::vector<std::string> candidates;
  // findprogram also tries the name without ".exe", so both spellings are found.
  if (!programfolder.empty()) candidates.push_back(sys::joinpath(programfolder, "vistane.exe"));
  candidates.push_back(vistanepath);
  candidates.push_back("vistane");
  for (const std::string& c : candidates) {
    if (c.empty()) continue;
    std::string found = sys::findprogram(c);
    if (!found.empty()) {
      vistanepath = found;
      return true;
    }
  }
  return false;
}

bool launchvistane() {
  try {
    givevantorfolder(sys::currentfolder());
  } catch (const efailure&) {
    showerror("Unable to run " + vistanepath);
    return false;
  }
  return runhelperprogram(vistanepath, {}, sw_showmaximized);
}

void drawvistane() {
  if (!findvistane()) {
    showmessage(askforprogram("VISTANE", vistanepath));
    if (!showlocatehelperapps()) return;
    // The locator has said what is wrong with the path it kept.
    if (!findvistane()) return;
  }
  launchvistane();
}

namespace {

void helperbutton(TMainForm& f, const std::string& what, const std::string& path, const std::string& exporthandler) {
  if (checkprogram(path) != programstate::found) {
    showmessage(askforprogram(what, path));
    if (!showlocatehelperapps()) return;
  }
  // The export ends by launching the program, whose own check reports a path
  // that is still wrong.
  if (const commandroutine* c = findcommand(exporthandler)) {
    commandroutine run = *c;
    run(f);
  } else {
    showmessage(notyetavailable(exporthandler));
  }
}

}  // namespace

void magebutton(TMainForm& f) { helperbutton(f, "Mage", magepath, "Mage1Click"); }
void pajekbutton(TMainForm& f) { helperbutton(f, "Pajek", pajekpath, "Network2Click"); }

void registerlaunchers() {
  auto quiet = [](auto run) { return nodataset([run](TMainForm&) { run(); }); };
  publishcommand("LaunchMage1Click", quiet(launchmage));
  publishcommand("Mage2Click", quiet(launchmage));
  publishcommand("LaunchPajek1Click", quiet(launchpajek));
  publishcommand("Pajek3Click", quiet(launchpajek));
  publishcommand("Draw4Click", quiet(drawvistane));
  publishcommand("VistaneButtonClick", quiet(drawvistane));
  publishcommand("HelperApplications1Click", quiet(showlocatehelperapps));
  publishcommand("magebuttonClick", nodataset(magebutton));
  publishcommand("PajekButtonClick", nodataset(pajekbutton));
}

}  // namespace vt
