// The checks and conversion of a bitmap that a plug-in hands back, on an
// arbitrary header and blocks. Bytes 0..5: the picture's width and height (as
// the plug-in's picture information gives them) and the length of the
// information block, each 16 bits little-endian; then the information block;
// the rest is the pixel block. Each block is a copy of exactly its length, so
// a read past one is caught by AddressSanitizer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "dib.h"
#include "fuzz_check.h"

namespace {

int Int16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

std::vector<std::uint32_t> ToXrgb(const pigmora::DibLayout& layout, const std::uint8_t* pixels) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(layout.width) *
                                 static_cast<std::size_t>(layout.height));
  FUZZ_CHECK(pigmora::ConvertDib(layout, pixels, reinterpret_cast<std::uint8_t*>(out.data()),
                                 static_cast<std::size_t>(layout.width) * 4,
                                 pigmora::RowFormat::kXrgb32));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    // The same bytes as the start of a bitmap file: the row order's sign is dropped.
    const std::vector<std::uint8_t> start(data, data + std::min<std::size_t>(size, 26));
    if (const auto extent = pigmora::BitmapFileExtent(start)) FUZZ_CHECK(extent->height >= 0);
  }
  if (size < 6) return 0;
  const int width = Int16(data), height = Int16(data + 2);
  const std::size_t infoLength = std::min<std::size_t>(data[4] | data[5] << 8, size - 6);
  const std::vector<std::uint8_t> info(data + 6, data + 6 + infoLength);
  const std::vector<std::uint8_t> pixels(data + 6 + infoLength, data + size);

  pigmora::DibCheck check = pigmora::CheckDib(info, pixels.size(), width, height);
  if (check.fault != pigmora::DibFault::kNone) return 0;
  pigmora::DibLayout& layout = check.layout;

  // An accepted bitmap is the picture's size and its rows lie in the block.
  FUZZ_CHECK(layout.width == width && layout.height == height);
  FUZZ_CHECK(layout.stride % 4 == 0 &&
             layout.stride * 8 >= static_cast<std::size_t>(width) * static_cast<std::size_t>(layout.bitCount));
  FUZZ_CHECK(layout.stride * static_cast<std::size_t>(height) <= pixels.size());

  const std::vector<std::uint32_t> picture = ToXrgb(layout, pixels.data());
  for (std::uint32_t p : picture) FUZZ_CHECK((p >> 24) == 0xFF);

  // Copying 24-bit rows gives what converting them does.
  if (pigmora::NativeRowFormat(layout) == pigmora::RowFormat::kBgr24) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(height));
    FUZZ_CHECK(pigmora::ConvertDib(layout, pixels.data(), rows.data(), rowBytes,
                                   pigmora::RowFormat::kBgr24));
    for (std::size_t i = 0; i < picture.size(); ++i) {
      const std::uint8_t* bgr = &rows[3 * i];
      FUZZ_CHECK(picture[i] == (0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 |
                                static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0]));
    }
  }

  // Turning the rows top row first in place changes nothing of the picture.
  std::vector<std::uint8_t> turned = pixels;
  pigmora::MakeTopDown(layout, turned.data());
  FUZZ_CHECK(layout.topDown);
  FUZZ_CHECK(ToXrgb(layout, turned.data()) == picture);
  return 0;
}
