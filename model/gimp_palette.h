#pragma once
// GIMP palette files (.gpl), the form in which GIMP, Inkscape, Krita and most
// palette sites exchange colours: a "GIMP Palette" line, optional "Name:" and
// "Columns:" headers, "#" comments, then one "R G B name" line per colour.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"

namespace pigmora {

// A file refused as a whole, with a message for the user.
class GimpPaletteError : public std::runtime_error {
 public:
  GimpPaletteError(const std::string& message, int line);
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
};

// The 16 swatches as GIMP writes a palette: "GIMP Palette", "Name: " + name,
// "Columns: 4", "#", then "%3d %3d %3d\tPigmora NN" for swatches 00 .. 15,
// every line ended by "\n". The name is UTF-8; line breaks in it become blanks.
std::string WriteGimpPalette(const Palette& palette, std::string_view name);

// Reads UTF-8 bytes with LF or CRLF line ends (a byte-order mark is skipped).
// Throws GimpPaletteError when the first line is not "GIMP Palette", or when
// a colour line anywhere in the file is not three whole numbers (then a name)
// or holds a value outside 0..255.
GimpPalette ReadGimpPalette(std::string_view bytes);

// Puts the colours read into the palette from swatch 0 on; the swatches after
// them stay as they are. Returns how many were taken.
int TakeGimpColours(const GimpPalette& file, Palette& palette);

}  // namespace pigmora
