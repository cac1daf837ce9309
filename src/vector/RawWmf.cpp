#include "vector/RawWmf.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "foundation/Files.h"
#include "foundation/FilesReadSet.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr unsigned kMaxPoints = 5999;
constexpr unsigned kMaxPolyPolygonPoints = 6000;
// Files beyond this are not read into memory.
constexpr std::uintmax_t kMaxWmfFileBytes = 64u * 1024u * 1024u;

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (static_cast<std::uint32_t>(Le16(p + 2)) << 16); }

// The reader's message for a file shorter than its header says, and the
// reason in words: the metafile's bytes against the header's size.
std::string WmfCutShortText(std::uint32_t fileSizeWords, size_t metafileBytes, bool placeable) {
  return StrPrintf("CRawWMf, could not read raw data,\nFile size =%u, raw bytes = %zu:\n", fileSizeWords, metafileBytes) +
         StrPrintf("it is cut short: its header gives %llu bytes, the file holds %zu%s",
                   2 * static_cast<unsigned long long>(fileSizeWords), metafileBytes,
                   placeable ? " after its placeable header" : "");
}

}  // namespace

CRawWmf::CRawWmf(const std::filesystem::path& path, bool quiet) : CRawWmf(CFileToRead(path.string()), quiet) {}

CRawWmf::CRawWmf(const CFileToRead& file, bool quiet) : m_Name(file.Name()), m_bQuiet(quiet) {
  if (m_Name.size() > kMaxShapePathText) {
    Refuse("CRawWmf::CRawWmf, file name too long.");
    return;
  }
  ReadOpenFile(file);
}

void CRawWmf::ReadOpenFile(const CFileToRead& file) {
  if (file.Error() == ENOENT) {
    Refuse(StrPrintf("CRawWmf::CRawWmf, file does not exist:\n%s", m_Name.c_str()), true);
    return;
  }
  // One descriptor, opened without waiting on a named pipe: its size and
  // its bytes are those of one file, the one it is then known by.
  const std::uintmax_t length = file.IsOpen() ? file.Size() : 0;
  std::FILE* f = !file.IsOpen() || length > kMaxWmfFileBytes ? nullptr : file.OpenStream();
  if (f == nullptr) {
    Refuse(StrPrintf("Cannot open WMF file:\n%s", m_Name.c_str()), true);
    return;
  }
  m_ReadFrom = file.Key();
  std::vector<std::uint8_t> bytes(static_cast<size_t>(length));
  const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  bytes.resize(got);
  Parse(bytes.data(), bytes.size());
}

CRawWmf::CRawWmf(const void* data, size_t size, const std::string& name, bool quiet) : m_Name(name), m_bQuiet(quiet) {
  Parse(static_cast<const std::uint8_t*>(data), size);
}

void CRawWmf::Refuse(const std::string& text, bool namesFile) {
  m_ReadError = text;
  if (m_bQuiet) {
    g_Logger.LogText(2, text);
  } else if (namesFile) {
    g_Logger.LogText(0, text, {m_Name});
  } else {
    g_Logger.LogText(0, text);
  }
}

void CRawWmf::Parse(const std::uint8_t* data, size_t size) {
  size_t at = 0;
  if (size >= 4 && Le32(data) == kPlaceableKey) {
    if (size < 6) {
      Refuse(StrPrintf("CRawWMf, could not read raw data,\nFile size =%d, raw bytes = %d", 0, static_cast<int>(size)));
      return;
    }
    const std::uint16_t handle = Le16(data + 4);
    if (handle != 0) {
      Refuse(StrPrintf("Aldus header but bad handle: %d", handle));
      return;
    }
    at = 22;
  }
  if (size < at + 18) {
    Refuse(StrPrintf("CRawWMf, could not read raw data,\nFile size =%d, raw bytes = %d", 0, static_cast<int>(size)));
    return;
  }
  const std::uint8_t* h = data + at;
  const std::uint16_t type = Le16(h);
  const std::uint16_t headerSize = Le16(h + 2);
  const std::uint32_t fileSize = Le32(h + 6);
  const std::uint16_t params = Le16(h + 16);
  if (type != 1) {
    Refuse(StrPrintf("CRawWmf, bad type in header:%d (expected 1)", type));
    return;
  }
  if (headerSize != 9) {
    Refuse(StrPrintf("CRawWMf, bad header size:%d(expected 9)", headerSize));
    return;
  }
  if (params != 0) {
    Refuse(StrPrintf("CRawWMf, bad header param count :%d(expected 0)", params));
    return;
  }
  if (fileSize <= 9) {
    Refuse(StrPrintf("CRawWMf, bad file size in header :%d", static_cast<int>(fileSize)));
    return;
  }
  // The header's size counts the metafile's words from its own header on;
  // some programs count the placeable header in it too. A file that holds
  // fewer bytes than the size, counted either way, has been cut short.
  const std::uint64_t sizeBytes = 2 * static_cast<std::uint64_t>(fileSize);
  const bool wholeAsCounted = sizeBytes <= size - at;
  if (!wholeAsCounted && (at == 0 || sizeBytes > size)) {
    Refuse(WmfCutShortText(fileSize, size - at, at != 0));
    return;
  }
  // The records are walked over what the file holds, up to the end record;
  // a record that runs past the data is a damaged file.
  const size_t haveWords = (size - (at + 18)) / 2;
  const std::uint8_t* records = h + 18;
  size_t pos = 0;
  bool endRecord = false;
  while (pos + 3 <= haveWords) {
    const std::uint64_t words = Le32(records + 2 * pos);
    const std::uint16_t function = Le16(records + 2 * (pos + 2));
    // The end record, or one that cannot be walked, ends the metafile.
    if (function == 0 || words < 3) {
      pos += 3;
      endRecord = function == 0;
      break;
    }
    if (pos + words > haveWords) {
      Refuse(StrPrintf("CRawWMf, could not read raw data,\nFile size =%u, raw bytes = %zu:\n", fileSize, size - at) +
             StrPrintf("its record at byte %zu runs past the end of the file", at + 18 + 2 * pos));
      return;
    }
    pos += static_cast<size_t>(words);
  }
  // A size met only by counting the placeable header too is trusted where
  // the records end as a whole metafile's do: a file counted without it and
  // cut by up to that header's length holds no end record.
  if (!wholeAsCounted && !endRecord) {
    Refuse(WmfCutShortText(fileSize, size - at, at != 0));
    return;
  }
  // A file that ends between records (without an end record) at the size its
  // header gives ends the walk there too.
  m_Words.resize(pos);
  for (size_t i = 0; i < m_Words.size(); ++i) m_Words[i] = Le16(records + 2 * i);
  m_bHaveRecords = true;
}

