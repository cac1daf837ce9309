// The data the program ships in data/: the shape outlines by category, the
// user forms, the letter drawings of the text layout and the pictures of the
// picture colour schemes. Every file is computed here, without randomness
// from outside and without the clock, so the same bytes come out on every
// run; the committed data/ folder is what this code makes.
#pragma once

#include <string>
#include <vector>

class CDxfFile;

namespace shipped {

// The shipped drawings are made with true pi.
inline constexpr double kPi = 3.14159265358979323846;

struct File {
  std::string path;   // below data/, '/' between folders
  std::string bytes;  // the whole file
};

// A point of an outline.
struct Pt {
  double x = 0;
  double y = 0;
};
using Outline = std::vector<Pt>;

// One catalogue shape: its category folder, its file name and its closed
// outline, centred and scaled so that its larger side is 1.
struct ShapeDesign {
  std::string category;
  std::string name;  // the file name, such as "OAK.DXF"
  Outline outline;
};

std::vector<ShapeDesign> ShapeDesigns();

// Every shipped file, in a fixed order.
std::vector<File> ShapeFiles();
std::vector<File> UserFormFiles();
std::vector<File> LetterFiles();
std::vector<File> SchemePictureFiles();
// The help pages, made from the settings dialogs' tables and the written pages.
std::vector<File> HelpFiles();
std::vector<File> AllFiles();

// Entities added to a drawing in the z = 0 plane, in their layer's colour;
// polylines without widths or bulges.
void AddPolyline(CDxfFile& file, const Outline& pts, bool closed);
void AddLine(CDxfFile& file, double x0, double y0, double x1, double y1);
void AddCircle(CDxfFile& file, double x, double y, double r);

// A closed outline as a DXF drawing of one closed polyline.
std::string OutlineDxf(const Outline& outline);

// A 24-bit picture as PNG bytes; rgb holds width * height pixels, top row
// first, three bytes each. The compression is our own and fixed, so the
// bytes never depend on a library's version.
std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace shipped
