// zembrax-cli form: the form alone as DXF, PostScript or EPS, the same bytes
// as the form export writes, from a layout and seed or from a preset.
#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"
#include "vector/DxfFile.h"
#include "vector/FormExport.h"

namespace {
namespace fs = std::filesystem;
}  // namespace

TEST(CliForm, WritesTheFormAsTheExportDoes) {
  CliSandbox box;
  auto gen = CAsLayGen::MakeDefaultLayGen(13);
  ASSERT_NE(gen, nullptr);
  CTeskLay form(gen.get(), 5);
  TempDir dir;
  ASSERT_TRUE(WriteDXFLayout(form, (dir / "want.dxf").string()));

  CliResult r = box.Run({"form", "--layout", "13", "--seed", "5", "-o", (box / "f.dxf").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // It says what it wrote, as every verb does, unless quiet.
  EXPECT_EQ(r.err, "zembrax-cli: wrote " + (box / "f.dxf").string() + "\n");
  EXPECT_EQ(ReadFileBytes(box / "f.dxf"), ReadFileBytes(dir / "want.dxf"));
  CDxfFile back;
  EXPECT_TRUE(back.ReadFile((box / "f.dxf").string()));
  EXPECT_GT(back.GetEntityCount(), 0u);

  r = box.Run({"form", "--layout", gen->GetLayoutName(), "--seed", "5", "--quiet", "-o", (box / "f.ps").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(box / "f.ps"), FormPostScriptText(form, false));
  r = box.Run({"form", "--layout", "13", "--seed", "5", "-o", (box / "f.EPS").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(box / "f.EPS"), FormPostScriptText(form, false, true));
  RenderInGhostscriptAtEnd(box / "f.ps");
  RenderInGhostscriptAtEnd(box / "f.EPS");

  // A form preset gives the same form.
  form.SaveToPreset(dir / "form.lpr");
  r = box.Run({"form", "--preset", (dir / "form.lpr").string(), "-o", (box / "p.dxf").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(box / "p.dxf"), ReadFileBytes(dir / "want.dxf"));

  // Without a seed one is drawn and printed.
  r = box.Run({"form", "--layout", "13", "-o", (box / "n.dxf").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("seed ", 0), 0u);
}

TEST(CliForm, Failures) {
  CliSandbox box;
  WriteFileBytes(box / "notes.txt", "m_iSeed=1\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* err;
  } cases[] = {
      {{"form", "--layout", "13", "-o", "f.png"}, 2, "unknown form output type '.png'"},
      {{"form", "--layout", "13", "--interp", "1", "-o", "f.dxf"}, 2, "--interp does not apply to form"},
      {{"form", "--layout", "13"}, 2, "form needs an output file"},
      {{"form", "--preset", "x.lpr", "--seed", "1", "-o", "f.dxf"}, 2, "--preset fixes the layout and seed"},
      {{"form", "--preset", "missing.lpr", "-o", "f.dxf"}, 1, "it does not exist"},
      {{"form", "--layout", "nosuch", "-o", "f.dxf"}, 2, "unknown layout 'nosuch'"},
      {{"form", "--preset", (box / "notes.txt").string(), "-o", "f.dxf"}, 2, "is neither a form preset (.LPR) nor"},
      {{"form", "--layout", "13", "-o", "no/folder/f.dxf"}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, c.code) << args.back() << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

// A form with nothing in it is refused as a picture's form is: exit 1 with
// the engine's reason, and no file. The notes of the run are shown, with
// its error or without one.
TEST(CliForm, AFormThatCannotBeBuiltIsRefusedAndWritesNothing) {
  CliSandbox box;
  // The first run fills the data folder; then the user forms are taken away.
  box.PlantSetting("ASLAYGEN", "0");
  const CliResult drawn = box.Run({"form", "--layout", "13", "--seed", "5", "-o", (box / "ok.dxf").string()});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_NE(drawn.err.find("note: ASLAYGEN out of range in INI file: 0"), std::string::npos) << drawn.err;
  EXPECT_TRUE(fs::exists(box / "ok.dxf"));
  const fs::path userForms = box / "data" / "Halvek Software" / "Zembrax9" / "UserForms";
  ASSERT_TRUE(fs::is_directory(userForms));
  for (const auto& e : fs::directory_iterator(userForms)) fs::remove(e.path());

  WriteFileBytes(box / "empty.dxf", "");
  WriteFileBytes(box / "binary.dxf", std::string("\x00\x01\xFF\xFE\x7F", 5) + std::string(600, '\x80'));
  WriteFileBytes(box / "foreign.wmf", "a letter, not a drawing\n");
  TempDir dir;
  auto userForm = CAsLayGen::MakeDefaultLayGen(25);
  ASSERT_NE(userForm, nullptr);
  CTeskLay(userForm.get(), 1).SaveToPreset(dir / "user.lpr");
  const std::string userText = ReadFileBytes(dir / "user.lpr");
  auto textual = CAsLayGen::MakeDefaultLayGen(47);
  ASSERT_NE(textual, nullptr);
  CTeskLay(textual.get(), 1).SaveToPreset(dir / "text.lpr");
  std::string blanks = ReadFileBytes(dir / "text.lpr");
  for (const char* key : {"m_csText1", "m_csText2", "m_csText3"}) blanks = WithValue(blanks, key, "   ");

  struct Case {
    const char* what;
    std::string preset;  // empty: the layout given by name
  } cases[] = {
      {"missing file", WithValue(userText, "m_szFullFileName", (box / "missing.dxf").string())},
      {"empty file", WithValue(userText, "m_szFullFileName", (box / "empty.dxf").string())},
      {"binary file", WithValue(userText, "m_szFullFileName", (box / "binary.dxf").string())},
      {"foreign file", WithValue(userText, "m_szFullFileName", (box / "foreign.wmf").string())},
      {"blank text", blanks},
      {"empty user-forms folder", ""},
  };
  for (const Case& c : cases) {
    for (const char* out : {"f.dxf", "f.ps"}) {
      SCOPED_TRACE(std::string(c.what) + " " + out);
      std::vector<std::string> args = {"form", "-o", (box / out).string()};
      if (c.preset.empty()) {
        args.insert(args.end(), {"--layout", "User Form", "--seed", "1"});
      } else {
        WriteFileBytes(box / "p.lpr", c.preset);
        args.insert(args.end(), {"--preset", (box / "p.lpr").string()});
      }
      const CliResult r = box.Run(args);
      EXPECT_EQ(r.exitCode, 1);
      std::vector<std::string> lines = SplitLines(r.err);
      // A run that reads the settings says their note before its error.
      if (c.preset.empty()) {
        ASSERT_EQ(lines.size(), 2u) << r.err;
        EXPECT_EQ(lines[0], "zembrax-cli: note: ASLAYGEN out of range in INI file: 0");
        lines.erase(lines.begin());
      }
      ASSERT_EQ(lines.size(), 1u) << r.err;
      // The reason follows what could not be done.
      EXPECT_NE(lines[0].find(c.preset.empty() ? "cannot make the form: " : "cannot read the preset '"),
                std::string::npos)
          << lines[0];
      if (!c.preset.empty()) {
        EXPECT_NE(lines[0].find("': "), std::string::npos) << lines[0];
      }
      EXPECT_FALSE(fs::exists(box / out));
    }
  }
}

// A form that lays out nothing is said in one wording by form and render.
TEST(CliForm, AnEmptyFormIsSaidAsRenderSaysIt) {
  CliSandbox box;
  const fs::path drawn = box / "drawn.TPR";
  const CliResult made = box.Run({"render", "--layout", "Serpentine", "--seed", "3", "--size", "16", "--quiet", "-o",
                                  (box / "drawn.bmp").string(), "--save-preset", drawn.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const fs::path empty = box / "empty.TPR";
  WriteFileBytes(empty, WithValue(WithValue(ReadFileBytes(drawn), "m_iNumDotTraces", "0"), "m_iNumLineTraces", "0"));
  const std::string said =
      "zembrax-cli: cannot read the preset '" + empty.string() + "': its form (Serpentine) lays out no shapes\n";
  for (const std::string verb : {"form", "render"}) {
    SCOPED_TRACE(verb);
    const fs::path out = box / (verb == "form" ? "out.dxf" : "out.bmp");
    const CliResult r = box.Run({verb, "--preset", empty.string(), "-o", out.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, said);
    EXPECT_FALSE(fs::exists(out));
  }
}
