#pragma once
// Network > Balance counter: the node triples of a signed network (one
// network of positive, one of negative ties) by the sign of each of their
// three ties and whether its two ends share an attribute value, for the
// whole network and for each node.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class logfile;
class tmat;
class timatds;

constexpr std::int32_t balancecategories = 216;

// Pair codes 0..5 stand for "Ps", "Pd", "Ns", "Nd", "s", "d"; a category
// c = 36 first + 6 second + third is "iRj|jRk|iRk" of an ordered triple.
std::string balancecategory(std::int32_t c);

// The pair code of every ordered pair (n x n, row-major, node i at i - 1):
// positive when pos(i, j) > 0, else negative when neg(i, j) > 0, else none
// (the cells as stored: 0.4 is above 0);
// "s" when attr[i] == attr[j] (attr 1-based, entry 0 unused).
std::vector<std::uint8_t> balancepaircodes(const tmat& pos, const tmat& neg, const std::vector<std::int32_t>& attr);

// counts[c] over all ordered triples of distinct nodes (each unordered one
// six times); node[(i - 1) * 216 + c] those with first node i, with egonet
// only those (i, k, l) where i has a tie to l. O(n^3) integer steps, no
// strings.
struct balancecounts {
  std::vector<std::int64_t> network;
  std::vector<std::int32_t> node;
};
balancecounts balancecount(std::int32_t n, const std::vector<std::uint8_t>& pair, bool egonet);

struct balancesettings {
  std::string posfn, negfn, attribfn;
  std::int32_t column = 1;
  std::string networkoutputfn = "NetworkLevelCounts", nodeoutputfn = "NodeLevelCounts";
  bool egonet = true;
};

// Log, load, count, save; no window. True when both tables were saved.
bool runbalancecounter(const balancesettings& s);

}  // namespace vt
