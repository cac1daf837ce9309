// The files pictures read as they are drawn, besides the presets they come
// from: the drawing a User Form layout draws, the letter files of Textual,
// the picture whose colours make a colour scheme, and the shape catalogue's
// files. No picture, preset or form a run writes may replace one of them:
// the run would read the replaced file when it draws again, and so would
// every later run.
//
// Each file is resolved once as it is added (a Shapes folder may hold
// thousands), so that telling whether a name reaches one is a look-up. The
// Shapes folder's files are resolved once for the process by KeepShapeFiles
// (a run does so before it writes anything, so that a shape file renamed
// meanwhile is still known by its identity), else only when a name asked
// about stands for a file that exists: a name of a file yet to be made
// reaches no shape file, each of which exists (the writer checks its target
// again as it opens and as it replaces it). Only a file the catalogue takes
// in is a shape file (see ShapeFileTakenIn).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"

class CTeskLay;
class CTriTesk;
class CTriTeskDoc;

class CFilesRead {
 public:
  // With the shape catalogue's files (the Shapes folder tree's DXF files),
  // listed and resolved on first need. Once filled, a set may be asked from
  // any thread.
  CFilesRead() = default;

  // Resolves the Shapes folder's files now, once for the process: every
  // CFilesRead then compares with these identities.
  static void KeepShapeFiles();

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
  const std::string* PartReachedBy(const CFileKey& target) const { return m_PartFiles.Find(target); }
  const std::string* ShapeReachedBy(const CFileKey& target) const;

 private:
  void AddParts(const std::vector<std::string>& files);
  // The Shapes folder's files, listed and resolved on the first call.
  const CFileKeySet& ShapeKeys() const;

  CFileKeySet m_PartFiles;
  // Listed and resolved once, by the first thread that asks: one set may be
  // asked from several threads at once (see CWriteGuard).
  mutable std::once_flag m_ShapeFilesOnce;
  mutable std::optional<CFileKeySet> m_ShapeFiles;
};
