#include "formats/pajek/upajek.h"

#include <charconv>
#include <cmath>

#include "core/general/ugeneral.h"
#include "platform/system/codepage.h"
#include "textio/ustarcommand.h"
#include "textio/utextfile.h"

namespace vt {

// 2^28 cells: a network of about 16,000 vertices, a gigabyte of singles.
std::uint64_t pajekmaxcells = std::uint64_t{1} << 28;
std::size_t pajekmaxlinewords = std::size_t{1} << 20;

namespace {

bool upajekint(const std::string& w, std::int32_t& v) {
  const char* b = w.data();
  const char* e = b + w.size();
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  auto [p, ec] = std::from_chars(b, e, v);
  return ec == std::errc() && p == e;
}

// A tie value word: a word that is no number, or is not finite, or is the
// missing code, reads as missing, never as a tie of some value.
float upajekvalue(const std::string& w) {
  float x = 0;
  if (strtosingle(w, x, false, 0) != 0 || !std::isfinite(x) || ismissing(x)) return static_cast<float>(missingvalue);
  return x;
}

bool upajekprefix(const std::string& word, const char* prefix) { return asciilower(word).rfind(prefix, 0) == 0; }

// Splits the current line (unless split is false); false at a section line
// or past the end.
bool upajeknextline(pajekreader& r, bool split = true) {
  while (++r.at < r.lines.size()) {
    const std::string line = r.lines[r.at];
    if (line.empty()) continue;
    if (line[0] == '*') return false;
    if (split) r.words.setbuffer(line);
    return true;
  }
  return false;
}

bool upajekseparator(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ','; }

// The next word of line from pos (separators before it skipped), pos moved
// past it; a word opened by a double quote runs to its closing quote and
// keeps what lies between as written, "" inside standing for one quote, so
// a label with blanks or commas, or an empty one, is the label written.
// False when only separators are left.
bool upajekword(std::string_view line, std::size_t& pos, std::string& word) {
  word.clear();
  const std::size_t n = line.size();
  while (pos < n && upajekseparator(line[pos])) ++pos;
  if (pos >= n) return false;
  if (line[pos] != '"') {
    const std::size_t b = pos;
    while (pos < n && !upajekseparator(line[pos])) ++pos;
    word.assign(line.substr(b, pos - b));
    return true;
  }
  ++pos;
  while (pos < n) {
    const std::size_t q = line.find('"', pos);
    const std::size_t stop = q == std::string_view::npos ? n : q;
    word.append(line.substr(pos, stop - pos));
    pos = stop;
    if (pos >= n) break;
    if (pos + 1 < n && line[pos + 1] == '"') {
      word += '"';
      pos += 2;
      continue;
    }
    ++pos;
    break;
  }
  return true;
}

// A label at most as long as a label keeps (its characters as written,
// any of UTF-8); false when it was longer and is cut.
bool upajeklabel(std::string& label) {
  constexpr std::size_t most = 255;
  if (sys::utf8length(label) <= most) return true;
  std::size_t chars = 0, at = 0;
  for (; at < label.size(); ++at)
    if ((static_cast<unsigned char>(label[at]) & 0xC0) != 0x80 && chars++ == most) break;
  label.resize(at);
  return false;
}

// A word of the file quoted in a message, cut short when long.
std::string upajekquote(const std::string& w) { return "\"" + (w.size() > 40 ? w.substr(0, 40) + "..." : w) + "\""; }

// The current line's ties (count of them) dropped: no cells hold them.
void upajekdrop(pajekreader& r, std::int64_t count) {
  if (count <= 0) return;
  if (r.dropped == 0) {
    const std::string line = r.lines[r.at];
    r.firstdropped = "line " + intstr(static_cast<std::int64_t>(r.at + 1)) + ": " +
                     (line.size() > 60 ? line.substr(0, 60) + "..." : line);
  }
  r.dropped += count;
}

// The integer words left on the current line, each a tie a list gives.
std::int64_t upajekintsleft(pajekreader& r) {
  std::int64_t count = 0;
  for (std::int32_t j = 0; !r.words.bufferisempty() && upajekint(r.words.getnextword(), j);) ++count;
  return count;
}

// Pair and list sections need the matrix a vertices section makes.
bool upajekhasnetwork(pajekreader& r) {
  if (r.hasvertices && (r.ontie || r.net->hasval())) return true;
  r.notes.push_back("The file has no vertices section before its arcs or edges in line " +
                    intstr(static_cast<std::int64_t>(r.at + 1)) + ": the section is skipped.");
  while (upajeknextline(r)) {
  }
  return false;
}

}  // namespace

bool readpajekvertices(pajekreader& r) {
  r.words.getnextword();  // the section word
  const std::string where =
      "Error: The vertices line of the Pajek file (line " + intstr(static_cast<std::int64_t>(r.at + 1)) + ") gives ";
  const std::string count = r.words.getnextword();
  std::int32_t n = 0;
  if (!upajekint(count, n) || n < 0) {
    showerror(where + (count.empty() ? std::string("no vertex count") : upajekquote(count)) +
              (count.empty() ? "." : " where a vertex count from 0 to 2147483647 belongs."));
    return false;
  }
  std::int32_t rows = n, cols = n, m = 0;
  bool twomode = false;
  if (!r.words.bufferisempty() && upajekint(r.words.getnextword(), m)) {
    twomode = true;
    rows = m;
    cols = n - m;
    if (cols == 0) cols = rows;
  }
  if (rows < 0 || cols < 0) {
    showerror(where + intstr(m) + " row vertices of its " + intstr(n) + "; a 2-mode file has from 0 to " + intstr(n) +
              ".");
    return false;
  }
  const std::uint64_t cells = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols);
  if ((!r.ontie && cells > pajekmaxcells) || static_cast<std::uint64_t>(n) > pajekmaxcells / 3) {
    showerror("Error: The Pajek file declares " + intstr(n) + " vertices, more than a network matrix can hold here.");
    return false;
  }
  r.n = n, r.rows = rows, r.cols = cols, r.twomode = twomode;
  r.crd->dealloc();
  if (r.crd->allocsize(n, 3) != 0) return false;
  r.crd->rdvn.dealloc();
  r.crd->rdvn.setdefaultvalues(n, false);
  r.labelled.assign(static_cast<std::size_t>(n) + 1, false);
  std::string label;
  std::string number;
  while (upajeknextline(r, false)) {
    const std::string line = r.lines[r.at];
    std::size_t pos = 0;
    std::int32_t v = 0;
    if (!upajekword(line, pos, number) || !upajekint(number, v) || v < 1 || v > n) {
      // A vertex the header does not count is refused, never made.
      if (r.refused++ == 0)
        r.firstrefused = "line " + intstr(static_cast<std::int64_t>(r.at + 1)) + ": " +
                         (line.size() > 60 ? line.substr(0, 60) + "..." : line);
      continue;
    }
    if (!upajekword(line, pos, label)) continue;
    if (!upajeklabel(label) && r.cut++ == 0)
      r.firstcut = "line " + intstr(static_cast<std::int64_t>(r.at + 1)) + ": " + line.substr(0, 60) + "...";
    r.words.setbuffer(line.substr(pos));
    r.crd->rdvn.lput(v, label);
    r.labelled[static_cast<std::size_t>(v)] = true;
    for (std::int32_t c = 1; c <= 3 && !r.words.bufferisempty(); ++c) {
      float x = 0;
      if (strtosingle(r.words.getnextword(), x, false, 1E38f) != 0) x = 1E38f;
      r.crd->fput(v, c, x);
      r.hascoords = true;
    }
  }
  r.hasvertices = true;
  if (r.ontie) return true;
  r.net->dealloc();
  if (r.net->allocsize(rows, cols) != 0) return false;
  return true;
}

