#include "fonts.h"

#include <QStringList>
#include <cmath>

namespace pigmora {

void RegisterFontSubstitutions() {
  QFont::insertSubstitutions(kPGothic, QStringList{QString("IPAPGothic"), QString("IPA Pゴシック"), QString("Noto Sans CJK JP")});
  QFont::insertSubstitutions(kGothic, QStringList{QString("IPAGothic"), QString("IPAゴシック"), QString("Noto Sans Mono CJK JP")});
}

QFont PixelFont(const QString& family, int pixels) {
  QFont f(family);
  f.setPixelSize(pixels);
  // The Japanese fonts carry their own hinting instructions: at these small
  // sizes they draw kana and kanji crisply, and cost a fraction of FreeType's
  // auto-hinter, which otherwise dominates building the main window.
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

int PixelsToPoints(int pixels) { return static_cast<int>(std::lround(pixels * 72.0 / 96.0)); }
int PointsToPixels(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

}  // namespace pigmora
