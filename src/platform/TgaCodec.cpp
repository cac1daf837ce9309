/*
 * Reads Targa pictures into 8-bit or 24-bit images and writes 24-bit ones. Info and Decode both
 * start with ParseHeader, which checks the header against the length of the file and fills in the
 * offsets and flags that the later steps rely on. Decode then draws pixels from a PixelSource in
 * file order and places them through a RowBuilder, with ColourOf turning true-colour pixels and
 * palette entries into BGR. Encode is EncodeRows over an image in memory, with a sink that fills a
 * vector.
 */
#include "platform/TgaCodec.h"

#include <cstring>

#include "platform/ImageCodecInternal.h"

namespace TgaCodec {

using namespace ImageCodecs;
using ImageCodecs::detail::Le16;
using ImageCodecs::detail::RowBuilder;

namespace {

constexpr std::size_t kHeaderBytes = 18;
// sizeof counts the '\0' as well, which gives 18 bytes; with the two 4-byte offsets before it the
// footer takes 26.
constexpr char kFooterSignature[] = "TRUEVISION-XFILE.";  // followed by '\0'

struct Header {
  int idLength = 0;
  int mapType = 0;
  int imageType = 0;
  int mapFirst = 0;
  int mapLength = 0;
  int mapBits = 0;
  int width = 0;
  int height = 0;
  int bits = 0;
  int descriptor = 0;
  bool rle = false;
  int kind = 0;  // 1 colour-mapped, 2 true colour, 3 grey
  std::size_t mapOffset = 0;
  std::size_t pixelOffset = 0;
  int bytesPerPixel = 0;
  bool useAlpha = false;
};

// The alpha of a 32-bit picture counts unless the descriptor gives it no bits
// or a TGA 2.0 extension area calls it undefined or ignorable (types 0 to 2).
bool AlphaCounts(const std::uint8_t* data, std::size_t size, const Header& h) {
  if ((h.descriptor & 0x0F) == 0) return false;
  if (size < kHeaderBytes + 26) return true;
  const std::uint8_t* footer = data + size - 26;
  if (std::memcmp(footer + 8, kFooterSignature, sizeof kFooterSignature) != 0) return true;
  std::uint32_t ext = footer[0] | (footer[1] << 8) | (footer[2] << 16) | (static_cast<std::uint32_t>(footer[3]) << 24);
  // The order of the tests matters: ext must be known not to exceed size - 26 before it is
  // subtracted, or the unsigned result would wrap. The area takes 495 bytes, and the last of them,
  // at 494, holds the alpha type.
  if (ext == 0 || ext > size - 26 || size - 26 - ext < 495) return true;
  return data[ext + 494] >= 3;
}

int ParseHeader(const std::uint8_t* data, std::size_t size, Header& h) {
  if (data == nullptr || size < kHeaderBytes) return kErrBadData;
  h.idLength = data[0];
  h.mapType = data[1];
  h.imageType = data[2];
  h.mapFirst = Le16(data + 3);
  h.mapLength = Le16(data + 5);
  h.mapBits = data[7];
  h.width = Le16(data + 12);
  h.height = Le16(data + 14);
  h.bits = data[16];
  h.descriptor = data[17];
  switch (h.imageType) {
    case 1: case 2: case 3: h.kind = h.imageType; h.rle = false; break;
    case 9: case 10: case 11: h.kind = h.imageType - 8; h.rle = true; break;
    case 0: return kErrBadData;  // no picture in the file
    default: return h.imageType == 32 || h.imageType == 33 ? kErrUnsupported : kErrBadData;
  }
  if (h.mapType > 1) return kErrBadData;
  std::size_t mapBytes = 0;
  if (h.mapType == 1) {
    if (h.mapBits != 15 && h.mapBits != 16 && h.mapBits != 24 && h.mapBits != 32) return kErrBadData;
    // Entries of 15 bits take (15 + 7) / 8 = 2 bytes. The map is counted for every kind of
    // picture, as its bytes lie before the pixels even where no pixel uses it.
    mapBytes = static_cast<std::size_t>(h.mapLength) * ((h.mapBits + 7) / 8);
  }
  switch (h.kind) {
    case 1:
      if (h.mapType != 1 || h.mapLength == 0) return kErrBadData;
      if (h.bits != 8) return h.bits == 16 ? kErrUnsupported : kErrBadData;
      break;
    case 2:
      if (h.bits != 15 && h.bits != 16 && h.bits != 24 && h.bits != 32) return kErrBadData;
      break;
    default:
      if (h.bits != 8) return h.bits == 16 ? kErrUnsupported : kErrBadData;
      break;
  }
  if (int rc = CheckDimensions(h.width, h.height); rc != kOk) return rc;
  h.mapOffset = kHeaderBytes + static_cast<std::size_t>(h.idLength);
  h.pixelOffset = h.mapOffset + mapBytes;
  if (h.pixelOffset > size) return kErrBadData;  // colour map past the end
  h.bytesPerPixel = (h.bits + 7) / 8;
  // The file must be long enough for the pixels it claims: plain pixels
  // take their bytes, a run-length packet at most 128 pixels for 1 + bytes.
  std::uint64_t pixels = static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(h.height);
  std::uint64_t available = size - h.pixelOffset;
  // An upper bound, tested before Decode allocates the image: with 24-bit pixels and 10 bytes
  // left, 10 / 4 = 2 packets give 256 pixels, and 128 more allow for the rounding. PixelSource
  // still notices a file that ends too early.
  std::uint64_t room = h.rle ? available / (1 + h.bytesPerPixel) * 128 + 128 : available / h.bytesPerPixel;
  if (pixels > room) return kErrBadData;
  h.useAlpha = h.kind == 2 && h.bits == 32 && AlphaCounts(data, size, h);
  return kOk;
}

void ColourOf(const std::uint8_t* p, int bits, bool useAlpha, std::uint8_t* bgr) {
  switch (bits) {
    case 15:
    case 16: {
      unsigned v = Le16(p);
      unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      // Repeating the top bits at the bottom spreads 0..31 over 0..255: 31 gives 248 | 7 = 255,
      // and 16 gives 128 | 4 = 132.
      bgr[0] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
      bgr[1] = static_cast<std::uint8_t>((g << 3) | (g >> 2));
      bgr[2] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
      break;
    }
    case 24:
      bgr[0] = p[0];
      bgr[1] = p[1];
      bgr[2] = p[2];
      break;
    default: {
      unsigned a = useAlpha ? p[3] : 255;
      // Blends over black, rounded to the nearest: 200 with alpha 128 gives (25600 + 127) / 255 =
      // 100. Alpha 255 gives the byte back unchanged.
      bgr[0] = static_cast<std::uint8_t>((p[0] * a + 127) / 255);
      bgr[1] = static_cast<std::uint8_t>((p[1] * a + 127) / 255);
      bgr[2] = static_cast<std::uint8_t>((p[2] * a + 127) / 255);
      break;
    }
  }
}

// Hands out the file's pixels one by one, plain or from run-length packets.
class PixelSource {
 public:
  PixelSource(const std::uint8_t* data, std::size_t size, std::size_t pos, int bytesPerPixel, bool rle)
      : m_Data(data), m_Size(size), m_Pos(pos), m_Bpp(bytesPerPixel), m_bRle(rle) {}

