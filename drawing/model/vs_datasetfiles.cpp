/*
 * Loads networks, node attributes and coordinates from matrix files into a TGraph, and writes the
 * visible nodes and ties back out as datasets. Loading goes through one reader: open gives sizes
 * and labels, and each next refills the same matrix, so a loader must use up one level before
 * asking for another. The network loaders turn cells into weighted links, settle the missing
 * cells, set up the display and refresh the tnetworkfilestate, whose file names and notes they
 * share with the attribute and coordinate loaders. fitcoordinates scales positions to the canvas,
 * for these loaders and for the circle layout.
 */
#include "drawing/model/vs_datasetfiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utimatds.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvt5dataset.h"
#include "core/datasets/utvtdataset.h"
#include "drawing/model/vs_pajekfiles.h"
#include "drawing/model/vs_selectors.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "formats/dl/udldataset.h"

namespace vt::drawing {

namespace {

// Cells at or above this count as missing, so the loaders test with >= and not for one exact
// value: 1E38 is missing too, while 9E36 is an ordinary value.
constexpr extended vsdatasetfiles_missing = 1E37L;

void vsdatasetfiles_error(const std::string& text) { sys::messagebox(sys::msgkind::error, text); }

// A warning whose answer changes nothing.
void vsdatasetfiles_warn(const std::string& text) {
  sys::messagebox(sys::msgkind::warning, text, sys::mbok | sys::mbcancel, sys::mrok);
}

// The file name without folder and extension.
std::string vsdatasetfiles_stem(const std::string& fn) { return std::filesystem::path(fn).stem().string(); }

// A dataset or a DL file, level by level: open gives the sizes and labels,
// each next the values of the next level.
// Counts the boxes shown while it lives and passes each on, so a reader
// adds its own message only when the library it called said nothing.
class vsdatasetfiles_boxcount : public sys::messagehandler {
 public:
  // The constructor puts this handler in front of the current one and the destructor puts the old
  // one back, so nested objects must end in the reverse order of their creation, and the earlier
  // handler must outlive them.
  vsdatasetfiles_boxcount() : next_(&sys::currentmessagehandler()) { sys::setmessagehandler(this); }
  ~vsdatasetfiles_boxcount() override { sys::setmessagehandler(next_); }
  vsdatasetfiles_boxcount(const vsdatasetfiles_boxcount&) = delete;
  vsdatasetfiles_boxcount& operator=(const vsdatasetfiles_boxcount&) = delete;
  int show(const sys::messagerequest& r) override {
    ++count;
    return next_->show(r);
  }
  int count = 0;

 private:
  sys::messagehandler* next_;
};

// Reads three types: 1 is a dataset, 2 a Pajek partition or vector, 3 a DL file. open must succeed
// before next, and next is needed for the first level too. The destructor closes the files, so a
// loader can return early without a close of its own.
class vsdatasetfiles_reader {
 public:
  bool open(const std::string& fn, std::int32_t type, tsmat& m) {
    type_ = type;
    if (type == 1) {
      if (!ds_.loadhdr(fn, m, '?')) return false;
      // The level count and labels are copied out here because next sets m.nm to 1 after each
      // level.
      levels_ = m.nm;
      levellabels_ = m.mdvn;
      return true;
    }
    if (type == 2) {
      // A partition or vector file: one column, rows in node order.
      smatrix v;
      // The whole column is read at once, so next has nothing left to do for this type. levels_
      // stays 0, which the loaders raise to 1 with std::max.
      if (!readpajekvector(fn, v) || !m.allocsize(v.nr, 1)) return false;
      for (std::int32_t i = 1; i <= v.nr; ++i) m.fput(i, 1, v.fget(i, 1));
      return true;
    }
    if (type == 3) {
      vsdatasetfiles_boxcount boxes;
      if (!dl_.loadhdr(fn, m, 'P')) return failed(boxes);
      levels_ = dl_.nmat;
      return true;
    }
    return false;
  }
  bool next(tsmat& m) {
    if (type_ == 2) return true;
    if (type_ == 1) {
      const bool ok = ds_.loadmat(m);
      m.nm = 1;
      return ok;
    }
    vsdatasetfiles_boxcount boxes;
    // failed only returns false; it is called for the message it shows when loadmat gave none.
    return dl_.loadmat(m) || failed(boxes);
  }
  // What the DL readers noted of the levels read so far.
  const std::vector<std::string>& notes() const { return dl_.msgs; }
  std::int32_t levels() const { return levels_; }
  std::string levellabel(std::int32_t k) const { return type_ == 1 ? levellabels_.lget(k) : dl_.mlab.lget(k); }
  bool sortlabels() const { return type_ == 3 && dl_.sortalphabetically; }
  void close() {
    ds_.closeall();
    dl_.closeall();
  }
  ~vsdatasetfiles_reader() { close(); }

