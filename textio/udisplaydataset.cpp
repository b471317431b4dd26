#include "textio/udisplaydataset.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/vectors/utivec.h"
#include "core/datasets/utsmatds.h"
#include "textio/ugeneralformat.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/unumlist.h"

namespace vt {

tdisplaysettings displaysettings;

namespace {

std::string ddtrim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

bool ddnopartition(const std::string& s) { return s.empty() || s == "NONE"; }

void ddcopy(tdsl& to, const tdsl& from) {
  const std::int32_t n = from.hasval(0) ? std::min(from.n, from.getallocn()) : 0;
  to.allocsize(std::max(n, 1));
  to.n = n;
  for (std::int32_t i = 1; i <= n; ++i) to.setvalue(i, from.getvalue(i));
}

std::int32_t ddcount(const tdsl& l, std::int32_t all) { return l.hasval(0) ? std::min(l.n, l.getallocn()) : all; }

// A partition text read into v; false after the message.
bool ddpartition(tdsl& v, const std::string& text, const std::string& what, std::int32_t needed, const char* unit) {
  if (!parseattributespec(v, text)) {
    errorbox("Error loading partition " + text);
    return false;
  }
  const std::int32_t have = v.hasval(0) ? std::min(v.n, v.getallocn()) : 0;
  if (have < needed) {
    errorbox("ERROR: " + what + " " + text + " has " + std::to_string(have) + " values; the dataset has " +
             std::to_string(needed) + " " + unit + ".");
    return false;
  }
  return true;
}

std::string ddupper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool ddisint(const std::string& w) {
  std::size_t i = w.size() > 1 && (w[0] == '-' || w[0] == '+') ? 1 : 0;
  if (i == w.size()) return false;
  for (; i < w.size(); ++i)
    if (w[i] < '0' || w[i] > '9') return false;
  return true;
}

// A selection of rows or columns, refused when a typed number list holds a
// word the list language does not know, a TO without its end, or a position
// outside 1..n (checked before the list is built, so "1 TO 2000000000" costs
// nothing), so a typing error is not shown as a shorter or stale selection.
bool ddselection(tdsl& list, const std::string& text, std::int32_t n) {
  std::string t;
  for (char c : text) t += c == '-' ? std::string(" TO ") : std::string(1, c);
  std::vector<std::string> words;
  for (std::size_t p = 0; p < t.size();) {
    const std::size_t a = t.find_first_not_of(" \t,", p);
    if (a == std::string::npos) break;
    const std::size_t b = t.find_first_of(" \t,", a);
    words.push_back(ddupper(t.substr(a, b == std::string::npos ? std::string::npos : b - a)));
    p = b == std::string::npos ? t.size() : b;
  }
  auto inrange = [n](const std::string& w) {
    if (w.size() > 10) return false;
    const long long v = std::stoll(w);
    return v >= 1 && v <= n;
  };
  if (!words.empty()) {
    const std::string& first = words.front();
    if (ddisint(first) || first == "ALL" || first == "FIRST" || first == "LAST" || first == "NONE" || first == "TO")
      for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& w = words[k];
        if (w == "TO") {
          if (k + 1 == words.size() || !ddisint(words[k + 1])) return false;
        } else if (ddisint(w)) {
          if (!inrange(w)) return false;
        } else if (w != "ALL" && w != "FIRST" && w != "LAST" && w != "NONE") {
          return false;
        }
      }
  }
  if (!parseselectiondsl(list, text, n)) return false;
  const std::int32_t count = list.hasval(0) ? std::min(list.n, list.getallocn()) : 0;
  for (std::int32_t k = 1; k <= count; ++k)
    if (list.getvalue(k) < 1 || list.getvalue(k) > n) return false;
  return true;
}

}  // namespace

std::string widthtext(smallint n) { return n < 0 ? "MIN" : std::to_string(n); }

smallint parsewidth(const std::string& s) {
  const std::string t = ddtrim(s);
  int v = 0;
  const char* b = t.data();
  const char* e = t.data() + t.size();
  if (!t.empty() && *b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  if (t.empty() || r.ec != std::errc() || r.ptr != e || v < -32768 || v > 32767) return -1;
  return static_cast<smallint>(v);
}

std::string scaletext(double x) { return generalformat(x, 7); }

smallint rundisplaydataset(const tdisplaysettings& s) {
  logfile log("Display", logfooter);
  tsmatds m;
  try {
    const std::string rows = s.rows.empty() ? "all" : s.rows;
    const std::string cols = s.columns.empty() ? "all" : s.columns;
    log.putstr("Width of field:", widthtext(s.width));
    log.putstr("# of decimals:", widthtext(s.decimals));
    log.putstr("Rows to display:", rows);
    log.putstr("Columns to display:", cols);
    log.putstr("Row partition:", s.rowpartition);
    log.putstr("Column partition:", s.columnpartition);
    log.dataset(s.dataset);
    log.lf(1);

    auto unseen = [&] {
      m.ds.closeall();
      log.closelogfile();
      return smallint{1};
    };
    if (!m.loadhdr(s.dataset)) return unseen();
    tdsl rowsel, colsel;
    if (!ddselection(rowsel, rows, m.nr)) {
      errorbox("Error loading file " + rows);
      return unseen();
    }
    if (!ddselection(colsel, cols, m.nc)) {
      errorbox("Error loading file " + cols);
      return unseen();
    }
    tdsl rowpart, colpart;
    const bool byrows = !ddnopartition(s.rowpartition), bycols = !ddnopartition(s.columnpartition);
    if (byrows && !ddpartition(rowpart, s.rowpartition, "Row partition", m.nr, "rows")) return unseen();
    if (bycols && !ddpartition(colpart, s.columnpartition, "Column partition", m.nc, "columns")) return unseen();
    const bool haslevellabels = m.mdvn.hasval(0) && m.mdvn.n > 0;
    const float scale = static_cast<float>(s.scale);
    const std::int32_t nm = m.nm;
    for (std::int32_t k = 1; k <= nm; ++k) {
      if (!m.loaddat()) {
        errorbox("Error loading file " + s.dataset);
        return unseen();
      }
      ddcopy(m.rdsl, rowsel);
      ddcopy(m.cdsl, colsel);
      if (nm > 1) {
        log.lf(1);
        log.writeline("Matrix #" + std::to_string(k) + ": " + (haslevellabels ? m.getmatlabel(k) : std::string()));
      }
      if (byrows || bycols)
        writepartitionedtsmat(log, m, rowpart, s.zero, scale, s.decimals, s.width, pagesize, colpart);
      else writelabelledtsmat(log, m, pagesize, s.zero, scale, s.decimals, s.width);
      if (k < nm) log.writeline(std::string(42, '-'));
    }
    log.lf(1);
    log.writeline("Matrix has " + std::to_string(ddcount(rowsel, m.nr)) + " rows, " +
                  std::to_string(ddcount(colsel, m.nc)) + " columns, and " + std::to_string(nm) + " levels.");
    m.ds.closeall();
    log.browse();
    return 0;
  } catch (const std::exception& e) {
    m.ds.closeall();
    log.closelogfile();
    errorbox(std::string("ERROR: ") + e.what());
    return smallint{1};
  }
}

}  // namespace vt
