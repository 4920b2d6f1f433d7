// The whole-scheme fix. Every row is a pair of targets that must lie a given
// ratio apart in luminance, so the search runs over a table of colours per
// target (its hue line at steps of lightness, cheapest first) instead of
// over colours: subsets of targets to change, fewest first, each searched
// depth first with the best total so far as the bound. Links are taken last
// and each on its own: no row pairs two links.
#include "scheme_fix.h"

#include <algorithm>
#include <bit>

#include "oklab.h"

namespace pigmora {

namespace {

constexpr int kLineSteps = 128;
// Table checks a fix may take: the slowest scheme then still answers in a
// few tens of milliseconds.
constexpr long kCheckBudget = 4'000'000;

struct Candidate {
  DisplayColor colour = 0;
  double y = 0, deltaE = 0;
};

// The origin first, then the other colours of its line, the nearest first.
std::vector<Candidate> LineCandidates(DisplayColor origin) {
  const HueLine line(origin);
  std::vector<Candidate> out{{origin, RelativeLuminance(origin), 0}};
  DisplayColor last = origin;
  for (int i = 0; i <= kLineSteps; ++i) {
    const DisplayColor c = line.At(static_cast<double>(i) / kLineSteps);
    if (c == last || c == origin) continue;
    last = c;
    out.push_back({c, RelativeLuminance(c), DeltaEOk(line.Origin(), ToOklab(c))});
  }
  std::sort(out.begin() + 1, out.end(), [](const Candidate& a, const Candidate& b) { return a.deltaE < b.deltaE; });
  return out;
}

bool RatioReaches(double y1, double y2, double minimum) {
  return (std::max(y1, y2) + 0.05) / (std::min(y1, y2) + 0.05) >= minimum;
}

constexpr std::size_t Index(Target t) { return static_cast<std::size_t>(t); }
constexpr bool IsLink(std::size_t t) {
  return t == Index(Target::Link) || t == Index(Target::VLink) || t == Index(Target::ALink);
}

struct Key {  // what makes one fix better than another, in order
  int count = 0;
  bool back = false;
  double deltaE = 0;
  bool operator<(const Key& o) const {
    if (count != o.count) return count < o.count;
    if (back != o.back) return !back;
    return deltaE < o.deltaE;
  }
};

class Solver {
 public:
  Solver(const SchemeColours& colours, PageRules page, ContrastLevel level, PageSide side) : origin_(colours) {
    for (const ContrastPair& p : SchemePairs(colours, page)) {
      if (!p.applies) continue;
      const double minimum = RowMinimum(p.kind, level);
      partners_[Index(p.foreground)].push_back({Index(p.background), minimum});
      partners_[Index(p.background)].push_back({Index(p.foreground), minimum});
    }
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      if (!partners_[t].empty()) tables_[t] = LineCandidates(colours[t]);
    }
    // The origin stays first even off the side: FixScheme then only tries
    // subsets that move the background.
    std::vector<Candidate>& back = tables_[Index(Target::Back)];
    if (!back.empty()) {
      back.erase(std::remove_if(back.begin() + 1, back.end(), [&](const Candidate& c) { return !OnSide(c.colour, side); }),
                 back.end());
    }
  }

