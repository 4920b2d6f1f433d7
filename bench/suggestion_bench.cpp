// Speed of the nearest passing colours and of the whole-scheme fix:
//   row suggestions   every row of an 11-row scheme, one slider step at a
//                     time on the page background, through greys where most
//                     rows fail (they run on every step with the check open)
//   scheme fix        the fix of a scheme failing in several rows (goal:
//                     under 50 ms), for schemes of different troubles
//   mirrored variant  the dark variant of each troubled scheme: the mirror,
//                     then the fix keeping the page dark (goal: under 50 ms)
#include <benchmark/benchmark.h>

#include <array>

#include "dark_variant.h"
#include "scheme_fix.h"

namespace {

using namespace pigmora;

constexpr DisplayColor Hex(unsigned v) {
  return MakeDisplayColor(static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
}

void RowSuggestionsPerSliderStep(benchmark::State& state) {
  SchemeColours colours = {Hex(0x000000), Hex(0x0000EE), Hex(0x551A8B), Hex(0xEE0000), Hex(0xFFFFCC), Hex(0xFFFFFF)};
  const auto level = static_cast<ContrastLevel>(state.range(0));
  int step = 0;
  for (auto _ : state) {
    const int v = 255 - (step++ % 256);
    colours[5] = MakeDisplayColor(v, v, v);
    benchmark::DoNotOptimize(SuggestRows(colours, {}, level));
  }
  state.SetLabel(std::string(ContrastLevelName(level)));
}
BENCHMARK(RowSuggestionsPerSliderStep)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

constexpr std::array<SchemeColours, 5> kTroubled = {{
    {Hex(0x777777), Hex(0x8888FF), Hex(0x999999), Hex(0xFF8888), Hex(0xFFFFE0), Hex(0xFFFFFF)},
    {Hex(0x000000), Hex(0x0000EE), Hex(0x551A8B), Hex(0xFF0000), Hex(0xC0C0C0), Hex(0x808080)},
    {Hex(0x505050), Hex(0x3030A0), Hex(0x603060), Hex(0xA03030), Hex(0x303030), Hex(0x202020)},
    {Hex(0x808080), Hex(0x808080), Hex(0x808080), Hex(0x808080), Hex(0x808080), Hex(0x808080)},
    // every colour has to change
    {Hex(0x404040), Hex(0x0000EE), Hex(0x551A8B), Hex(0x0000EE), Hex(0xC0C0C0), Hex(0x808080)},
}};

// The whole-scheme fix, or the mirrored variant (which ends in the fix), of
// each troubled scheme at each level.
void OfTroubledScheme(benchmark::State& state, bool mirrored) {
  const SchemeColours& colours = kTroubled[static_cast<std::size_t>(state.range(0))];
  const auto level = static_cast<ContrastLevel>(state.range(1));
  for (auto _ : state) {
    if (mirrored) benchmark::DoNotOptimize(MirroredVariant(colours, {}, level));
    else benchmark::DoNotOptimize(FixScheme(colours, {}, level));
  }
  state.SetLabel(std::string(ContrastLevelName(level)));
}
BENCHMARK_CAPTURE(OfTroubledScheme, SchemeFix, false)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OfTroubledScheme, MirroredVariant, true)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
