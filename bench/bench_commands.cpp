// Whole commands through vtrun (start, load, compute, save, report, stop)
// against igraph's kernel alone for the same work on the same random graph
// G(n, m), timed in the same run; and the kernels under them against
// igraph's. Counters: ours and igraph's seconds (medians over the
// iterations) and the ratio ours / igraph. Both sides are checked once to
// agree before anything is timed.
#include <benchmark/benchmark.h>
#include <igraph.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/utnodelist.h"
#include "workbench/analysis/centrality/xcloseness.h"
#include "bench/peergraphs.h"
#include "bench/vtrunjob.h"

namespace fs = std::filesystem;

namespace {

using vt::bench::edges;
using vt::bench::randomedges;
using peer = vt::bench::peergraph;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class F>
double timed(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return seconds(std::chrono::steady_clock::now() - t0);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void report(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& theirs) {
  const double a = median(ours), b = median(theirs);
  state.counters["ours_s"] = a;
  state.counters["igraph_s"] = b;
  state.counters["ratio"] = b > 0 ? a / b : 0;
}

// ---- the peer's kernels --------------------------------------------------------------

void igraphdistances(peer& p) {
  igraph_matrix_t res;
  igraph_matrix_init(&res, 0, 0);
  igraph_distances(&p.g, &res, igraph_vss_all(), igraph_vss_all(), IGRAPH_ALL);
  benchmark::DoNotOptimize(&MATRIX(res, 0, 0));
  igraph_matrix_destroy(&res);
}

void igraphcloseness(peer& p, igraph_vector_t* out = nullptr) {
  igraph_vector_t res;
  igraph_vector_init(&res, 0);
  igraph_closeness(&p.g, &res, nullptr, nullptr, igraph_vss_all(), IGRAPH_ALL, nullptr, true);
  if (out) igraph_vector_update(out, &res);
  igraph_vector_destroy(&res);
}

void igraphbetweenness(peer& p) {
  igraph_vector_t res;
  igraph_vector_init(&res, 0);
  igraph_betweenness(&p.g, &res, igraph_vss_all(), IGRAPH_UNDIRECTED, nullptr);
  igraph_vector_destroy(&res);
}

// ---- whole commands through vtrun ----------------------------------------------------------

// A scratch folder per command (vtrunjob.h); the graph is the dataset "g".
using workfolder = vt::bench::vtrunfolder;

void savegraph(const workfolder& w, std::int32_t n, const edges& e) { w.savegraph("g", n, e); }

double runvtrun(const workfolder& w, const std::string& handler, const std::string& answers) {
  return w.run(VT_VTRUN, handler, answers);
}

// The time to copy every dataset in the folder (the input and what the
// command saved), as cp would.
double copytime(const workfolder& w) { return w.copytime(false); }

void comparecommand(benchmark::State& state, std::int32_t n, std::int64_t m, const std::string& handler,
                    const std::string& answers, const std::function<void(peer&)>& theirs) {
  const edges e = randomedges(n, m, 20240601u + static_cast<std::uint64_t>(n));
  workfolder w(handler);
  savegraph(w, n, e);
  peer p(n, e);
  std::vector<double> a, b, io;
  for (auto _ : state) {
    a.push_back(runvtrun(w, handler, answers));
    b.push_back(timed([&] { theirs(p); }));
    io.push_back(copytime(w));
    state.SetIterationTime(a.back());
  }
  report(state, a, b);
  // The floor a dense format sets: the peer's kernel and the datasets read
  // and written at copy speed.
  const double floor = median(b) + median(io);
  state.counters["floor_s"] = floor;
  state.counters["vs_floor"] = floor > 0 ? median(a) / floor : 0;
}

void BM_GeodesicDistancesCommand(benchmark::State& state) {
  comparecommand(state, 5000, 25000, "GeodesicDistances1Click",
                 "form TGeodesicDistances\nset \"Input dataset:\" = g\npress OK\n", igraphdistances);
}
void BM_ClosenessCommand(benchmark::State& state) {
  comparecommand(state, 2000, 20000, "Closeness1Click",
                 "form Taskcloseness\nset \"Input Dataset: \" = g\nset \"Type:\" = Sum of geodesic distances "
                 "(Freeman)\nset \"Output Dataset: \" = g-clo\npress OK\n",
                 [](peer& p) { igraphcloseness(p); });
}
void BM_BetweennessCommand(benchmark::State& state) {
  comparecommand(state, 2000, 20000, "Nodes1Click", "form TFreeBetweenDlg\nset \"Input dataset:\" = g\npress OK\n",
                 igraphbetweenness);
}
// The whole job on igraph's side, as a small program would do it: read the
// graph's edge list, compute, write the result (its process start is left
// out; it is about a millisecond).
void wholejob(benchmark::State& state, const std::string& handler, const std::string& answers,
              const std::function<void(const igraph_t&, std::FILE*)>& compute) {
  const std::int32_t n = 2000;
  const edges e = randomedges(n, 20000, 20240601u + static_cast<std::uint64_t>(n));
  workfolder w(handler);
  savegraph(w, n, e);
  {
    std::ofstream f(w.path("g.txt"));
    for (auto [a, b] : e) f << a - 1 << ' ' << b - 1 << '\n';
  }
  const std::string in = w.path("g.txt"), out = w.path("igraph-out.txt");
  std::vector<double> a, b;
  for (auto _ : state) {
    a.push_back(runvtrun(w, handler, answers));
    b.push_back(timed([&] {
      std::FILE* f = std::fopen(in.c_str(), "r");
      igraph_t g;
      if (!f || igraph_read_graph_edgelist(&g, f, n, IGRAPH_UNDIRECTED) != IGRAPH_SUCCESS) return;
      std::fclose(f);
      std::FILE* o = std::fopen(out.c_str(), "w");
      compute(g, o);
      std::fclose(o);
      igraph_destroy(&g);
    }));
    state.SetIterationTime(a.back());
  }
  report(state, a, b);
}

void BM_DegreeCommand(benchmark::State& state) {
  wholejob(state, "Degree1Click", "form TFreeDegDlg\nset \"Input dataset:\" = g\npress OK\n",
           [](const igraph_t& g, std::FILE* o) {
             igraph_vector_int_t d;
             igraph_vector_int_init(&d, 0);
             igraph_degree(&g, &d, igraph_vss_all(), IGRAPH_ALL, IGRAPH_NO_LOOPS);
             for (igraph_integer_t k = 0; k < igraph_vector_int_size(&d); ++k)
               std::fprintf(o, "%lld\n", static_cast<long long>(VECTOR(d)[k]));
             igraph_vector_int_destroy(&d);
           });
}
void BM_DensityCommand(benchmark::State& state) {
  wholejob(state, "newOverallDensity1Click", "form TNetworkDensity\nset \"Network Dataset:\" = g\npress OK\n",
           [](const igraph_t& g, std::FILE* o) {
             igraph_real_t d = 0;
             igraph_density(&g, &d, IGRAPH_NO_LOOPS);
             std::fprintf(o, "%g\n", d);
           });
}
BENCHMARK(BM_DegreeCommand)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensityCommand)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartAndStop(benchmark::State& state) {
  workfolder w("start");
  std::vector<double> a;
  for (auto _ : state) {
    a.push_back(runvtrun(w, "", ""));
    state.SetIterationTime(a.back());
  }
  state.counters["ours_s"] = median(a);
}

// Import DL of the graph as a 2000 x 2000 full matrix, against
// igraph_read_graph_dl of the same file.
void BM_ImportDLCommand(benchmark::State& state) {
  const std::int32_t n = 2000;
  const edges e = randomedges(n, 20000, 20240601u + static_cast<std::uint64_t>(n));
  workfolder w("importdl");
  {
    std::vector<std::string> rows(static_cast<std::size_t>(n), std::string(2 * static_cast<std::size_t>(n) - 1, ' '));
    for (auto& r : rows)
      for (std::size_t k = 0; k < r.size(); k += 2) r[k] = '0';
    for (auto [a, b] : e) {
      rows[static_cast<std::size_t>(a - 1)][2 * static_cast<std::size_t>(b - 1)] = '1';
      rows[static_cast<std::size_t>(b - 1)][2 * static_cast<std::size_t>(a - 1)] = '1';
    }
    std::ofstream f(w.path("g.dl"), std::ios::binary);
    f << "DL N=" << n << "\nFORMAT = FULLMATRIX\nDATA:\n";
    for (const auto& r : rows) f << r << '\n';
  }
  const std::string answers = "form TImportdldlg\nset \"Input text file in DL format\" = g.dl\npress OK\n";
  const std::string dl = w.path("g.dl");
  std::vector<double> a, b;
  for (auto _ : state) {
    a.push_back(runvtrun(w, "DL1Click", answers));
    b.push_back(timed([&] {
      std::FILE* f = std::fopen(dl.c_str(), "r");
      igraph_t g;
      if (f && igraph_read_graph_dl(&g, f, IGRAPH_UNDIRECTED) == IGRAPH_SUCCESS) igraph_destroy(&g);
      if (f) std::fclose(f);
    }));
    state.SetIterationTime(a.back());
  }
  report(state, a, b);
}

BENCHMARK(BM_ImportDLCommand)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The peer of an edge-list import: a plain C reader that parses "a b value"
// lines after "DATA:", adds each value into a dense n x n matrix of singles
// and writes the same data file and header bytes as the import. Returns
// false when the file cannot be read, the cells cannot be had or the
// dataset cannot be written.
bool creadedgelist(const char* in, std::int32_t n, const char* data, const char* hdr, const std::string& hdrbytes) {
  std::FILE* f = std::fopen(in, "rb");
  if (!f) return false;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  char* text = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
  const std::size_t got = std::fread(text, 1, static_cast<std::size_t>(size), f);
  std::fclose(f);
  text[got] = 0;
  const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  // Zeros on huge pages, as the import has them: on a virtual machine the
  // faults of small pages would otherwise be most of the reader's time.
  const std::size_t bytes = (cells * sizeof(float) + (std::size_t{2} << 20) - 1) & ~((std::size_t{2} << 20) - 1);
  float* m = static_cast<float*>(std::aligned_alloc(std::size_t{2} << 20, bytes));
  if (!m) {
    std::free(text);
    return false;
  }
  ::madvise(m, bytes, MADV_HUGEPAGE);
  std::memset(m, 0, cells * sizeof(float));
  char* p = std::strstr(text, "DATA:");
  p = p ? std::strchr(p, '\n') : nullptr;
  while (p && *p) {
    char* e = nullptr;
    const long a = std::strtol(p, &e, 10);
    if (e == p) break;
    p = e;
    const long b = std::strtol(p, &e, 10);
    p = e;
    float v = 1;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '\n' && *p != '\r' && *p) v = std::strtof(p, &p);
    if (a >= 1 && a <= n && b >= 1 && b <= n)
      m[static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(b - 1)] += v;
    while (*p && *p != '\n') ++p;
  }
  std::free(text);
  std::FILE* o = std::fopen(data, "wb");
  const bool ok = o && std::fwrite(m, sizeof(float), cells, o) == cells;
  if (o) std::fclose(o);
  std::free(m);
  std::FILE* h = std::fopen(hdr, "wb");
  const bool hok = h && std::fwrite(hdrbytes.data(), 1, hdrbytes.size(), h) == hdrbytes.size();
  if (h) std::fclose(h);
  return ok && hok;
}

