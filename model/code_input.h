#pragma once
// Conversions of the colour code input dialog: RGB, HTML and VB forms.
// Field texts are read as displayed: an empty position (a space) counts as "0".
#include <array>
#include <string>
#include <string_view>

#include "colour.h"

namespace pigmora {

enum class CodeForm { Rgb, Html, Vb };

// Spaces become "0"; a value above max gives max as "%03d" (width 3) or
// "%08d" (width 8, any other width "%03d"); otherwise the text as it is.
std::string ClampDecimalText(std::string_view text, int width, int max);
// Spaces become "0", "G".."Z" become "F".
std::string NormalizeHexText(std::string_view text, int width);

struct CodeFields {
  std::array<std::string, 3> rgb;  // 3 digits (decimal) or 2 (hexadecimal) each
  std::string html;                // 6 hexadecimal digits
  std::string vb;                  // 8 decimal digits
};

CodeFields FillCodeFields(bool decimalMode, const ChannelTexts& channels);
// Only the selected form's fields are read. The result is three channel texts
// in the main window's radix.
ChannelTexts ConvertCodeFields(CodeForm form, bool decimalMode, const CodeFields& fields);

}  // namespace pigmora
