#pragma once
// Figurant plot files (".fgt"): the actor count, one line per actor with
// optional coordinates, label and attribute values, then one line of digits
// per actor for the ties, and the attribute names. Read and written here for
// the import and export commands; no forms.
//
// The writer's form: line 1 the count n; then the actor lines, x and y each
// right-aligned in 10 with 5 decimals, two blanks and the label right-aligned
// in 10 (longer ones whole), a blank and each attribute with 2 decimals.
// Without coordinates the first actor line begins "!nc "; with no
// coordinates, labels nor attributes one line "!nc !nl " stands for all of
// them. Tie line i holds digit j for cell (i, j), rounded and clipped to
// 0..9 (negatives 0). With attributes the last line is "fields = " and a
// blank before each attribute's label.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class bmatrix;
class simatrix;
class smatrix;

// The most cells (n x n) the reader allocates; a count beyond it, or beyond
// what the file has lines for, makes the file not valid.
extern std::int64_t figurantmaxcells;

// att's columns are written in the order of its column selection list (all
// when it has none); crd and att may be empty. Returns the opener's status
// on a failed open (after its message), 1 after a failed write (with its
// message), else 0.
smallint writefigurant(const std::string& fn, const simatrix& net, const smatrix& crd, smatrix& att);

// The message of a file that is not a Figurant file.
std::string notfigurantmessage(const std::string& fn);

// Reads fn: the network with labels (upper-cased, as the tokenizer gives
// words) and, when the file has them, the coordinates (hascoords). Returns
// 0; the opener's status after its message; 2 after a bad count or
// coordinate (the converter's message, then notfigurantmessage).
smallint readfigurant(const std::string& fn, bmatrix& net, smatrix& crd, bool& hascoords);

}  // namespace vt
