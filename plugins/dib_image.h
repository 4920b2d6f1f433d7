#pragma once
#include <QImage>

#include "dib.h"

namespace pigmora {

// The picture of a bitmap that CheckDib accepted: 24-bit bitmaps keep their
// byte order (Format_BGR888) so that their rows are copied, not converted;
// the others become Format_RGB32. A null image when memory runs out.
QImage DibToImage(const DibLayout& layout, const std::uint8_t* pixels);

}  // namespace pigmora
