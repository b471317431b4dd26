#include "textio/ustarcommand.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// The bytes of the file a block at a time: as they stand (each line is
// converted to UTF-8 as textfile converts it), or, after a UTF-16
// byte-order mark, decoded to UTF-8 block by block. No line is ever held
// whole here: the line reader keeps only what its rule asks for.
class tstarprocessor::source {
 public:
  textfile f;
  bool utf16 = false, le = true;
  std::string buf;  // bytes not yet read, from pos
  std::size_t pos = 0;
  bool ended = false;  // the file gave its last bytes to buf
  std::string carry;   // UTF-16: an odd byte or a high surrogate cut off at a block's end

  // At least n bytes from pos are in buf, unless the file ends first. A read
  // that fails part-way throws to the reader's caller: a file cut short is
  // not read as if it ended there.
  bool have(std::size_t n) {
    while (buf.size() - pos < n && !ended) {
      buf.erase(0, pos);
      pos = 0;
      more();
    }
    return buf.size() - pos >= n;
  }

 private:
  static constexpr std::size_t block = 1 << 16;
  void more() {
    if (!utf16) {
      const std::size_t had = buf.size();
      buf.resize(had + block);
      const std::size_t got = f.readbytes(buf.data() + had, block);
      buf.resize(had + got);
      ended = got < block;  // readbytes fills the block unless the file ends
      return;
    }
    std::string bytes = std::move(carry);
    carry.clear();
    const std::size_t had = bytes.size();
    bytes.resize(had + block);
    const std::size_t got = f.readbytes(bytes.data() + had, block);
    bytes.resize(had + got);
    ended = got < block;
    std::size_t n = bytes.size() / 2;
    auto unit = [&](std::size_t i) {
      const auto lo = static_cast<unsigned char>(bytes[2 * i + (le ? 0 : 1)]);
      const auto hi = static_cast<unsigned char>(bytes[2 * i + (le ? 1 : 0)]);
      return static_cast<char16_t>(lo | (hi << 8));
    };
    // A pair cut by the block's end is decoded with the next block; a last
    // odd byte of the file is no unit.
    if (!ended && n > 0 && unit(n - 1) >= 0xD800 && unit(n - 1) <= 0xDBFF) --n;
    std::u16string units(n, u'\0');
    for (std::size_t i = 0; i < n; ++i) units[i] = unit(i);
    if (!ended) carry = bytes.substr(2 * n);
    buf += sys::utf16toutf8(units);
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

// Bytes by what the splitter makes of them: 1 a separator, 2 a byte that
// ends a walk over words (a quote, a line end, a NUL), 0 a letter.
constexpr std::array<std::uint8_t, 256> starbyteclass = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c <= ' '; ++c) t[static_cast<std::size_t>(c)] = 1;
  t[','] = 1;
  t['"'] = 2;
  t['\n'] = t['\r'] = t[0] = 3;
  return t;
}();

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

std::string starquoter::operator()(std::string_view v) {
  if (bad.empty() && v.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) bad = v;
  return doublequoted(v);
}

std::string starquoter::refusal(const std::string& fn) const {
  std::size_t cut = std::min<std::size_t>(bad.size(), 40);
  while (cut < bad.size() && cut > 0 && (static_cast<unsigned char>(bad[cut]) & 0xC0) == 0x80)
    --cut;  // whole characters
  std::string shown = bad.substr(0, cut);
  for (char& c : shown)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return "Unable to save " + fn + ": \"" + shown + (cut < bad.size() ? "..." : "") +
         "\" holds a line break, which a VNA file cannot hold; nothing was written.";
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
  const bool le = probe.gcount() >= 2 && b(0) == 0xFF && b(1) == 0xFE;
  const bool be = probe.gcount() >= 2 && b(0) == 0xFE && b(1) == 0xFF;
  if (le || be) fencoding = le ? starencoding::utf16le : starencoding::utf16be;
  else
    fencoding =
        probe.gcount() == 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF ? starencoding::utf8 : starencoding::ansi;
  probe.close();
  s->f.assign(fn);
  if (s->f.reset() != 0) return false;
  if (le || be) {
    char mark[2];
    s->f.readbytes(mark, 2);
    s->utf16 = true;
    s->le = le;
  }
  stream_ = std::move(s);
  return true;
}

std::size_t tstarprocessor::wordbound() const {
  // A UTF-16 unit takes at most three bytes of the file (a pair four), and
  // a quoted word's doubled quotes two for one: past this many bytes a word
  // is longer than maxword units whatever it holds.
  return maxword > 0 ? 6 * maxword + 8 : 0;
}

