/*
 * Stores named outlines scaled to unit size and finds them by name, by category or by random draw.
 * Shapes from a registered source first go into a list per part and are indexed as they arrive;
 * once every part is read, EnsureComplete moves those lists into the main one in part order.
 * Lookups by name or category pass through Filled, which reads just the parts they need, while
 * access to the whole list goes through Entries or Categories. One recursive mutex guards the
 * reading, and a thread-local mark lets the source call back into the catalogue. CShapeData saves
 * and loads the preset values of one shape.
 */
#include "model/ShapeCatalog.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>

#include "foundation/AppServices.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "model/GenUtils.h"

// C++ leaves open the order in which globals of different source files are built, so this
// constructor must not depend on g_Logger.
CShapeCatalog g_ShapeCatalog{CShapeCatalog::Quiet{}};

namespace {

// The key a name is looked up by: every letter in capitals, as EqualNoCase
// compares.
std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAsciiChar(c);
  return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i])) return false;
  return true;
}

// These outlines are constants the compiler can lay down before any constructor runs, which is why
// the global catalogue defined above may already read them. A table computed at run time would not
// be filled in yet at that point.
const double kIvy[][2] = {{-0.5, 0},     {-0.48, 0.03},  {-0.46, 0.17},  {-0.42, 0.33},  {-0.36, 0.42},
                          {-0.26, 0.47}, {-0.12, 0.5},   {0.04, 0.45},   {0.17, 0.36},   {0.31, 0.22},
                          {0.42, 0.06},  {0.46, 0.02},   {0.5, 0},       {0.46, -0.02},  {0.42, -0.06},
                          {0.31, -0.22}, {0.17, -0.36},  {0.04, -0.45},  {-0.12, -0.5},  {-0.26, -0.47},
                          {-0.36, -0.42}, {-0.42, -0.33}, {-0.46, -0.17}, {-0.48, -0.03}};
const double kFolena[][2] = {{0.5, 0}, {1, 0.4}, {0.4, 1}, {-1, 0.5}, {-1, -0.5}, {0.4, -1}, {1, -0.4}};
const double kEquitrig[][2] = {{0, 1}, {-0.866, -0.5}, {0.866, -0.5}};

}  // namespace

// ---- entries and names ----

CShapeCatEntry::CShapeCatEntry(const CShape& shape) : CShapeCatEntry(std::make_unique<CShape>(shape)) {}

// Scales the shape in place, so the caller's shape itself changes. The copy operations below don't
// scale again, since the shape they copy has already been through here.
CShapeCatEntry::CShapeCatEntry(std::unique_ptr<CShape> shape) : m_pShape(std::move(shape)) {
  if (m_pShape) m_pShape->ScaleToUnitSize();
}

CShapeCatEntry::CShapeCatEntry(const CShapeCatEntry& other)
    : m_pShape(other.m_pShape ? std::make_unique<CShape>(*other.m_pShape) : nullptr) {}

CShapeCatEntry& CShapeCatEntry::operator=(const CShapeCatEntry& other) {
  // Assigning an entry to itself must keep the same shape object, because the catalogue's indexes
  // point at the shape and not at the entry.
  if (this != &other) m_pShape = other.m_pShape ? std::make_unique<CShape>(*other.m_pShape) : nullptr;
  return *this;
}

const char* CShapeCatEntry::GetFullName() const {
  if (!m_pShape) {
    g_Logger.Log(0, "CShapeCatEntry::GetFullName  on NULL shape");
    return nullptr;
  }
  return m_pShape->GetName();
}

const char* CShapeCatEntry::GetShortName() const {
  if (!m_pShape) {
    g_Logger.Log(0, "CShapeCatEntry::GetShortName  on NULL shape");
    return nullptr;
  }
  return GetShortShapeName(m_pShape->GetName());
}

// Splits at the first backslash, where GetShortShapeName cuts at the last: "A\B\C" gives category
// "A" and name "B\C" here, but the short name "C" there. Both outputs are emptied before fullName
// is read, so fullName must not point into either of them.
void CShapeCatEntry::SplitFullShapeName(std::string& category, std::string& name, const char* fullName) {
  category.clear();
  name.clear();
  if (fullName == nullptr) {
    g_Logger.Log(0, "CShapeCatEntry::SplitFullShapeName NULL pointer(s)");
    return;
  }
  const char* slash = std::strchr(fullName, '\\');
  if (slash == nullptr) {
    name = fullName;
    return;
  }
  category.assign(fullName, static_cast<size_t>(slash - fullName));
  name = slash + 1;
}

