// The shape catalogue: the program's library of named outlines, and the
// record an interpretation keeps for each kind of shape it draws.
//
// A full name is a category and a short name joined by one backslash
// ("LEAVES\IVY"); shapes read from the Shapes folder are named by their path
// below it with backslashes ("LEAVES\OAK.DXF") on every platform. Names are
// compared ignoring case everywhere. A shape belongs to category K when its
// full name is K, a backslash and its short name; counting, listing and
// random choice within a category all use this one rule, so a random pick in
// a category that has members always ends. The categories are those of the
// members, so every category has one: a shape of a sub-folder of a
// category's folder ("LEAVES\OLD\OAK.DXF") is in the catalogue under its
// name but a member of no category, and a folder whose shapes all lie in
// sub-folders is no category.
//
// g_ShapeCatalog starts with three built-in shapes; the front end adds the
// Shapes folder (vector/ShapeFolder.h reads it), either at start-up on the
// main thread or a category at a time, as readers first ask for one
// (TakeShapesFrom): a picture then reads only the files of the categories it
// may draw. Afterwards it is only read.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/SzArray.h"
#include "render/Shape.h"

class CShapeCatEntry {
 public:
  CShapeCatEntry() = default;
  // Owns a copy of the shape scaled to unit size about the origin.
  explicit CShapeCatEntry(const CShape& shape);
  // The same with the shape itself, scaled where it lies.
  explicit CShapeCatEntry(std::unique_ptr<CShape> shape);
  CShapeCatEntry(const CShapeCatEntry& other);
  CShapeCatEntry& operator=(const CShapeCatEntry& other);
  CShapeCatEntry(CShapeCatEntry&&) noexcept = default;
  CShapeCatEntry& operator=(CShapeCatEntry&&) noexcept = default;

  CShape* GetShape() const { return m_pShape.get(); }
  // The shape's name; null (level 0) without a shape.
  const char* GetFullName() const;
  // The text after the last backslash; null (level 0) without a shape.
  const char* GetShortName() const;
  // The text before the first backslash into category, everything after it
  // into name. A text without a backslash has no category: category is
  // empty and name is the whole text.
  static void SplitFullShapeName(std::string& category, std::string& name, const char* fullName);

 private:
  std::unique_ptr<CShape> m_pShape;
};

// category + "\" + name; empty (level 0) when either is null.
std::string MakeFullShapeName(const char* category, const char* name);
// The text after the last backslash, the whole text when there is none; ""
// for null.
const char* GetShortShapeName(const char* fullName);

class CShapeCatalog;

// Shapes a catalogue takes in a part at a time, as its readers first need
// them: each part holds shapes named in one category only, so a reader of a
// category (its members, a name in it) has the parts of that category read,
// while a reader of the whole catalogue (its count, an entry by index, a
// random pick over every entry, the list of categories) has every part read.
// The entries stand in the order of the parts, whatever order they are read
// in.
class CShapeSource {
 public:
  // The key of a part whose shapes may be named in any category: every
  // reader needs it. A category never holds a backslash.
  static constexpr const char* kAnyCategory = "\\";

  virtual ~CShapeSource() = default;
  // The parts in catalogue order, each by the category its shapes are named
  // in, in capitals ("" for names without one). Asked once, before any part
  // is read.
  virtual std::vector<std::string> Parts() = 0;
  // Adds the shapes of the part through the catalogue's AddShape, in their
  // order. Each part is read once; parts of a category are read in order.
  virtual void ReadPart(CShapeCatalog& catalog, std::size_t part) = 0;
  // How many shapes ReadPart would add for each of the parts (none of them
  // read yet), when the source can tell without the catalogue taking them:
  // a draw over every entry that takes only members of one category then
  // need not have the other parts read. None when it cannot.
  virtual std::optional<std::vector<std::size_t>> CountParts(const std::vector<std::size_t>& parts) {
    (void)parts;
    return std::nullopt;
  }
};

class CShapeCatalog {
 public:
  // The three built-in shapes, then a level-2 line with the count.
  CShapeCatalog();
  struct Quiet {};
  // The same without the log line, for the global built before the logger.
  explicit CShapeCatalog(Quiet);
  CShapeCatalog(const CShapeCatalog&) = delete;
  CShapeCatalog& operator=(const CShapeCatalog&) = delete;

