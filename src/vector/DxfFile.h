// A DXF drawing in memory: its entity list, layer table and block table, the
// transform applied when it is written, and the state of the reader.
//
// Reading: CDxfFile::ReadFile (a file) or ReadMemory (bytes) fills the drawing
// with the LAYER table, the twist of the active viewport, the blocks and the
// entities POINT, LINE, POLYLINE (with polyface and polygon meshes),
// LWPOLYLINE, CIRCLE, ARC, ELLIPSE, TEXT and INSERT; everything else is passed
// over. A read either reaches the EOF group (true) or stops (false); what was
// read before a failure stays in the drawing. Nothing in a file is trusted:
// lines, names, texts, counts and numbers are bounded and checked, every loop
// ends at the end of the input, and a read shows at most one message.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/AtomicFile.h"
#include "foundation/BasicTypes.h"
#include "foundation/Format.h"
#include "foundation/Vec.h"
#include "platform/DeviceContext.h"
#include "vector/DxfEntity.h"
#include "vector/DxfGroupReader.h"

class CFileToRead;

// The entities of a drawing or a block, each an owned clone.
class CEntList {
 public:
  CEntList() = default;
  CEntList(const CEntList& other) { *this = other; }
  // Copies every entity of the other list with its own layer.
  CEntList& operator=(const CEntList& other);

  // Appends a clone of the entity on the layer (a name owned by a layer
  // table). A null entity or layer is refused; a null clone shows "Could not
  // clone entity" and adds nothing. Returns whether it was added.
  bool AddEntity(const CDxfEntity* entity, const char* layer);
  // Null when empty; entity 0 with a message for an index out of range.
  CDxfEntity* GetEntityPtr(unsigned index) const;
  unsigned GetCount() const { return static_cast<unsigned>(m_Entities.size()); }
  void Clear() { m_Entities.clear(); }
  const std::vector<std::unique_ptr<CDxfEntity>>& Entities() const { return m_Entities; }
  // Each entity's groups in order; an entity holding a number that is not
  // finite is left out with a log line.
  void WriteAll(DxfOut& out, const CDxfFile* transform) const;

 private:
  std::vector<std::unique_ptr<CDxfEntity>> m_Entities;
};

// A pen of a layer: colour, style and width.
class CLayerPen {
 public:
  void SetColour(COLORREF colour) { m_Pen.colour = colour; }
  void SetColourNumber(int number) { m_Pen.colour = DxfColourFromIndex(number); }
  // A non-zero style also sets the width to 1.
  void SetStyle(int style);
  COLORREF GetColour() const { return m_Pen.colour; }
  int GetStyle() const { return m_Style; }
  const DcPen& GetPen() const { return m_Pen; }

 private:
  int m_Style = 0;
  DcPen m_Pen{PenStyle::Solid, RGB(255, 255, 255), 1};
};

class CDxfLayer {
 public:
  static constexpr size_t kMaxName = 256;

  const char* GetName() const { return m_Name.c_str(); }
  bool IsOn() const { return m_bOn; }
  void SetOn(bool on) { m_bOn = on; }
  // The colour number as stored: its low 8 bits.
  int GetColour() const { return m_Colour; }
  int GetLineStyle() const { return m_LineStyle; }
  // Pen 1 draws in the layer colour, pen 0 in black.
  const CLayerPen& GetPen(int i) const { return m_Pens[i == 0 ? 0 : 1]; }

 private:
  friend class CLayerTable;
  std::string m_Name;
  bool m_bOn = true;
  int m_Colour = 7;
  int m_LineStyle = 0;
  CLayerPen m_Pens[2];
};

class CLayerTable {
 public:
  static constexpr unsigned kMaxLayers = 1024;
  static constexpr size_t kMaxNameLength = 255;

  CLayerTable() { Initialise(); }
  CLayerTable(const CLayerTable&) = delete;
  CLayerTable& operator=(const CLayerTable&) = delete;

  // Adds a layer, or updates the colour of the one of that name (ignoring
  // case). Null for an empty name, a name over 255 characters, or a new layer
  // when 1024 exist.
  CDxfLayer* AddLayer(const std::string& name, int colour, int lineStyle, bool on);
  // The layer of that name ignoring case; the first layer ("0") for a null or
  // empty name or a name no layer has; null only when the table is empty.
  CDxfLayer* GetLayerPtrFromName(const char* name) const;
  bool IsLayerOn(const char* name) const;
  // The LAYER table.
  void WriteToDxf(DxfOut& out) const;
  unsigned GetCount() const { return static_cast<unsigned>(m_Layers.size()); }
  CDxfLayer* GetLayer(unsigned i) const { return i < m_Layers.size() ? m_Layers[i].get() : nullptr; }
  void Clear();
  // Clears and adds layer "0", colour 7, on.
  void Initialise();

