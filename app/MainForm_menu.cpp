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
  ContextMenu = new QMenu(this);
  ContextMenu->setObjectName("ContextMenu");
  // A right press on a link shows the active colour until the release, which
  // the open menu takes; the links get their own colours back when it closes.
  connect(ContextMenu, &QMenu::aboutToHide, this, [this] {
    LBL_LinkMouseUp(LBL_Link);
    LBL_LinkMouseUp(LBL_VLink);
  });

  // The window's free area, and the preview box with everything on it. Other
  // controls pass the request on to the window.
  QWidget* areas[] = {this, SCB_Wall->viewport(), SCB_Wall->widget(), IMG_Wall,
                      LBL_Text, LBL_Link, LBL_VLink, LBL_ALink};
  for (QWidget* w : areas) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { ContextMenu->popup(w->mapToGlobal(pos)); });
  }

  AddVisionCommand();
  AddBrowserCommand();
  BuildCheckCommands();
}

QAction* TMainForm::AddMenuCommand(const QString& text, const QKeySequence& shortcut,
                                   const std::function<void()>& handler) {
  QAction* action = ContextMenu->addAction(text);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);  // the shortcut works while the menu is closed
  ConnectGuarded(prompts_, this, action, &QAction::triggered, handler);
  return action;
}

}  // namespace pigmora
