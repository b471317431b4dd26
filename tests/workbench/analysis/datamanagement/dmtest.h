#pragma once
// The data-management tests' harness: the analysis commands' one.
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {

using dmvtrun = analysisvtrun;

}  // namespace vt::test
