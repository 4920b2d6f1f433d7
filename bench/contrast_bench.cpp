// Speed of the window-free arithmetic behind the contrast check and the
// colour-vision simulation:
//   scheme pairs      every ratio, verdict and Lc of a scheme with the cell
//                     background shown (11 pairs), and the copied table text
//   worst spot        the worst pixel behind a text over an 800 x 600 wallpaper
//                     (goal: well within one 16 ms frame); and through an index
//                     of the picture: making it once, then each text colour
//   simulation        one 800 x 600 picture through each simulation, in place
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "colour_vision.h"
#include "contrast.h"

namespace {

using namespace pigmora;

constexpr int kWidth = 800, kHeight = 600;
constexpr std::ptrdiff_t kStride = kWidth * 3;

// A wallpaper of many distinct colours, so no look-up is luckier than real.
std::vector<std::uint8_t> Wallpaper() {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kStride * kHeight));
  std::uint32_t seed = 2024;
  for (std::uint8_t& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(seed >> 24);
  }
  return bytes;
}

void SchemePairsAndTable(benchmark::State& state) {
  SchemeColours colours = {MakeDisplayColor(0, 0, 0),       MakeDisplayColor(0, 0, 238),
                          MakeDisplayColor(85, 26, 139),   MakeDisplayColor(238, 0, 0),
                          MakeDisplayColor(255, 255, 204), MakeDisplayColor(255, 255, 255)};
  int step = 0;
  for (auto _ : state) {
    colours[0] = MakeDisplayColor(step++ & 0xFF, 0, 0);  // a slider step on the body text
    const auto pairs = SchemePairs(colours, {});
    benchmark::DoNotOptimize(ContrastTableText(pairs));
  }
}
BENCHMARK(SchemePairsAndTable)->Unit(benchmark::kMicrosecond);

void WorstSpotOverWallpaper(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Wallpaper();
  const RgbImageView picture{bytes.data(), kWidth, kHeight, kStride};
  int step = 0;
  for (auto _ : state) {
    const DisplayColor text = MakeDisplayColor(0, step++ & 0xFF, 238);
    benchmark::DoNotOptimize(WorstSpotBehind(text, picture));
  }
}
BENCHMARK(WorstSpotOverWallpaper)->Unit(benchmark::kMillisecond);

void WorstSpotIndexOverWallpaper(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Wallpaper();
  const RgbImageView picture{bytes.data(), kWidth, kHeight, kStride};
  for (auto _ : state) benchmark::DoNotOptimize(WorstSpotIndex(picture));
}
BENCHMARK(WorstSpotIndexOverWallpaper)->Unit(benchmark::kMillisecond);

void WorstSpotFromIndex(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Wallpaper();
  const WorstSpotIndex index(RgbImageView{bytes.data(), kWidth, kHeight, kStride});
  int step = 0;
  for (auto _ : state) {
    const DisplayColor text = MakeDisplayColor(0, step++ & 0xFF, 238);
    benchmark::DoNotOptimize(index.Find(text));
  }
}
BENCHMARK(WorstSpotFromIndex)->Unit(benchmark::kMicrosecond);

void SimulateWallpaper(benchmark::State& state) {
  const auto s = static_cast<VisionSimulation>(state.range(0));
  const std::vector<std::uint8_t> original = Wallpaper();
  std::vector<std::uint8_t> bytes = original;
  for (auto _ : state) {
    state.PauseTiming();
    bytes = original;
    state.ResumeTiming();
    SimulateVision(s, MutableRgbImageView{bytes.data(), kWidth, kHeight, kStride});
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(VisionSimulationLabel(s)));
}
BENCHMARK(SimulateWallpaper)
    ->DenseRange(static_cast<int>(VisionSimulation::Protan),
                 static_cast<int>(VisionSimulation::Achromat))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
