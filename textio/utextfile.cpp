#include "textio/utextfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/codepage.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"

namespace vt {

namespace {

constexpr std::size_t chunk = 65536;

std::string errtext(int e) { return sys::errortext(e); }

// fopen "wb" without truncating a file that is already empty: ext4 takes a
// truncation as a replacement and writes the whole new text out at the
// close, which for a claimed (empty) log of 100 MB is 25 ms. A file with
// content is truncated as before.
std::FILE* openrewriting(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || (st.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return f;
}

// No byte past 7 bits: the same text in every encoding.
bool asciitext(std::string_view s) {
  std::uint64_t seen = 0;
  std::size_t k = 0;
  for (; k + 8 <= s.size(); k += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + k, sizeof w);
    seen |= w;
  }
  for (; k < s.size(); ++k) seen |= static_cast<unsigned char>(s[k]);
  return (seen & 0x8080808080808080ULL) == 0;
}

}  // namespace

// ---- textfile ----------------------------------------------------------------

textfile::~textfile() { close(); }

textfile::textfile(textfile&& other) noexcept { *this = std::move(other); }

textfile& textfile::operator=(textfile&& other) noexcept {
  if (this != &other) {
    close();
    encoding = other.encoding;
    f_ = std::exchange(other.f_, nullptr);
    own_ = std::exchange(other.own_, false);
    assigned_ = std::exchange(other.assigned_, false);
    mode_ = std::exchange(other.mode_, state::closed);
    name_ = std::move(other.name_);
    temp_ = std::exchange(other.temp_, {});
    in_ = std::move(other.in_);
    pos_ = std::exchange(other.pos_, 0);
    ended_ = std::exchange(other.ended_, false);
  }
  return *this;
}

void textfile::assign(const std::string& name) {
  close();
  name_ = name;
  assigned_ = true;
}

std::int32_t textfile::reset() { return openfor(state::input, "rb", true); }
std::int32_t textfile::rewrite() { return openfor(state::output, "wb", false); }
std::int32_t textfile::append(bool create) { return openfor(state::output, "ab", !create); }

std::int32_t textfile::rewritereplacing() {
  close();
  if (!assigned_ || name_.empty()) return rewrite();  // standard output has nothing to replace
  const std::string target = sys::normalizepath(name_);
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
  sys::removestaletemps(target);  // what a killed writer of this file left
  std::string temp = sys::tempbeside(target);
  errno = 0;
  std::FILE* f = std::fopen(temp.c_str(), "wbx");
  if (!f) return errno != 0 ? errno : 100;
  f_ = f;
  own_ = true;
  mode_ = state::output;
  temp_ = std::move(temp);
  in_.clear();
  pos_ = 0;
  ended_ = false;
  return 0;
}

void textfile::commit() {
  needoutput();
  std::FILE* f = std::exchange(f_, nullptr);
  const bool own = own_;
  const std::string temp = std::exchange(temp_, {});
  close();
  // A full disk may show only at the flush or the close (delayed allocation).
  errno = 0;
  bool ok = std::fflush(f) == 0 && std::ferror(f) == 0;
  int e = errno;
  if (own) {
    errno = 0;
    if (std::fclose(f) != 0 && ok) {
      ok = false;
      e = errno;
    }
  }
  if (ok && !temp.empty()) {
    errno = 0;
    ok = sys::replacefile(temp, name_);
    e = errno;
  }
  if (ok) return;
  if (!temp.empty()) ::unlink(temp.c_str());
  throw etextfileerror(101, "Unable to write file " + name_ + (e != 0 ? ": " + errtext(e) : std::string(".")));
}

std::int32_t textfile::openfor(state m, const char* how, bool mustexist) {
  close();
  if (!assigned_) return 102;
  in_.clear();
  pos_ = 0;
  ended_ = false;
  if (name_.empty()) {
    f_ = m == state::input ? stdin : stdout;
    own_ = false;
    mode_ = m;
    return 0;
  }
  // A file to read may have been made on a case-insensitive system; new files
  // are created exactly as named.
  std::string path;
  if (m == state::input || mustexist) {
    path = sys::resolveexisting(name_);
    if (path.empty()) return ENOENT;
  } else {
    path = sys::normalizepath(name_);
    if (how[0] == 'a') {
      std::string existing = sys::resolveexisting(name_);
      if (!existing.empty()) path = existing;
    }
  }
  errno = 0;
  std::FILE* f = std::strcmp(how, "wb") == 0 ? openrewriting(path) : std::fopen(path.c_str(), how);
  if (!f) return errno != 0 ? errno : 100;
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return EISDIR;
  }
  f_ = f;
  own_ = true;
  mode_ = m;
  if (m == state::input && fill(3) && std::memcmp(in_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
  return 0;
}

void textfile::close() noexcept {
  if (f_) {
    if (own_) std::fclose(f_);
    else if (mode_ == state::output) std::fflush(f_);
    else std::clearerr(f_);
  }
  if (!temp_.empty()) ::unlink(temp_.c_str());  // never committed: the old file stays
  temp_.clear();
  f_ = nullptr;
  own_ = false;
  mode_ = state::closed;
  in_.clear();
  pos_ = 0;
  ended_ = false;
}

void textfile::needinput() const {
  if (mode_ == state::closed) throw etextfileerror(103, "File not open: " + name_);
  if (mode_ != state::input) throw etextfileerror(104, "File not open for input: " + name_);
}

void textfile::needoutput() const {
  if (mode_ == state::closed) throw etextfileerror(103, "File not open: " + name_);
  if (mode_ != state::output) throw etextfileerror(105, "File not open for output: " + name_);
}

bool textfile::fill(std::size_t need) {
  while (in_.size() - pos_ < need && !ended_) {
    if (pos_ > 0) {
      in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(pos_));
      pos_ = 0;
    }
    std::size_t have = in_.size();
    in_.resize(have + chunk);
    std::size_t n = std::fread(in_.data() + have, 1, chunk, f_);
    in_.resize(have + n);
    if (n == 0) {
      if (std::ferror(f_)) {
        int e = errno;
        std::clearerr(f_);
        ended_ = true;
        throw etextfileerror(100, "Unable to read file " + name_ + ": " + errtext(e));
      }
      ended_ = true;
    }
  }
  return in_.size() - pos_ >= need;
}

bool textfile::decodeat(char32_t& c, std::size_t& len) {
  if (!fill(1)) return false;
  auto b = static_cast<unsigned char>(in_[pos_]);
  if (b < 0x80) {
    c = b;
    len = 1;
    return true;
  }
  fill(4);
  std::string_view rest(in_.data() + pos_, in_.size() - pos_);
  std::size_t i = 0;
  if (sys::decodeutf8(rest, i, c)) {
    len = i;
  } else {
    c = sys::cp1252char(b);
    len = 1;
  }
  return true;
}

bool textfile::eof() {
  needinput();
  return !fill(1);
}

bool textfile::seekeof() {
  needinput();
  while (fill(1)) {
    char b = in_[pos_];
    if (b != ' ' && b != '\t' && b != '\r' && b != '\n') return false;
    ++pos_;
  }
  return true;
}

bool textfile::eoln() {
  needinput();
  if (!fill(1)) return true;
  return in_[pos_] == '\r' || in_[pos_] == '\n';
}

bool textfile::readchar(char32_t& c) {
  needinput();
  std::size_t len = 0;
  if (!decodeat(c, len)) return false;
  pos_ += len;
  return true;
}

bool textfile::peekchar(char32_t& c) {
  needinput();
  std::size_t len = 0;
  return decodeat(c, len);
}

std::string textfile::readline() {
  needinput();
  std::string raw;
  // A buffer's run up to the line end at a time: a line of a gigabyte costs
  // one append per block, not one per byte.
  while (fill(1)) {
    const char* from = in_.data() + pos_;
    const char* end = in_.data() + in_.size();
    const char* stop = std::find_if(from, end, [](char b) { return b == '\n' || b == '\r'; });
    raw.append(from, stop);
    pos_ += static_cast<std::size_t>(stop - from);
    if (stop == end) continue;
    if (in_[pos_++] == '\r' && fill(1) && in_[pos_] == '\n') ++pos_;
    break;
  }
  if (sys::wellformedutf8(raw)) return raw;
  return sys::textbytestoutf8(raw);
}

std::size_t textfile::readbytes(void* p, std::size_t n) {
  needinput();
  auto* out = static_cast<char*>(p);
  std::size_t got = 0;
  while (got < n && fill(1)) {
    std::size_t take = std::min(n - got, in_.size() - pos_);
    std::memcpy(out + got, in_.data() + pos_, take);
    pos_ += take;
    got += take;
  }
  return got;
}

void textfile::writebytes(const void* p, std::size_t n) {
  needoutput();
  errno = 0;
  if (n > 0 && std::fwrite(p, 1, n, f_) != n)
    throw etextfileerror(101, "Unable to write file " + name_ + ": " + errtext(errno));
}

void textfile::write(std::string_view text) {
  // ASCII is the same in both encodings: the long report lines go out as they are.
  if (encoding == textencoding::ansi && !asciitext(text)) {
    std::string bytes = sys::utf8tocp1252(text);
    writebytes(bytes.data(), bytes.size());
  } else {
    writebytes(text.data(), text.size());
  }
}

void textfile::writeline(std::string_view text) {
  write(text);
  writebytes(textlineend.data(), textlineend.size());
}

void textfile::flush() {
  needoutput();
  errno = 0;
  if (std::fflush(f_) != 0) throw etextfileerror(101, "Unable to write file " + name_ + ": " + errtext(errno));
}

// ---- shared helpers --------------------------------------------------------------

const byteset& standarddelimiters() {
  static const byteset set = [] {
    byteset s;
    for (unsigned char c : std::string_view("\t\n\r (),;=")) s.set(c);
    return s;
  }();
  return set;
}

bool intextset(const byteset& set, char32_t c) { return c <= 255 && set.test(c); }

std::string shortstring(const std::string& s) {
  // Each character becomes one byte: the first 255 are all that can stay.
  std::string bytes = sys::utf8tocp1252(std::string_view(s).substr(0, sys::utf8advance(s, 0, 255)));
  if (bytes.size() > 255) bytes.resize(255);
  return sys::cp1252toutf8(bytes);
}

bool standardint(const std::string& s, std::int32_t& v) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  std::int64_t x = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    x = x * base + d;
    if (x > 2147483648LL) return false;
  }
  if (negative) x = -x;
  if (x > 2147483647LL) return false;
  v = static_cast<std::int32_t>(x);
  return true;
}

