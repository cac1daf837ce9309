// Blocks of pixels copied and stretched, within one surface or between two,
// and a surface shrunk in place with its memory given back.
#include "platform/RasterInternal.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace Raster {



}  // namespace Raster

using namespace Raster;

// Makes this a snapshot of block [left, right) x [top, bottom) of `src`,
// in memory of its own. False when there is no memory for it.
bool RasterDeviceContext::Impl::CopyOf(const Impl& src, long long left, long long top, long long right,
                                       long long bottom) {
  const std::size_t w = static_cast<std::size_t>(right - left);
  const std::size_t h = static_cast<std::size_t>(bottom - top);
  PixelMemory copy = PixelMemory::Allocate(w * h * 4);
  if (copy.pixels == nullptr) {
    return false;
  }
  auto* held = new (std::nothrow) PixelMemory(copy);
  if (held == nullptr) {
    copy.Release();
    return false;
  }
  memory.reset(held);
  bits = static_cast<std::uint32_t*>(held->pixels);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  stridePixels = w;
  rowTop = 0;
  rowBottom = height;
  for (std::size_t y = 0; y < h; ++y) {
    std::memcpy(bits + y * w, src.bits + (static_cast<std::size_t>(top) + y) * src.stridePixels + left, w * 4);
  }
  return true;
}
// Stretches a block of `src` into this surface. A block copied within this
// surface is read from a snapshot of the block (its part inside the
// surface: a stretch reads nothing else), so overlapping blocks come out
// right. Empty when the snapshot cannot be made.
std::optional<bool> RasterDeviceContext::Impl::StretchFrom(const Impl& src, int dx, int dy, int dw, int dh, int sx,
                                                           int sy, int sw, int sh) {
  if (&src != this || dw == 0 || dh == 0 || sw == 0 || sh == 0) {
    return Stretch(dx, dy, dw, dh, src, sx, sy, sw, sh, true);
  }
  // The block's columns and rows, [lo, hi), cut to the surface.
  auto span = [](long long origin, long long extent, long long size, long long* lo, long long* hi) {
    *lo = std::max(0LL, extent > 0 ? origin : origin + extent + 1);
    *hi = std::min(size, extent > 0 ? origin + extent : origin + 1);
    return *lo < *hi;
  };
  long long left = 0, right = 0, top = 0, bottom = 0;
  if (!span(sx, sw, width, &left, &right) || !span(sy, sh, height, &top, &bottom)) {
    return true;  // no source pixel: nothing is drawn
  }
  // A block moved, not stretched, reads only the pixels it also writes
  // from the snapshot, and the rest straight from the surface.
  BlockCopyPlan plan;
  const bool moved = dw == sw && dh == sh && PlanBlockCopyWithin(width, height, dx, dy, dw, dh, sx, sy, &plan);
  if (moved) {
    left = plan.overlap.left;
    right = plan.overlap.right;
    top = plan.overlap.top;
    bottom = plan.overlap.bottom;
  }
  Impl snapshot;
  if (left < right && top < bottom) {
    if (!snapshot.CopyOf(*this, left, top, right, bottom)) {
      return std::nullopt;
    }
  }
  if (!moved) {
    return Stretch(dx, dy, dw, dh, snapshot, static_cast<int>(sx - left), static_cast<int>(sy - top), sw, sh,
                   true);
  }
  for (int i = 0; i < plan.partCount; ++i) {
    const RECT& r = plan.parts[i];
    MoveBlock(*this, r, plan);
  }
  if (snapshot.width > 0) {
    MoveBlock(snapshot, plan.overlap, plan);
  }
  return true;
}

// Moves block `r` (surface coordinates) by the plan's move, read from
// `src`: the surface itself, or a snapshot whose first pixel is r's.
void RasterDeviceContext::Impl::MoveBlock(const Impl& src, const RECT& r, const BlockCopyPlan& plan) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const bool self = &src == this;
  Stretch(r.left + plan.moveX, r.top + plan.moveY, w, h, src, self ? r.left : 0, self ? r.top : 0, w, h, true);
}

