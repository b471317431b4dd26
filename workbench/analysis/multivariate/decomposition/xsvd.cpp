/*
 * Runs singular value decomposition and correspondence analysis through one shared routine. The
 * two public runs copy their settings into a job, and twomoderun reads the header, sizes its
 * matrices and works through the levels. A level is loaded, its missing cells are filled, a
 * correspondence table is standardised, and the result is decomposed in place, so x then holds the
 * row vectors. Reconstruction needs the unscaled vectors and therefore comes before the scaling of
 * the scores. Level data are written inside the loop, headers after it, and the save group is
 * committed last, so a failure on the way returns before the commit.
 */
#include "workbench/analysis/multivariate/decomposition/xsvd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/linalg/twomodesvd.h"
#include "kernels/linalg/usvd.h"
#include "textio/eigentables.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"

namespace vt {

svdsettings& svdanswers() {
  static svdsettings s;
  return s;
}

correspondencesettings& correspondenceanswers() {
  static correspondencesettings s;
  return s;
}

// The tests run in order and the first match wins. The dialog's own items give "Coordinates" 1,
// "Loadings" 2 and "Axes" 3. A 0 is not refused here: svdmethodline turns it into an empty line
// and twomoderun stops on that.
smallint svdmethodcode(const std::string& text) {
  if (matchesany(text, "principal c|C", true)) return 1;
  if (matchesany(text, "L", true)) return 2;
  if (matchesany(text, "principal a|A", true)) return 3;
  return 0;
}

// "CGS" fails the first test, which wants "co" or "cr", and so reaches the fourth. A new keyword
// must not share a prefix with an earlier one, or the earlier code is returned.
smallint correspondencemethodcode(const std::string& text) {
  if (matchesany(text, "co|cr", true)) return 1;
  if (matchesany(text, "w", true)) return 2;
  if (matchesany(text, "o", true)) return 3;
  if (matchesany(text, "cg", true)) return 4;
  if (matchesany(text, "a", true)) return 5;
  return 0;
}

// The words must read back through correspondencemethodcode, because the dialog shows them and
// parses the box again: "WTD OPTIMAL" gives 2 and "CGS" gives 4. A method outside 1 to 5 takes
// entry 0.
std::string correspondencemethodword(smallint method) {
  static const char* const words[] = {"UNKNOWN", "COORDINATES", "WTD OPTIMAL", "OPTIMAL", "CGS", "AXES"};
  return words[method >= 1 && method <= 5 ? method : 0];
}

namespace {

// One run of either command: what differs between the two.
struct twomodejob {
  // Selects the correspondence branches throughout twomoderun; svdrun leaves it false.
  bool correspondence = false;
  std::string inputfn;
  smallint factors = 3;
  smallint method = 1;
  bool reconstruct = false;
  // Read for correspondence analysis; a plain decomposition keeps the default.
  bool keeptrivial = false;
  // Goes before the column labels of the combined scores, in a plain decomposition only.
  std::string prefix;
  std::string rowfn, colfn, svfn, reconfn, combfn;
};

// An unknown method gives an empty string, which twomoderun takes as the signal to end the run
// before any data are read.
std::string svdmethodline(smallint m) {
  switch (m) {
    case 1:
      return "Principal Coordinates (vectors multiplied by singular values)";
    case 2:
      return "Factor Loadings (vectors multiplied by sqrt of singular values)";
    case 3:
      return "Principal Axes (vectors not rescaled at all)";
    default:
      return "";
  }
}

std::string correspondencemethodline(smallint m) {
  static const char* const lines[] = {"",
                                      "Principal Coordinates",
                                      "Weighted Optimal Scores",
                                      "Optimal Scores",
                                      "Carroll-Green-Schaffer Coordinates",
                                      "Principal Axes"};
  return lines[m >= 1 && m <= 5 ? m : 0];
}

const std::string twomodetoofewrows =
    "This procedure requires that the input matrix have at least as many rows as columns. Please run Data|Transpose "
    "first.";

// Missing cells of the level become the mean of the valid ones; the box
// says so. The total of all cells after that.
extended svdfillmissing(smatrix& x) {
  extended sum = 0, count = 0;
  bool missing = false;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      const float c = x.getvalue(i, j);
      // A value of 1E37 or more marks a missing cell. Such cells must stay out of the sum, since a
      // single one would swamp the mean.
      if (static_cast<double>(c) >= 1E37) {
        missing = true;
      } else {
        sum += c;
        count += 1;
      }
    }
  if (!missing) return sum;
  // With no valid cell at all the mean is taken as 0, which avoids a division by zero and fills
  // the matrix with zeros.
  const extended mean = count > 0 ? sum / count : 0;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if (static_cast<double>(x.getvalue(i, j)) >= 1E37) x.setvalue(i, j, static_cast<float>(mean));
  sys::messagebox(sys::msgkind::warning,
                  "Warning: data contain missing values. These have been recoded to matrix average.");
  // Equals the valid sum plus one mean for each filled cell. Cells 1, 2, 3 and one missing have
  // mean 2, so the total is 2 * 4 = 8, the same as 6 + 2.
  return mean * static_cast<extended>(x.nr) * x.nc;
}

// The data check of correspondence analysis: the table of the valid cells,
// then missing cells replaced by the overall mean. False after its box.
bool correspondencecheck(smatrix& x, logfile& log, extended& total, extended& minimum) {
  // The minimum starts above the missing threshold, so the first valid cell replaces it.
  extended mn = 1e38L, mx = -1e37L, sum = 0;
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      const extended c = x.getvalue(i, j);
      if (c >= 1E37L) continue;
      mn = std::min(mn, c);
      mx = std::max(mx, c);
      sum += c;
      ++count;
    }
  if (count == 0) {
    showerror("ERROR: No non-missing cells");
    return false;
  }
  log.writeline(padleft("Minimum ", 11) + padleft("Maximum ", 11) + padleft("Sum    ", 11) + padleft("# of cells", 11) +
                padleft("density ", 11));
  std::string dashes;
  for (int c = 0; c < 5; ++c) dashes += padleft(std::string(10, '-'), 11);
  log.writeline(dashes);
  // Each sum in its own digits at any unit, a blank before it where its
  // digits fill the field.
  auto field = [](extended x) {
    std::string t = significantstr(11, 3, x);
    return t.front() == ' ' ? t : " " + t;
  };
  // The table is written before the two refusals below, so the log shows the figures that led to
  // them.
  log.writeline(field(mn) + field(mx) + field(sum) + intstr(count, 11) + field(sum / static_cast<extended>(count)));
  // Masses are sums of cells: a negative cell makes them meaningless and
  // their square roots undefined.
  if (mn < 0) {
    showerror("ERROR: Correspondence analysis needs non-negative data; the smallest cell is " + realstr(0, 3, mn) +
              ".");
    return false;
  }
  // The cells are not negative here, so only an all-zero matrix has no
  // positive sum; a fixed cut refused data in small units.
  if (!(sum > 0)) {
    showerror("ERROR: Matrix sum is not positive.");
    return false;
  }
  // The product is formed in 64 bits, as nr times nc may not fit in 32.
  if (count < static_cast<std::int64_t>(x.nr) * x.nc) {
    sys::messagebox(sys::msgkind::information,
                    "WARNING: Matrix contains missing values. They will be replaced with the overall mean.");
    const extended mean = sum / static_cast<extended>(count);
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j)
        if (static_cast<double>(x.getvalue(i, j)) >= 1E37) {
          x.setvalue(i, j, static_cast<float>(mean));
          // Keeps the sum equal to that of the filled matrix, which is the total the proportions
          // are taken of. The mean was fixed before the loop, so the growing sum does not alter
          // it.
          sum += mean;
        }
  }
  // Both results are set on success alone. The minimum is that of the valid cells, and filling
  // with their mean cannot lower it.
  total = sum;
  minimum = mn;
  return true;
}

