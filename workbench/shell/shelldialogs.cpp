/*
 * Builds the dialogs behind the shell's menu commands and wires their boxes, lists and buttons
 * with lambdas that reach the controls through the form's own pointers. The folder dialogs share a
 * tree that keeps one open folder and refills its list when that changes; the two dataset dialogs
 * share a base that leaves browsing to virtual methods. The scratch and output folder dialogs
 * reject an OK by setting modalresult to mrnone. Forms kept for the run reload what they show from
 * settings or logs in onshow or onactivate.
 */
#include "workbench/shell/shelldialogs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/version.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;
namespace fs = std::filesystem;

std::string copyoutputname = "UNTITLED";
std::string logoption = "OVERWRITE";

std::string choosefolder(const std::string& prompt, const std::string& start) {
  tfolderdialog d;
  d.title = prompt;
  d.folder = start;
  return d.execute() ? d.folder : std::string();
}

namespace {

// The handler holds a reference to the caller's integer, not a copy, so it uses the value at the
// moment of the click. The integer must live as long as the button: callers pass the form's
// helpcontext member, because a constructor parameter would be gone by then.
tbutton* addhelp(tform& f, const int& context) {
  tbutton* b = f.buttons().add<tbutton>("HelpBtn", "&Help");
  b->onclick = [&context] { showhelpcontext(context); };
  return b;
}

// The first line of a text file as the log viewer reads it; false when the
// file cannot be read. Only the start of the file is read: the list is
// filled from every log at each activation, and a title is one short line.
bool firstline(const std::string& path, std::string& line) {
  std::vector<std::string> lines;
  if (!readtextlines(path, lines, 64 * 1024)) return false;
  // An empty file still counts as read and gives an empty title, so its log keeps its place in the
  // list.
  line = lines.empty() ? std::string() : lines.front();
  return true;
}

// Where the picker of the scratch folder starts: the root of the file system.
const char* const filesystemroot = "/";

// Gives the folder itself back when nothing lies above it: "/data/in" gives "/data", while "/"
// gives "/". fill relies on that equality to recognise the root.
std::string parentfolder(const std::string& folder) {
  fs::path p(folder);
  fs::path up = p.parent_path();
  return up.empty() ? folder : up.string();
}

}  // namespace

// ---- folder tree ---------------------------------------------------------------

tfoldertreeform::tfoldertreeform(std::string classname, const std::string& caption)
    : tform(std::move(classname), caption) {
  std::vector<std::string> roots{"/"};
  std::string home = sys::normalizepath(std::getenv("HOME") ? std::getenv("HOME") : "");
  if (!home.empty() && sys::folderexists(home)) roots.push_back(home);
  DriveBox = add<tcombobox>("DriveBox", tcombostyle::dropdown, roots);
  DirLabel = add<tlabel>("DirLabel");
  DirectoryListBox1 = add<tlistbox>("DirectoryListBox1");
  DirectoryListBox1->setheight(160);
  DriveBox->onselect = [this] { setdirectory(DriveBox->text()); };
  // A half-typed path does nothing until it names a folder: on the way to "/usr/lib" the tree can
  // open "/usr", then waits until the rest is complete.
  DriveBox->onchange = [this] {
    if (sys::folderexists(DriveBox->text())) setdirectory(DriveBox->text());
  };
  DirectoryListBox1->ondblclick = [this] {
    int i = DirectoryListBox1->itemindex();
    // This is a copy, so entry stays valid while setdirectory replaces the items of the box.
    auto items = DirectoryListBox1->items();
    if (i < 0 || i >= static_cast<int>(items.size())) return;
    const std::string& entry = items[static_cast<std::size_t>(i)];
    setdirectory(entry == ".." ? parentfolder(folder_) : sys::joinpath(folder_, entry));
  };
  // Has to come after the controls are made: it calls fill, which writes to DirLabel and
  // DirectoryListBox1.
  setdirectory(sys::currentfolder());
}

// Called by the derived constructors, so that a dialog can place its own rows before the buttons,
// as TNewDirDlg does. OKBtn and CancelBtn are not set until it has run.
void tfoldertreeform::addbuttons() { addokcancel(*this, "OK", "Cancel"); }

