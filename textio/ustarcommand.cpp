#include "textio/ustarcommand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "core/datasets/utdsformat.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "textio/utextfile.h"

namespace vt {

// Lines of the file: through textfile, or from the whole file converted to
// UTF-8 when a UTF-16 byte-order mark starts it.
class tstarprocessor::source {
 public:
  textfile f;
  bool memory = false;
  std::string text;
  std::size_t pos = 0;

  bool next(std::string& line) {
    if (memory) {
      if (pos >= text.size()) return false;
      std::size_t end = text.find_first_of("\r\n", pos);
      if (end == std::string::npos) end = text.size();
      line = text.substr(pos, end - pos);
      pos = end;
      if (pos < text.size() && text[pos] == '\r') ++pos;
      if (pos < text.size() && text[pos] == '\n' && (pos == end || text[end] == '\r')) ++pos;
      return true;
    }
    // A read that fails part-way throws to the reader's caller: a file cut
    // short is not read as if it ended there.
    if (!f.isopen() || f.eof()) return false;
    line = f.readline();
    return true;
  }
};

namespace {

bool startsci(const std::string& s, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char a = s[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != prefix[i]) return false;
  }
  return true;
}

struct starprefix {
  const char* prefix;
  tstarcommand kind;
};

// In the order they are tested: "*ego" before the tie prefixes, "*node p"
// before "*node d".
constexpr starprefix starprefixes[] = {
    {"*title", stnodevars},         {"*node v", stnodevars},      {"*node p", stnodeproperties},
    {"*node d", stnodedata},        {"*nodes", stnodedata},       {"*ego", stnodedata},
    {"*dyadic v", sttievars},       {"*dyad v", sttievars},       {"*rel", sttievars},
    {"*dyadic p", sttieproperties}, {"*dyad p", sttieproperties}, {"*tie p", sttieproperties},
    {"*dyadic d", sttiedata},       {"*dyad d", sttiedata},       {"*tie d", sttiedata},
    {"*ties", sttiedata},           {"*alter", sttiedata},        {"*resp t", strespties},
    {"*resp d", strespdata},        {"*resp a", strespdata},
};

}  // namespace

std::string starwordrefusal(const std::string& fn, std::int64_t line, std::size_t most) {
  return "Line " + std::to_string(line) + " of the file " + fn + " holds a word of more than " + std::to_string(most) +
         " characters, longer than a label can be: the file is not read.";
}

int stargrid::column(const std::string& name, int def) const {
  for (int c = 0; c < cols; ++c)
    if (asciilower(cell(c, 0)) == name) return c;
  return def;
}

bool starclaimfits(const std::string& fn, double claimed) {
  const std::string found = sys::resolveexisting(fn);
  std::error_code ec;
  const auto bytes = static_cast<double>(std::filesystem::file_size(found.empty() ? fn : found, ec));
  return !ec && claimed <= 8.0 * bytes + 1048576.0;
}

std::string starclaimrefusal(const std::string& fn) {
  return "the sections of " + fn + " name more columns than the file holds values for";
}

tstarprocessor::tstarprocessor() = default;
tstarprocessor::~tstarprocessor() = default;

