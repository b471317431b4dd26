/*
 * Tests each permutation of a network's nodes for being an automorphism and derives the orbits
 * from those that are. runallperms alternates the dialog and allpermspass over one shared settings
 * object. The pass loads the network twice, as a simatrix for its size and labels and as doubles
 * for the comparisons, then asks for confirmation. During the search each automorphism is appended
 * to the data file and recorded in the orbit graph; the header, the orbit dataset and the commit
 * of the save group follow in that order.
 */
#include "workbench/analysis/subgroups/xallperms.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utdmatds.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/groups/uautomorphisms.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/subgroups/xallpermsform.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// The single static object keeps the last names for the program run, so the dialog opens with them
// again.
allpermssettings& allpermsoptions() {
  static allpermssettings s;
  return s;
}

TAllPermsDlg::TAllPermsDlg() : tform("TAllPermsDlg", "All Permutations") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  InputFn->sethint("Nmae of file containing graph to be analysed.");
  OutputOrbit = datasetrow(*g, "(Output) Orbit dataset:", "OutputOrbit", "OutputOrbitBrowse", OutputOrbitBrowse,
                           browsekind::datasetout);
  OutputOrbit->sethint("Name of file to contain orbit indicator vector.");
  OutputAuto = datasetrow(*g, "(Output) Automorphism dataset:", "OutputAuto", "OutputAutoBrowse", OutputAutoBrowse,
                          browsekind::datasetout);
  OutputAuto->sethint("Name of file which gives all automorphisms of the graph.");
  addokcancelhelp(*this);
  OKBtn->onclick = [this] {
    // Setting mrnone takes back the button's result, so the dialog stays open for another name.
    if (!checkdataset(InputFn->text())) modalresult = mrnone;
  };
  activecontrol = InputFn;
}

TLongTimeDlg::TLongTimeDlg() : tform("TLongTimeDlg", "Confirmation") {
  add<tlabel>("LongTimeLabel", "This could take a LONG time.");
  add<tlabel>("ProceedLabel", "Proceed anyway?");
  OKBtn = addokbutton(*this);
  CancelBtn = addcancelbutton(*this);
}

namespace {

bool askallperms(allpermssettings& s) {
  TAllPermsDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.OutputOrbit->settext(s.orbitfn);
  d.OutputAuto->settext(s.autofn);
  // The settings are written only after OK, so a cancelled dialog leaves the earlier names in
  // place.
  if (d.showmodal() != mrok) return false;
  s.inputfn = d.InputFn->text();
  // Both output names go through datafolderfn, while the input name is taken as it stands in the
  // box.
  s.orbitfn = datafolderfn(d.OutputOrbit->text());
  s.autofn = datafolderfn(d.OutputAuto->text());
  return true;
}

}  // namespace