void tfoldertreeform::setdirectory(const std::string& folder) {
  if (!sys::folderexists(folder)) return;
  std::error_code ec;
  // Dots are resolved as text, without following links: "/home/u/../v/" ends up as "/home/v". A
  // slash left at the end would make parentfolder return the same folder without the slash, so
  // ".." would not climb. The size test below keeps "/" itself.
  fs::path p = fs::absolute(fs::path(sys::normalizepath(folder)), ec).lexically_normal();
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  folder_ = s;
  fill();
}

void tfoldertreeform::fill() {
  DirLabel->setcaption(folder_);
  std::vector<std::string> items;
  if (parentfolder(folder_) != folder_) items.push_back("..");
  for (const auto& name : sys::listfolder(folder_))
    if (sys::folderexists(sys::joinpath(folder_, name))) items.push_back(name);
  DirectoryListBox1->setitems(items);
}

// Reads the selection without opening it: with "/data" open, a selected "in" gives "/data/in",
// ".." gives "/", and no selection gives "/data".
std::string tfoldertreeform::chosenfolder() const {
  int i = DirectoryListBox1->itemindex();
  auto items = DirectoryListBox1->items();
  if (i < 0 || i >= static_cast<int>(items.size())) return folder_;
  const std::string& entry = items[static_cast<std::size_t>(i)];
  return entry == ".." ? parentfolder(folder_) : sys::joinpath(folder_, entry);
}

TDefaultDirectoryDlg::TDefaultDirectoryDlg()
    : tfoldertreeform("TDefaultDirectoryDlg", "Choose Default Folder (by double-clicking)") {
  addbuttons();
}

TNewDirDlg::TNewDirDlg() : tfoldertreeform("TNewDirDlg", "Create New Folder") {
  NewDirName = plainrow(*this, {"", "New Folder:", rowend::none, &NewDirNameLabel}, "NewDirName");
  addbuttons();
  activecontrol = NewDirName;
}

// ---- copy and rename -------------------------------------------------------------

tdatasetpairdlg::tdatasetpairdlg(std::string classname, const std::string& caption, const std::string& oldcaption,
                                 const std::string& newcaption, int context)
    : tform(std::move(classname), caption), helpcontext(context) {
  setflow(tflow::grid, 3);
  OldFn = filerow(*this, {"OldFnLabel", oldcaption}, "OldFn", "OldFnBrowse", OldFnBrowse, "Browse files");
  NewFn = filerow(*this, {"NewFnLabel", newcaption}, "NewFn", "NewFnBrowse", NewFnBrowse, "Browse files");
  addokcancel(*this, "OK", "Cancel");
  HelpBtn = addhelp(*this, helpcontext);
  // The lambdas call the virtual methods at the click, after construction has ended, so the
  // derived version runs. A direct call from this constructor would reach a pure virtual.
  wirebrowse(*OldFn, OldFnBrowse, [this] { OldFnBrowseClick(); });
  wirebrowse(*NewFn, NewFnBrowse, [this] { NewFnBrowseClick(); });
  outputnamebox(*NewFn);
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *OldFn, "original dataset")) checknamegiven(*this, *NewFn, "new dataset");
  };
}

TCopyFileDlg::TCopyFileDlg()
    : tdatasetpairdlg("TCopyFileDlg", "Copy Vantor Dataset", "Original Dataset Name:", "New Dataset Name:", 18) {
  OldFn->settext(lastoutput);  // before the proposal follows it: the new name starts empty
  // "trade" proposes "trade2", and an emptied box empties the new name too. A new name typed
  // earlier is replaced at the next change of the original.
  OldFn->onchange = [this] { NewFn->settext(OldFn->text().empty() ? std::string() : OldFn->text() + "2"); };
}

void TCopyFileDlg::OldFnBrowseClick() { browsedatasetin(*OldFn); }
void TCopyFileDlg::NewFnBrowseClick() { browsedatasetout(*NewFn); }

