// Drop-down lists of the dialogs: enumeration values, generator names, the
// shapes of one catalogue category and image file types. The texts come from
// the description tables, so a list, a preset and a generator name the same
// value by the same words.
//
// A combo marked sorted (SetComboSorted) keeps its items in alphabetical
// order ignoring case, as every list of generator names does; other combos
// keep the order items were added in. Selecting by text picks the first item
// whose text begins with the text, ignoring case. Filling and selecting from
// code never emits the combo's change signals, so a dialog reacts only to the
// user's choices. Failures are level-0 log lines; a read with nothing selected
// gives the function's fallback value.
#pragma once

#include <QString>
#include <string>

class QComboBox;
class QListWidget;

constexpr int CB_ERR = -1;

// Sorted style (items kept in order ignoring case) or insertion order.
void SetComboSorted(QComboBox* combo, bool sorted);
// An editable combo whose typed text stays as typed: no completion from the
// list (a typed size of 100 must not become the listed 1000) and nothing
// typed is added to the list.
void SetComboEditableAsTyped(QComboBox* combo);
bool IsComboSorted(const QComboBox* combo);
// Adds one item in the combo's style; returns its index. Nothing is selected by adding.
int ComboAddString(QComboBox* combo, const std::string& text);
// Selects the first item, from the top, whose text begins with the text
// ignoring case: its index, or CB_ERR with the selection left as it was.
int ComboSelectString(QComboBox* combo, const std::string& text);
// The selected item's text; false when nothing is selected.
bool ComboGetSelectedText(const QComboBox* combo, std::string& text);

// List boxes of names, which keep their entries sorted ignoring case as the
// combos of the sorted style do. Adding selects nothing; selecting by text
// picks the first entry, from the top, whose text begins with the text
// ignoring case (CB_ERR and the selection left as it was when none does).
// Neither emits the list's signals.
int ListAddString(QListWidget* list, const std::string& text);
int ListSelectString(QListWidget* list, const std::string& text);

// Enumeration combos. "By text" fills empty the combo, add every text in
// value order and select the default when one is given (logging when no item
// matches); "by value" fills append the texts to what the combo holds and
// select the given value's text.
void InitOutFillCombo(QComboBox* combo, const char* defaultText, int first, int last);
int GetOutFillFromCb(const QComboBox* combo);
void InitClockDirCombo(QComboBox* combo, const char* defaultText);
int GetClockDirFromCb(const QComboBox* combo);
void InitSimShapeCombo(QComboBox* combo, const char* defaultText);
int GetSimShapeFromCb(const QComboBox* combo);
void InitSidednessCombo(QComboBox* combo, const char* defaultText);
int GetSidednessFromCb(const QComboBox* combo);
void InitShapenessCombo(QComboBox* combo, const char* defaultText);
int GetShapenessFromCb(const QComboBox* combo);
void InitColorModeCombo(QComboBox* combo, const char* defaultText);
int GetColorModeFromCb(const QComboBox* combo);
void InitHorVerCombo(QComboBox* combo, const char* defaultText);
int GetHorVerFromCb(const QComboBox* combo);
void InitWarpColCombo(QComboBox* combo, const char* defaultText);
int GetWarpColFromCb(const QComboBox* combo);
void InitSymmCombo(QComboBox* combo, const char* defaultText);
int GetSymmFromCb(const QComboBox* combo);
void PopulateRibsTypeCombo(QComboBox* combo, const char* defaultText);
int GetRibsTypeFromCb(const QComboBox* combo);
void PopulateAngOrientCombo(QComboBox* combo, const char* defaultText);
int GetAngOrientFromCb(const QComboBox* combo);
void PopulateABShapeCombo(QComboBox* combo, const char* defaultText);
int GetABShapeFromCb(const QComboBox* combo);
void PopulateGradShadCombo(QComboBox* combo, const char* defaultText);
int GetGradShadFromCb(const QComboBox* combo);
void PopulateInnerShapePresenceCombo(QComboBox* combo, const char* defaultText);
int GetInnerShapePresenceFromCb(const QComboBox* combo);
void PopulatePolyDrawCombo(QComboBox* combo, int value);
int GetPolyDrawFromCb(const QComboBox* combo);
void PopulateWpItemCombo(QComboBox* combo, int value);
int GetWpItemFromCb(const QComboBox* combo);
void PopulateBreakupTypeCombo(QComboBox* combo, int value);
int GetBreakupTypeFromCb(const QComboBox* combo);
void PopulateRoseWindowDecorCombo(QComboBox* combo, int value);
int GetRoseWindowDecorFromCb(const QComboBox* combo);
void PopulateAbstractLeafCombo(QComboBox* combo, int value);
int GetAbstractLeafFromCb(const QComboBox* combo);
void PopulateStarTypeCombo(QComboBox* combo, int value);
int GetStarTypeFromCb(const QComboBox* combo);
void PopulateSILineTypeCombo(QComboBox* combo, int value);
int GetSILineTypeFromCb(const QComboBox* combo);

// Generator-name combos; they make the combo sorted.
// Mode 0 (the generator chooser, the main bar) lists every layout with
// "User Form"; mode 2 (draw me a picture) lists the layouts without it and
// then each user-form file as "[name]". Selects the id's entry, or in mode 2
// the user form "[userFormName]" when the id is the user form's. Returns the
// selected index or CB_ERR.
int InitLayoutNameCombo(QComboBox* combo, int mode, int layoutId, const char* userFormName);
// One "[name]" item per file of the user-forms folder with the extension (any
// case), the name cut at its first '.'.
void AddUserFormsToCombo(QComboBox* combo, const char* extension);
// The selected layout id; a "[name]" item gives the user form's id, 25, and
// the name when a buffer is given. Nothing selected: a log line and 1.
int GetLayNameFromCb(const QComboBox* combo, std::string* userFormName);
void InitSchemeNameCombo(QComboBox* combo);
int GetSchNameFromCb(const QComboBox* combo);
int InitInterpNameCombo(QComboBox* combo, int interpId);
int GetIntNameFromCb(const QComboBox* combo);

// The short names of one catalogue category, the default selected.
void InitShapeCategoryCombo(QComboBox* combo, const char* category, const char* defaultShortName);
// "*.BMP", "*.TGA", "*.JPG", "*.PCX", "*.PNG", "*.GIF": index = image type.
void InitImageTypeCombo(QComboBox* combo, const char* defaultText);
