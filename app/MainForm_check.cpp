// The screen picker (Ctrl+P) and the contrast check (Ctrl+K), reached from the
// context menu. The picked colour goes in as the palette's paste does; the
// check window reads the scheme through SchemeHost and is told of changes.
#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "ContrastCheck_src.h"
#include "MainForm.h"
#include "ScreenPicker_src.h"
#include "Widgets.h"
#include "error_box.h"
#include "screen_reader.h"

namespace pigmora {

void TMainForm::BuildCheckCommands() {
  AddMenuCommand(tr("スポイト(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PickScreenColour(); });
  AddMenuCommand(tr("配色チェック(&K)"), QKeySequence(Qt::CTRL | Qt::Key_K),
                 [this] { ShowContrastCheck(); });
  // Scrolling brings another part of the wallpaper behind the texts.
  for (QScrollBar* s : {ui_.SCB_Wall->horizontalScrollBar(), ui_.SCB_Wall->verticalScrollBar()})
    ConnectGuarded(prompts_, this, s, &QScrollBar::valueChanged, [this] { SchemeChanged(); });
}

void TMainForm::PickScreenColour() {
  if (!screenReader_) screenReader_ = MakeSystemScreenReader(this);
  StartScreenPick(*screenReader_, prompts_, this, [this](QColor c) {
    const StepScope step(*this, tr("スポイト"));
    SetWorkingColour(c.red(), c.green(), c.blue());
    RefreshCopyHints();
  });
}

void TMainForm::ShowContrastCheck() {
  if (!ui_.ContrastWindow) ui_.ContrastWindow = new TContrastCheck(*this, prompts_, this);
  ShowToolWindow(ui_.ContrastWindow);
}

void TMainForm::ShowToolWindow(QWidget* window) {
  // What is changed there is taken back there as well.
  if (!window->actions().contains(undoAction_)) window->addActions({undoAction_, redoAction_});
  window->show();
  window->raise();
  window->activateWindow();
}

void TMainForm::SchemeChanged() {
  RecordStep();
  if (ui_.ContrastWindow) ui_.ContrastWindow->SchemeChanged();
  ShowInEditor();
}

pigmora::SchemeColours TMainForm::SchemeColours() const { return variants_.Shown().Colours(); }

void TMainForm::ApplySchemeColours(const std::vector<ColourChange>& changes, const QString& stepName) {
  if (changes.empty()) return;
  const StepScope step(*this, stepName);
  // Each as a user sets it: the target selected, the working colour set; the
  // last one stays selected.
  for (const ColourChange& c : changes) {
    variants_.Shown().Select(c.target);
    variants_.Shown().SetWorkingColour(RedOf(c.to), GreenOf(c.to), BlueOf(c.to));
  }
  ShowScheme();
}

PageRules TMainForm::CurrentPageRules() const {
  return {.cellTransparent = ui_.CB_SelBackNashi->isChecked(), .linksUnderlined = ui_.CB_LinkUnderLine->isChecked()};
}

WallpaperInView TMainForm::VisibleWallpaper() const {
  if (ui_.IMG_Wall->isHidden()) return {};
  const QPoint scrolled(ui_.SCB_Wall->horizontalScrollBar()->value(),
                        ui_.SCB_Wall->verticalScrollBar()->value());
  const QRect inView(scrolled, ui_.SCB_Wall->viewport()->size());  // in the content's coordinates
  const QRect shown = inView.intersected(ui_.IMG_Wall->geometry());
  return {&ui_.IMG_Wall->Surface(), shown.translated(-ui_.IMG_Wall->pos()), shown.topLeft() - scrolled};
}

}  // namespace pigmora
