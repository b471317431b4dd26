#include "workbench/analysis/centrality/vt_halvard.h"

#include <algorithm>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/names/ufilenames.h"
#include "core/vectors/eigensign.h"
#include "core/vectors/utevec.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "workbench/shell/missingcells.h"

namespace vt {

namespace {

bool halvardlisted(const std::string& line) {
  const std::string h = headerfilename(line);
  return !h.empty() && sys::fileexists(h);
}

}  // namespace

std::int32_t countstackedrows(const halvardsettings& s, tsmatds& result) {
  std::int32_t rows = 0;
  for (const std::string& line : s.inputs) {
    if (!halvardlisted(line)) continue;
    tsmatds h;
    if (h.loadhdr(line) && h.nr == h.nc) rows += h.nr;
  }
  result.allocsize(rows, 2);
  result.alloclabels(0);
  result.cdvn.setvalue(1, "Dataset");
  result.cdvn.setvalue(2, "Eigenvector");
  return rows;
}

bool runhalvard(const halvardsettings& s) {
  tsmatds result;
  const std::int32_t total = countstackedrows(s, result);
  const auto lines = static_cast<std::int32_t>(s.inputs.size());
  std::int32_t row = 0;
  std::string skipped, recoded;
  {
    sys::progressscope scope("", lines, lines);
    for (std::int32_t k = 1; k <= lines; ++k) {
      const std::string& line = s.inputs[static_cast<std::size_t>(k - 1)];
      if (!halvardlisted(line)) continue;
      tsmatds m;
      if (!m.load(line)) {
        skipped += (skipped.empty() ? "" : ", ") + intstr(k);
        continue;
      }
      const std::int32_t n = m.nr;
      if (m.nc != n || row + n > total) continue;
      // A missing cell is no tie strength: 0, and said in the closing message.
      if (const std::int64_t missing = recodemissingcells(m); missing > 0)
        for (const std::string& text : missingrecodedlines("eigenvector", line, missing))
          recoded += "\n" + trimcontrols(text);
      for (std::int32_t i = 2; i <= n; ++i)
        for (std::int32_t j = 1; j < i; ++j) {
          const float top = std::max(m.getvalue(i, j), m.getvalue(j, i));
          m.setvalue(i, j, top);
          m.setvalue(j, i, top);
        }
      tevec d;
      std::int32_t count = 0;
      if (n > 0 && !symeigen(m, d, count, true)) {
        skipped += (skipped.empty() ? "" : ", ") + intstr(k);
        continue;
      }
      // The decomposition may return either sign; pooled over datasets the
      // scores must all point one way.
      const auto component = [&m](std::int64_t i) { return m.getvalue(static_cast<std::int32_t>(i), 1); };
      const float sign = majoritynegative(n, component) ? -1.0f : 1.0f;
      const std::string name = barename(line);
      for (std::int32_t i = 1; i <= n; ++i) {
        ++row;
        result.setvalue(row, 1, static_cast<float>(k));
        result.setvalue(row, 2, sign * m.getvalue(i, 1));
        result.rdvn.setvalue(row, name + "-" + m.getrowlabel(i));
      }
      scope.monitor().step(k);
    }
  }
  result.nr = row;
  result.rdvn.n = row;
  if (!result.save(s.outputfn)) return false;
  std::string text = "Output saved as dataset " + s.outputfn;
  if (!skipped.empty()) text += "\nNot loaded, so left out: line " + skipped;
  text += recoded;
  sys::messagebox(sys::msgkind::information, text);
  return true;
}

}  // namespace vt
