// A Windows metafile read record by record into the primitives of a form:
// lines, outline shapes and ellipses. Nothing in the file is trusted: sizes
// are worked in 64-bit arithmetic and every record and parameter is
// bounds-checked. The records are what the file holds up to the end record
// (the header's file size is not relied on); a record running past the data
// refuses the file, a parameter count beyond its record ends the walk and
// keeps what was read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"

class CFileToRead;
class CTeskLay;

// The longest path a shape file's name may have, as read from a form.
inline constexpr size_t kMaxShapePathText = 256;

class CRawWmf {
 public:
  // Reads the file at once; failures are level-0 messages and leave no records.
  explicit CRawWmf(const std::filesystem::path& path);
  // The same for a file opened once (see foundation/FilesReadSet.h).
  explicit CRawWmf(const CFileToRead& file);
  // The same for bytes in memory (`name` is used in messages).
  CRawWmf(const void* data, size_t size, const std::string& name);

  bool HasRecords() const { return m_bHaveRecords; }
  // The file the path constructor read, known by the descriptor it read
  // through (its own device and inode); unknown when none was read.
  const CFileKey& ReadFrom() const { return m_ReadFrom; }
  // Appends the records' primitives to the form and normalises it; false
  // without records.
  bool CopyToLayout(CTeskLay& form);

 private:
  void ReadOpenFile(const CFileToRead& file);
  void Parse(const std::uint8_t* data, size_t size);
  void Convert(std::int16_t x, std::int16_t y, double& ox, double& oy) const;

  std::string m_Name;
  CFileKey m_ReadFrom;
  bool m_bHaveRecords = false;
  std::vector<std::uint16_t> m_Words;  // the records after the header, to the end record
  std::int16_t m_OrgX = 0, m_OrgY = 0, m_ExtX = 0, m_ExtY = 0;
  double m_CurX = 0, m_CurY = 0;  // the converted last position
};
