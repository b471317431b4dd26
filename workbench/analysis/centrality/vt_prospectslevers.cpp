/*
 * Computes prospects and levers for each level of an influence network and leaves the result in a
 * dataset and a log. runprospectslevers loads the network, reads one class per node from the
 * attribute dataset, then turns each level into a flat weight array, passes it to the kernel and
 * stores the returned rows in the same level of the result stack. The stack is saved before its
 * levels are printed. Each return comes after the log has been shown, and the outcome tells the
 * form whether it may close.
 */
#include "workbench/analysis/centrality/vt_prospectslevers.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utivec.h"
#include "kernels/centrality/uprospects.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/utlogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

const char* const prospectdimensions[2] = {"Column", "Row"};
const char* const prospectdirections[2] = {"From row to column", "From column to row"};
const char* const prospectmodels[3] = {"Direct influence only; categorical friendly/unfriendly attribute",
                                       "Direct influence only; continous friendliness attribute",
                                       "Direct & indirect influence; categorical attribute"};

namespace {

// Level k of a stack as a matrix of its own, with the stack's labels.
void prospectlevel(tsmat3& stack, std::int32_t k, tsmat& level) {
  // The caller reuses one matrix for all levels, so it is sized here on each call: n by n for the
  // network, n by prospectcolumns for the measures.
  level.allocsize(stack.nr, stack.nc);
  level.alloclabels(0);
  level.rdvn.copy(stack.rdvn);
  level.cdvn.copy(stack.cdvn);
  // fget reads the level that currentmat selects, so this must come before the loop. The stack is
  // left at level k afterwards.
  stack.currentmat = k;
  for (std::int32_t i = 1; i <= stack.nr; ++i)
    for (std::int32_t j = 1; j <= stack.nc; ++j) level.fput(i, j, stack.fget(i, j));
}

}  // namespace

std::string prospectsoutputname(const std::string& netfn) { return suffixedpath(netfn, "-P&L"); }

prospectsoutcome runprospectslevers(const prospectsleverssettings& s) {
  // Every dimension other than 1 counts as a column, which keeps dim a valid index into
  // prospectdimensions.
  const std::int32_t dim = s.dimension == 1 ? 1 : 0;
  tlogfile log = tlogfile::stdcreate("Prospects and Levers");
  log.putfn("Input network dataset:", s.netfn);
  log.putstr("Input attribute data:", s.attrfn + " " + prospectdimensions[dim] + " " + s.valuetext);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Model:", prospectmodels[0]);
  log.lf(1);
  // Common exit for errors: it logs the reason and shows the log. Pass box as false when the user
  // has already seen a message.
  auto stop = [&](const std::string& why, bool box = true) {
    if (box) showerror(why);
    log.put(why);
    log.browse("vantorlog");
    return prospectsoutcome::failed;
  };
  tsmat3ds net;
  // The load gave its reason in a box already.
  if (!net.load(s.netfn)) return stop("Unable to load " + s.netfn, false);
  // Row i and column i must be the same node, because the weights may be transposed below and each
  // node has a single class.
  if (net.nr != net.nc) return stop(notsquaremessage(s.netfn));
  const std::int32_t n = net.nr, nm = net.nm;
  // A negative position means that nothing is chosen in the list. The test follows the network
  // checks, so an unusable network is reported first.
  if (s.value < 0) {
    stop(s.attrfn.empty() ? std::string("Name the attribute dataset that holds the friendliness.")
                          : "Choose the " + std::string(prospectdimensions[dim]) + " of " + s.attrfn +
                                " that holds the friendliness.");
    // The value returned by stop is dropped here: refused keeps the form open for a choice,
    // whereas failed would close it.
    return prospectsoutcome::refused;
  }
  tivec attr;
  bool read = false;
  std::string why;  // the reader's reason (a fractional code, say), in the one box
  {
    sys::helderrors held;
    // The setting counts from 0 and the reader from 1, so choice 0 reads column or row 1.
    read = loadrowcolvec(attr, s.attrfn, dim == 1 ? 'R' : 'C', s.value + 1);
    for (const std::string& t : held.texts) why += "\n" + t;
  }
  // Values belong to nodes by position, not by label. A vector longer than n is accepted and its
  // tail ignored; a shorter one stops the run.
  if (!read || attr.n < n)
    return stop("Unable to read the friendliness in " + std::string(prospectdimensions[dim]) + " " +
                std::to_string(s.value + 1) + " of " + s.attrfn + " for the " + std::to_string(n) + " nodes." + why);
  std::vector<std::int32_t> cls(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) cls[static_cast<std::size_t>(i - 1)] = attr.getvalue(i);
  if (const std::int64_t missing = countmissingtiesin(s.netfn); missing > 0) log.put(missingnottiesline(missing));

  tsmat3ds meas;
  if (!meas.allocsize(n, prospectcolumns, nm) || !meas.alloclabels(0))
    return stop("Not enough memory for the measures.");
  meas.rdvn.copy(net.rdvn);
  meas.mdvn.copy(net.mdvn);
  for (std::int32_t j = 1; j <= prospectcolumns; ++j) meas.cdvn.setvalue(j, prospectlabels[j - 1]);
  tsmat level;
  // Cell (i, j) sits at (i - 1) * n + (j - 1), so with n = 4 cell (2, 3) is element 6. The factors
  // are widened before multiplying, so that a large n does not overflow 32 bits.
  std::vector<double> w(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (std::int32_t k = 1; k <= nm; ++k) {
    prospectlevel(net, k, level);
    writematrixstream(log, level,
                      {.pw = pagesize,
                       .w = 0,
                       .d = 1,
                       .tit = nm > 1 ? relationheading(k, net.mdvn.lget(k)) : std::string("Input network"),
                       .wholeplain = true});
    // With direction 0 the weights follow the dataset; otherwise they are its transpose, so w(1,
    // 2) takes the cell in row 2, column 1. The kernel gets no direction argument and depends on
    // this step.
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        w[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] =
            static_cast<double>(s.direction == 0 ? level.fget(i, j) : level.fget(j, i));
    const auto rows = prospectslevers(n, w, cls);
    meas.currentmat = k;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= prospectcolumns; ++j)
        meas.fput(i, j, rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
  }
  meas.title = "Measures";
  // A failed save does not end the run: the measures are still printed to the log, and only the
  // outcome changes.
  const bool saved = meas.save(s.outputfn);
  if (!saved) log.put("ERROR: Dataset " + s.outputfn + " could not be saved.");
  for (std::int32_t k = 1; k <= nm; ++k) {
    prospectlevel(meas, k, level);
    writematrixstream(log, level,
                      {.pw = pagesize,
                       .w = 0,
                       .d = 1,
                       .tit = nm > 1 ? "Measures: " + relationheading(k, meas.mdvn.lget(k)) : std::string("Measures"),
                       .wholeplain = true});
  }
  log.browse("vantorlog");
  return saved ? prospectsoutcome::saved : prospectsoutcome::failed;
}

}  // namespace vt
