// The layouts that read the data folder (catalogue shapes, user forms and
// letter drawings), drawn from a fresh data folder that the start-up fills
// from the shipped data: seeds 1 to 20 each, with the Standard
// interpretation, every drawing without an error or a message. A damaged
// shape file there is told once at start-up and is no error of a picture.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/core/TolvaneApp.h"
#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/VectorFolders.h"
#include "generators/InterpTestKit.h"
#include "model/ShapeCatalog.h"
#include "platform/Settings.h"
#include "vector/ShapeFolder.h"

namespace fs = std::filesystem;

namespace {

std::string g_XdgData;

class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    g_XdgData = (m_Dir / "xdg").string();
    SetSettingsFilePath((m_Dir / "Zembrax9.ini").string());
    m_OldLookup = SetShellFolderLookup([](int csidl, std::string& path) {
      path = csidl == CSIDL_PERSONAL ? g_XdgData + "/Documents" : g_XdgData;
      return true;
    });
    // The shipped shapes join the catalogue for this test only.
    SetShapeFolderLoader([](const fs::path& folder) { return AddShapesFromDirectory(g_ShapeCatalog, folder); });
  }
  void TearDown() override {
    g_ShapeCatalog.RestoreTestMark(m_CatalogMark);
    g_Logger.ResetForTest();
    SetShapeFolderLoader(nullptr);
    SetShellFolderLookup(m_OldLookup);
    SetSettingsFilePath("");
    SetAppTempDir({});
    SetSchemesDir({});
    SetUserFormsDir({});
    SetDxfLettersDir({});
  }

  TempDir m_Dir;
  ShellFolderLookup m_OldLookup = nullptr;
  CShapeCatalog::TestMark m_CatalogMark = g_ShapeCatalog.GetTestMark();
};

TEST_F(ShippedData, FileLayoutsDrawTwentySeedsQuietly) {
  CTolvaneApp app;
  CTolvaneApp::StartOptions options;
  ASSERT_TRUE(app.InitInstance(options));
  ASSERT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
  // The shipped shapes are there, and more than a random shape list takes.
  ASSERT_GT(g_ShapeCatalog.GetNumShapes(), m_CatalogMark.entries + 12);

  constexpr int kSide = 24;
  const CMatrix device = interp_test::DeviceMatrix(kSide);
  auto interpGen = CAsIntGen::MakeDefaultInterpGen(1);
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  for (int id : {21, 36, 25, 47}) {
    auto layGen = CAsLayGen::MakeDefaultLayGen(id);
    ASSERT_NE(layGen, nullptr) << id;
    for (int seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(testing::Message() << layGen->GetLayoutName() << " / " << seed);
      CTeskLay form(layGen.get(), seed);
      EXPECT_GT(form.GetNumPrims(), 0u);
      CTeskColScheme scheme(schemeGen.get(), seed + 1);
      CTeskInterp interp(interpGen.get(), seed + 2);
      interp_test::Recorder rec(kSide);
      EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, device));
      EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
      EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
    }
  }
}

// The desktop program's start-up reading of the Shapes folder.
TEST_F(ShippedData, ADamagedShapeFileIsToldInOneBoxAtStartUpAndIsNoErrorOfAPicture) {
  const fs::path shapes = m_Dir / "xdg" / "Halvek Software" / "Zembrax9" / "Shapes";
  fs::create_directories(shapes / "GEOMETRIC");
  std::string lines = "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < 20; ++i) {
    lines += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(i) + "\n 20\n0\n 30\n0\n 11\n" + std::to_string(i + 1) +
             "\n 21\n1\n 31\n0\n";
  }
  WriteFileBytes(shapes / "GEOMETRIC" / "LINES.DXF", lines + "  0\nENDSEC\n  0\nEOF\n");
  const fs::path oldShapesDir = GetShapesDir();
  SetShapeFolderLoader(&LoadShapesFolderIntoCatalog);
  CTolvaneApp app;
  CTolvaneApp::StartOptions options;
  ASSERT_TRUE(app.InitInstance(options));
  SetShapesDir(oldShapesDir);
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  ASSERT_EQ(Messages().Texts().size(), 1u) << ::testing::PrintToString(Messages().Texts());
  EXPECT_EQ(Messages().Texts()[0], "The shape file '" + (shapes / "GEOMETRIC" / "LINES.DXF").string() +
                                       "' is left out of the shape catalogue: it holds no polyline that can be "
                                       "read.\n");
  EXPECT_GT(g_ShapeCatalog.GetNumShapes(), m_CatalogMark.entries + 12);
  Messages().Clear();
}

}  // namespace
