/*
 * Runs SettingsPlace over a table of cases and compares the path it picks for the settings file:
 * beside the program, under the XDG folder, or under .config in the home folder. The row, not the
 * disk, answers whether the program's folder is writable, through a lambda that also notes which
 * folder was asked about.
 */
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
  bool installed = false;
};

class SettingsPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlaceTest, BesideTheProgramOnlyInAWritableSourceBuild) {
  const PlaceCase& c = GetParam();
  // Stays empty unless the lambda runs, which is how the first check below tells that an installed
  // program's folder was not asked about.
  std::string asked;
  const std::string place = SettingsPlace(
      {"/usr/lib/pigmora/pigmora.bin",
       [&](const std::string& folder) {
         asked = folder;
         return c.writable;
       },
       c.xdg, c.home, c.installed});
  // An installed program never weighs its own folder, whoever runs it.
  EXPECT_EQ(asked, c.installed ? "" : "/usr/lib/pigmora");
  EXPECT_EQ(place, c.expected);
}

// NoHomeEither expects the program's folder although it is not writable: with no other place left,
// it is the last resort.
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsPlaceTest,
    testing::Values(
        PlaceCase{"WritableBundle", true, "/x/cfg", "/home/u", "/usr/lib/pigmora/pigmora.DAT"},
        PlaceCase{"XdgConfigHome", false, "/x/cfg", "/home/u", "/x/cfg/pigmora/pigmora.DAT"},
        PlaceCase{"RelativeXdgIsIgnored", false, "cfg", "/home/u",
                  "/home/u/.config/pigmora/pigmora.DAT"},
        PlaceCase{"EmptyXdgIsIgnored", false, "", "/home/u", "/home/u/.config/pigmora/pigmora.DAT"},
        PlaceCase{"NoXdg", false, nullptr, "/home/u", "/home/u/.config/pigmora/pigmora.DAT"},
        PlaceCase{"NoHomeEither", false, nullptr, nullptr, "/usr/lib/pigmora/pigmora.DAT"},
        PlaceCase{"InstalledRunByRoot", true, "/root/cfg", "/root", "/root/cfg/pigmora/pigmora.DAT",
                  true},
        PlaceCase{"InstalledWithoutXdg", true, nullptr, "/home/u",
                  "/home/u/.config/pigmora/pigmora.DAT", true}),
    [](const testing::TestParamInfo<PlaceCase>& row) { return row.param.name; });

}  // namespace
}  // namespace pigmora