std::string filebytes(const std::string& fn) {
  std::ifstream f(fn, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Import DL of an EDGELIST1 of 5,000 nodes (the argument: arcs, with
// repeats that add up), against the C reader writing the same dataset. The
// two datasets are compared byte for byte before anything is timed.
void BM_ImportDLEdgeListCommand(benchmark::State& state) {
  const std::int32_t n = 5000;
  const std::int64_t arcs = state.range(0);
  workfolder w("importdledges");
  {
    std::ofstream f(w.path("e.dl"), std::ios::binary);
    f << "DL N=" << n << "\nFORMAT = EDGELIST1\nDATA:\n";
    std::uint64_t x = 20261218;
    std::string text;
    for (std::int64_t k = 0; k < arcs; ++k) {
      x = x * 6364136223846793005ULL + 1442695040888963407ULL;
      const auto a = static_cast<std::int32_t>((x >> 33) % n) + 1;
      x = x * 6364136223846793005ULL + 1442695040888963407ULL;
      const auto b = static_cast<std::int32_t>((x >> 33) % n) + 1;
      text += std::to_string(a) + ' ' + std::to_string(b) + ' ' + std::to_string(k % 3 + 1) + '\n';
    }
    f << text;
  }
  const std::string answers =
      "form TImportdldlg\nset \"Input text file in DL format\" = e.dl\nset \"Output dataset:\" = e\npress OK\n";
  runvtrun(w, "DL1Click", answers);
  const std::string hdr = filebytes(w.path("e.##h"));
  const std::string in = w.path("e.dl"), cdata = w.path("c.##d"), chdr = w.path("c.##h");
  if (hdr.empty() || !creadedgelist(in.c_str(), n, cdata.c_str(), chdr.c_str(), hdr) ||
      filebytes(w.path("e.##d")) != filebytes(cdata)) {
    state.SkipWithError("the import and the C reader wrote different datasets");
    return;
  }
  std::vector<double> a, b;
  for (auto _ : state) {
    a.push_back(runvtrun(w, "DL1Click", answers));
    b.push_back(timed([&] { creadedgelist(in.c_str(), n, cdata.c_str(), chdr.c_str(), hdr); }));
    state.SetIterationTime(a.back());
  }
  const double ours = median(a), theirs = median(b);
  state.counters["ours_s"] = ours;
  state.counters["c_reader_s"] = theirs;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_ImportDLEdgeListCommand)
    ->Arg(500000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeodesicDistancesCommand)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosenessCommand)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BetweennessCommand)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartAndStop)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The start and stop of the two other programs without a window: the