// ---- routines of the module ------------------------------------------------------

namespace {

std::int32_t opentextfilefor(textfile& f, const std::string& name, char mode, bool replacing, bool msg) {
  std::int32_t status = 0;
  char md = mode >= 'a' && mode <= 'z' ? static_cast<char>(mode - 'a' + 'A') : mode;
  std::string fname = name;
  std::string modeword;
  std::string why;
  if (name.empty()) {
    status = 1;
  } else {
    bool output = md == 'A' || md == 'O' || md == 'W';
    modeword = output ? "OUTPUT" : "INPUT";
    // The screen keywords ("screen", "blank", "*", ...) are file names like
    // any other: a desktop program has no console to write them to.
    const bool printer = output && outputdevice(fname) == deviceprinter;
    if (printer) fname = "PRN";
    f.assign(fname);
    if (printer) {
      // No printer device here; writing a file called PRN would only hide that.
      status = noprintererror;
      why = " No printer is available.";
    } else if (md == 'A') {
      status = f.append(true);
    } else if (md == 'O' || md == 'W') {
      status = replacing ? f.rewritereplacing() : f.rewrite();
    } else {
      status = f.reset();
    }
  }
  // Callers in core read the open's number from the shared code as well.
  statuscode = status;
  if (status != 0) {
    closetextfile(f);
    if (msg && (md == 'A' || md == 'O' || md == 'W'))
      sys::notefailure();  // an output the disk refused: the log so far opens
    if (msg) showerror("ERROR: Unable to open file " + fname + " for " + modeword + "." + why);
  }
  return status;
}

}  // namespace

