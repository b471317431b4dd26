#pragma once
// The first-generation adjacency list and the search routines that the older
// and newer network commands share: neighbour lists built from matrices,
// breadth-first levels and distances, all-pairs distances, reachability,
// components as member lists, and the mean lengths of all simple paths and
// of all trails between pairs.
//
// Neighbour lists (int2way): rows 0..n, row i (1..n) holding its count in
// element 0 and its neighbours (1-based) after it, ascending as built here.
// Row 0 is not used. The builders size each row to its count + 1, so lists
// of a large sparse network take memory in proportion to its arcs; readers
// never look past the count.
//
// Every search here uses an explicit queue or stack, never recursion over
// nodes, so a chain of 100,000 nodes is searched like any other graph.
// Neighbours outside 1..n (a list that names a node the graph does not
// have) are passed over. The routines over second-generation lists take
// tadjlist, so its compact and dataset-bound kinds serve as well.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/umatrix.h"

namespace vt {

class simatrix;
class smatrix;
class tivec;
class timat;
class tsmat;
class tadjlist;
class tefficientadjlist;

// A first-generation matrix whose storage is neighbour lists. Cells hold no
// values: the matrix reads and writes its lists as 0/1 rows (loadrow,
// saverow), and its data file's output datatype is integerdt.
class adjlist : public matrix {
 public:
  int2way cell;  // rows 0..allocnr; rows 1..allocnr have allocnc + 1 elements

  adjlist();
  std::unique_ptr<matrix> create() const override { return std::make_unique<adjlist>(); }

  // xnr + 1 rows, rows 1..xnr of xnc + 1 elements, counts 0 (the old lists
  // go). A failed allocation empties cell; statuscode 1.
  smallint alloc(std::int32_t xnr, std::int32_t xnc) override;
  void dealloc() override;
  bool hasval() const override { return !cell.empty(); }
  void* mptr() const override;
  void* rptr(std::int32_t i) const override;
  void* cptr(std::int32_t i, std::int32_t j) const override;
  std::int32_t nalter(std::int32_t i) const { return cell[static_cast<std::size_t>(i)][0]; }
  void zerofill() override;  // counts of rows 1..nr := 0
  // nc values of row i as 16-bit integers (converted from the file's
  // datatype); row i := the columns whose value is above 0, ascending.
  void loadrow(ufile& f, std::int32_t i) override;
  // Row i as nc 16-bit values, 1 at every alter.
  void saverow(ufile& f, std::int32_t i) override;
  // The columns of cdsl only, in selection order.
  void saverowdsl(ufile& f, std::int32_t i) override;

  // Appends j to row i (no repeat test; a full row grows).
  void addlink(std::int32_t i, std::int32_t j);
  void addlinkifnew(std::int32_t i, std::int32_t j);
  void addlinksym(std::int32_t i, std::int32_t j) {
    addlinkifnew(i, j);
    addlinkifnew(j, i);
  }

  // Row i := the columns j with m(i, j) > cutoff, ascending; sym := whether
  // m(i, j) = m(j, i) for every cell (false for a matrix that is not
  // square). No allocation: the list must cover m's rows and columns.
  void CopyFromSimatrix(const simatrix& m, bool& sym, std::int32_t cutoff);
  void CopyFromSmatrix(const smatrix& m, bool& sym, std::int32_t cutoff);
  // Edges i-j for the pairs i > j where either cell lies strictly between
  // cutoff and 1E37; ascending lists. Counts of rows 1..d.nr reset first.
  void CopyFromSmatrixSym(const smatrix& d, float cutoff);
  // m zero-filled, then m(i, alter) := 1 for every arc.
  void CopyToSimatrix(simatrix& m) const;

 protected:
  bool resizecells(std::int32_t r, std::int32_t c, bool keep) override;
  void swapcells(matrix& other) override;
  datatype memdt() const override { return integerdt; }
};

// ---- neighbour lists -----------------------------------------------------------

// Row i lists the columns j with cutoff < m(i, j) < 1E37; n = m.nr rows.
void buildneighborlists(const smatrix& m, int2way& lists, float cutoff);
// Row i lists the columns with m(i, j) > cutoff; sym as for CopyFromSimatrix.
void buildsineighborlists(const simatrix& m, int2way& lists, bool& sym, std::int32_t cutoff);

// ---- breadth-first searches ----------------------------------------------------

// levels(x) := distance from the source + 1, 0 when unreachable (levels is
// zeroed first and sized to n when it is shorter).
void bfslevels(const int2way& lists, std::int32_t n, tivec& levels, std::int32_t source);
// d(x) := distance from the source, -1 when unreachable; n = g.nr. Without
// clear the entries of d that are not 0 count as already visited.
void bfsdistances(const tadjlist& g, tivec& d, std::int32_t source, bool clear);
// Distance from a to b, -1 when b cannot be reached.
std::int32_t geodesicdistance(const tadjlist& g, std::int32_t a, std::int32_t b);
// As bfsdistances on an integer matrix: a tie is a cell above 0 among the
// columns 1..min(nr, nc).
void bfsdistancesmat(const timat& m, tivec& d, std::int32_t source, bool clear);

// ---- all pairs -------------------------------------------------------------------

// m := all-pairs distances of its own ties (cells above 0), in place;
// unreachable pairs get n and are counted.
void allgeodistances(simatrix& m, std::int32_t& count);
// d (sized n x n when it has no storage) := distances; an unreachable pair
// gets the unreached value (-2147483647 stands for n) and is counted; false
// when d cannot be sized.
bool distancematrix(const tadjlist& g, timat& d, std::int32_t& count, std::int32_t unreached);
// The same with real cells (sized n x n when smaller); false when it cannot be sized.
bool distancematrix(const tadjlist& g, tsmat& d, std::int32_t& count, extended unreached);
// m(i, j) := 1 when j is reachable from i and j != i, else 0.
bool reachabilitymatrix(timat& m, const tadjlist& g);
// True when every node is reached from node 1 along cells above 0.
bool allreachablefromfirst(const timat& m);

// Row c of result lists the members of component c in the order a
// depth-first search from its lowest member first reaches them; result.nr
// := the number of components, result.nc := n.
void componentlists(tefficientadjlist& result, const tadjlist& g);

// ---- path and trail enumerations ---------------------------------------------------

// m(r, s) := mean length of all node-simple paths from r to s (n when there
// is none, counted); counts(r, s) := their number when counts has storage
// (at most 32767, the largest 16-bit value). m is sized n x n when it has
// no storage. Exponential in the density: meant for small networks.
void avgpathlengths(const int2way& lists, smatrix& m, simatrix& counts, std::int32_t& count);
// The same over trails (ties used at most once, in either direction; nodes
// may repeat). counts(r, r) includes the empty trail and the closed ones.
void avgtraillengths(const int2way& lists, smatrix& m, simatrix& counts, std::int32_t& count);

}  // namespace vt
