/*
 * Writes a square network of n actors as text with one digit for each tie, and reads such text
 * back. The writer puts out the count, then one line per actor or a single marker line, then n
 * rows of digits, and last a line of attribute names when there are attributes. The reader takes
 * the lines in that same order through one shared cursor, so a change to the layout must be made
 * on both sides. It stops after the n tie rows and ignores what follows a label, so attributes do
 * not come back.
 */
#include "formats/figurant/ufigurant.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/codepage.h"
#include "textio/uparser.h"
#include "textio/utextfile.h"

namespace vt {

// This is 2 to the power 26, or 67108864 cells: n = 8192 gives exactly that many and is still
// read, while n = 8193 is refused before anything is allocated.
std::int64_t figurantmaxcells = std::int64_t{1} << 26;

namespace {

// Width is counted in UTF-8 characters rather than bytes, so accented labels line up; a text
// already w long or longer is returned uncut.
std::string ufigurantright(const std::string& s, std::size_t w) {
  const std::size_t len = sys::utf8length(s);
  return len >= w ? s : std::string(w - len, ' ') + s;
}

// The digit of a tie: rounded, 0 below 0, 9 above 9.
char ufigurantdigit(std::int32_t v) { return static_cast<char>('0' + std::clamp(v, 0, 9)); }

}  // namespace

std::string notfigurantmessage(const std::string& fn) { return "ERROR: File " + fn + " not a valid Figurant file."; }

smallint writefigurant(const std::string& fn, const simatrix& net, const smatrix& crd, smatrix& att) {
  const std::int32_t n = net.nc;
  const bool coords = crd.hasval() && crd.nc >= 2;
  const bool attributes = att.hasval();
  std::vector<std::int32_t> cols;
  if (attributes) {
    if (att.cdsl.hasval())
      for (std::int32_t k = 1; k <= att.cdsl.n; ++k) cols.push_back(att.cdsl.iget(k));
    else
      for (std::int32_t k = 1; k <= att.nc; ++k) cols.push_back(k);
  }
  // The first source that holds labels wins: rows of the network, then its columns, then the rows
  // of the coordinates. With none of them, actor numbers serve, and these are written only when
  // attributes follow, to fill the label position ahead of them.
  const lvector* from = net.rdvn.hasval()   ? &net.rdvn
                        : net.cdvn.hasval() ? &net.cdvn
                        : crd.rdvn.hasval() ? &crd.rdvn
                                            : nullptr;
  std::vector<std::string> labels(static_cast<std::size_t>(n) + 1);
  const bool haslabels = from != nullptr || attributes;
  for (std::int32_t i = 1; i <= n; ++i) labels[static_cast<std::size_t>(i)] = from ? from->sget(i) : intstr(i);

  auto write = [&](textfile& f) {
    f.writeline(intstr(n));
    if (!coords && !haslabels) {
      f.writeline("!nc !nl ");
    } else {
      for (std::int32_t i = 1; i <= n; ++i) {
        // The marker shares the line of actor 1, where the reader looks for that actor's label
        // right after it.
        std::string line = i == 1 && !coords ? "!nc " : "";
        if (coords) {
          const bool in = i <= crd.nr;
          line += realstr(10, 5, in ? crd.fget(i, 1) : 0) + " " + realstr(10, 5, in ? crd.fget(i, 2) : 0);
        }
        if (haslabels) line += "  " + ufigurantright(labels[static_cast<std::size_t>(i)], 10);
        // A missing value is "?", as our text formats write it: an empty
        // field would shift the later columns for a reader splitting on blanks.
        for (std::int32_t c : cols) {
          // An actor beyond the attribute rows, or a selected column outside the matrix, counts as
          // missing instead of being fetched.
          const extended v = i <= att.nr && c >= 1 && c <= att.nc ? att.fget(i, c) : missingvalue;
          line += " " + (v < missingthreshold ? realstr(0, 2, v) : std::string("?"));
        }
        f.writeline(line);
      }
    }
    for (std::int32_t i = 1; i <= n; ++i) {
      std::string line(static_cast<std::size_t>(n), '0');
      if (i <= net.nr)
        for (std::int32_t j = 1; j <= n; ++j) line[static_cast<std::size_t>(j - 1)] = ufigurantdigit(net.iget(i, j));
      f.writeline(line);
    }
    if (attributes) {
      std::string line = "fields = ";
      for (std::int32_t c : cols) line += " " + att.cdvn.sget(c);
      f.writeline(line);
    }
  };
  return static_cast<smallint>(writetextfile(fn, write));
}

smallint readfigurant(const std::string& fn, bmatrix& net, smatrix& crd, bool& hascoords) {
  hascoords = false;
  {
    // Opening the file once beforehand lets a file that cannot be opened return its own status,
    // apart from the 2 given for invalid content.
    textfile probe;
    if (const std::int32_t st = opentextfile(probe, fn, 'I', true); st != 0) return static_cast<smallint>(st);
    closetextfile(probe);
  }
  auto invalid = [&fn] {
    showerror(notfigurantmessage(fn));
    return smallint{2};
  };
  std::vector<std::string> lines;
  if (!readtextlines(fn, lines)) return invalid();
  std::size_t at = 0;
  // Past the last line this yields an empty string, so callers need no end check of their own.
  auto nextline = [&]() -> const std::string& {
    static const std::string none;
    return at < lines.size() ? lines[at++] : none;
  };
  parser p;
  p.setbuffer(nextline());
  std::int32_t n = 0;
  // The count must be one the file can hold: an actor or tie line each.
  if (!standardint(p.nexttoken(), n) || n < 1 || static_cast<std::size_t>(n) > lines.size() ||
      static_cast<std::int64_t>(n) * n > figurantmaxcells)
    return invalid();
  if (const smallint st = net.allocsize(n, n); st != 0) return st;
  std::vector<std::string> labels(static_cast<std::size_t>(n) + 1);

  const std::string first = nextline();
  p.setbuffer(first);
  const bool nocoords = ucase(p.nexttoken()) == "!NC";
  const bool nolabels = ucase(p.nexttoken()) == "!NL";
  p.setbuffer(first);
  if (nocoords) {
    if (!nolabels) {
      // Steps over the marker. With "!nc Ann" the label of actor 1 is Ann and the loop starts at
      // 2; with "!nc" alone, all n labels come from the lines below.
      p.nexttoken();
      std::int32_t i = 1;
      const std::string w = p.nexttoken();
      if (!w.empty()) labels[static_cast<std::size_t>(i++)] = w;
      for (; i <= n; ++i) {
        p.setbuffer(nextline());
        labels[static_cast<std::size_t>(i)] = p.nexttoken();
      }
    }
  } else {
    if (const smallint st = crd.allocsize(n, 2); st != 0) return st;
    for (std::int32_t i = 1; i <= n; ++i) {
      if (i > 1) p.setbuffer(nextline());
      else if (nolabels) p.nexttoken();
      float x = 0, y = 0;
      if (strtosingle(p.nexttoken(), x, true, 0) != 0 || strtosingle(p.nexttoken(), y, true, 0) != 0) {
        // Drops the partly filled coordinates; the network keeps its n by n allocation, and
        // hascoords is still false.
        crd.dealloc();
        return invalid();
      }
      crd.fput(i, 1, x);
      crd.fput(i, 2, y);
      if (!nolabels) labels[static_cast<std::size_t>(i)] = p.nexttoken();
    }
    hascoords = true;
  }
  if (std::any_of(labels.begin() + 1, labels.end(), [](const std::string& s) { return !s.empty(); })) {
    net.alloclabels(0);
    for (std::int32_t i = 1; i <= n; ++i) {
      net.rdvn.sput(i, labels[static_cast<std::size_t>(i)]);
      net.cdvn.sput(i, labels[static_cast<std::size_t>(i)]);
    }
    if (hascoords) {
      crd.alloclabels(2);
      for (std::int32_t i = 1; i <= n; ++i) crd.rdvn.sput(i, labels[static_cast<std::size_t>(i)]);
    }
  }

  for (std::int32_t i = 1; i <= n; ++i) {
    const std::string& line = nextline();
    if (line.size() < static_cast<std::size_t>(n)) continue;
    // Blanks at positions 0 and 2 mark separated numbers: " 1 0 1" gives 1, 0, 1, whereas "101" is
    // taken digit by digit.
    if (line[0] == ' ' && line.size() > 2 && line[2] == ' ') {
      // Numbers separated by blanks or commas.
      std::int32_t j = 0;
      std::size_t k = 0;
      while (j < n && k < line.size()) {
        while (k < line.size() && (line[k] == ' ' || line[k] == ',')) ++k;
        if (k >= line.size()) break;
        const std::size_t start = k;
        while (k < line.size() && line[k] != ' ' && line[k] != ',') ++k;
        std::int32_t v = 0;
        if (!standardint(line.substr(start, k - start), v)) v = 0;
        net.iput(i, ++j, v);
      }
    } else {
      for (std::int32_t j = 1; j <= n; ++j) {
        const char c = line[static_cast<std::size_t>(j - 1)];
        net.iput(i, j, c >= '1' && c <= '9' ? c - '0' : 0);
      }
    }
  }
  net.title = "Adjacency information from FIGURANT file " + fn;
  if (hascoords) crd.title = "Point coordinates from FIGURANT file " + fn;
  return 0;
}

}  // namespace vt
