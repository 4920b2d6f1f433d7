/*
 * Edits the host's working colour through three values in OKLCH or HSL, each with a slider and a
 * number field. A user's change goes through UserSets() into edit_ and from there to the host, and
 * ShowValues() then writes the state of edit_ back to the widgets with the signals of sliders and
 * fields blocked. A colour set elsewhere enters by WorkingColourChanged() or when the window is
 * shown. Dragging a slider opens a step on press and closes it on release, so the changes between
 * share it. An asked colour outside sRGB is shown beside the fitted one.
 */
#include "ColourSpaceEditor_src.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionSlider>
#include <cmath>
#include <vector>

#include "colour_code.h"
#include "colour_editor_host.h"
#include "dialog_parts.h"
#include "error_box.h"
#include "fonts.h"
#include "widget_helpers.h"

namespace pigmora {

namespace {

// Only marked for the translation tools here; the lookup happens where tr() is called on it, as
// with the captions below.
const char* const kStepName = QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "色空間エディタ");

// The three values of each space: caption (with its Alt key), unit, digits after the point.
struct ValueName {
  const char* caption;
  const char* spoken;
  const char* unit;
  int decimals;
};
// The index of a value is the same here, in EditRanges() and in edit_.Values(), so reordering one
// table alone would put captions on the wrong values.
const std::array<ValueName, 3>& ValueNames(EditSpace space) {
  static const std::array<ValueName, 3> oklch{{
      {QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "明度 L(&L)"),
       QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "明度 L"), " %", 1},
      {QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "彩度 C(&C)"),
       QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "彩度 C"), "", 3},
      {QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "色相 H(&H)"),
       QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "色相 H"), "°", 1}}};
  static const std::array<ValueName, 3> hsl{{
      {QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "色相 H(&H)"),
       QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "色相 H"), "°", 1},
      {QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "彩度 S(&S)"),
       QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "彩度 S"), " %", 1},
      {QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "輝度 L(&L)"),
       QT_TRANSLATE_NOOP("pigmora::TColourSpaceEditor", "輝度 L"), " %", 1}}};
  return space == EditSpace::Oklch ? oklch : hsl;
}

QString Hex(DisplayColor c) { return "#" + QString::fromStdString(HexCode(c)); }

// A slider position for a value, and back.
int Steps(double value, const EditRange& r) { return static_cast<int>(std::lround(value / r.step)); }

void SetText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

void SetSwatch(QWidget* swatch, DisplayColor c) {
  const QColor colour = ToQColor(c);
  if (swatch->palette().color(QPalette::Window) != colour) SetColour(swatch, QPalette::Window, colour);
}

bool IsUndoOrRedo(const QKeyEvent* e) {
  // Compares the whole combination, modifiers included, so Ctrl+Alt+Z does not count.
  const QKeySequence pressed(e->keyCombination());
  return pressed == QKeySequence(Qt::CTRL | Qt::Key_Z) || pressed == QKeySequence(Qt::CTRL | Qt::Key_Y) ||
         pressed == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

}  // namespace

// The chroma slider: its track holds the colours of each chroma at the
// lightness and hue shown, up to where sRGB ends; beyond it the track is
// hatched. Without colours it is a plain slider (HSL's saturation).
class ChromaTrack : public QSlider {
 public:
  using QSlider::QSlider;

