/*
 * Measures, for each ego on each level of a network, how many alters it has and how strongly they
 * are tied to one another. runegonetdensity turns the settings into an egonetdensityrule, loads
 * the data, has egonetdensitytable fill a table of three columns per level, and saves and prints
 * it. The rule alone decides who is an alter and whether diagonal cells count, so the table
 * function can be used without settings or log.
 */
#include "workbench/analysis/ego/vt_egonetdensity.h"

#include <sstream>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utmat.h"
#include "core/matrices/utsmat3.h"
#include "platform/system/progress.h"
#include "textio/utlogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/waitingform.h"

namespace vt {

namespace {

// Indexed by the operator codes 0 to 4, in the order of the form's lists.
const char* const egodenops[5] = {"GT", "GE", "EQ", "LE", "LT"};

// Validity is tested first, so a missing cell fails under any operator and its value is not
// compared.
bool egodenpasses(const tsmat3& m, std::int32_t k, std::int32_t i, std::int32_t j, std::int32_t op, double cut) {
  return m.isvalid(k, i, j) && comparecut(op, m.getvalue(k, i, j), cut, false);
}

// The text as a number; false (and 0) when it is none.
bool egodencut(const std::string& text, double& x) {
  // Set before parsing, because the caller goes on with x after a failure: it logs a warning and
  // uses the cut-off 0.
  x = 0;
  std::istringstream s(text);
  double v = 0;
  if (!(s >> v)) return false;
  s >> std::ws;
  if (!s.eof()) return false;
  x = v;
  return true;
}

// The matrix is first written to a string and then split, so that its rows reach the log as
// separate lines.
void egodenmatrix(tlogfile& log, tsmat3& m) {
  std::ostringstream s;
  m.displayasmatrix(s, columnwidth, decimals);
  std::istringstream lines(s.str());
  for (std::string line; std::getline(lines, line);) log.put(line);
}

}  // namespace

bool egonetdensitytable(const tsmat3& m, const egonetdensityrule& rule, tsmat3& out) {
  const std::int32_t n = m.nr, levels = m.nm;
  if (!out.allocate(n, 3, levels, true, true) || !out.alloclabels(0)) return false;
  if (m.rdvn.hasval(0)) out.rdvn.copy(m.rdvn);
  if (m.mdvn.hasval(0)) out.mdvn.copy(m.mdvn);
  out.cdvn.setvalue(1, "Size");
  out.cdvn.setvalue(2, "Avg Deg");
  out.cdvn.setvalue(3, "Density");
  std::vector<std::int32_t> alters;
  for (std::int32_t k = 1; k <= levels; ++k)
    for (std::int32_t e = 1; e <= n; ++e) {
      alters.clear();
      for (std::int32_t p = 1; p <= n; ++p) {
        if (p == e && !rule.diagonal) continue;
        // Cell (e, p) is the outgoing tie and (p, e) the incoming one. One passing test is enough,
        // and a node that passes both is still added once. With both directions off there are no
        // alters.
        if ((rule.outgoing && egodenpasses(m, k, e, p, rule.outgoingop, rule.outgoingcut)) ||
            (rule.incoming && egodenpasses(m, k, p, e, rule.incomingop, rule.incomingcut)))
          alters.push_back(p);
      }
      double sum = 0;
      std::int64_t count = 0;
      // Runs over ordered pairs, so (i, j) and (j, i) count separately. Three alters without the
      // diagonal make 6 pairs; if their values add up to 12, Avg Deg is 12 / 3 = 4 and Density 12
      // / 6 = 2.
      for (std::int32_t i : alters)
        for (std::int32_t j : alters) {
          // A missing pair is left out of the sum and the count alike.
          if ((i == j && !rule.diagonal) || !m.isvalid(k, i, j)) continue;
          ++count;
          sum += m.getvalue(k, i, j);
        }
      const auto s = static_cast<double>(alters.size());
      out.setvalue(k, e, 1, static_cast<float>(s));
      if (count > 0) {
        out.setvalue(k, e, 2, static_cast<float>(sum / s));
        out.setvalue(k, e, 3, static_cast<float>(sum / static_cast<double>(count)));
      } else {
        // No pair could be counted. A lone alter without the diagonal gets Size 1, Avg Deg 0 and a
        // missing density; an ego without alters has both measures missing.
        out.setvalue(k, e, 2, s == 0 ? 1E38f : 0.0f);
        out.setvalue(k, e, 3, 1E38f);
      }
    }
  return true;
}

void runegonetdensity(const egonetdensitysettings& s) {
  tlogfile log = tlogfile::stdcreate("Egonet Density for Valued Ties");
  log.putfn("Input dataset:", s.inputfn);
  if (s.incoming) log.putstr("Incoming ties:", std::string(egodenops[s.incomingop]) + " " + s.incomingcut);
  if (s.outgoing) log.putstr("Outgoing ties:", std::string(egodenops[s.outgoingop]) + " " + s.outgoingcut);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  egonetdensityrule rule;
  rule.incoming = s.incoming;
  rule.outgoing = s.outgoing;
  rule.incomingop = s.incomingop;
  rule.outgoingop = s.outgoingop;
  if (!egodencut(s.incomingcut, rule.incomingcut))
    log.put("WARNING: non-numeric value of incoming tie cutoff set to 0.");
  if (!egodencut(s.outgoingcut, rule.outgoingcut))
    log.put("WARNING: non-numeric value of outgoing tie cutoff set to 0.");
  tsmat3ds m;
  if (!m.load(s.inputfn)) {
    log.browse("vantorlog");
    return;
  }
  // The setting says whether to leave the diagonal out, the rule whether to count it, hence the
  // negation.
  rule.diagonal = !(s.excludediagonals && m.nr == m.nc);
  if (m.nr != m.nc) {
    log.put("ERROR: Input dataset not square.");
    log.browse("vantorlog");
    return;
  }
  if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) log.put(missingnottiesline(missing));
  tsmat3ds out;
  if (!egonetdensitytable(m, rule, out) || !out.save(s.outputfn)) {
    log.put("ERROR: Dataset " + s.outputfn + " could not be saved.");
    log.browse("vantorlog");
    return;
  }
  // Widened to 64 bits so that the product cannot overflow. Only the printout depends on this
  // limit; the dataset is already saved.
  if (static_cast<std::int64_t>(out.nr) * 3 <= displaylimit) egodenmatrix(log, out);
  else log.put("Textual output suppressed due to size.");
  log.browse("vantorlog");
}

}  // namespace vt