std::string MakeFullShapeName(const char* category, const char* name) {
  if (category == nullptr || name == nullptr) {
    g_Logger.Log(0, "MakeFullShapeName with NULL pointer(s): %d %d %d\n", 1, category != nullptr ? 1 : 0,
                 name != nullptr ? 1 : 0);
    return {};
  }
  std::string out = category;
  out += '\\';
  out += name;
  return out;
}

// The result points into fullName, or at a literal for null, so it lives no longer than the text
// passed in.
const char* GetShortShapeName(const char* fullName) {
  if (fullName == nullptr) return "";
  const char* slash = std::strrchr(fullName, '\\');
  return slash != nullptr ? slash + 1 : fullName;
}

// ---- building ----

namespace {
// The catalogue whose source is read on this thread: its own AddShape calls
// and lookups must not wait for the reading they are part of.
thread_local const CShapeCatalog* t_FillingCatalog = nullptr;

// A source of one part that any reader needs: a filler run once.
class FillerSource : public CShapeSource {
 public:
  explicit FillerSource(CShapeCatalog::Filler fill) : m_Fill(fill) {}
  // A category is the text before the first backslash, so the key "\" can't equal one. ReadParts
  // therefore takes this part for whichever category is asked for first, and that runs the filler.
  std::vector<std::string> Parts() override { return {kAnyCategory}; }
  void ReadPart(CShapeCatalog& catalog, std::size_t /*part*/) override { m_Fill(catalog); }

 private:
  CShapeCatalog::Filler m_Fill;
};
}  // namespace

// While the catalogue is not complete, a reader of a category holds the
// filling lock while it looks, after that category's parts are read; once
// complete, nothing changes and readers take no lock.
class CShapeCatalog::Filled {
 public:
  // The shapes of the category of `name` (in capitals), a shape's full name
  // or a category followed by a backslash, are read.
  Filled(const CShapeCatalog& catalog, std::string_view name) {
    // A lookup made from inside ReadPart returns here too: its thread already holds the mutex
    // further up, and it sees just the shapes read so far. The acquire pairs with the release
    // store in EnsureComplete, so a reader that finds the catalogue complete also sees its
    // finished lists.
    if (catalog.m_bComplete.load(std::memory_order_acquire) || t_FillingCatalog == &catalog) return;
    // The mutex has to be recursive: DrawTableFor holds it while MakeDrawTable calls MembersOf,
    // which comes back here on the same thread.
    m_Lock = std::unique_lock<std::recursive_mutex>(catalog.m_FillMutex);
    const std::size_t slash = name.find('\\');
    // "LEAVES\OAK" asks for the parts of "LEAVES". A name without a backslash asks for the empty
    // category, which is the key of parts whose names have none.
    catalog.ReadPartsOf(slash != std::string_view::npos ? name.substr(0, slash) : std::string_view());
  }

 private:
  std::unique_lock<std::recursive_mutex> m_Lock;
};

CShapeCatalog::CShapeCatalog() { AddHardCodedShapes(true); }

CShapeCatalog::CShapeCatalog(Quiet) { AddHardCodedShapes(false); }

// The built-in shapes go in before a source can be registered, so LEAVES\IVY is entry 0, the one
// the out-of-range and empty-category fallbacks below return. AddShape copies each shape, so these
// locals may end with the method.
void CShapeCatalog::AddHardCodedShapes(bool log) {
  const CShape ivy = CShape::CShapeFromVex(kIvy, std::size(kIvy), "LEAVES\\IVY");
  const CShape folena = CShape::CShapeFromVex(kFolena, std::size(kFolena), "PETALS\\FOLENA");
  const CShape equitrig = CShape::CShapeFromVex(kEquitrig, std::size(kEquitrig), "GEOMETRIC\\EQUITRIG");
  AddShape(&ivy);
  AddShape(&folena);
  AddShape(&equitrig);
  if (log) g_Logger.Log(2, "Added %d hard coded shapes\n", static_cast<int>(Entries().size()));
}

bool CShapeCatalog::FillOnFirstUse(Filler fill) {
  return fill != nullptr && TakeShapesFrom(std::make_unique<FillerSource>(fill));
}

