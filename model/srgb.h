#pragma once
// sRGB's transfer curve, for the contrast figures and the colour-vision simulation.
#include <cmath>

namespace pigmora {

// An sRGB-encoded channel, 0..1, as linear light, 0..1.
inline double SrgbToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace pigmora
