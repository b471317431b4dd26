// The algebra's aggregates, products and inverses, and the functions that
// reshape a dataset or build a new one. Each reads its inputs whole, builds
// the result in memory and writes it through the dataset writer, which
// renames the files into place only at the end: a failure leaves the old
// destination whole.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/linalg/ulu.h"
#include "kernels/random/urangen.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/analysis/statistics/algebra/algebrablock.h"
#include "workbench/analysis/statistics/algebra/algebrafamilies.h"

namespace vt {

namespace {

std::vector<std::string> algmlabels(const tstrvec& v, std::int32_t n) {
  std::vector<std::string> out;
  if (!v.hasval(1) || v.n < 1) return out;
  for (std::int32_t i = 1; i <= n; ++i) out.push_back(v.hasval(i) ? v.lget(i) : std::string());
  return out;
}

bool algmsetlabels(tsmatds& o, std::int32_t dim, const std::vector<std::string>& labels) {
  if (labels.empty()) return true;
  if (!o.alloclabels(dim)) return false;
  tstrvec& v = dim == 1 ? o.cdvn : dim == 2 ? o.rdvn : o.mdvn;
  for (std::size_t k = 0; k < labels.size() && static_cast<std::int32_t>(k) < v.n; ++k)
    v.setvalue(static_cast<std::int32_t>(k + 1), labels[k]);
  return true;
}

// The first letter of a dimension word, upper-cased; 0 for none.
char algmletter(const std::string& w) { return w.empty() ? '\0' : ucase(w.substr(0, 1))[0]; }
bool algmisdimension(char l) { return l == 'C' || l == 'R' || l == 'L' || l == 'M'; }

// a x b over the first matrices; a term with a missing factor and a nonzero
// other factor makes its cell missing (it would otherwise overflow the sum).
void algmproduct(const algebrablock& a, const algebrablock& b, std::vector<double>& out) {
  const std::int32_t n = a.nr, k = a.nc, m = b.nc;
  out.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(m), 0.0);
  std::vector<char> na(out.size(), 0);
  const auto anymissing = [](const algebrablock& x) {
    const std::size_t first = static_cast<std::size_t>(x.nr) * static_cast<std::size_t>(x.nc);
    return std::any_of(x.cells.begin(), x.cells.begin() + static_cast<std::ptrdiff_t>(first),
                       [](float v) { return algebraisna(v); });
  };
  if (!anymissing(a) && !anymissing(b)) {
    // No missing factor: a loop without tests over each row of b.
    for (std::int32_t i = 1; i <= n; ++i) {
      double* r = out.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m);
      for (std::int32_t t = 1; t <= k; ++t) {
        const double x = a.at(1, i, t);
        if (x == 0) continue;
        const float* brow = &b.cells[b.index(1, t, 1)];
        for (std::int32_t j = 0; j < m; ++j) r[j] += x * static_cast<double>(brow[j]);
      }
    }
    for (double& v : out)
      if (!std::isfinite(v) || std::fabs(v) > 3.0e38) v = algebrana;
    return;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    double* r = out.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m);
    char* rn = na.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m);
    for (std::int32_t t = 1; t <= k; ++t) {
      const float x = a.at(1, i, t);
      if (x == 0.0f) continue;  // zero cells of the left factor add nothing
      const bool xna = algebraisna(x);
      const float* brow = &b.cells[b.index(1, t, 1)];
      for (std::int32_t j = 0; j < m; ++j) {
        const float y = brow[j];
        if (y == 0.0f) continue;
        if (xna || algebraisna(y)) rn[j] = 1;
        else r[j] += static_cast<double>(x) * static_cast<double>(y);
      }
    }
  }
  for (std::size_t q = 0; q < out.size(); ++q)
    if (na[q] || !std::isfinite(out[q]) || std::fabs(out[q]) > 3.0e38) out[q] = algebrana;
}

bool algmconformable(algebracall& c, const algebrablock& a, const algebrablock& b) {
  if (a.nc == b.nr && a.nm == b.nm) return true;
  c.log.writeline("ERROR: Matrices not conformable.");
  return c.fail(2);
}

// A size argument: the integer it reads as, def when absent or unreadable.
std::int32_t algmsize(const std::string& tok, std::int32_t def) {
  std::int32_t v = def;
  if (tok.empty() || strtoint(tok, v, false, def) != 0) return def;
  return v;
}

}  // namespace

