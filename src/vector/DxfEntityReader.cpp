// Reading the entities of a DXF drawing: POINT, LINE, LWPOLYLINE, CIRCLE,
// ARC, ELLIPSE, TEXT, INSERT and POLYLINE (with polyface and polygon
// meshes), in the ENTITIES section or a block.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "vector/DxfFile.h"
#include "vector/DxfLib.h"

namespace {

// The fewest bytes one vertex of a polygon mesh takes in a file ("0", "VERTEX",
// "70", "64", each on its own line).
constexpr std::uint64_t kMinBytesPerMeshVertex = 15;

// An extrusion direction that looks straight down on the x-y plane from above.
bool IsUpward(const CVec& extrusion) { return extrusion.x == 0.0 && extrusion.y == 0.0 && extrusion.z > 0.0; }

}  // namespace

bool CDxfFile::ReadEntity(CDxfBlock* block, bool* handled) {
  // The entities a block may hold; the ENTITIES section also reads ELLIPSE.
  *handled = true;
  if (IsValue("INSERT")) return ReadInsert(block);
  if (IsValue("POLYLINE")) return ReadPolyline(block);
  if (IsValue("LWPOLYLINE")) return ReadLwPolyline(block);
  if (IsValue("LINE")) return ReadLineEntity(block);
  if (IsValue("POINT")) return ReadPoint(block);
  if (IsValue("ARC")) return ReadArc(block);
  if (IsValue("CIRCLE")) return ReadCircle(block);
  if (IsValue("TEXT")) return ReadText(block);
  if (block == nullptr && IsValue("ELLIPSE")) return ReadEllipse(block);
  *handled = false;
  return true;
}

bool CDxfFile::SkipEntity() {
  for (;;) {
    if (!m_pGroups->PassGroup()) return false;
    if (GroupCode() == 0) return true;
  }
}

void CDxfFile::NoteEntityMet() {
  ++m_EntitiesMet;
  // A kind is named by its start: a value line may be long.
  constexpr std::size_t kLongestKind = 32;
  const std::string_view kind = TextValue().substr(0, kLongestKind);
  // Entities mostly come in runs of one kind: the last kind is looked at first.
  if (!m_EntityKindsMet.empty() && SameNoCase(m_EntityKindsMet.back(), kind)) return;
  for (const std::string& met : m_EntityKindsMet) {
    if (SameNoCase(met, kind)) return;
  }
  // A new kind that finds the list full is left out, and the list says so.
  if (m_EntityKindsMet.size() >= kKindsMetKept) {
    m_bKindsMetCut = true;
    return;
  }
  m_EntityKindsMet.emplace_back(kind);
}

bool CDxfFile::StoreEntity(CDxfEntity& entity, CDxfBlock* block) {
  if (block != nullptr) return block->AddEntity(&entity, m_pCurrentLayer);
  return AddEntity(entity);
}

// Every entity reader reads groups up to the next code 0, which it leaves for
// its caller; a failed group read ends it with false and nothing stored.
template <class OnGroup>
bool CDxfFile::ReadEntityGroups(EntityState& st, OnGroup&& onGroup) {
  return ReadGroupsToCodeZero([&](int code) {
    if (code == 8) {
      SetCurrentLayerFromValue();
    } else if (code == 67) {
      st.paperSpace = Int(st) > 0;
    } else {
      onGroup(code);
    }
  });
}

bool CDxfFile::KeepEntity(const EntityState& st, CDxfEntity& entity, CDxfBlock* block) {
  if (!st.paperSpace && !st.bad) StoreEntity(entity, block);
  return true;
}

double CDxfFile::Dbl(EntityState& st) const {
  if (m_pGroups->ValueBad()) st.bad = true;
  return m_pGroups->Double();
}

int CDxfFile::Int(EntityState& st) const {
  if (m_pGroups->ValueBad()) st.bad = true;
  return m_pGroups->Int();
}

bool CDxfFile::PointGroup(EntityState& st, int code, int base, CVec& point) const {
  if (code == base) {
    point.x = Dbl(st);
  } else if (code == base + 10) {
    point.y = Dbl(st);
  } else if (code == base + 20) {
    point.z = Dbl(st);
  } else {
    return false;
  }
  return true;
}

bool CDxfFile::ReadPoint(CDxfBlock* block) {
  CDxfPoint e;
  EntityState st;
  if (!ReadEntityGroups(st, [&](int code) { PointGroup(st, code, 10, e.m_Position); })) return false;
  return KeepEntity(st, e, block);
}

bool CDxfFile::ReadLineEntity(CDxfBlock* block) {
  CDxfLine e;
  EntityState st;
  const bool read = ReadEntityGroups(st, [&](int code) {
    PointGroup(st, code, 10, e.m_Start);
    PointGroup(st, code, 11, e.m_End);
  });
  return read && KeepEntity(st, e, block);
}

