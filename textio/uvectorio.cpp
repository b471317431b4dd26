#include "textio/uvectorio.h"

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utvec.h"
#include "textio/ulogfile.h"

namespace vt {

namespace {

// The column matrix of v; false when it cannot be sized.
bool vectorcolumn(const tvec& v, const tstrvec* labels, tsmat& m) {
  if (!m.allocsize(v.n, 1)) return false;
  for (std::int32_t i = 1; i <= v.n; ++i) m.fput(i, 1, v.fget(i));
  if (labels != nullptr && labels->n > 0) m.rdvn.copy(*labels);
  return true;
}

std::int32_t vectordecimals(const tvec& v, std::int32_t decimals) {
  if (decimals != -1) return decimals;
  return v.dt == integerdt ? 0 : 3;
}

// Either printer: a text file or a log.
template <class Out>
void printvectorcolumn(Out& out, const tvec& v, const tstrvec* labels, const std::string& title,
                       std::int32_t decimals) {
  tsmat m;
  if (!vectorcolumn(v, labels, m)) return;
  m.title = title;
  writematrix(out, m, pagesize, 0, vectordecimals(v, decimals), 1, "0", ".");
}

}  // namespace

void printvector(textfile& f, const tvec& v, const tstrvec* labels, const std::string& title, std::int32_t decimals) {
  printvectorcolumn(f, v, labels, title, decimals);
}

void printvector(logfile& log, const tvec& v, const tstrvec* labels, const std::string& title, std::int32_t decimals) {
  printvectorcolumn(log, v, labels, title, decimals);
}

bool savevector(const std::string& name, const tvec& v, const tstrvec* labels, const std::string& collabel) {
  tsmatds m;
  if (!vectorcolumn(v, labels, m)) return false;
  if (!collabel.empty()) {
    m.cdvn.allocsize(1);
    m.cdvn.setvalue(1, collabel);
  }
  return m.save(name, m.dt);
}

}  // namespace vt
