/*
 * Turns the words of the command line, the verb first, into a filled CliArguments or a one-line
 * error, and holds the usage texts. ParseCliArguments goes by the first word: help and version are
 * answered at once, list is read in place, wizard, batch, breed and tickle go to
 * ParseShellCommand, and render and form share the loop at its end. Both option loops split off an
 * inline value, bring aliases to one name, refuse unknown and repeated options, then take and
 * check the value. Rules between options wait until the loop is over, since options come in any
 * order. The command is set last, so a failed parse leaves none chosen, though other fields may be
 * filled. File names are only stored here; none is opened.
 */
#include "cli/CliOptions.h"

#include <set>

#include "foundation/Format.h"
#include "render/TileGeom.h"

namespace {

// The usage text, in parts: each verb's synopsis and its paragraph make the
// whole text of --help, and the usage of one verb (VERB --help).
const char* const kRenderSynopsis =
    "  zembrax-cli render [--layout ID|NAME] [--interp ID|NAME] [--scheme ID|NAME]\n"
    "                     [--seed N] [--preset FILE.TPR] [--size PX | --width W --height H]\n"
    "                     [--aa 1|2|4] [--tiling off|normal|xshift|yshift] [--repeats XxY]\n"
    "                     [--save-preset FILE.TPR] [--plugin OUT] [--quiet] -o FILE\n";
const char* const kFormSynopsis =
    "  zembrax-cli form [--layout ID|NAME] [--seed N] [--preset FILE.LPR|FILE.TPR]\n"
    "                   [--quiet] -o FILE.dxf|.ps|.eps\n";
const char* const kWizardSynopsis =
    "  zembrax-cli wizard [--seed N] [--count K] [--runs R] [--plugin OUT] [--quiet] -o DIR\n";
const char* const kBatchSynopsis = "  zembrax-cli batch --preset FILE.TPR --mode 0..7 --count K [--quiet] -o DIR\n";
const char* const kBreedSynopsis =
    "  zembrax-cli breed FIRST.TPR SECOND.TPR --form 0|1 --scheme 0|1 --interp 0|1\n"
    "                    --aspect 0|1 [--quiet] -o FILE\n";
const char* const kTickleSynopsis = "  zembrax-cli tickle FILE.TPR [--seed N] [--quiet] -o FILE\n";
const char* const kListSynopsis = "  zembrax-cli list layouts|interps|schemes\n";

// The limits in this text are typed by hand, while the parser checks against the kMaxCli
// constants, so the two have to be changed together. 11585 is the longest side of a square within
// the pixel limit: 11585 x 11585 is 134212225, and 11586 x 11586 is 134235396, above 134217728.
const char* const kRenderText =
    "render draws one picture into FILE; its extension chooses the type:\n"
    "  .png .bmp .jpg .tga .pcx .gif .tif for pictures, .ps .eps for PostScript,\n"
    "  which holds one tile.\n"
    "  --seed N        form seed N, colour scheme N+1, interpretation N+2;\n"
    "                  without it a new seed is drawn and printed.\n"
    "  --preset FILE   draws the picture of an image preset (its types, seeds and\n"
    "                  aspect); --layout, --interp, --scheme and --seed do not apply.\n"
    "  --size PX       the longer side of the whole picture, 1 to 11585 pixels: a\n"
    "                  picture holds at most 134217728 pixels (11585 a side); a\n"
    "                  narrower one may be longer, by --width and --height.\n"
    "  --width, --height  the whole picture's size, each 1 to 100000 pixels and\n"
    "                  together at most 134217728; they also set its aspect.\n"
    "  --aa            anti-aliasing level 1, 2 or 4: the picture is drawn that\n"
    "                  many times as wide and high, then reduced; while a side\n"
    "                  times the level is above 10000 pixels, the level is halved\n"
    "                  (down to 1), and a note says so.\n"
    "  --repeats XxY   copies of the tile across and down, 1..7 each (needs tiling).\n"
    "  --save-preset   also writes the picture's image preset, a text file; a name\n"
    "                  with a picture's, PostScript's, DXF's or another preset's\n"
    "                  extension is refused.\n"
    "  --plugin OUT    also writes the picture as a BMP where the plug-in switch\n"
    "                  /KL OUT would have it written (OUT cut at its extension,\n"
    "                  with .BMP); -o may then be left out.\n";
const char* const kFormText =
    "form writes the form alone, as the form export does: .dxf as a DXF drawing,\n"
    "  .ps and .eps as one page of its outlines. --seed N is the form seed; --preset\n"
    "  takes the form of a form preset (.LPR) or of an image preset (.TPR).\n";
const char* const kWizardText =
    "wizard invents K pictures (1..30) as the wizard does in one window: picture 1\n"
    "  has the seed N, picture 2 N+1 and so on; without --seed N is drawn and\n"
    "  printed. --runs sets the run count that decides the starter types of the\n"
    "  first runs. The pictures and their image presets go into DIR under their\n"
    "  save-all names, as the settings' image type; --plugin also writes the last\n"
    "  picture for the host.\n";
// The 29 here is one less than the wizard's 30, as the parser allows a batch kMaxCliPictures - 1:
// the preset's own picture takes one place.
const char* const kBatchText =
    "batch draws the preset's picture, then K more (1..29) by the multi-image mode:\n"
    "  0 wizard, 1 tickles, 2 new form, 3 new scheme, 4 new interpretation,\n"
    "  5 tickle form, 6 tickle scheme, 7 tickle interpretation; all go into DIR.\n";
const char* const kFolderText =
    "DIR is made when it is missing, in a folder that exists, and a line says so.\n";
const char* const kBreedText =
    "breed makes the child of two image presets, each part from the parent named\n"
    "  (0 FIRST, the father; 1 SECOND, the mother).\n";
const char* const kTickleText = "tickle draws a variation of the preset's picture; --seed N is its seed.\n";
const char* const kListText = "list prints each type's id and name.\n";
const char* const kFromSettingsText = "Sizes, quality and tiling come from the settings.\n";
const char* const kTypesText = "Types not given come from the settings.\n";

const char* const kCommonText =
    "--quiet hides the progress, the notes (a preset value changed or refused on\n"
    "  reading, a shape file left out) and the lines that say what was written;\n"
    "  errors always show.\n"
    "No command writes over a file it reads: a file to write that is a preset read,\n"
    "  or a file read through one (a User Form's drawing, a scheme's picture, a\n"
    "  letter or shape file), under any name or link, is a usage error, and nothing\n"
    "  is written; one that comes to reach such a file only once another file is\n"
    "  written is refused with exit 1, and its line names the files written.\n"
    "Output that cannot be written (standard output too, such as a seed drawn)\n"
    "  is a failure.\n"
    "Exit status: 0 done, 1 failed, 2 usage error, 128 + the signal's number when\n"
    "  ended by a signal: 130 Ctrl+C (SIGINT), 143 SIGTERM, 129 SIGHUP (the terminal\n"
    "  closed); the run then cleans up and ends by that signal, so a script running\n"
    "  it stops too. A run so ended writes nothing, except that wizard and batch\n"
    "  ended while writing their pictures keep those written and say how many and\n"
    "  where, and that a file already whole is kept and its line says so.\n"
    "  A signal ignored when the run starts (a shell's background job) stays ignored.\n";

// The leading std::string makes each + a string join; two plain character pointers could not be
// added. The settings sentences are worded anew here, because away from a single verb's usage they
// have to name the verbs they hold for.
std::string WholeUsage() {
  return std::string("Usage:\n") + kRenderSynopsis + kFormSynopsis + kWizardSynopsis + kBatchSynopsis +
         kBreedSynopsis + kTickleSynopsis + kListSynopsis +
         "  zembrax-cli --help | --version\n"
         "  zembrax-cli VERB --help       the usage of one verb\n"
         "  zembrax-cli --help VERB       the same\n"
         "\n" +
         kRenderText + kFormText + kWizardText + kBatchText + kFolderText + kBreedText + kTickleText +
         "Sizes, quality and tiling of wizard, batch, breed and tickle come from the settings.\n"
         "Types not given come from the settings. " +
         kListText + kCommonText;
}

// Every verb the command line knows, with its usage.
struct VerbUsage {
  // Points at a literal, so it needs no owner; comparing it with a std::string compares the
  // characters, not the pointers.
  const char* verb;
  std::string text;
};

// The table is built on the first call and lives until the program ends, so the reference returned
// stays valid.
const std::vector<VerbUsage>& VerbUsages() {
  static const std::vector<VerbUsage> usages = [] {
    // A synopsis already ends its last line, so the added newline gives the blank line before the
    // paragraph.
    const auto usage = [](const char* synopsis, const std::string& text) {
      return std::string("Usage:\n") + synopsis + "\n" + text;
    };
    // The common text starts with --quiet, which list refuses as an unknown option, so list goes
    // without that text.
    return std::vector<VerbUsage>{
        {"render", usage(kRenderSynopsis, std::string(kRenderText) + kTypesText + kCommonText)},
        {"form", usage(kFormSynopsis, std::string(kFormText) + kTypesText + kCommonText)},
        {"wizard", usage(kWizardSynopsis, std::string(kWizardText) + kFolderText + kFromSettingsText + kCommonText)},
        {"batch", usage(kBatchSynopsis, std::string(kBatchText) + kFolderText + kFromSettingsText + kCommonText)},
        {"breed", usage(kBreedSynopsis, std::string(kBreedText) + kFromSettingsText + kCommonText)},
        {"tickle", usage(kTickleSynopsis, std::string(kTickleText) + kFromSettingsText + kCommonText)},
        {"list", usage(kListSynopsis, kListText)},
    };
  }();
  return usages;
}

// Only verbs with a usage of their own count: "help" and "--version" give false, and the caller
// deals with them before it asks.
bool IsVerb(const std::string& word) {
  for (const VerbUsage& usage : VerbUsages()) {
    if (word == usage.verb) return true;
  }
  return false;
}

// The options that take a value, of every verb: what follows one of them is
// its value, never an option.
const std::set<std::string>& ValuedOptions() {
  // One set serves all verbs, so an option given to the wrong verb still has its value skipped.
  // Aliases are not yet resolved when this is looked up, hence both -o and --output. A new option
  // with a value belongs here as well as in its verb's own set; otherwise a value of "--help"
  // after it would be taken as a request for help.
  static const std::set<std::string> valued = {
      "--layout", "--interp", "--scheme", "--seed",   "--preset", "--size",  "--width",  "--height", "--aa",
      "--tiling", "--repeats", "--save-preset", "--plugin", "-o", "--output", "--count", "--runs", "--mode",
      "--form",   "--aspect"};
  return valued;
}

// Whether the verb's arguments ask for its usage: --help or -h among its
// options (not as an option's value), as other tools take it, whatever else
// is given. "--help=..." is refused.
bool AsksForVerbHelp(const std::vector<std::string>& args, std::string& error) {
  // args[0] is the verb itself. The first match decides: --help ahead of "--help=x" still gives
  // the usage. False has two meanings, no help wanted or a refusal, and only the text in error
  // tells them apart.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") return true;
    if (arg.rfind("--help=", 0) == 0) {
      error = "--help takes no value";
      return false;
    }
    // Steps over the value: in "render -o --help" the last word is the output's name. "--seed=5"
    // is not in the set under that spelling, so nothing after it is skipped.
    if (ValuedOptions().count(arg) != 0) ++i;
  }
  return false;
}

