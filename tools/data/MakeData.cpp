// Makes the shipped data folder, checks it, or draws a contact sheet of it.
//
//   zx-make-data write DATA_FOLDER      writes every shipped file
//   zx-make-data check DATA_FOLDER      exit 1 unless the folder holds
//                                       exactly these files, byte for byte
//   zx-make-data sheet DATA_FOLDER OUT.png [shapes|letters|forms|schemes]
//                                       draws the shapes (as the catalogue
//                                       reads them), the letters, the
//                                       user forms or the scheme pictures
//                                       in a grid
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "ShippedData.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "foundation/VectorFolders.h"
#include "render/Shape.h"
#include "model/ShapeCatalog.h"
#include "model/TeskLay.h"
#include "platform/ImageCodecs.h"
#include "platform/RasterDeviceContext.h"
#include "vector/ShapeFolder.h"
#include "vector/VectorImport.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so no newline is translated, which Check's byte comparison depends on. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stops at the first file that fails and leaves the ones already written. Files in the folder that
// are not on the list are not removed, so Check can still report them after a successful write.
int Write(const fs::path& root) {
  for (const shipped::File& f : shipped::AllFiles()) {
    const fs::path p = root / f.path;
    // An output stream does not create folders, so the parent has to exist before the file is
    // opened.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", p.c_str());
      return 1;
    }
  }
  return 0;
}

// Works in two passes: the first compares the expected files with the folder, the second walks the
// folder for files that are not expected. Problems are counted rather than returned at once, so
// one run lists them all.
int Check(const fs::path& root) {
  int bad = 0;
  std::set<std::string> made;
  for (const shipped::File& f : shipped::AllFiles()) {
    made.insert(f.path);
    if (ReadAll(root / f.path) != f.bytes) {
      std::fprintf(stderr, "differs: %s\n", f.path.c_str());
      ++bad;
    }
  }
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    // Only regular files count; an extra empty folder does not fail the check.
    if (!e.is_regular_file()) continue;
    // The generic form uses forward slashes on each platform, matching listed paths such as
    // Schemes/OCEAN.PNG.
    const std::string rel = fs::relative(e.path(), root).generic_string();
    if (made.count(rel) == 0) {
      std::fprintf(stderr, "not made by this tool: %s\n", rel.c_str());
      ++bad;
    }
  }
  return bad == 0 ? 0 : 1;
}

// A grid of square cells numbered row by row from the top left, drawn into one bitmap that Save
// writes out.
struct Sheet {
  static constexpr int kCell = 150;
  int cols;
  int rows;
  std::unique_ptr<RasterDeviceContext> dc;

  // The row count rounds up: 23 items in 10 columns give (23 + 9) / 10 = 3 rows. The column count
  // must not be 0.
  Sheet(int count, int columns) : cols(columns), rows((count + columns - 1) / columns) {
    dc = RasterDeviceContext::Create(cols * kCell, rows * kCell);
    dc->Fill(RGB(250, 248, 240));
  }
  // Maps the unit square centred on the origin into cell i with a margin.
  POINT Map(int i, double x, double y) const {
    // In cell 0 the centre is (75, 67) and the scale is 108, so (0.5, 0.5) lands on (129, 13) and
    // (-0.5, -0.5) on (21, 121). The shift of 8 pixels upwards leaves room for the label, which
    // starts at 132.
    const int cx = (i % cols) * kCell + kCell / 2;
    const int cy = (i / cols) * kCell + kCell / 2 - 8;
    const double s = kCell * 0.72;
    // Shapes have y running up and the bitmap has it running down, hence the minus sign.
    return POINT{static_cast<int>(cx + x * s), static_cast<int>(cy - y * s)};
  }
  void Label(int i, const std::string& text) {
    dc->SetTextColor(RGB(40, 40, 40));
    dc->TextOut((i % cols) * kCell + 6, (i / cols) * kCell + kCell - 18, text);
  }
  // Leaves its brush and pen selected, so a caller that draws next must choose its own.
  void FillShape(int i, const CVertList& shape, COLORREF fill) {
    std::vector<POINT> pts;
    for (unsigned k = 0; k < shape.GetNumPoints(); ++k) {
      const CVec& p = shape.GetPointAtIndex(k);
      pts.push_back(Map(i, p.x, p.y));
    }
    dc->SelectSolidBrush(fill);
    dc->SelectSolidPen(RGB(30, 30, 30), 1);
    dc->Polygon(pts.data(), pts.size());
  }
  int Save(const fs::path& out) {
    CodecImage img;
    const int w = dc->Width();
    const int h = dc->Height();
    ImageCodecs::AllocImage(img, w, h, 24);
    // Clears the whole buffer, including any padding at the row ends that the copy loop does not
    // reach.
    img.pixels.assign(img.stride * h, 0);
    for (int y = 0; y < h; ++y) {
      // The stride is in bytes and the pixels are 32 bits wide, so it is divided by 4 to step the
      // pointer.
      const std::uint32_t* src = dc->Pixels() + static_cast<std::size_t>(dc->StrideBytes() / 4) * y;
      // Turns the rows over: the top bitmap row goes to the last image row. PictureSheet reads
      // loaded images with the same flip.
      std::uint8_t* row = img.Row(h - 1 - y);
      for (int x = 0; x < w; ++x) {
        // Bytes are stored blue, green, red, lowest first: a pixel of 0x112233 becomes 0x33, 0x22,
        // 0x11.
        row[x * 3] = src[x] & 0xFF;
        row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
        row[x * 3 + 2] = (src[x] >> 16) & 0xFF;
      }
    }
    return ImageCodecs::SaveImage(ImageCodec::Png, out, img, 100) == ImageCodecs::kOk ? 0 : 1;
  }
};

