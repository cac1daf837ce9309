// Reading an ASCII DXF file into a CDxfFile: the file, its sections, tables
// and blocks. The groups are read by DxfGroupReader, the entities in
// DxfEntityReader.cpp.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/Constants.h"
#include "foundation/FilesReadSet.h"
#include "foundation/Format.h"
#include "vector/DxfFile.h"
#include "vector/DxfLib.h"

void CDxfFile::Trace(const char* format, ...) {
  // The first failure of a read is the one worth telling; callers that give
  // up after it add their own lines, which are not kept.
  if (!m_ReadError.empty()) return;
  va_list args;
  va_start(args, format);
  m_ReadError = StrVPrintf(format, args);
  va_end(args);
}

bool CDxfFile::ReadFile(const std::string& path, const char* skipPrefix, int spacesFlag) {
  // The name's checks are ReadOpenFile's: a name it refuses is never read.
  return ReadOpenFile(CFileToRead(path), skipPrefix, spacesFlag);
}

// Checks the name, opens the stream and hands it to Read. A refused name returns before Reset; a
// file that cannot be opened is found only after it.
bool CDxfFile::ReadOpenFile(const CFileToRead& opened, const char* skipPrefix, int spacesFlag) {
  DxfMessageScope scope;
  m_ReadError.clear();
  const std::string& path = opened.Name();
  if (path.empty()) {
    Trace("CDxfFile::ReadFile, no filename specified");
    return false;
  }
  if (path.size() > kMaxPath) {
    Trace("CDxfFile::ReadFile, filename too long");
    return false;
  }
  Reset();
  std::FILE* file = opened.OpenStream();
  if (file == nullptr) {
    Trace("ERROR: cannot open DXF file %s", path.c_str());
    return false;
  }
  m_FileName = path;
  m_ReadFrom = opened.Key();
  DxfSource source(file, static_cast<std::uint64_t>(opened.Size()), m_FileBufferSize);
  // The source only borrows the stream, so it is closed here, once, whatever the read returned.
  bool result = Read(source, skipPrefix, spacesFlag);
  std::fclose(file);
  return result;
}

bool CDxfFile::ReadMemory(const void* data, size_t size, const char* skipPrefix, int spacesFlag,
                          const std::string& name) {
  DxfMessageScope scope;
  m_ReadError.clear();
  Reset();
  m_FileName = name.substr(0, kMaxPath);
  // Null data counts as an empty input whatever its size, and the read then fails at the first
  // group.
  DxfSource source(data, data != nullptr ? size : 0);
  return Read(source, skipPrefix, spacesFlag);
}

// Runs the top level: sections one after another until a group 0 with the text EOF, the only way
// to true. Failures leave the loop by break rather than return, so that the steps after it still
// run.
bool CDxfFile::Read(DxfSource& source, const char* skipPrefix, int spacesFlag) {
  // The reader writes its failures into m_ReadError itself; its reason is there first, so the
  // Trace calls that follow a failed group read add nothing.
  DxfGroupReader groups(source, m_ReadError, m_FileName);
  groups.SetGeneralOnly(m_bGeneralGroupsOnly);
  m_pGroups = &groups;
  m_pLayerOfValue = nullptr;
  m_SpacesFlag = spacesFlag;
  m_SkipPrefix = skipPrefix != nullptr ? std::string(skipPrefix).substr(0, kMaxPath) : std::string();
  bool result = false;
  for (;;) {
    if (!ReadGroup(0)) {
      Trace("Expected to read group 0 (line %lld)", LineNumber());
      break;
    }
    if (IsKeyword("SECTION")) {
      if (!ReadSection()) break;
      continue;
    }
    if (IsKeyword("EOF")) {
      result = true;
      break;
    }
    Trace("Missing top level separator in DXF file\nat line %lld of %s", LineNumber(), m_FileName.c_str());
    break;
  }
  m_pGroups = nullptr;
  m_SkipPrefix.clear();
  CheckMeshNormals();
  if (result) m_ReadError.clear();
  return result;
}

