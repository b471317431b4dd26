/*
 * Fits a continuous core-periphery model to each network in a list and saves two tables: one row
 * per node with its coreness, and one row per network with its fit. Each dataset is loaded,
 * cleared of missing cells, made symmetric and passed to one of two estimators, which share the
 * same measure of fit. A dataset that cannot be used is left out and the loop goes on. The rows
 * are gathered in memory, and the tables are written after the loop.
 */
#include "workbench/analysis/subgroups/vt_multiplecp.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utevec.h"
#include "kernels/linalg/uminres.h"
#include "kernels/linalg/usymeigen.h"
#include "kernels/stats/utcorr.h"
#include "platform/system/files.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

// Indexed by the method setting, where 1 means the second entry and any other value the first; the
// run chooses the estimator by the same test.
const char* const multiplecpmethods[2] = {"Minres", "Eigenvector"};

namespace {

// Correlates each off-diagonal cell with the product of the two nodes' scores. With scores 0.8,
// 0.5 and 0.1, cell (1,2) is set against 0.40 and cell (2,3) against 0.05; three nodes give six
// cases, as both directions count. The diagonal is skipped because it holds no tie between two
// nodes. x must have at least as many rows and columns as c has elements.
double multiplecpfit(const tsmat& x, const std::vector<double>& c) {
  tcorr r;
  const auto n = static_cast<std::int32_t>(c.size());
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j)
        r.addcase(static_cast<double>(x.fget(i, j)),
                  c[static_cast<std::size_t>(i - 1)] * c[static_cast<std::size_t>(j - 1)]);
  tcorrrec out;
  r.calc(out);
  return out.corr;
}

bool multiplecplisted(const std::string& line) {
  const std::string h = headerfilename(line);
  return !h.empty() && sys::fileexists(h);
}

}  // namespace

// Works on a copy, because symeigenleading replaces its matrix with the vectors, while x is still
// needed for the fit. On failure c and fit are left as they were.
bool multiplecpeigenvector(const tsmat& x, std::vector<double>& c, double& fit) {
  const std::int32_t n = x.nr;
  tsmat a;
  a.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) a.fput(i, j, x.fget(i, j));
  tevec d;
  // Only the leading vector is used, and positivize fixes its sign
  // (core/vectors/eigensign.h).
  if (!symeigenleading(a, d, 1)) return false;
  tdvec v;
  v.allocsize(n);
  for (std::int32_t i = 1; i <= n; ++i) v.setvalue(i, static_cast<double>(a.fget(i, 1)));
  // An eigenvector is determined only up to its sign, so without this step the same network could
  // give scores of either sign.
  v.positivize();
  c.assign(static_cast<std::size_t>(n), 0.0);
  for (std::int32_t i = 1; i <= n; ++i) c[static_cast<std::size_t>(i - 1)] = v.getvalue(i);
  fit = multiplecpfit(x, c);
  return true;
}

bool multiplecpminres(const tsmat& x, std::vector<double>& c, double& fit) {
  tminres m;
  tevec v;
  extended e = 0;
  if (!m.execute(x, v, e)) return false;
  const std::int32_t n = x.nr;
  c.assign(static_cast<std::size_t>(n), 0.0);
  for (std::int32_t i = 1; i <= n; ++i) c[static_cast<std::size_t>(i - 1)] = static_cast<double>(v.getvalue(i));
  // The fit comes from multiplecpfit and not from e, so the figures of both methods can be
  // compared.
  fit = multiplecpfit(x, c);
  return true;
}

