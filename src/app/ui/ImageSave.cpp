#include "app/ui/ImageSave.h"

#include <QFileDialog>

#include "app/core/AppSettings.h"
#include "app/core/AppUtils.h"
#include "app/ui/ModalRunner.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

// Each type also lists its files named in lower case, as they usually are here.
const char* const g_SaveImageFilters[6] = {
    "Bitmap   (*.BMP *.bmp)", "Targa    (*.TGA *.tga)", "Jpeg     (*.JPG *.jpg)",
    "Pcx      (*.PCX *.pcx)", "PNG      (*.PNG *.png)", "GIF      (*.GIF *.gif)",
};

bool SaveImageAs(const CDADC* bitmap, const std::string& path) {
  if (bitmap == nullptr || !bitmap->HasPixels()) return false;
  g_Logger.Log(2, "CTriTeskBmpView::SaveImageAs (%s)\n", path.c_str());
  if (WriteImageFile(bitmap, path)) return true;
  // The writer has shown which file failed and why: one box is enough.
  g_Logger.Log(2, "SaveImageAsCould not write image file:\n<%s>", path.c_str());
  return false;
}

namespace {

// A name made of the picture's description must not reach into other folders.
std::string FileNameOnly(std::string name) {
  for (char& c : name)
    if (c == '/' || c == '\\') c = '-';
  return name;
}

}  // namespace

bool RunSaveImageDialog(QWidget* parent, CAppSettings& prefs, const CDADC* bitmap, const std::string& defaultName,
                        const CTriTesk* image) {
  if (bitmap == nullptr || !bitmap->HasPixels()) return false;
  int type = prefs.GetImageWriteExt();
  if (type < 0 || type >= kNumImageWriteExts) type = 0;

  QFileDialog dialog(parent, QStringLiteral("Save Image"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList given;
  for (const char* filter : g_SaveImageFilters) given << QString::fromLatin1(filter);
  dialog.setNameFilters(given);
  // The dialog tidies the texts (runs of blanks); its own list is the one to match.
  const QStringList filters = dialog.nameFilters();
  dialog.selectNameFilter(filters[type]);
  // A name typed without an extension gets the selected type's, before the
  // dialog asks whether to replace an existing file.
  dialog.setDefaultSuffix(QString::fromLatin1(g_ImageWriteExts[type] + 2));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const auto index = filters.indexOf(filter);
    if (index >= 0) dialog.setDefaultSuffix(QString::fromLatin1(g_ImageWriteExts[index] + 2));
  });
  if (!prefs.GetImageWriteDir().empty()) dialog.setDirectory(QString::fromStdString(prefs.GetImageWriteDir()));
  if (!defaultName.empty()) {
    // The extension after "*" in the table: ".JPG".
    dialog.selectFile(QString::fromStdString(FileNameOnly(defaultName) + (g_ImageWriteExts[type] + 1)));
  }
  if (RunModal(dialog) != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return false;

  std::string path = chosen.front().toStdString();
  if (!HasImageExtension(path)) {
    const int selected = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    path += g_ImageWriteExts[selected >= 0 ? selected : type] + 1;
  }
  prefs.SetImageWritePrefs(path);
  if (!SaveImageAs(bitmap, path)) return false;
  if (image != nullptr && prefs.GetSavePresetWithImage()) SavePresetBesideImage(*image, path);
  return true;
}

bool SavePluginImage(const CDADC* bitmap, const std::string& outputPath,
                     const std::function<void()>& closeMainWindow) {
  if (bitmap == nullptr || !bitmap->HasPixels()) return false;
  const bool written = WriteImageFile(bitmap, outputPath);
  if (!written) MsgBox("Could not write Kelvore image file:\n<%s>", outputPath.c_str());
  if (closeMainWindow) closeMainWindow();
  return written;
}
