#include "Widgets.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace pigmora {

QColor SeenColour(VisionSimulation s, const QColor& c) {
  const DisplayColor seen = SimulateVision(s, MakeDisplayColor(c.red(), c.green(), c.blue()));
  return QColor(RedOf(seen), GreenOf(seen), BlueOf(seen));
}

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

void PreviewLabel::SetVisionSimulation(VisionSimulation s) {
  if (s == simulation_) return;
  simulation_ = s;
  update();
}

// Without a simulation QLabel draws, as it always has. With one, the cell and
// the caption are drawn as QLabel draws a plain single-line caption without
// frame or margin, which is what the preview's labels are, in seen colours.
void PreviewLabel::paintEvent(QPaintEvent* e) {
  if (simulation_ == VisionSimulation::Off) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  if (autoFillBackground())  // over the true colour that Qt has filled in
    p.fillRect(rect(), SeenColour(simulation_, palette().color(backgroundRole())));
  QPalette seen = palette();
  seen.setColor(foregroundRole(), SeenColour(simulation_, seen.color(foregroundRole())));
  const bool rightToLeft = text().isRightToLeft();
  const int flags =
      static_cast<int>(QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight,
                                               alignment())) |
      (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
  style()->drawItemText(&p, contentsRect(), flags, seen, isEnabled(), text(), foregroundRole());
}

void PreviewPage::SetVisionSimulation(VisionSimulation s) {
  if (s == simulation_) return;
  simulation_ = s;
  update();
}

void PreviewPage::paintEvent(QPaintEvent* e) {
  if (simulation_ == VisionSimulation::Off) return;  // the background fill is all there is
  QPainter(this).fillRect(e->rect(), SeenColour(simulation_, palette().color(backgroundRole())));
}

void ChannelEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  emit doubleClicked();
}

void WallImage::PrepareSurface(QSize size, QColor fill) {
  size_ = size;
  fill_ = fill;
  surface_ = QImage();
  seen_ = QImage();
}

QImage& WallImage::Surface() {
  if (surface_.isNull()) {
    surface_ = QImage(size_, QImage::Format_RGB32);
    surface_.fill(fill_);
  }
  seen_ = QImage();
  return surface_;
}

void WallImage::SetVisionSimulation(VisionSimulation s) {
  if (s == simulation_) return;
  simulation_ = s;
  seen_ = QImage();
  update();
}

void WallImage::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const bool simulated = simulation_ != VisionSimulation::Off;
  if (surface_.isNull()) {
    p.fillRect(e->rect().intersected(QRect(QPoint(), size_)),
               simulated ? SeenColour(simulation_, fill_) : fill_);
    return;
  }
  if (simulated && seen_.isNull()) {
    QImage rgb = surface_.convertToFormat(QImage::Format_RGB888);
    SimulateVision(simulation_,
                   MutableRgbImageView{rgb.bits(), rgb.width(), rgb.height(), rgb.bytesPerLine()});
    seen_ = rgb.convertToFormat(surface_.format());  // drawn as fast as the surface itself
  }
  p.drawImage(e->rect().topLeft(), simulated ? seen_ : surface_, e->rect());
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
