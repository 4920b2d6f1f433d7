#include "scheme.h"

#include <algorithm>

namespace pigmora {

namespace {

ChannelTexts Format(const std::array<int, 3>& values, Radix radix) {
  ChannelTexts out;
  for (std::size_t c = 0; c < 3; ++c) out[c] = FormatChannel(std::clamp(values[c], 0, 255), radix);
  return out;
}

std::array<int, 3> Parse(const ChannelTexts& texts, Radix radix) {
  return {ParseChannelText(texts[0], radix), ParseChannelText(texts[1], radix),
          ParseChannelText(texts[2], radix)};
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "%03d" of 0..255, or "%03X" of 0..255.
bool WellFormed(const std::string& text, Radix radix) {
  if (text.size() != 3) return false;
  if (radix == Radix::Hexadecimal) return text[0] == '0' && IsHexDigit(text[1]) && IsHexDigit(text[2]);
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return ParseChannelText(text, Radix::Decimal) <= 255;
}

}  // namespace

Scheme::Scheme() : targets_(DefaultTargetTexts()), working_(targets_[0]) {}

std::array<int, 3> Scheme::WorkingValues() const { return Parse(working_, radix_); }

DisplayColor Scheme::ColourOf(Target t) const {
  const ChannelTexts& c = TextsOf(t);
  return ChannelTextsToColor(c[0], c[1], c[2], radix_);
}

std::array<DisplayColor, kTargetCount> Scheme::Colours() const {
  std::array<DisplayColor, kTargetCount> out{};
  for (Target t : kTargets) out[Index(t)] = ColourOf(t);
  return out;
}

TargetTexts Scheme::DecimalTexts() const {
  if (radix_ == Radix::Decimal) return targets_;
  TargetTexts out;
  for (std::size_t t = 0; t < out.size(); ++t) out[t] = Format(Parse(targets_[t], radix_), Radix::Decimal);
  return out;
}

ChannelValues Scheme::Values() const {
  ChannelValues out{};
  for (std::size_t t = 0; t < targets_.size(); ++t)
    for (std::size_t c = 0; c < 3; ++c) out[t * 3 + c] = ParseChannelText(targets_[t][c], radix_);
  return out;
}

std::array<std::string, kTemplateCount> Scheme::CopyHints(
    const std::array<std::string, kTemplateCount>& templates) const {
  const ChannelValues values = Values();
  std::array<std::string, kTemplateCount> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ExpandCopyTemplate(templates[i], values);
  return out;
}

void Scheme::Select(Target t) {
  selected_ = t;
  working_ = targets_[Index(t)];
}

void Scheme::SetChannel(int channel, int value) {
  const auto c = static_cast<std::size_t>(std::clamp(channel, 0, 2));
  working_[c] = FormatChannel(std::clamp(value, 0, 255), radix_);
  targets_[Index(selected_)][c] = working_[c];
}

void Scheme::SetWorkingColour(int r, int g, int b) {
  working_ = Format({r, g, b}, radix_);
  targets_[Index(selected_)] = working_;
}

bool Scheme::SwitchRadix(Radix now) {
  if (now == radix_) return false;
  for (ChannelTexts& target : targets_)
    for (std::string& text : target) text = ConvertChannelText(text, now);
  for (std::string& text : working_) text = ConvertChannelText(text, now);
  radix_ = now;
  return true;
}

void Scheme::ApplyDecimalTexts(const DecimalTextsRead& texts) {
  TargetTexts next = targets_;
  for (std::size_t t = 0; t < texts.size(); ++t)
    if (texts[t]) next[t] = Format(Parse(*texts[t], Radix::Decimal), radix_);
  targets_ = next;
  working_ = targets_[Index(selected_)];
}

std::string BrokenSchemeRule(const TargetTexts& targets, const ChannelTexts& working,
                             Target selected, Radix radix) {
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
