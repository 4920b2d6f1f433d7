#pragma once
// What the colour space editor holds: the working colour as three values of
// OKLCH or HSL, and the 8-bit colour they make. The values the user set are
// kept for as long as the working colour is the colour they make, so that a
// chroma past the edge of sRGB, or a hue on a grey, stays as asked while the
// scheme holds the colour brought into sRGB.
#include <array>

#include "colour.h"

namespace pigmora {

enum class EditSpace { Oklch, Hsl };

// One of the three values: from 0 to max, moved in steps of step.
struct EditRange {
  double max;
  double step;
};
// OKLCH: lightness 0..100 %, chroma 0..0.37, hue 0..360.
// HSL: hue 0..360, saturation and lightness 0..100 %.
const std::array<EditRange, 3>& EditRanges(EditSpace space);

class ColourSpaceEdit {
 public:
  ColourSpaceEdit(EditSpace space, DisplayColor colour);

  EditSpace Space() const { return space_; }
  const std::array<double, 3>& Values() const { return values_; }
  // The colour the values make, brought into sRGB when they lie outside it.
  DisplayColor Colour() const { return colour_; }
  // Whether the values lie outside sRGB; then Asked() is what they ask for
  // with each channel clipped, the nearest a screen shows it.
  bool Outside() const { return outside_; }
  DisplayColor Asked() const { return asked_; }
  // OKLCH: the largest chroma sRGB holds at this lightness and hue.
  double ChromaLimit() const;
  // OKLCH: the colour at another chroma, lightness and hue kept.
  DisplayColor AtChroma(double chroma) const;

  // The working colour as it is now. The values are read from it again
  // unless it is the colour they make; a hue or a saturation the colour does
  // not have (a grey, black, white) stays as it was. False when nothing changed.
  bool Follow(DisplayColor colour);
  // One value as the user sets it, held to its range; a hue wraps.
  void Set(int index, double value);
  // The same colour in the other space.
  void Switch(EditSpace space);

 private:
  void ReadFrom(DisplayColor colour);
  void Make();

  EditSpace space_;
  std::array<double, 3> values_{};
  DisplayColor colour_ = 0;
  DisplayColor asked_ = 0;
  bool outside_ = false;
};

}  // namespace pigmora
