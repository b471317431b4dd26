#include "drawing/model/vs_vnafiles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/datasets/utdsformat.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/uvariant.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_selectors.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/ugeneralformat.h"
#include "textio/ustarcommand.h"
#include "textio/utextfile.h"

namespace vt::drawing {

namespace {

void vsvnafiles_error(const std::string& text) { sys::messagebox(sys::msgkind::error, text); }

// The words a section's line may hold: the columns of a dataset and the from and to of a tie.
constexpr std::int64_t vsvnafiles_maxwords = std::int64_t{maxdssize} + 2;

// The wanted sections of file; false, said, when a word is longer than a
// label holds. Lines with words past their header's are noted.
bool vsvnafiles_read(const std::string& file, stargrid& nd, stargrid& npr, stargrid& td, stargrid& tp,
                     std::array<bool, starcommandcount>& flags, const setofstarcommand& want,
                     tnetworkfilestate& files) {
  starwidths bounds;
  bounds.maxword = maxdslabel;
  // A line of more words than a dataset has columns (or levels, beside
  // from and to) is refused as it is read: a header of millions of names
  // would otherwise be held before anything is checked.
  for (tstarcommand k : {stnodedata, stnodeproperties, sttiedata, sttieproperties})
    bounds.most[k] = vsvnafiles_maxwords;
  readstarfile(file, nd, npr, td, tp, flags, want, {}, &bounds);
  for (tstarcommand k : {stnodedata, stnodeproperties, sttiedata, sttieproperties})
    if (bounds.refused[k] > 0) {
      vsvnafiles_error("Error reading data: a line of " + file + " holds " + std::to_string(bounds.refused[k]) +
                       " words, more than the " + std::to_string(vsvnafiles_maxwords) + " columns a section may have.");
      return false;
    }
  if (bounds.longline == 0) {
    if (bounds.droppedlines > 0)
      files.readnotes.push_back(std::to_string(bounds.droppedlines) +
                                (bounds.droppedlines == 1 ? " data line holds" : " data lines hold") +
                                " more words than its section's header names; the words past them were not read "
                                "(the first in line " +
                                std::to_string(bounds.firstdropped) + ").");
    return true;
  }
  vsvnafiles_error("Error reading data: " + starwordrefusal(file, bounds.longline, maxdslabel));
  return false;
}

void vsvnafiles_warn(const std::string& text) {
  sys::messagebox(sys::msgkind::warning, text, sys::mbok | sys::mbcancel, sys::mrok);
}

void vsvnafiles_note(tnetworkfilestate& files, const std::string& text) { files.readnotes.push_back(text); }

// "?" stands for a node nobody named.
std::string vsvnafiles_id(const std::string& cell) {
  const std::string s = trimcontrols(cell);
  return s == "?" ? std::string("Unknown") : s;
}

bool vsvnafiles_int(const std::string& s, std::int64_t& v) { return texttoint64(s, v); }

bool vsvnafiles_number(const std::string& s, long double& v) { return texttoextended(s, v) && std::isfinite(v); }

// The platform's text to truth value: a number (0 false, any other true),
// or "True" / "False" in any case.
bool vsvnafiles_bool(const std::string& s, bool& b) {
  long double v = 0;
  if (vsvnafiles_number(s, v)) {
    b = v != 0;
    return true;
  }
  const std::string t = asciilower(trimblanks(s));
  if (t == "true" || t == "false") {
    b = t == "true";
    return true;
  }
  return false;
}

std::int32_t vsvnafiles_clamp(std::int64_t v, std::int32_t lo, std::int32_t hi) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, hi));
}

// Drawable ranges of what a file sets (the sizes, widths, fonts and gaps
// of utgraph2.h, as the dialogs take them): a huge size or gap would freeze
// the canvas, a huge coordinate overflow the fitting arithmetic.
constexpr std::int32_t vsvnafiles_maxcoord = 100000000;

// Name with no folder.
std::string vsvnafiles_basename(const std::string& fn) { return std::filesystem::path(fn).filename().string(); }

// Ids sorted ignoring case; ids differing only in case stay apart, in code order.
bool vsvnafiles_idless(const std::string& a, const std::string& b) {
  const std::string ua = ucase(a), ub = ucase(b);
  return ua != ub ? ua < ub : a < b;
}

// A colour number from its integer text: negative numbers are the system colours.
bool vsvnafiles_color(const std::string& s, tcolorref& c) {
  std::int64_t v = 0;
  if (!vsvnafiles_int(s, v) || v < INT32_MIN || v > UINT32_MAX) return false;
  c = static_cast<tcolorref>(static_cast<std::uint32_t>(v));
  return true;
}