bool CDxfFile::ReadLwPolyline(CDxfBlock* block) {
  CDxfPline e;
  EntityState st;
  double x = 0.0;
  const bool read = ReadEntityGroups(st, [&](int code) {
    switch (code) {
      case 10: x = Dbl(st); break;
      case 20: e.AddVertex(x, Dbl(st), 0.0); break;
      case 42: e.SetLastBulge(Dbl(st)); break;
      case 70: e.SetClosed((Int(st) & 1) != 0); break;
      default: break;
    }
  });
  return read && KeepEntity(st, e, block);
}

bool CDxfFile::ReadCircle(CDxfBlock* block) {
  CDxfCircle e;
  EntityState st;
  CVec extrusion(0.0, 0.0, 1.0);
  const bool read = ReadEntityGroups(st, [&](int code) {
    if (PointGroup(st, code, 10, e.m_Centre) || PointGroup(st, code, 210, extrusion)) return;
    if (code == 40) e.m_Radius = Dbl(st);
  });
  if (!read) return false;
  // Outside blocks only circles seen from above are kept.
  if (block == nullptr && !IsUpward(extrusion)) return true;
  return KeepEntity(st, e, block);
}

bool CDxfFile::ReadArc(CDxfBlock* block) {
  CDxfArc e;
  EntityState st;
  CVec extrusion(0.0, 0.0, 1.0);
  const bool read = ReadEntityGroups(st, [&](int code) {
    if (PointGroup(st, code, 10, e.m_Centre) || PointGroup(st, code, 210, extrusion)) return;
    switch (code) {
      case 40: e.m_Radius = Dbl(st); break;
      case 50: e.m_StartAngle = Dbl(st); break;
      case 51: e.m_EndAngle = Dbl(st); break;
      default: break;
    }
  });
  if (!read) return false;
  if (!IsUpward(extrusion)) return true;
  return KeepEntity(st, e, block);
}

bool CDxfFile::ReadEllipse(CDxfBlock* block) {
  EntityState st;
  CVec centre;
  CVec major;
  double ratio = 1.0;
  double startParam = 0.0;
  double endParam = g_TwoPi;
  CVec extrusion(0.0, 0.0, 1.0);
  const bool read = ReadEntityGroups(st, [&](int code) {
    if (PointGroup(st, code, 10, centre) || PointGroup(st, code, 11, major) || PointGroup(st, code, 210, extrusion))
      return;
    switch (code) {
      case 40: ratio = Dbl(st); break;
      case 41: startParam = Dbl(st); break;
      case 42: endParam = Dbl(st); break;
      default: break;
    }
  });
  if (!read) return false;
  // Full ellipses only; the axes are taken parallel to x and y.
  bool flat = extrusion.x == 0.0 && extrusion.y == 0.0 && extrusion.z != 0.0;
  bool full = startParam == 0.0 && std::fabs(endParam - g_TwoPi) <= 0.00001;
  if (!flat || !full) return true;
  double ax = std::fabs(major.x);
  double ay = std::fabs(major.y);
  CDxfEllipse e;
  e.m_Centre = centre;
  if (ay > ax) {
    e.m_YRadius = ay;
    e.m_XRadius = ratio * ay;
  } else {
    e.m_XRadius = ax;
    e.m_YRadius = ratio * ax;
  }
  return KeepEntity(st, e, block);
}

bool CDxfFile::ReadText(CDxfBlock* block) {
  CDxfText e;
  EntityState st;
  const bool read = ReadEntityGroups(st, [&](int code) {
    switch (code) {
      case 1: e.SetText(std::string(TextValue())); break;
      case 10: e.m_Insertion.x = Dbl(st); break;
      case 20: e.m_Insertion.y = Dbl(st); break;
      case 11: e.m_Alignment.x = Dbl(st); break;
      case 21: e.m_Alignment.y = Dbl(st); break;
      case 40: e.m_Height = Dbl(st); break;
      case 41: e.m_WidthFactor = Dbl(st); break;
      case 50: e.m_Rotation = Dbl(st); break;
      case 72: e.m_HorzJustify = Int(st); break;
      case 73: e.m_VertJustify = Int(st); break;
      default: break;
    }
  });
  if (!read) return false;
  if (e.GetText().empty()) return true;
  return KeepEntity(st, e, block);
}

bool CDxfFile::ReadInsert(CDxfBlock* block) {
  CDxfInsert e;
  EntityState st;
  const bool read = ReadEntityGroups(st, [&](int code) {
    switch (code) {
      case 2: e.SetBlock(m_Blocks.Lookup(std::string(TextValue().substr(0, CDxfBlock::kMaxName)))); break;
      case 10: e.m_Insertion.x = Dbl(st); break;
      case 20: e.m_Insertion.y = Dbl(st); break;
      case 41: e.m_Scale.x = Dbl(st); break;
      case 42: e.m_Scale.y = Dbl(st); break;
      case 50: e.m_Rotation = Dbl(st); break;
      default: break;
    }
  });
  if (!read) return false;
  // Attributes follow an insert up to SEQEND; they are passed over.
  if (IsValue("ATTRIB") && !ReadToGroupZero("SEQEND")) return false;
  const CDxfBlock* inserted = e.GetBlock();
  if (inserted == nullptr || inserted->GetEntityCount() == 0) return true;
  return KeepEntity(st, e, block);
}

