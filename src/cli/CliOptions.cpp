#include "cli/CliOptions.h"

#include <set>

#include "foundation/Format.h"
#include "model/TileGeom.h"

namespace {

const char* const kUsage =
    "Usage:\n"
    "  zembrax-cli render [--layout ID|NAME] [--interp ID|NAME] [--scheme ID|NAME]\n"
    "                     [--seed N] [--preset FILE.TPR] [--size PX | --width W --height H]\n"
    "                     [--aa 1|2|4] [--tiling off|normal|xshift|yshift] [--repeats XxY]\n"
    "                     [--save-preset FILE.TPR] [--quiet] -o FILE\n"
    "  zembrax-cli form [--layout ID|NAME] [--seed N] [--preset FILE.LPR|FILE.TPR]\n"
    "                   -o FILE.dxf|.ps|.eps\n"
    "  zembrax-cli list layouts|interps|schemes\n"
    "  zembrax-cli --help | --version\n"
    "\n"
    "render draws one picture into FILE; its extension chooses the type:\n"
    "  .png .bmp .jpg .tga .pcx .gif .tif for pictures, .ps .eps for PostScript.\n"
    "  --seed N        form seed N, colour scheme N+1, interpretation N+2;\n"
    "                  without it a new seed is drawn and printed.\n"
    "  --preset FILE   draws the picture of an image preset (its types, seeds and\n"
    "                  aspect); --layout, --interp, --scheme and --seed do not apply.\n"
    "  --size PX       the longer side of the whole picture in pixels.\n"
    "  --width, --height  the whole picture's size; they also set its aspect.\n"
    "  --aa            anti-aliasing level (pictures above 10000 pixels a side\n"
    "                  are drawn at a lower level).\n"
    "  --repeats XxY   copies of the tile across and down, 1..7 each (needs tiling).\n"
    "  --save-preset   also writes the picture's image preset.\n"
    "  --quiet         no progress on stderr.\n"
    "form writes the form alone, as the form export does: .dxf as a DXF drawing,\n"
    "  .ps and .eps as one page of its outlines. --seed N is the form seed; --preset\n"
    "  takes the form of a form preset (.LPR) or of an image preset (.TPR).\n"
    "Types not given come from the settings. list prints each type's id and name.\n"
    "Exit status: 0 done, 1 failed, 2 usage error, 130 interrupted.\n";

bool ParseWhole(const std::string& text, unsigned& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  return ParseUInt(text, out);
}

}  // namespace

const char* CliUsageText() { return kUsage; }

bool ParseCliArguments(const std::vector<std::string>& args, CliArguments& out, std::string& error) {
  out = CliArguments{};
  if (args.empty()) {
    error = "no command given";
    return false;
  }
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    if (args.size() > 1) {
      error = "--help takes no arguments";
      return false;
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
  if (command == "list") {
    if (args.size() != 2) {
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
    out.command = CliCommand::List;
    return true;
  }
  if (command != "render" && command != "form") {
    error = "unknown command '" + command + "'";
    return false;
  }
  const bool form = command == "form";

  RenderOptions& r = out.render;
  std::set<std::string> seen;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasInlineValue = false;
    if (name.rfind("--", 0) == 0) {
      const std::size_t eq = name.find('=');
      if (eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasInlineValue = true;
      }
    }
    if (name == "--output") name = "-o";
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
                                                  "--repeats", "--save-preset", "-o"};
    static const std::set<std::string> kFormValued = {"--layout", "--seed", "--preset", "-o"};
    if (form && kValued.count(name) != 0 && kFormValued.count(name) == 0) {
      error = name + " does not apply to form";
      return false;
    }
    if (kValued.count(name) == 0) {
      error = name.rfind("-", 0) == 0 ? "unknown option '" + name + "'" : "unexpected argument '" + name + "'";
      return false;
    }
    if (!seen.insert(name).second) {
      error = name + " given twice";
      return false;
    }
    if (!hasInlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      value = args[++i];
    }
    if (value.empty()) {
      error = name + " needs a value";
      return false;
    }

    if (name == "--layout") {
      r.layout = value;
    } else if (name == "--interp") {
      r.interp = value;
    } else if (name == "--scheme") {
      r.scheme = value;
    } else if (name == "--seed") {
      if (!ParseInt(value, r.seed)) {
        error = "--seed needs a whole number from -2147483648 to 2147483647, not '" + value + "'";
        return false;
      }
      r.hasSeed = true;
    } else if (name == "--preset") {
      r.presetFile = value;
    } else if (name == "--size" || name == "--width" || name == "--height") {
      unsigned n = 0;
      if (!ParseWhole(value, n) || n < 1 || n > kMaxCliPictureSide) {
        error = StrPrintf("%s needs a number of pixels from 1 to %u, not '%s'", name.c_str(), kMaxCliPictureSide,
                          value.c_str());
        return false;
      }
      (name == "--size" ? r.size : name == "--width" ? r.width : r.height) = n;
    } else if (name == "--aa") {
      if (value != "1" && value != "2" && value != "4") {
        error = "--aa needs 1, 2 or 4, not '" + value + "'";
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
        error = "--tiling needs off, normal, xshift or yshift, not '" + value + "'";
        return false;
      }
    } else if (name == "--repeats") {
      const std::size_t x = ToLowerAscii(value).find('x');
      unsigned a = 0;
      unsigned b = 0;
      if (x == std::string::npos || !ParseWhole(value.substr(0, x), a) || !ParseWhole(value.substr(x + 1), b) ||
          a < 1 || a > 7 || b < 1 || b > 7) {
        error = "--repeats needs XxY with X and Y from 1 to 7, not '" + value + "'";
        return false;
      }
      r.xRepeats = static_cast<int>(a);
      r.yRepeats = static_cast<int>(b);
      r.hasRepeats = true;
    } else if (name == "--save-preset") {
      r.savePresetFile = value;
    } else if (name == "-o") {
      r.outputFile = value;
    }
  }

  if (r.outputFile.empty()) {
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
  if (r.size != 0 && (r.width != 0 || r.height != 0)) {
    error = "--size and --width/--height exclude each other";
    return false;
  }
  if ((r.width != 0) != (r.height != 0)) {
    error = "--width and --height go together";
    return false;
  }
  if (!r.presetFile.empty() && (!r.layout.empty() || !r.interp.empty() || !r.scheme.empty() || r.hasSeed)) {
    error = "--preset fixes the layout, interpretation, scheme and seeds: --layout, --interp, --scheme and "
            "--seed do not go with it";
    return false;
  }
  if (r.tiling == TG_OFF && (r.xRepeats > 1 || r.yRepeats > 1)) {
    error = "--repeats above 1x1 need tiling (--tiling normal, xshift or yshift)";
    return false;
  }
  out.command = CliCommand::Render;
  return true;
}
