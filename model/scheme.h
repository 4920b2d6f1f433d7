#pragma once
// The scheme being edited: the six targets' channel texts, the working colour,
// the selected target and the radix they are written in. The main window
// shows it; every change goes through the operations below, and each leaves
// these rules holding:
//   - all 21 texts are three characters long and written in Radix();
//   - the working texts equal the selected target's texts;
//   - exactly one target is selected.
// The working colour's values are what the sliders show, and Colour(t) what
// the preview shows for target t.
//
// A plain value: copies are snapshots, and two schemes that compare equal show
// the same on screen.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "colour.h"
#include "copy_template.h"

namespace pigmora {

// Texts read from a file, as decimal channel texts; a target without any keeps
// its colour.
using DecimalTextsRead = std::array<std::optional<ChannelTexts>, kTargetCount>;

// Empty while the texts keep the rules above, else the first one broken.
std::string BrokenSchemeRule(const TargetTexts& targets, const ChannelTexts& working,
                             Target selected, Radix radix);

class Scheme {
 public:
  // The built-in colours, Text selected, decimal.
  Scheme();

  Radix CurrentRadix() const { return radix_; }
  Target Selected() const { return selected_; }
  const ChannelTexts& TextsOf(Target t) const { return targets_[Index(t)]; }
  const ChannelTexts& WorkingTexts() const { return working_; }
  // red, green, blue of the working colour, 0..255.
  std::array<int, 3> WorkingValues() const;
  DisplayColor ColourOf(Target t) const;
  std::array<DisplayColor, kTargetCount> Colours() const;
  // The 18 texts as decimal texts, as files keep them.
  TargetTexts DecimalTexts() const;
  // The 18 values in the order the copy templates take them.
  ChannelValues Values() const;
  std::array<std::string, kTemplateCount> CopyHints(
      const std::array<std::string, kTemplateCount>& templates) const;

  // The working colour becomes the target's colour.
  void Select(Target t);
  // One channel of the working colour, and so of the selected target (a
  // slider's step). value is clamped to 0..255.
  void SetChannel(int channel, int value);
  // All three channels at once; each value is clamped to 0..255.
  void SetWorkingColour(int r, int g, int b);
  // Re-writes all 21 texts in `now`; false (and nothing changes) when they
  // are written so already.
  bool SwitchRadix(Radix now);
  // Targets that have texts take them; the selected one's become the
  // working colour. Throws ConversionError for a text that is not a decimal
  // number, before anything changes.
  void ApplyDecimalTexts(const DecimalTextsRead& texts);

  std::string BrokenInvariant() const {
    return BrokenSchemeRule(targets_, working_, selected_, radix_);
  }

  friend bool operator==(const Scheme&, const Scheme&) = default;

 private:
  static std::size_t Index(Target t) { return static_cast<std::size_t>(t); }

  TargetTexts targets_;
  ChannelTexts working_;
  Target selected_ = Target::Text;
  Radix radix_ = Radix::Decimal;
};

}  // namespace pigmora