// ---- the block ------------------------------------------------------------------------

void algebrablock::resize(std::int32_t r, std::int32_t c, std::int32_t m, float v) {
  const double count = static_cast<double>(r) * static_cast<double>(c) * static_cast<double>(m);
  if (count > static_cast<double>(algebramostcells))
    throw efailure("A result of " + std::to_string(r) + " x " + std::to_string(c) + " x " + std::to_string(m) +
                   " cells is more than the algebra holds in memory.");
  nr = r;
  nc = c;
  nm = m;
  cells.assign(static_cast<std::size_t>(r) * static_cast<std::size_t>(c) * static_cast<std::size_t>(m), v);
  rows.clear();
  cols.clear();
  mats.clear();
  title.clear();
}

bool algebrareadheader(const std::string& token, algebrablock& b) {
  tsmatds x;
  if (!x.loadhdr(algebradataset(token))) {
    return false;
  }
  b.nr = x.nr;
  b.nc = x.nc;
  b.nm = x.nm;
  b.rows = algmlabels(x.rdvn, x.nr);
  b.cols = algmlabels(x.cdvn, x.nc);
  b.mats = algmlabels(x.mdvn, x.nm);
  b.title = x.title;
  x.ds.closeall();
  return true;
}

bool algebraread(const std::string& token, algebrablock& b, std::int32_t levels) {
  tsmatds x;
  if (!x.loadhdr(algebradataset(token))) {
    return false;
  }
  const std::int32_t nm = x.nm;
  const std::int32_t keep = levels < 0 ? nm : std::min(levels, nm);
  b.nr = x.nr;
  b.nc = x.nc;
  b.nm = keep;
  b.cells.assign(static_cast<std::size_t>(b.nr) * static_cast<std::size_t>(b.nc) * static_cast<std::size_t>(keep), 0);
  b.rows = algmlabels(x.rdvn, x.nr);
  b.cols = algmlabels(x.cdvn, x.nc);
  b.mats = algmlabels(x.mdvn, nm);
  b.title = x.title;
  for (std::int32_t m = 1; m <= keep; ++m) {
    if (!x.loaddat()) {
      return false;
    }
    for (std::int32_t i = 1; i <= b.nr; ++i) {
      const float* r = std::as_const(x).row(i);
      std::copy(r, r + b.nc, b.cells.begin() + static_cast<std::ptrdiff_t>(b.index(m, i, 1)));
    }
  }
  x.ds.closeall();
  b.nm = nm;  // the stored count; the cells hold keep levels
  return true;
}

bool algebrawrite(const algebrablock& b, const std::string& dest, datatype dt) {
  const std::string out = algebradestination(dest);
  const std::int32_t levels = static_cast<std::int32_t>(
      b.nr > 0 && b.nc > 0 ? b.cells.size() / (static_cast<std::size_t>(b.nr) * static_cast<std::size_t>(b.nc)) : 0);
  tsmatds o;
  bool ok = o.allocsize(b.nr, b.nc) && algmsetlabels(o, 2, b.rows) && algmsetlabels(o, 1, b.cols);
  o.nm = levels;
  ok = ok && algmsetlabels(o, 3, b.mats);
  o.title = b.title;
  o.ds.outfile.dt = dt;
  for (std::int32_t m = 1; ok && m <= levels; ++m) {
    for (std::int32_t i = 1; i <= b.nr; ++i)
      for (std::int32_t j = 1; j <= b.nc; ++j) o.setvalue(i, j, b.at(m, i, j));
    ok = o.savedat(out, 0);
  }
  if (ok) ok = o.savehdr(out);
  if (!ok) {
    o.ds.discardsave();
    return false;
  }
  o.ds.closeall();
  return true;
}

// ---- aggregates -----------------------------------------------------------------------

