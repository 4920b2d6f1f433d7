#pragma once
// Picking a colour from the screen (the dropper). Where the program may read
// the screen, a window covers each screen with a picture of it: the pointer
// is a cross, a magnified view of the pixels around it follows it with the
// code of the pixel under it, a left click takes that pixel's own value and
// Escape or a right click cancels. Under Wayland the desktop's portal picks.
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

#include "screen_reader.h"

namespace pigmora {

class Prompts;

class TScreenPicker : public QWidget {
  Q_OBJECT

 public:
  // `finish` runs once: with the colour taken, or nullopt when cancelled.
  // `pointer`, where the window system tells it, is the pointer in the
  // desktop's device pixels.
  TScreenPicker(const ScreenPicture& picture, std::function<void(std::optional<QColor>)> finish,
                std::function<std::optional<QPoint>()> pointer = {});

  // The pixel of the picture under a point of the window: on a screen scaled
  // by 2 each logical pixel covers four, and the one under the point is taken.
  QPoint PixelAt(QPointF at) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  QRect LoupeRect() const;  // empty without a pointer over the window
  void MovePointer(std::optional<QPointF> at);
  // The pixel under the pointer: as the window system tells it, else as the event does.
  QPoint PointedPixel(QPointF at) const;

  ScreenPicture picture_;
  std::function<void(std::optional<QColor>)> finish_;
  std::function<std::optional<QPoint>()> devicePointer_;
  std::optional<QPointF> pointer_;  // in the window
  QPoint pixel_;                    // under the pointer
};

// Starts a pick and returns at once. `take` gets the colour when the user
// takes one; a cancel leaves everything as it was. Where the screen cannot be
// read the user is told so in a message box.
void StartScreenPick(ScreenReader& reader, Prompts& prompts, QWidget* parent,
                     std::function<void(QColor)> take);

}  // namespace pigmora
