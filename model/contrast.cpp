#include "contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "colour_code.h"

namespace pigmora {

namespace {

// Per channel value, so that a picture costs three look-ups a pixel.
struct Tables {
  std::array<double, 256> red{}, green{}, blue{};  // WCAG luminance shares
  std::array<double, 256> apca{};                  // APCA's simple 2.4 power
};

const Tables& LuminanceTables() {
  static const Tables tables = [] {
    Tables t;
    for (int v = 0; v < 256; ++v) {
      const double c = v / 255.0;
      const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      const auto i = static_cast<std::size_t>(v);
      t.red[i] = 0.2126 * linear;
      t.green[i] = 0.7152 * linear;
      t.blue[i] = 0.0722 * linear;
      t.apca[i] = std::pow(c, 2.4);
    }
    return t;
  }();
  return tables;
}

double Luminance(const Tables& t, std::size_t r, std::size_t g, std::size_t b) {
  return t.red[r] + t.green[g] + t.blue[b];
}

double RatioOfLuminances(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::size_t Channel(int v) { return static_cast<std::size_t>(v); }

double ApcaY(DisplayColor c) {
  const Tables& t = LuminanceTables();
  return 0.2126729 * t.apca[Channel(RedOf(c))] + 0.7151522 * t.apca[Channel(GreenOf(c))] +
         0.0721750 * t.apca[Channel(BlueOf(c))];
}

struct PairDefinition {
  std::string_view name;
  Target foreground, background;
  PairKind kind;
};

constexpr PairDefinition kOnBackground[] = {
    {"本文／背景", Target::Text, Target::Back, PairKind::TextOnBackground},
    {"リンク／背景", Target::Link, Target::Back, PairKind::TextOnBackground},
    {"既読リンク／背景", Target::VLink, Target::Back, PairKind::TextOnBackground},
    {"アクティブリンク／背景", Target::ALink, Target::Back, PairKind::TextOnBackground},
};
constexpr PairDefinition kOnCell[] = {
    {"本文／セル背景", Target::Text, Target::SelBack, PairKind::TextOnBackground},
    {"リンク／セル背景", Target::Link, Target::SelBack, PairKind::TextOnBackground},
    {"既読リンク／セル背景", Target::VLink, Target::SelBack, PairKind::TextOnBackground},
    {"アクティブリンク／セル背景", Target::ALink, Target::SelBack, PairKind::TextOnBackground},
};
constexpr PairDefinition kAgainstText[] = {
    {"リンク／本文", Target::Link, Target::Text, PairKind::LinkAgainstText},
    {"既読リンク／本文", Target::VLink, Target::Text, PairKind::LinkAgainstText},
    {"アクティブリンク／本文", Target::ALink, Target::Text, PairKind::LinkAgainstText},
};

ContrastPair MakePair(const PairDefinition& d, const SchemeColors& colors) {
  ContrastPair p;
  p.name = d.name;
  p.kind = d.kind;
  p.foreground = d.foreground;
  p.background = d.background;
  p.foregroundColor = colors[static_cast<std::size_t>(d.foreground)];
  p.backgroundColor = colors[static_cast<std::size_t>(d.background)];
  p.ratio = ContrastRatio(p.foregroundColor, p.backgroundColor);
  p.verdicts = d.kind == PairKind::LinkAgainstText ? LinkAgainstTextVerdicts(p.ratio)
                                                   : TextVerdicts(p.ratio);
  p.lc = ApcaLc(p.foregroundColor, p.backgroundColor);
  return p;
}

const char* PassFail(bool pass) { return pass ? "pass" : "fail"; }

}  // namespace

double RelativeLuminance(DisplayColor c) {
  return Luminance(LuminanceTables(), Channel(RedOf(c)), Channel(GreenOf(c)), Channel(BlueOf(c)));
}

double ContrastRatio(DisplayColor a, DisplayColor b) {
  return RatioOfLuminances(RelativeLuminance(a), RelativeLuminance(b));
}

double ApcaLc(DisplayColor text, DisplayColor background) {
  constexpr double kBlackThreshold = 0.022, kBlackClamp = 1.414;
  constexpr double kNormalBackground = 0.56, kNormalText = 0.57;
  constexpr double kReverseText = 0.62, kReverseBackground = 0.65;
  constexpr double kScale = 1.14, kOffset = 0.027, kLowClip = 0.1, kDeltaYMinimum = 0.0005;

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
    lc = sapc < kLowClip ? 0.0 : sapc - kOffset;
  } else {
    const double sapc =
        (std::pow(backgroundY, kReverseBackground) - std::pow(textY, kReverseText)) * kScale;
    lc = sapc > -kLowClip ? 0.0 : sapc + kOffset;
  }
  return lc * 100.0;
}

Verdicts TextVerdicts(double ratio) {
  return {ratio >= kAaNormalMinimum, ratio >= kAaLargeMinimum, ratio >= kAaaNormalMinimum,
          ratio >= kAaaLargeMinimum};
}

Verdicts LinkAgainstTextVerdicts(double ratio) {
  const bool pass = ratio >= kLinkAgainstTextMinimum;
  return {pass, pass, pass, pass};
}

std::string FormatRatio(double ratio) {
  double hundredths = std::floor(ratio * 100.0);
  // The product may round up onto the next hundredth (4.4999999999999999 * 100
  // == 450); the exact remainder tells.
  if (std::fma(ratio, 100.0, -hundredths) < 0) hundredths -= 1;
  const auto n = static_cast<long long>(hundredths);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", n / 100, n % 100);
  return buf;
}

std::string FormatLc(double lc) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", lc);
  const std::string text = buf;
  return text == "-0.0" ? "0.0" : text;
}

std::vector<ContrastPair> SchemePairs(const SchemeColors& colors, bool cellTransparent) {
  std::vector<ContrastPair> pairs;
  for (const PairDefinition& d : kOnBackground) pairs.push_back(MakePair(d, colors));
  if (!cellTransparent) {
    for (const PairDefinition& d : kOnCell) pairs.push_back(MakePair(d, colors));
  }
  for (const PairDefinition& d : kAgainstText) pairs.push_back(MakePair(d, colors));
  return pairs;
}

std::string ContrastTableText(const std::vector<ContrastPair>& pairs) {
  std::string text;
  for (std::size_t i = 0; i < kContrastColumns.size(); ++i) {
    if (i > 0) text += '\t';
    text += kContrastColumns[i];
  }
  text += '\n';
  for (const ContrastPair& p : pairs) {
    text.append(p.name);
    for (const std::string& field :
         {HexCode(p.foregroundColor), HexCode(p.backgroundColor), FormatRatio(p.ratio)}) {
      text += '\t';
      text += field;
    }
    for (const bool pass :
         {p.verdicts.aaNormal, p.verdicts.aaLarge, p.verdicts.aaaNormal, p.verdicts.aaaLarge}) {
      text += '\t';
      text += PassFail(pass);
    }
    text += '\t';
    text += FormatLc(p.lc);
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
  if (a.ratio != b.ratio) return a.ratio < b.ratio ? a : b;
  return (a.y < b.y || (a.y == b.y && a.x < b.x)) ? a : b;
}

}  // namespace pigmora
