#pragma once
// Copy templates: text with placeholders "%" + target letter + kind (R G B C)
// + optional modifier (o x a), expanded into colour codes.
#include <array>
#include <string>
#include <string_view>

namespace pigmora {

struct PlaceholderText {
  std::string text;
  int consumed = 0;  // characters after "%": 3 with modifier, 2 without, 0 if no placeholder
};

// kind and modifier are '\0' when absent.
PlaceholderText FormatPlaceholder(char kind, char modifier, int r, int g, int b);

// red, green, blue of Text, Link, VLink, ALink, SelBack, Back
using ChannelValues = std::array<int, 18>;

std::string ExpandCopyTemplate(std::string_view tmpl, const ChannelValues& values);

// The nine templates in the order of the copy buttons: Text, Link, VLink,
// ALink, SelBack, Back, Ex01, Ex02, Ex03.
inline constexpr int kTemplateCount = 9;
extern const std::array<const char*, kTemplateCount> kDefaultTemplates;

}  // namespace pigmora
