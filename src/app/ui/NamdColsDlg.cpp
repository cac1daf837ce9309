/*
 * Shows the parts of m_NamedCols a page at a time and writes each change straight back into that
 * list, so the list, not the widgets, holds the state. Slots are fixed places on the dialog;
 * PartOfSlot turns a slot into a part for the current page whenever one is needed. Swatches fetch
 * their colour while painting, so a change of colour needs only update(), while the check boxes
 * are refilled from m_iFixed by UpdateData. The constructor only builds widgets: the caller must
 * fill the list first and then call OnInitDialog, which needs the part count. Cancel does not undo
 * changes already made to the list.
 */
#include "app/ui/NamdColsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/FixColors.h"
#include "app/ui/DesktopApp.h"
#include "dialogs/controls/DlgControls.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "render/Color.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A local static is built at first use, so the reader can be set or asked for whatever the order
// in which other globals are built.
ScreenPixelReader& PixelReader() {
  static ScreenPixelReader reader;
  return reader;
}

// Id(1105, 2) is "1107". With six slots the group boxes end at 1110, just below the first check
// box at 1111, so a seventh slot would give two controls the same name.
std::string Id(int base, int slot) { return StrPrintf("%d", base + slot); }

// A swatch paints the colour its dialog gives it (none: nothing), so that
// the boxes around it cannot tint it.
class CSwatch : public QFrame {
 public:
  CSwatch(std::function<bool(COLORREF&)> colour, QWidget* parent) : QFrame(parent), m_Colour(std::move(colour)) {
    setFrameShape(QFrame::Box);
    setFixedSize(90, 22);
  }

 protected:
  // The frame is drawn after the fill, since the fill covers the whole rectangle and would hide
  // the border.
  void paintEvent(QPaintEvent* event) override {
    COLORREF colour = 0;
    if (m_Colour(colour)) {
      QPainter painter(this);
      painter.fillRect(rect(), QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    }
    QFrame::paintEvent(event);
  }

 private:
  std::function<bool(COLORREF&)> m_Colour;
};

}  // namespace

