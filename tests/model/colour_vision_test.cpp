#include "colour_vision.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "colour_code.h"
#include "colour_codes.h"

using namespace pigmora;
using pigmora::test::FromHex;

namespace {

constexpr VisionSimulation kDeficiencies[] = {VisionSimulation::Protan, VisionSimulation::Deutan,
                                              VisionSimulation::Tritan, VisionSimulation::Achromat};

}  // namespace

// Expected colours from a small JavaScript program run once, written from the
// published figures alone: Machado, Oliveira & Fernandes (2009), severity 1.0,
// from the authors' table (as also carried by colour-science's machado2010
// dataset and DaltonLens-Python); Brettel 1997 tritanopia in the RGB form that
// DaltonLens-Python's Simulator_Brettel1997 with LMSModel_sRGB_SmithPokorny75
// gives (as published by @colordx/core's cvd plug-in); achromatopsia as the
// Rec. 709 luminance. sRGB decoded and encoded with Math.pow, clamped to 0..1,
// Math.round(v * 255).
TEST(ColourVision, FiguresMatchThePublishedModels) {
  struct Case {
    const char* colour;
    const char* protan;
    const char* deutan;
    const char* tritan;
    const char* achromat;
  };
  const Case cases[] = {
      {"FF0000", "6D5F00", "A39000", "FF004E", "7F7F7F"},
      {"00FF00", "FFE500", "EFD63A", "7CEAFF", "DCDCDC"},
      {"0000FF", "0059FF", "003DFB", "006087", "4C4C4C"},
      {"FFFF00", "FFF400", "FFFA31", "FFEFF2", "F7F7F7"},
      {"00FFFF", "EDF2FF", "D0DDFF", "49F8FF", "E5E5E5"},
      {"FF00FF", "007FFF", "689BFA", "EE6378", "919191"},
      {"0000EE", "0052F3", "0039EB", "00597D", "464646"},
      {"551A8B", "003B8E", "003C89", "413B3B", "3C3C3C"},
      {"EE0000", "655800", "988600", "EF0049", "767676"},
      {"FF8800", "AC9700", "C8B200", "FF7D90", "A7A7A7"},
      {"336699", "50699B", "425F98", "216C80", "636363"},
      {"123456", "243657", "1A3055", "003845", "333333"},
      {"A0522D", "675D29", "7A6E2C", "A34D58", "676767"},
      {"2E8B57", "8B8054", "7F775A", "488396", "7B7B7B"},
      {"FFC0CB", "C9CACB", "D8D5CA", "FEC1C7", "D0D0D0"},
      {"01FE7F", "FFE774", "E8D789", "73EDFF", "DDDDDD"},
  };
  for (const Case& c : cases) {
    const DisplayColor colour = FromHex(c.colour);
    EXPECT_EQ(HexCode(SimulateVision(VisionSimulation::Protan, colour)), c.protan) << c.colour;
    EXPECT_EQ(HexCode(SimulateVision(VisionSimulation::Deutan, colour)), c.deutan) << c.colour;
    EXPECT_EQ(HexCode(SimulateVision(VisionSimulation::Tritan, colour)), c.tritan) << c.colour;
    EXPECT_EQ(HexCode(SimulateVision(VisionSimulation::Achromat, colour)), c.achromat) << c.colour;
    EXPECT_EQ(SimulateVision(VisionSimulation::Off, colour), colour) << c.colour;
  }
}

TEST(ColourVision, GreysStayAsTheyAre) {
  // Every model keeps the neutral axis; a drift here means a wrong matrix or a
  // rounding fault in the way back to 8 bits.
  for (const VisionSimulation s : kDeficiencies) {
    for (int v = 0; v < 256; ++v) {
      const DisplayColor grey = MakeDisplayColor(v, v, v);
      EXPECT_EQ(SimulateVision(s, grey), grey) << VisionSimulationLabel(s) << " " << v;
    }
  }
}

TEST(ColourVision, PictureIsSimulatedPixelByPixelWithinItsRows) {
  const int width = 37, height = 23;
  const std::ptrdiff_t stride = width * 3 + 7;  // padding that must stay as it is
  std::vector<std::uint8_t> original(static_cast<std::size_t>(stride * height));
  std::uint32_t seed = 99;
  for (std::uint8_t& byte : original) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  for (const VisionSimulation s :
       {VisionSimulation::Off, VisionSimulation::Protan, VisionSimulation::Deutan,
        VisionSimulation::Tritan, VisionSimulation::Achromat}) {
    std::vector<std::uint8_t> picture = original;
    SimulateVision(s, MutableRgbImageView{picture.data(), width, height, stride});
    for (int y = 0; y < height; ++y) {
      for (std::ptrdiff_t i = width * 3; i < stride; ++i) {
        const auto at = static_cast<std::size_t>(y * stride + i);
        ASSERT_EQ(picture[at], original[at]) << "padding, row " << y;
      }
      for (int x = 0; x < width; ++x) {
        const auto at = static_cast<std::size_t>(y * stride + x * 3);
        const DisplayColor in = MakeDisplayColor(original[at], original[at + 1], original[at + 2]);
        const DisplayColor out = MakeDisplayColor(picture[at], picture[at + 1], picture[at + 2]);
        ASSERT_EQ(out, SimulateVision(s, in)) << VisionSimulationLabel(s) << " " << x << "," << y;
      }
    }
  }
}

TEST(ColourVision, LabelsAndCycle) {
  struct Case {
    VisionSimulation s;
    const char* label;
    VisionSimulation next;
  };
  const Case cases[] = {
      {VisionSimulation::Off, "", VisionSimulation::Protan},
      {VisionSimulation::Protan, "1型", VisionSimulation::Deutan},
      {VisionSimulation::Deutan, "2型", VisionSimulation::Tritan},
      {VisionSimulation::Tritan, "3型", VisionSimulation::Achromat},
      {VisionSimulation::Achromat, "全色盲", VisionSimulation::Off},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisionSimulationLabel(c.s), c.label);
    EXPECT_EQ(NextVisionSimulation(c.s), c.next) << c.label;
  }
}