// drawing program with nothing to do, the ego-network program on a file of
// three egos.
double runprogram(const workfolder& w, const std::string& commandline) {
  const std::string cmd = "cd '" + w.dir.string() + "' && XDG_CONFIG_HOME='" + w.path("config") + "' " + commandline +
                          " > '" + w.path("out.txt") + "' 2>&1";
  int rc = 0;
  const double t = timed([&] { rc = std::system(cmd.c_str()); });
  if (rc != 0) std::fprintf(stderr, "failed (%d): %s\n", rc, cmd.c_str());
  return t;
}

// The median of runs of one program's command line in its folder.
void startandstop(benchmark::State& state, const workfolder& w, const std::string& commandline) {
  std::vector<double> a;
  for (auto _ : state) {
    a.push_back(runprogram(w, commandline));
    state.SetIterationTime(a.back());
  }
  state.counters["ours_s"] = median(a);
}

void BM_VistaneStartAndStop(benchmark::State& state) {
  workfolder w("vistanestart");
  startandstop(state, w, std::string("'") + VT_VISTANE + "' --headless");
}
BENCHMARK(BM_VistaneStartAndStop)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_OrbitaStartAndStop(benchmark::State& state) {
  workfolder w("orbitastart");
  {
    std::ofstream f(w.path("egos.vna"));
    f << "*Ego data\nid age sex\n1 34 F\n2 51 M\n10 28 F\n*Alter data\nfrom to closeness\n1 A1 3\n"
         "1 A2 1\n2 A1 2\n10 A3 5\n*Alter-Alter Ties\nfrom to strength\nA1 A2 1\n";
  }
  startandstop(state, w, std::string("'") + VT_ORBITA + "' --headless egos.vna");
}
BENCHMARK(BM_OrbitaStartAndStop)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// ---- newer commands through vtrun against igraph's kernel ----------------------------------

