#include "formats/dl/udlwriter.h"

#include <algorithm>
#include <cmath>

#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "core/matrices/utmat.h"
#include "core/firstgen/uvector.h"
#include "platform/system/codepage.h"
#include "textio/utextfile.h"
#include "formats/dl/udlheader.h"

namespace vt {

namespace {

// The missing-value symbol is "?" while the data are written, whatever ends the write.
class dlwritermissing {
 public:
  dlwritermissing() : saved_(missingsymbol) { missingsymbol = "?"; }
  ~dlwritermissing() { missingsymbol = saved_; }
  dlwritermissing(const dlwritermissing&) = delete;
  dlwritermissing& operator=(const dlwritermissing&) = delete;

 private:
  std::string saved_;
};

// What the format writers read of either generation.
struct dlwriterfirst {
  const matrix& m;
  std::int32_t nr() const { return m.nr; }
  std::int32_t nc() const { return m.nc; }
  extended get(std::int32_t i, std::int32_t j) const { return m.fget(i, j); }
  bool missing(std::int32_t i, std::int32_t j) const { return m.isna(i, j); }
  std::string rowlabel(std::int32_t i) const { return m.rdvn.sget(i); }
  std::string collabel(std::int32_t j) const { return m.cdvn.sget(j); }
};

struct dlwritersecond {
  const tmat& m;
  std::int32_t nr() const { return m.nr; }
  std::int32_t nc() const { return m.nc; }
  extended get(std::int32_t i, std::int32_t j) const { return m.fget(i, j); }
  bool missing(std::int32_t i, std::int32_t j) const { return m.isna(i, j); }
  std::string rowlabel(std::int32_t i) const { return m.rdvn.lget(i); }
  std::string collabel(std::int32_t j) const { return m.cdvn.lget(j); }
};

// The choices one call makes.
struct dlwriterplan {
  std::int32_t format = dlfullmatrix;
  bool undirected = false;
  std::int32_t decimals = 0, width = 1, pagewidth = 0;
  bool chosendecimals = false;  // the writer chose them: no value other than 0 is written as 0
  std::string sep;
  bool embedcol = false, embedrow = false, diagonal = true;
  // Whether a present cell is a tie of the lists.
  bool secondgen = false;
  float cutoff = 0;
  bool tie(extended x) const { return secondgen ? x > 0 : x >= cutoff; }
  // The header says RECODENA = NO: the edge lists name every cell, a cell
  // that is no tie with 0, since a cell they leave out reads as missing.
  bool keepmissing = false;
};

// The largest and smallest present value and whether all are whole; values
// that all lie strictly between -1 and 1 do not count as whole.
template <class V>
void dlwriterrange(const V& v, extended& lo, extended& hi, bool& whole) {
  hi = -missingthreshold;
  lo = missingvalue;
  whole = true;
  bool any = false;
  for (std::int32_t i = 1; i <= v.nr(); ++i)
    for (std::int32_t j = 1; j <= v.nc(); ++j) {
      if (v.missing(i, j)) continue;
      const extended x = v.get(i, j);
      any = true;
      hi = std::max(hi, x);
      lo = std::min(lo, x);
      const extended a = std::fabs(x);
      if (a - std::floor(a) > 1E-9L) whole = false;
    }
  if (!any) lo = hi = 0;
  if (std::fabs(hi) < 1 && std::fabs(lo) < 1) whole = false;
}

template <class V>
class dlwriterrun {
 public:
  dlwriterrun(textfile& f, const V& v, const dlwriterplan& p) : f_(f), v_(v), p_(p) {}

  void write() {
    switch (p_.format) {
      case dlfullmatrix:
        full();
        break;
      case dllowerhalf:
        half(true);
        break;
      case dlupperhalf:
        half(false);
        break;
      case dlnodelist1:
      case dlnodelist2:
        nodelist();
        break;
      case dlnodelist1b:
        nodelistb();
        break;
      case dledgelist1:
        edgelist(p_.undirected);
        break;
      case dledgelist2:
        edgelist(false);
        break;
      default:
        f_.write(dlnowriter);
        break;
    }
  }

