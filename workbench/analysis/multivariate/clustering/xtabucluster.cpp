#include "workbench/analysis/multivariate/clustering/xtabucluster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/ublockimage.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/unumlist.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

tabusettings& tabuoptions() {
  static tabusettings s;
  return s;
}

std::string tabucriterionword(smallint code) {
  switch (code) {
    case 1:
      return "correlation";
    case 2:
      return "pseudocorrelation";
    case 3:
      return "density";
    default:
      return "";
  }
}

smallint tabucriterioncode(const std::string& text) {
  return static_cast<smallint>(matchkeyword(text, {"c", "p|f", "d"}, 3));
}

// ---- the criteria ----------------------------------------------------------------

namespace {

using tabuexact = __int128;

// x = mant 2^low with mant odd (x finite and not 0).
void tabubinary(float x, std::int64_t& mant, int& low) {
  int e = 0;
  const float m = std::frexp(x, &e);  // x = m 2^e, 0.5 <= |m| < 1
  mant = static_cast<std::int64_t>(std::ldexp(m, 24));
  low = e - 24;
  while ((mant & 1) == 0) {
    mant /= 2;
    ++low;
  }
}

// The sums a criterion is computed from.
template <class Sum>
struct tabusums {
  Sum within = 0;           // sum of the counted cells inside clusters
  std::int64_t inside = 0;  // counted cells inside clusters
  std::vector<Sum> block;   // k x k block sums (pseudocorrelation only)
};

}  // namespace

struct tabufit::state {
  std::int32_t n = 0, k = 0;
  smallint criterion = 1;
  bool sim = true, diagonal = false;
  bool exact = false;
  int unit = 0;                 // the exact cells count units of 2^unit
  std::vector<tabuexact> qi;    // exact cells, 0 when not counted
  std::vector<long double> ql;  // the cells as reals, 0 when not counted
  std::vector<unsigned char> counted;
  std::int64_t ncounted = 0;
  long double total = 0;  // sum of the counted cells
  long double mean = 0, sd = 0;
  long double mu = 0, sigmai = 0;  // of the k x k identity
  // The sums of the partition last priced whole.
  std::vector<smallint> cached;
  tabusums<tabuexact> cache;

  std::size_t at(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1);
  }
  long double real(tabuexact v) const { return std::ldexp(static_cast<long double>(v), unit); }
  static long double real(long double v) { return v; }

  template <class Sum>
  tabusums<Sum> sums(const std::vector<Sum>& cells, const sivector& part) const {
    tabusums<Sum> s;
    const bool blocks = criterion == 2;
    if (blocks) s.block.assign(static_cast<std::size_t>(k) * static_cast<std::size_t>(k), 0);
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int32_t a = part[i];
      for (std::int32_t j = 1; j <= n; ++j) {
        const std::size_t c = at(i, j);
        if (counted[c] == 0) continue;
        const std::int32_t b = part[j];
        if (a == b) {
          s.within += cells[c];
          ++s.inside;
        }
        if (blocks)
          s.block[static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(k) + static_cast<std::size_t>(b - 1)] +=
              cells[c];
      }
    }
    return s;
  }

  // Rounding can carry a perfect correlation just past 1; it is held at 1.
  template <class Sum>
  extended costof(const tabusums<Sum>& s) const {
    const long double S = real(s.within);
    long double r = 0;
    switch (criterion) {
      case 1: {
        if (ncounted == 0) return sim ? 1 : 0;
        const long double nn = static_cast<long double>(ncounted);
        const long double p = static_cast<long double>(s.inside) / nn;
        const long double pq = p * (1 - p);
        if (pq > 0 && sd > 0) r = std::clamp((S / nn - p * mean) / (std::sqrt(pq) * sd), -1.0L, 1.0L);
        return sim ? 1 - r : r;
      }
      case 2: {
        uestimator u;
        long double D = 0;
        for (std::int32_t a = 1; a <= k; ++a)
          for (std::int32_t b = 1; b <= k; ++b) {
            const long double t = real(s.block[static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(k) +
                                               static_cast<std::size_t>(b - 1)]);
            u.addcase(t);
            if (a == b) D += t;
          }
        u.calc();
        const long double kk = static_cast<long double>(k) * k;
        if (sigmai > 0 && u.stddev > 0 && u.n > 0)
          r = std::clamp((D / kk - mu * u.mean) / (sigmai * u.stddev), -1.0L, 1.0L);
        return sim ? 1 - r : r;
      }
      default: {
        if (!sim) return S;
        const long double outside = static_cast<long double>(ncounted - s.inside);
        const long double within = s.inside > 0 ? S / static_cast<long double>(s.inside) : 0;
        const long double between = outside > 0 ? (total - S) / outside : 0;
        return between - within;
      }
    }
  }

  bool cachedfor(const sivector& part) const {
    if (cached.size() != static_cast<std::size_t>(n)) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      if (cached[static_cast<std::size_t>(i - 1)] != part[i]) return false;
    return true;
  }
  void keep(const sivector& part, tabusums<tabuexact> s) {
    cached.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 1; i <= n; ++i) cached[static_cast<std::size_t>(i - 1)] = part[i];
    cache = std::move(s);
  }
};

