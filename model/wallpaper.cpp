#include "wallpaper.h"

#include <algorithm>

namespace pigmora {

std::optional<Extent> WallpaperArea(Extent picture, Extent min, Extent max) {
  if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
  return Extent{std::min(max.width, std::max(min.width, picture.width)),
                std::min(max.height, std::max(min.height, picture.height))};
}

std::vector<Point> TileOrigins(Extent picture, Extent area) {
  std::vector<Point> origins;
  // A picture without a side would never step past the area.
  if (picture.width <= 0 || picture.height <= 0) return origins;
  // Stepping in a wider type keeps the last step past a huge area defined.
  for (long long y = 0; y < area.height; y += picture.height) {
    for (long long x = 0; x < area.width; x += picture.width) {
      origins.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
  }
  return origins;
}

}  // namespace pigmora
