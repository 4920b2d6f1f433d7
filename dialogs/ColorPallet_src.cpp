/*
 * Shows 16 colour swatches, one of them selected, and moves colours between the selected swatch
 * and the host's working colour. Colours holds the values; ShowColour() carries an entry to its
 * swatch's background, line colour and accessible name, while RefreshPaletteHints() sets the
 * tooltips, so a change to Colours needs both calls. A swatch's tag is its index in Swatches and
 * Colours, which ties clicks and arrow keys to entries. The context menu leaves GIMP palette
 * export and import to the host.
 */
#include "ColorPallet_src.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "error_box.h"
#include "fonts.h"
#include "widget_helpers.h"
#include "working_colour_host.h"

namespace pigmora {

namespace {

constexpr int kSwatchesPerRow = 4;

QString HintOf(const PaletteEntry& e) {
  return QString::asprintf("R=%03d G=%03d B=%03d", e.r, e.g, e.b);
}

// The selection line is drawn in the swatch's text colour; it contrasts with
// the swatch so that it shows on black swatches too.
QColor LineColourFor(const QColor& c) {
  // A weighted brightness from 0 to 255, as the weights add up to 1000. Pure red gives 255 * 299 /
  // 1000 = 76 and gets a white line; pure green gives 149 and gets a black one.
  return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000 < 128 ? Qt::white : Qt::black;
}

void SetSelected(PaletteSwatch* swatch, bool selected) {
  swatch->setFrameStyle(selected ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  swatch->setLineWidth(1);
  swatch->setAccessibleDescription(selected ? TColorPallet::tr("選択中") : QString());
}

}  // namespace

void PaletteSwatch::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton;
  QFrame::mousePressEvent(e);
}

// A click is a press and a release of the left button over the swatch.
void PaletteSwatch::mouseReleaseEvent(QMouseEvent* e) {
  // Qt keeps sending mouse events to the pressed swatch, so a release outside it arrives here too
  // and is ruled out by position. The result is taken before pressed_ is cleared, and the signal
  // goes out last.
  const bool click = pressed_ && e->button() == Qt::LeftButton &&
                     rect().contains(e->position().toPoint());
  pressed_ = false;
  QFrame::mouseReleaseEvent(e);
  if (click) emit clicked();
}

void PaletteSwatch::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Space: case Qt::Key_Return: case Qt::Key_Enter: emit clicked(); break;
    // The base class ignores other keys, so Qt passes them on to the parent; that is how the arrow
    // keys reach TColorPallet::keyPressEvent().
    default: QFrame::keyPressEvent(e); return;
  }
  e->accept();
}

// The focus is a dotted line inside the selection line, in its colour, so
// that it shows on every swatch.
void PaletteSwatch::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (!hasFocus()) return;
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  // drawRect() reaches one pixel past the rectangle's right and bottom edges, hence -4 against 3:
  // each side keeps a margin of three pixels.
  p.drawRect(rect().adjusted(3, 3, -4, -4));
}

TColorPallet::TColorPallet(WorkingColourHost& host, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), host_(host) {
  setObjectName("ColorPallet");
  setWindowTitle(tr("パレット"));
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(252, 139);

  for (int n = 0; n < kPaletteSize; ++n) {
    auto* swatch = new PaletteSwatch(this);
    swatch->setObjectName(QString::asprintf("Pnl_P%02d", n));
    // Cells are 40 by 32 pixels. Swatch 6 lies in column 2 of row 1, at x = 8 + 80 = 88 and y = 8
    // + 32 = 40.
    swatch->setGeometry(8 + 40 * (n % kSwatchesPerRow), 8 + 32 * (n / kSwatchesPerRow), 33, 25);
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->setAutoFillBackground(true);
    swatch->setFocusPolicy(Qt::StrongFocus);
    SetTag(swatch, n);
    SetSelected(swatch, n == SelectedIndex);
    // ShowColour() looks the swatch up in this array, so the entry must be stored before the call.
    Swatches[static_cast<std::size_t>(n)] = swatch;
    ShowColour(n);
    ConnectGuarded(prompts, this, swatch, &PaletteSwatch::clicked,
                   [this, swatch] { Pnl_P00Click(swatch); });
  }
  RefreshPaletteHints();

  BTN_Copy = new QPushButton(tr("コピー(&C)"), this);
  BTN_Copy->setObjectName("BTN_Copy");
  BTN_Copy->setGeometry(168, 48, 73, 33);
  BTN_Paste = new QPushButton(tr("張り付け(&V)"), this);
  BTN_Paste->setObjectName("BTN_Paste");
  BTN_Paste->setGeometry(168, 88, 73, 33);
  setTabOrder(BTN_Copy, BTN_Paste);
  setAccessibleDescription(
      tr("16 色のパレット。コピーで作業色を選択中の色に入れ、張り付けで選択中の色を作業色にします"));
  ConnectGuarded(prompts, this, BTN_Copy, &QPushButton::clicked, [this] { BTN_CopyClick(); });
  ConnectGuarded(prompts, this, BTN_Paste, &QPushButton::clicked, [this] { BTN_PasteClick(); });

  // The swatches and buttons pass the request on to the window.
  ContextMenu = new QMenu(this);
  ContextMenu->setObjectName("ContextMenu");
  ConnectGuarded(prompts, this, ContextMenu->addAction(tr("GIMPパレットを書き出す")), &QAction::triggered,
                 [this] { host_.ExportGimpPalette(this); });
  ConnectGuarded(prompts, this, ContextMenu->addAction(tr("GIMPパレットを読み込む")), &QAction::triggered,
                 [this] { host_.ImportGimpPalette(this); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ContextMenu->popup(mapToGlobal(pos)); });
}

