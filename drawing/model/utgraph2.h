#pragma once
// The drawing program's network: the one displayed graph, its drawn nodes
// and ties, its relation and attribute names, and the module settings that
// give new nodes and links their look.
//
// Nodes and links live in two 1-based arrays (entry 0 holds nothing); a
// node's ID is its index. A link names its end nodes by index (0 for none),
// so copies and deletions never leave a dangling reference. Three hash maps
// are kept in step with every edit, so that readers and editors look nodes
// and ties up without scanning: trimmed key -> nodes, the same upper-cased,
// and (from, to) -> links. Code that changes a node's key goes through
// setkey, and code that re-points a link through setendpoints.
//
// Available: a node when active and alive; a link when active and alive and
// both its end nodes are available. Deleting in the editors only clears
// alive, so indices stay stable; deletenode is the one operation that closes
// the gap, and it takes the node's links with it.
//
// Messages (a link with a missing end, a link that fails to draw) go through
// the message handler of platform/system, which the main window shows as
// boxes and a headless run records.
//
// The graph owns its settings (looks of new nodes and links, display
// switches, the canvas rectangle). Painting (utgraph2draw.cpp) goes to the
// graph's canvas, an abstract painter its owner lends; nothing is painted
// while it is null.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/vectors/utbvec.h"
#include "core/vectors/utivec.h"
#include "drawing/model/ushape.h"
#include "platform/forms/paintdevice.h"

namespace vt {
namespace data {
class tclientdataset;
}
class tadjlist;
class adjlist;
class matrix;
class tmat;
class timat;
class tvec;
class tstrvec;
class tsmat;
class smatrix;
}  // namespace vt

namespace vt::drawing {

using forms::tbrushstyle;
using forms::tpenstyle;

struct trect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Font style bits.
enum : std::int32_t { fsbold = 1, fsitalic = 2, fsunderline = 4, fsstrikeout = 8 };

struct tnodefont {
  std::int32_t size = 11;
  tcolorref color = colors::gray;
  std::int32_t style = 0;
};

// What a drawing holds, in points unless said, whether a dialog, a batch
// line or a file sets it: past these a node or line covers the canvas, a
// label leaves it, and two sizes added still fit 32 bits.
constexpr std::int32_t nodesizemax = 500;   // a node symbol across
constexpr std::int32_t linewidthmax = 100;  // a line, and a node's rim
constexpr std::int32_t headsizemax = 500;   // an arrow head
constexpr std::int32_t fontsizemax = 200;   // a label's font
constexpr std::int32_t labelgapmax = 1000;  // a label's offset from its node, either way
constexpr std::int32_t marginmax = 10000;   // a margin of the canvas
constexpr std::int32_t sharpnessmax = 180;  // an arrow head's half angle in degrees: past it, it repeats

// The drawing's settings: defaults of new nodes and links, display switches
// and the canvas's drawing rectangle. The displayed graph holds them.
struct tdrawsettings {
  tcolorref defaultnodecolor = colors::highlight;
  std::int32_t defaultnodesize = 8;
  tshape defaultnodeshape = shroundedsquare;
  tcolorref defaultrimcolor = colors::black;
  std::int32_t defaultrimsize = 1;
  std::int32_t defaultfontsize = 11;
  tcolorref defaultfontcolor = colors::gray;
  std::int32_t defaultfontstyle = 0;
  std::int32_t defaultlabelgapx = 3, defaultlabelgapy = 5;
  bool defaultlabelvisible = true;
  std::int32_t defaultlabeltype = 1;
  std::int32_t defaultlinksize = 1;
  tcolorref defaultlinkcolor = colors::black;
  tpenstyle defaultlinkstyle = forms::pssolid;
  bool defaultlinklabelvisible = false;
  std::int32_t defaultlinklabeldecimals = 1;
  tcolorref defaultheadcolor = colors::black;
  std::int32_t defaultheadsize = 8;
  std::int32_t defaultsharpness = 20;
  bool defaultusearrows = true;
  tcolorref withincolor = colors::blue, betweencolor = colors::red;
  tcolorref backgroundcolor = colors::white;
  bool labelontop = true;
  std::int32_t labeltime = 1;  // 0 labels under the symbols, 1 with each symbol, 2 over all
  bool showselfloops = true;
  bool shownodelabels = true, showlinkweights = true, showarrowheads = true;
  std::int32_t leftmargin = 20, rightmargin = 20, topmargin = 20, bottommargin = 20;
  double zoomfactorx = 1.0, zoomfactory = 1.0;

