// The colour-scheme settings dialogs and their dispatcher: what each dialog
// shows of its scheme, what OK and Cancel hand back, the samples and the
// complementary scheme's colour wheel.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/core/AppSettings.h"
#include "app/ui/BmpSchDlg.h"
#include "app/ui/ColSchDlgs.h"
#include "common/TestSupport.h"
#include "dialogs/controls/DlgControls.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "model/AsSchBmp.h"
#include "model/ColSchemeGens.h"
#include "model/TeskColScheme.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"
#include "ui/UiTestApp.h"

namespace fs = std::filesystem;

namespace {

// Shared bench for the dialogs: Run plays one dialog from opening to result, while Shot and Text
// read its controls. m_Runs and m_Caption are copied out during the run, so they can be checked
// after the dialog is gone.
class SchemeSettingsDialogs : public ::testing::Test {
 protected:
  void SetUp() override { UiTestApp(); }
  // Runs the dispatcher; `script` works the shown dialog and says OK or Cancel.
  std::unique_ptr<CAsSchGen> Run(const CAsSchGen& gen, const std::function<bool(QDialog&)>& script) {
    // The callback takes the place of a modal loop. click() delivers its signal at once, so the
    // dialog has already handled OK or Cancel when result() is read.
    return UserColorDialog(&gen, m_Settings, m_Dir.Path().string(), nullptr, [&](QDialog& d) {
      ++m_Runs;
      m_Caption = d.windowTitle().toStdString();
      d.show();
      const bool ok = script(d);
      d.findChild<QPushButton*>(ok ? "IDOK" : "IDCANCEL")->click();
      d.hide();
      return d.result();
    });
  }
  static QString Text(QDialog& d, const char* id) { return GetControlTxt(&d, id); }
  static QImage Shot(QDialog& d, const char* id) {
    QRect r;
    EXPECT_TRUE(GetControlRectCopy(r, &d, id));
    // The control's rectangle is in logical pixels but the grabbed image is in device pixels, so
    // both corner and size are scaled: at a ratio of 2, a control at (10, 20) sized 30 x 40 is cut
    // from (20, 40) at 60 x 80. Grabbing also paints the dialog, which the complementary test
    // relies on to have typed values taken over.
    const QImage all = d.grab().toImage();
    return all.copy(QRect(r.topLeft() * all.devicePixelRatio(), r.size() * all.devicePixelRatio()));
  }

  TempDir m_Dir;
  CAppSettings m_Settings;
  int m_Runs = 0;
  std::string m_Caption;
};

TEST_F(SchemeSettingsDialogs, RandomColoursHaveNothingToSetAndOkGivesTheClone) {
  CRandColsGen gen;
  auto result = Run(gen, [](QDialog&) { return true; });
  EXPECT_EQ(m_Caption, "Random Colors");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetSchId(), 1);
  EXPECT_FALSE(result->m_bRandomizeOnBuild);
  EXPECT_TRUE(gen.m_bRandomizeOnBuild) << "the caller's scheme is left alone";
  EXPECT_EQ(Run(gen, [](QDialog&) { return false; }), nullptr);
  EXPECT_EQ(UserColorDialog(nullptr, m_Settings, m_Dir.Path().string()), nullptr);
  // The call with a null scheme must return before any dialog is shown, so only the OK run and the
  // Cancel run are counted.
  EXPECT_EQ(m_Runs, 2);

  // A dialog without a scheme: the random one opens anyway, the others end at once.
  CRndColDlg random;
  EXPECT_TRUE(random.OnInitDialog());
  EXPECT_TRUE(Messages().Contains("Bad pointer in random color dialog"));
  HsvSchD hsv;
  EXPECT_FALSE(hsv.OnInitDialog());
  EXPECT_TRUE(Messages().Contains("Bad pointer to HSV dialog"));
  CComplDlg compl_;
  EXPECT_FALSE(compl_.OnInitDialog());
  EXPECT_TRUE(Messages().Contains("m_pScheme==NULL in OnInitDialog(CComplDlg)"));
}

