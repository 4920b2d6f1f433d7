#pragma once
// The second variant of a scheme for the other colour preference of readers:
// a light scheme's dark one (or a dark scheme's light one), made by mirroring
// each colour's OKLCH lightness and then fixing the rows that fail.
#include <vector>

#include "contrast.h"
#include "scheme_colours.h"
#include "suggestion.h"

namespace pigmora {

// Each colour with its OKLCH lightness L taken to 1 - L, its hue and chroma
// kept where sRGB holds it, else lowered to the most sRGB holds at that
// lightness and hue (never clipped, so the hue stays).
SchemeColours MirrorLightness(const SchemeColours& colours);

struct SchemeVariant {
  SchemeColours mirrored{};  // MirrorLightness of the scheme, before the fix
  SchemeColours colours{};   // the variant
  std::vector<ColourChange> fixChanges;  // from mirrored to colours, in target order
  bool passes = false;  // every row of colours passes the level
};

// The variant for the other preference: the mirrored scheme, then where a
// row fails the level, the whole-scheme fix, which keeps the mirrored page
// background on its new side (dark below OKLCH lightness 0.5 for a scheme
// whose page was light, light for one whose page was already dark: the
// variant of a dark scheme is light). Only when no fix keeps that side does
// it take a fix that crosses it, as a passing scheme matters more; when no
// fix exists at all, the mirrored scheme is returned with passes false.
SchemeVariant MirroredVariant(const SchemeColours& colours, PageRules page, ContrastLevel level);

}  // namespace pigmora
