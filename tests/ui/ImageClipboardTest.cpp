/*
 * Checks the way a picture takes through the system clipboard: conversion to and from QImage,
 * copying with or without the private format, and the paste command that reads it back. A copy
 * puts the picture there and, when the document has a record to keep, the private format beside
 * it; the paste command then asks a clipboard source for the picture and offers the paste types
 * that are still possible. No dialog waits for a person, since each test passes a callable that
 * inspects the paste dialog and rejects it. The clipboard is shared by the whole process, so the
 * fixture empties it before each test.
 */
#include "app/ui/ImageClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "app/ui/ClipboardFormat.h"
#include "app/ui/ImageConvert.h"
#include "app/ui/PasteDlg.h"
#include "appcore/DocTestSupport.h"
#include "ui/UiTestApp.h"

using namespace doctest_support;

namespace {

// The background has three different channel values and the last pixel has its own colour, so
// swapped channels, a flip or a lost edge row or column shows up in the pixel checks.
std::unique_ptr<CDADC> Picture(int width, int height) {
  auto bitmap = std::make_unique<CDADC>(width, height, RGB(17, 34, 51));
  bitmap->GetDC()->SetPixel(width - 1, height - 1, RGB(250, 128, 1));
  return bitmap;
}

class Clipboard : public DocFixture {
 protected:
  // The application object has to exist before the clipboard is touched, and the base SetUp runs
  // before the probe is installed on m_App.
  void SetUp() override {
    UiTestApp();
    DocFixture::SetUp();
    QGuiApplication::clipboard()->clear();
    InstallClipboardProbe(m_App);
  }
};

TEST(ImageConvert, PicturesCrossUnchangedAndTransparencyFallsOnBlack) {
  UiTestApp();
  auto bitmap = Picture(7, 5);
  const QImage image = QImageFromDADC(*bitmap);
  ASSERT_EQ(image.size(), QSize(7, 5));
  EXPECT_EQ(image.pixel(0, 0), qRgb(17, 34, 51));
  EXPECT_EQ(image.pixel(6, 4), qRgb(250, 128, 1));
  auto back = DADCFromQImage(image);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDC()->GetPixel(6, 4), RGB(250, 128, 1));
  EXPECT_EQ(back->GetDC()->GetPixel(0, 0), RGB(17, 34, 51));

  QImage translucent(2, 1, QImage::Format_ARGB32);
  // Over black a channel is scaled by alpha / 255: 200 * 128 / 255 is about 100, 100 gives 50 and
  // 50 gives 25. Alpha 0 leaves pure black whatever the colour was.
  translucent.setPixel(0, 0, qRgba(200, 100, 50, 128));
  translucent.setPixel(1, 0, qRgba(200, 100, 50, 0));
  auto composited = DADCFromQImage(translucent);
  ASSERT_NE(composited, nullptr);
  EXPECT_EQ(composited->GetDC()->GetPixel(0, 0), RGB(100, 50, 25));
  EXPECT_EQ(composited->GetDC()->GetPixel(1, 0), RGB(0, 0, 0));

  // Emptiness crosses in both directions: a null QImage gives a null pointer, and a CDADC without
  // a bitmap gives a null QImage.
  EXPECT_EQ(DADCFromQImage(QImage()), nullptr);
  EXPECT_TRUE(QImageFromDADC(CDADC()).isNull());
}