// The percentage is cumulative, over the singular values themselves and not their squares, with
// the whole rank as its base. Values 6, 3 and 1 with two factors kept print 60 and 90, not 67 and
// 100. It must be called while w is sorted and before method 4 rescales it.
void writereconstruction(logfile& log, const std::vector<rankfit>& fits, const evector& w, std::int32_t rank) {
  extended all = 0;
  for (std::int32_t s = 1; s <= rank; ++s) all += w.fget(s);
  log.writeline("RECONSTRUCTION");
  log.lf(1);
  log.writeline(padleft("Rank", 5) + padleft("S.V. %", 7) + padleft("R-Squared", 10) + padleft("Chi-Squared", 12));
  log.writeline(padleft("====", 5) + padleft("======", 7) + padleft("=========", 10) + padleft("===========", 12));
  extended cum = 0;
  for (std::size_t r = 0; r < fits.size(); ++r) {
    cum += w.fget(static_cast<std::int32_t>(r) + 1);
    log.writeline(intstr(static_cast<std::int64_t>(r) + 1, 5) + realstr(7, 3, all > 0 ? 100 * cum / all : 0) +
                  realstr(10, 3, fits[r].rsquare) + realstr(12, 1, fits[r].chisquare));
  }
}

bool twomoderun(const twomodejob& job) {
  const bool ca = job.correspondence;
  logfile log(ca ? "Correspondence Analysis" : "Singular Value Decomposition", logbanner);
  log.dataset(job.inputfn);
  if (!ca) {
    log.putstr("Row Scores Matrix:", job.rowfn);
    log.putstr("Col Scores Matrix:", job.colfn);
    log.putstr("Singular Values Matrix:", job.svfn);
    log.putstr("Reconstructed Matrix:", job.reconfn);
    log.putstr("Combined Scores Matrix:", job.combfn);
    log.lf(1);
  }
  const std::string methodline = ca ? correspondencemethodline(job.method) : svdmethodline(job.method);
  // An unrecognised method code ends here, with nothing loaded.
  if (methodline.empty()) {
    log.done();
    return false;
  }
  log.putstr("Method:", methodline);
  log.lf(2);

  smatrix x;
  if (x.loadhdr(headerfilename(job.inputfn)) != 0) {
    log.done();
    return false;
  }
  // A header that gives no level count is treated as one level.
  const std::int32_t nr = x.nr, nc = x.nc, levels = std::max(x.df.nl, 1);
  if (nr < nc) {
    showerror(twomodetoofewrows);
    log.done();
    return false;
  }
  const std::int32_t requested = std::max<std::int32_t>(job.factors, 0);
  x.df.ldvn.returnblank = false;
  std::vector<std::string> levellabels;
  // The labels are gathered for the banner of each level; the saved headers take them only when
  // the dataset really has some.
  for (std::int32_t l = 1; l <= levels; ++l) levellabels.push_back(x.df.ldvn.sget(l));
  const bool levelslabelled = x.df.ldvn.hasval();

  smatrix v, u, vo, s, c, recon, fitted;
  evector w, rmass, cmass;
  // The rows of v stand for the columns of the input, so they take its column labels.
  v.rdvn.copy(x.cdvn);
  v.rdvn.n = nc;
  x.rdvn.prefix = "R";
  x.cdvn.prefix = "C";
  // At least one factor is allocated even when none is requested, and setsize below then sets the
  // real size. The two reconstruction matrices take memory only when they are asked for.
  if (v.allocsize(nc, nc) != 0 || w.allocsize(nc) != 0 || s.allocsize(std::max(requested, 1), 1) != 0 ||
      c.allocsize(nr + nc, std::max(requested, 1)) != 0 || rmass.allocsize(nr) != 0 || cmass.allocsize(nc) != 0 ||
      (job.reconstruct && (recon.allocsize(nr, nc) != 0 || fitted.allocsize(nr, nc) != 0))) {
    log.done();
    return false;
  }
  s.setsize(requested, 1);
  c.setsize(nr + nc, requested);
  s.title = "Singular values from correspondence analysis of " + job.inputfn;
  if (s.title.size() > 255) s.title.resize(255);
  c.title = "Combined Row and Column Scores";
  // Row points come first and column points follow at nr + j: with 10 rows and 4 columns, column 3
  // is row 13. The data loops below use the same layout.
  for (std::int32_t i = 1; i <= nr; ++i) c.rdvn.lput(i, x.rdvn.lget(i));
  for (std::int32_t j = 1; j <= nc; ++j) c.rdvn.lput(nr + j, (ca ? "" : job.prefix) + x.cdvn.lget(j));
  for (matrix* m :
       {static_cast<matrix*>(&s), static_cast<matrix*>(&u), static_cast<matrix*>(&vo), static_cast<matrix*>(&c)})
    m->df.setnl(levels);
  if (levelslabelled)
    for (std::int32_t l = 1; l <= levels; ++l) c.df.ldvn.lput(l, levellabels[static_cast<std::size_t>(l - 1)]);

  TScatterPlotViewerDlg& viewer = scatterplotviewer();
  // Declared before the first level is written and committed after the last header, so that it
  // spans all the saves of the run.
  tsavegroup outputs;
  std::int32_t k = requested;
  // Tells a stop during the reconstruction from a failure, since the lambda returns false for
  // both.
  bool stopped = false;
  // The level loop is a lambda so that its many early returns meet at one place, where the input
  // file is closed and the log ended.
  const bool ok = [&] {
    for (std::int32_t l = 1; l <= levels; ++l) {
      x.setsize(nr, nc);
      // The input stays open from level to level, and each call takes the next one; closeinfile
      // follows the loop.
      if (x.loaddata(datafilename(job.inputfn)) != 0) return false;
      if (levels > 1) {
        const std::string rule(ca ? 32 : 62, '*');
        log.writeline(rule);
        log.writeline("Matrix " + levellabels[static_cast<std::size_t>(l - 1)] + " in dataset " + job.inputfn);
        log.writeline(rule);
        log.lf(1);
      }
      extended total = 0, minimum = 0;
      if (ca) {
        if (!correspondencecheck(x, log, total, minimum)) return false;
      } else {
        total = svdfillmissing(x);
      }
      // The comparison copy holds the values the decomposition saw, so a
      // missing cell is compared with its replacement.
      if (job.reconstruct) recon.copyval(x);
      if (ca) {
        std::vector<std::int32_t> zerorows, zerocols;
        // Rewrites x in place and fills the row and column masses that the reconstruction and the
        // scaling use later. Rows and columns near zero are reported, and the run goes on.
        correspondencestandardise(x, total, job.keeptrivial, rmass, cmass, zerorows, zerocols);
        for (const std::int32_t i : zerorows) log.writeline("WARNING:  Row " + intstr(i) + " is approximately zero.");
        for (const std::int32_t j : zerocols)
          log.writeline("WARNING:  Column " + intstr(j) + " is approximately zero.");
      }
      smallint rank = 0;
      // Without the trivial factor the standardised cells are what is left
      // of cells whose largest singular value is 1: their rank is judged at
      // that scale, or rounding would count for a dimension.
      const extended scale = ca && !job.keeptrivial ? 1 : 0;
      // x, v and w already have their sizes: the result is the only failure.
      if (svdecomposesmatrix(x, v, w, nullptr, rank, scale) != 0) {
        showerror("ERROR: The singular value decomposition did not converge.");
        return false;
      }
      if (ca) log.lf(1);
      log.writeline("Matrix rank is " + intstr(rank));
      log.lf(1);
      // Must come before the first k columns are taken, because the kept factors are chosen by
      // position alone.
      svdsort(x, v, w);
      // No more factors can be kept than the rank allows: 5 requested at rank 3 keeps 3.
      k = std::min<std::int32_t>(k, rank);
      if (k < 1) {
        showerror(ca ? "ERROR: Matrix rank is zero, cannot proceed." : "ERROR: Matrix rank is zero.");
        return false;
      }
      // Sized here because k is known only after the rank. Copying the vectors leaves x and v
      // whole for the eigenvalue table, which covers the full rank.
      if (u.allocsize(nr, k) != 0 || vo.allocsize(nc, k) != 0) return false;
      for (std::int32_t i = 1; i <= nr; ++i)
        for (std::int32_t f = 1; f <= k; ++f) u.setvalue(i, f, x.getvalue(i, f));
      for (std::int32_t j = 1; j <= nc; ++j)
        for (std::int32_t f = 1; f <= k; ++f) vo.setvalue(j, f, v.getvalue(j, f));
      if (job.reconstruct) {
        std::vector<rankfit> fits;
        {
          // The inner block ends the progress display before the report is written.
          sys::progressscope wait("Calculating ...", nr, 10);
          // u and vo must still be unscaled here. The masses and the total let a correspondence
          // fit be set against the original table; a plain decomposition passes none and a total
          // of 1. A false result is treated as a stop by the user.
          if (!reconstructionfit(recon, u, vo, w, k, ca ? &rmass : nullptr, ca ? &cmass : nullptr, job.keeptrivial,
                                 ca ? total : 1, fitted, fits)) {
            stopped = true;
            return false;
          }
        }
        writereconstruction(log, fits, w, rank);
        log.lf(1);
        // Small against the total the proportions are taken of, whatever the unit.
        if (ca && minimum < 1e-7L * total) {
          log.writeline("WARNING: very small values in data matrix can screw up chi-squares.");
          log.lf(1);
        }
        log.writeline("Reconstructed matrix saved in file " + job.reconfn);
        log.lf(1);
      }
      // Carroll-Green-Schaffer scaling replaces w by sqrt((w + 1) / 2), so 0.62 becomes 0.9. It
      // has to follow the reconstruction, which needs the original values, and precede the saving,
      // the table and the score scaling, which all use the new ones.
      if (ca && job.method == 4)
        for (std::int32_t f = 1; f <= k; ++f) w[f] = std::sqrt((w[f] + 1) / 2);
      // Factors beyond k are stored as 0, which keeps the requested number of rows at any rank.
      for (std::int32_t f = 1; f <= requested; ++f) s.setvalue(f, 1, f <= k ? static_cast<float>(w[f]) : 0.0f);
      if (requested > 0 && s.savedata(job.svfn) != 0) return false;
      // Over the whole rank, from the unit vectors before they are cut to
      // the kept factors: the shares are of the matrix, not of what was kept.
      printeigentablepre(log, x, v, rank, "Singular Values", w);
      // From here on u and vo hold scores and no longer unit vectors, so nothing that needs the
      // vectors may move below this call.
      scaletwomodescores(u, vo, w, k, ca, job.method, rmass, cmass);
      svdsignrules(u, vo, k);
      if (u.savedata(job.rowfn) != 0 || vo.savedata(job.colfn) != 0) return false;
      // c is reused for all levels. Clearing it first removes the previous level's scores and
      // leaves 0 in the factors beyond k.
      for (std::int32_t i = 1; i <= nr + nc; ++i)
        for (std::int32_t f = 1; f <= requested; ++f) c.setvalue(i, f, 0.0f);
      for (std::int32_t i = 1; i <= nr; ++i)
        for (std::int32_t f = 1; f <= k; ++f) c.setvalue(i, f, u.getvalue(i, f));
      for (std::int32_t j = 1; j <= nc; ++j)
        for (std::int32_t f = 1; f <= k; ++f) c.setvalue(nr + j, f, vo.getvalue(j, f));
      if (c.savedata(job.combfn) != 0) return false;
      if (nr < displaylimit) {
        u.title = "Row Scores";
        vo.title = "Column Scores";
        for (std::int32_t i = 1; i <= nr; ++i) u.rdvn.lput(i, x.rdvn.lget(i));
        vo.rdvn.copy(v.rdvn);
        vo.rdvn.n = nc;
        u.display(log, pagesize, 7, 3);
        vo.display(log, pagesize, 7, 3);
      }
      // The viewer receives the combined scores level by level, with a flag for the first; its
      // plot is not shown until the outputs are committed.
      if (!viewer.setcoord(c, l == 1, l)) return false;
    }
    return true;
  }();
  // Runs after success and failure alike.
  x.closeinfile();
  if (!ok) {
    if (stopped) {
      log.writeline(stoppedlogline);
      log.browse();
    } else {
      log.done();
    }
    return false;
  }
  // Labels are set again for the headers, since the display branch in the loop is passed over when
  // nr reaches displaylimit.
  u.title = "Row Scores";
  vo.title = "Column Scores";
  for (std::int32_t i = 1; i <= nr; ++i) u.rdvn.lput(i, x.rdvn.lget(i));
  vo.rdvn.copy(v.rdvn);
  vo.rdvn.n = nc;
  for (std::int32_t f = 1; f <= k; ++f) {
    u.cdvn.lput(f, "R" + intstr(f));
    vo.cdvn.lput(f, "C" + intstr(f));
  }
  if (levelslabelled)
    for (std::int32_t l = 1; l <= levels; ++l) {
      u.df.ldvn.lput(l, levellabels[static_cast<std::size_t>(l - 1)]);
      vo.df.ldvn.lput(l, levellabels[static_cast<std::size_t>(l - 1)]);
      s.df.ldvn.lput(l, levellabels[static_cast<std::size_t>(l - 1)]);
    }
  if (requested > 0 && s.savehdr(job.svfn) != 0) return false;
  // One header serves all the levels of a dataset, hence its save after the loop, when the labels
  // are complete.
  if (u.savehdr(job.rowfn) != 0 || vo.savehdr(job.colfn) != 0 || c.savehdr(job.combfn) != 0) {
    log.done();
    return false;
  }
  if (job.reconstruct && fitted.save(job.reconfn) != 0) {
    log.done();
    return false;
  }
  // The log names the saved datasets and the plot opens only after this succeeds.
  if (!outputs.commit()) {
    log.done();
    return false;
  }
  log.writeline("Row scores saved as dataset " + job.rowfn);
  log.writeline("Column scores saved as dataset " + job.colfn);
  log.writeline("Combined row and column scores saved as dataset " + job.combfn);
  log.writeline("Singular values saved as dataset " + job.svfn);
  showmdsplot();
  log.browse();
  lastoutput = job.inputfn;
  return true;
}

}  // namespace

// The correspondence and keeptrivial fields stay at false, which selects the plain decomposition.
bool svdrun(const svdsettings& s) {
  twomodejob j;
  j.inputfn = s.inputfn;
  j.factors = s.factors;
  j.method = s.method;
  j.reconstruct = s.reconstruct;
  j.prefix = s.prefix;
  j.rowfn = s.rowfn;
  j.colfn = s.colfn;
  j.svfn = s.svfn;
  j.reconfn = s.reconfn;
  j.combfn = s.combfn;
  return twomoderun(j);
}

// The prefix is left empty, as this command does not offer one.
bool correspondencerun(const correspondencesettings& s) {
  twomodejob j;
  j.correspondence = true;
  j.inputfn = s.inputfn;
  j.factors = s.factors;
  j.method = s.method;
  j.reconstruct = s.reconstruct;
  j.keeptrivial = s.keeptrivial;
  j.rowfn = s.rowfn;
  j.colfn = s.colfn;
  j.svfn = s.svfn;
  j.reconfn = s.reconfn;
  j.combfn = s.combfn;
  return twomoderun(j);
}

}  // namespace vt
