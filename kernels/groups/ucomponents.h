#pragma once
// Component labellings of dense matrices and the table of partition metrics.
//
// Labels are 1, 2, ... in the order the components are found: the lowest
// unlabelled node starts the next one, and nodes are visited depth first in
// node order (an explicit stack, so a long chain cannot overflow).
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/firstgen/umatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utimat.h"
#include "core/vectors/utivec.h"
#include "core/firstgen/uvector.h"

namespace vt {

using celltest = bool (*)(extended value, extended cutoff);

// While marking a, j joins when test(x(a, j), cutoff): only row a is tested,
// so on an asymmetric matrix a component is what its first node reaches
// through nodes not labelled before. N = the smaller of the row and column
// counts; labels sized to N.
void componentsbytest(const matrix& m, sivector& labels, celltest test, smallint& count, extended cutoff);
// Weak components: i and j joined when x(i, j) > 0 or x(j, i) > 0.
void imatweakcomponents(const timat& m, tivec& labels, std::int32_t& count);
void simatweakcomponents(const simatrix& m, sivector& labels, std::int32_t& count);

// metrics (1 + K rows x P columns) from the P x N partition matrix: row 1
// "nClusters" the distinct values of partition s, row c + 1 "CL<c>" the share
// of items in cluster c; missing beyond a partition's own cluster count.
// A cluster number outside 1..N is refused: false and the reason in error;
// false too when the table or its labels cannot be had.
// Its legend is printed by writepartitionmetricslegend (textio/umatrixprinters.h).
bool partitionmetrics(smatrix& metrics, const simatrix& partitions, std::string* error = nullptr);

}  // namespace vt
