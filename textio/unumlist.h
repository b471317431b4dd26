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
// The first generation returns its status (0 success), the second true on
// success. None shows a message of its
// own except the refusal of a negative step (the dataset reader shows its
// open and read failures).
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class tvec;
class tivec;
class tdsl;
class vector;
class sivector;
class dslvector;

// ---- first generation -------------------------------------------------------
// Lists of at most 32767 numbers (the first generation's limit: the number
// that would pass it ends the list with toolongnumlist's message and status
// 1, keeping what came before); the result is the status code.

// Numbers and ranges "a TO b [BY s]" (also a-b and "a - b"), FIRST k [BY s],
// LAST k [BY s], ALL or IDENTITY (min..max), NOT (the complement in 1..max
// at the end), "|" (the rest is ignored); any other word means min..max,
// except into integers, where a fraction, a missing word or a word that is
// no list word is refused with typedcodesrefusal's box and status 1.
// The whole text NONE gives an empty list. The list's storage is released
// when it ends up empty. A bound or step that is no number (a missing word
// such as NA, or nothing, included) ends the list with status 1, keeping
// what came before; a bad count after FIRST or LAST ends it without error.
// A step must be positive: a negative one is refused with
// "ERROR: Step in a number list must be positive: <s>" and status 1.
smallint parsenumlist(const std::string& s, vector& v, extended min, extended max, extended step);
// v := the numbers 1..n that v does not hold, ascending.
smallint complementlist(vector& v, std::int32_t n);
// ALL, FIRST, LAST, NONE, NOT, an integer or a hyphen range first: the list
// over 1..n (a fraction first too, unless a dataset has that name: the
// list refuses it); else a dataset reference, "name k" being row k, taken
// as a selection (loadselectionlist).
smallint parseselection(dslvector& list, const std::string& s, std::int32_t n);
smallint parseselectionsi(sivector& v, const std::string& s, std::int32_t n);
// parseselection for the box named box, which never fails unseen: a text
// that reads as no list and no dataset reference is refused with the error
// box "ERROR: <box>: "<text>" is no list of numbers and names no row or
// column of a dataset. Enter numbers, ALL or <dataset> COL <number>.";
// where the list or the loader said why, its reasons in one box headed
// "ERROR: <box>: ". False then, true with the list read.
bool readselectionbox(dslvector& list, const std::string& box, const std::string& text, std::int32_t n);
// As parseselection (IDENTITY too), but a dataset row, column or diagonal
// gives its values, not a selection; the index must be positive.
smallint parsevectorspec(vector& v, const std::string& s, std::int32_t n);
// parsevectorspec for the box named box: an empty text is refused with the
// error box "ERROR: <box>: no <what> given. Enter <dataset> ROW/COL
// <number>.", a text that reads as no vector with "ERROR: <box>: "<text>"
// names no row or column of a dataset. Enter ..."; where the loader said
// why (a dataset that cannot be opened, a column past the last, a missing
// class), its reasons in one box headed "ERROR: <box>: ". False then, true
// with v read.
bool readvectorbox(vector& v, const std::string& box, const std::string& text, std::int32_t n,
                   const std::string& what = "partition");
// A dataset reference only: "name letter k" the values, a bare name the
// values of column 1 (a 0 is a value). A k that is no number is refused
// with a box.
smallint parselistspec(vector& v, const std::string& s);
// The same into a 32-bit vector; a bare name gives the values of column 1.
bool parseivecspec(tivec& v, const std::string& s);
// Row (R), column (C) or diagonal (D) number index of the dataset, in v's
// own datatype; the index is not used for D. Status 1 when the dataset
// cannot be read or the index lies outside it (a box names the dataset and
// its count of rows or columns); another letter reads nothing and gives
// status 0. Into integers (codes, classes, selections) a missing value or a
// fraction is refused with a box naming its place and value, for it would
// read as 0 or merge with its rounded neighbour.
smallint loadvecfromdataset(const std::string& name, vector& v, char letter, std::int32_t index);
// A stored cell in its shortest exact text (a single's 1.4 as "1.4").
std::string storedvaluetext(extended x);
// The refusal of a fraction read as a class or code: "ERROR: Column 2 of
// <name> holds 1.4 in row 3, and a class or code is a whole number."
std::string fractionalcodemessage(const std::string& name, char letter, std::int32_t index, extended value,
                                  std::int32_t position);
// The refusal of the first missing value or fraction among count cells as
// stored of row, column or diagonal index of name, read as classes or codes:
// "ERROR: Column 2 of <name> holds a missing value in row 3, and a missing
// value is no class or code." (or the fraction's message); "" when every
// cell is a whole number.
std::string uncodedcellsmessage(const extended* cells, std::int32_t count, const std::string& name, char letter,
                                std::int32_t index);
