#include "workbench/analysis/datamanagement/xrandomdata.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "platform/system/resources.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textforms/shellservices.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/xbernoulli.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

// ---- random matrices -----------------------------------------------------

randommatrixsettings& randommatrixcommandsettings() {
  static randommatrixsettings s;
  return s;
}

namespace {

const char* const randomdistributionnames[6] = {"Uniform", "Normal", "Binomial", "Poisson", "Gamma", "Exponential"};

}  // namespace

const char* randomdistributionname(std::int32_t dist) {
  return randomdistributionnames[dist >= 1 && dist <= 6 ? dist - 1 : 0];
}

std::int32_t randomdistribution(const std::string& name) {
  for (std::int32_t k = 1; k <= 6; ++k)
    if (name == randomdistributionnames[k - 1]) return k;
  return 0;
}

datatype randommatrixdatatype(std::int32_t dist, std::int32_t trials) {
  if (dist != 3) return singledt;
  // Bytes wrap above 255 successes; wider cells keep every count.
  if (trials <= 255) return bytedt;
  return trials <= 32767 ? smallintdt : integerdt;
}

std::string randomparameterfault(const randommatrixsettings& s, std::int32_t dist) {
  const auto shown = [](extended v) { return realstr(0, 4, v); };
  switch (dist) {
    case 2:
      if (!(s.stddev >= 0)) return "the standard deviation " + shown(s.stddev) + " is negative";
      break;
    case 3:
      if (!(s.eventprob >= 0 && s.eventprob <= 1))
        return "the event probability " + shown(s.eventprob) + " does not lie between 0 and 1";
      if (s.trials < 0) return "the number of trials " + intstr(s.trials) + " is negative";
      break;
    case 4:
      if (!(s.poissonmean >= 0)) return "the average number of occurrences " + shown(s.poissonmean) + " is negative";
      break;
    case 5:
      if (s.gammaorder < 1) return "the number of occurrences " + intstr(s.gammaorder) + " is not at least 1";
      break;
    default:
      break;
  }
  return {};
}

extended randomdraw(std::int32_t dist, const randommatrixsettings& s, std::int32_t& seed) {
  switch (dist) {
    case 2:
      return s.mean + s.stddev * normaldeviate(seed);
    case 3:
      return binomialdeviate(s.trials, seed, s.eventprob);
    case 4:
      return poissondeviate(seed, s.poissonmean);
    case 5:
      return GAMDEV(s.gammaorder, seed);
    case 6:
      return exponentialdeviate(seed);
    default:
      return RAN1(seed);
  }
}

bool randommatrices(const randommatrixsettings& s, std::int32_t dist, const std::string& seedtext) {
  logfile log("Random Numbers", logbanner);
  log.putstr("Prob. distribution:", randomdistributionname(dist));
  log.putstr("Random seed:", seedtext);
  // Both generators start from the seed typed, 0 as much as any other.
  std::int32_t seed = intsetting(seedtext, 0);
  startseeded(seed);
  seed = 1;
  const bool diagvalid = s.diagvalid || s.rows != s.cols;
  if (s.rows < 1 || s.cols < 1 || s.levels < 1) {
    showerror("ERROR: The numbers of rows, columns and levels must be positive.");
    return false;
  }
  if (const std::string fault = randomparameterfault(s, dist); !fault.empty()) {
    showerror("ERROR: Random Matrix: " + fault + "; nothing was made.");
    return false;
  }
  const datatype dt = randommatrixdatatype(dist, s.trials);
  const auto r = static_cast<std::uint64_t>(s.rows), c = static_cast<std::uint64_t>(s.cols);
  if (!sys::resourcesallowed(
          "Random Matrix", sys::saturatedproduct(r, c, sizeof(float)),
          sys::saturatedproduct(r, c, static_cast<std::uint64_t>(s.levels), static_cast<std::uint64_t>(sizeofdt(dt))),
          s.outputfn, true)) {
    return false;
  }
  smatrix x;
  if (x.allocsize(s.rows, s.cols) != 0) {
    showerror("ERROR: Cannot allocate memory");
    return false;
  }
  x.df.outdf.dt = dt;
  log.putstr("Diagonal valid?:", s.diagvalid ? "Yes" : "No");
  log.lf(1);
  for (std::int32_t k = 1; k <= s.levels; ++k) {
    // The main window's memo follows a long run.
    if (s.levels > 1) shelladdmemoline("Matrix " + intstr(k));
    for (std::int32_t i = 1; i <= s.rows; ++i) {
      if (i % 100 == 0) shelladdmemoline(intstr(i));
      for (std::int32_t j = 1; j <= s.cols; ++j)
        if (i != j || diagvalid) x.fput(i, j, randomdraw(dist, s, seed));
    }
    if (!diagvalid)
      for (std::int32_t i = 1; i <= s.rows; ++i) x.fput(i, i, missingvalue);
    if (s.rows < 200 && s.cols < 200) x.display(log, 10000, columnwidth, decimals);
    else log.writeline("To display random matrix, run Data|Display on " + s.outputfn);
    if (x.savedata(s.outputfn) != 0) return false;
  }
  x.df.setnl(s.levels);
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return false;
  log.putstr("Matrix of random values saved as dataset ", s.outputfn);
  log.lf(1);
  log.browse();
  lastoutput = s.outputfn;
  return true;
}

