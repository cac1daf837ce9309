// The main dialog bar, docked on the left of the main window: one panel per
// part of a picture (form, colour scheme, interpretation), each with its
// wizard setting, its list of types and its Set... button; below them Go,
// the three experiment buttons, tickle, multiple images and "Change
// Individual Colors...".
//
// The bar keeps a picture of its own, normally a copy of the active window's
// current picture. Every experiment starts from it and from what the lists
// say, replaces it with what it asks for and hands it to the active document.
// While one of the bar's settings dialogs is open the own picture is frozen.
#pragma once

#include <QDockWidget>
#include <functional>
#include <memory>

#include "model/AsGenerator.h"

class CBitmapButton;
class CMainFrame;
class CTolvaneApp;
class CTriTesk;
class CTriTeskDoc;
class QComboBox;
class QPushButton;

// The wizard settings the lists offer, and the description pair.
extern const char* const g_WizSettingTexts[5];
const char* GetWizSettingDesc(int value);
int GetWizSettingFromDesc(const char* text);
int GetWizSettingFromIndex(int index);

class CMainDialogBar : public QDockWidget {
  Q_OBJECT

 public:
  // The experiment radios.
  static constexpr int kRadioFixColors = 1210;
  static constexpr int kRadioForm = 1400;
  static constexpr int kRadioScheme = 1401;
  static constexpr int kRadioInterp = 1402;

  CMainDialogBar(CMainFrame& frame, CTolvaneApp& app);
  ~CMainDialogBar() override;

  // Fills the lists and makes the default own picture.
  void InitControls();
  // The own picture becomes a copy of the image (not while a dialog is open).
  void InitFromOtherTriTesk(const CTriTesk* image);
  // Selects the own picture's three types in the name lists.
  void InitDialogFromOwnTriTesk();
  const CTriTesk* GetOwnTriTesk() const { return m_pTriTesk.get(); }
  bool IsInDialog() const { return m_bInDialog; }

  static int GetWizardComboSetting(const QComboBox* combo);
  // The generator a panel's name list asks for: the own picture's (with its
  // seed) when the list shows its type, else the type's defaults with a new seed.
  std::unique_ptr<CAsLayGen> GetLayFromDialogSettings(int& seed);
  std::unique_ptr<CAsSchGen> GetSchFromDialogSettings(int& seed);
  std::unique_ptr<CAsIntGen> GetIntFromDialogSettings(int& seed);

  void TeskGoButton(int radio, int afterDialog);
  void OnLayBut();
  void OnColselBut();
  void OnIntBut();
  // Choose a type by name, then its settings.
  void RunChooseLayoutDialog();
  void RunChooseColorSchemeDialog();
  void RunChooseInterpretationDialog();
  void OnExperimentKey(int radio);
  void ChangeFormSettings();
  void ChangeColorSchemeSettings();
  void ChangeInterpretationSettings();
  void OnGoButton();
  void OnTickleBut();
  void OnMultipleBut();
  void OnFixSchBut();

  // The enable rules of every control, read now.
  void UpdateControls();

  QComboBox* FormWizard() const { return m_pFormWiz; }
  QComboBox* SchemeWizard() const { return m_pSchWiz; }
  QComboBox* InterpWizard() const { return m_pIntWiz; }
  QComboBox* FormNames() const { return m_pFormNames; }
  QComboBox* SchemeNames() const { return m_pSchNames; }
  QComboBox* InterpNames() const { return m_pIntNames; }

  // Where an experiment's request goes (the active document's
  // GenerateFromDialogBarData unless replaced, for tests).
  using GenerateFn = std::function<bool(CTriTeskDoc& doc, const CTriTesk* image, int lay, int sch, int in)>;
  void SetGenerateFunction(GenerateFn generate) { m_Generate = std::move(generate); }
  // The multi-image command of the active document (the main window's F12).
  void SetMultiImageCommand(std::function<void()> command) { m_MultiImage = std::move(command); }

 private:
  void CreateDefaultTriTesk();
  void FillWizardCombo(QComboBox* combo);
  // Enabled when the panel's wizard setting is one of the allowed ones.
  bool PanelAllows(const QComboBox* wizard, bool namesList) const;

  CMainFrame& m_rFrame;
  CTolvaneApp& m_rApp;
  std::unique_ptr<CTriTesk> m_pTriTesk;
  bool m_bInDialog = false;
  QComboBox* m_pSchNames;
  QComboBox* m_pSchWiz;
  QComboBox* m_pIntWiz;
  QComboBox* m_pIntNames;
  QComboBox* m_pFormWiz;
  QComboBox* m_pFormNames;
  QPushButton* m_pFormSet;
  QPushButton* m_pSchSet;
  QPushButton* m_pIntSet;
  QPushButton* m_pFixColors;
  CBitmapButton* m_pGo;
  CBitmapButton* m_pTickle;
  CBitmapButton* m_pMultiple;
  CBitmapButton* m_pGoLay;
  CBitmapButton* m_pGoInterp;
  CBitmapButton* m_pGoCol;
  GenerateFn m_Generate;
  std::function<void()> m_MultiImage;
};
