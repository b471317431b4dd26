#include "workbench/analysis/cohesion/xclusteringcoefficient.h"

#include <algorithm>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

clusteringsettings& clusteringcoefficientsettings() {
  static clusteringsettings s;
  return s;
}

void clusteringcoefficients(const tsmat& x, std::vector<double>& coefficient, std::vector<double>& pairs) {
  const std::int32_t n = std::min(x.nr, x.nc);
  auto tie = [&x](std::int32_t a, std::int32_t b) {
    const double v = x.row(a)[b - 1];
    return v > 0 && v < 1E37;
  };
  // Neighbour lists ascending, from one pass over the cells.
  std::vector<std::vector<std::int32_t>> nb(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j)
      if (tie(i, j) || tie(j, i)) {
        nb[static_cast<std::size_t>(i)].push_back(j);
        nb[static_cast<std::size_t>(j)].push_back(i);
      }
  coefficient.assign(static_cast<std::size_t>(n), static_cast<double>(missingvalue));
  pairs.assign(static_cast<std::size_t>(n), 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::vector<std::int32_t>& list = nb[static_cast<std::size_t>(i)];
    const auto k = static_cast<std::int64_t>(list.size());
    if (k < 2) continue;
    long double sum = 0;
    for (const std::int32_t a : list) {
      const float* row = x.row(a);
      for (const std::int32_t b : list) {
        const double v = row[b - 1];
        if (a != b && v < 1E37) sum += v;
      }
    }
    coefficient[static_cast<std::size_t>(i - 1)] = static_cast<double>(sum / static_cast<long double>(k * (k - 1)));
    pairs[static_cast<std::size_t>(i - 1)] = static_cast<double>(k * (k - 1) / 2);
  }
}

void overallclustering(const std::vector<double>& coefficient, const std::vector<double>& pairs, double& unweighted,
                       double& weighted) {
  long double sum = 0, wsum = 0, wtot = 0;
  std::int64_t defined = 0;
  for (std::size_t i = 0; i < coefficient.size(); ++i) {
    if (coefficient[i] >= 1E37) continue;
    ++defined;
    sum += coefficient[i];
    wsum += static_cast<long double>(coefficient[i]) * pairs[i];
    wtot += pairs[i];
  }
  unweighted =
      defined > 0 ? static_cast<double>(sum / static_cast<long double>(defined)) : static_cast<double>(missingvalue);
  weighted = wtot > 0 ? static_cast<double>(wsum / wtot) : 0;
}

bool clusteringcoefficientpass(const clusteringsettings& s) {
  logfile log("Clustering Coefficient", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.lf(1);
  // Both datasets are renamed into place together at the end, only when
  // both were written; a run that fails leaves every earlier one whole.
  tsavegroup outputs;

  tsmatds net;
  if (!net.loadhdr(s.inputfn)) return false;  // the log is closed unshown
  if (net.nr != net.nc) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  const std::int32_t n = net.nr, nm = net.nm;
  tsmatds node, overall;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  if (!node.allocsize(n, 2) || !node.alloclabels(0) || !overall.allocsize(nm, 2) || !overall.alloclabels(0))
    return false;
  node.title = "Node Clustering Coefficients";
  node.cdvn.setvalue(1, "Clus Coef");
  node.cdvn.setvalue(2, "nPairs");
  for (std::int32_t i = 1; i <= n; ++i) node.rdvn.setvalue(i, net.getrowlabel(i));
  overall.title = "Overall Clustering Coefficients";
  overall.cdvn.setvalue(1, "Unwtd CC");
  overall.cdvn.setvalue(2, "Wtd CC");

  std::vector<double> coefficient, pairs;
  for (std::int32_t r = 1; r <= nm; ++r) {
    const std::string label = net.getmatlabel(r);
    if (nm > 1) {
      log.writeline("Relation: " + label);
      log.writeline(std::string(label.size() + 10, '-'));
    }
    if (!net.loaddat()) return false;  // the log is closed unshown, nothing more written
    clusteringcoefficients(net, coefficient, pairs);
    for (std::int32_t i = 1; i <= n; ++i) {
      node.fput(i, 1, coefficient[static_cast<std::size_t>(i - 1)]);
      node.fput(i, 2, pairs[static_cast<std::size_t>(i - 1)]);
    }
    double unweighted = 0, weighted = 0;
    overallclustering(coefficient, pairs, unweighted, weighted);
    overall.rdvn.setvalue(r, label);
    overall.fput(r, 1, unweighted);
    overall.fput(r, 2, weighted);
    log.writeline("Overall graph clustering coefficient: " + cohesionnumber(unweighted, 3));
    log.writeline("Weighted Overall graph clustering coefficient: " + cohesionnumber(weighted, 3));
    if (nm == 1) {
      writematrix(log, node, pagesize, 10, 3, 1, "0", ".");
      log.lf(1);
    }
    if (!node.savedat(s.outputfn, 0)) return false;
    log.lf(1);
  }
  log.lf(1);
  // The levels take the relations' labels.
  node.mdvn.copytstrvec(net.mdvn);
  node.nm = nm;
  bool saved = node.savehdr(s.outputfn);
  // The overall table's fixed name, in the current folder.
  const std::string overallfn = datafolderfn("OverallCC");
  // A refused save said so in its box; the log so far claims no dataset.
  if (!overall.save(overallfn) || !saved || !outputs.commit()) return false;
  log.lf(1);
  if (nm > 1)
    log.writeline("Display of node-level coefficients suppressed -- please use Display function from main menu.");
  log.outfile("Node-level clustering coefficients saved as dataset ", s.outputfn);
  log.outfile("Overall clustering coefficients saved as dataset ", overallfn);
  log.lf(1);
  log.writeline("Please note that the weighted clustering coefficient is simply transitivity.");
  log.browse();
  return true;
}

}  // namespace vt