bool tstarprocessor::scanline(const linerule& r, std::string& text) {
  text.clear();
  linewords_ = 0;
  longword_ = linevalid_ = linestar_ = cutword_ = linenul_ = false;
  if (!stream_ || !stream_->have(1)) return false;
  ++lineno;
  source& s = *stream_;
  // What the rule keeps is gathered as the file's bytes (converted at the
  // end, as textfile converts a line), and the rest of the line is only
  // walked over: a line of a gigabyte costs its reading, not its size.
  std::string raw;
  enum class at : std::uint8_t { lead, star, between, plain, quoted, rest } st = at::lead;
  const bool header = r.mode == linemode::header;
  // No star-command line of a file is longer than its kind and a name.
  constexpr std::size_t starcap = 65536;
  bool keeping = true, kept = false;
  std::size_t wordlen = 0, seprun = 0;
  auto beginword = [&](char c) {
    ++linewords_;
    kept = keeping && linewords_ <= r.keep;
    keeping = kept;
    wordlen = 0;
    if (c != '"') return at::plain;
    if (kept) raw += c;
    ++s.pos;
    wordlen = 1;
    return at::quoted;
  };
  auto toolong = [&] { return kept && !r.cut && r.wordbytes > 0 && wordlen > r.wordbytes; };
  // Of the next n bytes of a kept word, those to keep: with a cut rule a
  // word keeps its first wordbytes bytes (ending on a whole character) and
  // only the rest is walked over.
  auto keepof = [&](std::size_t n) -> std::size_t {
    if (!kept) return 0;
    if (!r.cut || r.wordbytes == 0 || wordlen + n <= r.wordbytes) return n;
    std::size_t k = wordlen < r.wordbytes ? r.wordbytes - wordlen : 0;
    while (k > 0 && (static_cast<unsigned char>(s.buf[s.pos + k]) & 0xC0) == 0x80) --k;
    cutword_ = true;
    return k;
  };
  // The bytes from pos up to the first that stop says ends the run.
  auto run = [&](auto stop) {
    const char* from = s.buf.data() + s.pos;
    const char* end = s.buf.data() + s.buf.size();
    return static_cast<std::size_t>(std::find_if(from, end, stop) - from);
  };
  auto lineend = [](char x) { return x == '\n' || x == '\r'; };
  while (s.have(1)) {
    if (!keeping && (st == at::between || st == at::plain)) {
      // Past the kept words only the word starts are counted: a tight walk
      // over the block, the splitter's rule unchanged.
      const char* from = s.buf.data() + s.pos;
      const char* p = from;
      const char* end = s.buf.data() + s.buf.size();
      bool inword = st == at::plain;
      at next = at::between;
      std::size_t starts = 0;
      for (; p < end; ++p) {
        const std::uint8_t k = starbyteclass[static_cast<unsigned char>(*p)];
        if (k & 2) {
          // A quote inside a word is a letter; one that opens a word, a
          // line end and a NUL end the walk.
          if (*p == '"' && inword) continue;
          if (*p == '"') next = at::quoted;
          else if (*p == '\0') next = at::rest;
          break;
        }
        const bool letter = (k & 1) == 0;
        starts += static_cast<std::size_t>(letter && !inword);
        inword = letter;
      }
      linewords_ += starts;
      s.pos += static_cast<std::size_t>(p - from);
      st = next == at::between && inword ? at::plain : next;
      if (next == at::quoted) st = beginword('"');
      // A line end is taken below; an empty block is refilled.
      if (next == at::quoted || p == end) continue;
    }
    const char c = s.buf[s.pos];
    if (lineend(c)) {
      ++s.pos;
      if (c == '\r' && s.have(1) && s.buf[s.pos] == '\n') ++s.pos;
      break;
    }
    const auto u = static_cast<unsigned char>(c);
    const bool separator = u <= ' ' || c == ',';
    switch (st) {
      case at::lead:
        // A header is any line with words (a NUL ends them); any other line
        // is trimmed of its control characters and read unless it is a
        // comment; a star-command line is kept as it stands.
        if (header) {
          if (u == 0) st = at::rest;
          else if (separator) ++s.pos;
          else st = beginword(c);
        } else if (u <= ' ') {
          ++s.pos;
        } else if (c == '*') {
          linevalid_ = linestar_ = true;
          st = at::star;
        } else if (c == '/' && s.have(2) && s.buf[s.pos + 1] == '/') {
          st = at::rest;
        } else {
          linevalid_ = true;
          st = r.mode == linemode::seek ? at::rest : at::between;
        }
        break;
      case at::star: {
        if (u == 0) {
          st = at::rest;
          break;
        }
        const std::size_t n = run([](char x) { return x == '\n' || x == '\r' || x == '\0'; });
        if (raw.size() < starcap) raw.append(s.buf, s.pos, std::min(n, starcap - raw.size()));
        s.pos += n;
        break;
      }
      case at::rest: {
        // The line end, a block at a time (memchr is the fast search).
        const char* from = s.buf.data() + s.pos;
        const std::size_t n = s.buf.size() - s.pos;
        const void* lf = std::memchr(from, '\n', n);
        const void* cr =
            std::memchr(from, '\r', lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : n);
        const char* stop = static_cast<const char*>(cr ? cr : lf);
        s.pos += stop ? static_cast<std::size_t>(stop - from) : n;
        break;
      }
      case at::between:
        if (u == 0) {
          st = at::rest;
        } else if (separator) {
          // A run of separators splits as one does.
          if (keeping && seprun < 16) {
            raw += c;
            ++seprun;
          }
          ++s.pos;
        } else {
          seprun = 0;
          st = beginword(c);
          if (toolong()) return longword_ = true;
        }
        break;
      case at::plain: {
        if (separator) {
          st = u == 0 ? at::rest : at::between;
          break;
        }
        const std::size_t n = run([](char x) { return static_cast<unsigned char>(x) <= ' ' || x == ','; });
        raw.append(s.buf, s.pos, keepof(n));
        s.pos += n;
        wordlen += n;
        if (toolong()) return longword_ = true;
        break;
      }
      case at::quoted:
        if (u == 0) {
          st = at::rest;
        } else if (c == '"') {
          const bool doubled = s.have(2) && s.buf[s.pos + 1] == '"';
          // A cut word keeps its closing quote, so the words after it split as before.
          if (kept && (!doubled || keepof(2) == 2)) raw.append(doubled ? 2 : 1, '"');
          s.pos += doubled ? 2 : 1;
          wordlen += doubled ? 2 : 1;
          if (!doubled) st = at::between;
        } else {
          const std::size_t n = run([](char x) { return x == '"' || x == '\n' || x == '\r' || x == '\0'; });
          raw.append(s.buf, s.pos, keepof(n));
          s.pos += n;
          wordlen += n;
        }
        if (toolong()) return longword_ = true;
        break;
    }
  }
  // In a header line only a NUL leads to the rest of the line.
  linenul_ = header && st == at::rest;
  if (s.utf16 || sys::wellformedutf8(raw)) text = std::move(raw);
  else text = sys::textbytestoutf8(raw);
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

bool tstarprocessor::readline(const linerule& r) {
  starline.clear();
  starcom = steof;
  std::string line;
  while (scanline(r, line)) {
    if (longword_) return true;
    if (!linevalid_ || (r.mode == linemode::seek && !linestar_)) continue;
    std::size_t b = line.size();
    while (b > 0 && static_cast<unsigned char>(line[b - 1]) <= ' ') --b;
    line.resize(b);
    starline = std::move(line);
    return true;
  }
  return false;
}

bool tstarprocessor::readheader(std::string& line, std::size_t keep) {
  const linerule r{linemode::header, keep, wordbound(), false};
  while (scanline(r, line))
    if (linewords_ > 0 || longword_) return true;
  line.clear();
  return false;
}

bool tstarprocessor::readboundedline(std::string& line, std::size_t keep, std::size_t wordbytes) {
  return scanline({linemode::header, keep, wordbytes, true}, line);
}

bool tstarprocessor::readnextvalidline() { return readline({linemode::valid, std::string::npos, 0, false}); }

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
  // Only star-command lines are kept: the lines between are walked over.
  while (readline(seekrule()))
    if (isstarcommand()) return starcom;
  return steof;
}

bool tstarprocessor::seekstarcommand(const std::string& s) {
  while (readline(seekrule()))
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

bool tstarprocessor::readheaderline(std::string& line) { return readheader(line, std::string::npos); }

bool tstarprocessor::readheaderwords(std::vector<std::string>& words) {
  words.clear();
  std::string line;
  if (!readheaderline(line)) return false;
  words = splitwords(line);
  return true;
}

}  // namespace vt