bool CShapeCatalog::TakeShapesFrom(std::unique_ptr<CShapeSource> source) {
  if (source == nullptr) return false;
  // Checking for a source and storing the new one happen under one lock, so of two threads
  // registering at once just one gets true.
  std::lock_guard<std::recursive_mutex> lock(m_FillMutex);
  if (m_pSource != nullptr) return false;
  m_pSource = std::move(source);
  // Cleared after the source is in place, because a reader that finds the catalogue incomplete
  // goes on to use m_pSource.
  m_bComplete.store(false, std::memory_order_release);
  return true;
}

namespace {
// Marks the catalogue as read on this thread while a part is read.
struct Filling {
  explicit Filling(const CShapeCatalog* c) { t_FillingCatalog = c; }
  ~Filling() { t_FillingCatalog = nullptr; }
  Filling(const Filling&) = delete;
  Filling& operator=(const Filling&) = delete;
};
}  // namespace

void CShapeCatalog::ReadPartsOf(std::string_view category) const { ReadParts(category, false); }

void CShapeCatalog::ReadEveryPart() const { ReadParts({}, true); }

// Runs with m_FillMutex held and a source present. On the first call it asks the source for its
// parts and sizes the four part vectors alike, so that one index p serves them all; later calls go
// straight to the loop.
void CShapeCatalog::ReadParts(std::string_view category, bool every) const {
  if (!m_bPartsKnown) {
    m_PartCategories = m_pSource->Parts();
    m_PartRead.assign(m_PartCategories.size(), false);
    m_PartEntries.resize(m_PartCategories.size());
    m_PartCounts.assign(m_PartCategories.size(), std::nullopt);
    m_bPartsKnown = true;
  }
  // From here until the method ends, AddShape on this thread puts shapes into the list of the part
  // being read, and lookups on it return without waiting. The destructor takes the mark away even
  // if ReadPart throws.
  const Filling filling(this);
  // Every catalogue is built non-const; const readers fill them too.
  CShapeCatalog& self = const_cast<CShapeCatalog&>(*this);
  for (std::size_t p = 0; p < m_PartCategories.size(); ++p) {
    if (m_PartRead[p]) continue;
    // Asking for "LEAVES" reads the parts keyed "LEAVES" and those keyed kAnyCategory, and passes
    // over one keyed "PETALS". The match is exact, so the category must come in capitals, as the
    // keys do.
    if (!every && m_PartCategories[p] != category && m_PartCategories[p] != CShapeSource::kAnyCategory) continue;
    // Marked before the read, so the source is handed a part once, even if ReadPart throws.
    m_PartRead[p] = true;
    // AddShape uses this index to choose the list, so it must be set before ReadPart runs.
    m_ReadingPart = p;
    self.m_pSource->ReadPart(self, p);
  }
}

void CShapeCatalog::EnsureComplete() const {
  if (m_bComplete.load(std::memory_order_acquire) || t_FillingCatalog == this) return;
  std::lock_guard<std::recursive_mutex> lock(m_FillMutex);
  // Another thread may have finished the job while this one waited for the lock. Relaxed order is
  // enough here because the mutex already orders the two threads.
  if (m_bComplete.load(std::memory_order_relaxed)) return;
  ReadEveryPart();
  CShapeCatalog& self = const_cast<CShapeCatalog&>(*this);
  // Walks the parts in catalogue order, not in the order they were read, so entry and category
  // numbers come out the same whichever category was asked for first. Categories of source shapes
  // are recorded only here for that reason.
  for (std::vector<CShapeCatEntry>& part : self.m_PartEntries) {
    for (CShapeCatEntry& entry : part) {
      // Moving an entry moves its pointer and not the shape, so the pointers held in m_ByName,
      // m_Members and the draw tables stay good. m_Layout needs no change either, as the entries
      // keep their overall order.
      self.m_Entries.push_back(std::move(entry));
      self.RecordCategoryOfMember(self.m_Entries.back().GetShape()->GetName());
    }
  }
  // m_PartRead keeps its marks, so a reader that was waiting for the lock in Filled finds nothing
  // left to read.
  self.m_PartEntries.clear();
  m_bComplete.store(true, std::memory_order_release);
}

void CShapeCatalog::AddShape(const CShape* shape) {
  if (shape == nullptr || shape->GetName()[0] == '\0') {
    g_Logger.Log(0, "Unnamed shape being added to shape catalog");
    return;
  }
  AddShape(std::make_unique<CShape>(*shape));
}

