#include "settings.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "ini.h"

namespace pigmora {

namespace {

// How a value is written, and what reading accepts.
enum class Kind {
  Text,     // as it stands
  Channel,  // "%03d" whatever the radix; read only when IsValidChannelText
  Flag,     // "1" or "0"; read as an integer, any but 0 being true
  Integer,  // decimal; read as ParseIniInteger reads it
};

// What a key gives when the file holds no usable value for it.
enum class Default {
  BuiltIn,  // the field keeps its built-in value
  Missing,  // "NG": the key counts as absent (a stored "NG" too) and its group's rule decides
};

struct Key {
  std::string_view section;
  std::string name;
  Kind kind;
  Default def;
};

constexpr std::string_view kApplication = "Application";
constexpr const char* kChannelSuffix[3] = {"R", "G", "B"};

// The Color section, shared by settings and colour set files. Texts is
// TargetTexts or const TargetTexts; visit(key, field) is called once per key
// in file order. So are the visitors below.
// The dark variant's keys are the same in a section of their own.
constexpr std::string_view kColourSection = "Color", kDarkColourSection = "DarkColor";

template <class Texts, class Visit>
void ColourKeys(Texts& colours, Visit&& visit, std::string_view section = kColourSection) {
  for (Target t : kTargets)
    for (std::size_t c = 0; c < 3; ++c)
      visit(Key{section, std::string(TargetName(t)) + kChannelSuffix[c], Kind::Channel,
                Default::Missing},
            colours[static_cast<std::size_t>(t)][c]);
}

// The Pallet section, shared by settings and palette files: R00 G00 B00 .. B15.
template <class P, class Visit>
void PalletKeys(P& palette, Visit&& visit) {
  static_assert(std::is_same_v<std::int32_t, int>);
  auto key = [](int channel, int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%s%02d", kChannelSuffix[channel], n);
    return Key{"Pallet", buf, Kind::Integer, Default::BuiltIn};
  };
  for (int n = 0; n < kPaletteSize; ++n) {
    auto& entry = palette[static_cast<std::size_t>(n)];
    visit(key(0, n), entry.r);
    visit(key(1, n), entry.g);
    visit(key(2, n), entry.b);
  }
}

// The settings file after its Application section: every key once, in file
// order, with the field that keeps it. Reading and writing both walk this
// table, so a key has one name.
template <class S, class Visit>
void SettingsKeys(S& s, Visit&& visit) {
  ColourKeys(s.colours, visit);
  visit(Key{"CheckBox", "UnderLine", Kind::Flag, Default::BuiltIn}, s.linkUnderLine);
  visit(Key{"CheckBox", "SelBackNashi", Kind::Flag, Default::BuiltIn}, s.selBackTransparent);
  visit(Key{"CheckBox", "Bold", Kind::Flag, Default::BuiltIn}, s.bold);
  visit(Key{"CheckBox", "Italic", Kind::Flag, Default::BuiltIn}, s.italic);
  visit(Key{"CheckBox", "EndKakunin", Kind::Flag, Default::BuiltIn}, s.confirmExit);
  visit(Key{"Text", "FontName", Kind::Text, Default::Missing}, s.fontName);
  visit(Key{"Text", "FontSize", Kind::Integer, Default::Missing}, s.fontSize);
  visit(Key{"Text", "Text", Kind::Text, Default::BuiltIn}, s.captions[0]);
  visit(Key{"Text", "Link", Kind::Text, Default::BuiltIn}, s.captions[1]);
  visit(Key{"Text", "VLink", Kind::Text, Default::BuiltIn}, s.captions[2]);
  visit(Key{"Text", "ALink", Kind::Text, Default::BuiltIn}, s.captions[3]);
  visit(Key{"Susie", "SPIFile", Kind::Text, Default::Missing}, s.pluginDirectory);
  visit(Key{"Copy", "Text", Kind::Text, Default::BuiltIn}, s.templates[0]);
  visit(Key{"Copy", "Link", Kind::Text, Default::BuiltIn}, s.templates[1]);
  visit(Key{"Copy", "VLink", Kind::Text, Default::BuiltIn}, s.templates[2]);
  visit(Key{"Copy", "ALink", Kind::Text, Default::BuiltIn}, s.templates[3]);
  visit(Key{"Copy", "SelBack", Kind::Text, Default::BuiltIn}, s.templates[4]);
  visit(Key{"Copy", "Back", Kind::Text, Default::BuiltIn}, s.templates[5]);
  visit(Key{"Copy", "Ex01", Kind::Text, Default::BuiltIn}, s.templates[6]);
  visit(Key{"Copy", "Ex02", Kind::Text, Default::BuiltIn}, s.templates[7]);
  visit(Key{"Copy", "Ex03", Kind::Text, Default::BuiltIn}, s.templates[8]);
  PalletKeys(s.palette, visit);
}

[[noreturn]] void WrongKind(const Key& k) {
  throw std::logic_error("settings key " + k.name + " does not fit its field");
}

template <class T>
std::string Encode(const Key& k, const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (k.kind == Kind::Text) return v;
    if (k.kind == Kind::Channel)
      return FormatChannel(ParseChannelText(v, Radix::Decimal), Radix::Decimal);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (k.kind == Kind::Flag) return v ? "1" : "0";
  } else {
    static_assert(std::is_same_v<T, int>);
    if (k.kind == Kind::Integer) return std::to_string(v);
  }
  WrongKind(k);
}

// Sets the field from the text; false, the field unchanged, when the text is
// no value of the key's kind.
template <class T>
bool Decode(const Key& k, const std::string& text, T& field) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (k.kind == Kind::Channel && !IsValidChannelText(text)) return false;
    if (k.kind == Kind::Text || k.kind == Kind::Channel) {
      field = text;
      return true;
    }
  } else {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int>);
    if (k.kind == (std::is_same_v<T, bool> ? Kind::Flag : Kind::Integer)) {
      int v = 0;
      if (!ParseIniInteger(text, v)) return false;
      field = static_cast<T>(v);
      return true;
    }
  }
  WrongKind(k);
}

