#pragma once
// The six-digit code of a colour as pages and reports write it.
#include <string>

#include "colour.h"

namespace pigmora {

// "RRGGBB", upper-case hexadecimal.
std::string HexCode(DisplayColor c);

}  // namespace pigmora