tabufit::tabufit(const smatrix& data, std::int32_t k, smallint criterion, bool sim, bool diagonal)
    : s_(std::make_unique<state>()) {
  state& s = *s_;
  const std::int32_t n = data.nr;
  s.n = n;
  s.k = std::max(k, 1);
  s.criterion = criterion;
  s.sim = sim;
  s.diagonal = diagonal;
  const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  s.ql.assign(cells, 0);
  s.counted.assign(cells, 0);
  uestimator u;
  int lowest = 0, highest = 0;
  bool any = false, finite = true;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j && !diagonal) continue;
      const float x = data.getvalue(i, j);
      if (static_cast<extended>(x) >= missingthreshold) continue;
      const std::size_t c = s.at(i, j);
      s.counted[c] = 1;
      ++s.ncounted;
      s.ql[c] = x;
      s.total += x;
      u.addcase(x);
      if (!std::isfinite(x)) finite = false;
      if (x == 0 || !std::isfinite(x)) continue;
      std::int64_t mant = 0;
      int low = 0, e = 0;
      tabubinary(x, mant, low);
      std::frexp(x, &e);
      if (!any || low < lowest) lowest = low;
      if (!any || e > highest) highest = e;
      any = true;
    }
  u.calc();
  if (s.ncounted > 0) {
    s.mean = u.mean;
    s.sd = u.stddev;
  }
  if (s.k > 1) {
    const long double kk = static_cast<long double>(s.k) * s.k;
    s.mu = 1.0L / s.k;
    s.sigmai = std::sqrt(static_cast<long double>(s.k) / kk - s.mu * s.mu);
  }
  // Exact while every sum fits in 120 bits: the widest cell, times the cells.
  int countbits = 0;
  while (countbits < 64 && (std::int64_t{1} << countbits) <= s.ncounted) ++countbits;
  s.exact = finite && (!any || highest - lowest + countbits + 2 <= 120);
  if (!s.exact) return;
  s.unit = lowest;
  s.qi.assign(cells, 0);
  for (std::size_t c = 0; c < cells; ++c) {
    if (s.counted[c] == 0 || s.ql[c] == 0) continue;
    std::int64_t mant = 0;
    int low = 0;
    tabubinary(static_cast<float>(s.ql[c]), mant, low);
    s.qi[c] = static_cast<tabuexact>(mant) * (static_cast<tabuexact>(1) << (low - lowest));
  }
}

tabufit::~tabufit() = default;

bool tabufit::incremental() const { return s_->exact; }

extended tabufit::cost(const sivector& part) {
  state& s = *s_;
  if (!s.exact) return s.costof(s.sums(s.ql, part));
  tabusums<tabuexact> sums = s.sums(s.qi, part);
  const extended c = s.costof(sums);
  s.keep(part, std::move(sums));
  return c;
}