void algebraaggregate(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const char w1 = algmletter(c.args.nexttoken());
  const char w2 = algmletter(c.args.nexttoken());
  bool keeprow = false, keepcol = false, keeplev = false;
  if (w1 != '\0' && !algmisdimension(w1)) {
    sys::messagebox(
        sys::msgkind::error,
        "ERROR: Additional arguments must consist of dimension names, such as \"row\", \"col\", and \"lev\"");
    c.fail();
    return;
  }
  if (w1 == 'C') {
    keepcol = true;
    if (w2 == 'R') keeprow = true;
    else if (w2 != '\0') keeplev = true;
  } else if (w1 == 'R') {
    keeprow = true;
    if (w2 == 'C') keepcol = true;
    else if (w2 != '\0') keeplev = true;
  } else if (w1 == 'L' || w1 == 'M') {
    keeplev = true;
    if (w2 == 'R') keeprow = true;
    else if (w2 != '\0') keepcol = true;
  }
  algebrablock x;
  if (!c.check(algebraread(input, x))) return;
  const std::int32_t rr = keeprow ? x.nr : 1, rc = keepcol ? x.nc : 1, rm = keeplev ? x.nm : 1;
  const std::size_t n = static_cast<std::size_t>(rr) * static_cast<std::size_t>(rc) * static_cast<std::size_t>(rm);
  const double start = c.entry == 41 ? -1E37 : c.entry == 42 ? 1E38 : 0;
  std::vector<double> acc(n, start), squares(n, 0);
  std::vector<std::int64_t> count(n, 0);
  for (std::int32_t m = 1; m <= x.nm; ++m)
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j) {
        const double v = x.at(m, i, j);
        if (algebraisna(v)) continue;
        const std::size_t g = (static_cast<std::size_t>(keeplev ? m - 1 : 0) * static_cast<std::size_t>(rr) +
                               static_cast<std::size_t>(keeprow ? i - 1 : 0)) *
                                  static_cast<std::size_t>(rc) +
                              static_cast<std::size_t>(keepcol ? j - 1 : 0);
        ++count[g];
        if (c.entry == 41) acc[g] = std::max(acc[g], v);
        else if (c.entry == 42) acc[g] = std::min(acc[g], v);
        else acc[g] += v;
        squares[g] += v * v;
      }
  // A group without a valid cell has no statistic: its result is missing
  // under every function, never the starting -1E37 or 1E38, nor 0 for a sum
  // or a spread of nothing (1E37 in single precision lies below the missing
  // threshold and would read back as a number).
  algebrablock r;
  r.resize(rr, rc, rm);
  for (std::size_t g = 0; g < n; ++g) {
    double v = acc[g];
    if (count[g] == 0) {
      v = algebrana;
    } else if (c.entry == 40) {
      v = acc[g] / static_cast<double>(count[g]);
    } else if (c.entry == 43) {
      const double mean = acc[g] / static_cast<double>(count[g]);
      const double var = squares[g] / static_cast<double>(count[g]) - mean * mean;
      v = var > 0 ? std::sqrt(var) : 0;
    }
    r.cells[g] = static_cast<float>(v);
  }
  if (keeprow) r.rows = x.rows;
  if (keepcol) r.cols = x.cols;
  if (keeplev) r.mats = x.mats;
  c.check(algebrawrite(r, c.dest));
}

// ---- products, powers, inverses -------------------------------------------------------

void algebraproduct(algebracall& c) {
  const std::string an = c.args.nexttoken();
  const std::string bn = c.args.nexttoken();
  algebrablock a, b;
  if (!c.check(algebraread(an, a, 1) && algebraread(bn, b, 1))) return;
  if (!algmconformable(c, a, b)) return;
  std::vector<double> p, size;
  algmproduct(a, b, p);
  if (c.entry == 60) {
    // The sums of |a| |b| say what rounding is for each cell, whatever the unit.
    algebrablock aa = a, bb = b;
    for (float& v : aa.cells)
      if (!algebraisna(v)) v = std::fabs(v);
    for (float& v : bb.cells)
      if (!algebraisna(v)) v = std::fabs(v);
    algmproduct(aa, bb, size);
  }
  algebrablock r;
  r.resize(a.nr, b.nc, 1);
  const bool boolean = c.entry == 26;
  bool unknown = false;
  for (std::size_t q = 0; q < p.size(); ++q) {
    double v = p[q];
    // A missing sum is no path: it stays missing, which bytes cannot hold.
    if (boolean && algebraisna(v)) unknown = true;
    else if (boolean) v = v > 0 ? 1 : 0;
    else if (c.entry == 60 && !algebraisna(v) && std::fabs(v) <= 1E-6 * size[q]) v = 0;
    r.cells[q] = static_cast<float>(v);
  }
  r.rows = a.rows;
  r.cols = b.cols;
  c.check(algebrawrite(r, c.dest, boolean && !unknown ? bytedt : singledt));
}

