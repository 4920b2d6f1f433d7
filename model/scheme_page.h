#pragma once
// The scheme as a small HTML page, to see it drawn by a real browser.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "colour.h"

namespace pigmora {

struct SchemePage {
  std::array<DisplayColor, kTargetCount> colours{};  // in Target order
  // The page's other variant: the page then follows the browser's
  // prefers-color-scheme, and a button of its own shows the other variant.
  std::optional<std::array<DisplayColor, kTargetCount>> dark;
  std::string switchCaption;  // the button's
  bool cellTransparent = true;
  std::array<std::string, 4> captions;  // body text, link, visited link, active link
  // Tried in order, then the browser's sans-serif: give the face the preview
  // actually draws with, since the browser knows nothing of the program's
  // font substitutions.
  std::vector<std::string> fontFamilies;
  int pixelSize = 19;
  bool bold = false, italic = false, linkUnderline = true;
  // A picture file beside the page, tiled as the page background.
  std::optional<std::string> wallpaperFileName;
};

// The page as UTF-8 text. It refers to nothing but the wallpaper file beside
// it, and every user text in it (captions, font names, the file name) is
// escaped for the place it goes, so none can add markup, style or script.
// Throws std::invalid_argument for a wallpaper name that is not a plain file
// name (empty, ".", "..", or holding "/").
std::string SchemePageHtml(const SchemePage& page);

}  // namespace pigmora