COLORREF GetScreenPixelColor(const QPoint& global) {
  if (PixelReader()) return PixelReader()(global);
  QScreen* screen = QGuiApplication::screenAt(global);
  if (screen == nullptr) return kWhite;
  // grabWindow with window 0 counts from the screen's own corner: on a screen that starts at x =
  // 1920, global x 2000 becomes 80.
  const QPoint local = global - screen->geometry().topLeft();
  const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
  if (pixel.isNull() || pixel.width() < 1 || pixel.height() < 1) return kWhite;
  const QRgb rgb = pixel.pixel(0, 0);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

ScreenPixelReader SetScreenPixelReader(ScreenPixelReader reader) {
  // A moved-from std::function has no specified content, so the reader must be assigned right
  // after this, even when the new one is empty.
  ScreenPixelReader old = std::move(PixelReader());
  PixelReader() = std::move(reader);
  return old;
}

CNamdColsDlg::CNamdColsDlg(QWidget* parent) : QDialog(parent), m_Group(this) {
  setObjectName(QStringLiteral("170"));
  setWindowTitle(QStringLiteral("Fix and Vary Colors"));
  auto* layout = new QVBoxLayout(this);
  for (int k = 0; k < kNamedColSlots; ++k) {
    auto* box = new QGroupBox(QStringLiteral("Color Name"), this);
    box->setObjectName(QString::fromStdString(Id(1105, k)));
    // A page with fewer parts keeps the dialog's size.
    QSizePolicy keep = box->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    box->setSizePolicy(keep);
    auto* row = new QHBoxLayout(box);
    auto* fixed = new QCheckBox(QStringLiteral("Fixed"), box);
    fixed->setObjectName(QString::fromStdString(Id(1111, k)));
    auto* choose = new QPushButton(QStringLiteral("Choose..."), box);
    choose->setObjectName(QString::fromStdString(Id(1150, k)));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of these instead of OK.
    choose->setAutoDefault(false);
    // The lambda keeps the slot and not the part, so the same swatch shows another part after a
    // page turn.
    auto* swatch = new CSwatch([this, k](COLORREF& colour) { return SwatchColor(k, colour); }, box);
    swatch->setObjectName(QString::fromStdString(Id(1200, k)));
    row->addWidget(fixed);
    row->addWidget(choose);
    row->addStretch(1);
    row->addWidget(swatch);
    layout->addWidget(box);
    // clicked comes only from the user, not from setChecked, so UpdateData can refill the boxes
    // without writing to the list through OnFixed.
    connect(fixed, &QCheckBox::clicked, this, [this, k](bool on) { OnFixed(k, on); });
    connect(choose, &QPushButton::clicked, this, [this, k] { OnChoose(k); });
  }
  auto* pages = new QHBoxLayout;
  auto* previous = new QPushButton(QStringLiteral("&Previous Swatch of Colors"), this);
  previous->setObjectName(QStringLiteral("1127"));
  previous->setAutoDefault(false);
  auto* next = new QPushButton(QStringLiteral("&Next Swatch of Colors"), this);
  next->setObjectName(QStringLiteral("1128"));
  next->setAutoDefault(false);
  for (QPushButton* button : {previous, next}) {
    // The buttons keep their places when one of them is hidden.
    QSizePolicy keep = button->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    button->setSizePolicy(keep);
    pages->addWidget(button);
  }
  layout->addLayout(pages);
  connect(previous, &QPushButton::clicked, this, [this] { OnPrevious(); });
  connect(next, &QPushButton::clicked, this, [this] { OnNext(); });

  auto* variability = new QGroupBox(QStringLiteral("Variability of named colors"), this);
  auto* varRow = new QHBoxLayout(variability);
  auto* slider = new QSlider(Qt::Horizontal, variability);
  slider->setObjectName(QStringLiteral("1043"));
  slider->setMinimumWidth(160);
  auto* edit = new QLineEdit(variability);
  edit->setObjectName(QStringLiteral("1044"));
  edit->setMaxLength(12);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0.000000000")));
  varRow->addWidget(slider, 1);
  varRow->addWidget(edit);
  layout->addWidget(variability);
  // OnInitDialog uses this binding to connect the pair to its slider and edit.
  m_pBinding = &m_Group.Bind(m_Pair, slider, edit);

  layout->addWidget(new QLabel(QStringLiteral("You can drag from the colors "), this));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Push F1 for help with varying named colors"), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  connect(buttons, &QDialogButtonBox::accepted, this, &CNamdColsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNamdColsDlg::reject);
}

CNamdColsDlg::~CNamdColsDlg() {
  // The override cursor belongs to the whole application, so a dialog destroyed in mid-drag must
  // take its cross cursor off again.
  if (m_bDragging) QApplication::restoreOverrideCursor();
}

void CNamdColsDlg::OnInitDialog() {
  m_iNumPages = NamedColsPageCount(m_NamedCols.GetCount());
  g_Logger.Log(2, "CNamdColsDlg::OnInitDialog, numDlgCols =%d num swatches = %d\n", kNamedColSlots, m_iNumPages);
  // The pair works on m_dColorVar itself, within 0 to 1. It is set up before ShowPage, because
  // that ends in UpdateData, which refreshes the pair's group too.
  m_Pair.InitWithPointer(&m_dColorVar, 0.0, 1.0, &m_pBinding->Buddy(), m_pBinding, &m_Group, 1, "%7.5f");
  ShowPage();
  UpdatePageButtons();
  UpdateData();
}

int CNamdColsDlg::PartOfSlot(int slot) const { return NamedColsPartOfSlot(slot, m_iPage, m_NamedCols.GetCount()); }

// Both loops share k: the first fills slots until one has no part, the second hides the slots from
// there on. This relies on parts taking up a page's slots from the front. With four parts on a
// page, slots 0 to 3 are filled and slots 4 and 5 hidden.
void CNamdColsDlg::ShowPage() {
  int k = 0;
  for (; k < kNamedColSlots; ++k) {
    const int part = PartOfSlot(k);
    if (part < 0) break;
    for (int base : {1105, 1111, 1150, 1200}) ShowControl(this, Id(base, k).c_str());
    const char* name = m_NamedCols.GetPartName(static_cast<unsigned>(part));
    if (name == nullptr) {
      g_Logger.Log(0, "NamedColors object returning a NULL\nname at iDlg=%d,Swatch=%d,iCol=%d\n", k, m_iPage, part);
      return;
    }
    // The name goes in as an argument and not as the format, so a percent sign in it is plain
    // text.
    SetControlTxt(this, Id(1105, k).c_str(), "%s", name);
    // m_iFixed holds the flags of the visible page only and is loaded again at each page turn.
    m_iFixed[k] = m_NamedCols.IsFixed(static_cast<unsigned>(part)) ? 1 : 0;
  }
  for (; k < kNamedColSlots; ++k) {
    for (int base : {1105, 1111, 1150, 1200}) HideControl(this, Id(base, k).c_str());
  }
  UpdateData();
}

void CNamdColsDlg::UpdatePageButtons() {
  bool previous = false;
  bool next = false;
  NamedColsPageButtons(m_iPage, m_iNumPages, previous, next);
  (previous ? ShowControl : HideControl)(this, "1127");
  (next ? ShowControl : HideControl)(this, "1128");
}

// Goes one way, from the members to the screen. Whoever changes a flag must set m_iFixed as well
// as the list, or the next call here puts the old tick back.
void CNamdColsDlg::UpdateData() {
  for (int k = 0; k < kNamedColSlots; ++k) {
    if (auto* box = findChild<QCheckBox*>(QString::fromStdString(Id(1111, k)))) box->setChecked(m_iFixed[k] != 0);
  }
  m_Group.UpdateData(false);
}

void CNamdColsDlg::OnNext() {
  // The page stays within 0 to m_iNumPages - 1, so a call on the last page just shows that page
  // again.
  if (m_iPage < m_iNumPages - 1) ++m_iPage;
  ShowPage();
  UpdatePageButtons();
  update();
}

void CNamdColsDlg::OnPrevious() {
  if (m_iPage > 0) --m_iPage;
  ShowPage();
  UpdatePageButtons();
  update();
}

void CNamdColsDlg::OnFixed(int slot, bool fixed) {
  const int part = PartOfSlot(slot);
  if (part < 0) return;
  // The click has already changed the box; this keeps the copy in step with it for the next
  // UpdateData.
  m_iFixed[slot] = fixed ? 1 : 0;
  m_NamedCols.SetFixedVal(fixed, static_cast<unsigned>(part));
  UpdatePageButtons();
}

void CNamdColsDlg::OnChoose(int slot) {
  const int part = PartOfSlot(slot);
  if (part < 0) return;
  COLORREF colour = CColorToCOLORREF(m_NamedCols.GetColByIndex(static_cast<unsigned>(part)));
  // Cancelling the chooser leaves both the colour and the fixed flag as they were.
  if (!ChooseColorBox(&colour)) return;
  // A chosen colour also fixes the part, even if it is the same colour as before.
  m_iFixed[slot] = 1;
  m_NamedCols.SetColByIndex(static_cast<unsigned>(part), COLORREFToCColor(colour));
  m_NamedCols.SetFixedVal(true, static_cast<unsigned>(part));
  update();
  UpdateData();
}

bool CNamdColsDlg::SwatchColor(int slot, COLORREF& colour) const {
  // The dragged colour only covers the part's own while the button is down; the list keeps the old
  // colour until the release.
  if (m_bDragging && slot == m_iDragSlot) {
    colour = m_crDragColor;
    return true;
  }
  const int part = PartOfSlot(slot);
  if (part < 0) return false;
  colour = CColorToCOLORREF(m_NamedCols.GetColByIndex(static_cast<unsigned>(part)));
  return true;
}

int CNamdColsDlg::SlotAtPoint(const QPoint& point) const {
  for (int k = 0; k < kNamedColSlots; ++k) {
    QRect rect;
    if (!GetControlRectCopy(rect, this, Id(1200, k).c_str())) return -1;
    // A hidden slot keeps its place in the layout, so a point can fall where its swatch would be;
    // the test for a part turns that into -1.
    if (rect.contains(point)) return PartOfSlot(k) >= 0 ? k : -1;
  }
  return -1;
}

COLORREF CNamdColsDlg::PickColor(const QPoint& global) const {
  // A swatch of this dialog shows its part's colour (the drag's source shows
  // the picked colour, so its own colour is taken from the part); reading it
  // from the list does not depend on the screen being readable.
  const int slot = SlotAtPoint(mapFromGlobal(global));
  // SlotAtPoint has already checked that this slot has a part, so the index cannot be -1 when it
  // is cast to unsigned.
  if (slot >= 0) return CColorToCOLORREF(m_NamedCols.GetColByIndex(static_cast<unsigned>(PartOfSlot(slot))));
  return GetScreenPixelColor(global);
}

// The swatches do not handle the mouse, so Qt passes a press on one up to the dialog, with its
// position in dialog coordinates.
void CNamdColsDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_iDragSlot = SlotAtPoint(event->position().toPoint());
    if (m_iDragSlot >= 0) {
      m_bDragging = true;
      // The press is still on the source swatch, so this gives its own part's colour, and the
      // swatch looks the same until the mouse reaches another colour.
      m_crDragColor = PickColor(event->globalPosition().toPoint());
      m_crLastDragColor = m_crDragColor;
      // The press already routes every mouse event to the dialog until the
      // button is released, wherever the mouse goes.
      QApplication::setOverrideCursor(Qt::CrossCursor);
    }
  }
  QDialog::mousePressEvent(event);
}

