#pragma once
// The harness of the analysis commands' end-to-end tests: datasets written
// straight into the driver's working folder from literal values, the driver
// run on answers given as text, the datasets read back whole and the logs
// picked out of its output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "tests/support/literalds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {

class analysisvtrun : public vtrunner {
 protected:
  // The levels (rows of values) as dataset work/name; labels when given;
  // stored as dt (single precision when nodt).
  void writedataset(const std::string& name, const levels& cells, const std::vector<std::string>& rows = {},
                    const std::vector<std::string>& cols = {}, const std::vector<std::string>& mats = {},
                    datatype dt = nodt) const {
    writeliteraldataset(path("work/" + name), cells, rows, cols, mats, dt);
  }
  // An n x n matrix of zeros with the given ties set to 1 (1-based).
  static levels graph(std::int32_t n, const std::vector<std::pair<int, int>>& ties) {
    levels l(1, std::vector<std::vector<double>>(static_cast<std::size_t>(n),
                                                 std::vector<double>(static_cast<std::size_t>(n), 0)));
    for (const auto& [i, j] : ties) l[0][static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = 1;
    return l;
  }

  // Every level of work/name; nm 0 when it cannot be read.
  dsvalues readdataset(const std::string& name) const { return readliteraldataset(path("work/" + name)); }
  bool exists(const std::string& name) const { return std::filesystem::exists(path("work/" + name + ".##h")); }
  // The bytes of dataset work/name's header and data, to check that a refusal left it as it was.
  std::string pairbytes(const std::string& name) const {
    return readfile(path("work/" + name + ".##h")) + "|" + readfile(path("work/" + name + ".##d"));
  }

  // The driver on answers given as text, running the handlers.
  result runanswers(const std::string& answers, const std::vector<std::string>& handlers) const {
    {
      std::ofstream f(path("answers.txt"));
      f << answers;
    }
    result r = run(path("answers.txt"), handlers);
    if (std::getenv("VT_SHOWOUT")) std::fprintf(stderr, "%s\n%s\n", r.out.c_str(), r.err.c_str());
    return r;
  }
  // The text of the n-th log (1-based) in the driver's output; empty when none.
  static std::string logtext(const std::string& out, int n) {
    std::size_t at = 0;
    for (int k = 0; k < n; ++k) {
      at = out.find("=== log ", at);
      if (at == std::string::npos) return {};
      at += 8;
    }
    const std::size_t end = out.find("\n=== ", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }
  static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  // How often part occurs in text (overlaps counted): one box per failure.
  static std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t c = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++c;
    return c;
  }
};

}  // namespace vt::test
