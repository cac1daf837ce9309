// What a document asks of the view that shows its pictures. The desktop
// program's image view implements it; the command line keeps the finished
// picture; the tests record every call.
#pragma once

#include <memory>
#include <string>

class CDADC;
class CTriTesk;
struct SaveAllWritten;
class CWriteOutcome;
struct VisIntThreadData;

class ITriTeskView {
 public:
  virtual ~ITriTeskView() = default;

  // The picture's pixel size (the view's scroll size).
  virtual void SetViewWidth(unsigned width, unsigned height) = 0;
  // Zoom in percent, kept within 10..250 by the view.
  virtual void SetZoom(unsigned percent) = 0;
  // Shows the document's current picture from the cache.
  virtual void DrawCurrentTriTesk(const char* caller) = 0;
  // Shows the picture just drawn for the sequence index. The picture may be
  // shared with the cache's writer: the view never changes its pixels.
  virtual void ShowDrawnBitmap(std::shared_ptr<CDADC> bitmap, int seqIndex) = 0;
  // Shows the picture the record describes from the cache; false (the view
  // unchanged) when it is not cached.
  virtual bool RestoreFromThreadData(const VisIntThreadData& data) = 0;
  // The size of the bitmap held; false when the view holds none.
  virtual bool GetCurrentImageSize(int& width, int& height) const = 0;
  // Asks for the document's window to close (a document left without
  // pictures). The front end closes it later, never within this call: the
  // document is still working when it asks.
  virtual void CloseFrame() = 0;
  virtual void Invalidate() {}

  // The thumbnails of the sequence: the view's picture with the three part
  // descriptions is added; a deleted picture's thumbnail is removed.
  virtual void AddThumbnail(const std::string& layout, const std::string& scheme, const std::string& interp) {}
  virtual void RemoveThumbnailAt(int index) {}
  // The main dialog bar shows the current picture's generators.
  virtual void UpdateMainBar(const CTriTesk& current) {}
  // The document's title ("Image 3/7 ..."), set whenever it changes.
  virtual void SetTitle(const std::string& title) {}
  // Writes the picture shown to an image file of the path's type; false
  // (after telling the user) when it cannot. `outcome`, when given, is set
  // to what the write gave: a picture in place whose folder could not be
  // synced gives false, but is in place.
  virtual bool SaveImageAs(const std::string& path, CWriteOutcome* outcome = nullptr) { return false; }
  // A save-all run ended before its last picture with no file failing (the
  // user stopped it, or a picture could not be drawn again to be written):
  // what it put into the folder. (A file that fails says so in its own box.)
  virtual void SaveAllStopped(const SaveAllWritten& written) {}
};
