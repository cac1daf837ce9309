// The command ids of the menus, accelerators and context menu. Each command's
// QAction carries its id in its object name ("cmd32809"), so tests and
// screenshots find it.
#pragma once

namespace cmd {
// File
constexpr int kNewSequence = 32809;
constexpr int kOpenPreset = 32879;
constexpr int kSavePreset = 32877;
constexpr int kSaveImage = 57603;
constexpr int kExportVector = 32870;
constexpr int kExportFormDxf = 32846;
constexpr int kPrintPreview = 57609;
constexpr int kPrintSetup = 57606;
constexpr int kPrint = 57607;
constexpr int kExit = 57665;
// Wizard
constexpr int kDrawMeAPicture = 32859;
constexpr int kWizardF7 = 32832;
constexpr int kTickle = 32799;
constexpr int kMultiGen = 32862;
// Edit
constexpr int kCopy = 57634;
constexpr int kPaste = 57637;
// View
constexpr int kImageSizeQuality = 32912;
constexpr int kTiling = 32835;
constexpr int kShowDpi = 32914;
constexpr int kZoomNormal = 32786;
constexpr int kZoomIn = 32784;
constexpr int kZoomOut = 32785;
constexpr int kThumbnails = 32843;
constexpr int kWebView = 32880;
// Presets
constexpr int kSaveFormPreset = 32871;
constexpr int kSaveInterpPreset = 32872;
constexpr int kSaveSchemePreset = 32875;
constexpr int kLoadFormPreset = 32873;
constexpr int kLoadInterpPreset = 32874;
constexpr int kLoadSchemePreset = 32876;
// Color Scheme
constexpr int kManageImageSchemes = 32848;
// Sequence
constexpr int kFirst = 32781;
constexpr int kPrevious = 32783;
constexpr int kNext = 32779;
constexpr int kLast = 32778;
constexpr int kSaveAll = 32916;
// Image Breeding
constexpr int kBreedFather = 32865;
constexpr int kBreedMother = 32864;
// Advanced
constexpr int kAdvancedSettings = 32910;
// Window
constexpr int kCascade = 57650;
constexpr int kTile = 57651;
// Help
constexpr int kTutorials = 32839;
constexpr int kHelpTopics = 57667;
constexpr int kShowTip = 32845;
constexpr int kTechSupport = 32777;
constexpr int kAbout = 57664;
constexpr int kHelp = 57670;
constexpr int kContextHelp = 57669;
// Accelerators and context menu only
constexpr int kPsTest = 32797;
constexpr int kSizeQualityTiling = 32918;
constexpr int kDeleteImage = 32908;
constexpr int kStop = 32793;
constexpr int kFormExperiment = 32850;
constexpr int kSchemeExperiment = 32851;
constexpr int kInterpExperiment = 32852;
constexpr int kChangeFormSettings = 32894;
constexpr int kChangeSchemeSettings = 32896;
constexpr int kChangeInterpSettings = 32898;
constexpr int kChangeForm = 32900;
constexpr int kChangeScheme = 32902;
constexpr int kChangeInterp = 32904;
constexpr int kChangeColors = 32906;
constexpr int kSequenceThumbnails = 1220;
}  // namespace cmd
