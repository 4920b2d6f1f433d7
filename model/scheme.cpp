/*
 * Keeps six colours as numbers and derives their channel texts whenever they are asked for, so a
 * change of radix alters no colour. Edits write straight into the selected target's slot, with
 * incoming integers clamped to 0..255 first. BrokenSchemeRule needs no Scheme: it checks texts
 * already written out, first each one's form, then the working texts against the selected
 * target's.
 */
#include "scheme.h"

#include <algorithm>

namespace pigmora {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "%03d" of 0..255, or "%03X" of 0..255.
bool WellFormed(const std::string& text, Radix radix) {
  // The length comes first because the hexadecimal test indexes three characters. There the
  // leading digit must be 0: "0FF" is 255, while "100" would be 256. Lowercase digits are refused.
  if (text.size() != 3) return false;
  if (radix == Radix::Hexadecimal) return text[0] == '0' && IsHexDigit(text[1]) && IsHexDigit(text[2]);
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // Only digits get this far, so the parse cannot meet a sign or a letter; "256" is refused here.
  return ParseChannelText(text, Radix::Decimal) <= 255;
}

ChannelTexts Texts(DisplayColor c, Radix radix) {
  return {FormatChannel(RedOf(c), radix), FormatChannel(GreenOf(c), radix), FormatChannel(BlueOf(c), radix)};
}

int Clamped(int v) { return std::clamp(v, 0, 255); }

}  // namespace

Scheme::Scheme() {
  for (Target t : kTargets) {
    const ChannelTexts& c = DefaultTargetTexts()[Index(t)];
    colours_[Index(t)] = ChannelTextsToColor(c[0], c[1], c[2], Radix::Decimal);
  }
}

ChannelTexts Scheme::TextsOf(Target t) const { return Texts(ColourOf(t), radix_); }

TargetTexts Scheme::DecimalTexts() const {
  TargetTexts out;
  for (Target t : kTargets) out[Index(t)] = Texts(ColourOf(t), Radix::Decimal);
  return out;
}

ChannelValues Scheme::Values() const {
  ChannelValues out{};
  for (Target t : kTargets) {
    const DisplayColor c = ColourOf(t);
    // Three slots per target: the one at index 2 fills 6, 7 and 8.
    const std::size_t at = Index(t) * 3;
    out[at] = RedOf(c);
    out[at + 1] = GreenOf(c);
    out[at + 2] = BlueOf(c);
  }
  return out;
}

std::array<std::string, kTemplateCount> Scheme::CopyHints(const std::array<std::string, kTemplateCount>& templates,
                                                          const PageColours& page) const {
  const ChannelValues values = Values();
  std::array<std::string, kTemplateCount> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ExpandCopyTemplate(templates[i], values, page);
  return out;
}

void Scheme::SetChannel(Channel channel, int value) {
  DisplayColor& c = colours_[Index(selected_)];
  std::array<int, 3> rgb = {RedOf(c), GreenOf(c), BlueOf(c)};
  // Channel must number red, green and blue as 0, 1 and 2, the order of rgb.
  rgb[static_cast<std::size_t>(channel)] = Clamped(value);
  c = MakeDisplayColor(rgb[0], rgb[1], rgb[2]);
}

void Scheme::SetWorkingColour(int r, int g, int b) {
  colours_[Index(selected_)] = MakeDisplayColor(Clamped(r), Clamped(g), Clamped(b));
}

bool Scheme::SwitchRadix(Radix now) {
  if (now == radix_) return false;
  radix_ = now;
  return true;
}

void Scheme::ApplyDecimalTexts(const DecimalTextsRead& texts) {
  // Parsing fills a copy, so a throw at a later target also discards the earlier ones' new
  // colours. A text of "300" becomes 255.
  std::array<DisplayColor, kTargetCount> next = colours_;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    if (!texts[t]) continue;
    const ChannelTexts& c = *texts[t];
    const auto channel = [&](std::size_t i) { return Clamped(ParseChannelText(c[i], Radix::Decimal)); };
    next[t] = MakeDisplayColor(channel(0), channel(1), channel(2));
  }
  colours_ = next;
}

std::string BrokenSchemeRule(const TargetTexts& targets, const ChannelTexts& working,
                             Target selected, Radix radix) {
  // The extra round, at t == targets.size(), checks the working texts.
  for (std::size_t t = 0; t <= targets.size(); ++t) {
    const ChannelTexts& texts = t < targets.size() ? targets[t] : working;
    for (const std::string& text : texts)
      if (!WellFormed(text, radix))
        return "ill-formed text '" + text + "' of " +
               (t < targets.size() ? std::string(TargetName(kTargets[t])) : "the working colour");
  }
  if (working != targets[static_cast<std::size_t>(selected)])
    return "working colour differs from the selected target";
  return {};
}

}  // namespace pigmora
