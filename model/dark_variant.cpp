// Plain 1 - L rather than a curve that lifts mid tones: WCAG's ratio loses
// some contrast for mid tones on a dark page, but the fix then moves only the
// colours that fail, each by the least change along its own hue line, while a
// curve would move every mid tone, passing or not. The plain mirror is also
// its own inverse, so the variant of the variant comes back near the scheme
// it was made from.
#include "dark_variant.h"

#include <algorithm>
#include <numbers>
#include <optional>

#include "colour_spaces.h"
#include "scheme_fix.h"

namespace pigmora {

// The chroma is lowered to the gamut's edge itself, not by CSS's search,
// which ends by clipping once the clipped colour lies within 0.02 of it: near
// black that clipping turns hues by 10 to 20 degrees.
SchemeColours MirrorLightness(const SchemeColours& colours) {
  SchemeColours out{};
  for (std::size_t t = 0; t < colours.size(); ++t) {
    Lch lch = OklabToOklch(ToOklab(colours[t]));
    lch.L = 1.0 - lch.L;
    lch.C = std::min(lch.C, SrgbChromaLimit(lch.L, lch.h * std::numbers::pi / 180));
    out[t] = ToDisplayColor(OklabToLinear(OklchToOklab(lch)));
  }
  return out;
}

SchemeVariant MirroredVariant(const SchemeColours& colours, PageRules page, ContrastLevel level) {
  SchemeVariant v;
  v.mirrored = MirrorLightness(colours);
  v.colours = v.mirrored;
  const std::size_t back = static_cast<std::size_t>(Target::Back);
  const PageSide side = OnSide(colours[back], PageSide::Light) ? PageSide::Dark : PageSide::Light;
  std::optional<SchemeFix> fix = FixScheme(v.mirrored, page, level, side);
  if (!fix) fix = FixScheme(v.mirrored, page, level);
  if (fix) {
    v.colours = fix->colours;
    v.fixChanges = fix->changes;
  }
  v.passes = RowsFailing(v.colours, page, level) == 0;
  return v;
}

}  // namespace pigmora
