// Speed of the web's colour language (the CSS field reads the text on every
// key, the editor maps every slider step; goal: each far below 1 ms):
//   read          one text of each kind through ReadCssColour
//   read mapped   texts outside sRGB, read and gamut-mapped
//   map           CSS gamut mapping alone, from OKLCH colours far outside
//   chroma limit  where sRGB ends for a lightness and hue (the chroma track)
//   format        the shortest text of a colour in each CSS format
//   template      a copy template with a braced placeholder of each format
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "colour_spaces.h"
#include "copy_template.h"
#include "css_colour.h"
#include "css_format.h"
#include "oklab.h"

namespace {

using namespace pigmora;

constexpr std::array<const char*, 12> kInside = {
    "#3a7bd5",           "rgb(0 90 200 / 80%)", "rgba(12, 200, 130, 0.5)", "hsl(210 60% 40%)",
    "hwb(150 20% 10%)",  "lab(52.2345 40.1645 59.9971)", "lch(52.2345% 72.2 56.2)", "oklab(59.686% 0.1009 0.1192)",
    "oklch(62% 0.19 255)", "color(srgb 0.41587 0.503670 0.36664)", "rebeccapurple", "LightGoldenRodYellow"};

constexpr std::array<const char*, 6> kOutside = {
    "color(display-p3 1 0 0)", "oklch(70% 0.4 150)", "lch(50 200 40)", "hsl(0 200% 50%)",
    "color(rec2020 0 1 0)", "oklch(20% 0.3 300)"};

void Read(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReadCssColour(kInside[i++ % kInside.size()]));
}
BENCHMARK(Read)->Unit(benchmark::kMicrosecond);

void ReadMapped(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReadCssColour(kOutside[i++ % kOutside.size()]));
}
BENCHMARK(ReadMapped)->Unit(benchmark::kMicrosecond);

// A drag of the chroma slider past the edge of sRGB: every step mapped.
void MapIntoSrgbStep(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    const double hue = (step++ % 360) * 3.141592653589793 / 180;
    benchmark::DoNotOptimize(ToDisplayColor(MapIntoSrgb(0.7, 0.37, hue)));
  }
}
BENCHMARK(MapIntoSrgbStep)->Unit(benchmark::kMicrosecond);

void ChromaLimit(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    const double hue = (step++ % 360) * 3.141592653589793 / 180;
    benchmark::DoNotOptimize(SrgbChromaLimit(0.6, hue));
  }
}
BENCHMARK(ChromaLimit)->Unit(benchmark::kMicrosecond);

void Format(benchmark::State& state) {
  const auto format = static_cast<CssFormat>(state.range(0));
  std::uint32_t seed = 27;
  for (auto _ : state) {
    seed = seed * 1664525u + 1013904223u;
    benchmark::DoNotOptimize(FormatCss(seed >> 8, format));
  }
  state.SetLabel(std::string(CssFormatName(format)));
}
BENCHMARK(Format)->DenseRange(0, static_cast<int>(kCssFormats.size()) - 1)->Unit(benchmark::kMicrosecond);

void TemplateWithEveryFormat(benchmark::State& state) {
  const ChannelValues values = {18, 52, 86, 0, 0, 238, 85, 26, 139, 238, 0, 0, 255, 255, 204, 1, 2, 3};
  const char* tmpl = "%{T:hex} %{L:rgb} %{V:hsl} %{A:hwb} %{S:oklch} %{W:oklab} %{T:lab} %{L:lch}";
  for (auto _ : state) benchmark::DoNotOptimize(ExpandCopyTemplate(tmpl, values));
}
BENCHMARK(TemplateWithEveryFormat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
