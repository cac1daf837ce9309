// GIF through giflib. A file reads as its first frame on the logical screen:
// when the frame covers the screen the picture keeps its palette (8 bits),
// otherwise it is placed on black (24 bits). The transparent index is black.
#include <cstring>
#include <memory>
#include <new>

#include <gif_lib.h>

#include "platform/ImageCodecInternal.h"

namespace ImageCodecs::detail {

namespace {

struct GifInput {
  ByteSpan in;
  std::size_t pos = 0;
};

int ReadGif(GifFileType* gif, GifByteType* buf, int n) {
  auto* src = static_cast<GifInput*>(gif->UserData);
  if (n <= 0) return 0;
  std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), src->in.size - src->pos);
  if (count == 0) return 0;
  std::memcpy(buf, src->in.data + src->pos, count);
  src->pos += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

struct FirstFrame {
  int screenWidth = 0;
  int screenHeight = 0;
  int left = 0, top = 0, width = 0, height = 0;  // clipped to the screen
  int frameWidth = 0;                            // as stored
  bool interlaced = false;
  bool covers = false;
  int transparent = -1;
  const ColorMapObject* map = nullptr;
};

// Reads up to the first image descriptor.
int OpenFirstFrame(GifInput& input, GifPtr& gif, FirstFrame& ff) {
  int err = 0;
  gif.reset(DGifOpen(&input, ReadGif, &err));
  if (!gif) return kErrBadData;
  GifFileType* g = gif.get();
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(g, &type) != GIF_OK) return kErrBadData;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(g, &code, &ext) != GIF_OK) return kErrBadData;
      if (code == GRAPHICS_EXT_FUNC_CODE && ext != nullptr && ext[0] >= 4) ff.transparent = (ext[1] & 1) ? ext[4] : -1;
      while (ext != nullptr)
        if (DGifGetExtensionNext(g, &ext) != GIF_OK) return kErrBadData;
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(g) != GIF_OK) return kErrBadData;
      break;
    } else {
      return kErrBadData;  // no picture before the end
    }
  }
  const GifImageDesc& d = g->Image;
  if (d.Left < 0 || d.Top < 0 || d.Width < 1 || d.Height < 1) return kErrBadData;
  // Every row of the frame is decoded, even those off the screen: a frame
  // past the limits would cost the time of a picture we refuse.
  if (int rc = CheckDimensions(d.Width, d.Height); rc != kOk) return rc;
  ff.screenWidth = g->SWidth > 0 ? g->SWidth : d.Left + d.Width;
  ff.screenHeight = g->SHeight > 0 ? g->SHeight : d.Top + d.Height;
  if (int rc = CheckDimensions(ff.screenWidth, ff.screenHeight); rc != kOk) return rc;
  if (d.Left >= ff.screenWidth || d.Top >= ff.screenHeight) return kErrBadData;
  ff.left = d.Left;
  ff.top = d.Top;
  ff.frameWidth = d.Width;
  ff.width = std::min(d.Width, ff.screenWidth - d.Left);
  ff.height = std::min(d.Height, ff.screenHeight - d.Top);
  ff.interlaced = d.Interlace;
  ff.covers = ff.left == 0 && ff.top == 0 && ff.width == ff.screenWidth && ff.height == ff.screenHeight;
  ff.map = d.ColorMap != nullptr ? d.ColorMap : g->SColorMap;
  return kOk;
}

}  // namespace

int GifInfo(ByteSpan in, CodecFileInfo& info) {
  GifInput input{in, 0};
  GifPtr gif;
  FirstFrame ff;
  if (int rc = OpenFirstFrame(input, gif, ff); rc != kOk) return rc;
  info.width = ff.screenWidth;
  info.height = ff.screenHeight;
  info.bitsPerPixel = ff.covers ? 8 : 24;
  info.bitsPerSample = ff.map != nullptr ? ff.map->BitsPerPixel : 8;
  info.samplesPerPixel = 1;
  return kOk;
}