void CRawWmf::Convert(std::int16_t x, std::int16_t y, double& ox, double& oy) const {
  // Differences wrap in 16 bits, as the metafile's own arithmetic does.
  const auto cx = static_cast<std::int16_t>(static_cast<std::uint16_t>(x - m_OrgX));
  auto cy = static_cast<std::int16_t>(static_cast<std::uint16_t>(y - m_OrgY));
  ox = cx;
  oy = m_ExtY > 0 ? -static_cast<double>(cy) : static_cast<double>(cy);
}

bool CRawWmf::CopyToLayout(CTeskLay& form) {
  if (!m_bHaveRecords) {
    g_Logger.Log(0, "CRawWmf::CopyToLayout, but no raw data\n");
    return false;
  }
  const size_t end = m_Words.size();
  size_t pos = 0;
  auto s16 = [&](size_t i) { return static_cast<std::int16_t>(m_Words[i]); };
  while (pos + 3 <= end) {
    const std::uint64_t words = static_cast<std::uint64_t>(m_Words[pos]) | (static_cast<std::uint64_t>(m_Words[pos + 1]) << 16);
    const std::uint16_t function = m_Words[pos + 2];
    if (function == 0) break;
    if (words < 3 || pos + words > end) break;  // a record that cannot be walked ends the metafile
    const size_t p = pos + 3;
    const size_t nParams = static_cast<size_t>(words) - 3;
    double x = 0, y = 0;
    switch (function) {
      case 0x020B:
      case 0x020C:
      case 0x0214:
      case 0x0213: {
        if (nParams < 2) break;
        const std::int16_t py = s16(p), px = s16(p + 1);
        if (function == 0x020B) {
          m_OrgX = px;
          m_OrgY = py;
        } else if (function == 0x020C) {
          m_ExtX = px;
          m_ExtY = py;
        } else {
          Convert(px, py, x, y);
          if (function == 0x0213) {
            form.AddLineVec(CVec(m_CurX, m_CurY, 0.0), CVec(x, y, 0.0));
          }
          m_CurX = x;
          m_CurY = y;
        }
        break;
      }
      case 0x0324:
      case 0x0325: {
        if (nParams < 1) break;
        const unsigned n = m_Words[p];
        if (n > kMaxPoints || 1 + 2 * static_cast<size_t>(n) > nParams) break;
        std::vector<CVec> pts(n);
        for (unsigned i = 0; i < n; ++i) {
          Convert(s16(p + 1 + 2 * i), s16(p + 2 + 2 * i), x, y);
          pts[i] = CVec(x, y, 0.0);
        }
        if (function == 0x0324) {
          if (n > 2) form.AddShape(CShape::CShapeFromPoints(pts.data(), n));
        } else if (n > 1) {
          for (unsigned i = 0; i < n; ++i) form.AddLineVec(pts[i], pts[(i + 1) % n]);
        }
        break;
      }
      case 0x0418: {
        if (nParams < 4) break;
        double ax, ay, bx, by;
        Convert(s16(p + 1), s16(p), ax, ay);
        Convert(s16(p + 3), s16(p + 2), bx, by);
        const double rx = std::abs(bx - ax) / 2;
        const double ry = std::abs(by - ay) / 2;
        if (rx > 0 && ry > 0) form.AddEllipseVec(CVec((ax + bx) / 2, (ay + by) / 2, 0.0), rx, ry);
        break;
      }
      case 0x0538: {
        if (nParams < 1) break;
        const size_t k = m_Words[p];
        if (1 + k > nParams) break;
        size_t q = p + 1 + k;
        const size_t recEnd = pos + static_cast<size_t>(words);
        for (size_t j = 0; j < k; ++j) {
          const size_t count = m_Words[p + 1 + j];
          if (q + 2 * count > recEnd) break;
          CShape shape;
          if (count < kMaxPolyPolygonPoints + 1) {
            for (size_t i = 0; i + 1 < count; ++i) {
              Convert(s16(q + 2 * i), s16(q + 2 * i + 1), x, y);
              shape.AddPoint(CVec(x, y, 0.0));
            }
          }
          q += 2 * count;
          // Fewer than three points outline nothing.
          if (shape.GetNumPoints() >= 3) form.AddShape(shape);
        }
        break;
      }
      default: break;
    }
    pos += static_cast<size_t>(words);
  }
  form.NormaliseToUnitBox();
  return true;
}
