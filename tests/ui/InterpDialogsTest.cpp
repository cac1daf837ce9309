// The interpretation dialogs built so far, each through the interpretation
// dispatcher: Standard (the worked example), Ostrevant, Breakup, Gradient
// Triangles, Velmora. Their values reach the generator only in OK.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <algorithm>

#include "generators/interps/AbstractFloralInt.h"
#include "generators/interps/AmebaInt.h"
#include "generators/interps/ArabesqueInt.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/ConstellationInt.h"
#include "generators/interps/CrescentsAndDisksInt.h"
#include "generators/interps/DiamondInt.h"
#include "generators/interps/EssDiskInt.h"
#include "generators/interps/FlyInt.h"
#include "generators/interps/FolenAInt.h"
#include "generators/interps/GradedGrainsInt.h"
#include "generators/interps/KlayBlotchInt.h"
#include "generators/interps/GradiTrigInt.h"
#include "generators/interps/MirroredZeeInt.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/RadianceInt.h"
#include "generators/interps/RoughArtInt.h"
#include "generators/interps/StdInt.h"
#include "generators/interps/VelmoraInt.h"
#include "generators/interps/ZigZagInt.h"
#include "dialogs/frame/DialogRegistry.h"
#include "ui/DialogTestSupport.h"

namespace {

TEST(StdIntDlg, ValuesReachTheGeneratorOnlyAtOkAndForeColourIsKept) {
  CAsStdInt input;
  input.SetForeCol(7);
  input.SetFilled(true);
  input.SetSameCol(true);
  std::vector<std::string> help;
  auto out = RunInterp(input, [&](SettingsDialog& d) {
    const std::string before = PresetTextOf(*d.Generator());
    TypeAndLeave(d, 1042, "0.015");
    qobject_cast<QCheckBox*>(d.Control(1032))->click();
    qobject_cast<QCheckBox*>(d.Control(1033))->click();
    EXPECT_EQ(PresetTextOf(*d.Generator()), before) << "nothing is written before OK";
    help = PressF1(d);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetIntThickness(), static_cast<double>(0.015f)) << "typed text is read as a float";
  EXPECT_FALSE(out->GetFilled());
  EXPECT_FALSE(out->GetSameCol());
  EXPECT_EQ(out->GetForeCol(), 7u);
  EXPECT_EQ(help, std::vector<std::string>{"CStdIntDlg"}) << "a dialog without a topic names its class";
  EXPECT_TRUE(input.GetFilled()) << "the input is never changed";
}

// Escape and the close box end the dialog as Cancel does.
TEST(StdIntDlg, EscapeAndTheCloseBoxReturnNothing) {
  CAsStdInt input;
  const std::string before = PresetTextOf(input);
  EXPECT_EQ(RunInterp(input, [](SettingsDialog& d) {
              TypeAndLeave(d, 1042, "0.002");
              QTest::keyClick(&d, Qt::Key_Escape);
              return true;
            }),
            nullptr);
  EXPECT_EQ(RunInterp(input, [](SettingsDialog& d) {
              d.close();
              return true;
            }),
            nullptr);
  EXPECT_EQ(PresetTextOf(input), before);
}

// Return in an edit commits the typed text before the default button closes
// the dialog, so nothing typed is lost.
TEST(StdIntDlg, ReturnInAnEditClosesWithTheTypedValue) {
  CAsStdInt input;
  auto out = RunInterp(input, [](SettingsDialog& d) {
    TypeInto(d, 1072, "0.0175");
    QTest::keyClick(EditOf(d, 1072), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetIntDotRadius(), static_cast<double>(0.0175f));
}

// A decimal typed as the user's locale writes it is read as the point is;
// the field then shows the value held, in the dialog's own format (the
// point, as the preset files write it). A separator the locale does not use
// ends the number, as any other character does.
TEST(StdIntDlg, DecimalsAreTypedWithTheLocalesSeparatorOrThePoint) {
  struct Case {
    QLocale::Language locale;
    const char* typed;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {QLocale::German, "0,015", 0.015f, "0.0150"},
      {QLocale::German, "0.015", 0.015f, "0.0150"},
      {QLocale::German, " 0,0175 ", 0.0175f, "0.0175"},
      {QLocale::German, "1,5e-2", 0.015f, "0.0150"},
      {QLocale::German, ",018", 0.018f, "0.0180"},
      {QLocale::German, "0,5", 0.02, "0.0200"},  // above the range: its top
      {QLocale::German, "0.01,5", 0.01f, "0.0100"},  // a point first is the decimal point
      {QLocale::English, "0,015", 0.001, "0.0010"},  // "0": below the range, its bottom
      {QLocale::English, "0.015", 0.015f, "0.0150"},
      {QLocale::French, "0,012", 0.012f, "0.0120"},
  };
  const QLocale before;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + QLocale::languageToString(c.locale).toStdString());
    QLocale::setDefault(QLocale(c.locale));
    CAsStdInt input;
    std::string shown;
    auto out = RunInterp(input, [&](SettingsDialog& d) {
      TypeAndLeave(d, 1042, c.typed);
      shown = EditOf(d, 1042)->text().toStdString();
      return true;
    });
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetIntThickness(), c.value);
    EXPECT_EQ(shown, c.shown);
  }
  QLocale::setDefault(before);
  EXPECT_TRUE(Messages().Texts().empty());

  // The locale the program runs under (the decimal comma in the de_DE run).
  CAsStdInt input;
  auto out = RunInterp(input, [](SettingsDialog& d) {
    TypeAndLeave(d, 1072, "0" + QLocale().decimalPoint().toStdString() + "0175");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetIntDotRadius(), static_cast<double>(0.0175f));
}

TEST(OstrevantAndBreakupDlgs, CombosReadBackTheChosenText) {
  COstrevantInt ostrevant;
  auto o = RunInterp(ostrevant, [](SettingsDialog& d) {
    ChooseItem(d, 1487, "Disk Shading");
    return true;
  });
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetGradShad(), GS_DISK);

  CBreakupInt breakup;
  breakup.SetBreakupType(BT_FROM_CENTER);
  auto b = RunInterp(breakup, [](SettingsDialog& d) {
    ChooseItem(d, 1486, "Break in stripes");
    return true;
  });
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetBreakupType(), BT_IN_STRIPES);
}

