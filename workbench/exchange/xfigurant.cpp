/*
 * Reads Figurant files into a network dataset and, where the file has them, a coordinate dataset,
 * and writes such files from a network with optional coordinates and node attributes. Each
 * direction has a dialog, a function that does the work and a loop that shows the dialog again
 * until the work succeeds or the user cancels. The loops keep the answers in importfigurant and
 * exportfigurant, from which a repeated dialog is filled. For an export, figurantcoordchoice tells
 * whether the coordinates are left out, computed by figurantmds, drawn at random or loaded from a
 * dataset.
 */
#include "workbench/exchange/xfigurant.h"
#include "workbench/exchange/xfigurantform.h"

#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/ubmatrix.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "foundation/uglobalrandom.h"
#include "kernels/scaling/ufigurantlayout.h"
#include "platform/system/files.h"
#include "textforms/loutput.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/uparser.h"
#include "formats/figurant/ufigurant.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/waitingform.h"

namespace vt {

using namespace vt::forms;

importfigurantsettings importfigurant;
exportfigurantsettings exportfigurant;

// The numbers are the cases of the switch in exportfigurantfile. The words are compared exactly,
// in capitals, and other text is 4, the name of a coordinate dataset.
std::int32_t figurantcoordchoice(const std::string& entry) {
  if (entry.empty() || entry == "NONE") return 1;
  if (entry == "MDS") return 2;
  if (entry == "RANDOM") return 3;
  return 4;
}

// Loads the attribute dataset and leaves the chosen columns in att.cdsl. "ATTRIB COLS 1 TO 3, 8
// 10" gives the name ATTRIB, the keyword COLS and the columns 1, 2, 3, 8 and 10.
bool figurantloadattributes(const std::string& entry, smatrix& att) {
  // The dataset name is the first word as typed: a path keeps its folders
  // and letter case, which the tokenizer would split and upper-case.
  const std::string text = trimblanks(entry);
  const std::size_t end = text.find_first_of(" \t,");
  const std::string name = text.substr(0, end);
  if (att.load(name) != 0) return false;
  parser p;
  // Without a separator end is npos, and npos + 1 wraps round to 0: substr would then hand the
  // dataset name itself to the parser as a column list.
  p.setbuffer(end == std::string::npos ? std::string() : text.substr(end + 1));
  const std::string word = p.nexttoken();
  // Three letters are enough, so COL, COLS and COLUMNS all pass.
  if (word.compare(0, 3, "COL") == 0) {
    // the columns follow
  } else if (word.compare(0, 3, "ROW") == 0) {
    showerror("Sorry, this procedure can only work with column attributes.");
    return false;
  } else if (!word.empty()) {
    // The word was no keyword but the start of the list, as in "ATTRIB 1 TO 3", so it goes back
    // into the buffer that is read below.
    p.replacetoken();
  }
  std::string list = trimblanks(p.getbuffer());
  // A dataset named alone, or with nothing after COLS, stands for all its columns.
  if (list.empty()) list = "ALL";
  if (parsenumlist(list, att.cdsl, 1, att.nc, 1) != 0) return false;
  // A column outside the dataset is refused by number, so column 12 of a dataset with 10 columns
  // does not get as far as the writer.
  for (std::int32_t k = 1; k <= att.cdsl.n; ++k)
    if (att.cdsl.iget(k) < 1 || att.cdsl.iget(k) > att.nc) {
      showerror("ERROR: Column " + intstr(att.cdsl.iget(k)) + " is not in dataset " + name + ".");
      return false;
    }
  return true;
}

// Lays the actors out in two dimensions from the distances in the network and stores the result in
// crd, one row for each actor. The caller has made sure that net is square. A status other than 0
// means crd could not be allocated.
smallint figurantmds(const simatrix& net, smatrix& crd) {
  const std::int32_t n = net.nc;
  std::vector<float> d, c;
  showwaiting("Calculating ...", 0, false, 10);
  figurantdistances(net, d);
  closewaiting();
  figurantlayout(d, n, c);
  if (const smallint st = crd.allocsize(n, 2); st != 0) return st;
  for (std::int32_t i = 1; i <= n; ++i) {
    // The layout holds the two coordinates of an actor side by side, counted from 0: actor 3 has
    // c[4] and c[5].
    crd.fput(i, 1, c[static_cast<std::size_t>(i - 1) * 2]);
    crd.fput(i, 2, c[static_cast<std::size_t>(i - 1) * 2 + 1]);
  }
  return 0;
}

// ---- import --------------------------------------------------------------------

TImportFigurDlg::TImportFigurDlg() : tform("TImportFigurDlg", "Import Figurant") {
  auto* g = add<tgroupbox>("GroupBox1", "");
  g->setflow(tflow::grid, 3);
  tbutton* button = nullptr;
  OpenFigurantDialog = add<topendialog>("OpenFigurantDialog");
  OpenFigurantDialog->filter = "Figurant files|*.fgt|Text files|*.txt;*.prn|All files|*.*";
  InputFn = filerow(*g, "Input file:", "InputFn", "InputBtn", button, "Browse files");
  wirebrowse(*InputFn, button, [this] {
    OpenFigurantDialog->initialdir = sys::currentfolder();
    OpenFigurantDialog->filename = InputFn->text();
    if (!OpenFigurantDialog->execute()) return;
    InputFn->settext(fullpathnames ? OpenFigurantDialog->filename : nameonly(OpenFigurantDialog->filename));
  });
  OutputNetFn = filerow(*g, "(Output) - Network dataset:", "OutputNetFn", "OutputNetBtn", button, "Browse files");
  wirebrowse(*OutputNetFn, button, [this] { browsedatasetout(*OutputNetFn); });
  outputnamebox(*OutputNetFn);
  OutputCoordFn =
      filerow(*g, "(Output) - Coordinate dataset:", "OutputCoordFn", "OutputCoordBtn", button, "Browse files");
  wirebrowse(*OutputCoordFn, button, [this] { browsedatasetout(*OutputCoordFn); });
  outputnamebox(*OutputCoordFn);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // Both output names are rebuilt whenever the input changes, replacing names typed before. The
  // suffix keeps the two datasets apart.
  InputFn->onchange = [this] {
    const std::string base = barename(InputFn->text());
    OutputNetFn->settext(base);
    OutputCoordFn->settext(base + "_Coords");
  };
}

bool importfigurantfile(const importfigurantsettings& s) {
  logfile log = logfile::stdcreate("Import figurant file", logbanner);
  log.dataset(s.inputfn);
  log.putfn("Output network dataset:", s.netfn);
  log.putfn("Output coordinates dataset: ", s.crdfn);
  log.lf(1);
  // The coordinates and the network are renamed into place together; an
  // import that fails leaves every earlier dataset whole.
  tsavegroup outputs;
  bmatrix net;
  smatrix crd;
  bool hascoords = false;
  if (readfigurant(s.inputfn, net, crd, hascoords) != 0) return false;
  log.writeline(intstr(net.nc) + " actors in Figurant file " + s.inputfn);
  bool saved = true;
  // A file without coordinates produces the network dataset alone.
  if (hascoords) {
    crd.display(log, 1024, -1, -1);
    saved = crd.save(s.crdfn) == 0;
  }
  if (saved) {
    net.display(log, 1024, -1, -1);
    // The commit is reached only when the network was saved, and this block only when the
    // coordinates, if there were some, were saved too. One failed save therefore keeps both
    // datasets from being put in place.
    saved = net.save(s.netfn) == 0 && outputs.commit();
  }
  // The save said why it failed; the log so far is shown and the dialog
  // comes back for other names.
  log.browse();
  if (!saved) return false;
  // Set only after the commit, so a failed import leaves the earlier lastoutput.
  lastoutput = s.netfn;
  return true;
}

void runimportfigurant() {
  importfigurantsettings& s = importfigurant;
  for (;;) {
    {
      // The dialog has a block of its own, so it is gone before the import starts; the answers
      // must be copied into the settings inside the block.
      TImportFigurDlg d;
      d.InputFn->settext(s.inputfn);
      std::string t;
      showoutputfn(t, "", s.netfn);
      d.OutputNetFn->settext(t);
      showoutputfn(t, "", s.crdfn);
      d.OutputCoordFn->settext(t);
      if (d.showmodal() != mrok) return;
      s.inputfn = d.InputFn->text();
      // A blank input name ends the command as Cancel does, before the output names are stored.
      if (trimblanks(s.inputfn).empty()) return;
      s.netfn = datafolderfn(trimblanks(d.OutputNetFn->text()));
      s.crdfn = datafolderfn(trimblanks(d.OutputCoordFn->text()));
    }
    if (importfigurantfile(s)) return;
  }
}

// ---- export --------------------------------------------------------------------

TExportFigurDlg::TExportFigurDlg() : tform("TExportFigurDlg", "Export Figurant") {
  auto* g = add<tgroupbox>("GroupBox1", "");
  g->setflow(tflow::grid, 3);
  tbutton* button = nullptr;
  OutputFn = filerow(*g, "Output file:", "OutputFn", "OutputBtn", button, "Browse files");
  wirebrowse(*OutputFn, button, [this] {
    browsetextout(*OutputFn);
    OutputFn->settext(defaultext(OutputFn->text(), ".fgt"));
  });
  InputNetFn = filerow(*g, "(Input) - Network dataset:", "InputNetFn", "InputNetBtn", button, "Browse files");
  wirebrowse(*InputNetFn, button, [this] {
    browsedatasetin(*InputNetFn);
    OutputFn->settext(stripext(InputNetFn->text()) + ".fgt");
  });
  InputCoordFn = filerow(*g, "(Input) - Coordinate dataset:", "InputCoordFn", "InputCoordBtn", button, "Browse files");
  wirebrowse(*InputCoordFn, button, [this] { browsedatasetin(*InputCoordFn); });
  NodeAtt = filerow(*g, "(input) Node attributes (if any):", "NodeAtt", "NodeAttBtn", button, "Browse files");
  NodeAtt->sethint("Enter <dataset> COLS <list of columns>. E.g., ATTRIB COLS 1 TO 3, 8 10");
  wirebrowse(*NodeAtt, button, [this] { browsedatasetin(*NodeAtt); });
  addokcancelhelp(*this);
  activecontrol = InputNetFn;
  InputNetFn->onchange = [this] { OutputFn->settext(barename(InputNetFn->text()) + ".fgt"); };
  // Each activation derives the output name from the network box again; with no network named it
  // is the bare extension.
  onactivate = [this] {
    const std::string net = trimblanks(InputNetFn->text());
    OutputFn->settext(net.empty() ? ".fgt" : stripext(net) + ".fgt");
  };
}

// Loads and checks the network, the coordinates and the attributes before writefigurant is called,
// so an export refused by one of these checks writes nothing. False brings the dialog back.
bool exportfigurantfile(const exportfigurantsettings& s) {
  if (trimblanks(s.netfn).empty() || trimblanks(s.outputfn).empty()) {
    showerror(blanknamemessage(trimblanks(s.netfn).empty() ? "input dataset" : "output file"));
    return false;
  }
  simatrix net;
  if (net.load(s.netfn) != 0) return false;
  if (!net.square()) {
    showerror("ERROR: matrix " + s.netfn + " is not square!");
    return false;
  }
  const std::int32_t n = net.nc;
  smatrix crd;
  switch (figurantcoordchoice(trimblanks(s.crdentry))) {
    case 2:
      if (figurantmds(net, crd) != 0) return false;
      break;
    case 3:
      // A random picture each time: the generator starts from the clock.
      randomize();
      if (crd.allocsize(n, 2) != 0) return false;
      // A draw of 0.25 becomes -0.5: draws between 0 and 1 are spread over -1 to 1 in both
      // dimensions.
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t k = 1; k <= 2; ++k) crd.fput(i, k, 2 * vt::random() - 1);
      break;
    case 4:
      if (crd.load(trimblanks(s.crdentry)) != 0) return false;
      // Coordinates need exactly one row for each actor, while the attributes below may have more
      // rows than there are actors.
      if (crd.nr != net.nr) {
        showerror("ERROR: matrix " + s.netfn + " and coordinates " + s.crdentry + " are not the same size.");
        return false;
      }
      break;
    // No coordinates were asked for: crd goes to writefigurant as it was made, just as att does
    // when no attributes are named.
    default:
      break;
  }
  smatrix att;
  if (!trimblanks(s.attentry).empty()) {
    if (!figurantloadattributes(s.attentry, att)) return false;
    // Every actor needs its row of values.
    if (att.nr < n) {
      showerror("ERROR: The node attributes have " + intstr(att.nr) + " rows, but matrix " + s.netfn + " has " +
                intstr(n) + " actors.");
      return false;
    }
  }
  if (writefigurant(s.outputfn, net, crd, att) != 0) return false;
  showlogoutput(s.outputfn, s.outputfn);
  return true;
}

void runexportfigurant() {
  exportfigurantsettings& s = exportfigurant;
  for (;;) {
    {
      TExportFigurDlg d;
      std::string t;
      showfnedit(t, s.netfn);
      d.InputNetFn->settext(t);
      d.InputCoordFn->settext(s.crdentry);
      d.NodeAtt->settext(s.attentry);
      d.OutputFn->settext(s.outputfn);
      if (d.showmodal() != mrok) return;
      // The entries are stored as typed, so the attribute box shows its column list again after a
      // failed export. The output name alone is trimmed and passed through datafolderfn.
      s.netfn = d.InputNetFn->text();
      s.crdentry = d.InputCoordFn->text();
      s.attentry = d.NodeAtt->text();
      s.outputfn = datafolderfn(trimblanks(d.OutputFn->text()));
    }
    if (exportfigurantfile(s)) return;
  }
}

}  // namespace vt
