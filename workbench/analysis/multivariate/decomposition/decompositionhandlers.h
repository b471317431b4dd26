#pragma once

namespace vt {

// Publishes the decomposition commands: SVD, correspondence analysis, factor
// analysis and the eigen-decomposition of nonsymmetric matrices.
void registerdecompositionhandlers();

}  // namespace vt
