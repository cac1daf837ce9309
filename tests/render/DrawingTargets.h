// A drawing destination for tests: a recording device context and a
// PostScript writer into a temporary file, whose body (the text between the
// header and the trailer) can be read back once. The finished file must
// render in Ghostscript.
#pragma once

#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "foundation/Matrix.h"
#include "platform/RecordingDeviceContext.h"
#include "render/GrafDest.h"
#include "render/PsOp.h"

// World (-0.5, -0.5)..(0.5, 0.5) onto 100 x 100 pixels, y flipped.
inline const CMatrix kDevice(100, 0, 0, 50,   //
                             0, -100, 0, 50,  //
                             0, 0, 1, 0,      //
                             0, 0, 0, 1);

class DrawingTargets {
 public:
  // Which targets the destination gets.
  enum Which { kBoth, kDcOnly, kPsOnly };

  explicit DrawingTargets(Which which = kBoth)
      : m_Ps((m_Dir / "t.ps").string().c_str(), SIZE{100, 100}, 0) {
    m_Ps.WriteHeader();
    m_Dest = std::make_unique<CGrafDest>(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), which == kPsOnly ? nullptr : &m_Dc,
                                         which == kDcOnly ? nullptr : &m_Ps, 1, 100, 1, 1, 0, CAspect());
  }

  ~DrawingTargets() {
    m_Ps.WriteEndAndClose();
    RenderInGhostscriptAtEnd(m_Dir / "t.ps");
  }
  DrawingTargets(const DrawingTargets&) = delete;
  DrawingTargets& operator=(const DrawingTargets&) = delete;

  CGrafDest* Dest() { return m_Dest.get(); }
  RecordingDeviceContext& Dc() { return m_Dc; }
  std::string DcLog() const { return m_Dc.Log(); }
  CPsOp& Ps() { return m_Ps; }

  // Closes the file and gives what was drawn into it.
  std::string PsBody() {
    m_Ps.WriteEndAndClose();
    std::string text = ReadFileBytes(m_Dir / "t.ps");
    const std::string header = "%!PS-Adobe-3.0\n1 setlinecap\n1 setlinejoin\n";
    const std::string trailer = "showpage\n";
    if (text.compare(0, header.size(), header) == 0) text.erase(0, header.size());
    if (text.size() >= trailer.size() && text.compare(text.size() - trailer.size(), trailer.size(), trailer) == 0) {
      text.erase(text.size() - trailer.size());
    }
    return text;
  }

 private:
  TempDir m_Dir;
  RecordingDeviceContext m_Dc{100, 100};
  CPsOp m_Ps;
  std::unique_ptr<CGrafDest> m_Dest;
};

inline std::size_t CountOf(const std::string& text, const std::string& fragment) {
  std::size_t n = 0;
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}
