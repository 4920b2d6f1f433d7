#pragma once
// Six page colours drawn from a picture's palette, so that every text reads
// at the chosen level over the page background, the cells and the picture.
#include <vector>

#include "contrast.h"
#include "picture_palette.h"
#include "scheme_colours.h"

namespace pigmora {

struct PictureSchemeAsk {
  std::vector<DominantColour> palette;       // the picture's, largest share first; not empty
  const WorstSpotIndex* picture = nullptr;   // the wallpaper the texts stand on; none when it is off
  PageRules page;
  ContrastLevel level = ContrastLevel::AaNormal;
};

// The page background is the dominant colour; the cell background the
// palette colour nearest to it that a reader still tells from it; each text
// the palette colour that passes everything it stands on, else the nearest
// passing colour to the candidate that came closest. Links keep to colours of
// their own where the palette has them. Where colours picked one by one
// leave a row failing, the whole-scheme fix is taken if it reads over the
// picture too; else some rows fail (no colour reads over every pixel of some
// pictures), which the caller checks.
SchemeColours SchemeFromPicture(const PictureSchemeAsk& ask);

// Whether every row the check shows passes ask.level: the scheme's pairs
// under ask.page, and each text over ask.picture where there is one.
bool EveryRowPasses(const SchemeColours& colours, const PictureSchemeAsk& ask);

}  // namespace pigmora
