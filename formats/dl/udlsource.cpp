#include "formats/dl/udlsource.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/general/ugeneral.h"
#include "platform/system/codepage.h"
#include "textio/utextfile.h"

namespace vt {

namespace {

constexpr std::size_t chunk = 1 << 16;
constexpr std::size_t longestnumber = 64;  // a longer run is no number

bool isdlseparator(char32_t c) {
  return c == U'\t' || c == U'\n' || c == U'\r' || c == U' ' || c == U'(' || c == U')' || c == U',' || c == U';' ||
         c == U'=';
}

bool sametext(std::string_view run, std::string_view word) {
  if (run.size() != word.size()) return false;
  for (std::size_t i = 0; i < run.size(); ++i) {
    char c = run[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

// The runs that stand for a missing value without being a mistake.
bool missingmark(std::string_view run) {
  return run[0] == '?' || run == "." || sametext(run, "NA") || sametext(run, "MISSING");
}

}  // namespace

dlsource::dlsource(textfile& f, std::int64_t firstline) { attach(f, firstline); }

dlsource::~dlsource() { close(); }

void dlsource::reset() {
  pos_ = end_ = 0;
  eof_ = false;
  line_ = 1;
  lastline_ = 0;
  aftercr_ = false;
  notnumbers = 0;
  firstnotnumber.clear();
  firstnotnumberline = 0;
  problem.clear();
  warnings.clear();
  ioerror_.clear();
  if (buf_.size() < chunk) buf_.resize(chunk);
}

void dlsource::attach(textfile& f, std::int64_t firstline) {
  close();
  reset();
  file_ = &f;
  borrowed_ = true;
  name_ = f.name();
  line_ = firstline;
}

std::int32_t dlsource::open(const std::string& name, bool msg) {
  close();
  reset();
  std::int32_t r = opentextfile(own_, name, 'R', msg);
  if (r != 0) return r;
  file_ = &own_;
  borrowed_ = false;
  name_ = name;
  return 0;
}

void dlsource::close() {
  if (file_ && !borrowed_) closetextfile(own_);
  file_ = nullptr;
  borrowed_ = false;
  pos_ = end_ = 0;
  eof_ = true;
}

bool dlsource::fill() {
  if (eof_ || !file_) return false;
  if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);  // one run longer than the buffer
  std::size_t n = 0;
  try {
    n = file_->readbytes(buf_.data() + end_, buf_.size() - end_);
  } catch (const einouterror& e) {
    // A file that cannot be read (or is no longer open) ends the data here.
    ioerror_ = e.what();
    eof_ = true;
    return false;
  }
  if (n == 0) {
    eof_ = true;
    return false;
  }
  end_ += n;
  return true;
}

void dlsource::passbyte(unsigned char b) {
  if (b == '\n') {
    if (!aftercr_) ++line_;
    aftercr_ = false;
  } else if (b == '\r') {
    ++line_;
    aftercr_ = true;
  } else {
    aftercr_ = false;
    if (b > ' ') lastline_ = line_;
  }
}

bool dlsource::peekbyte(unsigned char& b) {
  if (pos_ >= end_ && !fill()) return false;
  b = static_cast<unsigned char>(buf_[pos_]);
  return true;
}

bool dlsource::skipblanks() {
  for (;;) {
    while (pos_ < end_) {
      auto b = static_cast<unsigned char>(buf_[pos_]);
      if (b > ' ') return true;
      passbyte(b);
      ++pos_;
    }
    if (!fill()) return false;
  }
}

std::size_t dlsource::runend() {
  std::size_t i = pos_;
  for (;;) {
    const char* p = buf_.data();
    while (i<end_&& static_cast<unsigned char>(p[i])> ' ') ++i;
    if (i < end_ || eof_) return i;
    // The run reaches the end of the buffer: fetch more behind it.
    std::size_t off = i - pos_;
    if (!fill()) return pos_ + off;
    i = pos_ + off;
  }
}

bool dlsource::nextchar(char32_t& c) {
  unsigned char b;
  if (!peekbyte(b)) return false;
  if (b < 0x80) {
    passbyte(b);
    ++pos_;
    c = b;
    return true;
  }
  if (end_ - pos_ < 4) fill();
  std::string_view rest(buf_.data() + pos_, end_ - pos_);
  std::size_t i = 0;
  if (sys::decodeutf8(rest, i, c)) {
    pos_ += i;
  } else {
    c = sys::cp1252char(static_cast<unsigned char>(rest[0]));
    ++pos_;
  }
  aftercr_ = false;
  lastline_ = line_;
  return true;
}

double dlsource::runnumber(const char* p, std::size_t n) {
  const char* e = p + n;
  const char* q = p;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  // Whole numbers of up to nine digits, most of the data, without the
  // general conversion.
  if (q < e && e - q <= 9) {
    std::int32_t v = 0;
    const char* d = q;
    while (d < e && *d >= '0' && *d <= '9') v = v * 10 + (*d++ - '0');
    if (d == e) return negative ? -v : v;
  }
  // Only decimal numbers: no "inf", "nan" or hexadecimal. from_chars takes a
  // "-" but no "+".
  if (n <= longestnumber && q < e && ((*q >= '0' && *q <= '9') || *q == '.')) {
    double v = 0;
    const char* start = *p == '+' ? p + 1 : p;
    auto r = std::from_chars(start, e, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range && r.ptr == e)
      v = std::strtod(std::string(start, e).c_str(), nullptr);  // beyond a double, or below its smallest
    if ((r.ec == std::errc() || r.ec == std::errc::result_out_of_range) && r.ptr == e)
      return static_cast<double>(singlevalue(v, std::string_view(p, n), line_));
  }
  std::string_view run(p, n);
  if (!missingmark(run) && notnumbers++ == 0) {
    firstnotnumber = sys::textbytestoutf8(run.substr(0, longestnumber));
    firstnotnumberline = line_;
  }
  return static_cast<double>(missingvalue);
}

bool dlsource::readrun(double& x) {
  // The common case in one pass over the buffer: blanks, then a run that
  // ends inside the buffer, a whole number of a few digits.
  const char* p = buf_.data();
  std::size_t i = pos_;
  while (i < end_) {
    const char b = p[i];
    if (b == ' ' || b == '\t') {
      ++i;
    } else if (b == '\n') {
      if (!aftercr_) ++line_;
      aftercr_ = false;
      ++i;
    } else if (b == '\r') {
      ++line_;
      aftercr_ = true;
      ++i;
    } else {
      break;
    }
  }
  pos_ = i;
  if (i<end_&& static_cast<unsigned char>(p[i])> ' ') {
    std::size_t e = i;
    while (e<end_&& static_cast<unsigned char>(p[e])> ' ') ++e;
    if (e < end_) {
      x = runnumber(p + i, e - i);
      aftercr_ = false;
      lastline_ = line_;
      pos_ = e;
      return true;
    }
  }
  // Other control characters, the end of the buffer, the end of the file.
  if (!skipblanks()) return false;
  std::size_t e = runend();
  x = runnumber(buf_.data() + pos_, e - pos_);
  aftercr_ = false;
  lastline_ = line_;
  pos_ = e;
  return true;
}

bool dlsource::readvalue(extended& x) {
  double v = 0;
  if (!readrun(v)) return false;
  // The missing value is 1E38 in extended precision, not its nearest double.
  x = v == static_cast<double>(missingvalue) ? missingvalue : static_cast<extended>(v);
  return true;
}

bool dlsource::readsinglerun(float& x) {
  double v = 0;
  if (!readrun(v)) return false;
  x = static_cast<float>(v);
  return true;
}

bool dlsource::readword(std::string& s) {
  s.clear();
  if (!skipblanks()) return false;
  std::size_t e = runend();
  s = sys::textbytestoutf8(std::string_view(buf_.data() + pos_, e - pos_));
  aftercr_ = false;
  lastline_ = line_;
  pos_ = e;
  return true;
}

bool dlsource::readint(std::int32_t& v) {
  std::string w;
  if (!readword(w)) return false;
  if (!standardint(w, v)) v = 0;
  return true;
}

bool dlsource::readlabel(std::string& s) {
  s.clear();
  char32_t c = 0;
  bool found = false;
  while (nextchar(c)) {
    if (!isdlseparator(c)) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  if (istextquote(c)) {
    const char32_t close = closingtextquote(c);
    while (nextchar(c) && c != close) sys::appendutf8(s, c);
    return true;
  }
  sys::appendutf8(s, c);
  while (nextchar(c) && !isdlseparator(c) && !istextquote(c)) sys::appendutf8(s, c);
  return true;
}

bool dlsource::readline(std::string& s) {
  s.clear();
  unsigned char b;
  if (!peekbyte(b)) return false;
  // The bytes up to the line end are taken a buffer at a time; only a line
  // with a byte above code 127 needs decoding.
  bool plain = true;
  for (;;) {
    if (pos_ >= end_ && !fill()) break;
    const char* p = buf_.data();
    std::size_t k = pos_;
    bool seen = false;  // a byte above a blank: the line holds something
    while (k < end_ && p[k] != '\n' && p[k] != '\r') {
      const auto c = static_cast<unsigned char>(p[k]);
      seen |= c > ' ';
      plain &= c < 0x80;
      ++k;
    }
    if (k > pos_) {
      aftercr_ = false;
      if (seen) lastline_ = line_;
      s.append(p + pos_, k - pos_);
      pos_ = k;
    }
    if (k == end_) continue;
    b = static_cast<unsigned char>(p[k]);
    ++pos_;
    passbyte(b);
    if (b == '\r' && peekbyte(b) && b == '\n') {
      ++pos_;
      passbyte(b);
    }
    break;
  }
  if (!plain) s = sys::textbytestoutf8(s);
  return true;
}

bool dlsource::atend() { return !skipblanks(); }

extended dlsource::singlevalue(extended x, std::string_view run, std::int64_t line) {
  if (!beyondsingle(x)) return x;
  if (outofrange++ == 0) {
    firstoutofrange = sys::textbytestoutf8(run.substr(0, longestnumber));
    firstoutofrangeline = line;
  }
  return missingvalue;
}

void dlsource::takenotnumbers(const std::string& what) {
  if (outofrange != 0) {
    const bool one = outofrange == 1;
    warnings.push_back("WARNING: " + intstr(outofrange) + (one ? " value of " : " values of ") + what +
                       (one ? " lies" : " lie") + " beyond the range of single-precision cells and " +
                       (one ? "was" : "were") + " read as missing; the first is [" + firstoutofrange + "] on line " +
                       intstr(firstoutofrangeline) + " of " + name_ + ".");
    outofrange = 0;
    firstoutofrange.clear();
    firstoutofrangeline = 0;
  }
  if (notnumbers == 0) return;
  warnings.push_back("WARNING: " + intstr(notnumbers) + (notnumbers == 1 ? " value of " : " values of ") + what +
                     (notnumbers == 1 ? " was not a number and was" : " were not numbers and were") +
                     " read as missing; the first is [" + firstnotnumber + "] on line " + intstr(firstnotnumberline) +
                     ".");
  notnumbers = 0;
  firstnotnumber.clear();
  firstnotnumberline = 0;
}

}  // namespace vt
