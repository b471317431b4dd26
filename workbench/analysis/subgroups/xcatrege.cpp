/*
 * Splits the nodes of a network into ever finer classes by regular equivalence and saves both the
 * levels and the similarities drawn from them. Each command has its own settings and dialog but
 * shares the helpers that read the dialog, load the relations and write the outputs. In a pass the
 * relations become one matrix of codes, the starting classes are read, regularrefine yields the
 * levels, and catregeoutputs saves, draws and counts them. The order matters: nothing is announced
 * as saved until the save group has committed.
 */
#include "workbench/analysis/subgroups/xcatrege.h"
#include "workbench/analysis/subgroups/xcatregeform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/datasets/utdsformat.h"
#include "core/datasets/usavefiles.h"
#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/firstgen/uwholecells.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/groups/uregularequiv.h"
#include "kernels/paths/upathalgebra.h"
#include "platform/system/files.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/subgroups/xgroups.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

catregesettings& catregeoptions() {
  static catregesettings s;
  return s;
}

// Separate from catregeoptions, so that neither command changes the other's remembered entries.
// The initializer runs on the first call only; later calls return the settings as last edited, not
// these two names again.
catregesettings& excatregeoptions() {
  static catregesettings s = [] {
    catregesettings e;
    e.simfn = "EXCATREGEQUIV";
    e.partfn = "EXCATREGPART";
    return e;
  }();
  return s;
}

TCategoricalDlg::TCategoricalDlg() : tform("TCategoricalDlg", "Categorical") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  InputStart = datasetrow(*g, "Dataset with starting position (if any):", "InputStart", "InputStartBrowse",
                          InputStartBrowse, browsekind::datasetin);
  InputStart->sethint("A null return will initially place all vertices in a single cluster.");
  WhichPart = plainrow(*g, "Which row in partition matrix:", "WhichPart");
  Convert = comborow(*g, "Convert data to geodesic distances:", "Convert", tcombostyle::dropdown, {"Yes", "No"});
  OutputEq = datasetrow(*g, "(Output) Equivalence matrix:", "OutputEq", "OutputEqBrowse", OutputEqBrowse,
                        browsekind::datasetout);
  OutputPar = datasetrow(*g, "(Output) Partition matrix:", "OutputPar", "OutputParBrowse", OutputParBrowse,
                         browsekind::datasetout);
  DiagramType = comborow(*g, "Diagram Type:", "DiagramType", tcombostyle::dropdown, {"Dendrogram", "Tree Diagram"});
  addokcancelhelp(*this);
  // A row number means something only beside a starting dataset, so the box follows InputStart.
  // Blanks count as no dataset, in line with catregeshown and catregereadback, which trim the text
  // too.
  InputStart->onchange = [this] { WhichPart->setenabled(!trimblanks(InputStart->text()).empty()); };
  activecontrol = InputFn;
}

TExactRegeDlg::TExactRegeDlg() : tform("TExactRegeDlg", "Exact Rege") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  InputFnp = datasetrow(*g, "Dataset with starting partition (if any)", "InputFnp", "InputFnpBrowse", InputFnpBrowse,
                        browsekind::datasetin);
  WhichPart = plainrow(*g, "Which row in partition matrix:", "WhichPart");
  Convert = comborow(*g, "Convert data to geodesic distances:", "Convert", tcombostyle::dropdown, {"Yes", "No"});
  OutputEquiv = datasetrow(*g, "(Output) Equivalence matrix:", "OutputEquiv", "OutputEquivBrowse", OutputEquivBrowse,
                           browsekind::datasetout);
  OutputPart = datasetrow(*g, "(Output) Partition matrix:", "OutputPart", "OutputPartBrowse", OutputPartBrowse,
                          browsekind::datasetout);
  DiagramType = comborow(*g, "Diagram Type:", "DiagramType", tcombostyle::dropdown, {"Dendrogram", "Tree Diagram"});
  addokcancelhelp(*this);
  activecontrol = InputFn;
}

