/*
 * Checks a bitmap's header against the blocks it came with, then converts its rows into the
 * program's pixel formats. CheckDib does the validation and records its findings in a DibLayout;
 * MakeTopDown and ConvertDib trust that layout, so it must come from a check without a fault and
 * be used with the pixel block that was measured. ConvertDib flips bottom-up rows while it copies,
 * whereas MakeTopDown flips them in place and marks the layout, so that a later conversion does
 * not flip them again. BitmapFileExtent stands apart and reads the sides from a file's first
 * bytes.
 */
#include "dib.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pigmora {

namespace {

// Headers of this length or longer hold the fields read below at the same offsets: width at 4,
// height at 8, bit count at 14, compression at 16 and colours used at 32.
constexpr std::size_t kHeaderBytes = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

// The header is read byte by byte: the block need not be aligned, and the
// format is little-endian whatever the machine is.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// The cast keeps the bit pattern, so FF FF FF FF reads as -1, which as a height means one row
// stored top-down.
std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Channel depends on these tests: an empty mask would give it a shift of 32 and a width of 0, and
// its widening loop would then never advance.
bool MasksUsable(const std::array<std::uint32_t, 3>& masks, int bitCount) {
  const std::uint64_t room = bitCount == 32 ? 0xFFFFFFFFull : (1ull << bitCount) - 1;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::uint32_t m = masks[i];
    if (m == 0 || m > room) return false;
    // A run of ones plus one is a power of two that shares no bit with the run: 0x03E0 shifts down
    // to 0x1F, and 0x1F & 0x20 is 0. A mask of 5 gives 5 & 6 = 4 and is refused.
    const std::uint32_t shifted = m >> std::countr_zero(m);
    if ((shifted & (shifted + 1)) != 0) return false;  // a gap in the mask
    // Comparing each mask with the next one, wrapping at the end, covers all three pairs.
    if (m & masks[(i + 1) % 3]) return false;
  }
  return true;
}

// One channel of a packed pixel, widened to 8 bits by repeating its bits
// (5-bit 31 gives 255, 16 gives 132).
struct Channel {
  std::uint32_t mask;
  int shift, bits;

  // The number of set bits is the channel's width because MasksUsable has ruled out gaps.
  explicit Channel(std::uint32_t m)
      : mask(m), shift(std::countr_zero(m)), bits(std::popcount(m)) {}

  std::uint32_t Of(std::uint32_t pixel) const {
    const std::uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    std::uint32_t out = v << (8 - bits);
    // Shifted copies fill the low bits so that the largest value reaches 255. A 3-bit 5 starts as
    // 10100000, gains 00010100 and then 00000010, and ends as 10110110, or 182.
    for (int s = bits; s < 8; s += bits) out |= (v << (8 - bits)) >> s;
    return out & 0xFF;
  }
};

