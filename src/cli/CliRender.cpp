#include "cli/CliRender.h"

#include <cstdio>

int RunRender(const RenderOptions& options, CliMessageSink& sink) {
  std::string error;
  if (!SetUpDataFolders(error)) {
    std::fprintf(stderr, "zembrax-cli: %s\n", error.c_str());
    return kExitFailure;
  }
  std::fprintf(stderr, "zembrax-cli: drawing is not available in this build yet\n");
  return kExitFailure;
}
