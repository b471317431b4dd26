#pragma once
// The ego program's own small drawing model: the current ego, its alters and
// the ties among them as nodes and links on a picture, with the layouts that
// place them (wheel, wheel with spokes by a variable, spring embedding). It
// is not the drawing program's network model.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/graphics.h"

namespace vt::forms {
class tbitmap;
}

namespace vt::egonet {

class tglobaldata;

struct tpoint {
  int x = 0, y = 0;
};
struct trim {
  int size = 1;
  forms::tcolor color = forms::clblack;
};
struct tmarker {
  int size = 8;  // radius in pixels
  forms::tcolor color = forms::clred;
  bool visible = true;
};
struct tcaption {
  int size = 10;
  forms::tcolor color = forms::clblue;
  int gapx = 3, gapy = 5;
  bool visible = true, ontop = true;
  std::string text;
};
struct tline {
  int size = 1;
  forms::tcolor color = forms::clblack;
  bool visible = true;
  int kind = 0;  // straight
};
struct tstatus {
  bool active = true, selected = false, alive = true;
};
struct tarrowhead {
  int sharpness = 25;  // degrees
  int size = 10;       // pixels
  forms::tcolor color = forms::clblack;
  bool visible = true;
  tpoint head1, head2, head3;  // the last head drawn
};

class tnode {
 public:
  tpoint coords;
  tmarker marker;
  trim rim;
  tcaption caption;
  tstatus status;
  int key = 0;  // position in the graph's node list
  std::string id;
  int userkey = 0;
  int degree = 0;
  bool available() const { return status.active && status.alive; }
  bool occupies(int x, int y) const;
};

class tlink {
 public:
  tlink() {
    caption.color = forms::clnavy;
    caption.gapx = 5;
    caption.gapy = 15;
  }
  int id = 0;  // position in the link list
  tnode* f = nullptr;
  tnode* t = nullptr;
  tcaption caption;
  tline line;
  tstatus status;
  tarrowhead arrowhead;
  int userkey = -1;
  bool available() const { return status.active && status.alive && f && t && f->available() && t->available(); }
  // On the straight line through both ends (not only between them).
  bool occupies(int x, int y) const;
};

// Points, one row per node, x and y; node[k] the node of point k.
struct tcoordinates {
  std::vector<double> x, y;
  std::vector<int> node;
  int n() const { return static_cast<int>(x.size()); }
  void clear() { x.clear(), y.clear(), node.clear(); }
  void appendpoint(int id, double px, double py) { node.push_back(id), x.push_back(px), y.push_back(py); }
  // Point i at angle i * 360 / n degrees: x sine, y cosine.
  void circle();
  // The circle with each point's distance from the centre cent(i), cent
  // scaled so its largest non-missing value is 1 (a missing one puts its
  // point at the centre); saved as the dataset "coords" in the scratch
  // folder, a point of a missing value as missing.
  void circlewithattribute(std::vector<double> cent);
};

class TGraph {
 public:
  TGraph();
  int nodechosen = -1, linechosen = -1, currentnode = -1, currentline = -1;
  forms::tcolor backgroundcolor = forms::clwhite;
  float zoomfactorx = 1, zoomfactory = 1;
  int compdist = 4;
  int rightmargin = 20, leftmargin = 20, bottommargin = 20, topmargin = 20;
  forms::tbitmap* image = nullptr;
  bool directed = true;
  std::vector<std::unique_ptr<tnode>> nodes;
  std::vector<std::unique_ptr<tlink>> links;
  tcoordinates c;
  bool mousehasmoved = false, mouseisdown = false;
  int mousebutton = 0;
  int springpasses = 0;  // passes of the last spring embedding

  tnode* addnode(const std::string& idstr, int ukey, const std::string& labstr, int x, int y);
  tlink* addlink(tnode* f, tnode* t, int uk);
  void clear();
  tnode* node(int i) { return nodes.at(static_cast<std::size_t>(i)).get(); }
  tnode* findnodebyid(const std::string& s, bool ignorecase) const;
  int canvaswidth() const;
  int canvasheight() const;
  tpoint getcenterofcanvas() const { return {canvaswidth() / 2, canvasheight() / 2}; }
  void draw(bool clear);
  void clearcanvas();
  int onpoint(int x, int y) const;
  int online(int x, int y) const;
  void mousedown(int button, int x, int y);
  void mousemove(int x, int y, bool buttonheld);
  void mouseup(int x, int y);

  // Layouts.
  void copytocoordinates(int exceptnode);
  void copyfromcoordinates(bool square);
  void egolayout(int ego);
  // The spokes wheel around the ego; an alter whose value is missing is set
  // apart at the left margin, stacked from the top, never on the ego.
  void egolayoutwithattribute(int ego, const std::vector<double>& cent);
  void stdlayout();
  void setcoordinatesrandomly();
  void calcdegree();
  void moveisolatesaside();
  int textwidth(const tcaption& c) const;  // in pixels, on the picture

 private:
  void drawnode(tnode& n, bool erase);
  void drawlink(tlink& l);
};

// The current ego's network from the tables: the ego green at the centre,
// its alters (records whose sender is the ego), the ties among them.
void populategraph(tglobaldata& gd, TGraph& g);
// Field s of the alters the drawing took, as numbers, one per alter node.
bool getattribute(tglobaldata& gd, const TGraph& g, std::vector<double>& attr, const std::string& s);
// The rows behind the current node, else the current line: the grid's names
// and that row, as two columns.
std::vector<std::pair<std::string, std::string>> visrows(tglobaldata& gd, const TGraph& g);

// One embedding of the spring layout: points crd (npt x 2) fitted to the
// target distances prox; passes used returned.
int springmds(std::vector<double>& x, std::vector<double>& y, const std::vector<std::vector<double>>& prox);

}  // namespace vt::egonet
