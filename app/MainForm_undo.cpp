// Undo and redo over the scheme: every change of the colours ends in
// SchemeChanged, which records it as one step from the scheme the last step
// left to the scheme now shown, under the name the user's action gave it. A
// slider drag is recorded once, on release; an action that moves several
// sliders or targets records once, at the end of its StepScope. Each step
// holds the scheme before and after, so undo and redo show it exactly.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QUndoStack>
#include <functional>

#include "MainForm.h"

namespace pigmora {

namespace {

constexpr int kUndoLimit = 200;
const QKeySequence kUndoKey(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedoKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};

// A step between two values of what the window shows (the scheme, the
// palette), shown again by `show` on undo and redo.
template <typename Value>
class ShownStep : public QUndoCommand {
 public:
  using Show = std::function<void(const Value&)>;
  ShownStep(const QString& name, Value before, Value after, Show show)
      : QUndoCommand(name), before_(std::move(before)), after_(std::move(after)), show_(std::move(show)) {}
  void undo() override { show_(before_); }
  void redo() override {
    if (done_) show_(after_);
    done_ = true;  // pushed after the change was made and shown
  }

 private:
  Value before_, after_;
  Show show_;
  bool done_ = false;
};

bool IsUndoOrRedo(const QKeyEvent* e) {
  const QKeySequence pressed(e->keyCombination());
  return pressed == kUndoKey || pressed == kRedoKeys[0] || pressed == kRedoKeys[1];
}

}  // namespace

TMainForm::StepScope::StepScope(TMainForm& form, const QString& name) : form_(form) {
  if (form_.stepDepth_++ == 0) form_.stepName_ = name;
}

TMainForm::StepScope::~StepScope() {
  if (--form_.stepDepth_ == 0) form_.RecordStep();
}

void TMainForm::BuildUndo() {
  ui_.Undo = new QUndoStack(this);
  ui_.Undo->setUndoLimit(kUndoLimit);
  QAction* undo = undoAction_ = ui_.Undo->createUndoAction(this, tr("元に戻す"));
  QAction* redo = redoAction_ = ui_.Undo->createRedoAction(this, tr("やり直し"));
  undo->setShortcut(kUndoKey);
  redo->setShortcuts({kRedoKeys[0], kRedoKeys[1]});
  const QList<QAction*> first = ui_.ContextMenu->actions();
  for (QAction* a : {undo, redo}) {
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);  // the keys work while the menu is closed
    ui_.ContextMenu->insertAction(first.isEmpty() ? nullptr : first.front(), a);
  }
  if (!first.isEmpty()) ui_.ContextMenu->insertSeparator(first.front());
  // A channel field that has the focus leaves the keys to the window.
  for (const auto& row : ui_.TargetEdits)
    for (QLineEdit* e : row) e->installEventFilter(this);
  for (QLineEdit* e : WorkingEdits()) e->installEventFilter(this);
  for (QScrollBar* s : Sliders()) connect(s, &QScrollBar::sliderReleased, this, [this] { RecordStep(); });
  recorded_ = variants_;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<QKeyEvent*>(e))) {
    e->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void TMainForm::RestoreScheme(const SchemeVariants& s) {
  restoring_ = true;
  SetVariants(s);
  restoring_ = false;
  recorded_ = variants_;
}

void TMainForm::RecordStep() {
  if (!ui_.Undo || restoring_ || stepDepth_ > 0) return;
  for (const QScrollBar* s : Sliders())
    if (s->isSliderDown()) return;  // the drag is one step, taken on release
  if (!variants_.SameColours(recorded_)) {
    const QString name = stepName_.isEmpty() ? tr("色の変更") : stepName_;
    ui_.Undo->push(new ShownStep<SchemeVariants>(name, recorded_, variants_,
                                                 [this](const SchemeVariants& s) { RestoreScheme(s); }));
  }
  // A new selection alone is no step, nor is showing the other variant, but
  // the next step starts from them.
  recorded_ = variants_;
  stepName_.clear();
}

void TMainForm::PushPaletteStep(const QString& name, const Palette& before, const Palette& after) {
  if (!ui_.Undo) return;
  ui_.Undo->push(new ShownStep<Palette>(name, before, after, [this](const Palette& p) { ShowPalette(p); }));
}

}  // namespace pigmora
