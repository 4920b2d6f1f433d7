/*
 * StartScreenPick asks the reader how the screen can be read and then shows a message, hands the
 * pick to the desktop, or covers the screens with pictures. In the last case a ScreenPickSession
 * owns one TScreenPicker for each picture and gets their common answer in Finish. Each window
 * works on its still picture, so what is magnified and what is taken are the same pixels. Within a
 * window, MovePointer stores the position and its pixel, and paintEvent draws the magnified view
 * from them.
 */
#include "ScreenPicker_src.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "colour_code.h"
#include "error_box.h"
#include "fonts.h"
#include "prompts.h"

namespace pigmora {

namespace {

constexpr int kReach = 7;  // picture pixels shown on each side of the one under the pointer
constexpr int kZoom = 9;   // window pixels per picture pixel in the magnified view
// (2 * 7 + 1) * 9 gives a square of 135 window pixels, with the pointed pixel in the middle.
constexpr int kLoupeSide = (2 * kReach + 1) * kZoom;
constexpr int kCaptionHeight = 20;
constexpr QPoint kLoupeOffset(24, 24);
// Only marked for translation here; it is translated where it is used, through TScreenPicker::tr.
constexpr const char* kCaption = QT_TRANSLATE_NOOP("pigmora::TScreenPicker", "Pigmora スポイト");

// The windows of one pick, one over each screen; they go when it ends.
class ScreenPickSession : public QObject {
 public:
  // The session is a child of the owner and is destroyed with it if the owner goes first. The
  // reader and prompts are held by reference and must outlive the pick. At least one picture is
  // required, because Show takes the first window without a test.
  ScreenPickSession(const std::vector<ScreenPicture>& pictures, ScreenReader& reader,
                    Prompts& prompts, QWidget* owner, std::function<void(QColor)> take)
      : QObject(owner), prompts_(prompts), owner_(owner), take_(std::move(take)) {
    // StartScreenPick searches the parent's direct children for this name to see whether a pick is
    // still running.
    setObjectName("ScreenPickSession");
    for (const ScreenPicture& picture : pictures)
      windows_.push_back(std::make_unique<TScreenPicker>(
          picture, [this](std::optional<QColor> c) { Finish(c); },
          [&reader] { return reader.PointerInDevicePixels(); }));
  }

  void Show() {
    for (const auto& w : windows_) w->show();
    // The window under the pointer takes the keys, so Escape works at once.
    TScreenPicker* keys = windows_.front().get();
    // If no window contains the pointer, the first one keeps the keys.
    for (const auto& w : windows_)
      if (w->geometry().contains(QCursor::pos())) keys = w.get();
    keys->activateWindow();
    keys->setFocus();
    // Windows that bypass the X11 window manager get no focus from it.
    if (QGuiApplication::platformName() == "xcb") keys->grabKeyboard();
  }

 private:
  // Every window reports here, and the first answer ends the pick for all of them. The windows are
  // hidden before the colour is passed on, so they no longer cover the screen while take_ runs.
  void Finish(std::optional<QColor> colour) {
    // Deletion is deferred, so another click or key could still arrive, and it must not deliver a
    // second colour.
    if (finished_) return;
    finished_ = true;
    setObjectName(QString());  // the next pick need not wait for this one to go
    for (const auto& w : windows_) {
      w->releaseKeyboard();
      w->hide();
    }
    deleteLater();  // with the windows; not now, one of them is still in its handler
    if (owner_) owner_->activateWindow();
    // Without a living owner the colour is dropped, as take_ may refer to things that went with
    // it.
    if (colour && owner_) Guarded(prompts_, owner_, [&] { take_(*colour); });
  }

