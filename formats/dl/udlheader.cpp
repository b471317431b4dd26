#include "formats/dl/udlheader.h"

#include <array>
#include <exception>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/uparser.h"
#include "textio/utextfile.h"

namespace vt {

namespace {

// Slots 1..28 of the keyword table; 0 and 29 are empty.
const std::array<const char*, 30>& keywordtable() {
  static const std::array<const char*, 30> t = {"",                            // 0
                                                "@dl",                         // 1  the first word; later ignored
                                                "rlid",                        // 2  ignored
                                                "clid",                        // 3  ignored
                                                "llid",                        // 4  ignored
                                                "@nr|@nrow|ni",                // 5  rows
                                                "@nc|@ncol",                   // 6  columns
                                                "@nl|@nm|nmat|nrel|nresp",     // 7  matrices
                                                "@n",                          // 8  rows and columns
                                                "@data|@data:|@begin|@start",  // 9  end of the header
                                                "dataf",                       // 10 separate data file
                                                "form|fmt",                    // 11 format
                                                "tit",                         // 12 title
                                                "com|rem",                     // 13 comment
                                                "lab",                         // 14 row (and square column) labels
                                                "dim",                         // 15 ignored
                                                "all",                   // 16 labels of rows, columns and matrices
                                                "row|item",              // 17 row labels
                                                "col",                   // 18 column labels
                                                "mat|lev|rel|net|resp",  // 19 matrix labels
                                                "diag",                  // 20 diagonal present
                                                "emb|ind",               // 21 ignored
                                                "rec|na2",               // 22 recode missing to 0
                                                "sym|undir",             // 23 symmetrise
                                                "alph",                  // 24 sort alphabetically
                                                "typ|que",               // 25 ignored
                                                "ign|stop",              // 26 ignore file
                                                "@dsn|@design",          // 27 design file
                                                "undir",                 // 28 symmetrise, no yes/no word
                                                ""};                     // 29
  return t;
}

struct formatword {
  const char* words;
  smallint code;
};

// In the order dlformatcode tests them: the first match wins.
constexpr std::array<formatword, 32> formatwords = {{
    {"fm|full", 1},
    {"lh|low", 2},
    {"uh|up", 3},
    {"lt|lowert", 2},
    {"ut|uppert", 3},
    {"nodelist1b|nlistb|nlb|nl1b|vtr2|al2|llb", 5},
    {"nodelist2b|nlist2b|nl2b|ll2b|link2b|alt2b|text", 20},
    {"rankedlist2|rlist2|rl2|", 22},
    {"rankedlist1|rlist|rl|rl1", 21},
    {"nodelist2|nodelist 2|nlist2|nl2|ll2|link2|alt2", 19},
    {"node|nlist|nl|ll|link|vtr4|alt", 4},
    {"ea1|edgearray1|multipleedgelist1|me1", 23},
    {"ea2|edge2|edgearray2|multipleedgelist2|me2", 24},
    {"el3|edgelist3|elist3", 30},
    {"el2|edgelist2|elist2", 8},
    {"el1|edgelist1|edge|e1", 6},
    {"bm|bl", 9},
    {"pt|par", 10},
    {"pi|ps|sp", 26},
    {"v|qv", 12},
    {"pc|pa|@qpc", 11},
    {"q1lh", 13},
    {"q1fm", 14},
    {"q2", 15},
    {"qpr2", 16},
    {"qpr1lh", 18},
    {"qpr1fm", 17},
    {"ne|edgelist1b|el1b|edgel1b|1b", 7},
    {"fr|fl", 25},
    {"wo|wl", 27},
    {"tr", 28},
    {"norvel", 29},
}};

constexpr std::array<const char*, 31> formatnames = {
    "UNKNOWN",     "FULLMATRIX",  "LOWERHALF",   "UPPERHALF", "NODELIST1",        "NODELIST1B", "EDGELIST1",
    "EDGELIST1B",  "EDGELIST2",   "BLOCKMATRIX", "PARTITION", "PAIREDCOMPARISON", "QVECTOR",    "Q1LH",
    "Q1FM",        "Q2",          "QPR2",        "QPR1FM",    "QPR1LH",           "NODELIST2",  "NODELIST2B",
    "RANKEDLIST1", "RANKEDLIST2", "EDGEARRAY1",  "UNKNOWN",   "FREELIST",         "PILESORT",   "WORDLIST",
    "TRIADS",      "NORVEL",      "EDGELIST3"};

std::string cutchars(const std::string& s, std::size_t n) {
  std::size_t i = 0, count = 0;
  while (i < s.size() && count < n) {
    char32_t c;
    std::size_t j = i;
    if (!sys::decodeutf8(s, j, c)) j = i + 1;
    i = j;
    ++count;
  }
  return s.substr(0, i);
}

bool iscuttable(unsigned char b) { return b <= ' ' || b == ',' || b == ';'; }

// The header's line reader and tokenizer: one line of the file at a time is
// the tokenizer's buffer (ends trimmed of blanks, commas, semicolons and
// control characters), lines counted for the data readers' messages.
class headerreader {
 public:
  explicit headerreader(textfile& f) : f_(f) { p_.uppercase = false; }

