/*
 * Keeps three editable values and the 8-bit colour they make in step. Set changes one value and
 * Make derives the colours from all three; Follow and Switch go the other way, through ReadFrom.
 * Follow compares with colour_, so a colour made here and handed back does not replace the user's
 * values with rounded ones.
 */
#include "colour_space_edit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "colour_spaces.h"

namespace pigmora {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// The editor's lightness is a percentage, while Oklab's runs 0..1.
Oklab OklabOf(const std::array<double, 3>& lch) { return OklchToOklab({lch[0] / 100, lch[1], lch[2]}); }

}  // namespace

const std::array<EditRange, 3>& EditRanges(EditSpace space) {
  static const std::array<EditRange, 3> oklch{{{100, 0.1}, {0.37, 0.001}, {360, 0.1}}};
  static const std::array<EditRange, 3> hsl{{{360, 0.1}, {100, 0.1}, {100, 0.1}}};
  return space == EditSpace::Oklch ? oklch : hsl;
}

ColourSpaceEdit::ColourSpaceEdit(EditSpace space, DisplayColor colour) : space_(space) { ReadFrom(colour); }

double ColourSpaceEdit::ChromaLimit() const {
  return SrgbChromaLimit(values_[0] / 100, values_[2] * kRadiansPerDegree);
}

DisplayColor ColourSpaceEdit::AtChroma(double chroma) const {
  return OklabIntoSrgb(OklabOf({values_[0], chroma, values_[2]}));
}

bool ColourSpaceEdit::Follow(DisplayColor colour) {
  if (colour == colour_) return false;
  ReadFrom(colour);
  return true;
}

void ColourSpaceEdit::ReadFrom(DisplayColor colour) {
  const std::array<double, 3> before = values_;
  if (space_ == EditSpace::Oklch) {
    const Lch lch = OklabToOklch(ToOklab(colour));
    // A chroma below half a step, 0.0005, would show as 0, and its angle is mostly rounding noise,
    // so the previous hue is kept.
    const bool grey = lch.C < EditRanges(space_)[1].step / 2;
    values_ = {lch.L * 100, std::min(lch.C, EditRanges(space_)[1].max), grey ? before[2] : lch.h};
  } else {
    const Hsl hsl = SrgbToHsl(SrgbOf(colour));
    const bool grey = hsl.s < EditRanges(space_)[1].step / 2;
    // Lightness of 8-bit colours moves in steps of about 0.2, so only exact black and white fall
    // within these limits.
    const bool blackOrWhite = hsl.l < 0.05 || hsl.l > 99.95;
    values_ = {grey ? before[0] : hsl.h, blackOrWhite ? before[1] : hsl.s, hsl.l};
  }
  for (std::size_t i = 0; i < 3; ++i) values_[i] = std::clamp(values_[i], 0.0, EditRanges(space_)[i].max);
  colour_ = asked_ = colour;
  outside_ = false;
}

void ColourSpaceEdit::Set(int index, double value) {
  const auto i = static_cast<std::size_t>(index);
  const double max = EditRanges(space_)[i].max;
  // A hue outside the range wraps: 370 becomes 370 - 360 * 1 = 10, and -30 becomes -30 - 360 * -1
  // = 330.
  const bool hue = (space_ == EditSpace::Oklch ? 2u : 0u) == i;
  // 360 stays 360 so that a slider at its end shows its end.
  values_[i] = hue && (value < 0 || value > max) ? value - max * std::floor(value / max) : std::clamp(value, 0.0, max);
  Make();
}

void ColourSpaceEdit::Switch(EditSpace space) {
  if (space == space_) return;
  space_ = space;
  values_ = {};  // the other space's values say nothing of this one's
  ReadFrom(colour_);
}

void ColourSpaceEdit::Make() {
  if (space_ == EditSpace::Oklch) {
    const Oklab lab = OklabOf(values_);
    colour_ = OklabIntoSrgb(lab, &outside_);
    asked_ = outside_ ? RoundToDisplay(EncodeSrgb(OklabToLinear(lab))) : colour_;
  } else {
    // HSL values held to their ranges cannot leave sRGB, so nothing is mapped and both colours
    // agree.
    colour_ = asked_ = SrgbIntoSrgb(HslToSrgb({values_[0], values_[1], values_[2]}));
    outside_ = false;
  }
}

}  // namespace pigmora
