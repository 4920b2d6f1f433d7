#pragma once
// The X11 pointer as the X server has it, apart from the rest of the program:
// Xlib's header defines names (None, Status, Bool) that clash with ours.
#include <QPoint>
#include <optional>

namespace pigmora {

// Where the pointer is on the default root window, in device pixels; nullopt
// when the program does not run on X11 or the pointer is on another X screen.
std::optional<QPoint> X11PointerOnRoot();

}  // namespace pigmora
