/*
 * Finds a picture's main colours by weighted k-means in Oklab. SamplePicture thins the pixels to
 * an even grid, and DominantColours merges equal samples into weighted points, so the clustering
 * cost follows the distinct colours and not the pixels. Seeds picks the starting centres, then
 * rounds of assigning and averaging move them until no point changes cluster or the rounds run
 * out. Sorted input and a fixed seed make the result repeatable.
 */
#include "picture_palette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <unordered_map>

#include "oklab.h"
#include "srgb.h"

namespace pigmora {

namespace {

constexpr std::uint32_t kSeed = 20261215;
constexpr int kMaxRounds = 60;

struct Weighted {
  Oklab lab;
  double weight = 0;
};

double Distance2(const Oklab& x, const Oklab& y) {
  const double dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
  return dL * dL + da * da + db * db;
}

std::size_t Nearest(const Oklab& p, const std::vector<Oklab>& centres) {
  std::size_t best = 0;
  double bestD = std::numeric_limits<double>::infinity();
  for (std::size_t c = 0; c < centres.size(); ++c) {
    const double d = Distance2(p, centres[c]);
    // On a tie the earlier centre wins, so equal distances cannot make a point flip between
    // clusters.
    if (d < bestD) bestD = d, best = c;
  }
  return best;
}

// k-means++: each next centre drawn with probability proportional to its
// weight times its squared distance from the nearest centre so far.
std::vector<Oklab> Seeds(const std::vector<Weighted>& points, std::size_t k, std::mt19937& random) {
  std::vector<Oklab> centres;
  std::vector<double> d2(points.size(), std::numeric_limits<double>::infinity());
  std::size_t next = 0;
  {
    std::vector<double> weights;
    for (const Weighted& p : points) weights.push_back(p.weight);
    // There is no centre to measure from yet, so the first is drawn by weight alone.
    next = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random);
  }
  while (true) {
    centres.push_back(points[next].lab);
    if (centres.size() == k) return centres;
    std::vector<double> odds(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      d2[i] = std::min(d2[i], Distance2(points[i].lab, centres.back()));
      // A point already chosen is at distance 0 and gets no odds, so it is not drawn twice. This
      // needs more distinct points than k, or all odds could be 0; the caller sees to that.
      odds[i] = points[i].weight * d2[i];
    }
    next = std::discrete_distribution<std::size_t>(odds.begin(), odds.end())(random);
  }
}

DisplayColor ToCode(const Oklab& lab) {
  const LinearRgb rgb = OklabToLinear(lab);
  const SrgbCodes& srgb = SrgbCodes::Get();
  return MakeDisplayColor(srgb.Code(rgb[0]), srgb.Code(rgb[1]), srgb.Code(rgb[2]));
}

}  // namespace

int SampleStep(int width, int height, int maxPixels) {
  const double pixels = static_cast<double>(std::max(width, 0)) * std::max(height, 0);
  // A 4000 x 3000 picture with maxPixels 1000000 gives sqrt(12) = 3.46, so step 4 and 1000 x 750
  // samples. The product is taken in double because it could overflow an int.
  return std::max(1, static_cast<int>(std::ceil(std::sqrt(pixels / std::max(maxPixels, 1)))));
}

std::vector<DisplayColor> SamplePicture(const RgbImageView& picture, bool bgr, int maxPixels) {
  std::vector<DisplayColor> out;
  if (!picture.bits || picture.width <= 0 || picture.height <= 0 || maxPixels <= 0) return out;
  const int step = SampleStep(picture.width, picture.height, maxPixels);
  out.reserve(static_cast<std::size_t>(picture.width / step + 1) * static_cast<std::size_t>(picture.height / step + 1));
  const int red = bgr ? 2 : 0, blue = bgr ? 0 : 2;
  // Starting half a step in puts each sample near the middle of its grid cell instead of on the
  // picture's edge.
  for (int y = step / 2; y < picture.height; y += step) {
    const std::uint8_t* row = picture.bits + y * picture.bytesPerLine;
    for (int x = step / 2; x < picture.width; x += step) {
      const std::uint8_t* p = row + 3 * x;
      out.push_back(MakeDisplayColor(p[red], p[1], p[blue]));
    }
  }
  return out;
}

std::vector<DominantColour> DominantColours(const std::vector<DisplayColor>& sample, int count) {
  std::vector<DominantColour> out;
  if (sample.empty() || count <= 0) return out;
  std::unordered_map<DisplayColor, int> counts;
  for (DisplayColor c : sample) ++counts[c];
  const double total = static_cast<double>(sample.size());

  // Distinct colours in a fixed order, so that the seeding does not depend on
  // the hash table's.
  std::vector<std::pair<DisplayColor, int>> distinct(counts.begin(), counts.end());
  std::sort(distinct.begin(), distinct.end());
  const auto k = static_cast<std::size_t>(count);
  // With no more colours than asked for, each is returned exactly, without the rounding of a trip
  // through Oklab.
  if (distinct.size() <= k) {
    for (const auto& [colour, n] : distinct) out.push_back({colour, n / total});
  } else {
    std::vector<Weighted> points;
    points.reserve(distinct.size());
    for (const auto& [colour, n] : distinct) points.push_back({ToOklab(colour), static_cast<double>(n)});
    std::mt19937 random(kSeed);
    std::vector<Oklab> centres = Seeds(points, k, random);
    // k is no valid cluster, so every point counts as moved in the first round.
    std::vector<std::size_t> cluster(points.size(), k);
    std::vector<double> weight(k);
    for (int round = 0; round < kMaxRounds; ++round) {
      bool moved = false;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t c = Nearest(points[i].lab, centres);
        moved = moved || c != cluster[i];
        cluster[i] = c;
      }
      std::vector<Oklab> sum(k);
      std::fill(weight.begin(), weight.end(), 0.0);
      for (std::size_t i = 0; i < points.size(); ++i) {
        const Weighted& p = points[i];
        Oklab& s = sum[cluster[i]];
        s.L += p.weight * p.lab.L, s.a += p.weight * p.lab.a, s.b += p.weight * p.lab.b;
        weight[cluster[i]] += p.weight;
      }
      // A cluster that lost all its points keeps its old centre, which avoids dividing by zero and
      // lets it win points back later. One still empty at the end is left out, so fewer than count
      // colours may come back.
      for (std::size_t c = 0; c < k; ++c)
        if (weight[c] > 0) centres[c] = {sum[c].L / weight[c], sum[c].a / weight[c], sum[c].b / weight[c]};
      // Tested only after the sums, so that weight always belongs to the latest assignment when
      // the shares are worked out.
      if (!moved) break;
    }
    for (std::size_t c = 0; c < k; ++c)
      if (weight[c] > 0) out.push_back({ToCode(centres[c]), weight[c] / total});
  }
  // Stable, so colours with equal shares keep the order they were added in.
  std::stable_sort(out.begin(), out.end(),
                   [](const DominantColour& x, const DominantColour& y) { return x.share > y.share; });
  return out;
}

}  // namespace pigmora
