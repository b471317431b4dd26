#pragma once
// The compact adjacency list for large sparse networks: a tadjlist whose
// rows have lengths of their own. A new row is alterinc elements long (the
// count and room for alterinc - 1 alters); a full row grows to count +
// alterinc + 2 elements and removearc shrinks it to count + 1 (the vector
// keeps its capacity, so regrowing after a remove costs nothing). An arc for
// a row beyond the table extends the table to that row + egoinc + 1 rows.
// allocnc is -1: the rows have no common width.
//
// The distance searches are breadth-first: each visits every arc once, and
// their results are the geodesic step counts, nr for a node that cannot be
// reached (min(nr, nc) in getdistbetween).
#include <cstdint>
#include <memory>

#include "kernels/graphs/utadjlist.h"

namespace vt {

class tefficientadjlist : public tadjlist {
 public:
  std::int32_t egoinc = 10;
  std::int32_t alterinc = 10;

  tefficientadjlist();
  std::unique_ptr<tmat> create() const override;

  // xnr + 1 rows of alterinc elements with count 0; allocnc := -1;
  // nr := xnr, nc := xnc with setsize.
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zfill) override;
  // Every element of rows 1..allocnr := 0, the row lengths kept.
  void Clear() override;
  // Rows 1..nr shrink to the count alone, count 0.
  void zerofill(bool diagok) override;
  // zerofill, then every arc of a added with addarc.
  void Copyvalues(const tadjlist& a) override;
  // allocsize(m.nr, m.nc), then an arc for every cell whose variant (vget)
  // is greater than 0, rows and columns ascending.
  bool copyval(const tmat& m) override;
  // nr, nc := m's; allocates when the table has fewer than m.nr + 1 rows;
  // Clear; then arcs where cutoff < m(i, j) < 1E37 (with sym an edge for
  // either direction of each pair i > j, the diagonal not read).
  bool copyfromtsmat(const tsmat& m, float cutoff, bool sym) override;
  void addarc(std::int32_t i, std::int32_t j) override;
  void qaddarc(std::int32_t i, std::int32_t j) override;
  // Every occurrence, order of the rest kept; the row shrinks to count + 1.
  void removearc(std::int32_t ego, std::int32_t alter) override;

  std::int32_t countties() const { return static_cast<std::int32_t>(arccount()); }

  // The tadjlist forms (-1 for unreachable nodes) stay callable beside these.
  using tadjlist::getdistances;
  using tadjlist::getdistfrom;
  // d sized to nc; d(j) := the distance from ego, nr when unreachable
  // (entries beyond nr, when nc > nr, are 0 unless reached).
  void getdistfrom(std::int32_t ego, tivec& d) const;
  // d := nr x nc distances, row ego = getdistfrom(ego).
  void getdistances(tmat& d) const;
  // The distance from ego to alter, nr when unreachable.
  std::int32_t getdistance(std::int32_t ego, std::int32_t alter) const;
  // Breadth-first with an early stop at alter; min(nr, nc) when unreachable,
  // 0 for ego = alter.
  std::int32_t getdistbetween(std::int32_t ego, std::int32_t alter) const;
};

}  // namespace vt
