#pragma once
// Small pictures written by each format's own library, for the plug-ins' tests.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace pigmora::test {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // top row first, 0xAARRGGBB
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

// width × height, every pixel made by f(x, y).
template <typename F>
Picture Make(int width, int height, F f) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.argb.push_back(f(x, y));
  return p;
}

// What a plug-in should give: each pixel laid over white, opaque.
Picture OverWhite(const Picture& p);

QByteArray EncodeJpeg(const Picture& p, bool grey);  // quality 100, no chroma subsampling
enum class PngKind { kRgb, kRgba16, kPalette, kGreyAlpha };
QByteArray EncodePng(const Picture& p, PngKind kind, bool interlaced);
// The first frame at (left, top) on a larger screen; colours from palette,
// transparent index -1 for none.
struct GifFrame {
  int screenWidth, screenHeight, left, top, width, height;
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  int transparent = -1;
  bool interlaced = false;
};
QByteArray EncodeGif(const GifFrame& f);
QByteArray EncodeWebpLossless(const Picture& p);
// Two frames, the first p.
QByteArray EncodeWebpAnimation(const Picture& p);

}  // namespace pigmora::test
