// The one way into the interpretation settings dialogs: the dialog of the
// generator's type edits a clone of it.
#pragma once

#include <memory>

#include "model/AsGenerator.h"

class QWidget;

// Runs the settings dialog of gen's interpretation type on a clone of gen
// (gen itself is never changed), owned by `parent` (the program's main
// window; null only where there is none, as in tests). OK: the edited clone
// with its randomise flag cleared. Cancel: null. A type without a dialog: a
// plain clone after a message. A null gen: null after a message.
std::unique_ptr<CAsIntGen> UserInterpDialog(const CAsIntGen* gen, QWidget* parent = nullptr);
