/*
 * Runs the docked control panel from which pictures are generated. It keeps its own picture,
 * m_pTriTesk, and three combos naming a form, a colour scheme and an interpretation. Buttons, keys
 * and settings dialogs turn the combos into generators, rebuild m_pTriTesk from them and pass it
 * to the active document with one wizard mode per part. Pictures arriving from elsewhere are
 * copied into m_pTriTesk and the combos follow them. InitControls has to run after the
 * constructor, since the constructor leaves the combos empty.
 */
#include "app/ui/MainDialogBar.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <strings.h>

#include "app/core/FixColors.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/BarArt.h"
#include "app/ui/ChooseDlg.h"
#include "app/ui/ColSchDlgs.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/NamdColsDlg.h"
#include "app/ui/MainFrame.h"
#include "dialogs/controls/Combos.h"
#include "dialogs/interps/UserInterpDialog.h"
#include "dialogs/layouts/UserLayoutDialog.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "foundation/VectorFolders.h"
#include "generators/layouts/UsrFormLay.h"
#include "model/GenFactory.h"
#include "model/TeskColScheme.h"
#include "model/TriTesk.h"
#include "vector/UserFormFiles.h"

// The position in this table is the number of the setting, and the wizard combos take their items
// from its start, so a combo's index is the setting itself. Reordering the texts would silently
// change what a chosen index means.
const char* const g_WizSettingTexts[5] = {"Full Auto", "Auto Settings", "Tickle And Set", "Fixed", "Manual"};

// Never returns null: a value outside 0..4 is logged and answered with the first text, so 7 gives
// "Full Auto".
const char* GetWizSettingDesc(int value) {
  if (value >= 0 && value < 5) return g_WizSettingTexts[value];
  g_Logger.Log(0, "GetWizSettingDesc(%d) - no description\n", value);
  return g_WizSettingTexts[0];
}

// Upper and lower case count as equal, so "manual" gives 4. A null or unknown text is logged and
// gives 0, which a caller cannot tell from a real "Full Auto".
int GetWizSettingFromDesc(const char* text) {
  for (int i = 0; i < 5; ++i)
    if (text != nullptr && strcasecmp(text, g_WizSettingTexts[i]) == 0) return i;
  g_Logger.Log(0, "GetWizSettingFromDesc(%s) - no match\n", text != nullptr ? text : "");
  return 0;
}

// Index and setting are the same number, so this is only a range check: 0..4 pass through and
// anything else becomes 0 (Full Auto) with a log line.
int GetWizSettingFromIndex(int index) {
  if (index >= 0 && index < 5) return index;
  g_Logger.Log(0, "GetWizSettingFromIndex(%d) - out of range\n", index);
  return 0;
}

namespace {

// The two texts of a bitmap button. They are filled by position in the constructor, status bar
// text first and mouse tip second, so swapping the fields would swap the texts on screen.
struct ToolTip {
  const char* status;
  const char* tip;
};

// The control's number becomes its object name, so it can be looked up by that number.
QComboBox* MakeCombo(QWidget* parent, int id) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::number(id));
  // With this policy the width comes from the fixed minimum of 14 characters and not from the
  // longest item, so a long name in a list cannot widen the whole bar.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(14);
  return combo;
}

}  // namespace

