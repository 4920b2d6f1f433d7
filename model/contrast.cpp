/*
 * Turns 8-bit colours into luminances through tables built once, and from those works out WCAG
 * ratios, APCA Lc values and verdicts. Scheme pairs and wallpaper pairs both become ContrastPair
 * records, which the table writer prints without judging them again. The wallpaper pixel hardest
 * to read against is found in two ways that must agree, tie-breaks included: a full scan for one
 * text colour, or an index sorted once and queried for many.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "colour_code.h"
#include "srgb.h"

namespace pigmora {

namespace {

// Per channel value, so that a picture costs three look-ups a pixel.
struct Tables {
  std::array<double, 256> red{}, green{}, blue{};  // WCAG luminance shares
  std::array<double, 256> apca{};                  // APCA's simple 2.4 power
};

// Filled by the first call and kept until the program ends, so callers may hold the reference.
const Tables& LuminanceTables() {
  static const Tables tables = [] {
    Tables t;
    const SrgbCodes& srgb = SrgbCodes::Get();
    for (int v = 0; v < 256; ++v) {
      const double linear = srgb.Linear(static_cast<std::uint8_t>(v));
      const auto i = static_cast<std::size_t>(v);
      t.red[i] = 0.2126 * linear;
      t.green[i] = 0.7152 * linear;
      t.blue[i] = 0.0722 * linear;
      t.apca[i] = std::pow(v / 255.0, 2.4);
    }
    return t;
  }();
  return tables;
}

// The weights are already multiplied into the tables, so adding is enough. Indexes are unchecked
// and must be 0 to 255.
double Luminance(const Tables& t, std::size_t r, std::size_t g, std::size_t b) {
  return t.red[r] + t.green[g] + t.blue[b];
}

// Taking the larger luminance as numerator makes the argument order irrelevant. The 0.05 keeps the
// divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
double RatioOfLuminances(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::size_t ChannelIndex(int v) { return static_cast<std::size_t>(v); }

// APCA has its own weights and plain 2.4 power curve, so this value must not be mixed with
// RelativeLuminance.
double ApcaY(DisplayColor c) {
  const Tables& t = LuminanceTables();
  return 0.2126729 * t.apca[ChannelIndex(RedOf(c))] + 0.7151522 * t.apca[ChannelIndex(GreenOf(c))] +
         0.0721750 * t.apca[ChannelIndex(BlueOf(c))];
}

struct PairDefinition {
  std::string_view name;
  Target foreground, background;
  PairKind kind;
};

constexpr PairDefinition kOnBackground[] = {
    {QT_TRANSLATE_NOOP("Model", "本文／背景"), Target::Text, Target::Back, PairKind::TextOnBackground},
    {QT_TRANSLATE_NOOP("Model", "リンク／背景"), Target::Link, Target::Back, PairKind::TextOnBackground},
    {QT_TRANSLATE_NOOP("Model", "既読リンク／背景"), Target::VLink, Target::Back, PairKind::TextOnBackground},
    {QT_TRANSLATE_NOOP("Model", "アクティブリンク／背景"), Target::ALink, Target::Back, PairKind::TextOnBackground},
};
constexpr PairDefinition kOnCell[] = {
    {QT_TRANSLATE_NOOP("Model", "本文／セル背景"), Target::Text, Target::SelBack, PairKind::TextOnBackground},
    {QT_TRANSLATE_NOOP("Model", "リンク／セル背景"), Target::Link, Target::SelBack, PairKind::TextOnBackground},
    {QT_TRANSLATE_NOOP("Model", "既読リンク／セル背景"), Target::VLink, Target::SelBack, PairKind::TextOnBackground},
    {QT_TRANSLATE_NOOP("Model", "アクティブリンク／セル背景"), Target::ALink, Target::SelBack, PairKind::TextOnBackground},
};
constexpr PairDefinition kAgainstText[] = {
    {QT_TRANSLATE_NOOP("Model", "リンク／本文"), Target::Link, Target::Text, PairKind::LinkAgainstText},
    {QT_TRANSLATE_NOOP("Model", "既読リンク／本文"), Target::VLink, Target::Text, PairKind::LinkAgainstText},
    {QT_TRANSLATE_NOOP("Model", "アクティブリンク／本文"), Target::ALink, Target::Text, PairKind::LinkAgainstText},
};

// Ratio and Lc are filled in even where the pair's rule does not apply. The ratio has to be set
// before the verdicts, which are read from it.
ContrastPair MakePair(const PairDefinition& d, const SchemeColours& colours, bool linksUnderlined) {
  ContrastPair p;
  p.name = d.name;
  p.kind = d.kind;
  p.foreground = d.foreground;
  p.background = d.background;
  p.foregroundColour = colours[static_cast<std::size_t>(d.foreground)];
  p.backgroundColour = colours[static_cast<std::size_t>(d.background)];
  p.ratio = ContrastRatio(p.foregroundColour, p.backgroundColour);
  p.applies = d.kind != PairKind::LinkAgainstText || !linksUnderlined;
  if (!p.applies)
    p.verdicts = {true, true, true, true};
  else
    p.verdicts = d.kind == PairKind::LinkAgainstText ? LinkAgainstTextVerdicts(p.ratio)
                                                     : TextVerdicts(p.ratio);
  p.lc = ApcaLc(p.foregroundColour, p.backgroundColour);
  return p;
}

const char* PassFail(bool pass) { return pass ? "pass" : "fail"; }

}  // namespace

double RelativeLuminance(DisplayColor c) {
  return Luminance(LuminanceTables(), ChannelIndex(RedOf(c)), ChannelIndex(GreenOf(c)), ChannelIndex(BlueOf(c)));
}

double ContrastRatio(DisplayColor a, DisplayColor b) {
  return RatioOfLuminances(RelativeLuminance(a), RelativeLuminance(b));
}

// Both luminances are lifted near black, raised to powers that depend on which is lighter,
// subtracted, scaled and shifted towards zero. Black on white: 1^0.56 - 0.00453^0.57 is about
// 0.954, times 1.14 is 1.087, minus 0.027 is 1.060, returned as 106.0. White on black gives about
// -107.9, so the arguments must not be swapped.
double ApcaLc(DisplayColor text, DisplayColor background) {
  constexpr double kBlackThreshold = 0.022, kBlackClamp = 1.414;
  constexpr double kNormalBackground = 0.56, kNormalText = 0.57;
  constexpr double kReverseText = 0.62, kReverseBackground = 0.65;
  constexpr double kScale = 1.14, kOffset = 0.027, kLowClip = 0.1, kDeltaYMinimum = 0.0005;

  // Pure black becomes 0.022^1.414, about 0.0045. At the threshold the added term is zero, so
  // there is no jump.
  const auto softClampBlack = [&](double y) {
    return y > kBlackThreshold ? y : y + std::pow(kBlackThreshold - y, kBlackClamp);
  };
  const double textY = softClampBlack(ApcaY(text));
  const double backgroundY = softClampBlack(ApcaY(background));
  if (std::abs(backgroundY - textY) < kDeltaYMinimum) return 0.0;

  double lc = 0.0;
  if (backgroundY > textY) {
    const double sapc =
        (std::pow(backgroundY, kNormalBackground) - std::pow(textY, kNormalText)) * kScale;
    // The clip comes before the offset: a scaled difference of 0.1 becomes 0.073, or Lc 7.3, and a
    // smaller one becomes 0.
    lc = sapc < kLowClip ? 0.0 : sapc - kOffset;
  } else {
    const double sapc =
        (std::pow(backgroundY, kReverseBackground) - std::pow(textY, kReverseText)) * kScale;
    lc = sapc > -kLowClip ? 0.0 : sapc + kOffset;
  }
  return lc * 100.0;
}

// The minima themselves pass: a ratio of exactly 4.5 gives true, true, false, true.
Verdicts TextVerdicts(double ratio) {
  return {ratio >= kAaNormalMinimum, ratio >= kAaLargeMinimum, ratio >= kAaaNormalMinimum,
          ratio >= kAaaLargeMinimum};
}

Verdicts LinkAgainstTextVerdicts(double ratio) {
  const bool pass = ratio >= kLinkAgainstTextMinimum;
  return {pass, pass, pass, pass};
}

std::string FormatRatio(double ratio) {
  // 4.499 becomes 449, split into 4 and 49; the zero padding turns 21 into "21.00". The ratio must
  // not be negative, or the remainder would print a sign of its own.
  const auto n = static_cast<long long>(std::floor(ratio * 100.0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", n / 100, n % 100);
  return buf;
}

std::string FormatLc(double lc) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", lc);
  // Tested after printing, because a value such as -0.04 gets its negative zero only through the
  // rounding.
  const std::string text = buf;
  return text == "-0.0" ? "0.0" : text;
}

std::vector<ContrastPair> SchemePairs(const SchemeColours& colours, PageRules page) {
  std::vector<ContrastPair> pairs;
  for (const PairDefinition& d : kOnBackground) pairs.push_back(MakePair(d, colours, page.linksUnderlined));
  if (!page.cellTransparent) {
    for (const PairDefinition& d : kOnCell) pairs.push_back(MakePair(d, colours, page.linksUnderlined));
  }
  for (const PairDefinition& d : kAgainstText) pairs.push_back(MakePair(d, colours, page.linksUnderlined));
  return pairs;
}

std::vector<WallpaperPair> WallpaperPairs(const SchemeColours& colours, const WorstSpotIndex& wallpaper) {
  struct Row { Target text; std::string_view name; };
  constexpr Row kRows[] = {{Target::Text, QT_TRANSLATE_NOOP("Model", "本文／壁紙")},
                           {Target::Link, QT_TRANSLATE_NOOP("Model", "リンク／壁紙")},
                           {Target::VLink, QT_TRANSLATE_NOOP("Model", "既読リンク／壁紙")},
                           {Target::ALink, QT_TRANSLATE_NOOP("Model", "アクティブリンク／壁紙")}};
  std::vector<WallpaperPair> pairs;
  for (const Row& row : kRows) {
    const DisplayColor text = colours[static_cast<std::size_t>(row.text)];
    const std::optional<WorstSpot> spot = wallpaper.Find(text);
    if (!spot) continue;
    WallpaperPair w;
    ContrastPair& p = w.pair;
    p.name = row.name;
    p.kind = PairKind::TextOnBackground;
    p.foreground = row.text;
    p.background = Target::Back;
    p.foregroundColour = text;
    p.backgroundColour = spot->pixel;
    p.ratio = spot->ratio;
    p.verdicts = TextVerdicts(spot->ratio);
    p.lc = ApcaLc(text, spot->pixel);
    w.x = spot->x;
    w.y = spot->y;
    pairs.push_back(w);
  }
  return pairs;
}

double SimulatedRatio(VisionSimulation s, const ContrastPair& p) {
  return ContrastRatio(SimulateVision(s, p.foregroundColour), SimulateVision(s, p.backgroundColour));
}

std::string ContrastTableText(const std::vector<ContrastPair>& pairs,
                              const std::vector<std::string>& suggestions, const SayText& say) {
  const auto said = [&say](std::string_view s) { return say ? say(s) : std::string(s); };
  std::string text;
  for (std::size_t i = 0; i < kContrastColumns.size(); ++i) {
    if (i > 0) text += '\t';
    text += said(kContrastColumns[i]);
  }
  text += '\n';
  for (std::size_t row = 0; row < pairs.size(); ++row) {
    const ContrastPair& p = pairs[row];
    text += said(p.name);
    for (const std::string& field :
         {HexCode(p.foregroundColour), HexCode(p.backgroundColour), FormatRatio(p.ratio)}) {
      text += '\t';
      text += field;
    }
    for (const bool pass :
         {p.verdicts.aaNormal, p.verdicts.aaLarge, p.verdicts.aaaNormal, p.verdicts.aaaLarge}) {
      text += '\t';
      // applies is tested first because the verdicts of such a pair are all true and would read as
      // "pass".
      text += p.applies ? PassFail(pass) : "n/a";
    }
    text += '\t';
    text += FormatLc(p.lc);
    // The tab is written even without a suggestion, so each line keeps ten fields. Suggestions
    // match pairs by position and may be fewer.
    text += '\t';
    if (row < suggestions.size()) text += suggestions[row];
    text += '\n';
  }
  return text;
}

std::optional<WorstSpot> WorstSpotBehind(DisplayColor text, const RgbImageView& picture) {
  if (picture.bits == nullptr || picture.width <= 0 || picture.height <= 0) return std::nullopt;
  const Tables& t = LuminanceTables();
  const double textY = RelativeLuminance(text);

  // The ratio falls as a pixel's luminance nears the text's from either side,
  // so the worst pixel is the brightest one not brighter than the text or the
  // darkest one brighter than it: no division per pixel.
  struct Candidate {
    double y;
    int x, row;
  };
  // At least one is set after the loop, since the picture has pixels. A pixel exactly as bright as
  // the text counts as below.
  std::optional<Candidate> below, above;
  for (int row = 0; row < picture.height; ++row) {
    const std::uint8_t* p = picture.bits + static_cast<std::ptrdiff_t>(row) * picture.bytesPerLine;
    for (int x = 0; x < picture.width; ++x, p += 3) {
      const double y = Luminance(t, p[0], p[1], p[2]);
      if (y <= textY) {
        if (!below || y > below->y) below = Candidate{y, x, row};
      } else if (!above || y < above->y) {
        above = Candidate{y, x, row};
      }
    }
  }

  const auto spotOf = [&](const Candidate& c) {
    const std::uint8_t* p = picture.bits +
                            static_cast<std::ptrdiff_t>(c.row) * picture.bytesPerLine +
                            static_cast<std::ptrdiff_t>(c.x) * 3;
    return WorstSpot{RatioOfLuminances(textY, c.y), c.x, c.row, MakeDisplayColor(p[0], p[1], p[2])};
  };
  if (!below) return spotOf(*above);
  if (!above) return spotOf(*below);
  const WorstSpot a = spotOf(*below), b = spotOf(*above);
  // The nearer luminance does not settle it: for a text at 0.5, pixels at 0.4 and 0.6 give 0.55 /
  // 0.45 = 1.22 and 0.65 / 0.55 = 1.18, so the lighter one wins.
  if (a.ratio != b.ratio) return a.ratio < b.ratio ? a : b;
  return (a.y < b.y || (a.y == b.y && a.x < b.x)) ? a : b;
}

namespace {

// A power of two, so that the grouping multiplies exactly and keeps the order.
constexpr int kLuminanceGroups = 4096;

// 0.5 falls in group 2048; 1.0 would give 4096, one past the end, and is held in 4095. A higher
// luminance never gets a lower group.
int GroupOf(double luminance) {
  return std::min(kLuminanceGroups - 1, static_cast<int>(luminance * kLuminanceGroups));
}

}  // namespace

// A counting sort by group: count, sum up to start positions, then place the pixel numbers. These
// are stored as int, so the picture's pixel count must fit in one.
WorstSpotIndex::WorstSpotIndex(const RgbImageView& picture) : picture_(picture) {
  if (picture.bits == nullptr || picture.width <= 0 || picture.height <= 0) {
    picture_ = RgbImageView{};
    return;
  }
  const Tables& t = LuminanceTables();
  const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  luminance_.resize(count);
  groupStart_.assign(kLuminanceGroups + 1, 0);
  std::size_t i = 0;
  for (int row = 0; row < picture.height; ++row) {
    const std::uint8_t* p = picture.bits + static_cast<std::ptrdiff_t>(row) * picture.bytesPerLine;
    for (int x = 0; x < picture.width; ++x, p += 3, ++i) {
      luminance_[i] = Luminance(t, p[0], p[1], p[2]);
      // Counted one place to the right, so that the running sum yields starts: counts 2, 0, 3 are
      // held as 0, 2, 0, 3 and become 0, 2, 2, 5, which puts group 2 at positions 2 to 4.
      ++groupStart_[static_cast<std::size_t>(GroupOf(luminance_[i])) + 1];
    }
  }
  for (std::size_t g = 1; g < groupStart_.size(); ++g) groupStart_[g] += groupStart_[g - 1];

  order_.resize(count);
  // A copy serves as write positions, because Find still needs the starts in groupStart_
  // unchanged.
  std::vector<int> next(groupStart_.begin(), groupStart_.end() - 1);
  darkest_.assign(kLuminanceGroups, -1);
  lightest_.assign(kLuminanceGroups, -1);
  // Each group's extremes at hand, not looked up across the whole picture.
  std::vector<double> darkestY(kLuminanceGroups), lightestY(kLuminanceGroups);
  for (std::size_t n = 0; n < count; ++n) {
    const double y = luminance_[n];
    const auto g = static_cast<std::size_t>(GroupOf(y));
    const int pixel = static_cast<int>(n);
    order_[static_cast<std::size_t>(next[g]++)] = pixel;
    // Row by row, so a later pixel of the same luminance never replaces the first.
    if (darkest_[g] < 0 || y < darkestY[g]) darkest_[g] = pixel, darkestY[g] = y;
    if (lightest_[g] < 0 || y > lightestY[g]) lightest_[g] = pixel, lightestY[g] = y;
  }

  // A group never names itself. With pixels only in groups 3 and 7, group 5 gets 3 and 7, while
  // group 7 gets 3 and -1.
  lowerGroup_.assign(kLuminanceGroups, -1);
  upperGroup_.assign(kLuminanceGroups, -1);
  for (int g = 1, last = -1; g < kLuminanceGroups; ++g) {
    if (darkest_[static_cast<std::size_t>(g - 1)] >= 0) last = g - 1;
    lowerGroup_[static_cast<std::size_t>(g)] = last;
  }
  for (int g = kLuminanceGroups - 2, last = -1; g >= 0; --g) {
    if (darkest_[static_cast<std::size_t>(g + 1)] >= 0) last = g + 1;
    upperGroup_[static_cast<std::size_t>(g)] = last;
  }
}

// Turns the row-by-row number back into a position: with a width of 100, pixel 250 is x 50 in row
// 2.
WorstSpot WorstSpotIndex::SpotAt(double textY, int pixel) const {
  const int x = pixel % picture_.width, row = pixel / picture_.width;
  const std::uint8_t* p = picture_.bits + static_cast<std::ptrdiff_t>(row) * picture_.bytesPerLine +
                          static_cast<std::ptrdiff_t>(x) * 3;
  return WorstSpot{RatioOfLuminances(textY, luminance_[static_cast<std::size_t>(pixel)]), x, row,
                   MakeDisplayColor(p[0], p[1], p[2])};
}

std::optional<WorstSpot> WorstSpotIndex::Find(DisplayColor text) const {
  // Must come first: without pixels the group tables are empty too and cannot be indexed.
  if (luminance_.empty()) return std::nullopt;
  const double textY = RelativeLuminance(text);
  const auto y = [&](int pixel) { return luminance_[static_cast<std::size_t>(pixel)]; };

  // As WorstSpotBehind: the lightest pixel not lighter than the text and the
  // darkest one lighter than it, each the first of its luminance. Both lie in
  // the text's own group or else in the nearest group beyond it.
  const auto g = static_cast<std::size_t>(GroupOf(textY));
  int below = -1, above = -1;
  for (int k = groupStart_[g]; k < groupStart_[g + 1]; ++k) {
    const int pixel = order_[static_cast<std::size_t>(k)];
    if (y(pixel) <= textY) {
      if (below < 0 || y(pixel) > y(below)) below = pixel;
    } else if (above < 0 || y(pixel) < y(above)) {
      above = pixel;
    }
  }
  // Each pixel of a lower group is darker than the text, so that group's lightest one is nearest;
  // upward it is the darkest.
  if (below < 0 && lowerGroup_[g] >= 0) below = lightest_[static_cast<std::size_t>(lowerGroup_[g])];
  if (above < 0 && upperGroup_[g] >= 0) above = darkest_[static_cast<std::size_t>(upperGroup_[g])];

  // The two cannot both be -1: any pixel lies in the text's own group or in an occupied one on
  // either side.
  if (below < 0) return SpotAt(textY, above);
  if (above < 0) return SpotAt(textY, below);
  const WorstSpot a = SpotAt(textY, below), b = SpotAt(textY, above);
  if (a.ratio != b.ratio) return a.ratio < b.ratio ? a : b;
  // Pixel numbers run row by row, so the lower one is the spot WorstSpotBehind picks on equal
  // ratios.
  return below < above ? a : b;
}

}  // namespace pigmora
