/*
 * Fits one coreness score per node to a square matrix, either by minres or by a simplex search
 * that minimises a misfit function, and reports how well the scores reproduce the data. The pass
 * loads and cleans the matrix, fits, rescales the scores, and then derives concentration, a
 * recommended core and expected values from them. The matrix object is reused at the end for the
 * expected values, so whatever needs the data must run before that. The datasets are saved as one
 * group that is committed last.
 */
#include "workbench/analysis/centrality/xcoreness.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/centrality/uconcentration.h"
#include "kernels/linalg/uminres.h"
#include "kernels/scaling/uscaling.h"
#include "kernels/stats/ustats.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

// One instance, built on the first call and shared by every caller, so changes last until the
// program ends.
corenesssettings& corenessoptions() {
  static corenesssettings s;
  return s;
}

namespace {

// Only the first letter counts, in either case: "corr" gives 'C'. Empty text gives a blank, which
// matches no algorithm. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
char corenessletter(const corenesssettings& s) {
  return s.algorithm.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(s.algorithm[0])));
}

// The objective, the correlation, the missing-value recode and the scaling of the expected values
// all ask this, so they agree on whether the diagonal counts.
bool corenessvalidcell(const corenesssettings& s, std::int32_t i, std::int32_t j) { return i != j || s.diagonalvalid; }

}  // namespace

// The difference model passes with any letter because its objective never looks at the letter; the
// multiplicative model needs M, C, D or E.
bool corenessalgorithmknown(const corenesssettings& s) {
  const char a = corenessletter(s);
  if (a == 'M' || !corenesspositive(s)) return true;
  return a == 'C' || a == 'D' || a == 'E';
}

void fitcorenessminres(const smatrix& x, evector& c, extended& fit, const corenesssettings& s) {
  bool flipped = false;
  std::int32_t iterations = 0;
  minresfit(x, c, fit, flipped, 0.001L, 0, iterations, s.maxiterations);
}

// Each of the n / 2 passes adds the tie-weighted sum of the current scores to a running total,
// then divides by the largest total so the top score is 1. For a 4-node star with an empty
// diagonal, the totals are 3, 1, 1, 1 and then 4, 2, 2, 2, giving 1, 0.5, 0.5, 0.5. With no
// positive total the scores stay at 1.
void corenessstartvector(const smatrix& x, evector& c) {
  const std::int32_t n = x.nr;
  std::vector<extended> r(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) c[i] = 1;
  for (std::int32_t pass = 0; pass < n / 2; ++pass) {
    for (std::int32_t i = 1; i <= n; ++i) {
      extended sum = 0;
      for (std::int32_t j = 1; j <= n; ++j) sum += c.fget(j) * x.getvalue(i, j);
      r[static_cast<std::size_t>(i)] += sum;
    }
    extended m = 0;
    for (std::int32_t i = 1; i <= n; ++i) m = std::max(m, r[static_cast<std::size_t>(i)]);
    if (m > 0)
      for (std::int32_t i = 1; i <= n; ++i) c[i] = r[static_cast<std::size_t>(i)] / m;
  }
}

// The misfit that the simplex search minimises, so smaller is better: 1 minus the correlation for
// C, otherwise a sum of squared residuals over the valid cells.
extended corenessobjective(const smatrix& x, const evector& c, const corenesssettings& s) {
  const std::int32_t n = x.nr;
  const bool absolute = s.preventnegatives;
  // Scores are read as absolute values when negatives are barred, leaving the trial vector itself
  // unchanged.
  auto v = [&](std::int32_t i) { return absolute ? std::fabs(c.fget(i)) : c.fget(i); };
  const char a = corenessletter(s);
  if (corenesspositive(s) && a == 'C') {
    bestimator b;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (corenessvalidcell(s, i, j)) b.addrcase(x.getvalue(i, j), v(i) * v(j));
    b.rcalc();
    // Equal products leave the correlation undefined: the worst fit, not 1 - 1E38.
    return b.corr >= missingthreshold ? 2 : 1 - b.corr;
  }
  extended sum = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (!corenessvalidcell(s, i, j)) continue;
      const extended cell = x.getvalue(i, j);
      // With scores 0.5 and 0.8 and a cell of 1, the residual is -1.3 for the difference model,
      // 0.16 - 1 = -0.84 for E and 0.4 - 1 = -0.6 otherwise.
      extended d = 0;
      if (!corenesspositive(s)) d = v(i) - v(j) - cell;
      else if (a == 'E') d = (v(i) * v(j)) * (v(i) * v(j)) - cell;
      else d = v(i) * v(j) - cell;
      sum += d * d;
    }
  return sum;
}