namespace {

void catregeshowname(tedit& box, const std::string& name) {
  box.settext(fullpathnames ? name : nameonly(name));
  if (fullpathnames) box.setselstart(static_cast<int>(name.size()));
}

// A partition number that does not read, while a starting partition is
// given, is refused by name and the dialog shown again as typed.
bool catregeshown(tform& d, const tedit& start, tedit& which) {
  for (;;) {
    if (d.showmodal() != mrok) return false;
    // A trial conversion whose number is thrown away; catregereadback converts the box again with
    // the same arguments and stores the result.
    std::int32_t k = 0;
    if (trimblanks(start.text()).empty() || strtoint(which, k, true, 0, 1, maxdssize) == 0) return true;
  }
}

// The read-back of either dialog, in its order; false on a text that does
// not convert (its message shown), which ends the command as Cancel does.
bool catregereadback(catregesettings& s, const tedit& in, const tedit& start, const tedit& sim, const tedit& part,
                     const tcombobox& diagram, const tcombobox& convert, tedit& which) {
  // The fields are written as they are read, so a text refused further down leaves the earlier
  // ones already changed in s. The row number is stored only when a start is given; otherwise s
  // keeps its last one.
  s.inputfn = in.text();
  s.startfn = trimblanks(start.text());
  s.simfn = datafolderfn(sim.text());
  s.partfn = datafolderfn(part.text());
  s.diagramtype = diagram.text();
  // The outcome is read from convstatus, so no other conversion may come between this call and the
  // test.
  strtobool(convert.text(), s.convert, true, false);
  if (convstatus != 0) return false;
  if (!s.startfn.empty()) return strtoint(which, s.whichpart, true, 0, 1, maxdssize) == 0;
  return true;
}

// The relations of the input as bytes; with convert, a binary symmetric one
// becomes its geodesic distances (unreachable pairs n, diagonal 0). Cells
// are 32-bit here, so a distance above 255 keeps its value. A value is a
// kind of tie, so one a byte cannot hold (300, -1) is refused by its cell
// rather than capped into another's kind; a missing cell is 0, no tie.
bool catregerelations(const std::string& name, std::int32_t n, std::int32_t nl, bool convert, matrix& labels,
                      std::vector<std::vector<std::int32_t>>& rel) {
  smatrix x;
  if (x.loadhdr(headerfilename(name)) != 0) return false;
  // One checker serves all relations and is asked for its verdict after the last, so every cell
  // has been seen before the dataset is refused. A cell that does not fit stays 0 in the meantime,
  // which does no harm because the result is then dropped.
  wholecellcheck bytes(0, 255);
  for (std::int32_t k = 1; k <= nl; ++k) {
    // Each call reads the next relation from the file left open by the one before, so closeinfile
    // must wait until the loop ends or a read fails.
    if (x.loaddata(datafilename(name)) != 0) {
      x.closeinfile();
      return false;
    }
    std::vector<std::int32_t> r(static_cast<std::size_t>(n) * n);
    // Maps 1-based cells to a row-major vector: with n = 4, cell (2, 3) is at 1 * 4 + 2 = 6.
    auto at = [&r, n](std::int32_t i, std::int32_t j) -> std::int32_t& {
      return r[static_cast<std::size_t>(i - 1) * n + (j - 1)];
    };
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        const extended v = x.fget(i, j);
        if (bytes.fits(i, j, v, nl > 1 ? k : 0)) at(i, j) = static_cast<std::int32_t>(clampreal(v, bytedt, false));
      }
    // Judged for each relation on its own, so one relation of a dataset may become distances while
    // another keeps its values. The diagonal is not looked at, and testing for > 1 is enough
    // because the cells are 0..255 here.
    bool binsym = true;
    for (std::int32_t i = 1; i <= n && binsym; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (i != j && (at(i, j) > 1 || at(i, j) != at(j, i))) binsym = false;
      }
    if (convert && binsym) {
      simatrix d;
      if (d.allocsize(n, n) != 0) return false;
      // Self-ties are cleared first, since the test above lets any diagonal value through.
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) d.setvalue(i, j, static_cast<smallint>(i != j ? at(i, j) : 0));
      std::int32_t empty = 0;
      if (sigeodistances(d, empty, true, false) != 0) return false;
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) at(i, j) = i == j ? 0 : d.getvalue(i, j);
    }
    rel.push_back(std::move(r));
  }
  x.closeinfile();
  if (!bytes.passed(name)) return false;
  labels.copydef(x);
  return true;
}

