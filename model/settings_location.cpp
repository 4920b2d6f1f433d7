/*
 * Picks the settings file's path: SettingsPlace decides from its inputs alone, while
 * SettingsPlaceForProgram gathers them from the file system, the environment and the password
 * database.
 */
#include "settings_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "file_path.h"
#include "settings.h"

namespace pigmora {

namespace {

const char* HomeOfUser() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  // The entry lies in static storage that a later getpwuid may overwrite, so the returned pointer
  // is for use at once.
  const passwd* entry = getpwuid(geteuid());
  return entry ? entry->pw_dir : nullptr;
}

}  // namespace

std::string SettingsPlace(const SettingsPlaceInputs& in) {
  const std::string own = SettingsPathFor(in.programPath);
  if (!in.installed && in.folderWritable(FolderOf(own))) return own;
  if (in.xdgConfigHome && in.xdgConfigHome[0] == '/')
    return std::string(in.xdgConfigHome) + "/pigmora/pigmora.DAT";
  if (in.home && in.home[0] == '/') return std::string(in.home) + "/.config/pigmora/pigmora.DAT";
  return own;
}

std::string SettingsPlaceForProgram(std::string_view programPath) {
  const std::string marker = FolderOf(programPath) + "/" + kInstalledMarker;
  return SettingsPlace({programPath,
                        [](const std::string& folder) {
                          // Root may write anywhere; a folder without write
                          // bits counts as read-only, as for the file writer.
                          struct stat st {};
                          // Any one write bit will do: mode 0555 masked with 0222 gives 0 and
                          // fails even for root, while 0755 goes on to access.
                          return stat(folder.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 &&
                                 access(folder.c_str(), W_OK) == 0;
                        },
                        std::getenv("XDG_CONFIG_HOME"), HomeOfUser(),
                        access(marker.c_str(), F_OK) == 0});
}

}  // namespace pigmora
