#include "workbench/analysis/datamanagement/xextractform.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utvtdataset.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TExtractDlg::TExtractDlg() : tform("TExtractDlg", "Extract SubMatrix") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 4);
  InputFn = datasetrow(*g, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "InputBtn", InputBtn,
                       browsekind::datasetin, "", boxwidth::natural);
  InputFn->sethint("File from which data is to be extracted.");
  g->skip();
  KeepDelete = comborow(*g, {"KeepDeleteLabel", "Keep or Delete:", rowend::skip, &KeepDeleteLabel}, "KeepDelete",
                        tcombostyle::dropdown, {"Keep", "Delete"});
  g->skip();
  // A list's box, its "..." (a dataset's row or column) and "L" (labels picked).
  auto row = [&](tlabel*& label, const char* caption, tedit*& box, const char* name, const char* hint, tbutton*& browse,
                 tbutton*& pick) {
    box = filerow(*g, {std::string(name) + "Label", caption, {}, &label}, name, std::string(name) + "Btn", browse, "",
                  boxwidth::natural);
    box->sethint(hint);
    pick = g->add<tbutton>(std::string(name) + "L", "L");
    pick->sethint("Select Labels");
  };
  row(RowsLabel, "Which rows:", Rows, "Rows", "Enter list of row numbers, or <Dataset> ROW/COL no.", RowsBtn, RowsL);
  row(ColsLabel, "Which columns:", Cols, "Cols", "Enter list of columns, or keyword SAME, or <Dataset> ROW/COL no.",
      ColsBtn, ColsL);
  row(MatsLabel, "Which matrices:", Mats, "Mats", "Enter list of matrices, or keyword SAME, or <Dataset> ROW/COL no.",
      MatsBtn, MatsL);
  OutputFn = datasetrow(*g, {"OutputFnLabel", "Output dataset:", {}, &OutputFnLabel}, "OutputFn", "OutputBtn",
                        OutputBtn, browsekind::datasetout, "", boxwidth::natural);
  OutputFn->settext("EXTRACT");
  OutputFn->sethint("Filename to hold sorted matrix.");
  g->skip();
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;

  for (auto [box, browse, pick, kind] : {std::tuple{Rows, RowsBtn, RowsL, "R"}, std::tuple{Cols, ColsBtn, ColsL, "C"},
                                         std::tuple{Mats, MatsBtn, MatsL, "M"}}) {
    tedit* b = box;
    const std::string k = kind;
    browse->onclick = [b] { browsevectorreference(*b, true, " Col 1"); };
    b->ondblclick = [b] { browsevectorreference(*b, true, " Col 1"); };
    pick->onclick = [this, b, k] { picklabels(*b, InputFn->text(), k); };
  }
  Cols->onenter = [this] { colsentered = true; };
  onactivate = [this] { colsentered = false; };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TExtractDlg::InputFnChange() { OutputFn->settext(stripext(InputFn->text()) + "-Ext"); }

void TExtractDlg::KeepDeleteChange() {
  const std::string t = KeepDelete->text();
  const bool keep = !t.empty() && (t[0] == 'K' || t[0] == 'k');
  KeepDelete->settext(keep ? "KEEP" : "DELETE");
  const char* all = keep ? "ALL" : "NONE";
  Rows->settext(all);
  Cols->settext(all);
  Mats->settext(all);
}

void TExtractDlg::RowsChange() {
  if (colsentered) return;
  std::int32_t nr = 0, nc = 0, nm = 0;
  if (!headerexists(InputFn->text()) || (readdssize(InputFn->text(), nr, nc, nm) && nr == nc))
    Cols->settext(Rows->text());
}

bool askextract() {
  extractsettings& s = extractcommandsettings();
  TExtractDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.KeepDelete->settext(s.operation);
  d.Rows->settext(s.rows());
  d.Cols->settext(s.cols());
  d.Mats->settext(s.mats());
  d.OutputFn->settext(s.outputfn);
  d.InputFn->onchange = [&d] { d.InputFnChange(); };
  d.KeepDelete->onselect = [&d] { d.KeepDeleteChange(); };
  d.Rows->onchange = [&d] { d.RowsChange(); };
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  std::string op = d.KeepDelete->text();
  for (char& c : op) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  s.operation = op.substr(0, 10);
  // The lists keep their letters: a dataset reference names files on a
  // case-sensitive file system, and the list words are read in any case.
  const std::string rows = d.Rows->text();
  const std::string cols = columnsasrows(d.Cols->text()) ? rows : d.Cols->text();
  const std::string mats = d.Mats->text();
  if (s.deleting()) {
    s.deleterows = rows;
    s.deletecols = cols;
    s.deletemats = mats;
  } else {
    s.keeprows = rows;
    s.keepcols = cols;
    s.keepmats = mats;
  }
  s.outputfn = datafolderfn(d.OutputFn->text());
  return true;
}

// ---- the run ------------------------------------------------------------------

