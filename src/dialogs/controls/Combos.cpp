/*
 * Fills the dialogs' combo boxes and lists and turns the user's choice back into an enum value, a
 * generator id or a name. Each enumeration has one EnumCombo record, and its fill and read
 * functions share FillByText or FillByValue and ReadEnum. Items go in through ComboAddString and
 * are selected through ComboSelectString, which block the combo's signals so that filling it does
 * not look like a user's choice. Reading goes by the displayed text and not by the index, so
 * sorted and partly filled combos read back correctly.
 */
#include "dialogs/controls/Combos.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVariant>
#include <span>
#include <string_view>

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/VectorFolders.h"
#include "generators/layouts/TearDropData.h"
#include "model/Enums.h"
#include "model/GenFactory.h"
#include "model/ShapeCatalog.h"

namespace {

// The layout id that stands for all user forms. Which form is meant is carried by its bracketed
// name, so the id and the name have to travel together.
constexpr int kUserFormLayoutId = 25;
// The sort flag lives on the widget as a dynamic Qt property. A combo on which it was never set
// yields an invalid QVariant, which reads as false, so unsorted is the default.
constexpr const char* kSortedProperty = "zxSortedCombo";

const char* const kImageTypes[] = {"*.BMP", "*.TGA", "*.JPG", "*.PCX", "*.PNG", "*.GIF"};

// An empty prefix matches every text, so a search for "" ends at the first item.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// One enumeration's combo: its rows, the text-to-value lookup, the log lines
// and the fallback of a read with nothing selected.
struct EnumCombo {
  // A function and not a stored span, so the rows are fetched when a combo is filled and not while
  // the constants below are being initialised.
  std::span<const EnumRow> (*rows)();
  int (*fromDesc)(std::string_view);
  const char* initLog;  // null: no log when the default is not found
  const char* noSelectionLog;
  int fallback;
};

// Casts the result of each description lookup to int, so that lookups with different return types
// fit the one fromDesc pointer. F is a template argument because a plain function pointer could
// not carry it along.
template <auto F>
int FromDesc(std::string_view text) {
  return static_cast<int>(F(text));
}

const EnumCombo kOutFill{GetOutFillRows, FromDesc<GetOutFillFromDesc>, "InitOutFillCombo error, default:<%s>",
                         "Could not get string selection, OutFill", OF_FILLED};
const EnumCombo kClockDir{GetClockDirRows, FromDesc<GetClockDirFromDesc>, "InitClockDirCombo error, default:<%s>",
                          "Could not get string selection, ClockDir", 0};
const EnumCombo kSimShape{GetSimShapeRows, FromDesc<GetSimShapeFromDesc>, "InitSimShapeCombo error, default:<%s>",
                          "Could not get string selection, SimShape", 0};
const EnumCombo kSidedness{GetSidednessRows, FromDesc<GetSidednessFromDesc>,
                           "InitSidednessCombo error, default:<%s>", "Could not get string cb selection, Sidedness", 0};
// With a null initLog, FillByText passes over a default that is not in the list without a word.
const EnumCombo kShapeness{GetShapenessRows, FromDesc<GetShapenessFromDesc>, nullptr,
                           "Could not get string selection, Shapeness", SH_CLOSED_SHAPE};
const EnumCombo kColorMode{GetColorModeRows, FromDesc<GetColorModeFromDesc>,
                           "InitColorModeCombo error, default:<%s>", "Could not get string cb selection, ColorMode", 0};
const EnumCombo kHorVer{GetHorVerRows, FromDesc<GetHorVerFromDesc>, "InitHorVerCombo error, default:<%s>",
                        "Could not get string selection, HorVer", 0};
const EnumCombo kWarpCol{GetWarpColRows, FromDesc<GetWarpColFromDesc>, "InitWarpColCombo error, default:<%s>",
                         "Could not get string selection, WarpCol", 0};
const EnumCombo kSymm{GetSymmRows, FromDesc<GetSymmFromDesc>, "InitSymmCombo error, default:<%s>",
                      "Could not get string selection", SY_BOTH};
const EnumCombo kRibsType{GetRibsTypeRows, FromDesc<GetRibsTypeFromDesc>, "PopulateRibsTypeCombo error, default:<%s>",
                          "GetRibsTypeFromCb Could not get string selection", 0};
const EnumCombo kAngOrient{GetAngOrientRows, FromDesc<GetAngOrientFromDesc>,
                           "PopulateAngOrientCombo error, default:<%s>",
                           "GetAngOrientFromCb Could not get string selection", 0};
const EnumCombo kABShape{GetABShapeRows, FromDesc<GetABShapeFromDesc>, "PopulateABShapeCombo error, default:<%s>",
                         "GetABShapeFromCb Could not get string selection", AB_POINT};
const EnumCombo kGradShad{GetGradShadRows, FromDesc<GetGradShadFromDesc>, "PopulateGradShadCombo error, default:<%s>",
                          "GetGradShadFromCb Could not get string selection", GS_DISK};
const EnumCombo kInnerShapePresence{GetInnerShapePresenceRows, FromDesc<GetInnerShapePresenceFromDesc>,
                                    "PopulateInnerShapePresenceCombo error, default:<%s>",
                                    "GetInnerShapePresenceFromCb Could not get string selection", ISP_RANDOM};
// From here on the records belong to combos filled by value. FillByValue writes no log line, so
// their initLog is null.
const EnumCombo kPolyDraw{GetPolyDrawRows, FromDesc<GetPolyDrawFromDesc>, nullptr,
                          "GetPolyDrawFromCb Could not get string selection", PD_CLOSED_SHAPE};
const EnumCombo kWpItem{GetWpItemRows, FromDesc<GetWpItemFromDesc>, nullptr,
                        "GetWpItemFromCb Could not get string selection", 0};
const EnumCombo kBreakupType{GetBreakupTypeRows, FromDesc<GetBreakupTypeFromDesc>, nullptr,
                             "GetBreakupTypeFromCb Could not get string selection", 0};
const EnumCombo kRoseWindowDecor{GetRoseWindowDecorRows, FromDesc<GetRoseWindowDecorFromDesc>, nullptr,
                                 "GetRoseWindowDecorFromCb Could not get string selection", RWD_CIRCLE};
const EnumCombo kAbstractLeaf{GetAbstractLeafRows, FromDesc<GetAbstractLeafFromDesc>, nullptr,
                              "GetAbstractLeafFromCb Could not get string selection", 0};
const EnumCombo kStarType{GetStarTypeRows, FromDesc<GetStarTypeFromDesc>, nullptr,
                          "GetStarTypeFromCb Could not get string selection", ST_EMPTY_5};
const EnumCombo kSILineType{GetSILineTypeRows, FromDesc<GetSILineTypeFromDesc>, nullptr,
                            "GetSILineTypeFromCb Could not get string selection", 0};

void ClearCombo(QComboBox* combo) {
  QSignalBlocker block(combo);
  combo->clear();
}

// Empties the combo, adds the texts of rows first..last (values in row
// order) and selects the default when one is given.
void FillByText(QComboBox* combo, const EnumCombo& e, const char* defaultText, size_t first, size_t last) {
  if (combo == nullptr) return;
  ClearCombo(combo);
  const auto rows = e.rows();
  // Both ends are inclusive, and the size check cuts off a last that is too large. It also covers
  // an empty table, where a caller's size() - 1 wraps round to the largest size_t: the loop then
  // ends before its first row.
  for (size_t i = first; i <= last && i < rows.size(); ++i) ComboAddString(combo, rows[i].text);
  if (defaultText == nullptr) return;
  if (ComboSelectString(combo, defaultText) == CB_ERR && e.initLog != nullptr) g_Logger.Log(0, e.initLog, defaultText);
}

// Here the value is itself the row index, so the table must list its rows in value order from 0.
// Value 2 selects the text of rows[2]; a negative or too large value selects nothing. Unlike
// FillByText it does not empty the combo first, so items already there stay in front of the new
// ones, or among them if the combo is sorted.
void FillByValue(QComboBox* combo, const EnumCombo& e, int value) {
  if (combo == nullptr) return;
  const auto rows = e.rows();
  for (const EnumRow& row : rows) ComboAddString(combo, row.text);
  if (value >= 0 && static_cast<size_t>(value) < rows.size()) ComboSelectString(combo, rows[value].text);
}

// Goes from the text to the value because the index need not be the value: an OutFill combo filled
// from a later row has that row at index 0. A null combo counts as one with nothing selected and
// gives the fallback.
int ReadEnum(const QComboBox* combo, const EnumCombo& e) {
  std::string text;
  if (!ComboGetSelectedText(combo, text)) {
    g_Logger.Log(0, "%s", e.noSelectionLog);
    return e.fallback;
  }
  return e.fromDesc(text);
}

// The selected text, or a log line; the generator-name reads share it.
bool SelectedNameOrLog(const QComboBox* combo, std::string& text, const char* log) {
  if (ComboGetSelectedText(combo, text)) return true;
  g_Logger.Log(0, "%s", log);
  return false;
}

}  // namespace

