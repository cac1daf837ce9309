/*
 * Turns a fixed table of command ids and texts into the entries of a context menu. Entries carry
 * no behaviour of their own: each looks up the action registered for its id through the caller's
 * callback and passes clicks on to it.
 */
#include "app/ui/ViewContextMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

const ViewContextMenuItem g_ViewContextMenu[20] = {
    {32900, "Change Form..."},
    {32894, "Change Form Settings..."},
    {0, nullptr},
    {32902, "Change Color Scheme..."},
    {32896, "Change Color Scheme Settings..."},
    {32906, "Change Individual Colors..."},
    {0, nullptr},
    {32904, "Change Interpretation..."},
    {32898, "Change Interpretation Settings..."},
    {0, nullptr},
    {32918, "Image Size, Quality, Tiling Etc\tCtl-I"},
    {32914, "Show DPI data..."},
    {0, nullptr},
    {32880, "View in WEB..."},
    {0, nullptr},
    {1220, "&Sequence thumbnails..."},
    {57603, "Save Image..\tCtrl-S"},
    {32870, "Export image in &Vector format..."},
    {0, nullptr},
    {32908, "Delete Image From Sequence...\tDEL"},
};

void FillViewContextMenu(QMenu& menu, const std::function<QAction*(int command)>& commandAction) {
  for (const ViewContextMenuItem& item : g_ViewContextMenu) {
    if (item.command == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromLatin1(item.text));
    action->setData(item.command);
    // The callback may be empty or return null, which leaves the item disabled. The QPointer turns
    // null if the target is destroyed while the menu lives, so the click checks it again.
    QPointer<QAction> target = commandAction ? commandAction(item.command) : nullptr;
    action->setEnabled(target != nullptr && target->isEnabled());
    QObject::connect(action, &QAction::triggered, action, [target] {
      if (target != nullptr && target->isEnabled()) target->trigger();
    });
  }
}
