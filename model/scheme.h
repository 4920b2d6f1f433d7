#pragma once
// The scheme being edited: the six targets' colours, the selected target and
// the radix their channel texts are written in. The working colour is the
// selected target's colour, by construction.
//
// The model holds values; channel texts are written from it when they are
// shown or saved, and text is read into it only where it comes in (the code
// input, the files).
//
// A plain value: copies are snapshots, and two schemes that compare equal show
// the same on screen.
#include <array>
#include <optional>
#include <string>

#include "colour.h"
#include "copy_template.h"

namespace pigmora {

// For texts shown in a window: empty while all 21 are three characters long
// and written in radix, and the working texts equal the selected target's;
// else the first rule broken.
std::string BrokenSchemeRule(const TargetTexts& targets, const ChannelTexts& working,
                             Target selected, Radix radix);

class Scheme {
 public:
  // The built-in colours, Text selected, decimal.
  Scheme();

  Radix CurrentRadix() const { return radix_; }
  Target Selected() const { return selected_; }
  DisplayColor ColourOf(Target t) const { return colours_[Index(t)]; }
  DisplayColor WorkingColour() const { return ColourOf(selected_); }
  const std::array<DisplayColor, kTargetCount>& Colours() const { return colours_; }

  // The channel texts in the current radix.
  ChannelTexts TextsOf(Target t) const;
  ChannelTexts WorkingTexts() const { return TextsOf(selected_); }
  // The 18 texts as decimal texts, as files keep them.
  TargetTexts DecimalTexts() const;
  // The 18 values in the order the copy templates take them.
  ChannelValues Values() const;
  // page: both variants of the page, for the templates that write it whole.
  std::array<std::string, kTemplateCount> CopyHints(const std::array<std::string, kTemplateCount>& templates,
                                                    const PageColours& page) const;

  // The working colour becomes the target's colour.
  void Select(Target t) { selected_ = t; }
  // One channel of the working colour, and so of the selected target (a
  // slider's step). value is clamped to 0..255.
  void SetChannel(Channel channel, int value);
  // All three channels at once; each value is clamped to 0..255.
  void SetWorkingColour(int r, int g, int b);
  // All six colours at once (a scheme proposed whole); the selection stays.
  void SetColours(const std::array<DisplayColor, kTargetCount>& colours) { colours_ = colours; }
  // False (and nothing changes) when the texts are written in `now` already.
  bool SwitchRadix(Radix now);
  // Targets that have texts take them. Throws ConversionError for a text
  // that is not a decimal number, before anything changes.
  void ApplyDecimalTexts(const DecimalTextsRead& texts);

  friend bool operator==(const Scheme&, const Scheme&) = default;

 private:
  static std::size_t Index(Target t) { return static_cast<std::size_t>(t); }

  std::array<DisplayColor, kTargetCount> colours_;
  Target selected_ = Target::Text;
  Radix radix_ = Radix::Decimal;
};

}  // namespace pigmora
