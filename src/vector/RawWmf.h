// A Windows metafile read record by record into the primitives of a form:
// lines, outline shapes and ellipses. Nothing in the file is trusted: sizes
// are worked in 64-bit arithmetic and every record and parameter is
// bounds-checked. A file that holds fewer bytes than its header's size says
// is cut short and refused, as is a record running past the data; a
// parameter count beyond its record ends the walk and keeps what was read.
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
  // Reads the file at once; failures are level-0 messages and leave no
  // records. A caller that says the failure itself, naming the drawing,
  // passes `quiet`: the message then goes to the log alone.
  explicit CRawWmf(const std::filesystem::path& path, bool quiet = false);
  // The same for a file opened once (see foundation/FilesReadSet.h).
  explicit CRawWmf(const CFileToRead& file, bool quiet = false);
  // The same for bytes in memory (`name` is used in messages).
  CRawWmf(const void* data, size_t size, const std::string& name, bool quiet = false);

  bool HasRecords() const { return m_bHaveRecords; }
  // Why no records were read, as the reader's message says it (one line per
  // line of the message); empty when they were.
  const std::string& GetReadError() const { return m_ReadError; }
  // The file the path constructor read, known by the descriptor it read
  // through (its own device and inode); unknown when none was read.
  const CFileKey& ReadFrom() const { return m_ReadFrom; }
  // Appends the records' primitives to the form and normalises it; false
  // without records.
  bool CopyToLayout(CTeskLay& form);

 private:
  void ReadOpenFile(const CFileToRead& file);
  void Parse(const std::uint8_t* data, size_t size);
  // Says why the file is refused: a level-0 message, or a log line when quiet.
  void Refuse(const std::string& text, bool namesFile = false);
  void Convert(std::int16_t x, std::int16_t y, double& ox, double& oy) const;

  std::string m_Name;
  bool m_bQuiet = false;
  std::string m_ReadError;
  CFileKey m_ReadFrom;
  bool m_bHaveRecords = false;
  std::vector<std::uint16_t> m_Words;  // the records after the header, to the end record
  std::int16_t m_OrgX = 0, m_OrgY = 0, m_ExtX = 0, m_ExtY = 0;
  double m_CurX = 0, m_CurY = 0;  // the converted last position
};
