/*
 * Turns requests for a picture into drawings on the application's drawing thread and takes the
 * results back into the document. A new picture waits in m_pNewTriTesk and moves into m_Seq at the
 * hand-over, while a redraw borrows a pointer to a picture already in m_Seq. Both ways pass
 * through RunImageGenerationThread, which checks the request, copies the settings into
 * m_ThreadData and starts the thread. DoGenerationEndedAction later reads that record, m_iGenType
 * and the thread's result to decide what is kept, shown or dropped. Refused requests end in
 * Refuse, which also closes a document that has nothing to show.
 */
#include "app/core/TriTeskDoc.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "app/core/AppUtils.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskView.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "model/GenFactory.h"
#include "model/GenUtils.h"
#include "model/TriTesk.h"
#include "render/DADC.h"
#include "render/ImageCache.h"

namespace {

// The names end up as %s arguments and in std::string-like text, where a null pointer is undefined
// behaviour; an empty string prints as nothing.
const char* NameOr(const char* name) { return name != nullptr ? name : ""; }

// Seeds s + 1 and s + 2 wrap around as 32-bit numbers.
int SeedPlus(int seed, unsigned n) { return static_cast<int>(static_cast<std::uint32_t>(seed) + n); }

}  // namespace

CTriTeskDoc::CTriTeskDoc(CTolvaneApp& app, ITriTeskView* view)
    : m_rApp(app), m_pView(view), m_iMinSide(MIN_IMAGE_SIZE), m_iMaxSide(MAX_IMAGE_SIZE) {
  g_Logger.Log(2, "CTriTeskDoc constructor\n");
  m_iXRepeats = app.GetPrefXRepeats();
  m_iYRepeats = app.GetPrefYRepeats();
  m_iAALevel = app.GetPrefAALevel();
  unsigned wide = 0;
  unsigned high = 0;
  app.GetPrefImageSize(wide, high);
  // One number stands for the tile size: a preference of 800 x 600 gives 800, and the shorter side
  // is worked out later from the picture's aspect.
  m_iImageSize = wide > high ? wide : high;
  m_TileGeom.Set(app.GetPrefTiling());
  m_Batcher.Reset();
}

// A running request holds pointers to m_ThreadData and to a picture owned by m_pNewTriTesk or
// m_Seq, so the drawing is abandoned before any of these is cleared or destroyed.
CTriTeskDoc::~CTriTeskDoc() {
  // A drawing of this document must not hand its picture to a document that is gone.
  m_rApp.GetDrawingThread().Abandon(this);
  // A document that was never numbered skips both steps. Its number is also the name its cache
  // files are built from.
  if (!m_csDocNum.empty()) {
    m_rApp.DecOpenDocs();
    RemoveDocCacheFiles(m_csDocNum.c_str());
  }
  // Its pictures are no longer read, whoever still lists the document as it goes.
  if (!m_Seq.IsEmpty()) {
    m_Seq.Clear();
    m_rApp.PicturesChanged();
  }
}

// A missing view raises a box but is still returned as null. Methods that can work without a view
// therefore test m_pView themselves instead of calling this.
ITriTeskView* CTriTeskDoc::GetView() const {
  if (m_pView == nullptr) WalertBox(MB_ICONSTOP, "GV:Cannot get tri.tesk.zoom.view");
  return m_pView;
}

void CTriTeskDoc::SetDocNumber(int number) { m_csDocNum = m_rApp.MakeDocName(number); }

// The limits are repaired so that the range is never empty: (0, 400) becomes 1..400 and (600, 300)
// becomes 600..600. The present image size is left alone until the next SetImageSize or drawing
// request.
void CTriTeskDoc::SetImageSizeLimits(unsigned minSide, unsigned maxSide) {
  m_iMinSide = minSide < 1 ? 1 : minSide;
  m_iMaxSide = maxSide < m_iMinSide ? m_iMinSide : maxSide;
}

