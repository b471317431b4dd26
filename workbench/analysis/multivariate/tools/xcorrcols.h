#pragma once
// Tools > Correlate columns across datasets: the columns of several
// datasets on the same cases gathered into one table and their Pearson
// correlations. Every column is kept: a label that more than one column
// carries is prefixed with its dataset's name ("net1-deg"), and with the
// column number too where that still repeats.
#include <string>
#include <vector>

namespace vt {

// The list as run: trimmed, empty lines and names of no dataset removed.
std::vector<std::string> cleandatasetlist(const std::vector<std::string>& lines);

// Log, gather, correlate, save. An empty list after cleaning is refused
// with a message; the log is shown in every other case.
bool runcorrcolsacrossdatasets(const std::vector<std::string>& datasets, const std::string& outputfn);

}  // namespace vt