// The refusal of row, column or diagonal index of name whose values are all
// missing, for every result would stand on none: "ERROR: Column 2 of <name>
// holds no known value: every value is missing."; "" when one is known (or
// there are none).
std::string noknownvaluemessage(const std::vector<double>& values, const std::string& name, char letter,
                                std::int32_t index);
// The refusal of a typed list of classes or codes holding a fraction, a
// missing word or a word that is neither a number nor a keyword of the list
// language: "ERROR: The list "1 2 1.4" holds 1.4, and a class or code is a
// whole number." ("... holds ?, and a missing value is no class or code.",
// "... holds ABC, which is no number."); "" for a list of whole numbers.
// parsevectorspec into integers refuses by it; parseintlist too, without
// the list words (listwords false: every token a whole number).
std::string typedcodesrefusal(const std::string& s, bool listwords = true);
smallint loadrcdvector(const std::string& name, vector& v, char letter, std::int32_t index);
bool loadivecfromdataset(const std::string& name, tivec& v, char letter, std::int32_t index);
// As loadvecfromdataset; a vector holding a 0 is an indicator and becomes
// the list of the positions whose value is positive.
smallint loadselectionlist(const std::string& name, vector& v, char letter, std::int32_t index);
smallint loadselectionlistsi(const std::string& name, sivector& v, char letter, std::int32_t index);

// ---- second generation ------------------------------------------------------

// Integers, "a TO b" (also a-b, ascending or descending, both ends included;
// a missing a is 0), ALL (min..max); "first" and "last" anywhere in the text
// stand for min and max. No BY, FIRST or LAST count, complement or "|"
// stop here. Exactly "NONE" gives an empty list. A fraction, a missing word
// or a word that is no number is refused with typedcodesrefusal's box and
// false.
// A list holds at most max - min + 1 numbers, or 32767 when that is more:
// the one that would pass it ends the list with toolongnumlist's message
// and status 1, keeping what came before.
bool parseindexlist(tivec& list, const std::string& s, std::int32_t min, std::int32_t max);
// ALL, FIRST, LAST, NONE, an integer or a range written with a hyphen first
// (or a fraction, which the list refuses, unless a dataset has that name):
// the list over 1..n. Otherwise a dataset reference; "name k" is column k.
bool parseselectiondsl(tdsl& list, const std::string& s, std::int32_t n);
// Integers as written (a partition or attribute), or "name k" (column k, 0
// meaning 1) or "name letter k" with k > 0 (R or C). A bare name fails, and
// so does a list or a dataset vector holding a missing value or a fraction
// (with its box).
bool parseattributespec(tivec& v, const std::string& s);
// Every token as an integer, in order; a token that is no whole number
// ("1.4", "?", "abc") is refused with typedcodesrefusal's box and false.
bool parseintlist(tivec& v, const std::string& s);
// Row (R) or column (C) index of the dataset, index <= 0 meaning 1; any
// other letter loads nothing and returns true. Into integers (a tivec) a
// missing value or a fraction is refused with uncodedcellsmessage's box, for
// it would read as 0 or merge with its rounded neighbour.
bool loadrowcolvec(tvec& v, const std::string& name, char letter, std::int32_t index);
// loadrowcolvec for classes or codes into any vector (a real one too): read
// as integers, so a missing value or a fraction is refused by name.
bool loadcodesrowcol(tvec& v, const std::string& name, char letter, std::int32_t index);
// "name letter index": the letter is the first character of the second
// token ('c' without one), the index the third token (1 when it is missing
// or no integer).
void splitvectorspec(const std::string& s, std::string& name, char& letter, std::int32_t& index);
// Empties list and appends each i in 1..count with flags[i] == 1; a negative
// count, or one past the array, means its last index.
void indicatortolist(tdsl& list, const std::vector<std::int32_t>& flags, std::int32_t count);

// The refusal of a list that would grow past limit numbers:
// "ERROR: A number list holds at most <limit> numbers: <text>".
std::string toolongnumlist(std::int64_t limit, const std::string& text);

// ---- keyword helpers --------------------------------------------------------

// 1-based position of the first of the first n patterns that s matches
// (matchesany, letter case ignored); 0 when none does.
std::int32_t matchkeyword(const std::string& s, const std::vector<std::string>& patterns, std::int32_t n);
// 1 "ROWS", 2 "COLUMNS", 3 "BOTH", 4 "MATRICES", else "UNKNOWN".
std::string dimensionname(std::int32_t code);

}  // namespace vt
