#pragma once
// Agglomerative clustering of a square proximity matrix into a nested series
// of partitions (levels), each with a value.
//
// Johnson's method (hiercluster, hierclustertofile): at each step the closest
// pair of active clusters merges; the union keeps the larger label, so a
// cluster is labelled by its highest node number. The proximity of the union
// to another cluster c follows the linkage method:
//   1 single link     sim: max(p(a,c), p(b,c))   distances: min
//   2 complete link   sim: min                    distances: max
//   3 weighted avg    (sa p(a,c) + sb p(b,c)) / (sa + sb)
//   4 simple avg      (p(a,c) + p(b,c)) / 2
// Pairs are scanned with the larger active label ascending, then the smaller
// ascending, and only a strictly better value replaces the best, so ties go
// to the first pair in that order. Merges at one value form one level;
// partition k is the clustering after every merge made at level value k.
//
// Newman's greedy modularity (modularitycluster): e(c, d) is the share of
// the total tie weight from c to d, a(c) = sum_d e(c, d), and the pair with
// the largest gain e(c,d) + e(d,c) - 2 a(c) a(d) merges (smallest when sim is
// false). Level value 1 is Q of the singletons; partition k (k < K) has
// modularity level value k + 1. "Fast algorithm for detecting community
// structure in networks", Phys. Rev. E 69, 066133 (2004).
//
// Cost. Johnson's keeps the best pair of every row (same scan order and tie
// rule), so a merge revisits only the rows it touched; a row whose best
// column left or changed looks first for the next column still at that
// value (in the tied rows of sparse co-memberships, the next column), and
// only failing that rescans. O(n) per merge for most data, O(n^2) at worst.
// The modularity kernel keeps e as sparse rows of
// tied cluster pairs. With integer weights (absolute sum below 2^24, so every
// float sum is exact in any order) a merge joins two rows and rescans the
// rows whose gains changed, each row keeping its best tied pair; other
// weights rebuild the rows from the non-zero cells at each step, in the
// order a sweep over every cell would add them. With non-negative weights
// the best pair is sought among tied pairs while a positive gain exists
// (an untied pair gains -2 a(c) a(d) <= 0); otherwise all pairs are scanned.
// Either way the levels are those of the full method, bit for bit.
//
// m is working storage: its cells take the merged proximities. Fewer than
// two nodes give K = 0 and no partition. Node counts above 32767 (labels of
// 16 bits) and a partition matrix too small for n - 1 levels of n nodes give
// status 1 with nothing written; 0 on success.
#include <cstdint>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class simatrix;
class svector;
class ufile;

// Linkage methods of Johnson's clustering.
enum : smallint { singlelink = 1, completelink = 2, weightedaverage = 3, simpleaverage = 4 };

// K records of n 16-bit labels into the open file, level 1 first; a write
// that fails throws its einouterror.
smallint hierclustertofile(ufile& f, smatrix& m, bool sim, svector& levels, std::int32_t& K, smallint method);
// Row k of part holds level k (part is allocated n x n when it has no cells).
smallint hiercluster(simatrix& part, smatrix& m, bool sim, svector& levels, std::int32_t& K, smallint method);
// method is not used.
smallint modularitycluster(simatrix& part, smatrix& m, bool sim, svector& levels, std::int32_t& K, smallint method);

}  // namespace vt
