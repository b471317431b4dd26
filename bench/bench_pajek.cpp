// Pajek network files against igraph's reader and writer, on G(n, 5n)
// graphs of 2,000 and 5,000 nodes (the import holds the network densely and
// refuses more than 2^28 cells, so 100,000 vertices cannot be read; 5,000
// nodes take 100 MB). The argument is n.
//
// Before timing, both directions are checked once: igraph reads our ".net"
// with every node and both arcs of each edge, and a ".net" written by igraph
// imports to the adjacency matrix of the graph. A mismatch ends the run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <igraph.h>

#include "bench/peergraphs.h"
#include "core/firstgen/usmatrix.h"
#include "textio/utextfile.h"
#include "formats/pajek/upajek.h"
#include "workbench/exchange/xexport2pajek.h"

namespace fs = std::filesystem;

namespace {

struct pajekcase {
  std::int32_t n = 0;
  vt::bench::edges e;
  std::unique_ptr<vt::bench::peergraph> peer;
  vt::smatrix net, crd;
  std::vector<std::int32_t> kept;
  std::string ours, theirs;  // ".net" files written by us and by igraph
};

[[noreturn]] void pajekbenchfail(const std::string& what) {
  std::fprintf(stderr, "bench_pajek: %s\n", what.c_str());
  std::exit(1);
}

fs::path pajekbenchdir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("vt_bench_pajek_" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("vt_bench_pajek_" + std::to_string(::getpid())), ec);
    });
    return d;
  }();
  return dir;
}

void writeours(const pajekcase& c, const std::string& fn) {
  vt::textfile f;
  if (vt::opentextfile(f, fn, 'W', true) != 0) pajekbenchfail("cannot write " + fn);
  vt::writepajeknet(f, c.net, c.crd, c.kept);
  vt::closetextfile(f);
}

void writetheirs(const pajekcase& c, const std::string& fn) {
  std::FILE* f = std::fopen(fn.c_str(), "wb");
  if (!f || igraph_write_graph_pajek(&c.peer->g, f) != IGRAPH_SUCCESS) pajekbenchfail("igraph cannot write " + fn);
  std::fclose(f);
}

pajekcase& pajekcasefor(std::int32_t n) {
  static std::map<std::int32_t, std::unique_ptr<pajekcase>> cases;
  auto& slot = cases[n];
  if (slot) return *slot;
  slot = std::make_unique<pajekcase>();
  pajekcase& c = *slot;
  c.n = n;
  c.e = vt::bench::randomedges(n, 5LL * n, 20261217);
  c.peer = std::make_unique<vt::bench::peergraph>(n, c.e);
  if (c.net.allocsize(n, n) != 0 || c.crd.allocsize(n, 3) != 0) pajekbenchfail("no memory");
  for (auto [a, b] : c.e) {
    c.net.fput(a, b, 1);
    c.net.fput(b, a, 1);
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    c.net.rdvn.sput(i, "v" + std::to_string(i));
    for (std::int32_t k = 1; k <= 3; ++k) c.crd.fput(i, k, static_cast<double>((i * 7 + k * 13) % 101) / 100);
  }
  c.kept = vt::pajekkeptnodes(c.net, false);
  c.ours = (pajekbenchdir() / ("ours" + std::to_string(n) + ".net")).string();
  c.theirs = (pajekbenchdir() / ("theirs" + std::to_string(n) + ".net")).string();
  writeours(c, c.ours);
  writetheirs(c, c.theirs);

  // igraph reads our file: every node, each edge as two arcs.
  std::FILE* f = std::fopen(c.ours.c_str(), "rb");
  igraph_t g;
  if (!f || igraph_read_graph_pajek(&g, f) != IGRAPH_SUCCESS) pajekbenchfail("igraph cannot read our file");
  std::fclose(f);
  const bool same = igraph_vcount(&g) == n && igraph_ecount(&g) == static_cast<igraph_integer_t>(2 * c.e.size());
  igraph_destroy(&g);
  if (!same) pajekbenchfail("igraph read other counts from our file");
  // Our import of igraph's file is the adjacency matrix.
  vt::smatrix back, xy;
  bool coords = false;
  if (!vt::readpajek(c.theirs, back, xy, coords) || back.nr != n || back.nc != n)
    pajekbenchfail("cannot import igraph's file");
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (back.fget(i, j) != c.net.fget(i, j)) pajekbenchfail("igraph's file imports to another matrix");
  return c;
}

void pajekcounters(benchmark::State& state, const pajekcase& c) {
  state.counters["nodes"] = c.n;
  state.counters["edges"] = static_cast<double>(c.e.size());
}

void BM_ImportPajek(benchmark::State& state) {
  pajekcase& c = pajekcasefor(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    vt::smatrix net, crd;
    bool coords = false;
    if (!vt::readpajek(c.ours, net, crd, coords)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(net.fget(c.n, c.n));
  }
  pajekcounters(state, c);
}

void BM_IgraphReadPajek(benchmark::State& state) {
  pajekcase& c = pajekcasefor(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    std::FILE* f = std::fopen(c.ours.c_str(), "rb");
    igraph_t g;
    if (igraph_read_graph_pajek(&g, f) != IGRAPH_SUCCESS) state.SkipWithError("igraph read failed");
    else igraph_destroy(&g);
    std::fclose(f);
  }
  pajekcounters(state, c);
}

void BM_ExportPajek(benchmark::State& state) {
  pajekcase& c = pajekcasefor(static_cast<std::int32_t>(state.range(0)));
  const std::string fn = (pajekbenchdir() / "timed-ours.net").string();
  for (auto _ : state) writeours(c, fn);
  pajekcounters(state, c);
}

void BM_IgraphWritePajek(benchmark::State& state) {
  pajekcase& c = pajekcasefor(static_cast<std::int32_t>(state.range(0)));
  const std::string fn = (pajekbenchdir() / "timed-theirs.net").string();
  for (auto _ : state) writetheirs(c, fn);
  pajekcounters(state, c);
}

BENCHMARK(BM_ImportPajek)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgraphReadPajek)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPajek)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgraphWritePajek)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
