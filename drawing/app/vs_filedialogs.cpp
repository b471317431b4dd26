#include "drawing/app/vs_filedialogs.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/names/uregistry.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_session.h"
#include "drawing/model/vs_relayout.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/foldertree.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/messages.h"
#include "platform/system/process.h"

namespace vt::drawing {

namespace {

bool vsfiledialogs_executable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::is_regular_file(st)) return false;
  const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  return (st.permissions() & exec) != fs::perms::none;
}

}  // namespace

TDefaultFolderDlg::TDefaultFolderDlg() : tform("TDefaultFolderDlg", "Select Default Folder") {
  std::vector<std::string> roots{"/"};
  if (const char* home = std::getenv("HOME"); home && sys::folderexists(home)) roots.emplace_back(home);
  DriveComboBox1 = add<forms::tcombobox>("DriveComboBox1", forms::tcombostyle::dropdown, roots);
  DirectoryListBox1 = add<forms::tfoldertree>("DirectoryListBox1");
  DriveComboBox1->onselect = [this] { DirectoryListBox1->setfolder(DriveComboBox1->text()); };
  SetAsDefault = add<forms::tcheckbox>("SetAsDefault", "Set as default", true);
  OKBtn = buttons().add<forms::tbutton>("OKBtn", "OK", forms::mrok);
  OKBtn->setdefault(true);
  CancelBtn = buttons().add<forms::tbutton>("CancelBtn", "Cancel", forms::mrcancel);
  CancelBtn->setcancel(true);
}

bool TDefaultFolderDlg::ask(const std::string& folder, std::string& chosen, bool& setasdefault) {
  DirectoryListBox1->setfolder(folder);
  if (showmodal() != forms::mrok) return false;
  chosen = DirectoryListBox1->selectedfolder();
  setasdefault = SetAsDefault->checked();
  return true;
}

bool applydefaultfolder(tdrawsession& s, const std::string& folder, bool setasdefault) {
  if (folder.empty() || !sys::folderexists(folder) || !sys::setcurrentfolder(folder)) return false;
  s.opendialogfolder = folder;
  if (setasdefault) {
    s.defaultfolder = folder;
    writedrawregstr("DefaultFolder", folder);
  }
  return true;
}

TFindProgramDlg::TFindProgramDlg() : tform("TFindProgramDlg", "Find Program") {
  PromptLabel = add<forms::tlabel>("PromptLabel", "");
  ProgramFn = add<forms::tedit>("ProgramFn");
  BrowseBtn = buttons().add<forms::tbutton>("BrowseBtn", "Browse");
  BrowseBtn->onclick = [this] {
    forms::topendialog d(this, "OpenProgramDialog");
    d.defaultext = ".exe";
    d.initialdir = "/usr/bin";
    if (d.execute()) ProgramFn->settext(d.filename);
  };
  ExitBtn = buttons().add<forms::tbutton>("ExitBtn", "Exit", forms::mrok);
  ExitBtn->setdefault(true);
}

std::string findprogram(const std::string& name) {
  TFindProgramDlg d;
  d.setcaption("Find " + name + " program");
  d.PromptLabel->setcaption("Please identify the folder and filename of the " + name + " program.");
  d.ProgramFn->settext(name);
  d.showmodal();
  return d.ProgramFn->text();
}

std::string mageprogram(const tdrawsession& s) {
  const std::string p = resolvemagepath(s.magepath);
  return !p.empty() && vsfiledialogs_executable(p) ? p : std::string();
}

std::string defaultmagefile(const tdrawsession& s) {
  const std::string& network = s.files.networkfile.empty() ? s.files.vnafile : s.files.networkfile;
  if (network.empty()) return (std::filesystem::path(sys::currentfolder()) / magefilename).string();
  std::filesystem::path p(sys::normalizepath(network));
  p.replace_extension(".kin");
  return p.string();
}

const char* const nomageprogramnote = " No Mage program was found to show it.";

bool exporttomagecommand(tdrawsession& s, const std::function<std::string(const std::string&)>& ask,
                         const std::function<std::string(const std::string&)>& choose) {
  std::string fn = defaultmagefile(s);
  if (choose) {
    fn = choose(fn);
    if (fn.empty()) return false;
  }
  std::string program = mageprogram(s);
  if (program.empty()) {
    s.magepath = ask ? ask("MAGE") : std::string();
    program = mageprogram(s);
    // Launch Mage has nothing to show without the program; a save still saves.
    if (program.empty() && !choose) return false;
  }
  if (!program.empty()) savemagepath(s.magepath);
  if (!writemagefile(s.graph, s.layout, fn)) return false;
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(sys::normalizepath(fn), ec);
  if (ec) p = sys::normalizepath(fn);
  std::string text = "Saved mage file " + p.filename().string() + " in folder " + p.parent_path().string();
  if (program.empty()) text += nomageprogramnote;
  else if (!sys::startprogram(program, {p.string()})) s.fail("Unable to start " + program);
  s.message(text);
  return true;
}

}  // namespace vt::drawing