void readpajekpairs(pajekreader& r, bool edges) {
  if (!upajekhasnetwork(r)) return;
  while (upajeknextline(r)) {
    std::int32_t i = 0, j = 0;
    if (!upajekint(r.words.getnextword(), i)) i = 0;
    if (!upajekint(r.words.getnextword(), j)) j = 0;
    if (r.twomode) j -= r.rows;
    // No value is a tie of 1; a value given is kept, and one that is no
    // number (or the missing code) stays unknown.
    const float w = r.words.bufferisempty() ? 1.0f : upajekvalue(r.words.getnextword());
    if (r.ontie) {
      if (r.twomode) j += r.rows;
      if (i < 1 || j < 1 || i > r.n || j > r.n) {
        upajekdrop(r, 1);
        continue;
      }
      r.ontie(i, j, w);
      if (edges) r.ontie(j, i, w);
      continue;
    }
    if (i < 1 || j < 1 || i > r.rows || j > r.cols) {
      upajekdrop(r, 1);
      continue;
    }
    r.net->fput(i, j, w);
    if (edges && !r.twomode) r.net->fput(j, i, w);
  }
}

void readpajeklist(pajekreader& r, bool edges) {
  if (!upajekhasnetwork(r)) return;
  const std::int32_t rows = r.ontie ? r.n : r.rows, cols = r.ontie ? r.n : r.cols;
  while (upajeknextline(r)) {
    std::int32_t i = 0;
    if (!upajekint(r.words.getnextword(), i) || i < 1 || i > rows) {
      upajekdrop(r, upajekintsleft(r));
      continue;
    }
    for (std::int32_t j = 0; !r.words.bufferisempty() && upajekint(r.words.getnextword(), j);) {
      if (j < 1 || j > cols) {
        upajekdrop(r, 1);
        continue;
      }
      if (r.ontie) {
        r.ontie(i, j, 1);
        if (edges) r.ontie(j, i, 1);
        continue;
      }
      r.net->fput(i, j, 1);
      if (edges && j <= r.rows && i <= r.cols) r.net->fput(j, i, 1);
    }
  }
}