namespace {

// The list over 1..n, complemented when deleting; false after a message
// when it reads as no selection, names a position outside 1..n or leaves
// nothing to extract (a dataset without rows, columns or matrices).
bool extractlist(dslvector& v, const std::string& text, std::int32_t n, bool deleting, const char* what,
                 const char* box, const std::string& input) {
  if (!readselectionbox(v, box, text, n)) return false;
  if (deleting && complementlist(v, n) != 0) return false;
  if (v.n == 0) {
    std::string item = what;
    item[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(item[0])));
    showerror(
        "ERROR: Extract: " + std::string(box) + ": " +
        (deleting ? "every " + item + " of " + input + " is deleted" : "no " + item + " of " + input + " is kept") +
        "; there is nothing to extract.");
    return false;
  }
  for (std::int32_t k = 1; k <= v.n; ++k) {
    const std::int32_t x = v.iget(k);
    if (x < 1 || x > n) {
      showerror(std::string("ERROR: ") + what + " " + intstr(x) + " is not in the dataset.");
      return false;
    }
  }
  return true;
}

}  // namespace

bool extractsubmatrix(const extractsettings& s) {
  logfile log("Extract", logbanner);
  log.putstr("Operation: ", s.operation);
  log.putstr("Rows: ", s.rows());
  log.putstr("Columns: ", s.cols());
  log.putstr("Relations: ", s.mats());
  log.dataset(s.inputfn);
  log.putstr("Output dataset: ", s.outputfn);

  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  const std::int32_t nr = x.nr, nc = x.nc, nl = std::max<std::int32_t>(x.df.nl, 1);
  const datatype indt = x.df.indf.dt;
  // Sized before the lists are parsed: allocation resets the selections.
  if (x.allocsize(nr, nc) != 0) return false;
  // Numeric labels where none are stored, so the output records the positions.
  if (!x.rdvn.hasval() && x.rdvn.setdefaultvalues(nr, true) != 0) return false;
  if (!x.cdvn.hasval() && x.cdvn.setdefaultvalues(nc, true) != 0) return false;
  if (!x.df.ldvn.hasval() && x.df.ldvn.setdefaultvalues(nl, true) != 0) return false;
  const bool del = s.deleting();
  dslvector mats;
  if (!extractlist(x.rdsl, s.rows(), nr, del, "Row", "Which rows", s.inputfn) ||
      !extractlist(x.cdsl, s.cols(), nc, del, "Column", "Which columns", s.inputfn) ||
      !extractlist(mats, s.mats(), nl, del, "Matrix", "Which matrices", s.inputfn))
    return false;

  const bool nodelist = indt == nodelistdt;
  if (x.openinfile(s.inputfn) != 0) return false;
  x.df.indf.dt = indt;
  smatrix out;
  if (out.copydefdsl(x) != 0) return false;
  out.df.outdf.dt = nodelist ? integerdt : indt;  // after the definition, which brings the input's types
  const std::int32_t count = mats.n;
  out.df.setnl(count);
  if (out.df.ldvn.allocsize(count) != 0) return false;

  auto copyone = [&](std::int32_t at, std::int32_t k) -> bool {
    if (nl > 1) {
      const std::string label = x.df.ldvn.sget(k);
      log.lf(1);
      log.writeline("Matrix " + intstr(k) + ": " + label);
      log.writeline(dashes(static_cast<std::int32_t>(label.size()) + 10));
    }
    if (out.copyvaldsl(x) != 0) return false;
    out.df.ldvn.sput(at, x.df.ldvn.sget(k));
    if (nodelist ? printable(out.nr, out.nc) : out.nc < displaylimit) displaytable(log, out);
    return out.savedata(s.outputfn) == 0;
  };
  try {
    if (nodelist) {
      // Node lists have no fixed size per matrix: read in file order.
      std::int32_t at = 0;
      for (std::int32_t k = 1; k <= nl; ++k) {
        if (x.loadfile(x.df.indf) != 0) return false;
        for (std::int32_t q = 1; q <= count; ++q)
          if (mats.iget(q) == k && !copyone(++at, k)) return false;
      }
    } else {
      // Each matrix read at its own 64-bit position, in the list's order.
      for (std::int32_t q = 1; q <= count; ++q) {
        const std::int32_t k = mats.iget(q);
        x.df.indf.seekmatrix(k, nr, nc);
        if (x.loadfile(x.df.indf) != 0 || !copyone(q, k)) return false;
      }
    }
  } catch (const einouterror& e) {
    showerror(e.what());
    return false;
  }
  x.closeinfile();
  if (out.closeoutfile() != 0 || out.savehdr(s.outputfn) != 0) return false;
  log.putstr("Number of rows: ", intstr(out.nr));
  log.putstr("Number of columns: ", intstr(out.nc));
  log.putstr("Number of matrices: ", intstr(count));
  log.lf(1);
  log.writeline("Output saved as dataset " + s.outputfn);
  lastoutput = s.outputfn;
  log.browse();
  return true;
}

void runextract() {
  repeatdialogrun([] { return askextract(); }, [] { return extractsubmatrix(extractcommandsettings()); });
}

}  // namespace vt