TEST(GradiTrigDlg, CentreOffsetSpansBothSignsAndF1OpensItsPage) {
  CGradiTrigInt input;
  input.SetCenterYOffset(0.0);
  std::vector<std::string> help;
  auto out = RunInterp(input, [&](SettingsDialog& d) {
    EXPECT_EQ(SliderOf(d, 1004)->value(), 5000) << "0 is the middle of -1.5..1.5";
    SliderOf(d, 1004)->setValue(0);
    EXPECT_EQ(EditOf(d, 1005)->text(), "-1.5000");
    help = PressF1(d);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetCenterYOffset(), -1.5);
  EXPECT_EQ(help, std::vector<std::string>{"CGradiTrigDlg"});
}

// The near-disk distance cannot be seen, yet every slider movement re-reads
// its slider: the value drops to its slider step.
TEST(VelmoraIntDlg, HiddenDistanceFollowsItsSliderAndZeroDisksAreAccepted) {
  CVelmoraInt input;
  input.SetNearDiskDistance(0.0123456);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_TRUE(EditOf(d, 1011)->isHidden());
    EXPECT_TRUE(SliderOf(d, 1010)->isHidden());
    TypeAndLeave(d, 1007, "0");
    TypeAndLeave(d, 1009, "0");
    SliderOf(d, 1000)->setValue(SliderOf(d, 1000)->value() + 1);
    return true;
  });
  ASSERT_NE(out, nullptr);
  const int position = static_cast<int>(0.0123456 * 10000 / 0.05);
  EXPECT_EQ(out->GetNearDiskDistance(), 0.05 * position / 10000);
  EXPECT_EQ(out->GetNumNearDisks(), 0u);
  EXPECT_EQ(out->GetNumInnerDisks(), 0u);
}

// A line type without a list entry selects nothing; OK then reads the
// reader's fallback and says so.
TEST(VelmoraIntDlg, UnlistedLineTypeFallsBackToTheFirstAtOk) {
  CVelmoraInt input;
  input.SetLineType(static_cast<SILineType>(7));
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1486)->currentIndex(), -1);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetLineType(), SIL_SIMPLE);
  EXPECT_TRUE(Messages().Contains("GetSILineTypeFromCb Could not get string selection"));
}