bool allpermspass(const allpermssettings& s) {
  simatrix x;
  // The header is read first so that a matrix that is not square is refused before its cells are
  // loaded.
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  if (!x.square()) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  logfile log("Automorphic Equivalence via Direct Search", logbanner);
  log.lf(1);
  if (x.load(s.inputfn) != 0) return false;
  const std::int32_t n = x.nr;
  // The cells as stored: 16-bit cells would make 0.4 and 0.6 (or 1.5 and
  // 2.5) one value and call a swap of them an automorphism.
  tdmatds stored;
  if (!stored.load(s.inputfn)) return false;
  std::vector<double> cells(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  // Stored row by row from 0: with n = 4, cell (2, 3) goes to index 1 * 4 + 2 = 6.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      cells[static_cast<std::size_t>(i - 1) * n + (j - 1)] = static_cast<double>(stored.fget(i, j));
  // Cells are compared exactly: a missing cell matches only a missing cell.
  if (const auto missing = std::count_if(cells.begin(), cells.end(), [](double v) { return v >= 1E37; }); missing > 0) {
    log.writeline(intstr(missing) + (missing == 1 ? " missing cell is" : " missing cells are") +
                  " compared as a value of their own: a missing cell maps only to a missing cell.");
    log.lf(1);
  }
  {
    // The work grows as n!: 5 nodes need 120 tests, 10 nodes 3,628,800. A refusal returns false
    // before any output is begun.
    TLongTimeDlg confirm;
    if (confirm.showmodal() != mrok) return false;
  }

  // Declared before the first save and committed only after the last one has succeeded, so a
  // failure on the way returns with the group uncommitted.
  tsavegroup outputs;
  simatrix row;  // one automorphism, appended to the data file as found
  if (row.allocsize(1, n) != 0) return false;
  orbitgraph orbits(n);
  plainchanges gen(n);
  std::int64_t tried = 0, found = 0;
  bool interrupted = false;
  {
    sys::progressscope waiting("Searching .... ", 0);
    sys::progressmonitor& m = waiting.monitor();
    for (bool finished = false; !finished;) {
      // The stop is checked before tried is raised, so the number logged counts only permutations
      // that were really tested.
      if (m.tick()) {
        interrupted = true;
        break;
      }
      ++tried;
      // next() returns true along with the last permutation, which is still tested below before
      // the loop ends.
      finished = gen.next();
      const std::vector<std::int16_t>& p = gen.perm();
      if (isautomorphism(cells, n, p)) {
        ++found;
        orbits.record(p);
        for (std::int32_t i = 1; i <= n; ++i) row.iput(1, i, p[static_cast<std::size_t>(i - 1)]);
        // row is reused for each automorphism, so memory stays at one row however many are found;
        // the rows themselves exist only in the data file.
        if (row.savedata(s.autofn) != 0) return false;
      }
      if (tried % 1000 == 0) m.settext("Searching .... " + intstr(tried) + " perms checked so far");
    }
  }
  if (interrupted) log.writeline("Search interrupted.");
  log.writeline("Number of permutations examined: " + intstr(tried, 7));
  log.writeline("Number of automorphisms found:   " + intstr(found, 7));
  // A search stopped at once has tried nothing, and the test avoids dividing by 0. An undirected
  // path of 4 nodes gives 2 automorphisms in 24 tries, logged as 8.33%.
  if (tried > 0)
    log.writeline("Hit rate:                        " +
                  realstr(7, 2, 100.0 * static_cast<extended>(found) / static_cast<extended>(tried)) + "%");

  // The header goes last: only now is the number of rows known. A search
  // stopped before the first automorphism has no rows to describe.
  if (found > 0) {
    // The data file is closed before the header is written. setsize then gives row the shape of
    // the whole file, 2 x 4 for the path of 4 nodes, though it held one row at a time.
    if (row.closeoutfile() != 0) return false;
    row.setsize(static_cast<std::int32_t>(found), n);
    if (x.cdvn.hasval()) row.cdvn.copy(x.cdvn);
    row.title = "All automorphisms of " + s.inputfn;
    if (row.savehdr(s.autofn) != 0) return false;
  }

  sivector labels;
  smallint count = 0;
  // The orbits come from the recorded automorphisms alone, so after an interrupted search they
  // reflect those found up to then. For the path 1-2-3-4 the reversal puts 1 with 4 and 2 with 3,
  // giving two orbits.
  orbits.orbits(labels, count);
  log.lf(1);
  log.writeline("ORBITS:");
  log.lf(1);
  for (std::int32_t o = 1; o <= count; ++o) {
    std::string line = "Orbit #" + intstr(o, 0) + ":";
    for (std::int32_t i = 1; i <= n; ++i)
      if (labels.at(i) == o) line += " " + (x.cdvn.hasval() ? x.cdvn.lget(i) : intstr(i, 0));
    log.writeline(line);
  }
  log.lf(1);
  simatrix orbit;
  // The orbit dataset is a single row with a column per node, which is why the network's column
  // labels are copied to it.
  if (orbit.allocsize(1, n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i) orbit.iput(1, i, labels.at(i));
  if (x.cdvn.hasval()) orbit.cdvn.copy(x.cdvn);
  orbit.title = "Orbits (automorphic equivalence classes) of " + s.inputfn;
  // commit is reached only when the orbit dataset was saved, and the log names the outputs only
  // after the commit has succeeded.
  if (orbit.save(s.orbitfn) != 0 || !outputs.commit()) return false;
  log.outfile("Partition-by-node matrix saved as dataset ", s.orbitfn);
  if (found > 0) log.outfile("Automorphism-by-node matrix saved as dataset ", s.autofn);
  log.browse();
  return true;
}

void runallperms(std::string& name) {
  allpermssettings& s = allpermsoptions();
  // An empty name keeps the input of the last run instead of clearing it.
  if (!name.empty()) s.inputfn = name;
  repeatdialogrun(
      [&] {
        if (!askallperms(s)) return false;
        // Given back as soon as the dialog is accepted, so the caller has the new name even if the
        // pass then fails.
        name = s.inputfn;
        return true;
      },
      [&] { return allpermspass(s); });
}

}  // namespace vt
