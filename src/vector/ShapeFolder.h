// The Shapes folder read into the shape catalogue: every DXF file of the
// folder tree becomes one named outline shape (vector/VectorImport.h reads
// each file).
#pragma once

#include <filesystem>

class CShapeCatalog;

// Reads the folder tree into the catalogue: every DXF file becomes a shape
// named by its path below `root` (backslashes), sub-folders not starting with
// '.' are read in turn. Each folder is listed sorted by name ignoring case, so
// the order is the same on every file system. Returns the number of shapes
// added.
int AddShapesFromDirectory(CShapeCatalog& catalog, const std::filesystem::path& root);

// Start-up of a front end: makes the folder the Shapes folder and adds its
// shapes to g_ShapeCatalog, once per process (a later call only returns 0).
// Returns the number of shapes added; a missing folder adds none.
int LoadShapesFolderIntoCatalog(const std::filesystem::path& shapesDir);

// The command line's start-up: makes the folder the Shapes folder now and
// lets g_ShapeCatalog read it on its first use (CShapeCatalog::FillOnFirstUse),
// so a picture that uses no shape reads no shape file. Messages about the
// folder's files come at that use. Returns 0: nothing is read yet. Like the
// call above, once per process, and only one of the two takes the folder.
int DeferShapesFolderIntoCatalog(const std::filesystem::path& shapesDir);