 private:
  std::vector<std::unique_ptr<CDxfLayer>> m_Layers;
  std::unordered_map<std::string, CDxfLayer*> m_ByName;  // upper-case name
};

class CDxfBlock {
 public:
  static constexpr size_t kMaxName = 256;

  CDxfBlock() = default;
  CDxfBlock(const CDxfBlock& other) { *this = other; }
  CDxfBlock& operator=(const CDxfBlock& other);

  // A non-empty text is kept (at most 256 characters); an empty one is refused.
  void SetName(const std::string& name);
  void SetLayer(const std::string& layer);
  void SetBasePoint(const CVec& base) { m_Base = base; }
  const std::string& GetName() const { return m_Name; }
  const std::string& GetLayer() const { return m_Layer; }
  const CVec& GetBasePoint() const { return m_Base; }
  // Appends a clone on the layer; no skip prefix, no rotation.
  bool AddEntity(const CDxfEntity* entity, const CDxfLayer* layer);
  const CEntList& Entities() const { return m_Entities; }
  unsigned GetEntityCount() const { return m_Entities.GetCount(); }
  // The box of the entities less the base point; both zero without entities.
  // Worked out once and kept until an entity is added.
  void GetExtents(CVec& min, CVec& max) const;
  void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const;
  // BLOCK, its entities untransformed, ENDBLK; nothing without a name or layer.
  void WriteToDxf(DxfOut& out) const;
  void Clear();

 private:
  std::string m_Name;
  std::string m_Layer = "0";
  CVec m_Base;
  CEntList m_Entities;
  mutable bool m_bExtentsKnown = false;
  mutable bool m_bMeasuring = false;
  mutable CVec m_Min;
  mutable CVec m_Max;
};

class CDxfBlockTable {
 public:
  static constexpr unsigned kMaxBlocks = 1500;

  CDxfBlockTable() = default;
  CDxfBlockTable(const CDxfBlockTable&) = delete;
  CDxfBlockTable& operator=(const CDxfBlockTable&) = delete;

  // Copies the block in and returns the stored block; the existing block when
  // one of that name exists (ignoring case); null when 1500 are stored.
  CDxfBlock* Add(const CDxfBlock& block);
  // The block of that name ignoring case, or null.
  CDxfBlock* Lookup(const std::string& name) const;
  unsigned GetCount() const { return static_cast<unsigned>(m_Blocks.size()); }
  const CDxfBlock* GetBlock(unsigned i) const { return i < m_Blocks.size() ? m_Blocks[i].get() : nullptr; }
  // Removes every block with its contents.
  void Clear();

 private:
  std::vector<std::unique_ptr<CDxfBlock>> m_Blocks;
  std::unordered_map<std::string, CDxfBlock*> m_ByName;  // upper-case name
};

class CDxfFile {
 public:
  static constexpr size_t kMaxPath = 259;
  static constexpr size_t kMaxLine = DxfGroupReader::kMaxLine;

  CDxfFile();
  ~CDxfFile();
  CDxfFile(const CDxfFile&) = delete;
  CDxfFile& operator=(const CDxfFile&) = delete;

  // Empties the drawing: no entities, no blocks, layer "0" only, identity
  // transform, no rotation, no reader state.
  void Reset();

  // Reads a DXF file into the (reset) drawing. A skip prefix drops entities
  // whose layer name starts with it (ignoring case); spacesFlag 1 turns
  // spaces in layer names into underscores. True when the whole file up to
  // its EOF group was read.
  bool ReadFile(const std::string& path, const char* skipPrefix = nullptr, int spacesFlag = 0);
  // The same for a file opened once (see foundation/FilesReadSet.h), read
  // from its start through its own descriptor: its name is never looked up
  // again.
  bool ReadOpenFile(const CFileToRead& file, const char* skipPrefix = nullptr, int spacesFlag = 0);
  // The same for bytes in memory; `name` is used in messages.
  bool ReadMemory(const void* data, size_t size, const char* skipPrefix = nullptr, int spacesFlag = 0,
                  const std::string& name = "memory");
  // Writes the drawing as an ASCII DXF file with CR LF line ends: HEADER,
  // TABLES (the layers), BLOCKS and ENTITIES (with the write transform), then
  // EOF. ".DXF" is appended to a path that does not end in it. The file is
  // written to a temporary name and renamed into place. False (with a
  // message) when it cannot be written.
  bool WriteFile(const std::string& path) const;
  // The text WriteFile writes.
  std::string WriteToString() const;

