/*
 * Checks typed binary files by comparing them with bytes laid out by hand. For loads, encode
 * builds the stored bytes, writefile puts them on disk, and a ufile converts them from its dt to
 * the memory type passed in; for saves, readfile fetches the raw bytes after the file is closed.
 * Failures show up in three ways: a nonzero statuscode, a message recorded by the scripted
 * handler, or an einouterror. The first two outlast a call, so tests clear them before checking
 * the next failure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/datasets/ufile.h"
#include "platform/system/messages.h"
#include "tests/support/testsupport.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

using bytes = std::vector<unsigned char>;

// Gives each test its own empty directory and a clean status code and message list. Tests that
// open bare names move the working directory there, and TearDown moves it back.
class Ufile : public ::testing::Test {
 protected:
  fs::path dir;
  fs::path oldcwd;

  void SetUp() override {
    // The process id separates test programs running at the same time, the counter separates the
    // tests within one, so the third fixture ends in _3.
    static int counter = 0;
    dir = fs::temp_directory_path() / ("vt_ufile_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(dir);
    oldcwd = fs::current_path();
    statuscode = 0;
    sys::scriptedhandler().clear();
  }
  void TearDown() override {
    // Leave the directory before deleting it: a process whose working directory is gone gets an
    // error from the next current_path().
    fs::current_path(oldcwd);
    // With an error code remove_all reports a failed clean-up there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string path(const std::string& name) const { return (dir / name).string(); }

  // The stream closes on return, so the bytes are on disk before a ufile opens the same name. An
  // existing file is replaced.
  void writefile(const std::string& name, const bytes& b) const {
    std::ofstream o(path(name), std::ios::binary);
    o.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // A file that cannot be opened reads as empty, so a comparison with expected bytes fails rather
  // than throws.
  bytes readfile(const std::string& name) const {
    std::ifstream i(path(name), std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(i), {});
  }
  std::vector<std::string> shown() const { return test::shownmessages(); }
};

// Stored values as the file holds them (little-endian, field by field).
bytes encode(datatype dt, const std::vector<long double>& v) {
  bytes b;
  for (long double x : v) {
    unsigned char t[10];
    switch (dt) {
      case bytedt:
      case booleandt:
        // The value is kept as it is, even for booleandt, so a test can store a 3 and see how a
        // true other than 1 loads.
        b.push_back(static_cast<unsigned char>(x));
        break;
      case smallintdt: {
        auto s = static_cast<std::int16_t>(x);
        b.push_back(s & 0xFF);
        b.push_back((s >> 8) & 0xFF);
        break;
      }
      case integerdt: {
        // Goes through the signed type first, because converting a negative real straight to an
        // unsigned type is undefined. -1 becomes FF FF FF FF.
        auto s = static_cast<std::uint32_t>(static_cast<std::int32_t>(x));
        for (int k = 0; k < 4; ++k) b.push_back((s >> (8 * k)) & 0xFF);
        break;
      }
      case singledt: {
        float f = static_cast<float>(x);
        std::uint32_t u;
        // Copies the bit pattern of the single; the shifts below then fix the byte order whatever
        // the host uses.
        std::memcpy(&u, &f, 4);
        for (int k = 0; k < 4; ++k) b.push_back((u >> (8 * k)) & 0xFF);
        break;
      }
      case extendeddt:
        encodeextended(x, t);
        b.insert(b.end(), t, t + 10);
        break;
      default:
        ADD_FAILURE() << "no encoder";
    }
  }
  return b;
}

// Reads value i of a block as a long double, which holds every type listed here exactly, so one
// comparison serves them all. The caller must pass the type the block was filled with.
long double memat(const std::vector<unsigned char>& mem, datatype m, std::size_t i) {
  const void* p = mem.data();
  switch (m) {
    case bytedt:
      return static_cast<const std::uint8_t*>(p)[i];
    case booleandt:
      return static_cast<const bool*>(p)[i] ? 1 : 0;
    case worddt:
      return static_cast<const std::uint16_t*>(p)[i];
    case smallintdt:
      return static_cast<const std::int16_t*>(p)[i];
    case integerdt:
      return static_cast<const std::int32_t*>(p)[i];
    case singledt:
      return static_cast<const float*>(p)[i];
    case doubledt:
      return static_cast<const double*>(p)[i];
    case extendeddt:
      return static_cast<const long double*>(p)[i];
    default:
      // Matches no expected value in the load table, so an unlisted type shows up as a mismatch.
      return -999;
  }
}

// An aligned zeroed block for n values of m.
std::vector<unsigned char> memblock(datatype m, std::size_t n) {
  // The spare 16 bytes keep data() pointing at real storage even for n = 0. The size per value is
  // the one in memory, not the one in the file.
  return std::vector<unsigned char>(static_cast<std::size_t>(memsizeof(m)) * n + 16, 0);
}

}  // namespace

// ---- the extended codec ----

TEST(Extended, KnownBitPatterns) {
  struct row {
    long double v;
    bytes b;  // mantissa (8 bytes, little-endian), then sign and exponent
  };
  // The leading mantissa bit is stored, and the exponent is biased by 16383. For 3.0 the top byte
  // C0 stands for 1.5 and the exponent 4000 hex is 16384, giving 1.5 * 2^1.
  const std::vector<row> rows = {
      {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {3.0L, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}},
      {-2.5L, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
      {-0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}},
      {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
      {9223372036854775808.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x3E, 0x40}},  // 2^63
      {65535.0L, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x0E, 0x40}},
      // 10^38 rounded to 64 bits, worked out with exact integers
      {1E38L, {0xF4, 0x88, 0x0D, 0xB5, 0x50, 0x99, 0x76, 0x96, 0x7D, 0x40}},
      {std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
      {-std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
      {LDBL_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
      {LDBL_MIN, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
      {std::ldexp(1.0L, -16445), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},            // smallest denormal
      {-std::ldexp(1.0L, -16400), {0, 0, 0, 0, 0, 0x20, 0, 0, 0x00, 0x80}},  // 2^45 * 2^-16445
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.v));
    // Both encoders must give the bytes of the table, not merely agree with each other.
    unsigned char a[10], f[10];
    encodeextended(r.v, a);
    encodeextendedfields(r.v, f);
    EXPECT_EQ(bytes(a, a + 10), r.b);
    EXPECT_EQ(bytes(f, f + 10), r.b);
    // Each decoder starts from the table's bytes, so an encoder's mistake cannot hide a decoder's.
    // Encoding the result again compares bits, where == would take -0 for 0.
    for (long double back : {decodeextended(r.b.data()), decodeextendedfields(r.b.data())}) {
      unsigned char again[10];
      encodeextended(back, again);
      EXPECT_EQ(bytes(again, again + 10), r.b);
      EXPECT_EQ(std::signbit(back), std::signbit(r.v));
    }
  }
}

TEST(Extended, NaNStaysNaN) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  unsigned char b[10];
  encodeextended(nan, b);
  EXPECT_TRUE(std::isnan(decodeextended(b)));
  encodeextendedfields(-nan, b);
  // The last byte holds the sign and the top seven exponent bits, all set for a negative NaN. The
  // value itself needs isnan, since a NaN equals nothing.
  EXPECT_EQ(b[9], 0xFF);
  EXPECT_TRUE(std::isnan(decodeextendedfields(b)));
}

TEST(Extended, FieldCodecAgreesWithHardwareOnManyValues) {
  // Deterministic spread of magnitudes and mantissas, including the denormal range.
  long double v = 1.2345678901234567891L;
  for (int k = 0; k < 4000; ++k) {
    v = v * -1.37L + 0.001L * k;
    // The shift lies between -16445 and 15554 and wraps as k grows. At k = 0, v is about -1.69 and
    // the shift is -16445, so x rounds to -2 units of the smallest denormal.
    long double x = std::ldexp(v, (k * 37) % 32000 - 16000 - 445);
    unsigned char a[10], f[10];
    encodeextended(x, a);
    encodeextendedfields(x, f);
    ASSERT_EQ(bytes(a, a + 10), bytes(f, f + 10)) << k;
    // Decodes the bytes of the other encoder, so the two codecs are checked across each other as
    // well.
    ASSERT_EQ(decodeextendedfields(a), x) << k;
  }
}

TEST(Memsizeof, MemoryLayouts) {
  // Sizes in memory differ from those in a file: an extended takes 10 bytes when stored and a
  // label 256, but here they are a long double and a std::string. Buffers for loadtyped must
  // follow these sizes.
  EXPECT_EQ(memsizeof(extendeddt), static_cast<std::int64_t>(sizeof(long double)));
  EXPECT_EQ(memsizeof(labeldt), static_cast<std::int64_t>(sizeof(std::string)));
  EXPECT_EQ(memsizeof(setdt), static_cast<std::int64_t>(sizeof(byteset)));
  EXPECT_EQ(memsizeof(smallintdt), 2);
  EXPECT_EQ(memsizeof(booleandt), 1);
}

// ---- typed loads ----

TEST_F(Ufile, LoadConversions) {
  // The values of in are written as type stored, loaded as type m, and compared with want.
  struct row {
    datatype stored;
    datatype m;
    std::vector<long double> in;
    std::vector<long double> want;
  };
  // From singles to integer types, 1E38 loads as 0 and halves go to the even neighbour (2.5 to 2,
  // 3.5 to 4). A positive fraction that would round to 0 becomes 1, as 0.3 does, unless it is as
  // tiny as 1E-8. Values out of range stop one short of the limit: 40000 gives 32766 as a
  // smallint, and 300 gives 254 as a byte, though 255 from an extended file.
  const std::vector<row> rows = {
      // clamping from single files
      {singledt,
       smallintdt,
       {1E38L, 40000, 0.3L, 1E-8L, -40000, 2.5L, 3.5L, 32767, -32768, 0.5L},
       {0, 32766, 1, 0, -32767, 2, 4, 32766, -32767, 1}},
      {singledt, bytedt, {300, 0, -5, 254.5L, 1.5L, 1E38L, 5E-8L, 2E-7L}, {254, 0, 0, 254, 2, 0, 0, 1}},
      {singledt, worddt, {70000, -1, 65535, 0.2L}, {65534, 0, 65535, 1}},
      {singledt, integerdt, {3E9L, -3E9L, -2.5L, 1E38L}, {2147483646, -2147483647, -2, 0}},
      {singledt, booleandt, {1E38L, 0.5L, -1, 0, 1E36L}, {0, 1, 0, 0, 1}},
      {singledt, doubledt, {0.1L}, {0.100000001490116119384765625L}},
      // from extended files the caps differ
      {extendeddt, bytedt, {300, 255.4L}, {255, 255}},
      {extendeddt, smallintdt, {32767, -32768, 40000, -40000, 1E38L}, {32767, -32768, 32766, -32767, 0}},
      {extendeddt, singledt, {0.1L}, {0.100000001490116119384765625L}},
      {extendeddt, extendeddt, {1E38L, -0.0L}, {1E38L, -0.0L}},
      // integer files: what the memory cannot hold is capped as from a real
      // file, never cut to its low bits
      {smallintdt, bytedt, {-1, 300}, {0, 255}},
      {smallintdt, worddt, {-1}, {0}},
      {smallintdt, booleandt, {-1, 0, 2}, {0, 0, 1}},
      {smallintdt, extendeddt, {-32768}, {-32768}},
      {integerdt, smallintdt, {70000, -100000, -1, 32767}, {32766, -32767, -1, 32767}},
      {integerdt, bytedt, {257, 255}, {255, 255}},
      {integerdt, singledt, {16777217}, {16777216}},
      {bytedt, booleandt, {2, 0}, {1, 0}},
      {bytedt, singledt, {200}, {200}},
      {bytedt, smallintdt, {255}, {255}},
      {booleandt, integerdt, {1, 0}, {1, 0}},
      {booleandt, booleandt, {3, 0}, {1, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(datatypename[r.stored]) + " -> " + datatypename[r.m]);
    writefile("v.bin", encode(r.stored, r.in));
    ufile f;
    ASSERT_EQ(f.open(path("v.bin"), 'I'), 0);
    f.dt = r.stored;
    auto mem = memblock(r.m, r.in.size());
    f.loadtyped(mem.data(), r.m, static_cast<std::int64_t>(r.in.size()));
    // The load must advance by the stored width, not the width in memory, or the next item in the
    // file would be read from the wrong place.
    EXPECT_EQ(f.position(), f.filesize());
    for (std::size_t i = 0; i < r.want.size(); ++i) {
      EXPECT_EQ(memat(mem, r.m, i), r.want[i]) << "value " << i;
      if (r.m == extendeddt) {
        // -0 equals 0 in the comparison above, so the sign of an extended needs its own check.
        EXPECT_EQ(std::signbit(memat(mem, r.m, i)), std::signbit(r.want[i]));
      }
    }
    // Capping a value or turning 1E38 into 0 is a normal conversion, not a failure.
    EXPECT_EQ(statuscode, 0);
  }
}

TEST_F(Ufile, SetsThroughByteFiles) {
  byteset s;
  s.set(2);
  s.set(5);
  ufile f;
  ASSERT_EQ(f.open(path("s.bin"), 'W'), 0);
  f.dt = bytedt;
  // Writes six bytes, one for each of the elements 1 to 6, holding 1 for a member. Element 2
  // therefore lands in byte 1.
  f.savetyped(&s, setdt, 6);
  f.closeufile();
  EXPECT_EQ(readfile("s.bin"), (bytes{0, 1, 0, 0, 1, 0}));

  ASSERT_EQ(f.open(path("s.bin"), 'R'), 0);
  f.dt = bytedt;
  byteset back;
  back.set(7);  // loading replaces the whole set
  f.loadtyped(&back, setdt, 6);
  byteset want;
  want.set(2);
  want.set(5);
  EXPECT_EQ(back, want);
}

TEST_F(Ufile, StoredSetIntoValues) {
  bytes b(32, 0);
  // Bit k of byte j stands for element 8 * j + k: 24 hex has bits 2 and 5, and the top bit of byte
  // 31 is 31 * 8 + 7 = 255.
  b[0] = 0x24;   // {2, 5}
  b[31] = 0x80;  // 255
  writefile("set.bin", b);
  ufile f;
  ASSERT_EQ(f.open(path("set.bin"), 'I'), 0);
  f.dt = setdt;
  std::int16_t v[6] = {9, 9, 9, 9, 9, 9};
  // Value i takes element i + 1. Element 255 has no place among six values, yet the whole 32-byte
  // set is passed over.
  f.loadtyped(v, smallintdt, 6);
  EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(f.position(), 32);

  f.resetufile();
  byteset s;
  // The whole set arrives, element 255 included, although the count is 1.
  f.loadtyped(&s, setdt, 1);
  EXPECT_EQ(s.count(), 3u);
  EXPECT_TRUE(s.test(255));

  f.resetufile();
  std::uint8_t u[2];
  f.loadtyped(u, bytedt, 2);  // not a supported pair
  EXPECT_EQ(statuscode, 1);
  // Even a refused pair moves past the stored set, so whatever follows it stays in step.
  EXPECT_EQ(f.position(), 32);
}

TEST_F(Ufile, NodeListLoad) {
  // A stored node list is a count followed by that many indexes, counted from 1. Here 3 announces
  // 1, 4 and 4; the repeated 4 just marks the same value again.
  writefile("nl.bin", encode(integerdt, {3, 1, 4, 4}));
  ufile f;
  ASSERT_EQ(f.open(path("nl.bin"), 'I'), 0);
  f.dt = nodelistdt;
  float v[5] = {7, 7, 7, 7, 7};
  // The 7s must all be gone afterwards: values that are not listed become 0 rather than keeping
  // their old content.
  f.loadtyped(v, singledt, 5);
  EXPECT_EQ(std::vector<float>(v, v + 5), (std::vector<float>{1, 0, 0, 1, 0}));

  f.resetufile();
  long double e[5];
  f.loadtyped(e, extendeddt, 5);
  EXPECT_EQ(e[0], 1.0L);
  EXPECT_EQ(e[3], 1.0L);
  EXPECT_EQ(e[4], 0.0L);
  EXPECT_EQ(statuscode, 0);
}

TEST_F(Ufile, CorruptNodeListFailsWithoutWriting) {
  // The lists are loaded into five values, so a count must lie in 0 to 5 and an index in 1 to 5.
  const std::vector<std::pair<const char*, std::vector<long double>>> cases = {
      {"count above n", {6, 1, 2, 3, 4, 5, 5}},
      {"negative count", {-1}},
      {"index 0", {2, 1, 0}},
      {"index above n", {1, 6}},
      {"list shorter than count", {3, 1, 2}},
      {"huge count", {2147483647}},
  };
  for (const auto& [what, in] : cases) {
    SCOPED_TRACE(what);
    writefile("nl.bin", encode(integerdt, in));
    ufile f;
    ASSERT_EQ(f.open(path("nl.bin"), 'I'), 0);
    f.dt = nodelistdt;
    // The case before left a 1 here, which would hide a load that forgets to set the code.
    statuscode = 0;
    std::int32_t v[5] = {7, 7, 7, 7, 7};
    try {
      f.loadtyped(v, integerdt, 5);
      ADD_FAILURE() << "no failure raised";
    } catch (const einouterror& e) {
      EXPECT_NE(std::string(e.what()).find("Corrupt file"), std::string::npos) << e.what();
    }
    EXPECT_EQ(statuscode, 1);
    // The list must be checked before anything is written: in {2, 1, 0} the index 1 is valid and
    // comes first, yet its value has to stay 7.
    for (int x : v) EXPECT_EQ(x, 7);
  }
}

TEST_F(Ufile, LabelsRoundTripInWindows1252) {
  // Covers accented letters, an empty label, the euro sign and a label longer than a record can
  // hold.
  std::vector<std::string> labels = {"café", "", "Ünïcødé €", std::string(300, 'x')};
  ufile f;
  ASSERT_EQ(f.open(path("l.bin"), 'W'), 0);
  f.dt = labeldt;
  f.savetyped(labels.data(), labeldt, 4);
  f.closeufile();
  bytes b = readfile("l.bin");
  ASSERT_EQ(b.size(), 4u * 256);
  // A record is a length byte and up to 255 characters. The length counts stored characters, so
  // "café" has 4, although it takes 5 bytes in UTF-8.
  EXPECT_EQ(bytes(b.begin(), b.begin() + 5), (bytes{4, 'c', 'a', 'f', 0xE9}));
  EXPECT_EQ(b[256], 0);
  // The 300 characters are cut to the largest length one byte can express.
  EXPECT_EQ(b[3 * 256], 255);

  ASSERT_EQ(f.open(path("l.bin"), 'R'), 0);
  // The old text shows that an empty label is really assigned and not skipped.
  std::vector<std::string> back(4, "old");
  f.loadlabel(back.data(), labeldt, 4);
  EXPECT_EQ(back[0], "café");
  EXPECT_EQ(back[1], "");
  EXPECT_EQ(back[2], "Ünïcødé €");
  EXPECT_EQ(back[3], std::string(255, 'x'));

  // any other memory type skips the labels
  f.resetufile();
  std::int32_t untouched = 5;
  f.loadlabel(&untouched, integerdt, 2);
  EXPECT_EQ(untouched, 5);
  EXPECT_EQ(f.position(), 512);
}

TEST_F(Ufile, ValuesSavedAsLabels) {
  // Saves n values of type m as labels and returns the texts read back. It uses EXPECT because the
  // ASSERT macros need a function returning void.
  auto labelsof = [&](const void* x, datatype m, int n) {
    ufile f;
    EXPECT_EQ(f.open(path("l.bin"), 'W'), 0);
    f.dt = labeldt;
    f.savetyped(x, m, n);
    f.closeufile();
    EXPECT_EQ(f.open(path("l.bin"), 'R'), 0);
    std::vector<std::string> s(n);
    f.loadlabel(s.data(), labeldt, n);
    return s;
  };
  std::int16_t si[2] = {-12, 300};
  EXPECT_EQ(labelsof(si, smallintdt, 2), (std::vector<std::string>{"-12", "300"}));
  float sg[3] = {1.5f, 1E38f, -0.25f};
  // A single is written with eight decimals, and 1E38 as NA.
  EXPECT_EQ(labelsof(sg, singledt, 3), (std::vector<std::string>{"1.50000000", "NA", "-0.25000000"}));
  byteset s;
  s.set(2);
  // A member gives the text 1, an element not in the set an empty label.
  EXPECT_EQ(labelsof(&s, setdt, 3), (std::vector<std::string>{"", "1", ""}));
}

// ---- typed saves ----

TEST_F(Ufile, SaveConversions) {
  // The values of in are placed in memory as type m and saved as type file; want is the resulting
  // file, byte for byte.
  struct row {
    datatype m;
    std::vector<long double> in;
    datatype file;
    bytes want;
  };
  // Saves do not cap the way loads do. Saved as bytes, -1 gives 255 and 256 gives 0; the integer
  // 70000 is 11170 hex, and a smallint keeps 1170, stored as 70 11. A single of 40000 becomes 0 as
  // a smallint, while -3E9 saved as an integer stops at -2147483647.
  const std::vector<row> rows = {
      {singledt, {-1.0L, 256, 2.5L, 1E38L, 255}, bytedt, {255, 0, 2, 0, 255}},
      {worddt, {65535}, smallintdt, {0xFF, 0xFF}},
      {integerdt, {70000}, smallintdt, {0x70, 0x11}},
      {singledt, {40000, -3.5L, 1E38L}, smallintdt, {0, 0, 0xFC, 0xFF, 0, 0}},
      {smallintdt, {-2}, integerdt, {0xFE, 0xFF, 0xFF, 0xFF}},
      {worddt, {65535}, integerdt, {0xFF, 0xFF, 0, 0}},
      {singledt, {1E38L, -3E9L, 2.5L}, integerdt, {0, 0, 0, 0, 0x01, 0, 0, 0x80, 2, 0, 0, 0}},
      {integerdt, {7}, singledt, {0, 0, 0xE0, 0x40}},
      {worddt, {65535}, extendeddt, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x0E, 0x40}},
      {bytedt, {200, 1}, bytedt, {200, 1}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(datatypename[r.m]) + " -> " + datatypename[r.file]);
    auto mem = memblock(r.m, r.in.size());
    for (std::size_t i = 0; i < r.in.size(); ++i) {
      void* p = mem.data();
      switch (r.m) {
        case bytedt:
          static_cast<std::uint8_t*>(p)[i] = static_cast<std::uint8_t>(r.in[i]);
          break;
        case worddt:
          static_cast<std::uint16_t*>(p)[i] = static_cast<std::uint16_t>(r.in[i]);
          break;
        case smallintdt:
          static_cast<std::int16_t*>(p)[i] = static_cast<std::int16_t>(r.in[i]);
          break;
        case integerdt:
          static_cast<std::int32_t*>(p)[i] = static_cast<std::int32_t>(r.in[i]);
          break;
        case singledt:
          static_cast<float*>(p)[i] = static_cast<float>(r.in[i]);
          break;
        default:
          // FAIL leaves the whole test, so a row with a type missing above never reaches the save
          // with a zeroed block.
          FAIL();
      }
    }
    ufile f;
    ASSERT_EQ(f.open(path("o.bin"), 'O'), 0);
    f.dt = r.file;
    f.savetyped(mem.data(), r.m, static_cast<std::int64_t>(r.in.size()));
    // Closing writes out what is still buffered; readfile would otherwise see an incomplete file.
    f.closeufile();
    EXPECT_EQ(readfile("o.bin"), r.want);
    EXPECT_EQ(statuscode, 0);
  }
}

TEST_F(Ufile, SaveSetAndNodeList) {
  ufile f;
  ASSERT_EQ(f.open(path("o.bin"), 'W'), 0);
  f.dt = setdt;
  // Positive values become members under their position counted from 1, here 2 and 5; 0, -1 and
  // 1E38 do not.
  float v[5] = {0, 2, 1E38f, -1, 0.5f};
  f.savetyped(v, singledt, 5);
  std::int32_t k[4] = {0, 3, 0, 1};
  // Two values are nonzero, at positions 2 and 4, so the list is the count 2 and those indexes as
  // 32-bit integers. It is written in this form although dt is still setdt.
  f.savenodelist(k, integerdt, 4);
  f.closeufile();
  bytes want(32, 0);
  want[0] = (1 << 2) | (1 << 5);
  bytes list = {2, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0};
  want.insert(want.end(), list.begin(), list.end());
  EXPECT_EQ(readfile("o.bin"), want);

  // a saved node list loads back into the same pattern
  ASSERT_EQ(f.open(path("o.bin"), 'R'), 0);
  // Steps over the 32-byte set to the list behind it.
  f.seek(32);
  f.dt = nodelistdt;
  std::int32_t back[4] = {9, 9, 9, 9};
  f.loadtyped(back, integerdt, 4);
  // The list keeps positions, not values: the 3 comes back as 1.
  EXPECT_EQ(std::vector<int>(back, back + 4), (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(Ufile, UnsupportedDatatypes) {
  ufile f;
  ASSERT_EQ(f.open(path("o.bin"), 'W'), 0);
  // a memory type the writer does not list: zeros keep the layout, no box
  f.dt = bytedt;
  // Booleans are a type that savetyped and savenodelist refuse, so the same array serves the three
  // failing saves.
  bool b[3] = {true, true, true};
  f.savetyped(b, booleandt, 3);
  EXPECT_EQ(statuscode, 1);
  EXPECT_TRUE(shown().empty());
  // an unsupported stored type: the box
  statuscode = 0;
  f.dt = worddt;
  f.savetyped(b, booleandt, 3);
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Internal error in SAVETYPED"}));
  // node list of an unlisted memory type: count 0
  statuscode = 0;
  f.savenodelist(b, booleandt, 3);
  EXPECT_EQ(statuscode, 1);
  f.closeufile();
  // Three zero bytes from the first save and a four-byte count of 0 from the node list; the save
  // with the box added nothing.
  EXPECT_EQ(readfile("o.bin"), (bytes{0, 0, 0, 0, 0, 0, 0}));

  // Drops the box of the save above, which shown() would otherwise still list.
  sys::scriptedhandler().clear();
  statuscode = 0;
  ASSERT_EQ(f.open(path("o.bin"), 'R'), 0);
  f.dt = labeldt;
  // Stored labels are read by loadlabel; loadtyped answers them with a box and the code, without
  // raising.
  f.loadtyped(b, booleandt, 1);
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Illegal datatype"}));

  // an unlisted memory type moves past the values and leaves memory as it was
  statuscode = 0;
  f.seek(0);
  f.dt = bytedt;
  double d[2] = {5, 5};
  f.loadtyped(d, doubledt, 2);
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(f.position(), 2);
  EXPECT_EQ(d[0], 5);
}

TEST_F(Ufile, NoDatatypeAtAllWritesNothingAndRaises) {
  ufile f;
  ASSERT_EQ(f.open(path("o.bin"), 'W'), 0);
  std::int32_t v = 1;
  ::testing::internal::CaptureStdout();
  // Neither the file nor the memory gives a type, so there is no width to write with, and the call
  // raises instead of setting a code.
  EXPECT_THROW(f.savetyped(&v, nodt, 1), einouterror);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(f.filesize(), 0);
  // with dt nodt the memory type is the stored one
  f.savetyped(&v, integerdt, 1);
  EXPECT_EQ(f.filesize(), 4);
  EXPECT_TRUE(shown().empty());
}

// ---- open, errors and positions ----

TEST_F(Ufile, OpenResolvesDatasetNames) {
  // The names below carry no folder, so they are looked up in the working directory.
  fs::current_path(dir);
  writefile("data.##d", {1, 2, 3});
  writefile("data.txt", {9});
  writefile("SCRATCH.##D", {4});
  ufile f;
  // A name without an extension gets the dataset one, so this finds the three-byte file and not
  // data.txt. The mode letter may be lower case.
  ASSERT_EQ(f.open("data", 'r'), 0);
  EXPECT_TRUE(f.isopen);
  EXPECT_EQ(f.filename(), "data.##d");
  EXPECT_EQ(f.filesize(), 3);
  ASSERT_EQ(f.open("data.txt", 'i'), 0);  // closes the first
  EXPECT_EQ(f.filename(), "data.txt");
  unsigned char c;
  f.loadblock(&c, 1);
  EXPECT_EQ(c, 9);
  // An empty name stands for the scratch dataset.
  ASSERT_EQ(f.open("", 'R'), 0);
  EXPECT_EQ(f.filename(), "SCRATCH.##D");
  EXPECT_TRUE(shown().empty());
}

TEST_F(Ufile, ReadOpensFallBackToCaseBlindNames) {
  fs::current_path(dir);
  writefile("Net.##D", {5});
  ufile f;
  ASSERT_EQ(f.open("NET", 'I'), 0);  // typed names are often upper-cased
  EXPECT_EQ(f.filename(), "Net.##D");
  unsigned char c;
  f.loadblock(&c, 1);
  EXPECT_EQ(c, 5);
  // a new file is created exactly as named
  ASSERT_EQ(f.open("NET", 'W'), 0);
  f.closeufile();
  EXPECT_TRUE(fs::exists(dir / "NET.##d"));
  // The new file stands beside the old one, whose content must survive an open for writing under a
  // name differing in case.
  EXPECT_EQ(readfile("Net.##D"), bytes{5});
}

TEST_F(Ufile, OpenFailures) {
  ufile f;
  const std::string missing = path("nosuch.bin");
  EXPECT_EQ(f.open(missing, 'I'), 2);
  EXPECT_EQ(statuscode, 2);
  EXPECT_FALSE(f.isopen);
  // Opening for output does not create the folder. Its message adds the system's reason, which the
  // one for input leaves out.
  const std::string nofolder = path("nosuch/out.bin");
  EXPECT_EQ(f.open(nofolder, 'w'), 2);
  EXPECT_FALSE(f.isopen);
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "ERROR: Unable to open file " + missing + " for INPUT.",
                         "ERROR: Unable to open file " + nofolder + " for OUTPUT. No such file or directory."}));
  f.closeufile();  // safe when closed
  unsigned char c;
  // Reading without an open file raises, unlike a failed open, which returns its code.
  EXPECT_THROW(f.loadblock(&c, 1), einouterror);
}

TEST_F(Ufile, ShortReadsRaise) {
  writefile("s.bin", {1, 2, 3});
  ufile f;
  ASSERT_EQ(f.open(path("s.bin"), 'I'), 0);
  unsigned char buf[8] = {};
  EXPECT_THROW(f.loadblock(buf, 4), einouterror);
  // Goes back to the start after a failure, so that the next read fails for its own length and not
  // because nothing is left.
  f.seek(0);
  f.dt = smallintdt;
  std::int16_t v[2];
  // Two smallints need four bytes and the file has three.
  EXPECT_THROW(f.loadtyped(v, smallintdt, 2), einouterror);
  f.seek(0);
  // a count far past the file fails before anything is allocated or written
  EXPECT_THROW(f.loadtyped(buf, bytedt, std::int64_t(1) << 40), einouterror);
  f.seek(0);
  f.dt = setdt;
  // A set needs 32 bytes, and the label below a record of 256.
  EXPECT_THROW(f.loadtyped(buf, setdt, 1), einouterror);
  f.seek(0);
  std::string l;
  EXPECT_THROW(f.loadlabel(&l, labeldt, 1), einouterror);
}

TEST_F(Ufile, FailedWritesRaise) {
  // Writes to this Linux device fail as on a full disk.
  VT_NEEDS(fs::exists("/dev/full"), "no full device");
  // The link gives the device a name in the test directory. TearDown removes the link, not what it
  // points to.
  fs::create_symlink("/dev/full", dir / "full.bin");
  ufile f;
  ASSERT_EQ(f.open(path("full.bin"), 'W'), 0);
  // One megabyte is more than the file keeps in its buffer, so the failure already shows in
  // saveblock.
  std::vector<unsigned char> big(1 << 20, 1);
  EXPECT_THROW(f.saveblock(big.data(), static_cast<std::int64_t>(big.size())), einouterror);
  try {
    f.closeufile();  // the rest of the buffer may fail again here
  } catch (const einouterror&) {
  }
  // The file must count as closed even if closing raised, or the open below could not start
  // afresh.
  EXPECT_FALSE(f.isopen);

  ASSERT_EQ(f.open(path("full.bin"), 'W'), 0);
  unsigned char one = 1;
  f.saveblock(&one, 1);  // buffered: the failure shows when the file is closed
  try {
    f.closeufile();
    ADD_FAILURE() << "close did not raise";
  } catch (const einouterror& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write file " + path("full.bin") + ": No space left on device.");
  }
  // A save names the file it is for, never its temporary file.
  ASSERT_EQ(f.open(path("full.bin"), 'W'), 0);
  // Changes the name in messages alone: the byte still goes to full.bin, as the failure shows.
  f.setshownname(path("net.##d"));
  f.saveblock(&one, 1);
  try {
    f.closeufile();
    ADD_FAILURE() << "close did not raise";
  } catch (const einouterror& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write file " + path("net.##d") + ": No space left on device.");
  }
  EXPECT_FALSE(f.isopen);
}

TEST_F(Ufile, RowsColumnsAndDiagonal) {
  // Three rows of five, stored row by row, so a loaded value tells which cell was read.
  std::vector<long double> cells(15);
  for (int i = 0; i < 15; ++i) cells[i] = i;  // value = its position
  writefile("m.bin", encode(singledt, cells));
  ufile f;
  ASSERT_EQ(f.open(path("m.bin"), 'I'), 0);
  f.dt = singledt;

  float d[3] = {};
  // The column count comes before the row count. Diagonal cells lie one more than a row apart: 5 +
  // 1 gives positions 0, 6 and 12.
  f.loaddiag(d, singledt, 5, 3);
  EXPECT_EQ(std::vector<float>(d, d + 3), (std::vector<float>{0, 6, 12}));
  std::int16_t ds[3] = {};
  f.loaddiag(ds, smallintdt, 3, 5);  // a 5 x 3 matrix: positions 0, 4, 8
  EXPECT_EQ(std::vector<int>(ds, ds + 3), (std::vector<int>{0, 4, 8}));

  double c[3] = {};
  // Columns count from 1, so column 2 starts at position 1 and goes on in steps of 5. No seek is
  // needed, although the diagonal load moved the position.
  f.loadcol(c, 2, 5, 3, doubledt);
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{1, 6, 11}));
  long double ce[3] = {};
  f.loadcol(ce, 5, 5, 3, extendeddt);
  EXPECT_EQ(ce[2], 14.0L);

  float r[5] = {};
  f.loadrow(r, 2, 5, singledt);
  EXPECT_EQ(std::vector<float>(r, r + 5), (std::vector<float>{5, 6, 7, 8, 9}));

  f.seekrow(2, 2, 3, 5);
  // One whole matrix of 15 cells and one row of 5 come first, 4 bytes each: 80, which is past the
  // end of this 60-byte file. Seeking there is allowed.
  EXPECT_EQ(f.position(), (15 + 5) * 4);
  // matrix 2 of 65536 x 65536 singles starts at 2^34: beyond 32 bits
  f.seekmatrix(2, 65536, 65536);
  EXPECT_EQ(f.position(), std::int64_t(1) << 34);

  statuscode = 0;
  // A memory type these loads do not take sets the code and raises nothing.
  f.loaddiag(r, integerdt, 5, 3);
  EXPECT_EQ(statuscode, 1);
  statuscode = 0;
  f.loadcol(r, 1, 5, 3, worddt);
  EXPECT_EQ(statuscode, 1);
}

TEST_F(Ufile, ResetRereadsWhatWasWritten) {
  ufile f;
  ASSERT_EQ(f.open(path("r.bin"), 'W'), 0);
  f.dt = extendeddt;
  long double v[2] = {1E38L, -0.0L};
  f.savetyped(v, extendeddt, 2);
  // Brings the file back to its start and makes what was just written readable, though it was
  // opened for writing.
  f.resetufile();
  long double back[2];
  f.loadtyped(back, extendeddt, 2);
  EXPECT_EQ(back[0], 1E38L);
  EXPECT_TRUE(std::signbit(back[1]));
  f.done();
  EXPECT_FALSE(f.isopen);
  // Two extendeds at 10 bytes each, without the padding a long double may have in memory.
  EXPECT_EQ(readfile("r.bin").size(), 20u);
}