// The relations as the scratch dataset "temp" (16-bit cells, so distances
// of networks above 255 nodes fit); kept for the user to look at.
bool catregesavetemp(const std::vector<std::vector<std::int32_t>>& rel, std::int32_t n, const matrix& labels) {
  const std::string temp = sys::joinpath(trimmedscratchfolder(), "temp");
  simatrix t;
  if (t.allocsize(n, n) != 0) return false;
  if (labels.rdvn.hasval()) t.rdvn.copy(labels.rdvn);
  if (labels.cdvn.hasval()) t.cdvn.copy(labels.cdvn);
  // The number of relations is set before the data are written. The loop then adds one relation
  // per savedata call to the same file, which is closed before the header is saved.
  t.df.setnl(static_cast<std::int32_t>(rel.size()));
  for (const auto& r : rel) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        t.setvalue(i, j, static_cast<smallint>(r[static_cast<std::size_t>(i - 1) * n + (j - 1)]));
    if (t.savedata(temp) != 0) return false;
  }
  return t.closeoutfile() == 0 && t.savehdr(temp) == 0;
}

// Row `row` of the starting-partition dataset as class numbers.
bool catregestart(const catregesettings& s, std::int32_t n, std::vector<std::int32_t>& start) {
  // One class for all nodes is the start when no dataset is named; otherwise each entry is
  // replaced below.
  start.assign(static_cast<std::size_t>(n), 1);
  if (s.startfn.empty()) return true;
  smatrix p;
  if (p.load(s.startfn) != 0) return false;
  // The partition runs along a row, so the dataset needs one column per node and at least
  // whichpart rows.
  if (s.whichpart < 1 || s.whichpart > p.nr || p.nc != n) {
    showerror("ERROR: Row " + intstr(s.whichpart) + " of " + s.startfn + " is not a partition of the " + intstr(n) +
              " nodes.");
    return false;
  }
  // A class is a whole number: 1.4 would start in class 1, 1.5 in 2, and a
  // missing value in class 0.
  std::vector<extended> cells(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) cells[static_cast<std::size_t>(i - 1)] = p.fget(s.whichpart, i);
  if (const std::string why = uncodedcellsmessage(cells.data(), n, s.startfn, 'R', s.whichpart); !why.empty()) {
    showerror(why);
    return false;
  }
  for (std::int32_t i = 1; i <= n; ++i) start[static_cast<std::size_t>(i - 1)] = p.iget(s.whichpart, i);
  return true;
}

// A byte matrix while every value fits, 16-bit cells above.
std::unique_ptr<matrix> catregecells(std::int32_t largest) {
  // The caller passes the largest value it will store. With 300 nodes and 12 levels the partition
  // gets 16-bit cells, as its class numbers are bounded by the nodes, while the similarities fit
  // in bytes, as a count of shared levels cannot pass 12.
  if (largest <= 255) return std::make_unique<bmatrix>();
  return std::make_unique<simatrix>();
}