// Builds the widgets and connections only; the combos get their items, and the buttons their
// bitmaps, in InitControls.
CMainDialogBar::CMainDialogBar(CMainFrame& frame, CTolvaneApp& app)
    : QDockWidget(&frame), m_rFrame(frame), m_rApp(app) {
  setObjectName("MainDialogBar103");
  setWindowTitle("Zembrax");
  setFeatures(QDockWidget::NoDockWidgetFeatures);
  setAllowedAreas(Qt::LeftDockWidgetArea);
  // An empty widget takes the place of the dock's own title bar, so no caption is drawn above the
  // panels.
  setTitleBarWidget(new QWidget(this));
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(6, 6, 6, 6);

  // Builds one group: the wizard combo across both columns, with the names combo and the Set
  // button below it. The last three parameters are references to pointers, so the call itself
  // fills in the bar's members.
  const auto panel = [&](const char* title, int wizId, int namesId, int setId, QComboBox*& wizard, QComboBox*& names,
                         QPushButton*& set) {
    auto* box = new QGroupBox(title, body);
    auto* grid = new QGridLayout(box);
    wizard = MakeCombo(box, wizId);
    names = MakeCombo(box, namesId);
    set = new QPushButton("Set...", box);
    set->setObjectName(QString::number(setId));
    grid->addWidget(wizard, 0, 0, 1, 2);
    grid->addWidget(names, 1, 0);
    grid->addWidget(set, 1, 1);
    column->addWidget(box);
  };
  panel("Form - F4 key", 1192, 1194, 1191, m_pFormWiz, m_pFormNames, m_pFormSet);
  panel("Color Scheme - F5 key", 1196, 1198, 1195, m_pSchWiz, m_pSchNames, m_pSchSet);
  panel("Interpretation - F6 key", 1197, 1205, 1203, m_pIntWiz, m_pIntNames, m_pIntSet);

  const auto button = [&](int id, const char* caption, ToolTip texts) {
    auto* b = new CBitmapButton(caption, body);
    b->setObjectName(QString::number(id));
    b->setToolTip(texts.tip);
    b->setStatusTip(texts.status);
    return b;
  };
  // The caption is also the key of the button's bitmaps: InitControls passes the same strings to
  // LoadBitmaps, so the two lists must be changed together.
  m_pGo = button(1199, "GOBUT", {"Total image experimentation", "Total Experimentation!"});
  m_pGoLay = button(1200, "GOLAY", {"Form experimentation", "Re-generate with new form"});
  m_pGoCol = button(1201, "GOCOL", {"Color Scheme experimentation", "Re-generate with new colors"});
  m_pGoInterp = button(1202, "GOINTERP", {"Interpretation experimentation", "Re-generate with new interpretation"});
  m_pFixColors = new QPushButton("Change Individual Colors...", body);
  m_pFixColors->setObjectName("1210");
  m_pTickle = button(1211, "CTLF7", {"Tickle the settings of current image", "Ctrl-F7=Tickle!"});
  m_pMultiple = button(1212, "F12", {"Multiple Image Generation", "Create Multiple Image!"});

  column->addWidget(m_pGo, 0, Qt::AlignHCenter);
  auto* experiments = new QHBoxLayout;
  experiments->addWidget(m_pGoLay);
  experiments->addWidget(m_pGoCol);
  experiments->addWidget(m_pGoInterp);
  column->addLayout(experiments);
  column->addWidget(m_pFixColors);
  auto* more = new QHBoxLayout;
  more->addWidget(m_pTickle);
  more->addWidget(m_pMultiple);
  column->addLayout(more);
  column->addStretch(1);
  setWidget(body);

  // The bar is the context object of these connections, so Qt drops them when the bar is destroyed
  // and no lambda runs with a dangling this.
  connect(m_pGo, &QAbstractButton::clicked, this, [this] { OnGoButton(); });
  connect(m_pGoLay, &QAbstractButton::clicked, this, [this] { TeskGoButton(kRadioForm, 0); });
  connect(m_pGoCol, &QAbstractButton::clicked, this, [this] { TeskGoButton(kRadioScheme, 0); });
  connect(m_pGoInterp, &QAbstractButton::clicked, this, [this] { TeskGoButton(kRadioInterp, 0); });
  connect(m_pTickle, &QAbstractButton::clicked, this, [this] { OnTickleBut(); });
  connect(m_pMultiple, &QAbstractButton::clicked, this, [this] { OnMultipleBut(); });
  connect(m_pFixColors, &QPushButton::clicked, this, [this] { OnFixSchBut(); });
  connect(m_pFormSet, &QPushButton::clicked, this, [this] { OnLayBut(); });
  connect(m_pSchSet, &QPushButton::clicked, this, [this] { OnColselBut(); });
  connect(m_pIntSet, &QPushButton::clicked, this, [this] { OnIntBut(); });
  // A change of wizard setting changes what the panel's controls allow.
  for (QComboBox* wizard : {m_pFormWiz, m_pSchWiz, m_pIntWiz})
    connect(wizard, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
  // The controls depend on the state of the frame as well as on the wizard combos, so a change
  // there has to refresh them too.
  connect(&m_rFrame, &CMainFrame::StateChanged, this, [this] { UpdateControls(); });

  // The default route for TeskGoButton: the picture and the three modes go straight to the
  // document. TeskGoButton ignores the result.
  m_Generate = [](CTriTeskDoc& doc, const CTriTesk* image, int lay, int sch, int in) {
    return doc.GenerateFromDialogBarData(image, lay, sch, in);
  };
}

CMainDialogBar::~CMainDialogBar() = default;

// Signals are blocked because the first item added would move the index from -1 to 0 and run
// UpdateControls while the other combos may still be empty.
void CMainDialogBar::FillWizardCombo(QComboBox* combo) {
  const QSignalBlocker block(combo);
  combo->clear();
  // The lists offer the first count - 2 settings; Fixed and Manual are the program's.
  for (int i = 0; i < 3; ++i) combo->addItem(g_WizSettingTexts[i]);
  combo->setCurrentIndex(0);
}

// The order matters: the name lists must be filled before CreateDefaultTriTesk, which selects the
// new picture's names in them, and UpdateControls comes last, when all wizard combos have a
// selection.
void CMainDialogBar::InitControls() {
  InitLayoutNameCombo(m_pFormNames, 0, m_rApp.GetPrefLayGen(), m_rApp.GetPrefUserForm().c_str());
  FillWizardCombo(m_pFormWiz);
  InitSchemeNameCombo(m_pSchNames);
  FillWizardCombo(m_pSchWiz);
  InitInterpNameCombo(m_pIntNames, m_rApp.GetPrefIntGen());
  FillWizardCombo(m_pIntWiz);
  CreateDefaultTriTesk();
  for (auto [b, name] : {std::pair{m_pGo, "GOBUT"}, {m_pTickle, "CTLF7"}, {m_pMultiple, "F12"}, {m_pGoLay, "GOLAY"},
                         {m_pGoInterp, "GOINTERP"}, {m_pGoCol, "GOCOL"}}) {
    if (!b->LoadBitmaps(name)) g_Logger.Log(0, "Could not load the bitmaps of %s", name);
  }
  UpdateControls();
}

// Makes the bar's first picture from the preferred generators. If one of them cannot be made,
// m_pTriTesk is left as it was; while it is null, the settings buttons only log and return.
void CMainDialogBar::CreateDefaultTriTesk() {
  const auto lay = CAsLayGen::MakeDefaultLayGen(m_rApp.GetPrefLayGen());
  const auto sch = CAsSchGen::MakeDefaultColGen(m_rApp.GetPrefColGen());
  const auto in = CAsIntGen::MakeDefaultInterpGen(m_rApp.GetPrefIntGen());
  if (lay == nullptr || sch == nullptr || in == nullptr) {
    g_Logger.Log(0, "Could not generate initial default layout in dialog bar.");
    return;
  }
  // One random draw serves all three parts through neighbouring seeds: a draw of 500 gives 500 to
  // the form, 501 to the scheme and 502 to the interpretation.
  const int seed = GetNewRandomSeed();
  const CTeskLay form(lay.get(), seed);
  const CTeskColScheme scheme(sch.get(), seed + 1);
  const CTeskInterp interp(in.get(), seed + 2);
  m_pTriTesk = std::make_unique<CTriTesk>(&form, &scheme, &interp, m_rApp.GetPrefAspect());
  InitDialogFromOwnTriTesk();
}

// Takes over a copy of another picture and moves the combos to its names. A name the user has
// picked but not yet generated with is thereby replaced. A null image leaves the bar's picture
// unchanged.
void CMainDialogBar::InitFromOtherTriTesk(const CTriTesk* image) {
  // An open settings dialog keeps the picture it started from.
  if (m_bInDialog) return;
  if (image == nullptr) {
    g_Logger.Log(0, "CMainDialogBar::InitFromOtherTriTesk called with bad pointer:%p", static_cast<const void*>(image));
    return;
  }
  m_pTriTesk = std::make_unique<CTriTesk>(*image);
  InitDialogFromOwnTriTesk();
}

// Only the names combos follow the picture; the wizard settings stay as the user left them. A part
// whose type has no name string leaves its combo where it is.
void CMainDialogBar::InitDialogFromOwnTriTesk() {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "InitDialogFromOwnTriTesk, but NULL TriTesk!");
    return;
  }
  const auto select = [](QComboBox* combo, const char* name) {
    if (name != nullptr) ComboSelectString(combo, name);
  };
  select(m_pFormNames, GetLayoutNameString(m_pTriTesk->GetLayoutName()));
  select(m_pSchNames, GetSchemeNameString(m_pTriTesk->GetColSchemeName()));
  select(m_pIntNames, GetInterpNameString(m_pTriTesk->GetInterpName()));
}

