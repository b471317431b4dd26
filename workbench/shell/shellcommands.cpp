#include "workbench/shell/shellcommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/graphics.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/process.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/shelldialogs.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

using namespace vt::forms;
namespace fs = std::filesystem;

namespace {

// Settings stored at once; a registry that cannot be written is reported
// and the command goes on.
template <class W>
void store(W&& write) {
  try {
    write();
  } catch (const eregistryexception& e) {
    showerror(e.what());
  }
}

std::string trimmed(const std::string& s) { return trimset(s, " "); }

// The existing file path names, found as the reader finds it (letter case
// ignored when the exact name is absent); empty when there is none.
std::string existing(const std::string& path) {
  std::string r = sys::resolveexisting(path);
  std::error_code ec;
  return !r.empty() && fs::is_regular_file(fs::path(r), ec) ? r : std::string();
}

bool samefile(const std::string& a, const std::string& b) {
  std::string ra = existing(a), rb = existing(b);
  if (ra.empty() || rb.empty()) return false;
  std::error_code ec;
  return fs::equivalent(fs::path(ra), fs::path(rb), ec);
}

// A new name is taken when a file answers to it, unless that file is the
// dataset's own under another letter case (a rename that changes case only).
bool taken(const std::string& path, const std::string& own) {
  std::error_code ec;
  if (fs::exists(fs::path(sys::normalizepath(path)), ec)) return true;
  std::string r = existing(path);
  return !r.empty() && !samefile(r, own);
}

std::string fullpath(const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(sys::normalizepath(folder)), ec);
  return ec ? folder : p.lexically_normal().string();
}

}  // namespace

// ---- file steps ----------------------------------------------------------------

namespace {

// source's bytes into the new file temp, which will be target; empty, or
// the reason it failed.
std::string copybytes(const std::string& source, const std::string& temp, const std::string& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return "Unable to read file " + source + ": " + sys::errortext(errno);
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) {
    const int why = errno;
    ::close(in);
    return "Unable to write file " + target + ": " + sys::errortext(why);
  }
  std::vector<char> buf(1 << 16);
  std::string failed;
  for (;;) {
    const ssize_t got = ::read(in, buf.data(), buf.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failed = "Unable to read file " + source + ": " + sys::errortext(errno);
      break;
    }
    if (got == 0) break;
    for (ssize_t at = 0; at < got && failed.empty();) {
      const ssize_t put = ::write(out, buf.data() + at, static_cast<std::size_t>(got - at));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) failed = "Unable to write file " + target + ": " + sys::errortext(put < 0 ? errno : ENOSPC);
      else at += put;
    }
    if (!failed.empty()) break;
  }
  ::close(in);
  // A full disk may show only at the close.
  if (::close(out) != 0 && failed.empty()) failed = "Unable to write file " + target + ": " + sys::errortext(errno);
  return failed;
}

}  // namespace

bool copydataset(const std::string& oldname, const std::string& newname) {
  const std::string oh = headerfilename(oldname), od = datafilename(oldname);
  const std::string nh = headerfilename(newname), nd = datafilename(newname);
  // Copying a file onto itself would truncate it before it is read.
  if (samefile(oh, nh) || samefile(od, nd)) {
    showerror(nosamedataset + stripext(oldname));
    return false;
  }
  // The pair is replaced as a dataset save replaces it: both files copied
  // under this process's temporary names, then renamed together with the
  // note a killed copy is completed from, so the target is the old pair or
  // the new one, and a failure keeps the old one.
  tsavegroup copy;
  for (const auto& [from, to] : {std::pair{oh, nh}, std::pair{od, nd}}) {
    completekilledsave(to);
    sys::removestaletemps(to);  // what a killed copy to this name left
    const std::string source = existing(from);
    const std::string temp = savetempname(to);
    const std::string failed =
        source.empty() ? "Unable to read file " + from + ": " + sys::errortext(ENOENT) : copybytes(source, temp, to);
    if (!failed.empty()) {
      sys::deletefile(temp);
      showerror("Error copying file! " + failed);
      return false;
    }
    copy.take(temp, to);
  }
  std::string target;
  int why = 0;
  if (!copy.commitquietly(target, why)) {
    showerror("Error copying file! Unable to write file " + target + ": " + sys::errortext(why));
    return false;
  }
  return true;
}

