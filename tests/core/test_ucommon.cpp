/*
 * Checks the shared tables indexed by datatype, the tests of status codes and booleans, zeroed
 * memory blocks, the byte swap and the default settings. The block tests follow a pointer through
 * its life: an allocation returns 0 or 1 and leaves null for an empty or refused request, and
 * freeing sets the pointer back to null. A refusal also shows in statuscode, which belongs to the
 * calling thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "core/general/ucommon.h"

using namespace vt;

TEST(Datatypes, SizeAndNameTables) {
  EXPECT_STREQ(datatypename[sparsedt], "SPARSEMA");
  EXPECT_EQ(datatypesize[realdt], 6);
  EXPECT_EQ(datatypesize[extendeddt], 10);
  EXPECT_EQ(datatypesize[labeldt], 256);
  EXPECT_EQ(datatypesize[setdt], 32);
  EXPECT_STREQ(datatypename[nodt], "UNKNOWN");
  EXPECT_EQ(static_cast<int>(int64dt), 20);
  EXPECT_EQ(static_cast<int>(singledt), 7);
}

TEST(Status, Tests) {
  EXPECT_FALSE(codefailed(0));
  EXPECT_TRUE(codefailed(1));
  EXPECT_TRUE(codefailed(-1));
  EXPECT_FALSE(boolfailed(true));
  EXPECT_TRUE(codeok(0));
  EXPECT_TRUE(boolok(true));
}

TEST(Blocks, GetBlock) {
  // A made-up address that is never read: it shows that an empty request overwrites the pointer
  // with null and still counts as success.
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(getblock(p, 4, 0), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(getblock(p, 4, -3), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(getblock(p, datatypesize[nodt], 5), 1);
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(p, nullptr);

  ASSERT_EQ(getblock(p, datatypesize[singledt], 10), 0);
  ASSERT_NE(p, nullptr);
  unsigned char zero[40] = {};
  EXPECT_EQ(std::memcmp(p, zero, 40), 0);
  freeblock(p, 4, 10);
  EXPECT_EQ(p, nullptr);
}

TEST(Blocks, OverflowingSizeFailsCleanly) {
  void* p = nullptr;
  // 2^33 * 2^31 wraps 64 bits; 65536 * 65536 wraps 32 bits (the old fault) but fits 64.
  EXPECT_EQ(getblock(p, std::int64_t(1) << 31, std::int64_t(1) << 33), 1);
  EXPECT_EQ(p, nullptr);
  void** t = nullptr;
  EXPECT_EQ(getblock2d(t, 256, std::int64_t(1) << 40, std::int64_t(1) << 30), 1);
  EXPECT_EQ(t, nullptr);
}

// Each thread keeps its own code, so the workers of a parallel loop never
// see each other's failures: a refused size sets it to 1 on that thread
// only; many steps later the other threads still find their own 0.
TEST(Status, EachThreadHasItsOwn) {
  std::atomic<int> failed{0};
  std::vector<std::thread> threads;
  for (int v = 1; v <= 16; ++v)
    threads.emplace_back([v, &failed] {
      void* p = nullptr;
      // Even v asks for elements of size 0 and is refused, odd v gets 8 * 16 bytes, so failing and
      // succeeding threads run side by side.
      getblock(p, v % 2 == 0 ? 0 : 8, 16);
      for (int spin = 0; spin < 200; ++spin) std::this_thread::yield();
      // Read before freeblock, so the value can come from nothing but getblock.
      const std::int32_t r = statuscode;
      freeblock(p);
      if (r != (v % 2 == 0 ? 1 : 0)) ++failed;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failed.load(), 0);
}

TEST(Blocks, GetBlock2d) {
  void** t = nullptr;
  EXPECT_EQ(getblock2d(t, 4, 3, 0), 0);
  EXPECT_EQ(t, nullptr);
  ASSERT_EQ(getblock2d(t, 4, 3, 4), 0);
  unsigned char zero[16] = {};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(t[i], zero, 16), 0);
  freeblock2d(t, 4, 3, 4);
  EXPECT_EQ(t, nullptr);
  freeblock2d(t, 4, 3, 4);  // null table: nothing
  EXPECT_EQ(t, nullptr);
}

TEST(Blocks, SwapBytesWholeLabel) {
  unsigned char a[256], b[256];
  // No i equals 255 - i, so a byte left in place shows at every position.
  for (int i = 0; i < 256; ++i) {
    a[i] = static_cast<unsigned char>(i);
    b[i] = static_cast<unsigned char>(255 - i);
  }
  swapbytes(a, b, 256);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(a[i], 255 - i);
    EXPECT_EQ(b[i], i);
  }
}

TEST(Settings, ValuesAtLoad) {
  resetsettings();
  EXPECT_EQ(texteditor, "notepad.exe");
  EXPECT_EQ(logprefix, "vantorlog");
  EXPECT_EQ(decimals, 3);
  EXPECT_EQ(pagesize, 1024);
  EXPECT_EQ(labelformat, 3);
  EXPECT_EQ(displaylimit, 250);
  EXPECT_EQ(missingsymbol, "");
}
