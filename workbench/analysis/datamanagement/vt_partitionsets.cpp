#include "workbench/analysis/datamanagement/vt_partitionsets.h"

#include <cstdint>
#include <sstream>

#include "core/datasets/utsmatds.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

partitionsetssettings& partitionsetscommandsettings() {
  static partitionsetssettings s;
  return s;
}

bool partitiontosets(const partitionsetssettings& s) {
  logfile log("Partition to sets", logbanner);
  log.putstr("Input dataset:", s.partition);
  log.lf(1);
  std::istringstream words(s.partition);
  std::string w;
  std::int32_t count = 0;
  while (words >> w) ++count;
  if (count < 2) {
    showerror("ERROR: Syntax is <DATASETNAME> <ROW|COL> <#>");
    return false;
  }
  std::string name;
  char letter = 'c';
  std::int32_t index = 1;
  splitvectorspec(s.partition, name, letter, index);
  sivector p, translation;
  if (loadvecfromdataset(name, p, letter, index) != 0 || p.n < 1) return false;
  if (recodeascending(p, translation) != 0) return false;
  const std::int32_t n = p.n, k = translation.n;
  tsmatds h, y;
  if (!h.loadhdr(name)) return false;
  // A partition read from a row runs over the columns: name its members by them.
  const bool fromrow = letter == 'r' || letter == 'R';
  const tstrvec& labels = fromrow ? h.cdvn : h.rdvn;
  if (!y.allocsize(n, k)) return false;
  copystoredlabels(y.rdvn, labels, n);
  y.zerofill(true);
  log.writeline("Class  Members:");
  log.writeline("-----  ---------------");
  for (std::int32_t c = 1; c <= k; ++c) {
    const std::string value = std::to_string(translation.iget(c));
    y.cdvn.safesetvalue(c, "G" + value);
    std::string line = intstr(translation.iget(c), 5) + ": ";
    for (std::int32_t j = 1; j <= n; ++j)
      if (p.iget(j) == c) {
        line += " " + labels.lget(j);
        y.fput(j, c, 1);
      }
    log.writeline(line);
  }
  log.lf(1);
  if (!y.save(s.outputfn, bytedt)) return false;
  log.outfile("actor-by-class indicator matrix saved as dataset ", s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