// The line width matters only for outlines and ribs: its controls follow
// the two lists, and the value of the disabled pair is still written. The
// curve and type lists share one label.
TEST(ArabDlg, LineWidthFollowsOutlineAndDecorationAndOwnListsReadBack) {
  CAsArabesqueInt input;
  input.SetOutFill(OF_FILLED);
  input.SetDecor(DC_NONE);
  input.SetLineWidth(0.004);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    int shapeSettings = 0;
    for (const QLabel* label : d.findChildren<QLabel*>()) shapeSettings += label->text() == "Shape Settings";
    EXPECT_EQ(shapeSettings, 1) << "one label over both lists";
    EXPECT_FALSE(d.Control(1243)->isEnabled());
    EXPECT_FALSE(d.Control(1244)->isEnabled());
    ChooseItem(d, 1236, "Ribbed");
    EXPECT_TRUE(d.Control(1244)->isEnabled());
    ChooseItem(d, 1236, "Disked");
    EXPECT_FALSE(d.Control(1244)->isEnabled());
    ChooseItem(d, 1235, "Random");
    EXPECT_TRUE(d.Control(1243)->isEnabled());
    ChooseItem(d, 1235, "Filled");
    ChooseItem(d, 1231, "Ess");
    ChooseItem(d, 1232, "External");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetDecor(), DC_DISKED);
  EXPECT_EQ(out->GetType(), AT_ESS);
  EXPECT_EQ(out->GetCurve(), AC_EXTERNAL);
  EXPECT_EQ(out->GetOutFill(), OF_FILLED);
  EXPECT_EQ(out->GetLineWidth(), 0.004);
}

// A value without a text shows the first text of its own list; OK stores it.
TEST(ArabDlg, UnlistedTypeShowsTheFirstText) {
  CAsArabesqueInt input;
  input.SetType(static_cast<ArabType>(9));
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1231)->currentText(), "Crescent");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetType(), AT_CRESCENT);
  EXPECT_TRUE(Messages().Contains("GetArabTypeDesc(9) error"));
}

// A list left without a selection (a value it has no text for) is reported
// when the dialog opens; the enable rules that read it again at every later
// change report nothing more, and OK stores the list's fallback.
TEST(ArabDlg, AnUnlistedOutlineValueIsReportedOnlyAtOpening) {
  CAsArabesqueInt input;
  input.SetOutFill(static_cast<OutFill>(7));
  input.SetDecor(DC_NONE);
  Messages().Clear();
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1235)->currentIndex(), -1);
    const std::vector<std::string> opening = Messages().Texts();
    EXPECT_FALSE(opening.empty());
    for (const int position : {100, 2000, 9000}) SliderOf(d, 1237)->setValue(position);
    TypeAndLeave(d, 1042, "0.2");
    EXPECT_EQ(Messages().Texts(), opening);
    EXPECT_FALSE(d.Control(1244)->isEnabled()) << "the fallback, Filled, without ribs";
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetOutFill(), OF_FILLED);
}

TEST(KlayDlg, OkRefusesMoreMinimumThanMaximumSides) {
  CAsKlayBlotchInt input;
  ScriptRunner refused([](SettingsDialog& d) {
    TypeAndLeave(d, 1250, "6");
    TypeAndLeave(d, 1252, "5");
    return true;
  });
  EXPECT_EQ(UserInterpDialog(&input), nullptr);
  EXPECT_TRUE(refused.stillOpen);
  EXPECT_TRUE(Messages().Contains(
      "The minimum number of sides should be less than\nor equal to the maximum number of sides"));
  auto out = RunInterp(input, [](SettingsDialog& d) {
    TypeAndLeave(d, 1250, "5");
    TypeAndLeave(d, 1252, "5");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetIntMinSides(), 5u);
  EXPECT_EQ(out->GetIntMaxSides(), 5u);
}

// The angle counts only for a fixed angle, the line width for outlines or
// radial lines, the filling density for filled shapes.
TEST(KlayDlg, EnableRulesFollowTheChoices) {
  CAsKlayBlotchInt input;
  input.SetAngOrient(AO_RANDOM);
  input.SetOutlined(false);
  input.SetRadial(true);
  input.SetOutFill(OF_OUTLINED);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_FALSE(d.Control(1260)->isEnabled());
    EXPECT_FALSE(d.Control(1258)->isEnabled());
    EXPECT_TRUE(d.Control(1042)->isEnabled());
    qobject_cast<QRadioButton*>(d.Control(1090))->click();
    EXPECT_TRUE(d.Control(1260)->isEnabled());
    EXPECT_TRUE(d.Control(1261)->isEnabled());
    TypeAndLeave(d, 1260, "181");
    qobject_cast<QCheckBox*>(d.Control(1265))->click();
    EXPECT_FALSE(d.Control(1041)->isEnabled());
    EXPECT_FALSE(d.Control(1042)->isEnabled());
    ChooseItem(d, 1235, "Outlined and Filled");
    EXPECT_TRUE(d.Control(1259)->isEnabled());
    qobject_cast<QRadioButton*>(d.Control(1092))->click();
    EXPECT_FALSE(d.Control(1260)->isEnabled());
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetIntDegsFixedAngle(), 180) << "the angle is written whatever the angle type";
  EXPECT_EQ(out->GetAngOrient(), AO_FOLLOWS_FORM);
  EXPECT_FALSE(out->GetRadial());
  EXPECT_EQ(out->GetOutFill(), OF_OUTLINED_AND_FILLED);
}