// Copies or stretches a block of `src` (already a snapshot when it is this
// surface) with nearest-pixel sampling. A negative extent runs from the
// given pixel leftward or upward.
bool RasterDeviceContext::Impl::Stretch(int dx, int dy, int dw, int dh, const Impl& src, int sx, int sy, int sw, int sh,
                                        bool useClip) {
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) {
    return false;
  }
  const long long adw = std::llabs(static_cast<long long>(dw));
  const long long adh = std::llabs(static_cast<long long>(dh));
  const long long asw = std::llabs(static_cast<long long>(sw));
  const long long ash = std::llabs(static_cast<long long>(sh));
  const int xDir = dw > 0 ? 1 : -1;
  const int yDir = dh > 0 ? 1 : -1;
  // The destination columns and rows drawn, [low, limit), as offsets along the block.
  auto offsetRange = [](long long origin, int dir, long long extent, long long low, long long limit,
                        long long* lo, long long* hi) {
    if (dir > 0) {
      *lo = std::max(0LL, low - origin);
      *hi = std::min(extent - 1, limit - 1 - origin);
    } else {
      *lo = std::max(0LL, origin - (limit - 1));
      *hi = std::min(extent - 1, origin - low);
    }
    return *lo <= *hi;
  };
  long long ilo = 0, ihi = 0, jlo = 0, jhi = 0;
  if (!offsetRange(dx, xDir, adw, 0, width, &ilo, &ihi) ||
      !offsetRange(dy, yDir, adh, rowTop, rowBottom, &jlo, &jhi)) {
    return true;
  }
  auto sourceIndex = [](long long i, long long dExtent, long long sExtent, long long origin,
                        int sExtentSigned) {
    const long long k = static_cast<long long>(
        (static_cast<__int128>(2 * i + 1) * sExtent) / (static_cast<__int128>(2) * dExtent));
    return sExtentSigned > 0 ? origin + k : origin - k;
  };
  // Source column of each destination column, or -1 outside the source.
  std::vector<int> columns(static_cast<std::size_t>(ihi - ilo + 1));
  for (long long i = ilo; i <= ihi; ++i) {
    const long long c = sourceIndex(i, adw, asw, sx, sw);
    columns[static_cast<std::size_t>(i - ilo)] =
        (c >= 0 && c < src.width) ? static_cast<int>(c) : -1;
  }
  for (long long j = jlo; j <= jhi; ++j) {
    const long long r = sourceIndex(j, adh, ash, sy, sh);
    if (r < 0 || r >= src.height) {
      continue;
    }
    const int y = static_cast<int>(dy + yDir * j);
    const std::uint32_t* srcRow = src.Row(static_cast<int>(r));
    std::uint32_t* dstRow = Row(y);
    const int xa = static_cast<int>(xDir > 0 ? dx + ilo : dx - ihi);
    const int xb = static_cast<int>(xDir > 0 ? dx + ihi : dx - ilo) + 1;
    auto copyRun = [&](int a, int b) {
      for (int x = a; x < b; ++x) {
        const long long i = xDir > 0 ? x - static_cast<long long>(dx)
                                     : static_cast<long long>(dx) - x;
        const int c = columns[static_cast<std::size_t>(i - ilo)];
        if (c >= 0) {
          dstRow[x] = srcRow[c];
        }
      }
    };
    if (useClip) {
      ForVisible(y, xa, xb, copyRun);
    } else {
      copyRun(xa, xb);
    }
  }
  return true;
}

