#include "core/datasets/ufile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/datasets/udserrors.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/usavefiles.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

// The x87 format in memory: its first 10 bytes are the file's bytes.
constexpr bool x87host = littlehost && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

constexpr int labelbytes = 256;
constexpr int setbytes = 32;
constexpr int maxmember = 255;  // sets hold 0..255

// Overflow-checked products for positions and block sizes.
bool mulok(std::int64_t a, std::int64_t b, std::int64_t& r) { return !__builtin_mul_overflow(a, b, &r); }
bool addok(std::int64_t a, std::int64_t b, std::int64_t& r) { return !__builtin_add_overflow(a, b, &r); }

}  // namespace

// Real v from a single or extended file into integer memory m: missing and
// out-of-range values are capped, and a small positive value never becomes 0.
// Negative values above the lower cap are rounded like the positive ones.
std::int64_t clampreal(long double v, datatype m, bool fromsingle) {
  if (std::isnan(v) || v > missingthreshold) return 0;
  switch (m) {
    case bytedt:
      if (v > 255) return fromsingle ? 254 : 255;
      if (v <= 0) return 0;
      break;
    case worddt:
      if (v > 65535) return 65534;
      if (v < 0) return 0;
      break;
    case smallintdt:
      if (fromsingle ? v >= 32767 : v > 32767) return 32766;
      if (fromsingle ? v <= -32768 : v < -32768) return -32767;
      break;
    case integerdt:
      if (v > 2147483647.0L) return 2147483646;
      if (v < -2147483648.0L) return -2147483647;
      break;
    default:
      return 0;
  }
  if (v > 0.5L) return static_cast<std::int64_t>(std::nearbyint(v));
  if (v > 1E-7L) return 1;
  if (v >= 0) return 0;
  return static_cast<std::int64_t>(std::nearbyint(v));
}

