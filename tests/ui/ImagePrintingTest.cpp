/*
 * Checks how a picture is fitted on a page, drawn, and sent through the page setup, print and
 * preview dialogs. The fitting is tested as plain arithmetic, the drawing on a QImage that stands
 * for the page, and the dialogs through a modal hook that answers in place of a person. One
 * CImagePrinter has to carry the page setup over to a later print, so the printing test runs both
 * on the same object.
 */
#include "app/ui/ImagePrinting.h"

#include <cstdlib>
#include <filesystem>

#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include "app/ui/ModalRunner.h"
#include "common/TestSupport.h"
#include "render/DADC.h"
#include "ui/UiTestApp.h"

namespace {

// A picture whose left half is red and right half blue, so a test sees where
// it landed and whether it was mirrored.
std::unique_ptr<CDADC> HalfAndHalf(int width, int height) {
  auto bitmap = std::make_unique<CDADC>(width, height, RGB(255, 0, 0));
  // The right edge of a RECT is exclusive, so blue fills columns width / 2 to width - 1; for a
  // width of 50 it begins at column 25.
  bitmap->GetDC()->FillSolidRect(RECT{width / 2, 0, width, height}, RGB(0, 0, 255));
  return bitmap;
}

// Installs a modal hook for the length of a scope. SetModalHook hands back the hook it replaces,
// and the destructor puts that one back, so scopes may be nested and a failed ASSERT that leaves
// the test early still restores it.
class ModalHookScope {
 public:
  explicit ModalHookScope(ModalHook hook) : m_Previous(SetModalHook(std::move(hook))) {}
  ~ModalHookScope() { SetModalHook(std::move(m_Previous)); }

