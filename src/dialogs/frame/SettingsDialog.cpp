/*
 * Builds a settings dialog from a table of controls and moves values between its widgets and a
 * generator. The constructor makes the widgets, InitDialog fills them from the generator and sets
 * m_bInitialised, and until then the change handlers and Transfer do nothing. After that a user's
 * change goes through OnChanged: a form dialog writes its controls to the generator, runs the
 * spec's rule and rebuilds the preview, while other dialogs run the rule only. On OK, accept
 * judges the edits, transfers where the spec asks for it, and runs the checks that can keep the
 * dialog open.
 */
#include "dialogs/frame/SettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <optional>

#include "dialogs/controls/Combos.h"
#include "dialogs/controls/DlgControls.h"
#include "dialogs/controls/SldrPair.h"
#include "dialogs/controls/SldrPairWidgets.h"
#include "dialogs/frame/FormPreviewWidget.h"
#include "dialogs/frame/DialogRunner.h"
#include "dialogs/frame/FormPreview.h"
#include "dialogs/frame/HelpTopics.h"
#include "dialogs/frame/ShapeChoosers.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "foundation/SzArray.h"
#include "model/TeskLay.h"
#include "platform/RasterDeviceContext.h"

namespace {

// One opener serves all settings dialogs; it is null until SetHelpTopicOpener installs one.
HelpTopicOpener g_HelpOpener = nullptr;
// Shape combos: the preview's side and the longest name kept.
constexpr int kShapePreviewSide = 100;
constexpr std::size_t kMaxShapeNameChars = 255;


}  // namespace

// Hands back the opener it replaces, so a caller can restore it later.
HelpTopicOpener SetHelpTopicOpener(HelpTopicOpener opener) {
  HelpTopicOpener previous = g_HelpOpener;
  g_HelpOpener = opener;
  return previous;
}

// The widgets and the pair of one row of the table.
struct SettingsDialog::Row {
  // Points into the spec's control table, so that table must neither move nor go away while the
  // dialog lives.
  const ControlSpec* spec = nullptr;
  // Which of these pointers are set depends on the control's kind; the others stay null. The
  // widgets are children of the dialog, and Qt deletes them with it.
  QSlider* slider = nullptr;
  QLineEdit* edit = nullptr;
  QComboBox* combo = nullptr;
  QCheckBox* check = nullptr;
  QButtonGroup* radios = nullptr;
  QPushButton* button = nullptr;
  QListWidget* listBox = nullptr;
  ShapePreview* shapePreview = nullptr;
  std::string shapeName;  // shape combos: the dialog's choice
  CSzArray list;  // shape lists: the dialog's copy
  // A pair row has exactly one of these two, matching its kind. For such rows the binding points
  // at what the group's Bind returned; the row does not own it.
  std::unique_ptr<CIntSldrPair> intPair;
  std::unique_ptr<CDblSldrPair> dblPair;
  CSldrPairBinding* binding = nullptr;
  int radioValue = 0;  // radios that keep their value
  // Plain edits: the refusal of the text the focus has just left, until it is shown.
  std::string leaveRefusal;
  // Combos without a selection: the reader's fallback, read once.
  mutable std::optional<int> unselectedValue;
};

// The dialog keeps a reference to the spec, not a copy, so the spec must outlive it. No generator
// value is read here; that waits for InitDialog.
SettingsDialog::SettingsDialog(const DialogSpec& spec, QWidget* parent) : QDialog(parent), m_Spec(spec) {
  setObjectName(QString::fromStdString(spec.dialogClass));
  setWindowTitle(QString::fromStdString(spec.caption));
  m_iSeed = spec.initialSeed;
  if (spec.seed == SeedKind::Ring) {
    // The loop starts at 1 because slot 0 is reserved for the image's own seed, which SetImageSeed
    // stores.
    for (int i = 1; i < kRingSize; ++i) {
      const int s = RandIntAlt(0, 30000);
      m_Ring[static_cast<std::size_t>(i)] = s;
    }
  }
  // The group has to exist before BuildWidgets, which binds the slider pairs to it.
  m_Group = std::make_unique<CSldrPairGroup>(this);
  BuildWidgets();
}

