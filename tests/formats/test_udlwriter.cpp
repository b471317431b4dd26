// The DL writer: the header lines, the eight data formats with their
// automatic widths and decimals, missing cells, page-width breaks, and
// files written in every format read back by the DL reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "tests/formats/dltest.h"
#include "textio/utextfile.h"
#include "formats/dl/udlfile.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlwriter.h"

namespace vt::test {
namespace {

// A first-generation matrix from rows of values (missingvalue for a missing cell).
void fillmatrix(smatrix& m, const std::vector<std::vector<extended>>& rows) {
  const auto nr = static_cast<std::int32_t>(rows.size());
  const auto nc = static_cast<std::int32_t>(rows.front().size());
  ASSERT_EQ(m.allocsize(nr, nc), 0);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) m.fput(i, j, rows[i - 1][j - 1]);
}

void labelsof(lvector& v, const std::vector<std::string>& s) {
  for (std::size_t i = 0; i < s.size(); ++i) v.sput(static_cast<std::int32_t>(i + 1), s[i]);
}

const std::vector<std::vector<extended>> path3 = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};

class dlwriter : public dltest {
 protected:
  // What writedldata writes for matrix 1 of m, line ends as LF.
  std::string data(const smatrix& m, std::int32_t format, bool diagonal = true, float cutoff = 0.0001f,
                   std::int32_t model = 2, std::int32_t decimals = -1, std::int32_t width = -1,
                   std::int32_t pagewidth = 1000000, bool embedrow = false, bool embedcol = false) {
    textfile f;
    const std::string p = file("out.txt");
    EXPECT_EQ(opentextfile(f, p, 'W', true), 0);
    writedldata(f, m, 1, cutoff, model, format, decimals, width, pagewidth, " ", false, embedcol, embedrow, diagonal);
    closetextfile(f);
    return lf(readfile(p));
  }
  std::string header(const smatrix& m, std::int32_t format, bool diagonal, std::int32_t model = 2) {
    textfile f;
    const std::string p = file("hdr.txt");
    EXPECT_EQ(opentextfile(f, p, 'W', true), 0);
    writedlheader(f, m.nr, m.nc, model, format, diagonal, m.title, false, false, false, m.df.ldvn, m.cdvn, m.rdvn,
                  m.df.nl);
    closetextfile(f);
    return lf(readfile(p));
  }
  static std::string lf(std::string s) {
    std::string out;
    for (char c : s)
      if (c != '\r') out += c;
    return out;
  }
};

TEST_F(dlwriter, SquareFormatsWithAutomaticWidthAndDecimals) {
  smatrix m;
  fillmatrix(m, path3);
  // 0/1 values: decimals 0, width rangewidth(0, 0, 1) - 1 = 1.
  EXPECT_EQ(data(m, dlfullmatrix), " 0 1 0\n 1 0 1\n 0 1 0\n");
  EXPECT_EQ(data(m, dlfullmatrix, false), " 1 0\n 1 1\n 0 1\n");
  EXPECT_EQ(data(m, dllowerhalf), " 0\n 1 0\n 0 1 0\n");
  EXPECT_EQ(data(m, dllowerhalf, false), " 1\n 0 1\n");
  EXPECT_EQ(data(m, dlupperhalf), " 0 1 0\n 0 1\n 0\n");
  EXPECT_EQ(data(m, dlupperhalf, false), " 1 0\n 1\n");
  // A given width and decimals are used as they are.
  EXPECT_EQ(data(m, dllowerhalf, true, 0.0001f, 2, 1, 4), "  0.0\n  1.0  0.0\n  0.0  1.0  0.0\n");
}

TEST_F(dlwriter, ValuesBetweenMinusOneAndOneAreNotWhole) {
  decimals = 3;
  smatrix m;
  fillmatrix(m, {{0, 0.5}, {0.5, 0}});
  // Decimals from the setting; "0.500" prints in 5 characters plus a blank, so width 5.
  EXPECT_EQ(data(m, dlfullmatrix), " 0.000 0.500\n 0.500 0.000\n");
  fillmatrix(m, {{0, 2.5}, {12, 0}});
  EXPECT_EQ(data(m, dlfullmatrix), "  0.000  2.500\n 12.000  0.000\n");
}

