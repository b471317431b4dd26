/*
 * Finds missing cells in matrices in memory or in stored datasets, replaces them with 0 or only
 * counts them, and words the sentences that report the count. Every scan tests cells with
 * ismissing over 1-based rows and columns. The counts by dataset name share one reader, which
 * loads the levels one after another into its own matrix. The line builders only return text; the
 * two log writers put it into a log.
 */
#include "workbench/shell/missingcells.h"

#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "core/matrices/utsmat.h"
#include "textio/ulogfile.h"

namespace vt {

// Works in place, so a second call on the same matrix returns 0; keep the first count if a warning
// is to name it.
std::int64_t recodemissingcells(tsmat& a) {
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= a.nr; ++i)
    for (std::int32_t j = 1; j <= a.nc; ++j)
      if (ismissing(a.getvalue(i, j))) {
        a.setvalue(i, j, 0);
        ++count;
      }
  return count;
}

std::int64_t recodemissingcells(smatrix& a) {
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= a.nr; ++i)
    for (std::int32_t j = 1; j <= a.nc; ++j)
      if (ismissing(a.fget(i, j))) {
        a.fput(i, j, 0);
        ++count;
      }
  return count;
}

std::int64_t countmissingties(const smatrix& a) {
  // Only the square part is scanned: in a 3 by 5 matrix n is 3, and 6 of the 15 cells are tested.
  const std::int32_t n = a.nr < a.nc ? a.nr : a.nc;
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j && ismissing(a.fget(i, j))) ++count;
  return count;
}

namespace {

std::int64_t countmissingstored(const std::string& name, std::int32_t levels, bool everycell) {
  tsmatds x;
  x.ds.quietreads = true;  // the command's own read says why
  if (!x.loadhdr(name)) return 0;
  // With nm 4, levels 2 reads two levels, while 0, a negative number or 9 reads all four.
  const std::int32_t upto = levels > 0 && levels < x.nm ? levels : x.nm;
  const std::int32_t n = x.nr < x.nc ? x.nr : x.nc;
  const std::int32_t nr = everycell ? x.nr : n, nc = everycell ? x.nc : n;
  std::int64_t count = 0;
  for (std::int32_t k = 1; k <= upto; ++k) {
    // A level that fails to load ends the scan; what was counted before it is still returned.
    if (!x.loaddat()) break;
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j)
        if ((everycell || i != j) && ismissing(x.fget(i, j))) ++count;
  }
  x.ds.closeall();
  return count;
}

}  // namespace

std::int64_t countmissingtiesin(const std::string& name, std::int32_t levels) {
  return countmissingstored(name, levels, false);
}

std::int64_t countmissingcellsin(const std::string& name, std::int32_t levels) {
  return countmissingstored(name, levels, true);
}

std::int64_t countmissingcells(const smatrix& a) {
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= a.nr; ++i)
    for (std::int32_t j = 1; j <= a.nc; ++j)
      if (ismissing(a.fget(i, j))) ++count;
  return count;
}

std::string missingleftoutnote(const std::string& what, std::int64_t count, const std::string& dataset,
                               const std::string& file) {
  return what + ": " + std::to_string(count) + (count == 1 ? " missing cell of " : " missing cells of ") + dataset +
         (count == 1 ? " is not a tie and was" : " are not ties and were") + " left out of " + file + ".";
}

std::string missingtiesline(std::int64_t count) {
  // Only exactly 1 takes the singular, so 0 reads "0 missing cells".
  return std::to_string(count) + (count == 1 ? " missing cell counted as a tie." : " missing cells counted as ties.");
}

std::string missingnottiesline(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " missing cell is not a tie and was left out."
                                             : " missing cells are not ties and were left out.");
}

std::int64_t missingcellsconsidered(const std::string& name, bool diagonal) {
  return diagonal ? countmissingcellsin(name) : countmissingtiesin(name);
}

std::string missingleftoutline(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " missing cell was left out." : " missing cells were left out.");
}

void writemissingleftout(logfile& log, std::int64_t count) {
  // With nothing left out the log stays untouched, without even the line feed.
  if (count <= 0) return;
  log.writeline(missingleftoutline(count));
  log.lf(1);
}

std::vector<std::string> missingrecodedlines(const std::string& what, const std::string& dataset, std::int64_t count) {
  // The count appears only beside a dataset name; with an empty name it is ignored.
  const std::string which = dataset.empty() ? "Your data have missing values."
                                            : "Dataset " + dataset + " has " + std::to_string(count) +
                                                  (count == 1 ? " missing value." : " missing values.");
  // The nine blanks match the length of "WARNING: ", so both lines of text start in the same
  // column.
  return {"WARNING: " + which + " Can't compute " + what + " with missing values.",
          "         Missing values recoded to zeros."};
}

void writemissingrecoded(logfile& log, const std::string& what, const std::string& dataset, std::int64_t count) {
  log.lf(1);
  for (const std::string& line : missingrecodedlines(what, dataset, count)) log.writeline(line);
  log.lf(1);
}

}  // namespace vt
