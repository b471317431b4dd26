// The algebra window's test commands: the paired and one-sample density
// bootstrap (density2, density1), the average distance against random
// graphs (dist1), a random test ring (lambda4), the lookup of row labels
// (lookup), QAP and restricted QAP from a command word and the clumpiness
// index (ci). Each reads its words from the command tokenizer and reports
// into the command's log.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "foundation/uglobalrandom.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/linalg/usymeigen.h"
#include "kernels/paths/upathalgebra.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/udensitybootstrap.h"
#include "kernels/stats/ustats.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/uparser.h"
#include "workbench/analysis/statistics/algebra/algebrablock.h"
#include "workbench/analysis/statistics/algebra/algebrafamilies.h"

namespace vt {

namespace {

std::string algtnum(extended v) { return realstr(0, 4, v); }

// Missing values are coded as a very large number, so a value counts as valid when it lies below
// the threshold. A NaN fails the comparison as well and is treated as missing.
bool algtvalid(extended v) { return v < missingthreshold; }

// Sums and roots of estimates that may be missing stay missing.
extended algtroot(extended v) { return algtvalid(v) && v >= 0 ? std::sqrt(v) : missingvalue; }
extended algtplus(extended a, extended b) { return algtvalid(a) && algtvalid(b) ? a + b : missingvalue; }
// Gives a + f * b, used for the ends of confidence intervals. If the estimate or its standard
// error is missing, the end is missing too, not a huge number plus something.
extended algtscaled(extended a, extended f, extended b) {
  return algtvalid(a) && algtvalid(b) ? a + f * b : missingvalue;
}
// Guards the t and z lines: their divisor must be known and above 0, or the line is left out of
// the report.
bool algtpositive(extended v) { return algtvalid(v) && v > 0; }

// The most nodes of a network whose n x n work matrices stay within algebramostcells.
std::int32_t algtmostnodes() {
  // Counts upward until the next square would pass the cell limit. The product is formed in 64
  // bits, and the bound 32767 keeps node numbers within the 16-bit cells that store them in the
  // pair list.
  std::int32_t n = 1;
  while (static_cast<std::int64_t>(n + 1) * (n + 1) <= algebramostcells && n + 1 <= 32767) ++n;
  return n;
}

bool algtload(const std::string& token, matrix& a) { return a.load(algebradataset(token)) == 0; }

bool algtsave(matrix& m, const std::string& name) {
  m.df.setnl(1);
  return m.save(algebradestination(name)) == 0;
}

// The box, and the command's failed status.
std::int32_t algterror(const std::string& text) {
  // The result is constantly 1, so a command can show the box and return its failed status in one
  // statement, and a bool helper can return !algterror(...) for false.
  sys::messagebox(sys::msgkind::error, text);
  return 1;
}

// The node bootstrap needs a pair of different nodes to stand in for a node drawn twice.
bool algtresamplable(const smatrix& x, const std::string& name) {
  if (densitybootstrapable(x)) return true;
  return !algterror(x.nr != x.nc ? name + " must be a square network."
                                 : name + " has fewer than 2 nodes: it cannot be resampled.");
}

// An integer word; "Not a valid integer: " + word otherwise.
// A random graph of t ties over the candidate pairs p; fewer pairs than t
// take them all, after a warning.
void placerandomties(simatrix& x, simatrix& p, std::int32_t t) {
  if (!randomgraph(x, p, t)) warnokcancel("Random Graph. Nties = " + std::to_string(t));
}

bool algtinteger(const std::string& word, std::int32_t& v) {
  // A failed conversion yields 0, which is also a legal entry, so convstatus has to tell the two
  // apart. It must be read straight after the conversion it describes. On failure v keeps its old
  // value.
  const std::int32_t got = strtointdef(word, 0);
  if (word.empty() || convstatus != 0) return !algterror("Not a valid integer: " + word);
  v = got;
  return true;
}

// ---- density2 and density1 --------------------------------------------------------------

std::int32_t algtdensity2(parser& cmd, logfile& log) {
  // Compares the densities of two networks on the same nodes, with the classical standard error,
  // the bootstrap for independent samples and the bootstrap for paired samples side by side. A
  // missing name is answered with a log line and status 0; load and size errors give 1.
  const std::string n1 = cmd.nexttoken();
  const std::string n2 = cmd.nexttoken();
  if (n1.empty() || n2.empty()) {
    log.writeline("Missing filename.");
    return 0;
  }
  const std::string sw = cmd.nexttoken();
  smatrix x1, x2;
  if (!algtload(n1, x1) || !algtload(n2, x2)) return 1;
  // The samples are paired, so node i must exist in both networks; equal square sizes are needed
  // for that.
  if (x1.nr != x1.nc || x2.nr != x2.nc || x1.nr != x2.nr) {
    return algterror("Both matrices must be square and the same size.");
  }
  if (!algtresamplable(x1, n1)) return 1;
  const std::int32_t samples = intsetting(sw, 5000);
  const std::int32_t n = x1.nr;
  densitypairedresult r;
  if (!densitypairedtest(x1, x2, samples, r)) {
    return 1;
  }
  const extended d1 = r.d1, d2 = r.d2, s1sq = r.s1sq, s2sq = r.s2sq, diff = r.diff;
  const uestimator &a1 = r.a1, &a2 = r.a2, &ad = r.ad;
  const std::int64_t c = r.samples;
  // The observed difference counts as one more sample, which keeps the proportion above 0: 249 of
  // 4999 samples give 250 / 5000 = 0.05. Without samples, 0 is shown.
  const extended p = c == 0 ? 0 : static_cast<extended>(r.greater + 1) / static_cast<extended>(c + 1);
  // The diagonal is no tie, so n nodes have n * (n - 1) cells. The cast comes first so that the
  // product is not formed in 32-bit integers.
  const extended cells = static_cast<extended>(n) * (n - 1);
  log.writeline("Density of " + n1 + " is: " + algtnum(d1));
  log.writeline("Density of " + n2 + " is: " + algtnum(d2));
  log.writeline("Difference in density is: " + algtnum(diff));
  log.writeline("");
  log.writeline("Number of bootstrap samples: " + intstr(c));
  log.writeline("Variance of ties for " + n1 + ": " + algtnum(s1sq));
  log.writeline("Variance of ties for " + n2 + ": " + algtnum(s2sq));
  // A density is a mean over the cells, so its variance is the tie variance divided by their
  // number. For independent samples the two variances add up.
  const extended sec = algtroot(algtplus(s1sq / cells, s2sq / cells));
  log.writeline("Classical standard error of difference: " + algtnum(sec));
  if (algtpositive(sec)) log.writeline("Classical t-test (indep samples): " + algtnum(diff / sec));
  log.writeline("Estimated bootstrap standard error for density of " + n1 + ": " + algtnum(a1.estsd));
  log.writeline("Estimated bootstrap standard error for density of " + n2 + ": " + algtnum(a2.estsd));
  // Here the variances come from the bootstrap itself and need no division by the cells: 0.0009
  // and 0.0016 give a standard error of 0.05.
  const extended seb = algtroot(algtplus(a1.estvar, a2.estvar));
  log.writeline("Bootstrap standard error of the difference (indep samples): " + algtnum(seb));
  // The normal 95% limits are 1.96 standard errors either side: a difference of 0.1 with an error
  // of 0.05 gives 0.002 to 0.198.
  log.writeline("95% confidence interval for the difference (indep samples): [" +
                algtnum(algtscaled(diff, -1.96L, seb)) + ", " + algtnum(algtscaled(diff, 1.96L, seb)) + "]");
  if (algtpositive(seb)) log.writeline("bootstrap t-statistic (indep samples): " + algtnum(diff / seb));
  // The paired error is the spread of the bootstrap differences themselves, so whatever the two
  // networks have in common is already accounted for.
  const extended sep = ad.estsd;
  log.writeline("Bootstrap SE for the difference (paired samples): " + algtnum(sep));
  log.writeline("95% bootstrap CI for the difference (paired samples): [" + algtnum(algtscaled(diff, -1.96L, sep)) +
                ", " + algtnum(algtscaled(diff, 1.96L, sep)) + "]");
  if (algtpositive(sep)) log.writeline("t-statistic: " + algtnum(diff / sep));
  log.writeline("Average bootstrap difference: " + algtnum(ad.mean));
  log.writeline("Proportion of differences as large as observed: " + algtnum(p));
  return 0;
}

// Tests the density of one network against a given value, using the classical and the bootstrap
// standard error. The value is required, while the number of samples defaults to 1000.
std::int32_t algtdensity1(parser& cmd, logfile& log) {
  const std::string name = cmd.nexttoken();
  if (name.empty()) {
    log.writeline("Syntax is DENSITY1 <filename> <parameter> <iterations>");
    return 0;
  }
  const std::string hw = cmd.nexttoken();
  // Starting as missing lets an absent word be told from a given one. An absent value leads to the
  // syntax line and status 0, a word that is no number to an error box and status 1.
  extended h = missingvalue;
  if (!hw.empty() && strtoextended(hw, h, false, 0) != 0) {
    return algterror("Not a valid floating point value: " + hw);
  }
  // Without a hypothesised density there is nothing to test against.
  if (ismissing(h)) {
    log.writeline("Syntax is DENSITY1 <filename> <parameter> <iterations>");
    return 0;
  }
  const std::string sw = cmd.nexttoken();
  smatrix x;
  if (!algtload(name, x)) return 1;
  if (!algtresamplable(x, name)) return 1;
  const std::int32_t samples = intsetting(sw, 1000);
  const std::int32_t n = x.nr;
  densityparameterresult r;
  if (!densityparametertest(x, h, samples, r)) {
    return 1;
  }
  const extended d = r.d, v = r.v, diff = r.diff;
  const uestimator& a = r.a;
  const std::int64_t c = r.samples;
  // As in the paired test, the observed value is counted with the samples: 49 of 999 gives 50 /
  // 1000 = 0.05.
  const extended p = static_cast<extended>(r.greater + 1) / static_cast<extended>(c + 1);
  log.writeline("Parameter value is: " + algtnum(h));
  log.writeline("Density of " + name + " is: " + algtnum(d));
  log.writeline("Difference is: " + algtnum(diff));
  log.writeline("Variance of ties for " + name + ": " + algtnum(v));
  log.writeline("Classical estimate of SE: " + algtnum(algtroot(v / (static_cast<extended>(n) * (n - 1)))));
  log.writeline("");
  log.writeline("Number of bootstrap samples: " + intstr(c));
  log.writeline("Estimated standard error for density of " + name + ": " + algtnum(a.estsd));
  if (algtpositive(a.estsd)) log.writeline("z-score: " + algtnum(diff / a.estsd));
  log.writeline("Average bootstrap density: " + algtnum(a.mean));
  log.writeline("Proportion of differences as large as observed: " + algtnum(p));
  return 0;
}

// ---- dist1 --------------------------------------------------------------------------------

struct algtdiststats {
  // The summary of one graph as filled by graphdistancestats. The average and spread cover the
  // reachable pairs above the diagonal, and ties counts the cells there that equal 1.
  extended density = 0, average = 0, spread = 0;
  std::int32_t ties = 0;
  bool disconnected = false;
};

bool algtbinary(const simatrix& g) {
  // The diagonal is not tested, since a self-tie plays no part in the distances. One other value
  // than 0 or 1 is enough to send the graph to the path algebra.
  for (std::int32_t i = 1; i <= g.nr; ++i)
    for (std::int32_t j = 1; j <= g.nc; ++j) {
      const std::int32_t v = g.getvalue(i, j);
      if (i != j && v != 0 && v != 1) return false;
    }
  return true;
}

// G := its geodesic distances, 0 for no path: breadth-first on 0/1 graphs,
// the path algebra for valued ones. False when the distances overflow.
bool algtdistances(simatrix& g, tadjlist& adj, timat& d) {
  const std::int32_t n = g.nr;
  if (!algtbinary(g)) {
    std::int32_t count = 0;
    return sigeodistances(g, count, false, true) == 0;
  }
  // The adjacency list and d belong to the caller, which passes the same ones for each graph; the
  // list is set up again here before arcs are added.
  adj.allocate(n, n, 1, true, true);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j && g.getvalue(i, j) > 0) adj.addarc(i, j);
  std::int32_t count = 0;
  distancematrix(adj, d, count, 0);
  // The distances replace the ties in g, so a caller that still needs the ties must keep a copy.
  // The diagonal is set to 0 whatever d holds there.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) g.setvalue(i, j, static_cast<std::int16_t>(i == j ? 0 : d.getvalue(i, j)));
  return true;
}

// Density and ties over the upper triangle, then g := distances and their
// mean and spread (divisor: the count) over the reachable upper pairs.
bool graphdistancestats(simatrix& g, tadjlist& adj, timat& d, algtdiststats& s) {
  const std::int32_t n = g.nr;
  // Density and ties must be taken now, because algtdistances below overwrites the cells of g with
  // distances.
  uestimator cells;
  s.ties = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) {
      cells.addcase(g.getvalue(i, j));
      if (g.getvalue(i, j) == 1) ++s.ties;
    }
  cells.calc();
  s.density = cells.n > 0 ? cells.mean : 0;
  if (!algtdistances(g, adj, d)) return false;
  // Integer sums: graphs with the same distances in another order give the same average.
  std::int64_t count = 0, sum = 0, sumsq = 0;
  s.disconnected = false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int64_t v = g.getvalue(i, j);
      if (i == j) continue;
      // Off the diagonal, 0 means no path. Both triangles are searched for such pairs, while the
      // average takes its distances from the upper one only.
      if (v <= 0) {
        s.disconnected = true;
      } else if (j > i) {
        ++count;
        sum += v;
        sumsq += v * v;
      }
    }
  s.average = count > 0 ? static_cast<extended>(sum) / count : 0;
  // The variance is the mean square minus the squared mean. Distances 1, 1 and 2 give 6 / 3 -
  // 1.7778 = 0.2222 and a spread of 0.4714. Rounding can push a zero variance slightly below 0,
  // which the next line turns into 0 before the root.
  const extended var = count > 0 ? static_cast<extended>(sumsq) / count - s.average * s.average : 0;
  s.spread = var > 0 ? std::sqrt(var) : 0;
  return true;
}