// "Random" is not offered: such a value shows no choice, and OK stores
// "Filled" after the reader's message.
TEST(GrainsDlg, OutlineFillWithoutRandomFallsBackToFilled) {
  CAsGradedGrainsInt input;
  input.SetOutFill(OF_RANDOM);
  input.SetStartGrainSize(0.04);
  input.SetEndGrainSize(0.002);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1235)->currentIndex(), -1);
    ChooseItem(d, 1236, "Disk");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetOutFill(), OF_FILLED);
  EXPECT_EQ(out->GetShape(), SS_DISK);
  EXPECT_EQ(out->GetStartGrainSize(), 0.04) << "start and end sizes are independent";
  EXPECT_TRUE(Messages().Contains("InitOutFillCombo error, default:<Random>"));
  EXPECT_TRUE(Messages().Contains("Could not get string selection, OutFill"));
}

// Empty stars without an outline would not show: OK asks, and No keeps the
// dialog open. Other star types or any outline close without asking.
TEST(ConstellationDlg, OkAsksAboutInvisibleStars) {
  const char* question = "You have empty stars with a zero star outline width";
  CConstellationInt input;
  input.SetStarType(ST_FILLED_5);
  input.SetStarOutlineWidth(0.0);
  Messages().ScriptAnswers({IDNO});
  ScriptRunner refused([](SettingsDialog& d) {
    ChooseItem(d, 1486, "Empty 5 Pointed Star");
    return true;
  });
  EXPECT_EQ(UserInterpDialog(&input), nullptr);
  EXPECT_TRUE(refused.stillOpen);
  EXPECT_TRUE(Messages().Contains(question));

  Messages().Clear();
  Messages().ScriptAnswers({IDYES});
  auto yes = RunInterp(input, [](SettingsDialog& d) {
    ChooseItem(d, 1486, "Empty 4 Pointed Star");
    return true;
  });
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->GetStarType(), ST_EMPTY_4);

  Messages().Clear();
  auto outlined = RunInterp(input, [](SettingsDialog& d) {
    ChooseItem(d, 1486, "Empty 6 Pointed Star");
    TypeAndLeave(d, 1003, "0.00001");
    TypeAndLeave(d, 1009, "0");
    return true;
  });
  ASSERT_NE(outlined, nullptr);
  EXPECT_EQ(outlined->GetLineStarDensity(), 0u);
  auto filled = RunInterp(input, [](SettingsDialog&) { return true; });
  ASSERT_NE(filled, nullptr);
  EXPECT_FALSE(Messages().Contains(question));
}

// The generator allows more variability than the dialog shows.
TEST(ConstellationDlg, VariabilityAboveTheDialogRangeComesBackAtItsEnd) {
  CConstellationInt input;
  input.SetVariability(0.8);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(EditOf(d, 1011)->text(), "  0.50");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetVariability(), 0.5);
}