 private:
  // The reason once: the library's box, else ours.
  static bool failed(const vsdatasetfiles_boxcount& boxes) {
    if (boxes.count == 0) vsdatasetfiles_error("Problem reading file");
    return false;
  }
  std::int32_t type_ = 0, levels_ = 0;
  tvtdataset ds_;
  tdldataset dl_;
  tstrvec levellabels_;
};

// The row labels of m, trimmed (no values when m stores none).
void vsdatasetfiles_rowlabels(const tmat& m, tstrvec& labels) {
  labels.dealloc();
  // A count of 0 means the file has no labels. labelsmatchnodes then agrees and labelsmismatch
  // reports nothing, so rows go to nodes by position.
  labels.n = 0;
  if (m.rdvn.n <= 0 || !m.rdvn.hasval(1)) return;
  labels.allocsize(m.rdvn.n, true);
  for (std::int32_t i = 1; i <= m.rdvn.n; ++i) labels.setvalue(i, trimcontrols(m.rdvn.lget(i)));
}

std::int32_t vsdatasetfiles_availablelinks(const TGraph& g) {
  std::int32_t c = 0;
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.linkavail(k)) ++c;
  return c;
}

// A new relation named name after the present ones; its number.
std::int32_t vsdatasetfiles_appendrelation(TGraph& g, const std::string& name) {
  // The list is first brought to exactly nr names, so that the new name lands at the place of its
  // relation number: with nr 2 and an empty list, two blanks are added and the name becomes
  // relation 3.
  g.rlist.resize(static_cast<std::size_t>(std::max(g.nr, 0)));
  g.rlist.push_back(name);
  g.nr = static_cast<std::int32_t>(g.rlist.size());
  return g.nr;
}

// Node i := key and label text, its ID attribute the name padded.
void vsdatasetfiles_name(TGraph& g, std::int32_t i, const std::string& label) {
  const std::string s = trimcontrols(label);
  g.node(i).ID = i;
  g.setkey(i, s);
  g.node(i).labeltext = s;
  // Padding lets an ordering by attribute text, as in circlebyattribute, put node 9 before node
  // 10.
  g.node(i).safeputattrib(0, padnumeric(s, 10));
}

// The missing cells of a file's levels: a pair that is a tie in another
// level keeps the cell as unknown in this one, not as 0, so a save writes
// back what was read. Cells of pairs not linked yet wait for the later
// levels (none wait after the last).
class vsdatasetfiles_unknowncells {
 public:
  // If cell (1, 2) is missing in level 1 and holds 3 in level 2, it waits here, and finish then
  // marks relation 1 of the new link as unknown.
  void note(TGraph& g, std::int32_t i, std::int32_t j, std::int32_t rel, bool last) {
    if (const std::int32_t k = g.findanylink(i, j); k > 0) g.link(k).safeputweight(rel, unknown);
    else if (!last) waiting_.push_back({i, j, rel});
  }
  // Must run after the ties of the last level are in: a waiting pair that finds no link by now is
  // dropped with the rest of the list.
  void finish(TGraph& g) {
    for (const auto& [i, j, rel] : waiting_)
      if (const std::int32_t k = g.findanylink(i, j); k > 0) g.link(k).safeputweight(rel, unknown);
    waiting_.clear();
  }

