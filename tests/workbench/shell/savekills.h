#pragma once
// The commands whose save group the kill test stops at every rename, by
// their handlers (tests/workbench/shell/test_savekills_vtrun.cpp), so that
// the table of every command can hold its rows to them.
#include <string>
#include <vector>

namespace vt::test {

std::vector<std::string> savekillhandlers();

}  // namespace vt::test
