/*
 * Runs the Pajek exports from their dialogs: a network with optional partitions, or attribute
 * columns alone as partition or vector files. The entries live in export2pajek, whose attribute
 * text is shared, so what one command stores the others show next. The network command loads and
 * checks all of its input before the first write, then uses one list of kept nodes for the network
 * and every attribute file. The two column commands share one routine that switches on the kind of
 * file and reports to a log.
 */
#include "workbench/exchange/xexport2pajekform.h"

#include <algorithm>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/scaling/uscaling.h"
#include "textforms/loutput.h"
#include "textio/ulogfile.h"
#include "textio/uparser.h"
#include "textio/utextfile.h"
#include "workbench/exchange/ulaunchers.h"
#include "platform/system/messages.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

namespace {

// The attribute matrix's column-label prefix: the dataset word of the
// attribute text, upper-cased, at most 10 characters.
void xexport2pajeklabelprefix(smatrix& a, const std::string& text) {
  parser p;
  p.setbuffer(text);
  a.cdvn.prefix = p.nexttoken().substr(0, 10);
}

}  // namespace

// ---- the dialogs --------------------------------------------------------------

TAskExport2Pajek::TAskExport2Pajek() : Taskparameters0dlg("TAskExport2Pajek", "Export to Pajek") {
  // button is filled again by each dataset row, so after the last of them it no longer refers to
  // the earlier buttons.
  tgroupbox& g = *GroupBox1;
  tbutton* button = nullptr;
  InputNetFn =
      datasetrow(g, "(Input) - Network dataset:", "InputNetFn", "InputNetFnBrowse", button, browsekind::datasetin);
  InputCoordFn = datasetrow(g, "(Input) - Coordinate dataset:", "InputCoordFn", "InputCoordFnBrowse", button,
                            browsekind::datasetin);
  InputAttribFnFrm = datasetrow(g, "(Input) - Attribute dataset:", "InputAttribFnFrm", "InputAttribFnFrmBrowse", button,
                                browsekind::datasetin);
  dichvalfrm = plainrow(g, {"dichvalLabel", "Dichotomize vals > than:", "dichvalSpacer"}, "dichvalfrm");
  DelIsolatesFrm = comborow(g, "Delete isolates?", "DelIsolatesFrm", tcombostyle::dropdown, {"Yes", "No"});
  OutputFn = datasetrow(g, "Output network file:", "OutputFn", "OutputFnBrowse", button, browsekind::textout);
  OutputFn->ondblclick = [this] { browsedatasetout(*OutputFn); };
  OutputAttribFrm =
      datasetrow(g, "Output Attribute file:", "OutputAttribFrm", "OutputAttribFrmBrowse", button, browsekind::textout);
  pLaunch = comborow(g, "Launch Pajek on exit?", "pLaunch", tcombostyle::dropdown, {"Yes", "No"});
  activecontrol = InputNetFn;
  InputNetFn->onchange = [this] { OutputFn->settext(barename(InputNetFn->text()) + ".net"); };
  // An edit here replaces "Automatic" with a fixed name. For an attribute dataset attr that is
  // attr.clu, which pajekcolumnfile turns into attr-1.clu, attr-2.clu and so on when there are
  // several columns.
  InputAttribFnFrm->onchange = [this] { OutputAttribFrm->settext(barename(InputAttribFnFrm->text()) + ".clu"); };
  // Activation derives the name from the network box again, over the one put there from the
  // settings.
  onactivate = [this] { OutputFn->settext(stripext(InputNetFn->text()) + ".net"); };
}

TAskExportClu2Pajek::TAskExportClu2Pajek()
    : Taskparameters0dlg("TAskExportClu2Pajek", "Export Categorical Attribute to Pajek") {
  tgroupbox& g = *GroupBox1;
  tbutton* button = nullptr;
  InputNetFn =
      datasetrow(g, "(Input) - Attribute dataset:", "InputNetFn", "InputNetFnBrowse", button, browsekind::datasetin);
  InputNetFn->sethint("<dataset> <row|col> <numbers>  e.g., Attr Col 3,4");
  pDecimals = plainrow(g, "No. of decimal places:", "pDecimals");
  OutputFn = datasetrow(g, "Output file(s) prefix:", "OutputFn", "OutputFnBrowse", button, browsekind::textout);
  activecontrol = InputNetFn;
  // A new attribute text returns the output to names taken from column labels, so a prefix chosen
  // for another dataset does not carry over.
  InputNetFn->onchange = [this] { OutputFn->settext("Automatic"); };
}

// ---- the commands ---------------------------------------------------------------

