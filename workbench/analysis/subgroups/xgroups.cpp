#include "workbench/analysis/subgroups/xgroups.h"

#include <algorithm>
#include <cctype>

#include "core/ubmatrix.h"
#include "core/ugeneral.h"
#include "core/usmatrix.h"
#include "kernels/upathalgebra.h"
#include "textio/ulogfile.h"

namespace vt {

smallint storegroupcolumn(groupset& g, const std::vector<std::int32_t>& members, std::int64_t number) {
  if (number < 1) return static_cast<smallint>(statuscode);
  if (number > g.size()) g.members.resize(static_cast<std::size_t>(number));
  std::vector<std::int32_t>& col = g.members[static_cast<std::size_t>(number - 1)];
  col = members;
  std::sort(col.begin(), col.end());
  return static_cast<smallint>(statuscode);
}

bool savegroupindicator(const groupset& g, std::int32_t n, const lvector& rowlabels, const std::string& name) {
  bmatrix m;
  const auto cols = static_cast<std::int32_t>(g.size());
  if (m.allocsize(n, std::max(cols, 1)) != 0) return false;
  m.setsize(n, cols);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t c = 1; c <= cols; ++c) m.setvalue(i, c, 0);
  for (std::int32_t c = 1; c <= cols; ++c)
    for (std::int32_t v : g.members[static_cast<std::size_t>(c - 1)]) m.setvalue(v, c, 1);
  if (rowlabels.hasval()) m.rdvn.copy(rowlabels);
  m.title.clear();
  m.df.nl = 1;
  return m.save(name) == 0;
}

void comembership(const groupset& g, smatrix& result) {
  const std::int32_t n = result.nr;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) result.fput(i, j, 0);
  // Each group adds one to every ordered pair of its members, itself included.
  for (const auto& group : g.members)
    for (std::int32_t a : group)
      for (std::int32_t b : group) result.fput(a, b, result.fget(a, b) + 1);
}

std::int32_t graphdiameter(bmatrix& m, bool full) {
  bool disconnected = false;
  bgeodistances(m, disconnected);
  std::int32_t d = 0;
  const std::int32_t n = m.nr;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= (full ? n : i - 1); ++j)
      if (i != j) d = std::max<std::int32_t>(d, m.getvalue(i, j));
  return d;
}

std::int32_t diagramkind(const std::string& s) {
  for (char c : s) {
    if (c == ' ' || c == ',') continue;
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u == 'D' ? 1 : u == 'T' ? 2 : 0;
  }
  return 0;
}

void writegrouplisting(logfile& log, const groupset& g, const lvector& labels, const std::string& what) {
  log.writeline(intstr(static_cast<std::int32_t>(g.size()), 0) + " " + what + " found.");
  log.lf(1);
  std::int32_t c = 0;
  for (const auto& group : g.members) {
    std::string line = intstr(++c, 4) + ": ";
    for (std::int32_t v : group) line += " " + (labels.hasval() ? labels.lget(v) : intstr(v, 0));
    log.writeline(line);
  }
}

}  // namespace vt
