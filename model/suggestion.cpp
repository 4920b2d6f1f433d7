#include "suggestion.h"

#include <algorithm>
#include <cmath>

#include "colour_code.h"
#include "oklab.h"

namespace pigmora {

namespace {

// Lightness found to about 1/65536: well below the step between two 8-bit colours.
constexpr int kBisections = 16;

bool Passes(DisplayColor c, const PassingNeed& need) { return ContrastRatio(c, need.other) >= need.minimum; }

// Searches one way along the line. Past a need's other colour, a need only
// comes nearer to passing the further one goes, so "every need taken so far
// passes, each on the far side of its colour" holds from some lightness on:
// the bisection finds where. A need that the found colour still fails is
// taken in and the search runs again.
std::optional<NearestColour> SearchOneWay(const HueLine& line, std::span<const PassingNeed> needs, bool lighter) {
  std::vector<double> otherY(needs.size());
  std::vector<bool> taken(needs.size());
  for (std::size_t i = 0; i < needs.size(); ++i) otherY[i] = RelativeLuminance(needs[i].other);
  const DisplayColor origin = line.At(line.Origin().L);
  for (std::size_t i = 0; i < needs.size(); ++i) taken[i] = !Passes(origin, needs[i]);

  const auto beyond = [&](DisplayColor c) {
    const double y = RelativeLuminance(c);
    for (std::size_t i = 0; i < needs.size(); ++i) {
      if (!taken[i]) continue;
      if ((lighter ? y < otherY[i] : y > otherY[i]) || !Passes(c, needs[i])) return false;
    }
    return true;
  };
  for (std::size_t round = 0; round <= needs.size(); ++round) {
    double bad = line.Origin().L, good = lighter ? 1.0 : 0.0;
    if (!beyond(line.At(good))) return std::nullopt;
    for (int i = 0; i < kBisections; ++i) {
      const double mid = (bad + good) / 2;
      (beyond(line.At(mid)) ? good : bad) = mid;
    }
    const DisplayColor found = line.At(good);
    bool more = false;
    for (std::size_t i = 0; i < needs.size(); ++i) {
      if (!taken[i] && !Passes(found, needs[i])) taken[i] = more = true;
    }
    if (!more) return NearestColour{found, good, DeltaEOk(line.Origin(), ToOklab(found))};
  }
  return std::nullopt;
}

std::optional<ColourChange> Better(const std::optional<ColourChange>& a, const std::optional<ColourChange>& b) {
  if (!a) return b;
  if (!b) return a;
  return b->deltaE < a->deltaE ? b : a;  // the foreground, given first, on a tie
}

const DisplayColor& ColourOf(const SchemeColours& colours, Target t) { return colours[static_cast<std::size_t>(t)]; }

// What target t must pass: row `row` of the pairs, when it is one, and, when
// keepOthers, every other row that passes now and has t in it.
std::vector<PassingNeed> NeedsOf(const std::vector<ContrastPair>& pairs, std::size_t row, Target t,
                                 ContrastLevel level, bool keepOthers) {
  std::vector<PassingNeed> needs;
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    const ContrastPair& p = pairs[j];
    if ((p.foreground != t && p.background != t) || !p.applies) continue;
    if (j != row && (!keepOthers || !RowPasses(p, level))) continue;
    needs.push_back({p.foreground == t ? p.backgroundColour : p.foregroundColour, RowMinimum(p.kind, level)});
  }
  return needs;
}

std::optional<ColourChange> Move(Target t, DisplayColor from, const std::optional<NearestColour>& found) {
  if (!found) return std::nullopt;
  return ColourChange{t, from, found->colour, found->deltaE};
}

std::optional<ColourChange> MoveFor(const std::vector<ContrastPair>& pairs, std::size_t row, Target t,
                                    ContrastLevel level, bool keepOthers) {
  const ContrastPair& p = pairs[row];
  const DisplayColor from = p.foreground == t ? p.foregroundColour : p.backgroundColour;
  return Move(t, from, NearestPassingColour(from, NeedsOf(pairs, row, t, level, keepOthers)));
}

// The rows other than `row` that pass now and fail once the change is made.
std::vector<std::size_t> RowsBroken(const std::vector<ContrastPair>& pairs, const SchemeColours& colours,
                                    std::size_t row, const ColourChange& change, ContrastLevel level) {
  std::vector<std::size_t> broken;
  const SchemeColours after = Apply(colours, change);
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    const ContrastPair& q = pairs[j];
    if (j == row || !q.applies || (q.foreground != change.target && q.background != change.target)) continue;
    const double ratio = ContrastRatio(ColourOf(after, q.foreground), ColourOf(after, q.background));
    if (RowPasses(q, level) && ratio < RowMinimum(q.kind, level)) broken.push_back(j);
  }
  return broken;
}

}  // namespace

double RowMinimum(PairKind kind, ContrastLevel level) {
  if (kind == PairKind::LinkAgainstText) return kLinkAgainstTextMinimum;
  switch (level) {
    case ContrastLevel::AaNormal: return kAaNormalMinimum;
    case ContrastLevel::AaLarge: return kAaLargeMinimum;
    case ContrastLevel::AaaNormal: return kAaaNormalMinimum;
    case ContrastLevel::AaaLarge: return kAaaLargeMinimum;
  }
  return kAaNormalMinimum;
}

