// The frame every settings dialog is built on. It reads a DialogSpec and
// makes the dialog: a row of widgets per control in the table's order (each
// widget's objectName is its control id), the preview (1310) and the
// "Sample" button (1046) of the layout dialogs, OK (1) and Cancel (2).
//
// Layout dialogs transfer at paint or at once: every change writes the
// controls into the generator and builds the preview form right away (the
// randomise flag cleared, the shared random stream seeded with the preview's
// seed); painting only draws the built form. Interpretation dialogs write
// the controls into the generator in OK. The dialog never owns its generator.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/DialogSpec.h"

// The object name of the control with this id: the widgets of every dialog
// are found by it.
inline QString IdName(int id) { return QString::number(id); }

class CAsGenerator;
class CIntSldrPair;
class CDblSldrPair;
class CSldrPairGroup;
class CTeskLay;
class CVertList;
class FormPreviewWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;

// Opens the help at a topic (HelpTopics.h), or at its contents for a null
// topic. The desktop program installs it; without one F1 does nothing.
using HelpTopicOpener = void (*)(const char* topic);
HelpTopicOpener SetHelpTopicOpener(HelpTopicOpener opener);

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  // Seed ring dialogs take their 29 sample seeds from the shared random
  // stream here.
  explicit SettingsDialog(const DialogSpec& spec, QWidget* parent = nullptr);
  ~SettingsDialog() override;

  static constexpr int kRingSize = 30;
  // The preview's size in pixels.
  static constexpr int kPreviewSide = 240;
  // OK of a form dialog whose preview form has no primitive: this message,
  // and the dialog stays open.
  static constexpr const char* kEmptyFormRefusal =
      "With these settings the form is empty: the picture would show nothing.\n"
      "Change the settings, or press Cancel.";

  const DialogSpec& Spec() const { return m_Spec; }
  void SetGenerator(CAsGenerator* gen) { m_pGen = gen; }
  CAsGenerator* Generator() const { return m_pGen; }

  // The image's seed: the member seed, or slot 0 of the ring.
  void SetImageSeed(int seed);
  // The seed of the preview shown: the member seed, or the shown ring slot.
  int GetCurrentSeed() const;
  int GetRingIndex() const { return m_iRingIndex; }
  int GetRingSlot(int i) const { return m_Ring[static_cast<std::size_t>(i)]; }

  // Sets the controls up from the generator. Without one: the dialog's
  // message, and false.
  bool InitDialog();
  // InitDialog, then the dialog runner: IDOK or IDCANCEL.
  int DoModal();

  // Writes every control into the generator through its setter, in the
  // table's order.
  void Transfer();
  // "Sample": a new member seed (0..30000), or the next slot of the ring.
  void OnSample();

  // The widget of a control id (objectName), or null.
  QWidget* Control(int id) const;
  void EnableControl(int id, bool enable);
  // What a control holds now, as its row would write it: a pair's whole
  // number, a combo's value, 1 or 0 for a check box, a radio group's value
  // (by its first button's id). 0 for an id that is none of these.
  int ControlValue(int id) const;
  // The preview form as built last (null before the first build).
  const CTeskLay* PreviewForm() const { return m_Form.get(); }
  // The sketch of a form on white, as the preview paints it.
  static QImage RenderPreview(const CTeskLay* form, int width, int height);
  // The outline of one shape on white, as the shape choosers paint it.
  static QImage RenderShape(const CVertList* shape, int width, int height);

 public slots:
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Row;

  void BuildWidgets();
  void OnChanged();
  void RebuildPreview();
  // A shape combo's preview shows the row's chosen shape.
  void ShowShape(Row& row);
  // A combo row's value: its reader's, once only for a list without a
  // selection, whose fallback (and the reader's message) is kept until the
  // user picks an item, so rules and transfers that run at every change do
  // not repeat the message.
  int ComboValue(const Row& row) const;
  // A plain whole-number row's edit as the exchange judges it: empty when it
  // passes (and for every other row), else the message refusing it.
  std::string ExchangeRefusal(const Row& row) const;
  // OK's exchange of the plain edits: the first refused one shows its
  // message and takes the focus, and OK stops there.
  bool ExchangePlainEdits();
  // The focus left a plain edit whose text the exchange refuses: once the
  // event that moved the focus has been handled, its message, as at OK
  // (unless OK has shown one meanwhile, or the dialog has closed).
  void OnRefusedLeave(Row& row);
  // A refused plain edit: its message; the edit shows the number the
  // dialog holds again (its slider's) and takes the focus, selected.
  void RefuseEdit(Row& row, const std::string& refusal);
  // The names the texts of the dialog's checks may hold (DialogSpec::checkNames).
  std::vector<std::string> CheckNames() const;

  const DialogSpec& m_Spec;
  CAsGenerator* m_pGen = nullptr;
  int m_iSeed = 0;
  std::array<int, kRingSize> m_Ring{};
  int m_iRingIndex = 0;
  bool m_bInitialised = false;
  std::unique_ptr<CSldrPairGroup> m_Group;
  std::vector<std::unique_ptr<Row>> m_Rows;
  FormPreviewWidget* m_Preview = nullptr;
  std::unique_ptr<CTeskLay> m_Form;
};