 private:
  static constexpr auto unknown = static_cast<float>(missingvalue);
  std::vector<std::array<std::int32_t, 3>> waiting_;
};

// A file read: what its reader noted, shown once.
void vsdatasetfiles_read(tnetworkfilestate& files, const std::string& fn, const vsdatasetfiles_reader& r) {
  files.readnotes = r.notes();
  showreadnotes(files, fn);
}

// Replaces the graph by a two-mode one: the rows become nodes 1 to rows and the columns follow, so
// with 3 rows column 2 is node 5. The first level is read before the old graph is touched, so a
// file that cannot be opened or read leaves it as it was.
bool vsdatasetfiles_load2mode(TGraph& g, tnetworkfilestate& files, const std::string& fn, std::int32_t type,
                              bool everylevel) {
  // Cleared first, so a read that fails does not leave the notes of an earlier file behind.
  files.readnotes.clear();
  vsdatasetfiles_reader r;
  tsmat m;
  if (!r.open(fn, type, m) || !r.next(m)) return false;
  const std::int32_t rows = m.nr, cols = m.nc;
  g.rlist.clear();
  g.alist.clear();
  if (!g.alloc(rows + cols, 0, 0, 2)) return false;
  g.alist = {"ID", "*Mode"};
  g.currentattr = 1;
  const std::uint32_t w = static_cast<std::uint32_t>(std::max(g.settings.imagewidth(), 0));
  const std::uint32_t h = static_cast<std::uint32_t>(std::max(g.settings.imageheight(), 0));
  for (std::int32_t k = 1; k <= rows + cols; ++k) {
    const bool row = k <= rows;
    vsdatasetfiles_name(g, k, row ? m.getrowlabel(k) : m.getcollabel(k - rows));
    tnode& n = g.node(k);
    n.safeputattrib(1, row ? "Rows" : "Columns");
    n.shape = row ? shcircle : shsquare;
    n.color = row ? colors::red : colors::blue;
    n.x = static_cast<std::int32_t>(randombelow(w));
    n.y = static_cast<std::int32_t>(randombelow(h));
  }
  const std::int32_t levels = everylevel ? std::max(r.levels(), 1) : 1;
  bool ok = true;
  vsdatasetfiles_unknowncells unknown;
  for (std::int32_t lv = 1; lv <= levels; ++lv) {
    // Level 1 is already in m. A later level that fails ends the loop: the levels before it stay
    // in the graph, but the function returns false and the state is not refreshed.
    if (lv > 1 && !(ok = r.next(m))) break;
    vsdatasetfiles_appendrelation(g, r.levels() <= 1 ? vsdatasetfiles_stem(fn) : r.levellabel(lv));
    for (std::int32_t i = 1; i <= rows; ++i)
      for (std::int32_t j = 1; j <= cols; ++j) {
        const extended v = m.fget(i, j);
        // A missing cell is no tie.
        if (v >= vsdatasetfiles_missing) unknown.note(g, i, rows + j, lv, lv == levels);
        // The form !(v > 0) drops a NaN along with zero and negative values.
        if (!(v > 0) || v >= vsdatasetfiles_missing) continue;
        // A pair can come up again in a later level, hence addlinkifnew; with a single level each
        // pair comes up once.
        if (everylevel) g.addlinkifnew(i, rows + j, lv, static_cast<float>(v));
        else g.addlink(i, rows + j, lv, static_cast<float>(v));
      }
  }
  unknown.finish(g);
  g.currentrel = 1;
  // What shows from the start is what the relation selector would show.
  ts_opening(g);
  // Positions are fitted once the links give the degrees: before, every
  // node would count as an isolate and be stacked at the margin.
  g.repositiontofillscreen(false, true);
  if (!ok) return false;
  refreshnetworkstate(g, files);
  vsdatasetfiles_read(files, fn, r);
  return true;
}

}  // namespace

