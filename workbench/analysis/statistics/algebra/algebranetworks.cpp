// The algebra's network functions: each matrix of a dataset read as a
// directed network of min(nr, nc) nodes, a tie from row to column.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/paths/upathalgebra.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/statistics/algebra/algebrablock.h"
#include "workbench/analysis/statistics/algebra/algebrafamilies.h"

namespace vt {

namespace {

// The ties of level m: valid cells above 0, the diagonal left out unless loops.
void algntoadjlist(const algebrablock& x, std::int32_t m, std::int32_t n, tadjlist& g, std::int32_t without = 0) {
  g.allocate(n, n, 1, true, true);
  for (std::int32_t i = 1; i <= n; ++i) {
    // A node passed as without keeps its number and its place among the n nodes and just loses its
    // ties, so a table of the reduced network lines up cell for cell with one of the full network.
    // Node numbers start at 1, so the default 0 leaves nobody out.
    if (i == without) continue;
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != without && i != j && realtie(x.at(m, i, j), 0)) g.addarc(i, j);
  }
}

// All-pairs step distances of level m, n for a pair with no path; the count of such pairs.
std::int32_t algndistances(const algebrablock& x, std::int32_t m, std::int32_t n, tsmat& d) {
  tadjlist g;
  algntoadjlist(x, m, n, g);
  std::int32_t count = 0;
  d.allocsize(n, n);
  // A shortest path in n nodes has at most n - 1 steps, so n as the code for no path cannot be
  // mistaken for a real distance.
  distancematrix(g, d, count, static_cast<extended>(n));
  return count;
}

}  // namespace

// Writes the step distances of every matrix level as an n x n dataset. Pairs with no path keep the
// code n from algndistances in the cells; the log gets one line for a level that has such pairs.
void algebrageodesic(algebracall& c) {
  const std::string input = c.args.nexttoken();
  if (input.empty()) {
    c.log.writeline("Syntax is <outfile> = geo(<infile>)");
    return;
  }
  algebrablock x;
  if (!c.check(algebraread(input, x))) return;
  const std::int32_t n = std::min(x.nr, x.nc);
  algebrablock r;
  r.resize(n, n, x.nm);
  for (std::int32_t m = 1; m <= x.nm; ++m) {
    tsmat d;
    if (algndistances(x, m, n, d) > 0) {
      if (c.entry == 58) c.log.writeline("Unreachable pairs coded as distance " + std::to_string(n));
      else c.log.writeline("Warning: graph is disconnected -- distance matrix has missing values.");
    }
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) r.at(m, i, j) = d.getvalue(i, j);
  }
  // The result is cut to n x n, so the labels are cut with it. An unlabelled side has an empty
  // list, where stepping n places past begin() would run off the end.
  r.rows.assign(x.rows.begin(), x.rows.begin() + (x.rows.empty() ? 0 : n));
  r.cols.assign(x.cols.begin(), x.cols.begin() + (x.cols.empty() ? 0 : n));
  r.mats = x.mats;
  // The largest value a cell can hold is n, the code for no path, so 16-bit cells are enough up to
  // n = 32767.
  c.check(algebrawrite(r, c.dest, n <= 32767 ? smallintdt : integerdt));
}

