/*
 * Writes red first, although DisplayColor keeps red in its lowest byte.
 */
#include "colour_code.h"

#include <cstdio>

namespace pigmora {

std::string HexCode(DisplayColor c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
  return buf;
}

}  // namespace pigmora
