// The picture on the system clipboard: Copy puts the shown picture there as
// an image any program can paste, plus this program's private format when the
// document keeps a copy of the picture's record; Paste reads the picture back
// and asks whether the private format is still there (the record counts only
// while the clipboard holds this program's last copy).
#pragma once

#include <memory>


class CDADC;
class CTolvaneApp;
class CTriTeskDoc;
class QMimeData;

// The clipboard data of a copy: the picture, and the private format when asked.
QMimeData* MakeImageMimeData(const CDADC& bitmap, bool withPrivateFormat);

// The Copy image command. Nothing without a bitmap. The document keeps a copy
// of its current picture's record in the application (null document: the
// picture alone is copied). False when nothing was copied.
bool CopyImageToClipboard(const CDADC* bitmap, CTriTeskDoc* doc);

// True while the clipboard carries the private format.
bool ClipboardHasPrivateFormat();
// Makes the application ask the clipboard whether its kept record still counts.
void InstallClipboardProbe(CTolvaneApp& app);

// The picture on the clipboard as a new bitmap; null when there is none.
std::unique_ptr<CDADC> ReadClipboardPicture();
