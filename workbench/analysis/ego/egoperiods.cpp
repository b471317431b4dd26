/*
 * Prepares a stack of two network levels and turns it into 0/1 tie rows for each period.
 * loadtwoperiods checks the stack and zeroes missing cells in place, so a periodties::build on it
 * afterwards finds no tie there. build asks the neighbour finder for every node's list under one
 * definition and marks the list in a single byte array.
 */
#include "workbench/analysis/ego/egoperiods.h"

#include "core/datasets/utsmat3ds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat3.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/analysis/ego/vt_structuralholes.h"

namespace vt {

const char* const egotieitems[4] = {"Outgoing ties", "Incoming ties", "Reciprocated", "Any kind of tie"};
const char* const altertieitems[2] = {"Reciprocated", "Any kind of tie"};

std::int32_t altertiecode(std::int32_t item) {
  if (item == 0) return reciprocatedtie;
  if (item == 1) return anytie;
  return -1;
}

std::string tieitemtext(const char* const* items, std::int32_t count, std::int32_t item) {
  return item >= 0 && item < count ? items[item] : "";
}

bool loadtwoperiods(logfile& log, const std::string& name, tsmat3ds& m) {
  if (!m.load(name)) return false;
  m.ds.closeall();
  if (!m.IsSquare()) {
    log.writeline("Input dataset is not square.");
    return false;
  }
  if (m.nm < 2) {
    log.writeline("ERROR: Must have 2 time periods.");
    return false;
  }
  if (m.nm > 2) {
    log.writeline("Note: procedure currently limited to first two time periods analyzed.");
    log.lf(1);
  }
  std::int64_t missing = 0;
  for (std::int32_t t = 1; t <= 2; ++t)
    for (std::int32_t i = 1; i <= m.nr; ++i) {
      // Missing is a threshold, not one value: any cell at or above it counts. Levels past the
      // second keep theirs.
      float* r = m.levelrow(t, i);
      for (std::int32_t j = 0; j < m.nc; ++j)
        if (r[j] >= m.missingvalue) {
          r[j] = 0;
          ++missing;
        }
    }
  if (missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  return true;
}

namespace {
// The finder's definition for a tie code.
std::int32_t finderdefinition(std::int32_t code) {
  // The finder numbers the last two kinds the other way round: code 2 (reciprocated) becomes 3 and
  // code 3 (any) becomes 2.
  switch (code) {
    case outgoingtie:
      return 0;
    case incomingtie:
      return 1;
    case reciprocatedtie:
      return 3;
    case anytie:
      return 2;
    default:
      return -1;
  }
}
}  // namespace

void periodties::build(const tsmat3& m, std::int32_t code) {
  n = m.calcn();
  // Sized and zeroed before the code is checked, so row and tie stay usable after an unknown code.
  cells_.assign(2 * static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  const std::int32_t definition = finderdefinition(code);
  if (definition < 0) return;
  egoneighbours nb;
  for (std::int32_t t = 1; t <= 2; ++t) {
    nb.build(m, t);
    for (std::int32_t i = 1; i <= n; ++i) {
      std::uint8_t* r = cells_.data() + offset(t, i);
      for (const std::int32_t j : identifyegonet(nb, i, definition)) r[j - 1] = 1;
      // Must follow the loop, whose mark for i it overwrites.
      r[i - 1] = iscelltie(m.getvalue(t, i, i)) ? 1 : 0;  // the finder lists i itself first
    }
  }
}

}  // namespace vt