TEST_F(SchemeSettingsDialogs, HsvShowsTheSchemeAndEverySliderMoveDrawsANewSample) {
  CAsHsvSch gen;
  gen.SetHue(21.2);
  gen.SetSat(0.5);
  gen.SetVal(0.75);
  gen.SetHsvVar(0.1);
  auto result = Run(gen, [](QDialog& d) {
    auto& dlg = dynamic_cast<HsvSchD&>(d);
    EXPECT_EQ(Text(d, "1035"), " 21.20");
    EXPECT_EQ(Text(d, "1044"), "  0.50");
    EXPECT_EQ(Text(d, "1042"), "  0.75");
    EXPECT_EQ(Text(d, "1040"), "  0.10");
    EXPECT_EQ(Text(d, "1444"), "Orange");
    EXPECT_NE(dlg.Sample(), nullptr);
    const std::vector<CColor> first = dlg.Sample()->GetColors();
    const QImage shownFirst = Shot(d, "1045");

    // Forth and back: the same value, another sample.
    QSlider* value = d.findChild<QSlider*>("1041");
    // One step up and one step down end on the starting value, so a changed sample can only come
    // from the move itself and not from a different setting.
    value->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    value->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Text(d, "1042"), "  0.75");
    EXPECT_NE(dlg.Sample()->GetColors(), first);
    EXPECT_NE(Shot(d, "1045"), shownFirst) << "the sample is drawn";

    // The hue slider to its end: the name follows.
    QSlider* hue = d.findChild<QSlider*>("1034");
    // The slider ends at 359.99 and not at 360, which would be the same hue as 0. The name has to
    // change from the Orange of 21.2 to Red.
    hue->triggerAction(QAbstractSlider::SliderToMaximum);
    d.grab();
    EXPECT_EQ(Text(d, "1035"), "359.99");
    EXPECT_EQ(Text(d, "1444"), "Red");
    const std::vector<CColor> before = dlg.Sample()->GetColors();
    d.findChild<QPushButton*>("1046")->click();
    EXPECT_NE(dlg.Sample()->GetColors(), before) << "Sample draws anew";
    return true;
  });
  EXPECT_EQ(m_Caption, "Hue Saturation Value color scheme");
  ASSERT_NE(result, nullptr);
  const auto& hsv = dynamic_cast<const CAsHsvSch&>(*result);
  EXPECT_DOUBLE_EQ(hsv.GetHue(), 359.99);
  EXPECT_DOUBLE_EQ(hsv.GetVal(), 0.75);
  EXPECT_DOUBLE_EQ(hsv.GetSat(), 0.5);
  EXPECT_FALSE(hsv.m_bRandomizeOnBuild);
  // The dialog works on its own copy: moving the hue to 359.99 must not reach the caller's scheme.
  EXPECT_DOUBLE_EQ(gen.GetHue(), 21.2);
}