  // The best fix changing exactly the targets of `mask` that beats `bound`.
  std::optional<std::pair<Key, SchemeColours>> Search(unsigned mask, double bound) {
    mask_ = mask;
    bound_ = bound;
    found_.reset();
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      decided_[t] = !(mask & (1u << t));
      if (decided_[t] && !tables_[t].empty()) choice_[t] = 0;
    }
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      if (decided_[t] && !tables_[t].empty() && !FitsDecided(t, tables_[t][0].y)) return std::nullopt;
    }
    // Each changing target's colours that pass against the targets kept: a
    // subset that cannot work ends here instead of deep in the search.
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      open_[t].clear();
      if (decided_[t]) continue;
      for (std::size_t i = 1; i < tables_[t].size(); ++i) {
        if (FitsDecided(t, tables_[t][i].y)) open_[t].push_back(i);
      }
      if (open_[t].empty()) return std::nullopt;
      floor_[t] = tables_[t][open_[t].front()].deltaE;
      openY_[t].clear();
      for (const std::size_t i : open_[t]) openY_[t].push_back(tables_[t][i].y);
      std::sort(openY_[t].begin(), openY_[t].end());
    }
    Descend(0, 0.0);
    return found_;
  }

  bool Involved(std::size_t t) const { return !partners_[t].empty(); }
  bool OutOfBudget() const { return checks_ > kCheckBudget; }

 private:
  struct Partner {
    std::size_t other;
    double minimum;
  };

  double YOf(std::size_t t) const { return tables_[t][choice_[t]].y; }

  bool FitsDecided(std::size_t t, double y) {
    for (const Partner& p : partners_[t]) {
      ++checks_;
      if (decided_[p.other] && p.other != t && !RatioReaches(y, YOf(p.other), p.minimum)) return false;
    }
    return true;
  }

  // Whether a changing link still has a colour that passes against every
  // target decided so far: the luminances it must keep away from are at most
  // three spans, so the test is a few searches in its sorted luminances.
  bool LinkStillOpen(std::size_t t) {
    std::array<std::pair<double, double>, 3> spans{};
    std::size_t n = 0;
    for (const Partner& p : partners_[t]) {
      if (!decided_[p.other]) continue;
      const double y = YOf(p.other) + 0.05;
      // a hair wider than exact, so that rounding never shuts a colour out
      spans[n++] = {y / p.minimum - 0.05 + 1e-12, y * p.minimum - 0.05 - 1e-12};
    }
    for (std::size_t i = 1; i < n; ++i) {  // at most three: sorted by hand
      for (std::size_t j = i; j > 0 && spans[j].first < spans[j - 1].first; --j) std::swap(spans[j], spans[j - 1]);
    }
    const std::vector<double>& ys = openY_[t];
    ++checks_;
    double from = -1;  // the start of the gap before the next span
    for (std::size_t i = 0; i <= n; ++i) {
      const double to = i < n ? spans[i].first : 2.0;
      const auto at = std::lower_bound(ys.begin(), ys.end(), from);
      if (at != ys.end() && *at <= to) return true;
      if (i < n) from = std::max(from, spans[i].second);
    }
    return false;
  }

  bool LinksStillOpen() {
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      if (!decided_[t] && IsLink(t) && !LinkStillOpen(t)) return false;
    }
    return true;
  }

  // The body text and the backgrounds one by one, each tried against the
  // links still to come; then the links.
  void Descend(std::size_t k, double spent) {
    static constexpr std::size_t kOrder[] = {Index(Target::Text), Index(Target::SelBack), Index(Target::Back)};
    while (k < std::size(kOrder) && decided_[kOrder[k]]) ++k;
    if (k == std::size(kOrder)) return Links(spent);
    const std::size_t t = kOrder[k];
    // The least the targets after this one can cost, for the bound.
    double later = 0;
    for (std::size_t u = 0; u < kTargetCount; ++u) {
      if (u != t && !decided_[u]) later += floor_[u];
    }
    if (OutOfBudget()) return;
    decided_[t] = true;
    const std::vector<Candidate>& table = tables_[t];
    for (const std::size_t i : open_[t]) {
      if (spent + table[i].deltaE + later > bound_) break;
      if (!FitsDecided(t, table[i].y)) continue;
      choice_[t] = i;
      if (LinksStillOpen()) Descend(k + 1, spent + table[i].deltaE);
    }
    decided_[t] = false;
  }

  void Links(double spent) {
    std::array<std::size_t, kTargetCount> choice = choice_;
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      if (!(mask_ & (1u << t)) || !IsLink(t)) continue;
      const std::vector<Candidate>& table = tables_[t];
      const auto fits = std::find_if(open_[t].begin(), open_[t].end(), [&](std::size_t i) {
        return spent + table[i].deltaE > bound_ || FitsDecided(t, table[i].y);
      });
      if (fits == open_[t].end() || spent + table[*fits].deltaE > bound_) return;
      choice[t] = *fits;
      spent += table[*fits].deltaE;
    }
    bound_ = spent;
    SchemeColours colours = origin_;
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      if (mask_ & (1u << t)) colours[t] = tables_[t][choice[t]].colour;
    }
    found_ = std::pair{Key{std::popcount(mask_), (mask_ & (1u << Index(Target::Back))) != 0, spent}, colours};
  }

  SchemeColours origin_;
  std::array<std::vector<Partner>, kTargetCount> partners_;
  std::array<std::vector<Candidate>, kTargetCount> tables_;
  std::array<std::vector<std::size_t>, kTargetCount> open_;  // into tables_, cheapest first
  std::array<std::vector<double>, kTargetCount> openY_;      // their luminances, in order
  std::array<double, kTargetCount> floor_{};                 // the cheapest of each
  std::array<std::size_t, kTargetCount> choice_{};
  std::array<bool, kTargetCount> decided_{};
  unsigned mask_ = 0;
  double bound_ = 0;
  long checks_ = 0;
  std::optional<std::pair<Key, SchemeColours>> found_;
};

Key KeyOf(const SchemeFix& fix) {
  const bool back = std::any_of(fix.changes.begin(), fix.changes.end(),
                                [](const ColourChange& c) { return c.target == Target::Back; });
  return {static_cast<int>(fix.changes.size()), back, fix.totalDeltaE};
}

