// "Colors from an image": a picture's 100 colours taken from pixels of an
// image file, sampled at random positions; a sample too close to a colour
// already taken is drawn again, so the colours of the scheme differ.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BasicTypes.h"
#include "model/AsGenerator.h"

// The pixels of an image file as a bitmap holds them: 24-bit rows, bottom row
// first, blue, green, red, each row padded to 4 bytes.
class CImage {
 public:
  // An image that cannot be read has no pixels and size 0 x 0.
  explicit CImage(const std::string& path);

  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }
  bool HasPixels() const { return !m_Pixels.empty(); }
  // The colour at column x of stored row y; black outside the image.
  CColor GetColorAtPos(unsigned x, unsigned y) const;

 private:
  int m_Width = 0;
  int m_Height = 0;
  int m_BytesPerRow = 0;
  std::vector<BYTE> m_Pixels;
};

class CAsSchBmp : public CAsSchGen {
 public:
  CAsSchBmp() = default;
  CAsSchBmp(const CAsSchBmp&) = default;

  // One raw draw, the base draws, then a picture of the scheme-images folder
  // (one more draw when it holds two pictures or more).
  void Randomize() override;
  void SaveToPreset(std::FILE* file) const override;
  void LoadFromPreset(std::FILE* file) override;
  // Appends 100 colours: from the picture, or three random channels each
  // when no picture is named.
  void MakeColors(std::vector<CColor>& colors) const override;
  std::unique_ptr<CAsSchGen> Clone() const override { return std::make_unique<CAsSchBmp>(*this); }
  int GetSchId() const override { return 3; }
  void AddFilesRead(std::vector<std::string>& files) const override;

  const std::string& GetImageName() const { return m_szFullImageName; }
  void GetImageName(std::string& out) const { out = m_szFullImageName; }
  // An empty path is refused with a level-0 line.
  void SetImageName(const std::string& path);

 private:
  std::string m_szFullImageName;
};
