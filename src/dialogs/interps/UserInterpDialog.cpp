/*
 * Looks up a dialog description by the generator's type id, lets the user edit a clone through it,
 * and hands the clone over only on OK.
 */
#include "dialogs/interps/UserInterpDialog.h"

#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

std::unique_ptr<CAsIntGen> UserInterpDialog(const CAsIntGen* gen, QWidget* parent) {
  if (gen == nullptr) {
    g_Logger.Log(0, "UserInterpDialog with bad input pointer:%p", static_cast<const void*>(gen));
    return nullptr;
  }
  const char* name = gen->GetInterpName();
  // The name goes to "%s" below, where a null pointer would be undefined behaviour.
  if (name == nullptr) name = "";
  g_Logger.Log(2, "UserInterpDialog for %s\n", name);
  const DialogSpec* spec = FindInterpDialogSpec(gen->GetIntId());
  if (spec == nullptr) {
    WalertBox(MB_ICONEXCLAMATION,
              "Don't know how to fine tune\nthis interpretation :\n%s\nDefault settings will be used.", name);
    return gen->Clone();
  }

  int result = IDCANCEL;
  // Declared outside the block so that it outlives the dialog, which is given only a raw pointer.
  std::unique_ptr<CAsIntGen> clone = gen->Clone();
  {
    // Owned by the window that asks, which it keeps modal while it runs.
    SettingsDialog dialog(*spec, parent);
    dialog.SetGenerator(clone.get());
    result = dialog.DoModal();
  }
  // A clone that came back null also ends here, even after OK.
  if (result != IDOK || clone == nullptr) {
    g_Logger.Log(2, "UserInterpDialog, %s dialog abandoned\n", name);
    return nullptr;
  }
  g_Logger.Log(2, "UserInterpDialog, %s parameters set by user\n", name);
  clone->m_bRandomizeOnBuild = false;
  return clone;
}