// Measures what the network loses when a node goes: the geodesic table of the full network is
// compared with one rebuilt for each node without that node's ties. The log gets the tables along
// the way, and the dataset gets one row of four totals per node. Level 1 alone is used.
void algebraprcgeo(algebracall& c) {
  logfile out("PRCGEO - Reduction in Geodesic Counts on Removing Node", "");
  const std::string input = c.args.nexttoken();
  if (input.empty()) {
    out.writeline("Syntax is <outname> = prcgeo(<inputdatasetname>");
    return;
  }
  algebrablock x;
  if (!c.check(algebraread(input, x, 1))) return;
  const std::int32_t n = std::min(x.nr, x.nc);
  // The cast makes the product a double, since n * n * n would overflow 32 bits from n = 1291. The
  // warning starts at 216 nodes: 215 cubed is 9,938,375 and 216 cubed is 10,077,696.
  if (static_cast<double>(n) * n * n > 1E7)
    c.log.writeline("Warning: the PRCGEO log holds " + std::to_string(n + 2) + " matrices of " + std::to_string(n) +
                    " x " + std::to_string(n) + ".");
  tadjlist g;
  algntoadjlist(x, 1, n, g);
  geodesictable full;
  if (!geodesiccounts(g, full)) {
    c.fail();
    return;
  }
  // A table of n x n through the matrix printer: no page wrapping, automatic width and decimals.
  tsmat shown;
  if (!shown.allocsize(n, n)) {
    c.fail();
    return;
  }
  // The tables share the one matrix shown, which each call overwrites in full before printing. The
  // value argument is a function of (i, j), so distances and path counts go through the same code.
  auto printtable = [&](const std::string& title, auto value) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) shown.setvalue(i, j, static_cast<float>(value(i, j)));
    writematrix(out, shown, -1, -1, -1, 1, "0", title);
  };
  out.writeline("Raw data in nodelist form");
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string line = std::to_string(i) + ":";
    for (std::int32_t a : g.altersof(i)) line += " " + std::to_string(a);
    out.writeline(line);
  }
  out.writeline("");
  printtable("geo distances", [&](std::int32_t i, std::int32_t j) { return full.distance(i, j); });
  printtable("Number of geodesic paths linking each pair of nodes",
             [&](std::int32_t i, std::int32_t j) { return full.geodesics(i, j); });
  algebrablock r;
  r.resize(n, 4, 1);
  for (std::int32_t v = 1; v <= n; ++v) {
    tadjlist h;
    algntoadjlist(x, 1, n, h, v);
    geodesictable red;
    if (!geodesiccounts(h, red)) {
      c.fail();
      return;
    }
    out.writeline("Removing Node " + std::to_string(v));
    printtable("", [&](std::int32_t i, std::int32_t j) { return red.geodesics(i, j); });
    double dist = 0, counts = 0, improvements = 0, ratios = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j < i; ++j) {
        // Paths that start or end at the removed node vanish by construction; counting them would
        // swamp the effect on the other pairs.
        if (i == v || j == v) continue;
        const std::int32_t fd = full.distance(i, j), rd = red.distance(i, j);
        // A negative distance means no path and adds nothing to its side of the difference. A pair
        // going from 2 steps to 3 adds 2 - 3 = -1, while a pair that is cut off adds its whole
        // former distance.
        if (fd >= 0) dist += fd;
        if (rd >= 0) dist -= rd;
        counts += full.geodesics(i, j) - red.geodesics(i, j);
        if (rd < 0 || rd > fd) improvements += 1;
        // The ratio below divides by the pair's path count in the full network, so a pair that had
        // no path there must leave here.
        if (fd < 0) continue;
        // When the pair ends up farther apart or cut off, all its geodesics ran through v and the
        // share is 1. Otherwise the share is the part that was lost: 4 geodesics before and 3
        // after give 0.25. In a symmetric network the sum of these shares over the pairs is the
        // betweenness of v.
        if (rd > fd || rd < 0) ratios += 1;
        else ratios += (full.geodesics(i, j) - red.geodesics(i, j)) / full.geodesics(i, j);
      }
    printtable(
        "Number of geo paths in full network minus no. of geo paths in network with " + std::to_string(v) + " removed",
        [&](std::int32_t i, std::int32_t j) {
          // Pairs that involve v show 0, in line with the totals above, which skip them.
          return i == v || j == v ? 0.0 : full.geodesics(i, j) - red.geodesics(i, j);
        });
    r.at(1, v, 1) = static_cast<float>(dist);
    r.at(1, v, 2) = static_cast<float>(counts);
    r.at(1, v, 3) = static_cast<float>(improvements);
    r.at(1, v, 4) = static_cast<float>(ratios);
  }
  r.rows.assign(x.rows.begin(), x.rows.begin() + (x.rows.empty() ? 0 : n));
  r.cols = {"Distances", "Counts", "Dist Improvements", "Count Ratios (betweeness)"};
  // The dataset is written before the summary table is printed, so a failed write ends the command
  // without that table.
  if (!c.check(algebrawrite(r, c.dest))) return;
  tsmat table;
  if (!c.check(table.allocsize(n, 4))) return;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) table.setvalue(i, j, r.at(1, i, j));
  // Labels are optional here: if they cannot be allocated, the table is still printed without
  // them.
  if (table.alloclabels(1))
    for (std::int32_t j = 1; j <= 4; ++j) table.cdvn.setvalue(j, r.cols[static_cast<std::size_t>(j - 1)]);
  writematrix(out, table, pagesize, 10, 2, 1, "0", "");
}