// ---- sociometric random graphs -------------------------------------------

sociometricsettings& sociometriccommandsettings() {
  static sociometricsettings s;
  return s;
}

void sociometricoutdegrees(sivector& d, std::int32_t n, bool selfloops) {
  const std::int32_t k = d.n;
  const std::int32_t m = selfloops ? n : n - 1;
  if (k == 0) {
    // No values: each outdegree uniform on 0..m from a reseeded generator.
    std::int32_t s = -static_cast<std::int32_t>(randombelow(1000)) - 1;
    d.allocsize(n);
    for (std::int32_t i = 1; i <= n; ++i)
      d.iput(i, static_cast<std::int32_t>(std::trunc(static_cast<extended>(subtractiverandom(s)) * (m + 1))));
  } else if (k < n) {
    sivector given;
    given.allocsize(k);
    for (std::int32_t i = 1; i <= k; ++i) given.iput(i, d.iget(i));
    d.allocsize(n);
    for (std::int32_t i = 1; i <= n; ++i) d.iput(i, given.iget(((i - 1) % k) + 1));
  } else if (k > n) {
    d.setsize(n);
  }
  for (std::int32_t i = 1; i <= n; ++i)
    if (d.iget(i) > m) d.iput(i, m);
}

bool sociometricgraphs(const sociometricsettings& s) {
  const std::int32_t n = s.nodes;
  if (n < 1 || s.graphs < 1) {
    showerror("ERROR: The numbers of nodes and graphs must be positive.");
    return false;
  }
  if (!randomgraphsallowed("Sociometric Random Graphs", n, s.graphs, 1, 1, s.outputfn)) {
    return false;
  }
  sivector d;
  // A dataset's row, column or diagonal gives its values as the outdegrees,
  // never a selection (a 0 among them would make it an indicator list). A
  // list not read is refused by the reader's one box, before the log opens.
  if (s.spec.find_first_not_of(" \t") == std::string::npos) {
    showerror("ERROR: No of choices not entered.");
    return false;
  }
  if (!readvectorbox(d, "# of choices per actor (Outdegree)", s.spec, n, "outdegree list")) return false;
  logfile log("Sociometric random graphs", logbanner);
  log.putstr("# of nodes: ", intstr(n));
  log.putstr("# of graphs: ", intstr(s.graphs));
  log.putstr("Diagonal included?", s.selfloops ? "YES" : "NO");
  log.putstr("Outdegree specification:", s.spec);
  log.putstr("Random seed: ", intstr(s.seed));
  log.lf(1);
  sociometricoutdegrees(d, n, s.selfloops);
  log.writeline(padleft(" NODE ", 7) + padleft("OUTDEGREE", 10));
  log.writeline(padleft("======", 7) + padleft("=========", 10));
  for (std::int32_t i = 1; i <= n; ++i) log.writeline(intstr(i, 7) + intstr(d.iget(i), 10));
  log.lf(1);
  bmatrix x;
  if (x.allocsize(n, n) != 0) return false;
  x.df.outdf.dt = bytedt;
  log.lf(1);
  log.writeline("RANDOM GRAPHS:");
  // Every seed starts the generator, 0 too (a first draw takes 0 for a
  // generator already running, and a table never filled gives 0 for ever).
  startsubtractive(s.seed);
  std::int32_t seed = 1;
  for (std::int32_t g = 1; g <= s.graphs; ++g) {
    x.zerofill();
    for (std::int32_t i = 1; i <= n; ++i) {
      std::int32_t made = 0;
      while (made < d.iget(i)) {
        const auto j = std::min<std::int32_t>(
            static_cast<std::int32_t>(static_cast<extended>(subtractiverandom(seed)) * n) + 1, n);
        if (x.iget(i, j) == 0 && (j != i || s.selfloops)) {
          x.iput(i, j, 1);
          ++made;
        }
      }
    }
    if (x.savedata(s.outputfn) != 0) return false;
    if (n <= 50) x.display(log, pagesize, 2, 0);
  }
  x.df.setnl(s.graphs);
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return false;
  log.outfile("Sociometric random graph saved as dataset ", s.outputfn);
  log.browse();
  lastoutput = s.outputfn;
  return true;
}

