#include "cli/CliRender.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>


#include "app/core/FilesRead.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "cli/CliCommon.h"
#include "cli/CliTypes.h"
#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "model/AsGenerator.h"
#include "model/GenUtils.h"
#include "model/PresetFile.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"
#include "platform/ImageCodecs.h"
#include "render/Aspect.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"
#include "render/TileGeom.h"
#include "vector/FormExport.h"


namespace {

namespace fs = std::filesystem;

enum class OutputKind { Picture, PostScript };

bool OutputKindOf(const fs::path& path, OutputKind& kind) {
  const std::string ext = ToLowerAscii(path.extension().string());
  if (ext == ".ps" || ext == ".eps") {
    kind = OutputKind::PostScript;
    return true;
  }
  if (IsPictureFile(path)) {
    kind = OutputKind::Picture;
    return true;
  }
  return false;
}

bool ResolveType(GenKind kind, const std::string& given, int preferred, int& id, Failure& failure) {
  if (given.empty()) {
    id = preferred;
  } else {
    id = FindGenType(kind, given);
    if (id == 0) {
      const char* list = kind == GenKind::Layout ? "layouts" : kind == GenKind::Interp ? "interps" : "schemes";
      failure.text = StrPrintf("unknown %s '%s' (see zembrax-cli list %s)", GenKindText(kind), given.c_str(), list);
      failure.code = kExitUsage;
      return false;
    }
  }
  if (!IsGenTypeBuilt(kind, id)) {
    unsigned rows = GenKindRowCount(kind);
    const char* name = "";
    for (unsigned row = 1; row <= rows; ++row) {
      if (GenKindRowId(kind, row) == id) name = GenKindRowName(kind, row);
    }
    failure.text = StrPrintf("the %s '%s' (id %d) is not built yet", GenKindText(kind), name, id);
    // Asked for on the command line, it is a type this program cannot draw:
    // a usage error; the settings' choice is not the command line's.
    failure.code = given.empty() ? kExitFailure : kExitUsage;
    return false;
  }
  return true;
}

// A form a picture can be drawn on: one with primitives. The reason, "WHOSE
// form (NAME) lays out no shapes", is the one a picture's parts are checked
// with; the log keeps the line of the check.
bool IsUsableForm(const CTeskLay& form, const char* whose, std::string& problem) {
  if (form.GetNumPrims() > 0) return true;
  const char* name = form.GetLayoutName() != nullptr ? form.GetLayoutName() : "";
  g_Logger.Log(2, "Error, this %s layout has 0 primitives", name);
  problem = StrPrintf("%s form (%s) lays out no shapes", whose, name);
  return false;
}

// The aspect of one tile for a whole picture of width x height made of the repeats.
bool TileAspectFor(unsigned width, unsigned height, int xRepeats, int yRepeats, CAspect& aspect, Failure& failure) {
  const unsigned long long aw = static_cast<unsigned long long>(width) * static_cast<unsigned>(yRepeats);
  const unsigned long long ah = static_cast<unsigned long long>(height) * static_cast<unsigned>(xRepeats);
  // The aspects the program makes lie within 1:20 and 20:1.
  if (aw * 20 < ah || ah * 20 < aw) {
    failure.text = StrPrintf("a tile of %ux%u pixels split %dx%d is narrower than 1:20", width, height, xRepeats,
                             yRepeats);
    failure.code = kExitUsage;
    return false;
  }
  // Both are at most 7 x 100000: no overflow. Set reduces the pair.
  return aspect.Set(static_cast<unsigned>(aw), static_cast<unsigned>(ah));
}

}  // namespace

