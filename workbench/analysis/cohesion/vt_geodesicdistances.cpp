#include "workbench/analysis/cohesion/vt_geodesicdistances.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/stats/utfreq.h"
#include "kernels/graphs/utnodelistds.h"
#include "kernels/stats/uvaluecounts.h"
#include "platform/system/progress.h"
#include "textio/ufreqtable.h"
#include "textio/utlogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

const char* const geotransformations[2] = {"No transformation", "Reciprocal distances"};
const char* const geoundefined[3] = {"Missing values", "N (number of nodes)", "Largest distance + 1"};
const char* const georundefined[4] = {"Missing value", "1/N", "1/(Largest_distance+1)", "Zero"};

namespace {

constexpr std::int32_t printlimit = 250;  // networks this large are not printed as a matrix

template <std::size_t k>
const char* captionof(const char* const (&items)[k], std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < k ? items[i] : "";
}

// The off-diagonal cells and how often each value occurs, in one pass.
// Blocks of rows on every core; counts add up the same in any order.
std::vector<valuecount> geodesicvaluecounts(const tsmat& d) {
  valuecounter all;
  eachsourceblock<valuecounter>(
      d.nr, nodesourceblock, [] { return std::make_unique<int>(0); }, [](valuecounter& c) { c = valuecounter(); },
      [&d](int&, valuecounter& c, std::int32_t i) {
        const float* row = d.row(i);
        for (std::int32_t j = 1; j <= d.nc; ++j)
          if (i != j) c.add(row[j - 1]);
      },
      [&all](std::int32_t, std::int32_t, const valuecounter& c) { all.add(c); });
  return all.ascending();
}

// The cells by their text (the matrix's own: no decimals for whole numbers,
// one otherwise, empty for a missing cell), sorted as text. Each distinct
// value is turned into text once, not every cell.
void countdistances(const std::vector<valuecount>& values, tfreq& fq) {
  fq.clearall();
  for (const auto& [v, count] : values) {
    const std::string text = static_cast<double>(v) < 1E37 ? realstr(0, -1, v) : std::string();
    const std::int32_t pos = fq.dvn.appendifnewstr(text);
    if (fq.f.getallocn() < fq.dvn.n) fq.f.reallocate(fq.dvn.n, true);
    fq.f.n = fq.dvn.n;
    fq.f[pos] += static_cast<std::int32_t>(count);
    fq.tot += static_cast<std::int32_t>(count);
  }
  fq.sortbyvalue('A');
}

// Mean and population standard deviation of the values that are not
// missing, in extended precision from the distinct values: whole distances
// sum exactly, and the result does not depend on the order of the cells.
// Both are missing when every cell is.
void geodesicstatistics(const std::vector<valuecount>& values, long double& mean, long double& stddev) {
  long double cases = 0, total = 0;
  for (const auto& [v, count] : values)
    if (static_cast<long double>(v) < 1E37L) {
      cases += static_cast<long double>(count);
      total += static_cast<long double>(count) * v;
    }
  mean = stddev = 1E38L;
  if (cases == 0) return;
  stddev = 0;
  mean = total / cases;
  long double squares = 0;
  for (const auto& [v, count] : values)
    if (static_cast<long double>(v) < 1E37L) {
      const long double dev = v - mean;
      squares += static_cast<long double>(count) * dev * dev;
    }
  if (squares > 0) stddev = std::sqrt(squares / cases);
}

// The frequency table through the log's writer; a log that failed writes nothing.
void logfrequencies(tlogfile& log, const tfreq& fq) {
  log.writethrough([&fq](tstreamwriter& out) {
    writefrequencytable(out, fq.dvn, fq.f, fq.tot, "Frequencies", "Value", "Freq", "Prop", 12);
  });
}

void logmatrix(tlogfile& log, const tmat& m) {
  std::ostringstream s;
  m.displayasmatrix(s, -1, -1);
  std::istringstream lines(s.str());
  for (std::string line; std::getline(lines, line);) log.put(line);
}

}  // namespace

