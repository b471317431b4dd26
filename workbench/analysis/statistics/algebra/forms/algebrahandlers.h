#pragma once
// The matrix algebra window of the Tools menu.

namespace vt {

void registeralgebrahandlers();

}  // namespace vt