void algebrapower(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const std::string ntext = c.args.nexttoken();
  smallint n = 0;
  // A word of the command line, in no box.
  if (strtosmallint("", ntext, n, true, 0) != 0) {
    c.fail();
    return;
  }
  algebrablock x;
  if (!c.check(algebraread(input, x, 1))) return;
  if (x.nr != x.nc) {
    c.log.writeline("ERROR: Matrix must be square.");
    c.fail();
    return;
  }
  algebrablock p = x;
  p.nm = 1;
  p.mats.clear();
  if (n >= 2) {
    sys::progressscope bar("Raising to the power " + std::to_string(n), n - 1);
    algebrablock q = p;
    std::vector<double> prod;
    for (std::int32_t k = 1; k < n; ++k) {
      if (bar.monitor().step(k)) {
        c.log.writeline("Stopped after " + std::to_string(k) + " of " + std::to_string(n - 1) + " products.");
        c.fail();
        return;
      }
      algmproduct(q, x, prod);
      for (std::size_t t = 0; t < prod.size(); ++t) q.cells[t] = static_cast<float>(prod[t]);
    }
    p.cells = std::move(q.cells);
  }
  c.check(algebrawrite(p, c.dest));
}

void algebrainverse(algebracall& c) {
  const bool general = c.entry == 6;
  algebrablock x;
  if (!c.check(algebraread(c.args.nexttoken(), x))) return;
  if (!general && x.nr != x.nc) {
    c.log.writeline("Matrix not square.");
    c.fail();
    return;
  }
  algebrablock r;
  r.resize(x.nc, x.nr, x.nm);
  for (std::int32_t m = 1; m <= x.nm; ++m) {
    // Missing cells count as 0.
    const bool wide = general && x.nr < x.nc;  // the decomposition needs rows >= columns: invert the transpose
    smatrix a, g;
    if (a.allocsize(wide ? x.nc : x.nr, wide ? x.nr : x.nc) != 0) {
      c.fail();
      return;
    }
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j) {
        const float v = algebraisna(x.at(m, i, j)) ? 0.0f : x.at(m, i, j);
        if (wide) a.setvalue(j, i, v);
        else a.setvalue(i, j, v);
      }
    if (general) {
      if (generalizedinverse(a, g, nullptr) != 0) {
        c.log.writeline("Error computing inverse.");
        c.fail();
        return;
      }
    } else {
      // A zero row is singular whatever else; the decomposition would call
      // it a failure.
      bool zerorow = false;
      for (std::int32_t i = 1; i <= a.nr && !zerorow; ++i) {
        zerorow = true;
        for (std::int32_t j = 1; j <= a.nc && zerorow; ++j) zerorow = a.getvalue(i, j) == 0;
      }
      extended det = 0;
      // In extended cells: what single cells leave of a singular matrix's
      // last pivot is too large to tell it from a small matrix's.
      const smallint rc = zerorow ? lusingular : luinverseext(a, g, det, nullptr);
      if (rc == lufailed) showerror("LUD error");
      c.log.writeline("Determinant = " + computedstr(0, 8, det, true));
      // Singular is decided by the pivots against their rows' scale: a test
      // on the determinant refused well-conditioned matrices of small cells.
      if (rc == lusingular) {
        c.log.writeline("ERROR: Matrix singular. Try generalized inverse GINV.");
        c.log.writeline("Error computing inverse.");
        c.fail(lusingular);
        return;
      }
      if (rc != 0) {
        c.log.writeline("Error computing inverse.");
        c.fail(rc);
        return;
      }
    }
    for (std::int32_t i = 1; i <= x.nc; ++i)
      for (std::int32_t j = 1; j <= x.nr; ++j) r.at(m, i, j) = wide ? g.getvalue(j, i) : g.getvalue(i, j);
  }
  if (!general) {
    r.rows = x.cols;
    r.cols = x.rows;
    r.mats = x.mats;
    r.title = x.title;
  }
  c.check(algebrawrite(r, c.dest));
}

// ---- reshaping ------------------------------------------------------------------------

