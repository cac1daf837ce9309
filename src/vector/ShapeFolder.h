// The Shapes folder read into the shape catalogue: every DXF file of the
// folder tree becomes one named outline shape (vector/VectorImport.h reads
// each file).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"

class CShapeCatalog;
class CShapeSource;

// A DXF file of the Shapes folder: its path, and the file the catalogue read
// under it, as the system described it while the file was read (unknown for
// a file not read).
struct ShapeFolderFile {
  std::string path;
  CFileKey identity;
};

// Reads the folder tree into the catalogue: every DXF file becomes a shape
// named by its path below `root` (backslashes), sub-folders not starting with
// '.' are read in turn. Each folder is listed sorted by name ignoring case, so
// the order is the same on every file system. Returns the number of shapes
// added. A file that gives no shape, and a folder that is not read, is left
// out with a note, one line that names it and says why ("shape file '<path>'
// is left out of the shape catalogue: <why>"): logged, and appended to notes
// when given. A file whose shape name is, ignoring case, that of a file read
// before it ("lily.DXF" after "Lily.dxf") is added all the same, so lists
// and random picks stay as they are, but the earlier shape is drawn for that
// name: a note says so ("shape file '<path>' is never drawn: its name,
// ignoring case, is that of shape file '<earlier>', which is drawn in its
// place"). Neither is ever an error of the picture that reads the catalogue.
// Each file that gave a shape, with the file read, is added to takenIn when
// given.
int AddShapesFromDirectory(CShapeCatalog& catalog, const std::filesystem::path& root,
                           std::vector<std::string>* notes = nullptr, std::vector<ShapeFolderFile>* takenIn = nullptr);

// The same folder tree read into a catalogue a category at a time, as its
// readers first ask (CShapeCatalog::TakeShapesFrom): the folder's top is
// listed when the catalogue is first asked, and each part of it (a folder at
// the top, or the files there) when its category is. The catalogue ends with
// the shapes AddShapesFromDirectory adds, in the same order, whatever order
// its categories are asked in; the notes of each part are given to `said`
// as the part is read.
std::unique_ptr<CShapeSource> ShapesFolderByCategory(const std::filesystem::path& root,
                                                     std::function<void(std::vector<std::string>)> said);

// The DXF files of the Shapes folder tree in the catalogue's order: of each
// part of the folder the catalogue has read (a category's folder, or the
// files at its top), those it took in, each with the file read (the part is
// not listed again); of the others, every one the folder lists, paths only:
// no file is looked at. None before a front end has set the folder. Each
// part is listed once: later calls, and the catalogue when it reads the
// part, take that listing's files.
std::vector<ShapeFolderFile> ShapeFolderFiles();

// Whether the catalogue has read the whole Shapes folder: ShapeFolderFiles
// then gives the files it took in, and always will.
bool ShapeFolderRead();

// Whether the catalogue takes the file of the Shapes folder in: as it did
// when it read the file's part of the folder, or, before it has, as it
// would now (the file is read). A file left out is no shape of the
// catalogue.
bool ShapeFileTakenIn(const std::string& path);

// The notes of the parts of the folder that the catalogue read as
// DeferShapesFolderIntoCatalog set up, in the order read; taking them
// empties the list.
std::vector<std::string> TakeShapeFolderNotes();

// The text of the message box that says the files left out: the first ten
// notes, each a sentence of its own, and how many more the log names.
std::string ShapeFolderNotesText(const std::vector<std::string>& notes);

// Start-up of a front end: makes the folder the Shapes folder and adds its
// shapes to g_ShapeCatalog, once per process (a later call only returns 0).
// Returns the number of shapes added; a missing folder adds none. The notes
// of files left out are shown in one message box.
int LoadShapesFolderIntoCatalog(const std::filesystem::path& shapesDir);

// The command line's start-up: makes the folder the Shapes folder now and
// lets g_ShapeCatalog read it a category at a time, as pictures first ask
// for one (CShapeCatalog::TakeShapesFrom): a picture that uses no shape
// reads no shape file, and one that draws shapes of one category reads the
// files of that category only. The folder's top is listed when the
// catalogue is first asked. A picture that draws over every entry but takes
// shapes of one category only (a flame) needs of the other categories only
// how many shapes they hold: those counts are kept in g_ShapeCounts (see
// vector/ShapeCounts.h) and read from there while the files are as they
// were; otherwise the files are read to count them, and their notes said
// when the catalogue takes them. The notes of files left out wait for
// TakeShapeFolderNotes. Returns 0: nothing is read yet. Like the call
// above, once per process, and only one of the two takes the folder.
int DeferShapesFolderIntoCatalog(const std::filesystem::path& shapesDir);
