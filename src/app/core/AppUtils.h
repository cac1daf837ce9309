// Shell-wide helpers: file-name tests, the user-form lookups, the memory
// estimate for a large picture, the size limits of one tile and the one-tile
// picture of the tiling dialogs. The running-instance finder is the desktop
// program's own (its single-instance socket).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/AppSettings.h"
#include "foundation/VectorFolders.h"
#include "vector/UserFormFiles.h"

class CAspect;
class CDADC;
class CTriTesk;

// True when the name ends in one of the image-save extensions BMP, TGA, JPG,
// PCX, PNG or GIF (a dot and the extension, case ignored).
bool HasImageExtension(const std::string& name);
// True when the name ends in "PS" or "EPS".
bool IsPostScriptFileName(const std::string& name);

// Saves the image's preset beside a picture saved at imagePath: the same
// path with the extension ".TPR", so that dropping the picture later offers
// the preset. The picture is written already: a failure is one box that
// names the preset and the reason and says that the picture was written.
// True when the preset was written.
bool SavePresetBesideImage(const CTriTesk& image, const std::string& imagePath);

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