std::int32_t opentextfile(textfile& f, const std::string& name, char mode, bool msg) {
  return opentextfilefor(f, name, mode, false, msg);
}

std::int32_t opentextfilereplacing(textfile& f, const std::string& name, bool msg) {
  return opentextfilefor(f, name, 'O', true, msg);
}

void closetextfile(textfile& f) noexcept { f.close(); }

bool istextquote(char32_t c) { return c == U'"' || c == U'\u201C' || c == U'\u201D'; }
char32_t closingtextquote(char32_t open) { return open == U'\u201C' ? U'\u201D' : open; }

namespace {
bool isseparator(char32_t c) { return intextset(standarddelimiters(), c); }
}  // namespace

void readtexttoken(textfile& f, std::string& token) {
  token.clear();
  char32_t c = 0;
  bool found = false;
  while (f.readchar(c)) {
    if (!isseparator(c)) {
      found = true;
      break;
    }
  }
  if (!found) return;
  if (istextquote(c)) {
    const char32_t close = closingtextquote(c);
    while (f.readchar(c) && c != close) sys::appendutf8(token, c);
    return;
  }
  sys::appendutf8(token, c);
  while (f.readchar(c) && !isseparator(c) && !istextquote(c)) sys::appendutf8(token, c);
}

namespace {
// The free-format number word: blanks and line ends skipped, then everything
// up to the next blank or control character (which stays unread).
bool numberword(textfile& f, std::string& w) {
  if (!f.isinput()) return false;
  char32_t c;
  while (f.peekchar(c) && c <= U' ') f.readchar(c);
  while (f.peekchar(c) && c > U' ') {
    f.readchar(c);
    sys::appendutf8(w, c);
  }
  return !w.empty();
}
}  // namespace

