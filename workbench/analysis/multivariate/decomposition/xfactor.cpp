/*
 * Runs the factor analysis level by level: each level yields a correlation matrix, either read
 * directly or computed from raw data, from which factors are extracted, cut to the wanted number,
 * optionally rotated and saved. The data of each output are written inside the loop, while its
 * header follows after the last level, when the number of levels and the common width are settled.
 * The settings object is shared with the dialog and lives as long as the program, so values
 * changed during a run are still there at the next one. A tsavegroup spans the writes and is
 * committed only after the last header.
 */
#include "workbench/analysis/multivariate/decomposition/xfactor.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/linalg/factoranalysis.h"
#include "kernels/linalg/umatroutines.h"
#include "kernels/linalg/usvd.h"
#include "textio/eigentables.h"
#include "platform/system/messages.h"
#include "textio/ugeneralformat.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"

namespace vt {

// One static object, made at the first call and handed out by reference, so the dialog starts from
// the previous answers.
factorsettings& factoranswers() {
  static factorsettings s;
  return s;
}

// Must also read back what factormethodword writes, because the dialog is filled with those words:
// "MINIMUM RESIDUALS" gives 2 and "UNKNOWN" gives 9 again.
smallint factormethodcode(const std::string& text) {
  if (matchesany(text, "p|c", true)) return 1;
  if (matchesany(text, "m", true)) return 2;
  return 9;
}

smallint factorrotationcode(const std::string& text) {
  if (trimset(text, " ").empty() || matchesany(text, "n", true)) return 0;
  if (matchesany(text, "v", true)) return 1;
  if (matchesany(text, "q", true)) return 2;
  return 0;
}

std::string factormethodword(smallint method) {
  if (method == 1) return "PRINCIPAL COMPONENTS";
  if (method == 2) return "MINIMUM RESIDUALS";
  return "UNKNOWN";
}

std::string factorrotationword(smallint rotation) {
  static const char* const words[] = {"NONE", "VARIMAX", "QUARTIMAX"};
  // The range test protects the array index, since the code is a plain integer.
  return rotation >= 0 && rotation <= 2 ? words[rotation] : "UNKNOWN";
}

namespace {

// The first missing cell of r in the lower triangle with its diagonal, as
// (row, column); (0, 0) when none is missing.
std::pair<std::int32_t, std::int32_t> firstmissingcorrelation(const smatrix& r) {
  // Each step looks at both (i, j) and (j, i), so the whole matrix is covered although only
  // lower-triangle positions are returned: a gap at (2, 5) is reported as (5, 2). Cells count from
  // 1, so (0, 0) cannot be a real position.
  for (std::int32_t i = 1; i <= r.nr; ++i)
    for (std::int32_t j = 1; j <= i; ++j)
      if (ismissing(r.getvalue(i, j)) || ismissing(r.getvalue(j, i))) return {i, j};
  return {0, 0};
}

}  // namespace

bool factoranalysisrun(factorsettings& s) {
  logfile log("Factor Analysis", logbanner);
  log.putstr("Method of extraction:", factormethodword(s.method));
  log.putstr("Method of rotation:", factorrotationword(s.rotation));
  log.putstr("Minimum eigenvalue to retain:", generalformat(s.mineigen, 7));
  log.putstr("Data type:", s.typetext);
  log.dataset(s.inputfn);
  log.lf(2);
  const std::string type = trimset(s.typetext, " ");
  // The first character alone decides: "1-mode correlation matrix" gives 1 and "Raw - 2-mode"
  // gives 2. Any other start leaves s.type as it was. The cast to unsigned char is needed because
  // toupper is undefined for negative values.
  const char first = type.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
  if (first == '1' || first == 'C') s.type = 1;
  if (first == '2' || first == 'R') s.type = 2;
  const bool raw = s.type == 2;
  // Taken before the minimum residuals branch can lower s.factors, so k stays the number that was
  // asked for.
  const std::int32_t k = s.factors;

  smatrix h;
  // The work sits in a lambda so that each early return still reaches the closing of the input and
  // the display of the log below.
  const bool ok = [&] {
    if (h.loadhdr(headerfilename(s.inputfn)) != 0) return false;
    const std::int32_t levels = std::max(h.df.nl, 1);
    h.df.ldvn.returnblank = false;
    if (levels > 1) {
      // Written to the caller's settings, so the 0 remains after the run.
      s.mineigen = 0;
      log.writeline("Mineigen condition ignored for datasets with multiple layers.");
      log.lf(1);
    }
    // A correlation matrix has no cases, hence n = 0; p is the number of variables in both kinds
    // of input.
    const std::int32_t n = raw ? h.nr : 0, p = h.nc;
    if (!raw && h.nr != h.nc) {
      showerror("ERROR: A correlation matrix must be square; " + s.inputfn + " has " + intstr(h.nr) + " rows and " +
                intstr(h.nc) + " columns.");
      return false;
    }
    smatrix r, l, c, sc, ev;
    evector e;
    if (r.copydef(h) != 0 || r.allocsize(p, p) != 0 || l.allocsize(p, p) != 0 || e.allocsize(p) != 0 ||
        ev.allocsize(p, 1) != 0)
      return false;
    // For raw data the rows of h are cases, while both sides of r are variables, so r takes its
    // row and column labels from the columns of h.
    r.setsize(p, p);
    r.rdvn.copy(h.cdvn);
    r.rdvn.n = p;
    r.cdvn.copy(h.cdvn);
    r.cdvn.n = p;
    if (raw && (c.allocsize(p, p) != 0 || sc.allocsize(n, p) != 0)) return false;
    c.title = "Factor score coefficients";
    sc.title = "Factor scores";
    smatrix& x = h;  // the raw data of each level, read into the header's matrix
    if (raw && x.allocsize(n, p) != 0) return false;
    // Scores need the cases, which only raw data have. The comparison is exact, so "none" in small
    // letters counts as a dataset name.
    const bool wantscores = raw && s.scoresfn != "NONE";
    std::int32_t savedcols = -1;  // the loadings' width, fixed by the first level
    std::int32_t scorecols = 0;
    tsavegroup outputs;
    // No level number is passed to loaddata or savedata, so the levels depend on these calls being
    // made once per level and in order.
    for (std::int32_t lv = 1; lv <= levels; ++lv) {
      if (levels > 1) {
        const std::string rule(62, '*');
        log.writeline(rule);
        log.writeline("Matrix " + h.df.ldvn.sget(lv) + " in dataset " + s.inputfn);
        log.writeline(rule);
        log.lf(1);
      }
      if (raw) {
        x.setsize(n, p);
        if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
        // A missing value is left out of its variable's mean, deviation and correlations.
        writemissingleftout(log, countmissingcells(x));
        std::vector<std::int32_t> novariance;
        if (!standardizedcorrelations(x, r, novariance)) {
          for (const std::int32_t j : novariance) showerror("ERROR: Variable " + intstr(j) + " has no variance.");
          return false;
        }
      } else {
        r.setsize(p, p);
        if (r.loaddata(datafilename(s.inputfn)) != 0) return false;
      }
      // An unknown correlation has no place in an eigen-decomposition.
      if (const auto [i, j] = firstmissingcorrelation(r); i > 0) {
        showerror("ERROR: The correlation of variables " + intstr(j) + " and " + intstr(i) + " in " + s.inputfn +
                  (levels > 1 ? " (matrix " + intstr(lv) + ")" : std::string()) +
                  " is missing; factor analysis needs every correlation. Nothing was saved.");
        return false;
      }
      l.setsize(p, p);
      // The extraction writes its loadings into l, so it gets a copy; r must stay intact for the
      // score coefficients further down.
      l.copyval(r);
      l.rdvn.copy(r.cdvn);
      l.rdvn.n = p;
      l.cdvn.dealloc();
      std::int32_t extracted = 0;
      if (s.method == 1) {
        extracted = principalfactors(l, e);
      } else if (s.method == 2) {
        // There cannot be more factors than variables: 10 asked for with 6 variables becomes 6,
        // and that stays in the settings.
        if (p < s.factors) s.factors = static_cast<smallint>(p);
        minresend end = minresend::asked;
        extracted = minresfactors(r, s.factors, s.minrestol, s.minresmaxit, s.mineigen, l, e, end);
        if (end == minresend::flipped) showerror("ERROR: Opposite sign convergence: TRUE");
        if (end == minresend::notconverged)
          sys::messagebox(sys::msgkind::warning, "Warning: MINRES procedure failed to converge.");
      } else {
        return false;  // no such extraction: the log names the method UNKNOWN
      }
      // A negative count means the extraction failed; 0 means it ran but found nothing to keep,
      // which is handled after the table is printed.
      if (extracted < 0) return false;
      printeigentable(log, e, "eigenvalues", extracted);
      if (extracted == 0) {
        // Nothing to keep: the loadings and scores of this level would be
        // empty tables. Minimum residuals has said why in its box.
        if (s.method == 1) showerror("ERROR: Matrix rank is zero.");
        return false;
      }
      l.setsize(p, extracted);
      reflectcolumns(l);
      // Counts the leading eigenvalues that reach the minimum and stops at the first that does
      // not, which relies on descending order. For 2.5, 1.2, 0.8 with a minimum of 1, m is 2; with
      // k = 10 two factors are kept, with k = 1 only one.
      std::int32_t m = 0;
      while (m < extracted && e.fget(m + 1) >= s.mineigen) ++m;
      const std::int32_t kept = std::min(k, m);
      l.setsize(p, kept);
      l.title = "Unrotated Factor Loadings";
      l.display(log, pagesize, 7, 3);
      if (s.rotation != 0 && kept > 0) {
        varimax(l, kept, s.rotation);
        l.title = "Rotated Factor Loadings";
        l.display(log, pagesize, 7, 3);
      }
      // Every level of a dataset has one width: the first level's.
      if (savedcols < 0) savedcols = kept;
      for (std::int32_t j = kept + 1; j <= savedcols; ++j)
        for (std::int32_t i = 1; i <= p; ++i) l.setvalue(i, j, 0.0f);
      l.setsize(p, savedcols);
      if (l.savedata(s.loadingsfn) != 0) return false;
      // All extracted eigenvalues are saved, not just those of the kept factors; the remaining
      // rows up to p are set to 0.
      for (std::int32_t j = 1; j <= p; ++j) ev.setvalue(j, 1, static_cast<float>(j <= extracted ? e.fget(j) : 0));
      if (ev.savedata(s.eigenfn) != 0) return false;
      if (wantscores) {
        if (scorecols == 0) scorecols = savedcols;
        c.setsize(p, scorecols);
        // The flag is true only for unrotated principal components. Rotation mixes the columns,
        // after which an eigenvalue in e no longer belongs to the loading column of the same
        // number.
        if (!factorscorecoefficients(r, l, e, kept, scorecols, s.method == 1 && s.rotation == 0, c)) return false;
        if (c.savedata(s.coefsfn) != 0) return false;
        sc.setsize(n, scorecols);
        factorscores(x, c, sc);
        if (sc.savedata(s.scoresfn) != 0) return false;
        sc.display(log, pagesize, 0, 3);
      }
    }
    // Gives an output the level count of the input, and its level labels if it has any. It is used
    // just before each savehdr, because the header carries both.
    auto levellabels = [&](matrix& m) {
      m.df.setnl(levels);
      if (h.df.ldvn.hasval())
        for (std::int32_t lv = 1; lv <= levels; ++lv) m.df.ldvn.lput(lv, h.df.ldvn.sget(lv));
    };
    l.title = s.rotation != 0 ? "Rotated Factor Loadings" : "Unrotated Factor Loadings";
    levellabels(l);
    if (l.savehdr(s.loadingsfn) != 0) return false;
    ev.title = "Eigenvalues";
    ev.rdvn.dealloc();
    ev.cdvn.lput(1, "Eigenvalue");
    levellabels(ev);
    if (ev.savehdr(s.eigenfn) != 0) return false;
    if (wantscores) {
      c.rdvn.copy(h.cdvn);
      c.rdvn.n = p;
      for (std::int32_t j = 1; j <= scorecols; ++j) {
        c.cdvn.lput(j, "F" + intstr(j));
        sc.cdvn.lput(j, "F" + intstr(j));
      }
      sc.rdvn.copy(h.rdvn);
      sc.rdvn.n = n;
      levellabels(c);
      levellabels(sc);
      if (c.savehdr(s.coefsfn) != 0 || sc.savehdr(s.scoresfn) != 0) return false;
    }
    // The commit comes before the log lines, so the log does not report datasets as saved when it
    // fails.
    if (!outputs.commit()) return false;
    if (wantscores) {
      log.outfile("Factor scores saved as dataset ", s.scoresfn);
      log.outfile("Factor score coefficients saved as dataset ", s.coefsfn);
    }
    log.outfile("Factor loadings saved as dataset ", s.loadingsfn);
    log.outfile("Eigenvalues saved as dataset ", s.eigenfn);
    return true;
  }();
  // Reached on success and failure alike, so the input is closed and the user sees the log in both
  // cases.
  h.closeinfile();
  log.browse();
  // The default file stays what it was: the handler passes lastoutput on
  // unchanged.
  return ok;
}

}  // namespace vt