// Gives the standard deviation of the row sums. On a graph that still holds its ties these are the
// degrees; after graphdistancestats they would be sums of distances.
extended degreespread(const simatrix& g) {
  uestimator e;
  for (std::int32_t i = 1; i <= g.nr; ++i) {
    extended t = 0;
    for (std::int32_t j = 1; j <= g.nc; ++j) t += g.getvalue(i, j);
    e.addcase(t);
  }
  e.calc();
  return e.n > 0 ? e.stddev : 0;
}

// Asks whether a network has shorter distances than random graphs with as many ties. The network
// is loaded or, after the word RANDOM, drawn at random. Sample 1 is the network itself and the
// rest are random; each connected sample adds a row of measures to the dataset distances.
std::int32_t algtdist1(parser& cmd, logfile& log) {
  const std::string first = cmd.nexttoken();
  if (first.empty()) {
    sys::messagebox(sys::msgkind::warning, "Syntax is DIST1 <datasetname> <# graphs> or DIST1 RANDOM <n> <t> <graphs>",
                    sys::mbok | sys::mbcancel);
    return 0;
  }
  simatrix x, p;
  std::int32_t n = 0, t = 0, graphs = 0;
  // Lists the pairs above the diagonal, one per row, as the candidates for a random tie: 4 nodes
  // give 6 rows. The function sees n by reference, so it must be called after n is set.
  auto makepairs = [&]() {
    const std::int64_t np = static_cast<std::int64_t>(n) * (n - 1) / 2;
    if (p.allocsize(static_cast<std::int32_t>(np), 2) != 0) return false;
    std::int32_t r = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = i + 1; j <= n; ++j) {
        ++r;
        p.setvalue(r, 1, static_cast<std::int16_t>(i));
        p.setvalue(r, 2, static_cast<std::int16_t>(j));
      }
    return true;
  };
  const bool random = ucase(first) == "RANDOM";
  if (random) {
    if (!algtinteger(cmd.nexttoken(), n)) return 1;
    // These are the limits that algtmostnodes counts up to, so the number named in the message is
    // the largest one accepted.
    if (n < 2 || n > 32767 || static_cast<std::int64_t>(n) * n > algebramostcells) {
      return algterror("A random graph needs from 2 to " + std::to_string(algtmostnodes()) + " nodes.");
    }
    // The pair list has to exist before the ties are drawn from it further down.
    if (x.allocsize(n, n) != 0 || !makepairs()) {
      return 1;
    }
    if (!algtinteger(cmd.nexttoken(), t)) return 1;
    const std::int64_t pairs = static_cast<std::int64_t>(n) * (n - 1) / 2;
    if (t < 0 || t > pairs) {
      return algterror("A graph of " + std::to_string(n) + " nodes has " + std::to_string(pairs) +
                       " pairs: it cannot hold " + std::to_string(t) + " ties.");
    }
    placerandomties(x, p, t);
  } else {
    // The cells as stored, so that a missing one is told from a 0 and counted;
    // a value the 16-bit cells cannot hold is refused, as its lengths and
    // the density use it.
    smatrix stored;
    if (!algtload(first, stored)) return 1;
    n = stored.nc;
    if (stored.nr != stored.nc || n < 2) {
      return algterror(first + " must be a square network of at least 2 nodes.");
    }
    std::int64_t missing = 0;
    if (!knownwholecellsof(first, stored, x, missing) || !makepairs()) {
      return 1;
    }
    if (missing > 0)
      log.writeline(std::to_string(missing) + (missing == 1 ? " missing cell is not a tie and was left out."
                                                            : " missing cells are not ties and were left out."));
  }
  if (!algtinteger(cmd.nexttoken(), graphs)) return 1;
  // The word for the number of graphs is required, as an empty one is refused above; entering 0
  // asks for the default of 1000.
  if (graphs == 0) graphs = 1000;
  if (graphs < 0) {
    return algterror("Not a valid integer: " + std::to_string(graphs));
  }
  smatrix r, s;
  simatrix dm;
  evector eig;
  tadjlist adj;
  timat dist;
  // The table r gets a row for each requested graph, although samples that are dropped later leave
  // its last rows unused.
  if (r.allocsize(graphs, 6) != 0 || s.allocsize(n, n) != 0 || dm.allocsize(n, n) != 0 || eig.allocsize(n) != 0) {
    return 1;
  }
  algtdiststats obs;
  // The statistics overwrite their graph with distances, so they work on dm, and x keeps the
  // observed ties for sample 1.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) dm.setvalue(i, j, x.getvalue(i, j));
  if (!graphdistancestats(dm, adj, dist, obs)) {
    return algterror("The distances of " + first + " do not fit 16-bit integers.");
  }
  // For a loaded network the random graphs get as many ties as it has cells equal to 1 above the
  // diagonal.
  if (!random) t = obs.ties;
  log.writeline("Nties = " + std::to_string(t));
  randomize();
  // Starting from the observed average means that a graph is saved only if it beats the observed
  // network, and then each earlier best.
  extended best = obs.average;
  std::int32_t le = 0, lt = 0, k = 0, saved = 0;
  bool observedcounted = false;
  uestimator u, spreads;
  bestimator b;
  for (std::int32_t q = 1; q <= graphs; ++q) {
    // Sample 1 is the observed network, so it goes through the same measures and may appear in the
    // first row of the result.
    if (q == 1) {
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) dm.setvalue(i, j, x.getvalue(i, j));
    } else {
      placerandomties(dm, p, t);
    }
    if (q % 1000 == 0) writelabelledmatrix(log, p, pagesize, "0", 1, 0, columnwidth);
    // The eigenvalue routine is given a copy in s, because dm must still supply the degrees and
    // the distances.
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) s.setvalue(i, j, dm.getvalue(i, j));
    smallint count = 0;
    // Only the eigenvalues are used: no eigenvectors.
    if (symeigensmatrix(s, eig, count, false) != 0) {
      log.writeline("ERROR: The eigenvalues of random graph " + std::to_string(q) + " did not converge.");
      return 1;
    }
    // Positive beyond the decomposition's own tolerance.
    std::int32_t rank = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (eig.at(i) >= 0.0003L) ++rank;
    // This must come before graphdistancestats, which turns the ties in dm into distances.
    const extended g = degreespread(dm);
    algtdiststats st;
    // A graph whose distances overflow the 16-bit cells is passed over and is not counted in k.
    if (!graphdistancestats(dm, adj, dist, st)) continue;
    if (st.ties != t)
      sys::messagebox(sys::msgkind::warning, "nties " + std::to_string(st.ties), sys::mbok | sys::mbcancel);
    // With an unreachable pair the average would cover only part of the graph and could look too
    // short, so the sample is dropped.
    if (st.disconnected) continue;
    for (std::int32_t i = 1; i <= n; ++i) {
      std::int64_t sum = 0;
      for (std::int32_t j = 1; j <= n; ++j) sum += dm.getvalue(i, j);
      // The graph is connected, so the n - 1 distances from a node are at least 1 each. A sum of n
      // - 1 therefore means a node tied directly to all others, such as a sum of 4 among 5 nodes.
      // The graph is printed once, however many such nodes it has.
      if (sum == n - 1) {
        writelabelledmatrix(log, dm, pagesize, "0", 1, decimals, columnwidth);
        log.writeline("dist: " + algtnum(st.average));
        break;
      }
    }
    // k counts the samples kept and also numbers the rows of r, so the rows stay contiguous when
    // samples are skipped.
    ++k;
    if (q == 1) observedcounted = true;
    const extended e1 = eig.at(1), e2 = n >= 2 ? eig.at(2) : 0;
    r.setvalue(k, 1, static_cast<float>(e1));
    // The ratio of the first two eigenvalues is given as 0 when the second is not positive.
    r.setvalue(k, 2, e2 > 0 ? static_cast<float>(e1 / e2) : 0.0f);
    r.setvalue(k, 3, static_cast<float>(rank));
    r.setvalue(k, 4, rank == 1 ? 1.0f : 0.0f);
    r.setvalue(k, 5, static_cast<float>(g));
    r.setvalue(k, 6, static_cast<float>(st.average));
    u.addcase(st.average);
    spreads.addcase(st.spread);
    b.addcase(st.average, g);
    // le includes samples that equal the observed average and feeds the proportion; lt counts the
    // strictly shorter ones and is reported by itself.
    if (st.average <= obs.average) ++le;
    if (st.average < obs.average) ++lt;
    if (st.average < best) {
      // Every new best is counted, but only the first nine are written, as distbest1 to distbest9.
      // By now dm holds distances, so these datasets are distance matrices.
      ++saved;
      if (saved < 10 && !algtsave(dm, "distbest" + std::to_string(saved))) return 1;
      best = st.average;
    }
  }
  u.calc();
  spreads.calc();
  b.calc();
  // The observed network counts once: as sample 1 when it is connected, else here.
  const extended pe = observedcounted ? static_cast<extended>(le) / k : static_cast<extended>(le + 1) / (k + 1);
  log.writeline("OBSERVED DATA (" + first + ")");
  log.writeline("# of vertices: " + std::to_string(n));
  log.writeline("Number of ties: " + std::to_string(t));
  log.writeline("Density of " + first + " is: " + algtnum(obs.density));
  log.writeline("Avg. Distance: " + algtnum(obs.average));
  log.writeline("SD of Distance: " + algtnum(obs.spread));
  log.writeline("");
  log.writeline("RANDOMLY SELECTED GRAPHS");
  log.writeline("Sample size: " + std::to_string(k));
  // The first figure is the minimum over the samples kept. The second starts from the observed
  // average and may be lower, as a disconnected observed network is not among the samples.
  log.writeline("Best avg. distance: " + algtnum(k > 0 ? u.min : missingvalue) + " " + algtnum(best));
  log.writeline("Average of Avg. Distance: " + algtnum(u.mean));
  log.writeline("Worst Avg. Distance: " + algtnum(k > 0 ? u.max : missingvalue));
  log.writeline("Corr of sd w/ dist: " + algtnum(b.n > 1 ? b.corr : missingvalue));
  log.writeline("Proportion with equally small avg. distance: " + algtnum(pe));
  log.writeline("Number of matrices with smaller distance: " + std::to_string(lt));
  log.writeline("Average of SD of Distance: " + algtnum(spreads.mean));
  log.writeline("");
  // Without a connected sample there is no row to save. The report above stands, and the command
  // ends with status 0.
  if (k == 0) {
    log.writeline("No sample graph was connected: distances not saved.");
    return 0;
  }
  smatrix out;
  // The output is sized to the k rows in use, leaving out the unused end of r.
  if (out.allocsize(k, 6) != 0) {
    return 1;
  }
  for (std::int32_t i = 1; i <= k; ++i)
    for (std::int32_t j = 1; j <= 6; ++j) out.setvalue(i, j, r.getvalue(i, j));
  out.cdvn.allocsize(6);
  const char* labels[] = {"Eigen1", "Ratio", "Rank", "Rank1", "DegSD", "Dist"};
  for (std::int32_t j = 1; j <= 6; ++j) out.cdvn.lput(j, labels[j - 1]);
  return algtsave(out, "distances") ? 0 : 1;
}