TRenameFileDlg::TRenameFileDlg()
    : tdatasetpairdlg("TRenameFileDlg", "Rename Vantor Dataset", "Current name:", "New name:", 17) {
  OldFn->settext(lastoutput);
  activecontrol = OldFn;
}

void TRenameFileDlg::OldFnBrowseClick() { browsedatasetin(*OldFn); }

void TRenameFileDlg::NewFnBrowseClick() {
  browsedatasetout(*NewFn);
  std::string name = NewFn->text();
  // A dataset counts as existing only when both its header and its data file are there. This is a
  // warning only: the name stays in the box.
  if (!name.empty() && sys::fileexists(headerfilename(name)) && sys::fileexists(datafilename(name)))
    showerror("ERROR:  Dataset already exists.");
}

// ---- previous logs ---------------------------------------------------------------

TViewLogFile::TViewLogFile() : tform("TViewLogFile", "  Select an Output Log") {
  setsize(300, 320);
  LogList = add<tlistbox>("LogList");
  LogList->onclick = [this] { LogListClick(); };
  onactivate = [this] { fill(); };
  onmoved = [this] { FormMoved(); };
  // Hiding ends the docked state, so the form can dock again when it is next shown and dragged.
  onhide = [this] { docked_ = false; };
}

void TViewLogFile::FormMoved() {
  if (docked_ || !MainForm || !MainForm->indockzone(*this)) return;
  MainForm->dock(*this);
  docked_ = true;
  fill();
}

// Rows and numbers_ grow side by side, and a skipped log goes into neither. With logcounter 3 and
// log 2 gone, the rows begin "3 - " and "1 - " and numbers_ holds 3 and 1.
void TViewLogFile::fill() {
  std::vector<std::string> items;
  numbers_.clear();
  std::string folder = trimmedscratchfolder();
  for (std::int32_t n = logcounter; n >= 1; --n) {
    std::string title;
    const std::string path = lognamefor(folder, n);
    if (!isownlog(path) || !firstline(path, title)) continue;
    items.push_back(std::to_string(n) + " - " + title);
    numbers_.push_back(n);
  }
  LogList->setitems(items);
}

// The row must be translated through numbers_: in the example above index 1 means log 1, where
// counting down from logcounter would give log 2. The path is built again from the current scratch
// folder.
void TViewLogFile::LogListClick() {
  int i = LogList->itemindex();
  if (i < 0 || i >= static_cast<int>(numbers_.size())) return;
  showintexteditor(lognamefor(trimmedscratchfolder(), numbers_[static_cast<std::size_t>(i)]));
}

TViewLogFile& viewlogform() { return keptform<TViewLogFile>(); }

// ---- page size -------------------------------------------------------------------

TPageSizeDlg::TPageSizeDlg() : tform("TPageSizeDlg", "Page Size") {
  setflow(tflow::horizontal);
  Size = plainrow(*this, {"", "Page size:", rowend::none, &SizeLabel}, "Size");
  addokcancel(*this, "OK", "Cancel");
  activecontrol = Size;
}

// ---- scratch folder --------------------------------------------------------------

