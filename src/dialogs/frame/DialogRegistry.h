// The settings dialogs that exist, by the type id of the generator they edit.
// A new dialog joins by its row in layouts/LayoutDialogs.inc or
// interps/InterpDialogs.inc.
#pragma once

#include <vector>

struct DialogSpec;

// Null for an id without a dialog.
const DialogSpec* FindLayoutDialogSpec(int layId);
const DialogSpec* FindInterpDialogSpec(int intId);

// Every declared dialog, layouts first, each family by type id.
std::vector<const DialogSpec*> AllDialogSpecs();