// ---- lambda4, lookup, ci ----------------------------------------------------------------

std::int32_t algtlambda4(logfile& log) {
  // Builds a symmetric valued ring of 35 nodes, saves it as lambda4 and lists its ties in the log.
  constexpr std::int32_t n = 35;
  smatrix x;
  if (x.allocsize(n, n) != 0) {
    return 1;
  }
  randomize();
  for (std::int32_t i = 1; i <= n; ++i) {
    // The remainder wraps the ring round: node i is tied to the nodes two and three places on.
    // Node 1 gets 3 and 4, node 34 gets 1 and 2, and node 35 gets 2 and 3. Counting the ties that
    // reach it from behind, a node has four neighbours.
    const std::int32_t j1 = (i + 1) % n + 1, j2 = (i + 2) % n + 1;
    const auto w1 = static_cast<float>(1 + random());
    // The same weight goes into both cells to keep the matrix symmetric.
    x.setvalue(i, j1, w1);
    x.setvalue(j1, i, w1);
    const auto w2 = static_cast<float>(1 + random());
    x.setvalue(i, j2, w2);
    x.setvalue(j2, i, w2);
  }
  if (!algtsave(x, "lambda4")) return 1;
  // Reading below the diagonal lists each of the 70 ties once.
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j)
      if (x.getvalue(i, j) > 0) log.writeline(intstr(i, 3) + intstr(j, 5));
  return 0;
}