// With 12 notes the box lists the first five and then gives the total; with five or fewer no total
// is added.
void showreadnotes(const tnetworkfilestate& files, const std::string& fn) {
  const std::vector<std::string>& notes = files.readnotes;
  if (notes.empty()) return;
  // A box stays readable: a file of thousands of bad rows is told by count.
  constexpr std::size_t shown = 5;
  std::string text = "Some lines of " + fn + " were passed over:";
  for (std::size_t k = 0; k < notes.size() && k < shown; ++k) text += "\n" + notes[k];
  if (notes.size() > shown)
    text += "\n(" + std::to_string(notes.size()) + " notes in all; the first " + std::to_string(shown) + " are shown.)";
  vsdatasetfiles_warn(text);
}

// At equal width the text order of whole, non-negative numbers is their numeric order: "10" sorts
// before "9" unpadded, but after it once both are padded. Text that is not numeric comes back
// unchanged.
std::string padnumeric(const std::string& s, std::int32_t width) { return isnumeric(s) ? padleft(s, width) : s; }

// Returns an empty string on success, otherwise the message for the user.
std::string savetextfile(const std::string& fn, const std::string& text) {
  if (sys::writefilereplacing(fn, text)) return {};
  // errno is read at once, because the path and folder calls below may overwrite it.
  const std::string why = sys::errortext(errno);
  const std::string folder = std::filesystem::path(sys::normalizepath(fn)).parent_path().string();
  if (!folder.empty() && !sys::folderexists(folder)) return "Unable to open output file " + fn + ": " + why;
  return "Unable to write output file " + fn + ": " + why;
}

// Decides whether a file may join the network shown: label i must equal the key or the label text
// of node i, case included. Absent labels count as a match, so an unlabelled matrix of the same
// size is merged.
bool labelsmatchnodes(const TGraph& g, const tstrvec& labels) {
  if (labels.n <= 0 || !labels.hasval(1)) return true;
  if (labels.n < g.np) return false;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    const std::string& s = labels.getvalue(i);
    if (s != g.node(i).key() && s != g.node(i).labeltext) return false;
  }
  return true;
}

// Not the opposite of labelsmatchnodes: labels are looked up by node ID and compared without
// regard to case, and absent or too few labels report no mismatch. loadattributefile therefore
// compares the row count itself.
bool labelsmismatch(const TGraph& g, const tstrvec& labels) {
  if (labels.n <= 0 || !labels.hasval(1) || labels.n < g.np) return false;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    const tnode& n = g.node(i);
    if (n.ID < 1 || n.ID > labels.n) return true;
    const std::string s = ucase(labels.getvalue(n.ID));
    if (s != ucase(n.key()) && s != ucase(n.labeltext)) return true;
  }
  return false;
}

// Sets dsl at each node's ID to the row whose label equals the node's key, or its label text when
// the key is empty; 0 means no such row. The comparison is exact, so unlike in labelsmismatch,
// labels that differ only in case do not pair up.
void matchrows(const TGraph& g, const tstrvec& labels, tivec& dsl, std::int32_t& count) {
  count = 0;
  std::unordered_map<std::string, std::int32_t> at;
  if (labels.hasval(1))
    for (std::int32_t k = labels.n; k >= 1; --k) at[labels.getvalue(k)] = k;  // the first of equal labels
  dsl.allocsize(g.np, true);
  for (std::int32_t i = 1; i <= g.np; ++i) {
    const tnode& n = g.node(i);
    auto it = at.find(n.key().empty() ? n.labeltext : n.key());
    const std::int32_t pos = it == at.end() ? 0 : it->second;
    // dsl has g.np entries, so an ID outside that range must not be used as an index.
    if (n.ID >= 1 && n.ID <= g.np) dsl.setvalue(n.ID, pos);
    if (pos > 0) ++count;
  }
}

