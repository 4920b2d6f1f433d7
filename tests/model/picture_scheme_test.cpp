#include "picture_scheme.h"

#include <gtest/gtest.h>

#include "oklab.h"
#include "suggestion.h"

using namespace pigmora;

namespace {

std::vector<DominantColour> Palette(std::initializer_list<DisplayColor> colours) {
  std::vector<DominantColour> out;
  double share = 0.5;
  for (DisplayColor c : colours) out.push_back({c, share}), share /= 2;
  return out;
}

// Every row a reader meets passes, the picture's too.
void ExpectAllPass(const SchemeColours& colours, const PictureSchemeAsk& ask) {
  for (const ContrastPair& p : SchemePairs(colours, ask.page)) {
    EXPECT_TRUE(RowPasses(p, ask.level)) << p.name << " " << p.ratio;
  }
  if (!ask.picture) return;
  for (const WallpaperPair& w : WallpaperPairs(colours, *ask.picture)) {
    EXPECT_TRUE(RowPasses(w.pair, ask.level)) << w.pair.name << " over the picture " << w.pair.ratio;
  }
}

}  // namespace

TEST(PictureScheme, EveryRowPassesWhereTheLevelCanBeReached) {
  const auto dusky = Palette({0x2A3B4C, 0x556070, 0xC0A080, 0xE8D8C0, 0x803020, 0x1060A0});
  const auto pale = Palette({0xF4F0E8, 0xE0E8F0, 0xD0C0B0, 0xA0B0C0});
  const PageRules everything{}, underlined{.cellTransparent = false, .linksUnderlined = true},
      plain{.cellTransparent = true, .linksUnderlined = true};
  struct Case {
    const std::vector<DominantColour>& palette;
    PageRules page;
    ContrastLevel level;
  };
  // On a dark page, links that must stand out from light text by colour alone
  // cannot also read on the page: those stay underlined.
  const Case cases[] = {
      {dusky, underlined, ContrastLevel::AaNormal}, {dusky, underlined, ContrastLevel::AaLarge},
      {dusky, plain, ContrastLevel::AaaNormal},     {pale, everything, ContrastLevel::AaNormal},
      {pale, everything, ContrastLevel::AaLarge},   {pale, underlined, ContrastLevel::AaaLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.palette.front().colour << " cells " << c.page.cellTransparent
                                      << " underlined " << c.page.linksUnderlined << " level " << static_cast<int>(c.level));
    const PictureSchemeAsk ask{c.palette, nullptr, c.page, c.level};
    const SchemeColours colours = SchemeFromPicture(ask);
    EXPECT_EQ(colours[static_cast<std::size_t>(Target::Back)], c.palette.front().colour);
    ExpectAllPass(colours, ask);
  }
}

TEST(PictureScheme, TextsReadOverThePictureAndComeFromItsPaletteWhereTheyCan) {
  // Blue stripes on light sand, and black among the palette's colours.
  std::vector<std::uint8_t> bytes;
  const int width = 40, height = 40;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const DisplayColor c = (y / 4) % 3 == 0 ? 0xA06030 : 0xC8E0F0;  // 3060A0 and F0E0C8
      bytes.push_back(static_cast<std::uint8_t>(RedOf(c)));
      bytes.push_back(static_cast<std::uint8_t>(GreenOf(c)));
      bytes.push_back(static_cast<std::uint8_t>(BlueOf(c)));
    }
  const WorstSpotIndex picture({bytes.data(), width, height, width * 3});
  const std::vector<DominantColour> palette = Palette({0xC8E0F0, 0xA06030, 0x000000});
  const PictureSchemeAsk ask{palette, &picture, PageRules{.cellTransparent = true, .linksUnderlined = true},
                             ContrastLevel::AaLarge};
  const SchemeColours colours = SchemeFromPicture(ask);
  ExpectAllPass(colours, ask);
  // Black passes over both stripes: the palette's colour is taken as it is.
  EXPECT_EQ(colours[static_cast<std::size_t>(Target::Text)], 0x000000u);
  // The cells stand apart from the page, but as near to it as the palette allows.
  EXPECT_EQ(colours[static_cast<std::size_t>(Target::SelBack)], 0xA06030u);
}