  // The next pixel's bytes, or nullptr when the file ends first.
  const std::uint8_t* Next() {
    if (!m_bRle) return Take();
    if (m_Left == 0) {
      if (m_Pos >= m_Size) return nullptr;
      std::uint8_t head = m_Data[m_Pos++];
      // The low 7 bits hold the count less one: 0x83 is one pixel repeated 4 times, 0x02 is 3
      // pixels stored one by one. A packet may run on into the next row, as its state is kept
      // between calls.
      m_Left = (head & 0x7F) + 1;
      m_bRun = (head & 0x80) != 0;
      if (m_bRun && (m_RunPixel = Take()) == nullptr) return nullptr;
    }
    --m_Left;
    return m_bRun ? m_RunPixel : Take();
  }

 private:
  const std::uint8_t* Take() {
    // The subtraction cannot wrap: ParseHeader ensures that the start is not past the end, and
    // m_Pos moves on only after a test against m_Size.
    if (m_Size - m_Pos < static_cast<std::size_t>(m_Bpp)) return nullptr;
    const std::uint8_t* p = m_Data + m_Pos;
    m_Pos += m_Bpp;
    return p;
  }
  const std::uint8_t* m_Data;
  std::size_t m_Size;
  std::size_t m_Pos;
  int m_Bpp;
  bool m_bRle;
  int m_Left = 0;
  bool m_bRun = false;
  const std::uint8_t* m_RunPixel = nullptr;
};

}  // namespace

int Info(const std::uint8_t* data, std::size_t size, CodecFileInfo& info) {
  Header h;
  if (int rc = ParseHeader(data, size, h); rc != kOk) return rc;
  info.width = h.width;
  info.height = h.height;
  // The depth Decode produces, not that of the file: a 16-bit picture gives 24 here and 5 in
  // bitsPerSample.
  info.bitsPerPixel = h.kind == 2 ? 24 : 8;
  info.bitsPerSample = h.kind == 2 ? (h.bits == 15 || h.bits == 16 ? 5 : 8) : 8;
  info.samplesPerPixel = h.kind == 2 ? (h.useAlpha ? 4 : 3) : 1;
  return kOk;
}

int Decode(const std::uint8_t* data, std::size_t size, CodecImage& image) {
  Header h;
  if (int rc = ParseHeader(data, size, h); rc != kOk) return rc;
  bool native8 = h.kind != 2;
  if (int rc = AllocImage(image, h.width, h.height, native8 ? 8 : 24); rc != kOk) return rc;
  if (h.kind == 1) {
    image.palette.assign(256 * 3, 0);
    int entryBytes = (h.mapBits + 7) / 8;
    for (int i = 0; i < 256; ++i) {
      // mapFirst is the index of the first stored entry: when it is 16, pixel value 20 uses entry
      // 4. Indices outside the map stay black.
      int k = i - h.mapFirst;
      if (k < 0 || k >= h.mapLength) continue;
      const std::uint8_t* e = data + h.mapOffset + static_cast<std::size_t>(k) * entryBytes;
      bool alpha = h.mapBits == 32 && (h.descriptor & 0x0F) != 0;
      ColourOf(e, h.mapBits, alpha, &image.palette[static_cast<std::size_t>(i) * 3]);
    }
  }
  bool topDown = (h.descriptor & 0x20) != 0;
  bool rightToLeft = (h.descriptor & 0x10) != 0;
  PixelSource source(data, size, h.pixelOffset, h.bytesPerPixel, h.rle);
  RowBuilder rows(image, topDown);
  for (int r = 0; r < h.height; ++r) {
    std::uint8_t* dst = rows.Row(r);
    if (dst == nullptr) {
      FreeImage(image);
      return kErrNoMemory;
    }
    for (int i = 0; i < h.width; ++i) {
      const std::uint8_t* p = source.Next();
      if (p == nullptr) {
        FreeImage(image);
        return kErrBadData;
      }
      int x = rightToLeft ? h.width - 1 - i : i;
      if (native8)
        dst[x] = p[0];
      else
        ColourOf(p, h.bits, h.useAlpha, dst + static_cast<std::size_t>(x) * 3);
    }
  }
  if (!rows.Finish()) {
    FreeImage(image);
    return kErrNoMemory;
  }
  return kOk;
}

int Encode(const CodecImage& image, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!image.IsComplete() || image.bitsPerPixel != 24) return kErrBadArgument;
  CodecImageRows rows(image);
  ImageCodecs::detail::CodecSink sink(out);
  return EncodeRows(rows, sink);
}

