/*
 * Splits the nodes of a square network into a core (class 1) and a periphery (class 2), reports
 * the split in a log and saves it. simplecorepass loads the matrix, gets a scoring function from
 * simplecorefitness, recodes missing cells, takes a first split from simplecorestartpartition and
 * lets improvepartition raise its score. The scoring function refers to the loaded matrix without
 * copying it, so the matrix must outlive the function. The output datasets are written inside one
 * save group and committed together.
 */
#include "workbench/analysis/centrality/xsimplecore.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usimatrix.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/cluster/ublockimage.h"
#include "kernels/stats/ustats.h"
#include "kernels/stats/utcorr.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

simplecoresettings& simplecoreoptions() {
  static simplecoresettings s;
  return s;
}

namespace {

// Sums and counts of the off-diagonal cells in the core block and in the rest.
struct coreblocksums {
  double sc = 0, so = 0;
  double nc = 0, no = 0;
};

// A cell between core and periphery counts as outside, just like one within the periphery. With 5
// nodes, 2 of them in the core and no cell missing, nc is 2 and no is 18.
coreblocksums sumcoreblocks(const smatrix& x, const sivector& part) {
  coreblocksums b;
  const std::int32_t n = x.nr;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      const double v = x.getvalue(i, j);
      if (v >= missingthreshold) continue;
      if (part.iget(i) == 1 && part.iget(j) == 1) {
        b.sc += v;
        ++b.nc;
      } else {
        b.so += v;
        ++b.no;
      }
    }
  return b;
}

// 1 core-core, delta core-periphery, 0 periphery-periphery.
extended idealcell(const sivector& part, std::int32_t i, std::int32_t j, extended delta) {
  const bool ci = part.iget(i) == 1, cj = part.iget(j) == 1;
  if (ci && cj) return 1;
  if (!ci && !cj) return 0;
  // Delta may be the missing value; callers compare the result with missingthreshold and drop such
  // cells.
  return delta;
}

}  // namespace

corefitness simplecorefitness(const smatrix& x, const simplecoresettings& s) {
  const extended delta = s.density;
  const std::int32_t n = x.nr;
  // For data that are not positive the score is the mean outside cell divided by the mean core
  // cell, so a core of small values scores high. With sc 2 over 2 cells and so 12 over 4 cells it
  // is 2 * 12 / (4 * 2) = 3. The algorithm letter and delta play no part.
  if (!simplecorepositive(s))
    return [&x](const sivector& p) {
      const coreblocksums b = sumcoreblocks(x, p);
      double den = b.no * b.sc;
      if (den < 1E-7) den = 0.0003;
      return b.nc * b.so / den;
    };
  // Only the first letter counts, in either case; a blank stands in for empty text and matches no
  // measure. The cast to unsigned char keeps toupper defined for negative char values.
  const char letter =
      s.algorithm.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(s.algorithm[0])));
  switch (letter) {
    case 'C':
      return [&x, n, delta](const sivector& p) {
        bestimator b;
        for (std::int32_t i = 1; i <= n; ++i)
          for (std::int32_t j = 1; j <= n; ++j) {
            if (i == j) continue;
            const extended ideal = idealcell(p, i, j, delta);
            if (ideal >= missingthreshold) continue;
            b.addcase(x.getvalue(i, j), ideal);
          }
        b.calc();
        if (b.corr >= missingthreshold || b.corr < 0) return 0.0;
        return static_cast<double>(b.corr);
      };
    case 'H':
      return [&x, n, delta](const sivector& p) {
        const bool cp = delta < missingthreshold;
        double match = 0, ncc = 0, npp = 0, ncp = 0;
        for (std::int32_t i = 1; i <= n; ++i)
          for (std::int32_t j = 1; j <= n; ++j) {
            if (i == j) continue;
            const extended v = x.getvalue(i, j);
            const bool ci = p.iget(i) == 1, cj = p.iget(j) == 1;
            if (ci && cj) {
              ++ncc;
              if (v > 0) ++match;  // a tie, whatever the unit of its value
            } else if (!ci && !cj) {
              ++npp;
              if (!(v > 0)) ++match;
            } else if (cp) {
              ++ncp;
              // Delta is rounded to float first, so a cell holding 0.3 in single precision equals
              // a delta of 0.3; the unrounded value would differ from it.
              if (v == static_cast<extended>(static_cast<float>(delta))) ++match;
            }
          }
        // Two nodes make only 2 ordered cells and three make 6, so each block needs at least three
        // nodes to score above 0.
        if (ncc < 3 || npp < 3) return 0.0;
        return match / (ncc + npp + ncp);
      };
    case 'S':
      return [&x, n, delta](const sivector& p) {
        double sum = 0;
        bool outside = false;
        for (std::int32_t i = 1; i <= n; ++i)
          for (std::int32_t j = 1; j <= n; ++j) {
            if (i == j) continue;
            const extended ideal = idealcell(p, i, j, delta);
            if (!(p.iget(i) == 1 && p.iget(j) == 1)) outside = true;
            if (ideal >= missingthreshold) continue;
            sum += static_cast<double>(x.getvalue(i, j) * ideal);
          }
        // Without this penalty, non-negative data could reach the top score with every node in the
        // core. outside is set before the missing-delta test, so a periphery is noticed even when
        // its cells to the core are skipped.
        return outside ? sum : -10000.0;
      };
    case 'D':
      return [&x](const sivector& p) {
        const coreblocksums b = sumcoreblocks(x, p);
        if (!(b.nc > 2 && b.no > 2)) return 0.0;
        // A core sum of 6 over 6 cells and an outside sum of 3 over 6 give 1 + 1 - 0.5 = 1.5. When
        // the outside sums to 0, the core mean is multiplied by the outside cell count instead:
        // the same core then scores 1 + 1 * 6 = 7, and a larger empty outside scores higher.
        if (b.so != 0) return 1 + b.sc / b.nc - b.so / b.no;
        return 1 + (b.sc / b.nc) * b.no;
      };
    case 'E':
      return [&x](const sivector& p) {
        const coreblocksums b = sumcoreblocks(x, p);
        if (b.no == 0) return 0.0;
        return b.so != 0 ? 1 - b.so / b.no : b.no;
      };
    default:
      return {};
  }
}