// An empty combo has index -1, which is logged and read as 0 (Full Auto).
int CMainDialogBar::GetWizardComboSetting(const QComboBox* combo) {
  const int index = combo->currentIndex();
  if (index < 0) {
    g_Logger.Log(2, "GetWizardComboSetting strange return value:%d\n", index);
    return 0;
  }
  return GetWizSettingFromIndex(index);
}

// Turns the names combo into a generator. If it still shows the type of the bar's picture, the
// result is a clone of that picture's generator with its seed, so edited settings survive; another
// type gives a default generator and a new seed. The caller owns the result. On null, seed has not
// been set.
std::unique_ptr<CAsLayGen> CMainDialogBar::GetLayFromDialogSettings(int& seed) {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "Bad pointer GLFDS");
    return nullptr;
  }
  const int id = GetLayNameFromCb(m_pFormNames, nullptr);
  if (id == m_pTriTesk->GetLayoutName() && m_pTriTesk->GetAsLayGen() != nullptr) {
    seed = m_pTriTesk->GetLayRandSeed();
    return m_pTriTesk->GetAsLayGen()->Clone();
  }
  // A new User Form needs a drawing to draw: without one, one box says
  // where to put them, and no form is made (nor its settings opened).
  if (id == CAsUsrFormLay::kLayId && ListUserFormFiles(GetUserFormsDir()).empty()) {
    const std::string folder = GetUserFormsDir().string();
    NamingBox(MB_ICONEXCLAMATION,
              StrPrintf("There are no user forms in the folder\n%s\n\nPut DXF (.dxf) or WMF (.wmf) drawings there to "
                        "use them as forms.",
                        folder.c_str()),
              {folder});
    return nullptr;
  }
  seed = GetNewRandomSeed();
  return CAsLayGen::MakeDefaultLayGen(id);
}

