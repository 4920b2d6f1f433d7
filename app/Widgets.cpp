#include "Widgets.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pigmora {

PreviewLabel::PreviewLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

void PreviewLabel::mousePressEvent(QMouseEvent* e) {
  emit pressed();
  QLabel::mousePressEvent(e);
}

void PreviewLabel::mouseReleaseEvent(QMouseEvent* e) {
  emit released();
  QLabel::mouseReleaseEvent(e);
}

void PreviewLabel::mouseDoubleClickEvent(QMouseEvent* e) {
  emit doubleClicked();
  QLabel::mouseDoubleClickEvent(e);
}

void ChannelEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  emit doubleClicked();
}

void WallImage::PrepareSurface(QSize size, QColor fill) {
  size_ = size;
  fill_ = fill;
  surface_ = QImage();
}

QImage& WallImage::Surface() {
  if (surface_.isNull()) {
    surface_ = QImage(size_, QImage::Format_RGB32);
    surface_.fill(fill_);
  }
  return surface_;
}

void WallImage::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (surface_.isNull())
    p.fillRect(e->rect().intersected(QRect(QPoint(), size_)), fill_);
  else
    p.drawImage(e->rect().topLeft(), surface_, e->rect());
}

void ChannelSlider::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left: case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    case Qt::Key_Right: case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
    case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
    case Qt::Key_Home: triggerAction(SliderToMinimum); break;
    case Qt::Key_End: triggerAction(SliderToMaximum); break;
    default: QScrollBar::keyPressEvent(e); return;
  }
  e->accept();
}

}  // namespace pigmora
