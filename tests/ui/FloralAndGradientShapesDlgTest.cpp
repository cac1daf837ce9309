// The floral and gradient shapes interpretation dialogs: shapes chosen by
// name from the catalogue. Their tables are covered by the tests over every
// dialog; here their own rules.
#include <algorithm>

#include <gtest/gtest.h>

#include "dialogs/frame/ShapeChoosers.h"
#include "generators/CatalogTestKit.h"
#include "generators/interps/ArcFlowersInt.h"
#include "generators/interps/GradientShapesInt.h"
#include "ui/DialogTestSupport.h"

namespace {

bool Enabled(SettingsDialog& d, int id) { return d.Control(id)->isEnabled(); }
const CVertList* Shown(SettingsDialog& d, int id) { return dynamic_cast<ShapePreview&>(*d.Control(id)).Shape(); }

// "Branch Bulge" serves arc and curve branches, "Curviness" curve branches;
// the choice reaches the generator at OK.
TEST(ArcFlowersDlg, BranchTypeEnablesBulgeAndCurviness) {
  for (const auto& [button, type, bulge, curve] :
       {std::tuple{1483, CAsArcFlowersInt::kEllipseBranches, false, false},
        {1484, CAsArcFlowersInt::kCurveBranches, true, true},
        {1482, CAsArcFlowersInt::kArcBranches, true, false}}) {
    SCOPED_TRACE(button);
    CAsArcFlowersInt input;
    input.SetBranchType(button == 1482 ? CAsArcFlowersInt::kEllipseBranches : CAsArcFlowersInt::kArcBranches);
    auto out = RunInterp(input, [&, button = button, bulge = bulge, curve = curve](SettingsDialog& d) {
      qobject_cast<QAbstractButton*>(d.Control(button))->click();
      for (const int id : {1002, 1003}) EXPECT_EQ(Enabled(d, id), bulge) << id;
      for (const int id : {1012, 1013}) EXPECT_EQ(Enabled(d, id), curve) << id;
      EXPECT_EQ(static_cast<CAsArcFlowersInt&>(*d.Generator()).GetBranchType(), input.GetBranchType());
      return true;
    });
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetBranchType(), type);
  }
}

// The petal list shows the category's short names sorted; a choice shows its
// shape at once and reaches the generator at OK.
TEST(ArcFlowersDlg, PetalChoiceShowsAtOnceAndIsWrittenAtOk) {
  UiTestApp();
  const interp_test::ScopedCatalogShapes lent({{"PETALS\\ATALL", interp_test::kTallPoints}});
  CAsArcFlowersInt input;
  input.SetPetalShape("FOLENA");
  input.SetLeafShape("IVY");
  // The catalogue's petals: the built-in ones and the lent one, with whatever
  // an earlier test of this program loaded from a data folder.
  std::vector<std::string> petalNames;
  for (unsigned i = 0; i < g_ShapeCatalog.GetNumShapes(); ++i) {
    const std::string full = g_ShapeCatalog.GetShapeNameFromIndex(i);
    if (full.rfind("PETALS\\", 0) == 0) petalNames.push_back(g_ShapeCatalog.GetShortShapeNameFromIndex(i));
  }
  std::sort(petalNames.begin(), petalNames.end());
  ASSERT_GE(petalNames.size(), 2u);
  auto out = RunInterp(input, [&petalNames](SettingsDialog& d) {
    QComboBox* petals = ComboOf(d, 1417);
    EXPECT_EQ(ItemsOf(petals), petalNames);
    EXPECT_NE(std::find(petalNames.begin(), petalNames.end(), "ATALL"), petalNames.end());
    EXPECT_EQ(petals->currentText(), "FOLENA");
    EXPECT_EQ(Shown(d, 1418), g_ShapeCatalog.GetShapePtrFromName("PETALS\\FOLENA"));
    EXPECT_EQ(Shown(d, 1420), g_ShapeCatalog.GetShapePtrFromName("LEAVES\\IVY"));
    ChooseItem(d, 1417, "ATALL");
    EXPECT_EQ(Shown(d, 1418), g_ShapeCatalog.GetShapePtrFromName("PETALS\\ATALL"));
    EXPECT_STREQ(static_cast<CAsArcFlowersInt&>(*d.Generator()).GetPetalShape(), "FOLENA");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out->GetPetalShape(), "ATALL");
  EXPECT_STREQ(out->GetLeafShape(), "IVY");
}

// A name the category lacks: reported when the dialog opens (not by its
// repaints), no entry selected, the preview white, the name kept.
TEST(ArcFlowersDlg, ANameTheCategoryLacksIsKept) {
  CAsArcFlowersInt input;
  input.SetLeafShape("NOPE");
  std::size_t reported = 0;
  auto out = RunInterp(input, [&](SettingsDialog& d) {
    EXPECT_TRUE(Messages().Contains("The default value NOPE was not found\nin the shape category LEAVES\n"));
    reported = Messages().Texts().size();
    EXPECT_EQ(ComboOf(d, 1419)->currentIndex(), -1);
    EXPECT_EQ(Shown(d, 1420), nullptr);
    d.grab();
    d.repaint();
    EXPECT_EQ(Messages().Texts().size(), reported);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out->GetLeafShape(), "NOPE");
  EXPECT_EQ(Messages().Texts().size(), reported);
}

// The list dialogs edit the dialog's copies: an emptied dot list reaches the
// generator only at OK, the line list is untouched; the angles show one
// decimal.
TEST(GradientShapesDlg, EmptiedDotListReachesTheGeneratorAtOk) {
  CGradientShapesInt input;
  input.SetPntAngle(12.34);
  CSzArray points;
  CSzArray lines;
  input.GetPointShapeList(points);
  input.GetLineShapeList(lines);
  ASSERT_GT(points.GetCount(), 0);
  int subRuns = 0;
  auto out = RunInterp(
      input,
      [&](SettingsDialog& d) {
        EXPECT_EQ(EditOf(d, 1007)->text().toStdString(), StrPrintf("%6.1f", 12.34));
        qobject_cast<QPushButton*>(d.Control(1425))->click();
        CSzArray now;
        static_cast<CGradientShapesInt&>(*d.Generator()).GetPointShapeList(now);
        EXPECT_EQ(now.GetCount(), points.GetCount()) << "written only at OK";
        return true;
      },
      [&](QDialog& s) {
        ++subRuns;
        EXPECT_EQ(s.windowTitle(), "Create a list of shapes");
        s.findChild<QAbstractButton*>("1427")->click();
        return true;
      });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(subRuns, 1);
  CSzArray outPoints;
  CSzArray outLines;
  out->GetPointShapeList(outPoints);
  out->GetLineShapeList(outLines);
  EXPECT_EQ(outPoints.GetCount(), 0);
  ASSERT_EQ(outLines.GetCount(), lines.GetCount());
  for (int i = 0; i < lines.GetCount(); ++i) {
    EXPECT_STREQ(outLines.GetStringAt(static_cast<unsigned>(i)), lines.GetStringAt(static_cast<unsigned>(i)));
  }
}

}  // namespace
