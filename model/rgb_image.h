#pragma once
// A picture as three bytes per pixel, red, green, blue, rows top to bottom with
// a stride of their own: the layout of QImage::Format_RGB888, without Qt.
#include <cstddef>
#include <cstdint>

namespace pigmora {

struct RgbImageView {
  const std::uint8_t* bits = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t bytesPerLine = 0;
};

struct MutableRgbImageView {
  std::uint8_t* bits = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t bytesPerLine = 0;
};

}  // namespace pigmora
