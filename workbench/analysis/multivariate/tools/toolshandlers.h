#pragma once

namespace vt {

// Publishes the multivariate tools: consensus analysis.
void registertoolshandlers();

}  // namespace vt