std::function<void()> betweenrenamemoves;

bool renamedataset(const std::string& oldname, const std::string& newname) {
  const std::string oh = headerfilename(oldname), od = datafilename(oldname);
  const std::string nh = headerfilename(newname), nd = datafilename(newname);
  if (trimmed(oldname).empty() || trimmed(newname).empty()) {
    showerror("ERROR: Both the current and the new name of the dataset are needed.");
    return false;
  }
  for (const std::string& f : {oh, od})
    if (existing(f).empty()) {
      showerror("ERROR: File " + f + " does not exist. Nothing was renamed.");
      return false;
    }
  if (taken(nh, oh) || taken(nd, od)) {
    showerror("ERROR: Dataset " + stripext(newname) + " already exists. Nothing was renamed.");
    return false;
  }
  if (!sys::movefile(oh, nh)) {
    showerror("Problem renaming " + oh);
    return false;
  }
  if (betweenrenamemoves) betweenrenamemoves();
  if (!sys::movefile(od, nd)) {
    showerror("Problem renaming " + od);
    // Half a dataset under each name would be no dataset at all.
    if (!sys::movefile(nh, oh)) showerror("ERROR: Unable to move " + nh + " back to " + oh + ".");
    return false;
  }
  return true;
}

bool makefolder(const std::string& folder, const std::string& name) {
  const std::string bare = trimmed(name);
  if (bare.empty()) return false;
  std::error_code ec;
  return fs::create_directory(fs::path(sys::normalizepath(sys::joinpath(folder, bare))), ec) && !ec;
}

std::int32_t copylastlog(const std::string& target, char mode) {
  const bool append = mode == 'A' || mode == 'a';
  // Blanks around the name are no part of it; blanks alone name no file.
  const std::string name = trimmed(target);
  const std::string log = logcounter >= 1 ? lognamefor(trimmedscratchfolder(), logcounter) : std::string();
  // Read the log first, so a missing one leaves the target as it was.
  std::ifstream in(sys::normalizepath(log), std::ios::binary);
  if (log.empty() || !in) {
    showerror("ERROR: No output log found.");
    return ENOENT;
  }
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::error_code ec;
  if (fs::equivalent(fs::path(sys::normalizepath(name)), fs::path(sys::normalizepath(log)), ec))
    return 0;  // the log already holds itself
  textfile out;
  out.encoding = textencoding::utf8;
  // A copy replaces the file whole; an append adds to the file in place.
  std::int32_t r = append ? opentextfile(out, name, 'A', true) : opentextfilereplacing(out, name, true);
  if (r != 0) return r;
  try {
    if (append) out.writeline("");
    out.writebytes(bytes.data(), bytes.size());
    out.commit();
  } catch (const einouterror& e) {
    r = 101;
    showerror(std::string("ERROR: ") + e.what());  // names the file and the reason
  }
  closetextfile(out);
  return r;
}

// ---- folders ---------------------------------------------------------------------

void changedefaultfolder(TMainForm& f) {
  tfolderdialog d;
  d.title = "Select Folder";
  d.folder = sys::currentfolder();
  if (d.execute()) f.RunChangeDir(fullpath(d.folder));
}

void setdefclick(TMainForm& f) {
  TDefaultDirectoryDlg d;
  if (d.showmodal() == mrok) f.RunChangeDir(d.chosenfolder());
}

void createnewfolder(TMainForm&) {
  TNewDirDlg d;
  if (d.showmodal() != mrok) return;
  if (makefolder(d.chosenfolder(), d.NewDirName->text()))
    sys::messagebox(sys::msgkind::information, "Folder sucessfully created.");
  else showerror("Error. Folder could not be created.");
}

