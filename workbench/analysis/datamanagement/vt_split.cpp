#include "workbench/analysis/datamanagement/vt_split.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

splitsettings& splitcommandsettings() {
  static splitsettings s;
  return s;
}

std::int32_t splitdimensionof(const std::string& text) {
  const std::string t = trimblanks(text);
  if (t.empty()) return 0;
  switch (std::toupper(static_cast<unsigned char>(t[0]))) {
    case 'R':
      return splitrows;
    case 'C':
      return splitcols;
    case 'B':
      return splitboth;
    case 'M':
      return splitmatrices;
    default:
      return 0;
  }
}

namespace {

std::vector<std::int32_t> allof(std::int32_t n) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i + 1;
  return v;
}

// The members (1-based, in order) of class c among the first n entries.
std::vector<std::int32_t> membersof(const sivector& p, std::int32_t c, std::int32_t n) {
  std::vector<std::int32_t> v;
  for (std::int32_t i = 1; i <= n; ++i)
    if (p.iget(i) == c) v.push_back(i);
  return v;
}

}  // namespace

bool splitdataset(const splitsettings& s) {
  const char* const dimnames[4] = {"ROWS", "COLUMNS", "BOTH", "MATRICES"};
  logfile log("Split Dataset", logbanner);
  log.dataset(s.inputfn);
  log.putstr("Dimension to split:", dimnames[std::clamp(s.dim, 1, 4) - 1]);
  log.writeline("Partition: " + referencewithoutext(s.partition));
  log.writeline("Prefix for output files: " + s.prefix);
  log.lf(1);
  tsmat3ds x;
  if (!x.loadhdr(s.inputfn)) return false;
  if (s.dim == splitboth && x.nr != x.nc) {
    showerror("ERROR: The \"BOTH\" option requires square data.");
    return false;
  }
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  const std::int32_t n = s.dim == splitrows || s.dim == splitboth ? x.nr : s.dim == splitcols ? x.nc : nm;
  sivector p;
  if (!readvectorbox(p, "Dimension partition", s.partition, std::max({x.nr, x.nc, nm}))) return false;
  if (p.n < n) {
    // Entries past the partition would be read from nowhere.
    showerror("ERROR: The partition has " + std::to_string(p.n) + " values for " + std::to_string(n) + " " +
              std::string(s.dim == splitmatrices ? "matrices"
                          : s.dim == splitcols   ? "columns"
                                                 : "rows") +
              ".");
    return false;
  }
  smallint k = 0;
  if (recodebyappearance(p, k) != 0) return false;
  const datatype dt = s.dim == splitrows ? singledt : x.ds.infile.dt;
  if (!x.loaddat()) return false;
  x.ds.closeall();
  const bool rowlabels = x.rdvn.hasval(1);
  tsavegroup group;
  for (std::int32_t c = 1; c <= k; ++c) {
    const std::vector<std::int32_t> members = membersof(p, c, n);
    if (members.empty()) continue;
    std::vector<std::int32_t> rows = allof(x.nr), cols = allof(x.nc), mats = allof(nm);
    if (s.dim == splitrows || s.dim == splitboth) rows = members;
    if (s.dim == splitcols || s.dim == splitboth) cols = members;
    if (s.dim == splitmatrices) mats = members;
    const std::string name = s.prefix + std::to_string(c);
    tsmatds y;
    y.title = x.title;
    if (!y.allocsize(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(cols.size()))) return false;
    const tstrvec& rl = s.dim == splitboth && !rowlabels ? x.cdvn : x.rdvn;
    const tstrvec& cl = s.dim == splitboth && rowlabels ? x.rdvn : x.cdvn;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rl.hasval(rows[i])) y.rdvn.safesetvalue(static_cast<std::int32_t>(i) + 1, rl.getvalue(rows[i]));
    for (std::size_t j = 0; j < cols.size(); ++j)
      if (cl.hasval(cols[j])) y.cdvn.safesetvalue(static_cast<std::int32_t>(j) + 1, cl.getvalue(cols[j]));
    y.ds.outfile.dt = dt;
    for (std::size_t m = 0; m < mats.size(); ++m) {
      for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < cols.size(); ++j)
          y.fput(static_cast<std::int32_t>(i) + 1, static_cast<std::int32_t>(j) + 1,
                 x.getvalue(mats[m], rows[i], cols[j]));
      if (x.mdvn.hasval(mats[m])) y.mdvn.safesetvalue(static_cast<std::int32_t>(m) + 1, x.mdvn.getvalue(mats[m]));
      if (!y.savedat(name, 0)) return false;
      log.writeline(name + "  " + x.getmatlabel(mats[m]));
      logtable(log, y);
      log.lf(1);
    }
    y.nm = static_cast<std::int32_t>(mats.size());
    if (!y.savehdr(name)) return false;
    log.writeline("Dataset " + name + " saved.");
  }
  if (!group.commit()) return false;
  log.browse();
  return true;
}

}  // namespace vt
