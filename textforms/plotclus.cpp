/*
 * Draws a nested clustering as a tree in a window that can zoom, save and print the picture.
 * drawdendrogram loads the dataset, through a row-reversed copy if asked; plotclusbuild turns it
 * into levels by nodes, orders the nodes and builds the tree; the shared window then sizes its
 * bitmap and lets the tree paint itself. Nodes refer to each other by index into one vector, so an
 * index means nothing once the tree is replaced. Mouse hits and the red marking use the steps and
 * coordinates kept from the last display, which must therefore come first.
 */
#include "textforms/plotclus.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "platform/forms/application.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/folders.h"
#include "platform/system/process.h"
#include "platform/system/scripted.h"
#include "textforms/dendrodlg.h"
#include "textforms/shellservices.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"

namespace vt {

using namespace vt::forms;

namespace {

// Below this a picture has no room for a level; above it a zoom factor
// would ask for more memory than a picture is worth.
constexpr int plotclusminwidth = 100, plotclusminheight = 60, plotclusmaxside = 8192;
// Compared with the squared distance from nearest, so no root is needed: a click 14 pixels away
// gives 196 and marks, one 15 away gives 225 and does not.
constexpr std::int64_t plotclusmarkreach = 224;  // squared pixels

std::int32_t plotclustrunc(double v) { return static_cast<std::int32_t>(v); }

std::int32_t plotcluschars(const std::string& s) {
  std::int32_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// ---- the tree --------------------------------------------------------------

void clustertree::freetree() {
  nodes.clear();
  nodes.shrink_to_fit();
  root = zoom = nonode;
  partition.dealloc();
  partition.setsize(0, 0);
  order.allocsize(0);
}

// Cuts n's positions into children one level down: single nodes when a is 0, else one child for
// each run of neighbours with the same label in row a. Labels 2, 2, 1, 3 at positions 1 to 4 give
// 1-2, 3 and 4, linked from child as 4, 3, 1-2, while made lists them in rising order. Only
// neighbours are compared, so order must already bring each cluster together.
void clustertree::splitnode(std::int32_t n, std::int32_t a, std::vector<std::int32_t>& made) {
  made.clear();
  if (a < 0) return;
  // Copied out, because push_back below may move the nodes and leave a reference into them
  // dangling.
  const std::int32_t first = node(n).first, last = node(n).last, level = node(n).level + 1;
  auto add = [&](std::int32_t s, std::int32_t e) {
    treenode c;
    c.first = s;
    c.last = e;
    c.parent = n;
    c.level = level;
    c.sibling = node(n).child;  // at the front: the highest positions come first
    nodes.push_back(c);
    const auto id = static_cast<std::int32_t>(nodes.size() - 1);
    node(n).child = id;
    made.push_back(id);
  };
  if (a == 0) {
    for (std::int32_t p = first; p <= last; ++p) add(p, p);
    return;
  }
  for (std::int32_t p = first; p <= last;) {
    const std::int32_t label = partition.iget(a, order[p]);
    std::int32_t q = p;
    while (q < last && partition.iget(a, order[q + 1]) == label) ++q;
    add(p, q);
    p = q + 1;
  }
}

// Needs partition and order filled. With three levels the root is split by row 2, its parts by row
// 1 and those into single nodes, so the leaves end three steps below the root.
void clustertree::buildtree() {
  nodes.clear();
  treenode r;
  r.first = 1;
  r.last = positions();
  nodes.push_back(r);
  root = 0;
  // Level by level from the coarsest used one (level K only covers the root).
  frontier_.assign(1, root);
  for (std::int32_t a = levels() - 1; a >= 0; --a) {
    next_.clear();
    for (std::int32_t n : frontier_) {
      splitnode(n, a, made_);
      next_.insert(next_.end(), made_.begin(), made_.end());
    }
    frontier_.swap(next_);
  }
  zoom = nonode;
}

// Lists n and its descendants, parents ahead of children, with a stack of its own instead of
// recursion. The result is the shared walk_, which the next call overwrites, so a loop over it
// must not call subtree again.
const std::vector<std::int32_t>& clustertree::subtree(std::int32_t n) {
  walk_.clear();
  stack_.assign(1, n);
  while (!stack_.empty()) {
    const std::int32_t m = stack_.back();
    stack_.pop_back();
    walk_.push_back(m);
    for (std::int32_t c = node(m).child; c != nonode; c = node(c).sibling) stack_.push_back(c);
  }
  return walk_;
}

// Fits node n into W by H pixels. With depth 3 and four leaves in 823 by 486, xstep is 773 / 5 =
// 154.6 and ystep 471 / 5 = 94.2. offset is the height of the positions ahead of n; layouttree
// takes it off, so a zoomed part starts at the top.
void clustertree::measure(std::int32_t n, int W, int H) {
  const treenode& t = node(n);
  depth = levels() - t.level;
  leaves = t.child == nonode ? 1 : t.last - t.first + 1;  // every leaf lies at the bottom level
  xstep = (W - 50) / static_cast<double>(depth + 2);
  ystep = (H - 15) / static_cast<double>(leaves + 1);
  offset = plotclustrunc((t.first - 1) * ystep);
}

// A leaf takes its height from its position, a parent the middle between its first and last child.
// Each level lies one whole step further left: from x0 = 813 with xstep 154.6 they stand at 813,
// 659, 505 and 351. The results stay in the nodes for drawlines and nearest.
void clustertree::layouttree(std::int32_t n, std::int32_t x0) {
  const std::int32_t xs = plotclustrunc(xstep), top = node(n).level;
  const std::vector<std::int32_t>& w = subtree(n);
  // Preorder reversed: children are placed before their parent.
  for (auto it = w.rbegin(); it != w.rend(); ++it) {
    treenode& t = node(*it);
    t.x = x0 - (t.level - top) * xs;
    if (t.child == nonode) {
      t.y = plotclustrunc(t.first * ystep);
    } else {
      std::int32_t lastchild = t.child;
      while (node(lastchild).sibling != nonode) lastchild = node(lastchild).sibling;
      t.y = (node(t.child).y + node(lastchild).y) / 2;
    }
  }
  for (std::int32_t m : w) node(m).y += 15 - offset;
}

// Kind 1 draws a horizontal stroke for each cluster and vertical ones between siblings; kind 2
// draws a line from each node to its parent. withself matters to kind 2 alone, where it allows the
// line from n to its own parent.
void clustertree::drawlines(tcanvas& c, std::int32_t n, bool withself) {
  const std::int32_t xs = plotclustrunc(xstep);
  const std::vector<std::int32_t>& w = subtree(n);
  if (kind == 1) {
    // An only child at its parent's height continues the parent's line, so
    // a chain (a node alone from one level down to its leaf) is one line:
    // the same pixels, a fraction of the strokes.
    auto continues = [this](std::int32_t m) {
      const treenode& t = node(m);
      return t.parent != nonode && node(t.parent).child == m && t.sibling == nonode && node(t.parent).y == t.y;
    };
    for (std::int32_t m : w) {
      const treenode& t = node(m);
      if (m == n || !continues(m)) {
        // Follows the chain to its end: for nodes at x 659, 505 and 351 and a step of 154, one
        // stroke runs from 659 to 197.
        std::int32_t e = m;
        while (node(e).child != nonode && continues(node(e).child)) e = node(e).child;
        c.moveto(t.x, t.y);
        c.lineto(node(e).x - xs, t.y);
      }
      if (m != n && t.sibling != nonode) {
        c.moveto(t.x, t.y);
        c.lineto(t.x, node(t.sibling).y);
      }
    }
  } else if (kind == 2) {
    for (std::int32_t m : w) {
      if (m == n && !withself) continue;
      const treenode& t = node(m);
      if (t.parent == nonode || m == zoom) continue;
      const treenode& p = node(t.parent);
      if (p.last <= p.first) continue;  // a one-node cluster joins only where it meets a larger one
      c.moveto(t.x - xs, t.y);
      c.lineto(p.x - xs, p.y);
    }
  }
}

void clustertree::display(tcanvas& c, int W, int H) {
  c.pencolor = clgray;
  c.rectangle(0, 0, W - 1, H - 1);
  c.pencolor = clblack;
  if (root == nonode || levels() <= 0) return;
  const std::int32_t n = drawn();
  measure(n, W, H);
  const treenode& t = node(n);
  const bool nodelabels = partition.cdvn.hasval();
  std::int32_t LW = 10;
  if (nodelabels) {
    LW = 0;
    for (std::int32_t j = 1; j <= positions(); ++j) LW = std::max(LW, plotcluschars(partition.cdvn.lget(j)));
  }
  const std::int32_t xs = plotclustrunc(xstep);
  for (std::int32_t i = t.first; i <= t.last; ++i) {
    // Adds 10 where layouttree adds 15, so the text begins about five pixels above its leaf's
    // line.
    const std::int32_t y = plotclustrunc((i - t.first + 1) * ystep) + 10;
    if (nodelabels) {
      const std::string label = partition.cdvn.lget(order[i]);
      c.textout(5, y, std::string(static_cast<std::size_t>(std::max(0, LW - plotcluschars(label))), ' ') + label);
    }
    // LW counts characters but is added as pixels, as the picture always had it.
    c.textout(xs + LW + 10, y, intstr(order[i]));
  }
  if (partition.rdvn.hasval()) {
    // Level values closer than their own width would run together: a value is
    // written only where it clears the last one written by a small gap.
    constexpr int gap = 8;
    int clear = INT_MIN;
    for (std::int32_t j = 0; j < depth; ++j) {
      // The value of row j + 1 stands near the joins that form that row's clusters: in the example
      // at measure the first is at 339, and the leaves join at 351.
      const int x = plotclustrunc(xstep * (j + 2) + 30);
      if (x < clear) continue;
      const std::string value = partition.rdvn.lget(j + 1);
      c.textout(x, 5, value);
      clear = x + c.textwidth(value) + gap;
    }
  }
  layouttree(n, W - 10);
  drawlines(c, n, true);
}

// Finds the node whose point is closest to x, y and puts the squared distance in d2. The point is
// the right end of the node's stroke for kind 1 and the left end for kind 2, where the lines meet.
// Test for nonode before using d2, which is then 0.
std::int32_t clustertree::nearest(int x, int y, std::int64_t& d2) const {
  d2 = 0;
  if (root == nonode || (kind != 1 && kind != 2)) return nonode;
  const std::int32_t xs = kind == 2 ? plotclustrunc(xstep) : 0;
  std::int32_t best = nonode;
  // The node, its siblings' subtrees, then its children; the first kept on a tie.
  std::vector<std::int32_t> pending{root};
  while (!pending.empty()) {
    const std::int32_t m = pending.back();
    pending.pop_back();
    const treenode& t = node(m);
    const std::int64_t dx = t.x - xs - x, dy = t.y - y, d = dx * dx + dy * dy;
    if (best == nonode || d < d2) {
      best = m;
      d2 = d;
    }
    if (t.child != nonode) pending.push_back(t.child);
    if (t.sibling != nonode) pending.push_back(t.sibling);
  }
  return best;
}

// ---- the window ------------------------------------------------------------

TPlotCluster::TPlotCluster() : tform("TPlotCluster", "Cluster Diagram") {
  setsize(828, 536);
  InputFn = add<tedit>("InputFn");
  InputFn->setvisible(false);
  Image1 = add<timage>("Image1");
  auto* bar = add<tpanel>("ButtonsPanel", tflow::horizontal);
  OKBtn = bar->add<tbutton>("OKBtn", "&OK");
  SaveBtn = bar->add<tbutton>("SaveBtn", "&Save");
  PrintBtn = bar->add<tbutton>("PrintBtn", "&Print");
  bar->addstretch();
  Label1 = bar->add<tlabel>("Label1", "Zoom Scale:   X               ");
  ZoomX = bar->add<tedit>("ZoomX", "1");
  Label1->setfocuscontrol(ZoomX);
  Label2 = bar->add<tlabel>("Label2", "Y");
  ZoomY = bar->add<tedit>("ZoomY", "1");
  Label2->setfocuscontrol(ZoomY);
  SaveDialog1 = std::make_unique<tsavedialog>(nullptr, "SaveDialog1");
  SaveDialog1->filter = "Bitmap files|*.bmp";
  SaveDialog1->defaultext = "bmp";
  SaveDialog1->options = ofhidereadonly;

  OKBtn->onclick = [this] { OKBtnClick(); };
  SaveBtn->onclick = [this] { SaveBtnClick(); };
  PrintBtn->onclick = [this] { PrintBtnClick(); };
  onclose = [this] { FormClose(); };
  Image1->onmousedown = [this](tmousebutton b, int x, int y) { Image1MouseDown(b, x, y); };
  // Ignored until the window shows; drawdendrogram sizes and draws the first picture itself.
  Image1->onresize = [this] {
    if (showing()) FormResize();
  };
  ZoomX->onkeypress = [this](char32_t& key) { ZoomXKeyDown(key); };
  ZoomY->onkeypress = [this](char32_t& key) { ZoomYKeyDown(key); };
  ZoomX->onexit = [this] { ZoomXExit(); };
  ZoomY->onexit = [this] { ZoomYExit(); };
}

void TPlotCluster::OKBtnClick() { close(); }

// plotcluster keeps the window after it closes, so the tree is freed here. highlight is an index
// into that tree and has to go with it.
void TPlotCluster::FormClose() {
  tree.reset();
  marked = false;
  highlight = nonode;
}

// A width of 828 gives 1651 at factor 2, the upper limit 8192 at factor 10 and the lower limit 100
// at factor 0.
int TPlotCluster::picturewidth() const {
  return std::clamp(plotclustrunc(width() * zoomx) - 5, plotclusminwidth, plotclusmaxside);
}

int TPlotCluster::pictureheight() const {
  return std::clamp(plotclustrunc(height() * zoomy) - 50, plotclusminheight, plotclusmaxside);
}

void TPlotCluster::FormResize() {
  Image1->setpicturesize(picturewidth(), pictureheight());
  Display_Dendrogram();
}

void TPlotCluster::Display_Dendrogram() {
  tbitmap& b = Image1->picture();
  if (tree) {
    tree->display(b.canvas(), b.width(), b.height());
  } else {
    tcanvas& c = b.canvas();
    c.pencolor = clgray;
    c.rectangle(0, 0, b.width() - 1, b.height() - 1);
    c.pencolor = clblack;
  }
  Image1->refresh();
}

// The first left click paints the nearest cluster red, straight onto the picture, if it is within
// reach and holds more than one node. The next left click, wherever it falls, zooms to that
// cluster. A right click takes back one thing at a time: the mark if there is one, else the zoom.
// The full redraw is what removes the red strokes.
void TPlotCluster::Image1MouseDown(tmousebutton button, int x, int y) {
  if (!tree) return;
  if (button == mbleft) {
    if (marked) {
      tree->zoom = highlight;
      marked = false;
      highlight = nonode;
      Display_Dendrogram();
      return;
    }
    std::int64_t d2 = 0;
    const std::int32_t n = tree->nearest(x, y, d2);
    if (n == nonode || tree->node(n).last <= tree->node(n).first || d2 > plotclusmarkreach) return;
    tcanvas& c = Image1->picture().canvas();
    c.pencolor = clred;
    tree->drawlines(c, n, false);
    c.pencolor = clblack;
    highlight = n;
    marked = true;
    Image1->refresh();
  } else if (button == mbright) {
    if (marked) {
      marked = false;
      highlight = nonode;
    } else {
      tree->zoom = nonode;
    }
    Display_Dendrogram();
  }
}

namespace {

// The field's whole text as a factor; else the box and the factor back in the field.
bool plotcluszoom(tedit& field, double& factor) {
  const std::string text = field.text();
  extended v = 0;
  if (strtoextended(text, v, false, 0) != 0 || !std::isfinite(static_cast<double>(v))) {
    errorbox("ERROR: " + text + " is not a valid number.");
    field.settext(realstr(3, 1, factor));
    return false;
  }
  // Reached only after both checks, so a refused entry leaves the factor and the picture as they
  // were.
  factor = static_cast<double>(v);
  return true;
}

}  // namespace

void TPlotCluster::ChangeZoomX() {
  if (plotcluszoom(*ZoomX, zoomx)) FormResize();
}

void TPlotCluster::ChangeZoomY() {
  if (plotcluszoom(*ZoomY, zoomy)) FormResize();
}

void TPlotCluster::ZoomXKeyDown(char32_t& key) {
  if (key == 13) ChangeZoomX();
}

void TPlotCluster::ZoomYKeyDown(char32_t& key) {
  if (key == 13) ChangeZoomY();
}

void TPlotCluster::SaveBtnClick() {
  SaveDialog1->filename = "Untitled";
  if (!SaveDialog1->execute()) return;
  const std::string fn = datafolderfn(SaveDialog1->filename);
  if (!Image1->picture().savetofile(fn)) errorbox("ERROR: Cannot save the picture as " + fn + ".");
}

void TPlotCluster::PrintBtnClick() {
  std::unique_ptr<shellmessage> mess = shellshowmessage("Spooling picture ...");
  tprinter& p = printer();
  try {
    if (mess) mess->setline("Printing ...");
    application::processmessages();
    p.title = caption();
    p.begindoc();
    const tbitmap& b = Image1->picture();
    const int right = p.pagewidth() - 10;
    // The height that keeps the proportions at full page width. On a page of 1000 by 1400, a
    // picture of 823 by 486 ends at 590; one of 400 by 1600 would end at 4000, so it is cut back
    // to 1390 and its right edge to 10 + 342 = 352.
    int bottom = plotclustrunc(p.pagewidth() * static_cast<double>(b.height()) / b.width());
    int r = right;
    // A picture taller than the page is scaled down to fit rather than cut.
    if (bottom > p.pageheight() - 10) {
      bottom = p.pageheight() - 10;
      r = std::min(right, 10 + plotclustrunc((bottom - 20) * static_cast<double>(b.width()) / b.height()));
    }
    p.canvas().stretchdraw(10, 20, r, bottom, b);
    p.enddoc();
    application::processmessages();
    mess.reset();
    sys::messagebox(sys::msgkind::information, "Printing complete.");
  } catch (const eprintcancelled&) {
    p.abort();  // the person chose not to print
    mess.reset();
  } catch (const std::exception&) {
    p.abort();
    mess.reset();
    errorbox("ERROR: Printing error.");
  }
}

// One window serves every drawing: made at the first call, then reused, so a new tree replaces the
// one before.
TPlotCluster& plotcluster() {
  static std::unique_ptr<TPlotCluster> w;
  if (!w) w = std::make_unique<TPlotCluster>();
  return *w;
}

// ---- the reversed copy -------------------------------------------------------

std::string reverseddendrogramname() {
  // The name is fixed, so each reversed drawing overwrites the copy of the last.
  return sys::joinpath(scratchfolder.empty() ? sys::currentfolder() : scratchfolder, "rdend");
}

bool writereverseddendrogram(const std::string& name) {
  if (name.empty()) return false;
  try {
    tsmat3ds m;
    if (!m.load(name)) return false;
    const datatype dt = m.ds.infile.dt == integerdt ? singledt : m.ds.infile.dt;
    // Runs before the swap, so that a row's number travels with it: four unlabelled rows come out
    // as 4, 3, 2, 1. When there are fewer labels than n, all of them are replaced.
    auto numbered = [](tstrvec& v, std::int32_t n) {
      if (v.n >= n) return;
      v.allocsize(n);
      for (std::int32_t i = 1; i <= n; ++i) v.sput(i, intstr(i), "");
    };
    numbered(m.rdvn, m.nr);
    numbered(m.cdvn, m.nc);
    numbered(m.mdvn, m.nm);
    // Swaps rows from both ends inward, labels included; with an odd count the middle row stays.
    for (std::int32_t i = 1, k = m.nr; i < k; ++i, --k) {
      for (std::int32_t l = 1; l <= m.nm; ++l)
        for (std::int32_t j = 1; j <= m.nc; ++j) {
          const tvariant a = m.vget(l, i, j);
          m.vput(l, i, j, m.vget(l, k, j));
          m.vput(l, k, j, a);
        }
      const std::string a = m.rdvn.sget(i);
      m.rdvn.sput(i, m.rdvn.sget(k), "");
      m.rdvn.sput(k, a, "");
    }
    return m.save(reverseddendrogramname(), dt);
  } catch (const std::exception&) {
    // The caller says that the copy was not written.
    return false;
  }
}

// ---- drawing a dataset ---------------------------------------------------------

namespace {

// The dataset as levels x nodes cut to its K levels, its order and its tree;
// nullptr when it does not load.
std::unique_ptr<clustertree> plotclusbuild(const std::string& fn, std::int32_t kind) {
  auto t = std::make_unique<clustertree>();
  simatrix& p = t->partition;
  if (p.load(fn) != 0 || p.transpose() != 0) return nullptr;
  // Counts the levels in use by the first node: values 3, 1, 1, 0 give K = 3. The first zero ends
  // the count, whatever follows it.
  std::int32_t K = 0;
  if (p.nc > 0)
    while (K < p.nr && p.iget(K + 1, 1) != 0) ++K;
  p.setsize(K, p.nc);
  if (t->order.allocsize(std::max(p.nc, 1)) != 0) return nullptr;
  // Has to come before buildtree, which reads the nodes through order.
  sortclustercolumns(p, t->order, true, p.nc);
  t->kind = kind;
  t->buildtree();
  return t;
}

}  // namespace

// Without ask there is one attempt. With it, a copy or load that fails brings the dialog back with
// the last name in it, until a dataset loads or the dialog is cancelled.
void drawdendrogram(const std::string& name, bool ask, std::int32_t kind, bool reversed) {
  TPlotCluster& w = plotcluster();
  std::unique_ptr<TDendrogramDlg> dlg;
  if (ask) dlg = std::make_unique<TDendrogramDlg>();
  std::string fn = name;
  // The outcome of the last attempt, which the callers read in the shared
  // status code: a cancelled dialog failed nothing.
  bool failed = false;
  // The destructor sets statuscode on every way out, after the calls made here, so a value they
  // left in it does not reach the caller.
  struct outcome {
    const bool& failed;
    ~outcome() { statuscode = failed ? 1 : 0; }
  } said{failed};
  for (;;) {
    failed = false;
    if (ask) {
      dlg->InputFn->settext(fn);
      if (dlg->showmodal() != mrok) return;
      fn = dlg->InputFn->text();
    }
    std::string drawn = fn;
    if (reversed) {
      if (!writereverseddendrogram(fn)) {
        errorbox("ERROR: Cannot write the reversed copy of " + fn + ".");
        failed = true;
        if (ask) continue;
        return;
      }
      drawn = reverseddendrogramname();
    }
    std::unique_ptr<clustertree> t = plotclusbuild(drawn, kind);
    if (!t) {
      failed = true;
      if (ask) continue;
      return;
    }
    const bool nolevel = t->levels() == 0;
    w.tree = std::move(t);
    w.zoomx = w.zoomy = 1;
    w.InputFn->settext(drawn);
    w.marked = false;
    w.highlight = nonode;
    // Called directly, because the picture's resize handler does nothing before the window shows.
    w.FormResize();
    w.show();
    // Without a person the window is never seen: the picture goes where one can look at it.
    if (sys::scriptedmode()) {
      const std::string shot =
          sys::joinpath(scratchfolder.empty() ? sys::tempfolder() : scratchfolder, "clusterdiagram.bmp");
      if (w.Image1->picture().savetofile(shot)) sys::opendocument(shot);
    }
    // The window stays open with just its frame, yet the status reports a failure, and the dialog
    // does not come back even with ask.
    if (nolevel) {
      errorbox("ERROR: Dataset " + fn + " has no level to draw.");
      failed = true;
    }
    return;
  }
}

// True means only that the row limit is no obstacle: it is also the answer when graphical diagrams
// are switched off, and then the log gets no note about a picture nobody asked for.
bool dendrogramfits(logfile& log, std::int32_t rows) {
  if (!displaygraphicaldendrograms() || rows <= dendrogramrowlimit) return true;
  log.writeline("The graphical diagram is not drawn for more than " + intstr(dendrogramrowlimit) + " nodes.");
  return false;
}

// Checks the setting but not the number of rows; that test is left to dendrogramfits.
void drawdendrogramafterlog(const std::string& name, std::int32_t kind, bool reversed) {
  if (displaygraphicaldendrograms()) drawdendrogram(name, false, kind, reversed);
}

}  // namespace vt
