// The files pictures read as they are drawn, besides the presets they come
// from: the drawing a User Form layout draws, the letter files of Textual,
// the picture whose colours make a colour scheme, and the shape catalogue's
// files. No picture, preset or form a run writes may replace one of them:
// the run would read the replaced file when it draws again, and so would
// every later run.
//
// Each file is resolved once as it is added (a Shapes folder may hold
// thousands), so that telling whether a name reaches one is a look-up. A
// file is known by its own device and inode, as every check of a name sees
// it (on an overlay a file may report another device than its folder): the
// file each name reaches as it is added, which the pictures read when they
// are drawn again, and every file read under that name so far, as the
// reader knew it (see foundation/FilesReadSet.h), wherever it lies now. The
// shape files are those the catalogue read, each known by the file it read
// as it read it (so a shape file renamed since is still known), once it has
// read the Shapes folder, which it does before a picture draws its first
// shape; before, they are listed and resolved only when a name asked about
// stands for a file that exists: a name of a file yet to be made reaches no
// shape file, each of which exists (the writer checks its target again as
// it opens and as it replaces it). So a run whose pictures draw no shape
// lists none of the folder to write its files. Only a file the catalogue
// takes in is a shape file (see ShapeFileTakenIn). Every shape file the
// catalogue read, before or after the set was made, is found in the read
// set as it was read (a file saved anew under a shape's name after a
// picture began and read then included).
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"

class CTeskLay;
class CTriTesk;
class CTriTeskDoc;

class CFilesRead {
 public:
  // With the shape catalogue's files (the Shapes folder tree's DXF files),
  // taken on first need. Once filled, a set may be asked from any thread.
  CFilesRead() = default;

  void Add(const CTriTesk& picture);
  void Add(const CTeskLay& form);
  // Every picture of the document's sequence.
  void Add(const CTriTeskDoc& doc);

  // The files the parts name, in the order added.
  const std::vector<std::string>& PartFiles() const { return m_PartFiles.Names(); }
  const std::vector<std::string>& ShapeFiles() const { return ShapeKeys().Names(); }
  // The file read that a file to write reaches (under any name or link);
  // empty when it reaches none.
  std::string ReachedBy(const std::string& target) const;
  // The first part file, or shape file, that the resolved name reaches;
  // null when none.
  const std::string* PartReachedBy(const CFileKey& target) const;
  const std::string* ShapeReachedBy(const CFileKey& target) const;

 private:
  void AddParts(const std::vector<std::string>& files);
  // The shape files, taken on the first call.
  const CFileKeySet& ShapeKeys() const;

  CFileKeySet m_PartFiles;
  // Taken once, by the first thread that asks: one set may be asked from
  // several threads at once (see CWriteGuard).
  mutable std::once_flag m_ShapeFilesOnce;
  mutable std::shared_ptr<const CFileKeySet> m_ShapeFiles;
  // The names of shape files found in the read set, kept for the pointers
  // ShapeReachedBy gives.
  mutable std::mutex m_ReadShapeNamesMutex;
  mutable std::deque<std::string> m_ReadShapeNames;
};
