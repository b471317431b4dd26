#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/general/ucommon.h"
#include "kernels/linalg/umatroutines.h"
#include "platform/system/progress.h"
#include "tests/kernels/densetest.h"
#include "tests/support/testsupport.h"
#include "textio/utextfile.h"

using namespace vt;

TEST(Copyfile, CopiesAndReportsOpenAndCreateErrors) {
  test::tempfolder tmp;
  const std::string src = tmp.file("src.bin");
  std::string data(200000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  std::ofstream(src, std::ios::binary) << data;
  EXPECT_EQ(copyfile(src, tmp.file("copy.bin")), 0);
  EXPECT_EQ(test::readfile(tmp.file("copy.bin")), data);
  EXPECT_EQ(copyfile(src, src), 0);  // onto itself: nothing is lost
  EXPECT_EQ(test::readfile(src), data);
  EXPECT_EQ(copyfile(tmp.file("absent"), tmp.file("x")), ENOENT);
  EXPECT_EQ(copyfile(src, tmp.file("no/such/folder/x")), 100 * ENOENT);
  // A full device: the write error, not a success.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(copyfile(src, "/dev/full"), 101);
  }
  // The printer is a device, never a file named "prn".
  EXPECT_EQ(copyfile(src, "prn"), 100 * noprintererror);
  EXPECT_FALSE(std::filesystem::exists("prn"));
}

TEST(Algebrafunctionindex, SearchesFromTheEnd) {
  struct row {
    const char* name;
    std::int32_t index;
  };
  for (row r : {row{"sqrt", 21}, row{"squ", 20}, row{"ADD", 25}, row{"power", 14}, row{"pw", 0}, row{"cosine", 0},
                row{"xyz", 0}, row{"cos", 3}, row{"fcent", 72}, row{"abs", 1}})
    EXPECT_EQ(algebrafunctionindex(r.name), r.index) << r.name;
}

TEST(Matrixproduct, ProductsAndConformability) {
  smatrix a, b, c;
  test::setcells(a, 2, 3, {1, 0, 2, 0, 0, 0});
  test::setcells(b, 2, 2, {1, 2, 3, 4});
  test::setcells(c, 1, 1, {9});
  testing::internal::CaptureStdout();
  EXPECT_EQ(matrixproduct(c, a, b), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // the caller says it
  EXPECT_EQ(c.getvalue(1, 1), 9);

  test::setcells(a, 2, 2, {1, 2, 0, 0});
  test::setcells(b, 2, 3, {1, 0, 1, 0, 1, 1});
  a.rdvn.sput(1, "r");
  b.cdvn.sput(3, "c3");
  EXPECT_EQ(matrixproduct(c, a, b), 0);
  EXPECT_EQ(c.nr, 2);
  EXPECT_EQ(c.nc, 3);
  EXPECT_EQ(c.getvalue(1, 1), 1);
  EXPECT_EQ(c.getvalue(1, 2), 2);
  EXPECT_EQ(c.getvalue(1, 3), 3);
  EXPECT_EQ(c.getvalue(2, 3), 0);
  EXPECT_EQ(c.rdvn.sget(1), "r");
  EXPECT_EQ(c.cdvn.sget(3), "c3");
  sparserowproduct(a, b);
  EXPECT_EQ(a.getvalue(1, 3), 3);
  EXPECT_EQ(a.getvalue(2, 2), 0);  // the zero row
}

TEST(Varimax, SimpleStructureStaysAndRotatedStructureIsRecovered) {
  smatrix l;
  test::setcells(l, 4, 2, {0.8, 0, 0.7, 0, 0, 0.6, 0, 0.9});
  for (std::int32_t mode : {1, 2}) {
    smatrix r;
    r.copy(l);
    EXPECT_EQ(varimax(r, 2, mode), 0);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 2; ++j) EXPECT_EQ(r.getvalue(i, j), l.getvalue(i, j)) << mode;
  }
  // The same loadings rotated by 30 degrees, with a zero row, and k beyond
  // the columns: varimax turns them back (up to the order and signs of the
  // columns) and keeps the zero row and the row lengths.
  smatrix m;
  m.allocsize(5, 2);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  for (int i = 1; i <= 4; ++i) {
    const double x = l.getvalue(i, 1), y = l.getvalue(i, 2);
    m.setvalue(i, 1, static_cast<float>(c * x - s * y));
    m.setvalue(i, 2, static_cast<float>(s * x + c * y));
  }
  EXPECT_EQ(varimax(m, 5, 1), 0);
  for (int i = 1; i <= 4; ++i) {
    const double a = std::fabs(m.getvalue(i, 1)), b = std::fabs(m.getvalue(i, 2));
    EXPECT_NEAR(std::max(a, b), std::max(l.getvalue(i, 1), l.getvalue(i, 2)), 1e-5) << i;
    EXPECT_NEAR(std::min(a, b), 0, 1e-5) << i;
  }
  EXPECT_EQ(m.getvalue(5, 1), 0);
  EXPECT_EQ(m.getvalue(5, 2), 0);
}