int RunRender(const RenderOptions& given, CliMessageSink& sink) {
  InstallInterruptHandlers();
  Failure failure;
  std::string error;

  CTolvaneApp app;
  if (!StartCore(app, error)) return Fail(Failure{error, kExitFailure});
  // The plug-in output: the picture is also written there as a BMP (or only
  // there, without -o).
  RenderOptions options = given;
  std::string pluginPath;
  if (!options.pluginOutput.empty()) {
    if (!PluginOutputPath(app, options.pluginOutput, sink, pluginPath, failure)) return Fail(failure);
    if (options.outputFile.empty()) options.outputFile = pluginPath;
    if (!CheckWritable(pluginPath, "plug-in picture", failure)) return Fail(failure);
  }

  // The plug-in picture may be the -o file: it is written once. Without -o
  // the plug-in picture is the output, and is named as such.
  const bool pluginIsOutput = !pluginPath.empty() && SameFile(pluginPath, options.outputFile);
  const std::vector<NamedFile> written = {{given.outputFile.empty() ? "--plugin" : "-o", options.outputFile},
                                          {"--save-preset", options.savePresetFile},
                                          {"--plugin", pluginIsOutput ? std::string() : pluginPath}};
  if (!CheckDistinctFiles(written, {{"--preset", options.presetFile}}, failure)) return Fail(failure);

  const fs::path output = options.outputFile;
  OutputKind kind = OutputKind::Picture;
  if (!OutputKindOf(output, kind)) {
    return Fail(Failure{StrPrintf("unknown output type '%s': use .png .bmp .jpg .tga .pcx .gif .tif .ps or .eps",
                                  output.extension().c_str()),
                        kExitUsage});
  }
  if (!CheckWritable(output, "output file", failure)) return Fail(failure);
  if (!options.savePresetFile.empty() && !CheckWritable(options.savePresetFile, "preset", failure)) {
    return Fail(failure);
  }

  app.ReadSettings();
  // What the settings file gave rise to is a note of the run, never the
  // reason of a failure.
  KeepMessagesAsNotes(sink);
  unsigned prefWidth = 0;
  unsigned prefHeight = 0;
  app.GetPrefImageSize(prefWidth, prefHeight);
  const int tiling = options.tiling >= 0 ? options.tiling : app.GetPrefTiling();
  if (tiling == TG_OFF && (options.xRepeats > 1 || options.yRepeats > 1)) {
    return Fail(Failure{"--repeats above 1x1 need tiling, and the settings turn tiling off (use --tiling)",
                        kExitUsage});
  }
  const int aaLevel = options.aaLevel != 0 ? options.aaLevel : app.GetPrefAALevel();

  // The picture's parts: from a preset, or from three generators and seeds.
  std::unique_ptr<CTriTesk> preset;
  std::unique_ptr<CAsLayGen> layGen;
  std::unique_ptr<CAsSchGen> schGen;
  std::unique_ptr<CAsIntGen> intGen;
  CAspect aspect;
  int seed = options.seed;
  // From the check of the files the picture reads on, no file of the run may
  // come to be one of them, whatever its name becomes meanwhile.
  std::optional<ReadFilesGuard> guard;
  const std::vector<NamedFile> presetRead = {{"--preset", options.presetFile}};
  if (!options.presetFile.empty()) {
    preset = ReadImagePreset(options.presetFile, sink, failure);
    if (preset == nullptr) return Fail(failure);
    HoldForTest("The preset is read");
    auto read = std::make_unique<CFilesRead>();
    read->Add(*preset);
    if (!CheckNotRead(written, *read, "a file the preset reads", failure)) return Fail(failure);
    guard.emplace(written, presetRead, std::move(read), "a file the preset reads");
    aspect = preset->GetAspect();
    if (options.width != 0) {
      if (!TileAspectFor(options.width, options.height, options.xRepeats, options.yRepeats, aspect, failure)) {
        return Fail(failure);
      }
    }
  } else {
    int layoutId = 0;
    int interpId = 0;
    int schemeId = 0;
    if (!ResolveType(GenKind::Layout, options.layout, app.GetPrefLayGen(), layoutId, failure) ||
        !ResolveType(GenKind::Interp, options.interp, app.GetPrefIntGen(), interpId, failure) ||
        !ResolveType(GenKind::Scheme, options.scheme, app.GetPrefColGen(), schemeId, failure)) {
      return Fail(failure);
    }
    if (options.width != 0) {
      if (!TileAspectFor(options.width, options.height, options.xRepeats, options.yRepeats, aspect, failure)) {
        return Fail(failure);
      }
    } else {
      aspect = CAspect::CAspectFromRatio(prefWidth, prefHeight);
    }
    if (!options.hasSeed) {
      seed = DrawRunSeed();
      if (!PrintDrawnSeed(seed, failure)) return Fail(failure);
    }
    layGen = CAsLayGen::MakeDefaultLayGen(layoutId);
    schGen = CAsSchGen::MakeDefaultColGen(schemeId);
    intGen = CAsIntGen::MakeDefaultInterpGen(interpId);
    if (layGen == nullptr || schGen == nullptr || intGen == nullptr) {
      return Fail(Failure{WithEngineReason("cannot make the picture", sink), kExitFailure});
    }
  }
  if (WasInterrupted()) return Interrupted();

  // The size of the whole picture.
  unsigned pixelSize = options.size;
  if (pixelSize == 0) pixelSize = options.width != 0 ? std::max(options.width, options.height)
                                                     : std::max(prefWidth, prefHeight);
  unsigned width = 0;
  unsigned height = 0;
  aspect.GetSizeForLargestSide(width, height, pixelSize, static_cast<unsigned>(options.xRepeats),
                               static_cast<unsigned>(options.yRepeats));
  if (width < 1 || height < 1 ||
      static_cast<std::int64_t>(width) * height > ImageCodecs::kMaxPixels) {
    return Fail(Failure{StrPrintf("a picture of %ux%u pixels cannot be made (at most %lld pixels, each side at "
                                  "least 1)",
                                  width, height, static_cast<long long>(ImageCodecs::kMaxPixels)),
                        kExitFailure});
  }

  // As the desktop program saves its pictures.
  SetJpegQuality(100);

  // One document of this run, drawn at exactly the size asked for.
  CliView view;
  CTriTeskDoc doc(app, &view);
  doc.SetImageSizeLimits(1, kMaxCliPictureSide);
  doc.SetAALevel(aaLevel);
  doc.SetTileGeom(tiling);
  doc.SetRepeats(options.xRepeats, options.yRepeats);
  // The picture goes from the drawing straight to its file: no cache file. A
  // picture only written as PostScript is not rasterised at all.
  const bool vectorOnly = kind == OutputKind::PostScript && pluginPath.empty();
  doc.SetDrawKeep(vectorOnly ? DrawKeep::VectorOnly : DrawKeep::PictureOnly);
  const int number = app.TakeDocNumber();
  app.IncOpenDocs();

  // PostScript is written as the picture is drawn, into a file without a
  // name that nothing but this run can take away (a cleaner or another
  // program may remove the cache folder meanwhile) and that goes with the
  // run however it ends; it replaces the target only once the whole picture
  // is drawn and every file it read is known.
  std::optional<CHeldCommit> heldPs;
  if (kind == OutputKind::PostScript) heldPs.emplace(output);
  const std::string psName = kind == OutputKind::PostScript ? output.string() : std::string();
  const char* vectorFile = psName.empty() ? nullptr : psName.c_str();

  // The drawing runs on the core's drawing thread, with its own random
  // stream, and reports through the abort flag and the progress.
  bool started = false;
  if (preset != nullptr) {
    doc.SetDocNumber(number);
    doc.SetImageSize(pixelSize);
    started = doc.GenerateNew(preset->GetTeskLay(), preset->GetTeskColScheme(), preset->GetTeskInterp(), aspect,
                              vectorFile);
  } else {
    started = doc.NewTriTeskDoc(layGen.get(), schGen.get(), intGen.get(), aspect, pixelSize, seed, number,
                                vectorFile);
  }
  if (!started) {
    return Fail(Failure{DrawingFailureText("the picture could not be drawn", sink), kExitFailure});
  }

  // Progress is shown once a drawing takes longer than a moment. Text needs
  // a GUI application object: this thread makes it while it waits, when the
  // drawing first asks, so that a picture without text never loads the GUI
  // library.
  Progress progress(options.quiet);
  WaitForDrawing(app, progress);

  if (WasInterrupted()) return Interrupted();
  const CDADC* bitmap = view.Bitmap();
  const bool drawn = vectorOnly ? doc.GetSequence().GetTeskAt(0) != nullptr : bitmap != nullptr && bitmap->HasPixels();
  if (!drawn) {
    const bool psMissing = heldPs.has_value() && !heldPs->Ready();
    return Fail(Failure{psMissing ? WithEngineReason("cannot write '" + output.string() + "'", sink)
                                  : DrawingFailureText("the picture could not be drawn", sink),
                        kExitFailure});
  }
  const CTriTesk* image = doc.GetSequence().GetTeskAt(0);
  // The files a picture of new parts read are known once it is made.
  if (preset == nullptr && image != nullptr) {
    auto read = std::make_unique<CFilesRead>();
    read->Add(*image);
    if (!CheckNotRead(written, *read, "a file the picture reads", failure)) return Fail(failure);
    guard.emplace(written, presetRead, std::move(read), "a file the picture reads");
  }
  // The names as they are now, before anything is written.
  if (guard.has_value() && !guard->StillApart(failure)) return Fail(failure);

  // The preset is written beside its target before the picture is written
  // and renamed into place after it, so a preset that cannot be written
  // leaves the picture's file as it was, and a failure leaves an older
  // preset of that name as it was. The preset writer keeps a replaced
  // preset's permissions and follows a link to its file.
  const fs::path presetTarget = options.savePresetFile;
  CPresetFileWriter presetWriter;
  if (!presetTarget.empty()) {
    if (!presetWriter.Open(presetTarget)) {
      return Fail(Failure{"cannot write the preset '" + presetTarget.string() + "': " + presetWriter.ErrorText(),
                          kExitFailure});
    }
    if (image == nullptr) {
      return Fail(Failure{"cannot write the preset '" + presetTarget.string() + "': the picture has no parts",
                          kExitFailure});
    }
    image->WritePresetText(presetWriter.File());
  }

  // A picture put in place whose folder could not be synced ends the run
  // before its preset is: its line says the preset's fate too.
  const std::string presetNotWritten =
      presetTarget.empty() ? std::string() : "; the preset '" + presetTarget.string() + "' is not written";
  // Interrupted before or while the output is written, nothing is left
  // under its name: the PostScript is not put in place, and a picture file
  // stops being written.
  if (heldPs.has_value()) {
    if (!heldPs->Ready()) {
      return Fail(Failure{WithEngineReason("cannot write '" + output.string() + "'", sink), kExitFailure});
    }
    if (WasInterrupted()) return Interrupted();
    // Through the atomic writer, as every other file: a file that may not be
    // written is refused, a replaced one keeps its permissions, and a
    // symbolic link stays a link.
    const CWriteOutcome written = heldPs->Commit();
    if (written.NotSynced()) {
      return Fail(Failure{WrittenNotSyncedText("'" + output.string() + "'", written.SyncError(), ": ") +
                              presetNotWritten,
                          kExitFailure});
    }
    if (!written.Written()) {
      return Fail(Failure{"cannot write '" + output.string() + "': " + WriteFailureReason(output, written.Error()),
                          kExitFailure});
    }
  } else if (CWriteOutcome written; !WriteImageFile(bitmap, output, &InterruptFlag(), &written)) {
    std::string text = WithEngineReason("cannot write '" + output.string() + "'", sink);
    if (written.NotSynced()) text += presetNotWritten;
    return Fail(Failure{text, kExitFailure});
  }
  // From here on the output is whole: a signal now ends the run once the
  // other files are written and its line has said so. A file that cannot be
  // written then is said with those already written, which are kept.
  // A picture file says its size; PostScript holds one tile on a page of
  // its own, whatever the picture's size and repeats, and says none.
  std::vector<std::string> wrote = {kind == OutputKind::Picture ? StrPrintf("%s (%ux%u)", output.c_str(), width, height)
                                                                : output.string()};
  // A refused write is said in the refusal's words (see Fail), with them.
  const auto failAfterWriting = [&wrote](const std::string& text) {
    return Fail(
        Failure{text, WasInterrupted() ? InterruptedExitCode() : kExitFailure, WrittenFilesText(wrote)});
  };
  if (!pluginPath.empty() && !pluginIsOutput) {
    if (!WriteImageFile(bitmap, pluginPath)) {
      return failAfterWriting(WithEngineReason("cannot write '" + pluginPath + "'", sink));
    }
    wrote.push_back(StrPrintf("%s (%ux%u)", pluginPath.c_str(), width, height));
  }

  if (!presetTarget.empty()) {
    if (!presetWriter.Commit()) {
      if (presetWriter.Outcome().NotSynced()) {
        return failAfterWriting(
            WrittenNotSyncedText("'" + presetTarget.string() + "'", presetWriter.Outcome().SyncError(), ": "));
      }
      return failAfterWriting("cannot write the preset '" + presetTarget.string() + "': " + presetWriter.ErrorText());
    }
    wrote.push_back(presetTarget.string());
  }

  PrintNotes(sink, options.quiet);
  if (!options.quiet) {
    for (const std::string& file : wrote) SayLine("wrote " + file);
  }
  return kExitOk;
}

