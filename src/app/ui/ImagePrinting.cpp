/*
 * Fits a bitmap to one printer page and runs the page setup, print and preview dialogs. Print and
 * preview both go through PrintBitmapPage, which opens a painter on the printer and passes the
 * page size to PrintDraw, which places the picture and paints an image copy of it. The dialogs
 * share one QPrinter, so settings made in one carry over to the next.
 */
#include "app/ui/ImagePrinting.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/ui/ImageConvert.h"
#include "app/ui/ModalRunner.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/DADC.h"

PrintPlacement PrintFitRect(int pageWidth, int pageHeight, int width, int height) {
  PrintPlacement placement;
  // Returning here also keeps zero out of the divisions below.
  if (pageWidth < 1 || pageHeight < 1 || width < 1 || height < 1) return placement;
  // 64-bit products: a large picture on a high-resolution page overflows 32 bits.
  const long long heightAtPageWidth = static_cast<long long>(height) * pageWidth / width;
  const long long widthAtPageHeight = static_cast<long long>(width) * pageHeight / height;
  // On a 1000 x 800 page, a 400 x 200 picture would be 500 high at full width, so it lands at y
  // 150 as 1000 x 500. A 200 x 400 picture would need 2000, so it takes the full height and lands
  // at x 300 as 400 x 800.
  if (heightAtPageWidth <= pageHeight) {
    placement.y = static_cast<int>((pageHeight - heightAtPageWidth) / 2);
    placement.width = pageWidth;
    placement.height = static_cast<int>(heightAtPageWidth);
  } else {
    placement.x = static_cast<int>((pageWidth - widthAtPageHeight) / 2);
    placement.width = static_cast<int>(widthAtPageHeight);
    placement.height = pageHeight;
  }
  return placement;
}

bool PrintDraw(QPainter& painter, int pageWidth, int pageHeight, const CDADC* bitmap) {
  if (bitmap == nullptr || !bitmap->HasPixels()) {
    g_Logger.Log(0, "NULL m_pDADC in PrintDraw");
    return false;
  }
  const PrintPlacement at = PrintFitRect(pageWidth, pageHeight, bitmap->GetWidth(), bitmap->GetHeight());
  const QImage image = QImageFromDADC(*bitmap);
  // A very thin picture can round down to nothing: 10000 x 1 on a page 1000 wide gets height 0 and
  // is refused here.
  if (!painter.isActive() || image.isNull() || at.width < 1 || at.height < 1) {
    SysErrorBox("PrintDraw", "Could not set stretchblt");
    return false;
  }
  // Colour on colour: whole pixels repeated or dropped, never blended.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(at.x, at.y, at.width, at.height), image);
  return true;
}

bool PrintBitmapPage(QPrinter& printer, const CDADC* bitmap) {
  // Tested before the painter begins, so a missing bitmap starts no print job.
  if (bitmap == nullptr || !bitmap->HasPixels()) {
    g_Logger.Log(0, "NULL m_pDADC in PrintDraw");
    return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    SysErrorBox("PrintDraw", "Could not set stretchblt");
    return false;
  }
  // The painter's origin is the printable area's top left; its size in
  // device pixels is the page the picture is fitted to.
  const bool drawn = PrintDraw(painter, printer.width(), printer.height(), bitmap);
  // Ends the print job, whether or not the picture was drawn.
  painter.end();
  return drawn;
}

CImagePrinter::CImagePrinter() : m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
CImagePrinter::~CImagePrinter() = default;

bool CImagePrinter::PageSetup(QWidget* parent) {
  QPageSetupDialog dialog(m_pPrinter.get(), parent);
  return RunModal(dialog) == QDialog::Accepted;
}

bool CImagePrinter::Print(QWidget* parent, const CDADC* bitmap) {
  QPrintDialog dialog(m_pPrinter.get(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  return PrintBitmapPage(*m_pPrinter, bitmap);
}

void CImagePrinter::PrintPreview(QWidget* parent, const CDADC* bitmap) {
  QPrintPreviewDialog dialog(m_pPrinter.get(), parent);
  // The dialog asks for the page again whenever its settings change, so the bitmap must stay alive
  // until the dialog closes.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [bitmap](QPrinter* printer) { PrintBitmapPage(*printer, bitmap); });
  RunModal(dialog);
}
