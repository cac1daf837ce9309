// The image view's context menu as data: its items in order, each the command
// it runs, and the menu built from them. The items run the main window's own
// commands, so they follow those commands' enable rules.
#pragma once

#include <functional>

class QAction;
class QMenu;

struct ViewContextMenuItem {
  int command;       // the command id; 0 for a separator
  const char* text;  // a tab separates the key shown at the right
};

extern const ViewContextMenuItem g_ViewContextMenu[20];

// Fills the menu: each item is a new action with the item's text, enabled as
// the main window's action for its command is now, and triggering that action.
// An item whose command has no action is disabled.
void FillViewContextMenu(QMenu& menu, const std::function<QAction*(int command)>& commandAction);