  // Takes colours at even distances from chroma 0 to the limit, and the limit as a fraction of the
  // track from 0 to 1. The list must be empty or hold at least two colours, because painting
  // divides by its size less one.
  void SetTrack(std::vector<QColor> colours, double limit) {
    if (colours == colours_ && limit == limit_) return;
    colours_ = std::move(colours);
    limit_ = limit;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (colours_.empty()) return QSlider::paintEvent(e);
    QPainter p(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    // The track runs under the handle's centre from the least value to the greatest.
    const int left = groove.left() + handle.width() / 2;
    // The handle's centre travels the groove's width less one handle. A groove of 256 and a handle
    // of 12 give a span of 244, and a limit of 0.5 puts the edge 122 pixels from the left end.
    const int span = groove.width() - handle.width();
    const QRect track(left, rect().center().y() - 4, span + 1, 9);
    const int edge = left + static_cast<int>(std::lround(span * limit_));
    // With a limit of 0 the edge falls on the left end; the gradient is still kept one pixel long
    // so that it has a direction.
    QLinearGradient inside(left, 0, std::max(edge, left + 1), 0);
    for (std::size_t i = 0; i < colours_.size(); ++i)
      inside.setColorAt(static_cast<double>(i) / static_cast<double>(colours_.size() - 1), colours_[i]);
    p.fillRect(QRect(left, track.top(), edge - left, track.height()), inside);
    const QRect outside(edge, track.top(), track.right() - edge + 1, track.height());
    // The hatch pattern is transparent between its lines, so the window colour goes under it
    // first.
    p.fillRect(outside, palette().color(QPalette::Window));
    p.fillRect(outside, QBrush(palette().color(QPalette::Mid), Qt::BDiagPattern));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(edge, track.top() - 2, edge, track.bottom() + 2);
    // Draws the handle alone; asking for the groove too would let the style paint over the track.
    opt.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
    // The base class does not paint in this branch, so the focus frame has to be drawn here.
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
  }

 private:
  std::vector<QColor> colours_;
  double limit_ = 1;  // where sRGB ends, as a part of the track
};

TColourSpaceEditor::TColourSpaceEditor(ColourEditorHost& host, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), edit_(EditSpace::Oklch, 0) {
  setObjectName("ColourSpaceEditor");
  setWindowTitle(tr("色空間エディタ"));
  setFont(PixelFont(kPGothic, 12));
  // The order matters: BuildValueRows() creates the grid that BuildColourRows() adds to, and
  // ShowSpace() writes to widgets from both.
  BuildValueRows(prompts);
  BuildColourRows();
  ShowSpace();

  // A plain QWidget does not close on Escape as a QDialog does.
  auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(leave, &QShortcut::activated, this, &QWidget::close);
}

void TColourSpaceEditor::BuildValueRows(Prompts& prompts) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  auto* spaceName = new QLabel(tr("色空間(&M)"), this);
  CB_Space = new QComboBox(this);
  CB_Space->setObjectName("CB_Space");
  CB_Space->addItems({"OKLCH", "HSL"});
  CB_Space->setAccessibleName(tr("色空間"));
  spaceName->setBuddy(CB_Space);
  grid->addWidget(spaceName, 0, 0);
  grid->addWidget(CB_Space, 0, 1, Qt::AlignLeft);
  ConnectGuarded(prompts, this, CB_Space, &QComboBox::currentIndexChanged, [this] {
    edit_.Switch(CB_Space->currentIndex() == 0 ? EditSpace::Oklch : EditSpace::Hsl);
    ShowSpace();
  });

  QWidget* previous = CB_Space;
  for (int i = 0; i < 3; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const QString number = QString::number(i + 1);
    QLabel* name = Names[at] = new QLabel(this);
    name->setObjectName("LBL_" + number);
    // The middle value is the chroma in OKLCH and the saturation in HSL. One ChromaTrack serves
    // both and is reachable as Sliders[1] and as track_.
    QSlider* slider = Sliders[at] = i == 1 ? track_ = new ChromaTrack(Qt::Horizontal, this)
                                           : new QSlider(Qt::Horizontal, this);
    slider->setObjectName("SLD_" + number);
    slider->setFocusPolicy(Qt::StrongFocus);  // the arrow keys move it
    slider->setMinimumWidth(256);
    QDoubleSpinBox* field = Fields[at] = new QDoubleSpinBox(this);
    field->setObjectName("ED_" + number);
    field->setKeyboardTracking(false);  // a typed value goes in on Enter, as one move
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(fontMetrics().horizontalAdvance("360.000 %") + 48);
    field->installEventFilter(this);  // it hands its keys to its line edit itself
    name->setBuddy(field);
    grid->addWidget(name, i + 1, 0);
    grid->addWidget(slider, i + 1, 1);
    grid->addWidget(field, i + 1, 2);
    setTabOrder(previous, slider);
    setTabOrder(slider, field);
    previous = field;

    ConnectGuarded(prompts, this, slider, &QSlider::sliderPressed, [this] { BeginDrag(); });
    ConnectGuarded(prompts, this, slider, &QSlider::sliderReleased, [this] { EndDrag(); });
    connect(slider, &QSlider::valueChanged, this, [this, &prompts, i](int steps) {
      // The step is looked up at each change, not captured, because the space may have been
      // switched since the connection was made. With a step of 0.001, position 150 stands for
      // 0.15.
      const double step = EditRanges(edit_.Space())[static_cast<std::size_t>(i)].step;
      Guarded(prompts, this, [&] { UserSets(i, steps * step); });
    });
    connect(field, &QDoubleSpinBox::valueChanged, this,
            [this, &prompts, i](double value) { Guarded(prompts, this, [&] { UserSets(i, value); }); });
  }
}