// Node property column names, in the order the writer puts them.
enum vsvnafiles_prop : int {
  npx,
  npy,
  npcolor,
  npshape,
  npsize,
  nplabeltext,
  nplabelsize,
  nplabelcolor,
  npgapx,
  npgapy,
  npactive,
  nprimsize,
  nprimcolor,
  npcount
};

void vsvnafiles_setproperty(tnetworkfilestate& files, tnode& n, int p, const std::string& cell, const std::string& id) {
  if (p == nplabeltext) {
    n.labeltext = cell;
    return;
  }
  bool ok = true;
  if (p == npactive) {
    bool b = true;
    ok = vsvnafiles_bool(cell, b);
    if (ok) n.active = b;
  } else if (p == npx || p == npy) {
    long double v = 0;
    ok = vsvnafiles_number(cell, v);
    if (ok) {
      const std::int32_t c =
          std::clamp(roundhalfeven(static_cast<double>(v)), -vsvnafiles_maxcoord, vsvnafiles_maxcoord);
      (p == npx ? n.x : n.y) = c;
    }
  } else if (p == npcolor || p == nplabelcolor || p == nprimcolor) {
    tcolorref c = 0;
    ok = vsvnafiles_color(cell, c);
    if (ok) (p == npcolor ? n.color : p == nplabelcolor ? n.font.color : n.rimcolor) = c;
  } else {
    std::int64_t v = 0;
    ok = vsvnafiles_int(cell, v);
    if (ok) {
      switch (p) {
        case npshape:
          n.shape = shapefromordinal(vsvnafiles_clamp(v, -1, shapecount));
          break;
        case npsize:
          n.size = vsvnafiles_clamp(v, 0, nodesizemax);
          break;
        case nplabelsize:
          n.font.size = vsvnafiles_clamp(v, 1, fontsizemax);
          break;
        case npgapx:
          n.gapx = vsvnafiles_clamp(v, -labelgapmax, labelgapmax);
          break;
        case npgapy:
          n.gapy = vsvnafiles_clamp(v, -labelgapmax, labelgapmax);
          break;
        case nprimsize:
          n.rimsize = vsvnafiles_clamp(v, 0, linewidthmax);
          break;
        default:
          break;
      }
    }
  }
  if (!ok)
    vsvnafiles_note(files, "Node \"" + id + "\": \"" + cell + "\" is no value for this property; the default is kept.");
}

// Link looks from a tie properties row; full sets the arrow head too.
void vsvnafiles_styletie(TLink& l, const stargrid& tp, int r, const std::array<int, 5>& col, bool full) {
  auto has = [&](int k) { return col[static_cast<std::size_t>(k)] >= 0; };
  auto cell = [&](int k) -> const std::string& { return tp.cell(col[static_cast<std::size_t>(k)], r); };
  tcolorref c = 0;
  std::int64_t v = 0;
  if (has(0) && vsvnafiles_color(cell(0), c)) l.color = c;
  if (has(1) && vsvnafiles_int(cell(1), v)) l.size = vsvnafiles_clamp(v, 0, linewidthmax);
  if (has(4)) {
    bool b = true;
    l.active = vsvnafiles_bool(cell(4), b) ? b : true;
  }
  if (!full) return;
  if (has(2) && vsvnafiles_color(cell(2), c)) l.headcolor = c;
  if (has(3) && vsvnafiles_int(cell(3), v)) l.headsize = vsvnafiles_clamp(v, 0, headsizemax);
}

// A tie value as the shortest text that reads back as the same value
// ("123456.7", "2.7182817", "1e+20"); an unknown one as "?", which the
// readers take for missing.
std::string vsvnafiles_value(float x) {
  if (ismissing(x) || !std::isfinite(x)) return "?";
  if (x == 0) return "0";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// A colour as the plain colour it is painted in: a desktop colour's code
// (-16777203 for the highlight) means nothing to another program.
std::string vsvnafiles_int32(tcolorref c) { return std::to_string(static_cast<std::int32_t>(displaycolor(c))); }

}  // namespace