  // Shapes added on the catalogue's first use rather than now: the first call
  // of any method below, on whatever thread, runs `fill` once (a caller on
  // another thread waits for it), so no caller sees the catalogue without
  // them; they go after the shapes present now. Only the first registration
  // (of this or TakeShapesFrom) counts: false when one was made before.
  using Filler = void (*)(CShapeCatalog& catalog);
  bool FillOnFirstUse(Filler fill);
  // Shapes added from the source a part at a time, as readers first need
  // them (see CShapeSource), after the shapes present now. Safe for readers
  // on several threads: one reads a part while the others wait. Only the
  // first registration counts.
  bool TakeShapesFrom(std::unique_ptr<CShapeSource> source);

  // A null or unnamed shape is refused (level 0); otherwise a normalised copy
  // is appended and, for a member of a category, its category recorded.
  void AddShape(const CShape* shape);
  // The same, the catalogue taking the shape itself rather than a copy.
  void AddShape(std::unique_ptr<CShape> shape);
  // The text before the first backslash, unless present ignoring case. A name
  // without a backslash records nothing.
  void AddCategory(const char* fullName);

  unsigned GetNumShapes() const { return static_cast<unsigned>(Entries().size()); }
  // Null (level 1) out of range.
  CShape* Get(unsigned i) const;
  // Null (level 0) when no entry has the name.
  CShape* GetShapePtrFromName(const char* fullName) const;
  // The same lookup without a message.
  CShape* FindShapeByName(const char* fullName) const;
  CShape* GetShapePtrFromCategoryAndName(const char* category, const char* shortName) const;
  // Entry 0's name (level 1) out of range.
  const char* GetShapeNameFromIndex(unsigned i) const;
  const char* GetShortShapeNameFromIndex(unsigned i) const;
  // category + "\" + shortName is the full name of an entry.
  bool IsShapeInCategory(const char* shortName, const char* category) const;
  unsigned GetNumShapesInCategory(const char* category) const;
  // Short name of member k in entry order; out is emptied first.
  void GetShapeNameInCategory(std::string& out, unsigned k, const char* category) const;
  unsigned GetNumCategories() const { return static_cast<unsigned>(Categories().size()); }
  // Null (level 0) out of range.
  const char* GetCategoryNameByIndex(unsigned i) const;

  // One draw.
  const char* GetRandomShapeName() const;
  // One draw; null for an empty list.
  CShape* GetRandomShapeFromList(const CSzArray& names) const;
  // Draws entries until a member is drawn and gives its shape; no member:
  // level 1, entry 0's shape, no draw. Parts of the source whose shapes the
  // source can count are not read for it.
  const CShape* GetRandomShapeInCategory(const char* category) const;
  // One draw, out untouched (level 1) when the category has no member.
  void GetRandomShapeNameInCategory(std::string& out, const char* category) const;
  // The first member of each category that has one; no draws.
  void InitShapeListForConstructor(CSzArray& list) const;
  // Up to twelve distinct members of one random category.
  void RandomInitShapeList(CSzArray& list) const;
  void DumpShapes() const;

  const CShapeCatEntry& GetEntry(unsigned i) const { return Entries()[i]; }

  // Tests that lend the catalogue shapes for a while: how far it reaches now,
  // and dropping every entry and category added since.
  struct TestMark {
    std::size_t entries = 0;
    std::size_t categories = 0;
  };
  TestMark GetTestMark() const { return {Entries().size(), Categories().size()}; }
  void RestoreTestMark(const TestMark& mark);

 private:
  class Filled;

