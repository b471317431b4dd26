#pragma once
// Data > Filter/Extract > Submatrix: chosen rows, columns and matrices of a
// dataset, kept or deleted, into a new dataset, streamed matrix by matrix.
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run.
struct extractsettings {
  std::string inputfn;
  std::string outputfn = "Extract";
  std::string operation = "Keep";  // only the first letter counts: K keep, D delete
  std::string keeprows = "ALL", keepcols = "ALL", keepmats = "ALL";
  std::string deleterows = "NONE", deletecols = "NONE", deletemats = "NONE";
  bool deleting() const { return !operation.empty() && (operation[0] == 'D' || operation[0] == 'd'); }
  const std::string& rows() const { return deleting() ? deleterows : keeprows; }
  const std::string& cols() const { return deleting() ? deletecols : keepcols; }
  const std::string& mats() const { return deleting() ? deletemats : keepmats; }
};
extractsettings& extractcommandsettings();

// A columns text that stands for the rows list: one beginning with ROWS,
// SAME or "=" (any letter case).
bool columnsasrows(const std::string& cols);

// Dialog and run until Cancel or a run that succeeded; the output then
// becomes lastoutput.
void runextract();
// Dialog to settings; false on Cancel.
bool askextract();
// One run on the settings; true when the output was saved.
bool extractsubmatrix(const extractsettings& s);

}  // namespace vt