// The fields that the file did not supply, for the rules that take a group of
// keys only as a whole.
class Unsupplied {
 public:
  void Add(const void* field) { fields_.push_back(field); }
  bool Has(const void* field) const {
    return std::find(fields_.begin(), fields_.end(), field) != fields_.end();
  }

 private:
  std::vector<const void*> fields_;
};

auto Writer(IniFile& ini) {
  return [&ini](const Key& k, const auto& field) {
    ini.WriteString(k.section, k.name, Encode(k, field));
  };
}

auto Reader(const IniFile& ini, Unsupplied& unsupplied) {
  return [&ini, &unsupplied](const Key& k, auto& field) {
    const std::optional<std::string> text = ini.Find(k.section, k.name);
    const bool supplied = text && !(k.def == Default::Missing && *text == kMissing) &&
                          Decode(k, *text, field);
    if (!supplied) unsupplied.Add(&field);
  };
}

bool TargetSupplied(const TargetTexts& colours, std::size_t t, const Unsupplied& unsupplied) {
  for (const std::string& channel : colours[t])
    if (unsupplied.Has(&channel)) return false;
  return true;
}

void MakePaletteGood(Palette& p) {
  auto inRange = [](std::int32_t v) { return v >= 0 && v <= 255; };
  for (PaletteEntry& e : p)
    if (!inRange(e.r) || !inRange(e.g) || !inRange(e.b)) e = PaletteEntry{};
}

bool NameIs(const IniFile& ini, const char* name) {
  return ini.ReadString(kApplication, "Name", kMissing) == name;
}

void WriteName(IniFile& ini, const char* name) { ini.WriteString(kApplication, "Name", name); }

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

DecimalTextsRead ReadColourSection(const IniFile& ini) {
  TargetTexts colours;
  Unsupplied unsupplied;
  ColourKeys(colours, Reader(ini, unsupplied));
  DecimalTextsRead result;
  for (std::size_t t = 0; t < colours.size(); ++t)
    if (TargetSupplied(colours, t, unsupplied)) result[t] = colours[t];
  return result;
}

