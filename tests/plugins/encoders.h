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

// Quality 100, no chroma subsampling. orientation 0 writes no Exif block;
// 1 to 8 (or any other value) is stored as the Exif Orientation tag, in the
// byte order asked for.
struct JpegOptions {
  bool grey = false;
  int orientation = 0;
  bool exifBigEndian = false;
};
QByteArray EncodeJpeg(const Picture& p, const JpegOptions& options);
// A four-channel JPEG of ink: each pixel 0xCCMMYYKK, 255 being full ink,
// stored as Adobe's inverted samples (255 - ink) as image editors write
// them. ycck stores it as YCCK; adobeMarker false leaves Adobe's marker out
// (CMYK only: without it a decoder cannot tell YCCK).
struct CmykJpegOptions {
  bool ycck = false;
  bool adobeMarker = true;
};
QByteArray EncodeJpegCmyk(const Picture& ink, const CmykJpegOptions& options);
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

// Lossless pictures keep every pixel (RGB stored as 4:4:4 with the identity
// matrix), at depth 8, 10 or 12; lossy ones are 8-bit 4:2:0 at high quality.
// Alpha is stored when the picture's alpha is not all opaque. frames > 1 makes
// a sequence whose later frames are p inverted.
struct AvifOptions {
  int depth = 8;
  bool lossless = true;
  int frames = 1;
};
QByteArray EncodeAvif(const Picture& p, const AvifOptions& options);

// Lossless. grey stores the red channel alone; orientation is the stored
// Exif-style value (1 upright); container wraps the codestream in boxes.
struct JxlOptions {
  bool grey = false;
  bool withAlpha = false;
  int frames = 1;
  int orientation = 1;
  bool container = false;
};
QByteArray EncodeJxl(const Picture& p, const JxlOptions& options);

// LZW strips of rowsPerStrip rows, or 16 × 16 tiles. bottomUp stores the rows
// bottom row first and says so (Orientation 4). withAlpha adds unassociated
// alpha. pages > 1 adds pages of p inverted after the first.
struct TiffOptions {
  bool bigEndian = false;
  bool withAlpha = false;
  bool tiled = false;
  bool bottomUp = false;
  bool grey16 = false;  // 16-bit grey from the red channel
  std::uint32_t rowsPerStrip = 2;
  int pages = 1;
};
QByteArray EncodeTiff(const Picture& p, const TiffOptions& options);

// p with every colour channel inverted, alpha kept.
Picture Inverted(const Picture& p);

}  // namespace pigmora::test