bool loadvna(TGraph& g, tnetworkfilestate& state, const std::string& fn) {
  if (!fn.empty()) state.vnafile = fn;
  const std::string file = state.vnafile;
  state.readnotes.clear();
  if (!sys::fileexists(file)) {
    vsvnafiles_error("Unable to open file " + file);
    return false;
  }
  g.alist.clear();
  g.rlist.clear();
  stargrid nd, npr, td, tp;
  std::array<bool, starcommandcount> flags{};
  if (!vsvnafiles_read(file, nd, npr, td, tp, flags, {stnodedata, stnodeproperties, sttiedata, sttieproperties}, state))
    return false;
  const bool hasnd = flags[stnodedata], hasnp = flags[stnodeproperties], hastd = flags[sttiedata],
             hastp = flags[sttieproperties];
  if (!hasnd && !hasnp && !hastd) {
    vsvnafiles_error("Error reading data: no node or tie sections in " + file);
    return false;
  }

  // The counting relation, unless the last column already is it.
  const std::string base = vsvnafiles_basename(file);
  bool counting = false;
  if (hastd) {
    const std::string last = td.cell(td.colcount() - 1, 0);
    counting = !(last == file || last == "*" + file || last == base || last == "*" + base);
  }
  const int tiecols = hastd ? td.colcount() + (counting ? 1 : 0) : 0;
  const int fromcol = hastd ? td.column("from", 0) : 0, tocol = hastd ? td.column("to", 1) : 1;

  // The sorted list of ids, each once.
  const stargrid& idsource = hasnd ? nd : npr;
  const int idcol = hasnd || hasnp ? idsource.column("id", 0) : 0;
  std::vector<std::string> ids;
  {
    std::unordered_set<std::string> seen;
    auto add = [&](const std::string& cell) {
      std::string s = vsvnafiles_id(cell);
      if (!s.empty() && seen.insert(s).second) ids.push_back(std::move(s));
    };
    if (hasnd || hasnp)
      for (int r = 1; r < idsource.rowcount(); ++r) add(idsource.cell(idcol, r));
    if (hastd)
      for (int r = 1; r < td.rowcount(); ++r) {
        add(td.cell(fromcol, r));
        add(td.cell(tocol, r));
      }
  }
  std::sort(ids.begin(), ids.end(), vsvnafiles_idless);
  const auto np = static_cast<std::int32_t>(ids.size());
  const std::int32_t nr = hastd ? std::max(tiecols - 2, 1) : 0;
  const std::int32_t nattr = hasnd ? std::max(nd.colcount(), 1) : 1;

  // Every count comes from the file: what they claim together must be
  // what a file of this size can hold, before anything is sized by them.
  const double claimed = static_cast<double>(np) * nattr + static_cast<double>(td.datarows()) * (nr + 1.0);
  if (!starclaimfits(file, claimed)) {
    vsvnafiles_error("Error reading data: " + starclaimrefusal(file) + ".");
    return false;
  }

  // Links come one by one from the tie rows: none are allocated ahead.
  if (!g.alloc(np, nr, 0, nattr)) return false;
  const std::uint32_t w = static_cast<std::uint32_t>(std::max(g.settings.canvaswidth(), 1));
  const std::uint32_t h = static_cast<std::uint32_t>(std::max(g.settings.canvasheight(), 1));
  for (std::int32_t i = 1; i <= np; ++i) {
    const std::string& s = ids[static_cast<std::size_t>(i - 1)];
    g.setkey(i, s);
    tnode& n = g.node(i);
    n.ID = i;
    n.labeltext = s;
    n.x = static_cast<std::int32_t>(randombelow(w)) + g.settings.leftmargin;
    n.y = static_cast<std::int32_t>(randombelow(h)) + g.settings.topmargin;
    n.safeputattrib(0, padnumeric(s, 10));
  }
  g.alist = {"ID"};
  g.currentattr = 0;

  if (hasnd) {
    ++state.attributechanges;
    g.alist.clear();
    for (int c = 0; c < nd.colcount(); ++c) g.alist.push_back(nd.cell(c, 0));
    if (g.alist.empty()) g.alist.push_back("ID");
    g.currentattr = static_cast<std::int32_t>(g.alist.size()) - 1;
    for (int r = 1; r < nd.rowcount(); ++r) {
      const std::int32_t i = g.findnode(vsvnafiles_id(nd.cell(idcol, r)), false);
      if (i <= 0) continue;
      for (int c = 0; c < nd.colcount(); ++c) g.node(i).safeputattrib(c, padnumeric(nd.cell(c, r), 10));
    }
  }

  if (hasnp) {
    static const char* const names[npcount] = {"x",         "y",         "color",      "shape", "size",
                                               "labeltext", "labelsize", "labelcolor", "gapx",  "gapy",
                                               "active",    "rimsize",   "rimcolor"};
    std::array<int, npcount> col{};
    for (int p = 0; p < npcount; ++p) col[static_cast<std::size_t>(p)] = npr.column(names[p], -1);
    if (col[nplabeltext] < 0) col[nplabeltext] = npr.column("shortlabel", -1);
    const int pid = npr.column("id", 0);
    for (int r = 1; r < npr.rowcount(); ++r) {
      const std::string id = vsvnafiles_id(npr.cell(pid, r));
      const std::int32_t i = g.findnode(id, false);
      if (i <= 0) continue;
      for (int p = 0; p < npcount; ++p)
        if (col[static_cast<std::size_t>(p)] >= 0)
          vsvnafiles_setproperty(state, g.node(i), p, npr.cell(col[static_cast<std::size_t>(p)], r), id);
    }
  }

  // Tie rows by the link each made (0: skipped), for the tie properties.
  std::vector<std::int32_t> linkofrow;
  if (hastd) {
    ++state.relationchanges;
    state.networkloaded = true;
    linkofrow.assign(static_cast<std::size_t>(td.rowcount()), 0);
    // Rows naming no node (an empty from or to) are skipped, said once.
    std::int64_t unnamed = 0;
    int firstunnamed = 0;
    for (int r = 1; r < td.rowcount(); ++r) {
      const std::int32_t f = g.findnode(vsvnafiles_id(td.cell(fromcol, r)), false);
      const std::int32_t t = g.findnode(vsvnafiles_id(td.cell(tocol, r)), false);
      if ((f <= 0 || t <= 0) && unnamed++ == 0) firstunnamed = r;
      if (f <= 0 || t <= 0 || (f == t && state.ignorereflexive)) continue;
      const std::int32_t k = g.addlink(f, t, 0, 0.0f);
      if (k <= 0) {
        vsvnafiles_error("Error reading data: " + std::to_string(f) + " " + std::to_string(t));
        continue;
      }
      linkofrow[static_cast<std::size_t>(r)] = k;
      TLink& l = g.link(k);
      for (std::int32_t rel = 1; rel <= nr; ++rel) {
        const int c = rel + 1;
        const std::string& cell = counting && c == tiecols - 1 ? std::string("1") : td.cell(c, r);
        if (trimblanks(cell).empty()) continue;
        // An unknown value stays unknown: held as missing, it is no tie
        // and is written back as unknown, whatever "Ignore missing values" says.
        long double v = 0;
        if (!vsvnafiles_number(cell, v) || ismissing(v)) v = missingvalue;
        l.safeputweight(rel, static_cast<float>(v));
      }
    }
    if (unnamed > 0)
      vsvnafiles_note(state, std::to_string(unnamed) + (unnamed == 1 ? " tie row names" : " tie rows name") +
                                 " no node and " + (unnamed == 1 ? "is" : "are") + " skipped (the first: \"" +
                                 td.cell(fromcol, firstunnamed) + "\" to \"" + td.cell(tocol, firstunnamed) + "\").");
    for (std::int32_t rel = 1; rel <= nr; ++rel) {
      const int c = rel + 1;
      g.rlist.push_back(counting && c == tiecols - 1 ? "*" + base : td.cell(c, 0));
    }
    g.nr = nr;
    g.currentrel = 1;
  }

  if (hastp && hastd) {
    std::array<int, 5> col{};
    static const char* const names[5] = {"color", "size", "headcolor", "headsize", "active"};
    for (int k = 0; k < 5; ++k) col[static_cast<std::size_t>(k)] = tp.column(names[k], -1);
    const int pf = tp.column("from", 0), pt = tp.column("to", 1);
    bool same = tp.rowcount() == td.rowcount();
    for (int r = 1; same && r < tp.rowcount(); ++r)
      same = tp.cell(pf, r) == td.cell(fromcol, r) && tp.cell(pt, r) == td.cell(tocol, r);
    for (int r = 1; r < tp.rowcount(); ++r) {
      std::int32_t k = 0;
      if (same) {
        k = linkofrow[static_cast<std::size_t>(r)];
        if (k <= 0) continue;  // its tie row was skipped
      } else {
        const std::int32_t f = g.findnode(vsvnafiles_id(tp.cell(pf, r)), false);
        const std::int32_t t = g.findnode(vsvnafiles_id(tp.cell(pt, r)), false);
        k = f > 0 && t > 0 ? g.findanylink(f, t) : 0;
        if (k <= 0) {
          vsvnafiles_note(state, "Tie properties of \"" + tp.cell(pf, r) + "\" to \"" + tp.cell(pt, r) +
                                     "\": no such tie; the row is skipped.");
          continue;
        }
      }
      vsvnafiles_styletie(g.link(k), tp, r, col, same);
    }
  }
  // What shows from the start is what the relation selector would show.
  if (hastd) ts_opening(g);
  refreshnetworkstate(g, state);
  showreadnotes(state, file);
  return true;
}