// Each changed colour moved again to the nearest colour of its line that
// passes against the others as they now are: the tables' steps are coarser
// than a colour's own search.
SchemeColours Settle(const SchemeColours& origin, SchemeColours colours, PageRules page, ContrastLevel level) {
  const std::vector<ContrastPair> pairs = SchemePairs(colours, page);
  for (const Target t : kTargets) {
    const std::size_t i = Index(t);
    if (colours[i] == origin[i]) continue;
    std::vector<PassingNeed> needs;
    for (const ContrastPair& p : pairs) {
      if (!p.applies) continue;
      if (p.foreground == t) needs.push_back({colours[Index(p.background)], RowMinimum(p.kind, level)});
      if (p.background == t) needs.push_back({colours[Index(p.foreground)], RowMinimum(p.kind, level)});
    }
    const std::optional<NearestColour> nearer = NearestPassingColour(origin[i], needs);
    if (nearer && nearer->deltaE < DeltaEOk(ToOklab(origin[i]), ToOklab(colours[i]))) colours[i] = nearer->colour;
  }
  return colours;
}

}  // namespace

bool OnSide(DisplayColor background, PageSide side) {
  if (side == PageSide::Any) return true;
  return (ToOklab(background).L < 0.5) == (side == PageSide::Dark);
}

SchemeFix DescribeFix(const SchemeColours& from, const SchemeColours& to) {
  SchemeFix fix{to, {}, 0};
  for (std::size_t t = 0; t < kTargetCount; ++t) {
    const DisplayColor a = from[t], b = to[t];
    if (a == b) continue;
    const double e = DeltaEOk(ToOklab(a), ToOklab(b));
    fix.changes.push_back({kTargets[t], a, b, e});
    fix.totalDeltaE += e;
  }
  return fix;
}

std::optional<SchemeFix> FixRowByRow(const SchemeColours& colours, PageRules page, ContrastLevel level) {
  SchemeColours now = colours;
  // Each pass fixes at least one row or gives up; a row can fail again only
  // through a suggestion that had no way to keep it.
  for (int pass = 0; pass < 4 * kTargetCount; ++pass) {
    const std::vector<RowSuggestion> rows = SuggestRows(now, page, level);
    const auto failing = std::find_if(rows.begin(), rows.end(), [](const RowSuggestion& r) { return !r.passes; });
    if (failing == rows.end()) return DescribeFix(colours, now);
    if (!failing->Offered()) return std::nullopt;
    now = Apply(now, *failing->Offered());
  }
  return std::nullopt;
}

std::optional<SchemeFix> FixScheme(const SchemeColours& colours, PageRules page, ContrastLevel level,
                                   PageSide side) {
  const std::size_t backIndex = Index(Target::Back);
  const bool backOnSide = OnSide(colours[backIndex], side);
  const std::vector<ContrastPair> pairs = SchemePairs(colours, page);
  if (backOnSide &&
      std::all_of(pairs.begin(), pairs.end(), [&](const ContrastPair& p) { return RowPasses(p, level); })) {
    return SchemeFix{colours, {}, 0};
  }
  std::optional<SchemeFix> best = FixRowByRow(colours, page, level);
  if (best && !OnSide(best->colours[backIndex], side)) best.reset();
  Solver solver(colours, page, level, side);

  std::vector<unsigned> masks;
  for (unsigned m = 1; m < (1u << kTargetCount); ++m) {
    bool involved = true;
    for (std::size_t t = 0; t < kTargetCount; ++t) involved = involved && (!(m & (1u << t)) || solver.Involved(t));
    if (involved && (backOnSide || (m & (1u << backIndex)))) masks.push_back(m);
  }
  const unsigned back = 1u << backIndex;
  std::stable_sort(masks.begin(), masks.end(), [&](unsigned a, unsigned b) {
    if (std::popcount(a) != std::popcount(b)) return std::popcount(a) < std::popcount(b);
    return (a & back) < (b & back);
  });

  // Never more total change than the rows fixed one by one.
  const double ceiling = best ? best->totalDeltaE : 1e9;
  std::optional<std::pair<Key, SchemeColours>> found;
  for (const unsigned m : masks) {
    const Key group{std::popcount(m), (m & back) != 0, 0};
    if (found && found->first < group) break;  // a smaller group already has a fix
    if (best && KeyOf(*best) < group) break;
    const double bound = found ? found->first.deltaE : ceiling;
    if (auto f = solver.Search(m, bound); f && (!found || f->first < found->first)) found = f;
    if (solver.OutOfBudget()) break;
  }
  if (found) {
    SchemeColours settled = Settle(colours, found->second, page, level);
    if (!OnSide(settled[backIndex], side)) settled = found->second;
    SchemeFix fix = DescribeFix(colours, settled);
    if (!best || KeyOf(fix) < KeyOf(*best)) best = fix;
  }
  return best;
}

}  // namespace pigmora
