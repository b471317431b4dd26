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
// Where a command reads ties and a missing cell is none: the line that
// names the count (of countmissingties), "2 missing cells are not ties and
// were left out.", "1 missing cell is not a tie and was left out.".
std::string missingnottiesline(std::int64_t count);

// Where a statistic leaves missing cells out of its sums and counts: the
// line that names their count, "2 missing cells were left out.", "1 missing
// cell was left out.".
std::string missingleftoutline(std::int64_t count);
// That line in the log, once, when count is above 0.
void writemissingleftout(logfile& log, std::int64_t count);

// countmissingties over the first levels of the dataset name (every level
// when levels is 0), read as stored: for a command that reads the network
// as lists, where a missing cell is no arc and leaves no trace. 0 when the
// dataset cannot be read (the command's own load says why).
std::int64_t countmissingtiesin(const std::string& name, std::int32_t levels = 0);
// The same over every cell, the diagonal and the columns or rows past the
// square part among them: for a two-mode network, where each cell is a pair.
std::int64_t countmissingcellsin(const std::string& name, std::int32_t levels = 0);
// The missing cells of the dataset name that a statistic reads: every cell
// (countmissingcellsin) with diagonal, else those off the diagonal
// (countmissingtiesin).
std::int64_t missingcellsconsidered(const std::string& name, bool diagonal);
// The missing cells of rows 1..nr and columns 1..nc, diagonal included.
std::int64_t countmissingcells(const smatrix& a);
// What an export that writes ties and has no code for a missing cell says
// once, in a box, of the missing cells it left out (there is no log):
// "Export to Pajek: 2 missing cells of net are not ties and were left out of
// out.net." (what: the command's caption).
std::string missingleftoutnote(const std::string& what, std::int64_t count, const std::string& dataset,
                               const std::string& file);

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