// Finds the row labels of a small dataset in a master dataset. It saves the matching master rows
// as a cut-down dataset and a one-column vector, selected, that has 1 at each matching master row.
// Labels that are not found go to the log and do not stop the command.
std::int32_t algtlookup(parser& cmd, logfile& log) {
  const std::string small = cmd.nexttoken();
  if (small.empty()) {
    log.writeline("Syntax is lookupids <smallfile> <masterfile> [<cutdownmasterfile>]");
    return 0;
  }
  const std::string mastername = cmd.nexttoken();
  std::string cut = cmd.nexttoken();
  if (cut.empty()) cut = "small" + mastername;
  smatrix sm, master;
  // Only the size and the row labels of the small dataset are used, so its header is enough.
  if (sm.loadhdr(algebradataset(small)) != 0) return 1;
  if (!algtload(mastername, master)) return 1;
  simatrix selected;
  if (selected.allocsize(master.nr, 1) != 0) {
    return 1;
  }
  std::vector<std::int32_t> rows;
  for (std::int32_t v = 1; v <= sm.nr; ++v) {
    const std::string label = sm.rdvn.lget(v);
    // A master without row labels can match nothing, so each label is then reported as not found.
    const std::int32_t at = master.rdvn.hasval() ? master.rdvn.lookup(label) : 0;
    if (at > 0) {
      // A label that occurs twice in the small dataset brings its master row across once. The rows
      // keep the order in which the small dataset first names them, not their order in the master.
      if (std::find(rows.begin(), rows.end(), at) == rows.end()) rows.push_back(at);
      selected.setvalue(at, 1, 1);
    } else {
      log.writeline("error: " + label + ": " + std::to_string(v));
    }
  }
  // Without a match no cut-down dataset is written, but the selection vector below still is.
  if (!rows.empty()) {
    smatrix part;
    const auto nr = static_cast<std::int32_t>(rows.size());
    if (part.allocsize(nr, master.nc) != 0) {
      return 1;
    }
    part.rdvn.allocsize(nr);
    for (std::int32_t i = 1; i <= nr; ++i) {
      const std::int32_t from = rows[static_cast<std::size_t>(i - 1)];
      for (std::int32_t j = 1; j <= master.nc; ++j) part.setvalue(i, j, master.getvalue(from, j));
      part.rdvn.lput(i, master.rdvn.lget(from));
    }
    part.cdvn.copy(master.cdvn);
    part.title = master.title;
    if (!algtsave(part, cut)) return 1;
  }
  if (!algtsave(selected, "selected")) return 1;
  log.writeline("Selection vector saved as dataset selected");
  return 0;
}