void WriteColourSection(IniFile& ini, const TargetTexts& decimalTexts) {
  ColourKeys(decimalTexts, Writer(ini));
}

DarkColoursRead ReadDarkColourSection(const IniFile& ini) {
  if (!ini.HasSection(kDarkColourSection)) return {};
  TargetTexts colours;
  Unsupplied unsupplied;
  ColourKeys(colours, Reader(ini, unsupplied), kDarkColourSection);
  for (std::size_t t = 0; t < colours.size(); ++t)
    if (!TargetSupplied(colours, t, unsupplied)) return {std::nullopt, true};
  return {colours, false};
}

void WriteDarkColourSection(IniFile& ini, const std::optional<TargetTexts>& decimalTexts) {
  if (!decimalTexts) {
    ini.RemoveSection(kDarkColourSection);
    return;
  }
  ColourKeys(*decimalTexts, Writer(ini), kDarkColourSection);
}

Palette ReadPalletSection(const IniFile& ini) {
  Palette p{};  // what a missing or unreadable value reads as
  Unsupplied unsupplied;
  PalletKeys(p, Reader(ini, unsupplied));
  MakePaletteGood(p);
  return p;
}

void WritePalletSection(IniFile& ini, const Palette& p) { PalletKeys(p, Writer(ini)); }

SettingsReadResult ReadSettings(const IniFile& ini, Settings& s) {
  SettingsReadResult result;
  if (!NameIs(ini, kSettingsName)) return result;
  result.identified = true;

  Settings read;  // keys with a built-in default fall back to these values
  Unsupplied unsupplied;
  SettingsKeys(read, Reader(ini, unsupplied));

  // Groups taken only as a whole keep the caller's values otherwise. A font
  // size that is no whole number drops the font rather than stopping start-up.
  for (std::size_t t = 0; t < read.colours.size(); ++t) {
    result.colourTaken[t] = TargetSupplied(read.colours, t, unsupplied);
    if (!result.colourTaken[t]) read.colours[t] = s.colours[t];
  }
  result.fontTaken = !unsupplied.Has(&read.fontName) && !unsupplied.Has(&read.fontSize);
  if (!result.fontTaken) {
    read.fontName = s.fontName;
    read.fontSize = s.fontSize;
  }
  // A caption the file lacks stays the caller's: the window's own, in the
  // interface's language.
  for (std::size_t i = 0; i < read.captions.size(); ++i)
    if (unsupplied.Has(&read.captions[i])) read.captions[i] = s.captions[i];
  result.pluginDirectoryMissing = unsupplied.Has(&read.pluginDirectory);
  if (result.pluginDirectoryMissing) read.pluginDirectory = s.pluginDirectory;
  MakePaletteGood(read.palette);
  const DarkColoursRead dark = ReadDarkColourSection(ini);
  read.darkColours = dark.colours;
  result.darkDropped = dark.dropped;

  s = std::move(read);
  return result;
}

void WriteSettings(IniFile& ini, const Settings& s) {
  WriteName(ini, kSettingsName);
  ini.WriteString(kApplication, "Version", kVersionText);
  SettingsKeys(s, Writer(ini));
  WriteDarkColourSection(ini, s.darkColours);
}

std::optional<ColourSetRead> ReadColourSet(const IniFile& ini) {
  if (!NameIs(ini, kColourSetName)) return std::nullopt;
  return ColourSetRead{ReadColourSection(ini), ReadDarkColourSection(ini)};
}

void WriteColourSet(IniFile& ini, const TargetTexts& decimalTexts, const std::optional<TargetTexts>& darkDecimalTexts) {
  WriteName(ini, kColourSetName);
  WriteColourSection(ini, decimalTexts);
  WriteDarkColourSection(ini, darkDecimalTexts);
}

std::optional<Palette> ReadPaletteFile(const IniFile& ini) {
  if (!NameIs(ini, kPaletteFileName)) return std::nullopt;
  return ReadPalletSection(ini);
}

void WritePaletteFile(IniFile& ini, const Palette& p) {
  WriteName(ini, kPaletteFileName);
  WritePalletSection(ini, p);
}

}  // namespace pigmora
