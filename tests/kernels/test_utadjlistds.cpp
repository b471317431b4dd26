#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/utadjlistds.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "tests/kernels/graphs.h"
#include "tests/support/testsupport.h"

using namespace vt;
using test::listof;
using v32 = std::vector<std::int32_t>;
using bytes = std::vector<unsigned char>;

namespace {

class Adjlistds : public ::testing::Test {
 protected:
  test::tempfolder dir{"vt_adjlistds"};
  void SetUp() override {
    statuscode = 0;
    resetsettings();
    sys::scriptedhandler().clear();
    sys::setfixedclock(sys::datetime{2024, 3, 5, 10, 20, 30, 0});
  }
  void TearDown() override { sys::clearfixedclock(); }
  std::string ds(const std::string& name) const { return dir.file(name); }
  std::vector<std::string> shown() const { return test::shownmessages(); }
  bytes read(const std::string& file) const {
    std::ifstream f(file, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(f), {});
  }
  void write(const std::string& file, const bytes& b) const {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // 1 -> 3, 1 -> 2, 3 -> 1 over 3 nodes, with labels and a title.
  template <class lists>
  void sample(lists& g) {
    test::build(g, 3, {{1, 3}, {1, 2}, {3, 1}}, false);
    g.title = "Sample";
    g.rdvn.allocsize(3, true);
    for (std::int32_t i = 1; i <= 3; ++i) g.rdvn.setvalue(i, "n" + std::to_string(i));
  }
};

void put32(bytes& b, std::size_t at, std::int32_t v) {
  for (int s = 0; s < 4; ++s) b[at + s] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * s));
}

TEST_F(Adjlistds, SavedAsZeroOneSinglesAndLoadedBack) {
  tadjlistds g;
  sample(g);
  ASSERT_TRUE(g.save(ds("g")));
  // The body: three rows of three singles, 1 where an arc is.
  const bytes body = read(ds("g") + ".##d");
  ASSERT_EQ(body.size(), 36u);
  tsmatds m;
  ASSERT_TRUE(m.load(ds("g")));
  EXPECT_EQ(m.ds.infile.dt, singledt);
  EXPECT_EQ(m.getvalue(1, 2), 1.0f);
  EXPECT_EQ(m.getvalue(1, 3), 1.0f);
  EXPECT_EQ(m.getvalue(3, 1), 1.0f);
  EXPECT_EQ(m.getvalue(2, 1), 0.0f);

  tadjlistds h;
  ASSERT_TRUE(h.load(ds("g")));
  EXPECT_EQ(h.nr, 3);
  EXPECT_EQ(h.title, "Sample");
  EXPECT_EQ(h.getrowlabel(2), "n2");
  EXPECT_EQ(listof(h, 1), (v32{2, 3}));  // ascending once stored as a matrix
  EXPECT_EQ(listof(h, 3), (v32{1}));
  EXPECT_EQ(h.nalter(2), 0);
  tefficientadjlistds e;
  ASSERT_TRUE(e.load(ds("g")));
  EXPECT_EQ(listof(e, 1), (v32{2, 3}));
}

TEST_F(Adjlistds, NodeListBodiesKeepTheirOrder) {
  tefficientadjlistds g;
  sample(g);
  ASSERT_TRUE(g.save(ds("nl"), nodelistdt));
  // Row records: count then alters, ascending (the 0/1 rows of the lists).
  bytes body = read(ds("nl") + ".##d");
  ASSERT_EQ(body.size(), 4u * 6);
  // A body written elsewhere may list alters in any order: 3 before 2.
  put32(body, 4, 3);
  put32(body, 8, 2);
  write(ds("nl") + ".##d", body);
  tadjlistds h;
  ASSERT_TRUE(h.load(ds("nl")));
  EXPECT_EQ(listof(h, 1), (v32{3, 2}));
  EXPECT_EQ(listof(h, 3), (v32{1}));
}

