#include "Widgets.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>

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

namespace {

// Qt's raster engine hands a run of 96 spans or more (a thin line that long)
// to its worker threads and waits for them. A slider's groove lines are that
// long, so every slider step waited on thread wake-ups, the slowest part of it
// on a busy machine. Drawn strip by strip into pictures narrower than that, the
// slider looks the same (a line cut at a strip's edge may round a pixel
// differently) and is drawn on the painting thread alone. A clip would not do:
// the style sets clips of its own, which replace it.
class StripPaintingStyle : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const qreal ratio = painter->device()->devicePixelRatio();
    // On a screen scaled by a fraction, strips would not meet on whole pixels.
    if (control != CC_ScrollBar || ratio != std::floor(ratio)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const QRect r = option->rect;
    const int width = std::max(8, static_cast<int>(64 / ratio));  // 64 device pixels
    for (int x = r.left(); x <= r.right(); x += width) {
      const QRect strip(x, r.top(), std::min(width, r.right() + 1 - x), r.height());
      QImage picture(strip.size() * ratio, QImage::Format_RGB32);
      picture.setDevicePixelRatio(ratio);
      picture.fill(option->palette.color(QPalette::Window));  // what the sliders sit on
      QPainter stripPainter(&picture);
      stripPainter.translate(-strip.topLeft());
      QProxyStyle::drawComplexControl(control, option, &stripPainter, widget);
      stripPainter.end();
      painter->drawImage(strip.topLeft(), picture);
    }
  }
};

QStyle* SliderStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new StripPaintingStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

ChannelSlider::ChannelSlider(const QString& channel, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), channel_(channel) {
  setStyle(SliderStyle());
  setAccessibleName(channel_ + ' ' + QString::number(value()));
}

void ChannelSlider::sliderChange(SliderChange change) {
  if (change == SliderValueChange) setAccessibleName(channel_ + ' ' + QString::number(value()));
  QScrollBar::sliderChange(change);
}

void ChannelSlider::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left: case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    case Qt::Key_Right: case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_PageUp: setValue(value() - kPageKeyStep); break;
    case Qt::Key_PageDown: setValue(value() + kPageKeyStep); break;
    case Qt::Key_Home: triggerAction(SliderToMinimum); break;
    case Qt::Key_End: triggerAction(SliderToMaximum); break;
    default: QScrollBar::keyPressEvent(e); return;
  }
  e->accept();
}

// The style draws no focus on a scroll bar; a keyboard user must see which
// slider the arrow keys move.
void ChannelSlider::paintEvent(QPaintEvent* e) {
  QScrollBar::paintEvent(e);
  if (!hasFocus()) return;
  QPainter p(this);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
}

}  // namespace pigmora