void transformdistances(tsmat& d, const geodesicsettings& s) {
  const std::int32_t n = std::min(d.nr, d.nc);
  struct none {};
  auto nostate = [] { return std::make_unique<none>(); };
  // The largest finite off-diagonal distance: the maximum of the statistics
  // record, found without the rest of the record. Rows run on every core;
  // the maximum does not depend on the order.
  long double largest = missingvalue;  // when no pair is connected
  eachsourceblock<long double>(
      n, nodesourceblock, nostate, [](long double& top) { top = missingvalue; },
      [&d, n](none&, long double& top, std::int32_t i) {
        for (std::int32_t j = 1; j <= n; ++j) {
          if (i == j) continue;
          const float x = d.getvalue(i, j);
          if (x >= static_cast<float>(n)) d.setvalue(i, j, static_cast<float>(missingvalue));
          else if (static_cast<double>(x) < 1E37 && (top == missingvalue || x > top)) top = x;
        }
      },
      [&largest](std::int32_t, std::int32_t, long double top) {
        if (top != missingvalue && (largest == missingvalue || top > largest)) largest = top;
      });
  long double undefined = missingvalue;
  if (s.transformation == 0) {
    if (s.undefined == 1) undefined = n;
    else if (s.undefined == 2) undefined = largest + 1;
  } else {
    if (s.rundefined == 1) undefined = 1.0L / n;
    else if (s.rundefined == 2) undefined = 1 / (largest + 1);
    else if (s.rundefined == 3) undefined = 0;
  }
  eachsourceblock<none>(
      n, nodesourceblock, nostate, [](none&) {},
      [&](none&, none&, std::int32_t i) {
        for (std::int32_t j = 1; j <= n; ++j) {
          if (i == j) continue;
          const long double x = d.getvalue(i, j);
          if (x >= missingthreshold) d.setvalue(i, j, static_cast<float>(undefined));
          else if (s.transformation == 1) d.setvalue(i, j, static_cast<float>(1 / x));
        }
      },
      [](std::int32_t, std::int32_t, const none&) {});
}

bool rungeodesic(const geodesicsettings& s) {
  tlogfile log = tlogfile::stdcreate("GEODESIC DISTANCES");
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Transformation:", captionof(geotransformations, s.transformation));
  log.putstr("Undefined distances:",
             s.transformation == 0 ? captionof(geoundefined, s.undefined) : captionof(georundefined, s.rundefined));
  log.lf(1);

  bool saved = false;
  tnodelistds graph;
  tsmatds dist;
  sys::progressscope wait("Calculating ...", 0);
  // Every stop below still closes and shows the log.
  [&] {
    if (!graph.loadhdr(s.inputfn)) return;
    // A distance matrix of min(nr, nc) rows could not hold the rows of the extra nodes.
    if (graph.nr != graph.nc) {
      showerror("ERROR: File " + s.inputfn + " does not contain a square matrix.");
      return;
    }
    // Every level is read once before anything is written: an input that
    // cannot be read whole leaves no output behind (a level saved before the
    // failure would otherwise be kept without its header).
    const std::int32_t levels = graph.nm;
    for (std::int32_t m = 1; m <= levels; ++m)
      if (!graph.loaddat()) return;
    // A single level stays as it was read; several are read again in turn.
    const bool reread = levels > 1;
    if (reread) {
      graph.ds.closeall();
      if (!graph.loadhdr(s.inputfn)) return;
    }
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.put(missingnottiesline(missing));
      log.lf(1);
    }
    graph.mdvn.prefix = "Matrix: ";
    const std::int32_t n = std::min(graph.nr, graph.nc);
    if (!dist.copydef(graph) || !dist.allocsize(n, n)) return;
    for (std::int32_t m = 1; m <= levels; ++m) {
      if (levels > 1) {
        log.put(dashes(80));
        log.put(graph.getmatlabel(m));
        log.put(dashes(80));
      }
      if (reread && !graph.loaddat()) return;
      graph.getdistances(dist);
      if (wait.monitor().stopped()) return;
      transformdistances(dist, s);

      const std::vector<valuecount> values = geodesicvaluecounts(dist);
      tfreq fq;
      countdistances(values, fq);
      log.lf(1);
      logfrequencies(log, fq);
      log.lf(1);

      long double mean = 0, stddev = 0;
      geodesicstatistics(values, mean, stddev);
      log.lf(1);
      log.pwidth = 0;
      log.putfloat("Average: ", static_cast<double>(mean), 0, -1);
      log.putfloat("Std Dev: ", static_cast<double>(stddev), 0, -1);
      log.lf(1);

      if (!dist.savedat(s.outputfn, 0)) return;
      if (n < printlimit) logmatrix(log, dist);
    }
    saved = dist.savehdr(s.outputfn);
  }();
  graph.ds.closeall();
  // Levels without their header are dropped: the old dataset stays.
  if (!dist.ds.closeall()) saved = false;
  wait.monitor().done();
  if (wait.monitor().stopped()) {
    log.put(stoppedlogline);
    saved = false;
  }
  log.browse("vantorlog");
  return saved;
}

}  // namespace vt