const CTriTesk* CTriTeskDoc::GetCurrentTesk() const {
  // The index is signed and is tested before the cast, which would turn -1 into a huge unsigned
  // position.
  if (m_Seq.IsEmpty() || m_Seq.GetCurrentIndex() < 0) return nullptr;
  return m_Seq.GetTeskAt(static_cast<unsigned>(m_Seq.GetCurrentIndex()));
}

void CTriTeskDoc::SetTiling(int geom) {
  m_TileGeom.Set(geom);
  // The earlier repeats are lost here, so switching tiling on again starts from 1 x 1. SetTileGeom
  // changes the geometry alone and keeps them.
  if (geom == TG_OFF) {
    m_iXRepeats = 1;
    m_iYRepeats = 1;
  }
}

CAspect CTriTeskDoc::GetCurrentAspect() const {
  // An empty sequence falls back to the preferred aspect, so that sizes can be computed before the
  // first picture exists.
  if (m_Seq.IsEmpty()) return m_rApp.GetPrefAspect();
  const CTriTesk* current = m_Seq.GetTeskAt(static_cast<unsigned>(m_Seq.GetCurrentIndex()));
  return current != nullptr ? current->GetAspect() : m_rApp.GetPrefAspect();
}

// Worked out afresh on each call, so the result follows the current picture's aspect and the
// repeats even while m_iImageSize stays the same. GetImageHeight makes the same call and returns
// the other side.
unsigned CTriTeskDoc::GetImageWidth() const {
  unsigned w = 0;
  unsigned h = 0;
  GetCurrentAspect().GetSizeForLargestSide(w, h, m_iImageSize, static_cast<unsigned>(m_iXRepeats),
                                           static_cast<unsigned>(m_iYRepeats));
  return w;
}

unsigned CTriTeskDoc::GetImageHeight() const {
  unsigned w = 0;
  unsigned h = 0;
  GetCurrentAspect().GetSizeForLargestSide(w, h, m_iImageSize, static_cast<unsigned>(m_iXRepeats),
                                           static_cast<unsigned>(m_iYRepeats));
  return h;
}

void CTriTeskDoc::SetImageSize(unsigned size) {
  if (size < m_iMinSide || size > m_iMaxSide) {
    g_Logger.Log(0, "SetImageSize(%d)error\n", static_cast<int>(size));
    // An out-of-range size is corrected, not refused: with limits 100..2000 a request for 5000 is
    // logged and stored as 2000.
    size = KeepWithinRange(size, m_iMinSide, m_iMaxSide);
  }
  m_iImageSize = size;
}

void CTriTeskDoc::SetAALevel(int level) {
  if (level == 1 || level == 2 || level == 4) {
    m_iAALevel = level;
  } else {
    // The previous level stays in force.
    g_Logger.Log(0, "CTriTeskDoc::SetAALevel (%d) error\n", level);
  }
}

void CTriTeskDoc::SetRepeats(int xRepeats, int yRepeats) {
  // Out-of-range repeats are corrected without a message: (0, 9) is stored as 1 and 7.
  m_iXRepeats = KeepWithinRange(xRepeats, 1, 7);
  m_iYRepeats = KeepWithinRange(yRepeats, 1, 7);
}

// The name is built from the drawing record, not from the document's settings, so it still fits
// the picture being drawn when the size, quality or tiling is changed meanwhile.
bool CTriTeskDoc::GetCacheFileName(std::string& name) const {
  return MakeCacheFileName(name, m_ThreadData.m_csDocName.c_str(), m_ThreadData.m_iSeqIndex, m_ThreadData.m_iAALevel,
                           static_cast<int>(m_ThreadData.GetWidth()), static_cast<int>(m_ThreadData.GetHeight()),
                           m_ThreadData.m_TileGeom.Get(), m_ThreadData.m_iXRepeats, m_ThreadData.m_iYRepeats);
}

void CTriTeskDoc::Refuse() {
  m_Batcher.Reset();
  // A document whose first picture was refused closes instead of staying
  // empty (unless its own first drawing is still on its way).
  const CDrawingThread& thread = m_rApp.GetDrawingThread();
  const bool mine = thread.IsThreadRunning() && thread.GetThreadClient() == this;
  if (m_Seq.IsEmpty() && !mine && !m_bClosed && m_pView != nullptr) {
    // Set before the call, so that CloseFrame is requested once even if closing leads back here.
    // The document has to outlive the call, since StartNewImage still clears members after a
    // refusal.
    m_bClosed = true;
    m_pView->CloseFrame();
  }
}