// Defined here because the header only declares Row, CSldrPairGroup and CTeskLay, and unique_ptr
// needs the complete types to delete them.
SettingsDialog::~SettingsDialog() = default;

// Makes one Row per control, in table order, and connects the signals at once. The handlers may be
// connected this early because OnChanged returns until InitDialog has succeeded.
void SettingsDialog::BuildWidgets() {
  auto* grid = new QGridLayout;
  std::vector<QWidget*> tabOrder;
  int line = 0;
  const std::string* group = nullptr;
  for (const ControlSpec& c : m_Spec.controls) {
    // A heading appears when a row's group differs from that of the row just before it. Groups
    // "A", "A", "", "A" give heading A, two rows, an 8-pixel gap, one row, then heading A again.
    if (!c.group.empty() && (group == nullptr || *group != c.group)) {
      auto* title = new QLabel(QString::fromStdString(c.group), this);
      QFont bold = title->font();
      bold.setBold(true);
      title->setFont(bold);
      grid->addWidget(title, line++, 0, 1, 3);
    } else if (c.group.empty() && group != nullptr && !group->empty()) {
      grid->setRowMinimumHeight(line++, 8);  // the rows after a group stand apart from it
    }
    group = &c.group;
    auto row = std::make_unique<Row>();
    row->spec = &c;
    // These kinds show the label on the widget itself, so a separate QLabel would repeat it.
    const bool ownText = c.kind == ControlKind::Check || c.kind == ControlKind::Button ||
                         c.kind == ControlKind::ShapeList;
    auto* label = c.label.empty() || ownText ? nullptr : new QLabel(QString::fromStdString(c.label), this);
    if (label != nullptr) grid->addWidget(label, line, 0);
    switch (c.kind) {
      case ControlKind::IntPair:
      case ControlKind::DblPair: {
        row->slider = new QSlider(Qt::Horizontal, this);
        // The slider and the edit have separate ids; the edit carries the control's main id, so
        // Control(c.id) finds the edit.
        row->slider->setObjectName(IdName(c.sliderId));
        row->slider->setMinimumWidth(160);
        row->edit = new QLineEdit(this);
        row->edit->setObjectName(IdName(c.id));
        // A positive limit on the control overrides the dialog-wide one.
        row->edit->setMaxLength(c.maxChars > 0 ? c.maxChars : m_Spec.maxChars);
        row->edit->setFixedWidth(90);
        grid->addWidget(row->slider, line, 1);
        grid->addWidget(row->edit, line, 2);
        if (label != nullptr) label->setBuddy(row->edit);
        if (c.kind == ControlKind::IntPair) {
          row->intPair = std::make_unique<CIntSldrPair>();
          row->binding = &m_Group->Bind(*row->intPair, row->slider, row->edit);
          if (c.plain) {
            // The lambdas capture the Row's address. It stays valid after the move into m_Rows,
            // because only the unique_ptr moves, not the Row.
            row->binding->acceptsText = [this, r = row.get()] { return ExchangeRefusal(*r).empty(); };
            row->binding->onRefusedLeave = [this, r = row.get()] { OnRefusedLeave(*r); };
          }
        } else {
          row->dblPair = std::make_unique<CDblSldrPair>();
          row->binding = &m_Group->Bind(*row->dblPair, row->slider, row->edit);
        }
        tabOrder.push_back(row->slider);
        tabOrder.push_back(row->edit);
        // A hidden pair is still initialised and transferred, so its value makes the round trip
        // unseen.
        if (c.hidden) {
          row->slider->hide();
          row->edit->hide();
          if (label != nullptr) label->hide();
        }
        break;
      }
      case ControlKind::Combo: {
        row->combo = new QComboBox(this);
        row->combo->setObjectName(IdName(c.id));
        grid->addWidget(row->combo, line, 1, 1, 2);
        if (label != nullptr) label->setBuddy(row->combo);
        // Qt emits activated for a user's choice only, not when code changes the index. A
        // writesOnSelect combo is written here, before OnChanged, because Transfer leaves it out.
        connect(row->combo, &QComboBox::activated, this, [this, r = row.get()] {
          if (r->spec->writesOnSelect && m_bInitialised && m_pGen != nullptr && r->combo->currentIndex() >= 0) {
            r->spec->setInt(*m_pGen, r->spec->readCombo(*r->combo));
          }
          OnChanged();
        });
        tabOrder.push_back(row->combo);
        break;
      }
      case ControlKind::Check: {
        row->check = new QCheckBox(QString::fromStdString(c.label), this);
        row->check->setObjectName(IdName(c.id));
        grid->addWidget(row->check, line, 0, 1, 3);
        connect(row->check, &QCheckBox::clicked, this, [this] { OnChanged(); });
        tabOrder.push_back(row->check);
        break;
      }
      case ControlKind::Text: {
        row->edit = new QLineEdit(this);
        row->edit->setObjectName(IdName(c.id));
        row->edit->setMaxLength(c.maxChars > 0 ? c.maxChars : m_Spec.maxChars);
        grid->addWidget(row->edit, line, 1, 1, 2);
        if (label != nullptr) label->setBuddy(row->edit);
        // textEdited is not emitted by setText, so filling the edit does not count as a change.
        connect(row->edit, &QLineEdit::textEdited, this, [this] { OnChanged(); });
        tabOrder.push_back(row->edit);
        break;
      }
      case ControlKind::Button:
      case ControlKind::ShapeList: {
        row->button = new QPushButton(QString::fromStdString(c.label), this);
        row->button->setObjectName(IdName(c.id));
        // Without this, Enter could press this button instead of OK while it has the focus.
        row->button->setAutoDefault(false);
        grid->addWidget(row->button, line, 0, 1, 3, Qt::AlignLeft);
        connect(row->button, &QPushButton::clicked, this, [this, r = row.get()] {
          if (!m_bInitialised) return;
          // A shape list chooser works on the row's copy, which reaches the generator in Transfer.
          // A plain button's handler gets the generator itself. Either way, false means nothing is
          // refreshed.
          const bool changed = r->spec->kind == ControlKind::ShapeList ? RunShapeListChooser(this, r->list)
                                                                       : r->spec->onClick(this, m_pGen);
          if (changed) OnChanged();
        });
        tabOrder.push_back(row->button);
        break;
      }
      case ControlKind::List: {
        row->listBox = new QListWidget(this);
        row->listBox->setObjectName(IdName(c.id));
        row->listBox->setSelectionMode(QAbstractItemView::SingleSelection);
        row->listBox->setMinimumHeight(120);
        grid->addWidget(row->listBox, line, 1, 1, 2);
        if (label != nullptr) label->setBuddy(row->listBox);
        connect(row->listBox, &QListWidget::itemSelectionChanged, this, [this, r = row.get()] {
          if (!m_bInitialised || m_pGen == nullptr) return;
          // The signal also comes when the selection is cleared; then nothing is picked, but
          // OnChanged still runs. A pick goes straight to the generator, so Transfer has nothing
          // to do for list rows.
          const QList<QListWidgetItem*> chosen = r->listBox->selectedItems();
          if (!chosen.isEmpty()) r->spec->pickList(*m_pGen, chosen.front()->text().toStdString());
          OnChanged();
        });
        tabOrder.push_back(row->listBox);
        break;
      }
      case ControlKind::ShapeCombo: {
        row->combo = new QComboBox(this);
        row->combo->setObjectName(IdName(c.id));
        SetComboSorted(row->combo, true);
        // A shape combo has no slider, so its sliderId goes to the preview instead.
        row->shapePreview = new ShapePreview(c.sliderId, kShapePreviewSide, this);
        grid->addWidget(row->combo, line, 1, Qt::AlignTop);
        grid->addWidget(row->shapePreview, line, 2);
        if (label != nullptr) label->setBuddy(row->combo);
        connect(row->combo, &QComboBox::activated, this, [this, r = row.get()] {
          std::string text;
          if (ComboGetSelectedText(r->combo, text)) {
            r->shapeName = text.substr(0, kMaxShapeNameChars);
            ShowShape(*r);
          }
          OnChanged();
        });
        tabOrder.push_back(row->combo);
        break;
      }
      case ControlKind::Radio: {
        row->radios = new QButtonGroup(this);
        auto* box = new QHBoxLayout;
        for (std::size_t i = 0; i < c.radioIds.size(); ++i) {
          auto* button = new QRadioButton(QString::fromStdString(i < c.items.size() ? c.items[i] : ""), this);
          button->setObjectName(IdName(c.radioIds[i]));
          // The group id is the button's position, counted from 0. InitDialog, Transfer and
          // ControlValue use it as an index into the spec's values, so radioIds, items and values
          // must be in the same order.
          row->radios->addButton(button, static_cast<int>(i));
          box->addWidget(button);
          tabOrder.push_back(button);
        }
        box->addStretch();
        grid->addLayout(box, line, 1, 1, 2);
        // The clicked value is remembered here as well, because rows with keepUnlisted write
        // radioValue and not the checked button.
        connect(row->radios, &QButtonGroup::idClicked, this, [this, r = row.get()](int index) {
          if (index >= 0 && static_cast<std::size_t>(index) < r->spec->values.size()) {
            r->radioValue = r->spec->values[static_cast<std::size_t>(index)];
          }
          OnChanged();
        });
        break;
      }
    }
    // From here on row is null; only the raw pointers taken earlier may be used.
    m_Rows.push_back(std::move(row));
    ++line;
  }
  grid->setRowStretch(line, 1);
  connect(m_Group.get(), &CSldrPairGroup::scrolled, this, [this] { OnChanged(); });
  connect(m_Group.get(), &CSldrPairGroup::edited, this, [this] { OnChanged(); });

  auto* body = new QHBoxLayout;
  body->addLayout(grid, 1);
  // Only form dialogs get a preview. In the others m_Preview stays null, which RebuildPreview
  // allows for.
  if (m_Spec.isLayout) {
    auto* side = new QVBoxLayout;
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    m_Preview = new FormPreviewWidget(frame);
    m_Preview->setObjectName(IdName(m_Spec.previewId));
    m_Preview->setFixedSize(kPreviewSide, kPreviewSide);
    frameLayout->addWidget(m_Preview);
    side->addWidget(frame);
    if (m_Spec.hasSample) {
      auto* sample = new QPushButton(QStringLiteral("Sample"), this);
      sample->setObjectName(IdName(1046));
      sample->setAutoDefault(false);
      connect(sample, &QPushButton::clicked, this, [this] { OnSample(); });
      side->addWidget(sample);
      tabOrder.push_back(sample);
    }
    side->addStretch();
    body->addLayout(side);
  }

  QHBoxLayout* buttons = OkCancelRow(this, "OK", "Cancel");
  // Layout items that hold no widget, such as spacers, are skipped. OK and Cancel come last in the
  // tab order.
  for (int i = 0; i < buttons->count(); ++i)
    if (QWidget* button = buttons->itemAt(i)->widget()) tabOrder.push_back(button);

  auto* top = new QVBoxLayout(this);
  top->addLayout(body);
  top->addLayout(buttons);
  // The dialog keeps the size its layout asks for, so the user cannot resize it.
  top->setSizeConstraint(QLayout::SetFixedSize);
  // Each call links one widget to the next, so the calls must run from front to back to form one
  // chain.
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// Stores the seed without rebuilding the preview. Call it before InitDialog if the first preview
// is to use it.
void SettingsDialog::SetImageSeed(int seed) {
  if (m_Spec.seed == SeedKind::Ring) {
    m_Ring[0] = seed;
  } else {
    m_iSeed = seed;
  }
}

int SettingsDialog::GetCurrentSeed() const {
  return m_Spec.seed == SeedKind::Ring ? m_Ring[static_cast<std::size_t>(m_iRingIndex)] : m_iSeed;
}

// Returns false without a generator, when initCheck refuses, or when a list cannot be filled. The
// last case can leave earlier rows filled, but on a first call m_bInitialised is still false, so
// none of them is written back.
bool SettingsDialog::InitDialog() {
  if (m_pGen == nullptr) {
    WalertBox(MB_ICONSTOP, "%s", m_Spec.nullMessage.c_str());
    return false;
  }
  if (m_Spec.initCheck) {
    const std::string refusal = m_Spec.initCheck(*m_pGen);
    if (!refusal.empty()) {
      g_Logger.LogText(0, refusal, CheckNames());
      return false;
    }
  }
  const int noRepaint = m_Spec.pairNoRepaint;
  for (auto& row : m_Rows) {
    const ControlSpec& c = *row->spec;
    switch (c.kind) {
      case ControlKind::IntPair:
        row->intPair->InitWithValue(c.getInt(*m_pGen), static_cast<int>(c.min), static_cast<int>(c.max),
                                    &row->binding->Buddy(), row->binding, m_Group.get(), noRepaint,
                                    c.format.c_str());
        break;
      case ControlKind::DblPair:
        row->dblPair->InitWithValue(c.getDbl(*m_pGen), c.min, c.max, &row->binding->Buddy(), row->binding,
                                    m_Group.get(), noRepaint, c.format.c_str());
        break;
      case ControlKind::Combo: {
        const QSignalBlocker block(row->combo);
        c.fillCombo(*row->combo, c.getInt(*m_pGen));
        break;
      }
      case ControlKind::Check: {
        const QSignalBlocker block(row->check);
        // Any value above 0 shows as checked, but Transfer writes just 1 or 0: a stored 5 comes
        // back as 1.
        row->check->setChecked(c.getInt(*m_pGen) > 0);
        break;
      }
      case ControlKind::Text: {
        const QSignalBlocker block(row->edit);
        row->edit->setText(QString::fromStdString(c.getStr(*m_pGen)));
        break;
      }
      case ControlKind::ShapeList:
        c.getList(*m_pGen, row->list);
        break;
      case ControlKind::Button:
        break;
      case ControlKind::Radio: {
        const int value = c.getInt(*m_pGen);
        row->radioValue = value;
        int index = -1;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
          if (c.values[i] == value) {
            index = static_cast<int>(i);
            break;
          }
        }
        // The value has no button of its own. With three buttons for the values 0, 1, 2 and a
        // stored 7, unlistedIndex 0 checks the first button, kNoButton checks none, and any other
        // negative index checks the last, at position 3 - 1 = 2.
        if (index < 0) {
          if (!c.unlistedLog.empty()) g_Logger.LogText(0, c.unlistedLog + std::to_string(value));
          index = c.unlistedIndex >= 0                         ? c.unlistedIndex
                  : c.unlistedIndex == ControlSpec::kNoButton ? -1
                                                              : static_cast<int>(c.radioIds.size()) - 1;
        }
        // Index -1 matches no button, so the group is left without a choice.
        if (QAbstractButton* button = row->radios->button(index)) {
          const QSignalBlocker block(button);
          button->setChecked(true);
        }
        break;
      }
      case ControlKind::List: {
        // With the signals blocked, a selection made while filling does not reach pickList as if
        // the user had made it.
        const QSignalBlocker block(row->listBox);
        if (!c.fillList(*row->listBox, *m_pGen)) return false;
        break;
      }
      case ControlKind::ShapeCombo: {
        row->shapeName = c.getStr(*m_pGen);
        const QSignalBlocker block(row->combo);
        InitShapeCategoryCombo(row->combo, c.category.c_str(), row->shapeName.c_str());
        ShowShape(*row);
        break;
      }
    }
  }
  // Must be set before the Transfer below, which returns at once while it is false.
  m_bInitialised = true;
  if (m_Spec.onChange) m_Spec.onChange(*this);
  if (m_Spec.isLayout) {
    // A dialog that writes what it shows (at paint, or at OK) writes it now,
    // so the first preview is the form OK hands back.
    if (m_Spec.timing == TransferTiming::AtPaint || m_Spec.transferAtOk) Transfer();
    RebuildPreview();
  }
  return true;
}