namespace {

// Stretches each column on its own to the range 0 to 0.99 x the canvas height. At height 500 a
// column of 2, 4, 6 becomes 0, 247.5, 495. Rows left out by availableonly neither count towards
// the range nor change.
template <class M>
void vsdatasetfiles_fit(const TGraph& g, M& crd, bool availableonly) {
  const double hi = 0.99 * g.settings.imageheight();
  // The matrix may have more rows than the graph has nodes, so i is checked before nodeavail is
  // asked.
  auto take = [&](std::int32_t i) { return !availableonly || (i <= g.np && g.nodeavail(i)); };
  for (std::int32_t j = 1; j <= crd.nc; ++j) {
    bool any = false;
    double lo = 0, top = 0;
    for (std::int32_t i = 1; i <= crd.nr; ++i) {
      if (!take(i)) continue;
      const double v = static_cast<double>(crd.fget(i, j));
      // The first value taken sets both bounds; without the any test, the starting 0 would act as
      // a false minimum for a column such as 5 to 9.
      if (!any || v < lo) lo = v;
      if (!any || v > top) top = v;
      any = true;
    }
    for (std::int32_t i = 1; i <= crd.nr; ++i) {
      if (!take(i)) continue;
      const double v = static_cast<double>(crd.fget(i, j));
      // A constant column has no range to divide by and goes to the middle.
      crd.fput(i, j, top > lo ? hi * (v - lo) / (top - lo) : hi / 2);
    }
  }
}

}  // namespace

void fitcoordinates(const TGraph& g, tmat& crd, bool availableonly) { vsdatasetfiles_fit(g, crd, availableonly); }
void fitcoordinates(const TGraph& g, matrix& crd, bool availableonly) { vsdatasetfiles_fit(g, crd, availableonly); }

void setnetworkstatus(const TGraph& g, tnetworkfilestate& s) {
  s.nodestatus = std::to_string(g.numnodeavail()) + " nodes.";
  s.tiestatus = std::to_string(vsdatasetfiles_availablelinks(g)) + " ties.";
}

void refreshnetworkstate(TGraph& g, tnetworkfilestate& s) {
  s.networkloaded = true;
  ++s.relationchanges;
  ++s.attributechanges;
  setnetworkstatus(g, s);
  // Called last, so the callback finds the counters and status texts already updated.
  if (s.onrefresh) s.onrefresh();
}

bool attributelistchanged(const std::vector<std::string>& list, const TGraph& g) { return list != g.alist; }

// ---- networks ----------------------------------------------------------------------

