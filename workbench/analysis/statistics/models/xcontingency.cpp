/*
 * Runs the contingency analysis for one or two attributes through a single pass. Each attribute is
 * recoded to codes 1..k, which then size, index and label the tables. The observed table comes
 * first, the expected one is built from its total and the category sizes, and the ratio from both.
 * The permutation test recounts only the observed table and compares each recount with that same
 * expected table. The saved tables belong to one group that is committed at the very end, so a run
 * that stops or fails earlier does not put them in place.
 */
#include "workbench/analysis/statistics/models/xcontingency.h"

#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/ucontingency.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

// Two objects that live as long as the program, so the answers of the one-attribute and the
// two-attribute dialog do not mix. The reference lets a dialog's changes last until its next
// showing.
contingencysettings& contingencysettingsnow(bool twoattributes) {
  static contingencysettings one, two;
  return twoattributes ? two : one;
}

namespace {

// One attribute read, checked against n and recoded; false after its box.
struct rctattribute {
  std::vector<std::int32_t> cat;    // 0-based actor -> code 1..k
  // Slot 0 is unused here and in labels, so a code indexes both directly, while cat is indexed by
  // the actor number less one.
  std::vector<std::int64_t> size;   // 1..k
  std::vector<std::string> labels;  // 1..k: the values of the codes
  std::int32_t k = 0;
};

// Turns the listed values into codes and keeps the way back. For actors with the values 4, 7, 7
// the codes are 1, 2, 2, k is 2, the sizes are 1 and 2 and the labels are 4 and 7. The length is
// checked before recoding, because cat is filled for exactly n actors.
bool rctreadattribute(const std::string& spec, std::int32_t n, logfile& log, const std::string& name, rctattribute& a) {
  sivector v;
  if (parselistspec(v, spec) != 0) return false;
  if (v.n != n) {
    showerror("Categorical attribute vector must be of length " + intstr(n) + ".");
    return false;
  }
  dslvector translation, frequencies;
  if (recodeascendingfreq(v, translation, frequencies) != 0) return false;
  writetranslationfreq(log, translation, frequencies, name);
  a.k = translation.n;
  a.cat.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) a.cat[static_cast<std::size_t>(i - 1)] = v.iget(i);
  a.size.assign(static_cast<std::size_t>(a.k) + 1, 0);
  a.labels.assign(static_cast<std::size_t>(a.k) + 1, std::string());
  for (std::int32_t c = 1; c <= a.k; ++c) {
    a.size[static_cast<std::size_t>(c)] = frequencies.iget(c);
    a.labels[static_cast<std::size_t>(c)] = intstr(translation.iget(c));
  }
  return true;
}

// The table as a labelled dataset, saved under name and printed.
bool rctsave(const rcttable& t, const rctattribute& rows, const rctattribute& cols, const std::string& title,
             const std::string& name, logfile& log, std::int32_t dec) {
  smatrix m;
  if (m.allocsize(t.k1, t.k2) != 0 || m.alloclabels(0) != 0) return false;
  // Rows and columns are labelled with the attribute's own values, since the codes mean nothing to
  // a reader of the saved table.
  for (std::int32_t a = 1; a <= t.k1; ++a) m.rdvn.lput(a, rows.labels[static_cast<std::size_t>(a)]);
  for (std::int32_t b = 1; b <= t.k2; ++b) m.cdvn.lput(b, cols.labels[static_cast<std::size_t>(b)]);
  for (std::int32_t a = 1; a <= t.k1; ++a)
    for (std::int32_t b = 1; b <= t.k2; ++b) m.fput(a, b, t.at(a, b));
  m.title = title;
  // An empty name means print only, as for the average permutation table. A save that fails
  // returns before anything is printed.
  if (!name.empty() && m.save(name) != 0) return false;
  m.display(log, pagesize, columnwidth, dec);
  return true;
}

// All cells start at 0. Both factors are widened before the product, so k1 * k2 is not formed in
// 32 bits.
rcttable rctsized(std::int32_t k1, std::int32_t k2) {
  rcttable t;
  t.k1 = k1;
  t.k2 = k2;
  t.cells.assign(static_cast<std::size_t>(k1) * static_cast<std::size_t>(k2), 0.0);
  return t;
}

}  // namespace

