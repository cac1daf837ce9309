#include "app/core/DrawingThread.h"

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskView.h"
#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "model/DrawTriTesk.h"
#include "model/TriTesk.h"
#include "render/Aspect.h"
#include "render/DADC.h"
#include "render/ImageCache.h"

// A picture that is to be cached is handed over itself, not copied, and its
// cache file is written after it is shown (see the document's hand-over), so
// the drawing thread only draws.
bool CDrawingThread::DrawPicture(const VisIntThreadData& data, std::unique_ptr<CDADC>& picture) {
  const DrawKeep keep = data.m_Keep == DrawKeep::CacheAndPicture ? DrawKeep::PictureOnly : data.m_Keep;
  return DrawTriTeskIntoBitmap(data.m_pTriTesk, data.m_csDocName.c_str(),
                               data.m_csVectorFile.empty() ? nullptr : data.m_csVectorFile.c_str(),
                               static_cast<unsigned>(data.m_iImageSize), data.m_iSeqIndex, data.m_iAALevel,
                               data.m_TileGeom, data.m_iXRepeats, data.m_iYRepeats, picture, keep);
}

namespace {

// The picture's size: the image's aspect (else the preferred one) at the
// image size, with the repeats.
void GetPictureSize(const VisIntThreadData& data, unsigned& w, unsigned& h) {
  CAspect aspect;
  if (data.m_pTriTesk != nullptr) {
    aspect = data.m_pTriTesk->GetAspect();
  } else if (TheApp() != nullptr) {
    aspect = TheApp()->GetPrefAspect();
  }
  aspect.GetSizeForLargestSide(w, h, static_cast<unsigned>(data.m_iImageSize), static_cast<unsigned>(data.m_iXRepeats),
                               static_cast<unsigned>(data.m_iYRepeats));
}

}  // namespace

unsigned VisIntThreadData::GetWidth() const {
  unsigned w = 0;
  unsigned h = 0;
  GetPictureSize(*this, w, h);
  return w;
}

unsigned VisIntThreadData::GetHeight() const {
  unsigned w = 0;
  unsigned h = 0;
  GetPictureSize(*this, w, h);
  return h;
}

CDrawingThread::CDrawingThread() : m_Draw(&DrawPicture) {}

CDrawingThread::~CDrawingThread() { Abandon(m_pClient); }

void CDrawingThread::SetDrawFunction(DrawFunction draw) { m_Draw = draw ? std::move(draw) : DrawFunction(&DrawPicture); }

bool CDrawingThread::StartDrawingThread(ITriTeskView* view, const VisIntThreadData* data, IDrawingClient* client) {
  if (m_Job.IsRunning()) return m_Job.Start({});  // refused with its message
  if (view == nullptr) {
    g_Logger.Log(0, "BBT:Bad pView==NULL");
    return false;
  }
  if (data == nullptr) {
    g_Logger.Log(0, "BBT:Bad pIntData==NULL");
    return false;
  }
  if (data->m_pTriTesk == nullptr) {
    g_Logger.Log(0, "BBT:Bad pIntData->m_pTriTesk==NULL");
    return false;
  }
  m_Result = DrawingResult();
  // The thread works on its own copy of the record; the image it points to
  // stays unchanged until the hand-over, as every command that could change
  // it is refused while a drawing runs.
  DrawingResult* result = &m_Result;
  const DrawFunction draw = m_Draw;
  if (!m_Job.Start([record = *data, result, draw] {
        result->resultName = record.m_csDocName;
        if (record.m_pTriTesk == nullptr) {
          g_Logger.Log(2, "VisIntThreadFunc(%p), pData->m_pTriTesk == NULL\n", static_cast<const void*>(&record));
          return;
        }
        g_Logger.Log(2, "About to call DrawTriTeskIntoBmpFile(TriTesk=%p)\n",
                     static_cast<const void*>(record.m_pTriTesk));
        result->drawn = draw(record, result->bitmap);
        result->cacheLater = result->drawn && record.m_Keep == DrawKeep::CacheAndPicture;
        // A drawing only into PostScript rasterises nothing.
        if (result->drawn && (record.m_Keep != DrawKeep::VectorOnly || record.m_csVectorFile.empty())) {
          const unsigned w = record.GetWidth();
          const unsigned h = record.GetHeight();
          result->levels = {record.m_iAALevel, GetSupersampleLevel(w, h, record.m_iAALevel), w, h};
        }
        g_Logger.Log(2, "DrawTriTeskIntoBmpFile, Thread ending...pTrigTesk=%p\n",
                     static_cast<const void*>(record.m_pTriTesk));
      })) {
    return false;
  }
  m_pThreadView = view;
  m_pClient = client;
  return true;
}

CDrawingJob::State CDrawingThread::OnIdle() {
  return m_Job.Poll([this](bool aborted) {
    IDrawingClient* client = m_pClient;
    m_pClient = nullptr;
    m_pThreadView = nullptr;
    m_Result.aborted = aborted;
    m_LastLevels = m_Result.levels;
    if (!m_Result.resultName.empty() && client != nullptr) {
      client->DoGenerationEndedAction();
    } else {
      g_Logger.Log(2, "Thread ended but nothing generated, bAbort=%d\n", aborted ? 1 : 0);
    }
    // A hand-over that started the next drawing has a fresh result already.
    if (!m_Job.IsRunning()) m_Result = DrawingResult();
  });
}

bool CDrawingThread::OnStop() {
  // Stop ends the cache writes as well: their pictures are drawn again when
  // they are revisited.
  CancelCacheWrites(nullptr);
  if (m_Job.IsRunning()) {
    CDrawingJob::RequestAbort();
    return true;
  }
  g_bAbort.store(false);
  return false;
}

void CDrawingThread::Abandon(IDrawingClient* client) {
  if (client == nullptr || client != m_pClient || !m_Job.IsRunning()) return;
  CDrawingJob::RequestAbort();
  m_Job.Finish({});
  m_pClient = nullptr;
  m_pThreadView = nullptr;
  m_Result = DrawingResult();
}

bool IsDrawingThreadRunning() {
  CTolvaneApp* app = TheApp();
  return app != nullptr && app->GetDrawingThread().IsThreadRunning();
}
