#pragma once
// How readable a scheme is: the WCAG 2.2 contrast ratio and the APCA lightness
// contrast of every pair of colours a reader of the page meets, the table users
// copy out of the check window, and the worst spot of a wallpaper behind a text.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour.h"
#include "colour_vision.h"
#include "rgb_image.h"
#include "scheme_colours.h"
#include "user_text.h"

namespace pigmora {

// WCAG 2.2 relative luminance, 0 (black) .. 1 (white).
double RelativeLuminance(DisplayColor c);
// (lighter + 0.05) / (darker + 0.05): 1 .. 21, the same either way round.
double ContrastRatio(DisplayColor a, DisplayColor b);
// APCA-W3 0.1.9 lightness contrast Lc of text on a background, about -108 ..
// 106: positive for dark text on a light background, negative the other way
// round, 0 where the two are too close to tell.
double ApcaLc(DisplayColor text, DisplayColor background);

inline constexpr double kAaNormalMinimum = 4.5;
inline constexpr double kAaLargeMinimum = 3.0;
inline constexpr double kAaaNormalMinimum = 7.0;
inline constexpr double kAaaLargeMinimum = 4.5;
// Links that are not underlined must stand out from the body text around them
// (WCAG technique G183); an underline tells them apart without colour.
inline constexpr double kLinkAgainstTextMinimum = 3.0;

struct Verdicts {
  bool aaNormal = false, aaLarge = false, aaaNormal = false, aaaLarge = false;
  bool operator==(const Verdicts&) const = default;
};
// Each verdict compares the unrounded ratio with its minimum.
Verdicts TextVerdicts(double ratio);
// All four say whether the ratio reaches 3:1.
Verdicts LinkAgainstTextVerdicts(double ratio);

// The ratio cut, not rounded, to two decimals as the reference tools show it,
// floor(ratio * 100) / 100 in double arithmetic: "4.49" for 4.499. The
// minima 3, 4.5 and 7 are exact doubles and the product rounds monotonically,
// so a ratio below a minimum never shows as the minimum.
std::string FormatRatio(double ratio);
// One decimal: "-104.3", "0.0".
std::string FormatLc(double lc);

enum class PairKind { TextOnBackground, LinkAgainstText };

struct ContrastPair {
  std::string_view name;  // for display, e.g. "リンク／セル背景"
  PairKind kind = PairKind::TextOnBackground;
  Target foreground = Target::Text, background = Target::Back;
  DisplayColor foregroundColour = 0, backgroundColour = 0;
  double ratio = 1;
  Verdicts verdicts;
  // False where the pair's rule does not apply (links against the body text
  // while links are underlined): no verdict, and no failure either, so the
  // verdicts all pass.
  bool applies = true;
  double lc = 0;  // the foreground taken as the text
  bool operator==(const ContrastPair&) const = default;
};

// What the page itself says about the pairs a reader meets.
struct PageRules {
  bool cellTransparent = false;  // the table cells show the page background
  bool linksUnderlined = false;  // links are told from the body text without colour
};

// The pairs a reader meets, in this order: body text, link, visited link and
// active link on the page background; the same four on the cell background,
// only when the cell is not transparent; link, visited link and active link
// against the body text, whose 3:1 rule applies only to links not underlined.
std::vector<ContrastPair> SchemePairs(const SchemeColours& colours, PageRules page);

class WorstSpotIndex;
// A text against the wallpaper pixel it is hardest to read on; the wallpaper
// stands in for the page background.
struct WallpaperPair {
  ContrastPair pair;
  int x = 0, y = 0;  // the pixel, in the picture
};
// Body text, link, visited link and active link, in this order, against the
// picture the index was made of; none for a picture without pixels.
std::vector<WallpaperPair> WallpaperPairs(const SchemeColours& colours, const WorstSpotIndex& wallpaper);

// The pair's ratio as a reader with the simulated colour vision sees it.
double SimulatedRatio(VisionSimulation s, const ContrastPair& p);

// The four levels a text is judged at, in the order of the verdicts.
enum class ContrastLevel { AaNormal, AaLarge, AaaNormal, AaaLarge };
inline constexpr std::array<ContrastLevel, 4> kContrastLevels = {
    ContrastLevel::AaNormal, ContrastLevel::AaLarge, ContrastLevel::AaaNormal, ContrastLevel::AaaLarge};
constexpr std::string_view ContrastLevelName(ContrastLevel level) {
  switch (level) {
    case ContrastLevel::AaNormal: return QT_TRANSLATE_NOOP("Model", "AA 通常文字");
    case ContrastLevel::AaLarge: return QT_TRANSLATE_NOOP("Model", "AA 大きな文字");
    case ContrastLevel::AaaNormal: return QT_TRANSLATE_NOOP("Model", "AAA 通常文字");
    case ContrastLevel::AaaLarge: return QT_TRANSLATE_NOOP("Model", "AAA 大きな文字");
  }
  return {};
}

// Column titles of the table, the same in the window and in the copied text;
// the verdicts are captioned with their levels' names.
inline constexpr std::array<std::string_view, 10> kContrastColumns = {
    QT_TRANSLATE_NOOP("Model", "組み合わせ"),
    QT_TRANSLATE_NOOP("Model", "前景"),
    QT_TRANSLATE_NOOP("Model", "背景"),
    QT_TRANSLATE_NOOP("Model", "コントラスト比"),
    ContrastLevelName(ContrastLevel::AaNormal),
    ContrastLevelName(ContrastLevel::AaLarge),
    ContrastLevelName(ContrastLevel::AaaNormal),
    ContrastLevelName(ContrastLevel::AaaLarge),
    "Lc",
    QT_TRANSLATE_NOOP("Model", "提案")};

// Tab-separated text, one line of titles and one line per pair, each ended by
// "\n": name, foreground and background as RRGGBB, ratio (FormatRatio), the
// four verdicts as "pass" or "fail" ("n/a" where the rule does not apply), Lc
// (FormatLc), and the pair's entry of suggestions (empty where there is none).
// The titles and pair names go through `say` when given (the interface's language).
using SayText = std::function<std::string(std::string_view)>;
std::string ContrastTableText(const std::vector<ContrastPair>& pairs,
                              const std::vector<std::string>& suggestions = {}, const SayText& say = {});

struct WorstSpot {
  double ratio = 1;
  int x = 0, y = 0;  // in the picture; the first such pixel row by row
  DisplayColor pixel = 0;
};
// The pixel of the picture with the lowest contrast ratio against the text
// colour; nullopt for a picture without pixels.
std::optional<WorstSpot> WorstSpotBehind(DisplayColor text, const RgbImageView& picture);

// The pixels of one picture grouped by luminance, worked out once, so that
// the worst spot behind each new text colour (a slider step) is found among
// the few pixels of nearly the text's luminance instead of all of them. It
// reads the picture, which must outlive it and stay as it is.
class WorstSpotIndex {
 public:
  explicit WorstSpotIndex(const RgbImageView& picture);
  // The same spot as WorstSpotBehind(text, picture).
  std::optional<WorstSpot> Find(DisplayColor text) const;

 private:
  WorstSpot SpotAt(double textY, int pixel) const;

  RgbImageView picture_;
  std::vector<double> luminance_;  // of each pixel, row by row
  // Pixels by group, each group row by row; a group holds the pixels of one
  // 1/4096 of the luminance range.
  std::vector<int> order_, groupStart_;
  // Per group: its first darkest and first lightest pixel, and the nearest
  // groups below and above it that hold pixels; -1 where there is none.
  std::vector<int> darkest_, lightest_, lowerGroup_, upperGroup_;
};

}  // namespace pigmora