// Takes one of two paths. During a read the shape joins the current part's list, and its category
// waits for EnsureComplete. Otherwise Entries first completes the catalogue, so the new shape
// lands after those of the source, and its category is recorded at once.
void CShapeCatalog::AddShape(std::unique_ptr<CShape> shape) {
  if (shape == nullptr || shape->GetName()[0] == '\0') {
    g_Logger.Log(0, "Unnamed shape being added to shape catalog");
    return;
  }
  if (t_FillingCatalog == this) {
    // A shape of the part being read: its place among the entries is known
    // once every part before it is read.
    std::vector<CShapeCatEntry>& part = m_PartEntries[m_ReadingPart];
    part.emplace_back(std::move(shape));
    // Indexed at once, so that lookups by name or category find the shape before the whole
    // catalogue has been read.
    IndexEntry(part.back());
    ++m_Layout;
    return;
  }
  std::vector<CShapeCatEntry>& entries = Entries();
  entries.emplace_back(std::move(shape));
  ++m_Layout;
  IndexEntry(entries.back());
  RecordCategoryOfMember(entries.back().GetShape()->GetName());
}

void CShapeCatalog::IndexEntry(const CShapeCatEntry& entry) {
  const CShape* shape = entry.GetShape();
  const char* full = shape->GetName();
  // The first entry with a name keeps it. If "LEAVES\OAK" and then "Leaves\Oak" are added, both
  // stay as entries and as members of LEAVES, but a lookup by name gives the first.
  m_ByName.try_emplace(Folded(full), shape);
  const char* slash = std::strchr(full, '\\');
  // A name with no backslash, or with more than one, can be found by name but joins no category's
  // members.
  if (slash == nullptr || std::strchr(slash + 1, '\\') != nullptr) return;
  m_Members[Folded(std::string_view(full, static_cast<size_t>(slash - full)))].push_back(shape);
}

void CShapeCatalog::AddCategory(const char* fullName) {
  // Completing first gives the source's categories their numbers before this one is appended.
  EnsureComplete();
  RecordCategory(fullName);
}

void CShapeCatalog::RecordCategory(const char* fullName) {
  if (fullName == nullptr) return;
  const char* slash = std::strchr(fullName, '\\');
  if (slash == nullptr) return;
  const std::string_view category(fullName, static_cast<size_t>(slash - fullName));
  // The number stored is the size before the append, which is the place the name then takes in
  // m_Categories. A category already known in another case adds nothing, and the spelling seen
  // first is kept.
  if (m_CategoryIndex.try_emplace(Folded(category), static_cast<unsigned>(m_Categories.size())).second)
    m_Categories.emplace_back(category);
}

void CShapeCatalog::RecordCategoryOfMember(const char* fullName) {
  // A name of a file in a sub-folder of a category's folder ("AAA\S1\ONE.DXF")
  // makes no member of AAA: were it to record AAA, a folder holding its
  // shapes only in sub-folders would be a category without members, which a
  // random choice of category may take and then has nothing to draw.
  const char* slash = fullName != nullptr ? std::strchr(fullName, '\\') : nullptr;
  if (slash == nullptr || std::strchr(slash + 1, '\\') != nullptr) return;
  RecordCategory(fullName);
}

// ---- queries ----

CShape* CShapeCatalog::Get(unsigned i) const {
  const std::vector<CShapeCatEntry>& entries = Entries();
  if (i >= entries.size()) {
    g_Logger.Log(1, "ShapeCatalog Get(%d) out of range(0..%d)", static_cast<int>(i),
                 static_cast<int>(entries.size()) - 1);
    return nullptr;
  }
  return entries[i].GetShape();
}

CShape* CShapeCatalog::FindShapeByName(const char* fullName) const {
  if (fullName == nullptr) return nullptr;
  const std::string key = Folded(fullName);
  // The guard has to live until the search is over: before the catalogue is complete, another
  // thread may be adding to m_ByName.
  const Filled filled(*this, key);
  const auto found = m_ByName.find(key);
  // The catalogue's shapes are its own to lend out.
  return found != m_ByName.end() ? const_cast<CShape*>(found->second) : nullptr;
}

CShape* CShapeCatalog::GetShapePtrFromName(const char* fullName) const {
  if (CShape* shape = FindShapeByName(fullName)) return shape;
  g_Logger.Log(0, "GetShapePtrFromName, Shape Catalog does not contain a shape called:\n%s",
               fullName != nullptr ? fullName : "");
  return nullptr;
}

CShape* CShapeCatalog::GetShapePtrFromCategoryAndName(const char* category, const char* shortName) const {
  // A null argument gives an empty name here. Unnamed shapes are refused by AddShape, so the
  // lookup then ends in null with a further log line.
  const std::string name = MakeFullShapeName(category, shortName);
  return GetShapePtrFromName(name.c_str());
}

