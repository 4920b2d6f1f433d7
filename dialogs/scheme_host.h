#pragma once
// What the contrast check needs of the window that owns the scheme. The check
// window sits below the main window and must not include it.
#include <QPoint>
#include <QRect>

#include "colour_vision.h"
#include "contrast.h"

class QImage;

namespace pigmora {

// The wallpaper as the preview shows it now.
struct WallpaperInView {
  const QImage* surface = nullptr;  // null when no wallpaper is shown
  QRect part;                       // the part of the surface in view
  QPoint partAt;                    // where that part starts in the preview's visible area
};

class SchemeHost {
 public:
  virtual SchemeColors SchemeColours() const = 0;
  virtual bool CellBackgroundTransparent() const = 0;
  virtual WallpaperInView VisibleWallpaper() const = 0;
  // The colour-vision simulation the preview is drawn with; the check shows
  // the simulated ratios beside the true ones while one is on.
  virtual VisionSimulation CurrentVisionSimulation() const = 0;

 protected:
  ~SchemeHost() = default;
};

}  // namespace pigmora
