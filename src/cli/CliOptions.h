// The command line of zembrax-cli, parsed into plain values. Parsing only
// checks the form of the arguments (known options, numbers, allowed values,
// options that belong together); whether a type exists or a file can be read
// is decided when the command runs.
#pragma once

#include <string>
#include <vector>

#include "platform/ImageCodecs.h"

enum class CliCommand { None, Help, Version, Render, List, Form, Wizard, Batch, Breed, Tickle };

struct RenderOptions {
  // Type of each part by id or display name; empty: the settings' default.
  std::string layout;
  std::string interp;
  std::string scheme;
  bool hasSeed = false;
  int seed = 0;
  std::string presetFile;
  // The longer side of the whole picture; 0: from the settings (or width/height).
  unsigned size = 0;
  // The whole picture's width and height; both 0 unless given.
  unsigned width = 0;
  unsigned height = 0;
  // 0: from the settings.
  int aaLevel = 0;
  // -1: from the settings; else a TileGeom value.
  int tiling = -1;
  int xRepeats = 1;
  int yRepeats = 1;
  bool hasRepeats = false;
  std::string savePresetFile;
  bool quiet = false;
  std::string outputFile;
  // --plugin: also written as the plug-in switch would have it written.
  std::string pluginOutput;
};

// The options of wizard, batch, breed and tickle.
struct ShellOptions {
  bool hasSeed = false;
  int seed = 0;
  // wizard and batch: the number of pictures to make.
  int count = 1;
  // wizard: the run counter the starter tables look at; -1: the settings'.
  int runs = -1;
  // batch and tickle: the image preset the pictures start from.
  std::string presetFile;
  // batch: the multi-image mode 0..7.
  int mode = -1;
  // breed: the two parents and, per part, the parent that gives it (0 the
  // first, 1 the second).
  std::string firstParent;
  std::string secondParent;
  int formParent = -1;
  int schemeParent = -1;
  int interpParent = -1;
  int aspectParent = -1;
  bool quiet = false;
  // A folder for wizard and batch, a file for breed and tickle.
  std::string output;
  std::string pluginOutput;
};

enum class ListWhat { Layouts, Interps, Schemes };

struct CliArguments {
  CliCommand command = CliCommand::None;
  // Also the options of form, which uses layout, seed, presetFile,
  // outputFile and quiet.
  RenderOptions render;
  ShellOptions shell;
  ListWhat listWhat = ListWhat::Layouts;
  // Help: the verb whose usage is asked for ("render --help"); empty for all.
  std::string helpVerb;
};

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// A run ended by a signal exits with 128 + its number: InterruptedExitCode().

// The most pictures one wizard or batch run makes (a sequence's capacity).
constexpr int kMaxCliPictures = 30;

// The largest picture side accepted on the command line.
constexpr unsigned kMaxCliPictureSide = 100000;
// The most pixels a picture holds (the image codecs' bound)...
constexpr auto kMaxCliPicturePixels = static_cast<unsigned long long>(ImageCodecs::kMaxPixels);
// ...and so the longest --size: a picture of that longer side fits whatever
// its aspect, as its shorter side is no longer. A longer side of another
// aspect is asked for by --width and --height, whose product is checked.
constexpr unsigned kMaxCliLongerSide = 11585;
static_assert(static_cast<unsigned long long>(kMaxCliLongerSide) * kMaxCliLongerSide <= kMaxCliPicturePixels &&
              static_cast<unsigned long long>(kMaxCliLongerSide + 1) * (kMaxCliLongerSide + 1) > kMaxCliPicturePixels);

// Parses argv[1..]. False with a one-line reason (without a program-name
// prefix) when the command line is malformed.
bool ParseCliArguments(const std::vector<std::string>& args, CliArguments& out, std::string& error);

// The usage text printed by --help; with a verb, that verb's usage alone
// (printed by "VERB --help").
std::string CliUsageText(const std::string& verb = {});