// The angle type is the dialog's own number: an unlisted one checks
// "&Random" after a message and goes back unchanged unless a button is
// clicked.
TEST(AngleRadios, UnlistedAngleTypeIsKeptUntilAButtonIsClicked) {
  struct Case {
    std::function<std::unique_ptr<CAsIntGen>(bool click)> run;
    const char* message;
  };
  const auto klay = [](bool click) -> std::unique_ptr<CAsIntGen> {
    CAsKlayBlotchInt input;
    input.SetAngOrient(static_cast<AngOrient>(5));
    return RunInterp(input, [click](SettingsDialog& d) {
      EXPECT_TRUE(qobject_cast<QRadioButton*>(d.Control(1091))->isChecked());
      EXPECT_FALSE(d.Control(1260)->isEnabled());
      if (click) qobject_cast<QRadioButton*>(d.Control(1090))->click();
      return true;
    });
  };
  const auto diaBar = [](bool click) -> std::unique_ptr<CAsIntGen> {
    CAsDiamondInt input;
    input.SetAngType(static_cast<AngOrient>(5));
    input.SetFixedAngle(0.5);
    return RunInterp(input, [click](SettingsDialog& d) {
      EXPECT_TRUE(qobject_cast<QRadioButton*>(d.Control(1091))->isChecked());
      if (click) qobject_cast<QRadioButton*>(d.Control(1090))->click();
      return true;
    });
  };
  const auto angleOf = [](const CAsIntGen& g) {
    if (auto* k = dynamic_cast<const CAsKlayBlotchInt*>(&g)) return static_cast<int>(k->GetAngOrient());
    return static_cast<int>(dynamic_cast<const CAsDiamondInt&>(g).GetAngType());
  };
  for (const Case& c : {Case{klay, "Bad AngType KlayDlg:5"}, Case{diaBar, "Bad AngType DiaDlg:5"}}) {
    SCOPED_TRACE(c.message);
    Messages().Clear();
    auto kept = c.run(false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(angleOf(*kept), 5);
    EXPECT_TRUE(Messages().Contains(c.message));
    auto fixed = c.run(true);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(angleOf(*fixed), AO_FIXED);
  }
}

TEST(CadIntD, CurveDepthsAreShownAsPercentagesWithThreeDecimals) {
  CAsCrescentsAndDisksInt input;
  input.SetTopCurvePcent(40.0);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(EditOf(d, 1244)->text(), "40.000");
    SliderOf(d, 1330)->setValue(SliderOf(d, 1330)->minimum());
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetNumDisks(), 1u);
  EXPECT_EQ(out->GetTopCurvePcent(), 40.0);
}

// The organic dialogs: Seeds, Clumps, Ameba and Abstract Floral each open
// their own page on F1, named by their class.
TEST(OrganicDlgs, F1OpensTheDialogsOwnPage) {
  for (const auto& [typeId, topic] : std::vector<std::pair<int, std::string>>{
           {25, "CCloudsDlg"}, {23, "CClumpsDlg"}, {30, "CAmebaDlg"}, {38, "CAbstractFloralDlg"}}) {
    SCOPED_TRACE(typeId);
    std::vector<std::string> help;
    ScriptRunner runner([&](SettingsDialog& d) {
      help = PressF1(d);
      return false;
    });
    UserInterpDialog(CAsIntGen::MakeDefaultInterpGen(typeId).get());
    EXPECT_EQ(help, std::vector<std::string>{topic});
  }
}

// The generator's randomisation may leave the branch width at 0, below the
// dialog's range: it shows at the lower end and OK stores that.
TEST(AmebaDlg, ZeroBranchWidthComesBackAtTheLowerEnd) {
  CAmebaInt input;
  SeedRandom(1);
  input.Randomize();
  for (int i = 0; i < 50 && input.GetBranchWidth() != 0.0; ++i) input.Randomize();
  ASSERT_EQ(input.GetBranchWidth(), 0.0) << "no draw gave a zero branch width";
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(EditOf(d, 1007)->text(), "0.0010");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetBranchWidth(), 0.001);
}

// The leaf list is filled by value: an unlisted leaf selects nothing, and OK
// stores the whole leaf after the reader's message.
TEST(AbstractFloralDlg, UnlistedLeafTypeFallsBackToTheWholeLeaf) {
  CAbstractFloralInt input;
  input.SetAbstractLeaf(static_cast<AbstractLeaf>(8));
  input.SetLeavesPerShape(0);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1486)->currentIndex(), -1);
    EXPECT_EQ(ComboOf(d, 1486)->itemText(0), "Leaf Bottom Half");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetAbstractLeaf(), static_cast<AbstractLeaf>(0));
  EXPECT_EQ(out->GetLeavesPerShape(), 0u);
  EXPECT_TRUE(Messages().Contains("GetAbstractLeafFromCb Could not get string selection"));
}

