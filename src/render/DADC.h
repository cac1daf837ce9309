// The off-screen bitmap every picture lives in: a raster device context to
// draw on, plus the 24-bit bottom-up view of the same pixels that BMP files,
// the cache and the box filter use (rows bottom row first, blue, green, red,
// each row padded to 4 bytes).
//
// A bitmap belongs to one thread at a time; nothing here keeps shared state,
// so the drawing thread and the user-interface thread may each work on their
// own bitmaps at once. Bitmaps shared between the two go through the pool.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/BasicTypes.h"
#include "platform/DibCodec.h"
#include "platform/RasterDeviceContext.h"

class CWriteOutcome;

class CDADC {
 public:
  // A bitmap without pixels: width and height 0, no device context.
  CDADC() = default;
  // A width x height bitmap filled with the colour; without pixels when it cannot be made.
  CDADC(int width, int height, COLORREF fill);
  ~CDADC();
  CDADC(const CDADC&) = delete;
  CDADC& operator=(const CDADC&) = delete;

  // The named constructors. Each returns a new object, which has no pixels
  // when the size cannot be made (the failure is logged).
  static std::unique_ptr<CDADC> CDADCFromSize(const SIZE& size);  // black
  static std::unique_ptr<CDADC> CDADCFromSizeAndColor(const SIZE& size, COLORREF fill);
  static std::unique_ptr<CDADC> CDADCCopy(const CDADC& other);

  // A new bitmap in one colour (black unless given), its pixels written once.
  bool ConstructForSize(const SIZE& size, COLORREF fill = RGB(0, 0, 0));
  bool InitData(const DibInfoHeader& info, COLORREF fill = RGB(0, 0, 0));

  // The drawing surface, or null when the bitmap has no pixels.
  RasterDeviceContext* GetDC() { return m_pDC.get(); }
  const RasterDeviceContext* GetDC() const { return m_pDC.get(); }
  bool HasPixels() const { return m_pDC != nullptr; }
  int GetWidth() const { return m_iWidth; }
  int GetHeight() const { return m_iHeight; }
  // Bytes per row of the 24-bit view: (width x 3 + 3) / 4 x 4.
  int GetStride() const { return m_iStride; }
  // Bytes of the 24-bit view: height x stride.
  std::uint64_t GetImageSize() const { return m_llImageSize; }
  const DibInfoHeader& GetInfoHeader() const { return m_Info; }
  const BmpFileHeader& GetFileHeader() const { return m_FileHeader; }

  // The 24-bit view, one stored row at a time (row 0 is the bottom row of the
  // picture): stride bytes, the padding written as zeros. Rows out of range
  // are ignored.
  void ReadDibRow(int dibRow, BYTE* out) const;
  void WriteDibRow(int dibRow, const BYTE* in);
  // The whole view (image size bytes); empty without pixels.
  std::vector<BYTE> CopyDibBits() const;
  // Replaces every pixel from a whole view; false (nothing changed) unless
  // `size` is the image size.
  bool SetDibBits(const BYTE* bits, size_t size);
  // A packed DIB of the picture: the 40-byte header and the 24-bit rows.
  PackedDibPtr MakePackedDib() const;

  // The pixel memory only, in blocks of 32768 bytes. A set `cancelled` flag
  // ends the writing between two blocks, with false and no message.
  bool WriteBitmap(std::FILE* file, const std::atomic<bool>* cancelled = nullptr) const;
  // A complete BMP file, written beside the target and renamed into place;
  // cancelled, the half-written file beside it is removed without a message.
  // `outcome`, when given, is set to what the write gave (see
  // CWriteOutcome): a file in place whose folder could not be synced gives
  // false, and its box, but is in place.
  bool WriteBmpFile(const std::filesystem::path& path, const std::atomic<bool>* cancelled = nullptr,
                    CWriteOutcome* outcome = nullptr) const;
  // The same, leaving the message to the caller: failed with ECANCELED when
  // cancelled, or with the system's error number (EIO when it gave none).
  CWriteOutcome TryWriteBmpFile(const std::filesystem::path& path, const std::atomic<bool>* cancelled = nullptr) const;
  // Refills this bitmap from a BMP file of exactly its size.
  bool ReadCacheBitmapFile(const std::filesystem::path& path);

  // The bitmap becomes width x height (no side larger), its pixels those a
  // filter left packed at the start of its memory, the rest given back (see
  // RasterDeviceContext::ShrinkInPlace). False, and nothing changed, otherwise.
  bool ShrinkInPlace(int width, int height);

  // Copies the other bitmap's picture, stretched when the sizes differ.
  void CopyFrom(const CDADC& other);
  // The whole bitmap stretched into (r.left, r.top) with width r.right - r.left + 1
  // and height r.bottom - r.top + 1.
  void StretchToRect(DeviceContext* target, const RECT& r) const;

  // A new bitmap holding the packed DIB, inside a border of `borderPercent`
  // of its diagonal (when 0 < percent <= 100) filled with the colour.
  static std::unique_ptr<CDADC> CBC(const PackedDib* dib, double borderPercent, COLORREF borderColour);
  // A new bitmap whose larger side is `size`, the source scaled into it.
  static std::unique_ptr<CDADC> CreateThumbnailCDADC(const CDADC* source, unsigned size);

 private:
  void Release();
  // The sizes and headers of a 24-bit bitmap of the header's size.
  void SetSize(const DibInfoHeader& info);

  std::unique_ptr<RasterDeviceContext> m_pDC;
  int m_iWidth = 0;
  int m_iHeight = 0;
  int m_iStride = 0;
  std::uint64_t m_llImageSize = 0;
  DibInfoHeader m_Info;
  BmpFileHeader m_FileHeader;
};

// A new bitmap of round(|scale x width|) by round(|scale x height|), each at
// least 1, holding the source stretched into it; null on failure.
std::unique_ptr<CDADC> CreateScaledDADC(double scale, const CDADC* source);

// Paints the part `src` of a packed DIB (picture coordinates, top row 0) into
// `dest` of the device context: copied when both have the same size, else
// stretched to the nearest pixel. False for a null or unsound DIB.
bool PaintDibToDC(DeviceContext* dc, const RECT& dest, const PackedDib* dib, const RECT& src);

// A new raster surface holding the DIB's picture; null for a null or unsound DIB.
std::unique_ptr<RasterDeviceContext> MakeBitmapFromDib(const PackedDib* dib);
