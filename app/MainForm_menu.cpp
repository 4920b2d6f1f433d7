// The context menu: the functions beyond the fixed layout are reached here
// and by their shortcuts, so the window's layout stays as it is.
#include <QAction>
#include <QMenu>
#include <QScrollArea>

#include "MainForm.h"
#include "Widgets.h"
#include "error_box.h"

namespace pigmora {

void TMainForm::BuildContextMenu() {
  ui_.ContextMenu = new QMenu(this);
  ui_.ContextMenu->setObjectName("ContextMenu");
  // A right press on a link shows the active colour until the release, which
  // the open menu takes; the links get their own colours back when it closes.
  connect(ui_.ContextMenu, &QMenu::aboutToHide, this, [this] {
    LBL_LinkMouseUp(ui_.LBL_Link);
    LBL_LinkMouseUp(ui_.LBL_VLink);
  });

  // The window's free area, and the preview box with everything on it. Other
  // controls pass the request on to the window.
  QWidget* areas[] = {this, ui_.SCB_Wall->viewport(), ui_.SCB_Wall->widget(), ui_.IMG_Wall,
                      ui_.LBL_Text, ui_.LBL_Link, ui_.LBL_VLink, ui_.LBL_ALink};
  for (QWidget* w : areas) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { ui_.ContextMenu->popup(w->mapToGlobal(pos)); });
  }

  AddMenuCommand(tr("色を貼り付け(&V)"), QKeySequence::Paste, [this] { PasteColour(); });
  AddVisionCommand();
  AddBrowserCommand();
  BuildCheckCommands();
  BuildPictureCommands();
  BuildEditorCommand();
  BuildVariantCommands();
}

QAction* TMainForm::AddMenuCommand(const QString& text, const QKeySequence& shortcut,
                                   const std::function<void()>& handler) {
  QAction* action = ui_.ContextMenu->addAction(text);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);  // the shortcut works while the menu is closed
  ConnectGuarded(prompts_, this, action, &QAction::triggered, handler);
  return action;
}

}  // namespace pigmora
