// What the settings-dialog tests share: a dialog runner that plays a script
// on the dialog and then presses OK or Cancel, and small hands for the
// controls. Nothing here blocks: the dialogs are shown offscreen, never run
// in a modal loop.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "dialogs/frame/DialogRunner.h"
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "dialogs/interps/UserInterpDialog.h"
#include "dialogs/layouts/UserLayoutDialog.h"
#include "foundation/Format.h"
#include "foundation/MessageBox.h"
#include "foundation/VectorFolders.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"
#include "ui/UiTestApp.h"

// Installed for its lifetime. The script works the shown dialog and returns
// true for OK, false for Cancel; OK that the dialog refuses leaves it open
// and the run ends with Cancel.
class ScriptRunner : public DialogRunner {
 public:
  explicit ScriptRunner(std::function<bool(SettingsDialog&)> s = {}) : script(std::move(s)) {
    UiTestApp();
    m_Previous = SetDialogRunner(this);
  }
  ~ScriptRunner() override { SetDialogRunner(m_Previous); }

  int Run(QDialog& dialog) override {
    auto* settings = dynamic_cast<SettingsDialog*>(&dialog);
    if (settings == nullptr) return RunSub(dialog);
    ++runs;
    auto& dlg = *settings;
    dlg.show();
    caption = dlg.windowTitle().toStdString();
    const bool ok = script ? script(dlg) : true;
    if (QWidget* preview = dlg.Control(dlg.Spec().previewId)) previewShown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A script may close the dialog itself (Escape, the close box).
    if (dlg.isVisible()) qobject_cast<QPushButton*>(dlg.Control(ok ? IDOK : IDCANCEL))->click();
    stillOpen = dlg.isVisible();
    const int result = dlg.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    dlg.hide();
    return result;
  }

  // Any other dialog (the choosers a settings dialog's button opens): the
  // script works it and returns true for OK (its button "1"), false for
  // Cancel (Escape).
  int RunSub(QDialog& dialog) {
    ++subRuns;
    dialog.show();
    const bool ok = subScript ? subScript(dialog) : true;
    if (dialog.isVisible()) {
      if (ok) {
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
      } else {
        QTest::keyClick(&dialog, Qt::Key_Escape);
      }
    }
    const int result = dialog.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    dialog.hide();
    return result;
  }

  std::function<bool(SettingsDialog&)> script;
  std::function<bool(QDialog&)> subScript;
  int runs = 0;
  int subRuns = 0;
  std::string caption;
  QImage previewShown;
  bool stillOpen = false;

 private:
  DialogRunner* m_Previous = nullptr;
};

inline QLineEdit* EditOf(SettingsDialog& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }
inline QSlider* SliderOf(SettingsDialog& d, int id) { return qobject_cast<QSlider*>(d.Control(id)); }
// The slider of a pair row, by its edit's id (0 for none).
inline int SliderIdOf(const SettingsDialog& d, int editId) {
  for (const ControlSpec& row : d.Spec().controls)
    if (row.id == editId) return row.sliderId;
  return 0;
}
inline QComboBox* ComboOf(SettingsDialog& d, int id) { return qobject_cast<QComboBox*>(d.Control(id)); }

// The texts of a combo box's items, in order.
inline std::vector<std::string> ItemsOf(QComboBox* box) {
  std::vector<std::string> out;
  for (int i = 0; i < box->count(); ++i) out.push_back(box->itemText(i).toStdString());
  return out;
}

// Types the text over the edit's contents, key by key; the edit keeps focus.
inline void TypeInto(SettingsDialog& d, int id, const std::string& text) {
  QLineEdit* edit = EditOf(d, id);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromStdString(text));
}

// The edit loses the focus.
inline void LeaveEdit(SettingsDialog& d, int id) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(EditOf(d, id), &out);
}

inline void TypeAndLeave(SettingsDialog& d, int id, const std::string& text) {
  TypeInto(d, id, text);
  LeaveEdit(d, id);
}

// The interpretation the interpretation dialog returns for a copy of input,
// the script run on the dialog and subScript on any dialog it opens; null
// when the dialog is cancelled.
template <class Int>
std::unique_ptr<Int> RunInterp(const Int& input, std::function<bool(SettingsDialog&)> script,
                               std::function<bool(QDialog&)> subScript = {}) {
  ScriptRunner runner(std::move(script));
  runner.subScript = std::move(subScript);
  std::unique_ptr<CAsIntGen> out = UserInterpDialog(&input);
  if (out == nullptr) return nullptr;
  return std::unique_ptr<Int>(static_cast<Int*>(out.release()));
}

// A number as the user would type it, whatever the locale.
inline std::string Typed(double v) { return StrPrintf("%.6f", v); }

// A default generator of the spec's type.
inline std::unique_ptr<CAsGenerator> DefaultGenerator(const DialogSpec& spec) {
  if (spec.isLayout) return CAsLayGen::MakeDefaultLayGen(spec.typeId);
  return CAsIntGen::MakeDefaultInterpGen(spec.typeId);
}

// Runs the spec's dispatcher on the input; for layouts the seed goes in and
// comes back through `seed`.
inline std::unique_ptr<CAsGenerator> RunDispatcher(const DialogSpec& spec, const CAsGenerator& input, int* seed) {
  if (spec.isLayout) return UserLayoutDialog(dynamic_cast<const CAsLayGen*>(&input), seed);
  return UserInterpDialog(dynamic_cast<const CAsIntGen*>(&input));
}

// The preview a form of the generator and seed gives, drawn as the dialog
// draws it.
inline QImage PreviewOf(const CAsGenerator& gen, int seed) {
  const CTeskLay form(dynamic_cast<const CAsLayGen*>(&gen), seed);
  return SettingsDialog::RenderPreview(&form, SettingsDialog::kPreviewSide, SettingsDialog::kPreviewSide);
}

// Picks the item with this text as the user would.
inline void ChooseItem(SettingsDialog& d, int comboId, const char* text) {
  QComboBox* box = ComboOf(d, comboId);
  const int index = box->findText(QString::fromUtf8(text));
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// The textual form draws the shipped letters while this lives: without them
// every text gives an empty form, which OK refuses.
class ShippedLetters {
 public:
  ShippedLetters() : m_Previous(GetDxfLettersDir()) {
    SetDxfLettersDir(std::filesystem::path(ZX_TEST_SOURCE_DATA_DIR) / "DxfLetters");
  }
  ~ShippedLetters() { SetDxfLettersDir(m_Previous); }

 private:
  std::filesystem::path m_Previous;
};

// Records the help requests of F1 while installed.
class HelpRecorder {
 public:
  HelpRecorder() { m_Previous = SetHelpTopicOpener(&HelpRecorder::Open); Requests().clear(); }
  ~HelpRecorder() { SetHelpTopicOpener(m_Previous); }
  // "(contents)" for a request without a topic.
  static std::vector<std::string>& Requests() {
    static std::vector<std::string> requests;
    return requests;
  }

 private:
  static void Open(const char* topic) { Requests().push_back(topic != nullptr ? topic : "(contents)"); }
  HelpTopicOpener m_Previous = nullptr;
};

inline std::vector<std::string> PressF1(SettingsDialog& d) {
  HelpRecorder help;
  QTest::keyClick(&d, Qt::Key_F1);
  return HelpRecorder::Requests();
}