  // The next line that is not empty after trimming; false at the end of the file.
  bool readline() {
    while (!f_.eof()) {
      std::string l = f_.readline();
      ++lines;
      // A NUL would end a word where the text goes on: the header stops
      // here and its reader refuses the file.
      if (l.find('\0') != std::string::npos) {
        nulline = lines;
        break;
      }
      std::size_t a = 0, b = l.size();
      while (a < b && iscuttable(static_cast<unsigned char>(l[a]))) ++a;
      while (b > a && iscuttable(static_cast<unsigned char>(l[b - 1]))) --b;
      if (a < b) {
        p_.setbuffer(l.substr(a, b - a));
        return true;
      }
    }
    p_.setbuffer(std::string());
    return false;
  }

  // The next token of the current line; empty at its end. The full text of
  // the token (UTF-8, not cut) is in text().
  std::string sameline() {
    p_.nexttoken();
    quoted_ = p_.lastchar == U'"' || p_.lastchar == U'\'';
    return p_.lasttoken;
  }
  // The next token, reading further lines while the current one is used up;
  // false at the end of the file.
  bool next(std::string& tok) {
    for (;;) {
      tok = sameline();
      if (!tok.empty() || quoted_) return true;
      if (!readline()) return false;
    }
  }
  bool quoted() const { return quoted_; }
  // The last token back in front of the buffer, in its quotes if it had them.
  void pushback() {
    if (quoted_) {
      std::string q(1, p_.lastchar == U'\'' ? '\'' : '"');
      p_.prependbuffer(q + p_.lasttoken + q);
    } else if (!p_.lasttoken.empty()) {
      p_.replacetoken();
    }
  }

  std::int64_t lines = 0;    // lines read so far
  std::int64_t nulline = 0;  // the line holding a NUL byte, 0 when none

