#pragma once
// Where the settings file lives. A source build keeps it beside the program,
// as always. An installed program keeps it per user, whoever runs it (root
// included): its folder belongs to the package, which would leave the file
// behind on removal. A bundle folder that cannot be written does the same,
// else every change would be lost at exit.
#include <functional>
#include <string>
#include <string_view>

namespace pigmora {

// The install step writes this file into the installed bundle, beside the program.
inline constexpr const char* kInstalledMarker = "pigmora.installed";

struct SettingsPlaceInputs {
  std::string_view programPath;
  // Whether a folder can be written by this user.
  std::function<bool(const std::string&)> folderWritable;
  const char* xdgConfigHome = nullptr;  // $XDG_CONFIG_HOME, may be null
  const char* home = nullptr;           // the user's home, may be null
  bool installed = false;               // kInstalledMarker lies beside the program
};

// The program's own settings path (SettingsPathFor) for a source build whose
// folder is writable; else "pigmora.DAT" in $XDG_CONFIG_HOME/pigmora/ (an
// absolute $XDG_CONFIG_HOME only), else in HOME/.config/pigmora/. With
// neither, the program's own path, whose write then fails as any failed
// write does.
std::string SettingsPlace(const SettingsPlaceInputs& in);

// SettingsPlace for this process: the marker, access(2), the environment,
// and the password entry's home when $HOME is not set.
std::string SettingsPlaceForProgram(std::string_view programPath);

}  // namespace pigmora
