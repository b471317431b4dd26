// Reading a DL file of 2000 x 2000 FULLMATRIX matrices (one: 4 million
// values, about 10 MB; two: 8 million) through both generations, against
// reading the same values with the text files' free-format number reader
// and against reading the bytes alone. The argument is the number of matrices.
//
// Then a 200,000-line EDGELIST1 of 30,000 nodes (a header holds at most
// 32767), with labels (argument 1) and as numbers (0), read into the import's
// list cells, against igraph_read_graph_dl on the same file in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <igraph.h>

#include "core/firstgen/usmatrix.h"
#include "textio/utextfile.h"
#include "formats/dl/udlfile.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udlmatrix.h"

namespace fs = std::filesystem;

namespace {

constexpr int side = 2000;

struct scratch {
  fs::path dir;
  std::int64_t bytes[3] = {0, 0, 0};
  scratch() {
    dir = fs::temp_directory_path() / ("vt_bench_dl_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (int nm = 1; nm <= 2; ++nm) {
      std::ofstream out(name(nm), std::ios::binary);
      out << "DL N=" << side << " NM=" << nm << "\nFORMAT = FULLMATRIX\nDATA:\n";
      // Whole numbers, decimals and a missing mark, as valued network data have them.
      const char* words[] = {"0", "1", "0", "2.5", "0", "13", "0.125", "?", "0", "1"};
      for (int k = 1; k <= nm; ++k) {
        for (int i = 1; i <= side; ++i) {
          std::string line;
          for (int j = 1; j <= side; ++j) {
            line += words[(i * 7 + j + k) % 10];
            line += j < side ? ' ' : '\n';
          }
          out << line;
        }
      }
      out.close();
      bytes[nm] = static_cast<std::int64_t>(fs::file_size(name(nm)));
    }
  }
  ~scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string name(int nm) const { return (dir / ("full" + std::to_string(nm) + ".txt")).string(); }
};

scratch& files() {
  static scratch s;
  return s;
}

void bytesprocessed(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * files().bytes[state.range(0)]);
  state.counters["values"] = static_cast<double>(side) * side * static_cast<double>(state.range(0));
}

// The whole file into one second-generation single matrix.
void BM_ReadDlFileSecondGeneration(benchmark::State& state) {
  for (auto _ : state) {
    vt::dlcontents c;
    if (vt::readdlfile(files().name(static_cast<int>(state.range(0))), c) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(c.levels[0]->getvalue(side, side));
  }
  bytesprocessed(state);
}

// Header, allocation, fill and the per-matrix step of the first generation.
void BM_ReadDlMatrixFirstGeneration(benchmark::State& state) {
  for (auto _ : state) {
    vt::textfile f;
    vt::opentextfile(f, files().name(static_cast<int>(state.range(0))), 'R', true);
    vt::smatrix m;
    vt::dlrecord r;
    vt::readdlheader(f, m, r);
    m.allocsize(m.nr, m.nc);
    vt::dlsource src(f, r.dataline);
    for (int k = 1; k <= m.df.nl; ++k) {
      m.nafill();
      if (vt::readdlmatrix(src, m, k, r.format, r.symmet, r.ell, r.ecl, r.erl, r.diagonal) != 0)
        state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(m.getvalue(side, side));
  }
  bytesprocessed(state);
}

// The same values through readtextreal, one call per number.
void BM_ReadTextRealPerNumber(benchmark::State& state) {
  for (auto _ : state) {
    vt::textfile f;
    vt::opentextfile(f, files().name(static_cast<int>(state.range(0))), 'R', true);
    for (int i = 0; i < 3; ++i) f.readline();
    vt::extended sum = 0;
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(side) * side * state.range(0); ++k)
      sum += vt::readtextreal(f);
    benchmark::DoNotOptimize(sum);
  }
  bytesprocessed(state);
}

// The bytes alone, for the floor.
void BM_ReadBytes(benchmark::State& state) {
  std::vector<char> buf(1 << 20);
  for (auto _ : state) {
    std::FILE* f = std::fopen(files().name(static_cast<int>(state.range(0))).c_str(), "rb");
    std::size_t n = 0, total = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) total += n;
    std::fclose(f);
    benchmark::DoNotOptimize(total);
  }
  bytesprocessed(state);
}

constexpr int listnodes = 30000, listlines = 200000;

struct listscratch {
  fs::path dir;
  listscratch() {
    dir = fs::temp_directory_path() / ("vt_bench_dllist_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (int labels = 0; labels <= 1; ++labels) {
      std::ofstream out(name(labels), std::ios::binary);
      out << "DL N=" << listnodes << "\nFORMAT = EDGELIST1\n" << (labels ? "LABELS EMBEDDED\n" : "") << "DATA:\n";
      std::uint64_t x = 12345;
      auto next = [&] {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((x >> 33) % listnodes) + 1;
      };
      for (int k = 0; k < listlines; ++k) {
        const int a = next(), b = next();
        if (labels) out << "n" << a << " n" << b << " " << (k % 3 + 1) << "\n";
        else out << a << " " << b << " " << (k % 3 + 1) << "\n";
      }
    }
  }
  ~listscratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string name(int labels) const { return (dir / (labels ? "edges-labels.txt" : "edges-numbers.txt")).string(); }
};

listscratch& listfiles() {
  static listscratch s;
  return s;
}

// Header and list into the sparse cells the import gathers before sizing.
void BM_ReadDlEdgeList1(benchmark::State& state) {
  const std::string fn = listfiles().name(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    vt::textfile f;
    vt::opentextfile(f, fn, 'R', true);
    vt::smatrix m;
    vt::dlrecord r;
    vt::readdlheader(f, m, r);
    vt::dlsource src(f, r.dataline);
    vt::dllistcells cells;
    cells.start(m.nr, m.nc, 0);
    if (vt::readdllist(src, cells, r.format, r.symmet, r.erl, r.ecl) != 0) state.SkipWithError("read failed");
    // Walked once, as the import does before sizing.
    std::int64_t given = 0;
    cells.each([&given](std::int32_t, std::int32_t, float) { ++given; });
    benchmark::DoNotOptimize(given);
  }
  state.counters["lines"] = listlines;
}

// The peer: igraph's DL reader on the same file.
void BM_IgraphReadDlEdgeList1(benchmark::State& state) {
  const std::string fn = listfiles().name(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::FILE* f = std::fopen(fn.c_str(), "rb");
    igraph_t g;
    if (igraph_read_graph_dl(&g, f, true) != IGRAPH_SUCCESS) state.SkipWithError("igraph read failed");
    else igraph_destroy(&g);
    std::fclose(f);
  }
  state.counters["lines"] = listlines;
}

BENCHMARK(BM_ReadDlEdgeList1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgraphReadDlEdgeList1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReadDlFileSecondGeneration)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDlMatrixFirstGeneration)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextRealPerNumber)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytes)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
