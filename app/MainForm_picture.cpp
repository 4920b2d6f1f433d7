// Colours from the wallpaper: its dominant colours into the palette window
// (Ctrl+G), and a scheme drawn from them that reads over it (Ctrl+Shift+G).
// Both work on a sample of the whole picture, taken when it was opened.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QToolButton>

#include "ColorPallet_src.h"
#include "ContrastCheck_src.h"
#include "MainForm.h"
#include "SchemeProposal_src.h"
#include "picture_scheme.h"
#include "prompts.h"
#include "translations.h"

namespace pigmora {

namespace {

const char* const kNoWallpaperHint = QT_TRANSLATE_NOOP("pigmora::TMainForm", "壁紙を読み込むと使えます");

}  // namespace

void TMainForm::BuildPictureCommands() {
  takeColoursAction_ = AddMenuCommand(tr("壁紙から色を取る(&G)"), QKeySequence(Qt::CTRL | Qt::Key_G),
                                      [this] { TakeWallpaperColours(); });
  schemeFromPictureAction_ = AddMenuCommand(tr("壁紙から配色"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
                                            [this] { ProposeSchemeFromWallpaper(); });
  ui_.ContextMenu->setToolTipsVisible(true);  // a disabled entry says why
  ShowPictureCommands();
}

void TMainForm::ShowPictureCommands() {
  const bool ready = !wallSample_.empty();
  for (QAction* a : {takeColoursAction_, schemeFromPictureAction_}) {
    a->setEnabled(ready);
    a->setToolTip(ready ? a->text().remove("(&G)").remove('&') : tr(kNoWallpaperHint));
    a->setStatusTip(ready ? QString() : tr(kNoWallpaperHint));
  }
}

void TMainForm::KeepWallpaperSample(const QImage& picture) {
  if (picture.format() == QImage::Format_RGB888 || picture.format() == QImage::Format_BGR888) {
    wallSample_ = SamplePicture({picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine()},
                                picture.format() == QImage::Format_BGR888);
  } else {
    // Pixel by pixel on the same grid: a copy of a large picture in another
    // format would cost its size again.
    const int step = SampleStep(picture.width(), picture.height());
    wallSample_.clear();
    for (int y = step / 2; y < picture.height(); y += step)
      for (int x = step / 2; x < picture.width(); x += step) {
        const QRgb p = picture.pixel(x, y);
        wallSample_.push_back(MakeDisplayColor(qRed(p), qGreen(p), qBlue(p)));
      }
  }
  ShowPictureCommands();
}

void TMainForm::ShowPalette(const Palette& palette) {
  fields_.Palette = palette;
  if (!ui_.PalletWindow) return;
  ui_.PalletWindow->TakePalette(palette);
  fields_.PaletteSent = 1;
}

void TMainForm::TakeWallpaperColours() {
  if (wallSample_.empty()) return;
  const std::vector<DominantColour> dominant = DominantColours(wallSample_, kPaletteSize);
  TakePaletteBack();  // the swatches as the user left them are what undo gives back
  const Palette before = fields_.Palette;
  Palette after = before;
  for (std::size_t i = 0; i < dominant.size(); ++i) {
    const DisplayColor c = dominant[i].colour;
    after[i] = {RedOf(c), GreenOf(c), BlueOf(c)};
  }
  ShowPalette(after);
  if (after != before) PushPaletteStep(tr("壁紙から色を取る"), before, after);
  ui_.SBT_PalletView->setChecked(true);  // shows the palette window
}

void TMainForm::ProposeSchemeFromWallpaper() {
  if (wallSample_.empty()) return;
  PictureSchemeAsk ask;
  ask.palette = DominantColours(wallSample_, kPaletteSize);
  ask.page = CurrentPageRules();
  ask.level = ui_.ContrastWindow ? ui_.ContrastWindow->Level() : ContrastLevel::AaNormal;
  // The texts stand on the wallpaper as the check measures it: the part in view.
  const WallpaperSpots spots = ReadWallpaperSpots(VisibleWallpaper());
  ask.picture = spots.index.get();
  const pigmora::SchemeColours proposed = SchemeFromPicture(ask);
  const std::string_view level = ContrastLevelName(ask.level);
  const QString note = EveryRowPasses(proposed, ask)
                           ? QString()
                           : tr("この壁紙の上では、%1 に届かない組み合わせが残ります。").arg(ModelText(level));
  TSchemeProposal dialog(variants_.Shown().Colours(), proposed, note, this);
  if (prompts_.RunModal(dialog) != QDialog::Accepted) return;

  const StepScope step(*this, tr("壁紙から配色"));
  Scheme next = variants_.Shown();
  next.SetColours(proposed);
  SetScheme(next);
}

}  // namespace pigmora
