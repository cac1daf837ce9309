// An image-sequence document: the pictures one window steps through, the
// settings they are drawn with (image size, anti-aliasing, tiling and
// repeats), and the requests that draw a picture on the drawing thread. A new
// picture joins the sequence only when its drawing ends without being
// abandoned; a picture of the sequence is shown again from the cache, and
// drawn again only when its cache file is missing.
#pragma once

#include <memory>
#include <string>

#include "app/core/DrawingThread.h"
#include "model/Aspect.h"
#include "model/Sequence.h"
#include "model/TileGeom.h"

class CAsIntGen;
class CAsLayGen;
class CAsSchGen;
class CTeskColScheme;
class CTeskInterp;
class CTeskLay;
class CTolvaneApp;
class CTriTesk;
class ITriTeskView;

// Generation types: what the request in progress does with its picture.
enum GenType : int {
  GEN_NONE = 0,
  GEN_REDRAW = 1,  // a picture of the sequence is drawn (or restored) to be shown again
  GEN_NEW = 2,     // a new picture is drawn and joins the sequence
};

// The multi-image batch of a document, as far as the generation needs it:
// the number of pictures still to make and the mode. A refused, failed or
// abandoned drawing ends the batch.
struct CCreateBatcher {
  int m_iImagesToDo = 0;
  int m_iMode = 0;
  void Reset() {
    m_iImagesToDo = 0;
    m_iMode = 0;
  }
};

class CTriTeskDoc : public IDrawingClient {
 public:
  // Takes the view settings of new documents from the application. The view
  // is not owned and must outlive the document's drawings.
  CTriTeskDoc(CTolvaneApp& app, ITriTeskView* view);
  // Stops a drawing of this document, counts the document closed and
  // deletes its cache files.
  ~CTriTeskDoc() override;
  CTriTeskDoc(const CTriTeskDoc&) = delete;
  CTriTeskDoc& operator=(const CTriTeskDoc&) = delete;

  // The first picture of a new document from three generators: seeds s,
  // s + 1 and s + 2 for form, colour scheme and interpretation. A vector
  // file (PostScript or EPS) is drawn alongside when given.
  bool NewTriTeskDoc(const CAsLayGen* layGen, const CAsSchGen* schGen, const CAsIntGen* intGen, const CAspect& aspect,
                     unsigned size, int seed, int number, const char* vectorFile = nullptr);
  // The first picture of a new document from a copy of an existing picture,
  // drawn at the document's size with repeats 1 x 1.
  bool NewTriTeskDoc(const CTriTesk* image, int number);
  // Gives the document its number without drawing ("TT-%04d").
  void SetDocNumber(int number);
  // A further new picture from copies of three parts.
  bool GenerateNew(const CTeskLay* lay, const CTeskColScheme* scheme, const CTeskInterp* interp,
                   const CAspect& aspect, const char* vectorFile = nullptr);
  // A further new picture from three generators; seed 0 draws a new seed.
  bool GenerateNewFromGenerators(const CAsLayGen* layGen, const CAsSchGen* schGen, const CAsIntGen* intGen,
                                 const CAspect& aspect, int seed);
  // Starts the drawing of a picture of the sequence (GEN_REDRAW), or of the
  // document's new picture (GEN_NEW, the image held by the document).
  bool RunImageGenerationThread(const CTriTesk* image, int index, int type, const char* vectorFile);
  // Fills the drawing record from the document's settings.
  void InitThreadDataFromDoc(const CTriTesk* image, int index);
  // The hand-over of a finished drawing, on the polling thread.
  void DoGenerationEndedAction() override;
  // Shows picture i from the cache, else draws it again.
  void RestoreOrRegen(int index);
  void RestoreOrRegenCurrentImage();
  // Deletes the current picture after the user says Yes; refused while a
  // drawing runs or when only one picture is left. True when deleted.
  bool OnDeleteimage();
  // Closing is refused (with a message) while a drawing runs.
  bool CanCloseFrame() const;

  ITriTeskView* GetView() const;
  int GetCurrentIndex() const { return m_Seq.GetCurrentIndex(); }
  unsigned GetSequenceSize() const { return m_Seq.GetSize(); }
  bool IsSequenceEmpty() const { return m_Seq.IsEmpty(); }
  const CSequence& GetSequence() const { return m_Seq; }
  const VisIntThreadData& GetThreadData() const { return m_ThreadData; }
  CAspect GetCurrentAspect() const;
  unsigned GetImageWidth() const;
  unsigned GetImageHeight() const;
  const std::string& GetDocNum() const { return m_csDocNum; }
  int GetGenType() const { return m_iGenType; }
  bool IsModified() const { return m_bModified; }
  CCreateBatcher& GetBatcher() { return m_Batcher; }
  // The multi-image mode and count last chosen in the batch dialog.
  int GetMultiMode() const { return m_iMultiMode; }
  void SetMultiMode(int mode) { m_iMultiMode = mode; }
  int GetMultiCount() const { return m_iMultiCount; }
  void SetMultiCount(int count) { m_iMultiCount = count; }

  // Kept within the document's size limits with a message.
  void SetImageSize(unsigned size);
  unsigned GetImageSize() const { return m_iImageSize; }
  // 1, 2 or 4; anything else is refused with a message.
  void SetAALevel(int level);
  int GetAALevel() const { return m_iAALevel; }
  void SetTileGeom(int geom) { m_TileGeom.Set(geom); }
  int GetTileGeom() const { return m_TileGeom.Get(); }
  // Repeats 1..7 each.
  void SetRepeats(int xRepeats, int yRepeats);
  int GetXRepeats() const { return m_iXRepeats; }
  int GetYRepeats() const { return m_iYRepeats; }
  // The range of one tile's sides (MIN_IMAGE_SIZE..MAX_IMAGE_SIZE unless a
  // front end draws pictures of other sizes).
  void SetImageSizeLimits(unsigned minSide, unsigned maxSide);
  // The cache file of the drawing record.
  bool GetCacheFileName(std::string& name) const;

 private:
  bool StartNewImage(std::unique_ptr<CTriTesk> image, const char* vectorFile);
  // A refused request ends the batch; a document left without pictures closes.
  void Refuse();
  void ShowResultSize(unsigned width, unsigned height);

  CTolvaneApp& m_rApp;
  ITriTeskView* m_pView;
  int m_iMultiMode = 0;
  CSequence m_Seq;
  CTileGeom m_TileGeom;
  int m_iAALevel = 1;
  int m_iXRepeats = 1;
  int m_iYRepeats = 1;
  unsigned m_iImageSize = 500;
  VisIntThreadData m_ThreadData;
  std::string m_csDocNum;
  CCreateBatcher m_Batcher;
  int m_iMultiCount = 20;
  int m_iGenType = GEN_NONE;
  // The new picture of a GEN_NEW request, until it joins the sequence.
  std::unique_ptr<CTriTesk> m_pNewTriTesk;
  unsigned m_iMinSide;
  unsigned m_iMaxSide;
  bool m_bModified = false;
  bool m_bClosed = false;
};