void TColourSpaceEditor::BuildColourRows() {
  auto* grid = static_cast<QGridLayout*>(layout());
  const auto swatch = [this](const char* name, const QString& spoken) {
    auto* w = new QWidget(this);
    w->setObjectName(name);
    w->setFixedSize(32, 20);
    w->setAutoFillBackground(true);
    w->setAccessibleName(spoken);
    return w;
  };
  // The figures that change with every step are labels of their own, of a
  // fixed size: they change without laying the window out again, and the
  // Japanese around them is not shaped again.
  const auto text = [this](const char* name, const QString& caption, const QString& widest = QString()) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    if (!widest.isEmpty()) l->setFixedSize(fontMetrics().horizontalAdvance(widest) + 4, fontMetrics().height());
    return l;
  };
  SHP_Colour = swatch("SHP_Colour", tr("作業色の見本"));
  QLabel* colourName = text("LBL_ColourName", tr("作業色"));
  LBL_Colour = text("LBL_Colour", QString(), "#WWWWWW");
  SHP_Asked = swatch("SHP_Asked", tr("指定した色の見本"));
  askedName_ = text("LBL_AskedName", tr("指定した色"));
  LBL_Asked = text("LBL_Asked", QString(), "oklch(100.0% 0.370 360.0)");
  auto* colours = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{SHP_Colour, colourName, LBL_Colour})
    colours->addWidget(w);
  colours->addSpacing(16);
  for (QWidget* w : std::initializer_list<QWidget*>{SHP_Asked, askedName_, LBL_Asked}) {
    colours->addWidget(w);
    // The row keeps its place when the asked colour is inside and hidden.
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
  }
  colours->addStretch(1);
  grid->addLayout(colours, 4, 0, 1, 3);

  limitName_ = text("LBL_LimitName", tr("この明度と色相で sRGB に収まる彩度 C の上限"));
  LBL_Limit = text("LBL_Limit", QString(), "0.000");
  auto* limit = new QHBoxLayout;
  limit->addWidget(limitName_);
  limit->addWidget(LBL_Limit);
  limit->addStretch(1);
  grid->addLayout(limit, 5, 0, 1, 3);

  LBL_Note = text("LBL_Note", tr("指定した色は sRGB の外にあるため、色相と明度を保ったまま sRGB に収めた色を作業色にしました。"));
  LBL_Note->setWordWrap(true);
  QSizePolicy keep = LBL_Note->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  LBL_Note->setSizePolicy(keep);
  auto* hint = text("LBL_Hint",
                    tr("スライダーと数値は作業色（選択している対象の色）です。彩度 C のつまみの溝は、その明度と色相で sRGB "
                       "に収まる範囲を色で、外を斜線で示します。外の値は色相と明度を保ったまま sRGB に収めて使います。"
                       "Esc で閉じます。"));
  hint->setWordWrap(true);
  grid->addWidget(LBL_Note, 6, 0, 1, 3);
  grid->addWidget(hint, 7, 0, 1, 3);
  grid->setColumnStretch(1, 1);
}

void TColourSpaceEditor::ShowSpace() {
  const EditSpace space = edit_.Space();
  {
    // Without the blocker a changed index would run the combo box handler, which switches the
    // space and calls this method again.
    const QSignalBlocker quiet(CB_Space);
    CB_Space->setCurrentIndex(space == EditSpace::Oklch ? 0 : 1);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const ValueName& n = ValueNames(space)[i];
    const EditRange& r = EditRanges(space)[i];
    Names[i]->setText(tr(n.caption));
    const QString spoken = (space == EditSpace::Oklch ? tr("OKLCH の%1") : tr("HSL の%1")).arg(tr(n.spoken));
    // New ranges and decimals can clamp or round the value left from the other space. Unblocked,
    // that would emit valueChanged and reach UserSets(), altering the working colour though the
    // user only changed the way it is shown.
    const QSignalBlocker quietSlider(Sliders[i]), quietField(Fields[i]);
    Sliders[i]->setAccessibleName(spoken);
    // Slider positions are whole steps: a maximum of 100 with a step of 0.1 gives positions 0 to
    // 1000 and a page of 50.
    Sliders[i]->setRange(0, Steps(r.max, r));
    Sliders[i]->setSingleStep(1);
    Sliders[i]->setPageStep(Steps(r.max, r) / 20);
    Fields[i]->setAccessibleName(tr("%1 の値").arg(spoken));
    Fields[i]->setDecimals(n.decimals);
    Fields[i]->setSuffix(n.unit);
    Fields[i]->setRange(0, r.max);
    Fields[i]->setSingleStep(r.step);
  }
  // A hue goes round.
  for (std::size_t i = 0; i < 3; ++i) Fields[i]->setWrapping(i == (space == EditSpace::Oklch ? 2u : 0u));
  // An empty list makes the track a plain slider; for OKLCH ShowValues() fills it.
  if (space != EditSpace::Oklch) track_->SetTrack({}, 1);
  limitName_->setVisible(space == EditSpace::Oklch);
  LBL_Limit->setVisible(space == EditSpace::Oklch);
  // Comes last because sliders and fields clamp a value to their range, which must be that of the
  // new space by then.
  ShowValues();
}

