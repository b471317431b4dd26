#include "workbench/analysis/centrality/xinfluence.h"

#include <algorithm>
#include <cstdint>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/linalg/ulu.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

influencesettings& influenceoptions() {
  static influencesettings s;
  return s;
}

std::string influencemethodname(std::int32_t method) {
  switch (method) {
    case 1:
      return "HUBBELL";
    case 2:
      return "KATZ";
    case 3:
      return "TAYLOR";
    case 4:
      return "BONACICH";
    default:
      return "";
  }
}

std::int32_t influencemethodcode(const std::string& text) {
  if (matchesany(text, "h", true)) return 1;
  if (matchesany(text, "k", true)) return 2;
  if (matchesany(text, "t", true)) return 3;
  if (matchesany(text, "b", true)) return 4;
  return 0;
}

void taylortransform(smatrix& c) {
  const std::int32_t n = c.n();
  extended sum = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) sum += c.fget(i, j);
  for (std::int32_t i = 1; i <= n; ++i) {
    c.fput(i, i, sum == 0 ? missingvalue : 0);
    for (std::int32_t j = 1; j < i; ++j) {
      const extended a = c.fget(i, j), b = c.fget(j, i);
      c.fput(i, j, sum == 0 ? missingvalue : (a - b) / sum);
      c.fput(j, i, sum == 0 ? missingvalue : (b - a) / sum);
    }
  }
}

bool influencepass(const influencesettings& s) {
  logfile log("Influence", "");
  log.putstr("Attenuation factor:", realstr(0, 7, s.beta));
  log.putstr("Method:", influencemethodname(s.method));
  log.putstr("Divide by sum?", yesno(s.divide));
  log.dataset(s.inputfn);
  log.lf(1);
  const bool ok = [&] {
    std::int32_t n = 0, nl = 0;
    if (checksquareheader(s.inputfn, n, nl) != 0) return false;
    smatrix x, c, node;
    if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
    if (c.copydef(x) != 0 || c.allocsize(n, n) != 0) return false;
    if (node.allocsize(n, 2) != 0) return false;
    node.alloclabels(0);
    node.rdvn.copy(x.rdvn);
    node.cdvn.sput(1, "Row Sums");
    node.cdvn.sput(2, "Col Sums");
    nl = std::max<std::int32_t>(nl, 1);
    node.df.setnl(nl);
    tsavegroup outputs;
    for (std::int32_t k = 1; k <= nl; ++k) {
      if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
      // A missing cell is no tie strength (it made I - beta W singular or meaningless).
      if (recodemissingcells(x) > 0) writemissingrecoded(log, "influence");
      extended sum = 1;
      if (s.divide) {
        sum = 0;
        for (std::int32_t i = 1; i <= n; ++i)
          for (std::int32_t j = 1; j <= n; ++j) sum += x.fget(i, j);
      }
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) x.fput(i, j, -s.beta * x.fget(i, j) / sum);
      for (std::int32_t i = 1; i <= n; ++i) x.fput(i, i, x.fget(i, i) + 1);
      extended det = 0;
      // Every failure of the inverse but a singular matrix is the "LUD error".
      if (const smallint rc = luinverseext(x, c, det, nullptr); rc != 0) {
        if (rc != lusingular) showerror("LUD error");
        showerror("ERROR: Matrix cannot be inverted. Try a different attenuation factor.");
        return false;
      }
      if (s.method == 2 || s.method == 3)
        for (std::int32_t i = 1; i <= n; ++i) c.fput(i, i, c.fget(i, i) - 1);
      if (s.method == 3) taylortransform(c);
      c.display(log, pagesize, columnwidth, decimals);
      if (c.savedata(s.dyadicfn) != 0) return false;
      for (std::int32_t i = 1; i <= n; ++i) {
        extended row = 0, col = 0;
        for (std::int32_t j = 1; j <= n; ++j) {
          row += c.fget(i, j);
          col += c.fget(j, i);
        }
        node.fput(i, 1, row);
        node.fput(i, 2, col);
      }
      node.display(log, pagesize, columnwidth, decimals);
      if (node.savedata(s.nodefn) != 0) return false;
    }
    x.closeinfile();
    if (c.closeoutfile() != 0 || c.savehdr(s.dyadicfn) != 0) return false;
    if (node.closeoutfile() != 0 || node.savehdr(s.nodefn) != 0) return false;
    if (!outputs.commit()) return false;
    log.outfile("Dyadic influence matrix saved as dataset ", s.dyadicfn);
    log.outfile("Node-level influence score saved as dataset ", s.nodefn);
    return true;
  }();
  if (!ok) {
    log.closelogfile();
    return false;
  }
  log.browse();
  lastoutput = s.dyadicfn;
  return true;
}

}  // namespace vt
