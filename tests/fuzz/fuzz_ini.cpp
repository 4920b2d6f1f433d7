// The INI reader on arbitrary bytes, then the settings, colour-set and palette
// layouts read from it. What each layout takes must be a value it could have
// written, and writing the values into the same file and reading that back
// must give them again.
#include <optional>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "ini.h"
#include "settings.h"

namespace {

using pigmora::IniFile;

constexpr const char* kPath = "/nonexistent/fuzz.ini";  // never flushed

bool InRange(const pigmora::Palette& p) {
  for (const pigmora::PaletteEntry& e : p)
    for (std::int32_t v : {e.r, e.g, e.b})
      if (v < 0 || v > 255) return false;
  return true;
}

bool ValidTexts(const pigmora::ChannelTexts& texts) {
  for (const std::string& t : texts)
    if (!pigmora::IsValidChannelText(t)) return false;
  return true;
}

void CheckSettings(std::string_view bytes) {
  IniFile ini(kPath, bytes);
  pigmora::Settings s;
  const pigmora::SettingsReadResult read = pigmora::ReadSettings(ini, s);
  for (std::size_t t = 0; t < s.colours.size(); ++t) FUZZ_CHECK(ValidTexts(s.colours[t]));
  FUZZ_CHECK(InRange(s.palette));
  // A file that the reader does not identify must leave the settings exactly as constructed, with
  // no value taken halfway.
  if (!read.identified) FUZZ_CHECK(s == pigmora::Settings());

  // Written over the parsed file rather than a new one, so the reader has to find these values
  // among whatever the arbitrary bytes left there.
  pigmora::WriteSettings(ini, s);
  // Parsed again from the serialised bytes, so the check covers the text form as well as the
  // values in memory.
  const IniFile back(kPath, ini.Bytes());
  pigmora::Settings again;
  const pigmora::SettingsReadResult reread = pigmora::ReadSettings(back, again);
  FUZZ_CHECK(reread.identified && !reread.pluginDirectoryMissing && reread.fontTaken);
  for (bool taken : reread.colourTaken) FUZZ_CHECK(taken);
  FUZZ_CHECK(again == s);
}

void CheckColorSet(std::string_view bytes) {
  IniFile ini(kPath, bytes);
  pigmora::TargetTexts colours = pigmora::DefaultTargetTexts();
  std::optional<pigmora::TargetTexts> dark;
  if (const auto read = pigmora::ReadColourSet(ini)) {
    for (std::size_t t = 0; t < read->colours.size(); ++t) {
      // A target that the file gives no texts for keeps its default, because the write below takes
      // a full set.
      if (!read->colours[t]) continue;
      FUZZ_CHECK(ValidTexts(*read->colours[t]));
      colours[t] = *read->colours[t];
    }
    // Dark colours are either taken or reported as dropped, never both; neither is allowed too.
    FUZZ_CHECK(!(read->dark.colours && read->dark.dropped));
    if (read->dark.colours) {
      for (const auto& texts : *read->dark.colours) FUZZ_CHECK(ValidTexts(texts));
      dark = read->dark.colours;
    }
  }
  pigmora::WriteColourSet(ini, colours, dark);
  const auto back = pigmora::ReadColourSet(IniFile(kPath, ini.Bytes()));
  FUZZ_CHECK(back.has_value());
  for (std::size_t t = 0; t < back->colours.size(); ++t) FUZZ_CHECK(back->colours[t] == colours[t]);
  // When no dark colours were taken, the write must leave nothing that the reader would take or
  // drop as a dark set, even if the first read dropped one.
  FUZZ_CHECK(back->dark.colours == dark && !back->dark.dropped);
}

void CheckPalette(std::string_view bytes) {
  IniFile ini(kPath, bytes);
  const pigmora::Palette palette = pigmora::ReadPalletSection(ini);
  FUZZ_CHECK(InRange(palette));
  if (const auto file = pigmora::ReadPaletteFile(ini)) FUZZ_CHECK(*file == palette);
  pigmora::WritePaletteFile(ini, palette);
  // The reader returns an optional, so a written file that it refuses compares unequal and fails
  // here too.
  FUZZ_CHECK(pigmora::ReadPaletteFile(IniFile(kPath, ini.Bytes())) == palette);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckSettings(bytes);
  CheckColorSet(bytes);
  CheckPalette(bytes);
  return 0;
}