// Affects only later calls of ComboAddString; items already present are not rearranged. Set it
// before the first item is added, since the insertion relies on the existing order.
void SetComboSorted(QComboBox* combo, bool sorted) {
  if (combo != nullptr) combo->setProperty(kSortedProperty, sorted);
}

void SetComboEditableAsTyped(QComboBox* combo) {
  if (combo == nullptr) return;
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // Has to follow setEditable(true), which creates the line edit together with Qt's default
  // completer. Left in place, that completer would extend the text while the user types. NoInsert
  // above keeps Enter from adding the typed text to the list.
  combo->setCompleter(nullptr);
}

bool IsComboSorted(const QComboBox* combo) {
  return combo != nullptr && combo->property(kSortedProperty).toBool();
}

// Returns the index at which the item landed, which in a sorted combo is often not the end. Adding
// "Cat" to a sorted "Ant", "Cat", "Dog" passes "Ant" and the equal "Cat", stops at "Dog" and
// returns 2, so equal texts stay in the order they were added. Duplicates are not refused.
int ComboAddString(QComboBox* combo, const std::string& text) {
  if (combo == nullptr) return CB_ERR;
  QSignalBlocker block(combo);
  const int selected = combo->currentIndex();
  int at = combo->count();
  if (IsComboSorted(combo)) {
    // After every item that does not sort after the new one.
    at = 0;
    while (at < combo->count() && CompareNoCase(combo->itemText(at).toStdString(), text) <= 0) ++at;
  }
  combo->insertItem(at, QString::fromStdString(text));
  // A combo shows no choice until one is made: adding to an empty list must
  // not select its first item.
  if (selected == -1) combo->setCurrentIndex(-1);
  return at;
}