int RunForm(const RenderOptions& options, CliMessageSink& sink) {
  InstallInterruptHandlers();
  Failure failure;
  std::string error;
  CTolvaneApp app;
  if (!StartCore(app, error)) return Fail(Failure{error, kExitFailure});
  if (!CheckDistinctFiles({{"-o", options.outputFile}}, {{"--preset", options.presetFile}}, failure)) {
    return Fail(failure);
  }

  const fs::path output = options.outputFile;
  const std::string ext = ToLowerAscii(output.extension().string());
  if (ext != ".dxf" && ext != ".ps" && ext != ".eps") {
    return Fail(Failure{StrPrintf("unknown form output type '%s': use .dxf, .ps or .eps", output.extension().c_str()),
                        kExitUsage});
  }
  if (!CheckWritable(output, "output file", failure)) return Fail(failure);

  // The form: from a form or image preset, or from a layout and seed.
  std::unique_ptr<CTeskLay> form;
  std::unique_ptr<CTriTesk> image;
  const CTeskLay* chosen = nullptr;
  const NamedFile presetRead = {"--preset", options.presetFile};
  if (!options.presetFile.empty()) {
    const std::string presetExt = ToLowerAscii(fs::path(options.presetFile).extension().string());
    if (!CheckPresetFile(options.presetFile, failure)) return Fail(failure);
    SetPresetOfPictures(options.presetFile);
    HoldForTest("Reading the preset");
    std::string problem;
    if (presetExt == ".lpr") {
      form = CreateTeskLayFromPreset(options.presetFile, &problem);
      chosen = form.get();
    } else if (presetExt == ".tpr") {
      image = CreateTriTeskFromPreset(options.presetFile, &problem);
      chosen = image != nullptr ? image->GetTeskLay() : nullptr;
    } else {
      return Fail(Failure{"the preset '" + options.presetFile + "' is neither a form preset (.LPR) nor an image "
                          "preset (.TPR)", kExitUsage});
    }
    // Checked as a picture's form is: one without primitives cannot be used.
    if (chosen == nullptr || !IsUsableForm(*chosen, "its", problem)) {
      return Fail(PresetFailure(options.presetFile, problem, sink));
    }
    HoldForTest("The preset is read");
  } else {
    app.ReadSettings();
    // The settings file's notes are never the reason of a failure.
    KeepMessagesAsNotes(sink);
    int layoutId = 0;
    if (!ResolveType(GenKind::Layout, options.layout, app.GetPrefLayGen(), layoutId, failure)) return Fail(failure);
    int seed = options.seed;
    if (!options.hasSeed) {
      seed = DrawRunSeed();
      if (!PrintDrawnSeed(seed, failure)) return Fail(failure);
    }
    std::unique_ptr<CAsLayGen> layGen = CAsLayGen::MakeDefaultLayGen(layoutId);
    if (layGen == nullptr) return Fail(Failure{WithEngineReason("cannot make the form", sink), kExitFailure});
    form = std::make_unique<CTeskLay>(layGen.get(), seed);
    chosen = form.get();
    std::string problem;
    if (!IsUsableForm(*chosen, "the", problem)) {
      const std::string what = "cannot make the form";
      const std::string text = WithEngineReason(what, sink);
      return Fail(Failure{text == what ? what + ": " + problem : text, kExitFailure});
    }
  }

  auto read = std::make_unique<CFilesRead>();
  read->Add(*chosen);
  const char* readWhat = options.presetFile.empty() ? "a file the form reads" : "a file the preset reads";
  if (!CheckNotRead({{"-o", options.outputFile}}, *read, readWhat, failure)) return Fail(failure);
  // Nor may the name come to reach one before the form is written.
  const ReadFilesGuard guard({{"-o", options.outputFile}}, {presetRead}, std::move(read),
                             readWhat);

  HoldForTest("Writing the form...");
  if (WasInterrupted()) return Interrupted();
  bool written = ext == ".dxf" ? WriteDXFLayout(*chosen, output.string())
                               : WritePSForm(*chosen, false, output.string(), ext == ".eps");
  if (!written) {
    return Fail(Failure{WithEngineReason("cannot write the form '" + output.string() + "'", sink), kExitFailure});
  }
  PrintNotes(sink, options.quiet);
  if (!options.quiet) SayLine("wrote " + output.string());
  return kExitOk;
}