 private:
  ModalHook m_Previous;
};

class Printing : public ::testing::Test {
 protected:
  void SetUp() override { UiTestApp(); }
};

TEST(PrintFit, FillsTheWidthOrTheHeightAndCentresTheOtherWay) {
  struct Case {
    int pageWidth, pageHeight, width, height;
    int x, y, w, h;
  };
  // The first case scales to the full width: 4000 * 250 / 500 = 2000 high, with (6000 - 2000) / 2
  // = 2000 above. In the second that rule would need a height of 3000 on a page of 2000, so the
  // height is filled instead: 2000 * 500 / 250 = 4000 wide, with 1000 at the left. In the last,
  // 60000 * 40000 is 2,400,000,000, more than a signed 32-bit int holds.
  const Case cases[] = {
      {4000, 6000, 500, 250, 0, 2000, 4000, 2000},  // full width
      {6000, 2000, 500, 250, 1000, 0, 4000, 2000},  // full height
      {1000, 1000, 300, 300, 0, 0, 1000, 1000},     // same proportions
      {101, 100, 100, 100, 0, 0, 100, 100},         // height 101 > 100: full height, (101 - 100) / 2 = 0
      {100, 101, 3, 2, 0, 17, 100, 66},             // 2 * 100 / 3 = 66, (101 - 66) / 2 = 17
      // A large picture on a high-resolution page: products past 32 bits.
      {60000, 90000, 50000, 40000, 0, 21000, 60000, 48000},
  };
  for (const Case& c : cases) {
    const PrintPlacement at = PrintFitRect(c.pageWidth, c.pageHeight, c.width, c.height);
    EXPECT_EQ(at.x, c.x) << c.pageWidth << "x" << c.pageHeight << " " << c.width << "x" << c.height;
    EXPECT_EQ(at.y, c.y) << c.pageWidth << "x" << c.pageHeight;
    EXPECT_EQ(at.width, c.w) << c.pageWidth << "x" << c.pageHeight;
    EXPECT_EQ(at.height, c.h) << c.pageWidth << "x" << c.pageHeight;
  }
  // A picture without width has no proportions to keep, and dividing by it must not happen; the
  // answer is an empty placement.
  const PrintPlacement empty = PrintFitRect(100, 100, 0, 10);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
}

TEST_F(Printing, DrawsThePictureIntoItsPlaceUnblended) {
  auto bitmap = HalfAndHalf(50, 25);
  QImage page(400, 600, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  ASSERT_TRUE(PrintDraw(painter, page.width(), page.height(), bitmap.get()));
  // The painter is ended before the page is read, so that all drawing has reached the image.
  painter.end();
  // 50 x 25 on 400 x 600: (0, 200, 400, 200).
  EXPECT_EQ(page.pixel(200, 199), qRgb(255, 255, 255));
  // Rows 199 and 400 lie just outside the picture and rows 200 and 399 just inside. Columns 199
  // and 200 meet at the colour edge, source column 25 scaled by 8, where smoothing would leave a
  // mixture of red and blue.
  EXPECT_EQ(page.pixel(0, 200), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(199, 300), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(200, 300), qRgb(0, 0, 255));
  EXPECT_EQ(page.pixel(399, 399), qRgb(0, 0, 255));
  EXPECT_EQ(page.pixel(200, 400), qRgb(255, 255, 255));
}

TEST_F(Printing, WithoutAPictureNothingIsPrintedAndItSaysSo) {
  QImage page(10, 10, QImage::Format_RGB32);
  QPainter painter(&page);
  EXPECT_FALSE(PrintDraw(painter, 10, 10, nullptr));
  CDADC empty;
  EXPECT_FALSE(PrintDraw(painter, 10, 10, &empty));
  EXPECT_TRUE(Messages().Contains("NULL m_pDADC in PrintDraw"));
}

TEST_F(Printing, PrintsOnePageToAPdfPrinterOnThePageSetUpBefore) {
  TempDir dir;
  const std::filesystem::path pdf = dir / "page.pdf";
  CImagePrinter printer;
  {
    // The cast to a reference throws if another kind of dialog is opened, so the hook also checks
    // which dialog was run.
    ModalHookScope setup([](QDialog& dialog) {
      dynamic_cast<QPageSetupDialog&>(dialog).printer()->setPageOrientation(QPageLayout::Landscape);
      return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(printer.PageSetup(nullptr));
  }
  bool landscape = false;
  ModalHookScope print([&](QDialog& dialog) {
    QPrinter* chosen = dynamic_cast<QPrintDialog&>(dialog).printer();
    // Read before the output is changed, so it shows the orientation the print dialog was opened
    // with.
    landscape = chosen->pageLayout().orientation() == QPageLayout::Landscape;
    chosen->setOutputFormat(QPrinter::PdfFormat);
    chosen->setOutputFileName(QString::fromStdString(pdf.string()));
    return static_cast<int>(QDialog::Accepted);
  });
  auto bitmap = HalfAndHalf(64, 32);
  ASSERT_TRUE(printer.Print(nullptr, bitmap.get()));
  EXPECT_TRUE(landscape) << "the page set up before is kept";
  const std::string bytes = ReadFileBytes(pdf);
  ASSERT_GT(bytes.size(), 200u);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  EXPECT_NE(bytes.find("/Count 1"), std::string::npos) << "one page";
  EXPECT_NE(bytes.find("/Subtype /Image"), std::string::npos) << "the picture is on it";
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(Printing, PreviewShowsOnePageAndCancelledDialogsPrintNothing) {
  CImagePrinter printer;
  auto bitmap = HalfAndHalf(60, 40);
  // Starts at a value no page count can have, so a hook that never ran, or found no preview
  // widget, fails the check below.
  int pages = -1;
  {
    ModalHookScope hook([&](QDialog& dialog) {
      auto* preview = dialog.findChild<QPrintPreviewWidget*>();
      if (preview == nullptr) return 0;
      // What a person sees: run under a display with ZX_UI_SHOT set to a
      // file name, the shown preview is taken from the screen.
      if (const char* shot = std::getenv("ZX_UI_SHOT"); shot != nullptr && *shot != '\0') {
        dialog.resize(900, 800);
        dialog.show();
        // Several rounds of events let the window be laid out and painted before the screen is
        // captured.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        QProcess::execute("import", {"-window", "root", QString::fromLocal8Bit(shot)});
      }
      // Updating the preview requests the painting of its pages, so it has to come before the page
      // count is read.
      preview->updatePreview();
      pages = preview->pageCount();
      return 0;
    });
    printer.PrintPreview(nullptr, bitmap.get());
  }
  EXPECT_EQ(pages, 1);
  // Cancel prints nothing, and the preview of no picture draws nothing.
  ModalHookScope cancel([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  EXPECT_FALSE(printer.Print(nullptr, bitmap.get()));
  EXPECT_FALSE(printer.PageSetup(nullptr));
}

}  // namespace
