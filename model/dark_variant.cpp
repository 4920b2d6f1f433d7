// Plain 1 - L rather than a curve that lifts mid tones: WCAG's ratio loses
// some contrast for mid tones on a dark page, but the fix then moves only the
// colours that fail, each by the least change along its own hue line, while a
// curve would move every mid tone, passing or not. The plain mirror is also
// its own inverse, so the variant of the variant comes back near the scheme
// it was made from.
#include "dark_variant.h"

#include <optional>

#include "oklab.h"
#include "scheme_fix.h"

namespace pigmora {

// Along the colour's own hue line, whose chroma stops at the gamut's edge
// rather than where CSS's search clips: near black that clipping turns hues
// by 10 to 20 degrees.
SchemeColours MirrorLightness(const SchemeColours& colours) {
  SchemeColours out{};
  for (std::size_t t = 0; t < colours.size(); ++t) {
    const HueLine line(colours[t]);
    out[t] = line.At(1.0 - line.Origin().L);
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