COLORREF CategoryColour(const std::string& name) {
  // A search limited to position 0 is a prefix test. Names with none of the three prefixes get the
  // blue below.
  if (name.rfind("LEAVES", 0) == 0) return RGB(120, 180, 90);
  if (name.rfind("PETALS", 0) == 0) return RGB(235, 150, 190);
  if (name.rfind("FLAMES", 0) == 0) return RGB(250, 150, 40);
  return RGB(120, 150, 220);
}

int ShapeSheet(const fs::path& root, const fs::path& out) {
  SetShapesDir(root / "Shapes");
  CShapeCatalog catalog(CShapeCatalog::Quiet{});
  AddShapesFromDirectory(catalog, root / "Shapes");
  Sheet sheet(static_cast<int>(catalog.GetNumShapes()), 10);
  for (unsigned i = 0; i < catalog.GetNumShapes(); ++i) {
    const std::string name = catalog.GetShapeNameFromIndex(i);
    sheet.FillShape(static_cast<int>(i), *catalog.Get(i), CategoryColour(name));
    // The box the catalogue scales every shape into.
    sheet.dc->SelectSolidPen(RGB(200, 200, 200), 1);
    // Map turns y over, so (-0.5, 0.5) is the upper left corner and (0.5, -0.5) the lower right.
    const POINT a = sheet.Map(static_cast<int>(i), -0.5, 0.5);
    const POINT b = sheet.Map(static_cast<int>(i), 0.5, -0.5);
    // The first corner is repeated at the end to close the box.
    const POINT box[5] = {a, {b.x, a.y}, b, {a.x, b.y}, a};
    sheet.dc->Polyline(box, 5);
    // Drops the part up to the backslash. Without one, find returns npos, and adding 1 wraps to 0,
    // which keeps the whole name.
    sheet.Label(static_cast<int>(i), name.substr(name.find('\\') + 1));
  }
  return sheet.Save(out);
}