// A failed set-up is reported as IDCANCEL, so the caller sees the same result as for a cancelled
// dialog.
int SettingsDialog::DoModal() {
  if (!InitDialog()) return IDCANCEL;
  return RunDialog(*this);
}

// Does nothing before InitDialog has succeeded, since the controls would not yet hold the
// generator's values. Pairs are read through their number, not through the text in the edit.
void SettingsDialog::Transfer() {
  if (m_pGen == nullptr || !m_bInitialised) return;
  for (auto& row : m_Rows) {
    const ControlSpec& c = *row->spec;
    switch (c.kind) {
      case ControlKind::IntPair:
        c.setInt(*m_pGen, row->intPair->GetIntVal());
        break;
      case ControlKind::DblPair:
        c.setDbl(*m_pGen, row->dblPair->GetVal());
        break;
      case ControlKind::Combo:
        // A combo that writes on selection is already in the generator. Skipping it also keeps a
        // mere transfer from replacing a value the user never touched.
        if (!c.writesOnSelect) c.setInt(*m_pGen, ComboValue(*row));
        break;
      case ControlKind::Check:
        c.setInt(*m_pGen, row->check->isChecked() ? 1 : 0);
        break;
      case ControlKind::Text:
        c.setStr(*m_pGen, row->edit->text().toStdString());
        break;
      case ControlKind::ShapeList:
        c.setList(*m_pGen, row->list);
        break;
      case ControlKind::Button:
        break;
      case ControlKind::Radio: {
        const int index = row->radios->checkedId();
        // With keepUnlisted, a stored 7 that has no button is written back as 7 until the user
        // clicks one. Without it the checked button decides, and with none checked the generator
        // keeps its value.
        if (c.keepUnlisted) {
          c.setInt(*m_pGen, row->radioValue);
        } else if (index >= 0 && static_cast<std::size_t>(index) < c.values.size()) {
          c.setInt(*m_pGen, c.values[static_cast<std::size_t>(index)]);
        }
        break;
      }
      case ControlKind::List:
        break;
      case ControlKind::ShapeCombo:
        c.setStr(*m_pGen, row->shapeName);
        break;
    }
  }
}