const char* CShapeCatalog::GetShapeNameFromIndex(unsigned i) const {
  const std::vector<CShapeCatEntry>& entries = Entries();
  if (i >= entries.size()) {
    g_Logger.Log(1, "GetShapeNameFromIndex out of range: %d", static_cast<int>(i));
    i = 0;
  }
  return entries[i].GetShape()->GetName();
}

const char* CShapeCatalog::GetShortShapeNameFromIndex(unsigned i) const {
  const std::vector<CShapeCatEntry>& entries = Entries();
  if (i >= entries.size()) {
    g_Logger.Log(1, "GetShortShapeNameFromIndex out of range: %d", static_cast<int>(i));
    return entries[0].GetShape()->GetName();
  }
  return entries[i].GetShortName();
}

bool CShapeCatalog::IsShapeInCategory(const char* shortName, const char* category) const {
  if (shortName == nullptr || category == nullptr) return false;
  const std::string name = MakeFullShapeName(category, shortName);
  return FindShapeByName(name.c_str()) != nullptr;
}

const std::vector<const CShape*>* CShapeCatalog::MembersOf(const char* category) const {
  if (category == nullptr || category[0] == '\0') return nullptr;
  std::string key = Folded(category);
  // Read first: the category's parts (for a text holding a backslash, which
  // names no category with members, those of the text before it).
  key += '\\';
  // The added backslash makes Filled take the whole category as the text before it: "LEAVES"
  // becomes "LEAVES\", and the parts of "LEAVES" are read. Without it the name would count as one
  // with no category. Filled uses the key only while it is constructed, so the backslash can come
  // off again for the search.
  const Filled filled(*this, key);
  key.pop_back();
  // A category's members change no more once its parts are read, so the
  // list may be read after the lock is let go.
  const auto found = m_Members.find(key);
  // The pointer survives the adding of other categories, since an unordered_map doesn't move its
  // elements when it grows.
  return found != m_Members.end() ? &found->second : nullptr;
}

// Must apply the same rule as IndexEntry. GetRandomShapeInCategory trusts the member count to know
// that a draw can succeed, while the table behind it is filled by this test.
bool CShapeCatalog::IsMember(const CShapeCatEntry& entry, const char* category) const {
  // The entry's own name must be category + "\" + its short name: one
  // backslash, and the text before it equal to the category.
  const char* full = entry.GetShape()->GetName();
  const char* slash = std::strchr(full, '\\');
  if (slash == nullptr || std::strchr(slash + 1, '\\') != nullptr) return false;
  return EqualNoCase(std::string_view(full, static_cast<size_t>(slash - full)), category);
}

unsigned CShapeCatalog::GetNumShapesInCategory(const char* category) const {
  const std::vector<const CShape*>* members = MembersOf(category);
  return members != nullptr ? static_cast<unsigned>(members->size()) : 0;
}

void CShapeCatalog::GetShapeNameInCategory(std::string& out, unsigned k, const char* category) const {
  out.clear();
  if (category == nullptr || category[0] == '\0') {
    g_Logger.Log(1, "GetShapeNameInCategory, empty category spec!");
    return;
  }
  const std::vector<const CShape*>* members = MembersOf(category);
  const unsigned m = members != nullptr ? static_cast<unsigned>(members->size()) : 0;
  if (k >= m) {
    g_Logger.Log(1, "GetShapeNameInCategory Get(%d,%s) out of range(0..%d)", static_cast<int>(k), category,
                 static_cast<int>(m) - 1);
    return;
  }
  // Members stand in entry order, so k numbers the same shape as long as no shapes are added or
  // dropped.
  out = GetShortShapeName((*members)[k]->GetName());
}

const char* CShapeCatalog::GetCategoryNameByIndex(unsigned i) const {
  const std::vector<std::string>& categories = Categories();
  if (i >= categories.size()) {
    g_Logger.Log(0, "GetCategoryNameByIndex(%d) but only %d categories\n", static_cast<int>(i),
                 static_cast<int>(categories.size()));
    return nullptr;
  }
  // The text belongs to m_Categories, so adding a category later may leave the pointer dangling.
  return categories[i].c_str();
}

const char* CShapeCatalog::GetRandomShapeName() const {
  const std::vector<CShapeCatEntry>& entries = Entries();
  const int i = GenRandInt(0, static_cast<int>(entries.size()) - 1);
  return entries[static_cast<size_t>(i)].GetShape()->GetName();
}

