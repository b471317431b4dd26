// Integers typed into the drawing program's dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "drawing/model/vs_fields.h"

namespace vt {
namespace {

TEST(vsfields, integerboxes) {
  struct row {
    std::string text;
    bool ok;
    std::int32_t value;
  };
  const row rows[] = {
      {"12", true, 12},
      {"  12  ", true, 12},
      {"-3", true, -3},
      {"+4", true, 4},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"1 2", false, 0},
      {"1.5", false, 0},
      {"x1", false, 0},
      {"- 1", false, 0},
      {"12a", false, 0},
  };
  for (const auto& r : rows) {
    std::int32_t v = -99;
    EXPECT_EQ(vsfieldinteger(r.text, v), r.ok) << '"' << r.text << '"';
    EXPECT_EQ(v, r.ok ? r.value : -99) << '"' << r.text << '"';  // a refused text leaves the value
  }
}

}  // namespace
}  // namespace vt