TEST(Procrustes, IdentityForEqualMatricesAndARotationRecovered) {
  tsmat a, fitted, t;
  test::settsmat(a, 4, 2, {1, 0, 0, 1, 1, 1, 2, -1});
  double fit = 0.42;
  ASSERT_TRUE(procrustes(fitted, t, a, a, fit));
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) EXPECT_NEAR(t.getvalue(j, k), j == k ? 1 : 0, 1e-6);
  for (int i = 1; i <= 4; ++i)
    for (int k = 1; k <= 2; ++k) EXPECT_NEAR(fitted.getvalue(i, k), a.getvalue(i, k), 1e-6);
  EXPECT_EQ(fit, 0.42);

  // b = a rotated by 90 degrees: T is that rotation and the fit is perfect.
  tsmat b;
  test::settsmat(b, 4, 2, {0, 1, -1, 0, -1, 1, 1, 2});
  ASSERT_TRUE(procrustes(fitted, t, b, a, fit));
  EXPECT_NEAR(t.getvalue(1, 2), 1, 1e-6);
  EXPECT_NEAR(t.getvalue(2, 1), -1, 1e-6);
  EXPECT_NEAR(fit, 1, 1e-6);

  // A target with other rows than the source fits nothing.
  tsmat shortb, untouched;
  test::settsmat(shortb, 3, 2, {0, 1, -1, 0, -1, 1});
  EXPECT_FALSE(procrustes(untouched, t, shortb, a, fit));
  EXPECT_EQ(untouched.nr, 0);
}

