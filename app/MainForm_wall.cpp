// The wallpaper: a picture decoded by the plug-in host and repeated, tile by
// tile, over IMG_Wall's surface under the preview labels.
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "MainForm.h"
#include "PictureOpening.h"
#include "Spiload.h"
#include "Widgets.h"
#include "prompts.h"

namespace pigmora {

void TMainForm::SBT_WallFileSelectClick() {
  // The helper loads the plug-ins while the user chooses.
  spiload_.PrepareHelper();
  FileRequest request;
  request.title = tr("壁紙ﾌｧｲﾙｵｰﾌﾟﾝ");
  request.filter = tr("ﾎｰﾑﾍﾟｰｼﾞ用|*.jpg;*.gif|ﾋﾞｯﾄﾏｯﾌﾟ(*.BMP)|*.BMP|全てのﾌｧｲﾙ|*.*");
  request.fileName = QString();
  const std::optional<QString> path = AskOpenFile(FileKind::Wallpaper, this, request);
  if (!path) {
    // Nor does it hold what its plug-ins took while the window stays open.
    spiload_.DropSpareHelper();
    return;
  }

  // A second choice replaces one still being read.
  wallOpening_ = std::make_unique<PictureOpening>(spiload_, this, [this, chosen = *path](PictureOpening::Outcome outcome) {
    if (outcome != PictureOpening::Outcome::kCancelled)
      ShowOpenedWallpaper(chosen, outcome == PictureOpening::Outcome::kDecoded ? spiload_.DecodedPicture() : nullptr);
  });
  wallOpening_->Start(*path);
}

bool TMainForm::WallpaperPending() const { return wallOpening_ && wallOpening_->Pending(); }

void TMainForm::ShowOpenedWallpaper(const QString& path, const QImage* picture) {
  // A picture without a side could never be stepped over; it is as unreadable as any.
  const std::optional<Extent> area =
      picture ? WallpaperArea({picture->width(), picture->height()}, {fields_.WallMinWidth, fields_.WallMinHeight},
                              {fields_.WallMaxWidth, fields_.WallMaxHeight})
              : std::nullopt;
  if (!area) {
    spiload_.ReleasePicture();
    prompts_.Message(this, tr("このプログラムでは扱えない画像です。"), tr("Pigmora 壁紙ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"),
                     MessageIcon::None, MessageButtons::Ok);
    return;
  }

  if (fields_.WallLoaded == 0) ui_.IMG_Wall->setVisible(ui_.CB_Wall->isChecked());
  fields_.WallLoaded = 1;
  ui_.ED_WallFile->setText(path);
  ScrollPreviewToOrigin();
  ui_.IMG_Wall->setGeometry(0, 0, area->width, area->height);
  // Only the part in view is ever drawn: tiles of a picture larger than
  // the area are cut to it, and a smaller one is in view whole.
  wallPicture_ = spiload_.DecodedPart(area->width, area->height);
  // Qt draws these rows on the 32-bit surface in half the time of the
  // plug-ins' blue-green-red ones; swapping them in place costs little.
  if (wallPicture_.format() == QImage::Format_BGR888) wallPicture_.convertTo(QImage::Format_RGB888);
  TileWallpaper(wallPicture_, *area);
  KeepWallpaperSample(*picture);
  spiload_.ReleasePicture();
  RestorePreviewLayout();
}

void TMainForm::CB_WallClick() {
  if (fields_.WallLoaded != 1) return;
  ui_.IMG_Wall->setVisible(ui_.CB_Wall->isChecked());
  ScrollPreviewToOrigin();
  RestorePreviewLayout();
}

void TMainForm::ScrollPreviewToOrigin() {
  ui_.SCB_Wall->horizontalScrollBar()->setValue(0);
  ui_.SCB_Wall->verticalScrollBar()->setValue(0);
}

// Rows top to bottom, left to right in a row; tiles on the right and bottom
// edges are cut at the area, and a picture larger than it shows its top-left.
void TMainForm::TileWallpaper(const QImage& picture, Extent area) {
  QPainter painter(&ui_.IMG_Wall->Surface());
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const Extent size{picture.width(), picture.height()};
  for (const Point at : TileOrigins(size, area))
    painter.drawImage(QPoint(at.x, at.y), picture,
                      QRect(0, 0, std::min(size.width, area.width - at.x),
                            std::min(size.height, area.height - at.y)));
  painter.end();
  ui_.IMG_Wall->update();
}

}  // namespace pigmora
