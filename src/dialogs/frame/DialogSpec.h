// A settings dialog declared as data: the table of its controls in the order
// the dialog shows them, bound to the accessors of the generator it edits,
// plus the few rules of its own. The frame (SettingsDialog) builds the
// widgets from the table, runs the transfer, the "Sample" button, the seed
// ring and the preview; a dialog's file holds only its table and its rules.
// docs/dialogs.md shows a whole declaration.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"

class QComboBox;
class SettingsDialog;

enum class ControlKind {
  IntPair,  // slider with a buddy edit for a whole number
  DblPair,  // slider (0..10000) with a buddy edit for a double
  Combo,    // drop-down list of an enumeration's texts
  Check,    // check box: checked = true
  Radio,    // radio group: index i stands for values[i]
};

// When the controls reach the generator.
enum class TransferTiming {
  AtPaint,  // layout dialogs: every change transfers, then rebuilds the preview
  AtOnce,   // layout dialogs: every handler transfers (and so repaints)
  AtOk,     // interpretation dialogs: only OK transfers
};

// How a layout dialog keeps its preview seed.
enum class SeedKind {
  None,    // interpretation dialogs
  Member,  // one seed; "Sample" draws a new one
  Ring,    // 30 seeds, slot 0 the image's; "Sample" steps to the next slot
};

// What F1 does.
enum class HelpKind {
  None,      // nothing of the dialog's own
  Contents,  // the help file at its contents
  Topic,     // the help file at the named topic
};

// The filler and reader of one enumeration's combo box.
struct ComboFns {
  std::function<void(QComboBox&, int)> fill;
  std::function<int(QComboBox&)> read;
  bool sorted = false;  // the list shows its texts alphabetically
};

struct ControlSpec {
  ControlKind kind = ControlKind::IntPair;
  std::string label;  // the group's label; a check box's own text
  int id = 0;         // the edit, combo, check box or first radio button
  int sliderId = 0;   // pairs only
  // Pairs: the dialog range, in the units shown (degrees for an angle kept
  // in radians).
  double min = 0.0;
  double max = 0.0;
  std::string format;  // pairs: printf format of the edit text
  int maxChars = 0;    // pairs: characters the edit accepts; 0 = the dialog's
  // Combos: the texts in enumeration order and whether the list shows them
  // sorted. Radios: the buttons' texts, ids and the value of each index.
  std::vector<std::string> items;
  bool sorted = false;
  std::vector<int> radioIds;
  std::vector<int> values;
  // The edit, slider and label exist but are not shown.
  bool hidden = false;
  // An angle the generator keeps in radians, shown in degrees.
  bool degrees = false;

  // Accessors. Whole numbers (int pairs, combos, checks, radios) pass as int,
  // pairs of doubles as double; the setters clamp as their class does.
  std::function<int(const CAsGenerator&)> getInt;
  std::function<void(CAsGenerator&, int)> setInt;
  std::function<double(const CAsGenerator&)> getDbl;
  std::function<void(CAsGenerator&, double)> setDbl;
  // Combos: fill the box and select the value's text; read the value back.
  std::function<void(QComboBox&, int)> fillCombo;
  std::function<int(QComboBox&)> readCombo;
};

struct DialogSpec {
  std::string dialogClass;  // the class name, for messages and the gallery
  std::string caption;
  bool isLayout = true;
  int typeId = 0;  // layout id 1..50 or interpretation id 1..43
  // Shown when the dialog is run without a generator; it then ends with Cancel.
  std::string nullMessage;
  TransferTiming timing = TransferTiming::AtPaint;
  SeedKind seed = SeedKind::Member;
  int initialSeed = 0;
  // The "Sample" button; without a handler it is shown but does nothing.
  bool hasSample = true;
  bool sampleHandler = true;
  // The pairs' no-repaint flag: 0 = every change of a pair repaints the
  // dialog (and so, at paint, transfers).
  int pairNoRepaint = 0;
  int maxChars = 12;  // characters an edit accepts unless its row says so
  HelpKind help = HelpKind::None;
  std::string helpTopic;
  std::vector<ControlSpec> controls;

  // Rules of the dialog's own.
  // OK: an empty text lets the dialog close; any other text is shown (level
  // 0 log) and the dialog stays open.
  std::function<std::string(const CAsGenerator&)> okCheck;
  // Runs after every change (after a layout dialog's transfer, before its
  // preview is built) and once after the set-up: enable rules.
  std::function<void(SettingsDialog&)> onChange;
};

// Typed builders of the rows: a dialog file names its class once and its
// accessors as member functions, so a row cannot bind to another class.
template <class Gen>
struct DialogTable {
  template <class V, class A, class R>
  static ControlSpec IntPair(int sliderId, int editId, const char* label, V (Gen::*get)() const,
                             void (Gen::*set)(A), const ParamRange<R>& range, const char* format = "%d") {
    ControlSpec c;
    c.kind = ControlKind::IntPair;
    c.label = label;
    c.id = editId;
    c.sliderId = sliderId;
    c.min = static_cast<double>(range.min);
    c.max = static_cast<double>(range.max);
    c.format = format;
    c.getInt = [get](const CAsGenerator& g) { return static_cast<int>((static_cast<const Gen&>(g).*get)()); };
    c.setInt = [set](CAsGenerator& g, int v) { (static_cast<Gen&>(g).*set)(static_cast<A>(v)); };
    return c;
  }

