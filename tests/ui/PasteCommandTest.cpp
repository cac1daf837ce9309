// The window's paste commands as a user drives them: Copy, then Paste as a
// colour scheme, as a new sequence, and breeding with "This image is the
// mother", each answered in the "Paste as..." dialog.
#include <QAbstractButton>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "app/ui/PasteDlg.h"
#include "app/ui/SchemePaste.h"
#include "app/ui/WebTilingPage.h"
#include "model/AsSchBmp.h"
#include "model/ShapeCatalog.h"
#include "model/TriTesk.h"
#include "render/ImageFiles.h"
#include "ui/UiFixture.h"
#include "vector/ShapeFolder.h"

namespace fs = std::filesystem;
using ui_test::UiFixture;

namespace {

class WindowPaste : public UiFixture {
 protected:
  // The paste dialog's answer: the radios to click, then OK. The name dialog
  // gets m_SchemeName. Every dialog's name is recorded.
  void Answer(std::vector<const char*> radios) {
    SetModalHook([this, radios](QDialog& dialog) {
      m_DialogsRun.push_back(dialog.objectName().toStdString());
      if (auto* paste = dynamic_cast<CPasteDlg*>(&dialog)) {
        m_Offered = paste->GetChoice();
        for (const char* id : radios) {
          auto* radio = dialog.findChild<QRadioButton*>(id);
          EXPECT_NE(radio, nullptr) << id;
          EXPECT_TRUE(radio != nullptr && radio->isEnabled()) << id;
          if (radio != nullptr) radio->click();
        }
      } else if (auto* name = dynamic_cast<CImgName*>(&dialog)) {
        name->SetName(m_SchemeName);
      }
      dialog.accept();
      return dialog.result();
    });
  }
  // Lets the drawing a command started finish.
  void Finish() {
    if (m_App->GetDrawingThread().IsThreadRunning()) WaitForHandOver();
    Settle();
  }

  CPasteChoice m_Offered;
  std::string m_SchemeName = "pasted";
};

bool SameRecord(const CTriTesk& a, const CTriTesk& b) {
  return a.GetLayoutName() == b.GetLayoutName() && a.GetLayRandSeed() == b.GetLayRandSeed() &&
         a.GetColSchemeName() == b.GetColSchemeName() && a.GetSchRandSeed() == b.GetSchRandSeed() &&
         a.GetInterpName() == b.GetInterpName() && a.GetIntRandSeed() == b.GetIntRandSeed();
}

}  // namespace

TEST_F(WindowPaste, NewSequenceOpensADocumentWhoseFirstPictureIsTheCopiedOne) {
  SetShapeFolderLoader(&ui_test::LoadShapesForTheProcess);
  Stop();
  Start();
  SetShapeFolderLoader(nullptr);
  m_App->GetDrawingThread().SetDrawFunction({});  // the real drawing, small
  m_App->SetPrefImageSize(72, 48);
  CTriTeskDoc* source = NewSequence();
  ASSERT_NE(source, nullptr);
  const QImage copied = View()->CurrentImage();
  const CTriTesk copiedRecord = *m_App->GetActiveTriTesk();
  Key(Qt::Key_C, Qt::ControlModifier);
  Settle();

  Answer({"1280"});
  Key(Qt::Key_V, Qt::ControlModifier);
  Finish();
  EXPECT_EQ(m_DialogsRun, std::vector<std::string>{"223"});
  EXPECT_TRUE(m_Offered.NewSequenceEnabled());
  EXPECT_TRUE(m_Offered.BreedEnabled());
  ASSERT_EQ(m_Frame->DocFrames().size(), 2);
  ASSERT_NE(Doc(), source);
  ASSERT_EQ(Doc()->GetSequenceSize(), 1u);
  EXPECT_TRUE(SameRecord(*m_App->GetActiveTriTesk(), copiedRecord));
  EXPECT_EQ(View()->CurrentImage(), copied) << "the copied picture drawn again";
  EXPECT_EQ(m_App->GetOpenDocs(), 2);
}

TEST_F(WindowPaste, ColorSchemePasteStoresThePictureAndRecoloursTheActiveSequence) {
  m_App->SetPrefImageSize(300, 150);
  CTriTeskDoc* doc = NewSequence();
  ASSERT_NE(doc, nullptr);
  const CTriTesk before = *m_App->GetActiveTriTesk();
  Key(Qt::Key_C, Qt::ControlModifier);

  Answer({"1279"});
  Key(Qt::Key_V, Qt::ControlModifier);
  Finish();
  EXPECT_EQ(m_DialogsRun, (std::vector<std::string>{"223", "203", "171"}));
  const fs::path stored = fs::path(m_App->GetSchemesDir()) / "pasted.PNG";
  ASSERT_TRUE(fs::exists(stored));
  const std::unique_ptr<CDADC> thumbnail = CreateFromImageFile(stored);
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_EQ(thumbnail->GetWidth(), 200) << "at most 200 pixels on the larger side";
  EXPECT_EQ(thumbnail->GetHeight(), 100);

  // A new picture joins the same sequence with only its colours changed.
  ASSERT_EQ(m_Frame->DocFrames().size(), 1);
  ASSERT_EQ(doc->GetSequenceSize(), 2u);
  const CTriTesk& after = *m_App->GetActiveTriTesk();
  EXPECT_EQ(after.GetLayoutName(), before.GetLayoutName());
  EXPECT_EQ(after.GetLayRandSeed(), before.GetLayRandSeed());
  EXPECT_EQ(after.GetInterpName(), before.GetInterpName());
  EXPECT_EQ(after.GetIntRandSeed(), before.GetIntRandSeed());
  const auto* scheme = dynamic_cast<const CAsSchBmp*>(after.GetAsSchGen());
  ASSERT_NE(scheme, nullptr) << "colours from the pasted picture";
  EXPECT_EQ(fs::path(scheme->GetImageName()), stored);
  EXPECT_EQ(after.GetSchRandSeed(), 1) << "seeded by the sequence's length";

  // The same name again asks before overwriting; No keeps the name dialog open.
  Messages().ScriptAnswers({IDNO});
  CImgName again(m_App->GetSchemesDir());
  again.SetName("pasted");
  again.accept();
  EXPECT_NE(again.result(), QDialog::Accepted);
  EXPECT_TRUE(Messages().Contains("A scheme with this name already exists.\nClick on YES to overwrite it.\n\nClick on NO to be "
                                  "given a chance to rename\nthe scheme"));
  again.SetName("");
  again.accept();
  EXPECT_TRUE(Messages().Contains("Type a name for the color scheme"));
  EXPECT_NE(again.result(), QDialog::Accepted);
}

