/*
 * Turns a dataset into plain text: rawexportcell makes the text of one cell, and exportrawfile
 * joins the cells into lines and puts the separators between numbers and after levels. The dataset
 * is loaded whole before the output is opened, and the writing is a callback run by writetextfile.
 * Both functions clamp the width to the same range, so that padding and the test for overlong
 * cells agree.
 */
#include "workbench/exchange/xexportrawfile.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "platform/system/codepage.h"
#include "platform/system/localenumbers.h"
#include "platform/system/process.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// Past these a single cell would run to megabytes of text.
constexpr std::int32_t xexportrawfilemaxwidth = 255;
constexpr std::int32_t xexportrawfilemaxdecimals = 40;

std::string xexportrawfileformat(double x, std::int32_t width, std::int32_t decimals) {
  char small[128];
  // snprintf returns the length the text needs without its closing zero. A width of 200 gives n =
  // 200, which does not fit in 128, so the text is made again in a string of 201 characters and
  // cut back to 200.
  const int n = std::snprintf(small, sizeof small, "%*.*f", width, decimals, x);
  std::string out;
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
    out.assign(small, static_cast<std::size_t>(n));
  } else if (n > 0) {
    out.resize(static_cast<std::size_t>(n) + 1);
    std::snprintf(out.data(), out.size(), "%*.*f", width, decimals, x);
    out.resize(static_cast<std::size_t>(n));
  }
  const char sep = sys::decimalseparator();
  if (sep != '.') std::replace(out.begin(), out.end(), '.', sep);
  return out;
}

}  // namespace

std::string rawexportcell(const exportrawfilesettings& s, extended x) {
  const std::int32_t width = s.fixed ? std::clamp(s.width, 0, xexportrawfilemaxwidth) : 0;
  if (x >= missingthreshold) {
    // The length is counted in characters, not bytes, so that accented text lines up too. "NA" at
    // width 8 gets six blanks in front; text longer than the width is kept whole.
    const std::size_t len = sys::utf8length(s.missingtext);
    return len >= static_cast<std::size_t>(width)
               ? s.missingtext
               : std::string(static_cast<std::size_t>(width) - len, ' ') + s.missingtext;
  }
  return xexportrawfileformat(static_cast<double>(x), width, std::clamp(s.decimals, 0, xexportrawfilemaxdecimals));
}

bool exportrawfile(const exportrawfilesettings& s) {
  // The dataset first: one that does not load leaves no file behind.
  tsmat3ds m;
  if (!m.load(s.inputfn)) return false;
  m.ds.closeall();
  const std::size_t width = s.fixed ? static_cast<std::size_t>(std::clamp(s.width, 0, xexportrawfilemaxwidth)) : 0;
  auto write = [&](textfile& f) {
    std::string line;
    for (std::int32_t k = 1; k <= m.nm; ++k) {
      m.currentmat = k;
      for (std::int32_t i = 1; i <= m.nr; ++i) {
        line.clear();
        for (std::int32_t j = 1; j <= m.nc; ++j) {
          // The width is a minimum: at width 8 with 3 decimals, 12345.678 still takes 9 places.
          const std::string cell = rawexportcell(s, m.fget(i, j));
          // A field wider than the width would run into its neighbour.
          if (j > 1 && s.numbersep.empty() && width > 0 && sys::utf8length(cell) > width) line += ' ';
          line += cell;
          if (j < m.nc) line += s.numbersep;
        }
        f.writeline(line);
      }
      // The separator brings no line end of its own, so without endofline the next level starts on
      // the same line.
      if (s.othermatrixsep) f.write(s.matrixsep);
      if (s.endofline) f.writeline();
    }
  };
  if (writetextfile(s.outputfn, write, textencoding::utf8) != 0) return false;
  showintexteditor(s.outputfn);
  return true;
}

}  // namespace vt
