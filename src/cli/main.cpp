// zembrax-cli: the headless front end. It parses the command line, sets up
// the services the engine expects of a front end, and runs one command.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "cli/CliCommon.h"
#include "cli/CliOptions.h"
#include "cli/CliRender.h"
#include "cli/CliServices.h"
#include "cli/CliShell.h"
#include "cli/CliTypes.h"
#include "foundation/Format.h"
#include "foundation/PresetLines.h"
#include "platform/GuiApp.h"

namespace {

// The system's reason of the first write to stdout that failed; 0 while none did.
int g_StdoutError = 0;

// Prints a run's result on stdout at once. A write that fails keeps its
// reason: output longer than the stream's buffer is written, and fails,
// before the last flush that CheckStandardOutput makes.
void PrintResult(const std::string& text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (!written && g_StdoutError == 0) g_StdoutError = errno;
}

int RunList(ListWhat what) {
  const GenKind kind = what == ListWhat::Layouts  ? GenKind::Layout
                       : what == ListWhat::Interps ? GenKind::Interp
                                                   : GenKind::Scheme;
  const unsigned rows = GenKindRowCount(kind);
  std::string text;
  for (unsigned row = 1; row <= rows; ++row) {
    const int id = GenKindRowId(kind, row);
    text += StrPrintf("%d\t%s%s\n", id, GenKindRowName(kind, row), IsGenTypeBuilt(kind, id) ? "" : "\t(not built yet)");
  }
  PrintResult(text);
  return kExitOk;
}

// A standard output or error the program was started without is held open
// on a file that takes no writes: no file the run opens comes to stand in
// its place (a seed printed into a picture file), and what is printed there
// fails as it would on the closed stream.
void HoldClosedOutputs() {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

// What a run prints on stdout (the usage, the version, a list) is its
// result: output that could not be written all is a failure, said on stderr.
// A run that failed has said why already.
int CheckStandardOutput(int code) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = g_StdoutError != 0 ? g_StdoutError : !flushed ? errno : 0;
  if (flushed && !std::ferror(stdout)) return code;
  if (code != kExitOk) return code;
  const std::string reason = error != 0 ? std::string(": ") + std::strerror(error) : std::string();
  SayLine("cannot write to standard output" + reason);
  return kExitFailure;
}

int RunCommand(const CliArguments& parsed, CliMessageSink& sink) {
  switch (parsed.command) {
    case CliCommand::Help:
      PrintResult(CliUsageText(parsed.helpVerb));
      return kExitOk;
    case CliCommand::Version:
      PrintResult(StrPrintf("zembrax-cli %s\n", ZX_VERSION));
      return kExitOk;
    case CliCommand::List:
      return RunList(parsed.listWhat);
    case CliCommand::Render:
      return RunRender(parsed.render, sink);
    case CliCommand::Form:
      return RunForm(parsed.render, sink);
    case CliCommand::Wizard:
      return RunWizard(parsed.shell, sink);
    case CliCommand::Batch:
      return RunBatch(parsed.shell, sink);
    case CliCommand::Breed:
      return RunBreed(parsed.shell, sink);
    case CliCommand::Tickle:
      return RunTickle(parsed.shell, sink);
    case CliCommand::None:
      break;
  }
  std::fputs(CliUsageText().c_str(), stderr);
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedOutputs();
  std::vector<std::string> args(argv + 1, argv + argc);
  CliArguments parsed;
  std::string error;
  if (!ParseCliArguments(args, parsed, error)) {
    SayLine(error + " (see zembrax-cli --help)");
    return kExitUsage;
  }

  // Qt's own diagnostics (such as a missing runtime folder on a headless
  // machine) are not the program's messages: they go to the log, and stderr
  // keeps one line per error.
  SendQtMessagesToLog("zembrax-cli");
  // Text is drawn on the drawing thread, and the GUI application object it
  // needs is made here, on the main thread, when the drawing asks for it.
  GuiApplicationHost guiHost;
  // The engine's message boxes are kept and reported on one line.
  static CliMessageSink sink;
  SetMessageSink(&sink);
  // A preset value refused or changed on reading is a note of the run.
  SetPresetNoteListener([](const std::string& note) { sink.AddNote(note); });

  // A quiet run says only its errors, on every way it ends.
  SetQuietRun(parsed.render.quiet || parsed.shell.quiet);
  InstallTestHold();

  const int code = CheckStandardOutput(RunCommand(parsed, sink));
  // Every command that drew made a cache folder of its own.
  RemoveRunCacheFolder();
  // A run a signal interrupted has said so and cleaned up: it ends by the
  // signal, so that a script running it stops as well.
  EndByInterruptSignal();
  // Tests only: a point where the run has ended its work, for a signal that
  // comes as the program exits.
  HoldForTest("Exiting the run");
  return code;
}
