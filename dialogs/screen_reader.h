#pragma once
// Reading colours off the screen. Where the program may read the screen
// itself (X11) it takes a picture of every screen and lets the user pick on
// it; under Wayland only the desktop may, through its portal, which runs a
// picker of its own. Tests pass a reader of their own.
#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace pigmora {

struct ScreenPicture {
  QImage pixels;   // the screen's own device pixels, as they are stored
  QRect geometry;  // where the screen lies on the desktop, in logical pixels
};

struct DesktopPick {
  std::optional<QColor> colour;  // nullopt: cancelled, or failed when failure says why
  QString failure;
};

// A QObject so that the main window can own the system's reader as a child.
class ScreenReader : public QObject {
 public:
  enum class Way { Pictures, Desktop, None };
  using QObject::QObject;

  virtual Way HowToPick() = 0;
  // Way::Pictures: every screen as it is now; empty when reading failed.
  virtual std::vector<ScreenPicture> GrabScreens() = 0;
  // Way::Desktop: the desktop's own picker; `done` runs once, later.
  virtual void PickOnDesktop(QWidget* parent, std::function<void(const DesktopPick&)> done) = 0;
  // Where the pointer is on the desktop in device pixels, where the window
  // system says so more exactly than Qt's events: on a screen scaled by 2
  // those round the position to whole logical pixels, every second device
  // pixel. A screen's device pixels start at its logical top-left.
  virtual std::optional<QPoint> PointerInDevicePixels() { return std::nullopt; }
};

// Qt's screen grab on X11.
class X11ScreenReader : public ScreenReader {
 public:
  using ScreenReader::ScreenReader;
  Way HowToPick() override { return Way::Pictures; }
  std::vector<ScreenPicture> GrabScreens() override;
  void PickOnDesktop(QWidget*, std::function<void(const DesktopPick&)>) override {}
  std::optional<QPoint> PointerInDevicePixels() override;
};

// org.freedesktop.portal.Screenshot's PickColor on the session bus.
class PortalScreenReader : public ScreenReader {
 public:
  using ScreenReader::ScreenReader;
  // Desktop when the portal offers PickColor (version 2 or later), else None.
  Way HowToPick() override;
  std::vector<ScreenPicture> GrabScreens() override { return {}; }
  void PickOnDesktop(QWidget* parent, std::function<void(const DesktopPick&)> done) override;

 private:
  int requests_ = 0;
};

// Neither: a platform that shows no screen (offscreen, a framebuffer).
class NoScreenReader : public ScreenReader {
 public:
  using ScreenReader::ScreenReader;
  Way HowToPick() override { return Way::None; }
  std::vector<ScreenPicture> GrabScreens() override { return {}; }
  void PickOnDesktop(QWidget*, std::function<void(const DesktopPick&)>) override {}
};

// The reader for the platform the program runs on: X11 on xcb, the portal
// under Wayland (an X server there is XWayland, which sees only X programs'
// windows), none elsewhere.
ScreenReader* MakeSystemScreenReader(QObject* parent);

// A portal colour channel, 0..1, as 0..255.
int PortalChannel(double v);

}  // namespace pigmora