// The levels' dataset, its diagram, the similarities; the tail of both.
bool catregeoutputs(logfile& log, const catregesettings& s, const matrix& labels,
                    const std::vector<std::vector<std::int32_t>>& levels, std::int32_t n) {
  const auto t = static_cast<std::int32_t>(levels.size());
  auto p = catregecells(n);
  if (p->allocsize(t, n) != 0) return false;
  if (labels.cdvn.hasval()) p->cdvn.copy(labels.cdvn);
  // One row per refinement step and one column per node, so the column labels come from the input
  // and the rows are numbered by level.
  p->rdvn.allocsize(t);
  for (std::int32_t r = 1; r <= t; ++r) {
    p->rdvn.lput(r, intstr(r));
    for (std::int32_t i = 1; i <= n; ++i)
      p->iput(r, i, levels[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(i - 1)]);
  }
  p->title = "Hierarchical clustering based on regular equivalence";
  if (p->save(s.partfn) != 0) return false;
  // The diagram needs its columns in an order that puts nodes of the same cluster side by side;
  // the saved dataset was written above in the input's order.
  sivector order;
  sortclustercolumns(*p, order, false, n);
  writeclusterdiagram(log.f, *p, order, "Level", "Hierarchical Clustering", true, 'X', pagesize, 0);
  log.lf(1);

  // Counts the levels at which two nodes share a class. With the levels (1,1,1), (1,1,2) and
  // (1,2,3), nodes 1 and 2 score 2, and nodes 1 and 3 score 1.
  const std::vector<std::int32_t> shared = levelsimilarities(levels, n);
  auto sim = catregecells(t);
  if (sim->allocsize(n, n) != 0) return false;
  if (labels.rdvn.hasval()) sim->rdvn.copy(labels.rdvn);
  if (labels.cdvn.hasval()) sim->cdvn.copy(labels.cdvn);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) sim->iput(i, j, shared[static_cast<std::size_t>(i - 1) * n + (j - 1)]);
  sim->title = "Actor-by-actor similarities";
  if (sim->save(s.simfn) != 0) return false;
  sim->display(log, pagesize, -1, 0);
  log.lf(1);
  return true;
}

// Said once the group's commit has put both in place.
void catregesaved(logfile& log, const catregesettings& s) {
  log.writeline("Partition matrix saved as dataset " + barename(s.partfn) + ".");
  log.writeline("Similarities matrix saved as dataset " + barename(s.simfn) + ".");
}

// The read-back runs only after OK, so Cancel leaves s alone. The row box is enabled here from the
// remembered start, to agree with the state the change handler keeps later.
bool askcatrege(catregesettings& s) {
  TCategoricalDlg d;
  catregeshowname(*d.InputFn, s.inputfn);
  catregeshowname(*d.InputStart, s.startfn);
  d.WhichPart->settext("");
  d.WhichPart->setenabled(!s.startfn.empty());
  d.Convert->settext(s.convert ? "YES" : "NO");
  d.OutputEq->settext(s.simfn);
  d.OutputPar->settext(s.partfn);
  d.DiagramType->settext(s.diagramtype);
  return catregeshown(d, *d.InputStart, *d.WhichPart) &&
         catregereadback(s, *d.InputFn, *d.InputStart, *d.OutputEq, *d.OutputPar, *d.DiagramType, *d.Convert,
                         *d.WhichPart);
}

}  // namespace

