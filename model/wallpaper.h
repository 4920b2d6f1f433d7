#pragma once
// Wallpaper arithmetic: the area that a picture is tiled over and where the tiles go.
#include <optional>
#include <vector>

namespace pigmora {

struct Extent {
  int width = 0, height = 0;
  bool operator==(const Extent&) const = default;
};
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Each side clamped into [min, max]; nullopt for a picture without width or height.
std::optional<Extent> WallpaperArea(Extent picture, Extent min, Extent max);
// Top-left corners of the tiles, rows top to bottom, left to right in a row.
// Empty for a picture without width or height.
std::vector<Point> TileOrigins(Extent picture, Extent area);

}  // namespace pigmora