TEST_F(Clipboard, CopyPutsThePictureAndThePrivateFormatAndPasteFindsBoth) {
  // Gives the document a record to keep; without one the copy carries no private format.
  Add(1, 1, 1, 5);
  auto bitmap = Picture(40, 20);
  ASSERT_TRUE(CopyImageToClipboard(bitmap.get(), m_Doc.get()));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  EXPECT_EQ(data->data(kPrivateClipboardMime).size(), 20);
  EXPECT_TRUE(ClipboardHasPrivateFormat());
  EXPECT_TRUE(m_App.ClipboardHasTeskImage());
  ASSERT_NE(m_App.GetClipboardTriTesk(), nullptr);

  // Paste reads the picture back as the father and offers all three types
  // against the active picture; the aspect is asked only when the two
  // pictures' proportions differ.
  const CDADC* mother = bitmap.get();
  // The lambda captures the variable mother by reference, so pointing it at another picture later
  // changes the active picture for this same source.
  CClipboardPasteSource source([&] { return mother; }, {});
  const QImage father = source.ClipboardPicture();
  ASSERT_FALSE(father.isNull());
  EXPECT_EQ(father.width(), 40);
  EXPECT_EQ(father.pixel(39, 19), qRgb(250, 128, 1));
  CPasteChoice offered;
  // Clicks the button, copies the dialog's choice out while the dialog is alive, then rejects.
  // RunPasteCommand therefore returns false in both runs below, and the checks rest on the copied
  // choice.
  const auto breedAndLook = [&](QDialog& dlg) {
    dlg.findChild<QRadioButton*>("1281")->click();
    offered = dynamic_cast<CPasteDlg&>(dlg).GetChoice();
    return static_cast<int>(QDialog::Rejected);
  };
  EXPECT_FALSE(RunPasteCommand(m_App, source, false, breedAndLook));
  EXPECT_TRUE(offered.NewSequenceEnabled());
  EXPECT_TRUE(offered.BreedEnabled());
  EXPECT_FALSE(offered.m_bAspectsDiffer) << "the same picture twice";
  // The father is 40 x 20, a ratio of 2:1, against 1:1 here, so the proportions now differ.
  auto square = Picture(30, 30);
  mother = square.get();
  EXPECT_FALSE(RunPasteCommand(m_App, source, false, breedAndLook));
  EXPECT_TRUE(offered.m_bAspectsDiffer);
}

TEST_F(Clipboard, AnotherProgramsCopyEndsTheKeptImage) {
  Add(1, 1, 1, 5);
  auto bitmap = Picture(8, 8);
  ASSERT_TRUE(CopyImageToClipboard(bitmap.get(), m_Doc.get()));
  ASSERT_TRUE(m_App.ClipboardHasTeskImage());

  // Another program copies a picture: only the colour-scheme paste is left.
  auto* other = new QMimeData;
  // QClipboard takes ownership of the QMimeData passed to setMimeData, so the test must not delete
  // it.
  other->setImageData(QImageFromDADC(*bitmap));
  QGuiApplication::clipboard()->setMimeData(other);
  EXPECT_FALSE(m_App.ClipboardHasTeskImage());
  CClipboardPasteSource source([&] { return bitmap.get(); }, {});
  CPasteChoice offered;
  int dialogs = 0;
  const auto look = [&](QDialog& dlg) {
    ++dialogs;
    offered = dynamic_cast<CPasteDlg&>(dlg).GetChoice();
    return static_cast<int>(QDialog::Rejected);
  };
  EXPECT_FALSE(RunPasteCommand(m_App, source, false, look));
  ASSERT_EQ(dialogs, 1);
  EXPECT_FALSE(offered.NewSequenceEnabled());
  EXPECT_FALSE(offered.BreedEnabled());
  EXPECT_EQ(offered.m_iPasteType, PASTE_COLOR_SCHEME);

  // Then text: there is nothing to paste.
  QGuiApplication::clipboard()->setText("words");
  // The same source object now yields a null image, so it looks at the clipboard at each call and
  // does not hold on to the earlier picture.
  EXPECT_TRUE(source.ClipboardPicture().isNull());
  EXPECT_EQ(ReadClipboardPicture(), nullptr);
  EXPECT_FALSE(RunPasteCommand(m_App, source, false, look));
  EXPECT_EQ(dialogs, 1) << "no dialog without a picture";
  EXPECT_TRUE(Messages().Contains("The clipboard does not contain an image"));
}

TEST_F(Clipboard, WithoutARecordToKeepOnlyThePictureIsCopied) {
  auto bitmap = Picture(8, 8);
  // The document has no picture yet.
  ASSERT_TRUE(CopyImageToClipboard(bitmap.get(), m_Doc.get()));
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
  EXPECT_FALSE(ClipboardHasPrivateFormat());
  // A null document is accepted as well and gives the same result as a document without a record:
  // the picture alone.
  ASSERT_TRUE(CopyImageToClipboard(bitmap.get(), nullptr));
  EXPECT_FALSE(ClipboardHasPrivateFormat());

  // Nothing at all without a picture: the clipboard keeps what it held.
  QGuiApplication::clipboard()->setText("kept");
  EXPECT_FALSE(CopyImageToClipboard(nullptr, m_Doc.get()));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

}  // namespace