TSelectScratchFolder::TSelectScratchFolder() : tform("TSelectScratchFolder", "  Scratch Folder") {
  // The order of these entries matters: FolderGroupClick switches on the index, and the handlers
  // below select index 3 for a specified folder.
  FolderGroup = add<tradiogroup>("FolderGroup", "Folder to use for temporary files:",
                                 std::vector<std::string>{"Windows TEMP folder", "User's APPDATA folder",
                                                          "User's My Documents folder", "Other folder (specify)"});
  auto* row = add<tpanel>("FolderPanel", tflow::horizontal);
  SpecifiedFolder =
      labeledfilerow(*row, "Specified folder:", "SpecifiedFolder", "FolderBrowse", FolderBrowse, {}, boxwidth::natural);
  addokcancel(*this, "OK", "Cancel");
  HelpBtn = addhelp(*this, helpcontext);

  FolderGroup->onclick = [this] { FolderGroupClick(); };
  // Entering the box means a specified folder, so the fourth choice is selected. Setting the index
  // can run FolderGroupClick, which would open the folder picker; quietchoice_ holds that back.
  SpecifiedFolder->onenter = [this] {
    quietchoice_ = true;
    FolderGroup->setitemindex(3);
    quietchoice_ = false;
  };
  FolderBrowse->onclick = [this] {
    SpecifiedFolder->settext(choosefolder("Select a folder for temporary files", filesystemroot));
    quietchoice_ = true;
    FolderGroup->setitemindex(3);
    quietchoice_ = false;
  };
  // Set up once per showing: the window is activated again each time the
  // picker or a message box closes, and that must not undo the choice.
  onshow = [this] {
    SpecifiedFolder->settext(scratchpath);
    quietchoice_ = true;
    FolderGroup->setitemindex(-1);
    quietchoice_ = false;
  };
  // The logs need a folder: an empty one would put them at the root.
  OKBtn->onclick = [this] {
    // Blanks count as empty. The box can also be empty after a cancelled picker or when no
    // documents folder was found, and those cases are refused here too.
    if (!trimset(SpecifiedFolder->text(), " ").empty()) return;
    showerror("Please specify the folder for temporary files.");
    modalresult = mrnone;
  };
}

// The first three choices fill the box from system folders, the fourth from the picker. An index
// set by code under quietchoice_ changes nothing here.
void TSelectScratchFolder::FolderGroupClick() {
  if (quietchoice_) return;
  switch (FolderGroup->itemindex()) {
    case 0:
      SpecifiedFolder->settext(tempfolder());
      break;
    case 1:
      SpecifiedFolder->settext(appdatafolder());
      break;
    case 2: {
      std::string docs;
      try {
        docs = mydocumentsfolder();
      } catch (const efailure&) {  // no documents folder: the box stays empty
      }
      SpecifiedFolder->settext(docs);
      break;
    }
    case 3:
      SpecifiedFolder->settext(choosefolder("Select a folder for temporary files", filesystemroot));
      break;
    default:
      break;
  }
}

TSelectScratchFolder& scratchfolderform() { return keptform<TSelectScratchFolder>(); }

// ---- output folder ---------------------------------------------------------------

Tdefaultoutputfolderdlg::Tdefaultoutputfolderdlg() : tform("Tdefaultoutputfolderdlg", "Set default output folder") {
  auto* row = add<tpanel>("FolderPanel", tflow::horizontal);
  pDefaultOutputFolder =
      filerow(*row, {"DefaultOutputFolderLabel", "Default output folder:", {}, &DefaultOutputFolderLabel},
              "pDefaultOutputFolder", "DefaultOutputFolderBrowse", DefaultOutputFolderBrowse, "");
  BlankFolderNoteLabel = add<tlabel>("BlankFolderNoteLabel", "Leave blank to set output folder equal to input folder.");
  addokcancel(*this, "OK", "Cancel");
  // Once per showing: the browser and the question reactivate the window.
  onshow = [this] { pDefaultOutputFolder->settext(outputdir); };
  DefaultOutputFolderBrowse->onclick = [this] {
    tfolderdialog d;
    d.title = "Select Directory";
    if (d.execute()) pDefaultOutputFolder->settext(d.folder);
  };
  OKBtn->onclick = [this] { OKBtnClick(); };
}

void Tdefaultoutputfolderdlg::OKBtnClick() {
  // Blanks alone would make every output go into a folder named by them.
  std::string text = trimset(pDefaultOutputFolder->text(), " ");
  pDefaultOutputFolder->settext(text);
  if (text.empty() || sys::folderexists(text)) return;
  // Set before the question, so that No leads back to the box with the text kept. It also stands
  // after the folder has been made, and the next OK then finds that folder. A failed creation
  // replaces it with mrcancel.
  modalresult = mrnone;
  if (!askyesno("Folder " + text + " does not exist. Create it now?")) return;
  if (!sys::createfolder(text)) {
    showerror("Unable to create folder as written. Perhaps you can do it yourself ...");
    modalresult = mrcancel;
  }
}

