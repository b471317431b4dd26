#include "workbench/analysis/datamanagement/vt_multiplex.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

std::string multiplexoutputname(const std::string& input) { return barename(input) + "-mpx"; }

bool multiplexcodes(const tsmat3& x, tsmat& out, multiplexlegend& legend) {
  legend = {};
  if (!out.allocsize(x.nr, x.nc)) return false;
  copystoredlabels(out.rdvn, x.rdvn, x.nr);
  copystoredlabels(out.cdvn, x.cdvn, x.nc);
  out.title = "Multiplex Codes. Each value indicates a different combination of relations";
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      std::int64_t code = 0;
      std::string pattern;
      for (std::int32_t k = 1; k <= x.nm; ++k) {
        const float v = x.getvalue(k, i, j);
        const bool present = v > 0 && v < missingthreshold;
        pattern.insert(pattern.begin(), present ? '1' : '0');
        if (present) code += std::int64_t{1} << (k - 1);
      }
      out.fput(i, j, static_cast<extended>(code));
      if (std::find(legend.codes.begin(), legend.codes.end(), code) == legend.codes.end()) {
        legend.codes.push_back(code);
        legend.patterns.push_back(pattern);
      }
    }
  std::vector<std::size_t> order(legend.codes.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return legend.codes[a] < legend.codes[b]; });
  multiplexlegend sorted;
  for (std::size_t o : order) {
    sorted.codes.push_back(legend.codes[o]);
    sorted.patterns.push_back(legend.patterns[o]);
  }
  legend = std::move(sorted);
  return true;
}

bool runmultiplex(const multiplexsettings& s) {
  logfile log("Multiplex Coder", "");
  log.putfn("Input Network dataset:", s.inputfn);
  log.lf(1);
  tsmat3ds x;
  if (!x.load(s.inputfn)) return false;
  // A single-precision cell holds every whole number up to 2^24 exactly:
  // past 24 relations two combinations could be saved under one code.
  if (x.nm > multiplexmaxrelations) {
    showerror("ERROR: " + s.inputfn + " has " + std::to_string(x.nm) +
              " relations; the multiplexity coder codes at most " + std::to_string(multiplexmaxrelations) + ".");
    return false;
  }
  if (x.nm < 2) {
    log.writeline("Running Multiplex Coder on less than 2 relations is kind of silly.");
    log.lf(1);
  }
  if (const std::int64_t missing = countmissingcellsin(s.inputfn); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  tsmatds out;
  multiplexlegend legend;
  if (!multiplexcodes(x, out, legend) || !out.save(s.outputfn)) return false;
  writematrix(log, out, 32000, -1, decimals, 1, "0", ".");
  log.lf(1);
  log.writeline("Legend:");
  log.lf(1);
  for (std::size_t q = 0; q < legend.codes.size(); ++q)
    log.writeline("  " + std::to_string(legend.codes[q]) + ": " + legend.patterns[q]);
  log.lf(2);
  log.writeline("Order of relations:");
  log.lf(1);
  for (std::int32_t q = 1; q <= x.nm; ++q) log.writeline(std::to_string(q) + " " + x.getmatlabel(x.nm - q + 1));
  log.lf(1);
  log.browse();
  return true;
}

}  // namespace vt