void CDxfFile::SetCurrentLayerFromValue() {
  // The entities of a drawing mostly name the layer the one before named: the
  // layer a name found is kept until the layer table changes. (The table is
  // never empty during a read, so the name alone decides the layer.)
  const std::string_view value = m_pGroups->Kind() == DxfGroupReader::ValueKind::Text ? TextValue() : std::string_view();
  // The raw value is compared, before spaces are replaced: with a spaces flag of 1, "WALL A"
  // selects the layer WALL_A while m_LayerValue holds "WALL A", so the next equal value skips the
  // search.
  if (m_pLayerOfValue == nullptr || value != m_LayerValue) {
    SetCurrentLayer(LayerNameFromValue().c_str());
    m_LayerValue.assign(value);
    m_pLayerOfValue = m_pCurrentLayer;
  }
  m_pCurrentLayer = m_pLayerOfValue;
}

std::string CDxfFile::LayerNameFromValue() const {
  std::string name = m_pGroups->Kind() == DxfGroupReader::ValueKind::Text ? std::string(TextValue()) : std::string();
  if (m_SpacesFlag == 1) std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// Expects the SECTION group just read. The readers it calls end on the section's ENDSEC, so Read
// goes on with the group after it.
bool CDxfFile::ReadSection() {
  if (!ReadGroup(2)) {
    Trace("DXF error: Expected a group 2\nbut not found, line %lld of <%s>", LineNumber(), m_FileName.c_str());
    return false;
  }
  const std::string name(TextValue());
  if (EqualsNoCase(name, "TABLES")) return ReadTablesSection();
  if (EqualsNoCase(name, "BLOCKS")) return ReadBlocksSection();
  if (EqualsNoCase(name, "ENTITIES")) return ReadEntitiesSection();
  // Nothing of the header is kept.
  if (EqualsNoCase(name, "HEADER") || EqualsNoCase(name, "CLASSES") || EqualsNoCase(name, "OBJECTS"))
    return SkipSection();
  Trace("DXF error: Bad section (%s) in\n<%s>,line %lld", name.c_str(), m_FileName.c_str(), LineNumber());
  return false;
}

// (A failed group read has kept its reason: the read stops with it.)
bool CDxfFile::ReadToGroupZero(std::string_view keyword) {
  for (;;) {
    // PassGroup keeps a value for group 0 only, so an ENDSEC passed over as the text of another
    // code cannot end the skip.
    if (!m_pGroups->PassGroup()) return false;
    if (IsKeyword(keyword)) return true;
  }
}

bool CDxfFile::SkipSection() { return ReadToGroupZero("ENDSEC"); }

bool CDxfFile::ReadTablesSection() {
  if (!ReadGroup(0)) return false;
  for (;;) {
    if (IsKeyword("TABLE")) {
      if (!ReadTable()) return false;
    } else if (IsKeyword("ENDSEC")) {
      return true;
    } else {
      DxfTrace("DXF: Missing table in <%s>", m_FileName.c_str());
    }
    if (!ReadGroup(0)) return false;
  }
}

bool CDxfFile::ReadTable() {
  if (!ReadGroup(2)) {
    Trace("DXF Error: reading tables section");
    return false;
  }
  const std::string name(TextValue());
  if (EqualsNoCase(name, "LAYER")) return ReadLayerTable();
  if (EqualsNoCase(name, "VPORT")) return ReadVportTable();
  // Any other table is passed over.
  return ReadToGroupZero("ENDTAB");
}

bool CDxfFile::ReadLayerTable() {
  // Passes over the table's own groups to the first entry, or to ENDTAB when there is none.
  if (!SkipEntity()) return false;
  // Name and colour carry over to an entry that lacks them.
  std::string name = "0";
  int colour = 7;
  bool on = true;
  while (!IsKeyword("ENDTAB")) {
    const bool read = ReadGroupsToCodeZero([&](int code) {
      const int number = m_pGroups->Int();
      // INT_MIN is refused because its absolute value does not fit an int.
      const bool whole = !m_pGroups->ValueBad() && number != INT_MIN;
      if (code == 2) {
        name = LayerNameFromValue();
      } else if (code == 62 && whole) {
        // A negative colour number also switches the layer off: -3 gives colour 3 with on false.
        colour = std::abs(number);
        if (number < 0) on = false;
      } else if (code == 70 && whole) {
        // Only the lowest bit counts: 5 turns the layer off, 4 leaves it on.
        if (std::abs(number) & 1) on = false;
      }
    });
    if (!read) return false;
    m_Layers.AddLayer(name, colour, 0, on);
    // The table has just changed, so the layer kept for the last name may be out of date and the
    // next name must be looked up.
    m_pLayerOfValue = nullptr;
    // Unlike name and colour, the off state ends with its entry.
    on = true;
  }
  return true;
}

// Takes the twist from the first entry named *Active. An entry is judged only at the next group 0,
// so its name and twist may come in either order; ENDTAB is such a group too, so the last entry is
// not lost. With twists 30 and 45 in two active entries, 30 is kept.
bool CDxfFile::ReadVportTable() {
  if (!SkipEntity()) return false;
  bool kept = false;
  double twist = 0.0;
  bool entryActive = false;
  bool entryHasTwist = false;
  double entryTwist = 0.0;
  auto endEntry = [&] {
    // An active entry without a twist still settles the matter, leaving 0; later active ones are
    // ignored.
    if (!kept && entryActive) {
      kept = true;
      if (entryHasTwist) twist = entryTwist;
    }
    entryActive = false;
    entryHasTwist = false;
  };
  while (!IsKeyword("ENDTAB")) {
    if (!ReadGroup(DxfGroupReader::kAnyCode)) return false;
    if (GroupCode() == 0) {
      endEntry();
    } else if (GroupCode() == 2) {
      entryActive = EqualsNoCase(std::string(TextValue()), "*Active");
    } else if (GroupCode() == 51 && !m_pGroups->ValueBad()) {
      entryHasTwist = true;
      entryTwist = m_pGroups->Double();
    }
  }
  m_Rotation = twist * g_RadPerDeg;
  return true;
}

bool CDxfFile::ReadBlocksSection() {
  auto fail = [&] {
    DxfTrace("***ERROR***No ENDSEC found in BLOCKS section\n");
    return false;
  };
  if (!ReadGroup(0)) return fail();
  for (;;) {
    if (IsKeyword("ENDSEC")) return true;
    if (!IsKeyword("BLOCK")) {
      Trace("DXF error: MissingBlock at %lld of %s", LineNumber(), m_FileName.c_str());
      return fail();
    }
    // ReadBlock stops on ENDBLK, whose own groups SkipEntity passes over to reach the next BLOCK
    // or ENDSEC.
    if (!ReadBlock() || !SkipEntity()) return fail();
  }
}

// Reads from a BLOCK group to its ENDBLK, taking the block's own groups here and handing each
// entity to ReadEntity with the block. A block that is not kept still returns true with the reader
// on ENDBLK, so the section's loop stays in step.
bool CDxfFile::ReadBlock() {
  CDxfBlock block;
  bool baseBad = false;
  CVec base;
  if (!ReadGroup(DxfGroupReader::kAnyCode)) return false;
  for (;;) {
    if (GroupCode() == 0) {
      if (IsValue("ENDBLK")) break;
      bool handled = false;
      if (!ReadEntity(&block, &handled)) return false;
      // An entity that was not handled still has its groups ahead, and they must be passed over to
      // reach the next group 0.
      if (!handled && !SkipEntity()) return false;
      continue;  // the reader stopped at the next code 0
    }
    switch (GroupCode()) {
      case 2: block.SetName(std::string(TextValue())); break;
      case 8: block.SetLayer(LayerNameFromValue()); break;
      case 10: base.x = m_pGroups->Double(); baseBad = baseBad || m_pGroups->ValueBad(); break;
      case 20: base.y = m_pGroups->Double(); baseBad = baseBad || m_pGroups->ValueBad(); break;
      case 30: base.z = m_pGroups->Double(); baseBad = baseBad || m_pGroups->ValueBad(); break;
      default: break;
    }
    if (!ReadGroup(DxfGroupReader::kAnyCode)) return false;
  }
  // A block without a name, or placed at a point that is not finite, is left
  // out; so is a block beyond the table's limit. The read goes on.
  if (block.GetName().empty() || baseBad) return true;
  block.SetBasePoint(base);
  block.SetLayer(m_pCurrentLayer != nullptr ? m_pCurrentLayer->GetName() : "0");
  m_Blocks.Add(block);
  return true;
}

bool CDxfFile::ReadEntitiesSection() {
  if (!ReadGroup(0)) {
    Trace("DXF error: reading entities section, expected group 0,\nline %lld of %s", LineNumber(),
          m_FileName.c_str());
    return false;
  }
  for (;;) {
    if (IsKeyword("ENDSEC")) return true;
    NoteEntityMet();
    bool handled = false;
    if (!ReadEntity(nullptr, &handled)) return false;
    if (handled) m_bReadKindMet = true;
    if (!handled && !SkipEntity()) return false;
  }
}

// Judges whether mesh faces point outwards and turns them all if not. Along each axis it takes the
// face that reaches furthest, which lies on the outside of a closed body, and tests its normal
// against the direction to the point far. Three passes leave the meshes alone, none reverses every
// mesh, and one or two is too mixed to act on.
void CDxfFile::CheckMeshNormals() {
  std::vector<CDxfMesh*> meshes;
  for (const auto& e : m_Entities.Entities())
    if (e->GetType() == DXF_MESH) meshes.push_back(static_cast<CDxfMesh*>(e.get()));
  if (meshes.empty()) return;
  CVec min;
  CVec max;
  GetExtents(min, max, CVec());
  CVec far = max * 1000.0;
  int passed = 0;
  for (unsigned k = 0; k < 3; ++k) {
    // The face that reaches furthest along axis k.
    const CDxfMesh* bestMesh = nullptr;
    const CDxfMeshFace* bestFace = nullptr;
    double bestCoord = 0.0;
    for (const CDxfMesh* mesh : meshes) {
      unsigned count = mesh->GetPointCount();
      if (count <= 1) continue;
      // Points are searched from index 1, the number of the first vertex in DXF face records, so a
      // mesh with only point 0 is passed over.
      unsigned top = 1;
      for (unsigned i = 2; i < count; ++i)
        if (mesh->GetPoint(i)[k] > mesh->GetPoint(top)[k]) top = i;
      const CDxfMeshFace* face = nullptr;
      double faceMean = 0.0;
      for (const CDxfMeshFace& f : mesh->Faces()) {
        if (f.m_NumCorners < 3) continue;
        int nc = std::min(f.m_NumCorners, 4);
        bool uses = false;
        double sum = 0.0;
        for (int c = 0; c < nc; ++c) {
          uses = uses || f.m_Corners[c] == static_cast<int>(top);
          sum += mesh->GetPoint(static_cast<unsigned>(f.m_Corners[c]))[k];
        }
        double mean = sum / nc;
        // Of the faces that share the top point, the one with the highest mean wins, as it lies
        // flattest across the axis: on a box from 0 to 10, the top face has mean 10 and a side
        // face mean 5.
        if (uses && (face == nullptr || mean > faceMean)) {
          face = &f;
          faceMean = mean;
        }
      }
      if (face == nullptr) continue;
      double coord = mesh->GetPoint(top)[k];
      if (bestFace == nullptr || coord > bestCoord) {
        bestMesh = mesh;
        bestFace = face;
        bestCoord = coord;
      }
    }
    // Returning here changes no mesh, since faces are reversed only after all three axes.
    if (bestFace == nullptr) {
      DxfTrace("The mesh normals cannot be checked:<%s>\n", m_FileName.c_str());
      return;
    }
    CVec corners[4];
    int nc = bestMesh->GetFacePoints(corners, *bestFace);
    CVec q = corners[0];
    for (int c = 1; c < nc; ++c)
      if (corners[c][k] > q[k]) q = corners[c];
    CVec toFar = far - q;
    toFar.Normalize3D();
    CVec normal = bestMesh->GetFaceNormal(*bestFace);
    // Rounding can bring the product of two unit vectors just above 1, for which acos gives NaN;
    // the comparison below would then be false and count as a failed axis.
    double dot = std::clamp(normal.Dot(toFar), -1.0, 1.0);
    if (std::acos(dot) <= 1.570796326795) ++passed;
  }
  if (passed == 3) return;
  if (passed == 0) {
    for (CDxfMesh* mesh : meshes) mesh->ReverseFaces();
    return;
  }
  DxfTrace("The mesh normals are not consistent:<%s>\n", m_FileName.c_str());
}
