// The paste dialog and command: what is offered and enabled, the checks of
// OK, and what each paste type does through the application.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include <QClipboard>
#include <QGuiApplication>

#include "app/ui/ImageClipboard.h"
#include "app/ui/PasteDlg.h"
#include "appcore/DocTestSupport.h"
#include "ui/UiTestApp.h"

using namespace doctest_support;

namespace {

// Stands in for the clipboard and the window. A test sets the two pictures as plain fields before
// the paste. A colour-scheme paste is only recorded by the picture's size, so no scheme is stored.
class FakePasteSource : public IPasteSource {
 public:
  QImage ClipboardPicture() override { return clipboard; }
  QImage ActivePicture() override { return active; }
  void PasteAsColorScheme(const QImage& picture) override { schemePastes.push_back(picture.size()); }
  QImage clipboard;
  QImage active;
  std::vector<QSize> schemePastes;
};

// The tests vary only the size, because the proportions of the two pictures decide whether the
// aspect parent is asked. One fill colour serves them all.
QImage PastedPicture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(qRgb(20, 40, 60));
  return image;
}

// An id that is not in the dialog is reported here by name, before the caller uses the pointer.
QRadioButton* Radio(QDialog& dlg, const char* id) {
  auto* radio = dlg.findChild<QRadioButton*>(QString::fromUtf8(id));
  EXPECT_NE(radio, nullptr) << id;
  return radio;
}

// The radios' states as one text: each id with "x" when checked, "-" when
// disabled, in the order given.
std::string States(QDialog& dlg, std::initializer_list<const char*> ids) {
  std::string out;
  for (const char* id : ids) {
    QRadioButton* r = Radio(dlg, id);
    // The check mark comes before the disabled mark and each entry ends in a space, so a checked
    // but disabled 1290 reads "1290x- ". Expected texts must end in that space too.
    out += std::string(id) + (r->isChecked() ? "x" : "") + (r->isEnabled() ? "" : "-") + " ";
  }
  return out;
}

const std::initializer_list<const char*> kTypes = {"1279", "1280", "1281"};
// The ids go in pairs: form, colour scheme, interpretation and aspect. In the first three pairs
// the father comes first, so 1290 is the form from the father and 1291 the form from the mother.
const std::initializer_list<const char*> kParents = {"1290", "1291", "1285", "1286", "1292", "1293", "1294", "1295"};

// Presses the real button, so the checks of OK run. When they refuse, the dialog stays usable and
// a script can go on and press it again.
void ClickOK(QDialog& dlg) { dlg.findChild<QPushButton*>("IDOK")->click(); }

class PasteCommand : public DocFixture {
 protected:
  void SetUp() override {
    UiTestApp();
    DocFixture::SetUp();
    // Both pictures are square, so the aspect pair is not asked unless a test replaces one of
    // them.
    m_Source.clipboard = PastedPicture(32, 32);
    m_Source.active = PastedPicture(32, 32);
  }
  // The callback takes the place of the modal loop: the script acts on the dialog and whatever
  // result it leaves is the answer. A script that presses nothing leaves Rejected, the initial
  // result of a QDialog.
  bool Paste(const std::function<void(QDialog&)>& script, bool asMother = false) {
    return RunPasteCommand(m_App, m_Source, asMother, [&](QDialog& dlg) {
      ++m_Runs;
      script(dlg);
      return dlg.result();
    });
  }
  FakePasteSource m_Source;
  int m_Runs = 0;
};

TEST_F(PasteCommand, WithoutAPictureOnTheClipboardNothingOpens) {
  // A null image means there is no picture. The count of runs then proves that the dialog was
  // never shown, not merely cancelled.
  m_Source.clipboard = QImage();
  EXPECT_FALSE(Paste([](QDialog&) {}));
  EXPECT_EQ(m_Runs, 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"The clipboard does not contain an image"});
}

TEST_F(PasteCommand, AForeignPictureIsOfferedOnlyAsAColourScheme) {
  // The document has a picture, but it is never copied, so the clipboard picture has no record
  // behind it and the other two types stay disabled.
  Add(1, 2, 1, 10);
  EXPECT_TRUE(Paste([](QDialog& dlg) {
    EXPECT_EQ(States(dlg, kTypes), "1279x 1280- 1281- ");
    EXPECT_EQ(States(dlg, kParents), "1290- 1291- 1285- 1286- 1292- 1293- 1294- 1295- ");
    ClickOK(dlg);
  }));
  EXPECT_EQ(m_Source.schemePastes, std::vector<QSize>{QSize(32, 32)});
  EXPECT_TRUE(m_App.docs.empty());
}

TEST_F(PasteCommand, FirstPasteShowsTheRecordDefaultsAndBreedsThroughTheCore) {
  Add(1, 2, 1, 10);
  // The copy must come between the two Adds: it takes the picture that is active now as the
  // father, and the next Add makes another one active.
  ASSERT_TRUE(m_Doc->CopyTriTeskToInternalClipboard());
  Add(3, 1, 2, 20);  // the mother: the active picture
  EXPECT_TRUE(Paste([](QDialog& dlg) {
    EXPECT_EQ(States(dlg, kTypes), "1279 1280 1281 ");
    // The parents already show their defaults here, although they stay disabled until breeding is
    // chosen.
    EXPECT_EQ(States(dlg, kParents), "1290x- 1291- 1285- 1286x- 1292x- 1293- 1294- 1295x- ");
    ClickOK(dlg);  // no paste type chosen
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    Radio(dlg, "1281")->click();
    // Same proportions: the aspect is not asked.
    EXPECT_EQ(States(dlg, kParents), "1290x 1291 1285 1286x 1292x 1293 1294- 1295x- ");
    ClickOK(dlg);
  }));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Please choose what sort of paste you want to do,\nor click on CANCEL."});
  ASSERT_EQ(m_App.docs.size(), 1u);
  // The child is read only after the drawing thread has handed over its picture.
  WaitForHandOver();
  const CTriTesk* child = m_App.docs[0]->GetSequence().GetTeskAt(0);
  ASSERT_NE(child, nullptr);
  // The seeds tell the parents apart: 10 is the number given to the first Add, and 21 is one more
  // than the 20 of the second.
  EXPECT_EQ(child->GetLayRandSeed(), 10) << "form from the father";
  EXPECT_EQ(child->GetSchRandSeed(), 21) << "colour scheme from the mother";
}

