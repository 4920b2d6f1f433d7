#pragma once
// The page's colours for both preferences of its readers, written as a
// stylesheet of custom properties and as design tokens: what the copy
// templates' "%{css}" and "%{tokens}" give.
#include <optional>
#include <string>
#include <string_view>

#include "scheme_colours.h"

namespace pigmora {

struct PageColours {
  SchemeColours light{};
  std::optional<SchemeColours> dark;
  bool cellTransparent = true;
};

// "page-text", "page-link", "page-visited", "page-active", "page-cell",
// "page-bg": the custom property's name without its "--", and the token's.
std::string_view PageColourName(Target t);

// The six custom properties, one declaration a line, each line started with
// indent: "--page-text: #rrggbb;" and so on.
std::string CustomProperties(const SchemeColours& colours, const std::string& indent);

// ":root" with the light colours, the dark ones under
// "@media (prefers-color-scheme: dark)" when the page has them, then the
// rules that use them (body, the three link states, and td unless the cells
// are transparent).
std::string PageStylesheet(const PageColours& page);

// The colours as design tokens (JSON): a group per variant ("light", and
// "dark" when the page has one), each token a colour value with colorSpace
// "srgb", its components and its hex.
std::string DesignTokens(const PageColours& page);

}  // namespace pigmora