// ---- multinomial random graphs -------------------------------------------

multinomialsettings& multinomialcommandsettings() {
  static multinomialsettings s;
  return s;
}

std::int32_t multinomialsource(const std::string& text) {
  if (matchesany(text, "m|w", true)) return 1;
  if (matchesany(text, "row*|*|rc|b", true)) return 4;
  if (matchesany(text, "ce", true)) return 5;
  if (matchesany(text, "r", true)) return 2;
  if (matchesany(text, "c", true)) return 3;
  return 0;
}

void ipf(smatrix& p, const svector& r, const svector& c, std::int32_t& halfsteps) {
  constexpr extended tol = 0.0001;
  constexpr extended tiny = 1e-7;
  const std::int32_t nr = p.nr, nc = p.nc;
  std::vector<extended> rs(static_cast<std::size_t>(nr) + 1), cs(static_cast<std::size_t>(nc) + 1);
  bool colsknown = false;
  halfsteps = 0;
  const auto near = [&](const std::vector<extended>& sums, const svector& target, std::int32_t n) {
    for (std::int32_t k = 1; k <= n; ++k)
      if (std::fabs(sums[static_cast<std::size_t>(k)] - target.fget(k)) > tol) return false;
    return true;
  };
  for (;;) {
    ++halfsteps;
    for (std::int32_t i = 1; i <= nr; ++i) {
      extended sum = 0;
      for (std::int32_t j = 1; j <= nc; ++j) sum += p.fget(i, j);
      rs[static_cast<std::size_t>(i)] = sum;
      const extended f = sum > tiny ? r.fget(i) / sum : 1;
      for (std::int32_t j = 1; j <= nc; ++j) p.fput(i, j, p.fget(i, j) * f);
    }
    if ((colsknown && near(cs, c, nc)) || halfsteps >= 50) return;
    ++halfsteps;
    for (std::int32_t j = 1; j <= nc; ++j) {
      extended sum = 0;
      for (std::int32_t i = 1; i <= nr; ++i) sum += p.fget(i, j);
      cs[static_cast<std::size_t>(j)] = sum;
      const extended f = sum > tiny ? c.fget(j) / sum : 1;
      for (std::int32_t i = 1; i <= nr; ++i) p.fput(i, j, p.fget(i, j) * f);
    }
    colsknown = true;
    if (near(rs, r, nr) || halfsteps >= 50) return;
  }
}

namespace {

// A weight below 0 is no probability: refused, naming the dataset.
bool negativeweight(const std::string& fn, extended w) {
  showerror("ERROR: Random Multinomial: " + fn + " holds the weight " + realstr(0, 4, w) +
            "; probabilities cannot be negative. Nothing was made.");
  return false;
}

// Weights whose sum is not positive give no probabilities: refused, naming
// the dataset.
bool positiveweights(const std::string& fn, extended sum) {
  if (sum > 0) return true;
  showerror("ERROR: The probabilities in " + fn + " sum to " + realstr(0, 4, sum) + "; they must sum to more than 0.");
  return false;
}

// v := a probability vector of n values divided by their sum; false (after
// a message for what the user can mend) when it cannot be had.
bool multinomialvector(logfile& log, bool row, const std::string& fn, const std::string& orient, std::int32_t index,
                       std::int32_t n, std::int32_t& seed, svector& v) {
  if (!probabilityvector(log, row, fn, orient, index, n, seed, v)) return false;
  extended sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (v.fget(i) < 0) return negativeweight(fn, v.fget(i));
    sum += v.fget(i);
  }
  if (!positiveweights(fn, sum)) return false;
  for (std::int32_t i = 1; i <= n; ++i) v.fput(i, v.fget(i) / sum);
  return true;
}

}  // namespace

