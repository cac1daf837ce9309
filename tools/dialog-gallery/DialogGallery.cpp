// The gallery of the settings dialogs: opens every declared dialog with a
// default generator of its type and saves a picture of it, named after the
// dialog's class; then the dialogs their buttons open (the shape choosers
// and the drop details).
//
//   zx-dialog-gallery OUTDIR          every dialog into OUTDIR/<class>.png
//   zx-dialog-gallery --show CLASS    shows one dialog on the screen until it
//                                     is closed, its messages in boxes (for
//                                     screenshots)
//
// Offscreen (QT_QPA_PLATFORM=offscreen) the pictures are the widgets' own
// rendering; on a display they are what the window shows.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/UiMessageSink.h"
#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "dialogs/frame/ShapeChoosers.h"
#include "dialogs/layouts/PaisleyDetailsDlg.h"
#include "foundation/Random.h"
#include "foundation/VectorFolders.h"
#include "model/AsGenerator.h"
#include "model/ShapeCatalog.h"
#include "vector/ShapeFolder.h"

namespace {

// The user-form dialog lists the drawings of the user-forms folder and
// refuses to open without one, the textual form draws the shipped letters
// and the shape choosers list the catalogue: the gallery shows them on the
// shipped data.
void UseShippedData() {
  const std::filesystem::path data(ZX_SOURCE_DATA_DIR);
  SetUserFormsDir(data / "UserForms");
  SetDxfLettersDir(data / "DxfLetters");
  LoadShapesFolderIntoCatalog(data / "Shapes");
}

// Shows the dialog, saves its picture as OUTDIR/<object name>.png; false
// when the file cannot be written.
bool Save(QDialog& dialog, const QString& folder) {
  const QString path = folder + "/" + dialog.objectName() + ".png";
  dialog.show();
  QApplication::processEvents();
  const bool saved = dialog.grab().save(path);
  dialog.hide();
  if (!saved) {
    std::fprintf(stderr, "%s: cannot write %s\n", dialog.objectName().toUtf8().constData(), path.toUtf8().constData());
    return false;
  }
  std::printf("%s \"%s\" -> %s\n", dialog.objectName().toUtf8().constData(),
              dialog.windowTitle().toUtf8().constData(), path.toUtf8().constData());
  return true;
}

// The dialogs the settings dialogs' buttons open, each on a catalogue
// shape of the shipped data.
int SaveSubDialogs(const QString& folder) {
  const char* const shape = g_ShapeCatalog.GetShapeNameFromIndex(g_ShapeCatalog.GetNumShapes() - 1);
  int failures = 0;
  {
    CChooseShapeDlg dialog;
    dialog.m_ShapeData.m_szFullName = shape;
    if (!dialog.InitDialog() || !Save(dialog, folder)) ++failures;
  }
  {
    CShapeListDlg dialog;
    dialog.m_ShapeList.AddString(shape);
    if (!dialog.InitDialog() || !Save(dialog, folder)) ++failures;
  }
  {
    CShapeSelDlg dialog;
    dialog.m_csCategory = "LEAVES";
    dialog.m_csShapeName = "IVY";
    if (!dialog.InitDialog() || !Save(dialog, folder)) ++failures;
  }
  {
    CPaisleyDetailsDlg dialog;
    dialog.m_TearDropData.bShapeOutlined = true;
    dialog.InitDialog();
    if (!Save(dialog, folder)) ++failures;
  }
  return failures;
}

std::unique_ptr<CAsGenerator> DefaultGenerator(const DialogSpec& spec) {
  if (spec.isLayout) return CAsLayGen::MakeDefaultLayGen(spec.typeId);
  return CAsIntGen::MakeDefaultInterpGen(spec.typeId);
}

int ShowOne(const char* name) {
  for (const DialogSpec* spec : AllDialogSpecs()) {
    if (spec->dialogClass != name) continue;
    // The dialog's messages show as the program shows them.
    CUiMessageSink sink;
    SetMessageSink(&sink);
    auto gen = DefaultGenerator(*spec);
    SettingsDialog dialog(*spec);
    dialog.SetGenerator(gen.get());
    dialog.SetImageSeed(1);
    const bool shown = dialog.InitDialog();
    if (shown) dialog.exec();
    sink.Close();
    SetMessageSink(nullptr);
    return shown ? 0 : 1;
  }
  std::fprintf(stderr, "No dialog called %s\n", name);
  return 1;
}

int SaveAll(const QString& folder) {
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "Cannot make the folder %s\n", folder.toUtf8().constData());
    return 1;
  }
  int failures = 0;
  for (const DialogSpec* spec : AllDialogSpecs()) {
    SeedRandom(1);
    auto gen = DefaultGenerator(*spec);
    SettingsDialog dialog(*spec);
    dialog.SetGenerator(gen.get());
    dialog.SetImageSeed(1);
    if (gen == nullptr || !dialog.InitDialog()) {
      std::fprintf(stderr, "%s: no generator\n", spec->dialogClass.c_str());
      ++failures;
      continue;
    }
    if (!Save(dialog, folder)) ++failures;
  }
  failures += SaveSubDialogs(folder);
  return failures == 0 ? 0 : 1;
}


constexpr const char* kUsage = "usage: zx-dialog-gallery OUTDIR | --show CLASS\n";
constexpr const char* kHelp =
    "Opens every settings dialog of the desktop program with a default generator of its type\n"
    "and saves a picture of each, then of the dialogs their buttons open (the shape choosers\n"
    "and the drop details).\n"
    "\n"
    "  OUTDIR          the pictures go into OUTDIR/<class>.png (the folder is made when missing)\n"
    "  --show CLASS    shows the one dialog of that class (CUsrFrmDlg, ...) on the screen until\n"
    "                  it is closed, its messages in boxes, for screenshots\n"
    "  --help          this text\n"
    "\n"
    "Offscreen (QT_QPA_PLATFORM=offscreen) the pictures are the widgets' own rendering; on a\n"
    "display they are what the window shows.\n";

}  // namespace

int main(int argc, char** argv) {
  // The arguments are read before the application starts: asking for the
  // usage, or a wrong call, needs no display.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  const bool show = argc == 3 && std::strcmp(argv[1], "--show") == 0;
  const bool saveAll = argc == 2 && argv[1][0] != '-';
  if (!show && !saveAll) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  QApplication app(argc, argv);
  UseShippedData();
  if (show) return ShowOne(argv[2]);
  return SaveAll(QString::fromLocal8Bit(argv[1]));
}
