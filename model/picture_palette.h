#pragma once
// The dominant colours of a picture: k-means in Oklab over an even sample of
// its pixels, each distinct colour weighted by how often it occurs, seeded by
// k-means++ with a fixed seed, so that one picture always gives one palette.
#include <cstdint>
#include <vector>

#include "colour.h"
#include "rgb_image.h"

namespace pigmora {

inline constexpr int kMaxPaletteSample = 65536;

// The even grid over a picture that holds at most maxPixels pixels (every
// pixel of a small one): the pixels at step / 2 + i * step in both directions.
int SampleStep(int width, int height, int maxPixels = kMaxPaletteSample);

// The pixels of that grid, row by row; the picture's rows are red, green,
// blue bytes, or blue, green, red when bgr is set.
std::vector<DisplayColor> SamplePicture(const RgbImageView& picture, bool bgr, int maxPixels = kMaxPaletteSample);

struct DominantColour {
  DisplayColor colour = 0;
  double share = 0;  // of the sample, 0..1
};

// At most `count` colours, the largest share first; a sample of no more
// distinct colours than that gives exactly those. Each colour is its
// cluster's mean in Oklab, brought back to 8-bit sRGB.
std::vector<DominantColour> DominantColours(const std::vector<DisplayColor>& sample, int count);

}  // namespace pigmora