TEST_F(SchemeSettingsDialogs, ComplementaryWheelSampleAndOk) {
  CComplSch gen;
  gen.SetBaseHue(350.0);
  gen.SetSat(1.0);
  gen.SetVal(1.0);
  int ticks = 500;
  // The clock reads the local variable by reference, so the test decides when a tick passes. It
  // must be reset before this function ends, or later samples would read a dead variable.
  CComplDlg::SetSampleClock([&ticks] { return ticks; });
  auto result = Run(gen, [&ticks](QDialog& d) {
    auto& dlg = dynamic_cast<CComplDlg&>(d);
    EXPECT_EQ(Text(d, "1013"), "5");
    EXPECT_EQ(Text(d, "1001"), "350.0000");
    // Two base colours, typed: the repaint takes them into the scheme.
    QLineEdit* number = d.findChild<QLineEdit*>("1013");
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "2");
    const QImage wheel = Shot(d, "1046");
    // With two base colours the hues lie half a circle apart: 350 and 350 + 180 = 530, less 360,
    // which is 170.
    EXPECT_EQ(dlg.m_pScheme->GetNumBaseCols(), 2u);
    // Beyond the ring only the two spokes: 350 (just below the right) and 170 (just above the left).
    const int h = wheel.height() / wheel.devicePixelRatio();
    const double radius = 0.45 * h;
    const double deg = g_TwoPi / 360;
    const auto at = [&](double hue) {
      // The wheel's centre is (h/2, h/2). The angle is negated because y grows downwards in an
      // image, which puts hue 90 at the top. For h = 100 the radius is 45, and hue 350 gives about
      // (50 + 44.3, 50 + 7.8) = (94.3, 57.8), right of the centre and slightly below it.
      const QPointF p(h / 2.0 + radius * std::cos(-hue * deg), h / 2.0 + radius * std::sin(-hue * deg));
      return wheel.pixelColor((p * wheel.devicePixelRatio()).toPoint());
    };
    CColor c350;
    c350.SetFromHsv(350, 1, 1);
    CColor c170;
    c170.SetFromHsv(170, 1, 1);
    EXPECT_EQ(at(350), QColor(c350.GetRed(), c350.GetGreen(), c350.GetBlue()));
    EXPECT_EQ(at(170), QColor(c170.GetRed(), c170.GetGreen(), c170.GetBlue()));
    EXPECT_EQ(at(90), QColor(127, 127, 127)) << "no spoke there";

    // Sample twice in the same clock tick: the same sample; another tick, another.
    d.findChild<QPushButton*>("1473")->click();
    // The clock's tick becomes the seed, so the sample depends on the tick alone while the scheme
    // stays the same.
    EXPECT_EQ(dlg.m_iSampleSeed, 500);
    const QImage sample = Shot(d, "1045");
    d.findChild<QPushButton*>("1473")->click();
    EXPECT_EQ(Shot(d, "1045"), sample);
    ticks = 501;
    d.findChild<QPushButton*>("1473")->click();
    EXPECT_NE(Shot(d, "1045"), sample);
    // A value typed and confirmed by OK without a repaint still counts.
    QLineEdit* sat = d.findChild<QLineEdit*>("1005");
    sat->setFocus();
    sat->selectAll();
    QTest::keyClicks(sat, "0.25");
    return true;
  });
  CComplDlg::SetSampleClock({});
  EXPECT_EQ(m_Caption, "Complementary Colors Scheme");
  ASSERT_NE(result, nullptr);
  const auto& compl_ = dynamic_cast<const CComplSch&>(*result);
  EXPECT_EQ(compl_.GetNumBaseCols(), 2u);
  EXPECT_DOUBLE_EQ(compl_.GetSat(), 0.25);
  EXPECT_DOUBLE_EQ(compl_.GetBaseHue(), 350.0);
  EXPECT_FALSE(compl_.m_bRandomizeOnBuild);
  // The two base colours typed in the dialog belong to the returned scheme; the caller's still has
  // its five.
  EXPECT_EQ(gen.GetNumBaseCols(), 5u);
}

TEST_F(SchemeSettingsDialogs, SchemePictureGivesTheSchemeTheDialogHolds) {
  // Both pictures must be on disk before the dialog opens, since it lists the folder's images.
  // Dawn comes before Dusk, so row 1 below is Dusk.
  for (const char* name : {"Dawn.PNG", "Dusk.PNG"}) {
    CDADC picture(8, 8, RGB(200, 40, 10));
    ASSERT_TRUE(WriteImageFile(&picture, m_Dir / name));
  }
  CAsSchBmp gen;
  gen.SetImageName((m_Dir / "Dawn.PNG").string());
  auto result = Run(gen, [](QDialog& d) {
    auto& dlg = dynamic_cast<CBmpSchDlg&>(d);
    EXPECT_EQ(dlg.SelectedItem(), "Dawn.PNG");
    auto* list = d.findChild<QListWidget*>("1128");
    list->setCurrentRow(1);
    return true;
  });
  EXPECT_EQ(m_Caption, "Color Scheme From Image");
  ASSERT_NE(result, nullptr);
  // The list shows bare file names, but the scheme must get the full path back, with the folder
  // joined on again.
  EXPECT_EQ(dynamic_cast<const CAsSchBmp&>(*result).GetImageName(), (m_Dir / "Dusk.PNG").string());
  EXPECT_FALSE(result->m_bRandomizeOnBuild);
  EXPECT_EQ(gen.GetImageName(), (m_Dir / "Dawn.PNG").string());
  EXPECT_EQ(Run(gen, [](QDialog&) { return false; }), nullptr);
}

}  // namespace