bool loadnetworkfile(TGraph& g, tnetworkfilestate& s, bool& hascoords, std::int32_t type, double minvalue,
                     double maxvalue) {
  // Stays false on every path: positions are random for a new network and unchanged in a merge.
  hascoords = false;
  const std::string fn = s.networkfile;
  s.readnotes.clear();
  vsdatasetfiles_reader r;
  tsmat m;
  if (!r.open(fn, type, m)) return false;
  if (m.nr != m.nc) {
    vsdatasetfiles_error("These are not network data. Not a square matrix.");
    return false;
  }
  // The first level is read, and so checked against the file, before
  // anything is sized by the header.
  if (!r.next(m)) return false;
  const std::int32_t n = m.nr;
  tstrvec labels;
  vsdatasetfiles_rowlabels(m, labels);

  // A file of the same size with agreeing labels adds its levels as further relations and keeps
  // nodes, positions and earlier ties. Otherwise a new network is started.
  const bool merge = s.networkloaded && g.allocated && n == g.np && labelsmatchnodes(g, labels);
  if (!merge) {
    tsmat crd;
    // The positions are made before g is emptied, so a failed allocation here leaves the old
    // network in place.
    if (!crd.allocsize(n, 2)) return false;
    for (std::int32_t i = 1; i <= n; ++i) {
      crd.fput(i, 1, random());
      crd.fput(i, 2, random());
    }
    fitcoordinates(g, crd, false);
    g.rlist.clear();
    g.alist.clear();
    if (!g.alloc(n, 0, 0, 1)) return false;
    g.alist.push_back("ID");
    g.currentattr = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      vsdatasetfiles_name(g, i, m.getrowlabel(i));
      g.node(i).x = roundhalfeven(static_cast<double>(crd.fget(i, 1)));
      g.node(i).y = roundhalfeven(static_cast<double>(crd.fget(i, 2)));
    }
  }

  const std::int32_t first = g.nr + 1;
  const std::int32_t levels = std::max(r.levels(), 1);
  bool ok = true;
  vsdatasetfiles_unknowncells unknown;
  for (std::int32_t lv = 1; lv <= levels; ++lv) {
    if (lv > 1 && !(ok = r.next(m))) break;
    // Each level must have the size of the first, because i and j serve as node numbers in all of
    // them.
    if (m.nr != n || m.nc != n) {
      ok = false;
      break;
    }
    // One asymmetric level is enough to turn arrows on; symmetric levels do not turn them off
    // again.
    if (!m.IsSymmetric()) g.settings.defaultusearrows = true;
    const std::int32_t rel = vsdatasetfiles_appendrelation(g, levels == 1 ? vsdatasetfiles_stem(fn) : r.levellabel(lv));
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        // Comes before the missing test, so an ignored diagonal cell is not noted as unknown
        // either.
        if (i == j && s.ignorereflexive) continue;
        const extended v = m.fget(i, j);
        if (v >= vsdatasetfiles_missing) unknown.note(g, i, j, rel, lv == levels);
        // Both bounds are exclusive: with 0 and 5, the values 0 and 5 give no tie but 4.9 does.
        if (v >= vsdatasetfiles_missing || !(v > minvalue) || !(v < maxvalue)) continue;
        // A pair already linked by another level or an earlier file gets one more weight on the
        // same link instead of a second link.
        const std::int32_t k = g.findanylink(i, j);
        if (k > 0) g.link(k).safeputweight(rel, static_cast<float>(v));
        else g.addlink(i, j, rel, static_cast<float>(v));
      }
  }
  unknown.finish(g);
  // The first relation added by this file becomes the current one: 3 when the network already had
  // two.
  g.currentrel = g.nr >= first ? first : 1;
  // What shows from the start is what the relation selector would show:
  // the links of the other relations that are no ties in the current one
  // are hidden; when the file adds to the network shown, links the panel
  // hid before show again where they are ties in it.
  ts_opening(g, false);
  if (!ok) return false;
  refreshnetworkstate(g, s);
  vsdatasetfiles_read(s, fn, r);
  return true;
}

// Each level becomes a relation here, while load2modefile takes only the first.
bool load2modedataset(TGraph& g, tnetworkfilestate& files) {
  return vsdatasetfiles_load2mode(g, files, files.networkfile, 1, true);
}

bool load2modefile(TGraph& g, tnetworkfilestate& files, std::int32_t type) {
  return vsdatasetfiles_load2mode(g, files, files.networkfile, type, false);
}

// ---- attributes and coordinates -------------------------------------------------------

bool loadattributefile(TGraph& g, tnetworkfilestate& files, std::int32_t type) {
  const std::string fn = files.attributefile;
  files.readnotes.clear();
  vsdatasetfiles_reader r;
  tsmat m;
  if (!r.open(fn, type, m) || !r.next(m)) return false;
  // Sorting has to come before the row labels are copied, so that label k still names row k.
  if (r.sortlabels()) {
    m.sortrowsbylabel('A');
    m.sortcolsbylabel('A');
  }
  tstrvec labels;
  vsdatasetfiles_rowlabels(m, labels);
  bool result = true;
  tivec dsl;  // node ID -> row, 0 for none
  if (!dsl.allocsize(g.np, true)) return false;
  // Labels decide only when the row count differs or some label disagrees; otherwise the node with
  // ID i simply takes row i.
  if (labels.n > 0 && (m.nr != g.np || labelsmismatch(g, labels))) {
    std::int32_t count = 0;
    matchrows(g, labels, dsl, count);
    if (count == 0) {
      // Every node then gets "?": the attributes still show what was read.
      vsdatasetfiles_error("Node labels in attribute file do not match node labels in network at all.");
      result = false;
    } else if (count == g.np) {
      vsdatasetfiles_warn("Attributes loaded by matching row labels with network node labels.");
    } else {
      vsdatasetfiles_warn(
          "The labels in the attribute data do not fully match up with network. Data may be wrong. Danger.");
    }
  } else {
    // Nodes beyond the last row get 0 and so end up with "?".
    for (std::int32_t i = 1; i <= g.np; ++i) dsl.setvalue(i, i <= m.nr ? i : 0);
  }
  for (std::int32_t j = 1; j <= m.nc; ++j) {
    const std::int32_t a = g.AppendAttributeName(m.nc == 1 ? vsdatasetfiles_stem(fn) : m.getcollabel(j));
    for (std::int32_t i = 1; i <= g.np; ++i) {
      const std::int32_t id = g.node(i).ID;
      // An ID outside dsl gives row 0, which the next line turns into a missing value.
      const std::int32_t row = id >= 1 && id <= dsl.n ? dsl.getvalue(id) : 0;
      const extended v = row >= 1 && row <= m.nr ? m.fget(row, j) : vsdatasetfiles_missing;
      g.node(i).safeputattrib(a, v >= vsdatasetfiles_missing ? std::string("?") : realstr(10, 3, v));
    }
    // After several columns the last one is left as the current attribute.
    g.currentattr = a;
  }
  ++files.attributechanges;
  refreshnetworkstate(g, files);
  if (result) vsdatasetfiles_read(files, fn, r);
  return result;
}