// The order matters: the transfer comes first so that the spec's rule and the preview both work
// with the new values.
void SettingsDialog::OnChanged() {
  if (!m_bInitialised) return;
  if (m_Spec.isLayout) Transfer();
  if (m_Spec.onChange) m_Spec.onChange(*this);
  if (m_Spec.isLayout) RebuildPreview();
}

void SettingsDialog::OnSample() {
  if (!m_bInitialised || !m_Spec.hasSample || !m_Spec.sampleHandler) return;
  if (m_Spec.seed == SeedKind::Ring) {
    // Steps through the ring and wraps: after slot 29 comes (29 + 1) % 30 = 0, the image's own
    // seed again.
    m_iRingIndex = (m_iRingIndex + 1) % kRingSize;
    if (m_Spec.timing == TransferTiming::AtPaint) Transfer();
  } else {
    // A spec can supply its own seed source; otherwise the new seed is drawn from the shared
    // random stream.
    m_iSeed = m_Spec.sampleSeed ? m_Spec.sampleSeed() : RandIntAlt(0, 30000);
    Transfer();
  }
  RebuildPreview();
}

void SettingsDialog::RebuildPreview() {
  // The preview widget still points at the form freed here, so nothing before SetForm below may
  // let it repaint.
  m_Form.reset();
  if (auto* lay = dynamic_cast<CAsLayGen*>(m_pGen)) {
    // The flag is cleared on the generator itself, not on a copy, and this dialog does not set it
    // again.
    lay->m_bRandomizeOnBuild = false;
    // Without a canPreview rule the form is always built. If the rule refuses, m_Form stays null,
    // the preview is white, and the empty-form check in accept does not apply.
    if (!m_Spec.canPreview || m_Spec.canPreview(*lay)) m_Form = std::make_unique<CTeskLay>(lay, GetCurrentSeed());
  }
  if (m_Preview != nullptr) m_Preview->SetForm(m_Form.get());
}

