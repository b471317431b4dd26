#include "workbench/analysis/datamanagement/xcollapse.h"

#include <algorithm>
#include <sstream>

#include "core/datasets/utsmatds.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/cluster/ublockimage.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"

namespace vt {

collapsesettings& collapsecommandsettings() {
  static collapsesettings s;
  return s;
}

namespace {

const std::vector<std::string> collapsemethodpatterns = {"a|me", "s|t", "ma", "mi"};
const char* const collapsemethodnames[4] = {"Average", "Sum", "Maximum", "Mimimum"};
const std::vector<std::string> collapsedimpatterns = {"r", "c", "b|n", "m|l"};
const char* const collapsedimnames[4] = {"Rows", "Columns", "Nodes", "Matrices"};

// Block b's label: its one member's, else "B" + b.
void collapselabels(tstrvec& out, const tstrvec& in, const std::vector<std::int32_t>& block, std::int32_t n,
                    std::int32_t k) {
  std::vector<std::int32_t> members(static_cast<std::size_t>(k) + 1, 0), only(members.size(), 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto b = static_cast<std::size_t>(block[static_cast<std::size_t>(i)]);
    ++members[b];
    only[b] = i;
  }
  for (std::int32_t b = 1; b <= k; ++b) {
    const auto u = static_cast<std::size_t>(b);
    out.safesetvalue(b, members[u] == 1 ? in.lget(only[u]) : "B" + std::to_string(b));
  }
}

void collapsemap(logfile& log, const char* what, const std::vector<std::int32_t>& block, std::int32_t n) {
  log.writeline(std::string(what) + " " + " BLOCK");
  log.writeline("====== ======");
  for (std::int32_t i = 1; i <= n; ++i)
    log.writeline(intstr(i, 6) + " " + intstr(block[static_cast<std::size_t>(i)], 6));
  log.lf(1);
}

// A block's value. One whose every cell is missing has none (a lone
// missing cell stays missing); one without a cell to count (a left-out
// diagonal) is 0 in a sum or an average.
extended collapsevalue(const blockcells& e, std::int32_t method) {
  if (e.n == 0 && e.missing > 0) return missingvalue;
  switch (method) {
    case collapseaverage:
      return e.n > 0 ? e.sum / static_cast<extended>(e.n) : 0;
    case collapsemaximum:
      return e.n > 0 ? e.max : missingvalue;
    case collapseminimum:
      return e.n > 0 ? e.min : missingvalue;
    default:
      return e.sum;
  }
}

}  // namespace

std::int32_t collapsemethodof(const std::string& text) { return matchkeyword(text, collapsemethodpatterns, 4); }
std::string collapsemethodname(std::int32_t m) { return m >= 1 && m <= 4 ? collapsemethodnames[m - 1] : ""; }

bool collapseinstructions(const std::vector<std::string>& lines, std::int32_t nr, std::int32_t nc, collapseblocks& b,
                          std::string& error) {
  b.row.assign(static_cast<std::size_t>(nr) + 1, 0);
  b.col.assign(static_cast<std::size_t>(nc) + 1, 0);
  b.kr = b.kc = 0;
  b.logged.clear();
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first == "*") continue;
    const std::int32_t dim = matchkeyword(first, collapsedimpatterns, 4);
    if (dim == 0) continue;
    std::string rest;
    std::getline(words, rest);
    rest = trimblanks(rest);
    if (dim == 4) {
      // Matrices are never combined: a block count in the header would not match the levels written.
      b.logged.push_back("Matrices " + rest + "  (ignored: every matrix is collapsed on its own)");
      continue;
    }
    b.logged.push_back(std::string(collapsedimnames[dim - 1]) + " " + rest);
    const std::int32_t n = dim == 1 ? nr : dim == 2 ? nc : std::min(nr, nc);
    evector items;
    // A node number is whole: 1.4, "?" or "abc" would be rounded or read as
    // every node.
    if (const std::string why = typedcodesrefusal(rest); !why.empty()) {
      error = why;
      return false;
    }
    if (parsenumlist(rest, items, 1, n, 1) != 0) {
      error = "ERROR: Cannot read the list of " + std::string(collapsedimnames[dim - 1]) + ": " + rest;
      return false;
    }
    const bool rows = dim != 2, cols = dim != 1;
    if (rows) ++b.kr;
    if (cols) ++b.kc;
    for (std::int32_t m = 1; m <= items.n; ++m) {
      const std::int32_t i = items.iget(m);
      if (i < 1 || i > n) {
        error = "ERROR: " + std::string(collapsedimnames[dim - 1]) + " " + std::to_string(i) +
                " lies outside the matrix (1 to " + std::to_string(n) + ").";
        return false;
      }
      if (rows) b.row[static_cast<std::size_t>(i)] = b.kr;
      if (cols) b.col[static_cast<std::size_t>(i)] = b.kc;
    }
  }
  for (std::int32_t i = 1; i <= nr; ++i)
    if (b.row[static_cast<std::size_t>(i)] == 0) b.row[static_cast<std::size_t>(i)] = ++b.kr;
  for (std::int32_t j = 1; j <= nc; ++j)
    if (b.col[static_cast<std::size_t>(j)] == 0) b.col[static_cast<std::size_t>(j)] = ++b.kc;
  return true;
}