void TColourSpaceEditor::ShowValues() {
  const EditSpace space = edit_.Space();
  for (std::size_t i = 0; i < 3; ++i) {
    const QSignalBlocker quietSlider(Sliders[i]), quietField(Fields[i]);
    Sliders[i]->setValue(Steps(edit_.Values()[i], EditRanges(space)[i]));
    // A field set to its own value would still be drawn again.
    if (Fields[i]->value() != edit_.Values()[i]) Fields[i]->setValue(edit_.Values()[i]);
  }
  SetSwatch(SHP_Colour, edit_.Colour());
  SetText(LBL_Colour, Hex(edit_.Colour()));
  // isHidden() tells a widget's own flag, whereas isVisible() is false for every child until the
  // window itself is shown. If the flag equals Outside(), the widget is in the wrong state, such
  // as hidden while the asked colour is outside, and is switched.
  for (QWidget* w : std::initializer_list<QWidget*>{SHP_Asked, askedName_, LBL_Asked, LBL_Note})
    if (w->isHidden() == edit_.Outside()) w->setVisible(edit_.Outside());
  if (edit_.Outside()) {
    SetSwatch(SHP_Asked, edit_.Asked());
    const auto& v = edit_.Values();
    SetText(LBL_Asked, QString("oklch(%1% %2 %3)").arg(v[0], 0, 'f', 1).arg(v[1], 0, 'f', 3).arg(v[2], 0, 'f', 1));
  }
  if (space == EditSpace::Oklch) {
    const double limit = edit_.ChromaLimit();
    const double max = EditRanges(space)[1].max;
    constexpr int kStops = 16;
    std::vector<QColor> colours;
    // The first stop is at chroma 0 and the last, s = 15, exactly at the limit, so the coloured
    // part ends in the strongest colour that fits.
    for (int s = 0; s < kStops; ++s) colours.push_back(ToQColor(edit_.AtChroma(limit * s / (kStops - 1))));
    // A limit of 0.2 in a range up to 0.4 colours half the track; the cap keeps the edge on the
    // track if the limit exceeds the range.
    track_->SetTrack(std::move(colours), std::min(limit / max, 1.0));
    SetText(LBL_Limit, QString::number(limit, 'f', 3));
  }
}

void TColourSpaceEditor::WorkingColourChanged() {
  // A hidden editor ignores changes; showEvent() takes over the current colour when it returns.
  if (!isVisible()) return;
  const auto [r, g, b] = host_.GetWorkingColour();
  if (edit_.Follow(MakeDisplayColor(r, g, b))) ShowValues();
}

void TColourSpaceEditor::UserSets(int index, double value) {
  edit_.Set(index, value);
  const DisplayColor c = edit_.Colour();
  // Outside a drag, as with arrow keys or a typed number, the change is a step of its own. During
  // a drag BeginDrag() has already opened one, and a step for each move would split the drag.
  if (!dragging_) host_.BeginStep(tr(kStepName));
  host_.SetWorkingColour(RedOf(c), GreenOf(c), BlueOf(c));
  if (!dragging_) host_.EndStep();
  ShowValues();
}

void TColourSpaceEditor::BeginDrag() {
  if (dragging_) return;
  dragging_ = true;
  host_.BeginStep(tr(kStepName));
}

void TColourSpaceEditor::EndDrag() {
  // hideEvent() calls this whether or not a drag is on, so the flag makes sure that EndStep()
  // closes only a step that BeginDrag() opened.
  if (!dragging_) return;
  dragging_ = false;
  host_.EndStep();
}

void TColourSpaceEditor::showEvent(QShowEvent* e) {
  const auto [r, g, b] = host_.GetWorkingColour();
  edit_.Follow(MakeDisplayColor(r, g, b));
  ShowValues();
  if (!placed_) {
    placed_ = true;
    // The size must be settled before the window is placed beside its owner. Both happen on the
    // first showing only.
    adjustSize();
    PlaceBesideOwner(this, true);
  }
  QWidget::showEvent(e);
}

void TColourSpaceEditor::hideEvent(QHideEvent* e) {
  // Otherwise dragging_ would stay true and UserSets() would open no steps of its own afterwards.
  EndDrag();  // closed with the mouse still down
  QWidget::hideEvent(e);
}

bool TColourSpaceEditor::eventFilter(QObject* watched, QEvent* e) {
  // A field that has the focus leaves the undo keys to the window.
  if (e->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<QKeyEvent*>(e))) {
    // Qt asks with ShortcutOverride whether the focused widget wants the key for itself. Ignoring
    // the event and returning true keeps it from the field, which could claim the key for its own
    // undo, so Qt goes on to look for a matching shortcut.
    e->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace pigmora
