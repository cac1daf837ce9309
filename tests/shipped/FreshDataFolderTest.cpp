// A first start fills an empty data folder from the shipped data, after which
// every built layout and every built interpretation draws for seeds 1 to 20
// without a message: the shapes, forms, letters and pictures the generators
// ask for are all there. Each layout draws whole with the Standard
// interpretation; each interpretation draws a sample of a form from the
// layouts in turn (two primitives of each kind), which keeps the sweep quick
// however slow an interpretation is on a full form. Pictures are tiny and the
// colour schemes rotate so that the picture schemes take part.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/TolvaneApp.h"
#include "generators/InterpTestKit.h"
#include "foundation/AppServices.h"
#include "foundation/Files.h"
#include "foundation/VectorFolders.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/ShapeCatalog.h"
#include "platform/Settings.h"
#include "vector/ShapeFolder.h"

namespace fs = std::filesystem;
using namespace interp_test;

namespace {

std::string g_Xdg;

}  // namespace

TEST(ShippedData, EveryGeneratorDrawsQuietlyFromAFreshDataFolder) {
  TempDir dir;
  g_Xdg = (dir / "xdg").string();
  SetSettingsFilePath((dir / "Zembrax9.ini").string());
  const ShellFolderLookup oldLookup = SetShellFolderLookup([](int csidl, std::string& path) {
    path = csidl == CSIDL_PERSONAL ? g_Xdg + "/Documents" : g_Xdg;
    return true;
  });
  SetShapeFolderLoader(&LoadShapesFolderIntoCatalog);
  g_Logger.ResetForTest();
  Messages().Clear();
  {
    CTolvaneApp app;
    std::string error;
    ASSERT_TRUE(app.CreateDataFolders(ZX_SHIPPED_DATA_DIR, true, &error)) << error;
    // No word about empty folders: the shipped data is there.
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_GE(g_ShapeCatalog.GetNumShapesInCategory("FLAMES"), 12u);

    constexpr int kSide = 16;
    const CMatrix device = DeviceMatrix(kSide);
    const std::vector<int> layouts = BuiltLayoutIds();
    const std::vector<int> interps = BuiltInterpIds();
    ASSERT_FALSE(layouts.empty());
    ASSERT_FALSE(interps.empty());
    // The first two primitives of each kind.
    auto sample = [](const CTeskLay& form) {
      auto out = std::make_unique<CTeskLay>();
      std::map<int, int> taken;
      for (unsigned k = 0; k < form.GetNumPrims(); ++k) {
        const CGrafPrim* prim = form.GetShape(k);
        if (taken[prim->GetType()]++ < 2) out->AddPrimitive(*prim);
      }
      return out;
    };
    auto draw = [&](int layoutId, int interpId, int seed, bool whole) {
      auto layGen = CAsLayGen::MakeDefaultLayGen(layoutId);
      auto intGen = CAsIntGen::MakeDefaultInterpGen(interpId);
      auto schGen = CAsSchGen::MakeDefaultColGen(1 + seed % 4);
      ASSERT_TRUE(layGen && intGen && schGen);
      SCOPED_TRACE(testing::Message() << layGen->GetLayoutName() << " / " << intGen->GetInterpName() << " / " << seed);
      g_Logger.ResetForTest();
      Messages().Clear();
      CTeskLay form(layGen.get(), seed);
      CTeskColScheme scheme(schGen.get(), seed + 1);
      CTeskInterp interp(intGen.get(), seed + 2);
      Recorder rec(kSide);
      const std::unique_ptr<CTeskLay> part = whole ? nullptr : sample(form);
      EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, whole ? &form : part.get(), &scheme, device));
      EXPECT_TRUE(Messages().Texts().empty()) << Messages().Texts().front();
      EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    };
    const int standard = GetInterpNumFromString("Standard");
    for (int seed = 1; seed <= 20; ++seed) {
      for (int layoutId : layouts) draw(layoutId, standard, seed, true);
      for (std::size_t i = 0; i < interps.size(); ++i) draw(layouts[(i * 3 + seed) % layouts.size()], interps[i], seed, false);
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
  SetShapeFolderLoader(nullptr);
  SetShellFolderLookup(oldLookup);
  SetSettingsFilePath("");
  SetAppTempDir({});
  SetSchemesDir({});
  SetDxfLettersDir({});
}
