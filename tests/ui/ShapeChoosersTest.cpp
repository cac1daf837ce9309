// The shape choosers: each runs on the opener's copy and hands it back only
// after OK. The catalogue is lent a category whose first shape in the
// catalogue's order is not the first the sorted lists show; other tests may
// have added the Shapes folder, so only lent and built-in names are pinned.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/frame/ShapeChoosers.h"
#include "generators/CatalogTestKit.h"
#include "ui/ChooserTestSupport.h"
#include "ui/DialogTestSupport.h"

namespace {

using interp_test::kTallPoints;
using interp_test::kWidePoints;
using interp_test::ScopedCatalogShapes;

QImage PreviewIn(QDialog& d, int id) { return d.findChild<ShapePreview*>(QString::number(id))->Render(); }

// A shape's outline as a 140-pixel preview shows it; a white square for none.
QImage OutlineOf(const char* fullName) {
  return SettingsDialog::RenderShape(fullName != nullptr ? g_ShapeCatalog.FindShapeByName(fullName) : nullptr, 140,
                                     140);
}

std::vector<std::string> Names(const CSzArray& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetStringAt(static_cast<unsigned>(i)));
  return out;
}

CSzArray ListOfNames(std::initializer_list<const char*> names) {
  CSzArray list;
  for (const char* n : names) list.AddString(n);
  return list;
}

std::string RecordText(const CShapeData& d) {
  return StrPrintf("%s %g %g %g %g | %g %g %g %g | %g %g %g %g", d.m_szFullName.c_str(), d.m_Width, d.m_Height,
                   d.m_LineWidth, d.m_SizeVar, d.m_WidthMin, d.m_WidthMax, d.m_HeightMin, d.m_HeightMax,
                   d.m_LineWidthMin, d.m_LineWidthMax, d.m_SizeVarMin, d.m_SizeVarMax);
}

class ShapeChoosers : public ::testing::Test {
 protected:
  ShapeChoosers() { UiTestApp(); }

  // TREES lists PINE first, the sorted list ELM.
  ScopedCatalogShapes m_Shapes{
      {{"TREES\\PINE", kTallPoints}, {"TREES\\ELM", kWidePoints}, {"LEAVES\\OAK", kWidePoints}}};
  ScriptRunner m_Runner;
};

CShapeData IvyRecord() {
  CShapeData d;
  d.m_szFullName = "LEAVES\\IVY";
  d.m_Width = 0.05;
  d.m_Height = 0.07;
  d.m_LineWidth = 0.002;
  d.m_SizeVar = 0.25;
  d.m_WidthMax = 0.3;
  d.m_HeightMax = 0.2;
  return d;
}

TEST_F(ShapeChoosers, ChooseShapeOpensOnTheRecordAndOkWritesItBackUnchanged) {
  const CShapeData input = IvyRecord();
  CShapeData record = input;
  m_Runner.subScript = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Choose a shape");
    EXPECT_EQ(Selected(d, 1419), "LEAVES");
    EXPECT_EQ(Selected(d, 1460), "IVY");
    EXPECT_EQ(PreviewIn(d, 1461), OutlineOf("LEAVES\\IVY"));
    EXPECT_NE(PreviewIn(d, 1461), OutlineOf(nullptr));
    EXPECT_EQ(EditText(d, 1042), "0.0500");
    EXPECT_EQ(EditText(d, 1043), "0.0700");
    EXPECT_EQ(EditText(d, 1244), "0.00200") << "five decimals";
    EXPECT_EQ(EditText(d, 1294), "0.2500");
    return true;
  };
  EXPECT_TRUE(RunShapeRecordChooser(nullptr, record));
  EXPECT_EQ(m_Runner.subRuns, 1);
  EXPECT_EQ(RecordText(record), RecordText(input));
  EXPECT_TRUE(Messages().Texts().empty());
}

// A category choice makes its first shape in the catalogue's order the
// chosen one; typed values clamp to the record's own ranges, and a value
// outside them is clamped as soon as the dialog opens.
TEST_F(ShapeChoosers, ChooseShapeTakesTheCategoryFirstShapeAndClampsToTheRecord) {
  CShapeData record = IvyRecord();
  record.m_SizeVar = 3.0;  // above m_SizeVarMax
  m_Runner.subScript = [](QDialog& d) {
    PickIn(d, 1419, "TREES");
    EXPECT_EQ(Items(d, 1460), (std::vector<std::string>{"ELM", "PINE"}));
    EXPECT_EQ(Selected(d, 1460), "PINE");
    EXPECT_EQ(PreviewIn(d, 1461), OutlineOf("TREES\\PINE"));
    TypeAndLeaveIn(d, 1042, "0.9");
    EXPECT_EQ(EditText(d, 1042), "0.3000");
    TypeAndLeaveIn(d, 1043, "-1");
    PickIn(d, 1460, "ELM");
    EXPECT_EQ(PreviewIn(d, 1461), OutlineOf("TREES\\ELM"));
    return true;
  };
  ASSERT_TRUE(RunShapeRecordChooser(nullptr, record));
  EXPECT_EQ(record.m_szFullName, "TREES\\ELM");
  EXPECT_EQ(record.m_Width, 0.3);
  EXPECT_EQ(record.m_Height, record.m_HeightMin);
  EXPECT_EQ(record.m_SizeVar, 1.0);
  EXPECT_EQ(record.m_LineWidth, 0.002);
}

