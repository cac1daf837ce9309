/*
 * A set of mostly independent helpers: picking an angle, generating jittered point grids and
 * ellipse outlines, building a tile matrix, saving and loading string lists as preset lines, and
 * keeping a four-part progress line. The list writer and reader depend on the same key pattern, so
 * a change to one must be matched in the other. The progress setters funnel into one routine that
 * rebuilds the shared text under a mutex and then passes it to the status display.
 */
#include "model/GenUtils.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "foundation/SzArray.h"

namespace {

// Grids larger than this are refused rather than allocated.
constexpr std::int64_t kMaxGridPoints = 4000000;

constexpr std::size_t kProgressPartMax = 255;

// Guards both the parts and the joined text, so a reader on another thread gets a complete line.
std::mutex g_ProgressMutex;
std::array<std::string, 4> g_ProgressParts;
std::string g_ProgressText;

// The part is used as an index without a check, so callers must pass 0 to 3. A null text clears
// that part, but its separators stay.
void SetProgressPart(unsigned part, const char* text) {
  std::string shown;
  {
    std::lock_guard<std::mutex> lock(g_ProgressMutex);
    std::string value = text != nullptr ? text : "";
    if (value.size() > kProgressPartMax) value.resize(kProgressPartMax);
    g_ProgressParts[part] = std::move(value);
    g_ProgressText = g_ProgressParts[0] + "..." + g_ProgressParts[1] + "..." + g_ProgressParts[2] + "..." +
                     g_ProgressParts[3] + "..";
    shown = g_ProgressText;
  }
  // Runs on a local copy after the lock is released. The mutex is not recursive, so a status
  // handler that called GetProgressText while it was held would deadlock.
  SetStatusText(shown);
}

}  // namespace

double GetAngle(AngOrient mode, double formAngle, double fixedAngle) {
  switch (mode) {
    case AO_RANDOM: return GenRandDouble(-g_Pi, g_Pi);
    // Here fixedAngle acts as an offset added to the form's own angle.
    case AO_FOLLOWS_FORM: return formAngle + fixedAngle;
    case AO_FIXED: return fixedAngle;
    default:
      g_Logger.Log(1, "Bad angle type in GetAngle: %d", static_cast<int>(mode));
      return 0;
  }
}

// Points lie around the origin in a unit square, with cell centres between -0.5 and 0.5. Type 1
// fills an nx by ny grid; other types fill alternate cells of a grid twice as fine. A refused size
// gives an empty vector and a count of 0.
std::vector<CVec> MakeJitteredPointGrid(unsigned& count, unsigned gridType, int nx, int ny, double jitter) {
  count = 0;
  std::vector<CVec> points;
  std::int64_t cells = static_cast<std::int64_t>(nx) * static_cast<std::int64_t>(ny);
  std::int64_t wanted = gridType == 1 ? cells : 2 * cells;
  // The signs are tested separately because two negative sizes multiply to a positive product. The
  // limit also keeps the doubled sizes below within int.
  if (nx <= 0 || ny <= 0 || wanted > kMaxGridPoints) {
    g_Logger.Log(1, "MakeJitteredPointGrid, bad grid size %d x %d", nx, ny);
    return points;
  }
  points.reserve(static_cast<std::size_t>(wanted));
  if (gridType == 1) {
    for (int ix = 0; ix < nx; ++ix) {
      for (int iy = 0; iy < ny; ++iy) {
        // With nx = 4 the centres are -0.375, -0.125, 0.125 and 0.375. A jitter of 0.5 lets a
        // point reach the edge of its cell.
        double cx = (1.0 / nx) / 2 - 0.5 + static_cast<double>(ix) / nx;
        double cy = (1.0 / ny) / 2 - 0.5 + static_cast<double>(iy) / ny;
        double x = GenRandDouble(-jitter / nx, jitter / nx) + cx;
        double y = GenRandDouble(-jitter / ny, jitter / ny) + cy;
        points.emplace_back(x, y, 0.0);
      }
    }
  } else {
    int mx = 2 * nx;
    int my = 2 * ny;
    for (int ix = 0; ix < mx; ++ix) {
      for (int iy = 0; iy < my; ++iy) {
        // Keeps half of the 4 * nx * ny fine cells, which matches the reserved 2 * nx * ny. For nx
        // = ny = 1 the centres are (-0.25, 0.25) and (0.25, -0.25).
        if ((ix + iy) % 2 == 0) continue;
        double cx = (1.0 / mx) / 2 - 0.5 + static_cast<double>(ix) / mx;
        double cy = (1.0 / my) / 2 - 0.5 + static_cast<double>(iy) / my;
        double x = GenRandDouble(-jitter / mx, jitter / mx) + cx;
        double y = GenRandDouble(-jitter / my, jitter / my) + cy;
        points.emplace_back(x, y, 0.0);
      }
    }
  }
  count = static_cast<unsigned>(points.size());
  return points;
}

