#include "model/ShapeCatalog.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "foundation/AppServices.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "model/GenUtils.h"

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

CShapeCatEntry::CShapeCatEntry(std::unique_ptr<CShape> shape) : m_pShape(std::move(shape)) {
  if (m_pShape) m_pShape->ScaleToUnitSize();
}

CShapeCatEntry::CShapeCatEntry(const CShapeCatEntry& other)
    : m_pShape(other.m_pShape ? std::make_unique<CShape>(*other.m_pShape) : nullptr) {}

CShapeCatEntry& CShapeCatEntry::operator=(const CShapeCatEntry& other) {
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

const char* GetShortShapeName(const char* fullName) {
  if (fullName == nullptr) return "";
  const char* slash = std::strrchr(fullName, '\\');
  return slash != nullptr ? slash + 1 : fullName;
}

// ---- building ----

namespace {
// The catalogue whose filler runs on this thread: its own AddShape calls
// must not wait for the fill they are part of.
thread_local const CShapeCatalog* t_FillingCatalog = nullptr;
}  // namespace

CShapeCatalog::CShapeCatalog() { AddHardCodedShapes(true); }

CShapeCatalog::CShapeCatalog(Quiet) { AddHardCodedShapes(false); }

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
  Filler none = nullptr;
  return fill != nullptr && m_Filler.compare_exchange_strong(none, fill, std::memory_order_acq_rel);
}

void CShapeCatalog::EnsureFilled() const {
  if (m_bFilled.load(std::memory_order_acquire)) return;
  const Filler fill = m_Filler.load(std::memory_order_acquire);
  if (fill == nullptr || t_FillingCatalog == this) return;
  std::call_once(m_FillOnce, [this, fill] {
    struct Filling {
      explicit Filling(const CShapeCatalog* c) { t_FillingCatalog = c; }
      ~Filling() { t_FillingCatalog = nullptr; }
    } filling(this);
    // g_ShapeCatalog and every other catalogue are built non-const; const
    // readers fill them too.
    fill(const_cast<CShapeCatalog&>(*this));
  });
  m_bFilled.store(true, std::memory_order_release);
}

void CShapeCatalog::AddShape(const CShape* shape) {
  if (shape == nullptr || shape->GetName()[0] == '\0') {
    g_Logger.Log(0, "Unnamed shape being added to shape catalog");
    return;
  }
  AddShape(std::make_unique<CShape>(*shape));
}

void CShapeCatalog::AddShape(std::unique_ptr<CShape> shape) {
  if (shape == nullptr || shape->GetName()[0] == '\0') {
    g_Logger.Log(0, "Unnamed shape being added to shape catalog");
    return;
  }
  std::vector<CShapeCatEntry>& entries = Entries();
  entries.emplace_back(std::move(shape));
  IndexEntry(entries.size() - 1);
  AddCategory(entries.back().GetShape()->GetName());
}

void CShapeCatalog::IndexEntry(std::size_t i) {
  const char* full = m_Entries[i].GetShape()->GetName();
  const unsigned index = static_cast<unsigned>(i);
  m_ByName.try_emplace(Folded(full), index);
  const char* slash = std::strchr(full, '\\');
  if (slash == nullptr || std::strchr(slash + 1, '\\') != nullptr) return;
  m_Members[Folded(std::string_view(full, static_cast<size_t>(slash - full)))].push_back(index);
}

void CShapeCatalog::AddCategory(const char* fullName) {
  if (fullName == nullptr) return;
  const char* slash = std::strchr(fullName, '\\');
  if (slash == nullptr) return;
  const std::string_view category(fullName, static_cast<size_t>(slash - fullName));
  std::vector<std::string>& categories = Categories();
  if (m_CategoryIndex.try_emplace(Folded(category), static_cast<unsigned>(categories.size())).second)
    categories.emplace_back(category);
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
  const std::vector<CShapeCatEntry>& entries = Entries();
  const auto found = m_ByName.find(Folded(fullName));
  return found != m_ByName.end() ? entries[found->second].GetShape() : nullptr;
}

CShape* CShapeCatalog::GetShapePtrFromName(const char* fullName) const {
  if (CShape* shape = FindShapeByName(fullName)) return shape;
  g_Logger.Log(0, "GetShapePtrFromName, Shape Catalog does not contain a shape called:\n%s",
               fullName != nullptr ? fullName : "");
  return nullptr;
}

