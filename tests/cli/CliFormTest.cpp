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
  EXPECT_EQ(ReadFileBytes(box / "f.dxf"), ReadFileBytes(dir / "want.dxf"));
  CDxfFile back;
  EXPECT_TRUE(back.ReadFile((box / "f.dxf").string()));
  EXPECT_GT(back.GetEntityCount(), 0u);

  r = box.Run({"form", "--layout", gen->GetLayoutName(), "--seed", "5", "-o", (box / "f.ps").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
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
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* err;
  } cases[] = {
      {{"form", "--layout", "13", "-o", "f.png"}, 1, "unknown form output type '.png'"},
      {{"form", "--layout", "13", "--interp", "1", "-o", "f.dxf"}, 2, "--interp does not apply to form"},
      {{"form", "--layout", "13"}, 2, "form needs an output file"},
      {{"form", "--preset", "x.lpr", "--seed", "1", "-o", "f.dxf"}, 2, "--preset fixes the layout and seed"},
      {{"form", "--preset", "missing.lpr", "-o", "f.dxf"}, 1, "no such file"},
      {{"form", "--layout", "nosuch", "-o", "f.dxf"}, 1, "unknown layout 'nosuch'"},
      {{"form", "--layout", "13", "-o", "no/folder/f.dxf"}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, c.code) << args.back() << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}
