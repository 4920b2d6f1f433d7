#pragma once
// What tests of moved colours ask of them: chroma, hue kept, every row passing.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "oklab.h"
#include "suggestion.h"

namespace pigmora::test {

inline double Chroma(const Oklab& c) { return std::hypot(c.a, c.b); }

// In radians, 0..pi.
inline double HueGap(const Oklab& x, const Oklab& y) {
  const double d = std::abs(std::atan2(x.b, x.a) - std::atan2(y.b, y.a));
  return std::min(d, 2 * std::numbers::pi - d);
}

inline bool AllPass(const SchemeColours& colours, PageRules page, ContrastLevel level) {
  const auto pairs = SchemePairs(colours, page);
  return std::all_of(pairs.begin(), pairs.end(), [&](const ContrastPair& p) { return RowPasses(p, level); });
}

}  // namespace pigmora::test
