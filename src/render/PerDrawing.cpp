#include "render/PerDrawing.h"

#include <set>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"

namespace {

thread_local std::set<std::string> t_GivenNotices;

// Set when a generator stopped the picture being drawn on this thread.
thread_local bool t_StoppedByGenerator = false;

}  // namespace

void BeginDrawingNotices() { t_GivenNotices.clear(); }

bool LogOncePerDrawing(int level, const std::string& text) {
  if (!t_GivenNotices.insert(text).second) return false;
  g_Logger.LogText(level, text);
  return true;
}

bool NoteOncePerDrawing(const std::string& text) {
  if (!t_GivenNotices.insert(text).second) return false;
  NoteOfRun(text);
  return true;
}

void StopPictureFromGenerator() {
  // A picture already stopped by the user stays stopped after it.
  if (!g_bAbort.load()) t_StoppedByGenerator = true;
  g_bAbort.store(true);
}

bool TakePictureStoppedByGenerator() {
  const bool stopped = t_StoppedByGenerator;
  t_StoppedByGenerator = false;
  return stopped;
}
