#pragma once
// The cluster-diagram window: a partition indicator dataset (nodes x levels
// of cluster labels, finest level first) drawn as a dendrogram (kind 1,
// right-angled brackets) or a tree diagram (kind 2, each cluster joined to
// its parent by a line), with zoom, marking, save and print.
//
// The tree: the root covers every position of the node order; the children
// of a node made at level a are the runs of equal labels at level a - 1, so
// all leaves lie K levels below the root, one per position. Children lists
// run from the highest positions down (child is the last run, sibling leads
// to the run before). Nodes live in one pool and refer to each other by
// index, so building, laying out and drawing allocate nothing per node once
// the pool has grown, and no walk recurses.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/uvector.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/graphics.h"
#include "platform/forms/imagebox.h"

namespace vt {

class logfile;

inline constexpr std::int32_t nonode = -1;

struct treenode {
  std::int32_t first = 0, last = 0;  // positions in the node order
  std::int32_t x = 0, y = 0;         // pixels, from the last layout
  std::int32_t sibling = nonode, child = nonode, parent = nonode;
  std::int32_t level = 0;  // levels below the root
};

class clustertree {
 public:
  std::int32_t depth = 0, leaves = 0;
  double ystep = 0, xstep = 0;
  simatrix partition;  // levels x nodes
  sivector order;      // positions 1..nc: node numbers
  std::int32_t root = nonode;
  std::int32_t zoom = nonode;
  std::int32_t offset = 0;
  std::int32_t kind = 1;
  std::vector<treenode> nodes;

  std::int32_t levels() const { return partition.nr; }
  std::int32_t positions() const { return partition.nc; }
  const treenode& node(std::int32_t i) const { return nodes[static_cast<std::size_t>(i)]; }
  treenode& node(std::int32_t i) { return nodes[static_cast<std::size_t>(i)]; }

  void buildtree();
  void freetree();  // the nodes, the matrix and the order
  // The children of node split at level a (a > 0: runs of equal labels; 0:
  // one leaf per position; below 0: none). Returns them in position order.
  void splitnode(std::int32_t n, std::int32_t a, std::vector<std::int32_t>& made);
  // depth, leaves, xstep, ystep and offset for drawing node n on W x H.
  void measure(std::int32_t n, int W, int H);
  void layouttree(std::int32_t n, std::int32_t x0);
  // The whole picture (Display_Dendrogram).
  void display(forms::tcanvas& c, int W, int H);
  // The lines of n's subtree (n's own sibling left out); for kind 2 without
  // the line of n itself when withself is false.
  void drawlines(forms::tcanvas& c, std::int32_t n, bool withself);
  // The node whose point lies nearest to (x, y), and the squared distance;
  // nonode for kinds other than 1 and 2.
  std::int32_t nearest(int x, int y, std::int64_t& d2) const;
  std::int32_t drawn() const { return zoom != nonode ? zoom : root; }

 private:
  // n's subtree in preorder with n's sibling detached (reused between calls).
  const std::vector<std::int32_t>& subtree(std::int32_t n);
  std::vector<std::int32_t> walk_, stack_, made_, frontier_, next_;
};

// The window, made once and reused by every drawing.
class TPlotCluster : public forms::tform {
 public:
  TPlotCluster();
  forms::tbutton* OKBtn;
  forms::tbutton* SaveBtn;
  forms::tbutton* PrintBtn;
  forms::tedit* InputFn;  // hidden: the dataset drawn
  forms::timage* Image1;
  forms::tlabel* Label1;
  forms::tedit* ZoomX;
  forms::tlabel* Label2;
  forms::tedit* ZoomY;
  std::unique_ptr<forms::tsavedialog> SaveDialog1;

  std::unique_ptr<clustertree> tree;  // the drawing shown; none after closing
  double zoomx = 1, zoomy = 1;
  std::int32_t highlight = nonode;
  bool marked = false;

  void OKBtnClick();
  void SaveBtnClick();
  void PrintBtnClick();
  void FormResize();
  void FormClose();
  void Image1MouseDown(forms::tmousebutton button, int x, int y);
  void ZoomXKeyDown(char32_t& key);
  void ZoomYKeyDown(char32_t& key);
  void ZoomXExit() { ChangeZoomX(); }
  void ZoomYExit() { ChangeZoomY(); }
  void ChangeZoomX();
  void ChangeZoomY();
  void Display_Dendrogram();

  // The picture's size for the form's size and the zoom factors.
  int picturewidth() const;
  int pictureheight() const;
};

TPlotCluster& plotcluster();

// The dataset "rdend" in the scratch folder: name with its rows in reverse
// order; false when it cannot be written.
bool writereverseddendrogram(const std::string& name);
std::string reverseddendrogramname();

// Draws the partition indicator dataset name (ask: the dialog first); kind
// 1 dendrogram, 2 tree diagram; reversed: the nodes in reverse order.
// statuscode 0 after a drawing, 1 after a failed attempt.
void drawdendrogram(const std::string& name, bool ask, std::int32_t kind, bool reversed);
// What an analysis command runs after its log: drawdendrogram without the
// dialog while "Display &Graphical Dendrograms" is on.
void drawdendrogramafterlog(const std::string& name, std::int32_t kind = 1, bool reversed = false);
// A diagram of more rows than this is a black mass on any screen.
inline constexpr std::int32_t dendrogramrowlimit = 1000;
// Before its log closes, a command about to draw a diagram of rows rows:
// false, with a log line saying so, when the diagram would be drawn and has
// more rows than the limit.
bool dendrogramfits(logfile& log, std::int32_t rows);

}  // namespace vt
