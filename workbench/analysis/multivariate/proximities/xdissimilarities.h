#pragma once
// Tools > Dissimilarities & Distances > Std vector dissimilarities/distances:
// distances (kernels/stats/udistance.h) among the rows, columns or matrices of a
// dataset, printed and saved as one dataset; and the older command of the
// same name, reached only by its handler, with its own dialog.
#include <cstdint>
#include <string>

namespace vt {

// Mode codes: 1 rows, 2 columns, 3 matrices.
// True when the output was saved; the log is shown only then.
bool rundissimilarities(const std::string& inputfn, const std::string& outputfn, std::int32_t measure,
                        bool diagonalvalid, std::int32_t mode);

// ---- the older command ---------------------------------------------------------

struct olddissimilaritiessettings {
  std::string inputfn;
  std::string outputfn = "Dissimilarities";
  bool diagonalvalid = false;
  std::string dimension = "COLUMNS";  // at most 10 characters
  std::int32_t measure = 1;           // 1..5
};
olddissimilaritiessettings& olddissimilaritiescommandsettings();

// The measure of a typed text by the patterns "E", "M|C", "NOR|S", "NON|NM",
// "P|PN"; 0 when none matches.
std::int32_t olddissimilaritymeasure(const std::string& text);

// Dialog to settings; false on Cancel.
bool askolddissimilarities();
// One pass on the settings; true when the output was saved.
bool olddissimilaritiespass(const olddissimilaritiessettings& s);
// The command: the dialog again after every failed pass, until Cancel.
void runolddissimilarities();

}  // namespace vt
