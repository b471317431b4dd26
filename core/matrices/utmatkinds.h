#pragma once
// What the sources of the second-generation matrix kinds (tmat and its
// timat, tsmat, tsmat3) share: the body types they write, the row record of
// the single kinds, the filling of empty selection lists and the column
// header lines of their displays.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class tdsl;
class tstrvec;
class ufile;

// The body types the kinds write: byte, smallint, integer, single, node list.
bool savablebody(datatype d);
// The start of every body save: a file without a datatype takes own; true
// when the file's datatype is one the kinds write.
bool bodysavetype(ufile& f, datatype own);
// Raises einouterror unless the rows records of a dense or node-list body
// of f's datatype over cols columns remain in f; rows of no columns take no
// bytes, so the file cannot vouch for more than maxdssize of them. A
// datatype the matrix kinds do not read raises einouterror too.
void checkrowbody(ufile& f, std::int64_t rows, std::int64_t cols);
// The entries of row's node-list record at f's position into out: a 32-bit
// count, then that many 32-bit entries. Raises einouterror naming the row
// for a count above cols or past the end of f, or an entry outside 1..cols,
// before anything beyond the record's bytes is allocated.
void loadnodelistrecord(ufile& f, std::int32_t row, std::int64_t cols, std::vector<std::int32_t>& out);
// A node-list record of the columns ibuf[1..]: ibuf[0] becomes their count.
void savenodelistrecord(ufile& f, std::vector<std::int32_t>& ibuf);
// One row record of the single values x[0..n) in f's datatype (checked
// savablebody): singles as they are, a node list of the 32-bit count and
// 1-based columns of the cells above 0, any other type through roundtotype
// (the file keeps the low bits of its type). ibuf is scratch space.
void savesinglerecord(ufile& f, const float* x, std::int32_t n, std::vector<std::int32_t>& ibuf);
// An empty list becomes 1..count; false when there is no memory for it.
bool filllist(tdsl& l, std::int32_t count);
// Every position l lists is within 1..limit.
bool listwithin(const tdsl& l, std::int32_t limit);
// The label vector holds texts of its own for positions 1..n.
bool storedlabels(const tstrvec& v);
// Header lines for texts, each cut into pieces of w characters (at least
// one), each piece right-aligned in w and followed by a blank, after prefix.
void headerlines(std::ostream& f, const std::string& prefix, const std::vector<std::string>& texts, std::int32_t w);

}  // namespace vt