bool loadvnaattributes(TGraph& g, tnetworkfilestate& files) {
  const std::string file = files.attributefile;
  files.readnotes.clear();
  if (!sys::fileexists(file)) {
    vsvnafiles_error("Unable to open file " + file);
    return false;
  }
  stargrid nd, npr, td, tp;
  std::array<bool, starcommandcount> flags{};
  if (!vsvnafiles_read(file, nd, npr, td, tp, flags, {stnodedata}, files)) return false;
  if (!flags[stnodedata] || nd.colcount() == 0) {
    vsvnafiles_error("Error reading data: no node data section in " + file);
    return false;
  }
  int idcol = nd.column("id", -1);
  if (idcol < 0) {
    std::string answer;
    const auto& ask = files.askinput;
    if (ask && ask("", "Can't find ID column -- which is it? (enter variable label)", answer))
      idcol = nd.column(asciilower(trimblanks(answer)), 0);
    else idcol = 0;
  }
  const std::int32_t rows = nd.datarows();
  tstrvec labels;
  if (rows > 0 && !labels.allocsize(rows, true)) return false;
  for (std::int32_t r = 1; r <= rows; ++r) labels.setvalue(r, vsvnafiles_id(nd.cell(idcol, r)));
  labels.n = rows;

  // Node ID -> its row.
  std::vector<std::int32_t> rowof(static_cast<std::size_t>(std::max(g.np, 0)) + 1, 0);
  bool result = true;
  if (rows != g.np || labelsmismatch(g, labels)) {
    tivec dsl;
    std::int32_t count = 0;
    matchrows(g, labels, dsl, count);
    if (count == 0) {
      vsvnafiles_error("Labels in attribute file do not match labels in network at all.");
      return false;
    }
    if (count == g.np) vsvnafiles_warn("Attributes loaded by matching row labels with network node labels.");
    else
      vsvnafiles_warn(
          "The labels in the attribute data do not wholly match up with network. Data may be wrong. Danger.");
    for (std::int32_t i = 1; i <= g.np && i <= dsl.n; ++i) rowof[static_cast<std::size_t>(i)] = dsl.getvalue(i);
  } else {
    for (std::int32_t i = 1; i <= g.np; ++i) rowof[static_cast<std::size_t>(i)] = i;
  }
  // Every column but the ids, which name the rows.
  for (int c = 0; c < nd.colcount(); ++c) {
    if (c == idcol) continue;
    const std::int32_t a = g.GetAttributePosition(nd.cell(c, 0), true);
    for (std::int32_t i = 1; i <= g.np; ++i) {
      const std::int32_t id = g.node(i).ID;
      const std::int32_t row = id >= 1 && id <= g.np ? rowof[static_cast<std::size_t>(id)] : 0;
      g.node(i).safeputattrib(a, row >= 1 ? nd.cell(c, row) : std::string("?"));
    }
    g.currentattr = a;
  }
  ++files.attributechanges;
  refreshnetworkstate(g, files);
  showreadnotes(files, file);
  return result;
}

