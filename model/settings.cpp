#include "settings.h"

#include <cstdio>

#include "ini.h"

namespace pigmora {

namespace {

constexpr const char* kChannelSuffix[3] = {"R", "G", "B"};
constexpr std::array<const char*, 4> kCaptionKeys = {"Text", "Link", "VLink", "ALink"};

std::string ColorKey(Target t, int channel) {
  return std::string(TargetName(t)) + kChannelSuffix[channel];
}

std::string PalletKey(int channel, int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%s%02d", kChannelSuffix[channel], n);
  return buf;
}

bool NameIs(const IniFile& ini, const char* name) {
  return ini.ReadString("Application", "Name", kMissing) == name;
}

}  // namespace

Settings::Settings() {
  for (int i = 0; i < kTemplateCount; ++i) templates[i] = kDefaultTemplates[i];
}

bool IsValidChannelText(std::string_view text) {
  if (text.size() != 3) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0') <= 255;
}

std::string SettingsPathFor(std::string_view programPath) {
  // Count characters, not bytes, so a name in Japanese is not cut in two.
  std::size_t cut = programPath.size();
  for (int n = 0; n < 3 && cut > 0; ++n) {
    --cut;
    while (cut > 0 && (static_cast<unsigned char>(programPath[cut]) & 0xC0) == 0x80) --cut;
  }
  return std::string(programPath.substr(0, cut)) + "DAT";
}

std::array<std::optional<ChannelTexts>, kTargetCount> ReadColorSection(const IniFile& ini) {
  std::array<std::optional<ChannelTexts>, kTargetCount> result;
  for (Target t : kTargets) {
    ChannelTexts texts;
    bool valid = true;
    for (int c = 0; c < 3; ++c) {
      texts[c] = ini.ReadString("Color", ColorKey(t, c), kMissing);
      valid = valid && IsValidChannelText(texts[c]);
    }
    if (valid) result[static_cast<std::size_t>(t)] = texts;
  }
  return result;
}

void WriteColorSection(IniFile& ini, const TargetTexts& decimalTexts) {
  for (Target t : kTargets)
    for (int c = 0; c < 3; ++c) {
      const std::string& text = decimalTexts[static_cast<std::size_t>(t)][c];
      ini.WriteString("Color", ColorKey(t, c),
                      FormatChannel(ParseChannelText(text, Radix::Decimal), Radix::Decimal));
    }
}

Palette ReadPalletSection(const IniFile& ini) {
  Palette p{};
  for (int n = 0; n < kPaletteSize; ++n) {
    PaletteEntry e{ini.ReadInteger("Pallet", PalletKey(0, n), 0),
                   ini.ReadInteger("Pallet", PalletKey(1, n), 0),
                   ini.ReadInteger("Pallet", PalletKey(2, n), 0)};
    auto inRange = [](std::int32_t v) { return v >= 0 && v <= 255; };
    if (!inRange(e.r) || !inRange(e.g) || !inRange(e.b)) e = PaletteEntry{};
    p[n] = e;
  }
  return p;
}

void WritePalletSection(IniFile& ini, const Palette& p) {
  for (int n = 0; n < kPaletteSize; ++n) {
    ini.WriteInteger("Pallet", PalletKey(0, n), p[n].r);
    ini.WriteInteger("Pallet", PalletKey(1, n), p[n].g);
    ini.WriteInteger("Pallet", PalletKey(2, n), p[n].b);
  }
}

SettingsReadResult ReadSettings(const IniFile& ini, Settings& s) {
  SettingsReadResult result;
  if (!NameIs(ini, kSettingsName)) return result;
  result.identified = true;

  const auto colors = ReadColorSection(ini);
  for (int i = 0; i < kTargetCount; ++i) {
    if (!colors[i]) continue;
    s.colors[i] = *colors[i];
    result.colorTaken[i] = true;
  }

  s.linkUnderLine = ini.ReadBool("CheckBox", "UnderLine", true);
  s.selBackTransparent = ini.ReadBool("CheckBox", "SelBackNashi", true);
  s.bold = ini.ReadBool("CheckBox", "Bold", false);
  s.italic = ini.ReadBool("CheckBox", "Italic", false);
  s.confirmExit = ini.ReadBool("CheckBox", "EndKakunin", true);

  // A size that is no whole number drops the font rather than stopping start-up.
  const std::string fontName = ini.ReadString("Text", "FontName", kMissing);
  const std::string fontSize = ini.ReadString("Text", "FontSize", kMissing);
  int size = 0;
  if (fontName != kMissing && fontSize != kMissing && ParseIniInteger(fontSize, size)) {
    s.fontName = fontName;
    s.fontSize = size;
    result.fontTaken = true;
  }

  const Settings defaults;
  for (std::size_t i = 0; i < kCaptionKeys.size(); ++i)
    s.captions[i] = ini.ReadString("Text", kCaptionKeys[i], defaults.captions[i]);

  const std::string spiFile = ini.ReadString("Susie", "SPIFile", kMissing);
  if (spiFile == kMissing)
    result.pluginDirectoryMissing = true;
  else
    s.pluginDirectory = spiFile;

  for (int i = 0; i < kTemplateCount; ++i)
    s.templates[i] = ini.ReadString("Copy", kTemplateKeys[i], kDefaultTemplates[i]);

  s.palette = ReadPalletSection(ini);
  return result;
}

void WriteSettings(IniFile& ini, const Settings& s) {
  ini.WriteString("Application", "Name", kSettingsName);
  ini.WriteString("Application", "Version", kVersionText);
  WriteColorSection(ini, s.colors);
  ini.WriteBool("CheckBox", "UnderLine", s.linkUnderLine);
  ini.WriteBool("CheckBox", "SelBackNashi", s.selBackTransparent);
  ini.WriteBool("CheckBox", "Bold", s.bold);
  ini.WriteBool("CheckBox", "Italic", s.italic);
  ini.WriteBool("CheckBox", "EndKakunin", s.confirmExit);
  ini.WriteString("Text", "FontName", s.fontName);
  ini.WriteInteger("Text", "FontSize", s.fontSize);
  for (std::size_t i = 0; i < kCaptionKeys.size(); ++i)
    ini.WriteString("Text", kCaptionKeys[i], s.captions[i]);
  ini.WriteString("Susie", "SPIFile", s.pluginDirectory);
  for (int i = 0; i < kTemplateCount; ++i) ini.WriteString("Copy", kTemplateKeys[i], s.templates[i]);
  WritePalletSection(ini, s.palette);
}

std::optional<std::array<std::optional<ChannelTexts>, kTargetCount>> ReadColorSet(
    const IniFile& ini) {
  if (!NameIs(ini, kColorSetName)) return std::nullopt;
  return ReadColorSection(ini);
}

void WriteColorSet(IniFile& ini, const TargetTexts& decimalTexts) {
  ini.WriteString("Application", "Name", kColorSetName);
  WriteColorSection(ini, decimalTexts);
}

std::optional<Palette> ReadPaletteFile(const IniFile& ini) {
  if (!NameIs(ini, kPaletteFileName)) return std::nullopt;
  return ReadPalletSection(ini);
}

void WritePaletteFile(IniFile& ini, const Palette& p) {
  ini.WriteString("Application", "Name", kPaletteFileName);
  WritePalletSection(ini, p);
}

}  // namespace pigmora