 private:
  std::string value(std::int32_t i, std::int32_t j) const {
    if (v_.missing(i, j)) return padleft("?", p_.width);
    if (p_.chosendecimals) return nonzerorealstr(p_.width, p_.decimals, v_.get(i, j));
    return realstr(p_.width, p_.decimals, v_.get(i, j));
  }
  std::string field(const std::string& s) const { return padleft(s, p_.width); }
  // The separator and text; without a separator a text that does not start
  // with a blank gets one after anything else on its line, so that a
  // number is never run into its neighbour (a reader would take 0 12 34
  // written as "01234" for one number).
  std::string apart(const std::string& text, bool first) const {
    if (p_.sep.empty() && !first && !text.empty() && text[0] != ' ') return " " + text;
    return p_.sep + text;
  }
  std::string rowname(std::int32_t i) const { return field(p_.embedrow ? dldatalabel(v_.rowlabel(i)) : intstr(i)); }
  std::string colname(std::int32_t j) const { return field(p_.embedcol ? dldatalabel(v_.collabel(j)) : intstr(j)); }

  // The values of one row of a square format, the line broken where the
  // next value would pass the page width (reach: at it already).
  class rowline {
   public:
    // lead: something is on the line before the first value (a label).
    rowline(dlwriterrun& w, bool reach, bool lead = false)
        : w_(w), reach_(reach), step_(static_cast<std::int64_t>(w.p_.sep.size()) + w.p_.width), first_(!lead) {}
    void put(const std::string& text) {
      if (count_ > 0 && (reach_ ? pos_ >= w_.p_.pagewidth : pos_ > w_.p_.pagewidth)) {
        w_.f_.writeline();
        pos_ = step_;
        first_ = true;
      }
      w_.f_.write(w_.apart(text, first_));
      first_ = false;
      pos_ += step_;
      ++count_;
    }
    std::int64_t count() const { return count_; }

   private:
    dlwriterrun& w_;
    bool reach_;
    std::int64_t step_;
    std::int64_t pos_ = step_;
    std::int64_t count_ = 0;
    bool first_;
  };

  void full() {
    std::int32_t longest = 0;
    if (p_.embedrow)
      for (std::int32_t i = 1; i <= v_.nr(); ++i)
        longest = std::max(longest, static_cast<std::int32_t>(sys::utf8length(dldatalabel(v_.rowlabel(i)))));
    if (p_.embedcol) {
      std::string line(static_cast<std::size_t>(p_.embedrow ? longest : 0), ' ');
      for (std::int32_t j = 1; j <= v_.nc(); ++j) line += apart(dldatalabel(v_.collabel(j)), line.empty());
      f_.writeline(line);
    }
    for (std::int32_t i = 1; i <= v_.nr(); ++i) {
      if (p_.embedrow) f_.write(padleft(dldatalabel(v_.rowlabel(i)), longest));
      rowline row(*this, false, p_.embedrow);
      for (std::int32_t j = 1; j <= v_.nc(); ++j)
        if (p_.diagonal || j != i) row.put(value(i, j));
      f_.writeline();
    }
  }

  // LOWERHALF: j = 1..i; UPPERHALF: j = i..nc. Without the diagonal the
  // rows that would be empty (the first, or the last) are left out.
  void half(bool lower) {
    for (std::int32_t i = 1; i <= v_.nr(); ++i) {
      const std::int32_t from = lower ? 1 : (p_.diagonal ? i : i + 1);
      const std::int32_t to = lower ? (p_.diagonal ? i : i - 1) : v_.nc();
      if (from > to) continue;
      rowline row(*this, true);
      for (std::int32_t j = from; j <= to; ++j) row.put(value(i, j));
      f_.writeline();
    }
  }

  bool listed(std::int32_t i, std::int32_t j) const { return !v_.missing(i, j) && p_.tie(v_.get(i, j)); }

  void nodelist() {
    for (std::int32_t i = 1; i <= v_.nr(); ++i) {
      std::string line = rowname(i);
      for (std::int32_t j = 1; j <= v_.nc(); ++j)
        if (listed(i, j)) line += apart(colname(j), false);
      f_.writeline(line);
    }
    f_.writeline("!");
  }

  void nodelistb() {
    for (std::int32_t i = 1; i <= v_.nr(); ++i) {
      std::int32_t count = 0;
      for (std::int32_t j = 1; j <= v_.nc(); ++j) count += listed(i, j) ? 1 : 0;
      f_.write(intstr(count) + " ");
      dlwriterplan blank = p_;
      blank.sep = " ";
      dlwriterrun same(f_, v_, blank);
      rowline row(same, true);
      for (std::int32_t j = 1; j <= v_.nc(); ++j)
        if (listed(i, j)) row.put(field(intstr(j)));
      f_.writeline();
    }
  }

