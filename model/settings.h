#pragma once
// The settings file and the two files that share its layout: colour sets
// (Application + Color) and palettes (Application + Pallet).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colour.h"
#include "copy_template.h"
#include "version.h"

namespace pigmora {

class IniFile;

inline constexpr const char* kSettingsName = "Pigmora";
inline constexpr const char* kColourSetName = "Pigmora ColorSetFile";
inline constexpr const char* kPaletteFileName = "Pigmora ColorPalletFile";
inline constexpr const char* kVersionText = "Version " PIGMORA_VERSION;
inline constexpr const char* kDefaultPluginDirectory = "c:windows";
// Default of the keys whose absence matters; a stored "NG" counts as absent.
inline constexpr const char* kMissing = "NG";

struct PaletteEntry {
  std::int32_t r = 0, g = 0, b = 0;
  bool operator==(const PaletteEntry&) const = default;
};
inline constexpr int kPaletteSize = 16;
using Palette = std::array<PaletteEntry, kPaletteSize>;

// Exactly three decimal digits with a value 0..255.
bool IsValidChannelText(std::string_view text);

// The program file's path with its last three characters replaced by "DAT".
std::string SettingsPathFor(std::string_view programPath);

// Everything the settings file keeps, with the built-in defaults.
struct Settings {
  TargetTexts colours = DefaultTargetTexts();  // decimal channel texts
  bool linkUnderLine = true;       // CheckBox/UnderLine
  bool selBackTransparent = true;  // CheckBox/SelBackNashi
  bool bold = false;
  bool italic = false;
  bool confirmExit = true;         // CheckBox/EndKakunin
  std::string fontName = "ＭＳ Ｐゴシック";
  int fontSize = 14;               // points
  std::array<std::string, 4> captions = {"Ｔｅｘｔ文字", "Ｌｉｎｋ文字", "ＶＬｉｎｋ文字",
                                         "ＡＬｉｎｋ文字"};
  std::string pluginDirectory = kDefaultPluginDirectory;
  std::array<std::string, kTemplateCount> templates;  // set to kDefaultTemplates
  Palette palette{};
  std::optional<TargetTexts> darkColours;  // the dark variant, in a section of its own

  Settings();
  bool operator==(const Settings&) const = default;
};

struct SettingsReadResult {
  bool identified = false;       // Application/Name was exactly "Pigmora"; else nothing was read
  std::array<bool, kTargetCount> colourTaken{};  // the target's three values were valid
  bool fontTaken = false;        // both font keys present and the size a whole number
  bool pluginDirectoryMissing = false;  // Susie/SPIFile absent: ask the user
  bool darkDropped = false;      // a dark variant was there but not whole, and is not read
};

// Reads the file into s. Colours, captions, font and plug-in directory that
// the file does not supply stay as they are; flags, templates and palette
// values fall back to their built-in defaults.
SettingsReadResult ReadSettings(const IniFile& ini, Settings& s);
// Writes every key in the file's order (does not flush).
void WriteSettings(IniFile& ini, const Settings& s);

// Color section, shared by settings and colour set files: a target is taken
// only when all three of its values pass IsValidChannelText.
DecimalTextsRead ReadColourSection(const IniFile& ini);
void WriteColourSection(IniFile& ini, const TargetTexts& decimalTexts);

// Pallet section: missing or non-integer values read 0; a colour with a value
// outside 0..255 becomes black.
Palette ReadPalletSection(const IniFile& ini);
void WritePalletSection(IniFile& ini, const Palette& p);

// The dark variant's section, shared by settings and colour set files. Taken
// only whole: a section with any of its 18 values missing or invalid is
// dropped, and said so.
struct DarkColoursRead {
  std::optional<TargetTexts> colours;
  bool dropped = false;
};
DarkColoursRead ReadDarkColourSection(const IniFile& ini);
// Writes the section, or removes it when there is no dark variant, so that a
// file of one variant holds what older versions wrote.
void WriteDarkColourSection(IniFile& ini, const std::optional<TargetTexts>& decimalTexts);

struct ColourSetRead {
  DecimalTextsRead colours;  // the light variant, or the only one
  DarkColoursRead dark;
};

// Colour set files; nullopt when Application/Name is not "Pigmora ColorSetFile".
std::optional<ColourSetRead> ReadColourSet(const IniFile& ini);
void WriteColourSet(IniFile& ini, const TargetTexts& decimalTexts,
                    const std::optional<TargetTexts>& darkDecimalTexts = std::nullopt);

// Palette files; nullopt when Application/Name is not "Pigmora ColorPalletFile".
std::optional<Palette> ReadPaletteFile(const IniFile& ini);
void WritePaletteFile(IniFile& ini, const Palette& p);

}  // namespace pigmora
