#include "workbench/analysis/subgroups/xgirvannewman.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "kernels/groups/ugirvannewman.h"
#include "kernels/graphs/utnodelist.h"
#include "platform/system/progress.h"
#include "textio/ugeneralformat.h"
#include "textio/utlogfile.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"

namespace vt {

using std::int32_t;
using std::int64_t;
using std::size_t;

namespace {

// The trace of the steps. The matrix is printed for networks up to the
// display limit only: an n x n matrix at every step of a large network
// would fill the disk.
class gntracelog : public gnlistener {
 public:
  gntracelog(tlogfile* log, int32_t n) : log_(log), n_(n) {}
  bool wantsmatrix() const override { return log_ && n_ <= displaylimit; }
  void betweenness(const tsmat& e) override {
    cohesionlogtable(*log_, e);
    log_->lf(1);
  }
  void removed(int32_t i, int32_t j, float m, int64_t arcs) override {
    if (!log_) return;
    log_->put(std::to_string(i) + " " + std::to_string(j) + " " + generalformat(static_cast<double>(m), 15) + " " +
              std::to_string(arcs));
    log_->lf(1);
  }

 private:
  tlogfile* log_;
  int32_t n_;
};

void takecomponents(const gndivider& d, tivec& partition, int32_t& clusters, int32_t n) {
  if (partition.getallocn() < n) partition.allocsize(n, true);
  partition.n = n;
  for (int32_t v = 1; v <= n; ++v) partition.setvalue(v, d.components()[static_cast<size_t>(v)]);
  clusters = d.clusters();
}

}  // namespace

bool gnremovestep(tivec& partition, int32_t& clusters, tnodelist& graph, tlogfile* trace) {
  gndivider d(graph);
  gntracelog listener(trace, std::max(graph.nr, 0));
  if (d.step(&listener) != gnstep::removed) return false;
  takecomponents(d, partition, clusters, std::max(graph.nr, 0));
  return true;
}

bool girvannewman(timat& partitions, tnodelist& graph, int32_t maxclusters) {
  const int32_t n = std::max(graph.nr, 0);
  tlogfile trace = tlogfile::stdcreate("eb");
  gndivider d(graph);
  gntracelog listener(&trace, n);
  trace.put(std::to_string(d.arcs()) + " arcs");
  const int64_t steps = static_cast<int64_t>(n) * (n - 1) / 2;
  std::vector<int32_t> labels;  // clusters of each recorded column
  std::vector<std::vector<int32_t>> columns;
  bool complete = true;
  // The run ends once the clusters reach the maximum or the edges are gone,
  // whichever comes first: the gauge, in edges, shows the nearer of the
  // two ends (the larger share done), the text both counts. A step on a
  // large connected network takes seconds, so every step reports.
  const int64_t edges = std::max<int64_t>(d.arcs() / 2, 1);
  const int64_t target = std::max(maxclusters, 1);
  // Under the caller's computation (the command's, over its load) the run
  // reports into it with a gauge of its own; otherwise it is one.
  std::optional<sys::progressscope> own;
  sys::progressmonitor& monitor = sys::progress();
  if (monitor.running()) {
    monitor.settext("Removing edges ...");
    monitor.setgauge(edges, edges);
  } else {
    own.emplace("Removing edges ...", edges, edges);
  }
  for (int64_t k = 1;; ++k) {
    const gnstep r = d.step(&listener);
    if (r == gnstep::stopped) {
      complete = false;
      break;
    }
    // A graph with no edge at all is its isolates: every node alone.
    const int32_t clusters = d.clusters();
    if (std::find(labels.begin(), labels.end(), clusters) == labels.end()) {
      labels.push_back(clusters);
      columns.emplace_back(d.components().begin() + 1, d.components().end());
    }
    // Without an edge left no later step can change anything.
    if (r == gnstep::nothing || clusters >= maxclusters || k >= steps) break;
    const int64_t removed = edges - d.arcs() / 2;
    monitor.settext("Removing edges: " + std::to_string(removed) + " of " + std::to_string(edges) + " removed, " +
                    std::to_string(clusters) + (clusters == 1 ? " cluster" : " clusters"));
    if (monitor.step(std::max(removed, edges * std::min<int64_t>(clusters, target) / target))) {
      complete = false;
      break;
    }
  }
  trace.closelog();
  const int32_t cols = static_cast<int32_t>(columns.size());
  partitions.allocsize(n, cols);
  partitions.alloclabels(1);
  for (int32_t c = 1; c <= cols; ++c) {
    partitions.cdvn.setvalue(c, "C" + std::to_string(labels[static_cast<size_t>(c - 1)]));
    for (int32_t v = 1; v <= n; ++v)
      partitions.iput(v, c, columns[static_cast<size_t>(c - 1)][static_cast<size_t>(v - 1)]);
  }
  return complete;
}

}  // namespace vt
