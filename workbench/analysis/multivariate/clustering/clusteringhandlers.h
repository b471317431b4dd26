#pragma once
// The commands of Tools > Cluster Analysis.

namespace vt {

void registerclusteringhandlers();

}  // namespace vt