  template <class V, class A>
  static ControlSpec DblPair(int sliderId, int editId, const char* label, V (Gen::*get)() const,
                             void (Gen::*set)(A), double min, double max, const char* format = "%6.2f") {
    ControlSpec c;
    c.kind = ControlKind::DblPair;
    c.label = label;
    c.id = editId;
    c.sliderId = sliderId;
    c.min = min;
    c.max = max;
    c.format = format;
    c.getDbl = [get](const CAsGenerator& g) { return static_cast<double>((static_cast<const Gen&>(g).*get)()); };
    c.setDbl = [set](CAsGenerator& g, double v) { (static_cast<Gen&>(g).*set)(static_cast<A>(v)); };
    return c;
  }
  // The range is the class's own clamp.
  template <class V, class A>
  static ControlSpec DblPair(int sliderId, int editId, const char* label, V (Gen::*get)() const,
                             void (Gen::*set)(A), const ParamRange<double>& range, const char* format = "%6.2f") {
    return DblPair(sliderId, editId, label, get, set, range.min, range.max, format);
  }
  // An angle kept in radians, shown in degrees; the range is given in radians.
  template <class V, class A>
  static ControlSpec RadiansAsDegrees(int sliderId, int editId, const char* label, V (Gen::*get)() const,
                                      void (Gen::*set)(A), double minRad, double maxRad,
                                      const char* format = "%6.2f") {
    ControlSpec c = DblPair(sliderId, editId, label, get, set, RadToDeg(minRad), RadToDeg(maxRad), format);
    c.degrees = true;
    c.getDbl = [get](const CAsGenerator& g) {
      return RadToDeg(static_cast<double>((static_cast<const Gen&>(g).*get)()));
    };
    c.setDbl = [set](CAsGenerator& g, double v) { (static_cast<Gen&>(g).*set)(static_cast<A>(DegToRad(v))); };
    return c;
  }

  // The combo functions fill the list and select the value's text, and read
  // the selected value back; the items are the texts the list must show, in
  // enumeration order.
  template <class V, class A>
  static ControlSpec Combo(int comboId, const char* label, V (Gen::*get)() const, void (Gen::*set)(A),
                           const ComboFns& fns, std::vector<std::string> items) {
    ControlSpec c;
    c.kind = ControlKind::Combo;
    c.label = label;
    c.id = comboId;
    c.items = std::move(items);
    c.sorted = fns.sorted;
    c.fillCombo = fns.fill;
    c.readCombo = fns.read;
    c.getInt = [get](const CAsGenerator& g) { return static_cast<int>((static_cast<const Gen&>(g).*get)()); };
    c.setInt = [set](CAsGenerator& g, int v) { (static_cast<Gen&>(g).*set)(static_cast<A>(v)); };
    return c;
  }

  template <class V, class A>
  static ControlSpec Check(int checkId, const char* text, V (Gen::*get)() const, void (Gen::*set)(A)) {
    ControlSpec c;
    c.kind = ControlKind::Check;
    c.label = text;
    c.id = checkId;
    c.getInt = [get](const CAsGenerator& g) { return (static_cast<const Gen&>(g).*get)() ? 1 : 0; };
    c.setInt = [set](CAsGenerator& g, int v) { (static_cast<Gen&>(g).*set)(v > 0); };
    return c;
  }

  // Buttons ids[i] with texts[i] stand for values[i]; a generator value that
  // no button stands for selects the last button.
  template <class V, class A>
  static ControlSpec Radio(const char* label, std::vector<int> ids, std::vector<std::string> texts,
                           std::vector<int> values, V (Gen::*get)() const, void (Gen::*set)(A)) {
    ControlSpec c;
    c.kind = ControlKind::Radio;
    c.label = label;
    c.id = ids.empty() ? 0 : ids.front();
    c.radioIds = std::move(ids);
    c.items = std::move(texts);
    c.values = std::move(values);
    c.getInt = [get](const CAsGenerator& g) { return static_cast<int>((static_cast<const Gen&>(g).*get)()); };
    c.setInt = [set](CAsGenerator& g, int v) { (static_cast<Gen&>(g).*set)(static_cast<A>(v)); };
    return c;
  }

  // The OK check on the dialog's generator.
  static std::function<std::string(const CAsGenerator&)> OkCheck(std::function<std::string(const Gen&)> f) {
    return [f](const CAsGenerator& g) { return f(static_cast<const Gen&>(g)); };
  }
};

// The head of a layout or interpretation dialog: class, caption and type id.
template <class Gen>
DialogSpec LayoutDialogHead(const char* dialogClass, const char* caption) {
  DialogSpec d;
  d.dialogClass = dialogClass;
  d.caption = caption;
  d.isLayout = true;
  d.typeId = Gen::kLayId;
  d.timing = TransferTiming::AtPaint;
  d.seed = SeedKind::Member;
  return d;
}

template <class Gen>
DialogSpec InterpDialogHead(const char* dialogClass, const char* caption) {
  DialogSpec d;
  d.dialogClass = dialogClass;
  d.caption = caption;
  d.isLayout = false;
  d.typeId = Gen::kIntId;
  d.timing = TransferTiming::AtOk;
  d.seed = SeedKind::None;
  d.hasSample = false;
  d.sampleHandler = false;
  return d;
}