  void AddHardCodedShapes(bool log);
  // Records the entry in the name index and, when it belongs to one, in its
  // category's members.
  void IndexEntry(const CShapeCatEntry& entry);
  // AddCategory without asking for the whole catalogue.
  void RecordCategory(const char* fullName);
  // The same for the name of an entry added: only a member's name (one
  // backslash) records its category.
  void RecordCategoryOfMember(const char* fullName);
  // The members of a category (its shapes in entry order); null for one
  // without members.
  const std::vector<const CShape*>* MembersOf(const char* category) const;
  bool IsMember(const CShapeCatEntry& entry, const char* category) const;
  // Has the source's parts of the category (in capitals) read, or every
  // part; under m_FillMutex.
  void ReadPartsOf(std::string_view category) const;
  void ReadEveryPart() const;
  void ReadParts(std::string_view category, bool every) const;
  // What each raw draw gives GetRandomShapeInCategory's loop over every
  // entry: a member's shape, or another draw.
  struct DrawTable;
  std::shared_ptr<const DrawTable> DrawTableFor(const char* category) const;
  // The same made now, over the entries as the whole catalogue holds them:
  // parts not read stand in by the number of their shapes (none of which is
  // a member), when the source can count them; else the catalogue is
  // completed first. Under m_FillMutex.
  std::shared_ptr<const DrawTable> MakeDrawTable(const char* category) const;
  // Reads every part of the source not read yet and puts their entries in
  // the catalogue, in order, unless this thread is reading a part.
  void EnsureComplete() const;
  // Every method reaches the entries and categories through these, so each
  // sees the whole catalogue.
  std::vector<CShapeCatEntry>& Entries() {
    EnsureComplete();
    return m_Entries;
  }
  const std::vector<CShapeCatEntry>& Entries() const {
    EnsureComplete();
    return m_Entries;
  }
  std::vector<std::string>& Categories() {
    EnsureComplete();
    return m_Categories;
  }
  const std::vector<std::string>& Categories() const {
    EnsureComplete();
    return m_Categories;
  }

  std::vector<CShapeCatEntry> m_Entries;
  std::vector<std::string> m_Categories;
  // Lookups by name without a scan, built as entries are added. Names are
  // keyed in capitals (as they are compared), each by the first entry that
  // has it, which is the entry a scan in entry order finds. A shape keeps
  // its place in memory when its entry moves.
  std::unordered_map<std::string, const CShape*> m_ByName;
  // Category (in capitals) -> its members: entries named category + "\" +
  // a short name without a further backslash.
  std::unordered_map<std::string, std::vector<const CShape*>> m_Members;
  // Categories recorded, in capitals.
  std::unordered_map<std::string, unsigned> m_CategoryIndex;

  // The source, and what it gave so far: the parts' categories, the entries
  // of each part read (moved into m_Entries, in part order, once every part
  // is read), and the part whose shapes AddShape takes now. All under
  // m_FillMutex until m_bComplete; then only read.
  std::unique_ptr<CShapeSource> m_pSource;
  mutable std::recursive_mutex m_FillMutex;
  mutable std::atomic<bool> m_bComplete{true};
  mutable bool m_bPartsKnown = false;
  mutable std::vector<std::string> m_PartCategories;
  mutable std::vector<bool> m_PartRead;
  mutable std::vector<std::vector<CShapeCatEntry>> m_PartEntries;
  // The number of shapes of each part not read, once the source counted it.
  mutable std::vector<std::optional<std::size_t>> m_PartCounts;
  // Draw tables made, each for the entries as they stood at m_Layout, which
  // changes whenever an entry or a part's count does; under m_FillMutex.
  mutable std::vector<std::shared_ptr<const DrawTable>> m_DrawTables;
  mutable std::uint64_t m_Layout = 0;
  mutable std::size_t m_ReadingPart = 0;
};

extern CShapeCatalog g_ShapeCatalog;

// The catalogue shape an interpretation draws, with its size, line width and
// size variation and the ranges the settings dialog offers.
class CShapeData {
 public:
  // The longest name a preset gives, in characters; a longer one is cut.
  static constexpr std::size_t kMaxName = 259;

  void SaveToPreset(std::FILE* file, const char* prefix) const;
  void LoadFromPreset(std::FILE* file, const char* prefix);

  std::string m_szFullName;
  double m_Width = 0.1;
  double m_Height = 0.1;
  double m_LineWidth = 0.001;
  double m_SizeVar = 0;
  double m_WidthMax = 0.1;
  double m_HeightMax = 0.1;
  double m_LineWidthMax = 0.01;
  double m_SizeVarMax = 1.0;
  double m_WidthMin = 0.0001;
  double m_HeightMin = 0.0001;
  double m_LineWidthMin = 0;
  double m_SizeVarMin = 0;
};
