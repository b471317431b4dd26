#pragma once

namespace vt {

// Publishes the scaling commands and the scatter plot viewer.
void registerscalinghandlers();

}  // namespace vt
