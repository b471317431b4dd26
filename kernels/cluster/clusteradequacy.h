#pragma once
// How well partitions of the nodes fit a proximity matrix: the measures that
// Tools > Cluster Analysis > Cluster adequacy (TMocaDlg) reports for every
// partition column of one dataset against every matrix of another, and that
// hierarchical clustering reports per level.
//
// The counted cells are those below 1E37, the diagonal only when diagvalid.
// With the partition recoded to 1..k and, per cluster c, W(c) the sum of the
// counted cells inside c, Row(c) and Col(c) those whose row (column) node is
// in c, W = sum W(c), B the sum between clusters and T = W + B:
//   Eta      Pearson r of the cell value with the same-cluster indicator
//   Q        sum_c W(c)/T - (Row(c)/T)(Col(c)/T)
//   Q-prime  k Q / (k - 1)
//   E-I      (B - W) / (B + W)
//   S        (E - B) / E, E = T x (pairs in different clusters) / (N(N - 1)/2)
//   Kappa    (W/T - P) / (1 - P), P = sum_c (Row(c)/T)(Col(c)/T)
// A measure that cannot be computed (k < 2, a zero denominator, no variance)
// is 1E38.
//
// Sources: Q as in "Finding and evaluating community structure in networks",
// Phys. Rev. E 69 (2004) 026113; E-I as in "Informal networks and
// organizational crises: an experimental simulation", Social Psychology
// Quarterly 51 (1988) 123-140; Kappa as in "A coefficient of agreement for
// nominal scales", Educational and Psychological Measurement 20 (1960) 37-46.
// Cost: O(n^2) time for one partition; the levels of a hierarchy O(n^2) in
// all (each level reads only the cells between the clusters it joins), on
// every core; O(n^2) memory for the matrix copies of the nested form.
// Failures: false when an allocation fails; nothing is shown or logged.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class tmat;
class tsmat;
class timat;
class tivec;
class tsvec;
class simatrix;

struct adequacymeasures {
  extended eta = missingvalue, q = missingvalue, qprime = missingvalue, ei = missingvalue, s = missingvalue,
           kappa = missingvalue;
};

// Column p of parts into v, recoded by appearance to 1..k.
bool adequacypartcolumn(const timat& parts, std::int32_t p, tivec& v, std::int32_t& k);
// Every measure of data (its current matrix) against part, which must be
// recoded to 1..k already and have one entry per data row.
adequacymeasures mocastats(const tmat& data, const tivec& part, std::int32_t k, bool diagvalid);
// Eta, Q and E-I only.
void adequacysums(const tmat& data, const tivec& part, std::int32_t k, bool diagvalid, extended& eta, extended& q,
                  extended& ei);
// result := Eta, Q, Q-prime, E-I of part (copied and recoded; part itself is
// left alone). True unless an allocation failed.
bool clusteradequacy(tsvec& result, const tmat& data, const tivec& part, bool diagvalid);
// result := 4 x P, column p the four measures of partition column p of the
// nodes x P matrix parts; labels "Eta", "Q", "Q-prime", "E-I", column labels
// those of parts, title "Measures of cluster adequacy". A column that joins
// whole clusters of the column before (the levels of a hierarchy) takes over
// its sums and reads only the cells between the joined clusters, so the
// levels of a hierarchy cost one pass over the cells in all.
bool clusteradequacymatrix(tsmat& result, const tmat& data, const timat& parts, bool diagvalid);
// The same of the K partitions held as rows 1..K of levels (nodes along the
// rows), column p of result labelled labels.getcollabel(p).
bool clusteradequacylevels(tsmat& result, const tmat& data, const simatrix& levels, std::int32_t K, const tmat& labels,
                           bool diagvalid);

}  // namespace vt
