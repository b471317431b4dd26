#pragma once
// Number lists, ranges and selections: the one small language in which the
// dialogs take rows, columns, levels, lags, partitions and attribute vectors,
// in two generations, plus two keyword helpers of the parameter dialogs.
//
// A list keeps the numbers in the order written, duplicates included, and
// numbers outside the caller's range stay as written. A dataset reference is
// "name k", "name letter k" (R row, C column, D diagonal, either case) or a
// bare name. The name keeps its letters and slashes as typed, so a path with
// folders reaches its files on a case-sensitive file system.
//
// Every routine reports through statuscode (0 success); the second
// generation returns true exactly when it is 0. None shows a message of its
// own except the refusal of a negative step (the dataset reader shows its
// open and read failures).
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tvec;
class tivec;
class tdsl;

// ---- second generation ------------------------------------------------------

// Integers, "a TO b" (also a-b, ascending or descending, both ends included;
// a missing a is 0), ALL (min..max); "first" and "last" anywhere in the text
// stand for min and max; other words are ignored. No BY, FIRST or LAST
// count, complement or "|" stop here. Exactly "NONE" gives an empty list.
bool parseindexlist(tivec& list, const std::string& s, std::int32_t min, std::int32_t max);
// ALL, FIRST, LAST, NONE, an integer or a range written with a hyphen first:
// the list over 1..n. Otherwise a dataset reference; "name k" is column k.
bool parseselectiondsl(tdsl& list, const std::string& s, std::int32_t n);
// Integers as written (a partition or attribute), or "name k" (column k, 0
// meaning 1) or "name letter k" with k > 0 (R or C). A bare name fails.
bool parseattributespec(tivec& v, const std::string& s);
// Every token as an integer, 0 for one that is not, in order; always true.
bool parseintlist(tivec& v, const std::string& s);
// Row (R) or column (C) index of the dataset, index <= 0 meaning 1; any
// other letter loads nothing and returns true.
bool loadrowcolvec(tvec& v, const std::string& name, char letter, std::int32_t index);
// "name letter index": the letter is the first character of the second
// token ('c' without one), the index the third token (1 when it is missing
// or no integer).
void splitvectorspec(const std::string& s, std::string& name, char& letter, std::int32_t& index);
// Empties list and appends each i in 1..count with flags[i] == 1; a negative
// count, or one past the array, means its last index.
void indicatortolist(tdsl& list, const std::vector<std::int32_t>& flags, std::int32_t count);

// ---- keyword helpers --------------------------------------------------------

// 1-based position of the first of the first n patterns that s matches
// (matchesany, letter case ignored); 0 when none does.
std::int32_t matchkeyword(const std::string& s, const std::vector<std::string>& patterns, std::int32_t n);
// 1 "ROWS", 2 "COLUMNS", 3 "BOTH", 4 "MATRICES", else "UNKNOWN".
std::string dimensionname(std::int32_t code);

}  // namespace vt
