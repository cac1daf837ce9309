// The commands that drive the inventive half of the program as one document
// window would: the wizard, the multi-image batch, breeding and tickling.
#pragma once

#include "cli/CliOptions.h"
#include "cli/CliServices.h"

// Each runs its command and returns the exit code; every failure has
// printed one line on stderr.
int RunWizard(const ShellOptions& options, CliMessageSink& sink);
int RunBatch(const ShellOptions& options, CliMessageSink& sink);
int RunBreed(const ShellOptions& options, CliMessageSink& sink);
int RunTickle(const ShellOptions& options, CliMessageSink& sink);
