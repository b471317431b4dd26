#include "workbench/analysis/subgroups/xgroups.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utdsformat.h"
#include "core/datasets/utrowsave.h"
#include "core/matrices/utsmat.h"
#include "kernels/paths/upathalgebra.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/cohesion/xconnectivity.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

bool loadgroupnetwork(const std::string& name, bmatrix& a, bool& binary, bool& symmetric) {
  if (a.load(name) != 0) return false;
  if (a.nr != a.nc) {
    showerror(notsquaremessage(name));
    return false;
  }
  binary = true;
  symmetric = true;
  a.checkbinsym(binary, symmetric, false);
  return true;
}

void warnundirectednetwork(logfile& log, const std::string& name, bool binary, bool symmetric) {
  if (!datachecking) return;
  if (!binary) {
    log.writeline("WARNING: Valued graph. All values > 0 treated as 1");
    sys::messagebox(sys::msgkind::warning, "WARNING: File " + name + " should only contain binary values.");
  }
  if (!symmetric) {
    log.writeline("WARNING: Directed graph. Direction of arcs ignored.");
    sys::messagebox(sys::msgkind::warning, "WARNING: File " + name + " should be symmetric.");
  }
}

void storegroupcolumn(groupset& g, const std::vector<std::int32_t>& members, std::int64_t number) {
  if (number < 1) return;
  if (number > g.size()) g.members.resize(static_cast<std::size_t>(number));
  std::vector<std::int32_t>& col = g.members[static_cast<std::size_t>(number - 1)];
  col = members;
  std::sort(col.begin(), col.end());
}

groupmemberships membershipsof(const groupset& g, std::int32_t n) {
  groupmemberships m;
  m.off.assign(static_cast<std::size_t>(std::max(n, 0)) + 2, 0);
  for (const auto& group : g.members)
    for (const std::int32_t v : group) ++m.off[static_cast<std::size_t>(v) + 1];
  for (std::int32_t v = 1; v <= n; ++v) m.off[static_cast<std::size_t>(v) + 1] += m.off[static_cast<std::size_t>(v)];
  m.groups.resize(static_cast<std::size_t>(m.off[static_cast<std::size_t>(std::max(n, 0)) + 1]));
  std::vector<std::int64_t> at(m.off.begin(), m.off.end() - 1);
  std::int32_t number = 0;
  for (const auto& group : g.members) {
    ++number;
    for (const std::int32_t v : group) m.groups[static_cast<std::size_t>(at[static_cast<std::size_t>(v)]++)] = number;
  }
  return m;
}

bool saverowbyrow(const std::string& name, tmat& def, datatype dt,
                  const std::function<void(std::int32_t, float*)>& fill) {
  tsmatrowsave save;
  if (!save.begin(name, def, 1, dt)) return false;
  for (std::int32_t i = 1; i <= def.nr; ++i) {
    fill(i, save.cells());
    if (!save.append()) return false;
  }
  return save.finish();
}

bool savegroupindicator(const groupset& g, std::int32_t n, const lvector& rowlabels, const std::string& name) {
  tsmat def;
  def.nr = n;
  def.nc = static_cast<std::int32_t>(g.size());
  if (rowlabels.hasval()) {
    if (!def.alloclabels(2)) return false;
    for (std::int32_t i = 1; i <= n; ++i) def.rdvn.setvalue(i, rowlabels.lget(i));
  }
  const groupmemberships m = membershipsof(g, n);
  return saverowbyrow(name, def, bytedt, [&m](std::int32_t i, float* cells) {
    if (i > 1)
      for (auto k = m.off[static_cast<std::size_t>(i) - 1]; k < m.off[static_cast<std::size_t>(i)]; ++k)
        cells[m.groups[static_cast<std::size_t>(k)] - 1] = 0;
    for (auto k = m.off[static_cast<std::size_t>(i)]; k < m.off[static_cast<std::size_t>(i) + 1]; ++k)
      cells[m.groups[static_cast<std::size_t>(k)] - 1] = 1;
  });
}

