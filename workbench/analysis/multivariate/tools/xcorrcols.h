#pragma once
// Tools > Correlate columns across datasets: the columns of several
// datasets on the same cases gathered into one table (columns of the same
// name share one, the later values kept) and their Pearson correlations.
#include <string>
#include <vector>

namespace vt {

// The list as run: trimmed, empty lines and names of no dataset removed.
std::vector<std::string> cleandatasetlist(const std::vector<std::string>& lines);

// Log, gather, correlate, save. An empty list after cleaning is refused
// with a message; the log is shown in every other case.
bool runcorrcolsacrossdatasets(const std::vector<std::string>& datasets, const std::string& outputfn);

}  // namespace vt
