// View in WEB: a small web page that uses the shown picture as its tiled
// background, opened in the user's browser, so the user sees whether the
// picture tiles without seams. The desktop program writes the page and its
// picture into its own cache folder in Temp, so they go with that folder at
// its exit (or with the sweep of a later start, after a crash); no other
// file in Temp is ever removed for them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class CDADC;

// Writes the page for the picture "Zembrax-Tiled-Image-<number>.PNG" beside
// it; with tiling off it holds the four lines that say how to switch tiling
// on. False when the file cannot be written.
bool WriteWebTilingPage(const std::filesystem::path& page, int number, bool tilingOn);

// The View in WEB command. Without a bitmap the level-0 message "OnWebviewCmd
// but no image". With tiling off (tileGeom 0) the first use in a window warns
// that the picture may not be a seamless tile (`tilingWarned` is the window's
// flag). Then the page and the picture are written to the folder `tempDir`
// (none: nothing is written) under a new number 0..32767 and the page is
// opened. True when the page was opened;
// `pagePath` receives the page's path once it is written.
bool ShowWebTilingPage(const CDADC* bitmap, int tileGeom, bool& tilingWarned, const std::string& tempDir,
                       std::string* pagePath = nullptr);

// Opens a local file with the user's default program for it (the browser for
// a page). A missing file, or one no program could be started for, is
// reported in a box that names the file.
bool OpenLocalWebPage(const std::string& file);
// Opens a folder in the desktop's file browser through the same opener; a
// folder no file browser could be started for is reported in a box.
bool OpenLocalFolder(const std::string& folder);
// Replaces the opener (tests open no browser); empty restores the desktop's.
// Returns the previous one.
using LocalPageOpener = std::function<bool(const std::string& file)>;
LocalPageOpener SetLocalPageOpener(LocalPageOpener opener);
