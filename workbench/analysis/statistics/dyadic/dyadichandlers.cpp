#include "workbench/analysis/statistics/dyadic/dyadichandlers.h"

#include "workbench/analysis/statistics/dyadic/xjoincount.h"
#include "workbench/analysis/statistics/dyadic/xmorangeary.h"
#include "workbench/analysis/statistics/dyadic/xp1.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerdyadichandlers() {
  // The join count sets lastoutput itself (the network); the menu table passes it on.
  publishcommand("JoinCount1Click", nodataset([](TMainForm&) { runjoincount(); }));
  publishcommand("IntervalAttributes1Click", nodataset([](TMainForm&) { runmorangeary(); }));
  // P1 starts from an empty input name and hands the one answered on.
  publishcommand("P11Click", [](TMainForm&) { return runp1(""); });
}

}  // namespace vt
