#include "workbench/analysis/datamanagement/vt_matrixvector.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"

namespace vt {

void matrixtovector(const tsmat3& x, bool excludediagonal, std::int32_t values, tsmat& out) {
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  const bool skipdiag = excludediagonal && x.nr == x.nc;
  auto visited = [&](std::int32_t i, std::int32_t j) {
    if (skipdiag && i == j) return false;
    if (values == 1) return j >= i;
    if (values == 2) return j <= i;
    return true;
  };
  std::int32_t rows = 0;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) rows += visited(i, j) ? 1 : 0;
  out.allocsize(rows, 2 + nm);
  out.cdvn.safesetvalue(1, "row");
  out.cdvn.safesetvalue(2, "col");
  for (std::int32_t k = 1; k <= nm; ++k) {
    out.cdvn.safesetvalue(2 + k, x.getmatlabel(k));
    std::int32_t r = 0;
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j) {
        if (!visited(i, j)) continue;
        ++r;
        out.fput(r, 1, i);
        out.fput(r, 2, j);
        out.fput(r, 2 + k, x.getvalue(k, i, j));
      }
  }
}

bool runmatrixtovector(const matrixvectorsettings& s) {
  logfile log("matrix to vector", logbanner);
  tsmat3ds x;
  if (!x.load(s.inputfn)) return false;
  tsmatds y;
  matrixtovector(x, s.excludediagonal, s.values, y);
  y.title = x.title;
  if (!y.save(s.outputfn)) return false;
  if (static_cast<std::int64_t>(y.nr) * y.nc > 250) log.writeline("Textual output suppressed due to size.");
  else logtable(log, y, 8);
  log.browse();
  return true;
}

void prepareinteraction(tsmat& x, std::int32_t method) {
  if (method != 1 && method != 2) return;
  double sum = 0;
  std::int64_t n = 0;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if (const double v = static_cast<double>(x.fget(i, j)); v < 1E37) sum += v, ++n;
  if (n == 0) return;
  const double mean = sum / static_cast<double>(n);
  double ss = 0;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if (const double v = static_cast<double>(x.fget(i, j)); v < 1E37) ss += (v - mean) * (v - mean);
  const double sd = std::sqrt(ss / static_cast<double>(n));
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      const double v = static_cast<double>(x.fget(i, j));
      if (v >= 1E37) continue;
      if (method == 1) x.fput(i, j, v - mean);
      else if (sd > 0) x.fput(i, j, (v - mean) / sd);
    }
}

bool interactionterm(const tsmat& a, const tsmat& b, tsmat& out) {
  if (a.nr != b.nr || a.nc != b.nc) return false;
  out.allocsize(a.nr, a.nc);
  for (std::int32_t i = 1; i <= a.nr; ++i)
    for (std::int32_t j = 1; j <= a.nc; ++j) {
      const extended x = a.fget(i, j), y = b.fget(i, j);
      out.fput(i, j, x >= 1E37L || y >= 1E37L ? missingvalue : x * y);
    }
  copystoredlabels(out.rdvn, a.rdvn, a.nr);
  copystoredlabels(out.cdvn, a.cdvn, a.nc);
  return true;
}

namespace {

// Whether two names lead to one header file, letter case ignored.
bool samedataset(const std::string& a, const std::string& b) {
  auto key = [](const std::string& n) {
    std::error_code ec;
    std::string k = std::filesystem::weakly_canonical(std::filesystem::absolute(headerfilename(n), ec), ec).string();
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
  };
  return key(a) == key(b);
}

}  // namespace

bool runinteractionterm(const interactionsettings& s) {
  logfile log("Create Interaction Term", logbanner);
  log.writeline("Input matrix 1: " + s.input1);
  log.writeline("Input matrix 2: " + s.input2);
  log.writeline("Output interaction matrix: " + s.outputfn);
  log.writeline("Transformation method: " + s.methodtext);
  log.lf(1);
  tsmatds a, b;
  if (!a.load(s.input1) || !b.load(s.input2)) return false;
  if (a.nr != b.nr || a.nc != b.nc) {
    log.writeline("ERROR: matrices are not the same size");
    log.browse();
    return false;
  }
  tsavegroup outputs;
  if (s.method == 1 || s.method == 2) {
    const std::string suffix = s.method == 1 ? "-mc" : "-std";
    tsmatds* both[] = {&a, &b};
    const std::string* names[] = {&s.input1, &s.input2};
    for (int k = 0; k < 2; ++k) {
      // A missing cell stays missing, left out of the mean (and deviation).
      if (const std::int64_t missing = countmissingcellsin(*names[k]); missing > 0)
        log.writeline(*names[k] + ": " + missingleftoutline(missing));
      prepareinteraction(*both[k], s.method);
      const std::string side = stripext(*names[k]) + suffix;
      // A side output named like an input would replace the data it came from.
      if (samedataset(side, s.input1) || samedataset(side, s.input2) || samedataset(side, s.outputfn)) {
        log.writeline("Transformed " + *names[k] + " not saved: " + side + " names an input or the output.");
        continue;
      }
      if (!both[k]->save(side)) return false;
      log.writeline("Transformed input saved as dataset " + side);
    }
  }
  tsmatds y;
  interactionterm(a, b, y);
  y.title = "Interaction of " + s.input1 + " and " + s.input2;
  if (!y.save(s.outputfn) || !outputs.commit()) return false;
  log.lf(1);
  logtable(log, y);
  log.writeline("Interaction matrix saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
