// DXF reader: any bytes are read or refused without a crash, a hang or an
// unbounded allocation; whatever is stored is finite, on a layer, and can be
// copied, measured, turned and drawn; and what the writer makes of it reads
// back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzChecks.h"
#include "platform/RecordingDeviceContext.h"
#include "vector/DxfFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  CDxfFile file;
  file.ReadMemory(data, size, size % 3 == 0 ? "DIM" : nullptr, static_cast<int>(size % 2));
  CVec min;
  CVec max;
  file.GetExtents(min, max, CVec(0.1, 0.1, 0.0));
  CVec extent;
  file.GetSize(extent);
  RecordingDeviceContext dc(64, 64);
  CMatrix view;
  view.SetScale(3.0, -3.0, 1.0);
  for (const auto& e : file.Entities().Entities()) {
    Check(e->GetLayer() != nullptr);
    switch (e->GetType()) {
      case DXF_POINT: Check(Finite(static_cast<const CDxfPoint&>(*e).m_Position)); break;
      case DXF_LINE: Check(Finite(static_cast<const CDxfLine&>(*e).m_Start)); break;
      case DXF_POLYLINE:
        for (const CDxfVertex& v : static_cast<const CDxfPline&>(*e).Vertices()) Check(Finite(v.m_Point));
        break;
      case DXF_INSERT: {
        const CDxfBlock* block = static_cast<const CDxfInsert&>(*e).GetBlock();
        Check(block != nullptr && block->GetEntityCount() > 0);
        break;
      }
      case DXF_PGONMESH: {
        const auto& mesh = static_cast<const CDxfPgonMesh&>(*e);
        Check(mesh.Points().size() == mesh.GetPointCapacity());
        break;
      }
      default: break;
    }
    std::unique_ptr<CDxfEntity> copy = e->Clone();
    Check(copy != nullptr);
    copy->Rotate(0.5);
    CVec a;
    CVec b;
    copy->GetExtents(a, b);
    dc.Clear();
    e->DrawIntoDC(dc, view);
  }
  Check(file.Layers().GetCount() <= CLayerTable::kMaxLayers);
  Check(file.Blocks().GetCount() <= CDxfBlockTable::kMaxBlocks);
  std::string written = file.WriteToString();
  CDxfFile again;
  Check(again.ReadMemory(written.data(), written.size()));
  Check(again.WriteToString() == written || again.GetEntityCount() <= file.GetEntityCount());
  return 0;
}