  trect drawrect;  // the canvas: left, top, right, bottom in pixels

  // The image the graph is drawn on: the drawing rectangle's width and height.
  std::int32_t imagewidth() const { return drawrect.right - drawrect.left; }
  std::int32_t imageheight() const { return drawrect.bottom - drawrect.top; }
  // The drawing rectangle less the margins.
  std::int32_t canvaswidth() const { return drawrect.right - rightmargin - drawrect.left - leftmargin; }
  std::int32_t canvasheight() const { return drawrect.bottom - bottommargin - drawrect.top - topmargin; }
};
// Halves to the even neighbour, as every position of the drawing rounds; a
// value past the 32-bit integers stops at their end, NaN gives 0.
std::int32_t roundhalfeven(double v);

class TGraph;

class tnode {
 public:
  std::int32_t x = 0, y = 0, z = 0;
  double dx = 0, dy = 0;
  tcolorref color = 0;
  tcolorref rimcolor = 0;
  std::int32_t size = 8;
  std::int32_t rimsize = 1;
  tbrushstyle style = forms::bssolid;
  tshape shape = shroundedsquare;
  bool active = true;
  bool alive = true;
  std::int32_t ID = 0;
  std::string idstr;
  std::int32_t deg = 0;
  std::int32_t gapx = 3, gapy = 5;
  tnodefont font;
  bool labelvisible = true;
  std::int32_t labeltype = 1;
  std::string labeltext;
  std::vector<std::string> attribs;  // 0-based, position k = attribute k of alist

  tnode() : tnode(tdrawsettings()) {}
  explicit tnode(const tdrawsettings& d);  // looks from the defaults of d
  // Copies looks, position, ID, deg, label and attributes (not key, idstr).
  void assign(const tnode& source);

  const std::string& key() const { return key_; }
  bool selected() const { return fselected_; }
  void setselected(bool on) {
    fselected_ = on;
    style = on ? forms::bsdiagcross : forms::bssolid;
  }
  bool available() const { return active && alive; }
  void setavailable(bool on) { active = alive = on; }
  void safeputattrib(std::int32_t a, const std::string& s);
  // Centre inside the rectangle, edges included.
  bool inrect(const trect& r) const { return insquare(r.left, r.top, r.right, r.bottom); }
  bool insquare(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }

  // ---- on the canvas (utgraph2draw.cpp): each does nothing without p ----
  void draw(forms::tpainter* p, const tdrawsettings& d);  // symbol, and the label when labeltime is 1
  void drawlabel(forms::tpainter* p, const tdrawsettings& d);
  // Symbol and label in the background colour.
  void erase(forms::tpainter* p, const tdrawsettings& d, bool pentoo = true);
  void redraw(forms::tpainter* p, const tdrawsettings& d);
  void moveto(forms::tpainter* p, const tdrawsettings& d, std::int32_t newx, std::int32_t newy);
  // To the midpoint.
  void movetoward(forms::tpainter* p, const tdrawsettings& d, std::int32_t newx, std::int32_t newy, double pct);
  bool occupies(std::int32_t tx, std::int32_t ty) const;  // within size of the centre
  std::int32_t labelxpos(forms::tpainter* p);             // p measures a label left of the symbol
  std::int32_t labelypos() const;