extended readtextreal(textfile& f) {
  try {
    std::string w;
    // At the end of the file there is no number: missing, not 0.
    if (!numberword(f, w)) return missingvalue;
    extended v = missingvalue;
    if (strtoextended(w, v, false, missingvalue) != 0) return missingvalue;
    return v;
  } catch (const einouterror&) {
    return missingvalue;  // no number could be read: the documented answer
  }
}

std::int32_t readtextint(textfile& f) {
  try {
    std::string w;
    std::int32_t v = 0;
    if (!numberword(f, w) || !standardint(w, v)) return 0;
    return v;
  } catch (const einouterror&) {
    return 0;  // no integer could be read: the documented answer
  }
}

void readcontinuedline(textfile& f, std::string& line) {
  line.clear();
  while (!f.eof()) {
    std::string l = trimset(f.readline(), " ");
    if (l.empty()) continue;
    line += l;
    if (line.back() == ',' || line.back() == '-') line.back() = ' ';
    else break;
  }
}

// ---- ttextfile -------------------------------------------------------------------

ttextfile::ttextfile() { close(); }

ttextfile::~ttextfile() { close(); }

bool ttextfile::open(const std::string& fn, char mode, bool sendmsg) {
  char md = mode >= 'a' && mode <= 'z' ? static_cast<char>(mode - 'a' + 'A') : mode;
  f.assign(fn);
  std::string word;
  std::int32_t status = 0;
  if (md == 'A') {
    word = "APPEND";
    status = f.append(false);
  } else if (md == 'O' || md == 'W') {
    word = "OUTPUT";
    status = f.rewrite();
  } else {
    word = "INPUT";
    status = f.reset();
  }
  // The truth value cannot carry the error number: the shared code does.
  statuscode = status;
  if (status == 0) {
    isopen = true;
  } else {
    isopen = f.isopen();
    if (sendmsg && word != "INPUT") sys::notefailure();  // as opentextfile's
    if (sendmsg) showerror("ERROR: Unable to open file " + fn + " for " + word + ".");
  }
  return status == 0;
}

bool ttextfile::endoffile() { return f.eof(); }

void ttextfile::close() noexcept {
  f.close();
  isopen = false;
}

void ttextfile::resettextfile() {
  if (!f.assigned()) throw etextfileerror(102, "File not assigned.");
  std::int32_t r = f.reset();
  if (r != 0) throw etextfileerror(r, "Unable to open file " + f.name() + " for INPUT.");
  isopen = true;
}

}  // namespace vt

namespace vt {

std::int32_t writetextfile(const std::string& fn, const std::function<void(textfile&)>& write, textencoding encoding) {
  textfile f;
  f.encoding = encoding;
  if (const std::int32_t r = opentextfilereplacing(f, fn, true); r != 0) return r;
  try {
    write(f);
    f.commit();
  } catch (const einouterror& e) {
    closetextfile(f);  // drops what was written
    showerror(e.what());
    return 1;
  }
  return 0;
}

namespace {

bool utf16marked(std::string_view bytes) {
  const auto b0 = bytes.size() >= 2 ? static_cast<unsigned char>(bytes[0]) : 0;
  const auto b1 = bytes.size() >= 2 ? static_cast<unsigned char>(bytes[1]) : 0;
  return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
}

// The lines of t: CR LF, LF and CR end them, a byte-order mark at the start
// of a line is dropped. Each line goes through convert; no line break is
// part of a multi-byte sequence, so converting line by line is converting
// the whole.
template <class Convert>
void splittextlines(std::string_view t, Convert convert) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  // The next CR and LF at or after i, each found again only once passed.
  auto next = [&t](std::size_t from, char c) {
    const void* p = from < t.size() ? std::memchr(t.data() + from, c, t.size() - from) : nullptr;
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - t.data()) : t.size();
  };
  std::size_t cr = next(0, '\r'), lf = next(0, '\n');
  std::size_t i = 0;
  while (i < t.size()) {
    if (t.substr(i, 3) == bom) {
      i += 3;
      if (i == t.size()) break;
    }
    if (cr < i) cr = next(i, '\r');
    if (lf < i) lf = next(i, '\n');
    const std::size_t end = std::min(cr, lf);
    const std::string_view line = t.substr(i, end - i);
    convert(line, asciitext(line));
    i = end;
    if (i < t.size() && t[i] == '\r') ++i;
    if (i < t.size() && t[i] == '\n' && (end == i || t[end] == '\r')) ++i;
  }
}

}  // namespace