bool runmultiplecp(const multiplecpsettings& s) {
  logfile log("Batch Processed Continous Core-Periphery Models", logbanner);
  std::string joined;
  for (const std::string& line : s.inputs) joined += (joined.empty() ? "" : ",") + line;
  log.putstr("Input datasets:", "");
  log.writeline("  " + joined);
  log.putstr("Method:", multiplecpmethods[s.method == 1 ? 1 : 0]);
  log.outfile("Output node-level scores:", s.scoresfn);
  log.outfile("Output network-level fits:", s.fitsfn);
  log.lf(1);

  struct scorerow {
    std::int32_t line, node;
    double c;
    std::string label;
  };
  struct fitrow {
    std::int32_t n;
    double fit;
    std::string label;
  };
  std::vector<scorerow> scores;
  std::vector<fitrow> fits;
  const auto lines = static_cast<std::int32_t>(s.inputs.size());
  {
    sys::progressscope scope("", lines, lines);
    for (std::int32_t k = 1; k <= lines; ++k) {
      const std::string& line = s.inputs[static_cast<std::size_t>(k - 1)];
      // Stopping ends the loop but not the run: the datasets finished so far still go into both
      // tables.
      if (scope.monitor().tick()) break;
      // A dataset that cannot be used keeps its line number and is named in
      // the log, so the scores of the others still line up with the list.
      if (!multiplecplisted(line)) {
        // An empty line in the list is passed over silently; only a line with text is reported.
        if (!trimcontrols(line).empty()) log.writeline("Dataset " + line + " does not exist: left out.");
        continue;
      }
      tsmatds m;
      if (!m.load(line)) {
        log.writeline("Dataset " + line + " cannot be read: left out.");
        continue;
      }
      if (m.nr != m.nc) {
        log.writeline("Dataset " + line + " is not square: left out.");
        continue;
      }
      const std::int32_t n = m.nr;
      // A missing cell is no tie strength.
      if (const std::int64_t missing = recodemissingcells(m); missing > 0)
        writemissingrecoded(log, "coreness", line, missing);
      // Has to follow the recoding of missing cells: a missing code is a huge number and would win
      // as the larger of its pair. Cells of 2 and 5 both become 5, which gives the estimators the
      // symmetric matrix they work on.
      m.symmetrize(1);  // the larger of each pair
      std::vector<double> c;
      double fit = 0;
      if (!(s.method == 1 ? multiplecpeigenvector(m, c, fit) : multiplecpminres(m, c, fit))) {
        log.writeline("Dataset " + line + ": no core/periphery fit was found; left out.");
        continue;
      }
      const std::string name = barename(line);
      // Each score keeps k, the dataset's place in the list, and not a count of the datasets used.
      // If the second of three is left out, the Dataset column holds 1 and 3.
      for (std::int32_t i = 1; i <= n; ++i)
        scores.push_back({k, i, c[static_cast<std::size_t>(i - 1)], name + "-" + m.getrowlabel(i)});
      // Fits carry no place number, so in that same case the second fit row belongs to the third
      // dataset and only its label tells.
      fits.push_back({n, fit, name});
      scope.monitor().step(k);
    }
  }

  tsavegroup outputs;
  tsmatds sc;
  const auto nscores = static_cast<std::int32_t>(scores.size());
  sc.allocsize(nscores, 3);
  sc.alloclabels(0);
  sc.cdvn.setvalue(1, "Dataset");
  sc.cdvn.setvalue(2, "Node");
  sc.cdvn.setvalue(3, "Coreness");
  for (std::int32_t r = 1; r <= nscores; ++r) {
    const scorerow& x = scores[static_cast<std::size_t>(r - 1)];
    sc.setvalue(r, 1, static_cast<float>(x.line));
    sc.setvalue(r, 2, static_cast<float>(x.node));
    sc.setvalue(r, 3, static_cast<float>(x.c));
    sc.rdvn.setvalue(r, x.label);
  }
  sc.title = "Coreness scores";
  // A failed save ends the run at once, before the fit table is built and before the group is
  // committed.
  if (!sc.save(s.scoresfn)) return false;
  writematrix(log, sc, 32000, -1, -1, 1, "0", ".");

  tsmatds ft;
  const auto nfits = static_cast<std::int32_t>(fits.size());
  ft.allocsize(nfits, 2);
  ft.alloclabels(2);
  for (std::int32_t r = 1; r <= nfits; ++r) {
    const fitrow& x = fits[static_cast<std::size_t>(r - 1)];
    ft.setvalue(r, 1, static_cast<float>(x.n));
    // A correlation of 1E37 or more marks one that could not be computed, and is stored as the
    // missing value so that it does not pass for a fit.
    ft.fput(r, 2, x.fit >= 1E37 ? static_cast<double>(missingvalue) : x.fit);
    ft.rdvn.setvalue(r, x.label);
  }
  ft.title = "Fit to the CP model: Core-Peripheriness";
  if (!ft.save(s.fitsfn)) return false;
  writematrix(log, ft, 32000, -1, -1, 1, "0", ".");
  // Committed only after both tables were saved, and before the log is shown.
  if (!outputs.commit()) return false;
  log.browse();
  return true;
}

}  // namespace vt