TEST_F(dlwriter, MissingCellsAreQuestionMarksAndTheSymbolIsRestored) {
  missingsymbol = "NA";
  smatrix m;
  fillmatrix(m, {{0, missingvalue, 10}, {1, 0, 1}, {0, 1, 0}});
  EXPECT_EQ(data(m, dlfullmatrix), "  0  ? 10\n  1  0  1\n  0  1  0\n");
  EXPECT_EQ(missingsymbol, "NA");
  // Edge lists say so; node lists cannot, and leave the cell out rather
  // than make it a tie.
  EXPECT_EQ(data(m, dledgelist1, true, 1), "  1  2  ?\n  1  3 10\n  2  1  1\n  2  3  1\n  3  2  1\n!\n");
  EXPECT_EQ(data(m, dlnodelist1, true, 1), " 1  3\n 2  1  3\n 3  2\n!\n");
  EXPECT_EQ(data(m, dlnodelist1b, true, 1), "1   3\n2   1  3\n1   2\n");
}

TEST_F(dlwriter, NodeListsByCutoff) {
  smatrix m;
  fillmatrix(m, path3);
  EXPECT_EQ(data(m, dlnodelist1), "1 2\n2 1 3\n3 2\n!\n");
  EXPECT_EQ(data(m, dlnodelist2), "1 2\n2 1 3\n3 2\n!\n");
  EXPECT_EQ(data(m, dlnodelist1, true, 0), "1 1 2 3\n2 1 2 3\n3 1 2 3\n!\n");
  EXPECT_EQ(data(m, dlnodelist1b), "1  2\n2  1 3\n1  2\n");
  labelsof(m.rdvn, {"a", "b", "c"});
  labelsof(m.cdvn, {"a", "b", "c"});
  // Labels are quoted; the field is still the automatic width.
  EXPECT_EQ(data(m, dlnodelist1, true, 0.0001f, 2, -1, -1, 1000000, true, true),
            "\"a\" \"b\"\n\"b\" \"a\" \"c\"\n\"c\" \"b\"\n!\n");
}

TEST_F(dlwriter, EdgeLists) {
  smatrix m;
  fillmatrix(m, {{1, 2, 0}, {2, 0, 3}, {0, 3, 0}});
  // Undirected: the lower triangle, with the diagonal when it is written.
  EXPECT_EQ(data(m, dledgelist1, true, 0.0001f, 1), " 1 1 1\n 2 1 2\n 3 2 3\n!\n");
  EXPECT_EQ(data(m, dledgelist1, false, 0.0001f, 1), " 2 1 2\n 3 2 3\n!\n");
  // Directed and EDGELIST2: every tie, the diagonal flag aside.
  const std::string all = " 1 1 1\n 1 2 2\n 2 1 2\n 2 3 3\n 3 2 3\n!\n";
  EXPECT_EQ(data(m, dledgelist1, false), all);
  EXPECT_EQ(data(m, dledgelist2, false), all);
  EXPECT_EQ(header(m, dledgelist1, true, 1), "DL\nN=3\nFORMAT = EDGELIST1 DIAGONAL ABSENT\nSYM = YES\nDATA:\n");
  EXPECT_EQ(header(m, dledgelist1, true, 2), "DL\nN=3\nFORMAT = EDGELIST1 DIAGONAL ABSENT\nDATA:\n");
}

TEST_F(dlwriter, HeaderLines) {
  smatrix m;
  fillmatrix(m, std::vector<std::vector<extended>>(5, std::vector<extended>(7, 0)));
  EXPECT_EQ(header(m, dlfullmatrix, true), "DL\nNR=5, NC=7\nFORMAT = FULLMATRIX DIAGONAL PRESENT\nDATA:\n");
  fillmatrix(m, {{0, 1}, {1, 0}});
  m.title = "Two friends";
  labelsof(m.rdvn, {"ann", "bob"});
  labelsof(m.cdvn, {"\"ann\"", "bob"});
  m.df.setnl(2);
  labelsof(m.df.ldvn, {"like", "help"});
  EXPECT_EQ(header(m, dllowerhalf, false),
            "DL\nN=2 NM=2\nTITLE = \"Two friends\"\nFORMAT = LOWERHALF DIAGONAL ABSENT\n"
            "ROW LABELS:\n\"ann\"\n\"bob\"\nCOLUMN LABELS:\n\"ann\"\n\"bob\"\nLEVEL LABELS:\n\"like\"\n\"help\"\n"
            "DATA:\n");
}

