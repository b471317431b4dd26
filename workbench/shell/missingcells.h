#pragma once
// Missing cells (1E37 and above) of a network that a command would take as
// tie strengths: recoded to 0 before anything is computed, and said once
// in the log. The Eigenvector command's rule, shared by every command that
// computes on the cells as numbers (hubs and authorities, the influence
// measures, the eigenvector and core/periphery commands over several
// datasets).
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class logfile;
class smatrix;
class tsmat;

// Every missing cell of rows 1..nr and columns 1..nc := 0; their count.
std::int64_t recodemissingcells(tsmat& a);
std::int64_t recodemissingcells(smatrix& a);

// Where a command's definition takes a missing cell as a tie it keeps that
// count and says so: the missing cells off the diagonal of the square
// part, and the line that names them ("2 missing cells counted as ties.",
// "1 missing cell counted as a tie.").
std::int64_t countmissingties(const smatrix& a);
std::string missingtiesline(std::int64_t count);

// The warning of a run that recoded missing cells to 0 before computing
// what ("eigenvector" gives the Eigenvector command's two lines). A command
// over several datasets passes the dataset's name and the count, which the
// first line then names.
std::vector<std::string> missingrecodedlines(const std::string& what, const std::string& dataset = "",
                                             std::int64_t count = 0);
// The same lines between two empty lines of the log.
void writemissingrecoded(logfile& log, const std::string& what, const std::string& dataset = "",
                         std::int64_t count = 0);

}  // namespace vt