void algebratranspose(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const std::string t1 = c.args.nexttoken();
  const char w1 = algmletter(t1);
  const char w2 = algmletter(c.args.nexttoken());
  if (w1 != '\0' && !algmisdimension(w1)) {
    c.fail();
    return;
  }
  // 0 rows and columns, 1 columns and levels, 2 rows and levels.
  int kind = 0;
  const bool lev1 = w1 == 'L' || w1 == 'M';
  if (w1 == '\0' || (lev1 && w2 == '\0') || (w1 == 'C' && w2 == 'R') || (w1 == 'R' && w2 == 'C')) kind = 0;
  else if ((w1 == 'R' && w2 == '\0') || ((w1 == 'C' || lev1) && w2 != '\0' && w2 != 'R')) kind = 1;
  else kind = 2;
  algebrablock x;
  if (!c.check(algebraread(input, x))) return;
  algebrablock r;
  if (kind == 0) {
    r.resize(x.nc, x.nr, x.nm);
    for (std::int32_t m = 1; m <= x.nm; ++m)
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j) r.at(m, j, i) = x.at(m, i, j);
    r.rows = x.cols;
    r.cols = x.rows;
    r.mats = x.mats;
  } else if (kind == 1) {
    r.resize(x.nr, x.nm, x.nc);
    for (std::int32_t m = 1; m <= x.nm; ++m)
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j) r.at(j, i, m) = x.at(m, i, j);
    r.rows = x.rows;
    r.cols = x.mats;
    r.mats = x.cols;
  } else {
    r.resize(x.nm, x.nc, x.nr);
    for (std::int32_t m = 1; m <= x.nm; ++m)
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j) r.at(i, m, j) = x.at(m, i, j);
    r.rows = x.mats;
    r.cols = x.cols;
    r.mats = x.rows;
  }
  c.check(algebrawrite(r, c.dest));
}

void algebralevtor(algebracall& c) {
  algebrablock x;
  if (!c.check(algebraread(c.args.nexttoken(), x))) return;
  algebrablock r;
  r.resize(x.nr * x.nm, x.nc, 1);
  std::copy(x.cells.begin(), x.cells.end(), r.cells.begin());
  r.cols = x.cols;
  for (std::int32_t m = 1; m <= x.nm; ++m)
    for (std::int32_t i = 1; i <= x.nr; ++i)
      r.rows.push_back(!x.rows.empty() ? x.rows[static_cast<std::size_t>(i - 1)]
                                       : std::to_string(m) + "-" + std::to_string(i));
  c.check(algebrawrite(r, c.dest));
}

void algebrarowlas(algebracall& c) {
  const std::string input = c.args.nexttoken();
  if (input.empty()) {
    c.log.writeline("Syntax is <outfile> = ROWLAS(<infile>)");
    return;
  }
  algebrablock x;
  if (!c.check(algebraread(input, x))) return;
  const std::int32_t n = std::min(x.nr, x.nc);
  algebrablock r;
  r.resize(n, n, 1, algebrana);
  const bool bylabel = !x.rows.empty() && !x.mats.empty();
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t m = 0;
    if (bylabel) {
      for (std::int32_t k = 1; k <= x.nm && m == 0; ++k)
        if (x.mats[static_cast<std::size_t>(k - 1)] == x.rows[static_cast<std::size_t>(i - 1)]) m = k;
    } else if (i <= x.nm) {
      m = i;
    }
    if (m == 0) continue;
    for (std::int32_t j = 1; j <= n; ++j) r.at(1, i, j) = x.at(m, i, j);
  }
  if (!x.rows.empty()) {
    r.rows.assign(x.rows.begin(), x.rows.begin() + n);
    r.cols = r.rows;
  }
  c.check(algebrawrite(r, c.dest));
}

