// Shell-wide helpers: file-name tests, the user-form lookups, the memory
// estimate for a large picture, the size limits of one tile and the one-tile
// picture of the tiling dialogs. The running-instance finder is the desktop
// program's own (its single-instance socket).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/AppSettings.h"
#include "foundation/MessageBox.h"
#include "foundation/VectorFolders.h"
#include "vector/UserFormFiles.h"

class CAspect;
class CDADC;
class CTriTesk;
class CWriteOutcome;

// True when the name ends in one of the image-save extensions BMP, TGA, JPG,
// PCX, PNG or GIF (a dot and the extension, case ignored).
bool HasImageExtension(const std::string& name);
// True when the name ends in "PS" or "EPS".
bool IsPostScriptFileName(const std::string& name);

// Saves the image's preset beside a picture saved at imagePath: the same
// path with the extension ".TPR", so that dropping the picture later offers
// the preset. The picture is written already: a failure is one box that
// names the preset and the reason and says that the picture was written (or,
// for a preset in place whose folder could not be synced, that it is
// written). True when the preset was written and its folder synced.
bool SavePresetBesideImage(const CTriTesk& image, const std::string& imagePath);
// The same without a box: false with the reason, in the words of the box;
// `outcome`, when given, is set to what the write gave.
bool WritePresetBesideImage(const CTriTesk& image, const std::string& imagePath, std::string& reason,
                            CWriteOutcome* outcome = nullptr);
// The preset beside a picture: its path with the extension ".TPR".
std::string PresetBesideImage(const std::string& imagePath);

// What a Save All that stopped has written into its folder: the first
// `whole` pictures (each with its preset when presets are saved), then,
// when its preset was the file that failed, the next picture without it.
struct SaveAllWritten {
  std::string folder;
  unsigned whole = 0;
  bool withPresets = false;
  bool lastWithoutPreset = false;
};
// "Save All wrote pictures 1 to 3, each with its preset, and picture 4
// without its preset into F before it stopped."; empty when nothing was
// written.
std::string SaveAllWrittenText(const SaveAllWritten& written);
// What a run that stopped short with no file failing says: as
// SaveAllWrittenText, or "Save All wrote nothing into F before it stopped.".
std::string SaveAllStoppedText(const SaveAllWritten& written);
// The text of the box of the file that stopped the run, followed by what the
// run wrote (as SaveAllWrittenText says it) when it wrote anything.
std::string WithWhatSaveAllWrote(const std::string& failure, const SaveAllWritten& written);

// Keeps the plain (OK) boxes the calling thread raises while it lives,
// instead of showing them, so that they can be said together with what
// comes of them; boxes of other threads, and questions, are shown as
// before. Boxes not released are shown as the keeping ends. One keeping at
// a time: a second, while one lives, keeps nothing.
class CKeptBoxes {
 public:
  CKeptBoxes();
  ~CKeptBoxes();
  CKeptBoxes(const CKeptBoxes&) = delete;
  CKeptBoxes& operator=(const CKeptBoxes&) = delete;
  // Ends the keeping: the boxes kept, in order, for the caller to show.
  std::vector<MessageRequest> Release();

 private:
  bool m_Keeping;
};

// The file of a user form: "<folder>/<name>.DXF", else ".WMF"; empty after a
// message when neither exists.
void FindUserFormFile(std::string& out, const std::string& name);
// The same lookup without a message: empty when neither exists.
std::string FindUserFormPath(const std::string& name);

// True when a width x height picture at the anti-aliasing level needs more
// memory than is worth starting without asking. 64-bit arithmetic with the
// machine's physical memory.
bool MuchMemoryRequired(unsigned width, unsigned height, unsigned aaLevel);
// The machine's physical memory in bytes.
std::uint64_t GetPhysicalMemory();

// Adjusts the size (the larger side of one tile) so that both sides of a
// tile of the aspect lie within [minSide, maxSide]; the height rule comes
// last, so an aspect too extreme for both keeps the height in range.
void FitImageSizeToLimits(unsigned& size, const CAspect& aspect, unsigned minSide = MIN_IMAGE_SIZE,
                          unsigned maxSide = MAX_IMAGE_SIZE);

// A picture of the top-left tile of a tiled bitmap; the whole picture for 1 x 1
// repeats or a tile of 15 pixels or less (with a message). Null when the
// object cannot be made.
std::unique_ptr<CDADC> CreateSingleTileDADC(const CDADC& bitmap, int xRepeats, int yRepeats);

namespace AppUtilsTestHooks {
// Replaces the physical memory that MuchMemoryRequired compares with; 0
// restores the machine's.
void SetPhysicalMemory(std::uint64_t bytes);
}  // namespace AppUtilsTestHooks