bool collapsedataset(const collapsesettings& s) {
  logfile log("Collapse", logbanner);
  log.putstr("Diagonal valid?", s.diagonal ? "YES" : "NO");
  log.dataset(s.inputfn);
  log.lf(1);
  tsmatds x, y;
  if (!x.loadhdr(s.inputfn)) return false;
  if (x.nr < 1 || x.nc < 1) {
    showerror("ERROR: Collapse: " + s.inputfn + " is " + intstr(x.nr) + " x " + intstr(x.nc) +
              "; there is nothing to collapse.");
    return false;
  }
  const bool diagonal = s.diagonal || x.nr != x.nc;
  log.writeline("Collapsing instructions:");
  log.lf(1);
  collapseblocks b;
  std::string error;
  const bool read = collapseinstructions(s.instructions, x.nr, x.nc, b, error);
  for (const std::string& line : b.logged) log.writeline(line);
  if (!read) {
    showerror(error);
    return false;
  }
  log.lf(1);
  collapsemap(log, "  ROW ", b.row, x.nr);
  collapsemap(log, "COLUMN", b.col, x.nc);
  if (!y.copydef(x) || !y.allocsize(b.kr, b.kc)) return false;
  if (b.kr < x.nr) collapselabels(y.rdvn, x.rdvn, b.row, x.nr, b.kr);
  if (b.kc < x.nc) collapselabels(y.cdvn, x.cdvn, b.col, x.nc, b.kc);
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  std::vector<blockcells> cells;
  // A missing cell is left out of its block's value and count, unless its
  // block has no other cell: then it is carried along as the block's value.
  std::int64_t leftout = 0;
  for (std::int32_t k = 1; k <= nm; ++k) {
    if (!x.loaddat()) return false;
    if (blockcellstats(x, cells, b.row, b.col, b.kr, b.kc, diagonal) != 0) return false;
    for (std::int32_t r = 1; r <= b.kr; ++r)
      for (std::int32_t c = 1; c <= b.kc; ++c) {
        const blockcells& e = cells[static_cast<std::size_t>(r - 1) * b.kc + static_cast<std::size_t>(c - 1)];
        y.fput(r, c, collapsevalue(e, s.method));
        if (e.n > 0) leftout += e.missing;
      }
    if (!y.savedat(s.outputfn, 0)) return false;
    if (nm > 1) {
      log.lf(1);
      log.writeline("Matrix " + x.getmatlabel(k));
    }
    logtable(log, y);
  }
  x.ds.closeall();
  if (!y.savehdr(s.outputfn)) return false;
  log.lf(1);
  writemissingleftout(log, leftout);
  log.writeline("Collapsed data saved as dataset " + s.outputfn);
  log.browse();
  lastoutput = s.outputfn;
  return true;
}

}  // namespace vt