extended tabufit::movecost(const sivector& part, std::int32_t item, std::int32_t group) {
  state& s = *s_;
  const std::int32_t from = part[item];
  if (!s.exact) {
    sivector moved;
    moved.allocsize(s.n);
    for (std::int32_t i = 1; i <= s.n; ++i) moved[i] = part[i];
    moved[item] = static_cast<smallint>(group);
    return s.costof(s.sums(s.ql, moved));
  }
  if (!s.cachedfor(part)) s.keep(part, s.sums(s.qi, part));
  if (from == group) return s.costof(s.cache);
  tabusums<tabuexact> t;
  t.within = s.cache.within;
  t.inside = s.cache.inside;
  const bool blocks = s.criterion == 2;
  if (blocks) t.block = s.cache.block;
  const auto K = static_cast<std::size_t>(s.k);
  auto blockat = [&](std::int32_t a, std::int32_t b) -> tabuexact& {
    return t.block[static_cast<std::size_t>(a - 1) * K + static_cast<std::size_t>(b - 1)];
  };
  for (std::int32_t j = 1; j <= s.n; ++j) {
    const std::size_t ij = s.at(item, j), ji = s.at(j, item);
    if (j == item) {
      if (blocks && s.counted[ij] != 0) {
        blockat(from, from) -= s.qi[ij];
        blockat(group, group) += s.qi[ij];
      }
      continue;
    }
    const std::int32_t c = part[j];
    const tabuexact pair = s.qi[ij] + s.qi[ji];
    const std::int64_t cells = s.counted[ij] + s.counted[ji];
    if (c == from) {
      t.within -= pair;
      t.inside -= cells;
    } else if (c == group) {
      t.within += pair;
      t.inside += cells;
    }
    if (blocks) {
      blockat(from, c) -= s.qi[ij];
      blockat(group, c) += s.qi[ij];
      blockat(c, from) -= s.qi[ji];
      blockat(c, group) += s.qi[ji];
    }
  }
  return s.costof(t);
}

extended tabursquare(const smatrix& data, const sivector& part, bool diagonal) {
  bestimator b;
  for (std::int32_t i = 1; i <= data.nr; ++i)
    for (std::int32_t j = 1; j <= data.nc; ++j) {
      if (i == j && !diagonal) continue;
      const extended x = data.getvalue(i, j);
      if (x >= missingthreshold) continue;
      b.addcase(x, part[i] == part[j] ? 1 : 0);
    }
  b.calc();
  if (b.corr >= missingthreshold) return missingvalue;
  return std::min(b.corr * b.corr, 1.0L);
}

// ---- the run ----------------------------------------------------------------------

namespace {

std::string tabudatatext(smallint datatype) {
  return datatype == 0 ? "Similarities/Strengths/Cohesion" : "Distances/Dissimilarities/Costs";
}

// One matrix: the search, its report and the best partition into best.
bool tabuclusterone(const tabusettings& s, smatrix& a, logfile& log, sivector& best) {
  const std::int32_t n = a.nr, k = s.k;
  const bool sim = s.datatype == 0;
  if (sim) {
    float top = -1E37f;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (i == j) continue;
        if (a.isna(i, j)) a.setvalue(i, j, 0);
        top = std::max(top, a.getvalue(i, j));
      }
    for (std::int32_t i = 1; i <= n; ++i) a.setvalue(i, i, top);
  }

  sivector part;
  if (part.allocsize(n) != 0 || best.allocsize(n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i) part[i] = static_cast<smallint>(1 + randombelow(static_cast<std::uint32_t>(k)));
  if (k <= 10) seedpartition(a, part, k, sim);

  tabufit fit(a, k, s.criterion, sim, s.diagonal);
  const tabucost cost = [&fit](const sivector& p, smallint&) { return fit.cost(p); };
  tabumovecost move;
  if (fit.incremental())
    move = [&fit](const sivector& p, std::int32_t item, std::int32_t group, extended, smallint&) {
      return fit.movecost(p, item, group);
    };

  log.writeline("Starting fit: " + realstr(0, 3, fit.cost(part)));
  float bestfit = 0;
  if (tabusearch(part, bestfit, n, -1E37f, k, s.maxiterations, s.penalty, cost, move) != 0) return false;
  log.writeline("Starting fit: " + realstr(0, 3, bestfit));
  for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];

