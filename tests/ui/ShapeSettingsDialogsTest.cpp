// The interpretation dialogs that open a shape chooser: graphic leaves (the
// shape selector) and paisley (the shape chooser, once per record). Their
// tables are covered by the tests over every dialog; here the choosers'
// hand-over.
#include <gtest/gtest.h>

#include "generators/CatalogTestKit.h"
#include "generators/interps/IvyInt.h"
#include "generators/interps/PaisleyInt.h"
#include "ui/ChooserTestSupport.h"
#include "ui/FormDialogTestSupport.h"

namespace {

using interp_test::kTallPoints;
using interp_test::kWidePoints;
using interp_test::ScopedCatalogShapes;

class ShapeSettingsDialogs : public ::testing::Test {
 protected:
  ScopedCatalogShapes m_Shapes{
      {{"TREES\\PINE", kTallPoints}, {"TREES\\ELM", kWidePoints}, {"LEAVES\\OAK", kWidePoints}}};
};

std::string ShapeRecordText(const CShapeData& d) {
  return StrPrintf("%s %g %g %g %g", d.m_szFullName.c_str(), d.m_Width, d.m_Height, d.m_LineWidth, d.m_SizeVar);
}

// The leaf chosen in the selector is in the clone at once: OK on the
// settings dialog hands it over, Cancel discards it.
TEST_F(ShapeSettingsDialogs, IvyLeafFromTheSelectorReachesTheImageOnlyWithOk) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    CAsIvyInt input;
    input.SetLeafName("");
    ScriptRunner runner([&](SettingsDialog& d) {
      Click(d, 1300);
      EXPECT_STREQ(static_cast<CAsIvyInt&>(*d.Generator()).GetLeafName(), "OAK");
      TypeAndLeave(d, 1035, "0.2");
      EXPECT_EQ(TextOf(d, 1035), "0.1200");
      EXPECT_EQ(TextOf(d, 1040), "  0.50") << "two decimals";
      return ok;
    });
    runner.subScript = [](QDialog& d) {
      EXPECT_TRUE(IsCheckedIn(d, 1301)) << "mixed leaves";
      ClickIn(d, 1302);
      PickIn(d, 1296, "OAK");
      return true;
    };
    input.SetLeafSizeVariation(0.5);
    std::unique_ptr<CAsIntGen> out = UserInterpDialog(&input);
    EXPECT_EQ(runner.subRuns, 1);
    EXPECT_STREQ(input.GetLeafName(), "");
    if (!ok) {
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(static_cast<CAsIvyInt&>(*out).GetLeafName(), "OAK");
    EXPECT_EQ(static_cast<CAsIvyInt&>(*out).GetLeafSize(), 0.12);
  }
}

// Mixed leaves, or Cancel in the selector, leave the leaf as it was chosen.
TEST_F(ShapeSettingsDialogs, IvySelectorCancelOrMixedLeaves) {
  for (const bool mixed : {true, false}) {
    CAsIvyInt input;
    input.SetLeafName("IVY");
    ScriptRunner runner([](SettingsDialog& d) {
      Click(d, 1300);
      return true;
    });
    runner.subScript = [mixed](QDialog& d) {
      PickIn(d, 1296, "OAK");
      if (mixed) ClickIn(d, 1301);
      return mixed;  // Cancel for the single choice
    };
    std::unique_ptr<CAsIntGen> out = UserInterpDialog(&input);
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(static_cast<CAsIvyInt&>(*out).GetLeafName(), mixed ? "" : "IVY");
  }
}

// Each button edits its own record; the chooser's ranges are the record's.
TEST_F(ShapeSettingsDialogs, PaisleyButtonsEditOnlyTheirRecord) {
  struct Case {
    int button;
    const CShapeData& (CPaisleyInt::*get)() const;
  };
  for (const Case& c : {Case{1459, &CPaisleyInt::GetOutShpData}, Case{1460, &CPaisleyInt::GetLineShpData},
                        Case{1461, &CPaisleyInt::GetInShpData}}) {
    SCOPED_TRACE(c.button);
    CPaisleyInt input;
    // The records start on random catalogue shapes: put the three the
    // buttons edit outside TREES, so that picking that category always
    // changes the shape, whatever the random stream held.
    for (auto [get, set] : {std::pair{&CPaisleyInt::GetOutShpData, &CPaisleyInt::SetOutShpData},
                            std::pair{&CPaisleyInt::GetLineShpData, &CPaisleyInt::SetLineShpData},
                            std::pair{&CPaisleyInt::GetInShpData, &CPaisleyInt::SetInShpData}}) {
      CShapeData record = (input.*get)();
      record.m_szFullName = "LEAVES\\OAK";
      (input.*set)(record);
    }
    ScriptRunner runner([&](SettingsDialog& d) {
      Click(d, c.button);
      EXPECT_EQ(PressF1(d), std::vector<std::string>{"CPaisleyDlg"});
      return true;
    });
    runner.subScript = [&](QDialog& d) {
      EXPECT_EQ(EditText(d, 1042), StrPrintf("%6.4f", (input.*c.get)().m_Width));
      PickIn(d, 1419, "TREES");
      TypeAndLeaveIn(d, 1042, "5");
      return true;
    };
    std::unique_ptr<CAsIntGen> out = UserInterpDialog(&input);
    ASSERT_NE(out, nullptr);
    const auto& paisley = static_cast<const CPaisleyInt&>(*out);
    for (auto get : {&CPaisleyInt::GetOutShpData, &CPaisleyInt::GetLineShpData, &CPaisleyInt::GetInShpData,
                     &CPaisleyInt::GetFillShpData}) {
      if (get != c.get) {
        EXPECT_EQ(ShapeRecordText((paisley.*get)()), ShapeRecordText((input.*get)()));
        continue;
      }
      EXPECT_EQ((paisley.*get)().m_szFullName, "TREES\\PINE");
      EXPECT_EQ((paisley.*get)().m_Width, (input.*get)().m_WidthMax);
    }
  }
}

TEST_F(ShapeSettingsDialogs, PaisleyChooserCancelChangesNothing) {
  CPaisleyInt input;
  ScriptRunner runner([](SettingsDialog& d) {
    Click(d, 1460);
    return true;
  });
  runner.subScript = [](QDialog& d) {
    PickIn(d, 1419, "TREES");
    return false;
  };
  std::unique_ptr<CAsIntGen> out = UserInterpDialog(&input);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(PresetTextOf(*out), PresetTextOf(input));
}

}  // namespace
