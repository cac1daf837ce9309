// "Draw me a picture !" in the window: the entries it opens on, its
// previews, OK drawing the picture, refusals that keep it open, a user form.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <set>

#include "app/core/SchemePictures.h"
#include "app/ui/DmapDlg.h"
#include "app/ui/WebTilingPage.h"
#include "dialogs/controls/Combos.h"
#include "model/GenFactory.h"
#include "model/TriTesk.h"
#include "ui/UiFixture.h"

using ui_test::UiFixture;

namespace {

// Runs the picture dialog through the main window's command and checks what it shows, what OK
// stores and draws, and what makes it refuse. The fixture installs a modal hook that hands the
// dialog to a test's script and presses OK if the script asks for it. Drawing goes on after the
// dialog has closed, so tests wait for the hand-over before they look at the document. Preferences
// set before the dialog opens are its starting entries, and those read afterwards show whether OK
// was accepted.
QComboBox* Combo(QDialog& d, const char* id) {
  auto* combo = d.findChild<QComboBox*>(id);
  EXPECT_NE(combo, nullptr) << id;
  return combo;
}

// Gathers the distinct pixel values in a set. A blank preview gives 1, so a larger count shows
// that something was drawn.
int CountColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

class DrawMe : public UiFixture {
 protected:
  // Runs the command; the script works the dialog and returns whether to
  // press OK. The dialog's result is what the command saw; a refused OK
  // leaves the dialog open and the run ends as cancelled.
  void Run(const std::function<bool(CDmapDlg&)>& script) {
    m_bStillOpen = false;
    // The hook stands in for the modal loop, and the result it returns is what the command acts
    // on.
    SetModalHook([&](QDialog& d) {
      auto& dlg = dynamic_cast<CDmapDlg&>(d);
      dlg.show();
      if (script(dlg)) d.findChild<QPushButton*>("IDOK")->click();
      // Read before hide() below, which would make a refused dialog look closed as well.
      m_bStillOpen = dlg.isVisible() && dlg.result() != QDialog::Accepted;
      m_Grab = dlg.grab().toImage();
      dlg.hide();
      return dlg.result();
    });
    ASSERT_TRUE(m_Frame->Trigger(cmd::kDrawMeAPicture));
  }
  bool m_bStillOpen = false;
  QImage m_Grab;
};

TEST_F(DrawMe, OpensOnThePreferencesAndOkDrawsThePictureInANewSequence) {
  m_App->SetPrefLayGen(15);
  m_App->SetPrefIntGen(24);
  m_App->SetPrefColSchImg("mead");
  m_App->SetPrefImageSize(500, 300);
  m_App->SetPrefTiling(2);
  // Copied out of the script, as the dialog is out of reach once Run returns; the drawn picture
  // must carry the same seed.
  int seed = 0;
  Run([&](CDmapDlg& d) {
    EXPECT_EQ(d.windowTitle(), "Draw me a picture !");
    EXPECT_EQ(GetLayNameFromCb(Combo(d, "1304"), nullptr), 15);
    EXPECT_EQ(Combo(d, "1304")->findText("User Form"), -1) << "user forms are listed by name";
    EXPECT_NE(Combo(d, "1304")->findText("[FLOWER]"), -1);
    EXPECT_EQ(GetIntNameFromCb(Combo(d, "1305")), 24);
    EXPECT_EQ(Combo(d, "1306")->currentText(), "MEADOW");
    EXPECT_EQ(Combo(d, "1306")->count(), 12);
    EXPECT_EQ(Combo(d, "1307")->currentText(), "500");
    EXPECT_EQ(Combo(d, "1308")->currentText(), "300");
    EXPECT_EQ(Combo(d, "1311")->currentText(), "I want") << "any tiling shows as wanted";
    EXPECT_GT(CountColours(d.FormPreview()), 1) << "the form is sketched";
    EXPECT_GT(CountColours(d.PicturePreview()), 8) << "the colour picture is shown";
    seed = d.Result().m_iSeed;
    // F1: the dialog's own page.
    std::vector<std::string> opened;
    // Records the page asked for instead of opening it; the earlier opener is put back below, as
    // this one refers to a local.
    const LocalPageOpener previous = SetLocalPageOpener([&](const std::string& file) {
      opened.push_back(file);
      return true;
    });
    const std::filesystem::path page =
        std::filesystem::path(m_App->HelpPagePath(nullptr)).parent_path() / "draw-me.html";
    EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
    // The key as the dialog gets it, past the main window's own F1.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // event() is protected in QWidget but public in QObject. The cast makes the call possible, and
    // being virtual it still reaches the dialog's own handler.
    static_cast<QObject&>(d).event(&f1);
    EXPECT_EQ(opened, std::vector<std::string>{page.string()});
    SetLocalPageOpener(previous);
    return true;
  });
  EXPECT_FALSE(m_bStillOpen);
  // The picture comes from the drawing thread; its document is looked at only after the hand-over.
  WaitForHandOver();
  ASSERT_NE(Doc(), nullptr);
  ASSERT_EQ(Doc()->GetSequenceSize(), 1u);
  const CTriTesk* picture = Doc()->GetSequence().GetTeskAt(0);
  EXPECT_EQ(picture->GetLayoutName(), 15);
  EXPECT_EQ(picture->GetInterpName(), 24);
  EXPECT_EQ(picture->GetColSchemeName(), 3);
  EXPECT_EQ(picture->GetLayRandSeed(), seed);
  EXPECT_EQ(Doc()->GetTileGeom(), 1);
  EXPECT_EQ(m_App->GetPrefTiling(), 1);
  EXPECT_EQ(m_App->GetPrefColSchImg(), "MEADOW");
}

TEST_F(DrawMe, ASizeOutOfBoundsKeepsTheDialogOpenAndCancelStoresNothing) {
  m_App->SetPrefImageSize(400, 400);
  Run([](CDmapDlg& d) {
    // One below the minimum of 28, while the height is valid, so the width alone causes the
    // refusal.
    Combo(d, "1307")->setEditText("27");
    Combo(d, "1308")->setEditText("300");
    return true;
  });
  EXPECT_TRUE(m_bStillOpen);
  EXPECT_TRUE(Messages().Contains("Please keep the image size within\n28 minimum to 10000 maximum pixels"));
  unsigned w = 0, h = 0;
  m_App->GetPrefImageSize(w, h);
  EXPECT_EQ(w, 400u);
  EXPECT_EQ(Doc(), nullptr);
  // The script changes the tiling and returns false, so OK is not pressed and the preference must
  // not move.
  Run([](CDmapDlg& d) {
    Combo(d, "1311")->setCurrentIndex(0);
    return false;
  });
  EXPECT_EQ(m_App->GetPrefTiling(), TG_OFF);
}

TEST_F(DrawMe, TypedSizesStayAsTypedWhenTheyBeginAListedOne) {
  // Built directly and not through Run, because the test needs real key presses in an active
  // window.
  CDmapDlg d(*m_App, nullptr);
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  for (const auto& [id, typed] : {std::pair{"1307", "100"}, {"1308", "80"}}) {
    QLineEdit* edit = Combo(d, id)->lineEdit();
    Combo(d, id)->setFocus();
    // With the old text selected, the first key replaces it; otherwise the digits would be added
    // to the size already there.
    edit->selectAll();
    // Keys go in one by one, giving a completer the chance to extend the text after each.
    QTest::keyClicks(edit, typed);
    EXPECT_EQ(Combo(d, id)->currentText().toStdString(), typed) << "not completed from the list";
  }
  // Called without the button; accept() itself stores both sizes as preferences.
  d.accept();
  unsigned w = 0, h = 0;
  m_App->GetPrefImageSize(w, h);
  EXPECT_EQ(w, 100u);
  EXPECT_EQ(h, 80u);
}

TEST_F(DrawMe, AUserFormIsPreviewedWithTheSeedAndKeptByName) {
  NewSequence();
  // Also the index of the picture to come, since the new one is appended at the end.
  const unsigned before = Doc()->GetSequenceSize();
  Run([](CDmapDlg& d) {
    const QImage plain = d.FormPreview();
    // The list shows the user form in brackets, while the preference below keeps the bare name
    // STAR next to the layout number 25.
    Combo(d, "1304")->setCurrentIndex(Combo(d, "1304")->findText("[STAR]"));
    EXPECT_NE(d.FormPreview(), plain) << "a new form, a new preview";
    EXPECT_GT(CountColours(d.FormPreview()), 1);
    return true;
  });
  WaitForHandOver();
  EXPECT_EQ(Doc()->GetSequenceSize(), before + 1) << "drawn into the active sequence";
  EXPECT_EQ(Doc()->GetSequence().GetTeskAt(before)->GetLayoutName(), 25);
  EXPECT_EQ(m_App->GetPrefLayGen(), 25);
  EXPECT_EQ(m_App->GetPrefUserForm(), "STAR");
  EXPECT_EQ(Doc()->GetAALevel(), 2);
}

TEST_F(DrawMe, WithoutSchemePicturesOnlyCancelCloses) {
  for (const std::string& name : ListSchemePictures(m_App->GetSchemesDir()))
    std::filesystem::remove(SchemePicturePath(m_App->GetSchemesDir(), name.substr(0, name.find('.'))));
  Run([](CDmapDlg& d) {
    EXPECT_EQ(Combo(d, "1306")->count(), 0);
    // OK is pressed with no scheme to choose, and the dialog must stay open.
    return true;
  });
  EXPECT_TRUE(m_bStillOpen);
  EXPECT_TRUE(Messages().Contains("No color scheme images.\nPlease re-install the software or\ncontact technical support:\n"));
  EXPECT_TRUE(Messages().Contains("GetSelectedImageName cannot get a string"));
}

}  // namespace
