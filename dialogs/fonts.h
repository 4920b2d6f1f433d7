#pragma once
// The interface fonts. Windows font names are kept as the program's own names;
// substitutions map them to the installed Japanese fonts.
#include <QFont>

namespace pigmora {

inline constexpr const char* kPGothic = "ＭＳ Ｐゴシック";
inline constexpr const char* kGothic = "ＭＳ ゴシック";

void RegisterFontSubstitutions();

// A font of that family and height in pixels.
QFont PixelFont(const QString& family, int pixels);

// Sizes in points are reckoned at 96 pixels per inch, rounding halves away
// from zero, so that 19 pixels read 14 points and 14 points read 19 pixels.
int PixelsToPoints(int pixels);
int PointsToPixels(int points);

}  // namespace pigmora