void algebraselect(algebracall& c) {
  const bool columns = c.entry == 53;
  const std::string input = c.args.nexttoken();
  std::string list;
  for (std::string t = c.args.nexttoken(); !t.empty(); t = c.args.nexttoken()) list += (list.empty() ? "" : " ") + t;
  algebrablock x;
  if (!c.check(algebraread(input, x, columns ? 1 : -1))) return;
  const std::int32_t levels = columns ? 1 : x.nm;
  tivec pick;
  const std::int32_t range = columns ? x.nc : x.nr;
  if (!parseindexlist(pick, list, 1, range)) {
    c.fail();
    return;
  }
  const std::int32_t k = pick.n;
  // The list keeps numbers outside the range as written.
  for (std::int32_t t = 1; t <= k; ++t)
    if (pick.iget(t) < 1 || pick.iget(t) > range) {
      c.log.writeline("ERROR: " + input + " has no " + (columns ? "column " : "row ") + std::to_string(pick.iget(t)) +
                      ".");
      c.fail();
      return;
    }
  algebrablock r;
  if (columns) {
    r.resize(x.nr, k, 1);
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t t = 1; t <= k; ++t) r.at(1, i, t) = x.at(1, i, pick.iget(t));
    r.rows = x.rows;
    if (!x.cols.empty())
      for (std::int32_t t = 1; t <= k; ++t) r.cols.push_back(x.cols[static_cast<std::size_t>(pick.iget(t) - 1)]);
  } else {
    r.resize(k, x.nc, levels);
    for (std::int32_t m = 1; m <= levels; ++m)
      for (std::int32_t t = 1; t <= k; ++t)
        for (std::int32_t j = 1; j <= x.nc; ++j) r.at(m, t, j) = x.at(m, pick.iget(t), j);
    r.cols = x.cols;
    r.mats = x.mats;
    if (!x.rows.empty())
      for (std::int32_t t = 1; t <= k; ++t) r.rows.push_back(x.rows[static_cast<std::size_t>(pick.iget(t) - 1)]);
  }
  c.check(algebrawrite(r, c.dest));
}

void algebradiag(algebracall& c) {
  const std::string input = c.args.nexttoken();
  if (input.empty()) {
    c.log.writeline("Syntax is <outfile> = diag(<infile>)");
    return;
  }
  algebrablock x;
  if (!c.check(algebraread(input, x, 1))) return;
  if (x.nr != 1 && x.nc != 1) {
    c.log.writeline("Input dataset should be either a row or column vector.");
    c.fail();
    return;
  }
  const bool rowvector = x.nr == 1;
  const std::int32_t n = rowvector ? x.nc : x.nr;
  algebrablock r;
  r.resize(n, n, 1);
  for (std::int32_t i = 1; i <= n; ++i) r.at(1, i, i) = rowvector ? x.at(1, 1, i) : x.at(1, i, 1);
  r.rows = rowvector ? x.cols : x.rows;
  r.cols = r.rows;
  c.check(algebrawrite(r, c.dest));
}

void algebrafill(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const std::string rt = c.args.nexttoken(), ct = c.args.nexttoken(), mt = c.args.nexttoken();
  std::int32_t rows = 0, cols = 0, mats = 1;
  if (strtoint(rt, rows, true, 0) != 0 || strtoint(ct, cols, true, 0) != 0 ||
      (!mt.empty() && strtoint(mt, mats, true, 1) != 0)) {
    c.fail();
    return;
  }
  if (rows == 0 || cols == 0) {
    c.log.writeline("ERROR: No dimensions specified. (e.g. FILL(X 10 10) )");
    c.fail();
    return;
  }
  if (rows < 0 || cols < 0 || mats < 1) {
    c.log.writeline("ERROR: Dimensions must be positive.");
    c.fail();
    return;
  }
  algebrablock x;
  if (!c.check(algebraread(input, x))) return;
  if (x.nr < 1 || x.nc < 1 || x.nm < 1) {
    c.fail();
    return;
  }
  algebrablock r;
  r.resize(rows, cols, mats);
  for (std::int32_t m = 1; m <= mats; ++m)
    for (std::int32_t i = 1; i <= rows; ++i)
      for (std::int32_t j = 1; j <= cols; ++j)
        r.at(m, i, j) = x.at((m - 1) % x.nm + 1, (i - 1) % x.nr + 1, (j - 1) % x.nc + 1);
  c.check(algebrawrite(r, c.dest));
}

void algebramat(algebracall& c) {
  const std::string vt = c.args.nexttoken();
  float v = algebrana;
  if (!vt.empty() && strtosingle(vt, v, true, algebrana) != 0) {
    c.fail();
    return;
  }
  const std::int32_t rows = algmsize(c.args.nexttoken(), 1);
  const std::int32_t cols = algmsize(c.args.nexttoken(), 1);
  const std::int32_t mats = algmsize(c.args.nexttoken(), 1);
  algebrablock r;
  r.resize(std::max(rows, 1), std::max(cols, 1), std::max(mats, 1), v);
  c.check(algebrawrite(r, c.dest));
}