TEST_F(dlwriter, EmbeddedLabelsAndMatrixLabelLine) {
  smatrix m;
  fillmatrix(m, path3);
  labelsof(m.rdvn, {"a", "bb", "c"});
  labelsof(m.cdvn, {"x", "y", "z"});
  labelsof(m.df.ldvn, {"r1"});
  textfile f;
  const std::string p = file("e.txt");
  ASSERT_EQ(opentextfile(f, p, 'W', true), 0);
  writedldata(f, m, 1, 0.0001f, 2, dlfullmatrix, -1, -1, 1000000, " ", true, true, true, true);
  closetextfile(f);
  EXPECT_EQ(lf(readfile(p)), "\"r1\"\n     \"x\" \"y\" \"z\"\n \"a\" 0 1 0\n\"bb\" 1 0 1\n \"c\" 0 1 0\n");
}

TEST_F(dlwriter, PageWidthBreaksRowsAndUnwritableFormatsSaySo) {
  smatrix m;
  fillmatrix(m, {{1, 2, 3, 4, 5}});
  // A step of 2: lines of at most 6 characters.
  EXPECT_EQ(data(m, dlfullmatrix, true, 0.0001f, 2, -1, -1, 6), " 1 2 3\n 4 5\n");
  EXPECT_EQ(data(m, dlpartition), dlnowriter);
  EXPECT_FALSE(dlhaswriter(dlpartition));
  for (std::int32_t code : {1, 2, 3, 4, 5, 6, 8, 19}) EXPECT_TRUE(dlhaswriter(code)) << code;
}

// Files written in each writable format and read back by the DL reader:
// the same values and labels, missing cells kept where the format says "?".
// Without a separator ("Guarantee space: No") every number keeps a blank
// before it: the automatic width takes the blank rangewidth counts, a fixed
// width that a number fills gets one; the file reads back as written.
TEST_F(dlwriter, WithoutASeparatorNumbersStayApart) {
  const std::vector<std::vector<extended>> values = {{0, 12, 34}, {12, 0, 5}, {34, 5, 0}};
  struct row {
    std::int32_t format, width;
    std::string text;
  };
  const row cases[] = {
      {dlfullmatrix, -1, "  0 12 34\n 12  0  5\n 34  5  0\n"},
      {dlfullmatrix, 0, "  0 12 34\n 12  0  5\n 34  5  0\n"},
      {dlfullmatrix, 2, " 0 12 34\n12 0 5\n34 5 0\n"},
      {dllowerhalf, -1, "  0\n 12  0\n 34  5  0\n"},
      {dledgelist2, 1, "1 2 12\n1 3 34\n2 1 12\n2 3 5\n3 1 34\n3 2 5\n!\n"},
  };
  for (const row& c : cases) {
    SCOPED_TRACE(dlformatname(c.format) + " width " + std::to_string(c.width));
    smatrix m;
    fillmatrix(m, values);
    const std::string p = file("apart.txt");
    textfile f;
    ASSERT_EQ(opentextfile(f, p, 'W', true), 0);
    writedlheader(f, 3, 3, 2, c.format, true, "", false, false, false, m.df.ldvn, m.cdvn, m.rdvn, 1);
    writedldata(f, m, 1, 0.0001f, 2, c.format, -1, c.width, 1000000, "", false, false, false, true);
    closetextfile(f);
    const std::string text = lf(readfile(p));
    EXPECT_EQ(text.substr(text.find("DATA:\n") + 6), c.text);
    dlcontents in;
    ASSERT_EQ(readdlfile(p, in), 0) << in.problem << "\n" << text;
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 3; ++j) EXPECT_EQ(in.levels[0]->fget(i, j), values[i - 1][j - 1]) << i << "," << j;
  }
}