void simplecorestartpartition(sivector& part, const smatrix& x) {
  const std::int32_t n = x.nr;
  // Slot 0 is unused, so e and r share the matrix's 1-based node numbers. Each pass computes r
  // wholly from the old e before e is replaced.
  std::vector<double> e(static_cast<std::size_t>(n) + 1, 1), r(e.size(), 0);
  for (std::int32_t pass = 0; pass < n / 2; ++pass) {
    double ssq = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      double sum = 0;
      for (std::int32_t j = 1; j <= n; ++j) {
        const double a = x.getvalue(i, j), b = x.getvalue(j, i);
        if (a >= missingthreshold || b >= missingthreshold) continue;
        sum += (a + b) * e[static_cast<std::size_t>(j)];
      }
      r[static_cast<std::size_t>(i)] = sum;
      ssq += sum * sum;
    }
    const double m = std::sqrt(ssq);
    if (m > 0)
      for (std::int32_t i = 1; i <= n; ++i) e[static_cast<std::size_t>(i)] = r[static_cast<std::size_t>(i)] / m;
  }
  // bestcoresplit: the scores descending, the nodes carried along.
  evector sorted;
  dslvector order;
  // Stays 0 when allocation fails or n is below 2, which leaves every node in the periphery.
  std::int32_t size = 0;
  if (sorted.allocsize(n) == 0 && order.allocsize(n) == 0) {
    for (std::int32_t i = 1; i <= n; ++i) {
      sorted[i] = e[static_cast<std::size_t>(i)];
      order[i] = i;
    }
    sorted.sort('D', &order);
    // elbowsize: the smallest of the best-correlated split sizes.
    float best = -2;
    // A split at b puts the b highest scores in the core. b stops at n - 1 because an indicator of
    // all ones has no variance to correlate with.
    for (std::int32_t b = 1; b <= n - 1; ++b) {
      tcorr t;
      for (std::int32_t i = 1; i <= n; ++i) t.addcase(static_cast<double>(sorted.fget(i)), i <= b ? 1.0 : 0.0);
      tcorrrec rec;
      t.calc(rec);
      if (static_cast<float>(rec.corr) > best) {
        best = static_cast<float>(rec.corr);
        size = b;
      }
    }
  }
  for (std::int32_t i = 1; i <= n; ++i) part[i] = 2;
  for (std::int32_t k = 1; k <= size; ++k) part[order.iget(k)] = 1;
}