CShape* CShapeCatalog::GetShapePtrFromCategoryAndName(const char* category, const char* shortName) const {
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

const std::vector<unsigned>* CShapeCatalog::MembersOf(const char* category) const {
  if (category == nullptr || category[0] == '\0') return nullptr;
  Entries();
  const auto found = m_Members.find(Folded(category));
  return found != m_Members.end() ? &found->second : nullptr;
}

bool CShapeCatalog::IsMember(const CShapeCatEntry& entry, const char* category) const {
  // The entry's own name must be category + "\" + its short name: one
  // backslash, and the text before it equal to the category.
  const char* full = entry.GetShape()->GetName();
  const char* slash = std::strchr(full, '\\');
  if (slash == nullptr || std::strchr(slash + 1, '\\') != nullptr) return false;
  return EqualNoCase(std::string_view(full, static_cast<size_t>(slash - full)), category);
}

unsigned CShapeCatalog::GetNumShapesInCategory(const char* category) const {
  const std::vector<unsigned>* members = MembersOf(category);
  return members != nullptr ? static_cast<unsigned>(members->size()) : 0;
}

void CShapeCatalog::GetShapeNameInCategory(std::string& out, unsigned k, const char* category) const {
  out.clear();
  if (category == nullptr || category[0] == '\0') {
    g_Logger.Log(1, "GetShapeNameInCategory, empty category spec!");
    return;
  }
  const unsigned m = GetNumShapesInCategory(category);
  if (k >= m) {
    g_Logger.Log(1, "GetShapeNameInCategory Get(%d,%s) out of range(0..%d)", static_cast<int>(k), category,
                 static_cast<int>(m) - 1);
    return;
  }
  out = Entries()[(*MembersOf(category))[k]].GetShortName();
}

const char* CShapeCatalog::GetCategoryNameByIndex(unsigned i) const {
  const std::vector<std::string>& categories = Categories();
  if (i >= categories.size()) {
    g_Logger.Log(0, "GetCategoryNameByIndex(%d) but only %d categories\n", static_cast<int>(i),
                 static_cast<int>(categories.size()));
    return nullptr;
  }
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

const CShapeCatEntry* CShapeCatalog::GetRandomShapeInCategory(const char* category) const {
  const std::vector<CShapeCatEntry>& entries = Entries();
  if (GetNumShapesInCategory(category) == 0) {
    g_Logger.Log(1, "The shape category <%s>\nis empty", category != nullptr ? category : "");
    return &entries[0];
  }
  for (;;) {
    const int i = GenRandInt(0, static_cast<int>(entries.size()) - 1);
    const CShapeCatEntry& e = entries[static_cast<size_t>(i)];
    if (IsMember(e, category)) return &e;
  }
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
    if (GetNumShapesInCategory(c.c_str()) == 0) continue;
    std::string shortName;
    GetShapeNameInCategory(shortName, 0, c.c_str());
    list.AddString(MakeFullShapeName(c.c_str(), shortName.c_str()));
  }
  if (list.GetCount() == 0) g_Logger.Log(1, "InitShapeListForConstructor, no shapes found");
}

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
    if (!list.IsPresent(full)) {
      list.AddString(full);
      ++j;
    }
    if (i > 100) {
      g_Logger.Log(2,
                   "RandomInitShapeList\nCould not select %d shapes after %d tries in category %s\n"
                   "Currently I have selected %d shapes\n",
                   12, i, category, j);
      break;
    }
  }
}

void CShapeCatalog::RestoreTestMark(const TestMark& mark) {
  std::vector<CShapeCatEntry>& entries = Entries();
  std::vector<std::string>& categories = Categories();
  if (mark.entries < entries.size()) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(mark.entries), entries.end());
  if (mark.categories < categories.size()) categories.resize(mark.categories);
  m_ByName.clear();
  m_Members.clear();
  m_CategoryIndex.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) IndexEntry(i);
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
  if (const std::string read = m_szFullName; CutToUtf8Chars(m_szFullName, kMaxName)) {
    NotePresetValueTaken(key.c_str(), read, m_szFullName);
  }
  for (size_t i = 0; i < std::size(values); ++i)
    LoadPreset(file, GetFullPresetName(key, kShapeDataKeys[i], prefix).c_str(), values[i]);
}
