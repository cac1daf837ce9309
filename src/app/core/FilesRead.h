// The files pictures read as they are drawn, besides the presets they come
// from: the drawing a User Form layout draws, the letter files of Textual,
// the picture whose colours make a colour scheme, and the shape catalogue's
// files. No picture, preset or form a run writes may replace one of them:
// the run would read the replaced file when it draws again, and so would
// every later run.
//
// Each file is resolved once as it is added (a Shapes folder may hold
// thousands), so that telling whether a name reaches one is a look-up.
#pragma once

#include <string>
#include <vector>

#include "foundation/AtomicFile.h"

class CTeskLay;
class CTriTesk;
class CTriTeskDoc;

class CFilesRead {
 public:
  // With the shape catalogue's files (the Shapes folder tree's DXF files).
  CFilesRead();

  void Add(const CTriTesk& picture);
  void Add(const CTeskLay& form);
  // Every picture of the document's sequence.
  void Add(const CTriTeskDoc& doc);

  // The files the parts name, in the order added.
  const std::vector<std::string>& PartFiles() const { return m_PartFiles.Names(); }
  const std::vector<std::string>& ShapeFiles() const { return m_ShapeFiles.Names(); }
  // The file read that a file to write reaches (under any name or link);
  // empty when it reaches none.
  std::string ReachedBy(const std::string& target) const;
  // The first part file, or shape file, that the resolved name reaches;
  // null when none.
  const std::string* PartReachedBy(const CFileKey& target) const { return m_PartFiles.Find(target); }
  const std::string* ShapeReachedBy(const CFileKey& target) const { return m_ShapeFiles.Find(target); }

 private:
  void AddParts(const std::vector<std::string>& files);

  CFileKeySet m_PartFiles;
  CFileKeySet m_ShapeFiles;
};