// ---- datasets --------------------------------------------------------------------

void copyvantorfile(TMainForm& f) {
  TCopyFileDlg d;
  if (d.showmodal() != mrok) return;
  std::string oldname = trimmed(d.OldFn->text()), newname = trimmed(d.NewFn->text());
  if (oldname.empty() || newname.empty()) return;
  const std::string target = datafolderfn(newname);
  // An existing dataset of the new name is overwritten; the line says so.
  std::error_code ec;
  const bool replaces = fs::exists(fs::path(sys::normalizepath(headerfilename(target))), ec) ||
                        fs::exists(fs::path(sys::normalizepath(datafilename(target))), ec);
  if (copydataset(oldname, target))
    f.Memo1->addline("Dataset " + stripext(oldname) + " copied to " + stripext(target) +
                     (replaces ? ", replacing the dataset of that name." : "."));
}

void renamevantorfile(TMainForm&) {
  TRenameFileDlg d;
  if (d.showmodal() == mrok) renamedataset(trimmed(d.OldFn->text()), trimmed(d.NewFn->text()));
  lastoutput = trimmed(d.NewFn->text());  // the name as the rename used it
}

// ---- printer, editor, logs, exit -------------------------------------------------

void printsetup(TMainForm&) { forms::printersetup(); }

void starttexteditor(TMainForm& f) {
  std::string editor = trimmed(texteditor);
  if (editor.empty()) {
    showerror("ERROR: No text editor is set.");
    return;
  }
  if (shellrun(editor, {}, f.currdirtext(), sw_shownormal) <= 32)
    showerror("ERROR: Unable to start the text editor " + editor + ". Choose one under Options > Helper Applications.");
}

void openpreviouslog(TMainForm&) {
  TViewLogFile& v = viewlogform();
  if (v.showing()) v.fill();  // already open: no new activation
  v.show();
}

void exitprogram(TMainForm& f) { f.close(); }

// ---- options ---------------------------------------------------------------------

void toggledatachecking(TMainForm& f) {
  f.DataChecking1->setchecked(!f.DataChecking1->checked());
  datachecking = f.DataChecking1->checked();
}

void togglegraphicaldendrograms(TMainForm& f) {
  f.DisplayGraphicalDendrograms1->setchecked(!f.DisplayGraphicalDendrograms1->checked());
}

void toggleunicodelabels(TMainForm& f) {
  if (f.LongLabels1->checked()) f.LongLabels1->setchecked(false);
  else if (!warnokcancel("Datasets created with unicode labels cannot be read by versions of VANTOR prior to 6.318."))
    f.LongLabels1->setchecked(true);
  bool on = f.LongLabels1->checked();
  labelmode = on ? 3 : 2;
  store([on] { writeregstr("UnicodeLabels", on ? "1" : "0"); });
}

void widthofcolumns(TMainForm&) {
  // A width past what a report prints is refused and asked again as typed.
  std::string answer = std::to_string(columnwidth);
  while (inputquery("Width of Columns", "Width of Columns (0 for autosizing):", answer)) {
    std::int32_t v = columnwidth;
    if (strtointrange("Width of Columns", trimblanks(answer), v, 0, reportwidthmax, true, columnwidth) != 0) continue;
    columnwidth = v;
    store([] { writeregint("ColumnWidth", columnwidth); });
    return;
  }
}

bool pagesizecommand(TMainForm&) {
  TPageSizeDlg d;
  d.Size->settext(std::to_string(pagesize));
  std::int32_t v = pagesize;
  do
    if (d.showmodal() != mrok) return false;
  while (strtoint(*d.Size, v, true, v, 1, INT32_MAX) != 0);
  if (v < 25) {
    sys::messagebox(sys::msgkind::warning,
                    "WARNING: Page sizes < 25 not allowed. A page size of 25 has be substituted.");
    v = 25;
  }
  pagesize = v;
  return true;
}

