#include "workbench/analysis/centrality/vt_weightedbetweenness.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "core/datasets/utsmatds.h"
#include "core/datasets/utvtdataset.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

const char* const distanceweightingmethods[3] = {"Do not weight", "Weight by beta^(length-1)",
                                                 "Ignore geodesics of length > K"};
const char* const attributenormalizations[3] = {"Do not normalize", "Divide by mean", "Make euclidean norm = 1"};
const char* const attributeweightingmethods[2] = {"Simple product of node attribute values", "Geometric mean"};

namespace {

// What one relation's scores came to: refused (said by the scorer), cut
// short by a stop or a lack of work space, or done.
enum class scored { refused, unfinished, done };

// One column of scores per relation of the network, the table so far
// printed after each; the dataset saved once every relation is done, so a
// stop or failure leaves an older output whole. False when nothing was saved.
bool scoreeachrelation(tlogfile& log, const std::string& inputfn, const std::string& outputfn,
                       const std::string& single, const std::string& prefix,
                       const std::function<scored(tsvec&, const tnodelist&, std::int32_t n)>& scores) {
  tnodelistds net;
  if (!net.loadhdr(inputfn)) return false;
  if (net.nr != net.nc) {
    showerror(notsquaremessage(inputfn));
    log.put(notsquaremessage(inputfn));
    return false;
  }
  if (const std::int64_t missing = countmissingtiesin(inputfn); missing > 0) log.put(missingnottiesline(missing));
  const std::int32_t n = net.nr, nrel = std::max<std::int32_t>(net.nm, 1);
  tsmatds out;
  if (!out.allocsize(n, nrel)) return false;
  out.alloclabels(0);
  out.rdvn.copy(net.rdvn);
  sys::progressmonitor& mon = sys::progress();
  for (std::int32_t r = 1; r <= nrel; ++r) {
    if (!net.loaddat()) return false;
    tsvec c;
    mon.start("Betweenness", n);
    const scored outcome = scores(c, net, n);
    if (outcome == scored::refused) return false;
    if (outcome == scored::unfinished || mon.checkstop()) {
      log.put(stoppedlogline);
      return false;
    }
    for (std::int32_t i = 1; i <= n; ++i) out.fput(i, r, c.getvalue(i));
    out.cdvn.setvalue(r, nrel == 1 ? single : prefix + net.mdvn.lget(r));
    writematrixstream(log, out, pagesize, -1, -1, 1, "0", "");
  }
  mon.done();
  if (!out.save(outputfn)) {
    log.put("ERROR: The output dataset " + outputfn + " could not be saved.");
    return false;
  }
  return true;
}

}  // namespace

bool rundistweightedbetweenness(const distweightedsettings& s) {
  tlogfile log("Distance-Weighted Betweenness", "vantor");
  const std::int32_t method = s.method >= 0 && s.method < 3 ? s.method : 1;
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Geodesic Weighting Method:", distanceweightingmethods[method]);
  if (method == 1) log.putstr("Value of Beta:", s.beta);
  if (method == 2)
    log.putstr("Ignoring geodesics longer than:",
               trimblanks(s.cutoff).empty() ? std::string("no limit") : s.cutoff + " links long");
  log.putfn("Output Betweenness:", s.outputfn);
  log.lf(1);
  double beta = 1;
  if (strtodouble(s.beta, beta, false, 1) != 0 || beta >= 1E37) beta = 1;
  const bool saved = scoreeachrelation(
      log, s.inputfn, s.outputfn, "dwBetweenness", "DWBet", [&](tsvec& c, const tnodelist& g, std::int32_t n) {
        const std::int32_t k = intsetting(s.cutoff, n);
        return distweightedbetweenness(c, g, method, k, beta, false, false, &sys::progress()) ? scored::done
                                                                                              : scored::unfinished;
      });
  if (saved) {
    log.lf(1);
    log.put(
        "NOTE: For undirected data, this routine produces scores that are exactly double what Freeman's "
        "centrality produces.");
    log.lf(1);
  }
  sys::progress().done();
  log.browse("vantorlog");
  return saved;
}

bool runattribweightedbetweenness(const attribweightedsettings& s) {
  tlogfile log("Attribute-Weighted Betweenness", "vantor");
  const std::int32_t norm = s.normalization >= 0 && s.normalization < 3 ? s.normalization : 1;
  const std::int32_t method = s.method == 1 ? 1 : 0;
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Input Attribute Vector:", s.attrfn + "|" + s.variablename);
  log.putstr("Normalization method:", attributenormalizations[norm]);
  log.putstr("Weighting method:", attributeweightingmethods[method]);
  log.putfn("Output Betweenness:", s.outputfn);
  log.lf(1);
  std::string lower = s.attrfn;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const bool weighted = !s.attrfn.empty() && lower != "none";
  tsvec a;
  bool ok = true;
  if (weighted) {
    if (!loadvector(a, s.attrfn, s.dim, std::max(s.variable, 0) + 1)) {
      // The reader's box has said why; the log keeps the name.
      log.put("ERROR: The attribute " + s.attrfn + "|" + s.variablename + " could not be read.");
      ok = false;
    } else {
      // The mean and the norm are over the known values; a node of unknown
      // value then weighs 0, so every pair with it as an end is left out.
      double sum = 0, squares = 0;
      std::int32_t known = 0;
      for (std::int32_t i = 1; i <= a.n; ++i)
        if (const double v = a.getvalue(i); v < missingthreshold) {
          sum += v;
          squares += v * v;
          ++known;
        }
      if (known == 0) {
        const std::string why = "ERROR: Every value of the attribute " + s.attrfn + "|" + s.variablename +
                                " is missing: no pair can be weighted.";
        showerror(why);
        log.put(why);
        ok = false;
      } else {
        const double mean = sum / known, length = std::sqrt(squares);
        const double by = norm == 1 && mean != 0 ? mean : norm == 2 && length > 0 ? length : 1;
        for (std::int32_t i = 1; i <= a.n; ++i) {
          const double v = a.getvalue(i);
          a.setvalue(i, v < missingthreshold ? v / by : 0);
        }
        if (known < a.n)
          log.put(std::to_string(a.n - known) + (a.n - known == 1 ? " node has" : " nodes have") +
                  " a missing attribute value: the pairs with such a node at an end were left out.");
      }
    }
  }
  bool saved = false;
  if (ok)
    saved =
        scoreeachrelation(log, s.inputfn, s.outputfn, "AWB", "AWB", [&](tsvec& c, const tnodelist& g, std::int32_t n) {
          tsvec w;
          if (weighted) {
            if (a.n < n) {
              const std::string why = "ERROR: The attribute vector has " + std::to_string(a.n) + " values for " +
                                      std::to_string(n) + " nodes.";
              showerror(why);
              log.put(why);
              return scored::refused;
            }
            w.copy(a);
          } else {
            w.allocsize(n, true);
            for (std::int32_t i = 1; i <= n; ++i) w.setvalue(i, 1);
          }
          return attribweightedbetweenness(c, g, w, method, false, false, &sys::progress()) ? scored::done
                                                                                            : scored::unfinished;
        });
  sys::progress().done();
  log.browse("vantorlog");
  return saved;
}

}  // namespace vt