 private:
  textfile& f_;
  parser p_;
  bool quoted_ = false;
};

// An error box with OK and Cancel; true when the user chose OK.
bool errorokcancel(const std::string& text) {
  return sys::messagebox(sys::msgkind::error, text, sys::mbok | sys::mbcancel) == sys::mrok;
}

struct headerstate {
  headerreader& in;
  matrix& m;
  dlrecord& r;
  smallint status = 0;
  bool done = false;  // the header ends
};

void readdlyesno(headerstate& h, bool& flag) {
  flag = true;
  std::string tok = h.in.sameline();
  if (matchesany(tok, "pres|yes|tru", true)) return;
  if (matchesany(tok, "abs|mis|fal|no", true)) {
    flag = false;
    return;
  }
  h.in.pushback();  // read again as the next keyword
}

// A size keyword's value. A word that is no number leaves the size as it
// was; a number that is no whole number from 1 to 32767 stops the header
// before anything is sized by it.
bool readdlint(headerstate& h, std::int32_t& v, const char* what) {
  std::string tok = h.in.sameline();
  std::int32_t k = 0;
  bool isint = standardint(tok, k);
  if (!isint) {
    extended x = 0;
    if (tok.empty() || strtoextended(tok, x, false, 0) != 0) return false;
  }
  if (!isint || k < 1 || k > dlmaxdimension) {
    showerror(std::string("ERROR: The number of ") + what + " must be a whole number from 1 to " +
              intstr(dlmaxdimension) + ", not " + tok + ".");
    h.status = 1;
    h.done = true;
    return false;
  }
  v = k;
  return true;
}

// count labels into v, or the embedded flag. A list that ends (at the end
// of the file, or at an unquoted DATA keyword) before count labels stops the
// header.
smallint readdllabels(headerstate& h, lvector& v, bool& embedded, std::int32_t count, const char* what) {
  std::string tok = h.in.sameline();
  if (matchesany(tok, "embedded", true)) {
    embedded = true;
    return 0;
  }
  h.in.pushback();
  if (const smallint st = v.allocsize(count); st != 0) return st;
  for (std::int32_t k = 1; k <= count; ++k) {
    bool got = h.in.next(tok);
    if (!got || (!h.in.quoted() && dlkeyword(tok) == 9)) {
      showerror("ERROR: Only " + intstr(k - 1) + " of the " + intstr(count) + " " + what + " labels were found.");
      h.status = 1;
      h.done = true;
      return 1;
    }
    v.sput(k, tok);
  }
  // Words past the count up to the next keyword are labels too many: their
  // rows (columns, matrices) are not in the data, so they are ignored, and
  // said so rather than asked about one by one.
  std::int32_t extra = 0;
  std::string first;
  for (std::string more; h.in.next(more);) {
    if (!h.in.quoted() && dlkeyword(more) != 0) {
      h.in.pushback();
      break;
    }
    if (extra++ == 0) first = more;
  }
  if (extra > 0)
    sys::messagebox(sys::msgkind::warning,
                    "WARNING: " + intstr(count + extra) + " " + what + " labels were given where the header declares " +
                        intstr(count) + (extra == 1 ? ": the last, [" : ": the last " + intstr(extra) + ", from [") +
                        first + "], " + (extra == 1 ? "was" : "were") + " ignored.");
  return 0;
}

void act(headerstate& h, byte slot, const std::string& word) {
  matrix& m = h.m;
  dlrecord& r = h.r;
  std::int32_t k = 0;
  std::string tok;
  switch (slot) {
    case 0:
      if (!errorokcancel("ERROR: The word [" + word + "] was unexpectedly encountered and is being ignored.")) {
        h.status = 1;
        h.done = true;
      }
      break;
    case 5:
      readdlint(h, m.nr, "rows");
      break;
    case 6:
      readdlint(h, m.nc, "columns");
      break;
    case 7:
      readdlint(h, m.df.nl, "matrices");
      break;
    case 8:
      if (readdlint(h, k, "rows and columns")) m.nr = m.nc = k;
      break;
    case 9:
      h.done = true;
      break;
    case 10:
      r.dfn = h.in.sameline();
      break;
    case 11: {
      tok = h.in.sameline();
      r.format = dlformatcode(tok);
      if (r.format == 0) {
        showerror("ERROR: Unknown format: [" + tok + "]");
        h.status = 1;
        h.done = true;
      }
      break;
    }
    case 12:
      m.title = cutchars(h.in.sameline(), 255);
      break;
    case 13:
      m.comment.append(h.in.sameline());
      break;
    case 14:
      if (readdllabels(h, m.rdvn, r.erl, m.nr, "row") != 0) break;
      if (m.nr == m.nc && !m.cdvn.hasval()) m.cdvn.copy(m.rdvn);
      r.ecl = r.erl;
      break;
    case 16:
      h.in.sameline();
      if (readdllabels(h, m.rdvn, r.erl, m.nr, "row") != 0) break;
      r.ecl = r.ell = r.erl;
      if (m.nr == m.nc && !m.cdvn.hasval()) m.cdvn.copy(m.rdvn);
      if (m.df.nl == m.nr && !m.df.ldvn.hasval()) m.df.ldvn.copy(m.rdvn);
      break;
    case 17:
      h.in.sameline();
      readdllabels(h, m.rdvn, r.erl, m.nr, "row");
      break;
    case 18:
      h.in.sameline();
      readdllabels(h, m.cdvn, r.ecl, m.nc, "column");
      break;
    case 19:
      h.in.sameline();
      readdllabels(h, m.df.ldvn, r.ell, m.df.nl, "matrix");
      break;
    case 20:
      readdlyesno(h, r.diagonal);
      break;
    case 22:
      readdlyesno(h, r.rec2zero);
      break;
    case 23:
      readdlyesno(h, r.symmet);
      break;
    case 24:
      readdlyesno(h, r.alpha);
      break;
    case 26:
      r.igfn = h.in.sameline();
      break;
    case 27:
      r.designfn = h.in.sameline();
      break;
    case 28:
      r.symmet = true;
      break;
    default:  // 1 to 4, 15, 21, 25, 29: nothing
      break;
  }
}

void clearlabels(lvector& v) {
  v.dealloc();
  v.setsize(0);
}

bool informats(std::int32_t f, std::initializer_list<std::int32_t> set) {
  for (std::int32_t c : set)
    if (c == f) return true;
  return false;
}

}  // namespace

byte dlkeyword(const std::string& word) {
  if (word.empty()) return 29;
  const auto& t = keywordtable();
  for (int slot = 28; slot >= 1; --slot)
    if (matchesany(word, t[static_cast<std::size_t>(slot)], true)) return static_cast<byte>(slot);
  return 0;
}

smallint dlformatcode(const std::string& word) {
  if (word.empty()) return 1;
  for (const auto& w : formatwords)
    if (matchesany(word, w.words, true)) return w.code;
  return 0;
}

std::string dlformatname(std::int32_t code) {
  if (code < 1 || code > 30) return "UNKNOWN";
  return formatnames[static_cast<std::size_t>(code)];
}

std::string dldatafilepath(const std::string& dlfile, const std::string& dfn) {
  std::string name = sys::normalizepath(dfn);
  if (name.empty() || name.front() == '/') return name;
  // A drive letter names a folder of the machine the file was made on; the
  // data file is looked for beside the DL file instead.
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name = name.substr(name.rfind('/') == std::string::npos ? 2 : name.rfind('/') + 1);
  std::string dl = sys::normalizepath(dlfile);
  std::size_t slash = dl.rfind('/');
  if (slash == std::string::npos) return name;
  return sys::joinpath(dl.substr(0, slash + 1), name);
}

smallint readdlheader(textfile& f, matrix& m, dlrecord& r) {
  r = dlrecord();
  m.nr = m.nc = 1;
  m.title.clear();
  clearlabels(m.comment);
  clearlabels(m.rdvn);
  clearlabels(m.cdvn);
  m.df.nl = 1;
  clearlabels(m.df.ldvn);
  bool recseen = false, alphaseen = false, dataseen = false;

  headerreader in(f);
  headerstate h{in, m, r};
  try {
    in.readline();
    std::string tok = in.sameline();
    auto nulbyte = [&] {
      showerror("ERROR: Line " + intstr(in.nulline) +
                " of the DL header holds a NUL byte: the file is not plain text (save it again as UTF-8 or ANSI "
                "text).");
      h.status = 1;
    };
    if (in.nulline != 0) {
      nulbyte();
    } else if (dlkeyword(tok) != 1) {
      showerror("ERROR: Not a DL file.");
      h.status = dlnotdl;
    } else {
      while (!h.done && in.next(tok)) {
        byte slot = dlkeyword(tok);
        if (slot == 9) dataseen = true;
        if (slot == 22) recseen = true;
        if (slot == 24) alphaseen = true;
        act(h, slot, tok);
      }
      r.dataline = in.lines + 1;
      if (h.status == 0 && in.nulline != 0) nulbyte();
      if (h.status == 0) {
        const std::int32_t fm = r.format;
        if (!recseen && informats(fm, {4, 5, 6, 7, 8, 9, 19, 20, 23, 24, 25, 27, 29, 30})) r.rec2zero = true;
        if (!alphaseen && informats(fm, {4, 5, 6, 7, 8, 19, 20, 23, 24, 25, 27, 29, 30}))
          r.alpha = !m.rdvn.hasval() && !m.cdvn.hasval();
        if (r.dfn.empty() && !dataseen) {
          showerror("ERROR: File contains no DATA or DATAFILE statements.");
          h.status = 1;
        }
      }
    }
  } catch (const std::exception& e) {
    showerror(std::string("importdlheader: ") + e.what());
    if (h.status == 0) h.status = 1;
  }
  if (h.status != 0) closetextfile(f);
  return h.status;
}

}  // namespace vt