int EncodeRows(CodecRowSource& image, ImageCodecs::detail::CodecSink& sink) {
  using ImageCodecs::detail::PutLe16;
  if (image.bitsPerPixel != 24) return kErrBadArgument;
  // The header has 16 bits for each side, so a larger picture is refused before a byte is written.
  if (image.width > 65535 || image.height > 65535) return kErrTooLarge;
  std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  std::vector<std::uint8_t>& out = sink.Pending();
  const std::uint8_t head[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  out.insert(out.end(), head, head + 12);
  PutLe16(out, static_cast<unsigned>(image.width));
  PutLe16(out, static_cast<unsigned>(image.height));
  out.push_back(24);
  out.push_back(0);  // bottom-left origin, no alpha bits
  // Rows go out unpadded and in the order the source counts them. Descriptor 0 declares the first
  // one to be the bottom, so Row(0) has to give the bottom row.
  for (int y = 0; y < image.height; ++y) {
    if (!sink.Append(image.Row(y), rowBytes)) return kErrFile;
  }
  // TGA 2.0 footer without extension or developer areas.
  for (int i = 0; i < 8; ++i) out.push_back(0);
  out.insert(out.end(), kFooterSignature, kFooterSignature + sizeof kFooterSignature);
  // Comes last so that the footer, which was only added to the pending bytes, is handed on too.
  return sink.Spill() ? kOk : kErrFile;
}

}  // namespace TgaCodec
