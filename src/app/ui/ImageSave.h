// Writing the shown picture to files: Save Image with its file dialog, the
// write itself (also used by the save-all run through the view), and the
// plug-in save that hands the picture to the host program and ends this one.
#pragma once

#include <functional>
#include <string>

class CAppSettings;
class CDADC;
class CTriTesk;
class CWriteOutcome;
class QWidget;

// The names of the six image types of Save Image, in the order of the
// preferred-type index: BMP, TGA, JPG, PCX, PNG, GIF.
extern const char* const g_SaveImageFilters[6];

// Writes the bitmap to an image file of the path's type through the image
// writers. Nothing without a bitmap; a failed write is reported (level 0,
// "SaveImageAsCould not write image file:\n<path>"). True when written.
// `outcome`, when given, is set to what the write gave.
bool SaveImageAs(const CDADC* bitmap, const std::string& path, CWriteOutcome* outcome = nullptr);

// The Save Image command: a file dialog (CSaveFileDialog) in the preferred
// image folder with the preferred type selected and `defaultName` offered; a
// name without one of the six extensions gets the selected type's. A picture
// or preset name that is a file the open pictures read is refused. The
// picture is written;
// once it is, its type and folder become the preferred ones, and the preset
// of `image` is written beside it when the preferences ask for presets with
// saved images.
// False when cancelled, refused, without a bitmap, or when the write fails.
bool RunSaveImageDialog(QWidget* parent, CAppSettings& prefs, const CDADC* bitmap, const std::string& defaultName,
                        const CTriTesk* image = nullptr);

// The plug-in save: the bitmap is written to the plug-in output path (a
// failure shown in the writer's one box, which names the file and the
// reason) and then,
// written or not, closeMainWindow runs with whether it was, which ends the
// program (with status 1 when the host gets no picture). Nothing at all
// without a bitmap. An output path that is a file the open pictures read
// (the picture of a colour scheme) is refused in one box that says how the
// picture can still be sent; nothing is written and the program stays open.
// True when the file was written.
bool SavePluginImage(const CDADC* bitmap, const std::string& outputPath,
                     const std::function<void(bool written)>& closeMainWindow);
