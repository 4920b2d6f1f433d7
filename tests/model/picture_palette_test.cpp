#include "picture_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>

#include "oklab.h"
#include "srgb.h"

using namespace pigmora;

namespace {

// A picture of three bytes a pixel, red, green, blue, painted by `colour(x, y)`.
struct Picture {
  int width, height;
  std::vector<std::uint8_t> bytes;
  template <typename F>
  Picture(int w, int h, F colour) : width(w), height(h), bytes(static_cast<std::size_t>(w * h * 3)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const DisplayColor c = colour(x, y);
        std::uint8_t* p = &bytes[static_cast<std::size_t>((y * w + x) * 3)];
        p[0] = static_cast<std::uint8_t>(RedOf(c)), p[1] = static_cast<std::uint8_t>(GreenOf(c)),
        p[2] = static_cast<std::uint8_t>(BlueOf(c));
      }
  }
  RgbImageView View() const { return {bytes.data(), width, height, width * 3}; }
};

// Bands of four colours over 40, 30, 20 and 10 per cent of the rows.
DisplayColor Bands(int, int y, int height) {
  const int percent = 100 * y / height;
  if (percent < 40) return 0x2060C0;
  if (percent < 70) return 0xF0F0F0;
  if (percent < 90) return 0x101010;
  return 0x00A0FF;
}

std::vector<DisplayColor> Colours(const std::vector<DominantColour>& palette) {
  std::vector<DisplayColor> out;
  for (const DominantColour& d : palette) out.push_back(d.colour);
  return out;
}

}  // namespace

TEST(PicturePalette, FewColoursComeBackExactlyLargestShareFirst) {
  struct Case {
    const char* name;
    int width, height;
  };
  // Small enough to be taken whole, and large enough to be sampled.
  for (const Case& c : {Case{"whole", 50, 100}, Case{"sampled", 900, 1000}}) {
    SCOPED_TRACE(c.name);
    const Picture picture(c.width, c.height, [&](int x, int y) { return Bands(x, y, c.height); });
    const std::vector<DisplayColor> sample = SamplePicture(picture.View(), false);
    EXPECT_LE(sample.size(), static_cast<std::size_t>(kMaxPaletteSample));
    const std::vector<DominantColour> palette = DominantColours(sample, 16);
    EXPECT_EQ(Colours(palette), (std::vector<DisplayColor>{0x2060C0, 0xF0F0F0, 0x101010, 0x00A0FF}));
    const double shares[] = {0.4, 0.3, 0.2, 0.1};
    for (std::size_t i = 0; i < palette.size(); ++i) EXPECT_NEAR(palette[i].share, shares[i], 0.01);
  }
  const Picture two(64, 64, [](int x, int) { return x < 16 ? DisplayColor{0x0000FF} : DisplayColor{0x00FF00}; });
  EXPECT_EQ(Colours(DominantColours(SamplePicture(two.View(), false), 16)),
            (std::vector<DisplayColor>{0x00FF00, 0x0000FF}));
}

TEST(PicturePalette, BlueGreenRedRowsAreReadAsSuch) {
  const Picture picture(4, 4, [](int, int) { return DisplayColor{0x0000FF}; });  // bytes FF 00 00
  EXPECT_EQ(SamplePicture(picture.View(), false).front(), 0x0000FFu);  // red
  EXPECT_EQ(SamplePicture(picture.View(), true).front(), 0xFF0000u);   // blue
}

TEST(PicturePalette, TheSampleIsAnEvenGridOverTheWholePicture) {
  // Each pixel says where it is.
  const Picture picture(300, 200, [](int x, int y) { return MakeDisplayColor(x % 256, y, x / 256); });
  const std::vector<DisplayColor> sample = SamplePicture(picture.View(), false, 600);
  ASSERT_EQ(sample.size(), 600u);  // a step of 10: 30 columns, 20 rows
  std::size_t i = 0;
  for (int y = 5; y < 200; y += 10)
    for (int x = 5; x < 300; x += 10) EXPECT_EQ(sample[i++], MakeDisplayColor(x % 256, y, x / 256));
}

// A gradient has more colours than places: sixteen distinct colours, each the
// mean of the sample colours nearest to it, as a plain re-computation finds.
TEST(PicturePalette, AGradientGivesSixteenClusterMeans) {
  const Picture picture(512, 64, [](int x, int y) { return MakeDisplayColor(x / 2, 255 - x / 2, y * 4); });
  const std::vector<DisplayColor> sample = SamplePicture(picture.View(), false);
  const std::vector<DominantColour> palette = DominantColours(sample, 16);
  ASSERT_EQ(palette.size(), 16u);
  const std::vector<DisplayColor> colours = Colours(palette);
  EXPECT_EQ(std::set<DisplayColor>(colours.begin(), colours.end()).size(), 16u);
  for (std::size_t i = 1; i < palette.size(); ++i) EXPECT_GE(palette[i - 1].share, palette[i].share);

  std::vector<Oklab> centres;
  for (DisplayColor c : colours) centres.push_back(ToOklab(c));
  std::vector<std::array<double, 4>> sums(centres.size());  // L, a, b, count
  for (DisplayColor c : sample) {
    const Oklab p = ToOklab(c);
    std::size_t best = 0;
    double bestD = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < centres.size(); ++k) {
      const double d = DeltaEOk(p, centres[k]);
      if (d < bestD) bestD = d, best = k;
    }
    sums[best][0] += p.L, sums[best][1] += p.a, sums[best][2] += p.b, sums[best][3] += 1;
  }
  const SrgbCodes& srgb = SrgbCodes::Get();
  for (std::size_t k = 0; k < centres.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_GT(sums[k][3], 0);
    const double n = sums[k][3];
    const LinearRgb mean = OklabToLinear({sums[k][0] / n, sums[k][1] / n, sums[k][2] / n});
    const DisplayColor expected = MakeDisplayColor(srgb.Code(mean[0]), srgb.Code(mean[1]), srgb.Code(mean[2]));
    // Rounding the centres to 8 bits may move a boundary sample: a code or two.
    EXPECT_NEAR(RedOf(colours[k]), RedOf(expected), 2);
    EXPECT_NEAR(GreenOf(colours[k]), GreenOf(expected), 2);
    EXPECT_NEAR(BlueOf(colours[k]), BlueOf(expected), 2);
    EXPECT_NEAR(palette[k].share, n / static_cast<double>(sample.size()), 0.01);
  }
  EXPECT_EQ(Colours(DominantColours(sample, 16)), colours);  // the same picture, the same palette
}