Tdefaultoutputfolderdlg& outputfolderform() { return keptform<Tdefaultoutputfolderdlg>(); }

// ---- log-file option and output copy ---------------------------------------------

TOptionsDlg::TOptionsDlg() : tform("TOptionsDlg", "Options") {
  setflow(tflow::horizontal);
  Option = comborow(*this, {"", "Output Log File option:", rowend::none, &OptionLabel}, "Option",
                    tcombostyle::dropdownlist, {"Overwrite", "Append"});
  addokcancel(*this, "OK", "Cancel");
  HelpBtn = addhelp(*this, helpcontext);
  onshow = [this] { Option->setitemindex(0); };  // not again when help returns
}

TOutputDialog::TOutputDialog(const std::string& prompt) : tform("TOutputDialog", "Output ") {
  setflow(tflow::horizontal);
  OutputFn = plainrow(*this, {"Prompt", prompt, rowend::none, &Prompt}, "OutputFn");
  widennamebox(*OutputFn);
  SaveTextDialog = add<tsavedialog>("SaveTextDialog");
  SaveTextDialog->filter = "Text Files|*.txt";
  SaveTextDialog->defaultext = "txt";
  addokcancel(*this, "OK", "Cancel");
  OutputFn->ondblclick = [this] {
    SaveTextDialog->filename = OutputFn->text();
    if (SaveTextDialog->execute()) OutputFn->settext(SaveTextDialog->filename);
  };
}

// ---- technical support and about -------------------------------------------------

Ttechsupportdlg::Ttechsupportdlg() : tform("Ttechsupportdlg", " Technical Support") {
  UnitedStatesLabel = add<tlabel>("UnitedStatesLabel", "United States:");
  EmailUS = add<tbutton>("EmailUS", "");
  Phone = add<tlabel>("Phone");
  OtherCountriesLabel = add<tlabel>("OtherCountriesLabel", "All Other");
  EmailOther = add<tbutton>("EmailOther", "");
  OKBtn = addokbutton(*this);
  // Copied into both handlers, because this local is gone by the time a button is clicked. The
  // addresses are read through the form at the click, so they are those of the latest refresh.
  auto mail = [](const std::string& address) {
    if (!address.empty()) sys::opendocument("mailto:" + address);
  };
  EmailUS->onclick = [this, mail] { mail(emailus); };
  EmailOther->onclick = [this, mail] { mail(emailother); };
  onshow = [this] { refresh(); };
  refresh();
}

// Trimming comes first, so a setting of blanks counts as unset: it shows the placeholder and
// disables the button. A later refresh enables the button again once an address is there.
void Ttechsupportdlg::refresh() {
  emailus = trimset(readregtext(workbenchkey, "SupportEmail", ""), " ");
  emailother = trimset(readregtext(workbenchkey, "SupportEmailOther", ""), " ");
  std::string phone = trimset(readregtext(workbenchkey, "SupportPhone", ""), " ");
  EmailUS->setcaption("E-mail: " + (emailus.empty() ? std::string(nosupportaddress) : emailus));
  EmailOther->setcaption("E-mail: " + (emailother.empty() ? std::string(nosupportaddress) : emailother));
  EmailUS->setenabled(!emailus.empty());
  EmailOther->setenabled(!emailother.empty());
  Phone->setcaption("Telephone and fax: " + (phone.empty() ? std::string(nosupportphone) : phone));
}

Ttechsupportdlg& techsupportform() { return keptform<Ttechsupportdlg>(); }

TAboutBox::TAboutBox() : tform("TAboutBox", "About") {
  ProgramIcon = add<tlabel>("ProgramIcon");
  ProgramIcon->setpicture(programiconresource());
  seticon(programicon);
  ProductName = add<tlabel>("ProductName", "VANTOR");
  Version = add<tlabel>("Version", "Version " + sys::programversiontext());
  Copyright = add<tlabel>("Copyright", noticeline);
  Copyright->setwordwrap(true);
  OKButton = addokbutton(*this, "OK", "OKButton");
}

TAboutBox& aboutbox() { return keptform<TAboutBox>(); }

}  // namespace vt
