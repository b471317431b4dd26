/*
 * Carries out a run of the program on a session object, with no window needed. The settings are
 * read first, then the arguments either go to the batch hook or name a network with optional
 * attribute and coordinates files, which are loaded in that order before the graph is drawn.
 * Readers, layout and interpreter share the session passed to them, and its status gathers the
 * outcome for the caller.
 */
#include "drawing/app/vs_session.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "drawing/app/vs_batch.h"
#include "drawing/app/vs_registry.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_vnafiles.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"

namespace vt::drawing {

const char* const unknownfiletypemessage = "Unable to ascertain filetype -- make sure to use std extensions.";
const char* const batchnotbuiltmessage = "Batch files are not built yet.";

// The hooks capture nothing and get the session as an argument, so a copied or moved set of them
// works with whichever session calls it.
tdrawinghooks defaultdrawinghooks() {
  tdrawinghooks d;
  d.mdslayout = [](tdrawsession& s, bool current, std::int32_t criterion, std::int32_t distance, std::int32_t prox) {
    mdslayout(s.graph, s.layout, current, criterion, distance, prox);
  };
  d.loadvna = [](tdrawsession& s, const std::string& fn) { return loadvna(s.graph, s.files, fn); };
  d.runbatch = [](tdrawsession& s, const std::string& fn) { return runbatchfile(s, fn, nullptr); };
  return d;
}

// The virtual canvas until a window gives its own.
tdrawsession::tdrawsession() { setcanvassize(1024, 768); }

void tdrawsession::message(const std::string& text) {
  if (messagesink) messagesink(text);
  else sys::messagebox(sys::msgkind::information, text);
}

void tdrawsession::fail(const std::string& text) {
  // Overwrites whatever status was there, while message leaves the status alone.
  status = 1;
  if (messagesink) messagesink(text);
  else sys::messagebox(sys::msgkind::error, text);
}

bool setdefaultfolder(tdrawsession& s, const std::string& folder) {
  // The folder is recorded only after the change of the current folder succeeded, so the two
  // cannot drift apart.
  if (folder.empty() || !sys::folderexists(folder) || !sys::setcurrentfolder(folder)) return false;
  s.defaultfolder = folder;
  return true;
}

// The letter after the last dot decides, whatever follows it: "a.clu" gives 4 and "a.vec" gives 5.
// Only VNA needs its whole extension, so "a.vna" gives 6. A name that ends in a dot gives 0.
std::int32_t filetypefromext(const std::string& fn) {
  const auto slash = fn.find_last_of("\\/");
  const auto dot = fn.find_last_of('.');
  // A dot before the last separator belongs to a folder: "data.d/net" has no extension and counts
  // as a dataset.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return 2;
  std::string ext = fn.substr(dot);
  // toupper is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ext.size() < 2) return 0;
  switch (ext[1]) {
    case '#':
      return 2;
    case 'D':
      return 1;
    case 'N':
      return 3;
    case 'C':
      return 4;
    case 'V':
      return ext == ".VNA" ? 6 : 5;
    default:
      return 0;
  }
}

bool startsbatch(const std::vector<std::string>& args) {
  return !args.empty() && args[0].size() >= 5 && asciilower(args[0].substr(0, 5)) == "batch";
}

namespace {

std::string vssession_filename(const std::string& path) {
  const auto cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The folders are compared as places on disk, so different spellings of one folder match. The path
// is made absolute first because a bare file name has no parent folder. An error or an empty
// scratch setting gives false, and then the file is kept.
bool vssession_inscratch(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
  const std::string scratch = trimblanks(workbenchscratchfolder());
  return !ec && !scratch.empty() && std::filesystem::equivalent(folder, scratch, ec) && !ec;
}

void vssession_runbatch(tdrawsession& s, const std::vector<std::string>& args) {
  // Unquoted blanks in the path split it into words: join them again.
  std::string commandfile = args.size() > 1 ? args[1] : std::string();
  // The arguments "batch", "C:/My" and "files/run.txt" give "C:/My files/run.txt".
  for (std::size_t i = 2; i < args.size(); ++i) commandfile += " " + args[i];
  s.lastfile.clear();
  auto& run = s.hooks.runbatch;
  if (!run) {
    s.fail(batchnotbuiltmessage);
    return;  // a file that did not run is never deleted
  }
  // A status set by the interpreter is kept; in particular 2 must survive for the test that
  // follows.
  if (!run(s, commandfile) && s.status == 0) s.status = 1;
  if (s.status == 2) return;  // not run: the file stays
  // The workbench's hand-over file, and only that exact name in the
  // workbench's scratch folder, is used up: a user's own vantor.txt stays.
  if (vssession_filename(commandfile) == "vantor.txt" && vssession_inscratch(commandfile)) sys::deletefile(commandfile);
}

}  // namespace

void runcommandline(tdrawsession& s, const std::vector<std::string>& args) {
  if (args.empty()) return;
  if (startsbatch(args)) {
    vssession_runbatch(s, args);
    return;
  }
  TGraph& g = s.graph;
  tnetworkfilestate& files = s.files;
  // Only datasets and VNA files are read from here. DL and Pajek names get the same message as an
  // unknown extension.
  switch (filetypefromext(args[0])) {
    case 2: {
      files.networkfile = args[0];
      bool hascoords = false;
      if (!loadnetworkfile(g, files, hascoords, 1, 0.0001, 1E36)) {
        s.status = 1;  // the reader said why
        return;
      }
      // Without a coordinates file the network is laid out; the layout is
      // installed with the layouts, until then the reader's places stay.
      if (args.size() <= 2 && s.hooks.mdslayout) s.hooks.mdslayout(s, g.np > 300, 1, 3, 0);
      break;
    }
    case 6:
      if (!s.hooks.loadvna) {
        files.vnafile = args[0];
        s.fail("VNA files are not built yet.");
        return;
      }
      if (!s.hooks.loadvna(s, args[0])) {
        s.status = 1;
        return;
      }
      break;
    default:
      s.fail(unknownfiletypemessage);
      break;
  }
  const bool network = g.np > 0;
  bool attributes = false;
  if (args.size() > 1) {
    files.attributefile = args[1];
    // A failed attribute or coordinates file sets the status but does not stop the run, so the
    // network is still drawn.
    attributes = loadattributefile(g, files, 1);
    // Coloured by the second attribute; a file of one attribute by that one,
    // so that a network and its one attribute never draw all alike.
    if (attributes) g.colorbyattrib(g.attributecount() > 2 ? 2 : 1);
    else s.status = 1;
  }
  if (args.size() > 2) {
    files.coordinatesfile = args[2];
    if (!loadcoordinates(g, files, 1)) s.status = 1;
  }
  if (network) s.caption = networkcaption(files, attributes);
  g.draw(true);
}

// A network from a VNA file has no networkfile, so the VNA name steps in. Folder and last
// extension are dropped: "data/camp.92.txt" shows as "camp.92".
std::string networkcaption(const tnetworkfilestate& files, bool attributes) {
  const auto stem = [](const std::string& fn) { return std::filesystem::path(fn).stem().string(); };
  std::string caption =
      "Vistane " + versionstring() + " - " + stem(files.networkfile.empty() ? files.vnafile : files.networkfile);
  if (attributes) caption += " and " + stem(files.attributefile);
  return caption;
}

void firstactivationsettings(tdrawsession& s) {
  registerprogrampath();
  s.magepath = loadhelperpaths();
  loadstyledefaults(s.graph.settings);
  s.lastfile = regreadstring("LastFile", s.lastfile);
  s.defaultfolder = regreadstring("DefaultFolder", sys::currentfolder());
  s.vantorfolder = "xxx";
  // A hand-over is taken after the stored settings are read, so that it wins over the stored
  // folder and clears the last file.
  if (takevantorfolderhandover(s.vantorfolder)) {
    s.lastfile.clear();
    s.defaultfolder = s.vantorfolder;
  }
  // The session's own folder is passed back in. Success therefore changes only the current folder,
  // and a failure leaves the stored name, which the open dialog then starts from.
  setdefaultfolder(s, s.defaultfolder);
  s.opendialogfolder = s.defaultfolder;
}

void closesettings(const tdrawsession& s) { writedrawregstr("DefaultFolder", s.defaultfolder); }

}  // namespace vt::drawing
