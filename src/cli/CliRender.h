// The render command: one picture from its types and seeds (or an image
// preset) drawn into a picture or PostScript file.
#pragma once

#include "cli/CliOptions.h"
#include "cli/CliServices.h"

// Runs the command and returns the exit code; every failure has printed one
// line on stderr.
int RunRender(const RenderOptions& options, CliMessageSink& sink);

// The form command: the form alone, from a layout and seed or a preset,
// written as DXF, PostScript or EPS.
int RunForm(const RenderOptions& options, CliMessageSink& sink);
