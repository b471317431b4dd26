#include "drawing/model/vs_pajekfiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_selectors.h"
#include "formats/pajek/upajek.h"
#include "kernels/scaling/uscaling.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ugeneralformat.h"
#include "textio/uquickparser.h"
#include "textio/utextfile.h"

namespace vt::drawing {

namespace {

void vspajekfiles_error(const std::string& text) { sys::messagebox(sys::msgkind::error, text); }

std::string vspajekfiles_stem(const std::string& fn) { return std::filesystem::path(fn).stem().string(); }

bool vspajekfiles_number(const std::string& s, double& v) {
  extended x = 0;
  if (strtoextended(trimcontrols(s), x, false, 0) != 0 || !std::isfinite(static_cast<double>(x))) return false;
  v = static_cast<double>(x);
  return true;
}

// An attribute value the drawing holds as unknown ("?", empty, ...).
bool vspajekfiles_unknown(const std::string& s) { return ismissingstr(trimblanks(trimcontrols(s))); }

// Significant digits of a partition or vector value: 15 bring back every
// double a decimal text of up to 15 digits gives, where 4 made 7.3125 "7.312".
constexpr std::int32_t pajekvaluedigits = 15;

struct vspajekfiles_tie {
  std::int32_t f, t;
  float w;
};

}  // namespace

const char* const readingprefix = "Reading ";

bool readpajeknet(TGraph& g, tnetworkfilestate& files, const std::string& fn, bool& hascoords, bool* stopped) {
  hascoords = false;
  if (stopped) *stopped = false;
  files.readnotes.clear();
  pajekreader r;
  smatrix crd;
  r.crd = &crd;
  std::vector<vspajekfiles_tie> ties;
  bool tiesections = false;
  r.ontie = [&](std::int32_t f, std::int32_t t, float w) { ties.push_back({f, t, w}); };
  if (!readpajeklines(fn, r.lines)) return false;
  // Tie sections name the relation whether or not a line of theirs holds a tie.
  for (const std::string& line : r.lines)
    if (!line.empty() && line[0] == '*') {
      const std::string w = asciilower(line.substr(0, 4));
      tiesections = tiesections || w == "*arc" || w == "*edg";
    }
  const bool ok = readpajeksections(r);
  files.readnotes = r.notes;
  if (!ok) return false;
  if (!r.hasvertices) {
    vspajekfiles_error("Error reading data: " + fn + " has no vertices section.");
    return false;
  }
  const std::int32_t n = r.n;
  const std::int32_t k = r.twomode ? r.rows : 0;
  // The nodes and ties are counted in the stop window; a stop before the
  // graph is replaced leaves the network shown as it was.
  const auto units = static_cast<std::int64_t>(n) + static_cast<std::int64_t>(ties.size());
  sys::progressscope reading(readingprefix + fn, units, std::min<std::int64_t>(units, 100));
  if (reading.monitor().checkstop()) {
    if (stopped) *stopped = true;
    return false;
  }
  g.dealloc();
  if (!g.alloc(n, tiesections ? 1 : 0, 0, r.twomode ? 2 : 1)) return false;
  g.alist = {"ID"};
  if (r.twomode) g.alist.push_back("*Mode");
  g.rlist.clear();
  g.currentattr = 0;
  for (std::int32_t v = 1; v <= n; ++v) {
    std::string label = crd.rdvn.sget(v);
    if (label.empty()) label = intstr(v);  // a vertex without its line
    if (!g.buildpoint(v, label, label)) return false;
    g.node(v).safeputattrib(0, label);
    if (r.twomode) g.node(v).safeputattrib(1, v <= n - k ? "1" : "2");
    reading.monitor().step(v);
  }
  if (tiesections) {
    g.rlist = {vspajekfiles_stem(fn)};
    g.nr = 1;
    g.currentrel = 1;
  }
  std::int64_t done = n;
  for (const vspajekfiles_tie& t : ties) {
    if (g.addlink(t.f, t.t, 1, t.w) <= 0) return false;
    reading.monitor().step(++done);
  }
  if (r.hascoords) {
    // Vertices without a position stay where the graph put them: a missing
    // value must not stretch the map of the others.
    std::vector<std::int32_t> placed;
    for (std::int32_t v = 1; v <= n; ++v)
      if (crd.fget(v, 1) < 1E37L && crd.fget(v, 2) < 1E37L) placed.push_back(v);
    hascoords = !placed.empty();
    tsmat c;
    const auto rows = static_cast<std::int32_t>(placed.size());
    if (hascoords) {
      if (!c.allocsize(rows, 2) || !c.rdsl.allocsize(rows)) return false;
      for (std::int32_t i = 1; i <= rows; ++i) {
        const std::int32_t v = placed[static_cast<std::size_t>(i - 1)];
        c.rdsl.setvalue(i, v);
        c.fput(i, 1, crd.fget(v, 1));
        c.fput(i, 2, crd.fget(v, 2));
      }
      g.importcoordinates(c);
    }
  }
  // What shows from the start is what the relation selector would show:
  // 0-valued, negative and unknown arcs are no ties.
  if (tiesections) ts_opening(g);
  const std::int32_t by = r.twomode ? 1 : 0;
  g.colorbyattrib(by);
  g.shapebyattrib(by);
  showreadnotes(files, fn);
  return true;
}

bool readpajekvector(const std::string& fn, smatrix& m) {
  std::vector<std::string> lines;
  if (!readpajeklines(fn, lines)) return false;
  std::size_t at = 0;
  while (at < lines.size() && lines[at].empty()) ++at;
  Tquickparser words;
  std::int32_t n = -1;
  if (at < lines.size()) {
    words.setbuffer(lines[at]);
    words.getnextword();
    if (strtoint(words.getnextword(), n, false, -1) != 0) n = -1;
  }
  // Each value needs a line of its own: a count beyond the file is refused
  // before anything is sized by it.
  if (n < 0 || static_cast<std::size_t>(n) > lines.size() - at - 1) {
    vspajekfiles_error("Error reading data: the first line of " + fn +
                       " does not give the number of values that follow it.");
    return false;
  }
  m.dealloc();
  if (m.allocsize(n, 1) != 0) return false;
  std::int32_t i = 0;
  for (++at; at < lines.size() && i < n; ++at) {
    if (lines[at].empty()) continue;
    words.setbuffer(lines[at]);
    double v = 0;
    // Pajek's code for an unknown value is missing, as a word that is no number.
    m.fput(++i, 1, vspajekfiles_number(words.getnextword(), v) && v != pajekmissingcode ? v : 1E38);
  }
  if (i < n) {
    vspajekfiles_error("Error reading data: " + fn + " gives " + intstr(i) + " of its " + intstr(n) + " values.");
    return false;
  }
  return true;
}

bool getnumericattribute(const TGraph& g, std::int32_t index, std::vector<double>& vec) {
  if (index <= 0 || index >= g.attributecount()) return false;
  vec.assign(static_cast<std::size_t>(g.np) + 1, 0.0);
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (!g.nodeavail(i)) continue;
    const std::string& text = g.attribute(i, index);
    if (vspajekfiles_unknown(text)) vec[static_cast<std::size_t>(i)] = 1E38;
    else if (!vspajekfiles_number(text, vec[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

std::string missinglinksnote(std::int64_t count, const std::string& fn) {
  return std::to_string(count) + (count == 1 ? " tie has" : " ties have") +
         " a missing value in the current relation and " + (count == 1 ? "was" : "were") + " left out of " + fn + ".";
}

bool savepajeknet(const TGraph& g, const std::string& fn) {
  smatrix xy;
  if (xy.allocsize(std::max(g.np, 1), 2) != 0) return false;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    xy.fput(i, 1, g.node(i).x);
    xy.fput(i, 2, g.node(i).y);
  }
  rescalecolumns(xy, 0.1f, 0.9f);
  std::vector<std::int32_t> number(static_cast<std::size_t>(g.np) + 1, 0);
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.nodeavail(i)) number[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(++count);
  std::string text;
  auto writeline = [&](std::string_view line) { text.append(line).append(textfile::lineend()); };
  writeline("*Vertices " + intstr(count));
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (number[static_cast<std::size_t>(i)] > 0)
      writeline(pajekvertexline(number[static_cast<std::size_t>(i)], g.node(i).labeltext,
                                {static_cast<double>(xy.fget(i, 1)), static_cast<double>(xy.fget(i, 2))}));
  writeline("*Arcs");
  // A link whose value in the current relation is missing is not known to
  // be a tie there, and Pajek has no code for it: left out, and said once.
  std::int64_t missing = 0;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    const TLink& l = g.link(k);
    if (g.currentrel > 0 && ismissing(l.getweight(g.currentrel))) {
      ++missing;
      continue;
    }
    writeline(pajekarcline(number[static_cast<std::size_t>(l.f)], number[static_cast<std::size_t>(l.t)],
                           g.currentrel > 0 ? nonzerorealstr(9, 4, l.getweight(g.currentrel)) : std::string("1")));
  }
  if (const std::string why = savetextfile(fn, text); !why.empty()) {
    vspajekfiles_error(why);
    return false;
  }
  if (missing > 0) sys::messagebox(sys::msgkind::information, missinglinksnote(missing, fn));
  return true;
}

bool savepajekpartition(const TGraph& g, const std::string& fn, std::int32_t attribute, std::int32_t decimals) {
  const std::int32_t a = attribute == -1 ? g.currentattr : attribute;
  std::vector<double> value;
  if (!getnumericattribute(g, a, value)) {
    value.assign(static_cast<std::size_t>(g.np) + 1, 0.0);
    std::unordered_map<std::string, std::int32_t> rank;
    for (std::int32_t i = 1; i <= g.np; ++i) {
      // An unknown value is no class of its own.
      if (vspajekfiles_unknown(g.attribute(i, a))) {
        value[static_cast<std::size_t>(i)] = 1E38;
        continue;
      }
      const auto [at, added] = rank.try_emplace(g.attribute(i, a), static_cast<std::int32_t>(rank.size()) + 1);
      value[static_cast<std::size_t>(i)] = at->second;
      (void)added;
    }
  }
  std::string text;
  auto writeline = [&](std::string_view line) { text.append(line).append(textfile::lineend()); };
  writeline("*Vertices " + intstr(g.numnodeavail()));
  std::int64_t unknown = 0;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (!g.nodeavail(i)) continue;
    double v = value[static_cast<std::size_t>(i)];
    if (ismissing(v)) {
      // Pajek reads one number a vertex: its own code for an unknown one.
      v = static_cast<double>(pajekmissingcode);
      ++unknown;
    }
    writeline(generalformat(v, pajekvaluedigits, decimals));
  }
  if (const std::string why = savetextfile(fn, text); !why.empty()) {
    vspajekfiles_error(why);
    return false;
  }
  if (unknown > 0) {
    const std::string name = a >= 0 && a < g.attributecount() ? g.alist[static_cast<std::size_t>(a)] : std::string();
    sys::messagebox(sys::msgkind::information, pajekmissingwritten("attribute " + name, unknown, fn));
  }
  return true;
}

std::string pajekcolumnname(const std::string& name, const std::string& ext) {
  return name.find('.') == std::string::npos ? name + ext : name;
}

void choosepajekattribute(const TGraph& g, tsavepajekcolumn& d, std::int32_t attribute, const std::string& ext) {
  d.attribute = attribute;
  if (attribute >= 0 && attribute < g.attributecount())
    d.filename = pajekcolumnname(g.alist[static_cast<std::size_t>(attribute)], ext);
}

}  // namespace vt::drawing