  Prompts& prompts_;
  QPointer<QWidget> owner_;
  std::function<void(QColor)> take_;
  std::vector<std::unique_ptr<TScreenPicker>> windows_;
  bool finished_ = false;
};

}  // namespace

TScreenPicker::TScreenPicker(const ScreenPicture& picture,
                             std::function<void(std::optional<QColor>)> finish,
                             std::function<std::optional<QPoint>()> pointer)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::BypassWindowManagerHint),
      picture_(picture),
      finish_(std::move(finish)),
      devicePointer_(std::move(pointer)) {
  setObjectName("ScreenPicker");
  setWindowTitle(tr("スポイト"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(PixelFont(kGothic, 14));
  setCursor(Qt::CrossCursor);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(picture_.geometry);
  // A pointer already over this screen gets its magnified view at once, without waiting for the
  // first move. The geometry has to be set before this test, since rect() depends on it.
  const QPointF cursor = QPointF(QCursor::pos() - picture_.geometry.topLeft());
  if (rect().contains(cursor.toPoint())) MovePointer(cursor);
}

// Scales each axis on its own by picture size over window size. With a window 1000 wide and a
// picture 2000 wide, x = 10.5 gives pixel 21. An empty window or picture gives (0, 0), which also
// avoids a division by zero.
QPoint TScreenPicker::PixelAt(QPointF at) const {
  const QSize logical = picture_.geometry.size(), device = picture_.pixels.size();
  if (logical.isEmpty() || device.isEmpty()) return {};
  const auto pixel = [](double v, int logicalSide, int deviceSide) {
    const double scaled = std::floor(v * deviceSide / logicalSide);
    // A point on the far edge would land one past the end: 1000 scales to 2000 and is held at
    // 1999.
    return std::clamp(static_cast<int>(scaled), 0, deviceSide - 1);
  };
  return {pixel(at.x(), logical.width(), device.width()),
          pixel(at.y(), logical.height(), device.height())};
}

// The position from the window system is turned into a picture pixel by subtracting the screen's
// top-left, so 2020 on a screen starting at 1920 is pixel 100. If there is no such position, or it
// lies outside this picture, the event's own point is scaled by PixelAt.
QPoint TScreenPicker::PointedPixel(QPointF at) const {
  if (devicePointer_) {
    if (const std::optional<QPoint> device = devicePointer_()) {
      const QPoint pixel = *device - picture_.geometry.topLeft();
      if (picture_.pixels.valid(pixel)) return pixel;
    }
  }
  return PixelAt(at);
}

// The view and its caption together take 135 x 155 window pixels.
QRect TScreenPicker::LoupeRect() const {
  if (!pointer_) return {};
  const QPoint at = pointer_->toPoint();
  const QSize size(kLoupeSide, kLoupeSide + kCaptionHeight);
  QRect r(at + kLoupeOffset, size);
  // Beside the pointer where it fits, else on its other side.
  if (r.right() > rect().right()) r.moveRight(at.x() - kLoupeOffset.x());
  // Each axis flips on its own. In a window 1920 wide with the pointer at x = 1800, the view would
  // span 1824 to 1958, so its right edge moves to 1776.
  if (r.bottom() > rect().bottom()) r.moveBottom(at.y() - kLoupeOffset.y());
  // A screen too small for either side: at least its top-left on the screen.
  r.moveTopLeft(QPoint(std::max(r.left(), 0), std::max(r.top(), 0)));
  return r;
}

// The old rectangle must be read before pointer_ changes. Repainting both places together wipes
// the view where it was and draws it where it is now. Without a pointer, pixel_ keeps its old
// value, which is not drawn because the rectangle is then empty.
void TScreenPicker::MovePointer(std::optional<QPointF> at) {
  const QRect before = LoupeRect();
  pointer_ = at;
  if (at) pixel_ = PointedPixel(*at);
  update(before.united(LoupeRect()).adjusted(-1, -1, 1, 1));
}

void TScreenPicker::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // The picture fills the window pixel for pixel at the screen's own scale.
  p.drawImage(QRectF(rect()), picture_.pixels);
  const QRect loupe = LoupeRect();
  // A repaint that does not touch the magnified view needs only the picture.
  if (loupe.isEmpty() || !e->rect().intersects(loupe)) return;

  const QPoint centre = pixel_;
  // One patch pixel stands for one picture pixel, 15 x 15 in all, and the pointed one sits at (7,
  // 7).
  QImage patch(2 * kReach + 1, 2 * kReach + 1, QImage::Format_RGB32);
  patch.fill(QColor(128, 128, 128));  // beyond the screen's edge
  for (int dy = -kReach; dy <= kReach; ++dy)
    for (int dx = -kReach; dx <= kReach; ++dx) {
      const QPoint at = centre + QPoint(dx, dy);
      if (picture_.pixels.valid(at))
        patch.setPixel(dx + kReach, dy + kReach, picture_.pixels.pixel(at));
    }
  const QRect view(loupe.topLeft(), QSize(kLoupeSide, kLoupeSide));
  p.drawImage(view, patch);  // no smoothing: each pixel stays a square

  // The pointed pixel's square starts 63 pixels in, 7 * 9. A black frame just outside it and a
  // white one around that keep the mark visible on dark and light colours without covering the
  // pixel.
  const QRect middle(view.topLeft() + QPoint(kReach * kZoom, kReach * kZoom), QSize(kZoom, kZoom));
  p.setPen(Qt::black);
  p.drawRect(middle.adjusted(-1, -1, 0, 0));
  p.setPen(Qt::white);
  p.drawRect(middle.adjusted(-2, -2, 1, 1));
  p.setPen(Qt::black);
  // A one-pixel pen draws one pixel beyond the rectangle's width and height, so both are cut by
  // one to stay inside the view.
  p.drawRect(view.adjusted(0, 0, -1, -1));

  const QRgb c = picture_.pixels.pixel(centre);
  const QRect caption(view.bottomLeft() + QPoint(0, 1), QSize(kLoupeSide, kCaptionHeight - 1));
  p.fillRect(caption, Qt::white);
  p.drawRect(caption.adjusted(0, 0, -1, -1));
  p.drawText(caption, Qt::AlignCenter,
             QString::fromStdString(HexCode(MakeDisplayColor(qRed(c), qGreen(c), qBlue(c)))));
}

void TScreenPicker::mouseMoveEvent(QMouseEvent* e) { MovePointer(e->position()); }

void TScreenPicker::leaveEvent(QEvent*) { MovePointer(std::nullopt); }

// The pixel is worked out again from the press itself, so a click does not depend on a move event
// having come first. A left press on a null picture does nothing.
void TScreenPicker::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && !picture_.pixels.isNull())
    finish_(QColor(picture_.pixels.pixel(PointedPixel(e->position()))));
  else if (e->button() == Qt::RightButton)
    finish_(std::nullopt);
}

