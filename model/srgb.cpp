/*
 * Converts between sRGB encoding and linear light, and builds the tables SrgbCodes answers from.
 */
#include "srgb.h"

#include <cmath>

namespace pigmora {

double SrgbToLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

SrgbCodes::SrgbCodes() {
  for (std::size_t v = 0; v < linear_.size(); ++v) linear_[v] = SrgbToLinear(static_cast<double>(v) / 255.0);
  // The midpoint between codes c and c + 1, decoded: for c = 0, 0.5 / 255 / 12.92, about 0.00015.
  for (std::size_t c = 0; c < threshold_.size(); ++c)
    threshold_[c] = SrgbToLinear((static_cast<double>(c) + 0.5) / 255.0);
  // Starts and thresholds both rise, so code never steps back between buckets; it ends at 255 at
  // most.
  std::size_t code = 0;
  for (std::size_t b = 0; b < bucketStart_.size(); ++b) {
    const double start = static_cast<double>(b) / kBuckets;
    while (code < threshold_.size() && start >= threshold_[code]) ++code;
    bucketStart_[b] = static_cast<std::uint8_t>(code);
  }
}

const SrgbCodes& SrgbCodes::Get() {
  static const SrgbCodes codes;
  return codes;
}

}  // namespace pigmora
