/*
 * Asks the X server for the pointer's place through the display connection Qt already holds, so no
 * connection is opened or closed here.
 */
#include "x11_pointer.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>  // last: its macros would rewrite Qt's headers

namespace pigmora {

std::optional<QPoint> X11PointerOnRoot() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int buttons = 0;
  // Xlib writes through each of these pointers, so the unused results need variables too.
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                     &buttons))
    return std::nullopt;
  return QPoint(rootX, rootY);
}

}  // namespace pigmora
