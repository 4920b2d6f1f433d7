#pragma once
// What the contrast check needs of the window that owns the scheme. The check
// window sits below the main window and must not include it.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "colour_vision.h"
#include "contrast.h"
#include "suggestion.h"

namespace pigmora {

// The wallpaper as the preview shows it now.
struct WallpaperInView {
  const QImage* surface = nullptr;  // null when no wallpaper is shown
  QRect part;                       // the part of the surface in view
  QPoint partAt;                    // where that part starts in the preview's visible area
};

// The part of the wallpaper in view, read into pixels of its own, with the
// index that finds the worst spot behind a text; no index when no wallpaper
// is in view. What the check's wallpaper rows measure.
struct WallpaperSpots {
  QRect part;     // of the surface
  QImage pixels;  // RGB888, the part only
  std::unique_ptr<WorstSpotIndex> index;  // over pixels
};
inline WallpaperSpots ReadWallpaperSpots(const WallpaperInView& view) {
  WallpaperSpots spots;
  spots.part = view.surface ? view.part.intersected(view.surface->rect()) : QRect();
  if (spots.part.isEmpty()) return spots;
  spots.pixels = view.surface->copy(spots.part).convertToFormat(QImage::Format_RGB888);
  spots.index = std::make_unique<WorstSpotIndex>(RgbImageView{
      spots.pixels.constBits(), spots.pixels.width(), spots.pixels.height(), spots.pixels.bytesPerLine()});
  return spots;
}

// The page's variant that the window does not show, for a line of its own.
struct OtherVariantColours {
  QString name;  // "ライト" or "ダーク"
  pigmora::SchemeColours colours{};
};

class SchemeHost {
 public:
  // The variant shown.
  virtual pigmora::SchemeColours SchemeColours() const = 0;
  // Nothing while the page has one variant.
  virtual std::optional<OtherVariantColours> OtherVariant() const = 0;
  // Whether the cells are transparent and the links underlined, as the
  // preview's check boxes say.
  virtual PageRules CurrentPageRules() const = 0;
  virtual WallpaperInView VisibleWallpaper() const = 0;
  // The colour-vision simulation the preview is drawn with; the check shows
  // the simulated ratios beside the true ones while one is on.
  virtual VisionSimulation CurrentVisionSimulation() const = 0;
  // Sets colours of the scheme as the user would, as one step called
  // stepName: the last one's target becomes the selected target and its
  // colour the working colour; the preview, the copy hints and the check follow.
  virtual void ApplySchemeColours(const std::vector<ColourChange>& changes, const QString& stepName) = 0;

 protected:
  ~SchemeHost() = default;
};

}  // namespace pigmora