// Writes l.width opaque pixels. The depths handled are those CheckDib accepts; any other would
// leave the row unwritten.
void ConvertRow(const DibLayout& l, const std::uint8_t* src, std::uint32_t* out) {
  const int w = l.width;
  switch (l.bitCount) {
    case 1:
    case 4:
    case 8: {
      const int bits = l.bitCount;
      const unsigned valueMask = (1u << bits) - 1;
      const std::size_t count = l.colours.size();
      for (int x = 0; x < w; ++x) {
        const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
        // The leftmost pixel is in a byte's highest bits. At 4 bits per pixel, x = 3 starts at bit
        // 12, so byte 1 is shifted by 8 - 4 - 4 = 0 and its low half taken. No pixel straddles two
        // bytes, as 1, 4 and 8 divide 8.
        const unsigned index = (src[bit / 8] >> (8 - bits - bit % 8)) & valueMask;
        out[x] = 0xFF000000u | (index < count ? l.colours[index] : 0u);
      }
      break;
    }
    case 16: {
      const Channel r(l.masks[0]), g(l.masks[1]), b(l.masks[2]);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = static_cast<std::uint32_t>(src[2 * x] | src[2 * x + 1] << 8);
        out[x] = 0xFF000000u | r.Of(p) << 16 | g.Of(p) << 8 | b.Of(p);
      }
      break;
    }
    case 24:
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = src + 3 * x;
        out[x] = 0xFF000000u | static_cast<std::uint32_t>(p[2]) << 16 |
                 static_cast<std::uint32_t>(p[1]) << 8 | p[0];
      }
      break;
    case 32: {
      // With these masks the low 24 bits already are 0xRRGGBB, so the work per channel can be
      // skipped. The top byte is dropped and never used as alpha.
      const bool plain = l.masks == std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
      const Channel r(l.masks[0]), g(l.masks[1]), b(l.masks[2]);
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* q = src + 4 * x;
        const std::uint32_t p = static_cast<std::uint32_t>(q[0]) |
                                static_cast<std::uint32_t>(q[1]) << 8 |
                                static_cast<std::uint32_t>(q[2]) << 16 |
                                static_cast<std::uint32_t>(q[3]) << 24;
        out[x] = 0xFF000000u | (plain ? p & 0xFFFFFF : r.Of(p) << 16 | g.Of(p) << 8 | b.Of(p));
      }
      break;
    }
  }
}

}  // namespace

// The sides are tested before they are multiplied, so the product cannot overflow. Both limits
// matter: 16384 x 16384 passes the side tests, but its 268435456 pixels exceed the 67108864
// allowed.
bool PictureSizeAcceptable(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

std::optional<PictureExtent> BitmapFileExtent(std::span<const std::uint8_t> start) {
  constexpr std::size_t kInfo = 14;  // the file header's length
  if (start.size() < kInfo + 4 || start[0] != 'B' || start[1] != 'M') return std::nullopt;
  const std::uint32_t headerSize = U32(start, kInfo);
  // With fewer than 22 bytes such a file falls through to the next test, where 12 is below 40 and
  // gives nullopt.
  if (headerSize == 12 && start.size() >= kInfo + 8)  // the old header: 16-bit sides
    return PictureExtent{U16(start, kInfo + 4), U16(start, kInfo + 6)};
  if (headerSize < kHeaderBytes || start.size() < kInfo + 12) return std::nullopt;
  // Widened to 64 bits first, because the negation of -2147483648 does not fit in 32.
  const std::int64_t height = I32(start, kInfo + 8);
  return PictureExtent{I32(start, kInfo + 4), height < 0 ? -height : height};
}

// The tests are ordered so that each makes the following ones valid: the block's length before its
// fields are read, the sides before they enter the stride, the colour count before the table is
// sized. After a fault the layout may be half filled.
DibCheck CheckDib(std::span<const std::uint8_t> info, std::size_t pixelBytes, int width,
                  int height) {
  DibCheck result;
  auto fail = [&result](DibFault f) {
    result.fault = f;
    return result;
  };
  if (info.size() < kHeaderBytes) return fail(DibFault::kShortInfoBlock);
  const std::uint32_t headerSize = U32(info, 0);
  if (headerSize < kHeaderBytes || headerSize > info.size()) return fail(DibFault::kShortInfoBlock);
  if (!PictureSizeAcceptable(width, height)) return fail(DibFault::kSizeOutOfLimits);

  const std::int64_t headerHeight = I32(info, 8);
  if (I32(info, 4) != width || (headerHeight < 0 ? -headerHeight : headerHeight) != height)
    return fail(DibFault::kSizeMismatch);

  DibLayout& l = result.layout;
  l.width = width;
  l.height = height;
  l.topDown = headerHeight < 0;
  l.bitCount = U16(info, 14);
  const std::uint32_t compression = U32(info, 16);
  switch (l.bitCount) {
    case 1: case 4: case 8: case 24:
      if (compression != kRgb) return fail(DibFault::kUnsupportedFormat);
      break;
    case 16: case 32:
      if (compression != kRgb && compression != kBitFields) return fail(DibFault::kUnsupportedFormat);
      break;
    default:
      return fail(DibFault::kUnsupportedFormat);
  }

  if (compression == kBitFields) {
    // The three masks follow a 40-byte header and lie inside any longer one,
    // at the same place either way.
    if (info.size() < kHeaderBytes + 12) return fail(DibFault::kBadMasks);
    l.masks = {U32(info, 40), U32(info, 44), U32(info, 48)};
    if (!MasksUsable(l.masks, l.bitCount)) return fail(DibFault::kBadMasks);
  } else if (l.bitCount == 16) {
    // Without masks a 16-bit pixel has 5 bits per channel and an unused top bit.
    l.masks = {0x7C00, 0x03E0, 0x001F};
  } else if (l.bitCount == 32) {
    l.masks = {0xFF0000, 0xFF00, 0xFF};
  }

  if (l.bitCount <= 8) {
    const std::uint32_t most = 1u << l.bitCount;
    const std::uint32_t used = U32(info, 32);
    // Zero stands for a full table, for example 256 entries at 8 bits per pixel.
    const std::uint32_t count = used == 0 ? most : used;
    if (count > most) return fail(DibFault::kBadColourCount);
    if (headerSize + std::uint64_t{4} * count > info.size()) return fail(DibFault::kShortColourTable);
    l.colours.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = headerSize + 4 * static_cast<std::size_t>(i);
      l.colours[i] = static_cast<std::uint32_t>(info[at + 2]) << 16 |
                     static_cast<std::uint32_t>(info[at + 1]) << 8 | info[at];
    }
  }

  // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives
  // 4 words, and the stride is 16 bytes.
  const std::uint64_t stride =
      (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(l.bitCount) + 31) / 32 * 4;
  if (stride * static_cast<std::uint64_t>(height) > pixelBytes)
    return fail(DibFault::kShortPixelBlock);
  l.stride = static_cast<std::size_t>(stride);
  return result;
}

