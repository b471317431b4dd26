#include "workbench/analysis/multivariate/tools/xcorrcols.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/stats/utcorr.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

std::vector<std::string> cleandatasetlist(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    const std::string name = trimcontrols(line);
    if (!name.empty() && dsexists(name)) kept.push_back(name);
  }
  return kept;
}

bool runcorrcolsacrossdatasets(const std::vector<std::string>& datasets, const std::string& outputfn) {
  if (datasets.empty()) {
    showerror("No datasets to correlate: none of the listed names is an existing dataset.");
    return false;
  }
  logfile log("Column Correlations Across Datasets", logbanner);
  log.putstr("Datasets to correlate:", datasets.front());
  for (std::size_t k = 1; k < datasets.size(); ++k) log.putstr("", datasets[k]);
  log.putfn("Output Dataset: ", outputfn);
  log.lf(1);
  // The gathered columns in list order, each with its dataset and number.
  std::vector<std::string> names, owners;
  std::vector<std::int32_t> numbers;
  std::vector<std::vector<float>> columns;
  std::int32_t nrows = 0;
  bool complete = true;
  bool failed = false;  // a load, an allocation or the save: "Error." after the log
  tsmatds mat;
  for (std::size_t k = 0; k < datasets.size() && complete; ++k) {
    const std::string& name = datasets[k];
    if (!mat.load(name)) {
      complete = false;
      failed = true;
      break;
    }
    if (k == 0) nrows = mat.nr;
    if (mat.nr != nrows) {
      log.writeline("Dataset " + name + " does not have the right number of rows.");
      if (mat.nr < nrows) {
        complete = false;
        break;
      }
    }
    const bool labelled = mat.cdvn.n >= mat.nc;
    for (std::int32_t j = 1; j <= mat.nc; ++j) {
      const std::string col = labelled      ? mat.cdvn.lget(j)
                              : mat.nc == 1 ? barename(name)
                                            : barename(name) + "-" + intstr(j);
      names.push_back(col);
      owners.push_back(barename(name));
      numbers.push_back(j);
      std::vector<float>& c = columns.emplace_back();
      c.assign(static_cast<std::size_t>(nrows), 0.0f);
      for (std::int32_t i = 1; i <= nrows; ++i) c[static_cast<std::size_t>(i - 1)] = mat.getvalue(i, j);
    }
  }
  // A repeated label would hide which column is which.
  const auto repeated = [&](std::size_t at) { return std::count(names.begin(), names.end(), names[at]) > 1; };
  std::vector<bool> clash(names.size());
  for (std::size_t at = 0; at < names.size(); ++at) clash[at] = repeated(at);
  for (std::size_t at = 0; at < names.size(); ++at)
    if (clash[at]) names[at] = owners[at] + "-" + names[at];
  for (std::size_t at = 0; at < names.size(); ++at) clash[at] = repeated(at);
  for (std::size_t at = 0; at < names.size(); ++at)
    if (clash[at]) names[at] += "-" + intstr(numbers[at]);
  bool ok = false;
  if (complete) {
    const std::int32_t c = static_cast<std::int32_t>(names.size());
    tsmatds corr;
    if (corr.allocsize(c, c) && corr.rdvn.allocsize(c) && corr.cdvn.allocsize(c)) {
      for (std::int32_t r = 1; r <= c; ++r) {
        corr.rdvn.setvalue(r, names[static_cast<std::size_t>(r - 1)]);
        corr.cdvn.setvalue(r, names[static_cast<std::size_t>(r - 1)]);
        corr.setvalue(r, r, 1.0f);
        for (std::int32_t s = 1; s < r; ++s) {
          tcorr acc;
          const auto& x = columns[static_cast<std::size_t>(s - 1)];
          const auto& y = columns[static_cast<std::size_t>(r - 1)];
          for (std::size_t i = 0; i < x.size(); ++i) acc.addcasena(x[i], y[i]);
          tcorrrec rec;
          acc.calc(rec);
          corr.setvalue(r, s, static_cast<float>(rec.corr));
          corr.setvalue(s, r, static_cast<float>(rec.corr));
        }
      }
      corr.title = "Correlation Matrix";
      if (corr.save(outputfn)) {
        writematrix(log, corr, 32000, 0, decimals, 1, "0", ".");
        log.writeline("Correlation matrix saved as dataset " + outputfn);
        ok = true;
      } else {
        failed = true;
      }
    } else {
      failed = true;
    }
  }
  log.browse();
  if (failed) showerror("Error.");
  return ok;
}

}  // namespace vt