  // ---- boxes (utgraph2coords.cpp); p measures the label ----
  // The symbol's box, widened by the label box when the label shows.
  void getrectangularhull(forms::tpainter* p, const tdrawsettings& d, trect& r);
  // The label's box from its position; empty (a point) when it does not show.
  void labelgetrectangularhull(forms::tpainter* p, const tdrawsettings& d, trect& r);

 private:
  friend class TGraph;
  std::string key_;
  bool fselected_ = false;
};

class TLink {
 public:
  std::int32_t f = 0, t = 0;  // end nodes by index; 0 for none
  tcolorref color = 0;
  std::int32_t size = 1;
  tpenstyle style = forms::pssolid;
  float weight = 0;
  std::vector<float> weights;  // weight r for relation r = 1..nr; entry 0 holds nothing
  bool active = true;
  bool alive = true;
  bool selected = false;
  bool usearrows = true;
  bool labelvisible = false;
  std::int32_t labeldecimals = 1;
  bool sym = false;
  std::int32_t headsize = 8;
  tcolorref headcolor = 0;
  std::int32_t sharpness = 20;
  float dist = 0;
  std::string ID;
  std::string labeltext;
  // The last drawn arrow heads at t and at f, for erasing.
  forms::tpaintpoint thead[3], fhead[3];
  bool hasthead = false, hasfhead = false;

  TLink() : TLink(tdrawsettings()) {}
  explicit TLink(const tdrawsettings& d);  // looks from the defaults of d
  // Copies active, alive, size, colour, arrows, head colour, size and sharpness.
  void assign(const TLink& source);
  // Grows weights to r + 1 entries (new ones 0), then weight r = x; r < 0 does nothing.
  void safeputweight(std::int32_t r, float x);
  float getweight(std::int32_t r) const {
    return r >= 1 && static_cast<std::size_t>(r) < weights.size() ? weights[static_cast<std::size_t>(r)] : 0.0f;
  }
  // op 1 w > cut, 2 w >= cut, 3 w equal to cut within 0.0003 (w rounded,
  // halves to even, first when cut is whole), 4 w <= cut, 5 w < cut; false
  // for a missing w, rel <= 0, a relation beyond the weights or another op.
  bool istie(std::int32_t rel, std::int32_t op, double cut) const;
};

class TGraph {
 public:
  bool allocated = false;
  bool noneselected = true;
  std::vector<tnode> points;  // 1..np
  std::vector<TLink> links;   // 1..nl
  std::int32_t nr = 0, np = 0, nl = 0;
  std::vector<std::int32_t> list;  // links of the node being dragged or erased
  std::vector<std::string> alist;  // attribute names; position 0 is "ID"
  std::vector<std::string> rlist;  // relation r is entry r - 1
  std::int32_t currentrel = 0;
  std::int32_t currentattr = 0;
  std::int32_t currentop = 1;
  std::string currentcut = "0.0";
  tbvec savedactivelinks;
  tdrawsettings settings;             // new nodes and links take their looks from here
  forms::tpainter* canvas = nullptr;  // lent by the graph's owner; null paints nothing

  TGraph();
  TGraph(const TGraph&) = delete;
  TGraph& operator=(const TGraph&) = delete;

  bool someselected() const { return !noneselected; }
  tnode& node(std::int32_t i) { return points[static_cast<std::size_t>(i)]; }
  const tnode& node(std::int32_t i) const { return points[static_cast<std::size_t>(i)]; }
  TLink& link(std::int32_t k) { return links[static_cast<std::size_t>(k)]; }
  const TLink& link(std::int32_t k) const { return links[static_cast<std::size_t>(k)]; }
  bool validnode(std::int32_t i) const { return i >= 1 && i <= np; }