void TColorPallet::ShowColour(int index) {
  const PaletteEntry& e = Colours[static_cast<std::size_t>(index)];
  PaletteSwatch* swatch = Swatches[static_cast<std::size_t>(index)];
  const QColor colour(e.r, e.g, e.b);
  SetColour(swatch, QPalette::Window, colour);
  SetColour(swatch, QPalette::WindowText, LineColourFor(colour));
  swatch->setAccessibleName(tr("パレット %1 %2").arg(index + 1).arg(QString::asprintf("#%02X%02X%02X", e.r, e.g, e.b)));
}

void TColorPallet::TakePalette(const Palette& palette) {
  Colours = palette;
  for (int n = 0; n < kPaletteSize; ++n) ShowColour(n);
  RefreshPaletteHints();
}

void TColorPallet::GiveBackPalette(Palette& palette) const { palette = Colours; }

void TColorPallet::RefreshPaletteHints() {
  for (std::size_t n = 0; n < Swatches.size(); ++n) Swatches[n]->setToolTip(HintOf(Colours[n]));
}

void TColorPallet::Pnl_P00Click(PaletteSwatch* swatch) {
  // The old swatch is cleared before the new one is marked; in the other order a click on the
  // selected swatch would leave it unmarked.
  SetSelected(Swatches[static_cast<std::size_t>(SelectedIndex)], false);
  SetSelected(swatch, true);
  SelectedIndex = Tag(swatch);
}

// Copy goes from the working colour into the selected swatch, and BTN_PasteClick() goes the other
// way.
void TColorPallet::BTN_CopyClick() {
  const std::array<int, 3> c = host_.GetWorkingColour();
  Colours[static_cast<std::size_t>(SelectedIndex)] = PaletteEntry{c[0], c[1], c[2]};
  ShowColour(SelectedIndex);
  RefreshPaletteHints();
}

void TColorPallet::BTN_PasteClick() {
  const PaletteEntry& e = Colours[static_cast<std::size_t>(SelectedIndex)];
  host_.SetWorkingColour(e.r, e.g, e.b);
}

void TColorPallet::showEvent(QShowEvent* e) {
  // Only the first showing places the window; later ones keep the spot where the user left it.
  if (!placed_) {
    placed_ = true;
    QRect over;
    if (parentWidget())
      over = parentWidget()->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
      over = screen->availableGeometry();
    // Puts the frame's centre on the target's. For a frame of 252 by 139 and a target centre of
    // (960, 540) the frame's own centre is (125, 69), so the window moves to (835, 471).
    if (over.isValid()) move(over.center() - QRect(QPoint(), frameGeometry().size()).center());
  }
  QWidget::showEvent(e);
}

void TColorPallet::keyPressEvent(QKeyEvent* e) {
  const auto* swatch = qobject_cast<PaletteSwatch*>(focusWidget());
  int step = 0;
  switch (e->key()) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -kSwatchesPerRow; break;
    case Qt::Key_Down: step = kSwatchesPerRow; break;
    default: break;
  }
  // -1 means that the focus is not on a swatch. From swatch 6 Up gives 2; from 13 Down gives 17,
  // which is out of range and leaves the key to the base class. Left from 4 gives 3, the end of
  // the row above.
  const int to = swatch ? Tag(swatch) + step : -1;
  if (step == 0 || to < 0 || to >= kPaletteSize) {
    QWidget::keyPressEvent(e);
    return;
  }
  // Moves the focus only; the selection follows when Space or Enter clicks the swatch.
  Swatches[static_cast<std::size_t>(to)]->setFocus(Qt::OtherFocusReason);
  e->accept();
}

// The window has no close box; it is shown and hidden only by the main
// window's toggle, so a close asked by the desktop (Alt+F4) would leave the
// toggle down over a hidden window.
void TColorPallet::closeEvent(QCloseEvent* e) {
  if (e->spontaneous())
    e->ignore();
  else
    QWidget::closeEvent(e);
}

}  // namespace pigmora