bool multinomialgraphs(const multinomialsettings& s) {
  const std::int32_t n = s.nodes;
  if (n < 1 || s.graphs < 1 || s.total < 0 || (!s.selfloops && n < 2)) {
    showerror("ERROR: The numbers of nodes and graphs must be positive, the cases not negative.");
    return false;
  }
  // X in 16 bits, or in 32 bits when a cell can pass 32767 (a 16-bit cell
  // would start again from 0).
  const bool wide = s.total > 32767;
  const std::int64_t cellbytes = wide ? 4 : 2;
  if (!randomgraphsallowed("Random Multinomial", n, s.graphs, sizeof(float) + cellbytes, cellbytes, s.outputfn)) {
    return false;
  }
  logfile log("Multinomial random graphs", logbanner);
  log.putstr("# of nodes: ", intstr(n));
  log.putstr("# of graphs: ", intstr(s.graphs));
  log.putstr("# of trials: ", intstr(s.total));
  log.putstr("Diagonal included?", s.selfloops ? "YES" : "NO");
  log.putstr("Random seed: ", intstr(s.seed));
  // Every seed starts the shuffle as typed: 0 too, and -s is not s.
  startshuffled(s.seed);
  std::int32_t seed = 1;
  const auto allowed = [&](std::int32_t i, std::int32_t j) { return i != j || s.selfloops; };

  smatrix p;
  if (p.allocsize(n, n) != 0) return false;
  if (s.source == 1) {
    const extended c = s.selfloops ? static_cast<extended>(n) * n : static_cast<extended>(n) * n - n;
    log.lf(1);
    log.writeline("Probability of a tie occurring in any particular cell: " + realstr(0, 5, 1 / c));
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (allowed(i, j)) p.fput(i, j, 1 / c);
  } else if (s.source >= 2 && s.source <= 4) {
    svector r, c;
    const bool userow = s.source != 3, usecol = s.source != 2;
    if (userow && !multinomialvector(log, true, s.rowprobfn, s.roworient, s.rowindex, n, seed, r)) return false;
    if (usecol && !multinomialvector(log, false, s.colprobfn, s.colorient, s.colindex, n, seed, c)) return false;
    const extended div = s.selfloops ? n : n - 1;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (!allowed(i, j)) continue;
        if (s.source == 2) p.fput(i, j, r.fget(i) / div);
        if (s.source == 3) p.fput(i, j, c.fget(j) / div);
        if (s.source == 4) p.fput(i, j, r.fget(i) * c.fget(j));
      }
    if (s.source == 4 && !s.selfloops) {
      std::int32_t halfsteps = 0;
      ipf(p, r, c, halfsteps);
    }
  } else {
    if (!cellprobabilities(log, s.cellprobfn, n, seed, p)) return false;
    extended sum = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (allowed(i, j)) {
          if (p.fget(i, j) < 0) {
            negativeweight(s.cellprobfn, p.fget(i, j));
            return false;
          }
          sum += p.fget(i, j);
        }
    if (!positiveweights(s.cellprobfn, sum)) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) p.fput(i, j, allowed(i, j) ? p.fget(i, j) / sum : 0);
  }

  simatrix narrow;
  lmatrix broad;
  matrix& x = wide ? static_cast<matrix&>(broad) : narrow;
  if (x.allocsize(n, n) != 0) return false;
  x.df.outdf.dt = wide ? integerdt : smallintdt;
  log.lf(1);
  log.writeline("RANDOM GRAPHS:");
  for (std::int32_t g = 1; g <= s.graphs; ++g) {
    x.zerofill();
    for (std::int32_t t = 1; t <= s.total; ++t) {
      extended a = 1;
      for (std::int32_t i = 1, done = 0; i <= n && done == 0; ++i)
        for (std::int32_t j = 1; j <= n; ++j) {
          if (!allowed(i, j)) continue;
          const extended pij = p.fget(i, j);
          if (static_cast<extended>(shuffledrandom(seed)) <= pij / a) {
            x.iput(i, j, x.iget(i, j) + 1);
            done = 1;
            break;
          }
          a *= 1 - pij / a;
        }
    }
    if (x.savedata(s.outputfn) != 0) return false;
    if (n <= 50) x.display(log, pagesize, 3, 0);
  }
  x.df.setnl(s.graphs);
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return false;
  log.writeline("Multinomial random graph saved as dataset " + s.outputfn);
  log.browse();
  lastoutput = s.outputfn;
  return true;
}

}  // namespace vt
