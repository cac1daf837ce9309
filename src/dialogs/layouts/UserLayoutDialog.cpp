#include "dialogs/layouts/UserLayoutDialog.h"

#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

std::unique_ptr<CAsLayGen> UserLayoutDialog(const CAsLayGen* gen, int* seed, QWidget* parent) {
  if (gen == nullptr) {
    g_Logger.Log(0, "Bad pointer in UserLayoutDialog:%p", static_cast<const void*>(gen));
    return nullptr;
  }
  const DialogSpec* spec = FindLayoutDialogSpec(gen->GetLayId());
  if (spec == nullptr) {
    const char* name = gen->GetLayoutName();
    g_Logger.Log(0, "I don't know how to fine tune\nthis sort of layout:\n%s\nDefault settings will be used",
                 name != nullptr ? name : "");
    return gen->Clone();
  }

  int result = IDCANCEL;
  int shownSeed = 0;
  std::unique_ptr<CAsLayGen> clone;
  {
    // The dialog first (a seed ring takes its draws here), then the clone.
    // Owned by the window that asks, which it keeps modal while it runs.
    SettingsDialog dialog(*spec, parent);
    clone = gen->Clone();
    dialog.SetGenerator(clone.get());
    dialog.SetImageSeed(seed != nullptr ? *seed : 0);
    result = dialog.DoModal();
    shownSeed = dialog.GetCurrentSeed();
  }
  if (result != IDOK || clone == nullptr) return nullptr;
  clone->m_bRandomizeOnBuild = false;
  if (seed != nullptr) *seed = shownSeed;
  return clone;
}
