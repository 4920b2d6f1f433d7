/*
 * Checks that WallpaperArea brings a picture's size within a least and a greatest extent, and that
 * TileOrigins lists the corners of the copies covering that area, row by row from (0, 0).
 */
#include "wallpaper.h"

#include <gtest/gtest.h>

using namespace pigmora;

namespace {
constexpr Extent kMin{240, 220};
constexpr Extent kMax{800, 600};
}  // namespace

TEST(Wallpaper, AreaIsClampedAndTilesCoverIt) {
  struct Case {
    Extent picture;
    Extent area;
    std::vector<Point> tiles;
  };
  // In the second case the width 300 already fits, but the height 50 rises to 220, so rows start
  // at 0, 50, 100, 150 and 200, the last one overhanging.
  const Case cases[] = {
      {{100, 80},
       {240, 220},
       {{0, 0}, {100, 0}, {200, 0}, {0, 80}, {100, 80}, {200, 80}, {0, 160}, {100, 160},
        {200, 160}}},
      {{300, 50}, {300, 220}, {{0, 0}, {0, 50}, {0, 100}, {0, 150}, {0, 200}}},
      {{1024, 768}, {800, 600}, {{0, 0}}},
      {{240, 220}, {240, 220}, {{0, 0}}},
      {{130, 230}, {240, 230}, {{0, 0}, {130, 0}}},
  };
  for (const Case& c : cases) {
    const auto area = WallpaperArea(c.picture, kMin, kMax);
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(area.has_value()) << c.picture.width << "x" << c.picture.height;
    EXPECT_EQ(*area, c.area) << c.picture.width << "x" << c.picture.height;
    EXPECT_EQ(TileOrigins(c.picture, *area), c.tiles)
        << c.picture.width << "x" << c.picture.height;
  }
}

TEST(Wallpaper, PictureWithoutWidthOrHeightIsRefused) {
  for (const Extent picture : {Extent{0, 80}, Extent{100, 0}, Extent{0, 0}, Extent{-5, 80}}) {
    EXPECT_FALSE(WallpaperArea(picture, kMin, kMax).has_value())
        << picture.width << "x" << picture.height;
    EXPECT_TRUE(TileOrigins(picture, {240, 220}).empty())
        << picture.width << "x" << picture.height;
  }
}