  // ---- lifecycle ----
  // What grows the node or link arrays (alloc, allocpoints, alloclinks,
  // buildpoint, addnode, addlink) throws eallocerror when memory runs out;
  // false or 0 is kept for a refused argument.
  void dealloc();
  // npoints nodes and nlinks links without ends (nlinks 0: none); allocated
  // only when both succeed, and true then.
  bool alloc(std::int32_t npoints, std::int32_t nrels, std::int32_t nlinks, std::int32_t nattribs);
  bool allocpoints(std::int32_t npoints, std::int32_t nattribs);
  bool alloclinks(std::int32_t nlinks, std::int32_t nrels);
  void assign(const TGraph& source);
  bool copy(const TGraph& source);

  // ---- nodes ----
  bool buildpoint(std::int32_t i, const std::string& keystr, const std::string& labstr);
  std::int32_t addnode(std::int32_t x, std::int32_t y, const std::string& name);
  std::int32_t addnodeifnew(std::int32_t x, std::int32_t y, const std::string& name);
  // The node's key := s, the maps kept in step.
  void setkey(std::int32_t i, const std::string& s);
  std::int32_t findnode(const std::string& keystr, bool ignorecase) const;
  std::int32_t findid(const std::string& s, bool ignorecase) const { return findnode(s, ignorecase); }
  // Removes node i, its links with it; later nodes and their links move down by one.
  void deletenode(std::int32_t i);
  std::int32_t findanddeletenode(const std::string& keystr, bool ignorecase);

  // ---- links ----
  // A link from node i to node j; when either does not exist the two numbers
  // are shown and no link is added (0).
  std::int32_t addlink(std::int32_t i, std::int32_t j, std::int32_t r, float wt);
  std::int32_t addlinkifnew(std::int32_t i, std::int32_t j, std::int32_t r, float wt);
  // Re-points link k (the maps kept in step); false for a missing node.
  bool setendpoints(std::int32_t k, std::int32_t from, std::int32_t to);
  std::int32_t findlink(std::int32_t i, std::int32_t j) const;
  // The first link from i to j, available or not (the readers merge into it).
  std::int32_t findanylink(std::int32_t i, std::int32_t j) const;
  std::int32_t findactivetie(std::int32_t f, std::int32_t t) const { return findlink(f, t); }
  bool isactivetie(std::int32_t f, std::int32_t t) const { return findactivetie(f, t) > 0; }
  std::int32_t fromid(std::int32_t k) const { return link(k).f; }
  std::int32_t toid(std::int32_t k) const { return link(k).t; }
  bool linkavail(std::int32_t k) const;
  bool nodeavail(std::int32_t i) const { return validnode(i) && node(i).available(); }
  std::int32_t numnodeavail() const;
  void getavailablenodes(tivec& idlist) const;
  bool nodeavailorselected(std::int32_t i) const;

  // ---- relations and tie values ----
  std::int32_t getrelationid(const std::string& name, bool appendifnew);
  // Off-diagonal cells above 0; rows and columns name nodes through the
  // matrix's row identifiers (rdsl, else the position).
  std::int32_t addrelation(const std::string& name, const tmat& mat);
  std::int32_t addrelation(const std::string& name, const tadjlist& adj);
  void reverseweights(std::int32_t rel);
  void activatebywgt(std::int32_t rel, std::int32_t op, double cut);
  bool saveactivelinks();
  bool restoreactivelinks();

  // ---- selection ----
  void unselectall(bool redraw);
  void getlistofselected(tivec& idlist) const;
  bool getanyselected();
  bool selectnodesinrect(const trect& r);

