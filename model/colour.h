#pragma once
// Colour targets, channel texts and display colours.
//
// A channel value is shown and saved as a three-character text in the current
// radix: "%03d" (000..255) in decimal mode, "%03X" (000..0FF) in hexadecimal
// mode.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pigmora {

enum class Radix { Decimal = 10, Hexadecimal = 16 };

// The six page colours, always in this order.
enum class Target { Text, Link, VLink, ALink, SelBack, Back };
inline constexpr int kTargetCount = 6;
inline constexpr std::array<Target, kTargetCount> kTargets = {
    Target::Text, Target::Link, Target::VLink, Target::ALink, Target::SelBack, Target::Back};

// "Text", "Link", "VLink", "ALink", "SelBack", "Back": settings keys and control names.
std::string_view TargetName(Target t);
// Placeholder letter: T, L, V, A, S, W.
char TargetLetter(Target t);
// The target whose placeholder letter this is; nullopt for any other character.
std::optional<Target> TargetOfLetter(char letter);

enum class Channel { Red, Green, Blue };
inline constexpr std::array<Channel, 3> kChannels = {Channel::Red, Channel::Green, Channel::Blue};

// red, green, blue channel texts of one target
using ChannelTexts = std::array<std::string, 3>;
using TargetTexts = std::array<ChannelTexts, kTargetCount>;
// Texts read from a file, as decimal channel texts; a target without any keeps
// its colour.
using DecimalTextsRead = std::array<std::optional<ChannelTexts>, kTargetCount>;

// Built-in colours of the six targets, as decimal channel texts.
const TargetTexts& DefaultTargetTexts();

// Display colour: red + 256 * green + 65536 * blue (0x00BBGGRR).
using DisplayColor = std::uint32_t;
constexpr DisplayColor MakeDisplayColor(int r, int g, int b) {
  return static_cast<DisplayColor>(r) | (static_cast<DisplayColor>(g) << 8) |
         (static_cast<DisplayColor>(b) << 16);
}
constexpr int RedOf(DisplayColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(DisplayColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(DisplayColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// "%03d" or "%03X" of v.
std::string FormatChannel(int v, Radix radix);

// Two hexadecimal digits as the channel texts and code fields read them: "A".."F"
// are 10..15, any other non-digit counts as its character code minus 55, and a
// missing character counts as "0".
int HexPairToInt(std::string_view pair);

// Decimal: the text as a decimal integer (throws ConversionError otherwise).
// Hexadecimal: 16 * d(2nd) + d(3rd), the 1st character ignored; a missing
// character counts as "0".
int ParseChannelText(std::string_view text, Radix radix);

// Re-writes a text written in the other radix into `now`.
std::string ConvertChannelText(std::string_view text, Radix now);

DisplayColor ChannelTextsToColor(std::string_view r, std::string_view g, std::string_view b,
                                 Radix radix);

}  // namespace pigmora
