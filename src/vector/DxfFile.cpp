/*
 * Holds a drawing in memory: lists that own clones of the entities given to them, tables that find
 * layers and blocks by upper-cased name, and the drawing object that ties them together. An entity
 * for the drawing passes a layer filter and the drawing's rotation before it is cloned into the
 * list; one for a block goes in without either. Entities refer to layer names and inserts to
 * blocks, so entities must be emptied before blocks, and both before layers. Extents are gathered
 * from the entities up, and a block caches its own.
 */
#include "vector/DxfFile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "foundation/Format.h"
#include "vector/DxfLib.h"

namespace {

// Leaves w alone, so a caller that needs a defined w sets it itself.
void WidenAll(CVec& min, CVec& max, const CVec& emin, const CVec& emax) {
  min.x = std::min(min.x, emin.x);
  min.y = std::min(min.y, emin.y);
  min.z = std::min(min.z, emin.z);
  max.x = std::max(max.x, emax.x);
  max.y = std::max(max.y, emax.y);
  max.z = std::max(max.z, emax.z);
}

}  // namespace

// ---- CEntList

CEntList& CEntList::operator=(const CEntList& other) {
  // Must come before Clear, which would otherwise empty the list being copied from.
  if (this == &other) return *this;
  Clear();
  m_Entities.reserve(other.m_Entities.size());
  for (const auto& e : other.m_Entities) AddEntity(e.get(), e->GetLayer());
  return *this;
}

// The list stores a clone, so the caller keeps its own entity; the entity readers rely on this to
// pass local variables.
bool CEntList::AddEntity(const CDxfEntity* entity, const char* layer) {
  if (entity == nullptr) {
    DxfTrace("CEntList::AddEntity with bad entity pointer");
    return false;
  }
  if (layer == nullptr) {
    DxfTrace("CEntList::AddEntity with bad layer pointer");
    return false;
  }
  std::unique_ptr<CDxfEntity> clone = entity->Clone();
  if (clone == nullptr) {
    DxfMsg("Could not clone entity");
    return false;
  }
  clone->SetLayer(layer);
  m_Entities.push_back(std::move(clone));
  return true;
}

// An index past the end yields the first entity, not null: index 5 in a list of 3 gives entity 0.
// Null means the list is empty.
CDxfEntity* CEntList::GetEntityPtr(unsigned index) const {
  if (m_Entities.empty()) return nullptr;
  if (index < m_Entities.size()) return m_Entities[index].get();
  DxfMsg("GetEntityPtr(%u) but only %u entities", index, GetCount());
  return m_Entities[0].get();
}

// ---- CLayerPen

void CLayerPen::SetStyle(int style) {
  m_Style = style;
  // Going back to style 0 does not restore an earlier width.
  if (style != 0) m_Pen.width = 1;
}

// ---- CLayerTable

CDxfLayer* CLayerTable::AddLayer(const std::string& name, int colour, int lineStyle, bool on) {
  if (name.empty()) {
    DxfTrace("AddLayer, empty layer name");
    return nullptr;
  }
  if (name.size() > kMaxNameLength) {
    DxfTrace("AddLayer, layer name too long");
    return nullptr;
  }
  // The key makes names that differ only in ASCII case share one layer.
  std::string key = ToUpperAscii(name);
  auto it = m_ByName.find(key);
  if (it != m_ByName.end()) {
    CDxfLayer* layer = it->second;
    // A known layer only has its colour renewed; lineStyle and on are ignored. The layer keeps the
    // low byte (263 becomes 7), while the pens get the whole number.
    layer->m_Colour = colour & 0xFF;
    layer->m_Pens[0].SetColourNumber(colour);
    layer->m_Pens[1].SetColourNumber(colour);
    return layer;
  }
  if (m_Layers.size() >= kMaxLayers) {
    DxfTrace("CLayerTable::AddLayer (%s),\ntoo many layers (%d)", name.c_str(), static_cast<int>(m_Layers.size()));
    return nullptr;
  }
  auto layer = std::make_unique<CDxfLayer>();
  layer->m_Name = name.substr(0, CDxfLayer::kMaxName);
  layer->m_bOn = on;
  layer->m_Colour = colour & 0xFF;
  layer->m_LineStyle = lineStyle;
  layer->m_Pens[1].SetColourNumber(colour);
  layer->m_Pens[1].SetStyle(lineStyle);
  layer->m_Pens[0].SetColourNumber(colour);
  layer->m_Pens[0].SetColour(RGB(0, 0, 0));
  layer->m_Pens[0].SetStyle(lineStyle);
  // Taken before the move empties the unique_ptr. The layer itself stays put when the vector
  // grows, so the pointer in m_ByName remains valid.
  CDxfLayer* stored = layer.get();
  m_Layers.push_back(std::move(layer));
  m_ByName.emplace(std::move(key), stored);
  return stored;
}