  // ---- matrices and lists from the network (utgraph2views.cpp) ----
  bool buildadjlist(tadjlist& adj, bool needsym, bool transpose, bool allnodes, bool allties) const;
  bool buildactiveadjlist(tadjlist& adj, bool needsym) const;
  bool buildactivenonisolateadjlist(tadjlist& adj, bool needsym) const;
  bool buildactivenonisolateadjacencymatrix(timat& a, bool needsym) const;
  bool buildsymadj(adjlist& adj) const;
  bool buildsymadj(tadjlist& adj) const;
  bool buildsymadjmat(smatrix& adjmat) const;
  bool buildactivevaluedmatrix(tsmat& mat, std::int32_t relnum, std::int32_t sym) const;
  bool buildvaluedmatrix(tsmat& mat, std::int32_t relnum, std::int32_t sym) const;
  bool getadjacencymatrix(timat& m, bool sym) const;
  bool getfulladjacencymatrix(timat& m, bool sym) const;
  bool getadjacencymatrix(timat& m, const tivec& idlist) const;
  bool getegonet(timat& m, std::int32_t ego, bool sym) const;
  void setdeg();
  bool getdegree(tivec& d);
  bool getdist(bool& allones);

  // ---- coordinates, zoom and recentring (utgraph2coords.cpp) ----
  // Isolates (available nodes of degree 0) stand apart: the hull, the centre
  // and the zooms use only available nodes of positive degree, and isolates
  // are stacked at the left margin.
  // Row i of crd := x, y (and z when ndim is 3) of node i; crd is sized
  // np x ndim when it holds nothing.
  // Each takes a first-generation matrix too (rows and columns from 1 in both).
  bool xy2crd(tmat& crd, std::int32_t ndim) const;
  bool xy2crd(matrix& crd, std::int32_t ndim) const;
  // Node i := the rounded first two columns of row i.
  void crd2xy(const tmat& crd);
  void crd2xy(const matrix& crd);
  // Maps the two columns onto the canvas (every node, available or not);
  // row i places node dsl[i] when dsl is given, else node i.
  void setcoordinates(const tmat& coord, bool square, const tivec* dsl = nullptr);
  void setcoordinates(const matrix& coord, bool square, const tivec* dsl = nullptr);
  void setcoordinatesrandomly();
  // Rows name nodes through the row identifiers (1..nr when there are none).
  void importcoordinates(const tmat& c);
  // Starts from left = top = MaxInt, right = bottom = 0.
  void getrectangularhull(trect& rct, bool recalcdeg);
  // Unchanged when the hull's right or bottom is 0.
  void getcenter(std::int32_t& xmid, std::int32_t& ymid, bool recalcdeg);
  void recenter(std::int32_t w, std::int32_t h, bool recalcdeg);
  void recenter() { recenter(settings.canvaswidth(), settings.canvasheight(), true); }
  // An axis on which the hull has no extent (one non-isolate, a line of
  // them, or none at all) keeps its coordinates.
  void repositiontofillscreen(std::int32_t w, std::int32_t h, bool recalcdeg);
  void repositiontofillscreen(bool square, bool recalcdeg);
  void translate(std::int32_t xplus, std::int32_t yplus);
  void zoom(double zoomratio);
  void zoomto(double zoomx, double zoomy);
  void moveisolatesaside(bool recalcdeg);
  void coalesce(const tivec& idlist, double pct);
  void getcentroid(const tivec& idlist, std::int32_t& x, std::int32_t& y) const;
  // Distances and degrees for the layouts; moves nothing.
  void geodesiclayout(bool update, double wf);

