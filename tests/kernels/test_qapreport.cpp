// A golden log of the QAP reports: fixed data, seed and clock. The expected
// text (golden/qap_report.out) has LF line ends and no byte-order mark.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/urestrictedqap.h"
#include "kernels/qap/utqapcorr.h"
#include "tests/textio/textiotest.h"
#include "textio/ulogfile.h"

using namespace vt;

namespace {

class QapReport : public vt::test::textiotest {};

// v holds 25 values row by row while the matrix counts from 1: cell (2, 3) takes v[7].
void setmat(tsmat& m, const std::vector<float>& v) {
  ASSERT_TRUE(m.allocsize(5));
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) m.setvalue(i, j, v[static_cast<std::size_t>((i - 1) * 5 + (j - 1))]);
}

// Drops a leading byte-order mark and every carriage return, so that the log can be compared with
// a golden text that has neither.
std::string normalised(std::string s) {
  if (s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

}  // namespace

TEST_F(QapReport, GoldenLog) {
  sys::datetime t;
  t.year = 2024;
  t.month = 3;
  t.day = 5;
  t.hour = 14;
  t.minute = 3;
  t.second = 9;
  sys::setfixedclock(t);

  tsmat a, b;
  setmat(a, {0, 1, 0, 2, 1,  //
             1, 0, 3, 0, 0,  //
             0, 2, 0, 1, 4,  //
             1, 0, 1, 0, 2,  //
             3, 0, 0, 1, 0});
  setmat(b, {0, 2, 1, 0, 0,  //
             0, 0, 1, 0, 3,  //
             1, 0, 0, 2, 1,  //
             2, 0, 1, 0, 1,  //
             0, 1, 0, 2, 0});
  // Missing cells that meet under some permutations: the case count varies.
  a.setvalue(1, 5, 1E38f);
  // In the observed alignment the two gaps cost two of the 20 off-diagonal pairs, leaving 18;
  // where nodes 1 and 5 of a meet 2 and 4 of b the gaps coincide and 19 remain.
  b.setvalue(2, 4, 1E38f);
  {
    logfile log("QAP correlation", "");
    tqapcorr q;
    q.runobserved(a, b);
    // Seeded right before the run, which draws its permutations from this global generator; a draw
    // in between would shift the sequence and the logged p-values.
    globalseed = 11;
    q.runcorrpermutations(a, b, 100, true);
    tsmatds t;
    ASSERT_TRUE(q.table(t, "A", "B"));
    writematrix(log, t, pagesize, 10, 3, 1, "0", ".");

    tivec g;
    g.allocate(5, false);
    g.n = 5;
    // Nodes 1 and 2 trade places only with each other, and so do 3, 4 and 5: 2! * 3! = 12
    // arrangements.
    const int cats[5] = {1, 1, 2, 2, 2};
    for (int i = 1; i <= 5; ++i) g[i] = cats[i - 1];
    trqapcorr r;
    trqapcorrrec res;
    ASSERT_TRUE(r.run(a, b, g, 100, res, 11u));
    ASSERT_TRUE(r.table(t, "A", "B"));
    writematrix(log, t, pagesize, 10, 3, 1, "0", ".");
    ASSERT_TRUE(rqapglue(a, b, g, 50, res, t, 11u));
    writematrix(log, t, pagesize, 10, 3, 1, "0", ".");
    log.closelogfile();
    ASSERT_EQ(log.fn, file("vantorlog1.txt"));
  }
  const std::string got = normalised(readall(file("vantorlog1.txt")));
  const std::string golden = std::string(VT_GOLDEN) + "/qap_report.out";
  // An update run that changes the golden still fails, so new numbers cannot pass unseen; once
  // both texts agree, the comparison below decides.
  if (std::getenv("VT_UPDATE_GOLDEN") && readall(golden) != got) {
    writeall(golden, got);
    GTEST_FAIL() << "golden updated: " << golden << "; check its numbers by hand";
  }
  EXPECT_EQ(got, readall(golden));
}
