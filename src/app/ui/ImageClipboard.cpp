/*
 * Exchanges pictures with the system clipboard as Qt image data. A copy first has the document
 * keep its record, then publishes the image with or without the private format, so that format's
 * presence can later tell the application's probe that the record still matches. No state is held
 * here: probing and pasting query the clipboard afresh on each call.
 */
#include "app/ui/ImageClipboard.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/ClipboardFormat.h"
#include "app/ui/ImageConvert.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/DADC.h"

namespace {

// The private format only marks the clipboard as this program's copy; what it
// holds is never read.
constexpr int kPrivateBlockBytes = 20;

// Qt stacks override cursors, so each one set needs exactly one restore. The destructor supplies
// it on every return path, and copying is barred because a copy would restore twice.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Null without an application object, so callers check the result before use.
QClipboard* Clipboard() { return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

// The caller owns the returned object until it hands it on.
QMimeData* MakeImageMimeData(const CDADC& bitmap, bool withPrivateFormat) {
  auto* data = new QMimeData;
  data->setImageData(QImageFromDADC(bitmap));
  if (withPrivateFormat) data->setData(QString::fromLatin1(kPrivateClipboardMime), QByteArray(kPrivateBlockBytes, '\0'));
  return data;
}

bool CopyImageToClipboard(const CDADC* bitmap, CTriTeskDoc* doc) {
  g_Logger.Log(2, "CTriTeskBmpView::OnEditCopy() \n");
  WaitCursor wait;
  if (bitmap == nullptr || !bitmap->HasPixels()) return false;
  QClipboard* clipboard = Clipboard();
  if (clipboard == nullptr) {
    WalertBox(MB_ICONSTOP, "Could not open clipboard");
    return false;
  }
  // The record is kept first: the private format goes on the clipboard only
  // when there is a record for it to stand for.
  const bool kept = doc != nullptr && doc->CopyTriTeskToInternalClipboard();
  // The clipboard takes ownership of the mime data, so it is not deleted here.
  clipboard->setMimeData(MakeImageMimeData(*bitmap, kept));
  return true;
}

bool ClipboardHasPrivateFormat() {
  QClipboard* clipboard = Clipboard();
  if (clipboard == nullptr) return false;
  const QMimeData* data = clipboard->mimeData();
  return data != nullptr && data->hasFormat(QString::fromLatin1(kPrivateClipboardMime));
}

void InstallClipboardProbe(CTolvaneApp& app) { app.SetClipboardProbe(&ClipboardHasPrivateFormat); }

std::unique_ptr<CDADC> ReadClipboardPicture() {
  QClipboard* clipboard = Clipboard();
  if (clipboard == nullptr) return nullptr;
  const QMimeData* data = clipboard->mimeData();
  if (data == nullptr || !data->hasImage()) return nullptr;
  // Image data that does not convert gives a null QImage, which comes back as a null bitmap.
  return DADCFromQImage(qvariant_cast<QImage>(data->imageData()));
}