bool catregepass(const catregesettings& s) {
  logfile log("Categorical regular equivalence", logbanner);
  log.dataset(s.inputfn);
  log.lf(1);
  std::int32_t n = 0, nl = 0;
  if (checksquareheader(s.inputfn, n, nl) != 0) return false;
  // Opened ahead of every output save, so that a failure between the two datasets does not leave a
  // new partition beside old similarities.
  tsavegroup outputs;
  smatrix labels;
  std::vector<std::vector<std::int32_t>> rel;
  if (!catregerelations(s.inputfn, n, nl, s.convert, labels, rel) || !catregesavetemp(rel, n, labels)) return false;
  // Folds all relations into one matrix of codes, so the refinement has a single structure to work
  // on however many relations came in. The relations are not needed after this, and clearing them
  // frees n x n cells for each.
  std::vector<std::int32_t> b;
  const std::int32_t c = bundlecodes(rel, n, b);
  rel.clear();
  log.writeline("Number of unique bundles of relationships: " + intstr(c));
  std::vector<std::int32_t> start;
  if (!catregestart(s, n, start)) return false;
  if (!s.startfn.empty()) log.writeline("Starting partition: " + s.startfn + " #" + intstr(s.whichpart));
  log.lf(1);
  // The commit is reached only when both outputs were written. The last argument of regularrefine
  // selects the maximal form here; excatregepass passes true for the exact one.
  if (!catregeoutputs(log, s, labels, regularrefine(b, n, start, false), n) || !outputs.commit()) return false;
  catregesaved(log, s);
  log.browse();
  return true;
}

bool excatregepass(const catregesettings& s) {
  logfile log("exact categorical regular equivalence", "");
  log.dataset(s.inputfn);
  log.lf(1);
  std::int32_t n = 0, nl = 0;
  if (checksquareheader(s.inputfn, n, nl) != 0) return false;
  tsavegroup outputs;
  smatrix labels;
  std::vector<std::vector<std::int32_t>> rel;
  if (!catregerelations(s.inputfn, n, nl, false, labels, rel)) return false;
  std::vector<std::int32_t> b;
  const std::int32_t c = bundlecodes(rel, n, b);
  rel.clear();
  log.writeline("Number of unique bundles of relationships: " + intstr(c));
  // Stops before the start is read or an output is saved; exactly 10 codes still pass.
  if (c > 10) {
    showerror("ERROR: Sorry too many distinct values for this version.");
    return false;
  }
  std::vector<std::int32_t> start;
  if (!catregestart(s, n, start)) return false;
  log.lf(1);
  if (!catregeoutputs(log, s, labels, regularrefine(b, n, start, true), n) || !outputs.commit()) return false;
  catregesaved(log, s);
  // Asked before the log is shown, since it is handed the log. The drawing works from the saved
  // partition, so it has to follow the commit, and it comes after the log.
  const bool drawn = dendrogramfits(log, n);
  log.browse();
  if (drawn) drawdendrogramafterlog(s.partfn, diagramkind(s.diagramtype));
  return true;
}

void runcatrege(std::string& name) {
  // A name from the shell replaces the remembered input; an empty one leaves it in place. A pass
  // that returns false brings the dialog back, filled from the same settings.
  catregesettings& s = catregeoptions();
  if (!name.empty()) s.inputfn = name;
  repeatdialogrun(
      [&] {
        if (!askcatrege(s)) return false;
        name = s.inputfn;
        return true;
      },
      [&] { return catregepass(s); });
}

void runexcatrege(std::string& name) {
  catregesettings& s = excatregeoptions();
  if (!name.empty()) s.inputfn = name;
  // Asks once and runs once, without repeatdialogrun, so a pass that stops does not bring the
  // dialog back. On Cancel or a text that does not convert, name keeps the value it came with.
  TExactRegeDlg d;
  catregeshowname(*d.InputFn, s.inputfn);
  catregeshowname(*d.InputFnp, s.startfn);
  d.WhichPart->settext(intstr(s.whichpart));
  d.Convert->settext(s.convert ? "YES" : "NO");
  d.OutputEquiv->settext(s.simfn);
  d.OutputPart->settext(s.partfn);
  d.DiagramType->settext(s.diagramtype);
  if (!catregeshown(d, *d.InputFnp, *d.WhichPart) ||
      !catregereadback(s, *d.InputFn, *d.InputFnp, *d.OutputEquiv, *d.OutputPart, *d.DiagramType, *d.Convert,
                       *d.WhichPart))
    return;
  name = s.inputfn;
  excatregepass(s);
}

}  // namespace vt
