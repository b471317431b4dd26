/*
 * Sorts the nodes around one ego into classes of change between two periods and measures how well
 * each class was already connected to the ego's first-period alters. setup builds the tie tables
 * once, after which run can be called for one ego after another, each call replacing the sets of
 * the last. Within run, t1 must be filled before the classes, because numpreviousties walks it.
 */
#include "workbench/analysis/ego/utegochangestats.h"

#include "core/matrices/utsmat3.h"

namespace vt {

void tegochangestats::setup(const tsmat3& mat, std::int32_t egodef, std::int32_t alterdef) {
  n = mat.calcn();
  egotiedef = egodef;
  altertiedef = alterdef;
  egoties_.build(mat, egodef);
  alterties_.build(mat, alterdef);
  reset();
}

void tegochangestats::reset() {
  for (tnodeset* s : {&t1, &t2, &gained, &lost, &kept, &never}) s->clear();
}

std::int32_t tegochangestats::numpreviousties(std::int32_t newalter) const {
  const std::uint8_t* r = alterties_.row(1, newalter);
  std::int32_t k = 0;
  for (const std::int32_t b : t1.dsl)
    if (b != newalter && r[b - 1] != 0) ++k;
  return k;
}

void tegochangestats::run(std::int32_t egoid) {
  ego = egoid;
  reset();
  // The ego is not left out: with a positive diagonal cell it is its own alter.
  for (std::int32_t j = 1; j <= n; ++j)
    if (istie(1, ego, j)) t1.dsl.push_back(j);
  for (std::int32_t j = 1; j <= n; ++j)
    if (istie(2, ego, j)) t2.dsl.push_back(j);
  // In the order of classify's result: a node tied only at T2 gives 2 and lands in gained.
  tnodeset* byclass[4] = {&kept, &lost, &gained, &never};
  for (std::int32_t j = 1; j <= n; ++j) {
    // The ego may sit in t1 or t2 but in none of the four classes, whose sizes thus add up to n -
    // 1.
    if (j == ego) continue;
    tnodeset& s = *byclass[classify(ego, j)];
    s.dsl.push_back(j);
    const std::int32_t ties = numpreviousties(j);
    s.itx.numfoft += ties;
    s.itx.numfofa += ties > 0 ? 1 : 0;
  }
  const auto s1 = static_cast<double>(t1.size());
  for (tnodeset* s : {&gained, &lost, &kept, &never}) {
    const auto size = static_cast<double>(s->size());
    // Two members with 2 ties in all to 4 T1 alters give 2 / (2 * 4) = 0.25.
    if (size * s1 > 0) s->itx.foftdensity = static_cast<float>(s->itx.numfoft / (size * s1));
    if (size > 0) s->itx.fofabyNS = static_cast<float>(s->itx.numfofa / size);
  }
}

}  // namespace vt
