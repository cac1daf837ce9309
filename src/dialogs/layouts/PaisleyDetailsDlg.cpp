/*
 * Edits one decoration record through a combo and four check boxes and redraws a sample drop after
 * each choice. The constructor only builds and wires the controls; DoModal then loads the record
 * into them and starts the dialog. From there a click goes through a small handler that writes one
 * field of m_TearDropData and calls RebuildPreview, which draws from that record alone. The record
 * must therefore be filled in before DoModal.
 */
#include "dialogs/layouts/PaisleyDetailsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/controls/Combos.h"
#include "dialogs/controls/DlgControls.h"
#include "dialogs/frame/DialogRunner.h"
#include "dialogs/frame/FormPreviewWidget.h"
#include "foundation/Constants.h"
#include "foundation/MessageBox.h"
#include "model/TeskLay.h"

namespace {

constexpr int kDropPreviewSide = 160;

}  // namespace

CPaisleyDetailsDlg::CPaisleyDetailsDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CPaisleyDetailsDlg"));
  setWindowTitle(QStringLiteral("Complex Paisley Details"));

  m_Ribs = new QComboBox(this);
  m_Ribs->setObjectName(QStringLiteral("1453"));
  // A sorted list means a row's position need not match the enum value, so OnRibsChosen asks
  // GetRibsTypeFromCb instead of casting the row index.
  SetComboSorted(m_Ribs, true);
  auto makeCheck = [this](const char* text, const char* id) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(QString::fromUtf8(id));
    return box;
  };
  m_Outlined = makeCheck("Outlined", "1454");
  m_CenterLined = makeCheck("Centerlined", "1455");
  m_OutlineDotted = makeCheck("Outline Dots", "1456");
  m_CenterDotted = makeCheck("Centerline Dots", "1457");

  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(1, 1, 1, 1);
  m_Preview = new FormPreviewWidget(frame);
  m_Preview->setObjectName(QStringLiteral("1458"));
  m_Preview->setFixedSize(kDropPreviewSide, kDropPreviewSide);
  frameLayout->addWidget(m_Preview);

  auto* controls = new QVBoxLayout;
  controls->addWidget(m_Ribs);
  for (QCheckBox* box : {m_Outlined, m_CenterLined, m_OutlineDotted, m_CenterDotted}) controls->addWidget(box);
  controls->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(controls);
  body->addWidget(frame);

  auto* top = new QVBoxLayout(this);
  top->addLayout(body);
  top->addLayout(OkCancelRow(this, "OK", "Cancel"));
  // Ties the dialog to its layout's size hint, so the user cannot resize it around the fixed
  // preview.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Both activated and clicked come from user action, not from setting a control in code, so
  // InitDialog can load the controls without running these handlers. Choosing the current ribs
  // entry again still emits activated and rebuilds the preview.
  connect(m_Ribs, &QComboBox::activated, this, [this] { OnRibsChosen(); });
  connect(m_Outlined, &QCheckBox::clicked, this, [this] { OnCheck(m_Outlined, &CTearDropData::bShapeOutlined); });
  connect(m_CenterLined, &QCheckBox::clicked, this, [this] { OnCheck(m_CenterLined, &CTearDropData::bCenterLined); });
  connect(m_OutlineDotted, &QCheckBox::clicked, this,
          [this] { OnCheck(m_OutlineDotted, &CTearDropData::bOutlineDotted); });
  connect(m_CenterDotted, &QCheckBox::clicked, this, [this] { OnCheck(m_CenterDotted, &CTearDropData::bCenterDotted); });
}

// Defaulted here because destroying the unique_ptr needs the complete CTeskLay, which the header
// only declares.
CPaisleyDetailsDlg::~CPaisleyDetailsDlg() = default;

int CPaisleyDetailsDlg::DoModal() {
  InitDialog();
  return RunDialog(*this);
}

void CPaisleyDetailsDlg::InitDialog() {
  PopulateRibsTypeCombo(m_Ribs, GetRibsTypeDesc(m_TearDropData.eRibsType));
  const std::pair<QCheckBox*, bool> checks[] = {{m_Outlined, m_TearDropData.bShapeOutlined},
                                                {m_CenterLined, m_TearDropData.bCenterLined},
                                                {m_OutlineDotted, m_TearDropData.bOutlineDotted},
                                                {m_CenterDotted, m_TearDropData.bCenterDotted}};
  for (const auto& [box, flag] : checks) {
    const QSignalBlocker block(box);
    box->setChecked(flag);
  }
  RebuildPreview();
}

void CPaisleyDetailsDlg::OnRibsChosen() {
  m_TearDropData.eRibsType = static_cast<RibsType>(GetRibsTypeFromCb(m_Ribs));
  RebuildPreview();
}

// The member pointer lets one handler serve four boxes: ticking "Centerlined" passes bCenterLined,
// and that field becomes true. The write is immediate and is not undone here on Cancel.
void CPaisleyDetailsDlg::OnCheck(QCheckBox* box, bool CTearDropData::*flag) {
  m_TearDropData.*flag = box->isChecked();
  RebuildPreview();
}

void CPaisleyDetailsDlg::RebuildPreview() {
  auto form = std::make_unique<CTeskLay>();
  m_TearDropData.DrawIntoLayout(*form, g_LayoutMin, g_LayoutMax);
  // The new form is handed over before the assignment below destroys the old one, so the preview
  // is not left with a pointer to a deleted form in between. Moving the unique_ptr does not move
  // the form itself, so the pointer given here stays good.
  m_Preview->SetForm(form.get());
  m_Form = std::move(form);
}
