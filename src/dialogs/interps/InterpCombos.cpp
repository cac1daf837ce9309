/*
 * Supplies the pairs of functions that connect combo boxes to integer settings: fill loads the
 * rows and selects the current value, and read turns the selection back into a number. Some lists
 * go through the row text, some through shared helpers, and PositionCombo through the row index.
 * The functions returning a reference build their object once and share it; this works for several
 * boxes because the box is passed in on each call and no state is kept between calls.
 */
#include "dialogs/interps/InterpCombos.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <string>

#include "dialogs/controls/Combos.h"
#include "dialogs/frame/ComboBindings.h"
#include "foundation/MessageBox.h"

// The choice is read back as text, not as a row index, so rows can change places without changing
// what a choice means. Each row text must be one that fromText recognizes, and desc must give the
// same wording for the current value to be found.
ComboFns OwnEnumCombo(std::span<const EnumRow> (*rows)(), const char* (*desc)(int), int (*fromText)(std::string_view),
                      const char* noSelection, int fallback) {
  ComboFns f;
  f.sorted = false;
  f.fill = [rows, desc](QComboBox& box, int value) {
    SetComboSorted(&box, false);
    {
      // The blocker covers clear() alone and ends with this scope. Without it, emptying a box that
      // has a selection would signal an index change to its listeners.
      const QSignalBlocker block(&box);
      box.clear();
    }
    for (const EnumRow& row : rows()) ComboAddString(&box, row.text);
    ComboSelectString(&box, desc(value));
  };
  f.read = [fromText, noSelection, fallback](QComboBox& box) {
    std::string text;
    // With no row selected the user sees a message and the caller still gets a usable value, such
    // as AT_CRESCENT for ArabTypeCombo. The caller cannot tell that fallback from a real choice.
    if (!ComboGetSelectedText(&box, text)) {
      MsgBox("%s", noSelection);
      return fallback;
    }
    return fromText(text);
  };
  return f;
}

const ComboFns& OutFillCombo(int first, int last) {
  static const auto make = [](int a, int b) {
    ComboFns f;
    f.sorted = false;
    f.first = a;
    f.fill = [a, b](QComboBox& box, int value) {
      SetComboSorted(&box, false);
      InitOutFillCombo(&box, GetOutFillDesc(value), a, b);
    };
    f.read = [](QComboBox& box) { return GetOutFillFromCb(&box); };
    return f;
  };
  // All three variants are made on the first call, whichever is asked for, since a reference to a
  // lasting object has to be returned.
  static const ComboFns toRandom = make(OF_OUTLINED, OF_RANDOM);
  static const ComboFns toBoth = make(OF_OUTLINED, OF_OUTLINED_AND_FILLED);
  static const ComboFns all = make(OF_NONE, OF_RANDOM);
  // Only two ranges are matched exactly. Any other pair gets the full list from OF_NONE to
  // OF_RANDOM, so a new range needs its own static and its own test here.
  if (first == OF_OUTLINED && last == OF_RANDOM) return toRandom;
  if (first == OF_OUTLINED && last == OF_OUTLINED_AND_FILLED) return toBoth;
  return all;
}

namespace {

// An unsorted shared list filled with the text of the current value.
ComboFns ByDesc(void (*init)(QComboBox*, const char*), const char* (*desc)(int), int (*read)(const QComboBox*)) {
  return ByText(init, desc, read, false);
}

}  // namespace

const ComboFns& HorVerCombo() {
  static const ComboFns f = ByDesc(InitHorVerCombo, GetHorVerDesc, GetHorVerFromCb);
  return f;
}

const ComboFns& WarpColCombo() {
  static const ComboFns f = ByDesc(InitWarpColCombo, GetWarpColDesc, GetWarpColFromCb);
  return f;
}

const ComboFns& ArabTypeCombo() {
  static const ComboFns f = OwnEnumCombo(GetArabTypeRows, GetArabTypeDesc, EnumFromText<ArabType, GetArabTypeFromDesc>,
                                         "Could not get string selection, ArabType", AT_CRESCENT);
  return f;
}

