/*
 * A test with no checks, passing once the program links and runs.
 */
#include <gtest/gtest.h>

TEST(Shell, LibraryLinks) { SUCCEED(); }
