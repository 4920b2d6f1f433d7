#pragma once
// The preview's own widgets: sample-text labels that report the mouse, and
// the wallpaper image that shows the top-left part of its drawing surface.
#include <QLabel>
#include <QWidget>
#include <functional>

class QImage;

namespace pigmora {

class PreviewLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onPress, onRelease, onDoubleClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class WallImage : public QWidget {
 public:
  WallImage(const QImage& surface, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const QImage& surface_;
};

}  // namespace pigmora
