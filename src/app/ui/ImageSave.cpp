#include "app/ui/ImageSave.h"

#include <optional>
#include <vector>

#include "app/core/AppSettings.h"
#include "app/core/AppUtils.h"
#include "app/ui/FileCommands.h"
#include "foundation/AtomicFile.h"
#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

// In the order of the image types; each lists its files whatever the case
// of the extension.
const char* const g_SaveImageFilters[6] = {"Bitmap", "Targa", "JPEG", "PCX", "PNG", "GIF"};

bool SaveImageAs(const CDADC* bitmap, const std::string& path, CWriteOutcome* outcome) {
  if (outcome != nullptr) *outcome = CWriteOutcome::Failed(EINVAL);
  if (bitmap == nullptr || !bitmap->HasPixels()) return false;
  g_Logger.Log(2, "CTriTeskBmpView::SaveImageAs (%s)\n", path.c_str());
  if (WriteImageFile(bitmap, path, nullptr, outcome)) return true;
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

  CSaveFileDialog dialog(parent, QStringLiteral("Save Image"));
  QStringList given;
  for (int i = 0; i < kNumImageWriteExts; ++i) {
    given << AnyCaseFilter(QString::fromLatin1(g_SaveImageFilters[i]), QString::fromLatin1(g_ImageWriteExts[i] + 2));
  }
  ShowFiltersAsNamed(dialog);
  dialog.setNameFilters(given);
  // The dialog's own list is the one to match.
  const QStringList filters = dialog.nameFilters();
  dialog.selectNameFilter(filters[type]);
  // A name typed without an extension gets the selected type's, before the
  // dialog asks whether to replace an existing file.
  dialog.setDefaultSuffix(QString::fromLatin1(g_ImageWriteExts[type] + 2));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const int index = FilterIndex(filters, filter);
    if (index >= 0) dialog.setDefaultSuffix(QString::fromLatin1(g_ImageWriteExts[index] + 2));
  });
  dialog.setDirectory(StartFolder(prefs.GetImageWriteDir()));
  if (!defaultName.empty()) {
    // The extension after "*" in the table: ".JPG".
    dialog.selectFile(QString::fromStdString(FileNameOnly(defaultName) + (g_ImageWriteExts[type] + 1)));
  }
  dialog.SetPathOfChoice([&dialog, &filters, type](const QString& chosen) {
    std::string path = chosen.toStdString();
    if (!HasImageExtension(path)) {
      const int selected = FilterIndex(filters, dialog.selectedNameFilter());
      path += g_ImageWriteExts[selected >= 0 ? selected : type] + 1;
    }
    return path;
  });
  const bool withPreset = image != nullptr && prefs.GetSavePresetWithImage();
  dialog.SetFilesWritten([withPreset](const std::string& path) {
    std::vector<std::string> files{path};
    if (withPreset) {
      files.push_back(path);
      ReplaceExtension(files.back(), ".TPR");
    }
    return files;
  });
  const std::string path = dialog.Run();
  if (path.empty()) return false;
  // The picture's box is kept until it is known whether it needs to say
  // that its preset is not written.
  std::optional<CKeptBoxes> kept;
  if (withPreset) kept.emplace();
  CWriteOutcome outcome;
  const bool written = SaveImageAs(bitmap, path, &outcome);
  // A picture in place whose folder could not be synced is written (its box
  // says so); the save stops there, without its preset.
  const bool inPlace = written || outcome.InPlace();
  if (kept.has_value()) {
    std::vector<MessageRequest> boxes = kept->Release();
    kept.reset();
    if (!written && inPlace && !boxes.empty()) {
      const std::string preset = PresetBesideImage(path);
      boxes.front().text += ".\n\nIts preset " + preset + " is not written.";
      boxes.front().names.push_back(preset);
    }
    for (const MessageRequest& box : boxes) ShowMessage(box);
  }
  if (!inPlace) return false;
  // Remembered once written: a folder where nothing could be written is not
  // where the next dialog opens.
  prefs.SetImageWritePrefs(path);
  if (!written) return false;
  if (withPreset) {
    // The picture is written: a preset refused says so, not that nothing was.
    const std::unique_ptr<CWriteGuard> guard = KeepFilesThePicturesRead(true);
    SavePresetBesideImage(*image, path);
  }
  return true;
}

bool SavePluginImage(const CDADC* bitmap, const std::string& outputPath,
                     const std::function<void(bool written)>& closeMainWindow) {
  if (bitmap == nullptr || !bitmap->HasPixels()) return false;
  // Refused in one box, and the program stays open: the picture may still be
  // handed back once no picture reads the file. The host names the file, so
  // the box says how to get there rather than to choose another name.
  if (RefuseFileThePicturesRead(
          {outputPath},
          "To send the picture, first make one that does not read this file (a new color scheme, say), then "
          "delete from the sequence every picture that still reads it (Delete Image From Sequence), and send "
          "it again."))
    return false;
  const bool written = WriteImageFile(bitmap, outputPath);
  // The writer has shown which file failed and why: one box is enough.
  if (!written) g_Logger.Log(2, "Could not write Kelvore image file:\n<%s>", outputPath.c_str());
  if (closeMainWindow) closeMainWindow(written);
  return written;
}