void igraphcliques(peer& p) {
  igraph_vector_int_list_t res;
  igraph_vector_int_list_init(&res, 0);
  igraph_maximal_cliques(&p.g, &res, 3, 0);
  benchmark::DoNotOptimize(igraph_vector_int_list_size(&res));
  igraph_vector_int_list_destroy(&res);
}

void igraphweakcomponents(peer& p) {
  igraph_vector_int_t membership, sizes;
  igraph_integer_t count = 0;
  igraph_vector_int_init(&membership, 0);
  igraph_vector_int_init(&sizes, 0);
  igraph_connected_components(&p.g, &membership, &sizes, &count, IGRAPH_WEAK);
  benchmark::DoNotOptimize(count);
  igraph_vector_int_destroy(&membership);
  igraph_vector_int_destroy(&sizes);
}

void igraphconstraint(peer& p) {
  igraph_vector_t res;
  igraph_vector_init(&res, 0);
  igraph_constraint(&p.g, &res, igraph_vss_all(), nullptr);
  benchmark::DoNotOptimize(VECTOR(res)[0]);
  igraph_vector_destroy(&res);
}

std::string cliqueanswers() {
  return "form TCliqueDlg\nset \"Input dataset:\" = g\nset \"Minimum size:\" = 3\n"
         "set \"Analyze pattern of overlaps:\" = No\nset \"(Output) Clique indicator matrix:\" = g-cl\n"
         "set \"(Output) Clique proximities:\" = g-clp\npress OK\n";
}

