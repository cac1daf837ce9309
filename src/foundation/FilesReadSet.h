// The files the process has read to draw its pictures: the presets they come
// from, the pictures whose colours make a colour scheme, the drawings of User
// Form layouts, the letter files of Textual and the shape catalogue's files.
// Each reader opens its file once (CFileToRead below) and notes the file it
// read as it reads it, known by the descriptor it read through (its own
// device and inode, and the time it was made where the file system keeps one,
// as statx gave them), under the name it was given: a file moved or renamed
// since, onto a name the run writes say, is still the file read, and a file
// that came under the name since is not, nor one made since that was given
// the inode of a file read and then removed. Where the file system keeps no
// birth time, the set keeps the descriptor of the file read open (up to a
// limit, see KeptDescriptorLimit), so that no new file can be given its
// inode while the process lives. The guards that keep a run's writes off the
// files it reads ask this one set, whenever they were made.
//
// Noted and asked from any thread.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"

// What a file read is to the pictures.
enum class FileReadKind {
  Preset,       // a preset a picture, a form or a part was read from
  PictureFile,  // a file a picture reads as it is drawn
  Shape,        // a file of the Shapes folder the shape catalogue took in
};

struct FileReadRecord {
  FileReadKind kind;
  std::string name;  // as the reader was given it
};

// A file opened once to be read, the one way every reader of a file a
// picture reads opens it: opened without waiting (a named pipe or a device
// under the name never holds the open), close-on-exec and never made the
// controlling terminal, then looked at through its descriptor and kept only
// when it is a regular file, which is then read as any file is (the
// descriptor waits again). Its size, type and identity are those of the file
// read: no name is looked at twice.
class CFileToRead {
 public:
  explicit CFileToRead(const std::string& name);
  ~CFileToRead();
  CFileToRead(const CFileToRead&) = delete;
  CFileToRead& operator=(const CFileToRead&) = delete;

  // Whether a regular file is open.
  bool IsOpen() const { return m_Fd >= 0; }
  int Descriptor() const { return m_Fd; }
  const std::string& Name() const { return m_Name; }
  // What fstat gave; its type tells what a name that is not a regular file
  // stands for.
  const struct stat& Status() const { return m_Status; }
  std::uintmax_t Size() const { return static_cast<std::uintmax_t>(m_Status.st_size); }
  // The file open, as the read set knows it.
  const CFileKey& Key() const { return m_Key; }
  // 0 while open; else the system's error number of the open or of fstat,
  // or EINVAL for a name that is not a regular file.
  int Error() const { return m_Error; }
  // Why it is not open, in words a person reads, as ReadFailureReason says
  // them ("there is no such file", "permission denied", "it is a named pipe,
  // not a regular file"); empty while it is open.
  std::string FailureReason() const;
  // A stream of its own reading the file from where the descriptor stands;
  // null (errno set) when none can be made or nothing is open.
  std::FILE* OpenStream() const;
  // Notes the file as read, under the name given (see NoteFileRead).
  void Note(FileReadKind kind) const;

 private:
  std::string m_Name;
  int m_Fd = -1;
  int m_Error = 0;
  struct stat m_Status {};
  CFileKey m_Key;
};

// Notes the file read through the open descriptor (the file of `file`),
// under the name the reader was given. A file noted again under the same
// name is kept once. `fd` is duplicated and kept when the key holds no birth
// time; -1 when the descriptor is gone.
void NoteFileRead(FileReadKind kind, const std::string& name, const CFileKey& file, int fd = -1);

// The first note of the file of `key`; none when it was never read.
std::optional<FileReadRecord> FindFileRead(const CFileKey& key);
// Whether the file of `key` was read under the name.
bool WasFileReadAs(const CFileKey& key, const std::string& name);
// The names the file of `key` was read under, in the order noted.
std::vector<std::string> NamesFileWasReadAs(const CFileKey& key);
// The same, of the notes of one kind.
std::vector<std::string> NamesFileWasReadAs(const CFileKey& key, FileReadKind kind);

// How many descriptors of files read the set keeps open at most: 256, and
// never more than a quarter of the descriptors the process may open.
std::size_t KeptDescriptorLimit();

namespace FilesReadTestHooks {
// Called with the name just before CFileToRead opens it, after the reader
// looked at the name, if it did; empty: none.
void SetBeforeOpen(std::function<void(const std::string& name)> hook);
// How many descriptors the set keeps open.
std::size_t KeptDescriptors();
}  // namespace FilesReadTestHooks