  // ---- attributes and styling by attribute (utgraph2attribs.cpp) ----
  // Attribute values are texts, one per node at the attribute's position in
  // alist; position 0 is "ID". Distinct values are numbered from 1 in order
  // of first appearance among the available nodes, compared exactly.
  std::int32_t GetAttributePosition(const std::string& name, bool createifnotfound);
  std::int32_t AppendAttributeName(const std::string& name);
  // Every node "-999", then node map[i] := attr's i-th formatted value (a
  // nonzero one its three decimals show as zero in exponent form);
  // the attribute's position (no step fails short of running out of memory,
  // which throws).
  std::int32_t addattribute(const std::string& name, const tvec& attr, const tivec& map);
  // Every node "", then node i := attr's i-th formatted value.
  std::int32_t addattribute(const std::string& name, const tvec& attr);
  // The same with texts taken as they are (plain integers, labels): with a
  // map every node "-999", then node map[i] := texts[i - 1]; without one
  // every node "", then node i := texts[i - 1].
  std::int32_t addtextattribute(const std::string& name, const std::vector<std::string>& texts, const tivec* map);
  bool exportattribute(tvec& attr, std::int32_t a, const tivec* map) const;
  bool getattribute(tvec& attr, const std::string& name, const tivec* map) const;
  void setattributevalue(std::int32_t node, std::int32_t attr, const std::string& valstr);
  void setattributevalue(const std::string& nodestr, const std::string& attrstr, const std::string& valstr);
  void removeattribute(const std::string& name);
  bool isnumericattr(std::int32_t a) const;
  // dsl[ID] := position of the node's key in dvn (0 when absent).
  void matchlabels(const tstrvec& dvn, tivec& dsl, std::int32_t& nmatch) const;
  void colorbyattrib(std::int32_t a);
  void shapebyattrib(std::int32_t a);
  void sizebyattrib(std::int32_t a, std::int32_t minsize, std::int32_t maxsize);
  void sizebyattrib(const std::string& name, std::int32_t minsize, std::int32_t maxsize);
  void labelbyattrib(std::int32_t a, std::int32_t d);
  std::int32_t attributecount() const { return static_cast<std::int32_t>(alist.size()); }
  // Node i's value of attribute a, "" when it has none.
  const std::string& attribute(std::int32_t i, std::int32_t a) const;
  // Node i has a value of attribute a: not missing ("", "?", "NA", ...,
  // ismissingstr). A missing value is no group, class or number of its
  // own: whatever styles or groups by value leaves that node out.
  bool knownattribute(std::int32_t i, std::int32_t a) const;
  // The node-properties table: one record per available node with its key
  // and id; the style fields stay empty for the editors to fill.
  void buildNodepropertiesdataset(data::tclientdataset& ds) const;
  // Saves that table as an XML data packet; false (nothing written) on
  // failure, with the reason in why for the caller to show.
  bool saveasxml(const std::string& fn, std::string& why) const;

  // ---- on the canvas (utgraph2draw.cpp) ----
  void clearcanvas() const;
  void draw(bool clear);
  void drawnodes(bool clear);
  void drawlink(std::int32_t k, bool includepoints, bool arrows);
  void drawarrowheads(std::int32_t k);
  void drawlinklabel(std::int32_t k);
  void eraselink(std::int32_t k);
  void erasenode(std::int32_t ni);
  void movepoint(std::int32_t p, std::int32_t x, std::int32_t y);
  std::int32_t onpoint(std::int32_t x, std::int32_t y) const;
  void putstr(std::int32_t x, std::int32_t y, const std::string& s) const;

 private:
  static std::uint64_t pairkey(std::int32_t i, std::int32_t j) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32) | static_cast<std::uint32_t>(j);
  }
  void mapnode(std::int32_t i);
  void unmapnode(std::int32_t i);
  void maplink(std::int32_t k);
  void unmaplink(std::int32_t k);
  void rebuildmaps();
  std::int32_t appendlink(std::int32_t i, std::int32_t j);
  // Rows of a view: node index -> row (0 when not a row), and row -> node.
  void noderows(bool allnodes, std::vector<std::int32_t>& rowof, std::vector<std::int32_t>& nodeat) const;
  bool valuedmatrix(tsmat& mat, std::int32_t relnum, std::int32_t sym, bool activeonly) const;
  void arrowhead(TLink& l, bool att);

  std::unordered_map<std::string, std::vector<std::int32_t>> bykey_;  // ascending indices
  std::unordered_map<std::string, std::vector<std::int32_t>> byfolded_;
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>> bypair_;  // ascending link indices
};

}  // namespace vt::drawing