bool RowPasses(const ContrastPair& pair, ContrastLevel level) {
  return !pair.applies || pair.ratio >= RowMinimum(pair.kind, level);
}

std::size_t RowsFailing(const SchemeColours& colours, PageRules page, ContrastLevel level) {
  const std::vector<ContrastPair> pairs = SchemePairs(colours, page);
  return static_cast<std::size_t>(
      std::count_if(pairs.begin(), pairs.end(), [&](const ContrastPair& p) { return !RowPasses(p, level); }));
}

std::optional<NearestColour> NearestPassingColour(DisplayColor origin, std::span<const PassingNeed> needs) {
  const HueLine line(origin);
  bool passes = true;
  for (const PassingNeed& n : needs) passes = passes && Passes(origin, n);
  if (passes) return NearestColour{origin, line.Origin().L, 0};
  const std::optional<NearestColour> darker = SearchOneWay(line, needs, false);
  const std::optional<NearestColour> lighter = SearchOneWay(line, needs, true);
  if (!darker) return lighter;
  if (!lighter) return darker;
  const double down = line.Origin().L - darker->lightness, up = lighter->lightness - line.Origin().L;
  if (down != up) return down < up ? darker : lighter;
  return lighter->deltaE < darker->deltaE ? lighter : darker;
}

std::string SuggestionField(const ContrastPair& pair, const RowSuggestion& suggestion) {
  const std::optional<ColourChange>& c = suggestion.Offered();
  if (suggestion.passes || !c) return {};
  return (c->target == pair.foreground ? "fg " : "bg ") + HexCode(c->to);
}

SchemeColours Apply(SchemeColours colours, const ColourChange& change) {
  colours[static_cast<std::size_t>(change.target)] = change.to;
  return colours;
}

std::vector<RowSuggestion> SuggestRows(const SchemeColours& colours, PageRules page, ContrastLevel level) {
  const std::vector<ContrastPair> pairs = SchemePairs(colours, page);
  std::vector<RowSuggestion> rows(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const ContrastPair& p = pairs[i];
    RowSuggestion& s = rows[i];
    s.passes = RowPasses(p, level);
    if (s.passes) continue;
    s.nearest = Better(MoveFor(pairs, i, p.foreground, level, false), MoveFor(pairs, i, p.background, level, false));
    if (!s.nearest) continue;
    s.breaks = RowsBroken(pairs, colours, i, *s.nearest, level);
    if (!s.breaks.empty()) {
      s.keeping = Better(MoveFor(pairs, i, p.foreground, level, true), MoveFor(pairs, i, p.background, level, true));
    }
  }
  return rows;
}

std::optional<NearestColour> NearestPassingOver(DisplayColor origin, std::vector<PassingNeed> needs,
                                                const WorstSpotIndex& picture, double minimum) {
  // The picture's worst pixel for each colour found is taken in as a need,
  // until one passes them all: a few rounds, as few pixels stand in the way.
  // Its darkest and lightest pixels stand in the way of any colour, so they
  // come first; a picture of every lightness then ends the search at once.
  constexpr int kRounds = 64;
  for (const DisplayColor end : {MakeDisplayColor(0, 0, 0), MakeDisplayColor(255, 255, 255)}) {
    if (const std::optional<WorstSpot> spot = picture.Find(end)) needs.push_back({spot->pixel, minimum});
  }
  for (int round = 0; round < kRounds; ++round) {
    const std::optional<NearestColour> found = NearestPassingColour(origin, needs);
    if (!found) return std::nullopt;
    const std::optional<WorstSpot> spot = picture.Find(found->colour);
    if (!spot || spot->ratio >= minimum) return found;
    needs.push_back({spot->pixel, minimum});
  }
  return std::nullopt;
}

std::optional<NearestColour> PictureSearch::NearestPassing(DisplayColor origin, const std::vector<PassingNeed>& needs,
                                                          double minimum) {
  const auto same = [&](const Answer& a) { return a.origin == origin && a.minimum == minimum && a.needs == needs; };
  if (const auto known = std::find_if(answers_.rbegin(), answers_.rend(), same); known != answers_.rend()) {
    std::rotate(known.base() - 1, known.base(), answers_.end());
    return answers_.back().found;
  }
  if (answers_.size() == kRemembered) answers_.erase(answers_.begin());
  answers_.push_back({origin, needs, minimum, NearestPassingOver(origin, needs, picture_, minimum)});
  return answers_.back().found;
}

RowSuggestion SuggestOverPicture(const SchemeColours& colours, PageRules page, Target text, PictureSearch& picture,
                                 ContrastLevel level) {
  RowSuggestion s;
  const DisplayColor from = ColourOf(colours, text);
  const double minimum = RowMinimum(PairKind::TextOnBackground, level);
  const std::optional<WorstSpot> spot = picture.Picture().Find(from);
  s.passes = !spot || spot->ratio >= minimum;
  if (s.passes) return s;
  const std::vector<ContrastPair> pairs = SchemePairs(colours, page);
  const std::size_t none = pairs.size();  // the picture's row is not one of the pairs
  s.nearest = Move(text, from, picture.NearestPassing(from, {}, minimum));
  if (!s.nearest) return s;
  s.breaks = RowsBroken(pairs, colours, none, *s.nearest, level);
  if (!s.breaks.empty()) {
    s.keeping = Move(text, from, picture.NearestPassing(from, NeedsOf(pairs, none, text, level, true), minimum));
  }
  return s;
}

}  // namespace pigmora