// Rays only outside need no inner radius: its controls are greyed from the
// start, come back on another choice, and the value is written all the same.
TEST(RadIntDlg, InnerRadiusIsGreyedForOuterRays) {
  CAsRadianceInt input;
  input.SetSidedness(SD_OUTER);
  input.SetInnerRad(0.125);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_FALSE(d.Control(1079)->isEnabled());
    EXPECT_FALSE(d.Control(1080)->isEnabled());
    ChooseItem(d, 1303, "Both");
    EXPECT_TRUE(d.Control(1079)->isEnabled());
    ChooseItem(d, 1303, "Outer");
    EXPECT_FALSE(d.Control(1080)->isEnabled());
    ChooseItem(d, 1304, "Random");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetInnerRad(), 0.125);
  EXPECT_EQ(out->GetSidedness(), SD_OUTER);
  EXPECT_EQ(out->GetColorMode(), static_cast<ColorMode>(1));
}

// Unchecking "&Outlined" greys both outline widths; they are written all
// the same. Petal counts clamp to 3..7 when the edit is left.
TEST(FoDlg, OutlinedDrivesTheOutlineWidthsAndPetalsClamp) {
  CAsFolenAInt input;
  input.SetOutlined(true);
  input.SetPetalOutlineWidth(0.002);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    for (const int id : {1044, 1045, 1046, 1047}) EXPECT_TRUE(d.Control(id)->isEnabled()) << id;
    qobject_cast<QCheckBox*>(d.Control(1043))->click();
    for (const int id : {1044, 1045, 1046, 1047}) EXPECT_FALSE(d.Control(id)->isEnabled()) << id;
    TypeAndLeave(d, 1147, "9");
    EXPECT_EQ(EditOf(d, 1147)->text(), "7");
    TypeAndLeave(d, 1147, "2");
    TypeAndLeave(d, 1148, "0");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->GetOutlined());
  EXPECT_EQ(out->GetPetalOutlineWidth(), 0.002);
  EXPECT_EQ(out->GetNumPetals(), 3u);
  EXPECT_EQ(out->GetNumFlowersPerShape(), 0u);
}

// The lighting list is exchanged by position: 1 is "Side Lit", any other
// value opens at "Center Lit" and comes back as 0.
TEST(EssDlg, LightingIsExchangedByPosition) {
  CAsEssDiskInt side;
  side.SetVBrush(1);
  auto s = RunInterp(side, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1132)->currentText(), "Side Lit");
    return true;
  });
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetVBrush(), 1);
  auto c = RunInterp(side, [](SettingsDialog& d) {
    ChooseItem(d, 1132, "Center Lit");
    return true;
  });
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetVBrush(), 0);
}

// The zig count clamps to 3..10 when its edit is left; the width shows two
// decimals, the line widths four.
TEST(ZigZagD, ZigsClampAndWidthsShowTheirFormats) {
  CAsZigZagInt input;
  input.SetWidth(0.005);
  input.SetOutlineWidth(0.005);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    TypeAndLeave(d, 1246, "2");
    EXPECT_EQ(EditOf(d, 1246)->text(), "3");
    TypeAndLeave(d, 1246, "50");
    EXPECT_EQ(EditOf(d, 1246)->text(), "10");
    EXPECT_EQ(EditOf(d, 1042)->text(), "  0.01");
    EXPECT_EQ(EditOf(d, 1240)->text(), "  0.0050");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetIntNumZigs(), 10u);
  EXPECT_EQ(out->GetOutlineWidth(), 0.005);
}

// Each group's angle is greyed while its orientation is "Random" and comes
// back at once on another choice.
TEST(RoughArtDlg, AnglesFollowTheirGroupsOrientation) {
  CRoughArtInt input;
  input.SetDotAngOrient(AO_RANDOM);
  input.SetLineAngOrient(AO_RANDOM);
  input.SetFillAngOrient(AO_RANDOM);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    for (const int id : {1000, 1001, 1012, 1470, 1013, 1472}) EXPECT_FALSE(d.Control(id)->isEnabled()) << id;
    ChooseItem(d, 1471, "Follows Form");
    EXPECT_TRUE(d.Control(1472)->isEnabled());
    EXPECT_TRUE(d.Control(1013)->isEnabled());
    EXPECT_FALSE(d.Control(1470)->isEnabled());
    ChooseItem(d, 1469, "Fixed");
    TypeAndLeave(d, 1470, "-200");
    TypeAndLeave(d, 1018, "30");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetLineAngOrient(), AO_FOLLOWS_FORM);
  EXPECT_EQ(out->GetFillAngOrient(), AO_FIXED);
  EXPECT_EQ(out->GetDotAngOrient(), AO_RANDOM);
  EXPECT_EQ(out->GetFillAngDegs(), -180.0);
  EXPECT_EQ(out->GetFillNumSides(), 24u);
}