TEST_F(WindowPaste, ThisImageIsTheMotherBreedsTheCopiedFatherWithTheActivePicture) {
  CTriTeskDoc* fatherDoc = NewSequence();
  ASSERT_NE(fatherDoc, nullptr);
  const CTriTesk father = *m_App->GetActiveTriTesk();
  m_Frame->UpdateCommandStates();
  EXPECT_FALSE(m_Frame->Action(cmd::kBreedMother)->isEnabled()) << "nothing copied yet";
  EXPECT_TRUE(m_Frame->Trigger(cmd::kBreedFather));  // copies this image
  CTriTeskDoc* motherDoc = NewSequence();
  ASSERT_NE(motherDoc, fatherDoc);
  const CTriTesk mother = *m_App->GetActiveTriTesk();
  m_Frame->UpdateCommandStates();
  ASSERT_TRUE(m_Frame->Action(cmd::kBreedMother)->isEnabled());

  // The dialog opens on the breed type with no parent checked; OK without
  // parents asks for the form's, then form and interpretation from the
  // father and colours from the mother breed a third sequence.
  Answer({});
  ASSERT_TRUE(m_Frame->Trigger(cmd::kBreedMother));
  EXPECT_TRUE(Messages().Contains("Select the \"form\" parent"));
  EXPECT_EQ(m_Frame->DocFrames().size(), 2);
  Answer({"1290", "1286", "1292"});
  ASSERT_TRUE(m_Frame->Trigger(cmd::kBreedMother));
  Finish();
  EXPECT_EQ(m_Offered.m_iPasteType, PASTE_BREED);
  ASSERT_EQ(m_Frame->DocFrames().size(), 3);
  const CTriTesk& child = *m_App->GetActiveTriTesk();
  EXPECT_EQ(child.GetLayoutName(), father.GetLayoutName());
  EXPECT_EQ(child.GetLayRandSeed(), father.GetLayRandSeed());
  EXPECT_EQ(child.GetColSchemeName(), mother.GetColSchemeName());
  EXPECT_EQ(child.GetSchRandSeed(), mother.GetSchRandSeed());
  EXPECT_EQ(child.GetInterpName(), father.GetInterpName());
  EXPECT_EQ(child.GetIntRandSeed(), father.GetIntRandSeed());

  // Ctrl+V now remembers breeding but checks no parent: all from the mother
  // is refused and nothing opens.
  Answer({"1291", "1286", "1293"});
  Key(Qt::Key_V, Qt::ControlModifier);
  Finish();
  EXPECT_TRUE(Messages().Contains("To breed two images you must select different\ncharacteristics from the mother and father.\n"
                                  "You have selected all from the mother or all\nfrom the father!"));
  EXPECT_EQ(m_Frame->DocFrames().size(), 3);

  // While a picture is drawn, neither paste command runs.
  Hold();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kWizardF7));
  WaitUntilHeld();
  m_Frame->UpdateCommandStates();
  EXPECT_FALSE(m_Frame->Trigger(cmd::kPaste));
  EXPECT_FALSE(m_Frame->Trigger(cmd::kBreedMother));
  Release();
}

// F1 in the dialog opens its own page, as in every other dialog.
TEST_F(WindowPaste, F1InTheDialogOpensItsPage) {
  NewSequence();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kBreedFather));  // copies this image
  std::vector<std::string> opened;
  const LocalPageOpener previous = SetLocalPageOpener([&opened](const std::string& file) {
    opened.push_back(file);
    return true;
  });
  SetModalHook([](QDialog& d) {
    // Modal as it runs in the program, so the main window's F1 hands it over.
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
    QTest::keyClick(&d, Qt::Key_F1);
    return static_cast<int>(QDialog::Rejected);
  });
  Key(Qt::Key_V, Qt::ControlModifier);
  SetLocalPageOpener(previous);
  const fs::path page = fs::path(m_App->GetHelpFile()).parent_path() / "paste.html";
  EXPECT_EQ(opened, std::vector<std::string>{page.string()});
  EXPECT_TRUE(fs::is_regular_file(page));
}