bool loadcoordinates(TGraph& g, tnetworkfilestate& files, std::int32_t type) {
  const std::string fn = files.coordinatesfile;
  files.readnotes.clear();
  vsdatasetfiles_reader r;
  tsmat m;
  if (!r.open(fn, type, m) || !r.next(m)) return false;
  if (m.nc < 2) {
    vsdatasetfiles_error("Coordinates file has fewer than two columns.");
    return false;
  }
  tstrvec labels;
  vsdatasetfiles_rowlabels(m, labels);
  // This warning and the next do not stop the load; nodes still take their rows by ID.
  if (m.nr != g.np)
    vsdatasetfiles_warn(
        "Coordinates file has different number of rows than there are nodes.It is possible that these data refer to a "
        "different group of actors.");
  if (labelsmismatch(g, labels))
    vsdatasetfiles_warn(
        "Coordinates file has different labels than the network nodes.It is possible that these data refer to a "
        "different group of actors.");
  // Every row counts towards the range, even one without a node, so surplus rows can leave the
  // nodes covering only part of the canvas.
  fitcoordinates(g, m, false);
  for (std::int32_t i = 1; i <= g.np; ++i) {
    const std::int32_t id = g.node(i).ID;
    // A node without a row keeps its position.
    if (id < 1 || id > m.nr) continue;
    g.node(i).x = roundhalfeven(static_cast<double>(m.fget(id, 1)));
    g.node(i).y = roundhalfeven(static_cast<double>(m.fget(id, 2)));
  }
  vsdatasetfiles_read(files, fn, r);
  return true;
}

// ---- writers -------------------------------------------------------------------------

namespace {

// Labels of the available nodes' rows and columns: their label texts.
void vsdatasetfiles_labels(const TGraph& g, tmat& m, const tivec& avail, bool allrows) {
  // Must agree with how the caller laid out its matrix: one row per node with allrows, otherwise
  // row r for the r-th available node.
  const std::int32_t n = allrows ? g.np : avail.n;
  m.rdvn.allocsize(n, true);
  m.cdvn.allocsize(n, true);
  for (std::int32_t r = 1; r <= n; ++r) {
    const std::string& s = g.node(allrows ? r : avail.getvalue(r)).labeltext;
    m.rdvn.setvalue(r, s);
    m.cdvn.setvalue(r, s);
  }
}

}  // namespace

bool savebinarynetwork(const TGraph& g, const std::string& fn) {
  timatds m;
  if (!m.allocsize(g.np, g.np)) return false;
  m.fill(true, 0);
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.linkavail(k)) m.iput(g.link(k).f, g.link(k).t, 1);
  tivec avail;
  g.getavailablenodes(avail);
  // The matrix keeps a row for every node, so all are labelled and the lists below hold node
  // numbers: if node 2 of 3 is hidden, they hold 1 and 3.
  vsdatasetfiles_labels(g, m, avail, true);
  // Only the visible nodes are written: the selection lists hold them.
  m.rdsl.allocsize(avail.n, true);
  m.cdsl.allocsize(avail.n, true);
  for (std::int32_t r = 1; r <= avail.n; ++r) {
    m.rdsl.setvalue(r, avail.getvalue(r));
    m.cdsl.setvalue(r, avail.getvalue(r));
  }
  m.title = vsdatasetfiles_stem(fn);
  return m.ds.savedsl(fn, m, singledt);
}

