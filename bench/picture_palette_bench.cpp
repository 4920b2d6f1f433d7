// Speed of the wallpaper's palette: the even sample of a 4000 x 3000 picture
// and its sixteen dominant colours (goal: both under 150 ms together). The
// picture is photograph-like: smooth gradients with a little noise, so that
// nearly every sampled pixel is a colour of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "picture_palette.h"

namespace {

using namespace pigmora;

struct Photo {
  static constexpr int kWidth = 4000, kHeight = 3000;
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 3);
  Photo() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    const auto channel = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + noise(random), 0, 255)); };
    std::uint8_t* p = bytes.data();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x, p += 3) {
        p[0] = channel(255 * x / kWidth);
        p[1] = channel(255 * y / kHeight);
        p[2] = channel(128 + 100 * ((x / 500 + y / 500) % 2) - 50);
      }
  }
  RgbImageView View() const { return {bytes.data(), kWidth, kHeight, kWidth * 3}; }
};

const Photo& ThePhoto() {
  static const Photo photo;
  return photo;
}

void SampleAndCluster(benchmark::State& state) {
  const Photo& photo = ThePhoto();
  for (auto _ : state) benchmark::DoNotOptimize(DominantColours(SamplePicture(photo.View(), false), 16));
  state.SetLabel("4000 x 3000, sixteen colours");
}
BENCHMARK(SampleAndCluster)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void SampleOnly(benchmark::State& state) {
  const Photo& photo = ThePhoto();
  for (auto _ : state) benchmark::DoNotOptimize(SamplePicture(photo.View(), false));
}
BENCHMARK(SampleOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
