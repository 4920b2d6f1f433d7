#pragma once
// The nearest passing colour: for a pair of the scheme that fails a level of
// contrast, the colour nearest to one side's own that passes, moved along its
// OKLCH hue line (same hue, the chroma sRGB allows, the least change of
// lightness), on the side that needs the smaller change.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contrast.h"

namespace pigmora {

// The ratio a row must reach: the level's for a text on a background, 3:1
// always for a link against the body text.
double RowMinimum(PairKind kind, ContrastLevel level);
// Judged on the unrounded ratio; a row whose rule does not apply passes.
bool RowPasses(const ContrastPair& pair, ContrastLevel level);
// How many of the scheme's rows fail the level.
std::size_t RowsFailing(const SchemeColours& colours, PageRules page, ContrastLevel level);

// A colour a moving colour has to pass against, and by how much.
struct PassingNeed {
  DisplayColor other = 0;
  double minimum = 1;
  bool operator==(const PassingNeed&) const = default;
};

struct NearestColour {
  DisplayColor colour = 0;
  double lightness = 0;  // the OKLCH lightness it was found at
  double deltaE = 0;     // from the origin, in Oklab
};
// The colour on origin's hue line that passes every need with the least
// change of lightness (darker or lighter); the origin itself when it already
// passes; nullopt when no lightness of the line passes them all.
std::optional<NearestColour> NearestPassingColour(DisplayColor origin, std::span<const PassingNeed> needs);

struct ColourChange {
  Target target = Target::Text;
  DisplayColor from = 0, to = 0;
  double deltaE = 0;
  bool operator==(const ColourChange&) const = default;
};

struct RowSuggestion {
  bool passes = true;
  // The nearest passing colour, of the foreground or the background,
  // whichever needs the smaller change; none when neither side has one.
  std::optional<ColourChange> nearest;
  // Rows (indices into the pairs) that pass now and would fail with nearest.
  std::vector<std::size_t> breaks;
  // When nearest breaks rows: the nearest colour that keeps every other
  // passing row passing, where there is one.
  std::optional<ColourChange> keeping;
  // What applying the suggestion changes: keeping where there is one, else nearest.
  const std::optional<ColourChange>& Offered() const { return keeping ? keeping : nearest; }
};

// One suggestion per pair of SchemePairs(colours, page), in its order.
std::vector<RowSuggestion> SuggestRows(const SchemeColours& colours, PageRules page, ContrastLevel level);

// The nearest passing colour of a text over a picture: against every pixel
// of it by minimum, and against every need.
std::optional<NearestColour> NearestPassingOver(DisplayColor origin, std::vector<PassingNeed> needs,
                                                const WorstSpotIndex& picture, double minimum);
// NearestPassingOver for one picture, remembering the last answers: a slider
// step moves one colour, and the rows of the others ask again what they
// asked before. The index must outlive it.
class PictureSearch {
 public:
  explicit PictureSearch(const WorstSpotIndex& picture) : picture_(picture) {}
  const WorstSpotIndex& Picture() const { return picture_; }
  std::optional<NearestColour> NearestPassing(DisplayColor origin, const std::vector<PassingNeed>& needs,
                                              double minimum);

 private:
  struct Answer {
    DisplayColor origin;
    std::vector<PassingNeed> needs;
    double minimum;
    std::optional<NearestColour> found;
  };
  // Two searches for each of the four texts over the picture, and room to spare.
  static constexpr std::size_t kRemembered = 16;
  const WorstSpotIndex& picture_;
  std::vector<Answer> answers_;  // the most recent last
};

// The suggestion for a text over the wallpaper in view: only the text can
// move; breaks and keeping speak of the rows of the scheme.
RowSuggestion SuggestOverPicture(const SchemeColours& colours, PageRules page, Target text, PictureSearch& picture,
                                 ContrastLevel level);

SchemeColours Apply(SchemeColours colours, const ColourChange& change);

// A row's entry in the copied table: "fg RRGGBB" or "bg RRGGBB" for the
// colour applying it sets, empty where the row passes or has none.
std::string SuggestionField(const ContrastPair& pair, const RowSuggestion& suggestion);

}  // namespace pigmora