CShape* CShapeCatalog::GetRandomShapeFromList(const CSzArray& names) const {
  if (names.GetCount() <= 0) return nullptr;
  const int i = GenRandInt(0, names.GetCount() - 1);
  return GetShapePtrFromName(names.GetStringAt(static_cast<unsigned>(i)));
}

struct CShapeCatalog::DrawTable {
  std::string category;  // in capitals
  std::uint64_t layout = 0;
  // For each raw draw, the place in `shapes` of the member it gives, or -1.
  std::vector<std::int32_t> listed;
  std::vector<const CShape*> shapes;
};

const CShape* CShapeCatalog::GetRandomShapeInCategory(const char* category) const {
  // This count does more than test for an empty category: it has the category's parts read, which
  // MakeDrawTable relies on when it treats unread parts as holding no members.
  if (GetNumShapesInCategory(category) == 0) {
    g_Logger.Log(1, "The shape category <%s>\nis empty", category != nullptr ? category : "");
    // Entries has every part read, so an empty category costs a full read of the source.
    return Entries()[0].GetShape();
  }
  // The loop over every entry that ends on a member, drawn through a table
  // of what each raw draw gives: one draw at a time all the same.
  const std::shared_ptr<const DrawTable> table = DrawTableFor(category);
  // Raw draws marked -1 are passed over, and the first other one gives the place of its shape in
  // the table. The shared pointer keeps the table alive here even if another thread drops it from
  // the cache.
  return table->shapes[static_cast<std::size_t>(DrawUntilListed(table->listed.data()))];
}

std::shared_ptr<const CShapeCatalog::DrawTable> CShapeCatalog::DrawTableFor(const char* category) const {
  std::lock_guard<std::recursive_mutex> lock(m_FillMutex);
  // While this thread is reading a part the entries are still changing, so the table is made for
  // this call and not kept.
  if (t_FillingCatalog == this) return MakeDrawTable(category);
  const std::string key = Folded(category);
  for (const std::shared_ptr<const DrawTable>& table : m_DrawTables) {
    if (table->category == key && table->layout == m_Layout) return table;
  }
  std::shared_ptr<const DrawTable> table = MakeDrawTable(category);
  // Compared after the new table is made, because MakeDrawTable may itself raise m_Layout.
  // Dropping the tables of this category and of older layouts leaves at most one table for each
  // category.
  const auto stale = [&](const std::shared_ptr<const DrawTable>& t) { return t->category == key || t->layout != m_Layout; };
  m_DrawTables.erase(std::remove_if(m_DrawTables.begin(), m_DrawTables.end(), stale), m_DrawTables.end());
  m_DrawTables.push_back(table);
  return table;
}

