/*
 * Holds a batch's count, mode and save index. SetMode must choose save mode before SetImageToSave
 * accepts an index, and a refused value is logged and changes nothing.
 */
#include "app/core/CreateBatcher.h"

#include "foundation/Logger.h"
#include "model/Sequence.h"

// Indexed by mode: MM_SAVE_ALL is 8, one past the last text, so it must not be looked up here.
const char* const g_MultiModeTexts[kNumMultiModes] = {
    "Imaginative (totally creative, no limits)",
    "Variations on the theme (sequence of tickles)",
    "Experiment with form only",
    "Experiment with color scheme only",
    "Experiment with interpretation only",
    "Tickle form only",
    "Tickle color scheme only",
    "Tickle interpretation only",
};

const int g_iBatchMax = static_cast<int>(CSequence::kMaxImages);

void CCreateBatcher::Reset() {
  m_iImagesToDo = 0;
  m_iMode = 0;
}

bool CCreateBatcher::SetImagesToDo(int n) {
  // As unsigned, -1 becomes 4294967295, so this one comparison refuses negative counts as well as
  // those from g_iBatchMax up; 0 is accepted.
  if (static_cast<unsigned>(n) < static_cast<unsigned>(g_iBatchMax)) {
    m_iImagesToDo = n;
    return true;
  }
  g_Logger.Log(0, "ERROR: CCreateBatcher::SetImagesToDo (%d)\n", n);
  return false;
}

int CCreateBatcher::GetImagesToDo() const {
  if (m_iImagesToDo <= g_iBatchMax) return m_iImagesToDo;
  g_Logger.Log(0, "CCreateBatcher::GetImagesToDo error: %d images\n", m_iImagesToDo);
  return 0;
}

void CCreateBatcher::DecImagesToDo() {
  if (m_iImagesToDo > 0) --m_iImagesToDo;
}

void CCreateBatcher::SetMode(int mode) {
  m_iMode = mode;
  if (mode == MM_SAVE_ALL) m_iImagesToDo = 0;
}

void CCreateBatcher::SetImageToSave(int index) {
  if (m_iMode != MM_SAVE_ALL) {
    g_Logger.Log(0, "CCreateBatcher::SetImageToSave (%d) but not in save mode", index);
    return;
  }
  m_iImagesToDo = 0;
  m_iImageToSave = index;
}
