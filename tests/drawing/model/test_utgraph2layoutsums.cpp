// The stress layouts on networks large enough for their sums to be split
// over the cores: the same places on one thread and on four, and on small
// networks the places the layouts gave before the sums were split.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "drawing/model/utgraph2layouts.h"
#include "platform/system/parallel.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing::test {
namespace {

// A ring and random chords between n nodes, at random places.
void ringandchords(TGraph& g, std::int32_t n, std::int32_t chords) {
  g.dealloc();
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t mod) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int32_t>((seed >> 8) % mod);
  };
  for (std::int32_t i = 1; i <= n; ++i) {
    g.buildpoint(i, "n" + std::to_string(i), "n" + std::to_string(i));
    g.node(i).x = 20 + next(600);
    g.node(i).y = 20 + next(440);
  }
  g.getrelationid("r", true);
  for (std::int32_t i = 1; i <= n; ++i) g.addlinkifnew(i, i % n + 1, 1, 1.0f);
  for (std::int32_t k = 0; k < chords; ++k) {
    const std::int32_t a = 1 + next(static_cast<std::uint32_t>(n)), b = 1 + next(static_cast<std::uint32_t>(n));
    if (a != b) g.addlinkifnew(a, b, 1, 1.0f);
  }
}

std::vector<std::int32_t> places(const TGraph& g) {
  std::vector<std::int32_t> r;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    r.push_back(g.node(i).x);
    r.push_back(g.node(i).y);
  }
  return r;
}

class layoutsumstest : public drawtest {
 protected:
  void SetUp() override {
    drawtest::SetUp();
    settings.drawrect = {0, 0, 640, 480};
  }
  void TearDown() override {
    sys::setthreadcount(0);
    drawtest::TearDown();
  }
  tlayoutsettings layout;
};

// The runs the fixtures hold: both layouts from the places read and from
// classical scaling, squared targets and the proximities variant among
// them (3 the equal edge lengths with proximities 1, 4 distances only).
void run(int which, TGraph& g, tlayoutsettings& layout, std::int32_t passes) {
  layout.iterationlimit = passes;
  switch (which) {
    case 0:
      springembedding(g, layout, true, 10, passes, false);
      break;
    case 1:
      springembedding(g, layout, false, 10, passes, true);
      break;
    case 2:
      mdslayout(g, layout, true, mdsrepulsion, 3, 0);
      break;
    default:
      mdslayout(g, layout, false, which == 3 ? mdsequaledges : mdsdistances, 3, which == 3 ? 1 : 0);
      break;
  }
}

TEST_F(layoutsumstest, SmallNetworksKeepThePlacesTheyHadBefore) {
  // Places and last stress (printed to 17 digits) of 24 nodes, a ring and
  // chords, from the layouts as they were before the sums were split:
  // small networks still sum in the others' order, so every place is the
  // same.
  struct expected {
    double stress;
    std::vector<std::int32_t> places;
  };
  const expected runs[] = {
      {0.11742460824722311, {331, 36,  229, 33,  143, 80,  117, 162, 38,  214, 25,  301, 84,  373, 180, 378,
                             165, 298, 188, 216, 280, 203, 373, 219, 403, 299, 340, 362, 274, 412, 362, 449,
                             458, 408, 530, 456, 605, 415, 578, 341, 490, 320, 508, 232, 441, 168, 414, 87}},
      {1.7648173010719695, {520, 43,  583, 99,  605, 186, 576, 285, 575, 371, 526, 437, 447, 456, 366, 421,
                            435, 370, 490, 296, 421, 216, 334, 153, 237, 195, 238, 294, 249, 377, 156, 330,
                            107, 241, 40,  218, 25,  164, 81,  142, 158, 159, 237, 86,  336, 68,  435, 33}},
      {0.10497538887224862, {114, 59,  37,  142, 25,  243, 101, 295, 92,  379, 179, 455, 297, 456, 344, 391,
                             251, 364, 187, 287, 228, 209, 300, 148, 395, 177, 434, 276, 423, 344, 513, 307,
                             522, 199, 607, 183, 605, 100, 518, 73,  453, 125, 386, 55,  294, 74,  216, 32}},
      {0.22695070721175229, {493, 32,  569, 80,  604, 164, 587, 260, 607, 346, 569, 423, 489, 456, 402, 429,
                             461, 366, 499, 279, 422, 215, 325, 170, 240, 229, 253, 325, 282, 404, 185, 376,
                             124, 296, 51,  286, 25,  230, 79,  193, 157, 202, 216, 118, 309, 85,  398, 32}},
  };
  for (int which = 0; which < 4; ++which) {
    SCOPED_TRACE(which);
    TGraph g;
    adopt(g);
    ringandchords(g, 24, 12);
    run(which, g, layout, 100);
    EXPECT_EQ(places(g), runs[which].places);
    EXPECT_DOUBLE_EQ(static_cast<double>(layout.laststress), runs[which].stress);
  }
}

TEST_F(layoutsumstest, LargeNetworksKeepTheStressTheyHadBefore) {
  // 600 nodes sum in fixed blocks, which may move the last bits of a
  // node's stress; the stress after three passes stays that of the
  // layouts before the sums were split.
  const double before[] = {0.44641047728984248, 0.77737144465470553, 0.42810290120200229, 0.39335760272769973};
  const int which[] = {0, 1, 2, 4};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(which[k]);
    TGraph g;
    adopt(g);
    ringandchords(g, 600, 900);
    run(which[k], g, layout, 3);
    EXPECT_NEAR(static_cast<double>(layout.laststress), before[k], 1e-6);
  }
}

TEST_F(layoutsumstest, OneAndFourThreadsGiveTheSamePlaces) {
  // Enough nodes for the sums to be shared by helper threads; one pass of
  // each layout from the places read.
  for (int which : {0, 2}) {
    SCOPED_TRACE(which);
    std::vector<std::int32_t> got[2];
    long double stress[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      sys::setthreadcount(k == 0 ? 1 : 4);
      TGraph g;
      adopt(g);
      ringandchords(g, 4200, 6000);
      run(which, g, layout, 1);
      got[k] = places(g);
      stress[k] = layout.laststress;
    }
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(stress[0], stress[1]);
  }
}

}  // namespace
}  // namespace vt::drawing::test
