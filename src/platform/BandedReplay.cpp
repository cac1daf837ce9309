// The banded context's replay: a band draws the calls of a batch, as the
// surface would have drawn them, into its own rows.
#include "platform/BandedInternal.h"
#include "platform/GuiApp.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace Banded {

namespace {

// One text at a time: the font engine keeps state of its own.
std::mutex g_TextMutex;

}  // namespace

}  // namespace Banded

using namespace Banded;

void BandedDeviceContext::Impl::Draw(const Batch& batch, Band& band, std::size_t index) {
  // Most batches of a picture of many small shapes have nothing for most bands.
  if (Stopped() || batch.loads[index].calls == 0) return;
  const std::size_t end = batch.rows.size();
  const int top = band.top;
  const int bottom = band.bottom;
  RasterDeviceContext& dc = *band.dc;
  auto nextFor = [&](std::size_t i) {
    while (i != end && (batch.rows[i].second <= top || batch.rows[i].first >= bottom)) ++i;
    return i;
  };
  for (std::size_t i = nextFor(0); i != end; i = nextFor(i + 1)) {
    const Call& call = batch.calls[i];
    if (call.op == Op::CopyWithin) {
      CopyWithin(call, batch, band);
    } else {
      Apply(dc, call, batch);
    }
  }
}

// A block copied within the surface, as the surface copies it: the pixels
// it both reads and writes from the snapshot, the others from the surface
// (no band changes them until every band has drawn the block). Nothing
// when the snapshot could not be made.
void BandedDeviceContext::Impl::CopyWithin(const Call& call, const Batch& batch, Band& band) {
  const RECT& r = batch.read;
  const bool snapshotNeeded = r.left < r.right && r.top < r.bottom;
  if (snapshotNeeded ? batch.snapshot == nullptr : !batch.moved) return;
  if (!batch.moved) {
    band.dc->StretchBlt(call.a[0], call.a[1], call.a[2], call.a[3], *batch.snapshot, call.a[4] - r.left,
                        call.a[5] - r.top, call.a[6], call.a[7]);
    return;
  }
  const BlockCopyPlan& plan = batch.plan;
  for (int i = 0; i < plan.partCount; ++i) {
    const RECT& p = plan.parts[i];
    band.dc->BitBlt(p.left + plan.moveX, p.top + plan.moveY, p.right - p.left, p.bottom - p.top, surface, p.left,
                    p.top);
  }
  if (snapshotNeeded) {
    band.dc->BitBlt(r.left + plan.moveX, r.top + plan.moveY, r.right - r.left, r.bottom - r.top, *batch.snapshot, 0,
                    0);
  }
}

void BandedDeviceContext::Impl::Apply(RasterDeviceContext& dc, const Call& call, const Batch& batch) {
  const POINT* points = batch.points.data() + call.first;
  // A path's points as the recording found them.
  auto known = [&] {
    return KnownPoints{RECT{call.a[0], call.a[1], call.a[2], call.a[3]},
                       call.count2 != 0 ? batch.blocks.data() + call.first2 : nullptr, false, call.lastFilled};
  };
  switch (call.op) {
    case Op::Polygon:
      dc.SelectPen(call.pen);
      dc.SelectBrush(call.brush);
      dc.Polygon(points, call.count, known());
      break;
    case Op::Polyline:
      dc.SelectPen(call.pen);
      dc.Polyline(points, call.count, known());
      break;
    case Op::Ellipse:
      dc.SelectPen(call.pen);
      dc.SelectBrush(call.brush);
      dc.Ellipse(RECT{call.a[0], call.a[1], call.a[2], call.a[3]});
      break;
    case Op::Arc:
      dc.SelectPen(call.pen);
      dc.Arc(RECT{call.a[0], call.a[1], call.a[2], call.a[3]}, POINT{call.a[4], call.a[5]},
             POINT{call.a[6], call.a[7]});
      break;
    case Op::FillSolidRect:
      dc.FillSolidRect(RECT{call.a[0], call.a[1], call.a[2], call.a[3]},
                       static_cast<COLORREF>(call.a[4]));
      break;
    case Op::TextOut: {
      dc.SetTextColor(call.text);
      std::lock_guard<std::mutex> lock(g_TextMutex);
      dc.TextOut(call.a[0], call.a[1], batch.texts[call.first]);
      break;
    }
    case Op::ClipToPolygon:
      dc.ClipToPolygon(points, call.count, known());
      break;
    case Op::ClipToEllipse:
      dc.ClipToEllipse(RECT{call.a[0], call.a[1], call.a[2], call.a[3]});
      break;
    case Op::RemoveClip:
      dc.RemoveClip();
      break;
    case Op::GradientFill:
      dc.GradientFill(batch.vertices.data() + call.first, call.count,
                      batch.triangles.data() + call.first2, call.count2);
      break;
    case Op::CopyFrom:
      dc.StretchBlt(call.a[0], call.a[1], call.a[2], call.a[3], *batch.sources[call.first],
                    call.a[4], call.a[5], call.a[6], call.a[7]);
      break;
    case Op::SetPixel:
      dc.SetPixel(call.a[0], call.a[1], static_cast<COLORREF>(call.a[2]));
      break;
    case Op::CopyWithin:
      break;
  }
}