  // One line a tie; a missing cell keeps its value "?", the DL code that
  // reads back as missing rather than as a tie.
  void edgelist(bool lowertriangle) {
    for (std::int32_t i = 1; i <= v_.nr(); ++i) {
      const std::int32_t to = lowertriangle ? std::min(i, v_.nc()) : v_.nc();
      for (std::int32_t j = 1; j <= to; ++j) {
        const bool left = lowertriangle && j == i && !p_.diagonal;
        const bool tie = !left && (v_.missing(i, j) || p_.tie(v_.get(i, j)));
        if (!tie && !p_.keepmissing) continue;
        f_.writeline(p_.sep + rowname(i) + apart(colname(j), false) + apart(tie ? value(i, j) : field("0"), false));
      }
    }
    f_.writeline("!");
  }

  textfile& f_;
  const V& v_;
  const dlwriterplan& p_;
};

template <class V>
void dlwriterchoose(const V& v, dlwriterplan& p, std::int32_t decimals, std::int32_t width, bool secondgen) {
  p.decimals = decimals;
  p.width = width;
  p.chosendecimals = decimals < 0;
  if (width >= 1 && decimals >= 0) return;
  extended lo = 0, hi = 0;
  bool whole = true;
  dlwriterrange(v, lo, hi, whole);
  if (p.decimals < 0) p.decimals = whole ? 0 : (secondgen ? 2 : std::abs(vt::decimals));
  // Without a separator the field keeps the column rangewidth gives to a
  // blank, so the numbers stay apart and in line.
  if (p.width < 1) p.width = std::max(rangewidth(p.decimals, lo, hi) - (p.sep.empty() ? 0 : 1), 1);
}

}  // namespace

namespace {
const std::string typographicopen = "\xE2\x80\x9C", typographicclose = "\xE2\x80\x9D";
[[noreturn]] void unwritablelabel(const std::string& s) {
  throw efailure("The label " + s +
                 " holds both kinds of quotes the DL reader closes a label with; DL cannot write it.");
}
}  // namespace

std::string dlheaderlabel(const std::string& label) {
  const std::string s = dequote(label, U'"');
  if (s.find('"') == std::string::npos) return "\"" + s + "\"";
  // The header reader ends a label only at the quote that opened it.
  if (s.find('\'') == std::string::npos) return "'" + s + "'";
  unwritablelabel(s);
}

std::string dldatalabel(const std::string& label) {
  const std::string s = dequote(label, U'"');
  if (s.find('"') == std::string::npos) return "\"" + s + "\"";
  // The data readers run a label opened by the typographic quote to its
  // own closing one, so it may hold the double quote.
  if (s.find(typographicclose) == std::string::npos) return typographicopen + s + typographicclose;
  unwritablelabel(s);
}

bool dlhaswriter(std::int32_t format) {
  switch (format) {
    case dlfullmatrix:
    case dllowerhalf:
    case dlupperhalf:
    case dlnodelist1:
    case dlnodelist1b:
    case dledgelist1:
    case dledgelist2:
    case dlnodelist2:
      return true;
    default:
      return false;
  }
}

std::int64_t dlwriterleftout(const matrix& m, std::int32_t format, float cutoff, std::int32_t model, bool diagonal) {
  const bool edges = format == dledgelist1 || format == dledgelist2;
  if (!edges && format != dlnodelist1 && format != dlnodelist2 && format != dlnodelist1b) return 0;
  const bool lower = format == dledgelist1 && model == 1;
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    const std::int32_t to = lower ? std::min(i, m.nc) : m.nc;
    for (std::int32_t j = 1; j <= to; ++j) {
      if (lower && j == i && !diagonal) continue;
      if (m.isna(i, j)) continue;
      const extended x = m.fget(i, j);
      if (x != 0 && x < cutoff) ++count;
    }
  }
  return count;
}

std::int64_t dlwriterhalfdiffers(const matrix& m, std::int32_t format) {
  if (format != dllowerhalf && format != dlupperhalf) return 0;
  std::int64_t count = 0;
  const std::int32_t n = std::min(m.nr, m.nc);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const bool a = m.isna(i, j), b = m.isna(j, i);
      if (a != b || (!a && m.fget(i, j) != m.fget(j, i))) ++count;
    }
  return count;
}

