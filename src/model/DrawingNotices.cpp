#include "model/DrawingNotices.h"

#include <set>

#include "foundation/Logger.h"
#include "model/ShapeCatalog.h"

namespace {

thread_local std::set<std::string> t_GivenNotices;

}  // namespace

void BeginDrawingNotices() { t_GivenNotices.clear(); }

bool LogOncePerDrawing(int level, const std::string& text) {
  if (!t_GivenNotices.insert(text).second) return false;
  g_Logger.LogText(level, text);
  return true;
}

const CShape* FindCatalogShape(const char* fullName) {
  if (fullName == nullptr || fullName[0] == '\0') return nullptr;
  return g_ShapeCatalog.FindShapeByName(fullName);
}

const CShape* FindCatalogShape(const char* category, const char* shortName) {
  if (category == nullptr || shortName == nullptr) return nullptr;
  const std::string name = MakeFullShapeName(category, shortName);
  return FindCatalogShape(name.c_str());
}
