// The colour space editor (Ctrl+L), reached from the context menu. It reads
// and sets the working colour through ColourEditorHost, and is told of every
// change of it: of the colours (SchemeChanged) and of the selected target.
#include <QAction>
#include <QKeySequence>

#include "ColourSpaceEditor_src.h"
#include "MainForm.h"

namespace pigmora {

void TMainForm::BuildEditorCommand() {
  AddMenuCommand(tr("色空間エディタ(&L)"), QKeySequence(Qt::CTRL | Qt::Key_L), [this] { ShowColourSpaceEditor(); });
}

void TMainForm::ShowColourSpaceEditor() {
  if (!ui_.ColourEditor) ui_.ColourEditor = new TColourSpaceEditor(*this, prompts_, this);
  ShowToolWindow(ui_.ColourEditor);
}

void TMainForm::ShowInEditor() {
  if (ui_.ColourEditor) ui_.ColourEditor->WorkingColourChanged();
}

void TMainForm::BeginStep(const QString& name) { editorStep_.emplace(*this, name); }

void TMainForm::EndStep() { editorStep_.reset(); }

}  // namespace pigmora
