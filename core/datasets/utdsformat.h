#pragma once
// The dataset header as it lies on disk: the byte layer under the dataset
// reader-writer (tvtdataset), kept apart from the matrix kinds so that the
// layout can be read and written and checked on its own.
//
// Layout: an optional 6-byte tag (short text "DATE:" followed by a 10-byte
// date block, or "vtr61" meaning 32-bit sizes; anything else is the untagged
// form starting at the datatype byte), the datatype byte, ndim (16-bit),
// ndim sizes (columns, rows, levels, further), the title (short text), ndim
// label flags, then the labels of each flagged dimension in the encoding of
// the label code of the date block (0 without one):
//   0  a short text in a fixed 10-byte field      1  the same in 20 bytes
//   2  16-bit length, that many Windows-1252 bytes 3  16-bit byte count, UTF-16LE
// Integers are little-endian.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utstrvec.h"
#include "platform/system/clock.h"

namespace vt {

class ufile;

// The largest dimension the 16-bit size fields of the written form hold.
constexpr std::int32_t maxdssize = 32767;
// The longest label the written form holds, in UTF-16 units: a longer one
// is cut when it is saved.
constexpr std::size_t maxdslabel = 16383;
// The UTF-16 units of a UTF-8 text (a stray byte one).
std::size_t dslabelunits(std::string_view label);

enum class dsheaderform { dated, vtr61, untagged };

// One header as read. Labels of dimensions beyond the third go to xlab, each
// flagged dimension replacing the previous one.
struct dsheader {
  dsheaderform form = dsheaderform::dated;
  std::int16_t date[4] = {0, 0, 0, 0};  // year (two digits), month, day, day of the week
  std::int16_t labelcode = 0;
  datatype dt = nodt;
  std::int32_t ndim = 2;
  std::vector<std::int32_t> sizes;      // as stored, dimension 1 first
  std::int32_t nc = 0, nr = 0, nm = 1;  // nm below 1 becomes 1
  std::string title;
  tstrvec cdvn, rdvn, mdvn, xlab;
};

// Reads a header from f's current position. False with why set (a phrase
// such as "the header gives 1 dimension") when the header is malformed or
// ends early; f's position is then undefined. Raises only for a file that is
// not open.
bool readdsheader(ufile& f, dsheader& h, std::string& why);

// The labels a matrix's label vector stores for positions 1..count; a
// position beyond its storage is written as an empty label.
struct dslabels {
  const tstrvec* v = nullptr;  // null or without storage: no labels for the dimension
  bool present() const;
  const std::string& get(std::int32_t i) const;
};

struct dsheaderout {
  datatype dt = singledt;
  std::int32_t nr = 0, nc = 0, nm = 1;
  std::string title;
  dslabels cdvn, rdvn, mdvn;
  std::int16_t labelcode = 3;  // 2 or 3; any other value writes 3
  sys::datetime when;
};

// Empty when the sizes fit the written form; otherwise the reason, e.g.
// "40000 columns exceed the 32767 a dataset header holds".
std::string checkdssizes(std::int32_t nr, std::int32_t nc, std::int32_t nm);
// The "DATE:" form of the header, byte for byte; the sizes must have passed
// checkdssizes. The title, and the labels of code 2, are single-byte
// (Windows-1252) texts: with unheld, the first of them that holds a
// character the code page has not (written as "?") goes there.
std::vector<unsigned char> encodedsheader(const dsheaderout& h, std::string* unheld = nullptr);
// The one warning of a save whose header could not hold every character.
void warnunheldtext(const std::string& dataset, const std::string& text);
// Raises einouterror "the data file is shorter than its header says" unless
// rows records of per bytes each remain in f from its position (per 0
// checks nothing). Called before the storage grows for them.
void checkbodylength(ufile& f, std::int64_t rows, std::int64_t per);

// The bytes a row record of cols cells of stored type d takes: its length
// for the fixed-size types, the least (the count) for node lists and sparse
// rows; -1 for a type that no reader knows (no stored body has it).
std::int64_t leastrecordbytes(datatype d, std::int64_t cols);
// The body check of every loader, before anything is allocated: raises
// einouterror "its values of type <NAME> cannot be read" unless readable
// (the kind's own answer for d; a type no reader knows is never readable),
// and "the data file is shorter than its header says" unless levels x rows
// records of cols cells remain in f from its position. Rows stored as lists
// (node lists, sparse rows) of more than maxdssize columns are refused too:
// their records do not vouch for the width.
void checkbody(ufile& f, datatype d, bool readable, std::int64_t rows, std::int64_t cols, std::int64_t levels = 1);

// The whole body against the header, from f's position (the start of the
// values), before anything is sized from the header: raises einouterror
// "the data file is shorter than its header says" unless levels x rows
// records of cols cells of f.dt can remain (rows stored as lists at least
// their counts), and "the data file is longer than its header says" when
// more remains than the records of a fixed-size type take (values the
// header does not declare, as a save killed between its renames once left,
// are not read as its own). A type no reader knows is left to the reader.
void checkbodysize(ufile& f, std::int64_t rows, std::int64_t cols, std::int64_t levels);
// The same for the data file of the pair whose header was read from
// headerfile through header (still open); nothing when it has none (the
// read of the values reports it). False, with nothing measured, when the
// two may not belong together: a save was renaming the pair between the
// opens. Checked, the data file stays open for the read of the values
// (ufile::keepforread), so they are the ones this header declares.
// The checked data file's device and inode go to checked when given.
bool checkpairbody(const ufile& header, const std::string& headerfile, datatype d, std::int64_t rows, std::int64_t cols,
                   std::int64_t levels, std::uint64_t* checked = nullptr);
// After h was read from f, before anything is sized from it: in the single
// file the values that follow are measured and f stays open at them (their
// offset is returned); otherwise f is closed and the pair's data file is
// measured (0 is returned). A pair that a save renamed meanwhile is taken
// again (h read anew) until header and data belong together; a save that
// goes on renaming it for seconds fails the read with "it is being saved,
// try again". f remembers the data file checked (ufile::setpair), so a
// read of the values that opens it again by name can tell another file.
std::int64_t measurebody(ufile& f, bool singlefile, const std::string& headerfile, dsheader& h);

// ndim written for nm levels: 3 above 1, 2 below 1, and for 1 level 3 only
// when level labels are present.
std::int32_t dsndim(std::int32_t nm, bool levellabels);

}  // namespace vt