// Works like GetLayFromDialogSettings: the same scheme type keeps the picture's settings and seed,
// while another type starts from defaults with a new seed.
std::unique_ptr<CAsSchGen> CMainDialogBar::GetSchFromDialogSettings(int& seed) {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "Bad pointer GSFDS");
    return nullptr;
  }
  const int id = GetSchNameFromCb(m_pSchNames);
  if (id == m_pTriTesk->GetColSchemeName() && m_pTriTesk->GetAsSchGen() != nullptr) {
    seed = m_pTriTesk->GetSchRandSeed();
    return m_pTriTesk->GetAsSchGen()->Clone();
  }
  seed = GetNewRandomSeed();
  return CAsSchGen::MakeDefaultColGen(id);
}

// The same rule for the interpretation: a clone with the old seed while the combo matches the
// picture, otherwise a default generator with a new one.
std::unique_ptr<CAsIntGen> CMainDialogBar::GetIntFromDialogSettings(int& seed) {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "Bad pointer GIFDS");
    return nullptr;
  }
  const int id = GetIntNameFromCb(m_pIntNames);
  if (id == m_pTriTesk->GetInterpName() && m_pTriTesk->GetAsIntGen() != nullptr) {
    seed = m_pTriTesk->GetIntRandSeed();
    return m_pTriTesk->GetAsIntGen()->Clone();
  }
  seed = GetNewRandomSeed();
  return CAsIntGen::MakeDefaultInterpGen(id);
}