// Takes the first item that begins with the text, ignoring case, so the list order decides between
// several matches: with "Leafy" before "Leaf", the text "leaf" selects "Leafy". Without a match
// the current selection stays as it was and CB_ERR is returned.
int ComboSelectString(QComboBox* combo, const std::string& text) {
  if (combo == nullptr) return CB_ERR;
  for (int i = 0; i < combo->count(); ++i) {
    if (StartsWithNoCase(combo->itemText(i).toStdString(), text)) {
      QSignalBlocker block(combo);
      combo->setCurrentIndex(i);
      return i;
    }
  }
  return CB_ERR;
}

// The list counterpart of ComboAddString, except that there is no flag to ask: items are placed in
// case-blind order on every call, so the list must be filled through here alone to stay sorted.
int ListAddString(QListWidget* list, const std::string& text) {
  if (list == nullptr) return CB_ERR;
  QSignalBlocker block(list);
  int at = 0;
  while (at < list->count() && CompareNoCase(list->item(at)->text().toStdString(), text) <= 0) ++at;
  list->insertItem(at, QString::fromStdString(text));
  return at;
}

int ListSelectString(QListWidget* list, const std::string& text) {
  if (list == nullptr) return CB_ERR;
  for (int i = 0; i < list->count(); ++i) {
    if (StartsWithNoCase(list->item(i)->text().toStdString(), text)) {
      QSignalBlocker block(list);
      list->setCurrentRow(i);
      return i;
    }
  }
  return CB_ERR;
}

