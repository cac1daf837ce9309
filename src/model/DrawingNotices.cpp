#include "model/DrawingNotices.h"

#include <cctype>
#include <set>
#include <string_view>

#include "foundation/Logger.h"
#include "model/ShapeCatalog.h"

namespace {

thread_local std::set<std::string> t_GivenNotices;

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

void BeginDrawingNotices() { t_GivenNotices.clear(); }

bool LogOncePerDrawing(int level, const std::string& text) {
  if (!t_GivenNotices.insert(text).second) return false;
  g_Logger.LogText(level, text);
  return true;
}

const CShape* FindCatalogShape(const char* fullName) {
  if (fullName == nullptr || fullName[0] == '\0') return nullptr;
  for (unsigned i = 0; i < g_ShapeCatalog.GetNumShapes(); ++i) {
    const CShape* shape = g_ShapeCatalog.GetEntry(i).GetShape();
    if (shape != nullptr && SameNoCase(shape->GetName(), fullName)) return shape;
  }
  return nullptr;
}

const CShape* FindCatalogShape(const char* category, const char* shortName) {
  if (category == nullptr || shortName == nullptr) return nullptr;
  const std::string name = MakeFullShapeName(category, shortName);
  return FindCatalogShape(name.c_str());
}
