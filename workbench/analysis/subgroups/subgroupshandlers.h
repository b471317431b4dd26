#pragma once
// Publishes the commands of Network > Subgroups.
namespace vt {
void registersubgroupshandlers();
}  // namespace vt