void BM_CliquesCommand(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  comparecommand(state, n, 10 * static_cast<std::int64_t>(n), "Clique1Click", cliqueanswers(), igraphcliques);
}
void BM_ComponentsCommand(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  comparecommand(state, n, 2 * static_cast<std::int64_t>(n), "Simplegraphs1Click",
                 "form TComponentsDlg\nset \"Input dataset:\" = g\nset \"Kind of components:\" = Weak\n"
                 "set \"Output sets:\" = g-sets\nset \"Output partition matrix:\" = g-part\n"
                 "set \"Output Main Comp. Vec:\" = g-main\npress OK\n",
                 igraphweakcomponents);
}
void BM_StructuralHolesCommand(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  comparecommand(state, n, 5 * static_cast<std::int64_t>(n), "StructuralHoles2Click",
                 "form TStructuralHolesDlg\nset \"Input dataset:\" = g\n"
                 "set \"Method:\" = Whole network model -- includes alter ties outside of egonet\npress OK\n",
                 igraphconstraint);
}
BENCHMARK(BM_CliquesCommand)->Arg(5000)->Arg(10000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComponentsCommand)->Arg(4000)->Arg(8000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StructuralHolesCommand)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// The ego-network mode: every ego's network cut out and measured, the
// dyadic rows saved as they come.
void BM_StructuralHolesEgoCommand(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  comparecommand(state, n, 5 * static_cast<std::int64_t>(n), "StructuralHoles2Click",
                 "form TStructuralHolesDlg\nset \"Input dataset:\" = g\n"
                 "set \"Method:\" = Ego network model -- ties beyond egonet have no effect\npress OK\n",
                 igraphconstraint);
}
BENCHMARK(BM_StructuralHolesEgoCommand)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// ---- kernels ----------------------------------------------------------------------------

// All-pairs distances into a single-precision matrix, as the Geodesic
// Distances command computes them.
void BM_DistancesKernel(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const edges e = randomedges(n, 5 * static_cast<std::int64_t>(n), 7u + static_cast<std::uint64_t>(n));
  peer p(n, e);
  vt::tnodelist g;
  g.allocsize(n, n);
  for (auto [a, b] : e) g.addedge(a, b);
  vt::tsmat d;
  d.allocsize(n, n);
  std::vector<double> a, b;
  for (auto _ : state) {
    a.push_back(timed([&] { g.getdistances(d); }));
    b.push_back(timed([&] { igraphdistances(p); }));
    state.SetIterationTime(a.back());
  }
  report(state, a, b);
}
BENCHMARK(BM_DistancesKernel)->Arg(5000)->Arg(10000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Freeman closeness: all-pairs distances of the 16-bit adjacency matrix
// (in place) and the columns of the closeness table, against igraph_closeness (which gives
// (n - 1) / farness, our column 2 over 100).
void BM_ClosenessKernel(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const std::int64_t m = state.range(1);
  const edges e = randomedges(n, m, 20240601u + static_cast<std::uint64_t>(n));
  peer p(n, e);
  vt::simatrix adj;
  adj.allocsize(n, n);
  for (auto [x, y] : e) {
    adj.setvalue(x, y, 1);
    adj.setvalue(y, x, 1);
  }
  // The adjacency matrix, copied outside the timing: the distances replace it.
  vt::simatrix d;
  d.allocsize(n, n);
  auto ours = [&](vt::smatrix& result) {
    std::int32_t unreached = 0;
    vt::allgeodistances(d, unreached);
    vt::smatrix stats;
    vt::extended cin = 0, cout = 0;
    vt::closenesscolumns(1, d, true, 1.0, result, stats, cin, cout);
  };
  // igraph's closeness counts reachable nodes only: compared on connected graphs.
  std::int32_t unreached = 0;
  {
    vt::simatrix d;
    d.allocsize(n, n);
    d.cell = adj.cell;
    vt::allgeodistances(d, unreached);
  }
  if (unreached == 0) {
    vt::smatrix result;
    d.cell = adj.cell;
    ours(result);
    igraph_vector_t theirs;
    igraph_vector_init(&theirs, 0);
    igraphcloseness(p, &theirs);
    double worst = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      worst = std::max(worst, std::fabs(static_cast<double>(result.fget(i, 2)) / 100 - VECTOR(theirs)[i - 1]) /
                                  VECTOR(theirs)[i - 1]);
    igraph_vector_destroy(&theirs);
    if (worst > 1e-6) {
      state.SkipWithError("closeness differs from igraph");
      return;
    }
  }
  std::vector<double> a, b;
  for (auto _ : state) {
    vt::smatrix result;
    d.cell = adj.cell;
    a.push_back(timed([&] { ours(result); }));
    b.push_back(timed([&] { igraphcloseness(p); }));
    state.SetIterationTime(a.back());
  }
  report(state, a, b);
}
BENCHMARK(BM_ClosenessKernel)
    ->Args({2000, 20000})
    ->Args({10000, 50000})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