bool contingencypass(contingencysettings& s, bool two) {
  logfile log(two ? "Relational Contingency Table Analysis"
                  : "Relational Contingency Table Analysis -- Directed Networks/Undirected Model",
              logbanner);
  log.putfn("Network dataset: ", s.input);
  if (two) {
    log.putstr("Row Attribute: ", s.attribute);
    log.putstr("Col Attribute: ", s.colattribute);
  } else {
    log.putstr("Attribute: ", s.attribute);
  }
  log.putstr("# of Permutations:", intstr(s.permutations));
  log.putstr("Random seed: ", intstr(s.seed));
  log.lf(1);

  // Whole counts on 32 bits: a weighted tie of 100000 sums as itself.
  lmatrix net;
  if (loadwholecounts(s.input, net) != 0) return false;
  // One attribute vector of length n has to describe the actors on the rows as well as those on
  // the columns.
  if (!net.square()) {
    showerror("ERROR: Proximity matrix must be square.");
    return false;
  }
  const std::int32_t n = net.nr;
  rctmodel model = rctmodel::directed;
  if (two) {
    model = s.model == 1 ? rctmodel::weighted : rctmodel::twoattribute;
  } else {
    bool sym = false;
    net.checksymmetry(sym);
    // Undirected needs both a symmetric network and the Undirected choice. An asymmetric network
    // runs as directed whatever was chosen, and a symmetric one does so when Directed was chosen.
    model = sym && s.model == 0 ? rctmodel::undirected : rctmodel::directed;
    log.writeline(model == rctmodel::undirected ? "Input data is undirected." : "Input data is directed.");
  }
  // The load reads a missing cell as 0, no tie.
  if (const std::int64_t missing = countmissingtiesin(s.input, 1); missing > 0)
    log.writeline(missingnottiesline(missing));
  rctattribute rows, cols;
  if (!rctreadattribute(s.attribute, n, log, two ? "Attribute " + s.attribute : "Attribute", rows)) return false;
  if (two) {
    if (!rctreadattribute(s.colattribute, n, log, "Attribute " + s.colattribute, cols)) return false;
  } else {
    // With one attribute both ends of a tie are classed by the same categories, so the table is k
    // by k.
    cols = rows;
  }

  // Has to exist before the first rctsave below, so that all the saved tables fall under the same
  // commit or discard.
  tsavegroup outputs;
  rcttable o = rctsized(rows.k, cols.k);
  // The two null pointers stand where the permutation test passes its shuffled actors: here each
  // actor keeps its own category.
  rctobserved(net, rows.cat, cols.cat, nullptr, nullptr, model, o);
  const double t = rcttotal(o, model);
  log.writeline("Number of ties: " + realstr(0, 3, t));
  if (!rctsave(o, rows, cols, "Cross-classified Frequencies", s.observedfn, log, 0)) return false;
  rcttable e = rctsized(rows.k, cols.k);
  rctexpected(t, n, rows.size, cols.size, model, e);
  if (!rctsave(e, rows, cols, "Expected Values Under Model of Independence", s.expectedfn, log, 2)) return false;
  rcttable r = rctsized(rows.k, cols.k);
  // Observed 12 against expected 8 gives 1.5. A cell whose expected value is 0 has no ratio and is
  // set to missing instead of being divided.
  for (std::size_t c = 0; c < r.cells.size(); ++c)
    r.cells[c] = e.cells[c] > 0 ? o.cells[c] / e.cells[c] : static_cast<double>(missingvalue);
  if (!rctsave(r, rows, cols, "Observed/Expected", s.ratiofn, log, 2)) return false;
  const double x = rctchisquare(o, e, model);
  if (two) {
    log.lf(1);
    log.writeline("Observed chisquare value = " + realstr(0, 3, x));
  }
  // Only a 2 by 2 table has this ratio, and the product of the off-diagonal cells must be above 0
  // because it is the divisor. Cells 10, 4 / 5, 8 give 80 / 20 = 4.
  if (rows.k == 2 && cols.k == 2 && o.at(1, 2) * o.at(2, 1) > 0)
    log.writeline("Odds ratio = " + realstr(0, 3, o.at(1, 1) * o.at(2, 2) / (o.at(1, 2) * o.at(2, 1))));
  log.lf(1);

  std::int64_t iterations = 0, exceed = 0;
  rcttable avg = rctsized(rows.k, cols.k);
  // With 0 or 1 permutations the test is skipped: iterations stays 0 and no significance is
  // printed.
  if (s.permutations > 1) {
    globalseed = static_cast<std::uint32_t>(s.seed);
    // Actor i takes the row category of actor p[i] and the column category
    // of actor p[n + i], each shuffle going on from the last; the tables are
    // counted on every core and taken up in the order drawn.
    dslvector prow, pcol;
    tivec p;
    if (prow.allocsize(n) != 0 || pcol.allocsize(n) != 0 || !p.allocate(2 * n, false)) return false;
    p.n = 2 * n;
    // Both halves of p start as 1..n, not as 1..2n, because each half names actors.
    for (std::int32_t i = 1; i <= n; ++i) prow[i] = pcol[i] = p[i] = p[n + i] = i;
    struct shuffled {
      std::vector<double> cells;
      double x = 0;
    };
    // One buffer for each worker, so that counts running at the same time do not write over each
    // other's indices.
    std::vector<std::vector<std::int32_t>> scratch(static_cast<std::size_t>(sys::threadcount()));
    bool finished = true;
    {
      sys::progressscope progress("Calculating ....", s.permutations);
      finished = qapdrawnpermutations<shuffled>(
          p, s.permutations,
          [&](tivec& next) {
            randompermute(prow);
            if (two) randompermute(pcol);
            // With one attribute a single shuffle fills both halves, so an actor's row and column
            // category move together. With two attributes the columns have a shuffle of their own.
            for (std::int32_t i = 1; i <= n; ++i) {
              next[i] = prow[i];
              next[n + i] = two ? pcol[i] : prow[i];
            }
          },
          [&](const std::int32_t* pv, int worker) {
            std::vector<std::int32_t>& zb = scratch[static_cast<std::size_t>(worker)];
            zb.resize(static_cast<std::size_t>(2 * n));
            // pv is read from index 1 and holds actors from 1, while zb counts both from 0. For n
            // = 3 a first half of 2, 3, 1 becomes 1, 2, 0.
            for (std::int32_t i = 0; i < 2 * n; ++i) zb[static_cast<std::size_t>(i)] = pv[i + 1] - 1;
            rcttable op = rctsized(rows.k, cols.k);
            rctobserved(net, rows.cat, cols.cat, zb.data(), zb.data() + n, model, op);
            shuffled v;
            // Shuffling moves actors between categories but leaves the category sizes alone, so e
            // serves every permutation unchanged.
            v.x = rctchisquare(op, e, model);
            v.cells = std::move(op.cells);
            return v;
          },
          [&](const shuffled& v) {
            // The running totals are changed only in this step, not in the counting step that the
            // workers run. avg holds sums until it is divided by iterations further down.
            for (std::size_t c = 0; c < avg.cells.size(); ++c) avg.cells[c] += v.cells[c];
            // A chi-square is a sum of positive terms: its own size.
            if (permutationatleast(v.x, x, permutationsizescale(v.x, x))) ++exceed;
            ++iterations;
          },
          &progress.monitor());
    }
    // A stopped test drops the saved tables but still shows the log, and returns true because
    // stopping is not a failure.
    if (!finished) {
      outputs.discard();
      log.writeline(stoppedlogline);
      log.browse();
      return true;
    }
  }
  if (iterations == 0) {
    // The two-attribute run has already printed its chi-square above the test; the one-attribute
    // run prints it after the test, here or in the other branch.
    if (!two) {
      log.lf(1);
      log.writeline("Observed chisquare value = " + realstr(0, 3, x));
    }
  } else {
    for (double& c : avg.cells) c /= static_cast<double>(iterations);
    if (!rctsave(avg, rows, cols, "Average permutation frequency table", "", log, 2)) return false;
    log.lf(1);
    if (!two) log.writeline("Observed chisquare value = " + realstr(0, 3, x));
    // The observed arrangement counts as one of the draws, so the result is never 0. With 10000
    // permutations and 499 exceedances it is 500 / 10001, printed as 0.049995.
    log.writeline("Significance = " +
                  realstr(0, 6, static_cast<double>(exceed + 1) / static_cast<double>(iterations + 1)));
    log.writeline("Number of iterations = " + intstr(iterations));
  }
  log.lf(1);
  // Said once the datasets are in place: a refused commit has its box.
  if (!outputs.commit()) return false;
  if (two) {
    log.writeline("Cross-classified frequencies saved as " + s.observedfn);
    log.writeline("Expected values saved as " + s.expectedfn);
  } else {
    log.writeline("Cross-classified observed frequencies saved as " + s.observedfn);
    log.writeline("Expected values saved as " + s.expectedfn);
    log.writeline("Ratio of Observed to Expected values saved as " + s.ratiofn);
  }
  lastoutput = s.input;
  log.browse();
  return true;
}

}  // namespace vt
