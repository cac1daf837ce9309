// The one way into the layout settings dialogs: the dialog of the generator's
// type edits a clone of it, with a live preview of the form.
#pragma once

#include <memory>

#include "model/AsGenerator.h"

class QWidget;

// Runs the settings dialog of gen's layout type on a clone of gen (gen itself
// is never changed), owned by `parent` (the program's main window; null only
// where there is none, as in tests). OK: the edited clone with its randomise flag cleared,
// and the seed the preview showed last written through `seed`. Cancel (or a
// dialog that ended at its start): null, seed unchanged. A type without a
// dialog: a plain clone after a message, seed unchanged. A null gen: null
// after a message.
std::unique_ptr<CAsLayGen> UserLayoutDialog(const CAsLayGen* gen, int* seed, QWidget* parent = nullptr);
