#pragma once
// The round-trip fixture every writer-reader pair is checked on: seven nodes
// whose labels hold a blank, a comma, a double quote, UTF-8, an apostrophe
// and an empty label (the awkward fixture repeats its last label), and cells
// holding 0, negatives, 1e-30, 1e30, fractions and missing values.
#include <string>
#include <vector>

namespace vt::test::roundtrip {

constexpr double M = 1e38;  // a missing cell

inline const std::vector<std::string> uniquelabels = {"a b", "c,d", "q\"t", "\xC3\xA9\xE2\x9C\x93", "", "o'k", "dup"};
inline const std::vector<std::string> repeatedlabels = {"a b", "c,d", "q\"t", "\xC3\xA9\xE2\x9C\x93", "", "dup", "dup"};
inline const std::vector<std::vector<double>> cells = {
    {0, 1, -2, 0.25, 1e-30, 1e30, M},  //
    {3.5, 0, 0, 1, 0, -0.5, 2},        //
    {0, 0, 0, 0, 0, 0, 0},             //
    {1, 1, 1, 0, 1, 1, 1},             //
    {M, 0, 0.75, 0, 0, 0, 0},          //
    {0, 1e-30, 0, 0, 4, 0, 1},         //
    {1, 0, 0, 0, 0, 1, 0},
};

}  // namespace vt::test::roundtrip
