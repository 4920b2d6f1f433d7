/*
 * Runs a label's optional mouse callbacks ahead of QLabel's own handling, and paints the exposed
 * part of an image.
 */
#include "PreviewWidgets.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace pigmora {

void PreviewLabel::mousePressEvent(QMouseEvent* e) {
  if (onPress) onPress();
  QLabel::mousePressEvent(e);
}

void PreviewLabel::mouseReleaseEvent(QMouseEvent* e) {
  if (onRelease) onRelease();
  QLabel::mouseReleaseEvent(e);
}

void PreviewLabel::mouseDoubleClickEvent(QMouseEvent* e) {
  if (onDoubleClick) onDoubleClick();
  QLabel::mouseDoubleClickEvent(e);
}

// Only a reference is kept, so the surface must outlive the widget.
WallImage::WallImage(const QImage& surface, QWidget* parent) : QWidget(parent), surface_(surface) {}

void WallImage::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.drawImage(e->rect().topLeft(), surface_, e->rect());
}

}  // namespace pigmora
