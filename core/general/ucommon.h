#pragma once
// Shared types of the whole library: cell storage types, dataset file kinds,
// the shared status codes, raw memory blocks and the module-level settings.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt {

using extended = long double;  // x87 80-bit on x86-64
using smallint = std::int16_t;
using byte = std::uint8_t;
using word = std::uint16_t;

// Any real at or above missingthreshold is missing; missingvalue is what is written.
constexpr extended missingvalue = 1E38L;
constexpr extended missingthreshold = 1E37L;
constexpr std::int32_t intmissing = 2147483647;
constexpr extended tolerance = 0.0003L;

inline bool ismissing(extended x) { return x >= missingthreshold; }
// A number read from a file that a single-precision cell cannot hold (it
// would become an infinity): the readers store it as missing and say so.
inline bool beyondsingle(extended x) { return x > 3.40282346638528859812e+38L || x < -3.40282346638528859812e+38L; }
// A cell that is a tie: above 0 and not missing (a missing cell never passes).
inline bool iscelltie(extended x) { return x > 0 && x < missingthreshold; }

// Cell storage types; the ordinal is what files store (one byte).
enum datatype : std::uint8_t {
  nodt,
  bytedt,
  booleandt,
  shortintdt,
  worddt,
  smallintdt,
  longintdt,
  singledt,
  realdt,
  doubledt,
  compdt,
  extendeddt,
  labeldt,
  setdt,
  stringdt,
  pointerdt,
  chardt,
  integerdt,
  nodelistdt,
  sparsedt,
  int64dt
};
constexpr int datatypecount = 21;

extern const std::array<std::int32_t, datatypecount> datatypesize;
extern const std::array<const char*, datatypecount> datatypename;

inline std::int32_t sizeofdt(datatype dt) { return static_cast<int>(dt) < datatypecount ? datatypesize[dt] : 0; }

enum filetype { ft_unknown, ft_vantor5, ft_vantor7, ft_excel, ft_csv };

// Array types (0-based dynamic arrays).
using arrayofsingle = std::vector<float>;
using arrayofdouble = std::vector<double>;
using arrayofinteger = std::vector<std::int32_t>;
using arrayofboolean = std::vector<bool>;
using arrayofarrayofinteger = std::vector<arrayofinteger>;
using arrayofarrayofsingle = std::vector<arrayofsingle>;
using arrayofarrayofdouble = std::vector<arrayofdouble>;
using intarray = std::vector<std::int32_t>;
using doublearray = std::vector<double>;
using int2way = std::vector<std::vector<std::int32_t>>;  // neighbour rows, count in element 0

struct pairofextended {
  extended x = 0;
  extended y = 0;
};

// A set of 0..255, stored on disk as a 256-bit map.
using byteset = std::bitset<256>;

// Fixed-size raw blocks of the first generation.
using SmallintVector = std::array<smallint, 255>;
using SingleVector = std::array<float, 255>;
using ExtendedVector = std::array<extended, 255>;
using ByteVector = std::array<byte, 255>;
using BooleanVector = std::array<bool, 255>;
using LabelVector = std::array<std::string, 255>;
using stringvector = std::array<std::string, 256>;

// Shared status codes: 0 success, 1 failure (or an OS error number after a failed open).
// Each thread has its own statuscode, so that the workers of a parallel loop
// that allocate and copy do not see one another's codes.
extern thread_local std::int32_t statuscode;
extern std::int32_t failflag;

inline bool codeok(std::int32_t code) { return code == 0; }
inline bool boolok(bool b) { return b; }
inline bool codefailed(std::int32_t code) { return code != 0; }
inline bool boolfailed(bool b) { return !b; }

// A failure raised to the caller (the platform's exception of the original);
// commands catch it at their top and report its text.
struct efailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Short reads and failed writes of binary and text files.
struct einouterror : efailure {
  using efailure::efailure;
};

// Zero-filled raw blocks with checked sizes. A size that overflows 64 bits or is
// not positive fails with statuscode 1; fewer than one element is no failure.
smallint getblock(void*& p, std::int64_t elemsize, std::int64_t count);
void freeblock(void*& p, std::int64_t elemsize = 0, std::int64_t count = 0);
smallint getblock2d(void**& p, std::int64_t elemsize, std::int64_t rows, std::int64_t cols);
void freeblock2d(void**& p, std::int64_t elemsize, std::int64_t rows, std::int64_t cols);
void swapbytes(void* a, void* b, std::int64_t n);

// Module-level settings, with their values at load. The main window replaces
// several from the registry at its first activation.
extern std::string texteditor;
extern std::string logprefix;
extern std::int32_t lognumber;
extern std::int32_t decimals;
extern std::int32_t columnwidth;
extern std::string scratchfolder;
extern std::string workingfolder;
extern smallint labelformat;
extern std::string noticeline;
extern std::int32_t pagesize;
extern smallint pagelength;
extern bool keepfolder;
extern std::int32_t displaylimit;
extern std::string logfooter;
extern std::string lastoutput;
extern bool datachecking;
extern bool fullpathnames;
extern bool smartdefaultnames;
extern bool waitingshown;
extern std::string programtitle;
extern std::string programfolder;
extern std::string outputfolder;
extern std::string datafolder;
extern std::string missingsymbol;  // at most 8 characters
extern std::string dbfallbackfolder;

// Puts every setting back to its value at load (tests start from a known state).
void resetsettings();

}  // namespace vt