bool CDxfFile::ReadPolyline(CDxfBlock* block) {
  // One POLYLINE becomes a polyline, a polyface mesh or a polygon mesh, as
  // its flags say; all three are filled as the vertices come.
  CDxfPline pline;
  CDxfMesh mesh;
  CDxfPgonMesh pgon;
  EntityState st;
  int flags = 0;
  long long m = 0;
  long long n = 0;
  bool pgonRefused = false;
  auto headerGroup = [&](int code) {
    switch (code) {
      case 40: pline.SetStartWidth(Dbl(st)); break;
      case 41: pline.SetEndWidth(Dbl(st)); break;
      case 62: {
        int colour = Int(st);
        pline.SetColour(colour);
        mesh.SetColour(colour);
        pgon.SetColour(colour);
        break;
      }
      case 70:
        flags = Int(st);
        pline.SetClosed((flags & 1) != 0);
        pgon.SetFlags(flags);
        break;
      case 71: m = Int(st); break;
      case 72: n = Int(st); break;
      default: break;
    }
  };
  if (!ReadEntityGroups(st, headerGroup)) return false;

  // A vertex keeps the point and the corner numbers of the one before it.
  CVec point;
  CDxfMeshFace face;
  const std::uint64_t pgonLimit =
      std::min<std::uint64_t>(CDxfPgonMesh::kMaxPoints, m_pGroups->SourceSize() / kMinBytesPerMeshVertex);
  // A mesh larger than the limit, or than this file could describe, is
  // refused as a whole: its points are not kept.
  const auto pgonFits = [&] {
    return m >= 0 && n >= 0 && static_cast<std::uint64_t>(m) * static_cast<std::uint64_t>(n) <= pgonLimit;
  };
  const auto refusePgon = [&] {
    pgonRefused = true;
    g_Logger.Log(2, "DXF polygon mesh of %lld by %lld points refused (line %lld of %s)", m, n, LineNumber(),
                 m_FileName.c_str());
  };
  // The group looked at here is always the group 0 that ended the groups
  // read before it.
  for (;;) {
    if (IsValue("SEQEND")) {
      if (!ReadEntityGroups(st, headerGroup)) return false;
      continue;
    }
    if (!IsValue("VERTEX")) break;
    int vertexFlags = 0;
    int corners = 0;
    double bulge = 0.0;
    double startWidth = pline.GetStartWidth();
    double endWidth = pline.GetEndWidth();
    const bool read = ReadGroupsToCodeZero([&](int code) {
      if (PointGroup(st, code, 10, point)) return;
      switch (code) {
        case 40: startWidth = Dbl(st); break;
        case 41: endWidth = Dbl(st); break;
        case 42: bulge = Dbl(st); break;
        case 70: vertexFlags = Int(st); break;
        case 71:
        case 72:
        case 73:
        case 74: {
          int v = Int(st);
          if (corners >= 4) {
            DxfTrace("Error reading polyface mesh vertex\niIndex=%d , iNumIndices=%d", code - 71, corners);
            break;
          }
          face.m_Corners[code - 71] = v == INT_MIN ? INT_MAX : std::abs(v);
          ++corners;
          break;
        }
        default: break;
      }
    });
    if (!read) return false;
    if (vertexFlags & 128) {
      face.m_NumCorners = corners;
      mesh.AddVertexRecord(point, vertexFlags, face);
    } else if (vertexFlags & 64) {
      if (!pgonRefused && (flags & 16) && !pgonFits()) refusePgon();
      if (!pgonRefused) {
        pgon.SetM(static_cast<unsigned>(std::clamp<long long>(m, 0, UINT_MAX)));
        pgon.SetN(static_cast<unsigned>(std::clamp<long long>(n, 0, UINT_MAX)));
        pgon.AddPoint(point);
      }
    } else {
      pline.AddVertex(point, bulge, startWidth, endWidth);
    }
  }
  if (flags & 64) {
    mesh.MergeTriangles();
    return KeepEntity(st, mesh, block);
  }
  if (!(flags & 16)) return KeepEntity(st, pline, block);
  if (st.paperSpace || st.bad || pgonRefused) return true;
  if (!pgonFits()) {
    refusePgon();
    return true;
  }
  pgon.SetM(static_cast<unsigned>(m));
  pgon.SetN(static_cast<unsigned>(n));
  return KeepEntity(st, pgon, block);
}
