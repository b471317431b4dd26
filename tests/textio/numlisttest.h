#pragma once
// The fixture of the number-list tests: a small dataset saved in the test's
// own folder, and the values of a vector as a plain list.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "core/datasets/utsmatds.h"
#include "tests/textio/textiotest.h"

namespace vt::test {

using ints = std::vector<std::int32_t>;

inline ints values(const tivec& v) {
  ints r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v[i]);
  return r;
}

// "mydata", 3 x 4 single: row 1 and column 1 hold zeros (indicators), row 2
// none; the diagonal is 1, 2, 0.
//   1 0 1 0
//   4 2 3 1
//   0 5 0 7
class NumList : public textiotest {
 protected:
  void SetUp() override {
    textiotest::SetUp();
    ASSERT_TRUE(savematrix("mydata", {{1, 0, 1, 0}, {4, 2, 3, 1}, {0, 5, 0, 7}}, singledt));
  }

  // Saves the rows as the dataset name in the test's folder; true on success.
  bool savematrix(const std::string& name, std::initializer_list<std::initializer_list<float>> rows, datatype dt) {
    tsmatds m;
    const auto nr = static_cast<std::int32_t>(rows.size());
    const auto nc = static_cast<std::int32_t>(rows.begin()->size());
    if (!m.allocsize(nr, nc)) return false;
    std::int32_t i = 0;
    for (const auto& row : rows) {
      ++i;
      std::int32_t j = 0;
      for (float x : row) m.setvalue(i, ++j, x);
    }
    m.title = "fixture";
    const bool ok = m.save(file(name), dt);
    statuscode = 0;
    return ok;
  }

  const std::string ds = file("mydata");
};

}  // namespace vt::test
