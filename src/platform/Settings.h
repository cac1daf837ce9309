// The program's settings store: a path-addressed store of texts kept in an
// INI file under the user's XDG config folder ("Halvek Software/Zembrax9.ini"),
// read and written by our own code (SettingsFile.h).
//
// A full path is a root name ("HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT",
// "HKEY_USERS" or "HKEY_CURRENT_USER"), then components separated by single
// backslashes: the components before the last name a key, the last names a
// value of that key (empty: the key's default value). Each setting is a key of
// its own under a base path and its text is that key's default value, so the
// file holds one entry per setting. Ints are stored as "%d", doubles as
// "%.40f" and bools as "1" or "0", without the locale.
//
// Values are plain texts. A setting that holds anything else (a damaged line,
// a serialized object, a key with no value of its own, a bool that is neither
// "1" nor "0", an int whose text is no whole number such as "1e308", a double
// whose text is no finite number) gives its default and is said once in the
// log, never in a box.
//
// Nothing is cached outside a batch (CSettingsBatch): every call reads or
// writes the file. Writes replace the file as a whole, through the atomic
// writer, so a failure never leaves half a file. A write reads the file and
// writes it back under an exclusive lock between processes (flock on the
// file "<settings file>.lock" beside it, which stays), and a batch holds
// that lock from its first read to its write: programs writing at once each
// see what the other wrote, and neither's changes are lost. Where no lock is
// to be had (a file system without locks) the file is used unlocked.
#pragma once

#include <cstdint>
#include <string>

enum class RegistryRoot { None = 0, LocalMachine, ClassesRoot, Users, CurrentUser };

// The root named before the first backslash (rootLength: its length), or None
// after a message when it names no root.
RegistryRoot GetInitialKeyFromString(int& rootLength, const std::string& path);

// Reads the text of the value the path names: false when it is not stored.
bool GetRegistryStringValue(std::string& out, const std::string& path);
// Stores the text as the default value of the key named by everything after
// the root; an equal text already stored is not written again.
void SetRegistryStringValue(const std::string& value, const std::string& path);

// The setting base + name + "\": its text, or the default text when it is not
// stored. False (out unchanged) only for bad arguments: a missing argument, a
// base not ending with a backslash, a name starting or ending with one.
bool GetRegistryBaseAndSubStringValue(std::string* out, const char* base, const char* name, const char* defaultText);
bool GetRegistryBaseAndSubCStringValue(std::string& out, const char* base, const char* name, const char* defaultText);
int GetRegistryBaseAndSubIntValue(const char* base, const char* name, int defaultValue);
double GetRegistryBaseAndSubDoubleValue(const char* base, const char* name, double defaultValue);
bool GetRegistryBaseAndSubBoolValue(const char* base, const char* name, bool defaultValue);

void SetRegistryBaseAndSubValue(const char* value, const char* base, const char* name);
void SetRegistryBaseAndSubIntValue(int value, const char* base, const char* name);
void SetRegistryBaseAndSubDoubleValue(double value, const char* base, const char* name);
void SetRegistryBaseAndSubBoolValue(bool value, const char* base, const char* name);

// The settings file: by default "Halvek Software/Zembrax9.ini" in the XDG
// config folder. Setting another file (tests) takes effect at once; an empty
// name restores the default.
void SetSettingsFilePath(const std::string& path);
std::string GetSettingsFilePath();

// A settings file longer than this is neither read (no more than this and one
// byte is ever read) nor written (its settings give their defaults), with a
// message the first time.
constexpr long long kMaxSettingsFileBytes = 1024 * 1024;

// While a batch lives, settings are read from and written to a copy of the
// file held in memory, and the file is written once, when the last batch
// ends: many settings stored together cost one write, and a program stopped
// in between leaves the file as it was before. A write that fails is
// reported then, once.
class CSettingsBatch {
 public:
  CSettingsBatch();
  ~CSettingsBatch();
  CSettingsBatch(const CSettingsBatch&) = delete;
  CSettingsBatch& operator=(const CSettingsBatch&) = delete;
};

namespace SettingsTestHooks {
// The number of values written to the settings file since the start.
std::uint64_t WriteCount();
// The number of times the settings file was written since the start.
std::uint64_t FileWriteCount();
}  // namespace SettingsTestHooks