TEST_F(ShapeChoosers, ChooseShapeCancelLeavesTheOpenerRecord) {
  const CShapeData input = IvyRecord();
  CShapeData record = input;
  m_Runner.subScript = [](QDialog& d) {
    PickIn(d, 1419, "TREES");
    for (int edit : {1042, 1043, 1244, 1294}) TypeAndLeaveIn(d, edit, "0.001");
    return false;
  };
  EXPECT_FALSE(RunShapeRecordChooser(nullptr, record));
  EXPECT_EQ(RecordText(record), RecordText(input));
}

// A name whose category the catalogue lacks, or that has no category at
// all: nothing is selected, the preview stays white after one report of the
// missing shape, and OK keeps the name.
TEST_F(ShapeChoosers, ChooseShapeKeepsANameTheCatalogueLacks) {
  for (const char* name : {"GONE\\X", "IVY", ""}) {
    SCOPED_TRACE(name);
    Messages().Clear();
    CShapeData record = IvyRecord();
    record.m_szFullName = name;
    m_Runner.subScript = [](QDialog& d) {
      EXPECT_EQ(Selected(d, 1419), "");
      EXPECT_TRUE(Items(d, 1460).empty());
      EXPECT_EQ(PreviewIn(d, 1461), OutlineOf(nullptr));
      return true;
    };
    ASSERT_TRUE(RunShapeRecordChooser(nullptr, record));
    EXPECT_EQ(record.m_szFullName, name);
    EXPECT_EQ(Messages().Texts().size(), std::string(name) == "GONE\\X" ? 1u : 0u);
  }
}

// "Add Shape --->" twice warns the second time; the added name is the
// selected entry although the list sorts it below others; "Add All
// Shapes --->" adds only what is missing, silently. OK hands the list back in
// the order added.
TEST_F(ShapeChoosers, ShapeListAddsEachNameOnce) {
  CSzArray list = ListOfNames({"LEAVES\\OAK"});
  m_Runner.subScript = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Create a list of shapes");
    const std::vector<std::string> categories = Items(d, 1419);
    EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end()));
    EXPECT_NE(std::find(categories.begin(), categories.end(), "TREES"), categories.end());
    EXPECT_EQ(Selected(d, 1419), categories.front());
    EXPECT_EQ(Selected(d, 1421), "LEAVES\\OAK");
    EXPECT_EQ(PreviewIn(d, 1425), OutlineOf("LEAVES\\OAK"));
    PickIn(d, 1419, "TREES");
    EXPECT_EQ(Selected(d, 1420), "ELM") << "the first entry the list shows";
    PickIn(d, 1420, "PINE");
    EXPECT_EQ(PreviewIn(d, 1424), OutlineOf("TREES\\PINE"));
    ClickIn(d, 1422);
    EXPECT_EQ(Selected(d, 1421), "TREES\\PINE");
    EXPECT_EQ(PreviewIn(d, 1425), OutlineOf("TREES\\PINE"));
    EXPECT_TRUE(Messages().Texts().empty());
    ClickIn(d, 1422);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Shape TREES\\PINE is already in your list"});
    ClickIn(d, 1426);
    EXPECT_EQ(Items(d, 1421), (std::vector<std::string>{"LEAVES\\OAK", "TREES\\ELM", "TREES\\PINE"}));
    EXPECT_EQ(Messages().Texts().size(), 1u);
    return true;
  };
  ASSERT_TRUE(RunShapeListChooser(nullptr, list));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"LEAVES\\OAK", "TREES\\PINE", "TREES\\ELM"}));
}

// Removing the last entry empties the list and its preview; a further
// removal warns; "FINISHED" hands the empty list over.
TEST_F(ShapeChoosers, ShapeListRemovesToEmpty) {
  CSzArray list = ListOfNames({"LEAVES\\IVY"});
  m_Runner.subScript = [](QDialog& d) {
    ClickIn(d, 1423);
    EXPECT_TRUE(Items(d, 1421).empty());
    EXPECT_EQ(PreviewIn(d, 1425), OutlineOf(nullptr));
    EXPECT_TRUE(Messages().Texts().empty());
    ClickIn(d, 1423);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"You don't have any shapes in your list to remove"});
    return true;
  };
  ASSERT_TRUE(RunShapeListChooser(nullptr, list));
  EXPECT_EQ(list.GetCount(), 0);
}

