// Forms and shapes from the user's vector files: DXF and WMF drawings become
// the primitives of a form, and a DXF file of the Shapes folder becomes one
// named outline shape of the catalogue.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class CDxfFile;
class CFileKey;
class CShape;
class CTeskLay;

// Appends the file's primitives to the form and normalises the form; false
// (with a message) when the file is not a usable DXF or WMF form.
bool GO_ReadVectorFileIntoLayout(CTeskLay& form, const std::filesystem::path& path);
// The same for a letter file of the text layout, which its message names
// as one ("Cannot use the letter file F:\nREASON").
bool GO_ReadLetterFileIntoLayout(CTeskLay& form, const std::filesystem::path& path);
// Whether the file can serve as a user form: its size is plausible and it
// gives at least one primitive with an extent.
bool GO_IsCompatibleVectorFile(const std::filesystem::path& path);
// True when at least one entity of the DXF file became a primitive.
bool ReadDXFLayout(CTeskLay& form, const std::filesystem::path& path);
// The first closed (or practically closed) polyline of a DXF shape file as a
// shape named by the file's path below the Shapes folder, with backslashes
// ("LEAVES\OAK.DXF"); a file outside that folder is named by its file name.
// The outline must have a size that can be scaled to unit size, and the name
// must hold no line feed or carriage return (see CShapeFileReader). A file that
// gives no shape is only logged: null, with the reason in words (such as "it
// holds no polyline") in whyNot when given. A bad shape file is skipped; it
// is never an error of the picture being drawn.
std::unique_ptr<CShape> GO_ReadSingleShapeFile(const std::filesystem::path& path, std::string* whyNot = nullptr);
// Reads shape files one after another, each with what GO_ReadSingleShapeFile
// gives for it, for a caller that reads many: the Shapes folder is looked up
// once, when the reader is made, and one DXF drawing takes each file in turn.
class CShapeFileReader {
 public:
  CShapeFileReader();
  ~CShapeFileReader();
  CShapeFileReader(const CShapeFileReader&) = delete;
  CShapeFileReader& operator=(const CShapeFileReader&) = delete;

  // The path as text, which a folder's listing gives; no path object is
  // built for a file that reads. A file whose shape name holds a line feed
  // or a carriage return gives no shape: a preset line could not hold the
  // name, and a preset saved with it would not draw its picture again.
  // `identity`, when given, is set to the file read (its own device and
  // inode, as the descriptor it was read through gave them) when it gives
  // a shape.
  std::unique_ptr<CShape> Read(const std::string& path, std::string* whyNot = nullptr,
                               CFileKey* identity = nullptr);
  // Each file that gives a shape from now on is noted as a shape file read
  // (see foundation/FilesReadSet.h): the shape catalogue's reader.
  void NoteShapesRead() { m_bNoteAsShape = true; }

 private:
  // The shape's name for the file's path.
  std::string ShapeNameFor(const std::string& path) const;

  std::filesystem::path m_Root;
  // Whether the folder's text is as lexically_normal leaves it.
  bool m_bPlainRoot = false;
  bool m_bNoteAsShape = false;
  // Made when the first file is read.
  std::unique_ptr<CDxfFile> m_pDxf;
};
// The letter file of a character in the DxfLetters folder ("QMARK.dxf" for
// '?'), matched ignoring case against the files present. Empty for a
// character that cannot be part of a file name.
std::string MakeDxfLetterFileName(char c);
// The same for a character of a UTF-8 text given by its bytes: a character
// of two to four bytes has the file of that name ("\xC3\x84.dxf" for U+00C4).
// Empty for anything but one well-formed character, and for a byte of 0x80
// or above that starts none.
std::string MakeDxfLetterFileName(std::string_view character);
// The characters that are not white space; 0 for null.
int CountNonBlankChars(const char* text);