// A preset is written as text: a name that says another type of file (one a
// picture, PostScript, a drawing or another kind of preset is written in)
// would give a file that its own type's readers take for broken.
bool IsOtherFileType(const std::string& path) {
  // The folder part is cut off first, so that a dot in it is not taken for an extension:
  // "shots.png/first" has none.
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // A name whose only dot comes first, such as ".png", is a hidden file without an extension and
  // passes.
  if (dot == std::string::npos || dot == 0) return false;
  const std::string ext = ToLowerAscii(name.substr(dot));
  // Compared in lower case, so "a.PNG" is caught. The list also has spellings such as .jpeg and
  // .tiff; .tpr is absent because it is the type wanted.
  for (const char* e : {".png", ".bmp", ".jpg", ".jpeg", ".tga", ".pcx", ".gif", ".tif", ".tiff", ".ps", ".eps",
                        ".dxf", ".wmf", ".lpr", ".cpr", ".ipr"}) {
    if (ext == e) return true;
  }
  return false;
}

bool ParseWhole(const std::string& text, unsigned& out) {
  // The first character must be a digit, which keeps a sign or leading space from reaching
  // ParseUInt. The empty test has to come first, as front() of an empty string is undefined.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  return ParseUInt(text, out);
}

// A value given on the command line as a message repeats it: a long number
// in the compact form of its leading digits and power of ten (a typed
// 375-digit number is "9.99999e+374"), any other long text cut short.
std::string ShownValue(const std::string& value) {
  constexpr std::size_t kLongest = 24;
  // Short values are repeated exactly as typed. Past this point the value has more than 24
  // characters, so front() below is valid.
  if (value.size() <= kLongest) return value;
  const std::size_t sign = value.front() == '-' || value.front() == '+' ? 1 : 0;
  // Leading zeros would spoil the count of digits that gives the exponent; the loop stops at the
  // last character, so a value of zeros alone keeps one.
  std::size_t start = sign;
  while (start + 1 < value.size() && value[start] == '0') ++start;
  const std::string digits = value.substr(start);
  const bool number = digits.find_first_not_of("0123456789") == std::string::npos;
  // Judged by the digits left after the zeros: thirty zeros and a 7 leave one digit, so the value
  // is cut like other text, to its first 24 characters and dots.
  if (!number || digits.size() <= kLongest) return value.substr(0, kLongest) + "...";
  // The digits are cut, not rounded, so 375 nines give 999999 and not a higher power of ten.
  // Trailing zeros then go: 1 followed by 29 zeros gives "100000", then "1", and is shown as
  // "1e+29" without a point.
  std::string mantissa = digits.substr(0, 6);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.size() > 1) mantissa.insert(1, ".");
  // A minus is kept and a plus dropped. The exponent is one less than the number of digits, since
  // one digit stands before the point.
  return (sign != 0 && value.front() == '-' ? "-" : "") + mantissa + "e+" + std::to_string(digits.size() - 1);
}

