/*
 * Passes once the test program links and runs; no kernel is called.
 */
#include <gtest/gtest.h>

TEST(Kernels, LibraryLinks) { SUCCEED(); }
