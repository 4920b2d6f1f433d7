#pragma once
// Copy templates: text with placeholders "%" + target letter + kind (R G B C)
// + optional modifier (o x a), expanded into colour codes; and braced ones,
// "%{" + target letter + ":" + CSS format name + "}" (e.g. "%{T:oklch}"),
// expanded into the target's colour in that CSS notation (css_format.h);
// and "%{css}" and "%{tokens}", the whole page's colours (page_style.h).
// Anything else, an unknown or unfinished braced placeholder included, is
// copied as it stands.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "colour.h"
#include "css_format.h"
#include "page_style.h"

namespace pigmora {

struct PlaceholderText {
  std::string text;
  int consumed = 0;  // characters after "%": 3 with modifier, 2 without, 0 if no placeholder
};

// kind and modifier are '\0' when absent.
PlaceholderText FormatPlaceholder(char kind, char modifier, int r, int g, int b);

struct BracedPlaceholder {
  Target target = Target::Text;
  CssFormat format = CssFormat::Hex;
  std::size_t length = 0;  // characters from "%" to "}"; 0 if the text does not start with one
};

// The braced placeholder at the start of `text`, if a complete, known one is there.
BracedPlaceholder ReadBracedPlaceholder(std::string_view text);

// red, green, blue of Text, Link, VLink, ALink, SelBack, Back
using ChannelValues = std::array<int, 18>;

// values are the colours shown; page, both variants of the page.
std::string ExpandCopyTemplate(std::string_view tmpl, const ChannelValues& values, const PageColours& page);
// A page of the shown colours alone, with transparent cells.
std::string ExpandCopyTemplate(std::string_view tmpl, const ChannelValues& values);

// The nine templates in the order of the copy buttons: Text, Link, VLink,
// ALink, SelBack, Back, Ex01, Ex02, Ex03.
inline constexpr int kTemplateCount = 9;
extern const std::array<const char*, kTemplateCount> kDefaultTemplates;

}  // namespace pigmora
