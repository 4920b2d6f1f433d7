#pragma once
// The six colours of a scheme as one value, for the arithmetic on them
// (contrast, suggestions, fixes).
#include <array>

#include "colour.h"

namespace pigmora {

using SchemeColours = std::array<DisplayColor, kTargetCount>;  // in Target order

}  // namespace pigmora