bool PlanBlockCopyWithin(int width, int height, int dx, int dy, int w, int h, int sx, int sy,
                         BlockCopyPlan* plan) {
  *plan = BlockCopyPlan{};
  if (w == 0 || h == 0) {
    return false;
  }
  // [lo, hi) of a block's columns or rows, cut to [0, size).
  auto span = [](long long origin, long long extent, long long size) {
    const long long lo = extent > 0 ? origin : origin + extent + 1;
    const long long hi = extent > 0 ? origin + extent : origin + 1;
    return std::pair<long long, long long>{std::max(0LL, lo), std::min(size, hi)};
  };
  const auto [x0, x1] = span(sx, w, width);
  const auto [y0, y1] = span(sy, h, height);
  if (x0 >= x1 || y0 >= y1) {
    return false;
  }
  const long long mx = static_cast<long long>(dx) - sx;
  const long long my = static_cast<long long>(dy) - sy;
  // The source cut to its own image moved by (mx, my).
  const long long ox0 = std::max(x0, x0 + mx);
  const long long ox1 = std::min(x1, x1 + mx);
  const long long oy0 = std::max(y0, y0 + my);
  const long long oy1 = std::min(y1, y1 + my);
  auto rect = [](long long l, long long t, long long r, long long b) {
    return RECT{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
  };
  auto add = [&](long long l, long long t, long long r, long long b) {
    if (l < r && t < b) {
      plan->parts[plan->partCount++] = rect(l, t, r, b);
    }
  };
  // Both moves are between two coordinates of the surface's range: an int.
  plan->moveX = static_cast<int>(mx);
  plan->moveY = static_cast<int>(my);
  if (ox0 >= ox1 || oy0 >= oy1) {
    add(x0, y0, x1, y1);
    return true;
  }
  plan->overlap = rect(ox0, oy0, ox1, oy1);
  add(x0, y0, x1, oy0);
  add(x0, oy1, x1, y1);
  add(x0, oy0, ox0, oy1);
  add(ox1, oy0, x1, oy1);
  return true;
}

void RasterDeviceContext::CopyFrom(const RasterDeviceContext& other) {
  if (&other == this) {
    return;
  }
  const Impl& src = *other.m_Impl;
  if (src.width == m_Impl->width && src.height == m_Impl->height) {
    for (int y = 0; y < src.height; ++y) {
      std::memcpy(m_Impl->Row(y), src.Row(y), static_cast<std::size_t>(src.width) * 4);
    }
    return;
  }
  m_Impl->Stretch(0, 0, m_Impl->width, m_Impl->height, src, 0, 0, src.width, src.height, false);
}

bool RasterDeviceContext::ShrinkInPlace(int width, int height) {
  Impl& impl = *m_Impl;
  if (impl.memory == nullptr || width < 1 || height < 1 || width > impl.width || height > impl.height) {
    return false;
  }
  const std::size_t oldBytes = static_cast<std::size_t>(impl.height) * impl.stridePixels * 4;
  const std::size_t newBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  impl.width = width;
  impl.height = height;
  impl.stridePixels = static_cast<std::size_t>(width);
  impl.rowTop = 0;
  impl.rowBottom = height;
  impl.RemoveClip();
  impl.filledKept = false;
  // The whole pages past the picture go back to the system; the block stays
  // allocated (and is freed whole), its unused pages read as zeros.
  const long page = ::sysconf(_SC_PAGESIZE);
  if (page > 0) {
    const auto base = reinterpret_cast<std::uintptr_t>(impl.bits);
    const auto pageSize = static_cast<std::uintptr_t>(page);
    const std::uintptr_t from = (base + newBytes + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t to = (base + oldBytes) / pageSize * pageSize;
    if (to > from) {
      ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
  }
  return true;
}

void RasterDeviceContext::GiveBackRowsPast(std::size_t keepBytes, int top, int bottom) {
  const Impl& impl = *m_Impl;
  if (impl.memory == nullptr || top < 0 || bottom > impl.height || top >= bottom) return;
  const std::size_t rowBytes = impl.stridePixels * 4;
  const std::size_t first = std::max(keepBytes, static_cast<std::size_t>(top) * rowBytes);
  const std::size_t end = static_cast<std::size_t>(bottom) * rowBytes;
  const auto base = reinterpret_cast<std::uintptr_t>(impl.bits);
  const std::uintptr_t huge = PixelMemory::kHugePage;
  const std::uintptr_t from = (base + first + huge - 1) / huge * huge;
  const std::uintptr_t to = (base + end) / huge * huge;
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

bool RasterDeviceContext::BitBlt(int dx, int dy, int w, int h, const DeviceContext& source, int sx,
                                 int sy) {
  const auto* src = dynamic_cast<const RasterDeviceContext*>(&source);
  if (src == nullptr) {
    return false;
  }
  if (!InRange(dx) || !InRange(dy) || !InRange(w) || !InRange(h) || !InRange(sx) ||
      !InRange(sy)) {
    return true;
  }
  // A block of no size copies nothing and is no failure.
  return m_Impl->StretchFrom(*src->m_Impl, dx, dy, w, h, sx, sy, w, h).has_value();
}

bool RasterDeviceContext::StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source,
                                     int sx, int sy, int sw, int sh) {
  const auto* src = dynamic_cast<const RasterDeviceContext*>(&source);
  if (src == nullptr) {
    return false;
  }
  if (!InRange(dx) || !InRange(dy) || !InRange(dw) || !InRange(dh) || !InRange(sx) ||
      !InRange(sy) || !InRange(sw) || !InRange(sh)) {
    return true;
  }
  return m_Impl->StretchFrom(*src->m_Impl, dx, dy, dw, dh, sx, sy, sw, sh).value_or(false);
}