void comembership(const groupset& g, smatrix& result) {
  const std::int32_t n = result.nr;
  // n x n cells and groups by the hundred thousand: the waiting window
  // stays painted and Stop ends the run here.
  for (std::int32_t i = 1; i <= n; ++i) {
    sys::stoppoint();
    for (std::int32_t j = 1; j <= n; ++j) result.fput(i, j, 0);
  }
  // Each group adds one to every ordered pair of its members, itself included.
  for (const auto& group : g.members) {
    sys::stoppoint();
    for (std::int32_t a : group)
      for (std::int32_t b : group) result.fput(a, b, result.fget(a, b) + 1);
  }
}

smallint clustercomembership(logfile& log, const groupset& g, const bmatrix& a, const std::string& source,
                             const std::string& title, const std::string& cofn, const std::string& partfn) {
  smatrix co;
  if (co.allocsize(a.nr, a.nr) != 0) return -1;
  if (a.rdvn.hasval()) co.rdvn.copy(a.rdvn);
  if (a.cdvn.hasval()) co.cdvn.copy(a.cdvn);
  co.title = title;
  comembership(g, co);
  return clusteroverlap(co, log, cofn, 1, partfn, source);
}

bool groupsoverlap(logfile& log, const groupset& g, const bmatrix& a, const std::string& source,
                   const std::string& cofn, const std::string& partfn, const sys::progressmonitor& monitor,
                   bool& overlapped) {
  const smallint r = clustercomembership(log, g, a, source, "", cofn, partfn);
  overlapped = r == 0;
  return r == 0 || r == -1 || monitor.stopped();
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
    sys::stoppoint();  // a listing of hundreds of thousands of lines
    std::string line = intstr(++c, 4) + ": ";
    for (std::int32_t v : group) line += " " + (labels.hasval() ? labels.lget(v) : intstr(v, 0));
    log.writeline(line);
  }
}

std::string groupcolumnsrefused(const groupset& g, const std::string& what) {
  if (g.size() <= maxdssize) return {};
  return "more than " + std::to_string(maxdssize) + " " + what + ": raise the minimum size";
}

bool saveandlistgroups(logfile& log, const groupset& g, const bmatrix& a, const std::string& name, bool stopped,
                       const std::string& stoppedwhat, const std::string& what, std::string& refused) {
  // Checked before anything is written: the listing is the result, and the
  // save's own refusal would end the run without it.
  refused = groupcolumnsrefused(g, what);
  if (refused.empty() && !savegroupindicator(g, a.nr, a.rdvn, name)) return false;
  if (stopped) {
    log.writeline("Search stopped: the " + stoppedwhat + " found so far are listed.");
    log.lf(1);
  }
  writegrouplisting(log, g, a.cdvn, what);
  return true;
}

void logunsaved(logfile& log, const std::vector<unsavedoutput>& outputs, const std::string& reason) {
  for (const unsavedoutput& o : outputs)
    log.writeline(o.what + " could not be saved as dataset " + barename(o.name) + ": " + reason + ".");
}

std::vector<unsavedoutput> logindicatoroutput(logfile& log, const std::string& name, const std::string& why) {
  if (why.empty()) {
    log.outfile("Group indicator matrix saved as dataset ", name);
    return {};
  }
  std::vector<unsavedoutput> unsaved = {{"Group indicator matrix", name}};
  logunsaved(log, unsaved, why);
  return unsaved;
}

void warnunsaved(const std::vector<unsavedoutput>& outputs, const std::string& reason) {
  if (outputs.empty()) return;
  std::string names;
  for (std::size_t k = 0; k < outputs.size(); ++k)
    names += (k == 0 ? "" : k + 1 == outputs.size() ? " and " : ", ") + barename(outputs[k].name);
  sys::messagebox(sys::msgkind::warning, names + " could not be saved: " + reason + ".");
}

}  // namespace vt
