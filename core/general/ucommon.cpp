/*
 * Holds the tables of cell sizes and names, the shared status codes, the settings with their start
 * values, and the raw memory blocks. The settings are filled by a static object when the program
 * loads, and resetsettings can put them back later. The block routines have two ways to fail: a
 * bad size returns 1 and sets statuscode, while exhausted memory throws std::bad_alloc.
 */
#include "core/general/ucommon.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vt {

// Indexed by the datatype ordinal, so the order must follow the enum: entry 7, singledt, is 4
// bytes. The entry for extendeddt is 10, the bare x87 value, while sizeof(extended) is larger on
// x86-64.
const std::array<std::int32_t, datatypecount> datatypesize = {0,  1,   1,  1,   2, 2, 4, 4, 6, 8, 8,
                                                              10, 256, 32, 256, 4, 1, 4, 4, 8, 8};

const std::array<const char*, datatypecount> datatypename = {
    "UNKNOWN", "BYTE",    "BOOLEAN", "SHORTINT", "WORD",     "SMALLINT", "LONGINT",
    "SINGLE",  "REAL",    "DOUBLE",  "COMP",     "EXTENDED", "LABEL",    "SET",
    "STRING",  "POINTER", "CHAR",    "INTEGER",  "NODELIST", "SPARSEMA", "INT64"};

thread_local std::int32_t statuscode = 0;
std::int32_t failflag = 0;

std::string texteditor;
std::string logprefix;
std::int32_t lognumber;
std::int32_t decimals;
std::int32_t columnwidth;
std::string scratchfolder;
std::string workingfolder;
smallint labelformat;
std::string noticeline;
std::int32_t pagesize;
smallint pagelength;
bool keepfolder;
std::int32_t displaylimit;
std::string logfooter;
std::string lastoutput;
bool datachecking;
bool fullpathnames;
bool smartdefaultnames;
bool waitingshown;
std::string programtitle;
std::string programfolder;
std::string outputfolder;
std::string datafolder;
std::string missingsymbol;
std::string dbfallbackfolder;

void resetsettings() {
  texteditor = "notepad.exe";
  logprefix = "vantorlog";
  lognumber = 0;
  decimals = 3;
  columnwidth = 0;
  scratchfolder = "C:";
  workingfolder = "C:\\";
  labelformat = 3;
  noticeline = "Copyright (c) Quorvane. All rights reserved.";
  pagesize = 1024;
  pagelength = 88;
  keepfolder = true;
  displaylimit = 250;
  logfooter = "vantor";
  lastoutput.clear();
  datachecking = true;
  fullpathnames = true;
  smartdefaultnames = false;
  waitingshown = false;
  programtitle = "<NONE>";
  programfolder.clear();
  outputfolder.clear();
  datafolder.clear();
  missingsymbol.clear();
  dbfallbackfolder.clear();
}

namespace {
// Must stay below the settings: objects of one file are built in order, so the strings exist
// before they are assigned.
struct settingsinit {
  settingsinit() { resetsettings(); }
} settingsinit_;

// Checked product of non-negative sizes; false on overflow.
bool checkedsize(std::int64_t a, std::int64_t b, std::int64_t& out) { return !__builtin_mul_overflow(a, b, &out); }
}  // namespace

// A null p is not a sign of failure, since a count below 1 leaves it null and returns 0. With
// elemsize 8, a count of 2^61 would need 2^64 bytes, which overflows and returns 1.
smallint getblock(void*& p, std::int64_t elemsize, std::int64_t count) {
  statuscode = 0;
  p = nullptr;
  if (count < 1) return 0;
  std::int64_t size = 0;
  if (elemsize < 1 || !checkedsize(count, elemsize, size) || static_cast<std::uint64_t>(size) > SIZE_MAX) {
    statuscode = 1;
    return 1;
  }
  p = std::calloc(static_cast<std::size_t>(size), 1);
  if (!p) throw std::bad_alloc();
  return 0;
}

void freeblock(void*& p, std::int64_t, std::int64_t) {
  std::free(p);
  p = nullptr;
}

// Builds a table of row pointers with a separate block for each row, so cells of different rows
// are not contiguous.
smallint getblock2d(void**& p, std::int64_t elemsize, std::int64_t rows, std::int64_t cols) {
  statuscode = 0;
  p = nullptr;
  if (rows < 1 || cols < 1) return 0;
  std::int64_t cells = 0, bytes = 0;
  if (elemsize < 1 || !checkedsize(rows, cols, cells) || !checkedsize(cells, elemsize, bytes) ||
      static_cast<std::uint64_t>(rows) > SIZE_MAX / sizeof(void*)) {
    statuscode = 1;
    return 1;
  }
  p = static_cast<void**>(std::calloc(static_cast<std::size_t>(rows), sizeof(void*)));
  if (!p) throw std::bad_alloc();
  for (std::int64_t i = 0; i < rows; ++i) {
    if (getblock(p[i], elemsize, cols) != 0) break;
  }
  return static_cast<smallint>(statuscode);
}

// The table carries no length, so rows must be the number given to getblock2d.
void freeblock2d(void**& p, std::int64_t elemsize, std::int64_t rows, std::int64_t cols) {
  if (!p) return;
  for (std::int64_t i = rows - 1; i >= 0; --i) freeblock(p[i], elemsize, cols);
  std::free(p);
  p = nullptr;
}

void swapbytes(void* a, void* b, std::int64_t n) {
  auto* x = static_cast<unsigned char*>(a);
  auto* y = static_cast<unsigned char*>(b);
  for (std::int64_t i = 0; i < n; ++i) std::swap(x[i], y[i]);
}

}  // namespace vt
