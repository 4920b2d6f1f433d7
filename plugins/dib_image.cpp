/*
 * Picks the row format first, since it decides the QImage's format, then has ConvertDib write
 * straight into the image's memory.
 */
#include "dib_image.h"

namespace pigmora {

QImage DibToImage(const DibLayout& layout, const std::uint8_t* pixels) {
  const RowFormat rows = NativeRowFormat(layout);
  QImage image(layout.width, layout.height,
               rows == RowFormat::kBgr24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
  if (image.isNull()) return image;
  // Qt pads rows to multiples of 4 bytes: 5 BGR888 pixels take 16 bytes, not 15.
  ConvertDib(layout, pixels, image.bits(), static_cast<std::size_t>(image.bytesPerLine()), rows);
  return image;
}

}  // namespace pigmora