bool CTriTeskDoc::NewTriTeskDoc(const CAsLayGen* layGen, const CAsSchGen* schGen, const CAsIntGen* intGen,
                                const CAspect& aspect, unsigned size, int seed, int number, const char* vectorFile) {
  g_Logger.Log(2, "NewTriTeskDoc L=%s C=%s I=%s, size=%d\n",
               NameOr(layGen != nullptr ? GetLayoutNameString(layGen->GetLayId()) : nullptr),
               NameOr(schGen != nullptr ? GetSchemeNameString(schGen->GetSchId()) : nullptr),
               NameOr(intGen != nullptr ? GetInterpNameString(intGen->GetIntId()) : nullptr), static_cast<int>(size));
  // The size comes first because GetImageWidth and GetImageHeight, used for the view on the next
  // line, are derived from it.
  SetImageSize(size);
  if (m_pView != nullptr) m_pView->SetViewWidth(GetImageWidth(), GetImageHeight());
  SetDocNumber(number);
  if (layGen == nullptr || schGen == nullptr || intGen == nullptr) {
    g_Logger.Log(0, "NewTriTeskDoc: missing generator L=%p C=%p I=%p", static_cast<const void*>(layGen),
                 static_cast<const void*>(schGen), static_cast<const void*>(intGen));
    Refuse();
    return false;
  }
  // Each instance seeds the random stream with its own seed.
  const CTeskLay lay(layGen, seed);
  // With seed 2147483647 the form gets that value, the scheme -2147483648 and the interpretation
  // -2147483647. The three parts are locals that end with this call while the drawing goes on, so
  // the picture must be built from copies of them.
  const CTeskColScheme scheme(schGen, SeedPlus(seed, 1));
  const CTeskInterp interp(intGen, SeedPlus(seed, 2));
  return GenerateNew(&lay, &scheme, &interp, aspect, vectorFile);
}

bool CTriTeskDoc::NewTriTeskDoc(const CTriTesk* image, int number) {
  g_Logger.Log(2, "NewTriTeskDoc CTriTesk=%p\n", static_cast<const void*>(image));
  if (image == nullptr) {
    g_Logger.Log(0, "NewTriTeskDoc (%p), bad pointer \n", static_cast<const void*>(image));
    Refuse();
    return false;
  }
  std::string description;
  image->GetDescription(&description);
  g_Logger.Log(2, "NewTriTeskDoc %s\n", description.c_str());
  SetDocNumber(number);
  // Both getters use the repeats, so the larger side is read before they are reset to 1 below.
  const unsigned largest = GetImageWidth() > GetImageHeight() ? GetImageWidth() : GetImageHeight();
  unsigned w = 0;
  unsigned h = 0;
  image->GetAspect().GetSizeForLargestSide(w, h, largest, 1, 1);
  m_iXRepeats = 1;
  m_iYRepeats = 1;
  if (m_pView != nullptr) m_pView->SetViewWidth(w, h);
  // The source belongs to the caller, whereas the document must own the picture it draws and later
  // moves into its sequence.
  auto copy = std::make_unique<CTriTesk>(*image);
  copy->GetDescription(&description);
  g_Logger.Log(2, "NewTriTeskDoc tGCopy= %s\n", description.c_str());
  return StartNewImage(std::move(copy), nullptr);
}