// A whole number within [low, high], or a one-line reason.
bool ParseRanged(const std::string& name, const std::string& value, int low, int high, int& out, std::string& error) {
  unsigned n = 0;
  // Both bounds must be zero or more, as they are compared as unsigned: a negative low would
  // become a huge number and refuse nearly everything. On failure out keeps its former value.
  if (!ParseWhole(value, n) || n < static_cast<unsigned>(low) || n > static_cast<unsigned>(high)) {
    error = StrPrintf("%s needs a whole number from %d to %d, not '%s'", name.c_str(), low, high,
                      ShownValue(value).c_str());
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

// "--name=value" becomes the name and its value; true when it had one.
bool SplitInlineValue(std::string& name, std::string& value) {
  // Only names with two dashes are split. "-o=x.png" stays whole and is then refused as an unknown
  // option, and a file named "a=b.TPR" keeps its name.
  if (name.rfind("--", 0) != 0) return false;
  // The first equals sign divides, so the value may hold more of them: "--preset=a=b.TPR" gives
  // "--preset" and "a=b.TPR". "--seed=" counts as having a value, an empty one, which TakeValue
  // refuses.
  const std::size_t eq = name.find('=');
  if (eq == std::string::npos) return false;
  value = name.substr(eq + 1);
  name = name.substr(0, eq);
  return true;
}

// The value of option `name` at args[i]: the inline one, else the next
// argument (i then moves past it); never empty.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, bool hasInlineValue,
               std::string& value, std::string& error) {
  if (!hasInlineValue) {
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    // The next argument is taken whatever it looks like, which is what lets "--seed -5" give a
    // negative seed.
    value = args[++i];
  }
  // Catches both "--seed=" and a quoted empty argument. The checks after the loops rely on this:
  // an empty file or type name there means the option was not given.
  if (value.empty()) {
    error = name + " needs a value";
    return false;
  }
  return true;
}

// wizard, batch, breed and tickle.
bool ParseShellCommand(const std::string& command, const std::vector<std::string>& args, CliArguments& out,
                       std::string& error) {
  ShellOptions& o = out.shell;
  std::vector<std::string> positional;
  std::set<std::string> seen;
  // Holds the names as they stand after the aliases are resolved, so --output and -q are not
  // listed.
  std::set<std::string> allowed = {"-o", "--quiet"};
  if (command == "wizard") allowed.insert({"--seed", "--count", "--runs", "--plugin"});
  if (command == "batch") allowed.insert({"--preset", "--mode", "--count"});
  if (command == "breed") allowed.insert({"--form", "--scheme", "--interp", "--aspect"});
  if (command == "tickle") allowed.insert({"--seed"});
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    const bool hasInlineValue = SplitInlineValue(name, value);
    if (name == "--output") name = "-o";
    if (name == "-q") name = "--quiet";
    // A lone "-" counts as a positional argument. A file whose name starts with a dash has to be
    // given with a path, as in "./-a.TPR".
    if (name.size() > 1 && name[0] == '-') {
      if (allowed.count(name) == 0) {
        error = "unknown option '" + name + "' for " + command;
        return false;
      }
    } else {
      positional.push_back(name);
      continue;
    }
    // Tested after the aliases are resolved, so "-o a --output b" is a repeat too.
    if (!seen.insert(name).second) {
      error = name + " given twice";
      return false;
    }
    if (name == "--quiet") {
      if (hasInlineValue) {
        error = "--quiet takes no value";
        return false;
      }
      o.quiet = true;
      continue;
    }
    if (!TakeValue(args, i, name, hasInlineValue, value, error)) return false;
    bool ok = true;
    if (name == "-o") {
      o.output = value;
    } else if (name == "--plugin") {
      o.pluginOutput = value;
    } else if (name == "--preset") {
      o.presetFile = value;
    } else if (name == "--seed") {
      if (!ParseInt(value, o.seed)) {
        error = "--seed needs a whole number from -2147483648 to 2147483647, not '" + ShownValue(value) + "'";
        return false;
      }
      // Any int is a valid seed, 0 included, so a flag of its own has to say whether one was
      // given.
      o.hasSeed = true;
    } else if (name == "--count") {
      // A batch adds its pictures to the preset's own in one sequence.
      ok = ParseRanged(name, value, 1, command == "wizard" ? kMaxCliPictures : kMaxCliPictures - 1, o.count, error);
    } else if (name == "--runs") {
      ok = ParseRanged(name, value, 0, 1000000000, o.runs, error);
    } else if (name == "--mode") {
      ok = ParseRanged(name, value, 0, 7, o.mode, error);
    } else {
      // Only --form, --scheme, --interp and --aspect can get here, because the allowed set has
      // been checked and the other options have branches above. An option added to that set
      // without a branch would end up in aspectParent.
      int& part = name == "--form" ? o.formParent
                  : name == "--scheme" ? o.schemeParent
                  : name == "--interp" ? o.interpParent
                                       : o.aspectParent;
      ok = ParseRanged(name, value, 0, 1, part, error);
    }
    // ParseRanged has already written the error.
    if (!ok) return false;
  }

  const std::size_t wantPositional = command == "breed" ? 2 : command == "tickle" ? 1 : 0;
  if (positional.size() != wantPositional) {
    if (positional.size() > wantPositional) {
      // Names the first argument too many: for "breed a b c" that is 'c'.
      error = "unexpected argument '" + positional[wantPositional] + "'";
    } else {
      error = command == "breed" ? "breed needs two image presets: FIRST.TPR SECOND.TPR"
                                 : "tickle needs an image preset: FILE.TPR";
    }
    return false;
  }
  if (command == "breed") {
    o.firstParent = positional[0];
    o.secondParent = positional[1];
    // A negative part is one not given, as ParseRanged lets only 0 or 1 through.
    if (o.formParent < 0 || o.schemeParent < 0 || o.interpParent < 0 || o.aspectParent < 0) {
      error = "breed needs --form, --scheme, --interp and --aspect, each 0 (first) or 1 (second)";
      return false;
    }
    // A child takes at least one of its three parts from each parent.
    if (o.formParent == o.schemeParent && o.schemeParent == o.interpParent) {
      // The aspect does not count as a part: 0, 0, 0 with --aspect 1 is refused, while 0, 0, 1
      // passes with either aspect. All three being equal here, formParent alone tells which parent
      // to name.
      error = StrPrintf("breed needs parts from both parents: --form, --scheme and --interp all take the %s",
                        o.formParent == 0 ? "first (0)" : "second (1)");
      return false;
    }
  }
  // tickle has no --preset option; its positional file goes into the field that batch fills from
  // --preset.
  if (command == "tickle") o.presetFile = positional[0];
  if (command == "batch") {
    if (o.presetFile.empty()) {
      error = "batch needs an image preset: --preset FILE.TPR";
      return false;
    }
    if (o.mode < 0) {
      error = "batch needs a mode: --mode 0..7";
      return false;
    }
    // Asks whether the option was given, not what o.count holds. Only batch insists on it; wizard
    // may go without.
    if (seen.count("--count") == 0) {
      error = "batch needs a number of pictures: --count K";
      return false;
    }
  }
  // A wizard run with --plugin already has somewhere to write, so only then may -o be missing.
  if (o.output.empty() && (command != "wizard" || o.pluginOutput.empty())) {
    error = command + (command == "wizard" || command == "batch" ? " needs an output folder: -o DIR"
                                                                 : " needs an output file: -o FILE");
    return false;
  }
  out.command = command == "wizard"  ? CliCommand::Wizard
                : command == "batch" ? CliCommand::Batch
                : command == "breed" ? CliCommand::Breed
                                     : CliCommand::Tickle;
  return true;
}

}  // namespace