namespace {

// v rounded to nearest (halves to even) for the writers that keep low bits.
// Below -2^63 a single is a multiple of 2^40, so its low 32 bits are 0 anyway.
std::int64_t roundedint(long double v) {
  if (std::isnan(v) || v < -9.2E18L || v > 9.2E18L) return 0;
  return static_cast<std::int64_t>(std::nearbyint(v));
}

byteset setfrombytes(const unsigned char* p) {
  byteset s;
  for (int i = 0; i <= maxmember; ++i)
    if (p[i / 8] & (1u << (i % 8))) s.set(i);
  return s;
}

void bytesfromset(const byteset& s, unsigned char* p) {
  std::memset(p, 0, setbytes);
  for (int i = 0; i <= maxmember; ++i)
    if (s.test(i)) p[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
}

bool member(const void* x, std::int64_t i) {  // i is 1-based
  return i <= maxmember && static_cast<const byteset*>(x)->test(static_cast<std::size_t>(i));
}

// The one switch from a memory datatype to its element type: f is called
// with std::type_identity<T> for the eight number kinds, and the result is
// false (f not called) for any other m. Each caller keeps its own rule for
// the kinds it refuses.
template <class F>
bool numbertype(datatype m, F&& f) {
  switch (m) {
    case bytedt:
      f(std::type_identity<std::uint8_t>{});
      return true;
    case booleandt:
      f(std::type_identity<bool>{});
      return true;
    case worddt:
      f(std::type_identity<std::uint16_t>{});
      return true;
    case smallintdt:
      f(std::type_identity<std::int16_t>{});
      return true;
    case integerdt:
      f(std::type_identity<std::int32_t>{});
      return true;
    case singledt:
      f(std::type_identity<float>{});
      return true;
    case doubledt:
      f(std::type_identity<double>{});
      return true;
    case extendeddt:
      f(std::type_identity<long double>{});
      return true;
    default:
      return false;
  }
}

template <class T>
constexpr bool wholetype = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Value i (0-based) of an integer memory block; false when m is not one.
bool memint(const void* x, datatype m, std::int64_t i, std::int64_t& v) {
  bool whole = false;
  numbertype(m, [&](auto t) {
    using T = typename decltype(t)::type;
    if constexpr (wholetype<T>) {
      v = static_cast<const T*>(x)[i];
      whole = true;
    }
  });
  return whole;
}

// Value i of an integer, single or extended block (a double one is refused).
bool memreal(const void* x, datatype m, std::int64_t i, long double& v) {
  bool known = false;
  numbertype(m, [&](auto t) {
    using T = typename decltype(t)::type;
    if constexpr (wholetype<T> || std::is_same_v<T, float> || std::is_same_v<T, long double>) {
      v = static_cast<long double>(static_cast<const T*>(x)[i]);
      known = true;
    }
  });
  return known;
}

// Real values into whole cells of type T by clampreal; 0 and 1, most of
// network data, go straight through.
// single holds the stored values when they are single precision: a 0 or 1
// there, the common cells of network data, is taken without the long double.
template <class T, class V>
void loadclamped(T* x, std::int64_t n, datatype m, bool fromsingle, const unsigned char* single, V val) {
  for (std::int64_t i = 0; i < n; ++i) {
    if (single) {
      const float f = getle<float>(single + 4 * i);
      if (f == 0.0f || f == 1.0f) {
        x[i] = static_cast<T>(f == 1.0f);
        continue;
      }
    }
    const long double v = val(i);
    if (v == 0 || v == 1) x[i] = static_cast<T>(v == 1);
    else x[i] = static_cast<T>(static_cast<long double>(clampreal(v, m, fromsingle)));
  }
}

// Element i (0-based) of a numeric memory block gets v (already converted by the caller's rule).
void putnumber(void* x, datatype m, std::int64_t i, long double v) {
  numbertype(m, [&](auto t) {
    using T = typename decltype(t)::type;
    static_cast<T*>(x)[i] = static_cast<T>(v);  // a boolean is v != 0
  });
}

}  // namespace

std::int64_t memsizeof(datatype m) {
  std::int64_t size = 0;
  if (numbertype(m, [&](auto t) { size = sizeof(typename decltype(t)::type); })) return size;
  if (m == labeldt) return sizeof(std::string);
  if (m == setdt) return sizeof(byteset);
  return sizeofdt(m);
}

// ---- extended codec ----

void encodeextendedfields(long double v, unsigned char out[10]) {
  constexpr std::uint64_t intbit = std::uint64_t(1) << 63;
  std::uint64_t mant = 0;
  int exp = 0;
  if (std::isnan(v)) {
    exp = 0x7FFF;
    mant = intbit | (intbit >> 1);
  } else if (std::isinf(v)) {
    exp = 0x7FFF;
    mant = intbit;
  } else if (v != 0) {
    long double a = std::fabs(v);
    int e;
    long double fr = std::frexp(a, &e);  // a = fr * 2^e, fr in [0.5, 1)
    int biased = e - 1 + 16383;
    if (biased >= 1) {
      // 64 significant bits, rounded to nearest where long double has more
      long double s = std::nearbyint(std::ldexp(fr, 64));
      if (s >= std::ldexp(1.0L, 64)) {
        s = std::ldexp(1.0L, 63);
        ++biased;
      }
      if (biased >= 0x7FFF) {
        exp = 0x7FFF;
        mant = intbit;
      } else {
        exp = biased;
        mant = static_cast<std::uint64_t>(s);
      }
    } else {
      // denormal: value = mant * 2^(1 - 16383 - 63)
      long double s = std::nearbyint(std::ldexp(a, 16445));
      if (s >= std::ldexp(1.0L, 63)) {
        exp = 1;
        mant = intbit;
      } else {
        mant = static_cast<std::uint64_t>(s);
      }
    }
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(mant >> (8 * i));
  unsigned se = static_cast<unsigned>(exp) | (std::signbit(v) ? 0x8000u : 0u);
  out[8] = static_cast<unsigned char>(se);
  out[9] = static_cast<unsigned char>(se >> 8);
}

long double decodeextendedfields(const unsigned char in[10]) {
  std::uint64_t mant = 0;
  for (int i = 0; i < 8; ++i) mant |= std::uint64_t(in[i]) << (8 * i);
  unsigned se = in[8] | (unsigned(in[9]) << 8);
  bool neg = (se & 0x8000u) != 0;
  int exp = static_cast<int>(se & 0x7FFFu);
  long double r;
  if (exp == 0x7FFF)
    r = (mant << 1) == 0 ? std::numeric_limits<long double>::infinity() : std::numeric_limits<long double>::quiet_NaN();
  else if (exp == 0) r = std::ldexp(static_cast<long double>(mant), -16445);
  else r = std::ldexp(static_cast<long double>(mant), exp - 16383 - 63);
  return neg ? -r : r;
}

void encodeextended(long double v, unsigned char out[10]) {
  if constexpr (x87host) {
    unsigned char b[sizeof(long double)];
    std::memcpy(b, &v, sizeof(long double));
    std::memcpy(out, b, 10);
  } else {
    encodeextendedfields(v, out);
  }
}

long double decodeextended(const unsigned char in[10]) {
  if constexpr (x87host) {
    unsigned char b[sizeof(long double)] = {};
    std::memcpy(b, in, 10);
    long double v;
    std::memcpy(&v, b, sizeof(long double));
    return v;
  } else {
    return decodeextendedfields(in);
  }
}

// ---- lifecycle and raw access ----

namespace {
constexpr std::size_t writebufferbytes = std::size_t(1) << 18;
}  // namespace

ufile::~ufile() {
  if (f_) std::fclose(f_);
}

std::int32_t ufile::open(const std::string& name, char mode) {
  std::string fn = name.find('.') == std::string::npos ? datafilename(name) : name;
  char md = static_cast<char>(std::toupper(static_cast<unsigned char>(mode)));
  statuscode = 0;
  std::string shown = std::move(shown_);  // set for the open to come
  if (isopen) closeufile();
  shown_ = std::move(shown);
  // Any letter other than the writing ones opens for reading: never truncates by mistake.
  bool output = md == 'A' || md == 'O' || md == 'W';
  // New files are created exactly as named; a file to read may have been made
  // on a case-insensitive system, so its name falls back to a unique case-blind match.
  std::string actual;
  if (!output) {
    completekilledsave(fn);
    // A dataset this command saved earlier reads back before its rename.
    if (tsavegroup::current()) actual = savegroupfile(fn);
    if (actual == fn) actual.clear();
    if (actual.empty()) actual = sys::resolveexisting(fn);
  }
  if (actual.empty()) actual = sys::normalizepath(fn);
  errno = 0;
  std::FILE* f = output ? nullptr : takekeptread(actual);
  if (!f) f = std::fopen(actual.c_str(), output ? "w+b" : "rb");
  if (f && !output) {
    // fopen reads a folder on this platform; it is not a file to load from
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
      std::fclose(f);
      f = nullptr;
      errno = EISDIR;
    }
  }
  if (!f) {
    statuscode = errno != 0 ? errno : 1;
    // A file to write says why it cannot be made (a read-only folder, a full disk).
    const std::string text = "ERROR: Unable to open file " + (shown_.empty() ? fn : shown_) + " for " +
                             (output ? "OUTPUT" : "INPUT") + "." +
                             (output && errno != 0 ? " " + sys::errortext(errno) + "." : std::string());
    if (output) showsaveerror(text);
    else showerror(text);
    shown_.clear();
    return statuscode;
  }
  if (output) {
    if (!writebuffer_) writebuffer_.reset(new char[writebufferbytes]);
    std::setvbuf(f, writebuffer_.get(), _IOFBF, writebufferbytes);
  }
  struct stat st {};
  const bool known = fstat(fileno(f), &st) == 0;
  device_ = known ? static_cast<std::uint64_t>(st.st_dev) : 0;
  inode_ = known ? static_cast<std::uint64_t>(st.st_ino) : 0;
  f_ = f;
  writing_ = output;
  name_ = actual;
  last_ = lastop::none;
  isopen = true;
  return 0;
}

void ufile::closeufile() {
  if (!f_) {
    isopen = false;
    return;
  }
  errno = 0;
  const bool wrote = writing_;
  writing_ = false;
  int r = std::fclose(f_);
  const int why = errno;
  f_ = nullptr;
  isopen = false;
  last_ = lastop::none;
  lastdevice_ = device_;
  lastinode_ = inode_;
  device_ = inode_ = 0;
  const std::string shown = shown_.empty() ? name_ : std::move(shown_);
  shown_.clear();
  // A buffered write that failed shows here; the saved file is not whole.
  if (r != 0 && wrote && why != 0)
    throw einouterror("Unable to write file " + shown + ": " + sys::errortext(why) + ".");
  if (r != 0)
    throw einouterror(why != 0 ? "Problem closing file: " + sys::errortext(why) + "." : "Problem closing file.");
}

namespace {

// The one stream keepforread kept, with the name it was opened under.
// Trivially destructible, so that a dataset closed while the program ends
// (a kept form's) still finds it whole; a guard made with the first kept
// stream closes what is left when the thread ends.
struct keptread {
  std::FILE* f;
  char* name;
  void drop() {
    if (f) std::fclose(f);
    std::free(name);
    f = nullptr;
    name = nullptr;
  }
};
thread_local keptread kept{nullptr, nullptr};

void keepuntilthreadends() {
  struct guard {
    ~guard() { kept.drop(); }
  };
  thread_local guard g;
  (void)g;
}

}  // namespace

std::FILE* ufile::takekeptread(const std::string& actual) {
  if (!kept.f || !kept.name || actual != kept.name) return nullptr;
  std::FILE* f = kept.f;
  kept.f = nullptr;
  std::free(kept.name);
  kept.name = nullptr;
  if (fseeko(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

void ufile::keepforread() {
  if (!f_) return;
  if (writing_) {  // only a file being read is kept
    closeufile();
    return;
  }
  keepuntilthreadends();
  kept.drop();
  kept.name = ::strdup(name_.c_str());
  kept.f = f_;
  f_ = nullptr;
  writing_ = false;
  isopen = false;
  last_ = lastop::none;
  device_ = inode_ = 0;
  shown_.clear();
}

void forgetkeptread() { kept.drop(); }

void ufile::writefailed(int why) const {
  throw einouterror("Unable to write file " + shownname() + (why != 0 ? ": " + sys::errortext(why) : std::string()) +
                    ".");
}

void ufile::resetufile() {
  if (isopen) {
    seek(0);
    return;
  }
  if (name_.empty()) return;
  // Opened again by name, the file must be the one read before: a save
  // renamed over it meanwhile would pair its values with another header.
  const std::uint64_t device = lastdevice_, inode = lastinode_;
  if (open(name_, 'R') != 0) return;
  if (inode != 0 && (device_ != device || inode_ != inode)) {
    closeufile();
    throw einouterror("Unable to read " + shownname() + ": it is being saved, try again.");
  }
}

void ufile::checkopen() const {
  if (!f_) throw einouterror("File not open.");
}

std::int64_t ufile::remaining() {
  checkopen();
  struct stat st;
  if (fstat(fileno(f_), &st) == 0 && !S_ISREG(st.st_mode)) return std::numeric_limits<std::int64_t>::max();
  std::int64_t size = filesize();
  std::int64_t pos = position();
  return std::max<std::int64_t>(0, size - pos);
}

// A count from a corrupt header must not allocate a huge block before the
// read fails; small reads rely on the read itself (no extra system calls).
void ufile::ensure(std::int64_t bytes) {
  checkopen();
  if (bytes > (std::int64_t(1) << 16) && bytes > remaining())
    throw einouterror("Read beyond end of file " + name_ + ".");
}

void ufile::readraw(void* x, std::int64_t bytes) {
  checkopen();
  if (bytes <= 0) return;
  // A long load keeps the waiting window painted and answers its Stop; the
  // check costs a countdown except every millisecond or so, and nothing
  // when no window is paced (headless and scripted runs).
  sys::stoppoint();
  if (last_ == lastop::write && std::fflush(f_) != 0) writefailed(errno);
  last_ = lastop::read;
  std::size_t got = std::fread(x, 1, static_cast<std::size_t>(bytes), f_);
  if (got != static_cast<std::size_t>(bytes)) throw einouterror("Read beyond end of file " + name_ + ".");
}

void ufile::writeraw(const void* x, std::int64_t bytes) {
  checkopen();
  if (bytes <= 0) return;
  if (last_ == lastop::read) std::fseek(f_, 0, SEEK_CUR);  // required between a read and a write
  last_ = lastop::write;
  errno = 0;
  std::size_t put = std::fwrite(x, 1, static_cast<std::size_t>(bytes), f_);
  if (put != static_cast<std::size_t>(bytes)) writefailed(errno);
}

void ufile::loadblock(void* x, std::int64_t n) {
  checkopen();
  if (n <= 0) return;
  readraw(x, n);
}

void ufile::saveblock(const void* x, std::int64_t n) { writeraw(x, n); }

void ufile::seek(std::int64_t offset) {
  checkopen();
  if (offset < 0 || fseeko(f_, static_cast<off_t>(offset), SEEK_SET) != 0)
    throw einouterror("Unable to seek in file " + name_ + ".");
  last_ = lastop::none;
}

std::int64_t ufile::position() {
  checkopen();
  off_t p = ftello(f_);
  if (p < 0) throw einouterror("Unable to seek in file " + name_ + ".");
  return static_cast<std::int64_t>(p);
}

std::int64_t ufile::filesize() {
  checkopen();
  if (last_ == lastop::write && std::fflush(f_) != 0) writefailed(errno);
  struct stat st;
  if (fstat(fileno(f_), &st) != 0) throw einouterror("Unable to read file " + name_ + ".");
  return static_cast<std::int64_t>(st.st_size);
}

[[noreturn]] void ufile::corrupt(const std::string& why) {
  statuscode = 1;
  throw einouterror("Corrupt file " + name_ + ": " + why + ".");
}

// ---- typed loads ----

namespace {
// The stored values of one call, checked against the file before anything is allocated.
std::int64_t blockbytes(std::int64_t n, std::int64_t size) {
  std::int64_t b;
  if (n <= 0 || size <= 0) return 0;
  if (!mulok(n, size, b)) throw einouterror("Block too large.");
  return b;
}
}  // namespace

bool ufile::cellwise(datatype m) const {
  const bool whole = dt == bytedt || dt == booleandt || dt == smallintdt || dt == integerdt;
  const bool real = dt == singledt || dt == extendeddt;
  switch (m) {
    case bytedt:
      return real || (whole && dt != booleandt);  // a boolean body refuses bytes whole
    case booleandt:
    case worddt:
    case smallintdt:
    case integerdt:
    case singledt:
    case extendeddt:
      return whole || real;
    case doubledt:
      return real;
    default:
      return false;
  }
}

void ufile::loadstored(void* raw, std::int64_t n) {
  const std::int64_t bytes = blockbytes(n, sizeofdt(dt));
  checkopen();
  ensure(bytes);
  readraw(raw, bytes);
}

bool ufile::readsatoffsets() {
  checkopen();
  if (last_ == lastop::write && std::fflush(f_) != 0) writefailed(errno);
  struct stat st;
  return fstat(fileno(f_), &st) == 0 && S_ISREG(st.st_mode);
}

std::int64_t ufile::loadbytesat(void* raw, std::int64_t at, std::int64_t bytes) const {
  checkopen();
  auto* to = static_cast<unsigned char*>(raw);
  std::int64_t got = 0;
  while (got < bytes) {
    const ssize_t r =
        ::pread(fileno(f_), to + got, static_cast<std::size_t>(bytes - got), static_cast<off_t>(at + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += r;
  }
  return got;
}

void ufile::convertstored(const void* raw, void* x, datatype m, std::int64_t n) const {
  if (n <= 0) return;
  const auto* stored = static_cast<const unsigned char*>(raw);
  const bool real = dt == singledt || dt == extendeddt;
  // The copies loadtyped makes without converting.
  if (littlehost && m == dt && (real ? dt == singledt : dt != booleandt)) {
    std::memcpy(x, stored, static_cast<std::size_t>(n * sizeofdt(dt)));
    return;
  }
  if (real) convertreal(stored, x, m, n);
  else convertintegral(stored, x, m, n);
}

bool ufile::loadtyped(void* x, datatype m, std::int64_t n) {
  if (n < 0) n = 0;
  // The loaders only ever set the code to 1: cleared for the call, it tells
  // whether this call failed, and the earlier value comes back when not.
  struct keepcode {
    std::int32_t before = statuscode;
    ~keepcode() {
      if (statuscode == 0) statuscode = before;
    }
  } keep;
  statuscode = 0;
  switch (dt) {
    case bytedt:
    case booleandt:
    case smallintdt:
    case integerdt:
      loadintegral(x, m, n);
      break;
    case singledt:
    case extendeddt:
      loadreal(x, m, n);
      break;
    case setdt:
      loadset(x, m, n);
      break;
    case nodelistdt:
      loadnodelist(x, m, n);
      break;
    default:
      statuscode = 1;
      showerror("Illegal datatype");
      break;
  }
  return statuscode == 0;
}

void ufile::loadintegral(void* x, datatype m, std::int64_t n) {
  const std::int64_t size = sizeofdt(dt);
  const std::int64_t bytes = blockbytes(n, size);
  checkopen();
  ensure(bytes);
  if (m == dt && dt != booleandt && littlehost) {
    readraw(x, bytes);  // one block transfer, no conversion
    return;
  }
  const std::unique_ptr<unsigned char[]> buf(new unsigned char[static_cast<std::size_t>(bytes)]);  // filled by the read
  readraw(buf.get(), bytes);
  convertintegral(buf.get(), x, m, n);
}

void ufile::convertintegral(const unsigned char* stored, void* x, datatype m, std::int64_t n) const {
  const std::int64_t size = sizeofdt(dt);
  auto val = [&](std::int64_t i) -> std::int64_t {
    const unsigned char* p = stored + i * size;
    switch (dt) {
      case smallintdt:
        return getle<std::int16_t>(p);
      case integerdt:
        return getle<std::int32_t>(p);
      default:
        return p[0];
    }
  };
  if (m == setdt) {
    byteset& s = *static_cast<byteset*>(x);
    s.reset();
    for (std::int64_t i = 1; i <= std::min<std::int64_t>(n, maxmember); ++i)
      if (val(i - 1) > 0) s.set(static_cast<std::size_t>(i));
    return;
  }
  // A boolean body refuses bytes; there is no double memory for whole numbers.
  if ((m == bytedt && dt == booleandt) || m == doubledt) {
    statuscode = 1;
    return;
  }
  if (!numbertype(m, [&](auto t) {
        using T = typename decltype(t)::type;
        T* out = static_cast<T*>(x);
        // A boolean is "> 0": byte and boolean values are never negative,
        // so that is their "!= 0", and a negative whole number is false.
        // A value the memory cannot hold takes the cap of a real file's
        // (clampreal), never its low bits: 70000 stays a large tie.
        for (std::int64_t i = 0; i < n; ++i) {
          if constexpr (std::is_same_v<T, bool>) {
            out[i] = val(i) > 0;
          } else if constexpr (std::is_integral_v<T>) {
            const std::int64_t v = val(i);
            out[i] = v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()
                         ? static_cast<T>(v)
                         : static_cast<T>(clampreal(static_cast<long double>(v), m, false));
          } else {
            out[i] = static_cast<T>(val(i));
          }
        }
      }))
    statuscode = 1;
}

void ufile::loadreal(void* x, datatype m, std::int64_t n) {
  const bool fromsingle = dt == singledt;
  const std::int64_t size = sizeofdt(dt);
  const std::int64_t bytes = blockbytes(n, size);
  checkopen();
  ensure(bytes);
  if (m == singledt && fromsingle && littlehost) {
    readraw(x, bytes);
    return;
  }
  const std::unique_ptr<unsigned char[]> buf(new unsigned char[static_cast<std::size_t>(bytes)]);  // filled by the read
  readraw(buf.get(), bytes);
  convertreal(buf.get(), x, m, n);
}

void ufile::convertreal(const unsigned char* stored, void* x, datatype m, std::int64_t n) const {
  const bool fromsingle = dt == singledt;
  const std::int64_t size = sizeofdt(dt);
  auto val = [&](std::int64_t i) -> long double {
    const unsigned char* p = stored + i * size;
    return fromsingle ? static_cast<long double>(getle<float>(p)) : decodeextended(p);
  };
  if (m == setdt) {
    byteset& s = *static_cast<byteset*>(x);
    s.reset();
    for (std::int64_t i = 1; i <= std::min<std::int64_t>(n, maxmember); ++i) {
      long double v = val(i - 1);
      if (v > 0 && v < missingthreshold) s.set(static_cast<std::size_t>(i));
    }
    return;
  }
  if (!numbertype(m, [&](auto t) {
        using T = typename decltype(t)::type;
        T* out = static_cast<T*>(x);
        if constexpr (std::is_floating_point_v<T>) {
          for (std::int64_t i = 0; i < n; ++i) out[i] = static_cast<T>(val(i));  // rounded to the target precision
        } else if constexpr (std::is_same_v<T, bool>) {
          for (std::int64_t i = 0; i < n; ++i) {
            long double v = val(i);
            out[i] = v > 0 && v <= missingthreshold;
          }
        } else {
          loadclamped(out, n, m, fromsingle, fromsingle ? stored : nullptr, val);
        }
      }))
    statuscode = 1;
}

void ufile::loadset(void* x, datatype m, std::int64_t n) {
  unsigned char b[setbytes];
  checkopen();
  readraw(b, setbytes);
  byteset s = setfrombytes(b);
  auto in = [&](std::int64_t i) { return i <= maxmember && s.test(static_cast<std::size_t>(i)); };
  if (m == setdt) {
    *static_cast<byteset*>(x) = s;
    return;
  }
  // Sets were never read into bytes or doubles.
  if (m == bytedt || m == doubledt || !numbertype(m, [](auto) {})) {
    statuscode = 1;
    return;
  }
  for (std::int64_t i = 1; i <= n; ++i) putnumber(x, m, i - 1, in(i) ? 1 : 0);
}

// The count and indices come from the file: both are checked before the
// memory block is touched, so a corrupt list cannot write out of range.
void ufile::loadnodelist(void* x, datatype m, std::int64_t n) {
  unsigned char b[4];
  checkopen();
  if (remaining() < 4) corrupt("node list without its count");
  readraw(b, 4);
  std::int64_t c = getle<std::int32_t>(b);
  if (c < 0 || c > n) corrupt("node list count " + std::to_string(c) + " for " + std::to_string(n) + " nodes");
  if (c * 4 > remaining()) corrupt("node list shorter than its count " + std::to_string(c));
  std::vector<unsigned char> buf(static_cast<std::size_t>(c * 4));
  readraw(buf.data(), c * 4);
  std::vector<std::int32_t> idx(static_cast<std::size_t>(c));
  for (std::int64_t k = 0; k < c; ++k) {
    idx[k] = getle<std::int32_t>(buf.data() + 4 * k);
    if (idx[k] < 1 || idx[k] > n)
      corrupt("node list index " + std::to_string(idx[k]) + " outside 1.." + std::to_string(n));
  }
  // Node lists were never read into doubles.
  if (m == doubledt || !numbertype(m, [&](auto t) {
        using T = typename decltype(t)::type;
        std::fill_n(static_cast<T*>(x), n, T{});
      })) {
    statuscode = 1;
    return;
  }
  for (std::int32_t i : idx) putnumber(x, m, i - 1, 1);
}

void ufile::loadlabel(void* x, datatype m, std::int64_t n) {
  const std::int64_t bytes = blockbytes(n, labelbytes);
  checkopen();
  ensure(bytes);
  std::vector<unsigned char> buf(static_cast<std::size_t>(bytes));
  readraw(buf.data(), bytes);
  if (m != labeldt) return;
  auto* s = static_cast<std::string*>(x);
  for (std::int64_t i = 0; i < n; ++i) {
    const unsigned char* p = buf.data() + i * labelbytes;
    s[i] = sys::cp1252toutf8(std::string_view(reinterpret_cast<const char*>(p + 1), p[0]));
  }
}

// ---- typed saves ----

void ufile::savetyped(const void* x, datatype m, std::int64_t n) {
  if (n < 0) n = 0;
  datatype target = dt == nodt ? m : dt;
  switch (target) {
    case nodt:
      // Nothing can be written: the save fails with the reason rather than
      // leaving a body without these values.
      throw einouterror("error: no datatype specified");
    case bytedt:
      savebyte(x, m, n);
      break;
    case smallintdt:
      savesmallint(x, m, n);
      break;
    case singledt:
      savesingle(x, m, n);
      break;
    case extendeddt:
      saveextended(x, m, n);
      break;
    case labeldt:
      savelabel(x, m, n);
      break;
    case setdt:
      saveset(x, m, n);
      break;
    case integerdt:
      saveinteger(x, m, n);
      break;
    default:
      statuscode = 1;
      showerror("Internal error in SAVETYPED");
      break;
  }
}

namespace {
// n values of the memory block x of type m as little-endian T: integers keep
// their low bits, singles go through fromsingle, sets give 0 or 1. Any other
// m sets statuscode 1 and leaves the rest 0.
template <class T, class F>
std::vector<unsigned char> intrecords(const void* x, datatype m, std::int64_t n, F fromsingle) {
  std::vector<unsigned char> buf(static_cast<std::size_t>(n) * sizeof(T), 0);
  // The common whole-number rows in one loop each, as memint reads them.
  if (m == integerdt || m == bytedt) {
    for (std::int64_t i = 0; i < n; ++i) {
      const std::int64_t k = m == integerdt ? static_cast<std::int64_t>(static_cast<const std::int32_t*>(x)[i])
                                            : static_cast<std::int64_t>(static_cast<const std::uint8_t*>(x)[i]);
      putle(buf.data() + sizeof(T) * static_cast<std::size_t>(i), static_cast<T>(k));
    }
    return buf;
  }
  std::int64_t k;
  for (std::int64_t i = 0; i < n; ++i) {
    T v;
    if (memint(x, m, i, k)) {
      v = static_cast<T>(k);
    } else if (m == singledt) {
      v = fromsingle(static_cast<long double>(static_cast<const float*>(x)[i]));
    } else if (m == setdt) {
      v = member(x, i + 1) ? 1 : 0;
    } else {
      statuscode = 1;
      break;
    }
    putle(buf.data() + sizeof(T) * static_cast<std::size_t>(i), v);
  }
  return buf;
}

// n values of the memory block x of type m (sets give 0 or 1) as records of
// size bytes written by put. Any other m sets statuscode 1 and leaves the rest 0.
template <class F>
std::vector<unsigned char> realrecords(const void* x, datatype m, std::int64_t n, std::size_t size, F put) {
  std::vector<unsigned char> buf(static_cast<std::size_t>(n) * size, 0);
  long double v;
  for (std::int64_t i = 0; i < n; ++i) {
    if (m == setdt) {
      v = member(x, i + 1) ? 1 : 0;
    } else if (!memreal(x, m, i, v)) {
      statuscode = 1;
      break;
    }
    put(v, buf.data() + size * static_cast<std::size_t>(i));
  }
  return buf;
}
}  // namespace

void ufile::savebyte(const void* x, datatype m, std::int64_t n) {
  auto buf = intrecords<unsigned char>(x, m, n, [](long double v) {
    return v > 255 ? static_cast<unsigned char>(0) : static_cast<unsigned char>(roundedint(v));
  });
  writeraw(buf.data(), n);
}

void ufile::savesmallint(const void* x, datatype m, std::int64_t n) {
  auto buf = intrecords<std::int16_t>(x, m, n, [](long double r) {
    return r > 32767 ? static_cast<std::int16_t>(0) : static_cast<std::int16_t>(roundedint(r));
  });
  writeraw(buf.data(), n * 2);
}

void ufile::saveinteger(const void* x, datatype m, std::int64_t n) {
  auto buf = intrecords<std::int32_t>(x, m, n, [](long double r) -> std::int32_t {
    // Far negative values take the loaders' lower cap rather than wrapping round.
    if (std::isnan(r) || r > 2147483647.0L) return 0;
    if (r < -2147483648.0L) return -2147483647;
    return static_cast<std::int32_t>(std::nearbyint(r));
  });
  writeraw(buf.data(), n * 4);
}

void ufile::savesingle(const void* x, datatype m, std::int64_t n) {
  if (m == singledt && littlehost) {
    writeraw(x, n * 4);
    return;
  }
  auto buf = realrecords(x, m, n, 4, [](long double v, unsigned char* p) { putle(p, static_cast<float>(v)); });
  writeraw(buf.data(), n * 4);
}

void ufile::saveextended(const void* x, datatype m, std::int64_t n) {
  auto buf = realrecords(x, m, n, 10, [](long double v, unsigned char* p) { encodeextended(v, p); });
  writeraw(buf.data(), n * 10);
}

void ufile::savelabel(const void* x, datatype m, std::int64_t n) {
  std::vector<unsigned char> buf(static_cast<std::size_t>(n * labelbytes), 0);
  std::int64_t k;
  for (std::int64_t i = 0; i < n; ++i) {
    std::string s;
    if (m == labeldt) {
      s = sys::utf8tocp1252(static_cast<const std::string*>(x)[i]);
    } else if (memint(x, m, i, k)) {
      s = std::to_string(k);
    } else if (m == singledt) {
      float v = static_cast<const float*>(x)[i];
      if (std::isnan(v) || v >= missingthreshold) {
        s = "NA";
      } else {
        char t[64];
        std::snprintf(t, sizeof t, "%.8f", static_cast<double>(v));
        s = t;
      }
    } else if (m == setdt) {
      if (member(x, i + 1)) s = "1";
    } else {
      statuscode = 1;
      break;
    }
    if (s.size() > 255) s.resize(255);
    unsigned char* p = buf.data() + i * labelbytes;
    p[0] = static_cast<unsigned char>(s.size());
    std::memcpy(p + 1, s.data(), s.size());
  }
  writeraw(buf.data(), n * labelbytes);
}

void ufile::saveset(const void* x, datatype m, std::int64_t n) {
  byteset s;
  if (m == setdt) {
    s = *static_cast<const byteset*>(x);
  } else if (m == worddt || m == smallintdt || m == integerdt || m == singledt) {
    for (std::int64_t i = 1; i <= std::min<std::int64_t>(n, maxmember); ++i) {
      long double v;
      memreal(x, m, i - 1, v);
      bool in = m == worddt ? v != 0 : m == singledt ? v > 0 && v < missingthreshold : v > 0;
      if (in) s.set(static_cast<std::size_t>(i));
    }
  } else {
    statuscode = 1;
  }
  unsigned char b[setbytes];
  bytesfromset(s, b);
  writeraw(b, setbytes);
}

void ufile::savenodelist(const void* x, datatype m, std::int64_t n) {
  std::vector<std::int32_t> idx;
  bool known = m == bytedt || m == worddt || m == smallintdt || m == integerdt || m == singledt;
  if (!known) statuscode = 1;
  for (std::int64_t i = 0; known && i < n; ++i) {
    long double v;
    memreal(x, m, i, v);
    bool in = (m == bytedt || m == worddt) ? v != 0 : m == singledt ? v > 0 && v < missingthreshold : v > 0;
    if (in) idx.push_back(static_cast<std::int32_t>(i + 1));
  }
  std::vector<unsigned char> buf(4 + 4 * idx.size());
  putle(buf.data(), static_cast<std::int32_t>(idx.size()));
  for (std::size_t k = 0; k < idx.size(); ++k) putle(buf.data() + 4 + 4 * k, idx[k]);
  writeraw(buf.data(), static_cast<std::int64_t>(buf.size()));
}

// ---- positioning and partial reads ----

namespace {
std::int64_t offsetof3(std::int64_t a, std::int64_t b, std::int64_t c) {
  std::int64_t r;
  if (!mulok(a, b, r) || !mulok(r, c, r)) throw einouterror("File position out of range.");
  return r;
}

bool storedloadable(datatype d) {
  switch (d) {
    case bytedt:
    case booleandt:
    case smallintdt:
    case integerdt:
    case singledt:
    case extendeddt:
    case setdt:
    case nodelistdt:
      return true;
    default:
      return false;
  }
}
}  // namespace

void ufile::seekmatrix(std::int64_t k, std::int64_t nr, std::int64_t nc) {
  std::int64_t cells;
  if (!mulok(k - 1, nr, cells) || !mulok(cells, nc, cells) || !mulok(cells, sizeofdt(dt), cells))
    throw einouterror("File position out of range.");
  seek(cells);
}

void ufile::seekrow(std::int64_t i, std::int64_t k, std::int64_t nr, std::int64_t nc) {
  std::int64_t cells = offsetof3(k - 1, nr, nc);
  std::int64_t row, pos;
  if (!mulok(i - 1, nc, row) || !addok(cells, row, cells) || !mulok(cells, sizeofdt(dt), pos))
    throw einouterror("File position out of range.");
  seek(pos);
}

void ufile::loadrow(void* x, std::int64_t i, std::int64_t nc, datatype m) {
  seek(offsetof3(i - 1, nc, sizeofdt(dt)));
  loadtyped(x, m, nc);
}

void ufile::loadcol(void* x, std::int64_t j, std::int64_t nc, std::int64_t nr, datatype m) {
  switch (m) {
    case bytedt:
    case smallintdt:
    case singledt:
    case doubledt:
    case integerdt:
    case extendeddt:
      break;
    default:
      statuscode = 1;
      return;
  }
  if (!storedloadable(dt)) {
    loadtyped(x, m, 0);  // one "Illegal datatype" box, not one per row
    return;
  }
  const std::int64_t esize = memsizeof(m);
  for (std::int64_t i = 1; i <= nr; ++i) {
    std::int64_t cell;
    if (!mulok(nc, i - 1, cell) || !addok(cell, j - 1, cell)) throw einouterror("File position out of range.");
    seek(offsetof3(cell, 1, sizeofdt(dt)));
    loadtyped(static_cast<char*>(x) + (i - 1) * esize, m, 1);
  }
}

void ufile::loaddiag(void* x, datatype m, std::int64_t nc, std::int64_t nr) {
  if (m != bytedt && m != smallintdt && m != singledt) {
    statuscode = 1;
    return;
  }
  if (!storedloadable(dt)) {
    loadtyped(x, m, 0);
    return;
  }
  const std::int64_t esize = memsizeof(m);
  for (std::int64_t i = 1; i <= std::min(nr, nc); ++i) {
    seek(offsetof3(i - 1, nc + 1, sizeofdt(dt)));
    loadtyped(static_cast<char*>(x) + (i - 1) * esize, m, 1);
  }
}

}  // namespace vt