int GifDecode(ByteSpan in, CodecImage& image) {
  GifInput input{in, 0};
  GifPtr gif;
  FirstFrame ff;
  if (int rc = OpenFirstFrame(input, gif, ff); rc != kOk) return rc;
  // Palette: the frame's colour map padded with black; no map means grey.
  std::uint8_t table[256 * 3];
  for (int i = 0; i < 256; ++i) {
    std::uint8_t b = static_cast<std::uint8_t>(i), g = b, r = b;
    if (ff.map != nullptr) {
      b = g = r = 0;
      if (i < ff.map->ColorCount && ff.map->Colors != nullptr) {
        b = ff.map->Colors[i].Blue;
        g = ff.map->Colors[i].Green;
        r = ff.map->Colors[i].Red;
      }
    }
    if (i == ff.transparent) b = g = r = 0;
    table[i * 3 + 0] = b;
    table[i * 3 + 1] = g;
    table[i * 3 + 2] = r;
  }
  int bits = ff.covers ? 8 : 24;
  if (int rc = AllocImage(image, ff.screenWidth, ff.screenHeight, bits); rc != kOk) return rc;
  image.palette.assign(table, table + sizeof table);
  if (bits == 24) image.palette.clear();
  // The frame is decoded whole before the picture takes memory: a few bytes
  // of data can claim a frame of thousands of rows, each a pixel wide on a
  // screen thousands wide, and the picture's rows must not grow faster than
  // the data that fills them. The visible part of each row is kept in the
  // order the file stores it.
  std::vector<GifPixelType> line;
  std::vector<GifPixelType> frame;
  std::vector<int> frameRows;  // the frame row of each kept row
  static const int kStart[4] = {0, 4, 2, 1};
  static const int kStep[4] = {8, 8, 4, 2};
  const int frameHeight = gif->Image.Height;
  const int passes = ff.interlaced ? 4 : 1;
  try {
    line.resize(static_cast<std::size_t>(ff.frameWidth));
    for (int pass = 0; pass < passes; ++pass) {
      int start = ff.interlaced ? kStart[pass] : 0;
      int step = ff.interlaced ? kStep[pass] : 1;
      for (int fy = start; fy < frameHeight; fy += step) {
        // The rows below the screen matter only while a later pass follows them.
        if (fy >= ff.height && pass == passes - 1) break;
        if (DGifGetLine(gif.get(), line.data(), ff.frameWidth) != GIF_OK) {
          FreeImage(image);
          return kErrBadData;
        }
        if (fy >= ff.height) continue;
        frame.insert(frame.end(), line.begin(), line.begin() + ff.width);
        frameRows.push_back(fy);
        NotePixelBytesHeld(frame.capacity());
      }
    }
  } catch (const std::bad_alloc&) {
    FreeImage(image);
    return kErrNoMemory;
  }
  RowBuilder rows(image, true);
  // Kept rows in picture order: the row builder commits the rows above each.
  std::vector<std::size_t> order(frameRows.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[static_cast<std::size_t>(frameRows[k])] = k;
  for (std::size_t fy = 0; fy < order.size(); ++fy) {
    const GifPixelType* src = frame.data() + order[fy] * static_cast<std::size_t>(ff.width);
    std::uint8_t* dst = rows.Row(ff.top + static_cast<int>(fy));
    if (dst == nullptr) {
      FreeImage(image);
      return kErrNoMemory;
    }
    if (bits == 8) {
      std::memcpy(dst, src, static_cast<std::size_t>(ff.width));
    } else {
      dst += static_cast<std::size_t>(ff.left) * 3;
      for (int x = 0; x < ff.width; ++x, dst += 3) {
        const std::uint8_t* e = table + src[x] * 3;
        dst[0] = e[0];
        dst[1] = e[1];
        dst[2] = e[2];
      }
    }
  }
  if (!rows.Finish()) {
    FreeImage(image);
    return kErrNoMemory;
  }
  return kOk;
}

namespace {

int WriteGif(GifFileType* gif, const GifByteType* buf, int n) {
  auto* out = static_cast<CodecSink*>(gif->UserData);
  try {
    if (!out->Append(buf, static_cast<std::size_t>(n))) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return n;
}

}  // namespace

int GifEncode(CodecRowSource& image, CodecSink& out) {
  if (image.width > 65535 || image.height > 65535) return kErrTooLarge;
  int entries = image.palette.empty() ? 256 : static_cast<int>(image.palette.size() / 3);
  // The colour table holds every index used: only a short palette needs the
  // pixels looked through for the largest.
  int used = 1;
  for (int y = 0; entries < 256 && y < image.height; ++y) {
    const std::uint8_t* row = image.Row(y);
    for (int x = 0; x < image.width; ++x) used = std::max(used, row[x] + 1);
  }
  int count = std::max(std::max(used, entries), 2);
  int bitSize = GifBitSize(count);
  count = 1 << bitSize;
  std::vector<GifColorType> colours(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    GifColorType& c = colours[i];
    c.Red = c.Green = c.Blue = 0;
    if (image.palette.empty()) {
      c.Red = c.Green = c.Blue = static_cast<GifByteType>(i);
    } else if (static_cast<std::size_t>(i) * 3 + 2 < image.palette.size()) {
      c.Blue = image.palette[i * 3 + 0];
      c.Green = image.palette[i * 3 + 1];
      c.Red = image.palette[i * 3 + 2];
    }
  }
  ColorMapObject* map = GifMakeMapObject(count, colours.data());
  if (map == nullptr) return kErrNoMemory;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, WriteGif, &err);
  if (gif == nullptr) {
    GifFreeMapObject(map);
    return kErrNoMemory;
  }
  int rc = kOk;
  if (EGifPutScreenDesc(gif, image.width, image.height, bitSize, 0, map) != GIF_OK ||
      EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) != GIF_OK)
    rc = kErrNoMemory;
  GifFreeMapObject(map);
  std::vector<GifPixelType> line(static_cast<std::size_t>(image.width));
  for (int i = 0; rc == kOk && i < image.height; ++i) {
    // EGifPutLine masks the pixels in place: give it a copy.
    std::memcpy(line.data(), image.Row(image.height - 1 - i), line.size());
    if (EGifPutLine(gif, line.data(), image.width) != GIF_OK) rc = kErrNoMemory;
  }
  if (EGifCloseFile(gif, &err) != GIF_OK && rc == kOk) rc = kErrNoMemory;
  return rc;
}

}  // namespace ImageCodecs::detail
