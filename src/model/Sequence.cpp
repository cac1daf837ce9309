/*
 * Keeps a sequence's pictures in order with one index marking the current picture, and holds the
 * choice of parents for breeding. Adding and deleting move the index with the list, and the
 * lookups check it before using it. The list owns the pictures and hands out plain pointers, which
 * stop being valid once Clear or DeleteCurrentTesk destroys the picture.
 */
#include "model/Sequence.h"

#include "foundation/Logger.h"
#include "model/TriTesk.h"

void CBreedSpec::SetParentage(int lay, int scheme, int interp, int aspect) {
  if (lay == scheme && scheme == interp && interp == aspect) {
    // A refused call leaves the four members as they were, so the earlier choice stays in force.
    g_Logger.Log(0, "CBreedSpec::SetParentage specifies in-breeding");
    return;
  }
  m_iLayParent = lay;
  m_iSchemeParent = scheme;
  m_iInterpParent = interp;
  m_iAspectParent = aspect;
}

// Defined here because destroying a unique_ptr needs CTriTesk to be a complete type, and the
// header only declares it.
CSequence::~CSequence() { Clear(); }

void CSequence::Clear() {
  for (auto& tesk : m_Array) tesk.reset();
  m_Array.clear();
  m_iCurrentIndex = 0;
}

bool CSequence::Add(std::unique_ptr<CTriTesk>&& tesk) {
  if (!tesk) {
    g_Logger.Log(0, "ERROR: CSequence::Add(NULL)");
    return false;
  }
  if (IsFull()) {
    g_Logger.Log(0, "ERROR: CSequence::Add (the sequence is full).\n");
    return false;
  }
  m_Array.push_back(std::move(tesk));
  m_iCurrentIndex = static_cast<int>(m_Array.size()) - 1;
  return true;
}

CTriTesk* CSequence::GetCurrentTesk() const {
  if (m_Array.empty()) {
    g_Logger.Log(0, "GetCurrentTesk error. Sequence is empty");
    return nullptr;
  }
  if (m_iCurrentIndex < 0 || static_cast<size_t>(m_iCurrentIndex) >= m_Array.size()) return nullptr;
  return m_Array[static_cast<size_t>(m_iCurrentIndex)].get();
}

void CSequence::DeleteCurrentTesk() {
  g_Logger.Log(2, "CSequence::DeleteCurrentTesk, %d of %d\n", m_iCurrentIndex, static_cast<int>(m_Array.size()));
  if (m_Array.empty()) {
    g_Logger.Log(0, "DeleteCurrentTesk error. Sequence is empty");
    return;
  }
  if (m_iCurrentIndex < 0 || static_cast<size_t>(m_iCurrentIndex) >= m_Array.size()) {
    g_Logger.Log(0, "DeleteCurrentTesk error. size error");
    return;
  }
  const size_t oldSize = m_Array.size();
  // Later pictures move down one place, so the same index now names the next one: deleting 1 of 3
  // leaves 1, the former 2. Deleting 2 of 3 leaves 2 equal to the new size, and the index drops to
  // 1.
  m_Array.erase(m_Array.begin() + m_iCurrentIndex);
  if (m_Array.size() + 1 != oldSize) {
    g_Logger.Log(0, "DeleteCurrentTesk error. size error");
    return;
  }
  // The deleted picture was the last: the new last one becomes current.
  if (static_cast<size_t>(m_iCurrentIndex) == m_Array.size()) m_iCurrentIndex = static_cast<int>(m_Array.size()) - 1;
}

CTriTesk* CSequence::GetTeskAt(unsigned i) const {
  if (m_Array.empty()) {
    g_Logger.Log(0, "GetTeskAt(%d) but sequence is empty", static_cast<int>(i));
    return nullptr;
  }
  if (i >= m_Array.size()) {
    g_Logger.Log(0, "GetTeskAt(%d) index error", static_cast<int>(i));
    return nullptr;
  }
  if (!m_Array[i]) {
    g_Logger.Log(0, "GetTeskAt(%d) m_Array[%d] == NULL", static_cast<int>(i), static_cast<int>(i));
    return nullptr;
  }
  return m_Array[i].get();
}

// An index out of range is logged and the current picture stays as it was.
void CSequence::SetCurrentIndex(unsigned i) {
  if (i < m_Array.size()) {
    m_iCurrentIndex = static_cast<int>(i);
    return;
  }
  g_Logger.Log(0, "SCI %d, but sequence is %d long", static_cast<int>(i), static_cast<int>(m_Array.size()));
}
