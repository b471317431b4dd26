#pragma once
// Generic engines that look for a partition of n items into k groups
// optimising a criterion the caller supplies; they know nothing of networks.
//
// seedpartition: a deterministic start from a proximity matrix. The two most
// distant items seed groups 1 and 2, each further seed is the item most
// distant from some seed, and every other item joins its closest seed (ties
// to the lower group). Strict comparisons throughout, so ties go to the first
// item in scan order.
//
// tabusearch: local search by single moves. Each iteration evaluates all
// n(k - 1) moves of one item to another group (never emptying a group), makes
// the best one not forbidden (among equal gains the last in item-then-group
// order), even when it worsens the cost, and then forbids moving the item
// back for `tenure` iterations when the move did not improve. The search runs
// in blocks of `blocklength` iterations and stops after a block that found no
// new best, or once the cost drops below the target. The cost callback is
// lower-is-better; a non-zero error flag ends the search at once and is the
// result. An optional move callback gives the cost after moving one item
// without changing the partition, so a caller can price a move
// incrementally; it must return what the full cost would.
//
// gapartitionsearch: an evolutionary search over partitions of two item sets
// at once (genes 1..na in groups 1..ka, then nb genes in groups 1..kb), with
// roulette selection, one-point crossover in each set (probability 0.6) and
// per-gene mutation; the fitness callback is higher-is-better. Roulette draws
// and the probability trials use the global generator (globalseed), cut
// points and mutated genes the subtractive generator (randint): seed both to
// repeat a run. The gauge of the current progress monitor shows "Calculating
// ..." and steps with the generations; the stop button is not polled.
//
// Groups, tenures and genes are 32-bit internally; the partitions handed in
// and out are the first-generation 16-bit vectors.
#include <cstdint>
#include <functional>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class sivector;

// The group of item i (1..n) is part[i]. sim: larger values are closer.
// k of 1 puts every item into group 1; n of 0 or 1 gives group 1 too.
void seedpartition(smatrix& m, sivector& part, std::int32_t k, bool sim);

using tabucost = std::function<extended(const sivector& part, smallint& error)>;
using tabumovecost = std::function<extended(const sivector& part, std::int32_t item, std::int32_t group,
                                            extended current, smallint& error)>;

// part holds the start and receives the best partition visited; bestcost its
// cost. k = 1: the start's cost, no move. A start with a group outside 1..k
// (or fewer than n cells) throws efailure "ERROR: Starting partition in
// TABU procedure is invalid." with bestcost at 1E38. A block length below 1 counts 1.
// Working tables that memory cannot hold throw std::bad_alloc, part unchanged.
smallint tabusearch(sivector& part, float& bestcost, std::int32_t n, float target, std::int32_t k,
                    std::int32_t blocklength, std::int32_t tenure, const tabucost& cost,
                    const tabumovecost& movecost = {});

using gafitness = std::function<extended(const sivector& genes)>;

// part holds the first member on entry (na + nb cells) and the best
// chromosome on return. 0, or 1 when the sizes are out of range or an
// allocation fails. A population
// is made even (at least 2); at least one generation runs.
smallint gapartitionsearch(sivector& part, double& bestfitness, const gafitness& fitness, double mutation,
                           double target, std::int32_t na, std::int32_t nb, std::int32_t ka, std::int32_t kb,
                           std::int32_t generations, std::int32_t population);

}  // namespace vt