// An empty or unknown name gives the first layer, so null comes back only from an empty table.
CDxfLayer* CLayerTable::GetLayerPtrFromName(const char* name) const {
  if (m_Layers.empty()) {
    DxfTrace("GetLayerPtrFromName, but no layers in table");
    return nullptr;
  }
  if (name == nullptr || name[0] == '\0') return m_Layers[0].get();
  auto it = m_ByName.find(ToUpperAscii(name));
  return it != m_ByName.end() ? it->second : m_Layers[0].get();
}

// An unknown name reports the state of the first layer.
bool CLayerTable::IsLayerOn(const char* name) const {
  const CDxfLayer* layer = GetLayerPtrFromName(name);
  return layer != nullptr && layer->IsOn();
}

// Every layer pointer handed out earlier dangles after this.
void CLayerTable::Clear() {
  m_ByName.clear();
  m_Layers.clear();
}

// Layer "0" has to be added first, since lookups fall back to the first layer.
void CLayerTable::Initialise() {
  Clear();
  AddLayer("0", 7, 0, true);
}

// ---- CDxfBlock

CDxfBlock& CDxfBlock::operator=(const CDxfBlock& other) {
  if (this == &other) return *this;
  m_Name = other.m_Name;
  m_Layer = other.m_Layer;
  m_Base = other.m_Base;
  m_Entities = other.m_Entities;
  // The cached box is not copied; the next GetExtents measures again.
  m_bExtentsKnown = false;
  return *this;
}

void CDxfBlock::SetName(const std::string& name) {
  if (name.empty()) {
    DxfTrace("CDxfBlock::SetName (empty)");
    return;
  }
  m_Name = name.substr(0, kMaxName);
}

void CDxfBlock::SetLayer(const std::string& layer) {
  if (layer.empty()) {
    DxfTrace("CDxfBlock::SetLayer (empty)");
    return;
  }
  m_Layer = layer.substr(0, kMaxName);
}

// A null layer is passed on as a null name, which the list refuses, so the result is false.
bool CDxfBlock::AddEntity(const CDxfEntity* entity, const CDxfLayer* layer) {
  m_bExtentsKnown = false;
  return m_Entities.AddEntity(entity, layer != nullptr ? layer->GetName() : nullptr);
}

// The box is relative to the base point: with base x = 10, an entity from x = 12 to 15 gives 2 to
// 5. An empty block gives a zero box.
void CDxfBlock::GetExtents(CVec& min, CVec& max) const {
  if (m_bExtentsKnown) {
    min = m_Min;
    max = m_Max;
    return;
  }
  min = CVec();
  max = CVec();
  // A block reached again while it is being measured inserts itself: it adds nothing.
  if (m_Entities.GetCount() == 0 || m_bMeasuring) return;
  m_bMeasuring = true;
  const double big = 3.4028234663852886e38;
  // The box starts inside out, so the first entity sets both corners.
  min.Set(big, big, big);
  max.Set(-big, -big, -big);
  for (const auto& e : m_Entities.Entities()) {
    CVec emin;
    CVec emax;
    e->GetExtents(emin, emax);
    WidenAll(min, max, emin - m_Base, emax - m_Base);
  }
  min.w = 0.0;
  max.w = 0.0;
  m_bMeasuring = false;
  m_Min = min;
  m_Max = max;
  m_bExtentsKnown = true;
}

void CDxfBlock::DrawIntoDC(DeviceContext& dc, const CMatrix& view) const {
  CMatrix shift;
  // Moves the base point to the origin, matching the coordinates GetExtents reports.
  shift.SetTranslation(CVec(-m_Base.x, -m_Base.y, -m_Base.z));
  CMatrix m = view * shift;
  for (const auto& e : m_Entities.Entities()) e->DrawIntoDC(dc, m);
}

void CDxfBlock::Clear() {
  m_Name.clear();
  m_Layer = '0';
  m_Base = CVec();
  m_Entities.Clear();
  m_bExtentsKnown = false;
}

// ---- CDxfBlockTable

CDxfBlock* CDxfBlockTable::Add(const CDxfBlock& block) {
  // Tested before the name, so a full table returns null even for a block it already holds.
  if (m_Blocks.size() >= kMaxBlocks) {
    DxfDebugOut("Block buffer overflow\n");
    DxfTrace("Block buffer overflow");
    return nullptr;
  }
  std::string key = ToUpperAscii(block.GetName());
  auto it = m_ByName.find(key);
  if (it != m_ByName.end()) {
    DxfTrace("Block called %s already exists", block.GetName().c_str());
    // The first block of a name wins: the new one is dropped and the caller gets the stored one.
    return it->second;
  }
  auto stored = std::make_unique<CDxfBlock>(block);
  CDxfBlock* result = stored.get();
  m_Blocks.push_back(std::move(stored));
  m_ByName.emplace(std::move(key), result);
  // Measured now, while every block it inserts is already measured, so a long
  // chain of blocks is never walked again.
  CVec min;
  CVec max;
  result->GetExtents(min, max);
  return result;
}

