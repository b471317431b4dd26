/*
 * Fits the consensus model to a table of respondents by items, in steps that hand their results on
 * through the object's members. builddata lays the input out as that table, getagreement turns it
 * into a matrix of respondents by respondents, getcompetence factors that matrix twice, and
 * getanswerkey weights the answers by the competences. The order matters, because getcompetence
 * overwrites the agreement with residuals and the multiple-choice key needs the alternatives that
 * getagreement gathers. A ready agreement matrix enters at getcompetence and has no answer key.
 */
#include "workbench/analysis/multivariate/tools/uconsensus.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "kernels/stats/usimilarity.h"
#include "textio/ulogfile.h"

namespace vt {

namespace {

// A threshold, not an equality test, so a missing cell written as 1E38f is still caught after it
// is widened from float.
bool consensusmissing(extended x) { return x >= 1E37L; }

// Falls back to the number when the label vector is too short or the label is empty, so an
// unlabelled cell in row 3, column 1 becomes item "3-1".
std::string consensuslabel(const tstrvec& v, std::int32_t i) {
  return v.n >= i && !v.getvalue(i).empty() ? v.getvalue(i) : intstr(i);
}

std::string consensusvaluetext(extended v) { return realstr(12, v == std::floor(v) ? 0 : 2, v); }

}  // namespace

bool tconsensus::allocatedata(std::int32_t unr, std::int32_t unc, std::int32_t unm, std::int32_t tod) {
  // The counts must match the number of cells builddata visits. With 4 rows, type 2 gives 4 * 3 /
  // 2 = 6 items and type 3 gives 4 * 3 = 12. Both use the rows alone, so the matrices have to be
  // square. Type 0 has no items and is refused by the default case.
  switch (tod) {
    case 1:
      nresp = unr;
      nitem = unc * unm;
      break;
    case 2:
      nresp = unm;
      nitem = unr * (unr - 1) / 2;
      break;
    case 3:
      nresp = unm;
      nitem = unr * (unr - 1);
      break;
    case 4:
      nresp = unm;
      nitem = unr * unc;
      break;
    default:
      return false;
  }
  return data.allocsize(nresp, nitem) && answerkey.allocsize(nitem) && competence.allocsize(nresp) &&
         diagnostic.allocsize(nresp) && agreement.allocsize(nresp, nresp) && data.rdvn.allocsize(nresp) &&
         data.cdvn.allocsize(nitem);
}

bool tconsensus::builddata(const tsmat3& u, std::int32_t tod) {
  if (!allocatedata(u.nr, u.nc, u.nm, tod)) return false;
  std::int32_t item = 0;
  // Adds one item from cell (j, k), filled for all respondents at once. The counter moves first
  // because items are numbered from 1.
  auto pair = [&](std::int32_t j, std::int32_t k) {
    ++item;
    data.cdvn.setvalue(item, consensuslabel(u.rdvn, j) + "-" + consensuslabel(u.cdvn, k));
    for (std::int32_t l = 1; l <= nresp; ++l) data.setvalue(l, item, u.getvalue(l, j, k));
  };
  if (tod == 1) {
    // Column k of level l becomes item (l - 1) * nc + k: with 10 columns, column 3 of level 2 is
    // item 13.
    for (std::int32_t l = 1; l <= u.nm; ++l)
      for (std::int32_t k = 1; k <= u.nc; ++k) {
        ++item;
        data.cdvn.setvalue(
            item, u.nm > 1 ? consensuslabel(u.mdvn, l) + "-" + consensuslabel(u.cdvn, k) : consensuslabel(u.cdvn, k));
        for (std::int32_t j = 1; j <= nresp; ++j) data.setvalue(j, item, u.getvalue(l, j, k));
      }
    for (std::int32_t j = 1; j <= nresp; ++j) data.rdvn.setvalue(j, consensuslabel(u.rdvn, j));
    return true;
  }
  for (std::int32_t l = 1; l <= nresp; ++l) data.rdvn.setvalue(l, consensuslabel(u.mdvn, l));
  // The key is later read back cell by cell in this same order, so a change here needs the same
  // change in copybackanswerkey.
  for (std::int32_t j = 1; j <= u.nr; ++j) {
    if (tod == 2) {
      for (std::int32_t k = 1; k < j; ++k) pair(j, k);
    } else {
      for (std::int32_t k = 1; k <= u.nc; ++k)
        if (tod == 4 || k != j) pair(j, k);
    }
  }
  return true;
}

void tconsensus::getalternatives() {
  alternatives.clear();
  for (std::int32_t i = 1; i <= data.nr; ++i)
    for (std::int32_t j = 1; j <= data.nc; ++j) {
      const float v = data.getvalue(i, j);
      if (!consensusmissing(v)) alternatives.push_back(v);
    }
  // The sort has to come first, since unique drops only neighbouring duplicates. The ascending
  // order also decides ties in getmultiplechoicekey.
  std::sort(alternatives.begin(), alternatives.end());
  alternatives.erase(std::unique(alternatives.begin(), alternatives.end()), alternatives.end());
}

bool tconsensus::getagreement() {
  bool ok = false;
  singlealternative = false;
  agreement.deallocate();
  switch (method) {
    case 0:
      // The correlation call does not take this list; it is gathered for getmultiplechoicekey,
      // which serves this method as well.
      getalternatives();
      ok = rowcorrelations(agreement, data, false, pi);
      break;
    case 1:
      getalternatives();
      singlealternative = numalt() == 1;
      // With one alternative the plain share of matches (the routine's rule
      // for an alternative count of 1E37 or more).
      ok = matchesamongrows(agreement, data, singlealternative ? 1E37f : static_cast<float>(numalt()));
      break;
    case 2:
      ok = rowcorrelations(agreement, data, true, 0);
      break;
    default:
      return false;
  }
  if (!ok) return false;
  agreement.rdvn.copy(data.rdvn);
  agreement.cdvn.copy(data.rdvn);
  // The factoring would take a missing marker as a huge agreement, so such cells become 0 and
  // badresps lets the caller warn about it.
  for (std::int32_t i = 1; i <= agreement.nr; ++i)
    for (std::int32_t j = 1; j <= agreement.nc; ++j)
      if (consensusmissing(agreement.getvalue(i, j))) {
        agreement.setvalue(i, j, 0.0f);
        badresps = true;
      }
  agreement.title = "Agreement among respondents";
  return true;
}

bool tconsensus::getcompetence() {
  const std::int32_t n = agreement.nr;
  if (!competence.allocsize(n) || !diagnostic.allocsize(n)) return false;
  if (!minres.execute(agreement, competence, eigenvalue)) return false;
  // The same minres object runs again below, so its flag is copied before the second run can
  // replace it.
  competenceconverged = minres.converged;
  negativecompetence = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (competence.getvalue(i) < 0) ++negativecompetence;
  // Takes out what the first factor explains: an agreement of 0.50 between competences 0.8 and 0.6
  // leaves 0.50 - 0.48 = 0.02. The diagonal stays as it was, as the factoring ignores it.
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const float r = static_cast<float>(agreement.getvalue(i, j) - competence.getvalue(i) * competence.getvalue(j));
      agreement.setvalue(i, j, r);
      agreement.setvalue(j, i, r);
    }
  if (!minres.execute(agreement, diagnostic, diagnosticeigenvalue)) return false;
  diagnosticconverged = minres.converged;
  // Eigenvalues of 6 and 1.5 give a ratio of 4. A second eigenvalue near zero or below it gives a
  // fixed 100 instead of a division, which getassessmentmsg then reads as a large ratio.
  eigenratio = diagnosticeigenvalue >= 1e-7L ? eigenvalue / diagnosticeigenvalue : 100;
  return true;
}