namespace {

// A line sketch on white, drawn by `draw` into the whole rectangle.
template <class Draw>
QImage Sketch(int width, int height, Draw&& draw) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  auto dc = RasterDeviceContext::Create(width, height, RGB(255, 255, 255));
  // Without a device context the caller gets the plain white image.
  if (dc == nullptr) return image;
  draw(*dc, RECT{0, 0, width, height});
  for (int y = 0; y < height; ++y) {
    // Rows are found through the stride, which may be larger than width times 4 bytes.
    const auto* src = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const unsigned char*>(dc->Pixels()) + static_cast<std::ptrdiff_t>(y) * dc->StrideBytes());
    auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Keeps the low 24 colour bits and forces the top byte to 0xFF, as Format_RGB32 expects:
    // 0x00123456 becomes 0xFF123456.
    for (int x = 0; x < width; ++x) dst[x] = 0xFF000000u | (src[x] & 0x00FFFFFFu);
  }
  return image;
}

}  // namespace

QImage SettingsDialog::RenderPreview(const CTeskLay* form, int width, int height) {
  return Sketch(width, height, [form](DeviceContext& dc, const RECT& rect) {
    if (form != nullptr) DrawLayoutIntoDlgRect(dc, rect, *form);
  });
}

QImage SettingsDialog::RenderShape(const CVertList* shape, int width, int height) {
  return Sketch(width, height, [shape](DeviceContext& dc, const RECT& rect) {
    if (shape != nullptr) DrawShapeIntoDlgRect(dc, rect, *shape);
  });
}

