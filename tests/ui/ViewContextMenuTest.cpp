/*
 * Fills the context menu of the picture view from a lookup that turns a command id into a QAction,
 * then checks the texts and their order, the enabled state, and that an item runs its command.
 * Plain actions with run counters stand for the main window's commands.
 */
#include "app/ui/ViewContextMenu.h"

#include <map>
#include <memory>

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "ui/UiTestApp.h"

namespace {

TEST(ViewContextMenu, ItemsInOrderRunningTheMainWindowsCommands) {
  UiTestApp();
  // Only four ids get an action. For the others the lookup returns null, and their items must
  // still appear, but disabled.
  std::map<int, std::unique_ptr<QAction>> commands;
  std::map<int, int> runs;
  for (int id : {32900, 32894, 57603, 32908}) {
    commands[id] = std::make_unique<QAction>();
    QObject::connect(commands[id].get(), &QAction::triggered, [&runs, id] { ++runs[id]; });
  }
  commands[32908]->setEnabled(false);
  QMenu menu;
  FillViewContextMenu(menu, [&commands](int id) { return commands.count(id) ? commands[id].get() : nullptr; });

  QStringList texts;
  for (QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  const QStringList expected = {
      "Change Form...", "Change Form Settings...", "-", "Change Color Scheme...", "Change Color Scheme Settings...",
      "Change Individual Colors...", "-", "Change Interpretation...", "Change Interpretation Settings...", "-",
      "Image Size, Quality, Tiling Etc\tCtl-I", "Show DPI data...", "-", "View in WEB...", "-",
      "&Sequence thumbnails...", "Save Image..\tCtrl-S", "Export image in &Vector format...", "-",
      "Delete Image From Sequence...\tDEL"};
  EXPECT_EQ(texts, expected);

  // Each command item carries its command id as its data, which is how it is found here.
  const auto item = [&menu](int id) -> QAction* {
    for (QAction* action : menu.actions())
      if (action->data().toInt() == id) return action;
    return nullptr;
  };
  ASSERT_NE(item(57603), nullptr);
  EXPECT_TRUE(item(57603)->isEnabled());
  EXPECT_FALSE(item(32908)->isEnabled()) << "follows its command";
  EXPECT_FALSE(item(32880)->isEnabled()) << "a command without an action";
  item(57603)->trigger();
  item(32900)->trigger();
  // A disabled QAction ignores trigger, so the count stays at 0.
  item(32908)->trigger();
  EXPECT_EQ(runs[57603], 1);
  EXPECT_EQ(runs[32900], 1);
  EXPECT_EQ(runs[32908], 0);
  // A command that goes away meanwhile is not run.
  commands.erase(32894);
  // The erase destroyed the action, so the item must not reach it through a kept pointer.
  item(32894)->trigger();
}

}  // namespace