bool CTriTeskDoc::GenerateNew(const CTeskLay* lay, const CTeskColScheme* scheme, const CTeskInterp* interp,
                              const CAspect& aspect, const char* vectorFile) {
  // RunImageGenerationThread does not look at the room in the sequence, so a new picture has to be
  // stopped here, before time is spent drawing something that has no place.
  if (m_Seq.IsFull()) {
    g_Logger.Log(0, "GN-sx erroneously called, sequence is full");
    Refuse();
    return false;
  }
  // RunImageGenerationThread tests this too, but by then StartNewImage has already replaced
  // m_pNewTriTesk, and a running GEN_NEW drawing of this document may still be reading the old
  // picture.
  if (m_rApp.GetDrawingThread().IsThreadRunning()) {
    g_Logger.Log(0, "GN-sx erroneously called, thread running");
    Refuse();
    return false;
  }
  // A part that could not be made (its builder said why) fails the check of
  // the picture's parts.
  if (lay == nullptr || scheme == nullptr || interp == nullptr) {
    g_Logger.Log(0, "Generate:Tritesk has problematical components...");
    Refuse();
    return false;
  }
  return StartNewImage(std::make_unique<CTriTesk>(lay, scheme, interp, aspect), vectorFile);
}

bool CTriTeskDoc::GenerateNewFromGenerators(const CAsLayGen* layGen, const CAsSchGen* schGen, const CAsIntGen* intGen,
                                            const CAspect& aspect, int seed) {
  if (m_Seq.IsFull()) {
    g_Logger.Log(0, "GN-asx erroneously called, sequence is full");
    Refuse();
    return false;
  }
  if (m_rApp.GetDrawingThread().IsThreadRunning()) {
    g_Logger.Log(0, "GN-asx erroneously called, thread running");
    Refuse();
    return false;
  }
  // Replaced before the three seeds are derived, so they stay consecutive: seed 5 gives 5, 6 and
  // 7, and seed 0 gives a random s, s + 1 and s + 2.
  if (seed == 0) seed = GetNewRandomSeed();
  auto image = std::make_unique<CTriTesk>(CTriTesk::CTriTeskFromGenerators(
      layGen, seed, schGen, SeedPlus(seed, 1), intGen, SeedPlus(seed, 2), aspect));
  return StartNewImage(std::move(image), nullptr);
}

bool CTriTeskDoc::StartNewImage(std::unique_ptr<CTriTesk> image, const char* vectorFile) {
  // The document takes ownership before the thread starts, because the thread is given a bare
  // pointer. The index passed on is the present sequence size, the place the picture will take:
  // with three pictures stored, the new one is drawn for index 3.
  m_pNewTriTesk = std::move(image);
  if (RunImageGenerationThread(m_pNewTriTesk.get(), static_cast<int>(m_Seq.GetSize()), GEN_NEW, vectorFile)) {
    return true;
  }
  // The request is dropped: the document does not keep its picture.
  m_ThreadData.m_pTriTesk = nullptr;
  m_pNewTriTesk.reset();
  return false;
}

bool CTriTeskDoc::RunImageGenerationThread(const CTriTesk* image, int index, int type, const char* vectorFile) {
  const char* refusal = nullptr;
  // Declared outside the branches because refusal may point into it when it is logged below.
  std::string text;
  // The order matters: the null test protects CheckComponents, and the first check that fails
  // supplies the message.
  if (image == nullptr) {
    refusal = "NULL tritesk pointer in RunImageGenerationThread";
  } else if (m_rApp.GetDrawingThread().IsThreadRunning()) {
    refusal = "Generate:Thread still running...";
  } else if (!image->CheckComponents()) {
    refusal = "Generate:Tritesk has problematical components...";
  } else if (vectorFile != nullptr && vectorFile[0] != '\0' && !IsPostScriptFileName(vectorFile)) {
    text = StrPrintf("Vector file name present but with wrong extension:\n<%s>", vectorFile);
    refusal = text.c_str();
  }
  if (refusal != nullptr) {
    // The text may contain a file name with percent signs, which Log would read as format
    // conversions.
    g_Logger.LogText(0, refusal);
    Refuse();
    return false;
  }
  g_Logger.Log(2, "\n\n");
  g_Logger.Log(2, "RunImageGenerationThread iSeqNum=%d, m_csDocNum=%s:\n", index, m_csDocNum.c_str());
  const char* layName = NameOr(GetLayoutNameString(image->GetLayoutName()));
  const char* schName = NameOr(GetSchemeNameString(image->GetColSchemeName()));
  const char* intName = NameOr(GetInterpNameString(image->GetInterpName()));
  g_Logger.Log(2, "      Layout=%-20s Scheme=%-20s Interp=%-20s\n", layName, schName, intName);
  SetProgressLayoutText(layName);
  SetProgressSchemeText(schName);
  SetProgressInterpText(intName);

  // Must precede InitThreadDataFromDoc, which copies m_iImageSize into the drawing record.
  FitImageSizeToLimits(m_iImageSize, image->GetAspect(), m_iMinSide, m_iMaxSide);
  InitThreadDataFromDoc(image, index);
  // Set after the record is filled, since InitThreadDataFromDoc clears the vector file name.
  if (vectorFile != nullptr) m_ThreadData.m_csVectorFile = vectorFile;
  // Stored before the start because the hand-over reads it to tell a new picture from a redraw; it
  // is taken back when the thread does not start.
  m_iGenType = type;
  if (!m_rApp.GetDrawingThread().StartDrawingThread(GetView(), &m_ThreadData, this)) {
    m_iGenType = GEN_NONE;
    m_ThreadData.m_pTriTesk = nullptr;
    Refuse();
    return false;
  }
  return true;
}