std::string textfiletoutf8(std::string_view bytes) {
  std::string text;
  if (utf16marked(bytes)) {
    const bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
    std::u16string u;
    u.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
      u.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    text = sys::utf16toutf8(u);
  } else {
    text = sys::textbytestoutf8(bytes);
  }
  return text;
}

namespace {

struct closefile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using fileptr = std::unique_ptr<std::FILE, closefile>;

// The file is read in blocks of this size (a smaller file in one of its
// size), reused, so a long log costs neither a buffer of its size nor a
// fresh page for each of its pages.
constexpr std::size_t textblock = std::size_t{1} << 20;
// Pieces of whole lines checked for ASCII at once: a rare non-ASCII line
// sends only its piece down the line-by-line road.
constexpr std::size_t textpiece = std::size_t{1} << 16;

// Just past the last line end of t known to be whole: a CR at the very end
// may still have its LF to come. 0 when there is none.
std::size_t wholelines(std::string_view t) {
  std::size_t k = t.size();
  if (k > 0 && t[k - 1] == '\r') --k;
  while (k > 0 && t[k - 1] != '\n' && t[k - 1] != '\r') --k;
  return k;
}

// ASCII lines need no decoding and hold no byte-order mark: only their line
// ends change, CR LF and a lone CR to LF.
void appendasciilines(std::string& out, std::string_view t) {
  std::size_t i = 0;
  while (i < t.size()) {
    const void* q = std::memchr(t.data() + i, '\r', t.size() - i);
    const std::size_t cr = q ? static_cast<std::size_t>(static_cast<const char*>(q) - t.data()) : t.size();
    out.append(t.data() + i, cr - i);
    if (cr == t.size()) break;
    i = cr + 1;
    if (i == t.size() || t[i] != '\n') out.push_back('\n');  // before an LF the LF is the end
  }
  if (!t.empty() && t.back() != '\n' && t.back() != '\r') out.push_back('\n');
}

// The lines of t (whole lines but for the last at the end of the file),
// decoded, LF after each, appended to out.
void appendtextlines(std::string& out, std::string_view t) {
  out.reserve(out.size() + t.size() + 1);
  for (std::size_t i = 0; i < t.size();) {
    // A piece ends just past a line end, never between the CR and LF of one.
    std::size_t end = std::min(t.size(), i + textpiece);
    while (end < t.size() && t[end - 1] != '\n' && (t[end - 1] != '\r' || t[end] == '\n')) ++end;
    const std::string_view piece = t.substr(i, end - i);
    if (asciitext(piece)) {
      appendasciilines(out, piece);
    } else {
      splittextlines(piece, [&out](std::string_view line, bool ascii) {
        if (ascii) out.append(line);
        else out.append(sys::textbytestoutf8(line));
        out.push_back('\n');
      });
    }
    i = end;
  }
}

// Reads at most maxbytes of the file and hands its text on in blocks of
// whole lines, decoded to UTF-8, LF after each line. A UTF-16 file is read
// whole and decoded at once. False when the file cannot be opened or a read
// fails (the blocks before the failure have been handed on).
template <class Take>
bool eachtextblock(const std::string& path, std::size_t maxbytes, Take take) {
  const fileptr f(std::fopen(sys::normalizepath(path).c_str(), "rb"));
  if (!f) return false;
  std::setvbuf(f.get(), nullptr, _IONBF, 0);  // the blocks are the buffer
  std::size_t have = 0, left = maxbytes;
  struct stat st;
  const std::size_t expected =
      fstat(fileno(f.get()), &st) == 0 && st.st_size >= 0 ? static_cast<std::size_t>(st.st_size) : textblock;
  // One byte more than the file, so that its end is seen in the first read.
  std::size_t size = std::min(textblock, std::min(expected, left) + 1);
  auto in = std::make_unique_for_overwrite<char[]>(size);
  auto grow = [&] {
    auto more = std::make_unique_for_overwrite<char[]>(2 * size);
    std::memcpy(more.get(), in.get(), have);
    in = std::move(more);
    size *= 2;
  };
  bool ended = false;
  // Fills the block up; false on a read error.
  auto fill = [&] {
    while (!ended && have < size) {
      const std::size_t want = std::min(size - have, left);
      const std::size_t got = want > 0 ? std::fread(in.get() + have, 1, want, f.get()) : 0;
      have += got;
      left -= got;
      if (got < want && std::ferror(f.get())) return false;
      if (got < want || left == 0) ended = true;
    }
    return true;
  };
  if (!fill()) return false;
  std::string out;
  if (utf16marked(std::string_view(in.get(), have))) {
    while (!ended) {
      grow();
      if (!fill()) return false;
    }
    const std::string text = textfiletoutf8(std::string_view(in.get(), have));
    splittextlines(text, [&out](std::string_view line, bool) { out.append(line).push_back('\n'); });
    if (!out.empty()) take(std::string_view(out));
    return true;
  }
  for (;;) {
    const std::string_view data(in.get(), have);
    const std::size_t cut = ended ? have : wholelines(data);
    if (cut == 0 && !ended) {
      grow();  // a line longer than the block
    } else {
      out.clear();
      appendtextlines(out, data.substr(0, cut));
      if (!out.empty()) take(std::string_view(out));
      if (ended) return true;
      std::memmove(in.get(), in.get() + cut, have - cut);
      have -= cut;
    }
    if (!fill()) return false;
  }
}

}  // namespace

