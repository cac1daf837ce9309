// Every modal dialog of the window layer runs through here, so that tests can
// answer a dialog without a nested event loop: the hook gets the dialog, may
// fill it in, and returns what exec() would have returned.
#pragma once

#include <functional>

class QDialog;

using ModalHook = std::function<int(QDialog& dialog)>;

// Runs the dialog modally (exec()) unless a hook is installed.
int RunModal(QDialog& dialog);
// Installs the hook (empty: exec() again); returns the previous one.
ModalHook SetModalHook(ModalHook hook);