void algebraidentity(algebracall& c) {
  const std::int32_t n = std::max(algmsize(c.args.nexttoken(), 1), 1);
  const std::int32_t mats = std::max(algmsize(c.args.nexttoken(), 1), 1);
  algebrablock r;
  r.resize(n, n, mats);
  for (std::int32_t m = 1; m <= mats; ++m)
    for (std::int32_t i = 1; i <= n; ++i) r.at(m, i, i) = 1;
  r.title = "Identity matrix";
  c.check(algebrawrite(r, c.dest));
}

void algebrarand(algebracall& c) {
  const std::int32_t rows = std::max(algmsize(c.args.nexttoken(), 1), 1);
  const std::int32_t cols = std::max(algmsize(c.args.nexttoken(), 1), 1);
  const std::int32_t mats = std::max(algmsize(c.args.nexttoken(), 1), 1);
  const bool normal = algmletter(c.args.nexttoken()) == 'N';
  // A fresh seed at every call.
  randomize();
  std::int32_t seed = static_cast<std::int32_t>(randombelow(32000));
  startseeded(seed);
  seed = 1;
  algebrablock r;
  r.resize(rows, cols, mats);
  for (float& v : r.cells) v = normal ? static_cast<float>(normaldeviate(seed)) : RAN1(seed);
  c.check(algebrawrite(r, c.dest));
}

void algebradim(algebracall& c) {
  algebrablock x;
  if (!c.check(algebrareadheader(c.args.nexttoken(), x))) return;
  algebrablock r;
  r.resize(3, 1, 1);
  r.cells = {static_cast<float>(x.nm), static_cast<float>(x.nr), static_cast<float>(x.nc)};
  r.rows = {"Levels", "Rows", "Columns"};
  c.check(algebrawrite(r, c.dest));
}

void algebraintersect(algebracall& c) {
  std::vector<std::string> names;
  for (std::string t = c.args.nexttoken(); !t.empty(); t = c.args.nexttoken()) names.push_back(t);
  std::vector<algebrablock> xs(names.size());
  std::vector<tstrvec> labels(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!c.check(algebrareadheader(names[k], xs[k]))) return;
    if (xs[k].nr != xs[k].nc) {
      c.fail();
      return;
    }
    tstrvec& v = labels[k];
    v.allocate(xs[k].nr, true);
    v.n = xs[k].nr;
    for (std::int32_t i = 1; i <= xs[k].nr; ++i)
      v.setvalue(i, xs[k].rows.empty() ? std::to_string(i) : xs[k].rows[static_cast<std::size_t>(i - 1)]);
  }
  std::vector<const tstrvec*> ptrs;
  for (const tstrvec& v : labels) ptrs.push_back(&v);
  tstrvec common;
  if (!ptrs.empty()) intersectlabels(common, ptrs, static_cast<std::int32_t>(ptrs.size()));
  const std::int32_t k = ptrs.empty() ? 0 : common.n;
  if (k == 0) {
    sys::messagebox(sys::msgkind::error, "Can't find common labels.");
    c.fail();
    return;
  }
  algebrablock r;
  r.resize(k, k, static_cast<std::int32_t>(names.size()));
  for (std::int32_t a = 1; a <= k; ++a) r.rows.push_back(common.getvalue(a));
  r.cols = r.rows;
  for (std::size_t t = 0; t < names.size(); ++t) {
    algebrablock x;
    if (!c.check(algebraread(names[t], x, 1))) return;
    std::vector<std::int32_t> at(static_cast<std::size_t>(k) + 1, 0);
    for (std::int32_t a = 1; a <= k; ++a)
      for (std::int32_t i = 1; i <= x.nr && at[static_cast<std::size_t>(a)] == 0; ++i)
        if (labels[t].getvalue(i) == common.getvalue(a)) at[static_cast<std::size_t>(a)] = i;
    for (std::int32_t a = 1; a <= k; ++a)
      for (std::int32_t b = 1; b <= k; ++b)
        r.at(static_cast<std::int32_t>(t + 1), a, b) =
            x.at(1, at[static_cast<std::size_t>(a)], at[static_cast<std::size_t>(b)]);
    r.mats.push_back(names[t]);
  }
  c.check(algebrawrite(r, c.dest));
}

}  // namespace vt