bool eachtextfileblock(const std::string& path, const std::function<void(std::string_view)>& take,
                       std::size_t maxbytes) {
  return eachtextblock(path, maxbytes, take);
}

namespace {

// The lines of the blocks, without their LF.
template <class Take>
bool eachtextline(const std::string& path, std::size_t maxbytes, Take take) {
  return eachtextblock(path, maxbytes, [&take](std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      const auto* lf = static_cast<const char*>(std::memchr(text.data() + i, '\n', text.size() - i));
      const auto end = static_cast<std::size_t>(lf - text.data());
      take(text.substr(i, end - i));
      i = end + 1;
    }
  });
}

}  // namespace

bool readtextlines(const std::string& path, std::vector<std::string>& lines, std::size_t maxbytes) {
  lines.clear();
  const bool read = eachtextline(path, maxbytes, [&lines](std::string_view line) { lines.emplace_back(line); });
  if (!read) lines.clear();  // no part of a file that failed
  return read;
}

bool eachtextfileline(const std::string& path, const std::function<void(std::string_view)>& take,
                      std::size_t maxbytes) {
  return eachtextline(path, maxbytes, take);
}

smallint copyfile(const std::string& source, const std::string& dest) {
  const std::size_t size = dest == "prn" ? 8192 : 65279;
  errno = 0;
  fileptr in(std::fopen(source.c_str(), "rb"));
  if (!in) return static_cast<smallint>(errno != 0 ? errno : 1);
  // The printer names are devices, never files; there is no printer here.
  if (outputdevice(dest) == deviceprinter) return static_cast<smallint>(100 * noprintererror);
  // Copying a file onto itself would empty it before it is read.
  std::error_code ec;
  if (std::filesystem::equivalent(source, dest, ec)) return 0;
  errno = 0;
  fileptr out(std::fopen(dest.c_str(), "wb"));
  if (!out) return static_cast<smallint>(100 * (errno != 0 ? errno : 1));
  std::vector<char> buf(size);
  // A failed read or a short write is no success: the run-time's read error
  // (100) or write error (101) then, as in the text files.
  for (;;) {
    const std::size_t got = std::fread(buf.data(), 1, size, in.get());
    if (got == 0) break;
    if (std::fwrite(buf.data(), 1, got, out.get()) < got) return 101;
  }
  if (std::ferror(in.get())) return 100;
  if (std::fclose(out.release()) != 0) return 101;
  return 0;
}

}  // namespace vt