// Gives each node the mean of 1 / distance to the n - 1 others, per matrix level.
void algebrafcent(algebracall& c) {
  algebrablock x;
  if (!c.check(algebraread(c.args.nexttoken(), x))) return;
  const std::int32_t n = std::min(x.nr, x.nc);
  algebrablock r;
  r.resize(n, 1, x.nm);
  for (std::int32_t m = 1; m <= x.nm; ++m) {
    tsmat d;
    algndistances(x, m, n, d);
    for (std::int32_t i = 1; i <= n; ++i) {
      double sum = 0;
      for (std::int32_t k = 1; k <= n; ++k) {
        const double dk = d.getvalue(i, k);
        // The distance n stands for no path and adds 0, as an infinite distance would. With n = 4
        // and distances 1, 2 and no path, the score is (1 + 0.5) / 3 = 0.5.
        if (k != i && dk != n && dk > 0) sum += 1 / dk;
      }
      // A single node has no others to average over, and n - 1 would be a zero divisor.
      r.at(m, i, 1) = n > 1 ? static_cast<float>(sum / (n - 1)) : 0.0f;
    }
  }
  r.rows.assign(x.rows.begin(), x.rows.begin() + (x.rows.empty() ? 0 : n));
  r.cols = {"F-Cent"};
  r.mats = x.mats;
  r.title = "F-Centrality";
  c.check(algebrawrite(r, c.dest));
}

void algebranwc(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const std::string kt = c.args.nexttoken();
  std::int32_t k = 1;
  // A missing word keeps k at 1; a word that does not convert fails the command before any dataset
  // is read.
  if (!kt.empty() && strtoint(kt, k, true, 1) != 0) {
    c.fail();
    return;
  }
  // The sign of k picks the mode and its size the number of passes: -3 means three passes over the
  // tie values as they are, 3 means three passes over 0/1 ties. A k of 0 still makes one pass.
  const bool raw = k < 0;
  const std::int32_t passes = std::max(k < 0 ? -k : k, 1);
  algebrablock x;
  if (!c.check(algebraread(input, x))) return;
  const std::int32_t n = std::min(x.nr, x.nc);
  // The scores divide by n - 1, which needs a second node.
  if (n < 2) {
    c.log.writeline("ERROR: NWC needs a network of at least 2 nodes.");
    c.fail();
    return;
  }
  algebrablock r;
  r.resize(x.nr, 2, x.nm);
  for (std::int32_t m = 1; m <= x.nm; ++m) {
    // The cells that count: above 0 off the diagonal, 1 when dichotomized.
    auto cell = [&](std::int32_t i, std::int32_t j) -> double {
      const double v = x.at(m, i, j);
      if (i == j || algebraisna(v) || v <= 0) return 0;
      return raw ? v : 1;
    };
    // Slot 0 is unused so that node numbers index directly. rs holds what a node sends in total
    // and cs what it receives.
    std::vector<double> rs(static_cast<std::size_t>(n) + 1, 0), cs(rs);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        rs[static_cast<std::size_t>(i)] += cell(i, j);
        cs[static_cast<std::size_t>(j)] += cell(i, j);
      }
    std::vector<double> in(static_cast<std::size_t>(n) + 1, 1), outv(in);
    for (std::int32_t pass = 1; pass <= passes; ++pass) {
      // In the first pass all neighbours weigh 1; later passes weigh a neighbour by its in score
      // from the pass before. Since w is a copy, the order in which nodes are handled does not
      // affect the result.
      const std::vector<double> w = pass == 1 ? std::vector<double>(in.size(), 1) : in;
      std::vector<double> ni(in.size(), 0), no(in.size(), 0);
      for (std::int32_t i = 1; i <= n; ++i) {
        double si = 0, so = 0;
        for (std::int32_t j = 1; j <= n; ++j) {
          // A tie received from j counts as its share of all that j sends, and a tie sent to j as
          // its share of all that j receives.
          const double a = cell(j, i), b = cell(i, j);
          if (a > 0 && rs[static_cast<std::size_t>(j)] > 0)
            si += w[static_cast<std::size_t>(j)] * a / rs[static_cast<std::size_t>(j)];
          if (b > 0 && cs[static_cast<std::size_t>(j)] > 0)
            so += w[static_cast<std::size_t>(j)] * b / cs[static_cast<std::size_t>(j)];
        }
        // A node without incoming ties scores 1, and one that receives everything the others send
        // scores 0 in the first pass. With n = 5, the sole tie of one node and one of another's
        // two equal ties give 1 - 1.5 / 4 = 0.625.
        ni[static_cast<std::size_t>(i)] = 1 - si / (n - 1);
        no[static_cast<std::size_t>(i)] = 1 - so / (n - 1);
      }
      in = ni;
      outv = no;
    }
    for (std::int32_t i = 1; i <= n; ++i) {
      r.at(m, i, 1) = static_cast<float>(in[static_cast<std::size_t>(i)]);
      r.at(m, i, 2) = static_cast<float>(outv[static_cast<std::size_t>(i)]);
    }
  }
  r.rows = x.rows;
  r.cols = {"InNwc", "OutNwc"};
  r.mats = x.mats;
  r.title = "NWC measure with " + std::to_string(k) + " iterations";
  c.check(algebrawrite(r, c.dest));
}

