/*
 * Runs the registered drop functions in reverse order, once each.
 */
#include "platform/forms/keptforms.h"

#include <vector>

namespace vt::forms {

namespace {

std::vector<void (*)()>& keptformdrops() {
  static std::vector<void (*)()> drops;
  return drops;
}

}  // namespace

void registerkeptform(void (*drop)()) { keptformdrops().push_back(drop); }

void dropkeptforms() {
  std::vector<void (*)()> drops;
  // Emptied first, so a drop that registers again cannot disturb this loop.
  drops.swap(keptformdrops());
  for (auto it = drops.rbegin(); it != drops.rend(); ++it) (*it)();
}

}  // namespace vt::forms