// Reads the selected item of the list, so text typed into an editable combo is not what comes
// back. On false the caller's text is left untouched.
bool ComboGetSelectedText(const QComboBox* combo, std::string& text) {
  if (combo == nullptr || combo->currentIndex() < 0) return false;
  text = combo->itemText(combo->currentIndex()).toStdString();
  return true;
}

void InitOutFillCombo(QComboBox* combo, const char* defaultText, int first, int last) {
  // Both bounds are checked before returning, so a call with two wrong ones logs two lines. After
  // a refusal the combo keeps whatever it held.
  bool ok = true;
  if (first != OF_NONE && first != OF_OUTLINED) {
    g_Logger.Log(0, "Error initializing OutFill combo, eFirst in error");
    ok = false;
  }
  if (last != OF_OUTLINED_AND_FILLED && last != OF_RANDOM) {
    g_Logger.Log(0, "Error initializing OutFill combo, eLast in error");
    ok = false;
  }
  if (!ok) return;
  // The enum values serve directly as row indices, so the OutFill table must stay in value order.
  FillByText(combo, kOutFill, defaultText, static_cast<size_t>(first), static_cast<size_t>(last));
}
int GetOutFillFromCb(const QComboBox* combo) { return ReadEnum(combo, kOutFill); }

// Defines the fill and the read function of one enumeration from the same record, so that the
// texts shown are the texts looked up later. The fill offers the whole table; the last row is
// size() - 1 because FillByText takes an inclusive end.
#define ZX_BY_TEXT_COMBO(InitName, GetName, table)                                                   \
  void InitName(QComboBox* combo, const char* defaultText) {                                         \
    FillByText(combo, table, defaultText, 0, table.rows().size() - 1);                                \
  }                                                                                                  \
  int GetName(const QComboBox* combo) { return ReadEnum(combo, table); }

// The same pair for dialogs that hold the current setting as a number. The read function is
// identical, since the way a combo was filled does not matter to ReadEnum.
#define ZX_BY_VALUE_COMBO(InitName, GetName, table)                                 \
  void InitName(QComboBox* combo, int value) { FillByValue(combo, table, value); } \
  int GetName(const QComboBox* combo) { return ReadEnum(combo, table); }

