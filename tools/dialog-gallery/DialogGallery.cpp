// The gallery of the settings dialogs: opens every declared dialog with a
// default generator of its type and saves a picture of it, named after the
// dialog's class.
//
//   zx-dialog-gallery OUTDIR          every dialog into OUTDIR/<class>.png
//   zx-dialog-gallery --show CLASS    shows one dialog on the screen until it
//                                     is closed (for screenshots)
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

#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "foundation/Random.h"
#include "foundation/VectorFolders.h"
#include "model/AsGenerator.h"

namespace {

// The user-form dialog lists the drawings of the user-forms folder and
// refuses to open without one: the gallery shows it on the shipped ones.
void UseShippedUserForms() { SetUserFormsDir(std::filesystem::path(ZX_SOURCE_DATA_DIR) / "UserForms"); }

std::unique_ptr<CAsGenerator> DefaultGenerator(const DialogSpec& spec) {
  if (spec.isLayout) return CAsLayGen::MakeDefaultLayGen(spec.typeId);
  return CAsIntGen::MakeDefaultInterpGen(spec.typeId);
}

int ShowOne(const char* name) {
  for (const DialogSpec* spec : AllDialogSpecs()) {
    if (spec->dialogClass != name) continue;
    auto gen = DefaultGenerator(*spec);
    SettingsDialog dialog(*spec);
    dialog.SetGenerator(gen.get());
    dialog.SetImageSeed(1);
    if (!dialog.InitDialog()) return 1;
    dialog.exec();
    return 0;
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
    const QString path = folder + "/" + QString::fromStdString(spec->dialogClass) + ".png";
    if (gen == nullptr || !dialog.InitDialog()) {
      std::fprintf(stderr, "%s: no generator\n", spec->dialogClass.c_str());
      ++failures;
      continue;
    }
    dialog.show();
    QApplication::processEvents();
    if (!dialog.grab().save(path)) {
      std::fprintf(stderr, "%s: cannot write %s\n", spec->dialogClass.c_str(), path.toUtf8().constData());
      ++failures;
      continue;
    }
    dialog.hide();
    std::printf("%s \"%s\" -> %s\n", spec->dialogClass.c_str(), spec->caption.c_str(), path.toUtf8().constData());
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  UseShippedUserForms();
  if (argc == 3 && std::strcmp(argv[1], "--show") == 0) return ShowOne(argv[2]);
  if (argc == 2 && argv[1][0] != '-') return SaveAll(QString::fromLocal8Bit(argv[1]));
  std::fprintf(stderr, "usage: zx-dialog-gallery OUTDIR | --show CLASS\n");
  return 2;
}