// Generates a picture from what the bar shows. All three names combos are read whichever button
// was pressed, so a new name picked in another panel takes effect too; radio only decides which
// part gets its wizard setting as mode. afterDialog is 1 when the form's settings have just been
// edited.
void CMainDialogBar::TeskGoButton(int radio, int afterDialog) {
  if (!m_rFrame.CanGenerate()) return;
  CTriTeskDoc* doc = m_rFrame.GetActiveTeskDoc();
  if (doc == nullptr || m_pTriTesk == nullptr) return;
  // Qt keeps override cursors on a stack, so every way out below this line must restore once, or
  // the wait cursor stays.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int laySeed = 0;
  int schSeed = 0;
  int intSeed = 0;
  const auto lay = GetLayFromDialogSettings(laySeed);
  const auto sch = GetSchFromDialogSettings(schSeed);
  const auto in = GetIntFromDialogSettings(intSeed);
  if (lay == nullptr || sch == nullptr || in == nullptr) {
    QApplication::restoreOverrideCursor();
    return;
  }
  // The new picture is fully built, with the old one's aspect, before the assignment destroys the
  // old one.
  m_pTriTesk = std::make_unique<CTriTesk>(CTriTesk::CTriTeskFromGenerators(lay.get(), laySeed, sch.get(), schSeed,
                                                                           in.get(), intSeed, m_pTriTesk->GetAspect()));
  // Each part starts as fixed and the switch frees at most one. With kRadioScheme and "Auto
  // Settings" chosen, the modes are fixed, Auto Settings, fixed; kRadioFixColors leaves all three
  // fixed.
  int layMode = WIZ_FIXED;
  int schMode = WIZ_FIXED;
  int intMode = WIZ_FIXED;
  switch (radio) {
    case kRadioForm:
      layMode = GetWizardComboSetting(m_pFormWiz);
      // Settings just edited by hand are passed on as manual instead of Tickle And Set. Only
      // OnLayBut passes afterDialog as 1.
      if (layMode == WIZ_TICKLE_AND_SET && afterDialog == 1) layMode = WIZ_MANUAL;
      break;
    case kRadioScheme: schMode = GetWizardComboSetting(m_pSchWiz); break;
    case kRadioInterp: intMode = GetWizardComboSetting(m_pIntWiz); break;
    case kRadioFixColors: break;
    default:
      g_Logger.Log(0, "Bad iRad in TeskGoButton(%d)", radio);
      QApplication::restoreOverrideCursor();
      return;
  }
  m_Generate(*doc, m_pTriTesk.get(), layMode, schMode, intMode);
  QApplication::restoreOverrideCursor();
  m_rFrame.UpdateCommandStates();
}

// Edits the form's settings, then generates with them. The edited form is first put into
// m_pTriTesk, because TeskGoButton asks GetLayFromDialogSettings again, and that returns the
// edited generator and seed only while the picture's form type matches the combo. A null result
// from the dialog leaves the picture alone and generates nothing.
void CMainDialogBar::OnLayBut() {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "Bad pointer OLB");
    return;
  }
  // While this is set, InitFromOtherTriTesk returns at once, so the picture whose other parts are
  // reused below cannot be swapped during the dialog. Every way out has to clear it, or the bar
  // would stop following pictures.
  m_bInDialog = true;
  int seed = 0;
  const auto gen = GetLayFromDialogSettings(seed);
  // The dialog gets the address of the seed, so it can change the seed as well as the settings.
  const auto edited = gen != nullptr ? UserLayoutDialog(gen.get(), &seed, &m_rFrame) : nullptr;
  if (edited != nullptr) {
    const CTeskLay form(edited.get(), seed);
    m_pTriTesk = std::make_unique<CTriTesk>(&form, m_pTriTesk->GetTeskColScheme(), m_pTriTesk->GetTeskInterp(),
                                            m_pTriTesk->GetAspect());
  }
  m_bInDialog = false;
  if (edited != nullptr) TeskGoButton(kRadioForm, 1);
}