bool savevna(const TGraph& g, const std::string& fn, std::int32_t scope, std::int32_t separator) {
  const std::string sep = separator == 1 ? "," : " ";
  // The whole text first, then one replacing write: the old file stays
  // whole until the new one is complete.
  std::string text;
  // One value as the reader gives it back; a line break refuses the save.
  starquoter quoted;
  auto writeline = [&](std::string_view line = {}) { text.append(line).append(textfile::lineend()); };
  auto writtennode = [&](std::int32_t i) { return scope == vnaall || g.nodeavail(i); };
  auto writtenlink = [&](std::int32_t k) {
    const TLink& l = g.link(k);
    switch (scope) {
      case vnaall:
        return true;
      case vnaactivenodes:
        return g.nodeavail(l.f) && g.nodeavail(l.t);
      case vnaavailable:
        return g.linkavail(k);
      default:
        return false;
    }
  };
  auto bothends = [&](const TLink& l) { return g.validnode(l.f) && g.validnode(l.t); };
  {
    std::string line;
    if (!g.alist.empty()) {
      writeline("*Node data");
      line.clear();
      for (std::size_t a = 0; a < g.alist.size(); ++a) line += (a ? ", " : "") + quoted(g.alist[a]);
      writeline(line);
      for (std::int32_t i = 1; i <= g.np; ++i) {
        if (!writtennode(i)) continue;
        line.clear();
        for (std::size_t a = 0; a < g.alist.size(); ++a)
          line += (a ? sep : "") + quoted(trimcontrols(g.attribute(i, static_cast<std::int32_t>(a))));
        writeline(line);
      }
    }
    writeline("*Node properties");
    writeline("ID x y color shape size labeltext labelsize labelcolor gapx gapy active rimsize rimcolor");
    for (std::int32_t i = 1; i <= g.np; ++i) {
      if (!writtennode(i)) continue;
      const tnode& n = g.node(i);
      line = quoted(trimcontrols(n.key())) + " " + std::to_string(n.x) + " " + std::to_string(n.y) + " " +
             vsvnafiles_int32(n.color) + " " + std::to_string(static_cast<std::int32_t>(n.shape)) + " " +
             std::to_string(n.size) + " " + quoted(trimcontrols(n.labeltext)) + " " + std::to_string(n.font.size) +
             " " + vsvnafiles_int32(n.font.color) + " " + std::to_string(n.gapx) + " " + std::to_string(n.gapy) + " " +
             (n.active ? "-1" : "0") + " " + std::to_string(n.rimsize) + " " + vsvnafiles_int32(n.rimcolor);
      writeline(line);
    }
    // The counting relation the reader adds is not written back.
    std::int32_t rels = std::min<std::int32_t>(g.nr, static_cast<std::int32_t>(g.rlist.size()));
    if (rels > 0 && !g.rlist[static_cast<std::size_t>(rels - 1)].empty() &&
        g.rlist[static_cast<std::size_t>(rels - 1)][0] == '*')
      --rels;
    writeline("*Tie data");
    line = "FROM TO ";
    for (std::int32_t r = 1; r <= rels; ++r)
      line += (r > 1 ? sep : "") + quoted(g.rlist[static_cast<std::size_t>(r - 1)]);
    writeline(line);
    for (std::int32_t k = 1; k <= g.nl; ++k) {
      const TLink& l = g.link(k);
      if (!writtenlink(k) || !bothends(l)) continue;
      line = quoted(trimcontrols(g.node(l.f).key())) + sep + quoted(trimcontrols(g.node(l.t).key()));
      for (std::int32_t r = 1; r <= rels; ++r) line += sep + vsvnafiles_value(l.getweight(r));
      writeline(line);
    }
    writeline("*Tie properties");
    writeline("FROM TO color size headcolor headsize active");
    for (std::int32_t k = 1; k <= g.nl; ++k) {
      const TLink& l = g.link(k);
      if (!writtenlink(k)) continue;
      if (!bothends(l)) {
        writeline();
        continue;
      }
      writeline(quoted(trimcontrols(g.node(l.f).key())) + " " + quoted(trimcontrols(g.node(l.t).key())) + " " +
                vsvnafiles_int32(l.color) + " " + std::to_string(l.size) + " " + vsvnafiles_int32(l.headcolor) + " " +
                std::to_string(l.headsize) + " " + (l.active ? "-1" : "0"));
    }
  }
  if (!quoted.bad.empty()) {
    vsvnafiles_error(quoted.refusal(fn));
    return false;
  }
  if (const std::string why = savetextfile(fn, text); !why.empty()) {
    vsvnafiles_error(why);
    return false;
  }
  return true;
}

tsavecompletevna savecompletevnadefaults(const TGraph& g, const tnetworkfilestate& files) {
  tsavecompletevna d;
  d.outputfn = files.vnafile;
  d.what2save = g.nr < 2 ? vnaavailable : vnaall;
  d.delimiter = 1;
  return d;
}

std::string vnafilename(const std::string& name) {
  if (name.empty()) return name;
  std::filesystem::path p(name);
  p.replace_extension(".vna");
  return p.string();
}

bool savecompletevna(const TGraph& g, tsavecompletevna& d) {
  d.outputfn = vnafilename(d.outputfn);
  return savevna(g, d.outputfn, d.what2save, d.delimiter);
}

}  // namespace vt::drawing