// Each node takes the first class that beats the best score so far. With 2 classes the only trial
// is class 1, so a node already in the core is scored unchanged, fails the strict test and is
// restored: the core can grow but never shrink. passes is added to, not reset, and includes a last
// pass that moved nothing.
double improvepartition(sivector& part, std::int32_t& passes, std::int32_t iterations, const corefitness& f,
                        std::int32_t classes) {
  double best = f(part);
  const std::int32_t n = part.n;
  for (std::int32_t pass = 1; pass <= iterations; ++pass) {
    ++passes;
    bool moved = false;
    for (std::int32_t i = 1; i <= n; ++i) {
      const smallint saved = part[i];
      bool kept = false;
      for (std::int32_t j = 1; j <= classes - 1 && !kept; ++j) {
        part[i] = static_cast<smallint>(j);
        const double v = f(part);
        if (v > best) {
          best = v;
          kept = true;
        }
      }
      if (kept) moved = true;
      else part[i] = saved;
    }
    if (!moved) break;
  }
  return best;
}

bool simplecorepass(const std::string& name, const simplecoresettings& s) {
  logfile log("Simple Core/Periphery Model", "");
  log.dataset(name);
  log.putstr("Type of data:", s.typedata);
  log.putstr("Fitness measure:", s.algorithm);
  log.putstr("Density of core-to-periphery ties:", realstr(0, 3, s.density));
  log.putstr("Number of iterations:", intstr(s.iterations));
  log.putstr("Population size:", intstr(s.populationsize));
  log.outfile("Output partition:", s.outputpar);
  log.outfile("Output clusters:", s.outputfn);
  log.lf(1);
  const bool ok = [&] {
    std::int32_t n = 0, nl = 0;
    if (checksquareheader(name, n, nl) != 0) return false;
    smatrix x;
    if (x.load(name) != 0) return false;
    n = x.nr;
    sivector part, best;
    if (part.allocsize(n) != 0 || best.allocsize(n) != 0) return false;
    // f refers to x, so it scores the recoded cells although it is built before recodemissingcells
    // runs.
    const corefitness f = simplecorefitness(x, s);
    // A letter that names no measure would leave nothing to maximise.
    if (!f) {
      showerror("ERROR: Unknown fitness measure " + s.algorithm + ". Choose HAMMING, CORR, DENSITY, SXY or EMPTYPER.");
      return false;
    }
    if (const std::int64_t missing = countmissingties(x); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    recodemissingcells(x);

    simplecorestartpartition(part, x);
    const double start = f(part);
    log.writeline("Starting fitness: " + realstr(0, 3, start));
    for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
    std::int32_t passes = 0;
    const double improved = improvepartition(part, passes, s.iterations, f, 2);
    if (improved > start)
      for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
    log.writeline("Final fitness: " + realstr(0, 3, f(best)));
    log.lf(1);

    // printcoreclasses
    log.writeline("Core/Periphery Class Memberships:");
    log.lf(1);
    for (smallint c = 1; c <= 2; ++c) {
      std::string line = intstr(c, 5) + ": ";
      for (std::int32_t i = 1; i <= n; ++i)
        if (best[i] == c) line += " " + x.cdvn.sget(i);
      log.writeline(line);
    }
    log.lf(1);
    tsavegroup outputs;  // both outputs or neither
    if (!s.outputfn.empty()) {
      simatrix classes;
      if (classes.allocsize(2, n) == 0) {
        classes.zerofill();
        // The row is the class and the column the node, so each column ends up with a single 1
        // over the zeros.
        for (std::int32_t i = 1; i <= n; ++i) classes.setvalue(best[i], i, 1);
        classes.alloclabels(0);
        classes.cdvn.copy(x.cdvn);
        classes.title = "Core/Periphery classes";
        if (classes.save(datafolderfn(s.outputfn)) != 0) return false;
      }
    }
    if (savevectords(datafolderfn(s.outputpar), best, smallintdt, "C", x.cdvn, "PARTITION",
                     "Core/Periphery Partition") != 0 ||
        !outputs.commit())
      return false;
    x.title = "Blocked Adjacency Matrix";
    log.lf(1);
    writepartitionedmatrix(log, x, best, " ", 1, decimals, columnwidth, 9999, best);
    smatrix image;
    if (blockimage(x, image, best, 2, false) == 0) {
      image.title = "Density matrix";
      image.display(log, pagesize, 0, 3);
    }
    log.outfile("Partition saved as dataset ", s.outputpar);
    log.outfile("Faction-by-actor indicator matrix saved as dataset ", s.outputfn);
    return true;
  }();
  if (!ok) {
    log.closelogfile();
    return false;
  }
  log.browse();
  return true;
}

}  // namespace vt