void TScreenPicker::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape)
    finish_(std::nullopt);
  else
    QWidget::keyPressEvent(e);
}

void StartScreenPick(ScreenReader& reader, Prompts& prompts, QWidget* parent,
                     std::function<void(QColor)> take) {
  // One pick at a time.
  if (parent && parent->findChild<QObject*>("ScreenPickSession", Qt::FindDirectChildrenOnly))
    return;
  // The parent should not be null: both ways of picking deliver the colour only while their owner
  // exists.
  switch (reader.HowToPick()) {
    case ScreenReader::Way::None:
      prompts.Message(parent,
                      TScreenPicker::tr("この環境では画面の色を読み取れません。\n"
                                        "X11 のデスクトップか、色の取得ができるデスクトップポータル"
                                        "（xdg-desktop-portal）が必要です。"),
                      TScreenPicker::tr(kCaption), MessageIcon::Warning, MessageButtons::Ok);
      return;
    case ScreenReader::Way::Desktop: {
      // The answer can come after this function has returned and the parent has been destroyed, so
      // the parent is watched and not held as a plain pointer.
      QPointer<QWidget> owner = parent;
      // The handler keeps its own copy of take. A colour is passed on, a failure text is shown,
      // and an answer with neither ends silently.
      reader.PickOnDesktop(parent, [&prompts, owner, take](const DesktopPick& pick) {
        if (!owner) return;
        Guarded(prompts, owner, [&] {
          if (pick.colour)
            take(*pick.colour);
          else if (!pick.failure.isEmpty())
            prompts.Message(owner, pick.failure, TScreenPicker::tr(kCaption), MessageIcon::Warning, MessageButtons::Ok);
        });
      });
      return;
    }
    case ScreenReader::Way::Pictures: {
      const std::vector<ScreenPicture> pictures = reader.GrabScreens();
      if (pictures.empty()) {
        prompts.Message(parent, TScreenPicker::tr("画面を読み取れませんでした。"), TScreenPicker::tr(kCaption), MessageIcon::Warning,
                        MessageButtons::Ok);
        return;
      }
      (new ScreenPickSession(pictures, reader, prompts, parent, std::move(take)))->Show();
      return;
    }
  }
}

}  // namespace pigmora