bool CTriTeskDoc::ExportVector(const std::string& path) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || path.empty()) return false;
  // The drawing thread's writer keeps the file here, nameless, until the
  // hand-over: nothing reaches the target while the picture is drawn.
  m_pHeldVector = std::make_unique<CHeldCommit>(path);
  // The held file must exist before this call, as the drawing may begin at once. Its presence also
  // tells the hand-over that a commit is due; a vector file given to NewTriTeskDoc has no held
  // file and needs none. A refusal, such as a wrong extension, drops it again.
  if (RunImageGenerationThread(current, GetCurrentIndex(), GEN_REDRAW, path.c_str())) return true;
  m_pHeldVector.reset();
  return false;
}

namespace {

// Puts a vector file held until the hand-over in place, as every save writes
// its file; false (one box said why) when it could not be.
bool CommitHeldVector(CHeldCommit& held, const std::string& path) {
  const CWriteOutcome written = held.Commit();
  if (written.Written()) return true;
  NamingBox(MB_ICONSTOP, CannotWriteText(path, written), {path});
  return false;
}

}  // namespace

// Copies the settings so that later changes to the document do not reach a drawing in progress.
// The picture itself is not copied, just pointed to. What SetDrawKeep chose is not touched and
// carries over from request to request. On a zero size or a null picture the record keeps its
// previous contents.
void CTriTeskDoc::InitThreadDataFromDoc(const CTriTesk* image, int index) {
  if (m_iImageSize == 0) {
    g_Logger.Log(0, "InitThreadDataFromDoc image size %d error", static_cast<int>(m_iImageSize));
    return;
  }
  if (image == nullptr) {
    g_Logger.Log(0, "InitThreadDataFromDoc pTriTesk==NULL");
    return;
  }
  m_ThreadData.m_pTriTesk = image;
  m_ThreadData.m_iImageSize = static_cast<int>(m_iImageSize);
  m_ThreadData.m_iAALevel = m_iAALevel;
  m_ThreadData.m_TileGeom = m_TileGeom;
  m_ThreadData.m_iSeqIndex = index;
  m_ThreadData.m_csDocName = m_csDocNum;
  // Stored repeats of 3 x 2 with tiling off are drawn as 1 x 1, but the document keeps 3 x 2 for
  // when a geometry is set again.
  if (m_TileGeom.Get() != TG_OFF) {
    m_ThreadData.m_iXRepeats = m_iXRepeats;
    m_ThreadData.m_iYRepeats = m_iYRepeats;
  } else {
    g_Logger.Log(2, "InitThreadDataFromDoc, no tiling so setting from (xrepeats=%d yrepeats=%d) to 1,1\n",
                 m_iXRepeats, m_iYRepeats);
    m_ThreadData.m_iXRepeats = 1;
    m_ThreadData.m_iYRepeats = 1;
  }
  // Otherwise a plain redraw after an export would carry the exported file's name again.
  m_ThreadData.m_csVectorFile.clear();
}

