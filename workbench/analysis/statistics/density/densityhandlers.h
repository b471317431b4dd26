#pragma once
// Network > Compare densities.

namespace vt {

void registerdensityhandlers();

}  // namespace vt
