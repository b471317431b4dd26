/*
 * Groups actors by how alike their path lengths to the others are. askcatij fills the settings
 * kept by catijoptions; catijpass turns the input into path lengths, those into correlations
 * between rows, those into factor loadings, and logs groups from the rotated loadings. One matrix,
 * c, holds the last three stages in turn, each overwriting the one before, so every display must
 * stay between its steps.
 */
#include "workbench/analysis/subgroups/xcatij.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/linalg/umatroutines.h"
#include "kernels/linalg/usymeigen.h"
#include "kernels/stats/udistance.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/subgroups/xcatijform.h"
#include "workbench/analysis/subgroups/xgeodesicequiv.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

catijsettings& catijoptions() {
  static catijsettings s;
  return s;
}

// The order settles overlaps: a text starting with "ca" also starts with "c", so type 2 must be
// tried before type 3. "Costs/Ranks" starts with "co", misses the first two tests and gives 3.
std::int32_t catijtypeof(const std::string& text) {
  if (matchesany(text, "a|n", true)) return 1;
  if (matchesany(text, "s|ca", true)) return 2;
  if (matchesany(text, "c|d|r", true)) return 3;
  if (matchesany(text, "p", true)) return 4;
  return 0;
}

TCatijDialog::TCatijDialog() : tform("TCatijDialog", "Catij") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  TypeData = comborow(*g, "Type of data:", "TypeData", tcombostyle::dropdown,
                      {"Adjacency", "Strengths", "Costs/Ranks", "Probabilities"});
  MinLoading = plainrow(*g, "Min loading for group definitions:", "MinLoading");
  MinLoading->sethint("Min factor loading to include node in group.");
  OutputC = datasetrow(*g, "(Output) CATIJ Matrix:", "OutputC", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  OutputF =
      datasetrow(*g, "(Output) Factor loadings:", "OutputF", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  addokcancelhelp(*this);
  // Setting modalresult to mrnone keeps the dialog open when the input dataset is refused.
  OKBtn->onclick = [this] {
    if (!checkdataset(InputFn->text())) modalresult = mrnone;
  };
  activecontrol = InputFn;
}

namespace {

const char* const catijtypewords[] = {"", "ADJACENCY", "STRENGTHS", "COSTS/RANKS", "PROBABILITIES"};

// Reads the cutoff into a local and writes s only after OK with a cutoff that converts, so Cancel
// leaves the earlier settings whole.
bool askcatij(catijsettings& s) {
  TCatijDialog d;
  d.InputFn->settext(s.inputfn);
  d.TypeData->settext("Adjacency");
  d.MinLoading->settext(realstr(0, 2, s.cutoff));
  d.OutputC->settext(s.catijfn);
  d.OutputF->settext(s.loadingsfn);
  float cut = s.cutoff;
  do
    if (d.showmodal() != mrok) return false;
  while (strtosingleormissing(*d.MinLoading, cut, true, cut) != 0);
  s.inputfn = d.InputFn->text();
  s.type = catijtypeof(d.TypeData->text());
  s.cutoff = cut;
  s.catijfn = datafolderfn(d.OutputC->text());
  s.loadingsfn = datafolderfn(d.OutputF->text());
  return true;
}

// The members of one direction of factor j, or nothing.
void catijgroup(logfile& log, const smatrix& l, std::int32_t j, float cut, bool positive, std::int32_t& counter) {
  // With a cutoff of 0.6 a loading of 0.72 joins the positive group, -0.65 the negative one and
  // 0.4 neither. An empty direction returns before the counter moves, so the printed group numbers
  // have no gaps.
  std::string members;
  for (std::int32_t k = 1; k <= l.nr; ++k) {
    const extended v = l.fget(k, j);
    if (positive ? v >= cut : v <= -cut) members += " " + (l.rdvn.hasval() ? l.rdvn.lget(k) : intstr(k));
  }
  if (members.empty()) return;
  log.writeline("Group " + intstr(++counter) + ":");
  log.writeline(members);
  log.lf(1);
}

}  // namespace

bool catijpass(const catijsettings& s) {
  logfile log("CATIJ", logbanner);
  log.putstr("Type of data:", catijtypewords[s.type >= 0 && s.type <= 4 ? s.type : 0]);
  log.putstr("Loadings cutoff:", realstr(0, 2, s.cutoff));
  log.dataset(s.inputfn);
  log.lf(1);
  if (s.type < 1 || s.type > 4) return false;
  std::int32_t n = 0, nl = 0;
  if (checksquareheader(s.inputfn, n, nl) != 0) return false;
  if (nl > 1) log.writeline("WARNING: Dataset contains multiple relations. Only the first is used.");
  // The path lengths take a missing cell as no tie.
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0)
    log.writeline(missingnottiesline(missing));
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  const std::int32_t width = n > 50 ? rangewidth(0, 0, n) : -1;

  // Must exist before the first save: a return ahead of the commit then leaves earlier datasets of
  // the same names as they were.
  tsavegroup outputs;
  simatrix d;
  smatrix c;
  {
    sys::progressscope waiting("Calculating ....", 0);
    waiting.monitor().settext("Calculating CATIJ matrix ....");
    // The outcome is held back so that the file is closed whether or not the read worked.
    const bool read = x.loaddata(datafilename(s.inputfn)) == 0;
    x.closeinfile();
    if (!read || !pathlengthsbytype(x, s.type, d)) return false;
  }
  if (x.rdvn.hasval()) d.rdvn.copy(x.rdvn);
  if (x.cdvn.hasval()) d.cdvn.copy(x.cdvn);
  d.title = "CATIJ Matrix (length of optimal paths between nodes)";
  d.display(log, pagesize, width, 0);
  if (d.save(s.catijfn) != 0) return false;

  if (c.allocsize(n, n) != 0) return false;
  // Both sides of c stand for rows of the path-length matrix, so the row labels serve its columns
  // too.
  if (x.rdvn.hasval()) c.rdvn.copy(x.rdvn);
  if (x.rdvn.hasval()) c.cdvn.copy(x.rdvn);
  {
    sys::progressscope waiting("Computing correlations", n);
    evector a, b;
    if (a.allocsize(n) != 0 || b.allocsize(n) != 0) return false;
    // Only pairs with j < k are computed and then mirrored, which keeps c symmetric for the eigen
    // step. With n = 5, k = 4 and j = 2 the rows are compared at positions 1, 3 and 5. A
    // correlation that reports failure counts as 0.
    for (std::int32_t k = 1; k <= n; ++k) {
      c.fput(k, k, 1);
      for (std::int32_t j = 1; j < k; ++j) {
        // Over the positions other than j and k.
        for (std::int32_t p = 1; p <= n; ++p) {
          const bool out = p == j || p == k;
          a.fput(p, out ? missingvalue : d.iget(k, p));
          b.fput(p, out ? missingvalue : d.iget(j, p));
        }
        extended r = 0;
        if (evectorcorrelation(a, b, r)) r = 0;
        c.fput(k, j, r);
        c.fput(j, k, r);
      }
      waiting.monitor().step(k);
    }
  }
  c.title = "Correlations Among Rows of CATIJ Matrix";
  c.display(log, pagesize, 6, 2);

  std::int32_t f = 0;
  {
    sys::progressscope waiting("Computing factor analysis", 0);
    evector ev;
    smallint count = 0;
    if (symeigensmatrix(c, ev, count, true) != 0) return false;
    // Factors with an eigenvalue of at least 1 are kept. f is a count but serves below as columns
    // 1..f, which relies on descending eigenvalues. An eigenvector entry of 0.35 under eigenvalue
    // 4 becomes a loading of 0.35 * 2 = 0.7.
    for (std::int32_t j = 1; j <= n; ++j)
      if (ev.fget(j) >= 1) ++f;
    for (std::int32_t j = 1; j <= f; ++j) {
      const extended root = std::sqrt(ev.fget(j));
      for (std::int32_t k = 1; k <= n; ++k) c.fput(k, j, c.fget(k, j) * root);
    }
  }
  // From here the columns are factors, not actors, so their labels are dropped while the row
  // labels are set again.
  c.setsize(n, f);
  if (x.rdvn.hasval()) c.rdvn.copy(x.rdvn);
  c.cdvn.dealloc();
  c.title = "Factor Loadings of Actors on Groups";
  c.display(log, pagesize, 6, 2);
  {
    sys::progressscope waiting("Rotating factors", 0);
    if (f > 0 && varimax(c, f, 1) != 0) return false;
  }
  c.title = "Rotated Factor Loadings of Actors on Groups";
  c.display(log, pagesize, 6, 2);
  log.lf(1);
  {
    sys::progressscope waiting("Identifying groups.", f);
    std::int32_t counter = 0;
    for (std::int32_t j = 1; j <= f; ++j) {
      catijgroup(log, c, j, s.cutoff, true, counter);
      catijgroup(log, c, j, s.cutoff, false, counter);
      waiting.monitor().step(j);
    }
  }
  log.lf(1);
  // The messages wait for the commit, so the log does not name a dataset that was never put in
  // place.
  if (c.save(s.loadingsfn) != 0 || !outputs.commit()) return false;
  log.writeline("CATIJ matrix saved as dataset " + s.catijfn);
  log.writeline("Loadings matrix saved as dataset " + s.loadingsfn);
  log.browse();
  return true;
}

void runcatij(std::string& name) {
  catijsettings& s = catijoptions();
  repeatdialogrun(
      [&] {
        if (!askcatij(s)) return false;
        name = s.inputfn;
        return true;
      },
      [&] { return catijpass(s); });
}

}  // namespace vt
