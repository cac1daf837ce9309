// Printing the shown picture: one page, the picture as large as the printable
// area allows with its proportions kept, centred across the other direction.
// The printer (and the page set up for it) lives as long as the main window,
// so Page Setup holds for every later print and preview of the run.
#pragma once

#include <memory>

#include "foundation/BasicTypes.h"

class CDADC;
class QPainter;
class QPrinter;
class QWidget;

// Where a width x height picture lands on a printable area of pageWidth x
// pageHeight device pixels: the full page width when the picture's height
// then fits, else the full page height; the other direction centred (halving
// truncates toward 0). Empty for a picture or page without pixels.
struct PrintPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
PrintPlacement PrintFitRect(int pageWidth, int pageHeight, int width, int height);

// Draws the bitmap onto a page of pageWidth x pageHeight device pixels with
// the painter (origin at the printable area's top left), stretched by
// repeating or dropping pixels as the screen does. Without a bitmap the
// level-0 message "NULL m_pDADC in PrintDraw"; a painter that cannot draw is
// reported as the failed stretch. False when nothing was drawn.
bool PrintDraw(QPainter& painter, int pageWidth, int pageHeight, const CDADC* bitmap);
// One page with the bitmap on the printer (a PDF printer too).
bool PrintBitmapPage(QPrinter& printer, const CDADC* bitmap);

class CImagePrinter {
 public:
  CImagePrinter();
  ~CImagePrinter();
  CImagePrinter(const CImagePrinter&) = delete;
  CImagePrinter& operator=(const CImagePrinter&) = delete;

  // Printer Setup: the page setup dialog on the kept printer. False on Cancel.
  bool PageSetup(QWidget* parent);
  // Print: the print dialog, then the page. False on Cancel or when nothing
  // was printed.
  bool Print(QWidget* parent, const CDADC* bitmap);
  // Print Preview: the preview dialog, whose Print button prints the page.
  void PrintPreview(QWidget* parent, const CDADC* bitmap);

  QPrinter& GetPrinter() { return *m_pPrinter; }

 private:
  std::unique_ptr<QPrinter> m_pPrinter;
};
