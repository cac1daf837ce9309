// Shared by the tests of the form dialogs: the layout dispatcher run with a
// script, and the small hands the form dialogs' own rules need.
#pragma once

#include <functional>
#include <memory>

#include "ui/DialogTestSupport.h"

// Runs the layout dispatcher with the script; the seed goes in and out.
template <class Lay>
std::unique_ptr<Lay> RunForm(const Lay& input, int* seed, std::function<bool(SettingsDialog&)> script) {
  ScriptRunner runner(std::move(script));
  std::unique_ptr<CAsLayGen> out = UserLayoutDialog(&input, seed);
  if (out == nullptr) return nullptr;
  return std::unique_ptr<Lay>(static_cast<Lay*>(out.release()));
}

template <class Lay>
Lay& FormOf(SettingsDialog& d) {
  return static_cast<Lay&>(*d.Generator());
}

inline void Click(SettingsDialog& d, int id) { qobject_cast<QAbstractButton*>(d.Control(id))->click(); }
inline bool IsChecked(SettingsDialog& d, int id) { return qobject_cast<QAbstractButton*>(d.Control(id))->isChecked(); }
inline std::string TextOf(SettingsDialog& d, int id) { return EditOf(d, id)->text().toStdString(); }

// The preview as shown now equals the form of the dialog's generator and seed.
inline bool PreviewIsCurrent(SettingsDialog& d) {
  return SettingsDialog::RenderPreview(d.PreviewForm(), SettingsDialog::kPreviewSide, SettingsDialog::kPreviewSide) ==
         PreviewOf(*d.Generator(), d.GetCurrentSeed());
}