// Needs a view, and must run before the new picture is shown, because it compares with the picture
// still on display. Zoom goes back to 100 just when the size differs, so a redraw at the same size
// keeps the user's zoom. A view without a picture is left as it is.
void CTriTeskDoc::ShowResultSize(unsigned width, unsigned height) {
  int viewW = 0;
  int viewH = 0;
  if (m_pView->GetCurrentImageSize(viewW, viewH) &&
      (static_cast<unsigned>(viewW) != width || static_cast<unsigned>(viewH) != height)) {
    m_pView->SetViewWidth(width, height);
    m_pView->SetZoom(100);
  }
}

void CTriTeskDoc::DoGenerationEndedAction() {
  g_Logger.Log(2, "DoGenerationEndedAction in doc %p\n", static_cast<const void*>(this));
  DrawingResult& result = m_rApp.GetDrawingThread().GetResult();
  // Kept in a local because the error path resets m_iGenType before it asks what kind of drawing
  // this was.
  const int type = m_iGenType;
  const int index = m_ThreadData.m_iSeqIndex;
  // An exported vector file goes with this hand-over: put in place when the
  // picture was drawn, dropped otherwise.
  const std::unique_ptr<CHeldCommit> heldVector = std::move(m_pHeldVector);
  std::string cacheName;
  GetCacheFileName(cacheName);
  // A save-all run whose picture could not be drawn again ends here: it says
  // what it wrote.
  const bool savingAll = IsSavingAll();

  // A drawing that failed: the error is shown once, the batch ends, and a new
  // picture is not kept (nor its cache file).
  if (g_Logger.IsErrorPending()) {
    g_Logger.Log(2, "DoGenerationEndedAction there was an error, setting images to do to 0\n");
    g_Logger.ShowDeferredError();
    m_Batcher.Reset();
    if (savingAll) SaySaveAllStopped();
    m_iGenType = GEN_NONE;
    // Cleared before the new picture is freed below, so the record never points to a destroyed
    // object.
    m_ThreadData.m_pTriTesk = nullptr;
    // A failed redraw leaves its picture in the sequence and its cache file alone; an abandoned
    // drawing, further down, has its cache file removed whatever its type.
    if (type == GEN_NEW) {
      m_pNewTriTesk.reset();
      std::error_code ec;
      // The overload with an error code does not throw; a path that cannot be examined counts as
      // absent.
      if (!cacheName.empty() && std::filesystem::exists(cacheName, ec)) RemoveCacheFile(cacheName);
    }
    if (m_Seq.IsEmpty()) Refuse();
    return;
  }

  // Nothing drawn counts as abandoned: no picture joins the sequence.
  const bool abandoned = result.aborted || !result.drawn;
  g_Logger.Log(2, "DoGenerationEndedAction GenType=%d bAbort=%d\n", type, abandoned ? 1 : 0);
  if (type == GEN_NEW) {
    if (abandoned) {
      g_Logger.Log(2, "Generation abandoned\n");
      m_pNewTriTesk.reset();
      m_ThreadData.m_pTriTesk = nullptr;
      m_Batcher.Reset();
    } else {
      g_Logger.Log(2, "Generation completed, pTriTesk=%p, batch images to do:%d\n",
                   static_cast<const void*>(m_pNewTriTesk.get()), m_Batcher.GetImagesToDo());
      m_Seq.Add(std::move(m_pNewTriTesk));
      m_pNewTriTesk.reset();
      m_rApp.PicturesChanged();
      // An abandoned or failed picture does not count down the batch but ends it through Reset.
      m_Batcher.DecImagesToDo();
    }
  }

  if (abandoned) {
    m_Batcher.Reset();
    if (savingAll) SaySaveAllStopped();
    g_Logger.Log(2, "***Removing interrupted cache file %s...***\n", cacheName.c_str());
    std::error_code ec;
    if (!cacheName.empty() && std::filesystem::exists(cacheName, ec)) RemoveCacheFile(cacheName);
    m_ThreadData.m_pTriTesk = nullptr;
    m_iGenType = GEN_NONE;
    // When the first picture was abandoned there is nothing to show and the document closes.
    // Otherwise the current index is unchanged and the earlier picture stays on display.
    if (m_Seq.IsEmpty()) {
      if (!m_bClosed && m_pView != nullptr) {
        m_bClosed = true;
        m_pView->CloseFrame();
      }
      return;
    }
  } else {
    // For a new picture this is the place it was just added at: the index was the size at the
    // request, so with three pictures before, index 3 is now the fourth. For a redraw it makes the
    // redrawn picture current.
    m_Seq.SetCurrentIndex(static_cast<unsigned>(index));
    m_bModified = true;
    // The vector file drawn alongside was written (a failed one is an error
    // above, an exported one is put in place now): its folder and type are
    // where the next export starts.
    const std::string& vectorFile = m_ThreadData.m_csVectorFile;
    // Without a held file the commit is skipped and the preferences follow at once. With one, a
    // failed commit leaves the preferences as they were, while the redrawn picture is still shown.
    if (!vectorFile.empty() && (heldVector == nullptr || CommitHeldVector(*heldVector, vectorFile)))
      m_rApp.SetVectorWritePrefs(vectorFile);
  }

  if (!m_Seq.IsEmpty() && !abandoned && m_pView != nullptr) {
    ShowResultSize(m_ThreadData.GetWidth(), m_ThreadData.GetHeight());
    // The picture itself is shown: the cache file serves revisits only, so a
    // cache file that could not be written never shows stale pixels.
    if (result.bitmap != nullptr) {
      // Shown first; its cache file is written afterwards in the background.
      std::shared_ptr<CDADC> picture(std::move(result.bitmap));
      // The picture is shared because the view and the background writer may both need its pixels.
      // Moving it out leaves result.bitmap null, which keeps the caching step near the end from
      // queuing the same picture twice.
      m_pView->ShowDrawnBitmap(picture, index);
      if (result.cacheLater) CacheLater(std::move(picture), index);
    } else {
      m_pView->DrawCurrentTriTesk("DoGenerationEndedAction");
    }
    // A redrawn picture got its thumbnail when it first joined the sequence.
    if (type == GEN_NEW) {
      std::string lay;
      std::string sch;
      std::string in;
      if (const CTriTesk* current = m_Seq.GetTeskAt(static_cast<unsigned>(index))) {
        current->GetDescriptions(&lay, &sch, &in);
      }
      m_pView->AddThumbnail(lay, sch, in);
    }
    // Comes after the picture is shown, since a save-all run saves what the view displays.
    if (type == GEN_REDRAW && m_Batcher.GetMode() == MM_SAVE_ALL) SaveAllStep(index);
  }
  // Also reached after an abandoned redraw, so the bar describes the picture that is still
  // current.
  if (!m_Seq.IsEmpty() && m_pView != nullptr) {
    if (const CTriTesk* current = m_Seq.GetTeskAt(static_cast<unsigned>(m_Seq.GetCurrentIndex()))) {
      m_pView->UpdateMainBar(*current);
    }
  }
  // Without a view to show it, the picture still serves revisits.
  if (!abandoned && result.cacheLater && result.bitmap != nullptr) CacheLater(std::move(result.bitmap), index);
  m_ThreadData.m_pTriTesk = nullptr;
  m_iGenType = GEN_NONE;
}

