#include <gtest/gtest.h>

TEST(Placeholder, exchangeLinks) { SUCCEED(); }
