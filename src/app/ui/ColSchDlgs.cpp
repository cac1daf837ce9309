/*
 * Shows the settings dialog that suits a colour scheme and hands back an edited copy.
 * UserColorDialog clones the scheme, gives the clone to the dialog and runs the dialog once its
 * start has succeeded; Cancel drops the clone, so there is nothing to undo. The two slider dialogs
 * bind their controls in the constructor and load ranges and values in OnInitDialog, so the scheme
 * pointer must be set between the two. After that, a new sample first copies the slider values
 * into the clone, and accept copies them a last time.
 */
#include "app/ui/ColSchDlgs.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <ctime>
#include <initializer_list>

#include "app/core/AppSettings.h"
#include "app/core/SchemeSettings.h"
#include "app/ui/BmpSchDlg.h"
#include "app/ui/ColorSwatches.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/ModalRunner.h"
#include "dialogs/controls/DlgControls.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "model/AsSchBmp.h"
#include "model/ColSchemeGens.h"
#include "model/GenFactory.h"
#include "model/TeskColScheme.h"

namespace {

// Frames are found by object name within one dialog. "1046" is the wheel frame in the
// complementary dialog but the Sample button in the HSV dialog, so kWheelFrame must not be looked
// up there.
constexpr const char* kSampleFrame = "1045";
constexpr const char* kWheelFrame = "1046";
const QColor kGrey(127, 127, 127);

// One clock shared by all complementary dialogs of the process, returned by reference so that
// SetSampleClock can replace it. While it is empty, OnSample falls back to std::clock.
std::function<int()>& SampleClock() {
  static std::function<int()> clock;
  return clock;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
  // QDialog::accept is virtual, so OK reaches the override of the dialog passed in, and the slider
  // dialogs copy their values before they close.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// A group with a slider and its edit box, and under the slider the words
// that explain its scale, spread from left to right.
QGroupBox* SliderGroup(QWidget* parent, const char* title, const char* sliderId, const char* editId,
                       std::initializer_list<const char*> scale, QSlider*& slider, QLineEdit*& edit) {
  // Grid row 0 holds the slider and the edit box, row 1 the scale words in column 0. Callers add
  // their own labels in the cells left free, so a change of this layout affects them too. The
  // slider and edit references are overwritten by the next call, so each pair must be bound before
  // another group is made.
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  auto* grid = new QGridLayout(box);
  slider = new QSlider(Qt::Horizontal, box);
  slider->setObjectName(QString::fromUtf8(sliderId));
  slider->setMinimumWidth(220);
  edit = new QLineEdit(box);
  edit->setObjectName(QString::fromUtf8(editId));
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.00000")));
  grid->addWidget(slider, 0, 0);
  grid->addWidget(edit, 0, 1);
  if (scale.size() > 0) {
    auto* words = new QHBoxLayout;
    bool first = true;
    for (const char* word : scale) {
      // A stretch goes before every word but the first: "Grey", "Pastel", "Colorful" get two
      // stretches, which puts the first word at the left end and the last at the right end.
      if (!first) words->addStretch(1);
      first = false;
      auto* label = new QLabel(QString::fromUtf8(word), box);
      QFont small = label->font();
      small.setPointSizeF(small.pointSizeF() * 0.85);
      label->setFont(small);
      words->addWidget(label);
    }
    grid->addLayout(words, 1, 0);
  }
  return box;
}

// The frame only reserves the place and draws the border. The picture is painted by the dialog's
// own paintEvent and shows through, because a child widget does not fill its background by
// default.
QFrame* PictureFrame(QWidget* parent, const char* id, int side) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromUtf8(id));
  frame->setFrameShape(QFrame::Box);
  frame->setFixedSize(side, side);
  return frame;
}

