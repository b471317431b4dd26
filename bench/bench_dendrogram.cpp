// The cluster-diagram window's tree: built, laid out and drawn for a
// 2,000-node clustering with 1,999 levels on a 1,600 x 1,200 picture. The
// levels join one node at a time to one growing cluster, so every other
// node stays a singleton at every level and the tree holds about n x K / 2
// nodes (reported), the worst case for its size. The drawing reuses the
// tree's work lists, so a redraw allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "core/firstgen/usimatrix.h"
#include "platform/forms/application.h"
#include "platform/forms/graphics.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"

namespace {

// Levels x nodes: at level a, nodes 1..a + 1 share label 1, the rest keep their own.
void chainpartition(vt::clustertree& t, std::int32_t n) {
  const std::int32_t K = n - 1;
  t.partition.alloc(K, n);
  t.partition.setsize(K, n);
  for (std::int32_t a = 1; a <= K; ++a)
    for (std::int32_t i = 1; i <= n; ++i) t.partition.setvalue(a, i, i <= a + 1 ? 1 : i);
  vt::sortclustercolumns(t.partition, t.order, true, n);
  t.kind = 1;
}

void BM_dendrogram_build_layout_draw(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vt::forms::application::ensure();
  const auto n = static_cast<std::int32_t>(state.range(0));
  vt::clustertree t;
  chainpartition(t, n);
  vt::forms::tbitmap picture(1600, 1200);
  for (auto _ : state) {
    t.buildtree();
    t.display(picture.canvas(), picture.width(), picture.height());
  }
  state.counters["tree_nodes"] = static_cast<double>(t.nodes.size());
  state.counters["nodes_per_s"] =
      benchmark::Counter(static_cast<double>(t.nodes.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_dendrogram_build_layout_draw)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_dendrogram_redraw(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vt::forms::application::ensure();
  vt::clustertree t;
  chainpartition(t, 2000);
  t.buildtree();
  vt::forms::tbitmap picture(1600, 1200);
  for (auto _ : state) t.display(picture.canvas(), picture.width(), picture.height());
  state.counters["tree_nodes"] = static_cast<double>(t.nodes.size());
}
BENCHMARK(BM_dendrogram_redraw)->Unit(benchmark::kMillisecond);

}  // namespace
