// The few services of the application that the engine uses: the abort flag
// shared by the user-interface and drawing threads, the drawing progress and
// the status text that the front ends show, and the program's data folders.
// The engine only writes progress and status; a front end reads them (the
// desktop program on its idle processing, the command line on stderr) and sets
// the folders once at start.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

// Set by the user's Stop command and by failures; read before each tile,
// after each primitive and between the items of a generator.
extern std::atomic<bool> g_bAbort;

// The status text keeps at most this many characters.
constexpr std::size_t kStatusTextMax = 60;

// Drawing progress in percent (0..100; 100 and above remove the progress bar).
void SetGenerationProgress(int percent);
int GetGenerationProgress();

// Keeps at most the first 60 characters of the text; a null text empties it.
void SetStatusText(const char* text);
void SetStatusText(const std::string& text);
std::string GetStatusText();
// Counts the calls of SetStatusText, so a front end can tell a new text from
// the one it already shows.
unsigned GetStatusTextSerial();
// A front end's hook, called with every new status text on the thread that
// set it, once the text is stored; null removes it.
using StatusTextHook = void (*)(const std::string& text);
void SetStatusTextHook(StatusTextHook hook);

// The folder of the running program's picture cache (its own folder in
// "Temp" of the data folder, see foundation/CacheFolder.h) and its
// scheme-images folder ("Schemes" of the data folder). Empty until a front
// end sets them; without a cache folder no picture is cached.
std::filesystem::path GetAppTempDir();
std::filesystem::path GetSchemesDir();
// A folder used as it is (tests); no cache folder is kept (see below).
void SetAppTempDir(const std::filesystem::path& dir);
void SetSchemesDir(const std::filesystem::path& dir);

// The running program's cache folder, which GetAppTempDir names from now on
// and KeepAppTempDir keeps; the front end that made it lets it go with
// ReleaseAppCacheFolder before it removes it (nothing happens when another
// folder has been set since).
class CCacheFolder;
void SetAppCacheFolder(CCacheFolder* folder);
void ReleaseAppCacheFolder(const CCacheFolder* folder);
// The cache folder, before a picture is written into it: when it has gone
// while the program runs, it is made again (one line in the log says so).
// Empty when there is none, or none can be made again: the pictures are
// then drawn again instead of being cached.
std::filesystem::path KeepAppTempDir();
