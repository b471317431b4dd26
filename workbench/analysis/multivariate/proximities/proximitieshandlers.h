#pragma once
// The similarity and dissimilarity commands of the Tools menu.

namespace vt {

void registerproximitieshandlers();

}  // namespace vt