TEST(Bonacich, SeriesAndInverseAgreeWithHandValues) {
  // A path 1 - 2 - 3: row sums (1, 2, 1), A^2 1 = (2, 2, 2).
  tsmat a, out;
  test::settsmat(a, 3, 3, {0, 1, 0, 1, 0, 1, 0, 1, 0});
  sys::testprogress p;
  EXPECT_TRUE(bonacichseries(out, a, 0, 0.5, &p));
  EXPECT_EQ(out.getvalue(1, 1), 1);
  EXPECT_EQ(out.getvalue(2, 1), 2);
  EXPECT_EQ(p.messages, (std::vector<std::string>{"", "Calculating matrix power 0"}));
  bonacichseries(out, a, 1, 0.5, nullptr);
  EXPECT_EQ(out.getvalue(1, 1), 2);  // 1 + 0.5 * 2
  EXPECT_EQ(out.getvalue(2, 1), 3);
  bonacichseries(out, a, -1, 0.5, nullptr);
  EXPECT_EQ(out.getvalue(2, 1), 0);

  tsmat a2, inv;
  a2.copyvalues(a);
  ASSERT_TRUE(bonacichinverse(inv, a2, &p, 0));
  EXPECT_NEAR(inv.getvalue(1, 1), 1, 1e-6);
  EXPECT_NEAR(inv.getvalue(2, 1), 2, 1e-6);
  EXPECT_EQ(p.messages.back(), "Inverse completed.");

  // beta 0.3 (below 1 / sqrt 2): the long series converges to the inverse:
  // (I - 0.3 A)^-1 A 1 by hand is (1.6, 2.6, 1.6) / 0.82.
  a2.copyvalues(a);
  ASSERT_TRUE(bonacichinverse(inv, a2, nullptr, 0.3));
  bonacichseries(out, a, 200, 0.3, nullptr);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(inv.getvalue(i, 1), out.getvalue(i, 1), 1e-5);
  EXPECT_NEAR(inv.getvalue(1, 1), 1.6 / 0.82, 1e-5);
  EXPECT_NEAR(inv.getvalue(2, 1), 2.6 / 0.82, 1e-5);
  // beta 1: I - A has a negative eigenvalue (1 - sqrt 2); solving
  // (I - A) x = (1, 2, 1) by hand gives (-3, -4, -3).
  a2.copyvalues(a);
  ASSERT_TRUE(bonacichinverse(inv, a2, nullptr, 1));
  EXPECT_NEAR(inv.getvalue(1, 1), -3, 1e-5);
  EXPECT_NEAR(inv.getvalue(2, 1), -4, 1e-5);
  EXPECT_NEAR(inv.getvalue(3, 1), -3, 1e-5);

  // Near the critical beta the inverse is solved, not cut: of r = (1, 2, 1)
  // along the eigenvectors (1, +-sqrt 2, 1) / 2 of A, 1 + sqrt 2 goes over
  // 1 - beta sqrt 2 = +-1e-4 and 1 - sqrt 2 over 1 + beta sqrt 2, so x =
  // (1 + sqrt 2) / e (1, sqrt 2, 1) / 2 + (1 - sqrt 2) / (2 - e) (1, -sqrt 2, 1) / 2
  // (about +-12071 at node 1; numpy's solve agrees), solved in double cells.
  for (const double e : {1e-4, -1e-4}) {
    a2.copyvalues(a);
    ASSERT_TRUE(bonacichinverse(inv, a2, nullptr, (1 - e) / std::sqrt(2.0)));
    const double big = (1 + std::sqrt(2.0)) / e / 2, small = (1 - std::sqrt(2.0)) / (2 - e) / 2;
    EXPECT_NEAR(inv.getvalue(1, 1), big + small, 1e-7 * std::fabs(big)) << e;
    EXPECT_NEAR(inv.getvalue(2, 1), std::sqrt(2.0) * (big - small), 1e-7 * std::fabs(big)) << e;
    EXPECT_NEAR(inv.getvalue(3, 1), big + small, 1e-7 * std::fabs(big)) << e;
  }
  // At the critical beta itself I - beta A is singular up to its cells'
  // rounding: that eigenvalue is left out and only (1 - sqrt 2) / 2 stays.
  a2.copyvalues(a);
  ASSERT_TRUE(bonacichinverse(inv, a2, nullptr, 1 / std::sqrt(2.0)));
  const double along = (1 - std::sqrt(2.0)) / 2 / 2;
  EXPECT_NEAR(inv.getvalue(1, 1), along, 1e-5);
  EXPECT_NEAR(inv.getvalue(2, 1), -std::sqrt(2.0) * along, 1e-5);
  EXPECT_NEAR(inv.getvalue(3, 1), along, 1e-5);
  // The directed cycle 1 -> 2 -> 3 -> 1 (not symmetric: the decomposition)
  // at beta (1 - 1e-4): (I - beta A)^-1 A 1 is 1 / (1 - beta) = 1e4 at each node.
  {
    tsmat c;
    test::settsmat(c, 3, 3, {0, 1, 0, 0, 0, 1, 1, 0, 0});
    ASSERT_TRUE(bonacichinverse(inv, c, nullptr, 1 - 1e-4));
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(inv.getvalue(i, 1), 1e4, 1e-2) << i;
    // In-scores too: the column sums are 1 as well.
    test::settsmat(c, 3, 3, {0, 1, 0, 0, 0, 1, 1, 0, 0});
    tsvec os, is;
    ASSERT_TRUE(bonacichinverseboth(os, is, c, 1 - 1e-4, nullptr));
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(os.getvalue(i), 1e4, 1e-6) << i;
      EXPECT_NEAR(is.getvalue(i), 1e4, 1e-6) << i;
    }
  }

  // Directed 1 -> 2 -> 3: out-scores M r, in-scores M^T c.
  tsmat d;
  test::settsmat(d, 3, 3, {0, 1, 0, 0, 0, 1, 0, 0, 0});
  tsvec os, is;
  ASSERT_TRUE(bonacichinverseboth(os, is, d, 0.5, nullptr));
  // (I - 0.5 A)^-1 = I + 0.5 A + 0.25 A^2; r = (1, 1, 0), c = (0, 1, 1).
  EXPECT_NEAR(os.getvalue(1), 1.5, 1e-6);
  EXPECT_NEAR(os.getvalue(2), 1, 1e-6);
  EXPECT_NEAR(os.getvalue(3), 0, 1e-6);
  EXPECT_NEAR(is.getvalue(1), 0, 1e-6);
  EXPECT_NEAR(is.getvalue(2), 1, 1e-6);
  EXPECT_NEAR(is.getvalue(3), 1.5, 1e-6);
}

