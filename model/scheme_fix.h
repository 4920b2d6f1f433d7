#pragma once
// The fix of a whole scheme: every row passing a level, with the fewest
// colours changed, by the least total change.
#include <optional>
#include <vector>

#include "suggestion.h"

namespace pigmora {

struct SchemeFix {
  SchemeColours colours{};
  std::vector<ColourChange> changes;  // in target order; empty when every row passes already
  double totalDeltaE = 0;
};
// The changes from one scheme to another, in target order.
SchemeFix DescribeFix(const SchemeColours& from, const SchemeColours& to);

// Which page backgrounds a fix may end on, by OKLCH lightness: a dark
// scheme's fix must not turn its page light to save a change, nor a light one's dark.
enum class PageSide { Any, Dark, Light };  // Dark: below 0.5; Light: 0.5 and over
bool OnSide(DisplayColor background, PageSide side);

// Every row passing the level, with the fewest colours changed (keeping the
// page background where the same number of changes can), then the least
// total change; never more total change than taking the row suggestions one
// by one. The page background ends on `side`. nullopt when no such scheme is
// found.
std::optional<SchemeFix> FixScheme(const SchemeColours& colours, PageRules page, ContrastLevel level,
                                   PageSide side = PageSide::Any);

// The row suggestions taken one by one, each on the scheme the ones before
// left, until every row passes; nullopt when a row is left without one.
std::optional<SchemeFix> FixRowByRow(const SchemeColours& colours, PageRules page, ContrastLevel level);

}  // namespace pigmora
