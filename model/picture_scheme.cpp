#include "picture_scheme.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "oklab.h"
#include "scheme_fix.h"
#include "suggestion.h"

namespace pigmora {

namespace {

// The least difference in Oklab a reader tells apart at a glance.
constexpr double kTellApart = 0.02;

std::size_t At(Target t) { return static_cast<std::size_t>(t); }

// What a text must pass against, besides the picture.
std::vector<PassingNeed> NeedsOf(const SchemeColours& colours, Target text, const PictureSchemeAsk& ask) {
  const double minimum = RowMinimum(PairKind::TextOnBackground, ask.level);
  std::vector<PassingNeed> needs = {{colours[At(Target::Back)], minimum}};
  if (!ask.page.cellTransparent) needs.push_back({colours[At(Target::SelBack)], minimum});
  if (text != Target::Text && !ask.page.linksUnderlined)
    needs.push_back({colours[At(Target::Text)], RowMinimum(PairKind::LinkAgainstText, ask.level)});
  return needs;
}

// By how much the colour falls short of its hardest need, as a ratio of
// ratios: 1 and more passes.
double Margin(DisplayColor c, const std::vector<PassingNeed>& needs, const PictureSchemeAsk& ask) {
  double margin = std::numeric_limits<double>::infinity();
  for (const PassingNeed& n : needs) margin = std::min(margin, ContrastRatio(c, n.other) / n.minimum);
  if (ask.picture) {
    if (const std::optional<WorstSpot> spot = ask.picture->Find(c))
      margin = std::min(margin, spot->ratio / RowMinimum(PairKind::TextOnBackground, ask.level));
  }
  return margin;
}

std::optional<NearestColour> NearestPassing(DisplayColor origin, const std::vector<PassingNeed>& needs,
                                            const PictureSchemeAsk& ask) {
  if (ask.picture)
    return NearestPassingOver(origin, needs, *ask.picture, RowMinimum(PairKind::TextOnBackground, ask.level));
  return NearestPassingColour(origin, needs);
}

// A text colour: the palette colour with the widest margin among those not
// taken yet, unless none passes; then the nearest passing colour to the one
// that came closest, or to black or white.
DisplayColor PickText(SchemeColours& colours, Target text, const std::vector<DisplayColor>& taken,
                      const PictureSchemeAsk& ask) {
  const std::vector<PassingNeed> needs = NeedsOf(colours, text, ask);
  const auto free = [&](DisplayColor c) {
    return std::none_of(taken.begin(), taken.end(), [&](DisplayColor t) { return DeltaEOk(ToOklab(c), ToOklab(t)) < kTellApart; });
  };
  std::optional<DisplayColor> best;
  double bestMargin = -1;
  for (const DominantColour& d : ask.palette) {
    if (!free(d.colour)) continue;
    const double m = Margin(d.colour, needs, ask);
    // Among passing colours the larger share reads as the picture's own.
    if (m >= 1) return d.colour;
    if (m > bestMargin) bestMargin = m, best = d.colour;
  }
  std::vector<DisplayColor> origins;
  if (best) origins.push_back(*best);
  origins.push_back(MakeDisplayColor(0, 0, 0));
  origins.push_back(MakeDisplayColor(255, 255, 255));
  for (DisplayColor origin : origins)
    if (const std::optional<NearestColour> found = NearestPassing(origin, needs, ask)) return found->colour;
  return best.value_or(MakeDisplayColor(0, 0, 0));
}

}  // namespace

bool EveryRowPasses(const SchemeColours& colours, const PictureSchemeAsk& ask) {
  for (const ContrastPair& p : SchemePairs(colours, ask.page))
    if (!RowPasses(p, ask.level)) return false;
  if (!ask.picture) return true;
  for (const WallpaperPair& w : WallpaperPairs(colours, *ask.picture))
    if (!RowPasses(w.pair, ask.level)) return false;
  return true;
}

SchemeColours SchemeFromPicture(const PictureSchemeAsk& ask) {
  SchemeColours colours{};
  const DisplayColor back = ask.palette.empty() ? MakeDisplayColor(255, 255, 255) : ask.palette.front().colour;
  colours[At(Target::Back)] = back;

  // The cells: the palette colour nearest to the page that still stands apart
  // from it, so that a table shows without fighting the page.
  DisplayColor cell = back;
  double nearest = std::numeric_limits<double>::infinity();
  for (const DominantColour& d : ask.palette) {
    const double e = DeltaEOk(ToOklab(d.colour), ToOklab(back));
    if (e >= kTellApart && e < nearest) nearest = e, cell = d.colour;
  }
  colours[At(Target::SelBack)] = cell;

  std::vector<DisplayColor> taken = {back, cell};
  for (Target t : {Target::Text, Target::Link, Target::VLink, Target::ALink}) {
    colours[At(t)] = PickText(colours, t, taken, ask);
    taken.push_back(colours[At(t)]);
  }
  // Colours picked one by one can leave no room for the next (links that must
  // stand out from the text as well as from the page): the whole-scheme fix
  // weighs them together, where what it finds still reads over the picture.
  if (!EveryRowPasses(colours, ask)) {
    if (const std::optional<SchemeFix> fix = FixScheme(colours, ask.page, ask.level); fix && EveryRowPasses(fix->colours, ask))
      return fix->colours;
  }
  return colours;
}

}  // namespace pigmora
