// The files the process has read to draw its pictures: the presets they come
// from, the pictures whose colours make a colour scheme, the drawings of User
// Form layouts and the letter files of Textual. Each reader notes the file it
// read as it reads it, known by the descriptor it read through (its own
// device and inode, as fstat gave them), under the name it was given: a file
// moved or renamed since, onto a name the run writes say, is still the file
// read, and a file that came under the name since is not. The guards that
// keep a run's writes off the files it reads ask this one set, whenever they
// were made. The shape catalogue's files are known the same way by the
// catalogue itself (see vector/ShapeFolder.h).
//
// Noted and asked from any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"

struct stat;

// What a file read is to the pictures.
enum class FileReadKind {
  Preset,       // a preset a picture, a form or a part was read from
  PictureFile,  // a file a picture reads as it is drawn
};

struct FileReadRecord {
  FileReadKind kind;
  std::string name;  // as the reader was given it
};

// Notes the file read through the descriptor fstat described, under the
// name the reader was given. A file noted again under the same name is kept
// once.
void NoteFileRead(FileReadKind kind, const std::string& name, const struct stat& st);
void NoteFileRead(FileReadKind kind, const std::string& name, const CFileKey& file);

// The first note of the file of `key`; none when it was never read.
std::optional<FileReadRecord> FindFileRead(const CFileKey& key);
// Whether the file of `key` was read under the name.
bool WasFileReadAs(const CFileKey& key, const std::string& name);
// The names the file of `key` was read under, in the order noted.
std::vector<std::string> NamesFileWasReadAs(const CFileKey& key);