std::shared_ptr<const CShapeCatalog::DrawTable> CShapeCatalog::MakeDrawTable(const char* category) const {
  // The entries in runs, each ending where the next starts: the entries
  // present, then each part's, a part not read by its count only (its
  // entries null). The category's parts are read (its members were
  // counted), so every part not read holds shapes of other categories.
  struct Run {
    std::size_t end;
    const std::vector<CShapeCatEntry>* entries;
  };
  std::vector<Run> runs;
  // Counting is of use just while some parts may be unread and the source has listed them.
  // Otherwise the entries form a single run.
  bool counted = !m_bComplete.load(std::memory_order_acquire) && t_FillingCatalog != this && m_bPartsKnown;
  if (counted) {
    std::vector<std::size_t> uncounted;
    for (std::size_t p = 0; p < m_PartCategories.size(); ++p) {
      // Counts are kept in m_PartCounts, so the source is asked just for parts that are neither
      // read nor counted yet.
      if (!m_PartRead[p] && !m_PartCounts[p]) uncounted.push_back(p);
    }
    if (!uncounted.empty()) {
      const std::optional<std::vector<std::size_t>> counts = m_pSource->CountParts(uncounted);
      // An answer of the wrong length is treated like none: the source's numbers are dropped and
      // the whole catalogue is read instead.
      counted = counts && counts->size() == uncounted.size();
      for (std::size_t k = 0; counted && k < uncounted.size(); ++k) m_PartCounts[uncounted[k]] = (*counts)[k];
      // Raised before the new table takes its layout number, so that the table counts as current
      // and earlier ones don't.
      ++m_Layout;
    }
  }
  if (counted) {
    std::size_t total = m_Entries.size();
    runs.push_back({total, &m_Entries});
    for (std::size_t p = 0; p < m_PartCategories.size(); ++p) {
      const bool read = m_PartRead[p];
      // With 3 entries present, an unread part counted at 5 and a read part of 4, the runs end at
      // 3, 8 and 12, and draws range over 0 to 11.
      total += read ? m_PartEntries[p].size() : *m_PartCounts[p];
      runs.push_back({total, read ? &m_PartEntries[p] : nullptr});
    }
  } else {
    const std::vector<CShapeCatEntry>& entries = Entries();
    runs.push_back({entries.size(), &entries});
  }
  auto table = std::make_shared<DrawTable>();
  const std::vector<const CShape*>* members = MembersOf(category);
  table->category = Folded(category);
  table->layout = m_Layout;
  table->listed.assign(kRawDraws, -1);
  const int last = static_cast<int>(runs.back().end) - 1;
  // The entry a raw draw gives grows with the draw: one walk along the runs.
  auto run = runs.begin();
  std::size_t start = 0;
  for (int raw = 0; raw < kRawDraws; ++raw) {
    const auto i = static_cast<std::size_t>(RandIntOfRaw(0, last, raw));
    while (i >= run->end) start = (run++)->end;
    // An entry of an unread part belongs to another category, so this raw draw keeps its -1 and
    // means drawing again.
    if (run->entries == nullptr) continue;
    const CShapeCatEntry& e = (*run->entries)[i - start];
    if (!IsMember(e, category)) continue;
    // The place is taken before the shape is appended, so it is the index the shape gets. A member
    // reached by several raw draws is listed once for each, which keeps its chance the same as in
    // the plain loop.
    table->listed[static_cast<std::size_t>(raw)] = static_cast<std::int32_t>(table->shapes.size());
    table->shapes.push_back(e.GetShape());
  }
  if (table->shapes.empty()) {
    // More entries than a draw reaches, and none it reaches a member: the
    // loop would never end. The category's first member is taken instead.
    g_Logger.Log(1, "No draw gives a shape of the category <%s>: %zu entries", category, runs.back().end);
    table->listed.assign(kRawDraws, 0);
    // The caller has already found that the category has members, so the list is neither null nor
    // empty here.
    table->shapes.push_back(members->front());
  }
  return table;
}

void CShapeCatalog::GetRandomShapeNameInCategory(std::string& out, const char* category) const {
  const unsigned m = GetNumShapesInCategory(category);
  if (m == 0) {
    g_Logger.Log(1, "Category %s has no shapes", category != nullptr ? category : "");
    return;
  }
  const int k = GenRandInt(0, static_cast<int>(m) - 1);
  GetShapeNameInCategory(out, static_cast<unsigned>(k), category);
}

void CShapeCatalog::InitShapeListForConstructor(CSzArray& list) const {
  list.RemoveAll();
  for (const std::string& c : Categories()) {
    // AddCategory can record a category that has no member, and such a one is left out of the
    // list.
    if (GetNumShapesInCategory(c.c_str()) == 0) continue;
    std::string shortName;
    GetShapeNameInCategory(shortName, 0, c.c_str());
    list.AddString(MakeFullShapeName(c.c_str(), shortName.c_str()));
  }
  if (list.GetCount() == 0) g_Logger.Log(1, "InitShapeListForConstructor, no shapes found");
}

// The list is emptied before the checks, so a catalogue of fewer than 12 shapes or a category
// without members leaves it empty. One draw picks the category, then each try takes one more.
void CShapeCatalog::RandomInitShapeList(CSzArray& list) const {
  list.RemoveAll();
  const std::size_t numEntries = Entries().size();
  if (numEntries < 12) {
    g_Logger.Log(1, "RandomInitShapeList, too few shapes in catalog:%d\n", static_cast<int>(numEntries));
    return;
  }
  const std::vector<std::string>& categories = Categories();
  const int c = GenRandInt(0, static_cast<int>(categories.size()) - 1);
  const char* category = categories[static_cast<size_t>(c)].c_str();
  if (GetNumShapesInCategory(category) == 0) {
    g_Logger.Log(1, "RandomInitShapeList, %s has no shapes", category);
    return;
  }
  int j = 0;
  for (int i = 0; j < 12; ++i) {
    std::string shortName;
    GetRandomShapeNameInCategory(shortName, category);
    const std::string full = MakeFullShapeName(category, shortName.c_str());
    // A member drawn again isn't counted, so j stays equal to the number of names in the list.
    if (!list.IsPresent(full)) {
      list.AddString(full);
      ++j;
    }
    // A category with fewer than 12 distinct names could never fill the list, and this limit on
    // tries ends the loop. What was found by then stays in the list.
    if (i > 100) {
      g_Logger.Log(2,
                   "RandomInitShapeList\nCould not select %d shapes after %d tries in category %s\n"
                   "Currently I have selected %d shapes\n",
                   12, i, category, j);
      break;
    }
  }
}