// An entry the catalogue lacks shows white after one report; Cancel hands
// back nothing, whatever was removed.
TEST_F(ShapeChoosers, ShapeListCancelKeepsTheOpenerList) {
  CSzArray list = ListOfNames({"GONE\\X", "LEAVES\\IVY"});
  m_Runner.subScript = [](QDialog& d) {
    EXPECT_EQ(Selected(d, 1421), "GONE\\X");
    EXPECT_EQ(PreviewIn(d, 1425), OutlineOf(nullptr));
    EXPECT_EQ(Messages().Texts().size(), 1u);
    ClickIn(d, 1427);
    EXPECT_TRUE(Items(d, 1421).empty());
    return false;
  };
  EXPECT_FALSE(RunShapeListChooser(nullptr, list));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"GONE\\X", "LEAVES\\IVY"}));
}

// Opened without a name: mixed shapes, the list greyed with its first entry
// selected, a white preview; OK answers mixed shapes.
TEST_F(ShapeChoosers, ShapeSelectorWithoutANameOpensOnMixedShapes) {
  std::string name;
  m_Runner.subScript = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Select shapes (TREES)");
    EXPECT_TRUE(IsCheckedIn(d, 1301));
    EXPECT_FALSE(IsCheckedIn(d, 1302));
    EXPECT_FALSE(ListOf(d, 1296)->isEnabled());
    EXPECT_EQ(Items(d, 1296), (std::vector<std::string>{"ELM", "PINE"}));
    EXPECT_EQ(Selected(d, 1296), "ELM");
    EXPECT_EQ(PreviewIn(d, 1299), OutlineOf(nullptr));
    return true;
  };
  ASSERT_TRUE(RunShapeSelector(nullptr, "TREES", name));
  EXPECT_EQ(name, "");
}

// Opened with a name: single shape, that name selected and shown. What OK
// answers after the user's clicks.
TEST_F(ShapeChoosers, ShapeSelectorAnswersTheSingleChoiceOrMixedShapes) {
  struct Case {
    const char* what;
    std::function<void(QDialog&)> clicks;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {"untouched", [](QDialog&) {}, "IVY"},
      {"another leaf", [](QDialog& d) { PickIn(d, 1296, "OAK"); }, "OAK"},
      {"mixed",
       [](QDialog& d) {
         PickIn(d, 1296, "OAK");
         ClickIn(d, 1301);
       },
       ""},
      {"mixed, then single again",
       [](QDialog& d) {
         PickIn(d, 1296, "OAK");
         ClickIn(d, 1301);
         EXPECT_EQ(PreviewIn(d, 1299), OutlineOf(nullptr));
         ClickIn(d, 1302);
         EXPECT_TRUE(ListOf(d, 1296)->isEnabled());
         EXPECT_EQ(PreviewIn(d, 1299), OutlineOf("LEAVES\\OAK"));
       },
       "OAK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = "IVY";
    m_Runner.subScript = [&](QDialog& d) {
      EXPECT_TRUE(IsCheckedIn(d, 1302));
      EXPECT_TRUE(ListOf(d, 1296)->isEnabled());
      EXPECT_EQ(Selected(d, 1296), "IVY");
      EXPECT_EQ(PreviewIn(d, 1299), OutlineOf("LEAVES\\IVY"));
      c.clicks(d);
      return true;
    };
    ASSERT_TRUE(RunShapeSelector(nullptr, "LEAVES", name));
    EXPECT_EQ(name, c.answer);
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

// A name the category lacks opens in single mode with nothing selected: the
// preview reports the missing shape once and stays white, and OK answers
// mixed shapes. Cancel answers nothing.
TEST_F(ShapeChoosers, ShapeSelectorWithAnUnknownNameSelectsNothing) {
  std::string name = "BIRCH";
  m_Runner.subScript = [](QDialog& d) {
    EXPECT_TRUE(IsCheckedIn(d, 1302));
    EXPECT_EQ(Selected(d, 1296), "");
    EXPECT_EQ(PreviewIn(d, 1299), OutlineOf(nullptr));
    EXPECT_EQ(Messages().Texts().size(), 2u);
    EXPECT_TRUE(Messages().Contains("Could not find shape BIRCH in category LEAVES"));
    return true;
  };
  ASSERT_TRUE(RunShapeSelector(nullptr, "LEAVES", name));
  EXPECT_EQ(name, "");

  name = "IVY";
  m_Runner.subScript = [](QDialog& d) {
    PickIn(d, 1296, "OAK");
    return false;
  };
  EXPECT_FALSE(RunShapeSelector(nullptr, "LEAVES", name));
  EXPECT_EQ(name, "IVY");
}

TEST_F(ShapeChoosers, ShapeSelectorOfAnEmptyCategoryCancelsBeforeItShows) {
  std::string name = "IVY";
  EXPECT_FALSE(RunShapeSelector(nullptr, "NOPE", name));
  EXPECT_EQ(m_Runner.subRuns, 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"No shapes for <NOPE> found"});
  EXPECT_EQ(name, "IVY");
}

}  // namespace
