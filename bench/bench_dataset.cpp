// Loading and saving a 2000 x 2000 x 3 single-precision dataset against
// copying the same bytes. The dataset is read and written level by level
// through one single-precision matrix, as the level-wise commands do.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"

namespace fs = std::filesystem;

namespace {

constexpr int side = 2000, levels = 3;

struct scratch {
  fs::path dir;
  scratch() {
    dir = fs::temp_directory_path() / ("vt_bench_dataset_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    vt::tsmatds m;
    m.allocsize(side, side);
    for (int k = 1; k <= levels; ++k) {
      for (int i = 1; i <= side; ++i)
        for (int j = 1; j <= side; ++j) m.setvalue(i, j, static_cast<float>(k * i + j) / 7);
      m.savedat(name("src"), 0);
    }
    m.nm = levels;
    m.savehdr(name("src"));
  }
  ~scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string name(const std::string& n) const { return (dir / n).string(); }
};

scratch& files() {
  static scratch s;
  return s;
}

void bytesprocessed(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(side) * side * levels * 4);
}

void BM_LoadDataset(benchmark::State& state) {
  const std::string src = files().name("src");
  for (auto _ : state) {
    vt::tsmatds m;
    m.loadhdr(src);
    for (int k = 1; k <= m.nm; ++k) m.loaddat();
    benchmark::DoNotOptimize(m.getvalue(side, side));
  }
  bytesprocessed(state);
}

void BM_SaveDataset(benchmark::State& state) {
  vt::tsmatds m;
  m.loadhdr(files().name("src"));
  m.loaddat();
  const std::string out = files().name("out");
  for (auto _ : state) {
    for (int k = 1; k <= levels; ++k) m.savedat(out, 0);
    m.savehdr(out);
    m.ds.closeall();
  }
  bytesprocessed(state);
}

// Level by level, as the level-wise commands do.
void loadandsave(const std::string& src, const std::string& out) {
  vt::tsmatds m;
  m.loadhdr(src);
  for (int k = 1; k <= m.nm; ++k) {
    m.loaddat();
    m.savedat(out, 0);
  }
  m.savehdr(out);
}

void BM_LoadAndSaveDataset(benchmark::State& state) {
  const std::string src = files().name("src"), out = files().name("out");
  for (auto _ : state) loadandsave(src, out);
  bytesprocessed(state);
}

void BM_CopyFiles(benchmark::State& state) {
  const std::string src = files().name("src"), out = files().name("copy");
  for (auto _ : state) {
    fs::copy_file(src + ".##h", out + ".##h", fs::copy_options::overwrite_existing);
    fs::copy_file(src + ".##d", out + ".##d", fs::copy_options::overwrite_existing);
  }
  bytesprocessed(state);
}

// The same bytes through a buffer: read the whole file, write it out.
void BM_ReadWriteLoop(benchmark::State& state) {
  const std::string src = files().name("src"), out = files().name("loop");
  std::vector<char> buf(static_cast<std::size_t>(side) * side * 4);
  for (auto _ : state) {
    for (const char* ext : {".##h", ".##d"}) {
      std::FILE* in = std::fopen((src + ext).c_str(), "rb");
      std::FILE* o = std::fopen((out + ext).c_str(), "wb");
      std::size_t got;
      while ((got = std::fread(buf.data(), 1, buf.size(), in)) > 0) std::fwrite(buf.data(), 1, got, o);
      std::fclose(in);
      std::fclose(o);
    }
  }
  bytesprocessed(state);
}

double elapsed(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A load and save as a command does it, in a forked child: the memory it
// touches is fresh, as in a new process, so page faults and zero-filling
// count; its start-up does not (the copy's below does).
void BM_FreshProcessLoadAndSave(benchmark::State& state) {
  const std::string src = files().name("src"), out = files().name("out");
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      loadandsave(src, out);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    state.SetIterationTime(elapsed(t0));
  }
  bytesprocessed(state);
}

// cp of the same two files, a process each.
void BM_CpProcess(benchmark::State& state) {
  const std::string src = files().name("src"), out = files().name("cp");
  const std::string cmd = "cp '" + src + ".##h' '" + out + ".##h' && cp '" + src + ".##d' '" + out + ".##d'";
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("cp failed");
    state.SetIterationTime(elapsed(t0));
  }
  bytesprocessed(state);
}

}  // namespace

BENCHMARK(BM_FreshProcessLoadAndSave)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpProcess)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDataset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveDataset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteLoop)->Unit(benchmark::kMillisecond);