ZX_BY_TEXT_COMBO(InitClockDirCombo, GetClockDirFromCb, kClockDir)
ZX_BY_TEXT_COMBO(InitSimShapeCombo, GetSimShapeFromCb, kSimShape)
ZX_BY_TEXT_COMBO(InitSidednessCombo, GetSidednessFromCb, kSidedness)
ZX_BY_TEXT_COMBO(InitShapenessCombo, GetShapenessFromCb, kShapeness)
ZX_BY_TEXT_COMBO(InitColorModeCombo, GetColorModeFromCb, kColorMode)
ZX_BY_TEXT_COMBO(InitHorVerCombo, GetHorVerFromCb, kHorVer)
ZX_BY_TEXT_COMBO(InitWarpColCombo, GetWarpColFromCb, kWarpCol)
ZX_BY_TEXT_COMBO(InitSymmCombo, GetSymmFromCb, kSymm)
ZX_BY_TEXT_COMBO(PopulateRibsTypeCombo, GetRibsTypeFromCb, kRibsType)
ZX_BY_TEXT_COMBO(PopulateAngOrientCombo, GetAngOrientFromCb, kAngOrient)
ZX_BY_TEXT_COMBO(PopulateABShapeCombo, GetABShapeFromCb, kABShape)
ZX_BY_TEXT_COMBO(PopulateGradShadCombo, GetGradShadFromCb, kGradShad)
ZX_BY_TEXT_COMBO(PopulateInnerShapePresenceCombo, GetInnerShapePresenceFromCb, kInnerShapePresence)
ZX_BY_VALUE_COMBO(PopulatePolyDrawCombo, GetPolyDrawFromCb, kPolyDraw)
ZX_BY_VALUE_COMBO(PopulateWpItemCombo, GetWpItemFromCb, kWpItem)
ZX_BY_VALUE_COMBO(PopulateBreakupTypeCombo, GetBreakupTypeFromCb, kBreakupType)
ZX_BY_VALUE_COMBO(PopulateRoseWindowDecorCombo, GetRoseWindowDecorFromCb, kRoseWindowDecor)
ZX_BY_VALUE_COMBO(PopulateAbstractLeafCombo, GetAbstractLeafFromCb, kAbstractLeaf)
ZX_BY_VALUE_COMBO(PopulateStarTypeCombo, GetStarTypeFromCb, kStarType)
ZX_BY_VALUE_COMBO(PopulateSILineTypeCombo, GetSILineTypeFromCb, kSILineType)

#undef ZX_BY_TEXT_COMBO
#undef ZX_BY_VALUE_COMBO

int InitLayoutNameCombo(QComboBox* combo, int mode, int layoutId, const char* userFormName) {
  if (combo == nullptr) return CB_ERR;
  // Must come before the first insertion. The combo is not emptied here, so a second call would
  // list the names twice.
  SetComboSorted(combo, true);
  for (const GenIdRow& row : g_LayoutIdTable) {
    if (row.name == nullptr || row.name[0] == '\0') continue;
    // In mode 2 the general entry for user forms gives way to the single forms, which are added
    // below in brackets.
    if (mode == 2 && row.id == kUserFormLayoutId) continue;
    ComboAddString(combo, row.name);
  }
  if (mode == 2) {
    AddUserFormsToCombo(combo, "DXF");
    AddUserFormsToCombo(combo, "WMF");
  }
  // The closing bracket makes the prefix search exact: "[Leaf]" does not match "[Leafy]". The name
  // has to be given as the list shows it, cut at the first dot.
  if (layoutId == kUserFormLayoutId && userFormName != nullptr && mode != 0)
    return ComboSelectString(combo, StrPrintf("[%s]", userFormName));
  // An id without a name falls back to "", which selects the first item of the combo.
  const char* name = GetLayoutNameString(layoutId);
  return ComboSelectString(combo, name != nullptr ? name : "");
}

void AddUserFormsToCombo(QComboBox* combo, const char* extension) {
  if (combo == nullptr || extension == nullptr) return;
  // An empty path means there is no folder to list; the combo then just gets no forms.
  const std::filesystem::path folder = GetUserFormsDir();
  if (folder.empty()) return;
  for (const std::string& file : ListFolder(folder, StrPrintf("*.%s", extension), true)) {
    // The name is cut at its first dot: "Leaf.old.dxf" is listed as "[Leaf]".
    const std::string name = file.substr(0, file.find('.'));
    if (name.empty()) continue;  // a hidden file has no name to show
    ComboAddString(combo, StrPrintf("[%s]", name.c_str()));
  }
}

int GetLayNameFromCb(const QComboBox* combo, std::string* userFormName) {
  std::string text;
  // Layout id 1 is the answer when nothing is selected; userFormName is then not written.
  if (!SelectedNameOrLog(combo, text, "GetLayNameFromCb error\n")) return 1;
  // The opening bracket marks a user form: "[Leaf]" loses its last character, then its first, and
  // the caller gets "Leaf" with id 25. A caller that passes no userFormName has the text looked up
  // as an ordinary layout name instead.
  if (!text.empty() && text.front() == '[' && userFormName != nullptr) {
    if (text.back() == ']') text.pop_back();
    *userFormName = text.substr(1);
    return kUserFormLayoutId;
  }
  return GetLayoutNumFromString(text.c_str());
}