// An empty name skips the catalog lookup and hands the preview a null shape.
void SettingsDialog::ShowShape(Row& row) {
  const CVertList* shape = nullptr;
  // Looked up once per choice, never from a repaint, so a missing shape is
  // reported once.
  if (!row.shapeName.empty()) {
    shape = g_ShapeCatalog.GetShapePtrFromCategoryAndName(row.spec->category.c_str(), row.shapeName.c_str());
  }
  row.shapePreview->SetShape(shape);
}

// The search covers nested children too, so it also finds the preview inside its frame.
QWidget* SettingsDialog::Control(int id) const { return findChild<QWidget*>(IdName(id)); }

// Reads the widgets and not the generator, so a rule sees what is on screen even in a dialog that
// transfers only at OK.
int SettingsDialog::ControlValue(int id) const {
  for (const auto& row : m_Rows) {
    const ControlSpec& c = *row->spec;
    if (c.id != id) continue;
    switch (c.kind) {
      case ControlKind::IntPair:
        return row->intPair->GetIntVal();
      case ControlKind::DblPair:
      case ControlKind::Text:
      case ControlKind::Button:
      case ControlKind::List:
      case ControlKind::ShapeList:
      case ControlKind::ShapeCombo:
        return 0;
      case ControlKind::Combo:
        return ComboValue(*row);
      case ControlKind::Check:
        return row->check->isChecked() ? 1 : 0;
      case ControlKind::Radio: {
        // Follows the same choice as Transfer; the two must change together. With no button
        // checked the answer is 0, whereas Transfer writes nothing.
        if (c.keepUnlisted) return row->radioValue;
        const int index = row->radios->checkedId();
        return index >= 0 && static_cast<std::size_t>(index) < c.values.size()
                   ? c.values[static_cast<std::size_t>(index)]
                   : 0;
      }
    }
  }
  return 0;
}