void readpajeklist2mode(pajekreader& r, bool edges) {
  (void)edges;  // a 2-mode list sets only the row's cells
  if (r.ontie) {
    readpajeklist(r, edges);
    return;
  }
  if (!upajekhasnetwork(r)) return;
  while (upajeknextline(r)) {
    std::int32_t i = 0;
    if (!upajekint(r.words.getnextword(), i) || i < 1 || i > r.rows) {
      upajekdrop(r, upajekintsleft(r));
      continue;
    }
    for (std::int32_t j = 0; !r.words.bufferisempty() && upajekint(r.words.getnextword(), j);) {
      const std::int64_t c = static_cast<std::int64_t>(j) - r.rows;
      if (c >= 1 && c <= r.cols) r.net->fput(i, static_cast<std::int32_t>(c), 1);
      else upajekdrop(r, 1);
    }
  }
}

void readpajekmatrix(pajekreader& r) {
  if (!upajekhasnetwork(r)) return;
  const std::int64_t line = static_cast<std::int64_t>(r.at + 1);
  std::int64_t given = 0;  // values within the rows and columns
  std::int32_t i = 0;
  while (upajeknextline(r)) {
    if (++i > r.rows) continue;
    for (std::int32_t j = 1; j <= r.cols && !r.words.bufferisempty(); ++j) {
      const float x = upajekvalue(r.words.getnextword());
      ++given;
      if (!r.ontie) {
        r.net->fput(i, j, x);
        continue;
      }
      // A 2-mode file with no column vertices has as many columns as rows,
      // yet no vertex to name a column by.
      const std::int64_t t = r.twomode ? std::int64_t{r.rows} + j : j;
      if (t > r.n) upajekdrop(r, x != 0 ? 1 : 0);
      else if (x != 0) r.ontie(i, static_cast<std::int32_t>(t), x);
    }
  }
  const std::int64_t cells = std::int64_t{r.rows} * r.cols;
  if (given < cells)
    r.notes.push_back("NOTE: The *Matrix section in line " + intstr(line) + " is short: it gives " + intstr(given) +
                      " of the " + intstr(cells) + " values of its " + intstr(r.rows) + " x " + intstr(r.cols) +
                      " matrix; the cells it does not give are 0.");
  if (i > r.rows)
    r.notes.push_back("NOTE: The *Matrix section in line " + intstr(line) + " has " + intstr(i) +
                      " rows, more than its " + intstr(r.rows) + "; the rows after them were not read.");
}