// Unlike the layer lookup there is no fallback: an unknown name gives null, and ReadInsert then
// drops the insert.
CDxfBlock* CDxfBlockTable::Lookup(const std::string& name) const {
  auto it = m_ByName.find(ToUpperAscii(name));
  return it != m_ByName.end() ? it->second : nullptr;
}

void CDxfBlockTable::Clear() {
  m_ByName.clear();
  m_Blocks.clear();
}

// ---- CDxfFile

CDxfFile::CDxfFile() { Reset(); }

CDxfFile::~CDxfFile() {
  // Entities point at layer names: they go first.
  m_Entities.Clear();
  m_Blocks.Clear();
}

void CDxfFile::Reset() {
  m_Entities.Clear();
  m_Blocks.Clear();
  m_Scale = 1.0;
  m_Rotation = 0.0;
  m_Offset = CVec();
  m_SpacesFlag = 0;
  // Destroys all the old layers, which is why m_pCurrentLayer is fetched again below.
  m_Layers.Initialise();
  m_pGroups = nullptr;
  m_FileName.clear();
  m_ReadFrom = CFileKey();
  m_EntitiesMet = 0;
  m_EntityKindsMet.clear();
  m_bKindsMetCut = false;
  m_bReadKindMet = false;
  m_SkipPrefix.clear();
  m_pCurrentLayer = m_Layers.GetLayerPtrFromName("0");
  m_LayerValue.clear();
  m_pLayerOfValue = nullptr;
}

bool CDxfFile::AddEntity(CDxfEntity& entity, const char* layerName) {
  // The filter looks at the current layer even when layerName names another. With prefix "AB", an
  // entity met on layer "ab1" is dropped and false returned.
  if (!m_SkipPrefix.empty() && m_pCurrentLayer != nullptr) {
    std::string name = m_pCurrentLayer->GetName();
    if (name.empty()) name = '0';
    if (name.size() >= m_SkipPrefix.size() && EqualsNoCase(name.substr(0, m_SkipPrefix.size()), m_SkipPrefix))
      return false;
  }
  if (m_pCurrentLayer == nullptr) m_pCurrentLayer = m_Layers.GetLayerPtrFromName("0");
  CDxfLayer* target = m_pCurrentLayer;
  if (layerName != nullptr) {
    CDxfLayer* named = m_Layers.GetLayerPtrFromName(layerName);
    if (named != nullptr)
      target = named;
    else
      DxfMsg("AddEntity, layer %s not found", layerName);
  }
  if (target == nullptr) return false;
  // Turns the caller's own entity before it is cloned, so adding the same object twice would
  // rotate it twice.
  entity.Rotate(m_Rotation);
  return m_Entities.AddEntity(&entity, target->GetName());
}

void CDxfFile::SetCurrentLayer(const char* name) {
  if (name == nullptr || EqualsNoCase(name, "0")) {
    m_pCurrentLayer = m_Layers.GetLayerPtrFromName("0");
    return;
  }
  // An unknown name switches to the first layer rather than keeping the current one.
  CDxfLayer* layer = m_Layers.GetLayerPtrFromName(name);
  if (layer != nullptr) m_pCurrentLayer = layer;
}

unsigned CDxfFile::CountEntitiesOfType(int type) const {
  unsigned n = 0;
  for (const auto& e : m_Entities.Entities()) n += e->GetType() == type ? 1 : 0;
  return n;
}

// Measures only entities on layers that are on; with none, both corners are zero. The margin is a
// fraction of the size added on each side: x from 0 to 100 with margin 0.1 becomes -10 to 110.
void CDxfFile::GetExtents(CVec& min, CVec& max, const CVec& margin) const {
  min.Set(DBL_MAX, DBL_MAX, DBL_MAX);
  max.Set(-DBL_MAX, -DBL_MAX, -DBL_MAX);
  bool any = false;
  for (const auto& e : m_Entities.Entities()) {
    if (!m_Layers.IsLayerOn(e->GetLayer())) continue;
    CVec emin;
    CVec emax;
    e->GetExtents(emin, emax);
    WidenAll(min, max, emin, emax);
    any = true;
  }
  if (!any) {
    min = CVec();
    max = CVec();
    return;
  }
  if (margin.x != 0.0 || margin.y != 0.0 || margin.z != 0.0 || margin.w != 0.0) {
    // Taken before either corner moves, so both sides grow by the same amount.
    CVec size = max - min;
    min.x -= margin.x * size.x;
    min.y -= margin.y * size.y;
    min.z -= margin.z * size.z;
    max.x += margin.x * size.x;
    max.y += margin.y * size.y;
    max.z += margin.z * size.z;
  }
}

void CDxfFile::GetSize(CVec& size) const {
  CVec min;
  CVec max;
  GetExtents(min, max, CVec());
  size = max - min;
}