bool tstarprocessor::open(const std::string& fn) {
  starline.clear();
  starcom = stnone;
  auto s = std::make_unique<source>();
  std::ifstream probe(fn, std::ios::binary);
  if (!probe) return false;
  char bom[3] = {0, 0, 0};
  probe.read(bom, 3);
  auto b = [&](int i) { return static_cast<unsigned char>(bom[i]); };
  bool le = probe.gcount() >= 2 && b(0) == 0xFF && b(1) == 0xFE;
  bool be = probe.gcount() >= 2 && b(0) == 0xFE && b(1) == 0xFF;
  if (le || be) {
    probe.seekg(2);
    std::string bytes((std::istreambuf_iterator<char>(probe)), {});
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
      auto lo = static_cast<unsigned char>(bytes[2 * i + (le ? 0 : 1)]);
      auto hi = static_cast<unsigned char>(bytes[2 * i + (le ? 1 : 0)]);
      units[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    s->memory = true;
    s->text = sys::utf16toutf8(units);
    fencoding = le ? starencoding::utf16le : starencoding::utf16be;
  } else {
    fencoding =
        probe.gcount() == 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF ? starencoding::utf8 : starencoding::ansi;
    probe.close();
    s->f.assign(fn);
    if (s->f.reset() != 0) return false;
  }
  stream_ = std::move(s);
  return true;
}

bool tstarprocessor::nextline(std::string& line) {
  if (!stream_ || !stream_->next(line)) return false;
  ++lineno;
  return true;
}

bool tstarprocessor::wordsfit(const std::vector<std::string>& words) {
  if (maxword == 0) return true;
  for (const std::string& w : words)
    // A UTF-16 unit takes at least one byte: only a longer word is counted.
    if (w.size() > maxword && dslabelunits(w) > maxword) {
      longline = lineno;
      return false;
    }
  return true;
}

bool tstarprocessor::readnextvalidline() {
  starline.clear();
  starcom = steof;
  std::string line;
  while (nextline(line)) {
    // trimcontrols in place: a line of a gigabyte is not copied to trim it.
    std::size_t b = line.size();
    while (b > 0 && static_cast<unsigned char>(line[b - 1]) <= ' ') --b;
    line.resize(b);
    std::size_t a = 0;
    while (a < b && static_cast<unsigned char>(line[a]) <= ' ') ++a;
    line.erase(0, a);
    if (line.empty() || line.compare(0, 2, "//") == 0) continue;
    starline = std::move(line);
    return true;
  }
  return false;
}

bool tstarprocessor::isstarcommand() {
  starcom = whichstarcommand();
  return !starline.empty() && starline.front() == '*';
}

tstarcommand tstarprocessor::whichstarcommand() const {
  if (starline.empty()) return steof;
  for (const starprefix& p : starprefixes)
    if (startsci(starline, p.prefix)) return p.kind;
  return stnone;
}

tstarcommand tstarprocessor::readnextstarcommand() {
  while (readnextvalidline())
    if (isstarcommand()) return starcom;
  return steof;
}

bool tstarprocessor::seekstarcommand(const std::string& s) {
  while (readnextvalidline())
    if (isstarcommand() && matchesany(starline, s, true)) return true;
  return false;
}

bool tstarprocessor::oktoread(const setofstarcommand& readset) const {
  return readset.contains(stall) || readset.contains(starcom);
}

namespace {

// The splitter's rule (Tquickparser): blanks, commas, tabs and the other
// control characters separate, a run of them gives no empty word; a word
// opened by a double quote runs to its closing quote and keeps what lies
// between as it stands (a doubled quote inside is one quote), so a label
// with commas or blanks reads back as it was written. Text after a NUL is
// not read.
template <class take>
void ustarcommand_walk(std::string_view line, std::size_t most, bool keep, take&& put) {
  if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  const std::size_t n = line.size();
  auto separator = [&](std::size_t i) {
    const auto c = static_cast<unsigned char>(line[i]);
    return c <= ' ' || c == ',';
  };
  std::size_t p = 0, count = 0;
  while (count < most) {
    while (p < n && separator(p)) ++p;
    if (p >= n) break;
    std::string w;
    if (line[p] == '"') {
      ++p;
      while (p < n) {
        const std::size_t q = line.find('"', p);
        const std::size_t stop = q == std::string_view::npos ? n : q;
        if (keep) w.append(line.substr(p, stop - p));
        p = stop;
        if (p >= n) break;
        if (p + 1 < n && line[p + 1] == '"') {
          if (keep) w += '"';
          p += 2;
          continue;
        }
        ++p;
        break;
      }
    } else {
      const std::size_t start = p;
      while (p < n && !separator(p)) ++p;
      if (keep) w.assign(line.substr(start, p - start));
    }
    put(std::move(w));
    ++count;
  }
}

}  // namespace

std::vector<std::string> tstarprocessor::splitwords(const std::string& line, std::size_t most) {
  std::vector<std::string> out;
  ustarcommand_walk(line, most, true, [&](std::string&& w) { out.push_back(std::move(w)); });
  return out;
}

std::size_t tstarprocessor::countwords(const std::string& line) {
  std::size_t count = 0;
  ustarcommand_walk(line, static_cast<std::size_t>(-1), false, [&](std::string&&) { ++count; });
  return count;
}

bool tstarprocessor::readheaderline(std::string& line) {
  while (nextline(line))
    if (countwords(line) > 0) return true;
  line.clear();
  return false;
}

bool tstarprocessor::readheaderwords(std::vector<std::string>& words) {
  words.clear();
  std::string line;
  if (!readheaderline(line)) return false;
  words = splitwords(line);
  return true;
}

}  // namespace vt