int SettingsDialog::ComboValue(const Row& row) const {
  if (row.combo->currentIndex() >= 0) {
    // A real selection drops the kept fallback, so if the list loses its selection later the
    // reader is asked afresh.
    row.unselectedValue.reset();
    return row.spec->readCombo(*row.combo);
  }
  // Three changes in a row without a selection call the reader once, not three times.
  if (!row.unselectedValue) row.unselectedValue = row.spec->readCombo(*row.combo);
  return *row.unselectedValue;
}

void SettingsDialog::EnableControl(int id, bool enable) {
  // The id goes over as decimal text, the same form IdName uses for object names.
  EnableDlgItemInput(this, std::to_string(id).c_str(), enable);
}

std::string SettingsDialog::ExchangeRefusal(const Row& row) const {
  const ControlSpec& c = *row.spec;
  if (!c.plain || row.edit == nullptr) return {};
  // Judges the raw text against editMin and editMax, which are separate from the min and max that
  // InitDialog gives the slider pair.
  return IntExchangeRefusal(row.edit->text().toStdString(), c.editKind == IntEdit::Unsigned, c.editMin, c.editMax);
}

// Goes through the rows in table order and stops at the first refusal, so the user corrects one
// edit at a time.
bool SettingsDialog::ExchangePlainEdits() {
  for (const auto& row : m_Rows) {
    // A disabled edit cannot be corrected; it keeps its pair's value.
    if (row->edit == nullptr || !row->edit->isEnabled()) continue;
    const std::string refusal = ExchangeRefusal(*row);
    if (refusal.empty()) continue;
    // One message for one action: a click on OK that took the focus from
    // the edit shows this one only.
    for (const auto& other : m_Rows) other->leaveRefusal.clear();
    RefuseEdit(*row, refusal);
    return false;
  }
  return true;
}

