/*
 * Lends bitmaps out of a fixed array of slots and takes them back by marking the slot free, so the
 * pixels stay allocated for the next request of that size. Each public operation on the slots
 * locks the mutex once and calls no other locking method while holding it, because the mutex is
 * not recursive. FreeAll also destroys bitmaps that are still lent out, so borrowers must be
 * finished by then.
 */
#include "render/DadcPool.h"

#include <ctime>

#include "foundation/Logger.h"

DadcPool g_DadcPool;

DadcPool::DadcPool(std::function<std::int64_t()> clock) : m_Clock(std::move(clock)) {}

DadcPool::~DadcPool() { FreeAll(); }

std::int64_t DadcPool::Now() const {
  return m_Clock ? m_Clock() : static_cast<std::int64_t>(std::time(nullptr));
}

CDADC* DadcPool::GetDadc(const SIZE& size, COLORREF fill) { return GetDadc(size, fill, nullptr); }

CDADC* DadcPool::GetDadc(const SIZE& size, COLORREF fill, bool* fillLater) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (fillLater != nullptr) *fillLater = false;
  // A free bitmap of exactly this size.
  for (auto& slot : m_Slots) {
    if (!slot.bInUse && slot.pDADC != nullptr && slot.pDADC->GetWidth() == size.cx &&
        slot.pDADC->GetHeight() == size.cy) {
      slot.bInUse = true;
      slot.lastUse = Now();
      if (fillLater != nullptr) {
        *fillLater = true;
      } else if (slot.pDADC->GetDC() != nullptr) {
        slot.pDADC->GetDC()->Fill(fill);
      }
      return slot.pDADC.get();
    }
  }
  // An empty slot, else the free bitmap used longest ago (the lowest index among equals).
  DadcPoolSlot* target = nullptr;
  for (auto& slot : m_Slots) {
    if (slot.pDADC == nullptr) {
      target = &slot;
      break;
    }
  }
  if (target == nullptr) {
    for (auto& slot : m_Slots) {
      if (!slot.bInUse && (target == nullptr || slot.lastUse < target->lastUse)) target = &slot;
    }
  }
  if (target == nullptr) {
    g_Logger.Log(1, "Out of memory in the DADC pool");
    return nullptr;
  }
  // The old bitmap goes before the new one is made, so the memory of both is never needed at once.
  target->pDADC.reset();
  target->pDADC = CDADC::CDADCFromSizeAndColor(size, fill);
  target->bInUse = true;
  target->lastUse = Now();
  target->name.clear();
  return target->pDADC.get();
}

void DadcPool::ReleaseDadc(const CDADC* dadc) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (auto& slot : m_Slots) {
    // Only the address is compared, so an unknown pointer is not followed. A second release of the
    // same bitmap finds bInUse false and ends in the log. The slot keeps the time of its lending,
    // which is what the choice of the oldest slot compares.
    if (slot.pDADC != nullptr && slot.pDADC.get() == dadc && slot.bInUse) {
      slot.bInUse = false;
      return;
    }
  }
  g_Logger.Log(1, "Could not find DADC %08llx to release from pool",
               static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(dadc)));
}

void DadcPool::FreeAll() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (auto& slot : m_Slots) {
    slot.pDADC.reset();
    slot.bInUse = false;
    slot.name.clear();
  }
}

int DadcPool::CountSurfaces() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  int n = 0;
  for (const auto& slot : m_Slots) n += slot.pDADC != nullptr ? 1 : 0;
  return n;
}

int DadcPool::CountInUse() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  int n = 0;
  for (const auto& slot : m_Slots) n += slot.bInUse ? 1 : 0;
  return n;
}