TEST(Varimax, ResultIsAMaximumOfTheCriterion) {
  // Kaiser's criterion on the row-normalised loadings: sum over columns of
  // n sum l^4 - (sum l^2)^2 for varimax, sum l^4 for quartimax. No small
  // turn of any pair of columns may raise it.
  smatrix l;
  test::randomcells(l, 12, 3, 91);
  for (std::int32_t mode : {1, 2}) {
    smatrix r;
    r.copy(l);
    ASSERT_EQ(varimax(r, 3, mode), 0);
    auto criterion = [&](const smatrix& m) {
      long double total = 0;
      for (int j = 1; j <= 3; ++j) {
        long double s2 = 0, s4 = 0;
        for (int i = 1; i <= 12; ++i) {
          long double nn = 0;
          for (int k = 1; k <= 3; ++k) nn += static_cast<long double>(m.getvalue(i, k)) * m.getvalue(i, k);
          const long double x = m.getvalue(i, j) * m.getvalue(i, j) / nn;
          s2 += x;
          s4 += x * x;
        }
        total += mode == 1 ? 12 * s4 - s2 * s2 : s4;
      }
      return static_cast<double>(total);
    };
    const double best = criterion(r);
    for (int p = 1; p <= 2; ++p)
      for (int q = p + 1; q <= 3; ++q)
        for (double t : {-0.02, 0.02}) {
          smatrix turned;
          turned.copy(r);
          for (int i = 1; i <= 12; ++i) {
            const double x = r.getvalue(i, p), y = r.getvalue(i, q);
            turned.setvalue(i, p, static_cast<float>(std::cos(t) * x + std::sin(t) * y));
            turned.setvalue(i, q, static_cast<float>(-std::sin(t) * x + std::cos(t) * y));
          }
          EXPECT_LE(criterion(turned), best + 1e-6) << mode << " " << p << q << " " << t;
        }
    // The rotation keeps each row's length.
    for (int i = 1; i <= 12; ++i) {
      double a = 0, b = 0;
      for (int k = 1; k <= 3; ++k) {
        a += l.getvalue(i, k) * l.getvalue(i, k);
        b += r.getvalue(i, k) * r.getvalue(i, k);
      }
      EXPECT_NEAR(a, b, 1e-5);
    }
  }
}