void algebraopp(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const std::string ot = ucase(c.args.nexttoken());
  const std::string it = ucase(c.args.nexttoken());
  if (ot.empty()) {
    c.log.writeline("Syntax is <outfile> = opp(<infile> <outerfunc> <innerfunc>)");
    c.log.writeline("  choices for outerfunc and innerfunc are: SUM, PROD, MIN, MAX");
    return;
  }
  // The words arrive in upper case and are matched on their start: S, P, and MI for the minimum.
  // Any other word in M means the maximum, so a lone M does too. A null result marks an unknown or
  // absent word.
  auto pick = [](const std::string& w) -> pathoperator {
    if (w.empty()) return nullptr;
    if (w[0] == 'S') return pathsum;
    if (w[0] == 'P') return pathproduct;
    if (w.rfind("MI", 0) == 0) return rmin;
    if (w[0] == 'M') return rmax;
    return nullptr;
  };
  const pathoperator outer = pick(ot), inner = pick(it);
  if (!outer || !inner) {
    c.log.writeline("ERROR: " + (outer ? it : ot) + " is no path function: choose SUM, PROD, MIN or MAX.");
    c.fail();
    return;
  }
  algebrablock x;
  if (!c.check(algebraread(input, x))) return;
  for (std::int32_t m = 1; m <= x.nm; ++m) {
    tsmatds w;
    if (!w.allocsize(x.nr, x.nc)) {
      c.fail();
      return;
    }
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j) w.setvalue(i, j, x.at(m, i, j));
    // The path algebra works in place on w, whose cells are then copied back over the same level
    // of x. The output therefore keeps the shape and labels of the input.
    pathalgebrads(w, outer, inner);
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j) x.at(m, i, j) = w.getvalue(i, j);
  }
  c.check(algebrawrite(x, c.dest));
}

// Divides each cell x(j, k) by y(j, j) + y(k, k) - y(j, k). When y counts shared items with the
// totals on its diagonal, that is the number of items either node has.
void algebrasri(algebracall& c) {
  const std::string xn = c.args.nexttoken();
  const std::string yn = c.args.nexttoken();
  algebrablock x, y;
  if (!c.check(algebraread(xn, x) && algebraread(yn, y))) return;
  if (x.nc != y.nc || x.nr > y.nr || x.nc > y.nr || (y.nm > 1 && y.nm < x.nm)) {
    c.log.writeline("ERROR: Matrices not conformable.");
    c.fail(2);
    return;
  }
  for (std::int32_t m = 1; m <= x.nm; ++m) {
    // A y of one matrix serves all levels of x; otherwise level m of x is paired with level m of
    // y.
    const std::int32_t ym = y.nm == 1 ? 1 : m;
    for (std::int32_t j = 1; j <= x.nr; ++j)
      for (std::int32_t k = 1; k <= x.nc; ++k) {
        // With diagonal values 5 and 4 and 3 shared, the divisor is 6, so an x cell of 3 becomes
        // 0.5. A missing term can spoil d here, but the test below then discards it.
        const double d = static_cast<double>(y.at(ym, j, j)) + y.at(ym, k, k) - y.at(ym, j, k);
        const double v = x.at(m, j, k);
        // A zero denominator or a missing term leaves the cell missing.
        if (d == 0 || algebraisna(v) || algebraisna(y.at(ym, j, j)) || algebraisna(y.at(ym, k, k)) ||
            algebraisna(y.at(ym, j, k)))
          x.at(m, j, k) = algebrana;
        else x.at(m, j, k) = static_cast<float>(v / d);
      }
  }
  c.check(algebrawrite(x, c.dest));
}

}  // namespace vt