  {
    sys::progressscope waiting("Computing ....", std::max<std::int64_t>(s.randomstarts, 1), s.randomstarts);
    for (std::int32_t r = 1; r <= s.randomstarts; ++r) {
      globalseed += 31;
      for (std::int32_t i = 1; i <= n; ++i) part[i] = 1;
      for (std::int32_t c = 2; c <= k; ++c)
        part[static_cast<std::int32_t>(1 + randombelow(static_cast<std::uint32_t>(n)))] = static_cast<smallint>(c);
      float f = 0;
      if (tabusearch(part, f, n, -1E37f, k, s.maxiterations, s.penalty, cost, move) != 0) return false;
      log.writeline("Fit: " + realstr(0, 3, f));
      if (f < bestfit) {
        bestfit = f;
        for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
      }
      waiting.monitor().step(r);
    }
  }
  log.writeline("Fit: " + realstr(0, 3, bestfit) + "         (smaller values " + "indicate better fit.");
  log.writeline("r-square = " + realstr(0, 3, tabursquare(a, best, s.diagonal)));
  log.lf(1);
  log.writeline("Clusters:");
  log.lf(1);
  for (std::int32_t c = 1; c <= k; ++c) {
    std::string line = intstr(c, 5) + ": ";
    for (std::int32_t i = 1; i <= n; ++i)
      if (best[i] == c) line += " " + a.rdvn.lget(i);
    log.writeline(line);
  }
  log.lf(1);

  if (n <= displaylimit) {
    const std::string title = a.title;
    a.title = " ";
    writepartitionedmatrix(log, a, best, "0", 1, -1, -1, pagesize, best);
    a.title = title;
  }
  smatrix density;
  if (densitytable(a, density, best, best, k, k, s.diagonal) != 0) return false;
  density.title = "Density matrix";
  density.display(log, pagesize, -1, 3);
  return true;
}

}  // namespace

bool tabuclusteringrun(const tabusettings& s) {
  logfile log("K-Clusters via Tabu Search", logbanner);
  log.putstr("Diagonal valid?", yesno(s.diagonal));
  log.putstr("Number of clusters:", std::to_string(s.k));
  log.putstr("Type of data:", tabudatatext(s.datatype));
  log.putstr("Method:", tabucriterionword(s.criterion));
  log.dataset(s.inputfn);
  log.lf(1);

  smatrix a;
  if (a.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  const std::int32_t n = a.nr, nl = a.df.nl;
  if (s.k < 1 || s.k > n) {
    showerror("ERROR: Number of clusters must be between 1 and " + std::to_string(n) + ".");
    return false;
  }
  a.df.ldvn.returnblank = true;
  std::vector<std::string> matlabels;
  for (std::int32_t l = 1; l <= nl; ++l) matlabels.push_back(a.df.ldvn.sget(l));
  const bool labelled = a.df.ldvn.hasval();
  simatrix result;
  if (result.allocsize(n, nl) != 0 || result.rdvn.allocsize(n) != 0 || result.cdvn.allocsize(nl) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i) result.rdvn.lput(i, a.cdvn.lget(i));
  globalseed = static_cast<std::uint32_t>(s.seed);

  for (std::int32_t l = 1; l <= nl; ++l) {
    if (nl > 1) {
      log.lf(1);
      log.writeline(std::string(60, '*'));
      log.lf(1);
      log.writeline("Matrix: " + matlabels[static_cast<std::size_t>(l - 1)]);
    }
    if (a.loaddata(datafilename(s.inputfn)) != 0) return false;
    sivector best;
    if (!tabuclusterone(s, a, log, best)) return false;
    for (std::int32_t i = 1; i <= n; ++i) result.setvalue(i, l, best[i]);
    log.writeline("Partition saved as dataset " + s.outputfn);
  }
  a.closeinfile();
  for (std::int32_t l = 1; l <= nl; ++l)
    result.cdvn.lput(l, labelled ? matlabels[static_cast<std::size_t>(l - 1)] : std::string("ClusterID"));
  if (result.save(s.outputfn) != 0) return false;
  log.browse();
  return true;
}

}  // namespace vt
