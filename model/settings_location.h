#pragma once
// Where the settings file lives: beside the program, as always; but a program
// installed where its user cannot write (under /usr) would lose every change
// at exit, so there it lives in the user's configuration folder instead.
#include <functional>
#include <string>
#include <string_view>

namespace pigmora {

struct SettingsPlaceInputs {
  std::string_view programPath;
  // Whether a folder can be written by this user.
  std::function<bool(const std::string&)> folderWritable;
  const char* xdgConfigHome = nullptr;  // $XDG_CONFIG_HOME, may be null
  const char* home = nullptr;           // $HOME, may be null
};

// The program's own settings path (SettingsPathFor) when its folder is
// writable; else "pigmora.DAT" in $XDG_CONFIG_HOME/pigmora/ (an absolute
// $XDG_CONFIG_HOME only), else in $HOME/.config/pigmora/. With neither, the
// program's own path, whose write then fails as any failed write does.
std::string SettingsPlace(const SettingsPlaceInputs& in);

// SettingsPlace for this process: access(2) and the environment.
std::string SettingsPlaceForProgram(std::string_view programPath);

}  // namespace pigmora