bool runexport2pajek() {
  export2pajeksettings& s = export2pajek;
  {
    TAskExport2Pajek d;
    std::string t;
    showfnedit(t, s.netfn);
    d.InputNetFn->settext(t);
    showfnedit(t, s.coordfn);
    d.InputCoordFn->settext(t);
    showfnedit(t, s.attribtext);
    d.InputAttribFnFrm->settext(t);
    // The box stays blank while no cut-off is set, instead of showing the huge default that stands
    // for none.
    d.dichvalfrm->settext(s.cutoff < 1E37f ? realstr(0, 3, s.cutoff) : std::string());
    d.DelIsolatesFrm->settext(s.deleteisolates ? "Yes" : "No");
    // The output boxes are filled after the input boxes, whose onchange handlers write to them
    // too.
    showoutputfn(t, "", s.outputfn);
    d.OutputFn->settext(t);
    showoutputfn(t, "", s.cluprefix);
    d.OutputAttribFrm->settext(t);
    d.pLaunch->settext(s.launch ? "Yes" : "No");
    // A dichotomizing value that is no number (a missing word: none) shows
    // the dialog again as typed.
    float cutoff = s.cutoff;
    do
      if (d.showmodal() != mrok) return false;
    while (strtosingleormissing(*d.dichvalfrm, cutoff, true, cutoff) != 0);
    // Copied only once the value has parsed, so Cancel keeps the old cut-off. The comparison
    // further down is strict: with a cut-off of 2, a cell of 3 becomes 1 and a cell of 2 becomes
    // 0.
    s.cutoff = cutoff;
    s.netfn = d.InputNetFn->text();
    // NONE is stored as an empty name, which is what selects the layout below.
    s.coordfn = ucase(trimblanks(d.InputCoordFn->text())) == "NONE" ? std::string() : d.InputCoordFn->text();
    s.attribtext = d.InputAttribFnFrm->text();
    bool del = false;
    strtobool(d.DelIsolatesFrm->text(), del, false, false);
    s.deleteisolates = del;
    s.outputfn = datafolderfn(trimblanks(d.OutputFn->text()));
    s.cluprefix = d.OutputAttribFrm->text();
    const std::string launch = ucase(trimblanks(d.pLaunch->text()));
    s.launch = !launch.empty() && (launch[0] == 'Y' || launch[0] == 'T');
  }
  smatrix m;
  if (m.load(s.netfn) != 0) return false;
  // The steps below use one list of node numbers for both rows and columns, and pajekkeptnodes
  // reads each cell's mirror, so a rectangular matrix has to stop here.
  if (!m.square()) {
    showerror(
        "Error: This routine is intended for simple 1-mode networks represented by square adjacency "
        "matrices. Your data are 2-mode. To export to Pajek, first run Transform|Bipartite, or "
        "Data|Affiliations and export the results to Pajek.");
    return false;
  }
  smatrix x;
  if (s.coordfn.empty()) {
    graphlayoutcoordinates(m, x, 2);
  } else {
    if (loadscaledcoordinates(x, s.coordfn, 2) != 0) return false;
    // Every node needs a row of coordinates.
    if (x.nr < m.nr) {
      // Only too few rows are refused. With more, the surplus is never written, because the kept
      // nodes are numbered by the network's rows.
      showerror("Error: The coordinate dataset " + s.coordfn + " has " + intstr(x.nr) + " rows, but the network has " +
                intstr(m.nr) + " nodes.");
      return false;
    }
  }
  // Pajek places vertices on a scale from 0 to 1, so this range leaves a margin around the
  // drawing.
  rescalecolumns(x, 0.15f, 0.85f);
  // A missing cell is above every cut-off but no tie: it stays missing, and
  // the writer leaves it out.
  if (s.cutoff < 1E37f)
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j)
        if (!ismissing(m.fget(i, j))) m.fput(i, j, m.fget(i, j) > s.cutoff ? 1 : 0);
  // The attributes are read and checked before anything is written, so a
  // refused one leaves no network file behind.
  smatrix a;
  const bool attributes = !trimblanks(s.attribtext).empty();
  if (attributes) {
    if (loadcoordmatrix(a, s.attribtext) != 0) {
      showerror("Error: The attribute text " + s.attribtext + " could not be read; nothing was written.");
      return false;
    }
    // The match must be exact, unlike that of the coordinates: the kept row numbers of the network
    // are used to index the attribute rows.
    if (a.nr != m.nr) {
      showerror("Error: The attribute text " + s.attribtext + " has " + intstr(a.nr) + " rows, but the network has " +
                intstr(m.nr) + " nodes; nothing was written.");
      return false;
    }
    // The label prefix is set before the labels are first asked for, in the refusal just below and
    // later in the automatic file names.
    xexport2pajeklabelprefix(a, s.attribtext);
    if (const std::string why = pajekfractionalclass(a, s.attribtext); !why.empty()) {
      showerror(why);
      return false;
    }
  }
  // Taken after the cut-off has been applied, so isolates are judged by the ties that remain: a
  // node whose largest tie is 1 is dropped under a cut-off of 2. The same list goes to the network
  // and to each partition, which keeps line k of both on the same vertex.
  const std::vector<std::int32_t> kept = pajekkeptnodes(m, s.deleteisolates);
  if (writetextfile(s.outputfn, [&](textfile& f) { writepajeknet(f, m, x, kept); }) != 0) return false;
  if (const std::int64_t missing = countmissingcells(m); missing > 0)
    sys::messagebox(sys::msgkind::information, missingleftoutnote("Export to Pajek", missing, s.netfn, s.outputfn));
  if (attributes) {
    for (std::int32_t c = 1; c <= a.nc; ++c) {
      std::string fn = pajekcolumnfile(s.cluprefix, a.cdvn.sget(c), c, a.nc, ".clu");
      // A name built from a label has no folder yet, so it gets the output folder here; a typed
      // name is used as it stands.
      if (ucase(trimblanks(s.cluprefix)) == "AUTOMATIC") fn = datafolderfn(fn);
      std::int64_t missing = 0;
      // A failure ends the export at once. The network file and the partitions of earlier columns
      // stay on disk, while pajekfile keeps its former value and Pajek is not started.
      if (writetextfile(fn, [&](textfile& f) { missing = writepajekcolumn(f, a, c, kept, 0); }) != 0) return false;
      if (missing > 0)
        sys::messagebox(sys::msgkind::information, pajekmissingnote(s.attribtext, a.cdvn.sget(c), missing, fn));
    }
  }
  // Set before launchpajek, which is called without a path.
  pajekfile = s.outputfn;
  if (s.launch) launchpajek();
  else showlogoutput(s.outputfn, s.outputfn);
  return true;
}