const ComboFns& ArabCurveCombo() {
  static const ComboFns f =
      OwnEnumCombo(GetArabCurveRows, GetArabCurveDesc, EnumFromText<ArabCurve, GetArabCurveFromDesc>,
                   "Could not get string selection, ArabCurve", AC_INTERNAL);
  return f;
}

const ComboFns& DecorCombo() {
  static const ComboFns f = OwnEnumCombo(GetDecorRows, GetDecorDesc, EnumFromText<Decor, GetDecorFromDesc>,
                                         "Could not get string selection, Decoration", DC_RIBBED);
  return f;
}

const ComboFns& StarTypeCombo() {
  static const ComboFns f = [] {
    ComboFns c;
    // Sorting puts the rows in text order, so a row index does not stand for a star type. Filling
    // and reading therefore go through helpers that deal in the type's value.
    c.sorted = true;
    c.fill = [](QComboBox& box, int value) {
      SetComboSorted(&box, true);
      PopulateStarTypeCombo(&box, value);
    };
    c.read = [](QComboBox& box) { return GetStarTypeFromCb(&box); };
    return c;
  }();
  return f;
}

const ComboFns& SidednessCombo() {
  static const ComboFns f = ByDesc(InitSidednessCombo, GetSidednessDesc, GetSidednessFromCb);
  return f;
}

const ComboFns& InnerShapePresenceCombo() {
  static const ComboFns f =
      ByDesc(PopulateInnerShapePresenceCombo, GetInnerShapePresenceDesc, GetInnerShapePresenceFromCb);
  return f;
}

const ComboFns& AbstractLeafCombo() {
  static const ComboFns f = [] {
    ComboFns c;
    c.sorted = true;
    c.fill = [](QComboBox& box, int value) {
      SetComboSorted(&box, true);
      PopulateAbstractLeafCombo(&box, value);
    };
    c.read = [](QComboBox& box) { return GetAbstractLeafFromCb(&box); };
    return c;
  }();
  return f;
}

const ComboFns& ColorModeCombo() {
  static const ComboFns f = ByDesc(InitColorModeCombo, GetColorModeDesc, GetColorModeFromCb);
  return f;
}

const ComboFns& SpiralDirectionCombo() {
  static const ComboFns f =
      OwnEnumCombo(GetClockDirRows, GetClockDirDesc, EnumFromText<ClockDir, GetClockDirFromDesc>,
                   "Could not get string selection, SpiralDirection", 0);
  return f;
}

// The setting is the row index itself, so the order of the texts is part of its meaning. With
// "Center Lit" and "Side Lit" the values are 0 and 1; a text placed ahead of them would shift
// both. The texts are captured by value and outlive the caller's vector.
ComboFns PositionCombo(std::vector<std::string> texts, bool sorted) {
  ComboFns f;
  f.sorted = sorted;
  f.fill = [texts, sorted](QComboBox& box, int value) {
    SetComboSorted(&box, sorted);
    {
      const QSignalBlocker block(&box);
      box.clear();
    }
    for (const std::string& text : texts) ComboAddString(&box, text);
    // This has to follow the adding of rows, since it depends on their count. With two rows, 1
    // stays 1, while 2 and -1 both become row 0.
    const int position = value >= 0 && value < box.count() ? value : 0;
    const QSignalBlocker block(&box);
    box.setCurrentIndex(position);
  };
  // Qt gives -1 when nothing is selected. That becomes 0 without a message, unlike in
  // OwnEnumCombo.
  f.read = [](QComboBox& box) { return box.currentIndex() < 0 ? 0 : box.currentIndex(); };
  return f;
}

const ComboFns& AngOrientCombo() {
  static const ComboFns f = ByDesc(PopulateAngOrientCombo, GetAngOrientDesc, GetAngOrientFromCb);
  return f;
}
