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

class CShapeData;
class CSzArray;
class QComboBox;
class QListWidget;
class QWidget;
class SettingsDialog;

enum class ControlKind {
  IntPair,  // slider with a buddy edit for a whole number
  DblPair,  // slider (0..10000) with a buddy edit for a double
  Combo,    // drop-down list of an enumeration's texts
  Check,    // check box: checked = true
  Radio,    // radio group: index i stands for values[i]
  Text,     // a line of text, at most maxChars characters
  Button,   // a push button whose click runs the row's handler
  List,     // a list box of names, sorted ignoring case, one selectable
  ShapeList,  // a push button that edits the dialog's copy of a shape list
  ShapeCombo,  // a drop-down list of one category's shapes, with a preview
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

// The help topic F1 names: a dialog with a declared topic names it, the
// others their class name (DialogHelpTopic); each opens the dialog's page.
enum class HelpKind {
  None,      // no declared topic
  Contents,  // no declared topic (F1 once opened the contents)
  Topic,     // the declared topic helpTopic
};

// How a plain whole-number edit reads its text.
enum class IntEdit { Signed, Unsigned };

// The filler and reader of one enumeration's combo box.
struct ComboFns {
  std::function<void(QComboBox&, int)> fill;
  std::function<int(QComboBox&)> read;
  bool sorted = false;  // the list shows its texts alphabetically
  int first = 0;        // the value of the list's first text
};

struct ControlSpec {
  ControlKind kind = ControlKind::IntPair;
  std::string label;  // the group's label; a check box's own text
  // The title of the group of rows this one belongs to: a row whose group
  // differs from the row before it starts the group under its title.
  std::string group;
  int id = 0;         // the edit, combo, check box or first radio button
  int sliderId = 0;   // pairs: the slider; shape combos: the preview
  // Pairs: the dialog range, in the units shown (degrees for an angle kept
  // in radians).
  double min = 0.0;
  double max = 0.0;
  std::string format;  // pairs: printf format of the edit text
  int maxChars = 0;    // pairs: characters the edit accepts; 0 = the dialog's
  // Combos: the texts in enumeration order from firstValue on and whether
  // the list shows them sorted. Radios: the buttons' texts, ids and the
  // value of each index.
  std::vector<std::string> items;
  bool sorted = false;
  int firstValue = 0;  // combos: the value of items[0]
  std::vector<int> radioIds;
  std::vector<int> values;
  // Radios: a value that no button stands for checks button unlistedIndex
  // (the last for -1, none for kNoButton) after the level-0 message unlistedLog followed by
  // the value (when not empty). With keepUnlisted the row keeps the value as the
  // dialog's own number: only a click changes it, and the transfer writes
  // it, so an unlisted value goes back unchanged.
  int unlistedIndex = -1;
  static constexpr int kNoButton = -2;
  std::string unlistedLog;
  bool keepUnlisted = false;
  // The edit, slider and label exist but are not shown.
  bool hidden = false;
  // Int pairs shown as a plain whole-number edit: the edit's text is
  // exchanged as a number of its own kind, within editMin..editMax (wider
  // than the slider's range). OK refuses a text that fails with the
  // exchange's message and keeps the dialog open; until then a focus loss
  // leaves such a text as typed.
  bool plain = false;
  IntEdit editKind = IntEdit::Signed;
  int editMin = 0;
  int editMax = 0;
  // An angle the generator keeps in radians, shown in degrees.
  bool degrees = false;
  // The setter wraps the value into one turn instead of clamping it, so a
  // half turn at one end of the range may come back as the other end.
  bool wraps = false;
  // Combos: the value reaches the generator only when the user picks an item
  // (a list without a selection leaves the generator alone), not through the
  // transfer.
  bool writesOnSelect = false;

