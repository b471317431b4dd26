#include "workbench/analysis/centrality/x2modecoreperiphery.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/ublockimage.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/groups/utwomodecp.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

twomodecpsettings& twomodecpoptions() {
  static twomodecpsettings s;
  return s;
}

bool twomodesavepartition(const std::string& name, const sivector& genes, std::int32_t from, std::int32_t count,
                          const lvector& labels, const std::string& title, const std::string& column) {
  simatrix p;
  if (p.allocsize(count, 1) != 0 || p.rdvn.allocsize(count) != 0 || p.cdvn.allocsize(1) != 0) return false;
  for (std::int32_t i = 1; i <= count; ++i) {
    p.setvalue(i, 1, genes[from + i]);
    p.rdvn.lput(i, labels.lget(i));
  }
  p.cdvn.lput(1, column);
  p.title = title;
  return p.save(name) == 0;
}

bool twomodecppass(const twomodecpsettings& s) {
  logfile log("2-Mode Categorical Core/Periphery Model", logbanner);
  log.putstr("Input dataset: ", s.inputfn);
  log.putfn("Output row partition:", s.rowfn);
  log.putfn("Output column partition:", s.colfn);
  log.lf(1);

  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0 || x.loaddata(datafilename(s.inputfn)) != 0) {
    log.closelogfile();
    return false;
  }
  x.closeinfile();
  const std::int32_t nr = x.nr, nc = x.nc;
  sivector genes, rows, cols;
  if (genes.allocsize(nr + nc) != 0 || rows.allocsize(nr) != 0 || cols.allocsize(nc) != 0) {
    log.closelogfile();
    return false;
  }
  // Every cell is a pair of the two modes: a missing one is no tie.
  if (const std::int64_t missing = recodemissingcells(x); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }

  randomize();
  for (std::int32_t g = 1; g <= nr + nc; ++g) genes[g] = static_cast<smallint>(1 + std::floor(random() * 2));
  twomodecpstartpartition(genes, x, s.diagvalid);
  const gafitness fitness = [&x](const sivector& g) { return twomodecpfitness(g, x); };
  log.writeline("Starting fitness: " + realstr(0, 3, fitness(genes)));
  double best = 0;
  if (gapartitionsearch(genes, best, fitness, 0.025, 1.0, nr, nc, 2, 2, s.generations, s.population) != 0) {
    log.closelogfile();
    return false;
  }
  log.writeline("Final fitness: " + realstr(0, 3, best));
  log.lf(1);

  for (std::int32_t i = 1; i <= nr; ++i) rows[i] = genes[i];
  for (std::int32_t j = 1; j <= nc; ++j) cols[j] = genes[nr + j];
  tsavegroup outputs;  // the row and column partitions are one save
  if (!twomodesavepartition(s.rowfn, genes, 0, nr, x.rdvn, "Core/Periphery Row Partition", "Row PARTITION") ||
      !twomodesavepartition(s.colfn, genes, nr, nc, x.cdvn, "Core/Periphery Column Partition", "Column PARTITION") ||
      !outputs.commit()) {
    log.writeline("ERROR: The partitions could not be saved.");
    log.browse();
    return false;
  }

  x.title = "Blocked Adjacency Matrix";
  writepartitionedmatrix(log, x, rows, "0", 1, decimals, columnwidth, 2147483647, cols);
  smatrix density;
  if (densitytable(x, density, rows, cols, 2, 2, s.diagvalid) == 0) {
    density.title = "Density matrix";
    density.display(log, pagesize, -1, 3);
  }
  log.outfile("Row partition saved as dataset ", s.rowfn);
  log.outfile("Column partition saved as dataset ", s.colfn);
  log.browse();
  return true;
}

}  // namespace vt
