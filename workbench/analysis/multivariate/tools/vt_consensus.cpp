/*
 * Carries out a whole consensus analysis from one settings record, writing a log and saving the
 * result datasets. A ready agreement matrix goes straight to the factoring, while raw answers
 * first pass through builddata and getagreement. Both routes then share the factoring, the saving
 * of scores and the assessment of fit. Only raw answers lead to an answer key, which is folded
 * back into the shape of the input. The output group is committed as the last step, after the
 * saves have succeeded.
 */
#include "workbench/analysis/multivariate/tools/vt_consensus.h"

#include <string>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "textio/ulogfile.h"
#include "textio/uvectorio.h"
#include "workbench/analysis/multivariate/tools/uconsensus.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"

namespace vt {

namespace {

// The answer key in the shape of the input (nothing for a ready agreement
// matrix): a key per column and level of profiles, an n x n matrix with a
// missing diagonal for square matrices, every cell for rectangular ones.
bool copybackanswerkey(const tconsensus& m, const tsmat3& u, std::int32_t tod, tsmatds& key) {
  // Profiles turn round: the input's columns become the key's rows and its levels the key's
  // columns, so 10 columns in 2 levels give a 10 x 2 key.
  const bool profiles = tod == 1;
  const std::int32_t nr = profiles ? u.nc : u.nr, nc = profiles ? u.nm : u.nc;
  if (!key.allocsize(nr, nc)) return false;
  key.title = "Answer Key";
  // The labels of the input's dimensions that the key's rows and columns
  // follow, when it has them.
  const tstrvec& rowlabels = profiles ? u.cdvn : u.rdvn;
  const tstrvec& collabels = profiles ? u.mdvn : u.cdvn;
  // The answer is the last of these allocations that ran.
  bool allocated = true;
  if (rowlabels.n >= nr && (allocated = key.rdvn.allocsize(nr)))
    for (std::int32_t i = 1; i <= nr; ++i) key.rdvn.setvalue(i, rowlabels.getvalue(i));
  if (collabels.n >= nc && (allocated = key.cdvn.allocsize(nc)))
    for (std::int32_t j = 1; j <= nc; ++j) key.cdvn.setvalue(j, collabels.getvalue(j));
  if (!profiles && (allocated = key.mdvn.allocsize(1))) key.mdvn.setvalue(1, "Key");
  std::int32_t item = 0;
  // Each call moves on to the next item, so the loops below must visit the cells in the order in
  // which builddata numbered them.
  auto next = [&] { return static_cast<float>(m.answerkey.getvalue(++item)); };
  switch (tod) {
    case 1:
      for (std::int32_t l = 1; l <= nc; ++l)
        for (std::int32_t k = 1; k <= nr; ++k) key.setvalue(k, l, next());
      break;
    case 2:
      // One item fills both halves of the symmetric matrix. Items 1, 2 and 3 go to cells (2,1),
      // (3,1) and (3,2) and to their mirror cells.
      for (std::int32_t j = 1; j <= nr; ++j) {
        key.setvalue(j, j, 1E38f);
        for (std::int32_t k = 1; k < j; ++k) {
          const float v = next();
          key.setvalue(j, k, v);
          key.setvalue(k, j, v);
        }
      }
      break;
    case 3:
      for (std::int32_t j = 1; j <= nr; ++j)
        for (std::int32_t k = 1; k <= nc; ++k) key.setvalue(j, k, k == j ? 1E38f : next());
      // next() runs only off the diagonal, so a diagonal cell uses up no item. A 3 x 3 matrix
      // takes 6 items.
      break;
    default:
      for (std::int32_t j = 1; j <= nr; ++j)
        for (std::int32_t k = 1; k <= nc; ++k) key.setvalue(j, k, next());
      break;
  }
  return allocated;
}

void consensusmatrix(logfile& log, const tmat& m) { writematrix(log, m, pagesize, 0, 2, 1, "0", "."); }

}  // namespace

bool consensusrun(const consensussettings& s) {
  tconsensus m;
  tsmat3ds input;
  tsmatds key;
  logfile log("Consensus Analysis", logbanner);
  log.putstr("Type of data: ", s.typetext);
  log.putstr("Analytic model: ", s.modeltext);
  log.putfn("Input dataset: ", s.inputfn);
  log.putfn("Competence scores:", s.competencefn);
  log.putfn("Answer key:", s.answerkeyfn);
  log.putfn("2nd factor loadings:", s.diagnosticsfn);
  log.putfn("Agreement matrix:", s.agreementfn);
  m.method = s.method;
  m.pi = strtoextdef(s.proptrue, 0.5L);
  if (s.method == 0) log.putstr("Prior proportion of true items:", realstr(0, 3, m.pi));
  const bool ready = s.tod == 0;
  tsavegroup outputs;
  // The steps sit in a lambda so that every early return ends at the one failure branch below,
  // where the log is finished without being shown.
  const bool ok = [&] {
    if (ready) {
      if (!m.agreement.load(s.inputfn)) return false;
      if (m.agreement.nr != m.agreement.nc) {
        showerror("ERROR: The agreement matrix must be square; " + s.inputfn + " has " + intstr(m.agreement.nr) +
                  " rows and " + intstr(m.agreement.nc) + " columns.");
        return false;
      }
      // The factoring reads cells as they are: a missing one would enter
      // as 1E38.
      bool missing = false;
      for (std::int32_t i = 1; i <= m.agreement.nr; ++i)
        for (std::int32_t j = 1; j <= m.agreement.nc; ++j)
          if (m.agreement.getvalue(i, j) >= 1E37f) {
            m.agreement.setvalue(i, j, 0.0f);
            // A missing diagonal is zeroed without a warning, because the factoring ignores the
            // diagonal.
            missing = missing || i != j;
          }
      if (missing) {
        log.lf(1);
        log.writeline("WARNING: The agreement matrix has missing values; they have been set to zero.");
      }
    } else {
      if (!input.load(s.inputfn)) return false;
      // Must come before builddata, which sizes the items for these two types from the rows alone
      // but walks the columns too.
      if ((s.tod == 2 || s.tod == 3) && input.nr != input.nc) {
        showerror("ERROR: Each respondent's matrix must be square; " + s.inputfn + " has " + intstr(input.nr) +
                  " rows and " + intstr(input.nc) + " columns.");
        return false;
      }
      if (!m.builddata(input, s.tod) || !m.getagreement()) return false;
      // A missing answer is left out of the agreement of each pair it is in.
      writemissingleftout(log, missingcellsconsidered(s.inputfn, s.tod != 2 && s.tod != 3));
      if (m.singlealternative) {
        log.lf(1);
        log.writeline(
            "NOTE: Every answer has the same value, so agreement is the share of matching answers, without the "
            "correction for guessing.");
      }
      if (m.badresps) {
        log.lf(2);
        log.writeline(
            "IMPORTANT: Agreement among some respondents was not calculable, either because there was no variance "
            "in their responses, or had too many missing values.");
        log.writeline(
            "           The correlations have been set to zero, but the correct thing to do is to drop these "
            "respondents and rerun the data.");
        log.lf(1);
      }
    }
    // Saved and printed before getcompetence, which replaces the cells off the diagonal with
    // residuals.
    if (!m.agreement.save(s.agreementfn)) return false;
    log.lf(1);
    if (m.agreement.nr <= displaylimit) consensusmatrix(log, m.agreement);
    m.getcompetence();
    tstrvec labels;
    // Taken from the agreement matrix because both routes have one, whereas the data table exists
    // only for raw answers.
    labels.copy(m.agreement.rdvn);
    // The scores are saved here, and printed below, before the multiple-choice key clamps them: a
    // competence of -0.1 is kept as -0.1 in the dataset but weighs 1e-7 in the key.
    if (!savevector(s.competencefn, m.competence, &labels, "Competence") ||
        !savevector(s.diagnosticsfn, m.diagnostic, &labels, "2nd_Factor_Loading"))
      return false;
    log.lf(2);
    if (!m.competenceconverged)
      log.writeline("Warning: The minimum residual factor analysis routine did not converge.");
    log.writeline("No. of negative competencies: " + intstr(m.negativecompetence, 8));
    log.writeline("Largest eigenvalue:           " + realstr(8, 3, m.eigenvalue));
    log.writeline("2nd largest eigenvalue:       " + realstr(8, 3, m.diagnosticeigenvalue));
    log.writeline("Ratio of largest to next:     " + realstr(8, 3, m.eigenratio));
    m.getassessmentmsg();
    log.lf(1);
    // The message breaks its line with a carriage return.
    std::string::size_type from = 0;
    // Writes each piece that ends in a carriage return; the call after the loop writes the rest,
    // or the whole message when it has no break.
    for (std::string::size_type cr; (cr = m.assessmentmsg.find('\r', from)) != std::string::npos; from = cr + 1)
      log.writeline(m.assessmentmsg.substr(from, cr - from));
    log.writeline(m.assessmentmsg.substr(from));
    log.lf(1);
    printvector(log, m.competence, &labels, "Competence Scores:", 3);
    if (ready) {
      log.lf(1);
      log.writeline("No answer key: an agreement matrix holds no answers to items.");
    } else {
      // Has to be set before getanswerkey, which writes the item tables to the log while it works
      // out the key.
      m.fancyprint = s.details;
      m.getanswerkey(log);
      if (!copybackanswerkey(m, input, s.tod, key)) return false;
      // The size limit governs only the printing; the key is saved whatever its size.
      if (key.nr <= displaylimit && key.nc <= displaylimit) consensusmatrix(log, key);
      if (!key.save(s.answerkeyfn)) return false;
    }
    // Reached only when no step above has returned false, so a failed save of the key leaves the
    // group uncommitted.
    return outputs.commit();
  }();
  if (!ok) {
    log.done();
    return false;
  }
  log.putfn("Competence scores saved as: ", s.competencefn);
  // A ready matrix produced no key, so the log must not name a dataset for one.
  if (!ready) log.putfn("Answer key saved as: ", s.answerkeyfn);
  log.putfn("2nd factor loadings saved as: ", s.diagnosticsfn);
  log.putfn("Resp-by-resp agreement matrix saved as: ", s.agreementfn);
  log.browse();
  return true;
}

}  // namespace vt