void scratchfoldercommand(TMainForm&) {
  TSelectScratchFolder& d = scratchfolderform();
  if (d.showmodal() != mrok) return;
  scratchpath = d.SpecifiedFolder->text();
  store([] { writeregstr("ScratchPath", scratchpath); });
}

void outputfoldercommand(TMainForm&) {
  Tdefaultoutputfolderdlg& d = outputfolderform();
  if (d.showmodal() == mrok) outputdir = d.pDefaultOutputFolder->text();
}

bool logfileoptions(TMainForm&) {
  TOptionsDlg d;
  if (d.showmodal() != mrok) return false;
  logoption = d.Option->text().substr(0, 9);
  return true;
}

void copylogfile(TMainForm&, bool append) {
  TOutputDialog d(append ? "File to append output to:" : "File to copy output to:");
  d.OutputFn->settext(copyoutputname);
  if (d.showmodal() != mrok) return;
  copyoutputname = d.OutputFn->text();
  copylastlog(copyoutputname, append ? 'A' : 'O');
}

// ---- help ------------------------------------------------------------------------

void helptopics(TMainForm&) {
  if (helphandler) {
    showhelpcontext(10);
    return;
  }
  if (!sys::fileexists(helpfile)) {
    sys::messagebox(sys::msgkind::information, "The help file " + helpfile + " was not found.");
    return;
  }
  if (!sys::opendocument(helpfile)) showerror("ERROR: Unable to open the help file " + helpfile + ".");
}

void tutorial(TMainForm&) {
  std::string address = trimmed(readregtext(workbenchkey, "TutorialAddress", ""));
  if (address.empty()) {
    sys::messagebox(sys::msgkind::information, notutorial);
    return;
  }
  if (!sys::opendocument(address)) showerror("ERROR: Unable to open " + address + ".");
}

void technicalsupport(TMainForm&) { techsupportform().showmodal(); }

void aboutcommand(TMainForm&) { aboutbox().showmodal(); }

// ---- publication -----------------------------------------------------------------

void publishfilecommands(const std::function<void(const std::string&, commandroutine)>& add) {
  auto plain = [&add](const char* name, void (*run)(TMainForm&)) { add(name, nodataset(run)); };
  plain("SetDefaultDir1Click", changedefaultfolder);
  plain("SpeedNewClick", changedefaultfolder);
  plain("SetDefClick", setdefclick);
  plain("New1Click", createnewfolder);
  plain("Copy1Click", copyvantorfile);
  plain("RenameVantorFile1Click", renamevantorfile);
  plain("PrintSetup1Click", printsetup);
  plain("LoadAsciiFile1Click", starttexteditor);
  plain("OpenPreviousLogFile1Click", openpreviouslog);
  plain("Exit1Click", exitprogram);
  plain("DataChecking1Click", toggledatachecking);
  plain("DisplayGraphicalDendrograms1Click", togglegraphicaldendrograms);
  plain("LongLabels1Click", toggleunicodelabels);
  plain("Widthofcolumns1Click", widthofcolumns);
  plain("PageSize1Click", [](TMainForm& f) { pagesizecommand(f); });
  plain("ScratchFolder1Click", scratchfoldercommand);
  plain("Outputfolder1Click", outputfoldercommand);
  plain("LogFileOptions1Click", [](TMainForm& f) { logfileoptions(f); });
  plain("CopyLogFile1Click", [](TMainForm& f) { copylogfile(f, false); });
  plain("Append1Click", [](TMainForm& f) { copylogfile(f, true); });
  plain("HelpTopics1Click", helptopics);
  plain("Tutorial1Click", tutorial);
  plain("Technicalsupport1Click", technicalsupport);
  plain("About1Click", aboutcommand);
}

void publishfilehandlers(handlerregistry& r) {
  // The button beside the folder box has no menu entry: it records nothing.
  r.publish("SpeedNewClick", [](TMainForm& f) { changedefaultfolder(f); });
}

}  // namespace vt