  // Why the last read stopped (empty when it succeeded).
  const std::string& GetReadError() const { return m_ReadError; }
  // The entities the last read met in the ENTITIES section, stored or not
  // (an entity of a kind the reader passes over, or one in paper space, is
  // met but not stored), and their kinds as the file names them, each once
  // and in the order first met (the first kKindsMetKept of them).
  static constexpr std::size_t kKindsMetKept = 8;
  unsigned long long GetEntitiesMet() const { return m_EntitiesMet; }
  const std::vector<std::string>& GetEntityKindsMet() const { return m_EntityKindsMet; }
  // Whether the last read met more kinds than GetEntityKindsMet keeps.
  bool KindsMetCut() const { return m_bKindsMetCut; }
  // Whether the last read met an entity in the ENTITIES section of a kind it
  // reads (stored or not: one in paper space is read and left out).
  bool ReadKindMet() const { return m_bReadKindMet; }
  // The file ReadFile last opened, known by the descriptor it read through
  // (its own device and inode), so that it stays known under any later name;
  // unknown after a read from memory or a file that could not be opened.
  const CFileKey& ReadFrom() const { return m_ReadFrom; }
  // Tests only: the reads that follow read every group by the group
  // reader's general path alone (see DxfGroupReader).
  void SetGeneralGroupReadingOnly(bool on) { m_bGeneralGroupsOnly = on; }
  // Tests only: ReadFile reads the file through a buffer of this many bytes
  // (never fewer than DxfSource::kHeadSize), so that its end falls among
  // the lines of a small file.
  void SetFileBufferSize(size_t bytes) { m_FileBufferSize = bytes; }

  // Adds an entity of the ENTITIES section: dropped when the current layer
  // starts with the skip prefix; rotated by the drawing's rotation; a clone
  // is stored on the current layer or on the named one.
  bool AddEntity(CDxfEntity& entity, const char* layerName = nullptr);
  void SetCurrentLayer(const char* name);
  CDxfLayer* GetCurrentLayer() const { return m_pCurrentLayer; }

  unsigned GetEntityCount() const { return m_Entities.GetCount(); }
  CDxfEntity* GetEntity(unsigned index) const { return m_Entities.GetEntityPtr(index); }
  const CEntList& Entities() const { return m_Entities; }
  unsigned CountEntitiesOfType(int type) const;
  CLayerTable& Layers() { return m_Layers; }
  const CLayerTable& Layers() const { return m_Layers; }
  CDxfBlockTable& Blocks() { return m_Blocks; }
  const CDxfBlockTable& Blocks() const { return m_Blocks; }

  // The box of the entities on layers that are on, widened by margin[k] x
  // the size in each component; both zero when no entity took part.
  void GetExtents(CVec& min, CVec& max, const CVec& margin) const;
  void GetSize(CVec& size) const;

  // The write transform.
  double GetScale() const { return m_Scale; }
  const CVec& GetOffset() const { return m_Offset; }
  CVec TransformPoint(const CVec& p) const { return (p + m_Offset) * m_Scale; }
  double TransformLength(double l) const { return l * m_Scale; }
  // Radians; every entity added from the ENTITIES section is turned by it.
  double GetRotation() const { return m_Rotation; }
  void SetRotation(double radians) { m_Rotation = radians; }

 private:
  // What an entity reader collects besides its geometry.
  struct EntityState {
    bool paperSpace = false;
    bool bad = false;  // a number the entity uses did not convert or is not finite
  };