RowFormat NativeRowFormat(const DibLayout& layout) {
  return layout.bitCount == 24 ? RowFormat::kBgr24 : RowFormat::kXrgb32;
}

// Swaps whole strides, padding included, from the outside inwards: of 5 rows, 0 changes with 4 and
// 1 with 3, and row 2 stays. A second call does nothing, as topDown is then set.
void MakeTopDown(DibLayout& layout, std::uint8_t* pixels) {
  if (layout.topDown) return;
  for (int top = 0, bottom = layout.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels + static_cast<std::size_t>(top) * layout.stride,
                     pixels + static_cast<std::size_t>(top + 1) * layout.stride,
                     pixels + static_cast<std::size_t>(bottom) * layout.stride);
  layout.topDown = true;
}

// The caller must supply rows of at least width * 4 bytes, aligned for 32-bit words, or width * 3
// bytes for kBgr24.
bool ConvertDib(const DibLayout& layout, const std::uint8_t* pixels, std::uint8_t* dest,
                std::size_t destStride, RowFormat format) {
  const bool copyRows = format == RowFormat::kBgr24;
  if (copyRows && layout.bitCount != 24) return false;
  for (int y = 0; y < layout.height; ++y) {
    // In a bottom-up bitmap of 10 rows, output row 0 comes from stored row 9.
    const int row = layout.topDown ? y : layout.height - 1 - y;
    const std::uint8_t* src = pixels + static_cast<std::size_t>(row) * layout.stride;
    std::uint8_t* out = dest + static_cast<std::size_t>(y) * destStride;
    if (copyRows)
      std::memcpy(out, src, static_cast<std::size_t>(layout.width) * 3);
    else
      ConvertRow(layout, src, reinterpret_cast<std::uint32_t*>(out));
  }
  return true;
}

}  // namespace pigmora