void CNamdColsDlg::mouseMoveEvent(QMouseEvent* event) {
  if (m_bDragging) {
    m_crDragColor = PickColor(event->globalPosition().toPoint());
    // Repaints only when the colour differs from the last one, as many moves cross pixels of one
    // colour.
    if (m_crDragColor != m_crLastDragColor) {
      m_crLastDragColor = m_crDragColor;
      update();
    }
  }
  QDialog::mouseMoveEvent(event);
}

void CNamdColsDlg::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing another button in the middle of a drag does not end it.
  if (event->button() != Qt::LeftButton || !m_bDragging) {
    QDialog::mouseReleaseEvent(event);
    return;
  }
  // Ends the drag before anything else, so that the swatch shows the list's colour again and the
  // override cursor set by the press is removed once.
  m_bDragging = false;
  QApplication::restoreOverrideCursor();
  const int part = PartOfSlot(m_iDragSlot);
  // A release on the swatch where the drag began counts as a plain click and changes nothing.
  // Outside the swatches SlotAtPoint gives -1, which differs from the source, so the screen's
  // colour is taken. A drag from slot 0 to slot 2 gives slot 0's part the colour of slot 2's part
  // and fixes it.
  if (part >= 0 && SlotAtPoint(event->position().toPoint()) != m_iDragSlot) {
    // The colour under the release point, so that a release with no move
    // before it takes what is there too.
    const COLORREF picked = PickColor(event->globalPosition().toPoint());
    m_NamedCols.SetColByIndex(static_cast<unsigned>(part), COLORREFToCColor(picked));
    m_NamedCols.SetFixedVal(true, static_cast<unsigned>(part));
    m_iFixed[m_iDragSlot] = 1;
    UpdateData();
  }
  m_iDragSlot = -1;
  update();
  QDialog::mouseReleaseEvent(event);
}

void CNamdColsDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // F1 is used up here even when there is no application object to show the help.
    if (CDesktopApp* app = TheDesktopApp()) app->ShowHelpTopic("HIDD_NAMDCOLS_DLG");
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CNamdColsDlg::accept() {
  // Enter can press OK while the focus is still in the variability edit, so the group is told to
  // commit that edit before the dialog closes.
  m_Group.CommitFocusedEdit();
  QDialog::accept();
}