// Every primitive of a form read from a vector file, drawn as lines.
void DrawForm(Sheet& sheet, int i, const CTeskLay& form) {
  // Coordinates go through Map unscaled, so a form stays in its cell only if it fits the unit
  // square centred on the origin.
  sheet.dc->SelectSolidPen(RGB(20, 20, 120), 2);
  sheet.dc->SelectHollowBrush();
  for (unsigned k = 0; k < form.GetNumPrims(); ++k) {
    const CGrafPrim* prim = form.GetShape(k);
    if (const auto* v = dynamic_cast<const CVertList*>(prim)) {
      std::vector<POINT> pts;
      for (unsigned j = 0; j < v->GetNumPoints(); ++j)
        pts.push_back(sheet.Map(i, v->GetPointAtIndex(j).x, v->GetPointAtIndex(j).y));
      // A closed shape needs its first point again to get its last edge; other vertex lists stay
      // open. The empty test protects front().
      if (prim->GetType() == kGrafShape && !pts.empty()) pts.push_back(pts.front());
      sheet.dc->Polyline(pts.data(), pts.size());
    } else if (const auto* l = dynamic_cast<const CGLine*>(prim)) {
      const POINT a = sheet.Map(i, l->GetStart().x, l->GetStart().y);
      const POINT b = sheet.Map(i, l->GetEnd().x, l->GetEnd().y);
      sheet.dc->Line(a.x, a.y, b.x, b.y);
    } else if (const auto* e = dynamic_cast<const CGEllipse*>(prim)) {
      // Centre and radii become two opposite corners; adding the y radius gives the upper one.
      const POINT a = sheet.Map(i, e->GetCentre().x - e->GetXRadius(), e->GetCentre().y + e->GetYRadius());
      const POINT b = sheet.Map(i, e->GetCentre().x + e->GetXRadius(), e->GetCentre().y - e->GetYRadius());
      sheet.dc->Ellipse(RECT{a.x, a.y, b.x, b.y});
    }
  }
}

int FolderSheet(const fs::path& folder, const fs::path& out) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  // Directory order is unspecified, so sorting keeps cell positions repeatable.
  std::sort(files.begin(), files.end());
  Sheet sheet(static_cast<int>(files.size()), 8);
  for (std::size_t i = 0; i < files.size(); ++i) {
    CTeskLay form;
    // Each file gets a fresh layout. If reading fails, the cell shows only its label.
    if (GO_ReadVectorFileIntoLayout(form, files[i])) DrawForm(sheet, static_cast<int>(i), form);
    sheet.Label(static_cast<int>(i), files[i].filename().string());
  }
  return sheet.Save(out);
}

// The scheme pictures side by side, each at its own size.
int PictureSheet(const fs::path& folder, const fs::path& out) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  Sheet sheet(static_cast<int>(files.size()), 6);
  for (std::size_t i = 0; i < files.size(); ++i) {
    CodecImage img;
    CodecFileInfo info;
    // The size is needed first, to allocate the image that LoadImage fills. A file that fails here
    // or in loading leaves its cell blank, without a label, and the others keep their places.
    if (ImageCodecs::GetFileInfo(ImageCodec::Png, files[i], info) != ImageCodecs::kOk) continue;
    ImageCodecs::AllocImage(img, info.width, info.height, 24);
    if (ImageCodecs::LoadImage(ImageCodec::Png, files[i], img) != ImageCodecs::kOk) continue;
    // The 6 must match the column count given to the sheet. A 128 pixel picture then covers rows 2
    // to 129 of its cell, just above the label at 132.
    const int x0 = static_cast<int>(i % 6) * Sheet::kCell + 10;
    const int y0 = static_cast<int>(i / 6) * Sheet::kCell + 2;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const std::uint8_t* p = img.Row(img.height - 1 - y) + x * 3;
        sheet.dc->SetPixel(x0 + x, y0 + y, RGB(p[2], p[1], p[0]));
      }
    sheet.Label(static_cast<int>(i), files[i].filename().string());
  }
  return sheet.Save(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 3) return Write(argv[2]);
  if (mode == "check" && argc == 3) return Check(argv[2]);
  if (mode == "sheet" && (argc == 4 || argc == 5)) {
    // The kind of sheet is optional and defaults to the shapes; an unknown kind falls through to
    // the usage text.
    const std::string what = argc == 5 ? argv[4] : "shapes";
    if (what == "shapes") return ShapeSheet(argv[2], argv[3]);
    if (what == "letters") return FolderSheet(fs::path(argv[2]) / "DxfLetters", argv[3]);
    if (what == "forms") return FolderSheet(fs::path(argv[2]) / "UserForms", argv[3]);
    if (what == "schemes") return PictureSheet(fs::path(argv[2]) / "Schemes", argv[3]);
  }
  std::fprintf(stderr,
               "usage: zx-make-data write DATA_FOLDER\n"
               "       zx-make-data check DATA_FOLDER\n"
               "       zx-make-data sheet DATA_FOLDER OUT.png [shapes|letters|forms|schemes]\n");
  // Wrong usage returns 2, which sets it apart from the 1 of a failed write, check or sheet.
  return 2;
}
