/*
 * Takes a colour scheme from a picture by sampling pixels at random places. The scheme holds only
 * the picture's path, which comes from a random pick, a preset or SetImageName; MakeColors loads
 * the picture through CImage and appends the sampled colours. With no path it makes random colours
 * instead.
 */
#include "model/AsSchBmp.h"

#include <filesystem>
#include <system_error>

#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "render/ImageFiles.h"

CImage::CImage(const std::string& path) {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  std::vector<BYTE> pixels = GetImageBits(width, height, bytesPerRow, path);
  // The buffer must hold every row it claims to.
  const unsigned long long needed = static_cast<unsigned long long>(height > 0 ? height : 0) *
                                    static_cast<unsigned long long>(bytesPerRow > 0 ? bytesPerRow : 0);
  // A pixel takes three bytes, and a row may be longer than its pixels need. The 3LL keeps the
  // product in 64 bits, so a huge width cannot overflow it. Returning here leaves the image
  // without pixels.
  if (pixels.empty() || width <= 0 || height <= 0 || bytesPerRow < 3LL * width || pixels.size() < needed) return;
  m_Width = width;
  m_Height = height;
  m_BytesPerRow = bytesPerRow;
  m_Pixels = std::move(pixels);
}

CColor CImage::GetColorAtPos(unsigned x, unsigned y) const {
  // A negative coordinate cast to unsigned becomes huge and is caught by the same test.
  if (m_Pixels.empty() || x >= static_cast<unsigned>(m_Width) || y >= static_cast<unsigned>(m_Height)) {
    DebugTrace("CImage::GetColorAtPos NULL or out of range\n");
    return g_ColorBlack;
  }
  // Bytes are stored blue, green, red. With 8 bytes per row, pixel (1, 1) starts at 8 + 3 = 11,
  // and its red is byte 13.
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(m_BytesPerRow) + 3u * static_cast<size_t>(x);
  return CColor::CColorRGB(m_Pixels[at + 2], m_Pixels[at + 1], m_Pixels[at]);
}

void CAsSchBmp::SetImageName(const std::string& path) {
  if (path.empty()) {
    g_Logger.Log(0, "CAsSchBmp::SetImageName with bad pointer");
    return;
  }
  m_szFullImageName = path;
}

void CAsSchBmp::Randomize() {
  NextRandom();
  CAsSchGen::Randomize();
  std::string picked;
  // The name is replaced only after a successful pick; otherwise the earlier one stays.
  if (PickRandomSchemeImage(picked)) {
    m_szFullImageName = picked;
    return;
  }
  std::error_code ec;
  // With the error code a failed lookup gives an empty path in the message instead of throwing.
  const std::string current = std::filesystem::current_path(ec).string();
  g_Logger.Log(0,
               "No images from which to form\na color scheme! The Zembrax\\Schemes\ndirectory is empty, no PNG "
               "files.\nCurrent directory= <%s>\n",
               current.c_str());
}

void CAsSchBmp::SaveToPreset(std::FILE* file) const { SavePreset(file, "m_szFullImageName", m_szFullImageName); }

void CAsSchBmp::LoadFromPreset(std::FILE* file) { LoadPreset(file, "m_szFullImageName", &m_szFullImageName); }

void CAsSchBmp::AddFilesRead(std::vector<std::string>& files) const {
  if (!m_szFullImageName.empty()) files.push_back(m_szFullImageName);
}

void CAsSchBmp::MakeColors(std::vector<CColor>& colors) const {
  if (m_szFullImageName.empty()) {
    for (size_t i = 0; i < kSchemeColors; ++i) {
      // Separate statements fix the order of the three draws; as call arguments their order would
      // be unspecified.
      int red = GenRandInt(0, 255);
      int green = GenRandInt(0, 255);
      int blue = GenRandInt(0, 255);
      colors.push_back(CColor::CColorRGB(red, green, blue));
    }
    return;
  }
  // Read anew on each call and released at its end, so a changed file shows in the next colours.
  const CImage image(m_szFullImageName);
  // A picture that cannot be read still costs the same draws (every sample
  // black), so the picture's other parts stay as they were; the user is told.
  if (!image.HasPixels()) {
    // With the system's reason when it gave one (no permission, say).
    const std::string why = ReadFailureReason(m_szFullImageName);
    if (why.empty()) {
      g_Logger.LogText(0, StrPrintf("The image for this color scheme could not be read:\n%s", m_szFullImageName.c_str()),
                       {m_szFullImageName});
    } else {
      g_Logger.LogText(0,
                       StrPrintf("The image for this color scheme could not be read:\n%s\n(%s)",
                                 m_szFullImageName.c_str(), why.c_str()),
                       {m_szFullImageName});
    }
  }
  for (size_t i = 0; i < kSchemeColors; ++i) {
    CColor candidate;
    int attempts = 0;
    // A candidate is compared with everything already in the list, including colours the caller
    // put there. The attempt limit ends the search in a picture with few colours: after 50 tries
    // the last candidate is taken although it is near. Starting from an empty list, a picture of
    // one colour costs 1 + 99 * 50 = 4951 samples.
    do {
      int x = GenRandInt(0, image.GetWidth() - 1);
      int y = GenRandInt(0, image.GetHeight() - 1);
      candidate = image.GetColorAtPos(static_cast<unsigned>(x), static_cast<unsigned>(y));
      ++attempts;
    } while (IsNearAnyColor(colors, candidate, kSchemeNearLimit) && attempts < kSchemeMaxAttempts);
    colors.push_back(candidate);
  }
}
