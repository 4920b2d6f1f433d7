#include "settings_location.h"

#include <gtest/gtest.h>

namespace pigmora {
namespace {

struct PlaceCase {
  const char* name;
  bool writable;
  const char* xdg;
  const char* home;
  const char* expected;
};

class SettingsPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlaceTest, BesideTheProgramOnlyWhereItsFolderIsWritable) {
  const PlaceCase& c = GetParam();
  std::string asked;
  const std::string place = SettingsPlace(
      {"/usr/lib/pigmora/pigmora.bin",
       [&](const std::string& folder) {
         asked = folder;
         return c.writable;
       },
       c.xdg, c.home});
  EXPECT_EQ(asked, "/usr/lib/pigmora");
  EXPECT_EQ(place, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsPlaceTest,
    testing::Values(
        PlaceCase{"WritableBundle", true, "/x/cfg", "/home/u", "/usr/lib/pigmora/pigmora.DAT"},
        PlaceCase{"XdgConfigHome", false, "/x/cfg", "/home/u", "/x/cfg/pigmora/pigmora.DAT"},
        PlaceCase{"RelativeXdgIsIgnored", false, "cfg", "/home/u",
                  "/home/u/.config/pigmora/pigmora.DAT"},
        PlaceCase{"EmptyXdgIsIgnored", false, "", "/home/u", "/home/u/.config/pigmora/pigmora.DAT"},
        PlaceCase{"NoXdg", false, nullptr, "/home/u", "/home/u/.config/pigmora/pigmora.DAT"},
        PlaceCase{"NoHomeEither", false, nullptr, nullptr, "/usr/lib/pigmora/pigmora.DAT"}),
    [](const testing::TestParamInfo<PlaceCase>& row) { return row.param.name; });

}  // namespace
}  // namespace pigmora
