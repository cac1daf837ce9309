// The program's one drawing thread: the record a document hands it, the
// refusals of a start, the drawing itself and the hand-over of the result to
// the document that asked for it. Message boxes raised while drawing go to
// the front end's message sink from the drawing thread; the desktop program's
// sink hands them to its window thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/core/DrawingJob.h"
#include "model/DrawTriTesk.h"
#include "render/TileGeom.h"

class CDADC;
class CTriTesk;
class ITriTeskView;

// What the drawing thread draws: the picture, where its cache file goes and
// how it is drawn. The document fills it; the thread works on a copy.
struct VisIntThreadData {
  const CTriTesk* m_pTriTesk = nullptr;  // not owned
  std::string m_csDocName;               // names the cache file and the result
  std::string m_csVectorFile;            // PostScript or EPS file drawn as well; empty: none
  int m_iSeqIndex = 0;
  int m_iAALevel = 1;
  CTileGeom m_TileGeom;
  int m_iXRepeats = 1;
  int m_iYRepeats = 1;
  int m_iImageSize = 400;  // pixels along the larger side of the picture
  // CacheAndPicture: the picture is handed over and its cache file written
  // afterwards; the command line keeps no cache file.
  DrawKeep m_Keep = DrawKeep::CacheAndPicture;

  // The pixel size of the whole picture: the image's aspect (or the preferred
  // one of the application without an image) at the image size and repeats.
  unsigned GetWidth() const;
  unsigned GetHeight() const;
};

// The anti-aliasing level a picture was asked for and the one it was drawn
// at: lower when its side times the level passes the supersampling limit
// (see GetSupersampleLevel). Both 0 when no picture was rasterised.
struct DrawnLevels {
  int asked = 0;
  int drawn = 0;
  unsigned width = 0;
  unsigned height = 0;
  bool Lowered() const { return drawn < asked; }
};

// What a finished drawing leaves for its hand-over.
struct DrawingResult {
  std::string resultName;          // the record's document name: a result to hand over
  bool drawn = false;              // the picture was completed
  bool aborted = false;            // the abort flag was set when the drawing ended
  bool cacheLater = false;         // the picture's cache file is still to be written
  std::unique_ptr<CDADC> bitmap;   // the finished picture, when drawn
  DrawnLevels levels;              // of a picture drawn and rasterised
};

// The receiver of a hand-over: the document that started the drawing.
class IDrawingClient {
 public:
  virtual ~IDrawingClient() = default;
  virtual void DoGenerationEndedAction() = 0;
};

class CDrawingThread {
 public:
  // Draws the record into the picture; true when it was completed.
  using DrawFunction = std::function<bool(const VisIntThreadData& data, std::unique_ptr<CDADC>& picture)>;

  CDrawingThread();
  ~CDrawingThread();

  // Starts the drawing of the record for the client. Refused with a level-0
  // message ("BBT:...") while a thread exists, without a view, without a
  // record or without an image.
  bool StartDrawingThread(ITriTeskView* view, const VisIntThreadData* data, IDrawingClient* client);
  // The poll of the caller's thread; at the hand-over the client's
  // end-of-generation action runs, reading GetResult().
  CDrawingJob::State OnIdle();
  // Blocks until the drawing ends or the time is up (true: it has ended); the
  // hand-over is still OnIdle's.
  bool WaitForEnd(std::chrono::milliseconds timeout) { return m_Job.WaitForEnd(timeout); }
  // Called on the drawing thread as soon as a drawing ends (see
  // CDrawingJob::SetEndNotifier): a front end posts itself an early poll.
  void SetEndNotifier(std::function<void()> notifier) { m_Job.SetEndNotifier(std::move(notifier)); }
  // Stop: the running drawing is abandoned; without one a stale abort flag
  // is cleared. False when no drawing runs (a front end may then stop a batch).
  bool OnStop();
  bool IsThreadRunning() const { return m_Job.IsRunning(); }
  ITriTeskView* GetThreadView() const { return m_pThreadView; }
  IDrawingClient* GetThreadClient() const { return m_pClient; }
  // The result being handed over; valid during the end-of-generation action.
  DrawingResult& GetResult() { return m_Result; }
  // The levels of the picture last handed over (none when it was not drawn).
  const DrawnLevels& GetLastDrawnLevels() const { return m_LastLevels; }
  // The client is going away: its drawing, if one runs, is stopped and
  // joined without a hand-over.
  void Abandon(IDrawingClient* client);

  // Replaces the drawing (tests hold a drawing in the middle with it); an
  // empty function restores the real one.
  void SetDrawFunction(DrawFunction draw);
  // The real drawing: a replacement may add to it.
  static bool DrawPicture(const VisIntThreadData& data, std::unique_ptr<CDADC>& picture);

 private:
  CDrawingJob m_Job;
  DrawFunction m_Draw;
  ITriTeskView* m_pThreadView = nullptr;
  IDrawingClient* m_pClient = nullptr;
  DrawingResult m_Result;
  DrawnLevels m_LastLevels;
};

// True while the application's drawing thread exists.
bool IsDrawingThreadRunning();