void CTriTeskDoc::CacheLater(std::shared_ptr<CDADC> picture, int index) const {
  // Both sides are read before the picture is moved away; inside the call the order in which
  // arguments are evaluated is not fixed. The picture must not be null.
  const int width = picture->GetWidth();
  const int height = picture->GetHeight();
  CacheImageLater(std::move(picture), m_ThreadData.m_csDocName.c_str(), index, m_ThreadData.m_iAALevel, width, height,
                  m_ThreadData.m_TileGeom.Get(), m_ThreadData.m_iXRepeats, m_ThreadData.m_iYRepeats);
}

void CTriTeskDoc::RestoreOrRegen(int index) {
  if (index < 0) return;
  const CTriTesk* image = m_Seq.GetTeskAt(static_cast<unsigned>(index));
  if (image == nullptr) {
    g_Logger.Log(2, "Got NULL tritesk, m_Seq.GetTeskAt (%d)\n", index);
    return;
  }
  InitThreadDataFromDoc(image, index);
  m_iGenType = GEN_REDRAW;
  int viewW = 0;
  int viewH = 0;
  // The displayed size has to be taken before the restore replaces the picture, or the comparison
  // below would never find a difference.
  const bool hadBitmap = m_pView != nullptr && m_pView->GetCurrentImageSize(viewW, viewH);
  if (m_pView != nullptr && m_pView->RestoreFromThreadData(m_ThreadData)) {
    g_Logger.Log(2, "RestoreOrRegen, restored image\n");
    m_Seq.SetCurrentIndex(static_cast<unsigned>(index));
    m_pView->Invalidate();
    const unsigned w = m_ThreadData.GetWidth();
    const unsigned h = m_ThreadData.GetHeight();
    if (hadBitmap && (static_cast<unsigned>(viewW) != w || static_cast<unsigned>(viewH) != h)) {
      m_pView->SetViewWidth(w, h);
      m_pView->SetZoom(100);
    }
    m_ThreadData.m_pTriTesk = nullptr;
    // A picture found in the cache has no hand-over, so the save-all run advances from here; one
    // that is drawn again advances from DoGenerationEndedAction.
    if (m_Batcher.GetMode() == MM_SAVE_ALL) SaveAllStep(index);
  } else {
    g_Logger.Log(2, "RestoreOrRegen, regenerating image\n");
    // The index becomes current at the hand-over, not here, so a refused or abandoned redraw
    // leaves the former picture selected and the bar below still describes that one.
    RunImageGenerationThread(image, index, GEN_REDRAW, nullptr);
  }
  if (m_pView != nullptr && !m_Seq.IsEmpty()) {
    if (const CTriTesk* current = m_Seq.GetTeskAt(static_cast<unsigned>(m_Seq.GetCurrentIndex()))) {
      m_pView->UpdateMainBar(*current);
    }
  }
}