// The first test that holds wins, so a failed convergence hides the ratio, and a weak ratio hides
// negative competences. A ratio of exactly 3 counts as large.
void tconsensus::getassessmentmsg() {
  if (!competenceconverged)
    assessmentmsg =
        "Since the minres procedure did not converge it is inappropriate to \rassess the fit of the consensus model.";
  else if (eigenratio < 3)
    assessmentmsg =
        "The weak eigenratio indicates lack of fit to the consensus model \r-- most likely, your respondents are drawn "
        "from a mix of two cultures.";
  else if (negativecompetence > 0)
    assessmentmsg =
        "The large eigenratio indicates good fit to the consensus model. \rHowever there are some negative "
        "competenceetence scores, which indicates lack of fit.";
  else
    assessmentmsg =
        "The large eigenratio and the lack of negative competenceetence scores \rindicates a good fit to the consensus "
        "model.";
}

bool tconsensus::getmultiplechoicekey(logfile& log) {
  const std::int32_t a = numalt();
  // A competence of 1 would make log(1 - d) infinite, and the lower bound keeps every weight
  // positive. The scores are changed in place, so a caller who wants them unclamped must save them
  // first.
  for (std::int32_t j = 1; j <= competence.n; ++j)
    competence.setvalue(j, std::clamp<extended>(competence.getvalue(j), 1e-7L, 0.9999999L));
  std::vector<extended> e(static_cast<std::size_t>(a)), f(e.size()), w(e.size());
  for (std::int32_t i = 1; i <= data.nc; ++i) {
    std::fill(e.begin(), e.end(), 0);
    std::fill(f.begin(), f.end(), 0);
    std::fill(w.begin(), w.end(), 0);
    for (std::int32_t j = 1; j <= data.nr; ++j) {
      const float v = data.getvalue(j, i);
      // An exact comparison is enough because the list was built from these same cells. A missing
      // answer is not in the list and is skipped.
      const auto at = std::find(alternatives.begin(), alternatives.end(), v);
      if (at == alternatives.end()) continue;
      const auto p = static_cast<std::size_t>(at - alternatives.begin());
      const extended d = competence.getvalue(j);
      w[p] += d;
      f[p] += 1;
      e[p] += std::log(a * d + 1) - std::log(1 - d);
    }
    // The best starts at none, so an item that no one answered with a
    // listed alternative keeps the key 0.
    extended best = 0, bestvalue = 0;
    // Only a strictly larger sum replaces the best, so a tie goes to the smaller alternative.
    for (std::size_t p = 0; p < e.size(); ++p)
      if (e[p] > best) {
        best = e[p];
        bestvalue = alternatives[p];
      }
    answerkey.setvalue(i, bestvalue);
    extended se = 0, sw = 0;
    for (std::size_t p = 0; p < e.size(); ++p) {
      se += e[p];
      sw += w[p];
    }
    if (se > 0)
      for (extended& x : e) x /= se;
    // Turns the weights into shares, which the table multiplies by nresp. With two respondents of
    // competence 0.9 and 0.3 giving different answers, the shares are 0.75 and 0.25, printed as
    // 1.50 and 0.50.
    if (sw > 0)
      for (extended& x : w) x /= sw;
    if (fancyprint) {
      log.lf(1);
      log.writeline("ITEM " + intstr(i) + ":  " + data.cdvn.getvalue(i));
      log.lf(1);
      log.writeline(padleft("Response", 12) + padleft("Frequency", 12) + padleft("Wtd. Freq.", 12));
      log.writeline(padleft("-----------", 12) + padleft("-----------", 12) + padleft("-----------", 12));
      for (std::size_t p = 0; p < e.size(); ++p)
        log.writeline(consensusvaluetext(alternatives[p]) + realstr(12, 0, f[p]) + realstr(12, 2, nresp * w[p]));
    }
  }
  if (fancyprint) log.lf(1);
  return true;
}

bool tconsensus::getintervalkey() {
  for (std::int32_t i = 1; i <= data.nc; ++i) {
    extended s = 0, c = 0;
    for (std::int32_t j = 1; j <= data.nr; ++j) {
      const float v = data.getvalue(j, i);
      if (consensusmissing(v)) continue;
      s += v * competence.getvalue(j);
      c += competence.getvalue(j);
    }
    // Answers 4 and 7 with competences 0.8 and 0.4 give (3.2 + 2.8) / 1.2 = 5. When no one
    // answered, both sums are 0 and so is the key.
    answerkey.setvalue(i, std::fabs(c) < 1e-7L ? s : s / c);
  }
  return true;
}

bool tconsensus::getanswerkey(logfile& log) {
  if (method == 0 || method == 1) return getmultiplechoicekey(log);
  if (method == 2) return getintervalkey();
  return false;
}

}  // namespace vt