// Both fills "None" would draw nothing: OK refuses each time until one
// list changes; one fill alone is enough.
TEST(MirroredZeeDlg, OkRefusesWhenNeitherFillIsActive) {
  CMirroredZeeInt input;
  ScriptRunner refused([](SettingsDialog& d) {
    ChooseItem(d, 1486, "None");
    ChooseItem(d, 1487, "None");
    qobject_cast<QPushButton*>(d.Control(IDOK))->click();
    EXPECT_TRUE(d.isVisible());
    return true;
  });
  EXPECT_EQ(UserInterpDialog(&input), nullptr);
  EXPECT_TRUE(refused.stillOpen);
  EXPECT_EQ(Messages().Texts().size(), 2u);
  EXPECT_TRUE(Messages().Contains("At least one of the fills must be active"));
  auto out = RunInterp(input, [](SettingsDialog& d) {
    ChooseItem(d, 1486, "None");
    ChooseItem(d, 1487, "Filled");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetOuterFillType(), OF_NONE);
  EXPECT_EQ(out->GetInnerFillType(), OF_FILLED);
}

}  // namespace

// Plain whole-number edits: a text that is no number of the edit's kind, or
// a number beyond the edit's own range, is refused at OK with the exchange's
// message; the dialog stays open, the edit showing again the number it holds
// (its slider's), and the generator untouched. Within that range the number
// clamps to the slider's range.
TEST(PlainWholeNumbers, OkRefusesATextTheExchangeCannotTake) {
  struct Case {
    const char* dialog;
    int edit;
    const char* typed;
    const char* message;
  };
  const Case refused[] = {
      {"CKlayDlg", 1250, "abc", "Please enter a positive integer."},
      {"CKlayDlg", 1250, "5000", "Please enter an integer between 3 and 2333."},
      {"CKlayDlg", 1252, "-4", "Please enter an integer between 3 and 1000."},
      {"CSparkzDlg", 1096, "12x", "Please enter an integer."},
      {"CCircIntDlg", 1138, "", "Please enter a positive integer."},
      {"CFoDlg", 1147, "1001", "Please enter an integer between -1000 and 1000."},
      {"CFoDlg", 1148, "abc", "Please enter a positive integer."},
      {"CZigZagD", 1246, "10001", "Please enter an integer between 0 and 10000."},
      {"CProDlg", 1270, "two", "Please enter a positive integer."},
      {"CSparkzDlg", 1096, "-1001", "Please enter an integer between -1000 and 1000."},
      {"CIvyIntDlg", 1037, "5000", "Please enter an integer between 0 and 100."},
  };
  for (const Case& c : refused) {
    const DialogSpec* spec = nullptr;
    for (const DialogSpec* s : AllDialogSpecs())
      if (s->dialogClass == c.dialog) spec = s;
    ASSERT_NE(spec, nullptr) << c.dialog;
    const std::unique_ptr<CAsGenerator> input = DefaultGenerator(*spec);
    Messages().Clear();
    std::string shown;
    std::string held;
    ScriptRunner runner([&](SettingsDialog& d) {
      TypeInto(d, c.edit, c.typed);
      qobject_cast<QPushButton*>(d.Control(IDOK))->click();
      EXPECT_TRUE(d.isVisible()) << c.dialog << " " << c.typed;
      shown = EditOf(d, c.edit)->text().toStdString();
      held = std::to_string(d.ControlValue(c.edit));
      EXPECT_EQ(SliderOf(d, SliderIdOf(d, c.edit))->value(), d.ControlValue(c.edit));
      return false;
    });
    EXPECT_EQ(RunDispatcher(*spec, *input, nullptr), nullptr);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << c.dialog << " " << c.typed;
    EXPECT_EQ(shown, held);
    if (!Messages().Requests().empty()) {
      EXPECT_EQ(Messages().Requests()[0].icon, MB_ICONEXCLAMATION);
    }
  }

  // Blanks around a number and a number within the edit's range pass; the
  // number clamps to the slider's range.
  CAsKlayBlotchInt input;
  Messages().Clear();
  auto out = RunInterp(input, [](SettingsDialog& d) {
    TypeAndLeave(d, 1250, " 900 ");
    EXPECT_EQ(EditOf(d, 1250)->text(), "12");
    TypeInto(d, 1252, "+12");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(out->GetIntMinSides(), 12u);
  EXPECT_EQ(out->GetIntMaxSides(), 12u) << "the typed text reaches the generator at OK";
}

// Leaving a plain edit whose text the exchange refuses gives OK's message
// there and then: the edit shows again the number the dialog holds (the one
// its slider shows, which the refused text did not move) and takes the focus
// back, selected. A click on OK that leaves the edit says it once.
TEST(PlainWholeNumbers, LeavingARefusedTextSaysSoAndShowsTheNumberHeld) {
  enum class Leave { Tab, ClickElsewhere, ClickOk };
  struct Case {
    int edit;
    const char* typed;
    Leave leave;
    const char* message;
    int held;
  };
  // Garvo Folen: petals (1147) are edited within -1000..1000 on a slider of
  // 3..7, flowers per shape (1148) within 0..1000 on a slider of 0..100; the
  // dialog opens on 5 and 20.
  const Case cases[] = {
      {1148, "5000", Leave::Tab, "Please enter an integer between 0 and 1000.", 100},  // "500" was taken
      {1148, "abc", Leave::Tab, "Please enter a positive integer.", 20},
      {1148, "-1", Leave::ClickElsewhere, "Please enter an integer between 0 and 1000.", 20},
      {1148, "12x", Leave::ClickOk, "Please enter a positive integer.", 12},
      {1147, "1001", Leave::ClickElsewhere, "Please enter an integer between -1000 and 1000.", 7},
      {1147, "", Leave::Tab, "Please enter an integer.", 5},
      {1147, "-1001", Leave::ClickOk, "Please enter an integer between -1000 and 1000.", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.edit) + " \"" + c.typed + "\" " + std::to_string(static_cast<int>(c.leave)));
    CAsFolenAInt input;
    input.SetNumPetals(5);
    input.SetNumFlowersPerShape(20);
    Messages().Clear();
    auto out = RunInterp(input, [&](SettingsDialog& d) {
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
      QLineEdit* edit = EditOf(d, c.edit);
      TypeInto(d, c.edit, c.typed);
      EXPECT_EQ(edit->text().toStdString(), c.typed);
      EXPECT_EQ(SliderOf(d, SliderIdOf(d, c.edit))->value(), c.held) << "the refused text took nothing";
      if (c.leave == Leave::Tab) QTest::keyClick(edit, Qt::Key_Tab);
      if (c.leave == Leave::ClickElsewhere) QTest::mouseClick(EditOf(d, 1144), Qt::LeftButton);
      if (c.leave == Leave::ClickOk) QTest::mouseClick(d.Control(IDOK), Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(edit->text().toStdString(), std::to_string(c.held));
      EXPECT_EQ(SliderOf(d, SliderIdOf(d, c.edit))->value(), c.held);
      EXPECT_TRUE(edit->hasFocus());
      EXPECT_EQ(edit->selectedText(), edit->text());
      return true;
    });
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(static_cast<int>(c.edit == 1147 ? out->GetNumPetals() : out->GetNumFlowersPerShape()), c.held);
    EXPECT_EQ(Messages().Texts().size(), 1u) << "OK takes the number shown";
  }
}

// The flying leap's rows sit under the titles of their groups, so "Radius"
// and "Turns" say what they measure.
TEST(FlyLpInt, GroupTitlesHeadTheirRows) {
  CAsFlyInt input;
  std::vector<std::string> order;
  auto out = RunInterp(input, [&](SettingsDialog& d) {
    std::vector<std::pair<int, std::string>> labels;
    for (QLabel* label : d.findChildren<QLabel*>()) {
      if (!label->isVisible()) continue;
      labels.emplace_back(label->mapTo(&d, QPoint(0, 0)).y(), label->text().toStdString());
    }
    std::sort(labels.begin(), labels.end());
    for (const auto& [y, text] : labels) order.push_back(text);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"Line Of Disks", "Radius", "Spacing", "Circle Spirals", "Turns",
                                             "Direction", "Variation"}));
}
