#pragma once
// GIMP palette files (.gpl), the form in which GIMP, Inkscape, Krita and most
// palette sites exchange colours: a "GIMP Palette" line, optional "Name:" and
// "Columns:" headers, "#" comments, then one "R G B name" line per colour.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "user_text.h"

namespace pigmora {

// A file refused as a whole, with a message for the user.
class GimpPaletteError : public UserError {
 public:
  GimpPaletteError(UserText message, int line);
  int line() const { return line_; }  // 1-based

 private:
  int line_;
};

struct GimpColour {
  PaletteEntry colour;
  std::string name;  // may hold blanks; empty when the line has none
};

struct GimpPalette {
  std::string name;            // the "Name:" header, empty without one
  std::optional<int> columns;  // the "Columns:" header when it holds 0..256
  std::vector<GimpColour> colours;  // the first kPaletteSize colours, in file order
  int colourCount = 0;              // colour lines in the whole file
  // Colour lines with a value outside 0..255, read clamped into it, and the first of them.
  int clampedLines = 0;
  int firstClampedLine = 0;  // 1-based; 0 when none
};

// The 16 swatches as GIMP writes a palette: "GIMP Palette", "Name: " + name,
// "Columns: 4", "#", then "%3d %3d %3d\tPigmora NN" for swatches 00 .. 15,
// every line ended by "\n". The name is UTF-8; line breaks in it become blanks.
std::string WriteGimpPalette(const Palette& palette, std::string_view name);

// Reads UTF-8 bytes with LF or CRLF line ends (a byte-order mark is skipped).
// Throws GimpPaletteError when the first line is not "GIMP Palette", or when
// a colour line anywhere in the file is not three whole numbers (then a name).
// A value outside 0..255 is clamped into it, as GIMP does.
GimpPalette ReadGimpPalette(std::string_view bytes);

// What the user is told once about the clamped values; an empty form when
// there were none.
UserText ClampNotice(const GimpPalette& file);

// Puts the colours read into the palette from swatch 0 on; the swatches after
// them stay as they are. Returns how many were taken.
int TakeGimpColours(const GimpPalette& file, Palette& palette);

}  // namespace pigmora