TEST_F(PasteCommand, LaterPastesRememberTheTypeAndCheckTheParents) {
  Add(1, 2, 1, 10);
  ASSERT_TRUE(m_Doc->CopyTriTeskToInternalClipboard());
  // "This image is the mother" opens on breeding; the parents are unchecked.
  m_Source.clipboard = PastedPicture(64, 32);  // proportions differ from the mother's
  EXPECT_FALSE(Paste(
      [](QDialog& dlg) {
        EXPECT_EQ(States(dlg, kTypes), "1279 1280 1281x ");
        EXPECT_EQ(States(dlg, kParents), "1290 1291 1285 1286 1292 1293 1294 1295 ");
        // Each OK in this script is refused for a different reason, giving the three messages
        // below in order: no parent at all, then no aspect parent, then everything from the
        // father.
        ClickOK(dlg);
        for (const char* id : {"1290", "1285", "1292"}) Radio(dlg, id)->click();
        ClickOK(dlg);
        Radio(dlg, "1294")->click();
        ClickOK(dlg);  // all three parts from the father: the aspect does not count
        dlg.findChild<QPushButton*>("IDCANCEL")->click();
      },
      true));
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Select the \"form\" parent", "Select the Aspect parent",
                                      "To breed two images you must select different\ncharacteristics from the "
                                      "mother and father.\nYou have selected all from the mother or all\nfrom the "
                                      "father!"}));
  EXPECT_TRUE(m_App.docs.empty()) << "Cancel does nothing";

  // The new-sequence paste through the application, remembered for the next paste.
  EXPECT_TRUE(Paste([](QDialog& dlg) {
    // This call does not pass asMother, so the mark on 1281 can only come from the command before
    // it.
    EXPECT_EQ(States(dlg, kTypes), "1279 1280 1281x ") << "Cancel keeps the remembered type";
    Radio(dlg, "1280")->click();
    EXPECT_EQ(States(dlg, kParents), "1290- 1291- 1285- 1286- 1292- 1293- 1294- 1295- ");
    ClickOK(dlg);
  }));
  ASSERT_EQ(m_App.docs.size(), 1u);
  WaitForHandOver();
  EXPECT_EQ(m_App.docs[0]->GetSequence().GetTeskAt(0)->GetLayRandSeed(), 10);
  EXPECT_FALSE(Paste([](QDialog& dlg) {
    EXPECT_EQ(States(dlg, kTypes), "1279 1280x 1281 ");
    dlg.reject();
  }));
}

TEST_F(PasteCommand, ThroughTheSystemClipboard) {
  // The system clipboard is shared by the whole process, so what an earlier test left there is
  // removed first.
  QGuiApplication::clipboard()->clear();
  InstallClipboardProbe(m_App);
  Add(1, 2, 1, 10);
  CDADC father(40, 20, RGB(200, 10, 10));
  ASSERT_TRUE(CopyImageToClipboard(&father, m_Doc.get()));
  CDADC mother(30, 30, RGB(10, 200, 10));
  std::vector<QSize> schemes;
  // The real source reads the clipboard itself. The first callable supplies the active picture and
  // the second receives a colour-scheme paste.
  CClipboardPasteSource source([&] { return &mother; }, [&](const QImage& p) { schemes.push_back(p.size()); });
  EXPECT_TRUE(RunPasteCommand(m_App, source, false, [](QDialog& dlg) {
    EXPECT_EQ(States(dlg, kTypes), "1279 1280 1281 ");
    Radio(dlg, "1281")->click();
    // The father is 40 by 20 and the mother 30 by 30, that is 2:1 against 1:1, so 1294 and 1295
    // are enabled as well.
    EXPECT_EQ(States(dlg, kParents), "1290x 1291 1285 1286x 1292x 1293 1294 1295x ") << "the proportions differ";
    Radio(dlg, "1279")->click();
    dlg.accept();
    return dlg.result();
  }));
  EXPECT_EQ(schemes, std::vector<QSize>{QSize(40, 20)});

  // Another program's copy takes the private format away: only the scheme paste.
  QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
  EXPECT_TRUE(RunPasteCommand(m_App, source, false, [](QDialog& dlg) {
    EXPECT_EQ(States(dlg, kTypes), "1279x 1280- 1281- ");
    dlg.reject();
    return dlg.result();
  }) == false);
  QGuiApplication::clipboard()->setText("words");
  // Text is no picture, so the callback, which would run the dialog for real and wait, is not
  // reached. The single message below also shows that the two pastes before it raised none.
  EXPECT_FALSE(RunPasteCommand(m_App, source, false, [](QDialog& dlg) { return dlg.exec(); }));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"The clipboard does not contain an image"});
}

}  // namespace