void CTriTeskDoc::RestoreOrRegenCurrentImage() {
  if (m_Seq.IsEmpty()) {
    g_Logger.Log(0, "RORCI called with empty sequence");
    return;
  }
  RestoreOrRegen(m_Seq.GetCurrentIndex());
}

bool CTriTeskDoc::OnDeleteimage() {
  // The drawing record refers to the sequence by index and pointer, so nothing may be removed
  // while a drawing runs. Keeping the last picture means a deletion cannot empty the document.
  if (m_rApp.GetDrawingThread().IsThreadRunning() || m_Seq.GetSize() <= 1) return false;
  if (YesNoBox("Do you really want to delete this image?\nThis action cannot be undone.") != IDYES) return false;
  // Taken before the deletion, because the thumbnail and the cache entry must be removed at the
  // old position.
  const int i = m_Seq.GetCurrentIndex();
  g_Logger.Log(2, "CTriTeskDoc::OnDeleteimage, %d\n", i);
  if (m_pView != nullptr) m_pView->RemoveThumbnailAt(i);
  m_Seq.DeleteCurrentTesk();
  m_rApp.PicturesChanged();
  // Cache files are named by sequence index, so this must come before the restore below, which
  // could otherwise find the deleted picture's file under the same index.
  CacheRemoveAtV2(m_csDocNum.c_str(), i);
  RestoreOrRegenCurrentImage();
  return true;
}

bool CTriTeskDoc::CanCloseFrame() const {
  // A batch or save-all run of this document counts as still creating.
  if (m_rApp.GetDrawingThread().IsThreadRunning() || m_Batcher.GetImagesToDo() > 0 ||
      m_Batcher.GetMode() == MM_SAVE_ALL) {
    WalertBox(
        MB_ICONEXCLAMATION,
        "Still creating image. Please hit ESC\nor click on the STOP icon\nor wait till image generation completes");
    return false;
  }
  return true;
}
