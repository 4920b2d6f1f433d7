#pragma once
// Device-independent bitmaps as image plug-ins hand them back: the checks that
// make a returned header safe to convert, and the conversion into rows of the
// pixel formats the program draws with.
//
// A bitmap comes in two blocks: the information block (a 40-byte or longer
// header, then bit-field masks and/or a colour table) and the pixel block
// (rows of a 4-byte multiple, bottom row first unless the header's height is
// negative). Nothing here reads outside the two blocks once CheckDib has
// accepted them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pigmora {

// Pictures larger than this are refused before any pixel memory is taken.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

// Both sides positive, neither above kMaxPictureSide, at most kMaxPicturePixels.
bool PictureSizeAcceptable(std::int64_t width, std::int64_t height);

struct PictureExtent {
  std::int64_t width = 0, height = 0;
  bool operator==(const PictureExtent&) const = default;
};

// The size a bitmap (.BMP) file's headers claim, read from its first 26
// bytes; the height's sign (row order) dropped. Nothing for what is not a
// bitmap file.
std::optional<PictureExtent> BitmapFileExtent(std::span<const std::uint8_t> start);

enum class DibFault {
  kNone,
  kShortInfoBlock,     // the block is shorter than 40 bytes or than the header it claims
  kSizeOutOfLimits,    // the picture itself is empty or too large
  kSizeMismatch,       // the header's width or height differs from the picture's
  kUnsupportedFormat,  // a depth or compression that is not converted (RLE, embedded JPEG/PNG)
  kBadMasks,           // bit-field masks missing, empty, not contiguous, overlapping or too wide
  kBadColourCount,     // more colours than the depth can index
  kShortColourTable,   // the colour table runs past the information block
  kShortPixelBlock,    // the rows need more bytes than the pixel block holds
};

struct DibLayout {
  int width = 0, height = 0;
  int bitCount = 0;
  bool topDown = false;
  std::size_t stride = 0;                // bytes per row, a multiple of 4
  std::array<std::uint32_t, 3> masks{};  // red, green, blue; 16 and 32 bits per pixel
  std::vector<std::uint32_t> colours;    // 0xRRGGBB; 1, 4 and 8 bits per pixel
};

struct DibCheck {
  DibFault fault = DibFault::kNone;
  DibLayout layout;  // meaningful only without a fault
};

// Checks a returned bitmap against its blocks and the picture's size (which
// comes from the plug-in's picture information, not from this header).
DibCheck CheckDib(std::span<const std::uint8_t> info, std::size_t pixelBytes, int width,
                  int height);

enum class RowFormat {
  kXrgb32,  // 32-bit words 0xFFRRGGBB in the machine's byte order
  kBgr24,   // bytes blue, green, red; only for 24-bit bitmaps, whose rows are copied as they are
};

// The format a bitmap converts into without per-pixel work, if there is one.
RowFormat NativeRowFormat(const DibLayout& layout);

// Puts a bottom-up bitmap's rows top row first, where they are.
void MakeTopDown(DibLayout& layout, std::uint8_t* pixels);

// Writes the picture top row first into dest, layout.height rows of
// destStride bytes. Colour indices beyond the table give black. False, with
// nothing written, when the bitmap cannot be made into that format.
bool ConvertDib(const DibLayout& layout, const std::uint8_t* pixels, std::uint8_t* dest,
                std::size_t destStride, RowFormat format);

}  // namespace pigmora