extended corenessfitcorrelation(const smatrix& x, const evector& c, const corenesssettings& s) {
  const std::int32_t n = x.nr;
  const bool positive = corenesspositive(s);
  bestimator b;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (corenessvalidcell(s, i, j))
        b.addrcase(x.getvalue(i, j), positive ? c.fget(i) * c.fget(j) : std::fabs(c.fget(i) - c.fget(j)));
  b.rcalc();
  // No valid cell, or an undefined correlation, comes back as missing; the pass shows that as 0.
  return b.n >= 1 && b.corr < missingthreshold ? b.corr : missingvalue;
}

void fitcorenesssimplex(const smatrix& x, evector& c, extended& fit, const corenesssettings& s,
                        std::int32_t& evaluations, extended& initialcorrelation) {
  fit = 1;
  sys::progressscope wait("Calculating ...", 1, 1);
  corenessstartvector(x, c);
  // Must be taken before the search, which overwrites the start vector in c.
  initialcorrelation = corenessfitcorrelation(x, c, s);
  // The minimiser checks its limit between steps, and one step takes up to
  // n + 2 evaluations: stopping n + 1 short keeps the count within the cap.
  const smallint limit = static_cast<smallint>(
      std::clamp<std::int32_t>(s.maxiterations - (x.nr + 1), 0, std::numeric_limits<smallint>::max()));
  evaluations = 0;
  simplexminimizefn([&](const evector& p) { return corenessobjective(x, p, s); }, c, limit, evaluations, 1E-7L, 1);
  for (std::int32_t i = 1; i <= c.n; ++i) c[i] = std::fabs(c.fget(i));
}

