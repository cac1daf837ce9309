// Keeps up to 32 off-screen bitmaps alive between pictures and lends them out
// by size, so that pictures of one size reuse the same memory. The pool owns
// every bitmap; a borrower uses one between GetDadc and ReleaseDadc and never
// deletes it. Both the drawing thread and the user-interface thread may call
// the pool: every operation holds its mutex.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/BasicTypes.h"
#include "render/DADC.h"

struct DadcPoolSlot {
  std::int64_t lastUse = 0;  // whole seconds
  bool bInUse = false;
  std::unique_ptr<CDADC> pDADC;  // null: an empty slot
  std::string name;              // emptied whenever the slot gets a new bitmap
};

class DadcPool {
 public:
  static constexpr int kSlots = 32;
  // The clock gives the time in whole seconds (the system time when null).
  explicit DadcPool(std::function<std::int64_t()> clock = nullptr);
  ~DadcPool();
  DadcPool(const DadcPool&) = delete;
  DadcPool& operator=(const DadcPool&) = delete;

  // A borrowed bitmap of exactly this size filled with the colour: a free one
  // of that size, else a new one in an empty slot, else a new one in place of
  // the free bitmap used longest ago. Null when every slot is in use.
  CDADC* GetDadc(const SIZE& size, COLORREF fill);
  // The same, but a free bitmap of that size is lent as it was left, and
  // `fillLater` says so: the borrower fills it (a new bitmap is filled).
  CDADC* GetDadc(const SIZE& size, COLORREF fill, bool* fillLater);
  // Gives a borrowed bitmap back; it stays in the pool for the next borrower.
  void ReleaseDadc(const CDADC* dadc);
  // Destroys every bitmap and empties every slot.
  void FreeAll();

  // For tests: how many slots hold a bitmap, and how many are lent out.
  int CountSurfaces() const;
  int CountInUse() const;

 private:
  std::int64_t Now() const;

  mutable std::mutex m_Mutex;
  std::function<std::int64_t()> m_Clock;
  std::array<DadcPoolSlot, kSlots> m_Slots;
};

// The program's one pool, emptied at exit.
extern DadcPool g_DadcPool;