// 1 - s2 / (s1 + s2), the common-neighbour counts of the pairs at distance 2
// against those at distances 1 and 2; 1E38 when neither has any.
extended clumpiness(const tadjlist& g, std::int32_t n) {
  // Both tables are n x n arrays laid out row by row, so the pair (i, j) sits at (i - 1) * n + (j
  // - 1). The size is computed in size_t to keep n * n out of 32-bit arithmetic.
  std::vector<std::int32_t> c(static_cast<std::size_t>(n) * n, 0);
  std::vector<char> out(static_cast<std::size_t>(n) * n, 0);
  // Marks who sends a tie to whom, so that the counting below can test a tie with one lookup and
  // not by searching a list.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t a : g.altersof(i)) out[static_cast<std::size_t>(i - 1) * n + (a - 1)] = 1;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t e = 1; e < i; ++e) {
      // Counts the nodes to which both i and e send a tie. The count does not depend on the order
      // of the two, so it is stored in both halves of the table.
      std::int32_t count = 0;
      for (std::int32_t j : g.altersof(i))
        if (out[static_cast<std::size_t>(e - 1) * n + (j - 1)]) ++count;
      c[static_cast<std::size_t>(i - 1) * n + (e - 1)] = c[static_cast<std::size_t>(e - 1) * n + (i - 1)] = count;
    }
  timat d;
  std::int32_t unreached = 0;
  // Pairs with no path get n, which lies outside the distances 1 and 2 used below once n is above
  // 2. With two nodes the code is 2, but there is no third node to share, so it adds 0.
  distancematrix(g, d, unreached, n);
  extended s1 = 0, s2 = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      const std::int32_t v = d.getvalue(i, j);
      // A triangle with a fourth node tied to one corner, all ties mutual, has s1 = 6 from the
      // triangle's pairs and s2 = 4 from the two pairs at distance 2, each read in both
      // directions. The index is 1 - 4 / 10 = 0.6; a triangle alone gives 1.
      if (v == 1) s1 += c[static_cast<std::size_t>(i - 1) * n + (j - 1)];
      else if (v == 2) s2 += c[static_cast<std::size_t>(i - 1) * n + (j - 1)];
    }
  return s1 + s2 > 0 ? 1 - s2 / (s1 + s2) : missingvalue;
}