  // Accessors. Whole numbers (int pairs, combos, checks, radios) pass as int,
  // pairs of doubles as double; the setters clamp as their class does.
  std::function<int(const CAsGenerator&)> getInt;
  std::function<void(CAsGenerator&, int)> setInt;
  std::function<double(const CAsGenerator&)> getDbl;
  std::function<void(CAsGenerator&, double)> setDbl;
  // Text rows.
  std::function<std::string(const CAsGenerator&)> getStr;
  std::function<void(CAsGenerator&, const std::string&)> setStr;
  // Combos: fill the box and select the value's text; read the value back.
  std::function<void(QComboBox&, int)> fillCombo;
  std::function<int(QComboBox&)> readCombo;
  // Buttons: runs on a click with the dialog as the parent of what it opens
  // and the dialog's generator (null without one); true when it changed
  // something, which then counts as a change of the dialog's controls.
  std::function<bool(QWidget*, CAsGenerator*)> onClick;
  // Lists: fills the list and selects the generator's entry; false (after
  // its own message) when there is nothing to list, which ends the dialog
  // with Cancel.
  std::function<bool(QListWidget&, const CAsGenerator&)> fillList;
  // Lists: the user chose the entry of this text.
  std::function<void(CAsGenerator&, const std::string&)> pickList;
  // Shape combos: the catalogue category; getStr and setStr carry the short
  // name, which the dialog keeps as its own until the transfer.
  std::string category;
  // Shape lists: the generator's list into the dialog's copy, and the copy
  // back with the transfer.
  std::function<void(const CAsGenerator&, CSzArray&)> getList;
  std::function<void(CAsGenerator&, const CSzArray&)> setList;
};

// The shape choosers (ShapeChoosers.h) run on a copy: true after OK, with the
// copy changed.
bool RunShapeRecordChooser(QWidget* parent, CShapeData& record);
bool RunShapeSelector(QWidget* parent, const char* category, std::string& shortName);

struct DialogSpec {
  std::string dialogClass;  // the class name, for messages and the gallery
  std::string caption;
  bool isLayout = true;
  int typeId = 0;  // layout id 1..50 or interpretation id 1..43
  // Shown when the dialog is run without a generator; it then ends with Cancel.
  std::string nullMessage;
  TransferTiming timing = TransferTiming::AtPaint;
  // Layout dialogs: OK transfers once more (after the OK check) before it
  // closes, so values the generator held outside the dialog's ranges come
  // back clamped even when nothing was touched.
  bool transferAtOk = false;
  SeedKind seed = SeedKind::Member;
  int initialSeed = 0;
  // The "Sample" button; without a handler it is shown but does nothing.
  bool hasSample = true;
  bool sampleHandler = true;
  // Where a member seed's "Sample" takes the new seed from; empty = a draw
  // of 0..30000 from the shared random stream.
  std::function<int()> sampleSeed;
  // The pairs' no-repaint flag: 0 = every change of a pair repaints the
  // dialog (and so, at paint, transfers).
  int pairNoRepaint = 0;
  int maxChars = 12;  // characters an edit accepts unless its row says so
  HelpKind help = HelpKind::None;
  std::string helpTopic;
  // Forms: the control id of the preview.
  int previewId = 1310;
  std::vector<ControlSpec> controls;

  // Rules of the dialog's own.
  // Before the controls are set up: a non-empty text is shown (level-0 log)
  // and the dialog ends with Cancel.
  std::function<std::string(const CAsGenerator&)> initCheck;
  // Forms: false leaves the preview white instead of building the form (a
  // form whose file the readers cannot use).
  std::function<bool(const CAsGenerator&)> canPreview;
  // OK: an empty text lets the dialog close; any other text is shown (level
  // 0 log) and the dialog stays open.
  std::function<std::string(const CAsGenerator&)> okCheck;
  // The names of files (or others a person chose) that the texts of the two
  // checks may hold: their boxes keep them whole (MessageRequest::names).
  std::function<std::vector<std::string>(const CAsGenerator&)> checkNames;
  // OK, after the check: a non-empty text is asked as a yes/no question, and
  // any answer but Yes keeps the dialog open.
  std::function<std::string(const CAsGenerator&)> okQuestion;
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
    c.format = std::string(format);
    c.getInt = [get](const CAsGenerator& g) { return static_cast<int>((static_cast<const Gen&>(g).*get)()); };
    c.setInt = [set](CAsGenerator& g, int v) { (static_cast<Gen&>(g).*set)(static_cast<A>(v)); };
    return c;
  }