// Cuts entries and categories back to the mark, then rebuilds the three indexes from what is left.
// Erasing entries destroys their shapes, so pointers to the dropped ones must not be used
// afterwards.
void CShapeCatalog::RestoreTestMark(const TestMark& mark) {
  std::vector<CShapeCatEntry>& entries = Entries();
  std::vector<std::string>& categories = Categories();
  if (mark.entries < entries.size()) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(mark.entries), entries.end());
  if (mark.categories < categories.size()) categories.resize(mark.categories);
  // Cached draw tables hold pointers to shapes that may just have been destroyed; the new number
  // keeps DrawTableFor from returning them.
  ++m_Layout;
  m_ByName.clear();
  m_Members.clear();
  m_CategoryIndex.clear();
  // Indexing in entry order gives a repeated name to its first entry again and puts the members
  // back in their earlier order.
  for (const CShapeCatEntry& entry : entries) IndexEntry(entry);
  for (std::size_t i = 0; i < categories.size(); ++i)
    m_CategoryIndex.try_emplace(Folded(categories[i]), static_cast<unsigned>(i));
}

void CShapeCatalog::DumpShapes() const {
  const std::vector<CShapeCatEntry>& entries = Entries();
  DebugTrace("Dumping %d Shapes:\n", static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    DebugTrace("Shape %2d = <%s>\n", static_cast<int>(i), entries[i].GetShape()->GetName());
  DebugTrace("---\n");
}

// ---- shape data ----

namespace {

// Paired by position with the values arrays in SaveToPreset and LoadFromPreset, so a key added or
// moved here needs the same change in both.
const char* const kShapeDataKeys[] = {"m_Width",     "m_Height",       "m_LineWidth", "m_SizeVar",
                                      "m_WidthMax",  "m_HeightMax",    "m_LineWidthMax", "m_SizeVarMax",
                                      "m_WidthMin",  "m_HeightMin",    "m_LineWidthMin", "m_SizeVarMin"};

}  // namespace

void CShapeData::SaveToPreset(std::FILE* file, const char* prefix) const {
  if (file == nullptr || prefix == nullptr) {
    g_Logger.Log(0, "CShapeData::SaveToPreset bad parameters");
    return;
  }
  const double* values[] = {&m_Width,     &m_Height,    &m_LineWidth,    &m_SizeVar,
                            &m_WidthMax,  &m_HeightMax, &m_LineWidthMax, &m_SizeVarMax,
                            &m_WidthMin,  &m_HeightMin, &m_LineWidthMin, &m_SizeVarMin};
  std::string key;
  SavePreset(file, GetFullPresetName(key, "m_szFullName", prefix).c_str(), m_szFullName);
  for (size_t i = 0; i < std::size(values); ++i)
    SavePreset(file, GetFullPresetName(key, kShapeDataKeys[i], prefix).c_str(), *values[i]);
}

// Reads the name and then the twelve numbers, in the order SaveToPreset writes them. With a null
// file or prefix the members keep their values.
void CShapeData::LoadFromPreset(std::FILE* file, const char* prefix) {
  if (file == nullptr || prefix == nullptr) {
    g_Logger.Log(0, "CShapeData::LoadFromPreset bad parameters");
    return;
  }
  double* values[] = {&m_Width,    &m_Height,    &m_LineWidth,    &m_SizeVar,
                      &m_WidthMax, &m_HeightMax, &m_LineWidthMax, &m_SizeVarMax,
                      &m_WidthMin, &m_HeightMin, &m_LineWidthMin, &m_SizeVarMin};
  std::string key;
  LoadPreset(file, GetFullPresetName(key, "m_szFullName", prefix).c_str(), &m_szFullName);
  // The copy is made before the cut because the note reports both the text read and the text kept.
  // It has to come before the loop below, which uses key again for the other names.
  if (const std::string read = m_szFullName; CutToUtf8Chars(m_szFullName, kMaxName)) {
    NotePresetValueTaken(key.c_str(), read, m_szFullName);
  }
  for (size_t i = 0; i < std::size(values); ++i)
    LoadPreset(file, GetFullPresetName(key, kShapeDataKeys[i], prefix).c_str(), values[i]);
}