std::int32_t algtci(parser& cmd, logfile& log) {
  const std::string name = cmd.nexttoken();
  if (name.empty()) {
    log.writeline("Syntax is CI <dataset> ");
    return 0;
  }
  smatrix x;
  if (!algtload(name, x)) return 1;
  // A matrix that is not square is read as a network of its first min(nr, nc) nodes, with the
  // self-ties left out as in the algebra's network functions.
  const std::int32_t n = std::min(x.nr, x.nc);
  tadjlist g;
  g.allocate(n, n, 1, true, true);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j && realtie(x.getvalue(i, j), 0)) g.addarc(i, j);
  const extended v = clumpiness(g, n);
  // The missing value shows as the number it is.
  char buf[64];
  // The L in the format requires a long double argument, which the cast provides whatever type
  // extended is.
  std::snprintf(buf, sizeof buf, "%7.3Lf", static_cast<long double>(v));
  log.writeline(std::string("Clumpiness is: ") + buf);
  return 0;
}

}  // namespace

// Runs the test command numbered k. The return value says whether the number belongs to a command
// here, and success or failure is passed back separately in status. With an unknown number status
// is not touched.
bool algebratestcommand(std::int32_t k, parser& cmd, logfile& log, std::int32_t& status) {
  switch (k) {
    case 9:
      status = algtdensity2(cmd, log);
      return true;
    case 10:
      status = algtdensity1(cmd, log);
      return true;
    case 11:
      status = algtdist1(cmd, log);
      return true;
    case 12:
      status = algtlambda4(log);
      return true;
    case 13:
      status = algtlookup(cmd, log);
      return true;
    case 14:
    case 15: {
      // Asking for QAP without any words prints the syntax line and leaves status as the caller
      // set it.
      if (cmd.numtokens() == 0) {
        log.writeline("Syntax is QAP <dataset1> <dataset2> ... etc");
        return true;
      }
      // The algebra's QAP functions expect a call record, so one is built around the same
      // tokenizer and log. They read the remaining words from it and write tables to the log;
      // their outcome is collected in call.status and must be copied out afterwards.
      algebracall call{log, "qapout", cmd, k == 14 ? 55 : 69};
      if (k == 14) algebraqap(call);
      else algebrarqap(call);
      status = call.status;
      return true;
    }
    case 16:
      status = algtci(cmd, log);
      return true;
    default:
      return false;
  }
}

}  // namespace vt
