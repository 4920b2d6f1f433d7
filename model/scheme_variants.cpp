/*
 * Two slots hold the shown scheme and the waiting one, and one flag names the shown one's side;
 * the waiting one is then the opposite. Whatever swaps or refills both slots must set the flag
 * too, since light and dark are looked up through it.
 */
#include "scheme_variants.h"

#include "dark_variant.h"
#include "oklab.h"

namespace pigmora {

const Scheme* SchemeVariants::Dark() const {
  if (!other_) return nullptr;
  return shownVariant_ == Variant::Dark ? &shown_ : &*other_;
}

bool SchemeVariants::Switch() {
  if (!other_) return false;
  // Done before the swap, while shown_ still holds the radix in use.
  other_->SwitchRadix(shown_.CurrentRadix());
  std::swap(shown_, *other_);
  shownVariant_ = shownVariant_ == Variant::Light ? Variant::Dark : Variant::Light;
  return true;
}

void SchemeVariants::TakeFileColours(const DecimalTextsRead& colours, const std::optional<TargetTexts>& dark) {
  if (!dark) {
    shown_.ApplyDecimalTexts(colours);
    return;
  }
  // Both schemes are built as copies, so a text that throws leaves the members as they were.
  Scheme light = Light();
  light.ApplyDecimalTexts(colours);
  // A first dark variant starts from the new light one; its colours are then all overwritten, its
  // other state stays.
  Scheme darkScheme = Dark() ? *Dark() : light;
  DecimalTextsRead darkTexts;
  for (std::size_t t = 0; t < darkTexts.size(); ++t) darkTexts[t] = (*dark)[t];
  darkScheme.ApplyDecimalTexts(darkTexts);
  darkScheme.SwitchRadix(shown_.CurrentRadix());
  light.SwitchRadix(shown_.CurrentRadix());
  shown_ = std::move(light);
  other_ = std::move(darkScheme);
  shownVariant_ = Variant::Light;
}

PageColours SchemeVariants::Page(bool cellTransparent) const {
  PageColours page;
  page.light = Light().Colours();
  if (const Scheme* dark = Dark()) page.dark = dark->Colours();
  page.cellTransparent = cellTransparent;
  return page;
}

bool SchemeVariants::SameColours(const SchemeVariants& other) const {
  // Compares colours by value, two absent variants being equal.
  const auto dark = [](const Scheme* s) { return s ? std::optional(s->Colours()) : std::nullopt; };
  return Light().Colours() == other.Light().Colours() && dark(Dark()) == dark(other.Dark());
}

SchemeVariants WithMadeVariant(const SchemeVariants& now, const SchemeColours& made) {
  SchemeVariants out = now;
  Scheme madeScheme = now.shown_;
  madeScheme.SetColours(made);
  out.other_ = now.shown_;
  out.shown_ = madeScheme;
  if (now.other_) {
    out.shownVariant_ = now.shownVariant_ == Variant::Light ? Variant::Dark : Variant::Light;
  } else {
    const std::size_t back = static_cast<std::size_t>(Target::Back);
    // Backgrounds of lightness 0.9 made from 0.2 give Light; a tie gives Dark.
    const bool madeIsDarker = ToOklab(made[back]).L <= ToOklab(now.shown_.Colours()[back]).L;
    out.shownVariant_ = madeIsDarker ? Variant::Dark : Variant::Light;
  }
  return out;
}

MadeVariant MakeOtherVariant(const SchemeVariants& now, PageRules page, ContrastLevel level) {
  const SchemeVariant v = MirroredVariant(now.Shown().Colours(), page, level);
  return {WithMadeVariant(now, v.colours), v.passes};
}

}  // namespace pigmora