TEST_F(Adjlistds, CorruptNodeListsFailCleanly) {
  tadjlistds g;
  sample(g);
  ASSERT_TRUE(g.save(ds("bad"), nodelistdt));
  const bytes good = read(ds("bad") + ".##d");  // 2 3 2 | 0 | 1 1
  struct cse {
    const char* what;
    std::function<void(bytes&)> spoil;
  };
  const std::vector<cse> cases = {
      {"count past the nodes", [](bytes& b) { put32(b, 0, 99); }},
      {"negative count", [](bytes& b) { put32(b, 0, -1); }},
      {"alter 0", [](bytes& b) { put32(b, 4, 0); }},
      {"alter past the nodes", [](bytes& b) { put32(b, 8, 4); }},
      {"body cut short", [](bytes& b) { b.resize(b.size() - 2); }},
      {"rows missing", [](bytes& b) { b.resize(12); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bytes b = good;
    c.spoil(b);
    write(ds("bad") + ".##d", b);
    sys::scriptedhandler().clear();
    tadjlistds h;
    test::build(h, 3, {{2, 2}}, false);
    EXPECT_FALSE(h.load(ds("bad")));
    EXPECT_EQ(statuscode, 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].rfind("ERROR: Cannot read dataset " + ds("bad") + ": ", 0), 0u) << shown()[0];
    EXPECT_EQ(listof(h, 2), (v32{2}));  // the lists as they were
    EXPECT_EQ(h.nalter(1), 0);
  }
}

TEST_F(Adjlistds, StoredDatatypesAndShortBodies) {
  tsmatds m;
  ASSERT_TRUE(m.allocsize(2, 2));
  m.setvalue(1, 2, 3);
  m.setvalue(2, 1, -2);
  m.setvalue(2, 2, 1E38f);  // missing: no arc
  for (datatype d : {bytedt, smallintdt, singledt, integerdt}) {
    SCOPED_TRACE(static_cast<int>(d));
    ASSERT_TRUE(m.save(ds("t"), d));
    tadjlistds h;
    ASSERT_TRUE(h.load(ds("t")));
    EXPECT_EQ(listof(h, 1), (v32{2}));
    EXPECT_EQ(h.nalter(2), d == bytedt ? 1 : 0);  // a byte keeps -2's low bits: not 0, an arc
  }
  bytes body = read(ds("t") + ".##d");
  body.resize(body.size() - 1);
  write(ds("t") + ".##d", body);
  tadjlistds h;
  EXPECT_FALSE(h.load(ds("t")));
  EXPECT_EQ(statuscode, 1);

  // A body in a datatype the lists do not read is refused; the lists stay.
  const std::string fn = dir.file("doubles.bin");
  {
    std::ofstream f(fn, std::ios::binary);
    f << std::string(32, '\x40');
  }
  ufile f;
  ASSERT_EQ(f.open(fn, 'R'), 0);
  f.dt = doubledt;
  tadjlist g;
  test::build(g, 2, {{1, 2}}, false);
  EXPECT_THROW(g.loadmat(f), einouterror);
  EXPECT_EQ(g.arccount(), 1);
}

TEST_F(Adjlistds, LevelByLevel) {
  tsmat3ds s;
  ASSERT_TRUE(s.allocsize(3, 3, 2));
  s.setvalue(1, 1, 2, 1);
  s.setvalue(2, 3, 1, 1);
  s.setvalue(2, 3, 2, 0.5f);
  ASSERT_TRUE(s.save(ds("stack")));
  tefficientadjlistds e;
  ASSERT_TRUE(e.loadhdr(ds("stack")));
  EXPECT_EQ(e.nm, 2);
  ASSERT_TRUE(e.loaddat());
  EXPECT_EQ(listof(e, 1), (v32{2}));
  EXPECT_EQ(e.nalter(3), 0);
  ASSERT_TRUE(e.loaddat());
  EXPECT_EQ(e.nalter(1), 0);
  EXPECT_EQ(listof(e, 3), (v32{1, 2}));

  // A whole save of a list read from a stack declares one level.
  ASSERT_TRUE(e.save(ds("one")));
  tsmat3ds back;
  ASSERT_TRUE(back.load(ds("one")));
  EXPECT_EQ(back.nm, 1);
  EXPECT_EQ(back.getvalue(1, 3, 2), 1.0f);
}

}  // namespace