namespace {

// The partition and vector exports: one file per attribute column.
bool xexport2pajekcolumns(bool vectors) {
  export2pajeksettings& s = export2pajek;
  // References let the one routine read and update the settings of its own kind, so partitions and
  // vectors each remember their prefix and decimals.
  std::string& prefix = vectors ? s.vecprefix : s.cluprefix;
  std::int32_t& decimals = vectors ? s.vecdecimals : s.cludecimals;
  {
    TAskExportClu2Pajek d;
    d.setcaption(vectors ? "Export Quantitative Attributes to Pajek .vec files"
                         : "Export Categorical Attributes to Pajek .clu files");
    d.helpcontext = vectors ? 1079 : 1077;
    d.InputNetFn->settext(s.attribtext);
    d.pDecimals->settext(intstr(decimals));
    d.OutputFn->settext(prefix);
    // The number of decimals is parsed straight into the setting, within 0 and reportdecimalsmax;
    // a refused entry brings the dialog back.
    do
      if (d.showmodal() != mrok) return false;
    while (strtoint(*d.pDecimals, decimals, true, decimals, 0, reportdecimalsmax) != 0);
    s.attribtext = d.InputNetFn->text();
    prefix = datafolderfn(trimblanks(d.OutputFn->text()));
  }
  logfile log = logfile::stdcreate(vectors ? "Create Pajek Vector Files" : "Create Pajek Partition Files", logbanner);
  log.dataset(s.attribtext);
  smatrix a;
  if (!trimblanks(s.attribtext).empty() && loadcoordmatrix(a, s.attribtext) != 0) return false;
  xexport2pajeklabelprefix(a, s.attribtext);
  // Only partitions need whole numbers. A vector takes fractions, so its columns go on unchecked.
  if (!vectors) {
    if (const std::string why = pajekfractionalclass(a, s.attribtext); !why.empty()) {
      showerror(why);
      return false;
    }
  }
  // No node is dropped here: the list is 1, 2, 3 up to the row count, so each value stays on the
  // line of its own row. The max keeps a negative count from turning into a huge unsigned size.
  std::vector<std::int32_t> rows(static_cast<std::size_t>(std::max(a.nr, 0)));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::int32_t>(i + 1);
  const std::string ext = vectors ? ".vec" : ".clu";
  for (std::int32_t c = 1; c <= a.nc; ++c) {
    // The prefix went through the output folder; its bare part names the rule.
    const bool automatic = ucase(nameonly(prefix)) == "AUTOMATIC";
    // The literal "Automatic" is passed because prefix may now carry a folder, and pajekcolumnfile
    // compares the whole name. The folder is then added to the finished name.
    const std::string fn = automatic ? datafolderfn(pajekcolumnfile("Automatic", a.cdvn.sget(c), c, a.nc, ext))
                                     : pajekcolumnfile(prefix, a.cdvn.sget(c), c, a.nc, ext);
    std::int64_t missing = 0;
    // A failed write returns before the log is shown and before lastoutput changes; files of
    // earlier columns remain.
    if (writetextfile(fn, [&](textfile& f) { missing = writepajekcolumn(f, a, c, rows, decimals); }) != 0) return false;
    log.lf(2);
    log.writeline((vectors ? "Pajek vector file " : "Pajek partition file ") + fn + " created.");
    if (missing > 0) log.writeline(pajekmissingnote(s.attribtext, a.cdvn.sget(c), missing, fn));
  }
  // Only the dataset word is kept: "attr col 3" leaves "attr".
  if (vectors) lastoutput = textbefore(trimblanks(s.attribtext), U' ');
  log.browse();
  return true;
}

}  // namespace

bool runexport2pajekclu() { return xexport2pajekcolumns(false); }
bool runexport2pajekvec() { return xexport2pajekcolumns(true); }

}  // namespace vt