// The call is queued with the dialog as its context, so Qt drops it if the dialog is destroyed
// first. The captured row is owned by the dialog and therefore lives long enough.
void SettingsDialog::OnRefusedLeave(Row& row) {
  row.leaveRefusal = ExchangeRefusal(row);
  // Not while the focus moves: a box shown now would take the activation
  // from the dialog in the middle of the click or key that moved it.
  QMetaObject::invokeMethod(
      this,
      [this, r = &row] {
        // The text is taken out before the box opens. If two calls are queued for one row, the
        // second finds it empty and shows nothing; the same happens once ExchangePlainEdits has
        // cleared it.
        const std::string refusal = std::move(r->leaveRefusal);
        r->leaveRefusal.clear();
        if (!refusal.empty() && isVisible()) RefuseEdit(*r, refusal);
      },
      Qt::QueuedConnection);
}

void SettingsDialog::RefuseEdit(Row& row, const std::string& refusal) {
  WalertBox(MB_ICONEXCLAMATION, "%s", refusal.c_str());
  // The pair took nothing of the refused text: the edit shows its number.
  if (row.intPair != nullptr) row.intPair->SetIntVal(row.intPair->GetIntVal());
  // Comes after the message box, which takes the focus away while it is open.
  row.edit->setFocus(Qt::OtherFocusReason);
  row.edit->selectAll();
}

std::vector<std::string> SettingsDialog::CheckNames() const {
  return m_Spec.checkNames && m_pGen != nullptr ? m_Spec.checkNames(*m_pGen) : std::vector<std::string>{};
}

// Each early return leaves the dialog open with the user's entries. The steps run from the single
// edits to the settings as a whole, and each relies on those before it.
void SettingsDialog::accept() {
  if (m_bInitialised && !ExchangePlainEdits()) return;
  // Has to come before Transfer, which reads the pairs' numbers and not the text being edited.
  if (m_bInitialised) m_Group->CommitFocusedEdit();
  if (m_pGen != nullptr && m_bInitialised) {
    // Dialogs that write only in OK write first, so the check and the
    // question judge the values shown; the generator is the dispatcher's
    // clone, which Cancel after a refused OK discards, and a later OK writes
    // again.
    if (m_Spec.timing == TransferTiming::AtOk || m_Spec.transferAtOk) Transfer();
    // An empty string from okCheck means no objection.
    if (m_Spec.okCheck) {
      const std::string refusal = m_Spec.okCheck(*m_pGen);
      if (!refusal.empty()) {
        g_Logger.LogText(0, refusal, CheckNames());
        return;
      }
    }
    // A form without a single primitive cannot be drawn: the picture would
    // only report its failure, again at every drawing.
    if (m_Form != nullptr && m_Form->GetNumPrims() == 0) {
      // Judges the form built for the last preview; nothing is rebuilt here. Dialogs without a
      // built form skip this test.
      g_Logger.LogText(0, kEmptyFormRefusal);
      return;
    }
    if (m_Spec.okQuestion) {
      const std::string question = m_Spec.okQuestion(*m_pGen);
      // Asked last, so the user confirms only settings that have passed the checks. Any answer but
      // Yes returns to the dialog.
      if (!question.empty() && YesNoBox("%s", question.c_str()) != IDYES) return;
    }
  }
  QDialog::accept();
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // Every settings dialog has a page of its own.
    if (g_HelpOpener != nullptr) g_HelpOpener(DialogHelpTopic(m_Spec).c_str());
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
