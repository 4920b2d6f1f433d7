#pragma once
// The two fixed colour lists: 216 browser-safe colours and 140 named colours.
#include <array>
#include <string>

#include "colour.h"

namespace pigmora {

struct StrDefColorInfo {
  std::string ColorName;  // caption of the row
  std::string ColorCode;  // six upper-case hexadecimal digits RRGGBB
  DisplayColor ShowColor = 0;
};

inline constexpr int kSafeColourCount = 216;
inline constexpr int kNamedColourCount = 140;

std::array<StrDefColorInfo, kSafeColourCount> BuildSafeColors();
std::array<StrDefColorInfo, kNamedColourCount> BuildNamedColors();

}  // namespace pigmora
