#include "workbench/analysis/datamanagement/vt_subgraphbyattribute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

const char* const subgraphops[5] = {">", ">=", "=", "<=", "<"};

bool subgraphpasses(std::int32_t op, extended v, extended cutoff) {
  const auto c = static_cast<extended>(static_cast<float>(cutoff));
  // A missing value meets no criterion.
  if (!(v < missingthreshold)) return false;
  switch (op) {
    case 0:
      return v > c;
    case 1:
      return v >= c;
    case 2:
      return v == c;
    case 3:
      return v <= c;
    case 4:
      return v < c;
    default:
      return false;
  }
}

std::vector<std::int32_t> subgraphnodes(const tmat& net, const tmat& attrib, std::int32_t column, std::int32_t op,
                                        extended cutoff, bool bylabels) {
  std::vector<std::int32_t> kept;
  for (std::int32_t i = 1; i <= attrib.nr; ++i) {
    std::int32_t node = 0;
    if (bylabels) {
      if (attrib.rdvn.hasval(i) && net.rdvn.hasval(1)) {
        const std::string& label = attrib.rdvn.getvalue(i);
        for (std::int32_t r = 1; r <= net.nr && node == 0; ++r)
          if (net.rdvn.hasval(r) && net.rdvn.getvalue(r) == label) node = r;
      }
    } else if (i <= net.nr) {
      node = i;
    }
    if (node != 0 && subgraphpasses(op, attrib.fget(i, column), cutoff)) kept.push_back(node);
  }
  return kept;
}

bool extractsubgraph(const subgraphsettings& s) {
  logfile log("Extract Subgraph via Attribute Vector", logbanner);
  log.putfn("Input Network dataset:", s.netfn);
  log.putfn("Input Attribute dataset:", s.attribfn);
  const std::string op = s.op >= 0 && s.op < 5 ? subgraphops[s.op] : "";
  log.putstr("Criterion:", s.columntext + " " + op + " " + s.cutofftext);
  log.putstr("Match Nodes by", s.bylabels ? "Labels" : "Position in file");
  log.lf(1);
  tsmat3ds net;
  tsmatds attrib;
  bool loaded = net.load(s.netfn);
  net.ds.closeall();
  if (loaded) {
    loaded = attrib.loadhdr(s.attribfn) && attrib.loaddat();
    attrib.ds.closeall();
  }
  if (loaded && (s.column < 1 || s.column > attrib.nc)) {
    showerror("ERROR: Column " + intstr(s.column) + " is not in the attribute dataset.");
    loaded = false;
  }
  if (loaded) {
    // With no known value no node meets the criterion: said, not an empty run.
    std::vector<double> values(static_cast<std::size_t>(attrib.nr));
    for (std::int32_t i = 1; i <= attrib.nr; ++i)
      values[static_cast<std::size_t>(i - 1)] = static_cast<double>(attrib.fget(i, s.column));
    if (const std::string why = noknownvaluemessage(values, s.attribfn, 'C', s.column); !why.empty()) {
      showerror(why);
      loaded = false;
    }
  }
  if (!loaded) {
    log.browse();
    return false;
  }
  attrib.nm = 1;
  extended cutoff = 0;
  if (strtoextended(s.cutofftext, cutoff, false, 0) != 0) cutoff = 0;
  net.currentmat = 1;
  const std::vector<std::int32_t> kept = subgraphnodes(net, attrib, s.column, s.op, cutoff, s.bylabels);
  for (std::int32_t v : kept)
    if (v > net.nc) {
      showerror("ERROR: Node " + intstr(v) + " has no column in the network.");
      log.browse();
      return false;
    }
  const auto n = static_cast<std::int32_t>(kept.size());
  log.writeline("Extracted subgraph has " + intstr(n) + " nodes.");
  log.lf(1);
  if (n == 0) {
    log.writeline("No output dataset is created.");
    log.browse();
    return false;
  }
  setselectionlist(net.rdsl, kept);
  net.cdsl.copy(net.rdsl);
  if (!net.savedsl(s.outputfn)) {
    log.browse();
    return false;
  }
  net.ds.closeall();
  if (n < displaylimit) {
    tsmat3ds y;
    if (y.load(s.outputfn)) {
      y.currentmat = 1;
      writematrixsimple(log, y, "Subgraph");
    }
    y.ds.closeall();
    log.lf(1);
  }
  log.putfn("Subgraph saved as dataset ", s.outputfn);
  log.lf(1);
  log.browse();
  return true;
}

}  // namespace vt