// Unlike savebinarynetwork, builds a matrix of the available nodes alone. Relation 0 writes 1 for
// each available tie, another number writes the tie's weight in that relation, and pairs without a
// tie stay 0.
bool savevalueddataset(const TGraph& g, const std::string& fn, std::int32_t relation) {
  tivec avail;
  g.getavailablenodes(avail);
  // Maps node number to matrix row: with node 2 of 3 hidden, node 3 gets row 2 and node 2 keeps 0.
  // Both ends of a written link must therefore be available nodes.
  std::vector<std::int32_t> rowof(static_cast<std::size_t>(g.np) + 1, 0);
  for (std::int32_t r = 1; r <= avail.n; ++r) rowof[static_cast<std::size_t>(avail.getvalue(r))] = r;
  tsmat m;
  if (!m.allocsize(avail.n, avail.n)) return false;
  m.fill(true, 0);
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    const TLink& l = g.link(k);
    m.fput(rowof[static_cast<std::size_t>(l.f)], rowof[static_cast<std::size_t>(l.t)],
           relation == 0 ? 1.0 : static_cast<double>(l.getweight(relation)));
  }
  vsdatasetfiles_labels(g, m, avail, false);
  m.title = vsdatasetfiles_stem(fn);
  tvt5dataset ds;
  return ds.save(fn, m, singledt);
}

bool saveattributedataset(const TGraph& g, const std::string& fn) {
  tivec avail;
  g.getavailablenodes(avail);
  // Attribute 0 is left out, and so is any other named "ID"; the row labels identify the nodes.
  std::vector<std::int32_t> cols;
  for (std::int32_t a = 1; a < g.attributecount(); ++a)
    if (g.alist[static_cast<std::size_t>(a)] != "ID") cols.push_back(a);
  tsmatds m;
  if (!m.allocsize(avail.n, static_cast<std::int32_t>(cols.size()))) return false;
  m.rdvn.allocsize(avail.n, true);
  m.cdvn.allocsize(static_cast<std::int32_t>(cols.size()), true);
  for (std::int32_t r = 1; r <= avail.n; ++r) m.rdvn.setvalue(r, g.node(avail.getvalue(r)).labeltext);
  for (std::size_t c = 0; c < cols.size(); ++c) {
    const std::int32_t a = cols[c], j = static_cast<std::int32_t>(c) + 1;
    m.cdvn.setvalue(j, g.alist[static_cast<std::size_t>(a)]);
    const bool numeric = g.isnumericattr(a);
    // Declared inside the column loop, so codes start again at 1 for each attribute.
    std::unordered_map<std::string, std::int32_t> rank;
    for (std::int32_t r = 1; r <= avail.n; ++r) {
      const std::string& s = g.attribute(avail.getvalue(r), a);
      if (numeric) {
        const std::string t = trimcontrols(s);
        // Set to missing beforehand, so "?" needs no conversion.
        extended v = missingvalue;
        if (t != "?") strtoextended(t, v, false, 0);
        m.fput(r, j, v);
      } else if (!g.knownattribute(avail.getvalue(r), a)) {
        m.fput(r, j, missingvalue);  // no code of its own, and the others' codes as without it
      } else {
        // Texts are coded in order of first appearance: red, blue, red gives 1, 2, 1. emplace
        // leaves an existing entry alone, so a repeated text gets its earlier code back.
        m.fput(r, j, rank.emplace(s, static_cast<std::int32_t>(rank.size()) + 1).first->second);
      }
    }
  }
  m.title = vsdatasetfiles_stem(fn);
  return m.save(fn);
}

}  // namespace vt::drawing
