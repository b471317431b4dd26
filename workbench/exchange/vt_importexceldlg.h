#pragma once
// Data > Import Excel > Full matrix w/ multiple sheets, and Data > Export >
// Excel: a workbook file of one worksheet per level, read into a dataset
// over the first worksheet's size, and a dataset written as one.
#include <string>

namespace vt {

// What an import may allocate: rows x columns x levels of the dataset.
constexpr long long maximportexcelcells = 1ll << 26;

// Every worksheet from the first to the first empty one, one level each,
// over the first worksheet's used size less the label row and column;
// labels from the first worksheet (row labels in column A when rowlabels,
// column labels in row 1 when collabels); an empty cell is 0, a cell that
// is no number missing. Logs "Import from Excel" and saves outfn; true
// when it was saved.
bool importexcelsheets(const std::string& fn, const std::string& outfn, bool rowlabels, bool collabels);

// The dataset as a workbook: one worksheet per level named by its label,
// the level label in A1, column labels in row 1, row labels in column A and
// the values from B2 (missing cells empty). Written as ".xlsx" under the
// output name without its extension; outputfn becomes the full name
// written. Logs "Export to Excel"; true when the workbook was saved.
bool runexport2excelNew(const std::string& inputfn, std::string& outputfn);

// The name OK of the import looks for: a full path, ".xls" added when the
// text has no extension (then ".xlsx" when only that exists).
std::string importexcelinputname(const std::string& typed);

}  // namespace vt