void InitSchemeNameCombo(QComboBox* combo) {
  if (combo == nullptr) return;
  // No default is chosen here: on a combo with nothing selected, ComboAddString keeps it that way,
  // and the caller makes the selection.
  SetComboSorted(combo, true);
  for (const GenIdRow& row : g_SchemeIdTable)
    if (row.name != nullptr && row.name[0] != '\0') ComboAddString(combo, row.name);
}

int GetSchNameFromCb(const QComboBox* combo) {
  std::string text;
  // Nothing selected gives scheme id 1, after a log line.
  if (!SelectedNameOrLog(combo, text, "GetSchNameFromCb error\n")) return 1;
  return GetSchemeNumFromString(text.c_str());
}

int InitInterpNameCombo(QComboBox* combo, int interpId) {
  if (combo == nullptr) return CB_ERR;
  SetComboSorted(combo, true);
  for (const GenIdRow& row : g_InterpIdTable)
    if (row.name != nullptr && row.name[0] != '\0') ComboAddString(combo, row.name);
  // As with layouts, an id that has no name selects the first item through the empty text.
  const char* name = GetInterpNameString(interpId);
  return ComboSelectString(combo, name != nullptr ? name : "");
}

int GetIntNameFromCb(const QComboBox* combo) {
  std::string text;
  // The fallback id is 1 here too, so a caller cannot tell it from a real choice of that
  // interpretation; only the log shows the difference.
  if (!SelectedNameOrLog(combo, text, "GetIntNameFromCb error\n")) return 1;
  return GetInterpNumFromString(text.c_str());
}

void InitShapeCategoryCombo(QComboBox* combo, const char* category, const char* defaultShortName) {
  if (combo == nullptr) return;
  ClearCombo(combo);
  const char* cat = category != nullptr ? category : "";
  const std::string def = defaultShortName != nullptr ? defaultShortName : "";
  // A category without shapes leaves the combo empty, because it was cleared above.
  if (g_ShapeCatalog.GetNumShapesInCategory(cat) == 0) {
    g_Logger.LogText(0, std::string("No shapes in category:") + cat, {cat});
    return;
  }
  bool found = false;
  // The catalog is indexed across all categories, so the whole of it is walked and entries of
  // other categories are dropped by their full name.
  for (unsigned i = 0; i < g_ShapeCatalog.GetNumShapes(); ++i) {
    const char* shortName = g_ShapeCatalog.GetShortShapeNameFromIndex(i);
    const char* fullName = g_ShapeCatalog.GetShapeNameFromIndex(i);
    if (shortName == nullptr || fullName == nullptr) continue;
    // The entry itself must lie in the category: a short name that another
    // category shares is not listed a second time.
    if (!EqualsNoCase(fullName, MakeFullShapeName(cat, shortName))) continue;
    ComboAddString(combo, shortName);
    if (EqualsNoCase(shortName, def)) {
      // The default can be selected as soon as it is added: when a sorted combo later gets items
      // in front of it, QComboBox moves the current index along with the item.
      ComboSelectString(combo, def);
      found = true;
    }
  }
  if (!found)
    g_Logger.LogText(0, "The default value " + def + " was not found\nin the shape category " + cat + "\n", {def, cat});
}

void InitImageTypeCombo(QComboBox* combo, const char* defaultText) {
  if (combo == nullptr) return;
  ClearCombo(combo);
  for (const char* type : kImageTypes) ComboAddString(combo, type);
  // The default is matched without regard to case, so "*.jpg" finds "*.JPG". One that matches no
  // type leaves nothing selected and is not logged.
  if (defaultText != nullptr) ComboSelectString(combo, defaultText);
}