bool corenesspass(const corenesssettings& s) {
  const std::string& name = s.inputfn;
  logfile log("Continuous Coreness Model", "");
  log.dataset(name);
  log.putstr("Algorithm", s.algorithm);
  log.lf(1);
  const bool positive = corenesspositive(s);
  const char letter = corenessletter(s);
  // The work sits in a lambda so that each early return reaches the single place below that closes
  // the log.
  const bool ok = [&] {
    // An unknown model letter would leave the fit undefined.
    if (!corenessalgorithmknown(s)) {
      showerror("ERROR: Unknown algorithm " + s.algorithm + ". Choose Corr, Distance or Minres.");
      return false;
    }
    std::int32_t n = 0, nl = 0;
    if (checksquareheader(name, n, nl) != 0) return false;
    tsavegroup outputs;  // the four outputs together or none
    smatrix x;
    if (x.load(name) != 0) return false;
    n = x.nr;
    evector c;
    smatrix cm;
    if (c.allocsize(n) != 0 || cm.allocsize(n, 1) != 0) return false;
    cm.alloclabels(0);
    cm.cdvn.sput(1, "Coreness");
    cm.rdvn.copy(x.rdvn);
    cm.title = positive ? "Multiplicative Coreness" : "Difference Coreness";

    // Has to precede the fit: a missing code left in a valid cell would swamp the squared
    // residuals.
    bool missing = false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (corenessvalidcell(s, i, j) && x.getvalue(i, j) >= missingthreshold) {
          x.setvalue(i, j, 0);
          missing = true;
        }
    if (missing) {
      log.writeline("Warning, data matrix contains missing values. ");
      log.writeline("These have been recoded to zero.");
      log.lf(1);
    }

    extended fit = 1;
    if (letter == 'M') {
      fitcorenessminres(x, c, fit, s);
    } else {
      std::int32_t evaluations = 0;
      extended initial = 0;
      fitcorenesssimplex(x, c, fit, s, evaluations, initial);
      log.lf(1);
      log.writeline("Initial correlation: " + realstr(0, 3, initial >= missingthreshold ? 0 : initial));
      log.writeline("Optimization routine concluded in " + intstr(evaluations) + " iterations.");
    }
    // Measured on the scores as fitted, before the rescaling below, and used again in the
    // composite figure.
    extended r = corenessfitcorrelation(x, c, s);
    if (r >= missingthreshold) r = 0;
    log.writeline("Correlation: " + realstr(0, 3, r));

    extended q = 0;
    for (std::int32_t i = 1; i <= n; ++i) q += c.fget(i) * c.fget(i);
    if (s.preventnegatives)
      for (std::int32_t i = 1; i <= n; ++i) c[i] = std::fabs(c.fget(i));
    // Scales to unit length: 3 and 4 give q = 25 and become 0.6 and 0.8. An all-zero vector is
    // left alone to avoid dividing by zero.
    if (q > 0)
      for (std::int32_t i = 1; i <= n; ++i) c[i] = c.fget(i) / std::sqrt(q);
    // Only differences matter in this model, so centring on zero leaves the pattern intact: 0.6
    // and 0.8 become -0.1 and 0.1, still 0.2 apart. Products would change, so the multiplicative
    // scores are not shifted.
    if (!positive && n > 0) {
      extended mean = 0;
      for (std::int32_t i = 1; i <= n; ++i) mean += c.fget(i);
      mean /= n;
      for (std::int32_t i = 1; i <= n; ++i) c[i] = c.fget(i) - mean;
    }
    for (std::int32_t i = 1; i <= n; ++i) cm.setvalue(i, 1, static_cast<float>(c.fget(i)));
    smatrix stats;
    if (colstats(cm, stats, true) != 0) return false;
    // Saved before the sort, so the dataset keeps the node order of the input and only the display
    // is ranked.
    if (cm.save(s.outputfn) != 0) return false;
    cm.sortrows(1, 'D');
    cm.display(log, pagesize, 7, 3);
    stats.display(log, pagesize, 7, 3);
    for (std::int32_t i = 1; i <= cm.rdsl.n; ++i) cm.rdsl[i] = i;

    // The data as the concentration step sees them, for inspection.
    const std::string scratch = trimmedscratchfolder();
    x.displaytofile(scratch.empty() ? std::string("conctest.txt") : scratch + "/conctest.txt", pagesize, 0, 1);
    dslvector order;
    smatrix table;
    extended gini = 0, het = 0;
    if (concentrationwithdensities(gini, het, table, x, c, order) != 0) return false;

    // The model's pattern p_ij (c_i c_j, c_i - c_j, squared for E) on the
    // data's scale: the least-squares multiple b = sum x p / sum p^2 over
    // the valid cells, so the expected values are the fitted model's and
    // not those of the unit-length scores.
    auto pattern = [&](std::int32_t i, std::int32_t j) {
      extended e = positive ? c.fget(i) * c.fget(j) : c.fget(i) - c.fget(j);
      return letter == 'E' ? e * e : e;
    };
    // With two nodes scoring 0.6 and 0.8, both off-diagonal cells 2 and the diagonal ignored, p is
    // 0.48, xp is 1.92 and pp is 0.4608. The scale is then about 4.167, which gives back an
    // expected value of 2. A pattern of zeros gives scale 0.
    extended xp = 0, pp = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (corenessvalidcell(s, i, j)) {
          const extended p = pattern(i, j);
          xp += x.getvalue(i, j) * p;
          pp += p * p;
        }
    const extended scale = pp > 0 ? xp / pp : 0;
    // From here x holds expected values, diagonal included, and no longer the data.
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) x.setvalue(i, j, static_cast<float>(scale * pattern(i, j)));

    auto shown = [](extended v) { return realstr(0, 3, v); };
    log.lf(1);
    log.writeline("Gini Coefficient: " + shown(gini));
    // A missing Gini is passed on as missing, since multiplying its code by r would print as an
    // ordinary number.
    log.writeline("Composite \"gini-based core/peripheriness\": " +
                  shown(gini >= missingthreshold ? missingvalue : gini * r));
    log.writeline("Heterogeneity: " + shown(het));
    log.lf(1);
    table.display(log, pagesize, 9, 3);
    std::int32_t best = n;
    extended top = -1E34L;
    // The strict comparison keeps the smallest core on a tie: 0.4, 0.7, 0.7 recommends the top 2.
    for (std::int32_t k = 1; k <= table.nr; ++k)
      if (table.getvalue(k, 3) > top) {
        top = table.getvalue(k, 3);
        best = k;
      }
    log.writeline("Recommended core membership: top " + intstr(best) + " nodes (concentration = " + shown(top) + ").");
    // A failed save ends the run: its box told why, and the group is not
    // committed, so the other outputs stay as an earlier run left them.
    const std::string concfn = datafolderfn(s.concentrationfn);
    if (table.save(concfn) != 0) return false;
    sivector part;
    if (part.allocsize(n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i) part[i] = 0;
    // The order vector turns rank into node number, so with best = 2 and an order starting 5, 3,
    // nodes 5 and 3 get 1 and the rest stay 0.
    for (std::int32_t k = 1; k <= best && k <= order.n; ++k) part[order.iget(k)] = 1;
    if (savevectords(datafolderfn(s.partitionfn), part, smallintdt, "C", x.rdvn, "Partition",
                     "Core/Periphery partition of " + name) != 0)
      return false;
    x.title = "Expected Values";
    x.display(log, pagesize, 0, 3);
    // The commit runs only after the last save succeeds, and the lines naming the saved datasets
    // follow it.
    if (x.save(datafolderfn("expected")) != 0 || !outputs.commit()) return false;
    log.outfile("Concentration scores saved as dataset ", concfn);
    log.lf(1);
    log.outfile("Coreness scores saved as dataset ", s.outputfn);
    return true;
  }();
  // A failed run leaves lastoutput as it was.
  if (!ok) {
    log.closelogfile();
    return false;
  }
  lastoutput = name;
  log.browse();
  return true;
}

}  // namespace vt
