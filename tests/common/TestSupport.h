// Shared helpers for the tests: a message sink that records every box, and a
// temporary folder removed at the end of a test.
#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

#include "foundation/MessageBox.h"
#include "foundation/Vec.h"

class RecordingMessageSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override;
  std::vector<MessageRequest> Requests() const;
  std::vector<std::string> Texts() const;
  void Clear();
  // The next boxes answer these buttons in order; afterwards OK / Yes.
  void ScriptAnswers(const std::vector<int>& answers);
  bool Contains(const std::string& fragment) const;

 private:
  mutable std::mutex m_Mutex;
  std::vector<MessageRequest> m_Requests;
  std::deque<int> m_Answers;
};

// Every test runs with a recording sink installed; this returns it, emptied
// at the start of each test.
RecordingMessageSink& Messages();

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return m_Path; }
  std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

 private:
  std::filesystem::path m_Path;
};

// The text a writer puts into a stdio stream, as presets are written.
std::string WrittenText(const std::function<void(std::FILE*)>& write);
// The preset text of anything that saves itself to a stream.
template <class T>
std::string PresetTextOf(const T& item) {
  return WrittenText([&](std::FILE* f) { item.SaveToPreset(f); });
}

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The names in a folder, folders and links included, sorted.
std::vector<std::string> Listing(const std::filesystem::path& dir);
// The signals each thread of a process blocks, by thread id: the mask the
// system shows as SigBlk in /proc/PID/task/TID/status (the bit of signal N
// is 1 << (N - 1)). A thread that ends while it is read is left out.
std::map<pid_t, std::uint64_t> BlockedSignalsByThread(pid_t process);

// Runs `read` on a thread of its own while it lasts and tells whether it was
// seen waiting in the open of a named pipe for a writer (as the system shows
// it in /proc/self/task/TID/wchan), which no reader may do: such a wait is
// then ended by a writer that comes and goes, so that the read ends. No
// clock is read: the thread is looked at until it ends.
bool WaitsOnNamedPipe(const std::filesystem::path& pipe, const std::function<void()>& read);

// The hash that pinned tests use: FNV-1a over 64 bits, with an offset basis
// that differs from the published one by a dropped digit. Pinned values depend
// on it, so it stays as it is.
std::uint64_t Fnv1a64(const void* data, size_t size);
inline std::uint64_t Fnv1a64(const std::string& s) { return Fnv1a64(s.data(), s.size()); }

// Every PostScript file a test writes must render in Ghostscript. The file is
// copied at once (so it may be removed afterwards) and rendered after the last
// test, a few Ghostscript runs at a time, as each run takes a while. The test
// entry turns every file that does not render into a failure of the run.
void RenderInGhostscriptAtEnd(const std::filesystem::path& file);
// Renders the files collected so far and forgets them: one text per file that
// failed (the test that wrote it, the file and what Ghostscript said). Without
// Ghostscript nothing is rendered and `skipped` is set.
std::vector<std::string> RenderCollectedPostScript(bool* skipped);

// Readable failures: print a vector as its four components.
inline void PrintTo(const CVec& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