  // DxfReader.cpp: the sections, tables and blocks.
  bool Read(DxfSource& source, const char* skipPrefix, int spacesFlag);
  void Trace(const char* format, ...) ZX_PRINTF_FORMAT(2, 3);
  bool ReadGroup(int matchCode) {
    return matchCode == DxfGroupReader::kAnyCode ? m_pGroups->ReadAny() : m_pGroups->Read(matchCode);
  }
  int GroupCode() const { return m_pGroups->Code(); }
  bool IsValue(std::string_view keyword) const { return m_pGroups->IsValue(keyword); }
  // Whether the last group is a group 0 whose value is the keyword: a
  // comment or a group of another code that reads as a keyword ends nothing.
  bool IsKeyword(std::string_view keyword) const { return GroupCode() == 0 && IsValue(keyword); }
  std::string_view TextValue() const { return m_pGroups->Text(); }
  long long LineNumber() const { return m_pGroups->LineNumber(); }
  std::string LayerNameFromValue() const;
  // SetCurrentLayer with the layer name of the last value.
  void SetCurrentLayerFromValue();
  // Passes groups over up to and with a group 0 whose value is the keyword
  // (see DxfGroupReader::PassGroup).
  bool ReadToGroupZero(std::string_view keyword);
  bool ReadSection();
  // Reads the groups of a section up to its ENDSEC, keeping none.
  bool SkipSection();
  bool ReadTablesSection();
  bool ReadTable();
  bool ReadLayerTable();
  bool ReadVportTable();
  bool ReadBlocksSection();
  bool ReadBlock();
  bool ReadEntitiesSection();
  void CheckMeshNormals();

  // DxfEntityReader.cpp: the entities.
  bool ReadEntity(CDxfBlock* block, bool* handled);
  // Reads the groups of an entity up to the next code 0, which it leaves for
  // its caller, giving each to onGroup(code) but groups 8 (layer) and 67
  // (paper space), which are handled here. False when a group read fails.
  template <class OnGroup>
  bool ReadEntityGroups(EntityState& st, OnGroup&& onGroup);
  // Stores the entity unless it is in paper space or a number it uses is bad.
  bool KeepEntity(const EntityState& st, CDxfEntity& entity, CDxfBlock* block);
  // The last number, marking the entity bad when it did not convert.
  double Dbl(EntityState& st) const;
  int Int(EntityState& st) const;
  // Stores the last number as point.x, .y or .z when code is base, base + 10
  // or base + 20; false (nothing read) for any other code.
  bool PointGroup(EntityState& st, int code, int base, CVec& point) const;
  // Reads groups up to the next code 0, which it leaves for its caller,
  // giving each other to onGroup(code). False when a group read fails.
  template <class OnGroup>
  bool ReadGroupsToCodeZero(OnGroup&& onGroup) {
    for (;;) {
      if (!ReadGroup(DxfGroupReader::kAnyCode)) return false;
      if (GroupCode() == 0) return true;
      onGroup(GroupCode());
    }
  }
  // Passes groups over up to the next code 0.
  bool SkipEntity();
  // Counts the entity of the ENTITIES section whose code-0 group was just read.
  void NoteEntityMet();
  bool StoreEntity(CDxfEntity& entity, CDxfBlock* block);
  bool ReadPoint(CDxfBlock* block);
  bool ReadLineEntity(CDxfBlock* block);
  bool ReadLwPolyline(CDxfBlock* block);
  bool ReadCircle(CDxfBlock* block);
  bool ReadArc(CDxfBlock* block);
  bool ReadEllipse(CDxfBlock* block);
  bool ReadText(CDxfBlock* block);
  bool ReadInsert(CDxfBlock* block);
  bool ReadPolyline(CDxfBlock* block);

  CEntList m_Entities;
  CLayerTable m_Layers;
  CDxfBlockTable m_Blocks;
  double m_Scale = 1.0;
  CVec m_Offset;
  double m_Rotation = 0.0;
  CDxfLayer* m_pCurrentLayer = nullptr;
  int m_SpacesFlag = 0;
  std::string m_SkipPrefix;
  std::string m_FileName;
  std::string m_ReadError;
  CFileKey m_ReadFrom;
  unsigned long long m_EntitiesMet = 0;
  std::vector<std::string> m_EntityKindsMet;
  bool m_bKindsMetCut = false;
  bool m_bReadKindMet = false;

  // The groups being read, during a read.
  DxfGroupReader* m_pGroups = nullptr;
  bool m_bGeneralGroupsOnly = false;
  size_t m_FileBufferSize = DxfSource::kBufferSize;
  // The last value SetCurrentLayerFromValue was given and the layer it chose
  // (null when none is known).
  std::string m_LayerValue;
  CDxfLayer* m_pLayerOfValue = nullptr;
};
