// Hands for the shape choosers and other plain dialogs a settings dialog
// opens: their controls are found by their ids (object names).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

inline QListWidget* ListOf(QWidget& d, int id) { return d.findChild<QListWidget*>(QString::number(id)); }

inline std::vector<std::string> Items(QWidget& d, int id) {
  std::vector<std::string> out;
  QListWidget* list = ListOf(d, id);
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

// The selected entry's text; "" for none.
inline std::string Selected(QWidget& d, int id) {
  const QList<QListWidgetItem*> items = ListOf(d, id)->selectedItems();
  return items.isEmpty() ? "" : items.front()->text().toStdString();
}

// Chooses the entry as the user would.
inline void PickIn(QWidget& d, int id, const char* text) {
  QListWidget* list = ListOf(d, id);
  const QList<QListWidgetItem*> found = list->findItems(QString::fromUtf8(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  list->setCurrentItem(found.front());
}

inline void ClickIn(QWidget& d, int id) { d.findChild<QAbstractButton*>(QString::number(id))->click(); }
inline bool IsCheckedIn(QWidget& d, int id) { return d.findChild<QAbstractButton*>(QString::number(id))->isChecked(); }

inline std::string EditText(QWidget& d, int id) {
  return d.findChild<QLineEdit*>(QString::number(id))->text().toStdString();
}

// Types over the edit's text key by key, then the edit loses the focus.
inline void TypeAndLeaveIn(QWidget& d, int id, const std::string& text) {
  auto* edit = d.findChild<QLineEdit*>(QString::number(id));
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromStdString(text));
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &out);
}