bool dlwriterkeepsmissing(std::int32_t format) { return format == dledgelist1 || format == dledgelist2; }

bool dlwriterembedslabels(std::int32_t format) {
  switch (format) {
    case dlfullmatrix:
    case dlnodelist1:
    case dlnodelist2:
    case dledgelist1:
    case dledgelist2:
      return true;
    default:
      return false;
  }
}

void writedllabels(textfile& f, const lvector& labels, const std::string& word, bool embedded, std::int32_t count) {
  f.writeline(word + " LABELS:");
  for (std::int32_t i = 1; i <= count; ++i) f.writeline(dlheaderlabel(labels.sget(i)));
  if (embedded) f.writeline(word + " LABELS EMBEDDED");
}

smallint writedlheader(textfile& f, std::int32_t nr, std::int32_t nc, std::int32_t model, std::int32_t format,
                       bool diagonal, const std::string& title, bool embedmat, bool embedcol, bool embedrow,
                       const lvector& ldvn, const lvector& cdvn, const lvector& rdvn, std::int32_t nl,
                       bool keepmissing) {
  f.writeline("DL");
  std::string sizes = nr == nc ? "N=" + intstr(nr) : "NR=" + intstr(nr) + ", NC=" + intstr(nc);
  if (nl >= 2) sizes += " NM=" + intstr(nl);
  f.writeline(sizes);
  if (!title.empty()) f.writeline("TITLE = " + dlheaderlabel(title));
  f.writeline("FORMAT = " + dlformatname(format) + " DIAGONAL " +
              (diagonal && format != dledgelist1 ? "PRESENT" : "ABSENT"));
  if (model == 1 && format == dledgelist1) f.writeline("SYM = YES");
  if (keepmissing && dlwriterkeepsmissing(format)) f.writeline("RECODENA = NO");
  const bool embeds = dlwriterembedslabels(format);
  if (rdvn.hasval()) writedllabels(f, rdvn, "ROW", embedrow && embeds, nr);
  if (cdvn.hasval()) writedllabels(f, cdvn, "COLUMN", embedcol && embeds, nc);
  if (ldvn.hasval()) writedllabels(f, ldvn, "LEVEL", embedmat && dlhaswriter(format), nl);
  f.writeline("DATA:");
  return 0;
}

smallint writedldata(textfile& f, const matrix& m, std::int32_t k, float cutoff, std::int32_t model,
                     std::int32_t format, std::int32_t decimals, std::int32_t width, std::int32_t pagewidth,
                     const std::string& sep, bool embedmat, bool embedcol, bool embedrow, bool diagonal,
                     bool keepmissing) {
  dlwritermissing guard;
  const dlwriterfirst v{m};
  dlwriterplan p;
  p.format = format;
  p.undirected = model == 1;
  p.pagewidth = pagewidth;
  p.sep = sep;
  p.embedcol = embedcol && dlwriterembedslabels(format);
  p.embedrow = embedrow && dlwriterembedslabels(format);
  p.diagonal = diagonal;
  p.cutoff = cutoff;
  p.keepmissing = keepmissing && dlwriterkeepsmissing(format);
  dlwriterchoose(v, p, decimals, width, false);
  if (embedmat && dlhaswriter(format)) f.writeline(dldatalabel(m.df.ldvn.sget(k)));
  dlwriterrun<dlwriterfirst>(f, v, p).write();
  return 0;
}

smallint writedldata(textfile& f, const tmat& m, bool symmetric, std::int32_t format, std::int32_t decimals,
                     std::int32_t width, std::int32_t pagewidth, const std::string& sep, bool embedmat, bool embedcol,
                     bool embedrow, bool diagonal) {
  dlwritermissing guard;
  const dlwritersecond v{m};
  dlwriterplan p;
  p.format = format;
  p.undirected = symmetric;
  p.pagewidth = pagewidth;
  p.sep = sep;
  p.embedcol = embedcol && dlwriterembedslabels(format);
  p.embedrow = embedrow && dlwriterembedslabels(format);
  p.diagonal = diagonal;
  p.secondgen = true;
  dlwriterchoose(v, p, decimals, width, true);
  dlwriterrun<dlwritersecond>(f, v, p).write();
  return 0;
}

}  // namespace vt
