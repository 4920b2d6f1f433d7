#pragma once
// sRGB's transfer curve and its 8-bit codes, for the contrast figures, the
// colour-vision simulation and Oklab: every step between a channel code and
// linear light goes through here.
#include <algorithm>
#include <array>
#include <cstdint>

namespace pigmora {

// An sRGB-encoded channel, 0..1, as linear light, 0..1, and back; both are
// meant for 0..1 (CSS extends them past it by the sign, in colour_spaces).
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);

// The 256 codes of a channel and their linear light, as tables made once:
// decoding is a look-up, and encoding, rounded to the nearest code in the
// encoded value, needs no power either: a bucket gives the code at its start,
// the thresholds between codes finish it exactly (at most two steps, the codes
// being sparser than the buckets everywhere).
class SrgbCodes {
 public:
  static const SrgbCodes& Get();

  double Linear(std::uint8_t code) const { return linear_[code]; }
  // Values outside 0..1 are clipped.
  std::uint8_t Code(double linear) const {
    linear = linear > 0 ? std::min(linear, 1.0) : 0.0;
    int code = bucketStart_[static_cast<std::size_t>(linear * kBuckets)];
    while (code < 255 && linear >= threshold_[static_cast<std::size_t>(code)]) ++code;
    return static_cast<std::uint8_t>(code);
  }

 private:
  SrgbCodes();
  static constexpr int kBuckets = 4096;
  std::array<double, 256> linear_{};
  std::array<double, 255> threshold_{};  // the linear value from which code c + 1 begins
  std::array<std::uint8_t, kBuckets + 1> bucketStart_{};
};

}  // namespace pigmora