// The caller supplies room for count rows. The start point is not repeated at the end: a count of
// 4 gives quarter turns 0 to 3.
void MakeEllipsePoints(double (*out)[2], unsigned count, const CVec& centre, double rx, double ry, double angle) {
  if (out == nullptr) return;
  for (unsigned i = 0; i < count; ++i) {
    double e = i * g_TwoPi / count;
    CVec p(std::cos(e) * rx, std::sin(e) * ry, 0.0);
    // Rotate before adding the centre, so the ellipse turns about its own middle.
    p.Rotate(angle);
    out[i][0] = p.x + centre.x;
    out[i][1] = p.y + centre.y;
  }
}

void GetTotalTileXform(CMatrix& out, int xTile, int yTile, const CVec& shift, const CVec& tileSize,
                       const CMatrix& base) {
  if (xTile > 7) {
    g_Logger.Log(1, "GetTotalTileXform Error in x tile number:%d", xTile);
  } else if (yTile > 7) {
    g_Logger.Log(1, "GetTotalTileXform Error in y tile number:%d", yTile);
  }
  // Shift skews the lattice: tile (2, 1) with unit tiles and shift (0.5, 0) lands at (2.5, 1).
  CVec p(xTile * tileSize.x + yTile * shift.x, yTile * tileSize.y + xTile * shift.y, 0.0);
  CMatrix move;
  move.SetTranslation(p);
  out = base * move;
}

void SaveSzArrayToPreset(std::FILE* file, const char* stem, const CSzArray& list) {
  if (file == nullptr || stem == nullptr) return;
  int count = list.GetCount();
  SavePreset(file, StrPrintf("%s_Count", stem).c_str(), count);
  for (int i = 0; i < count; ++i) {
    const char* text = list.GetStringAt(static_cast<unsigned>(i));
    // A null entry is written as empty text so that its index still has a line; the loader rejects
    // a list with a gap.
    SavePreset(file, StrPrintf("%s_%d_SzArray", stem, i).c_str(), text != nullptr ? text : "");
  }
}

// All texts are collected first and the list is replaced only once they are complete. A count of 3
// with only texts 0 and 1 present stops at index 2 and leaves the list unchanged.
void LoadSzArrayFromPreset(std::FILE* file, const char* stem, CSzArray& list) {
  if (file == nullptr || stem == nullptr) return;
  const std::string countKey = StrPrintf("%s_Count", stem);
  std::string countText;
  if (!FindPresetValueText(file, countKey.c_str(), countText)) {
    // No count: the reader's message, and an empty list.
    list.RemoveAll();
    unsigned count = 0;
    LoadPreset(file, countKey.c_str(), &count);
    return;
  }
  // A count that is no whole number, below 0 or more than the texts the file
  // holds is damaged: the list stays as it was, with one note. Reading stops
  // at the first missing text, so a damaged count cannot keep it going.
  int count = 0;
  bool whole = WholeNumberTextToInt(countText, count) && count >= 0;
  std::vector<std::string> texts;
  for (int i = 0; whole && i < count; ++i) {
    std::string text;
    if (!FindPresetValueText(file, StrPrintf("%s_%d_SzArray", stem, i).c_str(), text)) {
      whole = false;
      break;
    }
    // Up to a NUL, as the text reader keeps it.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    texts.push_back(std::move(text));
  }
  if (!whole) {
    NotePresetValueTaken(countKey.c_str(), countText, StrPrintf("%d", list.GetCount()));
    return;
  }
  list.RemoveAll();
  for (const std::string& text : texts) list.AddString(text.c_str());
}

// The prefix comes first in the result: key "Size" and prefix "A" give "A__Size". On null input,
// out keeps its old value.
std::string& GetFullPresetName(std::string& out, const char* key, const char* prefix) {
  if (key == nullptr || prefix == nullptr) {
    g_Logger.Log(0, "Bad input parameters to GetFullPresetName");
    return out;
  }
  out = StrPrintf("%s__%s", prefix, key);
  return out;
}

void SetProgressLayoutText(const char* text) { SetProgressPart(0, text); }
void SetProgressPrimitiveText(const char* text) { SetProgressPart(1, text); }
void SetProgressSchemeText(const char* text) { SetProgressPart(2, text); }
void SetProgressInterpText(const char* text) { SetProgressPart(3, text); }

std::string GetProgressText() {
  std::lock_guard<std::mutex> lock(g_ProgressMutex);
  return g_ProgressText;
}