// The colour scheme's counterpart of OnLayBut: the edited scheme replaces the one in m_pTriTesk,
// form and interpretation are kept, and TeskGoButton then finds the edited settings there. The
// seed stays the one GetSchFromDialogSettings gave, as the dialog does not receive it.
void CMainDialogBar::OnColselBut() {
  g_Logger.Log(2, "CMainDialogBar::OnColselBut starting...");
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "Bad pointer OCB");
    return;
  }
  m_bInDialog = true;
  int seed = 0;
  const auto gen = GetSchFromDialogSettings(seed);
  g_Logger.Log(2, "pCurrGen = %p, about to call UserColorDialog\n", static_cast<const void*>(gen.get()));
  const auto edited = gen != nullptr ? UserColorDialog(gen.get(), m_rApp, m_rApp.GetSchemesDir(), &m_rFrame) : nullptr;
  g_Logger.Log(2, "pNewGen = %p\n", static_cast<const void*>(edited.get()));
  g_Logger.Log(2, "CMainDialogBar::OnColselBut half way...");
  if (edited != nullptr) {
    const CTeskColScheme scheme(edited.get(), seed);
    m_pTriTesk = std::make_unique<CTriTesk>(m_pTriTesk->GetTeskLay(), &scheme, m_pTriTesk->GetTeskInterp(),
                                            m_pTriTesk->GetAspect());
  }
  m_bInDialog = false;
  if (edited != nullptr) {
    g_Logger.Log(2, "CMainDialogBar::OnColselBut about to call OnCoshcBut..");
    TeskGoButton(kRadioScheme, 0);
  }
}

// As OnColselBut, with the interpretation replaced and the form and scheme kept.
void CMainDialogBar::OnIntBut() {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "Bad pointer OIB");
    return;
  }
  m_bInDialog = true;
  int seed = 0;
  const auto gen = GetIntFromDialogSettings(seed);
  const auto edited = gen != nullptr ? UserInterpDialog(gen.get(), &m_rFrame) : nullptr;
  if (edited != nullptr) {
    const CTeskInterp interp(edited.get(), seed);
    m_pTriTesk = std::make_unique<CTriTesk>(m_pTriTesk->GetTeskLay(), m_pTriTesk->GetTeskColScheme(), &interp,
                                            m_pTriTesk->GetAspect());
  }
  m_bInDialog = false;
  if (edited != nullptr) TeskGoButton(kRadioInterp, 0);
}

// Lets the user pick a form type, then goes on to that form's settings. Cancelling the choice
// changes nothing.
void CMainDialogBar::RunChooseLayoutDialog() {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "NULL tritesk in RunChooseLayoutDialog");
    return;
  }
  CChooseTypeDlg dialog(CChooseTypeDlg::Layout, m_pTriTesk->GetLayoutName(), m_rApp.GetPrefUserForm(), &m_rFrame);
  if (RunModal(dialog) != QDialog::Accepted) return;
  // OnLayBut reads the type from the combo, so the choice must be selected there before the call.
  // A type without a name string leaves the earlier selection in force.
  if (const char* name = GetLayoutNameString(dialog.GetTypeId())) ComboSelectString(m_pFormNames, name);
  // Tickle And Set is the one setting whose Set button is enabled, so the panel then agrees with
  // the dialog being opened. TeskGoButton also reads its mode from here afterwards.
  m_pFormWiz->setCurrentIndex(WIZ_TICKLE_AND_SET);
  OnLayBut();
}

void CMainDialogBar::RunChooseColorSchemeDialog() {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "NULL tritesk in RunChooseColorSchemeDialog");
    return;
  }
  CChooseTypeDlg dialog(CChooseTypeDlg::Scheme, m_pTriTesk->GetColSchemeName(), {}, &m_rFrame);
  if (RunModal(dialog) != QDialog::Accepted) return;
  if (const char* name = GetSchemeNameString(dialog.GetTypeId())) ComboSelectString(m_pSchNames, name);
  m_pSchWiz->setCurrentIndex(WIZ_TICKLE_AND_SET);
  OnColselBut();
}

