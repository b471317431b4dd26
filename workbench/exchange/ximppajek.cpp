/*
 * Turns a Pajek network file into a network dataset and, when there are coordinates, a second
 * dataset for them, logging both. runimportpajek fills the dialog from the shared importpajek
 * settings and copies the boxes back only after OK. It then passes the settings to
 * importpajekfile, which touches no dialog. Both saves go through one save group that is committed
 * last, so an earlier return leaves the outputs uncommitted.
 */
#include "workbench/exchange/ximppajek.h"
#include "workbench/exchange/ximppajekform.h"

#include <algorithm>
#include <functional>

#include "core/datasets/usavefiles.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "formats/pajek/upajek.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

importpajeksettings importpajek;

namespace {

// The shared file row with the ".." of these dialogs, browsing as kind on a
// click of the button.
tedit* ximppajekrow(tgroupbox& g, const std::string& caption, const std::string& name, browsekind kind) {
  tbutton* b = nullptr;
  tedit* e = filerow(g, caption, name, name + "Browse", b, "");
  b->setcaption("..");
  // Captures the box pointer by value, because the click comes after this function has returned.
  b->onclick = [e, kind] { browseinto(*e, kind); };
  if (kind == browsekind::datasetout) outputnamebox(*e);
  return e;
}

}  // namespace

TImportPajekDlg::TImportPajekDlg() : Taskparameters0dlg("TImportPajekDlg", "Import Pajek Net Files") {
  GroupBox1->setcaption("Parameters");
  pifn = ximppajekrow(*GroupBox1, "Input Pajek file:", "pifn", browsekind::textin);
  Outputfn = ximppajekrow(*GroupBox1, "Output VANTOR network:", "Outputfn", browsekind::datasetout);
  pcfn = ximppajekrow(*GroupBox1, "Output coordinates dataset:", "pcfn", browsekind::datasetout);
  activecontrol = pifn;
  // Each change of the input rewrites both output names, so "karate.net" gives "karate" and
  // "karateCrd" over whatever was typed there.
  pifn->onchange = [this] {
    const std::string base = stripext(pifn->text());
    Outputfn->settext(base);
    pcfn->settext(base + "Crd");
  };
}

void TImportPajekDlg::OkBtnClick() {
  if (sys::fileexists(pifn->text())) return;
  errorbox("Dataset " + pifn->text() + " does not exist.");
  modalresult = mrnone;
}

TConvertPajToVtr::TConvertPajToVtr() : Taskparameters0dlg("TConvertPajToVtr", "  Convert .Paj to VANTOR data") {
  GroupBox1->setcaption("Files");
  InputFn = ximppajekrow(*GroupBox1, "Input Pajek .paj file:", "InputFn", browsekind::textin);
  OutputAttribFn = ximppajekrow(*GroupBox1, "Output Attribute Dataset:", "OutputAttribFn", browsekind::datasetout);
  OutputNetFn = ximppajekrow(*GroupBox1, "Output Network Dataset:", "OutputNetFn", browsekind::datasetout);
}

bool importpajekfile(const importpajeksettings& s) {
  logfile log = logfile::stdcreate("Import Pajek file", logbanner);
  log.dataset(s.inputfn);
  log.putfn("Output network dataset:", s.outputfn);
  log.putfn("Output coordinates dataset: ", s.crdfn);
  log.lf(1);
  // The coordinates and the network are renamed into place together; an
  // import that fails leaves every earlier dataset whole.
  tsavegroup outputs;
  smatrix net, crd;
  bool hascoords = false;
  std::vector<std::string> notes;
  if (!readpajek(s.inputfn, net, crd, hascoords, &notes)) return false;
  for (const std::string& n : notes) log.writeline(n);
  if (!notes.empty()) log.lf(1);
  // Without coordinates nothing is saved under crdfn.
  if (crd.hasval()) {
    if (crd.nc < 250) crd.display(log, 1024, -1, -1);
    if (crd.save(s.crdfn) != 0) return false;
  }
  // Both dimensions count here, so a network of 249 nodes is listed in the log and one of 250 is
  // not; the coordinates above are limited by columns alone.
  if (std::max(net.nr, net.nc) < 250) net.display(log, 1024, -1, -1);
  // The commit runs only when both saves have gone through, and lastoutput changes only after it
  // succeeds.
  if (net.save(s.outputfn) != 0 || !outputs.commit()) return false;
  lastoutput = s.outputfn;
  log.browse();
  return true;
}

void runimportpajek() {
  importpajeksettings& s = importpajek;
  {
    // The block destroys the dialog before the import starts; Cancel returns ahead of the
    // assignments, so the settings keep their earlier names.
    TImportPajekDlg d;
    d.pifn->settext(s.inputfn);
    d.Outputfn->settext(stripext(s.inputfn));
    d.pcfn->settext(stripext(s.inputfn) + "Crd");
    if (d.showmodal() != mrok) return;
    s.inputfn = d.pifn->text();
    s.outputfn = datafolderfn(trimblanks(d.Outputfn->text()));
    s.crdfn = datafolderfn(trimblanks(d.pcfn->text()));
  }
  importpajekfile(s);
}

}  // namespace vt
