#include "ColorPallet_src.h"

#include "fonts.h"

namespace pigmora {

TColorPallet::TColorPallet(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("ColorPallet");
  setWindowTitle("パレット");
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(252, 139);
}

}  // namespace pigmora