void CMainDialogBar::RunChooseInterpretationDialog() {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "NULL tritesk in RunChooseInterpretationDialog");
    return;
  }
  CChooseTypeDlg dialog(CChooseTypeDlg::Interp, m_pTriTesk->GetInterpName(), {}, &m_rFrame);
  if (RunModal(dialog) != QDialog::Accepted) return;
  if (const char* name = GetInterpNameString(dialog.GetTypeId())) ComboSelectString(m_pIntNames, name);
  m_pIntWiz->setCurrentIndex(WIZ_TICKLE_AND_SET);
  OnIntBut();
}

// CanAddImage is asked here in addition to the CanGenerate test in TeskGoButton. The check on
// radio is a plain range, so it relies on kRadioForm being the lowest and kRadioInterp the highest
// of the three experiment values.
void CMainDialogBar::OnExperimentKey(int radio) {
  if (!m_rFrame.CanAddImage()) return;
  if (radio < kRadioForm || radio > kRadioInterp) {
    g_Logger.Log(0, "Bad radio: %d", radio);
    return;
  }
  TeskGoButton(radio, 0);
}

// Skips the choice of type: the settings opened are those of the type now in the names combo.
void CMainDialogBar::ChangeFormSettings() {
  m_pFormWiz->setCurrentIndex(WIZ_TICKLE_AND_SET);
  OnLayBut();
}

void CMainDialogBar::ChangeColorSchemeSettings() {
  m_pSchWiz->setCurrentIndex(WIZ_TICKLE_AND_SET);
  OnColselBut();
}

void CMainDialogBar::ChangeInterpretationSettings() {
  m_pIntWiz->setCurrentIndex(WIZ_TICKLE_AND_SET);
  OnIntBut();
}

// With an active document and a picture in the bar, the document makes the next image itself
// through OnF7, without being handed m_pTriTesk; otherwise a new sequence is started.
void CMainDialogBar::OnGoButton() {
  g_Logger.Log(2, "CMainDialogBar::OnGoButton\n");
  if (!m_rFrame.CanGenerate() || m_rFrame.IsBatchRunning()) return;
  if (CTriTeskDoc* doc = m_rFrame.GetActiveTeskDoc(); doc != nullptr && m_pTriTesk != nullptr) {
    g_Logger.Log(2, "   CMainDialogBar::OnGoButton calling pActiveDoc->OnF7() \n");
    doc->OnF7();
  } else {
    g_Logger.Log(2, "   CMainDialogBar::OnGoButton calling theApp.CreateNewTriTeskSequence ()... \n");
    m_rFrame.OnNewSequence();
  }
  m_rFrame.UpdateCommandStates();
}

void CMainDialogBar::OnTickleBut() {
  if (!m_rFrame.CanGenerate()) return;
  if (CTriTeskDoc* doc = m_rFrame.GetActiveTeskDoc(); doc != nullptr && m_pTriTesk != nullptr)
    doc->OnTickle();
  else
    m_rFrame.OnNewSequence();
  m_rFrame.UpdateCommandStates();
}

// Refused while images are still to do. With a document and a picture the work is left to the
// m_MultiImage callback, and nothing is generated if none is set.
void CMainDialogBar::OnMultipleBut() {
  if (!m_rFrame.CanGenerate() || m_rFrame.GetMaxImagesToDo() > 0) return;
  if (m_rFrame.GetActiveTeskDoc() != nullptr && m_pTriTesk != nullptr) {
    if (m_MultiImage) m_MultiImage();
  } else {
    m_rFrame.OnNewSequence();
  }
  m_rFrame.UpdateCommandStates();
}