// An empty or unknown verb gives the whole usage, so there is text to print in either case.
std::string CliUsageText(const std::string& verb) {
  if (verb.empty()) return WholeUsage();
  for (const VerbUsage& usage : VerbUsages()) {
    if (verb == usage.verb) return usage.text;
  }
  return WholeUsage();
}

bool ParseCliArguments(const std::vector<std::string>& args, CliArguments& out, std::string& error) {
  // Clears what an earlier parse left, so that options not given now have their defaults.
  out = CliArguments{};
  if (args.empty()) {
    error = "no command given";
    return false;
  }
  const std::string& command = args[0];
  // "--help VERB" is "VERB --help", as other tools take it.
  if (command == "--help" || command == "-h" || command == "help") {
    if (args.size() > 2) {
      error = command + " takes one verb at most";
      return false;
    }
    // "help --help" asks for the usage of help itself, which is the whole usage.
    static const std::set<std::string> kWholeUsage = {"--help", "-h", "help", "--version"};
    // For these words helpVerb stays empty, which CliUsageText answers with the whole usage.
    if (args.size() == 2 && kWholeUsage.count(args[1]) == 0) {
      if (!IsVerb(args[1])) {
        error = "unknown command '" + args[1] + "'";
        return false;
      }
      out.helpVerb = args[1];
    }
    out.command = CliCommand::Help;
    return true;
  }
  if (command == "--version") {
    if (args.size() > 1) {
      error = "--version takes no arguments";
      return false;
    }
    out.command = CliCommand::Version;
    return true;
  }
  // The same seven names as in VerbUsages: this set guards "VERB --help", the table serves "--help
  // VERB". A new verb has to go into both.
  static const std::set<std::string> kVerbs = {"render", "form", "wizard", "batch", "breed", "tickle", "list"};
  if (kVerbs.count(command) != 0) {
    // Runs before the options are read, so "render --bogus --help" prints the usage instead of
    // failing on --bogus.
    if (AsksForVerbHelp(args, error)) {
      out.command = CliCommand::Help;
      out.helpVerb = command;
      return true;
    }
    // The caller has to pass error in empty: text left in it from before would be taken for a
    // refusal of --help and end the parse here.
    if (!error.empty()) return false;
  }
  if (command == "list") {
    // list has no options: the first argument it cannot take is named.
    for (std::size_t i = 1; i < args.size(); ++i) {
      // Cuts an inline value off, so "--size=5" is named as --size. Without an equals sign find
      // gives npos, and substr then takes the whole word.
      const std::string name = args[i].substr(0, args[i].find('='));
      if (name.size() > 1 && name[0] == '-') {
        error = "unknown option '" + name + "' for list";
        return false;
      }
    }
    if (args.size() == 1) {
      error = "list needs one of: layouts, interps, schemes";
      return false;
    }
    const std::string& what = args[1];
    if (what == "layouts") {
      out.listWhat = ListWhat::Layouts;
    } else if (what == "interps") {
      out.listWhat = ListWhat::Interps;
    } else if (what == "schemes") {
      out.listWhat = ListWhat::Schemes;
    } else {
      error = "list needs one of: layouts, interps, schemes (not '" + what + "')";
      return false;
    }
    if (args.size() > 2) {
      error = "unexpected argument '" + args[2] + "'";
      return false;
    }
    out.command = CliCommand::List;
    return true;
  }
  if (command == "wizard" || command == "batch" || command == "breed" || command == "tickle") {
    return ParseShellCommand(command, args, out, error);
  }
  if (command != "render" && command != "form") {
    error = "unknown command '" + command + "'";
    return false;
  }
  const bool form = command == "form";

  // form fills the same RenderOptions as render, using only some of its fields.
  RenderOptions& r = out.render;
  std::set<std::string> seen;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    const bool hasInlineValue = SplitInlineValue(name, value);
    if (name == "--output") name = "-o";
    // Handled ahead of the duplicate test, so repeating it here does no harm.
    if (name == "--quiet" || name == "-q") {
      if (hasInlineValue) {
        error = "--quiet takes no value";
        return false;
      }
      r.quiet = true;
      continue;
    }
    static const std::set<std::string> kValued = {"--layout", "--interp", "--scheme", "--seed", "--preset",
                                                  "--size", "--width", "--height", "--aa", "--tiling",
                                                  "--repeats", "--save-preset", "--plugin", "-o"};
    static const std::set<std::string> kFormValued = {"--layout", "--seed", "--preset", "-o"};
    // Comes before the test for unknown options, so that "form --size 5" is told the option does
    // not apply, while "form --foo" is told it is unknown.
    if (form && kValued.count(name) != 0 && kFormValued.count(name) == 0) {
      error = name + " does not apply to form";
      return false;
    }
    // Neither verb takes positional arguments, so a word without a dash, as in "render a.png", is
    // refused here too.
    if (kValued.count(name) == 0) {
      error = name.rfind("-", 0) == 0 ? "unknown option '" + name + "' for " + command
                                      : "unexpected argument '" + name + "'";
      return false;
    }
    if (!seen.insert(name).second) {
      error = name + " given twice";
      return false;
    }
    if (!TakeValue(args, i, name, hasInlineValue, value, error)) return false;

    if (name == "--layout") {
      r.layout = value;
    } else if (name == "--interp") {
      r.interp = value;
    } else if (name == "--scheme") {
      r.scheme = value;
    } else if (name == "--seed") {
      if (!ParseInt(value, r.seed)) {
        error = "--seed needs a whole number from -2147483648 to 2147483647, not '" + ShownValue(value) + "'";
        return false;
      }
      r.hasSeed = true;
    } else if (name == "--preset") {
      r.presetFile = value;
    } else if (name == "--size" || name == "--width" || name == "--height") {
      unsigned n = 0;
      const unsigned most = name == "--size" ? kMaxCliLongerSide : kMaxCliPictureSide;
      const bool whole = ParseWhole(value, n);
      if (!whole || n < 1 || n > most) {
        error = StrPrintf("%s needs a number of pixels from 1 to %u, not '%s'", name.c_str(), most,
                          ShownValue(value).c_str());
        // The hint is only for a whole number that is too large: "--size 12000" gets it, "--size
        // 0" and "--size abc" do not.
        if (name == "--size" && whole && n > most) {
          error += StrPrintf(" (a picture holds at most %llu pixels; a narrower one may be longer, by --width "
                             "and --height)",
                             kMaxCliPicturePixels);
        }
        return false;
      }
      (name == "--size" ? r.size : name == "--width" ? r.width : r.height) = n;
    } else if (name == "--aa") {
      // Compared as text, so "04" and "+2" are refused, and the one character left gives the
      // level: '4' - '0' is 4.
      if (value != "1" && value != "2" && value != "4") {
        error = "--aa needs 1, 2 or 4, not '" + ShownValue(value) + "'";
        return false;
      }
      r.aaLevel = value[0] - '0';
    } else if (name == "--tiling") {
      const std::string v = ToLowerAscii(value);
      if (v == "off") {
        r.tiling = TG_OFF;
      } else if (v == "normal") {
        r.tiling = TG_NORMAL;
      } else if (v == "xshift") {
        r.tiling = TG_XSHIFT;
      } else if (v == "yshift") {
        r.tiling = TG_YSHIFT;
      } else {
        error = "--tiling needs off, normal, xshift or yshift, not '" + ShownValue(value) + "'";
        return false;
      }
    } else if (name == "--repeats") {
      // The x may be a capital: in "3X2" it is found at position 1, leaving "3" and "2". With
      // either side empty, as in "x2" or "3x", ParseWhole refuses it.
      const std::size_t x = ToLowerAscii(value).find('x');
      unsigned a = 0;
      unsigned b = 0;
      if (x == std::string::npos || !ParseWhole(value.substr(0, x), a) || !ParseWhole(value.substr(x + 1), b) ||
          a < 1 || a > 7 || b < 1 || b > 7) {
        error = "--repeats needs XxY with X and Y from 1 to 7, not '" + ShownValue(value) + "'";
        return false;
      }
      r.xRepeats = static_cast<int>(a);
      r.yRepeats = static_cast<int>(b);
      // Tells a typed 1x1 from no --repeats at all.
      r.hasRepeats = true;
    } else if (name == "--save-preset") {
      if (IsOtherFileType(value)) {
        // There is a dot to find here, since IsOtherFileType is true only for a name that has one
        // in its last part.
        error = "--save-preset writes a text image preset (FILE.TPR), not a '" +
                value.substr(value.find_last_of('.')) + "' file: '" + ShownValue(value) + "'";
        return false;
      }
      r.savePresetFile = value;
    } else if (name == "--plugin") {
      r.pluginOutput = value;
    } else if (name == "-o") {
      r.outputFile = value;
    }
  }

  // form does not accept --plugin, so it needs -o without exception; render may do with --plugin
  // alone.
  if (r.outputFile.empty() && (form || r.pluginOutput.empty())) {
    error = form ? "form needs an output file: -o FILE" : "render needs an output file: -o FILE";
    return false;
  }
  if (form) {
    if (!r.presetFile.empty() && (!r.layout.empty() || r.hasSeed)) {
      error = "--preset fixes the layout and seed: --layout and --seed do not go with it";
      return false;
    }
    out.command = CliCommand::Form;
    return true;
  }
  // Zero stands for not given, as the loop refuses a typed 0 for all three.
  if (r.size != 0 && (r.width != 0 || r.height != 0)) {
    error = "--size and --width/--height exclude each other";
    return false;
  }
  // True when just one of the two was given.
  if ((r.width != 0) != (r.height != 0)) {
    error = "--width and --height go together";
    return false;
  }
  // Widened before multiplying, because 100000 x 100000 is ten thousand million and would wrap in
  // 32 bits. By the limit in the usage text, 20000 x 6000 (120000000) passes and 20000 x 7000
  // (140000000) is refused, though either side alone is allowed.
  if (static_cast<unsigned long long>(r.width) * r.height > kMaxCliPicturePixels) {
    error = StrPrintf("--width %u and --height %u make %llu pixels, and a picture holds at most %llu", r.width,
                      r.height, static_cast<unsigned long long>(r.width) * r.height, kMaxCliPicturePixels);
    return false;
  }
  if (!r.presetFile.empty() && (!r.layout.empty() || !r.interp.empty() || !r.scheme.empty() || r.hasSeed)) {
    error = "--preset fixes the layout, interpretation, scheme and seeds: --layout, --interp, --scheme and "
            "--seed do not go with it";
    return false;
  }
  // "--tiling off --repeats 1x1" passes, as one copy needs no tiling; 2x1 or 1x2 is enough to be
  // refused.
  if (r.tiling == TG_OFF && (r.xRepeats > 1 || r.yRepeats > 1)) {
    error = "--repeats above 1x1 need tiling (--tiling normal, xshift or yshift)";
    return false;
  }
  out.command = CliCommand::Render;
  return true;
}
