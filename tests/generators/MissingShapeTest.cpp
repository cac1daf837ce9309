#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/AppServices.h"
#include "foundation/PresetLines.h"
#include "generators/InterpTestKit.h"

using namespace interp_test;

// Every interpretation that looks a catalogue shape up by a name its preset
// gives, each with a name the catalogue lacks. Floral and Graphic leaved draw
// the picture without what needs the shape and say so in one note for the
// whole drawing, however many flowers or branches meet it; Paisley and
// Gradient Shapes stop the picture with their error, as they always have.
TEST(MissingCatalogShape, ThePictureIsDrawnWithOneNoteOrStopsWithItsError) {
  struct Case {
    const char* what;
    int id;
    std::string preset;
    std::string note;         // empty: the picture stops with an error
    const char* drawnCall;    // a device call the picture still makes
  };
  const std::string floral =
      "m_iNumPetals=5\nm_iLeafDensity=80\nm_iFlowerDensity=100\nm_eBranchType=0\nm_ArcLength=0.1\n"
      "m_ArcBulge=0.5\nm_Curviness=0.5\nm_ArcWidth=0.4\nm_FlowerInnerRadius=0.02\nm_FlowerOuterRadius=0.03\n"
      "m_LeafLength=0.05\nm_OutlineWidth=0.002\n";
  const Case cases[] = {
      {"Floral, petal", 24, floral + "m_szLeafShape=IVY\nm_szPetalShape=NOSUCH.DXF\n",
       "Could not find petal shape NOSUCH.DXF. The picture is drawn without its flowers.", "GradientFill"},
      {"Floral, leaf", 24, floral + "m_szLeafShape=NOSUCH.DXF\nm_szPetalShape=FOLENA\n",
       "Could not find Leaf shape NOSUCH.DXF. The picture is drawn without its branches.", "GradientFill"},
      {"Graphic leaved", 4, "m_BranchWidth=0.003\nm_IntLeafDensity=80\nm_szIntLeafName=NOSUCH.DXF\n",
       "Could not find leaf shape: <NOSUCH.DXF>! The picture is drawn without its leaves.", "Line"},
      {"Paisley", 27, "m_LineShpData__m_szFullName=LEAVES\\NOSUCH.DXF\n", "", nullptr},
      {"Gradient Shapes", 26, "m_PointShapeList_Count=1\nm_PointShapeList_0_SzArray=LEAVES\\NOSUCH.DXF\n", "", nullptr},
  };
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  const CTeskColScheme colours(scheme.get(), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto gen = LoadGen(c.id, c.preset);
    gen->m_bRandomizeOnBuild = false;
    const CTeskInterp interp(gen.get(), 5);
    g_Logger.ResetForTest();
    Messages().Clear();
    std::vector<std::string> notes;
    SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
    Recorder rec;
    const bool drawn = DrawFixedForm(&rec.dest, kDevice, interp, colours);
    SetPresetNoteListener({});
    EXPECT_FALSE(g_bAbort.load());
    EXPECT_TRUE(Messages().Texts().empty());
    if (c.note.empty()) {
      EXPECT_TRUE(g_Logger.IsErrorPending());
      EXPECT_NE(g_Logger.GetPendingErrorText().find("NOSUCH.DXF"), std::string::npos)
          << g_Logger.GetPendingErrorText();
      EXPECT_TRUE(notes.empty());
    } else {
      EXPECT_TRUE(drawn);
      EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
      EXPECT_EQ(notes, std::vector<std::string>{c.note});
      EXPECT_GT(rec.Count(c.drawnCall), 0u);
    }
    g_Logger.ResetForTest();
  }
}