// Edits single colours of the picture. The interpretation supplies the list of named colours and
// the scheme the colour variation; both follow the combos, so a newly picked name starts from that
// type's defaults.
void CMainDialogBar::OnFixSchBut() {
  if (m_pTriTesk == nullptr) {
    g_Logger.Log(0, "Bad pointer OFB");
    return;
  }
  m_bInDialog = true;
  int intSeed = 0;
  int schSeed = 0;
  const auto interp = GetIntFromDialogSettings(intSeed);
  const auto scheme = GetSchFromDialogSettings(schSeed);
  if (scheme == nullptr) {
    g_Logger.Log(0, "pAsSchGen==NULL in onfixschbut");
    m_bInDialog = false;
    return;
  }
  if (interp == nullptr) {
    // No interpretation to take the colours: nothing to edit.
    g_Logger.Log(0, "Bad pointers in onfixschbut");
    m_bInDialog = false;
    return;
  }
  CNamdColsDlg dialog(&m_rFrame);
  interp->GetNamedCols(dialog.m_NamedCols);
  dialog.m_dColorVar = scheme->GetColorVar();
  if (const CTeskColScheme* colours = m_pTriTesk->GetTeskColScheme())
    ShowSchemeColorsInFreeParts(dialog.m_NamedCols, *colours);
  // The named colours and the variation have to be in the dialog's members before this call. After
  // acceptance the same members hold what ImageWithFixedColors is given.
  dialog.OnInitDialog();
  std::unique_ptr<CTriTesk> image;
  if (RunModal(dialog) == QDialog::Accepted)
    image = ImageWithFixedColors(*m_pTriTesk, *interp, intSeed, *scheme, schSeed, dialog.m_NamedCols,
                                 dialog.m_dColorVar);
  m_bInDialog = false;
  if (image == nullptr) return;
  m_pTriTesk = std::move(image);
  // All three modes are fixed for this value, so no part is handed over with its wizard setting.
  TeskGoButton(kRadioFixColors, 0);
}

// Tells whether a panel's names list (namesList true) or its Set button may be used. Full Auto
// allows neither, Auto Settings only the list, Tickle And Set both. A combo not yet filled has
// index -1, which is logged and allows nothing.
bool CMainDialogBar::PanelAllows(const QComboBox* wizard, bool namesList) const {
  const int setting = wizard->currentIndex();
  if (setting < 0 || setting > 2) {
    g_Logger.Log(0, "GWCS: in layout selection");
    return false;
  }
  if (namesList) return setting == WIZ_AUTO_SETTINGS || setting == WIZ_TICKLE_AND_SET;
  return setting == WIZ_TICKLE_AND_SET;
}

// Recomputes every enabled state from the frame, the application and the wizard combos, keeping no
// state of its own, so it can be called at any time and any number of times.
void CMainDialogBar::UpdateControls() {
  const bool canGenerate = m_rFrame.CanGenerate();
  const bool hasDoc = m_rFrame.GetActiveTeskDoc() != nullptr;
  const bool batch = m_rFrame.IsBatchRunning();
  const unsigned toDo = m_rFrame.GetMaxImagesToDo();
  // No document is required here, because OnGoButton starts a new sequence when there is none. The
  // Tickle and Multiple buttons below do require one.
  m_pGo->setEnabled(canGenerate && toDo == 0);
  for (CBitmapButton* b : {m_pGoLay, m_pGoCol, m_pGoInterp}) b->setEnabled(hasDoc && !batch && canGenerate);
  m_pTickle->setEnabled(hasDoc && canGenerate && toDo == 0);
  m_pMultiple->setEnabled(hasDoc && canGenerate && toDo == 0);
  // An open document is not enough: it must already hold images whose colours can be changed.
  m_pFixColors->setEnabled(canGenerate && m_rFrame.ActiveDocHasImages());
  m_pFormSet->setEnabled(canGenerate && PanelAllows(m_pFormWiz, false));
  m_pSchSet->setEnabled(canGenerate && PanelAllows(m_pSchWiz, false));
  m_pIntSet->setEnabled(canGenerate && PanelAllows(m_pIntWiz, false));
  m_pFormNames->setEnabled(canGenerate && PanelAllows(m_pFormWiz, true));
  m_pSchNames->setEnabled(canGenerate && PanelAllows(m_pSchWiz, true));
  m_pIntNames->setEnabled(canGenerate && PanelAllows(m_pIntWiz, true));
  // The wizard combos are locked during a batch and while no document is open. The names lists and
  // Set buttons above do not test either condition themselves.
  const bool wizards = !batch && canGenerate && m_rApp.GetOpenDocs() > 0;
  for (QComboBox* wizard : {m_pFormWiz, m_pSchWiz, m_pIntWiz}) wizard->setEnabled(wizards);
}
