// The vector files read from the data folders: a user form or a letter (DXF
// or WMF read into a form) and a shape of the Shapes folder (a DXF outline
// added to a catalogue). The first byte of the input chooses the use, the rest
// is the file, read from disk as the program reads it. Whatever is accepted
// is finite and brought to the unit box; whatever is refused leaves the form
// untouched.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzChecks.h"
#include "FuzzFiles.h"
#include "foundation/VectorFolders.h"
#include "model/ShapeCatalog.h"
#include "model/TeskLay.h"
#include "render/Shape.h"
#include "vector/VectorImport.h"

namespace {

// A form brought to the unit box: finite, its larger side at most 1 about the
// origin.
void CheckNormalised(const CTeskLay& form) {
  Check(form.GetNumPrims() > 0);
  CVec min;
  CVec max;
  form.GetExtents(min, max);
  Check(Finite(min) && Finite(max));
  const double eps = 1e-9;
  Check(min.x >= -0.5 - eps && max.x <= 0.5 + eps && min.y >= -0.5 - eps && max.y <= 0.5 + eps);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool folders = [] {
    SetShapesDir(FuzzFolder());
    return true;
  }();
  (void)folders;
  const int use = data[0] % 4;
  static const char* const kNames[] = {"FORM.DXF", "FORM.WMF", "LEAF.DXF", "a.dxf"};
  const std::filesystem::path path = WriteFuzzInput(kNames[use], data + 1, size - 1);

  if (use == 2) {
    std::unique_ptr<CShape> shape = GO_ReadSingleShapeFile(path);
    if (shape == nullptr) return 0;
    Check(shape->GetNumPoints() >= 3 && std::string(shape->GetName()) == "LEAF.DXF");
    CShapeCatalog catalog{CShapeCatalog::Quiet{}};
    const unsigned before = catalog.GetNumShapes();
    catalog.AddShape(shape.get());
    Check(catalog.GetNumShapes() == before + 1);
    const CShape* entry = catalog.Get(before);
    Check(entry != nullptr);
    CVec min;
    CVec max;
    entry->GetExtents(min, max);
    Check(Finite(min) && Finite(max));
    return 0;
  }

  CTeskLay form;
  const bool read = GO_ReadVectorFileIntoLayout(form, path);
  Check(read == GO_IsCompatibleVectorFile(path));
  if (!read) {
    Check(form.GetNumPrims() == 0);
  } else {
    CheckNormalised(form);
  }
  if (use != 1) {
    CTeskLay other;
    if (ReadDXFLayout(other, path)) {
      CVec min;
      CVec max;
      other.GetExtents(min, max);
      Check(Finite(min) && Finite(max));
    } else {
      Check(other.GetNumPrims() == 0);
    }
  }
  return 0;
}