TEST_F(dlwriter, EveryFormatReadsBack) {
  const std::vector<std::vector<extended>> valued = {
      {0, 2, missingvalue, 1}, {2, 0, 3, 0}, {missingvalue, 3, 0, 1.5}, {1, 0, 1.5, 0}};
  const std::vector<std::vector<extended>> binary = {{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
  struct row {
    std::int32_t format;
    bool valuedata;  // else binary
    bool missingkept;
  };
  const row cases[] = {{dlfullmatrix, true, true},   {dllowerhalf, true, true},  {dlupperhalf, true, true},
                       {dledgelist1, true, true},    {dledgelist2, true, true},  {dlnodelist1, false, false},
                       {dlnodelist1b, false, false}, {dlnodelist2, false, false}};
  const std::vector<std::string> labels = {"ann", "bob", "cat", "dan"};
  for (const row& c : cases) {
    SCOPED_TRACE(dlformatname(c.format));
    smatrix m;
    const auto& values = c.valuedata ? valued : binary;
    fillmatrix(m, values);
    labelsof(m.rdvn, labels);
    labelsof(m.cdvn, labels);
    m.df.setnl(2);
    labelsof(m.df.ldvn, {"like", "help"});
    // Asked everywhere; formats whose data carry no labels list them only.
    const bool embed = true;
    const std::string p = file("rt.txt");
    textfile f;
    ASSERT_EQ(opentextfile(f, p, 'W', true), 0);
    writedlheader(f, 4, 4, 2, c.format, true, "round trip", embed, embed, embed, m.df.ldvn, m.cdvn, m.rdvn, 2);
    for (std::int32_t k = 1; k <= 2; ++k)
      writedldata(f, m, k, 0.0001f, 2, c.format, -1, -1, 1000000, " ", embed, embed, embed, true);
    closetextfile(f);

    dlcontents in;
    ASSERT_EQ(readdlfile(p, in), 0) << in.problem << "\n" << readfile(p);
    ASSERT_EQ(in.nm, 2);
    EXPECT_EQ(in.title, "round trip");
    for (std::int32_t i = 1; i <= 4; ++i) {
      EXPECT_EQ(in.rlab.getvalue(i), labels[i - 1]);
      EXPECT_EQ(in.clab.getvalue(i), labels[i - 1]);
    }
    EXPECT_EQ(in.mlab.getvalue(1), "like");
    EXPECT_EQ(in.mlab.getvalue(2), "help");
    for (std::int32_t k = 1; k <= 2; ++k)
      for (std::int32_t i = 1; i <= 4; ++i)
        for (std::int32_t j = 1; j <= 4; ++j) {
          const extended want = values[i - 1][j - 1];
          const extended got = in.levels[k - 1]->fget(i, j);
          if (want >= missingthreshold) {
            if (c.missingkept) {
              EXPECT_GE(got, missingthreshold) << k << ":" << i << "," << j;
            } else {
              EXPECT_EQ(got, 0) << k << ":" << i << "," << j;
            }
          } else {
            EXPECT_EQ(got, want) << k << ":" << i << "," << j;
          }
        }
  }
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// A label is written in quotes its reader closes it with: double quotes,
// apostrophes in the header and the typographic pair in the data when it
// holds a double quote; one that holds both kinds is refused by name.
TEST(dllabels, QuotesTheReadersClose) {
  const struct {
    const char* label;
    const char* header;
    const char* data;
  } cases[] = {
      {"a b", "\"a b\"", "\"a b\""},     {"", "\"\"", "\"\""},
      {"o'k", "\"o'k\"", "\"o'k\""},     {"q\"t", "'q\"t'", "\xE2\x80\x9Cq\"t\xE2\x80\x9D"},
      {"\"ann\"", "\"ann\"", "\"ann\""},  // an enclosing pair is not doubled
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dlheaderlabel(c.label), c.header) << c.label;
    EXPECT_EQ(dldatalabel(c.label), c.data) << c.label;
  }
  try {
    dlheaderlabel("it's \"x\"y");
    ADD_FAILURE() << "a header label with both quotes was written";
  } catch (const efailure& e) {
    EXPECT_NE(std::string(e.what()).find("The label it's \"x\"y holds both kinds of quotes"), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(dldatalabel("q\"t\xE2\x80\x9D"), efailure);
}

}  // namespace
}  // namespace vt::test
