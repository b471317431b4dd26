#include <gtest/gtest.h>

TEST(Placeholder, cohesionLinks) { SUCCEED(); }
