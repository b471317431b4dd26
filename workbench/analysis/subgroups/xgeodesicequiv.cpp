#include "workbench/analysis/subgroups/xgeodesicequiv.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/umatrixkind.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/uhierclusterdataset.h"
#include "kernels/paths/upathalgebra.h"
#include "kernels/stats/udistance.h"
#include "platform/system/progress.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/cohesion/xdistancebytype.h"
#include "workbench/analysis/subgroups/xgeodesicequivform.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

geodesicequivsettings& geodesicequivoptions() {
  static geodesicequivsettings s;
  return s;
}

TGeodesicDlg::TGeodesicDlg() : tform("TGeodesicDlg", "Geodesic Equivalence") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  TypeData = comborow(*g, "Type of data:", "TypeData", tcombostyle::dropdown,
                      {"Adjacency", "Strengths", "Costs/Ranks", "Probabilities"});
  OutputM =
      datasetrow(*g, "(Output) Equivalence Matrix:", "OutputM", "OutputMBrowse", OutputMBrowse, browsekind::datasetout);
  OutputPar = datasetrow(*g, "(Output) Partition Dataset:", "OutputPar", "OutputParBrowse", OutputParBrowse,
                         browsekind::datasetout);
  addokcancelhelp(*this);
  OKBtn->onclick = [this] {
    if (!checkdataset(InputFn->text())) modalresult = mrnone;
  };
  activecontrol = InputFn;
}

namespace {

const char* const geodesicequivtypewords[] = {"", "ADJACENCY", "STRENGTHS", "COSTS", "PROBABILITIES"};

bool askgeodesicequiv(geodesicequivsettings& s) {
  TGeodesicDlg d;
  d.InputFn->settext(s.inputfn);
  d.TypeData->settext("Adjacency");
  d.OutputM->settext(s.outputfn);
  d.OutputPar->settext(s.partfn);
  if (d.showmodal() != mrok) return false;
  s.inputfn = d.InputFn->text();
  s.type = distancetypeof(d.TypeData->text());
  s.outputfn = datafolderfn(d.OutputM->text());
  s.partfn = datafolderfn(d.OutputPar->text());
  return true;
}

}  // namespace

bool pathlengthsbytype(const smatrix& x, std::int32_t type, simatrix& d) {
  const std::int32_t n = x.nr;
  if (d.allocsize(n, n) != 0) return false;
  switch (type) {
    case 1: {
      // A tie is a cell above 0 (0.4 among them); a missing cell is none.
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) {
          const extended v = x.fget(i, j);
          d.iput(i, j, iscelltie(v) ? 1 : 0);
        }
      std::int32_t empty = 0;
      if (sigeodistances(d, empty, true, false) != 0) return false;
      for (std::int32_t i = 1; i <= n; ++i) d.iput(i, i, 0);
      return true;
    }
    case 2:
      optimalpathlengths(x, d, rmax, rmin);
      return true;
    case 3:
      optimalpathlengths(x, d, rmin, pathsum);
      return true;
    case 4:
      optimalpathlengths(x, d, rmax, pathproduct);
      return true;
    default:
      return false;
  }
}

bool geodesicequivpass(const geodesicequivsettings& s) {
  logfile log("Geodesic Equivalence", logbanner);
  log.putstr("Type of data:", geodesicequivtypewords[s.type >= 0 && s.type <= 4 ? s.type : 0]);
  log.dataset(s.inputfn);
  log.lf(1);
  if (s.type < 1 || s.type > 4) return false;
  std::int32_t n = 0, nl = 0;
  if (checksquareheader(s.inputfn, n, nl) != 0 || !clusterablesize(s.inputfn, n)) return false;
  // The path lengths take a missing cell as no tie.
  if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  // counts[i] holds node i's frequencies, relation blocks one after another.
  std::vector<std::vector<std::int32_t>> counts(static_cast<std::size_t>(n));
  std::int32_t offset = 0;
  {
    sys::progressscope waiting("Calculating ...", nl);
    simatrix d;
    for (std::int32_t k = 1; k <= nl; ++k) {
      if (x.loaddata(datafilename(s.inputfn)) != 0 || !pathlengthsbytype(x, s.type, d)) {
        x.closeinfile();
        return false;
      }
      bool sym = true;
      std::int32_t m = 0;
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) {
          if (i == j) continue;
          if (d.iget(i, j) != d.iget(j, i)) sym = false;
          if (d.iget(i, j) > m) m = d.iget(i, j);
        }
      const std::int32_t width = sym ? m : 2 * m;
      for (auto& c : counts) c.resize(static_cast<std::size_t>(offset + width), 0);
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) {
          if (i == j) continue;
          // Lengths are at least 1 off the diagonal.
          std::vector<std::int32_t>& c = counts[static_cast<std::size_t>(i - 1)];
          ++c[static_cast<std::size_t>(offset + std::max(d.iget(i, j), 1) - 1)];
          if (!sym) ++c[static_cast<std::size_t>(offset + m + std::max(d.iget(j, i), 1) - 1)];
        }
      offset += width;
      waiting.monitor().setposition(k);
    }
  }
  x.closeinfile();

  simatrix f;
  if (f.allocsize(n, offset > 0 ? offset : 1) != 0) return false;
  f.setsize(n, offset);
  if (x.rdvn.hasval()) f.rdvn.copy(x.rdvn);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t c = 1; c <= offset; ++c) f.iput(i, c, counts[static_cast<std::size_t>(i - 1)][c - 1]);
  f.title = "Node by pathlength frequency matrix";
  f.display(log, pagesize, -1, 0);

  tsavegroup outputs;
  smatrix e;
  if (e.allocsize(n, n) != 0) return false;
  if (x.rdvn.hasval()) e.rdvn.copy(x.rdvn);
  if (x.cdvn.hasval()) e.cdvn.copy(x.cdvn);
  std::vector<evector> rows(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) {
    evector& r = rows[static_cast<std::size_t>(i - 1)];
    if (r.allocsize(offset) != 0) return false;
    for (std::int32_t c = 1; c <= offset; ++c) r.fput(c, counts[static_cast<std::size_t>(i - 1)][c - 1]);
  }
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      extended v = 0;
      if (offset > 0 &&
          evectoreuclidean(rows[static_cast<std::size_t>(i - 1)], rows[static_cast<std::size_t>(j - 1)], v))
        v = missingvalue;
      e.fput(i, j, v);
      e.fput(j, i, v);
    }
  log.lf(1);
  e.title = "Geodesic Equivalence Matrix (dissimilarities)";
  e.display(log, pagesize, -1, -1);
  if (e.save(s.outputfn) != 0) return false;
  log.lf(1);
  if (hierclusterdataset(
          e, clusterdiagramprinter(log.f, "Hierarchical Clustering of (Non-)Equivalence Matrix", 'X', pagesize), false,
          weightedaverage, s.partfn) != 0)
    return false;
  if (!outputs.commit()) return false;
  log.writeline("Output actor-by-actor equivalence matrix saved as dataset " + s.outputfn);
  log.writeline("Output partition-by-actor indicator matrix saved as dataset " + s.partfn);
  log.browse();
  return true;
}

void rungeodesicequivalence(std::string& name) {
  geodesicequivsettings& s = geodesicequivoptions();
  if (!name.empty()) s.inputfn = name;
  repeatdialogrun(
      [&] {
        if (!askgeodesicequiv(s)) return false;
        name = s.inputfn;
        return true;
      },
      [&] { return geodesicequivpass(s); });
}

}  // namespace vt