  // A whole number as a plain edit with a slider of its own: the slider
  // runs over the range, the edit is exchanged within editMin..editMax.
  template <class V, class A, class R>
  static ControlSpec PlainInt(int sliderId, int editId, const char* label, V (Gen::*get)() const,
                              void (Gen::*set)(A), const ParamRange<R>& range, IntEdit kind, int editMin,
                              int editMax) {
    ControlSpec c = IntPair(sliderId, editId, label, get, set, range);
    c.plain = true;
    c.editKind = kind;
    c.editMin = editMin;
    c.editMax = editMax;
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
    c.firstValue = fns.first;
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

  // A text edit of at most maxChars characters; every keystroke is a change.
  // Its int accessors are inert, so code that walks the number rows may call
  // them.
  template <class V, class A>
  static ControlSpec Text(int editId, const char* label, V (Gen::*get)() const, void (Gen::*set)(A), int maxChars) {
    ControlSpec c;
    c.kind = ControlKind::Text;
    c.label = label;
    c.id = editId;
    c.maxChars = maxChars;
    c.getStr = [get](const CAsGenerator& g) { return std::string((static_cast<const Gen&>(g).*get)()); };
    c.setStr = [set](CAsGenerator& g, const std::string& v) { (static_cast<Gen&>(g).*set)(v); };
    c.getInt = [](const CAsGenerator&) { return 0; };
    c.setInt = [](CAsGenerator&, int) {};
    return c;
  }

  // A row that holds no number: its int accessors are inert, so code that
  // walks the number rows may call them.
  static ControlSpec Inert(ControlKind kind, int id, const char* label) {
    ControlSpec c;
    c.kind = kind;
    c.label = label;
    c.id = id;
    c.getInt = [](const CAsGenerator&) { return 0; };
    c.setInt = [](CAsGenerator&, int) {};
    return c;
  }

  // A push button with its own handler, given the dialog's generator (null
  // without one); the handler returns whether it changed something.
  static ControlSpec Button(int buttonId, const char* text, std::function<bool(QWidget*, Gen*)> onClick) {
    ControlSpec c = Inert(ControlKind::Button, buttonId, text);
    c.onClick = [onClick](QWidget* parent, CAsGenerator* g) { return onClick(parent, static_cast<Gen*>(g)); };
    return c;
  }

  // A list box the row fills from the generator; picking an entry hands its
  // text to the row's handler.
  static ControlSpec List(int listId, const char* label, std::function<bool(QListWidget&, const Gen&)> fill,
                          std::function<void(Gen&, const std::string&)> pick) {
    ControlSpec c = Inert(ControlKind::List, listId, label);
    c.fillList = [fill](QListWidget& list, const CAsGenerator& g) { return fill(list, static_cast<const Gen&>(g)); };
    c.pickList = [pick](CAsGenerator& g, const std::string& entry) { pick(static_cast<Gen&>(g), entry); };
    return c;
  }

  // A button that opens the shape list dialog on the dialog's own copy of the
  // generator's list; the copy reaches the generator with the transfer.
  static ControlSpec ShapeList(int buttonId, const char* text, void (Gen::*get)(CSzArray&) const,
                               void (Gen::*set)(const CSzArray&)) {
    ControlSpec c = Inert(ControlKind::ShapeList, buttonId, text);
    c.getList = [get](const CAsGenerator& g, CSzArray& out) { (static_cast<const Gen&>(g).*get)(out); };
    c.setList = [set](CAsGenerator& g, const CSzArray& list) { (static_cast<Gen&>(g).*set)(list); };
    return c;
  }

  // A drop-down list of the short names of a catalogue category, sorted, and
  // beside it the preview (previewId) of the chosen shape. The dialog keeps
  // the chosen name (the generator's while the list has none of that name)
  // and hands it to the setter with the transfer.
  static ControlSpec ShapeCombo(int comboId, int previewId, const char* label, const char* category,
                                const char* (Gen::*get)() const, void (Gen::*set)(const char*)) {
    ControlSpec c = Inert(ControlKind::ShapeCombo, comboId, label);
    c.sliderId = previewId;
    c.category = category;
    c.getStr = [get](const CAsGenerator& g) { return std::string((static_cast<const Gen&>(g).*get)()); };
    c.setStr = [set](CAsGenerator& g, const std::string& v) { (static_cast<Gen&>(g).*set)(v.c_str()); };
    return c;
  }

  // A button that edits a copy of one shape record in the shape chooser; OK
  // there writes the whole record into the generator at once.
  template <class Rec>
  static ControlSpec ShapeRecord(int buttonId, const char* text, const Rec& (Gen::*get)() const,
                                 void (Gen::*set)(const Rec&)) {
    return Button(buttonId, text, [get, set](QWidget* parent, Gen* g) {
      if (g == nullptr) return false;
      Rec record = (g->*get)();
      if (!RunShapeRecordChooser(parent, record)) return false;
      (g->*set)(record);
      return true;
    });
  }

  // A button that chooses one shape of the category, or mixed shapes, with
  // the shape selector; OK there writes the short name (empty for mixed
  // shapes) into the generator at once.
  static ControlSpec ShapeOfCategory(int buttonId, const char* text, const char* category,
                                     const char* (Gen::*get)() const, void (Gen::*set)(const char*)) {
    return Button(buttonId, text, [category, get, set](QWidget* parent, Gen* g) {
      if (g == nullptr) return false;
      std::string name = (g->*get)();
      if (!RunShapeSelector(parent, category, name)) return false;
      (g->*set)(name.c_str());
      return true;
    });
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