RECT DialogRect(const QWidget* dialog, const char* id, bool& found) {
  QRect r;
  found = GetControlRectCopy(r, dialog, id);
  // RECT takes right and bottom as one past the last pixel, while QRect::right() is the last pixel
  // itself. A frame at left 300 with width 160 gives right 460, where QRect::right() would give
  // 459 and lose a column. The result counts only when found is true.
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// True means the key was F1 and is used up, even when there is no application object to show the
// help. For other keys the caller must pass the event on to QDialog, or Escape and Enter stop
// working.
bool HelpKey(QKeyEvent* event, const char* topic) {
  if (event->key() != Qt::Key_F1) return false;
  if (CDesktopApp* app = TheDesktopApp()) app->ShowHelpTopic(topic);
  event->accept();
  return true;
}

}  // namespace

// --- Random colours ---

CRndColDlg::CRndColDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("146"));
  setWindowTitle(QStringLiteral("Random Colors"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* text = new QLabel(
      QStringLiteral("Random color schemes are totally random and hence you have no control over them."), this);
  text->setWordWrap(true);
  text->setMinimumWidth(260);
  row->addWidget(text, 1);
  layout->addLayout(row);
  layout->addWidget(OkCancel(this));
}

bool CRndColDlg::OnInitDialog() {
  // A null scheme gets a message but does not stop this dialog, which reads no setting from it;
  // UserColorDialog checks the clone again before returning it.
  if (m_pScheme == nullptr) WalertBox(MB_ICONSTOP, "Bad pointer in random color dialog");
  return true;
}

void CRndColDlg::keyPressEvent(QKeyEvent* event) {
  if (!HelpKey(event, nullptr)) QDialog::keyPressEvent(event);
}

// --- Hue, saturation and value ---

HsvSchD::HsvSchD(QWidget* parent) : QDialog(parent), m_Group(this) {
  setObjectName(QStringLiteral("153"));
  setWindowTitle(QStringLiteral("Hue Saturation Value color scheme"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* pairs = new QVBoxLayout;
  QSlider* slider = nullptr;
  QLineEdit* edit = nullptr;
  int bound = 0;
  // Binds the controls made by the latest SliderGroup call, since slider and edit are captured by
  // reference. The bindings are stored in call order (hue 0, saturation 1, value 2, range 3), and
  // the rows in OnInitDialog must keep that same order.
  const auto bind = [&](CDblSldrPair& pair) { m_Bindings[bound++] = &m_Group.Bind(pair, slider, edit); };

  QGroupBox* hue = SliderGroup(this, "Hue (base color)", "1034", "1035",
                               {"Red", "Yellow", "Green", "Cyan", "Blue", "Purple", "Red"}, slider, edit);
  auto* hueName = new QLabel(hue);
  hueName->setObjectName(QStringLiteral("1444"));
  static_cast<QGridLayout*>(hue->layout())->addWidget(hueName, 1, 1);
  bind(m_HuePair);
  pairs->addWidget(hue);
  pairs->addWidget(SliderGroup(this, "Saturation (purity)", "1043", "1044", {"Grey", "Pastel", "Colorful"}, slider, edit));
  bind(m_SatPair);
  pairs->addWidget(SliderGroup(this, "Value (brightness)", "1041", "1042", {"Dark", "Light"}, slider, edit));
  bind(m_ValPair);
  QGroupBox* range = SliderGroup(this, "Range", "1039", "1040", {"Narrow", "Medium", "Wide"}, slider, edit);
  bind(m_RangePair);
  auto* analogous = new QLabel(QStringLiteral("Use Medium to Narrow setting for an Analoguos Color Scheme"), range);
  static_cast<QGridLayout*>(range->layout())->addWidget(analogous, 2, 0, 1, 2);
  pairs->addWidget(range);
  top->addLayout(pairs, 1);

  auto* sampleColumn = new QVBoxLayout;
  sampleColumn->addWidget(PictureFrame(this, kSampleFrame, 160));
  auto* sample = new QPushButton(QStringLiteral("&Sample"), this);
  sample->setObjectName(QStringLiteral("1046"));
  // Without this the button would become the default one when it has the focus, and Enter would
  // take a sample instead of pressing OK.
  sample->setAutoDefault(false);
  sampleColumn->addWidget(sample);
  sampleColumn->addStretch(1);
  top->addLayout(sampleColumn);
  layout->addLayout(top);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Push F1 for help with HSV coloring"), this));
  bottom->addWidget(OkCancel(this));
  layout->addLayout(bottom);

  connect(sample, &QPushButton::clicked, this, [this] { ResampleAndReshow(); });
  // Every slider movement shows a new sample, even of the same values.
  connect(&m_Group, &CSldrPairGroup::scrolled, this, [this] { ResampleAndReshow(); });
}

HsvSchD::~HsvSchD() = default;

bool HsvSchD::OnInitDialog() {
  if (m_pHsv == nullptr) {
    WalertBox(MB_ICONSTOP, "Bad pointer to HSV dialog");
    return false;
  }
  // The scheme's values go into members, and the pairs below get pointers to those members. That
  // is why CopyToScheme can read the members after UpdateData(true).
  m_dHue = m_pHsv->GetHue();
  m_dSat = m_pHsv->GetSat();
  m_dVal = m_pHsv->GetVal();
  m_dRange = m_pHsv->GetHsvVar();
  struct Row {
    CDblSldrPair& pair;
    double* value;
    ParamRange<double> range;
  };
  const Row rows[] = {{m_HuePair, &m_dHue, CAsHsvSch::kHueRange},
                      {m_SatPair, &m_dSat, CAsHsvSch::kSatRange},
                      {m_ValPair, &m_dVal, CAsHsvSch::kValRange},
                      {m_RangePair, &m_dRange, CAsHsvSch::kHsvVarRange}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    CSldrPairBinding& b = *m_Bindings[i];
    // Row i takes binding i, so a row moved here without its bind call would drive another slider.
    // The format shows two decimals: 123.456 appears as 123.46.
    rows[i].pair.InitWithPointer(rows[i].value, rows[i].range.min, rows[i].range.max, &b.Buddy(), &b, &m_Group, 1,
                                 "%6.2f");
  }
  m_Group.UpdateData(false);
  // The flag is off only while the first sample is built and is then put back, so merely opening
  // the dialog does not change it. ResampleAndReshow, in contrast, leaves it off.
  const bool randomize = m_pHsv->m_bRandomizeOnBuild;
  m_pHsv->m_bRandomizeOnBuild = false;
  BuildSample();
  m_pHsv->m_bRandomizeOnBuild = randomize;
  return true;
}

void HsvSchD::CopyToScheme() {
  // This must come before the setters: it brings the controls' values into the members, which
  // would otherwise still hold the previous ones.
  m_Group.UpdateData(true);
  if (m_pHsv == nullptr) {
    g_Logger.Log(0, "USFD: bad m_pHsv pointer");
    return;
  }
  m_pHsv->SetHue(m_dHue);
  m_pHsv->SetSat(m_dSat);
  m_pHsv->SetVal(m_dVal);
  m_pHsv->SetHsvVar(m_dRange);
}

void HsvSchD::BuildSample() {
  // Each call draws a new seed, so unchanged settings still give a fresh sample. The result is
  // kept in m_pSample, replacing the one before, so a plain repaint shows the same colours again.
  // The scheme must not be null here; both callers check it first.
  m_pSample = std::make_unique<CTeskColScheme>(m_pHsv, NextRandom());
  ShowHueName();
  update();
}

void HsvSchD::ResampleAndReshow() {
  CopyToScheme();
  if (m_pHsv == nullptr) {
    g_Logger.Log(0, "m_pHsv == NULL in ResampleAndReshow");
    return;
  }
  m_pHsv->m_bRandomizeOnBuild = false;
  BuildSample();
}

void HsvSchD::ShowHueName() {
  const QString name = QString::fromUtf8(HsvHueName(m_HuePair.GetVal()));
  // paintEvent calls this too, so the label is written only when the name has changed; writing it
  // on every paint could ask for yet another paint. The name is passed through "%s" so that it is
  // never read as a format itself.
  if (GetControlTxt(this, "1444") != name) SetControlTxt(this, "1444", "%s", name.toUtf8().constData());
}

void HsvSchD::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // There is no sample until OnInitDialog has built one, and the frame stays empty until then.
  if (m_pSample == nullptr) return;
  QPainter painter(this);
  bool found = false;
  const RECT r = DialogRect(this, kSampleFrame, found);
  if (found) DrawColorScheme(&painter, &r, m_pSample.get());
  ShowHueName();
}

void HsvSchD::keyPressEvent(QKeyEvent* event) {
  if (!HelpKey(event, nullptr)) QDialog::keyPressEvent(event);
}

void HsvSchD::accept() {
  // A number still being typed has to be committed first, or CopyToScheme would store the value
  // from before the typing.
  m_Group.CommitFocusedEdit();
  CopyToScheme();
  QDialog::accept();
}

// --- Complementary colours ---

void CComplDlg::SetSampleClock(std::function<int()> clock) { SampleClock() = std::move(clock); }

CComplDlg::CComplDlg(QWidget* parent) : QDialog(parent), m_Group(this) {
  setObjectName(QStringLiteral("275"));
  setWindowTitle(QStringLiteral("Complementary Colors Scheme"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* pairs = new QVBoxLayout;
  QSlider* slider = nullptr;
  QLineEdit* edit = nullptr;
  QGroupBox* number = SliderGroup(this, "Number of base colors", "1012", "1013", {}, slider, edit);
  // The number of base colours takes binding 0 by itself; the loop below fills 1 to 6 in the order
  // of its rows. OnInitDialog counts on the same layout when it pairs row i with binding i + 1.
  m_Bindings[0] = &m_Group.Bind(m_NumPair, slider, edit);
  // This group was made without scale words, so row 1 of its grid is free for the hint.
  static_cast<QGridLayout*>(number->layout())
      ->addWidget(new QLabel(QStringLiteral("2 colors = complementary, 3 colors = triad"), number), 1, 0, 1, 2);
  pairs->addWidget(number);
  struct Row {
    const char* title;
    const char* slider;
    const char* edit;
    CDblSldrPair& pair;
  };
  const Row rows[] = {{"BaseHue", "1000", "1001", m_BaseHuePair},
                      {"Hue Variability", "1002", "1003", m_HueVarPair},
                      {"Saturation (colorfulness)", "1004", "1005", m_SatPair},
                      {"Saturation Variability", "1006", "1007", m_SatVarPair},
                      {"Value (brightness)", "1008", "1009", m_ValPair},
                      {"Value Variability", "1010", "1011", m_ValVarPair}};
  int bound = 1;
  for (const Row& row : rows) {
    pairs->addWidget(SliderGroup(this, row.title, row.slider, row.edit, {}, slider, edit));
    m_Bindings[bound++] = &m_Group.Bind(row.pair, slider, edit);
  }
  top->addLayout(pairs, 1);

  auto* pictures = new QVBoxLayout;
  pictures->addWidget(PictureFrame(this, kWheelFrame, 220));
  pictures->addWidget(PictureFrame(this, kSampleFrame, 160), 0, Qt::AlignHCenter);
  auto* sample = new QPushButton(QStringLiteral("Sample"), this);
  sample->setObjectName(QStringLiteral("1473"));
  sample->setAutoDefault(false);
  pictures->addWidget(sample, 0, Qt::AlignHCenter);
  pictures->addStretch(1);
  top->addLayout(pictures);
  layout->addLayout(top);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Use F1 to get help with this dialog"), this));
  bottom->addWidget(OkCancel(this));
  layout->addLayout(bottom);
  connect(sample, &QPushButton::clicked, this, [this] { OnSample(); });
}

CComplDlg::~CComplDlg() = default;

bool CComplDlg::OnInitDialog() {
  if (m_pScheme == nullptr) {
    WalertBox(MB_ICONSTOP, "m_pScheme==NULL in OnInitDialog(CComplDlg)");
    return false;
  }
  CSldrPairBinding* const* b = m_Bindings;
  // The pairs get values here, not pointers to members, so CopyToScheme reads them back with
  // GetIntVal and GetVal. The casts to int match the "%d" format, since this setting is a whole
  // number.
  m_NumPair.InitWithValue(static_cast<int>(m_pScheme->GetNumBaseCols()),
                          static_cast<int>(CComplSch::kNumBaseColsRange.min),
                          static_cast<int>(CComplSch::kNumBaseColsRange.max), &b[0]->Buddy(), b[0], &m_Group, 0, "%d");
  struct Row {
    CDblSldrPair& pair;
    double value;
    ParamRange<double> range;
  };
  const Row rows[] = {{m_BaseHuePair, m_pScheme->GetBaseHue(), CComplSch::kBaseHueRange},
                      {m_HueVarPair, m_pScheme->GetHueVar(), CComplSch::kHueVarRange},
                      {m_SatPair, m_pScheme->GetSat(), CComplSch::kSatRange},
                      {m_SatVarPair, m_pScheme->GetSatVar(), CComplSch::kSatVarRange},
                      {m_ValPair, m_pScheme->GetVal(), CComplSch::kValRange},
                      {m_ValVarPair, m_pScheme->GetValVar(), CComplSch::kValVarRange}};
  // The shift by one skips the binding of the number of base colours. Four decimals are shown, so
  // 0.25 appears as 0.2500.
  for (std::size_t i = 0; i < std::size(rows); ++i)
    rows[i].pair.InitWithValue(rows[i].value, rows[i].range.min, rows[i].range.max, &b[i + 1]->Buddy(), b[i + 1],
                               &m_Group, 0, "%6.4f");
  m_Group.UpdateData(false);
  return true;
}

void CComplDlg::CopyToScheme() {
  if (m_pScheme == nullptr) return;
  m_Group.UpdateData(true);
  // A negative number is raised to 0 before the cast, because -1 as unsigned would become a huge
  // count of colours.
  m_pScheme->SetNumBaseCols(static_cast<unsigned>(std::max(0, m_NumPair.GetIntVal())));
  m_pScheme->SetBaseHue(m_BaseHuePair.GetVal());
  m_pScheme->SetHueVar(m_HueVarPair.GetVal());
  m_pScheme->SetSat(m_SatPair.GetVal());
  m_pScheme->SetSatVar(m_SatVarPair.GetVal());
  m_pScheme->SetVal(m_ValPair.GetVal());
  m_pScheme->SetValVar(m_ValVarPair.GetVal());
}

void CComplDlg::OnSample() {
  // Only the seed changes here; the sample itself is made by the repaint that update() asks for.
  // The seed is kept, so later repaints use it again until the next press.
  m_iSampleSeed = SampleClock() ? SampleClock()() : static_cast<int>(std::clock());
  update();
}

void CComplDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  bool found = false;
  const RECT wheel = DialogRect(this, kWheelFrame, found);
  if (!found) return;
  const QRect wheelRect(wheel.left, wheel.top, wheel.right - wheel.left, wheel.bottom - wheel.top);
  painter.fillRect(wheelRect, kGrey);
  if (m_pScheme == nullptr) return;
  // Every repaint first copies the controls into the scheme, so the wheel and the sample below are
  // drawn from the same current settings. A null scheme has already returned, leaving a grey wheel
  // area.
  CopyToScheme();
  m_pScheme->m_bRandomizeOnBuild = false;
  painter.save();
  // Round caps reach half the pen's width beyond each end of a line, so the clip keeps the strokes
  // inside the wheel frame. The restore after the loop lifts it again; otherwise the sample, which
  // lies outside that frame, would not appear.
  painter.setClipRect(wheelRect);
  for (const WheelStroke& s :
       ComplColorWheel(wheel, m_pScheme->GetNumBaseCols(), m_pScheme->GetBaseHue(), m_pScheme->GetSat(),
                       m_pScheme->GetVal())) {
    painter.setPen(QPen(QColor(s.color.GetRed(), s.color.GetGreen(), s.color.GetBlue()), s.width, Qt::SolidLine,
                        Qt::RoundCap));
    painter.drawLine(s.from.x, s.from.y, s.to.x, s.to.y);
  }
  painter.restore();
  const RECT sample = DialogRect(this, kSampleFrame, found);
  if (!found) return;
  painter.fillRect(QRect(sample.left, sample.top, sample.right - sample.left, sample.bottom - sample.top), kGrey);
  // Made anew on every paint, unlike the HSV dialog's stored sample, so it follows the sliders;
  // the kept seed stops a repaint from picking another one.
  const CTeskColScheme colours(m_pScheme, m_iSampleSeed);
  DrawColorScheme(&painter, &sample, &colours);
}

void CComplDlg::keyPressEvent(QKeyEvent* event) {
  if (!HelpKey(event, "Complementary-Colors")) QDialog::keyPressEvent(event);
}

void CComplDlg::accept() {
  // The scheme takes what the boxes say now, not only what the last
  // repaint copied.
  m_Group.CommitFocusedEdit();
  CopyToScheme();
  QDialog::accept();
}

// --- The dispatcher ---

std::unique_ptr<CAsSchGen> UserColorDialog(const CAsSchGen* gen, CAppSettings& settings,
                                           const std::string& schemesDir, QWidget* parent,
                                           const ColorDialogRun& run) {
  g_Logger.Log(2, "UserColorDialog (%p) starting\n", static_cast<const void*>(gen));
  if (gen == nullptr) {
    g_Logger.Log(0, "UserColorDialog with bad input pointer:%p", static_cast<const void*>(gen));
    return nullptr;
  }
  const int id = gen->GetSchId();
  g_Logger.Log(2, "UserColorDialog (%p) schemename = %d\n", static_cast<const void*>(gen), id);
  // An empty run function means the normal modal loop. Callers can pass their own to drive the
  // dialogs in another way.
  const ColorDialogRun runDialog = run ? run : ColorDialogRun(&RunModal);
  // The dialogs write into this copy even before OK, for their previews, so the caller's scheme is
  // never touched. It is declared outside the switch because it must outlive the dialog that
  // points to it.
  std::unique_ptr<CAsSchGen> clone = gen->Clone();
  bool ok = false;
  switch (id) {
    case 1: {
      CRndColDlg dlg(parent);
      dlg.m_pScheme = clone.get();
      ok = dlg.OnInitDialog() && runDialog(dlg) == QDialog::Accepted;
      break;
    }
    case 2: {
      HsvSchD dlg(parent);
      // If the clone is not of the class its id promises, the cast gives null; OnInitDialog then
      // reports it and returns false, the dialog is not run, and the caller gets null. Case 4
      // works the same way.
      dlg.m_pHsv = dynamic_cast<CAsHsvSch*>(clone.get());
      ok = dlg.OnInitDialog() && runDialog(dlg) == QDialog::Accepted;
      break;
    }
    case 3: {
      g_Logger.Log(2, "Bmp scheme, about to clone\n");
      CBmpSchDlg dlg(CBmpSchDlg::ekSelectMode, dynamic_cast<CAsSchBmp*>(clone.get()), std::string(), settings,
                     schemesDir, parent);
      // Must be set before the run, so that the dialogs opened from inside this one go through the
      // same runner.
      dlg.SetDialogRunner(runDialog);
      // The second test makes sure that the accepted scheme is the clone and not one owned by the
      // dialog, which is destroyed at the end of this block.
      ok = RunBmpSchDlg(dlg, runDialog) == QDialog::Accepted && dlg.GetScheme() == clone.get();
      break;
    }
    case 4: {
      CComplDlg dlg(parent);
      dlg.m_pScheme = dynamic_cast<CComplSch*>(clone.get());
      ok = dlg.OnInitDialog() && runDialog(dlg) == QDialog::Accepted;
      break;
    }
    default: {
      const char* name = GetSchemeNameString(id);
      WalertBox(MB_ICONEXCLAMATION,
                "Don't know how to fine tune\nthis color scheme:\n%s\nDefault settings will be used. ",
                name != nullptr ? name : "");
      // With no dialog for this id the call still succeeds, and the caller gets an unedited clone
      // after the message.
      ok = true;
      break;
    }
  }
  // Null covers a cancelled dialog as well as a failed start, so the caller cannot tell the two
  // apart from the result.
  if (!ok || clone == nullptr) return nullptr;
  // Turned off for every kind of scheme, also for the default case, where no dialog has touched
  // the clone. Ownership of the clone passes to the caller.
  clone->m_bRandomizeOnBuild = false;
  return clone;
}