namespace {

// Each trimmed line of fn to take, read a block at a time by the
// star-command files' line reader (the same splitter as the sections'
// words): a line keeps at most pajekmaxlinewords words, each cut to what a
// label can keep, and the rest of a longer line is only walked over and
// counted, so a line of a gigabyte costs its reading. False as
// readpajeklines says.
template <class F>
bool upajekeachline(const std::string& fn, F take) {
  tstarprocessor in;
  if (!in.open(fn)) {
    showerror("Can't seem to open " + fn);
    return false;
  }
  std::string line;
  std::int64_t count = 0;
  try {
    while (in.readboundedline(line, pajekmaxlinewords, pajekwordbytes)) {
      ++count;
      // A NUL would cut a label short where the text is kept; such a file
      // is no text (UTF-16 without its mark, or binary) and is refused as a whole.
      if (in.linenul()) {
        showerror("Error: Line " + intstr(count) + " of the Pajek file " + fn +
                  " holds a NUL byte: the file is not plain text (save it again as UTF-8 or ANSI text).");
        return false;
      }
      if (in.linewords() > pajekmaxlinewords) {
        showerror("Error: Line " + intstr(count) + " of the Pajek file " + fn + " holds " +
                  intstr(static_cast<std::int64_t>(in.linewords())) + " words, more than the " +
                  intstr(static_cast<std::int64_t>(pajekmaxlinewords)) +
                  " a line of a network file can hold: the file is not read.");
        return false;
      }
      // A UTF-8 mark (as Notepad writes it) is no part of the first line.
      if (count == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      take(trimcontrols(line));
    }
  } catch (const einouterror&) {
    showerror("Can't seem to open " + fn);
    return false;
  }
  return true;
}

}  // namespace

bool readpajeklines(const std::string& fn, std::vector<std::string>& lines) {
  lines.clear();
  if (upajekeachline(fn, [&](std::string l) { lines.push_back(std::move(l)); })) return true;
  lines.clear();
  return false;
}

bool readpajeklines(const std::string& fn, pajeklines& lines) {
  lines.clear();
  if (upajekeachline(fn, [&](const std::string& l) { lines.push_back(l); })) return true;
  lines.clear();
  return false;
}

bool readpajeksections(pajekreader& r) {
  bool ok = true;
  while (ok && r.at < r.lines.size()) {
    const std::string line = r.lines[r.at];
    if (line.empty() || line[0] != '*') {
      ++r.at;
      continue;
    }
    r.words.setbuffer(line);
    const std::string first = r.words.words().empty() ? std::string() : r.words.words().front();
    const bool edges = upajekprefix(first, "*edg");
    if (upajekprefix(first, "*vert")) {
      ok = readpajekvertices(r);
    } else if (upajekprefix(first, "*edgeslist") || upajekprefix(first, "*arcslist")) {
      if (r.twomode) readpajeklist2mode(r, edges);
      else readpajeklist(r, edges);
    } else if (upajekprefix(first, "*arc") || edges) {
      readpajekpairs(r, edges);
    } else if (upajekprefix(first, "*matrix")) {
      readpajekmatrix(r);
    } else {
      ++r.at;
    }
  }
  if (r.dropped > 0)
    r.notes.push_back("NOTE: " + intstr(r.dropped) +
                      (r.dropped == 1 ? " tie names a vertex that does not exist and was dropped ("
                                      : " ties name vertices that do not exist and were dropped (the first in ") +
                      r.firstdropped + ").");
  if (r.cut > 0)
    r.notes.push_back("NOTE: " + intstr(r.cut) +
                      (r.cut == 1 ? " vertex label is longer than the 255 characters a label keeps and was cut ("
                                  : " vertex labels are longer than the 255 characters a label keeps and were cut "
                                    "(the first in ") +
                      r.firstcut + ").");
  if (r.refused > 0)
    r.notes.push_back("NOTE: " + intstr(r.refused) +
                      (r.refused == 1 ? " vertex line names no vertex from 1 to " + intstr(r.n) + " and was refused ("
                                      : " vertex lines name no vertex from 1 to " + intstr(r.n) +
                                            " and were refused (the first in ") +
                      r.firstrefused + ").");
  return ok;
}

bool readpajek(const std::string& fn, smatrix& net, smatrix& crd, bool& hascoords, std::vector<std::string>* notes) {
  hascoords = false;
  pajekreader r;
  r.net = &net;
  r.crd = &crd;
  if (!readpajeklines(fn, r.lines)) return false;
  const bool ok = readpajeksections(r);
  if (notes) *notes = r.notes;
  if (!ok) return false;
  // No network without vertices: a file of other text is refused, not
  // saved as an empty network.
  if (!r.hasvertices) {
    showerror("Error reading data: " + fn + " has no vertices section.");
    return false;
  }
  hascoords = r.hascoords;
  if (r.hasvertices) {
    auto label = [&](std::int32_t v) { return v >= 1 && v <= r.n ? crd.rdvn.sget(v) : std::string(); };
    // A vertex whose line gave a label keeps it, an empty one too.
    auto given = [&](std::int32_t v) { return v >= 1 && v <= r.n && r.labelled[static_cast<std::size_t>(v)]; };
    if (r.twomode) {
      net.title = "2-mode matrix from PAJEK file " + fn;
      for (std::int32_t i = 1; i <= r.rows; ++i)
        if (given(i)) net.rdvn.lput(i, label(i));
      for (std::int32_t j = 1; j <= r.cols; ++j)
        if (given(r.rows + j)) net.cdvn.lput(j, label(r.rows + j));
    } else {
      net.title = "Adjacency matrix from PAJEK file " + fn;
      for (std::int32_t i = 1; i <= r.n; ++i)
        if (given(i)) {
          net.rdvn.lput(i, label(i));
          net.cdvn.lput(i, label(i));
        }
    }
    crd.title = "Point coordinates from PAJEK file " + fn;
  }
  return true;
}

std::string pajekvertexline(std::int64_t k, const std::string& label, const std::vector<double>& coords) {
  // A quote inside the label is doubled, as the vertices reader reads it.
  std::string line = "     " + intstr(k) + " " + doublequoted(label);
  for (double c : coords) line += " " + nonzerorealstr(9, 4, c);
  return line;
}

std::string pajekarcline(std::int64_t from, std::int64_t to, const std::string& value) {
  return padleft(intstr(from), 7) + padleft(intstr(to), 7) + " " + value;
}

std::string pajekmissingwritten(const std::string& what, std::int64_t count, const std::string& file) {
  return std::to_string(count) + (count == 1 ? " missing value" : " missing values") + " of " + what + " " +
         (count == 1 ? "was" : "were") + " written to " + file + " as " +
         std::to_string(static_cast<std::int64_t>(pajekmissingcode)) + ", Pajek's code for an unknown value.";
}

}  // namespace vt
