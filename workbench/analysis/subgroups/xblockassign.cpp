/*
 * Reports a partition of nodes into blocks and saves it: one function lists the members of each
 * block in the log and marks them in a block-by-node matrix, the other writes the partition as a
 * labelled one-column dataset.
 */
#include "workbench/analysis/subgroups/xblockassign.h"

#include "core/firstgen/umatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ugeneral.h"
#include "textio/ulogfile.h"

namespace vt {

// Only the 1s are written, so sets must arrive with k rows, n columns and zeros.
void writeblockassignments(logfile& log, const std::string& heading, const matrix& x, const sivector& part,
                           std::int32_t k, matrix& sets) {
  const std::int32_t n = part.n;
  log.writeline(heading);
  log.lf(1);
  for (std::int32_t b = 1; b <= k; ++b) {
    std::string line = intstr(b, 5) + ": ";
    for (std::int32_t i = 1; i <= n; ++i) {
      // A node whose block number lies outside 1 to k appears in no line and gets no mark.
      if (part[i] != b) continue;
      line += " " + x.rdvn.lget(i);
      sets.iput(b, i, 1);
    }
    log.writeline(line);
  }
  log.lf(1);
  if (sets.cdvn.allocsize(n) == 0)
    for (std::int32_t i = 1; i <= n; ++i) sets.cdvn.lput(i, x.cdvn.lget(i));
}

std::int32_t savepartitionds(const std::string& name, const matrix& x, const sivector& part) {
  simatrix p;
  const std::int32_t n = part.n;
  // Returns 1 when memory runs out, otherwise the result code of save, so 0 means the dataset was
  // written.
  if (p.allocsize(n, 1) != 0 || p.rdvn.allocsize(n) != 0) return 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    p.setvalue(i, 1, part[i]);
    p.rdvn.lput(i, x.rdvn.lget(i));
  }
  return p.save(name);
}

}  // namespace vt
