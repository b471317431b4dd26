#include <gtest/gtest.h>

#include "workbench/analysis/statistics/regression/umrqapfits.h"

namespace vt::test {
namespace {

TEST(mrqapfits, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace vt::test
